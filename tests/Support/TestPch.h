// Headers nearly every test includes, precompiled once per kind of test
// executable and so given to every test source; among them the printers that
// make gtest show Qt texts readably in any comparison.
#include "QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>
