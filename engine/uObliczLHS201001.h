/*
 * Takes its kinds of carriage from the generic TCalcul implementation rather than the coded list
 * at index 100, and keeps TStawkiLHS_2009_02 as its rate-set class.
 */
#pragma once

#include "engine/uObliczLHS200902.h"

// The LHS edition of 2010: its kinds of carriage are those of its settings
// file.
class TCalLHS201001 : public TCalLHS200902
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2010_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2010-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2010-12-31")

public:
    Q_INVOKABLE explicit TCalLHS201001(QObject *owner = nullptr) : TCalLHS200902(owner) {}

    void RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const override
    {
        // Calls TCalcul directly, skipping the list in TCalculLHS; TCalcLHS201701 goes back to
        // TCalculLHS in the same three methods.
        TCalcul::RodzajPrzewozuDane(AIndex, ADane);
    }
    int RodzajPrzewozuOstatni() const override { return TCalcul::RodzajPrzewozuOstatni(); }
    int RodzajPrzewozuPierwszy() const override { return TCalcul::RodzajPrzewozuPierwszy(); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2009_02::staticMetaObject; }
};
