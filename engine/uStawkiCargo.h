#pragma once

#include "engine/uStawki.h"

#include "Rtl/Currency.h"

#include <array>

// The Cargo rate set: the tables of the edition folder and the values that
// the charge routines read, each copied from its entry of "DANE.VAL" (its
// 0-based position in the file), "TARB2.VAL", "YSTAD.VAL" and "KONT.VAL".
class TStawkiCargo : public TStawkiCalopociagowe
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo() = default;

    TLDane Dane;
    TLDane Tarb2;
    TLDane Ystad;
    TLTabela Tara123;
    TLTabela Tarb1;
    TLTabela Tarc;
    TLTabela Tard1;
    TLTabela Tare1A;
    TLTabela Tare1B;
    TLTabela Tare2A;
    TLTabela Tare2B;
    TLWskazniki Tara4;
    TLWskazniki Kont;

    // Surcharge fractions of the dangerous-goods classes; the first is fixed at 1.
    std::array<Currency, 4> RID{};
    Currency UpustPLN;
    // Discount fraction of a private wagon, surcharge fraction of a special one.
    Currency WagonPryw;
    Currency WagonSpec;
    Currency UTI40;
    Currency UTI60;
    Currency MycieWag;
    Currency Odkazanie;
    // Per-km rates in PLN and in EUR.
    Currency Tabor;
    Currency Lokomotywy;
    Currency WagTarowe;
    Currency AgregatCh;
    Currency Sprzegowy;
    Currency Budowlane;
    Currency EuTabor;
    Currency EuLokomotywy;
    Currency EuWagTarowe;
    Currency EuAgregatCh;
    Currency EuSprzegowy;
    Currency EuBudowlane;
    // Coefficients of car-carrying wagons (rows by axles and length; value 1
    // loaded, value 2 empty) and of intermodal units (rows by unit code;
    // laden up to 22 t, laden above, empty).
    std::array<std::array<Currency, 2>, 6> SAM{};
    std::array<std::array<Currency, 3>, 7> UTI{};
    // Coefficients of kind C for two-axle and for other wagons.
    Currency Ystad1;
    Currency Ystad2;
    Currency YstadWagon2Osie;
    Currency YstadWagon4Osie;
    Currency YstadTabor2Osie;
    Currency YstadTabor4Osie;

    int CLPIloscProgow() const override { return 3; }
    // Reads the thirteen files of the edition folder, then copies the values.
    void Odczytaj(const QString &AKatalog) override;

protected:
    // Where a layout of "DANE.VAL" keeps the values that move between editions.
    struct TUkladDane
    {
        int MycieWag;
        int Odkazanie;
        int StawkiPLN;
        int StawkiEUR;
    };

    // Copies the named values into the fields.
    virtual void WartosciUstaw();
    virtual void YstadUstaw();

    // The fields of the layout; each part below is one group of them.
    void WartosciUstaw(const TUkladDane &AUklad);
    void DoplatyUstaw();
    void CalopociagoweUstaw();
    void StawkiZaKmUstaw(int APozycjaPLN, int APozycjaEUR);
    void SamUstaw();
    void UtiUstaw();

    // The entry of "DANE.VAL" at the position, as money and as a whole number.
    Currency Wartosc(int APozycja) const { return Dane.Wartosc(APozycja); }
    int Liczba(int APozycja) const { return Dane.Liczba(APozycja); }
};

// The rate set of the 2006-02 edition and its successors: five whole-train
// bands, the values at the positions of the 2006-02 "DANE.VAL", and the
// minimum charges per wagon of "DANE1.VAL".
class TStawkiCargo200602 : public TStawkiCargo
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiCargo200602() = default;

    TLDane Dane1;

    Currency OgAgregatCh;
    Currency OgSprzegowy;
    Currency OgTabor;
    Currency OgLokomotywy;
    Currency OgBudowlane;
    Currency OgEuAgregatCh;
    Currency OgEuSprzegowy;
    Currency OgEuTabor;
    Currency OgEuLokomotywy;
    Currency OgEuBudowlane;

    int CLPIloscProgow() const override { return 5; }
    // "DANE1.VAL" first when the folder has it, then the Cargo files.
    void Odczytaj(const QString &AKatalog) override;

protected:
    void WartosciUstaw() override;
    // The ten minimums from the entries of the list at the positions given
    // in the order of the fields above.
    void MinimaUstaw(const TLDane &ALista, const std::array<int, 10> &APozycje);
};
