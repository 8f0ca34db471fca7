/*
 * Loads the Cargo rate files of an edition folder into list and table objects, then copies chosen
 * entries into the named rate fields that the charge routines read. Odczytaj reads every file
 * first and only then runs the virtual WartosciUstaw and YstadUstaw, so each copy sees filled
 * lists. The 2005-07 and 2006-02 rate sets share one copy routine and differ only in the positions
 * passed in TUkladDane and in the number of whole-train bands. The 2006-02 set must read
 * "DANE1.VAL" before the base read, because its WartosciUstaw override reads Dane1.
 */
#include "engine/uStawkiCargo.h"

#include "Rtl/SysUtils.h"

#include <QFileInfo>

namespace {

// The values that the 2005-07 and the 2006-02 "DANE.VAL" keep at different places.
constexpr int PozycjaUTI40 = 14;
constexpr int PozycjaCLPIloscOsi = 16;
constexpr int PozycjaCLPMasaMin = 17;
// The bands' masses start here, and their discounts follow right after the last mass.
constexpr int PozycjaCLPMasa = 18;

} // namespace

// TStawkiCargo

void TStawkiCargo::Odczytaj(const QString &AKatalog)
{
    Dane.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("DANE.VAL")), false);
    Tarb2.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARB2.VAL")), true);
    Ystad.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("YSTAD.VAL")), false);
    Tara123.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARA123.VAL")));
    Tarb1.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARB1.VAL")));
    Tarc.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARC.VAL")));
    Tard1.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARD1.VAL")));
    Tare1A.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARE1A.VAL")));
    Tare1B.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARE1B.VAL")));
    Tare2A.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARE2A.VAL")));
    Tare2B.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARE2B.VAL")));
    Tara4.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARA4.VAL")));
    Kont.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("KONT.VAL")));
    // The copy runs only after all thirteen files are read; being virtual, it runs a derived rate
    // set's override here.
    WartosciUstaw();
    YstadUstaw();
}

void TStawkiCargo::WartosciUstaw()
{
    // The 2005-07 layout puts MycieWag at 29 and Odkazanie at 31. The six PLN per-km rates sit at
    // 47..52 and the EUR ones at 78..83.
    WartosciUstaw({29, 31, 47, 78});
}

void TStawkiCargo::WartosciUstaw(const TUkladDane &AUklad)
{
    DoplatyUstaw();
    UTI40 = Wartosc(PozycjaUTI40);
    // UTI60 sits right after UTI40, at entry 15.
    UTI60 = Wartosc(PozycjaUTI40 + 1);
    CalopociagoweUstaw();
    MycieWag = Wartosc(AUklad.MycieWag);
    Odkazanie = Wartosc(AUklad.Odkazanie);
    StawkiZaKmUstaw(AUklad.StawkiPLN, AUklad.StawkiEUR);
    SamUstaw();
    UtiUstaw();
}

void TStawkiCargo::DoplatyUstaw()
{
    // The first class has no entry in the file. Classes 1..3 take entries 0..2 less 1, so an entry
    // of 1.25 gives a surcharge of 0.25.
    RID[0] = Currency(1);
    for (int i = 1; i < int(RID.size()); ++i)
        RID[i] = Wartosc(i - 1) - Currency(1);
    UpustPLN = Wartosc(3);
    // Entry 4 is a factor and one minus it is the discount, so 0.9 gives 0.1; entry 5 gives a
    // surcharge the same way as RID.
    WagonPryw = Currency(1) - Wartosc(4);
    WagonSpec = Wartosc(5) - Currency(1);
}

void TStawkiCargo::CalopociagoweUstaw()
{
    CLPIloscOsi = Liczba(PozycjaCLPIloscOsi);
    CLPMasaMin = Liczba(PozycjaCLPMasaMin);
    // Virtual: 3 bands in this rate set and 5 in the 2006-02 one, which moves where the discounts
    // start.
    const int progi = CLPIloscProgow();
    for (int i = 0; i < progi; ++i) {
        CLPMasa[i] = Liczba(PozycjaCLPMasa + i);
        // Discounts start right after the last mass. With 3 bands the masses are at 18..20 and the
        // discounts at 21..23; with 5 they are at 18..22 and 23..27.
        CLPZnizka[i] = Wartosc(PozycjaCLPMasa + progi + i);
    }
}

void TStawkiCargo::StawkiZaKmUstaw(int APozycjaPLN, int APozycjaEUR)
{
    // The two arrays pair each PLN rate with its EUR one by index, and each currency runs over six
    // consecutive entries from its first position.
    Currency *const pln[] = {&Tabor, &Lokomotywy, &WagTarowe, &AgregatCh, &Sprzegowy, &Budowlane};
    Currency *const eur[] = {&EuTabor, &EuLokomotywy, &EuWagTarowe, &EuAgregatCh, &EuSprzegowy, &EuBudowlane};
    for (int i = 0; i < 6; ++i) {
        *pln[i] = Wartosc(APozycjaPLN + i);
        *eur[i] = Wartosc(APozycjaEUR + i);
    }
}

void TStawkiCargo::SamUstaw()
{
    for (int i = 0; i < int(SAM.size()); ++i)
        SAM[i] = {Tarb2.Wartosc(i), Tarb2.Wartosc2(i)};
}

void TStawkiCargo::UtiUstaw()
{
    for (int i = 0; i < int(UTI.size()); ++i)
        UTI[i] = Kont.Get(i).Value;
}

void TStawkiCargo::YstadUstaw()
{
    // Only entries 4..9 of "YSTAD.VAL" are copied.
    YstadWagon2Osie = Ystad.Wartosc(4);
    YstadWagon4Osie = Ystad.Wartosc(5);
    YstadTabor2Osie = Ystad.Wartosc(6);
    YstadTabor4Osie = Ystad.Wartosc(7);
    Ystad1 = Ystad.Wartosc(8);
    Ystad2 = Ystad.Wartosc(9);
}

// TStawkiCargo200602

void TStawkiCargo200602::Odczytaj(const QString &AKatalog)
{
    const QString dane1 = PlikStawek(AKatalog, QStringLiteral("DANE1.VAL"));
    // Read only when the folder has the file; otherwise Dane1 is not read here, and MinimaUstaw
    // still takes its entries.
    if (QFileInfo::exists(dane1))
        Dane1.OdczytajZPliku(dane1, false);
    // The base read ends in the virtual WartosciUstaw, whose override reads Dane1, so Dane1 must
    // come first.
    TStawkiCargo::Odczytaj(AKatalog);
}

void TStawkiCargo200602::WartosciUstaw()
{
    // The 2006-02 layout puts MycieWag at 32 and Odkazanie at 34. The PLN rates sit at 51..56 and
    // the EUR ones at 82..87.
    TStawkiCargo::WartosciUstaw({32, 34, 51, 82});
    // Entries 0..9 of "DANE1.VAL" map one to one onto the ten minimums, in their field order.
    MinimaUstaw(Dane1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

void TStawkiCargo200602::MinimaUstaw(const TLDane &ALista, const std::array<int, 10> &APozycje)
{
    Currency *const minima[] = {&OgAgregatCh,   &OgSprzegowy,   &OgTabor,   &OgLokomotywy,   &OgBudowlane,
                                &OgEuAgregatCh, &OgEuSprzegowy, &OgEuTabor, &OgEuLokomotywy, &OgEuBudowlane};
    for (int i = 0; i < 10; ++i)
        *minima[i] = ALista.Wartosc(APozycje[i]);
}
