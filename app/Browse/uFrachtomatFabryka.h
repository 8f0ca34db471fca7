#pragma once

#include "Browse/uFrachtomatIntf.h"

#include <QString>

class QObject;
class QWidget;

// The class name of the window of an id (compared exactly); empty for an id
// that names none.
QString OknoKlasa(const QString &AOknoId);

// A new window of the id, created by its class name with the owner; nullptr
// for an unknown id and for a window whose class the program does not hold.
// Raises when the class is not a window. The caller owns the result.
QWidget *OknoUtworz(const QString &AOknoId, QObject *AOwner);
// The detail window of the id: "memo" gives the memo frame; others none.
QWidget *DetaleUtworz(const QString &ADetaleId, QObject *AOwner);
