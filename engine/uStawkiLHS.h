#pragma once

#include "engine/uStawki.h"

#include "Rtl/Currency.h"

#include <array>

// The rate set of the broad-gauge carrier's tariff: the tables of the
// edition folder and the values the charge routines read, copied from the
// entries of "DANELHS.VAL" (by their 0-based position), "TARLHS2B.VAL" and
// "KONTLHS.VAL".
class TStawkiLHS : public TStawkiCalopociagowe
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiLHS() = default;

    // Rates per axle-kilometre (AgregatCh, Budowlane, WagTarowe, Tabor) and
    // per kilometre (Sprzegowy per wagon, Lokomotywy).
    Currency AgregatCh;
    Currency Sprzegowy;
    Currency Budowlane;
    Currency WagTarowe;
    Currency Lokomotywy;
    Currency Tabor;
    // The minimum mass of the later layouts; no charge reads it.
    Currency MinMasaLHS;
    // Coefficients of intermodal units by size class (laden, empty) and of
    // car-carrying wagons by axles and length (loaded, empty).
    std::array<std::array<Currency, 2>, 3> UTI{};
    std::array<std::array<Currency, 2>, 6> SAM{};

    TLDane Dane;
    TLTabela Tar1A;
    TLTabela Tar2A;
    TLDane Tar2B;
    TLTabela Tar3A;
    TLTabela Tar4;
    TLWskazniki Tar1B;
    TLWskazniki Kont;

    int CLPIloscProgow() const override { return 3; }
    // Reads the eight files of the edition folder, then copies the values.
    void Odczytaj(const QString &AKatalog) override;

protected:
    // Copies the named values into the fields.
    virtual void WartosciUstaw();

    // The six rates from their first position in "DANELHS.VAL" on, in the
    // order Tabor, Lokomotywy, WagTarowe, AgregatCh, Sprzegowy, Budowlane.
    void StawkiUstaw(int APierwsza);
    void SamUstaw();
    void UtiUstaw();
    // The entry of "DANELHS.VAL" at the position, as money and as a whole number.
    Currency Wartosc(int APozycja) const { return Dane.Wartosc(APozycja); }
    int Liczba(int APozycja) const { return Dane.Liczba(APozycja); }
};
