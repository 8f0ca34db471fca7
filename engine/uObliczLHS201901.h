#pragma once

#include "engine/uObliczLHS201801.h"

// The LHS edition of 2019: the rates of the carrier's wagons and of the
// others apart, and empty wagons other than the carrier's by the direction
// of their journey to or from the border.
class TCalcLHS201901 : public TCalcLHS201801
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2019_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2019-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2019-12-31")

public:
    Q_INVOKABLE explicit TCalcLHS201901(QObject *owner = nullptr) : TCalcLHS201801(owner) {}

    void OplatyDaneUstaw() override;
    void OplataUTI() override;
    void OplataWagonZLadunkiem() override;
    void OplataWagonProzny() override;

    // The direction service, taken from the program's container on first use.
    ILiniaLHS *LiniaLHS();

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2018_01::staticMetaObject; }

    // The row's wagon is one of the carrier's.
    bool WagonPrzewoznika() const;
    // The column of the unit tables by the unit code: 1 for codes 1 and 2,
    // 2 for 3 and 4, 3 for any other.
    int KolumnaUTIWgKodu() const;
    // The base charge of an empty wagon: column 1 of "TARLHS4.VAL" for a
    // carrier's wagon, else the column of its direction; 0 without a
    // distance, and 0 with a critical remark when the direction cannot be told.
    Currency StawkaWagonuProznego(int AKolumnaDoGranicy, int AKolumnaOdGranicy);

private:
    IntfPtr<ILiniaLHS> m_LiniaLHS;
};
