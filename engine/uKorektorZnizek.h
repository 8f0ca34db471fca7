#pragma once

#include "engine/uObliczeniaIntf.h"

#include <QObject>
#include <QString>

class DataSet;

// Puts automatic parts into the discount and surcharge formulas of a
// position. The part put into a formula is remembered in a field of the
// position, so that the next run replaces it (or, given nothing, removes it)
// instead of adding another.
class TFRQ_KorektorZnizek : public TInterfacedObject, public IFRQ_KorektorZnizek
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_KorektorZnizek)

public:
    TFRQ_KorektorZnizek() = default;

    // "ZnizkaPodstawowa", "OplatyDodatkowe", "ZnizkaAkwizycyjna",
    // "ZnizkaSprzedaz"; Exception for any other value.
    QString PoleZnizki(TZnizkiRodzaje ARodzaj) override;
    // The fields' names in AWyrazenie become their texts on the current
    // record first (PolaRozwin). Nothing changes, and the result is False,
    // when both the expression and the remembered part are blank.
    bool Koryguj(DataSet *ADane, TZnizkiRodzaje ARodzaj, const QString &APoleWartosci,
                 const QString &AWyrazenie) override;

    // AWyrazenie with every word that names a field of ADane replaced, once,
    // by that field's text on the current record. A word is a run of
    // letters, digits and "_" not starting with a digit; the names compare
    // without case. The texts put in are not looked at again, so no value
    // typed into a position can change the expression any further.
    static QString PolaRozwin(DataSet *ADane, const QString &AWyrazenie);
    // AWyrazenie as it is appended to AFormula: "+" in front when the
    // formula is not blank and the expression is not empty and does not
    // begin with an operator.
    static QString CzescDopisana(const QString &AFormula, const QString &AWyrazenie);
};
