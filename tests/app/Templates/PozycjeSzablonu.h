#pragma once

#include <QList>
#include <QMap>
#include <QString>

class MemTable;

// Every stored value of every position, by field name, in order; not the
// identifier (each read position gets its own from the calculation) nor
// the flags that the recalculation after reading sets on every position.
using TPozycjeWartosci = QList<QMap<QString, QString>>;
TPozycjeWartosci PozycjeWartosci(MemTable &APozycje);

// Expects the read positions equal to the saved ones, field by field.
void PozycjeRowne(const TPozycjeWartosci &AOdczytane, const TPozycjeWartosci &AZapisane);
