/*
 * Reads the broad-gauge tariff files of an edition folder. Once all eight are in, it copies
 * entries of "DANELHS.VAL", "TARLHS2B.VAL" and "KONTLHS.VAL" into the rate fields through the
 * virtual WartosciUstaw, which later editions override.
 */
#include "engine/uStawkiLHS.h"

#include "Rtl/Currency.h"
#include "Rtl/SysUtils.h"

void TStawkiLHS::Odczytaj(const QString &AKatalog)
{
    Dane.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("DANELHS.VAL")), false);
    Tar1A.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS1A.VAL")));
    Tar1B.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS1B.VAL")));
    Tar2A.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS2A.VAL")));
    Tar2B.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS2B.VAL")), true);
    Tar3A.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS3A.VAL")));
    Tar4.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS4.VAL")));
    Kont.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("KONTLHS.VAL")));
    WartosciUstaw();
}

void TStawkiLHS::WartosciUstaw()
{
    // The six per-km rates take entries 1..6.
    StawkiUstaw(1);
    CLPIloscOsi = Liczba(26);
    CLPMasaMin = Liczba(27);
    for (int i = 0; i < CLPIloscProgow(); ++i) {
        CLPMasa[i] = Liczba(28 + i);
        // With three bands the masses sit at 28..30 and the discounts at 31..33.
        CLPZnizka[i] = Wartosc(28 + CLPIloscProgow() + i);
    }
    SamUstaw();
    UtiUstaw();
}

void TStawkiLHS::StawkiUstaw(int APierwsza)
{
    Currency *const stawki[] = {&Tabor, &Lokomotywy, &WagTarowe, &AgregatCh, &Sprzegowy, &Budowlane};
    for (int i = 0; i < int(std::size(stawki)); ++i)
        *stawki[i] = Wartosc(APierwsza + i);
}

void TStawkiLHS::SamUstaw()
{
    for (int i = 0; i < int(SAM.size()); ++i)
        SAM[i] = {Tar2B.Wartosc(i), Tar2B.Wartosc2(i)};
}

void TStawkiLHS::UtiUstaw()
{
    for (int i = 0; i < int(UTI.size()); ++i) {
        const TWskazniki &wiersz = Kont.Get(i);
        // Only the first two values of each "KONTLHS.VAL" row are taken, laden and empty.
        UTI[i] = {wiersz.Value[0], wiersz.Value[1]};
    }
}
