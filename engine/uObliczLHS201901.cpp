/*
 * Computes the 2019 LHS charges by picking, for each row, a column of the inherited rate tables.
 * For loaded wagons the column depends on whether the wagon is the carrier's or not. For
 * intermodal units it depends on the unit code. For empty wagons it depends on the direction of
 * the journey. That direction comes from a service resolved from the global container on first use
 * and kept in m_LiniaLHS.
 */
#include "engine/uObliczLHS201901.h"

#include "engine/EngineTexts.h"

#include "Core/PmContainer.h"

void TCalcLHS201901::OplatyDaneUstaw()
{
    OplatyDane()->Clear();
    OplatyDane()->Dodaj(zrTaryfowa, QStringLiteral("ZnizkaCalopoc"));
    OplatyDane()->Dodaj(zrTaryfowa, QStringLiteral("WagonyRodzajeZnizka"));
}

ILiniaLHS *TCalcLHS201901::LiniaLHS()
{
    if (!m_LiniaLHS)
        m_LiniaLHS = GlobalContainer().Resolve<ILiniaLHS>();
    return m_LiniaLHS.get();
}

bool TCalcLHS201901::WagonPrzewoznika() const
{
    return WagonyRodzaje().compare(QStringLiteral("FRQ_WR_PRZEWOZNIKA"), Qt::CaseInsensitive) == 0;
}

int TCalcLHS201901::KolumnaUTIWgKodu() const
{
    const int kod = UTIKod();
    if (kod == 1 || kod == 2)
        return 1;
    return kod == 3 || kod == 4 ? 2 : 3;
}

void TCalcLHS201901::OplataUTI()
{
    const TStawkiLHS_2018_01 &stawki = *StawkiLHS2018();
    int kolumna = KolumnaUTIWgKodu();
    // When the unit count equals the wagon count, column 3 is taken whatever the code. For
    // example, code 1 with 2 units on 2 wagons gives column 3, while 4 units on 2 wagons keeps
    // column 1.
    if (kolumna < 3 && UTIIlosc() == IlWagon())
        kolumna = 3;
    OplataUTIZTabeli(TabelaUTI(stawki.Tar3A, stawki.Tar3b), kolumna);
}

void TCalcLHS201901::OplataWagonZLadunkiem()
{
    // The per-tonne rate is column 1 for the carrier's wagons and column 2 for any other.
    OplataZaMase(WagonPrzewoznika() ? 1 : 2);
}

Currency TCalcLHS201901::StawkaWagonuProznego(int AKolumnaDoGranicy, int AKolumnaOdGranicy)
{
    if (DrogaKmTaryfowa() <= 0)
        return Currency();
    if (WagonPrzewoznika())
        return StawkaTabeli(StawkiLHS()->Tar4, 1);
    switch (LiniaLHS()->KierunekRelacji(StacjaNadaniaNr(), StacjaPrzeznaczNr())) {
    case lkDoGranicy:
        return StawkaTabeli(StawkiLHS()->Tar4, AKolumnaDoGranicy);
    case lkOdGranicy:
        return StawkaTabeli(StawkiLHS()->Tar4, AKolumnaOdGranicy);
    case lkNieokreslony:
        break;
    }
    // A charge of 0 that nobody is told of would pass for a calculated one.
    BledyDodaj(utBladKrytyczny, EngineTexts::SLHSKierunekNieokreslony.arg(StacjaNadaniaNr(), StacjaPrzeznaczNr()),
               QStringLiteral("FRQ_LHS_KIERUNEK_NIEOKRESLONY"), true);
    return Currency();
}

void TCalcLHS201901::OplataWagonProzny()
{
    // Tar4 columns 2 (towards the border) and 3 (from it). No coefficient applies here, so the
    // tariff charge equals the base charge.
    SetOplataPodstawowa(StawkaWagonuProznego(2, 3));
    SetOplataTaryfowa(OplataPodstawowa());
    OplataZakoncz(IlWagon());
}
