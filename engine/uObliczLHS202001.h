#pragma once

#include "engine/uObliczLHS201901.h"
#include "engine/uStawkiLHS202001.h"

// The LHS edition of 2020: locomotives go as loaded wagons, charges are
// weighed by the wagon's axles, wagons other than the carrier's have their
// own tables, and an empty carrier's wagon taken up after unloading pays
// for its disposition.
class TCalcLHS202001 : public TCalcLHS201901
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2020_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2020-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2020-12-31")

public:
    Q_INVOKABLE explicit TCalcLHS202001(QObject *owner = nullptr) : TCalcLHS201901(owner) {}

    void OplatyDaneUstaw() override;
    // The charge of 2018 on, and kind 103.
    void ObliczeniaTaryfowe() override;
    void OplataUTI() override;
    Currency WspolczynnikUTI() override { return Currency(1); }
    void OplataWagonZLadunkiem() override;
    void OplataWagonProzny() override;
    // Kind 103: an empty wagon in wagon aid.
    virtual void OplataWagonProznyPW();

    TStawkiLHS_2020_01 *StawkiLHS2020() const { return static_cast<TStawkiLHS_2020_01 *>(Stawki()); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2020_01::staticMetaObject; }
    void KorektyPredefiniowaneDodaj() override;
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;
    void WagonyRodzajeRejestruj() override;

    // WspKorygujacy: the coefficient of the wagon's axles, 1 without axles.
    void WspolczynnikOsiowy();
    // The tariff charge of the base charge weighed by the axles, per wagon.
    void OplataOsiowaZakoncz();

    // The disposition fee of an empty carrier's wagon, announced and
    // switched by remarks.
    void KorektaOplataWagonStacjaWyladDodaj(int ARodzaj);
    // A critical remark when such a wagon has no route.
    void KorektaBrakStacjiDodaj(int ARodzaj);
    // The unit fields of the kinds with units.
    void KorektaUTIDostepnaDodaj();
    // A hint to give the number of units of several wagons.
    void KorektaIloscUTIDodaj();
};
