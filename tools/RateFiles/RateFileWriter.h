#pragma once

#include "RateFiles/RateTables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct GeneratedFile
{
    QString name;
    QByteArray content;
};

// The rate files of the edition, in the order its rate set reads them, and
// its README.md.
std::vector<GeneratedFile> EditionFiles(const EditionRates &edition);

// Writes the files of the editions named by `symbols` (every edition when
// empty) to daneFolder/<symbol>/. Every symbol is checked before anything is
// written, and each file is written whole or not at all. Returns one report
// line per edition.
QStringList WriteEditions(const QString &daneFolder, const QStringList &symbols);
