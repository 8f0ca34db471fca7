#pragma once

#include "engine/uObliczLHS201601.h"

// The LHS edition of 2017: the kinds of carriage of the code again, with
// the paragraphs of 2017.
class TCalcLHS201701 : public TCalcLHS201601
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2017_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2017-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2017-12-31")

public:
    Q_INVOKABLE explicit TCalcLHS201701(QObject *owner = nullptr) : TCalcLHS201601(owner) {}

    void RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const override
    {
        TCalculLHS::RodzajPrzewozuDane(AIndex, ADane);
    }
    int RodzajPrzewozuOstatni() const override { return TCalculLHS::RodzajPrzewozuOstatni(); }
    int RodzajPrzewozuPierwszy() const override { return TCalculLHS::RodzajPrzewozuPierwszy(); }

protected:
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;
};
