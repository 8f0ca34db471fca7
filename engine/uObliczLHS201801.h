#pragma once

#include "engine/uObliczLHS201701.h"
#include "engine/uStawkiLHS201801.h"

// The LHS edition of 2018: charges per tonne of the tariff mass (at least
// 35 t for each wagon), intermodal units and vehicles laden or empty by
// their own tables, and a carriage charge rounded to 0.10 PLN.
class TCalcLHS201801 : public TCalcLHS201701
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2018_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2018-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2018-12-31")

public:
    Q_INVOKABLE explicit TCalcLHS201801(QObject *owner = nullptr) : TCalcLHS201701(owner) {}

    bool PrzesylkaUTIDostepna(int ARodzPrzes) const override;
    // The charge of the row's kind; the corrections after the tariff step
    // do not run from this edition on.
    void ObliczeniaTaryfowe() override;
    // The carriage charge to 0.01 and then to 0.10.
    void Zaokraglij() override;
    // Kinds 101 (laden) and 102 (empty): per unit by size.
    void OplataUTI() override;
    // Kind 100: per tonne of the tariff mass.
    void OplataWagonZLadunkiem() override;

    TStawkiLHS_2018_01 *StawkiLHS2018() const { return static_cast<TStawkiLHS_2018_01 *>(Stawki()); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiLHS_2018_01::staticMetaObject; }
    void KorektyPredefiniowaneDodaj() override;
    void PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const override;
    const QList<TRodzajePrzewozuDane> &RodzajePrzewozu() const override;

    // The charge of the row's kind by the tariff of 2018 on.
    void OplataWgRodzaju2018();
    // The table of laden (kind 101) or of empty units.
    const TLTabela &TabelaUTI(const TLTabela &ALadowne, const TLTabela &AProzne) const;
    // The charge of the units from the column of the table.
    void OplataUTIZTabeli(const TLTabela &ATabela, int AKolumna);
    // The charge of the tariff mass at the rate per tonne of the column of
    // "TARLHS1A.VAL".
    void OplataZaMase(int AKolumna);
    // The carriage charge of a loaded wagon from its tariff charge.
    void OplataMasyZakoncz();
    // The tariff mass of a loaded wagon: its mass in whole tonnes, at least
    // 35 t for each wagon; of a whole train at least its mass.
    void KorektaMasaTaryfowaDodaj();
};
