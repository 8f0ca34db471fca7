/*
 * Tests TDMWagonyDane, the calculation's positions, over the shipped editions with routes of 120
 * km given by hand. Most tests commit input through the fixture's edit record, as the window does,
 * and read the position table, the calculation table, the sums and the remarks store. An
 * automation client's callback stands in for a controlling program that sees, changes or refuses
 * each position before it is stored. The work counter counts cursor moves, computed-field reads
 * and stores, and checks that editing one position does not grow with the number of positions.
 */
#include "WagonyDaneFixture.h"
#include "TestValues.h"

#include "Core/PmExcept.h"
#include "Core/PmObserver.h"
#include "Db/ExprAggregates.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Db/RecordStore.h"
#include "Rtl/Exceptions.h"

#include <QMap>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A route of 120 km given by the user, so that no distance is looked up.
const TWartosciPol Trasa120 = {{"DrogaUstalona", 1}, {"DrogaKm", 120}};

TEST(TDMWagonyDaneUtworz, RequiresATariffManager)
{
    // Komunikat gives the message of what the call throws; here the constructor throws because it
    // has no manager.
    EXPECT_EQ(Komunikat([] { TDMWagonyDane dane(nullptr, nullptr); }),
              QStringLiteral("Do utworzenia obiektu danych o wagonach musi być podany manager taryf."));
}

TEST_F(WagonyDaneTest, ACalculationAlwaysHasAPositionAndIdsAreNeverReused)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    ASSERT_EQ(m_dane->DaneIlosc(), 1);
    EXPECT_EQ(Pole("Id")->AsInteger(), 0);
    EXPECT_EQ(Pole("Ilosc")->AsInteger(), 1);
    EXPECT_EQ(Pole("Osie")->AsInteger(), 4);
    EXPECT_EQ(Pole("Wagony")->AsString(), QStringLiteral("FRQ_WR_PRZEWOZNIKA"));
    EXPECT_EQ(Pole("WagonyOpis")->AsString(), QStringLiteral("przewoźnika"));
    m_dane->DaneDodaj(2);
    EXPECT_EQ(m_dane->DaneIlosc(), 3);
    EXPECT_EQ(Pole("Id")->AsInteger(), 2);
    m_dane->DaneUsun(2);
    EXPECT_EQ(m_dane->DaneIlosc(), 2);
    m_dane->DaneCzysc();
    ASSERT_EQ(m_dane->DaneIlosc(), 1);
    EXPECT_EQ(Pole("Id")->AsInteger(), 3);
}

TEST_F(WagonyDaneTest, NewPositionsCopyTheOneTheyWereAddedFrom)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz({{"Osie", 6}, {"Masa", 20.0}, {"TowarNr", QStringLiteral("2701")}});
    // The new position gets the next id, 1, and the axles and goods of position 0.
    m_dane->DaneDodaj(1);
    EXPECT_EQ(Pole("Id")->AsInteger(), 1);
    EXPECT_EQ(Pole("Osie")->AsInteger(), 6);
    EXPECT_EQ(Pole("TowarNr")->AsString(), QStringLiteral("2701"));
}

// The default carrier is asked for each new position that copies none:
// the carriers may have changed since the calculation began.
TEST_F(WagonyDaneTest, EachNewPositionTakesTheDefaultCarrierOfItsTime)
{
    int przewoznik = 5;
    Otworz(rtCargo, Dzien(2005, 10, 3));
    // The lambda reads przewoznik by reference, so each new position sees the value set just
    // before it.
    m_dane->SetPrzewoznikDomyslny([&przewoznik] { return przewoznik; });
    m_dane->DaneCzysc();
    EXPECT_EQ(Pole("PrzewoznikId")->AsInteger(), 5);
    przewoznik = 7;
    m_dane->DaneCzysc();
    EXPECT_EQ(Pole("PrzewoznikId")->AsInteger(), 7);
    // A position added copies the one it was added from.
    przewoznik = 9;
    // Adding copies carrier 7 from the current position instead of asking, so the 9 is never used.
    m_dane->DaneDodaj(1);
    EXPECT_EQ(Pole("PrzewoznikId")->AsInteger(), 7);
}

// Committing the edit record into several positions makes each position's
// remarks over for it, as calculating them all does: each ends with its
// own remarks and no other's.
TEST_F(WagonyDaneTest, CommittingSeveralPositionsGivesEachItsOwnRemarks)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}});
    m_dane->DaneDodaj(2);
    // Positions are numbered from 1 and ids from 0: position 2 has id "1".
    m_dane->SetDanePozycjaAktywna(2);
    m_dane->PozycjeZaznacz(1, 3, m_dane->PozycjeWybrane());
    m_dane->DaneEdycjaOdczytaj();
    // The formula does not parse, so with all three positions selected each one gets a critical
    // remark: one each for ids 0, 1 and 2.
    Zatwierdz({{"ZnizkaSprzedaz", QStringLiteral("-5%%x")}});
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    QMap<QString, int> krytyczne;
    for (int i = 0; i < uwagi->Count(); ++i)
        if (uwagi->GetItems(i)->Typ() == utBladKrytyczny)
            ++krytyczne[uwagi->GetItems(i)->Id()];
    EXPECT_EQ(krytyczne, (QMap<QString, int>{{QStringLiteral("0"), 1}, {QStringLiteral("1"), 1}, {QStringLiteral("2"), 1}}));
    // The remarks shown are the current position's.
    EXPECT_EQ(uwagi->CurrentId(), QStringLiteral("1"));

    // With the selection cleared, the edit record is read from the active position alone. The
    // valid formula then clears only id 1's critical remark, while ids 0 and 2 keep theirs.
    m_dane->PozycjeWybrane()->Clear();
    m_dane->DaneEdycjaOdczytaj();
    Zatwierdz({{"ZnizkaSprzedaz", QStringLiteral("-5%")}});
    krytyczne.clear();
    for (int i = 0; i < uwagi->Count(); ++i)
        if (uwagi->GetItems(i)->Typ() == utBladKrytyczny)
            ++krytyczne[uwagi->GetItems(i)->Id()];
    EXPECT_EQ(krytyczne, (QMap<QString, int>{{QStringLiteral("0"), 1}, {QStringLiteral("2"), 1}}));
}

TEST_F(WagonyDaneTest, MassRuleKeepsTheMassTypedLast)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    struct Krok
    {
        TWartosciPol wpis;
        double masa;
        double razem;
        int ostatnia;
    };
    // OstZmianaMasy is 1 after the net mass was typed last and 2 after the total. Traced: net 20
    // gives total 20; 3 wagons keep the net and give 60; a total of 90 gives 30 each; 4 wagons
    // keep the total and give 22.5; 0 wagons keep both (no division); 3 wagons with a total of 100
    // in one commit give 33.3333 each.
    const Krok kroki[] = {
        {{{"Masa", 20.0}}, 20, 20, 1},
        {{{"Ilosc", 3}}, 20, 60, 1},
        {{{"RazemMasa", 90.0}}, 30, 90, 2},
        {{{"Ilosc", 4}}, 22.5, 90, 2},
        {{{"Ilosc", 0}}, 22.5, 90, 2},
        {{{"Ilosc", 3}, {"RazemMasa", 100.0}}, 33.3333, 100, 2},
    };
    for (const Krok &krok : kroki) {
        Zatwierdz(krok.wpis);
        EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), krok.masa);
        EXPECT_DOUBLE_EQ(Pole("RazemMasa")->AsFloat(), krok.razem);
        EXPECT_EQ(Pole("OstZmianaMasy")->AsInteger(), krok.ostatnia);
    }
}

TEST_F(WagonyDaneTest, ANegativeMassIsRefusedAndThePositionKeepsItsMass)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz({{"Masa", 20.0}});
    MemTable *edycja = m_dane->admDaneEdycja();
    // All three mass fields refuse a negative value with the same message.
    for (const char *masa : {"Masa", "RazemMasa", "BruttoUTI"}) {
        edycja->Edit();
        try {
            edycja->FieldByName(QLatin1String(masa))->SetAsFloat(-1);
            ADD_FAILURE() << masa << " took a negative value";
        } catch (const Exception &blad) {
            EXPECT_EQ(blad.Message(), QStringLiteral("Masa nie może być ujemna.")) << masa;
        }
        // Cancel takes the record out of edit before the next field is tried.
        edycja->Cancel();
    }
    EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 20);
    EXPECT_DOUBLE_EQ(Pole("RazemMasa")->AsFloat(), 20);
}

// Each numeric input takes the values of its range, both ends included, and
// refuses one beyond either end with the range; the position keeps its value.
TEST_F(WagonyDaneTest, NumericInputsTakeTheirRangeOnly)
{
    struct Przypadek
    {
        const char *pole;
        double od;
        double doWartosci;
        const char *komunikat;
    };
    const Przypadek przypadki[] = {
        {"Ilosc", 0, 999, "Ilość wagonów musi mieścić się w zakresie od 0 do 999."},
        {"Osie", 0, 999, "Liczba osi musi mieścić się w zakresie od 0 do 999."},
        {"Masa", 0, 999999999.99, "Masa netto musi mieścić się w zakresie od 0 do 999 999 999,99."},
        {"RazemMasa", 0, 999999999.99, "Razem masa musi mieścić się w zakresie od 0 do 999 999 999,99."},
        {"BruttoUTI", 0, 999999999.99, "Brutto UTI musi mieścić się w zakresie od 0 do 999 999 999,99."},
        {"IloscUTI", 0, 999, "Ilość UTI musi mieścić się w zakresie od 0 do 999."},
        {"Dlugosc", 0, 99999, "Długość musi mieścić się w zakresie od 0 do 99 999."},
        {"DrogaKm", 0, 9999, "Odległość musi mieścić się w zakresie od 0 do 9 999."},
        {"StawkaVAT", 0, 100, "Stawka VAT musi mieścić się w zakresie od 0 do 100."},
        {"StawkaNaTonePrzewUzyt", 0, 999999.99, "Przewoźne - stawka/t musi mieścić się w zakresie od 0 do 999 999,99."},
        {"StawkaNaToneNalezUzyt", 0, 999999.99, "Należność - stawka/t musi mieścić się w zakresie od 0 do 999 999,99."},
    };
    Otworz(rtCargo, Dzien(2005, 10, 3));
    MemTable *edycja = m_dane->admDaneEdycja();
    for (const Przypadek &p : przypadki) {
        Field *pole = edycja->FieldByName(QLatin1String(p.pole));
        edycja->Edit();
        EXPECT_NO_THROW(pole->SetAsFloat(p.od)) << p.pole;
        EXPECT_NO_THROW(pole->SetAsFloat(p.doWartosci)) << p.pole;
        edycja->Cancel();
        // Below zero, the mass fields give the negative-mass message instead of the range.
        const bool masa = QByteArray(p.pole).contains("Masa") || QByteArray(p.pole) == "BruttoUTI";
        for (const double poza : {p.od - 1, p.doWartosci + 1}) {
            // The position's value is read before each refused input, and compared after the edit
            // is cancelled.
            const Variant przed = Pole(p.pole)->Value();
            edycja->Edit();
            const QString oczekiwany = masa && poza < p.od ? QStringLiteral("Masa nie może być ujemna.")
                                                           : QString::fromUtf8(p.komunikat);
            // Thousands are grouped with non-breaking spaces.
            EXPECT_EQ(Komunikat([&] { pole->SetAsFloat(poza); }).replace(QChar(0xA0), u' '), oczekiwany)
                << p.pole << ' ' << poza;
            edycja->Cancel();
            EXPECT_EQ(Pole(p.pole)->Value(), przed) << p.pole;
        }
    }
}

TEST_F(WagonyDaneTest, TheEditRecordOfSeveralPositionsCommitsOnlyWhatTheyShareOrWhatWasTyped)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    m_dane->DaneDodaj(2);
    // Positions 1 to 3 get 2, 4 and 6 axles, so the axles differ across the selection while the
    // count of wagons, 1, is shared.
    const int osie[] = {2, 4, 6};
    for (int pozycja = 1; pozycja <= 3; ++pozycja) {
        m_dane->SetDanePozycjaAktywna(pozycja);
        Zatwierdz({{"Osie", osie[pozycja - 1]}});
    }
    m_dane->PozycjeZaznacz(1, 3, m_dane->PozycjeWybrane());
    m_dane->DaneEdycjaOdczytaj();
    const Field *osieEdycji = m_dane->admDaneEdycja()->FieldByName(QStringLiteral("Osie"));
    // With the axles differing, the edit record's axles are empty and their tag is 1. Committing
    // the mass alone then leaves each position's own axles.
    EXPECT_TRUE(osieEdycji->IsNull());
    EXPECT_EQ(osieEdycji->Tag(), 1);
    EXPECT_EQ(m_dane->admDaneEdycja()->FieldByName(QStringLiteral("Ilosc"))->AsInteger(), 1);
    Zatwierdz({{"Masa", 25.0}});
    for (int pozycja = 1; pozycja <= 3; ++pozycja) {
        m_dane->SetDanePozycjaAktywna(pozycja);
        EXPECT_EQ(Pole("Osie")->AsInteger(), osie[pozycja - 1]) << pozycja;
        EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 25) << pozycja;
        // With one wagon each, the total mass equals the 25 t typed.
        EXPECT_DOUBLE_EQ(Pole("RazemMasa")->AsFloat(), 25) << pozycja;
        EXPECT_EQ(Pole("Id")->AsInteger(), pozycja - 1);
    }
}

TEST_F(WagonyDaneTest, SelectionRange)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    m_dane->DaneDodaj(3);
    BookmarkList *wybrane = m_dane->PozycjeWybrane();
    // After adding 3 there are four positions; 1 to 4 selects all of them, and 2 to 3 replaces
    // that selection with two.
    m_dane->PozycjeZaznacz(1, 4, wybrane);
    EXPECT_EQ(wybrane->Count(), 4);
    m_dane->PozycjeZaznacz(2, 3, wybrane);
    EXPECT_EQ(wybrane->Count(), 2);
    // Each of these fails: a start of 0, an end before the start, an end past the fourth position,
    // and a negative start. Each is refused with its range, and the selection stays at two.
    const std::pair<int, int> bledne[] = {{0, 1}, {3, 2}, {1, 5}, {-1, 2}};
    for (const auto &[od, doPozycji] : bledne) {
        EXPECT_EQ(Komunikat([&] { m_dane->PozycjeZaznacz(od, doPozycji, wybrane); }),
                  QStringLiteral("Nieprawidłowy zakres zaznaczenia od: %1 do: %2").arg(od).arg(doPozycji));
        EXPECT_EQ(wybrane->Count(), 2);
    }
}

// Positions of a Cargo and an LHS edition, calculated as the user commits
// them: the figures of the tariffs' shipped rate files.
struct PozycjaEdycji
{
    const char *nazwa;
    TRodzajTaryfy rodzaj;
    TDate dzien;
    TWartosciPol wpis;
    Currency przewozne;
    // 0 for zloty, 1 for euro, as the symbol check below reads it.
    int waluta;
};

class PozycjeEdycji : public WagonyDaneTest, public ::testing::WithParamInterface<PozycjaEdycji>
{
};

TEST_P(PozycjeEdycji, AreCalculatedWhenCommitted)
{
    const PozycjaEdycji &p = GetParam();
    Otworz(p.rodzaj, p.dzien);
    // The route is committed before the kind and masses, so the charge is calculated over the
    // fixed 120 km.
    Zatwierdz(Trasa120);
    Zatwierdz(p.wpis);
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), p.przewozne);
    EXPECT_EQ(Pole("Waluta")->AsInteger(), p.waluta);
    EXPECT_EQ(Pole("WalutaSymbol")->AsString(), p.waluta == 1 ? QStringLiteral("EUR") : QStringLiteral("PLN"));
    EXPECT_EQ(Pole("Data")->AsDateTime().Value, p.dzien.Value);
    EXPECT_GT(Kwota("NaleznoscTaryfowa"), Currency());
    // Calculating again gives the same.
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), p.przewozne);
}

const PozycjaEdycji Pozycje[] = {
    // TARA123 col 1 at 120 km 420.00; 40 t: 0.300 + 40 * 0.028 = 1.42; two wagons: 2 * 596.40.
    {"CargoLoadedWagons", rtCargo, Dzien(2005, 10, 3), {{"RodzajPrzewozu", 0}, {"Ilosc", 2}, {"Masa", 40.0}},
     C(1192.80), 0},
    // Whole train of 20 wagons of 60 t: 1200 t at 34.80 * 420 = 14616.00, less the whole-train discount of 5 %.
    {"CargoWholeTrain", rtCargo, Dzien(2005, 10, 3),
     {{"RodzajPrzewozu", 0}, {"Ilosc", 20}, {"Masa", 60.0}, {"PrzesylkaCalopoc", 1}}, C(13885.20), 0},
    // The broad-gauge tariff of 2020 at 230 km: 81 t * 16.73 * 1.40, rounded to 0.10.
    {"LhsPrivateWagons", rtLHS, Dzien(2020, 1, 1),
     {{"RodzajPrzewozu", 100}, {"DrogaKm", 230}, {"Osie", 6}, {"Ilosc", 2}, {"Masa", 40.55},
      {"Wagony", QStringLiteral("FRQ_WR_PRYWATNE")}},
     C(1897.20), 0},
};

// Each case's name ends the test's name.
INSTANTIATE_TEST_SUITE_P(Editions, PozycjeEdycji, ::testing::ValuesIn(Pozycje),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// A position whose inputs a correction of the calculation changes gets its
// settled charge from its first calculation: the whole-train discount of
// 2005 (the tariff charge 14616.00 less 5 %), and a whole-train flag the
// edition of 2020 does not offer (cleared; the charge is that of ten single
// wagons, 10 * 1164.24: CGO_2020_01's TARA123.VAL col 1 at 120 km (101-150)
// 588.00 times TARA4.VAL row 60 t col 2 (more than two axles) 1.980).
struct PozycjaUstalona
{
    const char *nazwa;
    TDate dzien;
    TWartosciPol wpis;
    Currency przewozne;
};

class PozycjeUstalone : public WagonyDaneTest, public ::testing::WithParamInterface<PozycjaUstalona>
{
};

TEST_P(PozycjeUstalone, AfterTheirFirstCalculation)
{
    const PozycjaUstalona &p = GetParam();
    Otworz(rtCargo, p.dzien);
    Zatwierdz(Trasa120);
    // Position 2 is added, and position 1 is made the active one again.
    m_dane->DaneDodaj(1);
    m_dane->SetDanePozycjaAktywna(1);
    // The new position's inputs, written past the calculation data.
    MemTable *obl = m_dane->mtWagonyObl();
    // The calculation table's cursor stays on the new position. The inputs, both calculations and
    // the charge read all concern it, not the active position.
    obl->Last();
    obl->Edit();
    for (const auto &[nazwa, wartosc] : p.wpis)
        obl->FieldByName(QLatin1String(nazwa))->SetValue(wartosc);
    obl->Post();
    m_dane->PozycjaObliczaj(obl, false);
    EXPECT_EQ(obl->FieldByName(QStringLiteral("PrzewozneTaryfowe"))->AsCurrency(), p.przewozne);
    // The second calculation must give the same charge as the first.
    m_dane->PozycjaObliczaj(obl, false);
    EXPECT_EQ(obl->FieldByName(QStringLiteral("PrzewozneTaryfowe"))->AsCurrency(), p.przewozne);
}

const PozycjaUstalona Ustalone[] = {
    {"WholeTrainDiscount2005", Dzien(2005, 10, 3),
     {{"RodzajPrzewozu", 0}, {"Ilosc", 20}, {"Masa", 60.0}, {"RazemMasa", 1200.0}, {"PrzesylkaCalopoc", 1}},
     C(13885.20)},
    {"WholeTrainNotOffered2020", Dzien(2020, 6, 1),
     {{"RodzajPrzewozu", 0}, {"Ilosc", 10}, {"Masa", 60.0}, {"RazemMasa", 600.0}, {"PrzesylkaCalopoc", 1}},
     C(11642.40)},
};

INSTANTIATE_TEST_SUITE_P(Corrections, PozycjeUstalone, ::testing::ValuesIn(Ustalone),
                         [](const auto &info) { return std::string(info.param.nazwa); });

TEST_F(WagonyDaneTest, AWholeTrainFlagTheEditionDoesNotOfferChargesAsWithoutIt)
{
    Otworz(rtCargo, Dzien(2020, 6, 1));
    Zatwierdz(Trasa120);
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Ilosc", 10}, {"Masa", 60.0}});
    const Currency bezFlagi = Kwota("PrzewozneTaryfowe");
    ASSERT_GT(bezFlagi, Currency());
    m_dane->DaneDodaj(1);
    // The added position copies the first and takes the flag. Committing the flag leaves 0,
    // because the 2020 edition does not offer whole trains, and the charge stays that of ten
    // single wagons.
    Zatwierdz({{"PrzesylkaCalopoc", 1}});
    EXPECT_EQ(Pole("PrzesylkaCalopoc")->AsInteger(), 0);
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), bezFlagi);
}

TEST_F(WagonyDaneTest, WithoutAnEditionTheCalculationFailsAndThePositionStays)
{
    // An empty tariff table leaves the manager no edition for any day.
    m_manager = std::make_unique<TManagerTaryf>(TTabelaTaryf());
    m_dane = std::make_unique<TDMWagonyDane>(nullptr, m_manager.get());
    MemTable *pozycje = m_dane->mtWagony();
    EXPECT_EQ(Komunikat([&] { m_dane->PozycjaObliczaj(pozycje, true); }),
              QStringLiteral("Program nie obsługuje taryfy dla wybranej daty"));
    // After the failure the table is out of edit.
    EXPECT_EQ(pozycje->State(), dsBrowse);
    EXPECT_EQ(Komunikat([&] { Zatwierdz({{"Masa", 12.0}}); }),
              QStringLiteral("Program nie obsługuje taryfy dla wybranej daty"));
    // The refused commit stores nothing; the mass stays empty.
    EXPECT_TRUE(Pole("Masa")->IsNull());
    EXPECT_EQ(pozycje->State(), dsBrowse);
}

TEST_F(WagonyDaneTest, AMassThatCannotBeStoredLeavesThePositionAsItWas)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz({{"Ilosc", 2}, {"RazemMasa", 50.0}});
    // 1e300 is far past the range, and the message is the range check's.
    EXPECT_EQ(Komunikat([&] { Zatwierdz({{"RazemMasa", 1e300}}); }).replace(QChar(0xA0), u' '),
              QStringLiteral("Razem masa musi mieścić się w zakresie od 0 do 999 999 999,99."));
    EXPECT_DOUBLE_EQ(Pole("RazemMasa")->AsFloat(), 50);
    // The earlier 50 t over 2 wagons stays, so the net mass is still 25.
    EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 25);
    EXPECT_EQ(m_dane->mtWagony()->State(), dsBrowse);
}

TEST_F(WagonyDaneTest, AFormulaThatDoesNotParseGetsACriticalRemark)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}, {"ZnizkaSprzedaz", QStringLiteral("-5%%x")}});
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    bool krytyczna = false;
    for (int i = 0; i < uwagi->Count(); ++i)
        krytyczna = krytyczna || uwagi->GetItems(i)->Typ() == utBladKrytyczny;
    EXPECT_TRUE(krytyczna);
    // The charge is still calculated despite the remark: one loaded wagon of 40 t over 120 km,
    // half of the 1192.80 for two.
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), C(596.40));
}

TEST_F(WagonyDaneTest, SumsConvertTheOtherCurrencyAtTheEuroRate)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 40.0}});
    const Currency pln = Kwota("PrzewozneTaryfowe");
    m_dane->DaneDodaj(1);
    // The added position copies the first and changes the kind to one charged in euro.
    Zatwierdz({{"RodzajPrzewozu", 1}});
    ASSERT_EQ(Pole("Waluta")->AsInteger(), int(wlEUR));
    const Currency eur = Kwota("PrzewozneTaryfowe");
    m_dane->SetWalutaKursEuro(C(4.5));
    TDaneWagonu suma;
    TWaluta waluta = wlEUR;
    // AWaluta is set by the call. With a position in each currency it comes back as zloty, and the
    // euro amounts are converted at 4.5.
    m_dane->DaneWynikiSumy(suma, waluta);
    EXPECT_EQ(waluta, wlPLN);
    EXPECT_EQ(suma.Values(QStringLiteral("PrzewozneTaryfowe")).AsCurrency(), pln + eur * C(4.5));
    // The sums start from the values the bag holds: one wagon of a new bag.
    EXPECT_EQ(suma.Values(QStringLiteral("Ilosc")).AsInteger(), 1 + 2);
    // Without a rate the other currency's amounts cannot be converted.
    m_dane->SetWalutaKursEuro(Currency());
    TDaneWagonu bezKursu;
    // With the rate at zero, the euro position adds nothing: the sum is the zloty charge alone.
    m_dane->DaneWynikiSumy(bezKursu, waluta);
    EXPECT_EQ(bezKursu.Values(QStringLiteral("PrzewozneTaryfowe")).AsCurrency(), pln);
    // One currency: no conversion.
    m_dane->DaneUsun(1);
    TDaneWagonu wEuro;
    m_dane->DaneWynikiSumy(wEuro, waluta);
    EXPECT_EQ(waluta, wlEUR);
    EXPECT_EQ(wEuro.Values(QStringLiteral("PrzewozneTaryfowe")).AsCurrency(), eur);
}

TEST_F(WagonyDaneTest, AWholeTrainCountedByWagonsWeighsTheTotalMassOfItsPositions)
{
    Otworz(rtCargo, Dzien(2007, 3, 1));
    Zatwierdz(Trasa120);
    // The 2007 edition is used here. The first position is 2 wagons of 30 t, a whole train counted
    // by wagons.
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Ilosc", 2}, {"Masa", 30.0}, {"PrzesylkaCalopocWagonami", 1}});
    m_dane->DaneDodaj(1);
    Zatwierdz({{"Ilosc", 3}, {"Masa", 20.0}});
    ASSERT_EQ(Pole("PrzesylkaCalopocWagonami")->AsInteger(), 1);
    // The added position copies the flag and holds 3 wagons of 20 t, so the kind-0 total is 2 * 30
    // + 3 * 20 = 120. Kind 1 has no positions, so its total is zero.
    EXPECT_EQ(m_dane->PrzesylkaCalopocSumaMas(0), C(120));
    EXPECT_EQ(m_dane->PrzesylkaCalopocSumaMas(1), Currency());
    EXPECT_EQ(Pole("PrzesylkaCalopocSymbol")->AsString(), QStringLiteral("CLW"));
    // 4 axles each for 3 wagons.
    EXPECT_EQ(Pole("SumaOsi")->AsInteger(), 12);
    EXPECT_DOUBLE_EQ(Expr::DataSetAggregates::Of(*m_dane->mtWagony()).Value(QStringLiteral("Suma mas")).ToDouble(), 0);
}

TEST_F(WagonyDaneTest, MovingToAnotherPositionRecalculatesItAndFollowsItsRemarks)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}});
    m_dane->DaneDodaj(1);
    int wyniki = 0;
    // The listener counts the notifications named WynikiChanged that the calculation sends.
    const IntfPtr<TPmObserverNotifierImplementor> sluchacz(new TPmObserverNotifierImplementor(
        [&wyniki](TObject *, QObject *, const QString &komunikat, const IntfPtr<IInterface> &) {
            wyniki += komunikat == QStringLiteral("WynikiChanged");
        }));
    DefaultObserverManager()->ObserverLinkRegister(m_dane.get(), sluchacz.get());
    // Moving from position 2 to 1 sends one notification. The remarks follow to id "0", and the
    // edit record shows that position's 40 t.
    m_dane->SetDanePozycjaAktywna(1);
    EXPECT_EQ(wyniki, 1);
    EXPECT_EQ(m_dane->ObliczeniaUwagi()->CurrentId(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(m_dane->admDaneEdycja()->FieldByName(QStringLiteral("Masa"))->AsFloat(), 40);
    m_dane->SetDanePozycjaAktywna(2);
    EXPECT_EQ(m_dane->ObliczeniaUwagi()->CurrentId(), QStringLiteral("1"));
    // The listener is unregistered before wyniki, which it refers to, goes out of scope.
    DefaultObserverManager()->ObserverListenerUnRegister(sluchacz.get());
}

TEST_F(WagonyDaneTest, AutomationReadsAddsAndChangesPositions)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    TDaneWagonu nowy;
    // Reading a new position for the client adds nothing; it gives the defaults, here 1 wagon.
    m_dane->COM_DaneOdczytajNowy(nowy);
    EXPECT_EQ(nowy.Values(QStringLiteral("Ilosc")).AsInteger(), 1);
    EXPECT_EQ(m_dane->DaneIlosc(), 1);
    // With nothing marked changed, the axles are the only value the add writes.
    nowy.ClearChanged();
    nowy.Values(QStringLiteral("Osie")).SetAsInteger(8);
    m_dane->COM_DaneDodaj(nowy);
    ASSERT_EQ(m_dane->DaneIlosc(), 2);
    // The client's add does not move the active position from 1.
    EXPECT_EQ(m_dane->DanePozycjaAktywna(), 1);
    TDaneWagonu odczytany;
    m_dane->COM_DaneOdczytaj(odczytany, 2);
    EXPECT_EQ(odczytany.Values(QStringLiteral("Osie")).AsInteger(), 8);
    TDaneWagonu zmiana;
    zmiana.ClearChanged();
    zmiana.Values(QStringLiteral("Ilosc")).SetAsInteger(5);
    // Positions are read by number and changed by bookmark. Only the count of wagons was marked,
    // so the axles stay 8.
    m_dane->COM_DaneZmien(zmiana, m_dane->mtWagony()->BookmarkAt(2));
    m_dane->COM_DaneOdczytaj(odczytany, 2);
    EXPECT_EQ(odczytany.Values(QStringLiteral("Ilosc")).AsInteger(), 5);
    EXPECT_EQ(odczytany.Values(QStringLiteral("Osie")).AsInteger(), 8);
}

// A position read for a client, a new one's too, has nothing marked
// changed: stored, it takes only what the client wrote into it, and keeps
// what the user committed meanwhile.
TEST_F(WagonyDaneTest, AClientsPositionStoresOnlyWhatTheClientWrote)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 30.0}});
    TDaneWagonu nowy;
    m_dane->COM_DaneOdczytajNowy(nowy);
    EXPECT_FALSE(nowy.Changed());
    TDaneWagonu zmiana;
    m_dane->COM_DaneOdczytaj(zmiana, 1);
    EXPECT_FALSE(zmiana.Changed());
    // The user commits 33 t after the client has read the position.
    Zatwierdz({{"Masa", 33.0}});
    zmiana.Values(QStringLiteral("Osie")).SetAsInteger(6);
    // Only the axles were written into zmiana, so the user's 33 t stays.
    m_dane->COM_DaneZmien(zmiana, m_dane->mtWagony()->BookmarkAt(1));
    EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 33);
    EXPECT_EQ(Pole("Osie")->AsInteger(), 6);
}

// Positions an automation client adds before the route is given are not
// charged and have no currency yet: the sums count them as zloty positions.
TEST_F(WagonyDaneTest, SumsCountPositionsWithoutACurrencyAsZloty)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    TDaneWagonu nowy;
    m_dane->COM_DaneOdczytajNowy(nowy);
    nowy.ClearChanged();
    nowy.Values(QStringLiteral("Osie")).SetAsInteger(8);
    // Both adds store a copy of the same bag: three positions in all.
    m_dane->COM_DaneDodaj(nowy);
    m_dane->COM_DaneDodaj(nowy);
    ASSERT_EQ(m_dane->DaneIlosc(), 3);
    // The active position is still the first, so only it gets the route and the charge. The two
    // others have no currency.
    Zatwierdz(Trasa120);
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 40.0}});
    const Currency pln = Kwota("PrzewozneTaryfowe");
    TDaneWagonu suma;
    TWaluta waluta = wlEUR;
    m_dane->DaneWynikiSumy(suma, waluta);
    EXPECT_TRUE(m_dane->WalutaJednolita());
    EXPECT_EQ(waluta, wlPLN);
    EXPECT_EQ(suma.Values(QStringLiteral("PrzewozneTaryfowe")).AsCurrency(), pln);
}

// The automation client's callback: refuses, or changes the position it is
// given (the axles unless told otherwise).
class TZmianaDanychTestowa : public TInterfacedObject, public IGrWagZmianaDanychCallBackIntf
{
    Q_OBJECT
    Q_INTERFACES(IGrWagZmianaDanychCallBackIntf)

public:
    // Returned from the callback; the refusal tests set it to -1, and the message then gives that
    // code.
    int Wynik = 0;
    int Wywolania = 0;
    QList<std::pair<QString, Variant>> Zmiany = {{QStringLiteral("Osie"), 6}};
    // The net mass of the position it was given last.
    double Masa = 0;

    int ZmianaDanych(TDaneWagonu &ADanePozycji) override
    {
        ++Wywolania;
        Masa = ADanePozycji.Values(QStringLiteral("Masa")).AsFloat();
        for (const auto &[nazwa, wartosc] : Zmiany)
            ADanePozycji.Values(nazwa).SetAsOleVariant(wartosc);
        return Wynik;
    }
};

// The sums a walk over every position gives: each number of a new bag that
// is a field, from the bag's own value on; an amount in the other currency
// converted at the euro rate; a position without a currency in zloty.
QStringList SumyPrzejsciem(TDMWagonyDane &ADane, TWaluta AWaluta)
{
    MemTable &pozycje = *ADane.mtWagonyObl();
    const Field *waluta = pozycje.FieldByName(QStringLiteral("Waluta"));
    TDaneWagonu suma;
    QStringList sumy;
    // Properties are walked from the last to the first, as in SumyDanych, so that the two lists
    // compare item by item.
    for (int i = suma.Count() - 1; i >= 0; --i) {
        TPmProperty &wlasciwosc = suma.Items(i);
        const Field *pole = pozycje.FindField(wlasciwosc.Name());
        // Only properties that are fields of the calculation table and numeric are summed.
        if (!pole || (wlasciwosc.Kind() != pkFloat && wlasciwosc.Kind() != pkInteger && wlasciwosc.Kind() != pkCurrency))
            continue;
        // The sum starts from the new bag's own value, as DaneWynikiSumy's does.
        Currency wynik = wlasciwosc.Kind() == pkCurrency ? wlasciwosc.AsCurrency()
                                                         : Currency::FromDouble(wlasciwosc.AsFloat());
        for (int rekord = 1; rekord <= pozycje.RecordCount(); ++rekord) {
            DataSet::RecordScope zakres(pozycje, rekord);
            Currency wartosc = pole->AsCurrency();
            const int zWaluty = waluta->AsInteger();
            // Only currency fields are converted: euro into zloty at the rate, zloty into euro by
            // dividing by it. With no rate, zloty gives zero in euro. Counts and masses are added
            // as they are.
            if (pole->DataType() == ftCurrency && zWaluty != AWaluta) {
                const Currency kurs = ADane.WalutaKursEuro();
                wartosc = zWaluty == wlEUR ? wartosc * kurs : (kurs.IsZero() ? Currency() : wartosc / kurs);
            }
            wynik += wartosc;
        }
        sumy.append(wlasciwosc.Name() + QLatin1Char('=') + wynik.ToString());
    }
    return sumy;
}

QStringList SumyDanych(TDMWagonyDane &ADane, TWaluta &AWaluta)
{
    TDaneWagonu suma;
    ADane.DaneWynikiSumy(suma, AWaluta);
    QStringList sumy;
    for (int i = suma.Count() - 1; i >= 0; --i) {
        const TPmProperty &wlasciwosc = suma.Items(i);
        if (ADane.mtWagonyObl()->FindField(wlasciwosc.Name())
            && (wlasciwosc.Kind() == pkFloat || wlasciwosc.Kind() == pkInteger || wlasciwosc.Kind() == pkCurrency))
            sumy.append(wlasciwosc.Name() + QLatin1Char('=')
                        + (wlasciwosc.Kind() == pkCurrency ? wlasciwosc.AsCurrency()
                                                            : Currency::FromDouble(wlasciwosc.AsFloat()))
                              .ToString());
    }
    return sumy;
}

// The sums are kept as the positions come, change and go, in batches and
// one by one, and when the euro rate changes: they are what a walk over the
// positions gives after every step.
TEST_F(WagonyDaneTest, SumsFollowEveryChangeOfThePositions)
{
    Otworz(rtCargo, Dzien(2007, 3, 1));
    const IntfPtr<TZmianaDanychTestowa> klient(new TZmianaDanychTestowa);
    // The refusing client is set only for the RefusedAdd step.
    klient->Wynik = -1;
    const std::pair<const char *, std::function<void()>> kroki[] = {
        {"Route", [&] { Zatwierdz(Trasa120); }},
        {"Mass", [&] { Zatwierdz({{"RodzajPrzewozu", 0}, {"Ilosc", 2}, {"Masa", 30.0}}); }},
        {"AddThree", [&] { m_dane->DaneDodaj(3); }},
        {"EuroKind", [&] { Zatwierdz({{"RodzajPrzewozu", 1}, {"Masa", 12.5}}); }},
        {"Rate", [&] { m_dane->SetWalutaKursEuro(C(4.3)); }},
        {"WholeTrainByWagons", [&] { Zatwierdz({{"RodzajPrzewozu", 0}, {"PrzesylkaCalopocWagonami", 1}}); }},
        {"AllAgain", [&] { m_dane->DaneObliczajWszystkie(true); }},
        {"DeleteSecond", [&] { m_dane->DaneUsun(2); }},
        {"RefusedAdd",
         [&] {
             m_dane->COM_ZmianaUstawZdarzenie(klient);
             // Komunikat catches the refusal, so the sums are still checked after a refused add.
             Komunikat([&] { m_dane->DaneDodaj(2); });
             m_dane->COM_ZmianaUstawZdarzenie(nullptr);
         }},
        {"AutomationAdds",
         [&] {
             TDaneWagonu nowy;
             m_dane->COM_DaneOdczytajNowy(nowy);
             nowy.ClearChanged();
             nowy.Values(QStringLiteral("Masa")).SetAsFloat(7.25);
             m_dane->COM_DaneDodaj(nowy);
         }},
        {"NoRate", [&] { m_dane->SetWalutaKursEuro(Currency()); }},
        {"Clear", [&] { m_dane->DaneCzysc(); }},
    };
    for (const auto &[nazwa, krok] : kroki) {
        krok();
        // The currency passed in is only a starting value; the call sets it from the positions.
        TWaluta waluta = wlPLN;
        const QStringList sumy = SumyDanych(*m_dane, waluta);
        EXPECT_EQ(sumy, SumyPrzejsciem(*m_dane, waluta)) << nazwa;
        bool jednolita = true;
        MemTable &pozycje = *m_dane->mtWagonyObl();
        const Field *pole = pozycje.FieldByName(QStringLiteral("Waluta"));
        // The reference is the current record's currency. The currency is uniform exactly when
        // every record has that same value.
        const int wspolna = pole->AsInteger();
        for (int rekord = 1; rekord <= pozycje.RecordCount(); ++rekord) {
            DataSet::RecordScope zakres(pozycje, rekord);
            jednolita = jednolita && pole->AsInteger() == wspolna;
        }
        EXPECT_EQ(m_dane->WalutaJednolita(), jednolita) << nazwa;
        Currency masaWagonami;
        for (int rekord = 1; rekord <= pozycje.RecordCount(); ++rekord) {
            DataSet::RecordScope zakres(pozycje, rekord);
            // The expected total is the total mass of the kind-0 positions flagged as a whole
            // train by wagons.
            if (pozycje.FieldByName(QStringLiteral("PrzesylkaCalopocWagonami"))->AsInteger() > 0
                && pozycje.FieldByName(QStringLiteral("RodzajPrzewozu"))->AsInteger() == 0)
                masaWagonami += pozycje.FieldByName(QStringLiteral("RazemMasa"))->AsCurrency();
        }
        EXPECT_EQ(m_dane->PrzesylkaCalopocSumaMas(0), masaWagonami) << nazwa;
    }
}

// The work an operation gives the positions: moves of their cursors,
// positions read with their computed fields, positions stored. A walk over
// every position shows in each: a cursor moves to every one, a sum reads
// every one, a recalculation stores every one.
class PracaNaPozycjach : private RecordStoreListener
{
public:
    // Wraps AfterScroll and OnCalcFields of both the position table and the calculation table with
    // counting handlers, and listens to the record store of the position table for stores. The
    // destructor puts back the handlers it found, so the object must end before the calculation
    // does.
    explicit PracaNaPozycjach(TDMWagonyDane &ADane) : m_store(ADane.mtWagony()->Store())
    {
        for (DataSet *pozycje : {static_cast<DataSet *>(ADane.mtWagony()), static_cast<DataSet *>(ADane.mtWagonyObl())}) {
            m_zdarzenia.push_back({pozycje, pozycje->AfterScroll, pozycje->OnCalcFields});
            pozycje->AfterScroll = Liczacy(pozycje->AfterScroll, m_przejscia);
            pozycje->OnCalcFields = Liczacy(pozycje->OnCalcFields, m_odczyty);
        }
        m_store->AddListener(this);
    }
    ~PracaNaPozycjach() override
    {
        m_store->RemoveListener(this);
        for (const Zdarzenia &z : m_zdarzenia) {
            z.Pozycje->AfterScroll = z.AfterScroll;
            z.Pozycje->OnCalcFields = z.OnCalcFields;
        }
    }

    // The work of the operation, by kind (RodzajePracy).
    QList<int> Praca(const std::function<void()> &AOperacja)
    {
        // Counts start from zero for each operation. The list comes back in the order of
        // RodzajePracy: moves, reads, stores.
        m_przejscia = m_odczyty = m_zapisy = 0;
        AOperacja();
        return {m_przejscia, m_odczyty, m_zapisy};
    }

private:
    struct Zdarzenia
    {
        DataSet *Pozycje;
        DataSet::NotifyEvent AfterScroll;
        DataSet::NotifyEvent OnCalcFields;
    };

    static DataSet::NotifyEvent Liczacy(DataSet::NotifyEvent AZdarzenie, int &ALicznik)
    {
        // The handler keeps the counter by reference and still calls the handler it replaced, so
        // the calculation behaves as before.
        return [AZdarzenie, &ALicznik](DataSet &ADane) {
            ++ALicznik;
            if (AZdarzenie)
                AZdarzenie(ADane);
        };
    }
    void StoreChanged(Change AZmiana, const StoredRecord *) override
    {
        // A reset of the whole store is not a store of a position, so it is not counted.
        if (AZmiana != Change::Reset)
            ++m_zapisy;
    }

    std::shared_ptr<RecordStore> m_store;
    std::vector<Zdarzenia> m_zdarzenia;
    int m_przejscia = 0;
    int m_odczyty = 0;
    int m_zapisy = 0;
};

const char *const RodzajePracy[] = {"moves", "reads", "stores"};

// The work of each operation over a calculation of the given number of
// positions.
QMap<QString, QList<int>> PracaOperacji(TDMWagonyDane &ADane, TManagerTaryf &AManager, int APozycje)
{
    // Grows the calculation to APozycje positions, with the last one active. The second run over
    // 60 positions starts from the 21 the first run left, since Add puts one more, and adds 39.
    ADane.DaneDodaj(APozycje - ADane.DaneIlosc());
    ADane.SetDanePozycjaAktywna(APozycje);
    PracaNaPozycjach praca(ADane);
    const auto zatwierdz = [&](const char *APole, const Variant &AWartosc) {
        MemTable *edycja = ADane.admDaneEdycja();
        edycja->Edit();
        edycja->FieldByName(QLatin1String(APole))->SetValue(AWartosc);
        edycja->Post();
    };
    QMap<QString, QList<int>> wynik;
    wynik[QStringLiteral("Add")] = praca.Praca([&] {
        ADane.DaneDodaj(1);
        zatwierdz("Masa", 33.0);
    });
    wynik[QStringLiteral("Commit")] = praca.Praca([&] { zatwierdz("Ilosc", 3); });
    // The move is to position 10, which exists at both sizes.
    wynik[QStringLiteral("Move")] = praca.Praca([&] { ADane.SetDanePozycjaAktywna(10); });
    wynik[QStringLiteral("Sums")] = praca.Praca([&] {
        TDaneWagonu suma;
        TWaluta waluta = wlPLN;
        ADane.DaneWynikiSumy(suma, waluta);
        ADane.PrzesylkaCalopocSumaMas(0);
    });
    wynik[QStringLiteral("DateChange")] = praca.Praca([&] {
        // The date alternates between two days, so each call really changes it.
        ADane.SetDataBiezaca(AManager.DataBiezaca() == Dzien(2020, 6, 1) ? Dzien(2020, 6, 2) : Dzien(2020, 6, 1));
    });
    wynik[QStringLiteral("AllAgain")] = praca.Praca([&] { ADane.DaneObliczajWszystkie(true); });
    return wynik;
}

// The work on one position costs the same among 60 positions as among 20;
// the work on all of them grows no faster than their number.
TEST_F(WagonyDaneTest, TheWorkOnAPositionDoesNotGrowWithTheOthers)
{
    Otworz(rtCargo, Dzien(2020, 6, 1));
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}});
    const QMap<QString, QList<int>> przy20 = PracaOperacji(*m_dane, *m_manager, 20);
    const QMap<QString, QList<int>> przy60 = PracaOperacji(*m_dane, *m_manager, 60);
    for (const QString &operacja : przy20.keys()) {
        const bool wszystkie = operacja == QStringLiteral("DateChange") || operacja == QStringLiteral("AllAgain");
        for (int rodzaj = 0; rodzaj < przy20[operacja].size(); ++rodzaj) {
            // Single-position operations at 60 may do no more than at 20. Operations over all
            // positions may do up to 3 times as much, since 60 is 3 * 20.
            const int granica = wszystkie ? 3 * przy20[operacja][rodzaj] : przy20[operacja][rodzaj];
            EXPECT_LE(przy60[operacja][rodzaj], granica)
                << qPrintable(operacja) << ": " << RodzajePracy[rodzaj];
        }
    }
    // At least 20 stores show that changing the date recalculates every position.
    EXPECT_GE(przy20[QStringLiteral("DateChange")][2], 20);
    // 60 positions, plus the one Add puts.
    EXPECT_EQ(m_dane->DaneIlosc(), 61);
}

TEST_F(WagonyDaneTest, TheAutomationClientSeesEachEditBeforeItIsStored)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}});
    const IntfPtr<TZmianaDanychTestowa> klient(new TZmianaDanychTestowa);
    m_dane->COM_ZmianaUstawZdarzenie(klient);
    // Position 2 is the one being stored, and the client writes 6 axles into it.
    m_dane->DaneDodaj(1);
    EXPECT_EQ(Pole("Osie")->AsInteger(), 6);
    const int wywolania = klient->Wywolania;
    EXPECT_GT(wywolania, 0);
    // Results are written without asking the client.
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    EXPECT_EQ(klient->Wywolania, wywolania);
    // Refusing from now on, the client makes checking all positions throw on position 1 with the
    // code in the message. Position 1 keeps its 4 axles, since the client's 6 were not stored.
    klient->Wynik = -1;
    m_dane->SetDanePozycjaAktywna(1);
    EXPECT_EQ(Komunikat([&] { m_dane->DaneSprawdzWszystkie(false); }),
              QStringLiteral("Program sterujący odrzucił zmianę danych pozycji (kod błędu: -1)."));
    EXPECT_EQ(Pole("Osie")->AsInteger(), 4);
    m_dane->COM_ZmianaUstawZdarzenie(nullptr);
}

// The client is asked before each position the user or the client stores,
// once, and never while results are written.
TEST_F(WagonyDaneTest, TheAutomationClientIsAskedOnceForEachPositionStored)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    m_dane->DaneDodaj(2);
    const IntfPtr<TZmianaDanychTestowa> klient(new TZmianaDanychTestowa);
    m_dane->COM_ZmianaUstawZdarzenie(klient);
    struct Operacja
    {
        const char *nazwa;
        std::function<void()> wykonaj;
        int wywolania;
    };
    const Operacja operacje[] = {
        {"UserCommit", [&] { Zatwierdz({{"Masa", 30.0}}); }, 1},
        {"UserCommitOverThreeSelected",
         [&] {
             m_dane->PozycjeZaznacz(1, 3, m_dane->PozycjeWybrane());
             m_dane->DaneEdycjaOdczytaj();
             Zatwierdz({{"Masa", 25.0}});
             m_dane->PozycjeWybrane()->Clear();
         },
         3},
        {"UserAddsOne", [&] { m_dane->DaneDodaj(1); }, 1},
        {"UserAddsTwo", [&] { m_dane->DaneDodaj(2); }, 2},
        {"ClientAdds",
         [&] {
             TDaneWagonu nowy;
             m_dane->COM_DaneOdczytajNowy(nowy);
             nowy.ClearChanged();
             nowy.Values(QStringLiteral("Ilosc")).SetAsInteger(3);
             m_dane->COM_DaneDodaj(nowy);
         },
         1},
        {"ClientChanges",
         [&] {
             TDaneWagonu zmiana;
             zmiana.ClearChanged();
             zmiana.Values(QStringLiteral("Ilosc")).SetAsInteger(2);
             m_dane->COM_DaneZmien(zmiana, m_dane->mtWagony()->BookmarkAt(2));
         },
         1},
        {"RecalculationOfAll", [&] { m_dane->DaneObliczajWszystkie(true); }, 0},
        {"MovingToAnotherPosition", [&] { m_dane->SetDanePozycjaAktywna(2); }, 0},
    };
    for (const Operacja &operacja : operacje) {
        klient->Wywolania = 0;
        operacja.wykonaj();
        EXPECT_EQ(klient->Wywolania, operacja.wywolania) << operacja.nazwa;
    }
    m_dane->COM_ZmianaUstawZdarzenie(nullptr);
}

TEST_F(WagonyDaneTest, TheClientSeesTheUsersEditAndItsOwnChangesAreCalculated)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 40.0}});
    const IntfPtr<TZmianaDanychTestowa> klient(new TZmianaDanychTestowa);
    // The client writes a sales discount, so the test sees whether the program calculates what the
    // client wrote.
    klient->Zmiany = {{QStringLiteral("ZnizkaSprzedaz"), QStringLiteral("-10%")}};
    m_dane->COM_ZmianaUstawZdarzenie(klient);
    Zatwierdz({{"Masa", 30.0}});
    m_dane->COM_ZmianaUstawZdarzenie(nullptr);
    // The client saw the user's 30 t before the position was stored.
    EXPECT_DOUBLE_EQ(klient->Masa, 30);
    EXPECT_EQ(Pole("ZnizkaSprzedaz")->AsString(), QStringLiteral("-10%"));
    EXPECT_EQ(m_dane->admDaneEdycja()->FieldByName(QStringLiteral("ZnizkaSprzedaz"))->AsString(),
              QStringLiteral("-10%"));
    const Currency sprzedazna = Kwota("NaleznoscSprzedazna");
    // The client's discount of 10 % is calculated, so the sales charge is below the tariff charge.
    // Calculating again keeps it.
    EXPECT_LT(sprzedazna, Kwota("NaleznoscTaryfowa"));
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    EXPECT_EQ(Kwota("NaleznoscSprzedazna"), sprzedazna);
}

// A refusal leaves the positions as they were, with the table out of edit.
TEST_F(WagonyDaneTest, WhatTheClientRefusesIsNotStored)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}});
    const Currency przewozne = Kwota("PrzewozneTaryfowe");
    const IntfPtr<TZmianaDanychTestowa> klient(new TZmianaDanychTestowa);
    klient->Wynik = -1;
    m_dane->COM_ZmianaUstawZdarzenie(klient);
    const std::pair<const char *, std::function<void()>> operacje[] = {
        {"UserCommit", [&] { Zatwierdz({{"Masa", 30.0}}); }},
        {"UserAddsTwo", [&] { m_dane->DaneDodaj(2); }},
    };
    for (const auto &[nazwa, wykonaj] : operacje) {
        // Both the user's commit and the add of two are refused. Each leaves one position out of
        // edit, with 40 t in both the table and the edit record, 4 axles, and the same charge.
        EXPECT_EQ(Komunikat(wykonaj), QStringLiteral("Program sterujący odrzucił zmianę danych pozycji (kod błędu: -1)."))
            << nazwa;
        EXPECT_EQ(m_dane->DaneIlosc(), 1) << nazwa;
        EXPECT_EQ(m_dane->mtWagony()->State(), dsBrowse) << nazwa;
        EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 40) << nazwa;
        EXPECT_DOUBLE_EQ(m_dane->admDaneEdycja()->FieldByName(QStringLiteral("Masa"))->AsFloat(), 40) << nazwa;
        EXPECT_EQ(Pole("Osie")->AsInteger(), 4) << nazwa;
        EXPECT_EQ(Kwota("PrzewozneTaryfowe"), przewozne) << nazwa;
    }
    m_dane->COM_ZmianaUstawZdarzenie(nullptr);
}

TEST_F(WagonyDaneTest, PrintDataParametersAndRemarks)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    m_dane->SetWersjaProgramu(QStringLiteral("1.2.3"));
    m_dane->SetWalutaKursEuro(C(4.25));
    const IntfPtr<IFRQ_DrukowanieDane> wydruki = m_dane->WydrukiDane();
    const auto parametr = [&wydruki](const char *nazwa) {
        Variant wartosc;
        EXPECT_TRUE(wydruki->Parametr(QLatin1String(nazwa), wartosc));
        return wartosc;
    };
    EXPECT_EQ(parametr("data").ToDateTime().Value, Dzien(2005, 10, 3).Value);
    EXPECT_EQ(parametr("KursEuro"), Variant(C(4.25)));
    EXPECT_EQ(parametr("Wersja"), Variant(QStringLiteral("1.2.3")));
    EXPECT_EQ(parametr("Taryfa"), Variant(m_manager->Taryfa()->TaryfaNazwa()));
    Variant inny;
    // An unknown parameter is refused, and the variant stays unassigned.
    EXPECT_FALSE(wydruki->Parametr(QStringLiteral("Inny"), inny));
    EXPECT_TRUE(inny.IsUnassigned());
    // Each kind of results maps to the pair of print flags: all gives both, acquisition only the
    // first, sales only the second.
    const std::tuple<TWynikiRodzaje, int, int> rodzaje[] = {
        {wrWszystkie, 1, 1}, {wrAkwizycyjne, 1, 0}, {wrSprzedazne, 0, 1}};
    for (const auto &[rodzaj, akwizycyjne, sprzedazne] : rodzaje) {
        m_dane->SetWynikiRodzaje(rodzaj);
        EXPECT_EQ(parametr("DrukujDaneAkwizycyjne").ToInt(), akwizycyjne);
        EXPECT_EQ(parametr("DrukujDaneSprzedazne").ToInt(), sprzedazne);
    }
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    // The remark is added under id "7" and highlighted. It comes last in the print rows, with the
    // id as a number, and its line break is shown as a space.
    uwagi->SetCurrentId(QStringLiteral("7"));
    uwagi->Add(utOstrzezenie, QStringLiteral("K"), QStringLiteral("Pierwsza\nlinia"), true, -1);
    DataSet *wiersze = wydruki->UwagiDane();
    ASSERT_EQ(wiersze->RecordCount(), uwagi->Count());
    wiersze->Last();
    EXPECT_EQ(wiersze->FieldByName(QStringLiteral("Id"))->AsInteger(), 7);
    EXPECT_EQ(wiersze->FieldByName(QStringLiteral("Wyrozniony"))->AsInteger(), 1);
    EXPECT_EQ(wiersze->FieldByName(QStringLiteral("Tekst"))->DisplayText(), QStringLiteral("Pierwsza linia"));
    EXPECT_EQ(wydruki->WagonyDane(), m_dane->mtWagonyObl());
}

// The printout's cursor over the positions has the calculated fields of
// the grid's: the axles of all wagons and the whole-train symbol.
TEST_F(WagonyDaneTest, ThePrintoutsCursorCalculatesAxlesAndTheWholeTrainSymbol)
{
    struct Przypadek
    {
        int osie;
        int ilosc;
        int calopoc;
        int wagonami;
        int sumaOsi;
        const char *symbol;
    };
    Otworz(rtCargo, Dzien(2005, 10, 3));
    MemTable *obl = m_dane->mtWagonyObl();
    // The sum of axles is axles times wagons: 4 * 3 = 12, 6 * 5 = 30, 2 * 1 = 2, 4 * 2 = 8. The
    // symbol is C for a whole train and CLW for one counted by wagons, even when the whole-train
    // flag itself is 0.
    for (const Przypadek &p : {Przypadek{4, 3, 0, 0, 12, ""}, Przypadek{6, 5, 1, 0, 30, "C"},
                               Przypadek{2, 1, 1, 1, 2, "CLW"}, Przypadek{4, 2, 0, 1, 8, "CLW"}}) {
        obl->First();
        obl->Edit();
        obl->FieldByName(QStringLiteral("Osie"))->SetAsInteger(p.osie);
        obl->FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(p.ilosc);
        obl->FieldByName(QStringLiteral("PrzesylkaCalopoc"))->SetAsInteger(p.calopoc);
        obl->FieldByName(QStringLiteral("PrzesylkaCalopocWagonami"))->SetAsInteger(p.wagonami);
        obl->Post();
        EXPECT_EQ(obl->FieldByName(QStringLiteral("SumaOsi"))->AsInteger(), p.sumaOsi) << p.symbol;
        EXPECT_EQ(obl->FieldByName(QStringLiteral("PrzesylkaCalopocSymbol"))->AsString(), QLatin1String(p.symbol));
    }
}

// The calculation hosts the browse framework's selections (goods, RID
// class) through that framework's selection host: the working day it
// follows and the edit record a choice is written into.
TEST_F(WagonyDaneTest, TheCalculationIsTheSelectionsHost)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    IntfPtr<IFRQ_HostWyboru> host;
    // The host is reached by querying the interface the calculation gives. Both the record it
    // fills and the day it reports come from the calculation.
    ASSERT_TRUE(Supports(IntfPtr<IInterface>(m_dane->HostWyboru().get()), host));
    EXPECT_EQ(host->DaneDoWypelnienia(), m_dane->admDaneEdycja());
    for (const TDate dzien : {Dzien(2005, 10, 3), Dzien(2005, 11, 14)}) {
        m_dane->SetDataBiezaca(dzien);
        EXPECT_EQ(TDate(host->DataRobocza()), dzien);
    }
}

TEST_F(WagonyDaneTest, TheRouteIsReversed)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    MemTable *edycja = m_dane->admDaneEdycja();
    // The three fields are written and committed in one post while the controls are disabled.
    edycja->DisableControls();
    edycja->Edit();
    edycja->FieldByName(QStringLiteral("StacjaNadaniaNr"))->SetAsString(QStringLiteral("111111"));
    edycja->FieldByName(QStringLiteral("StacjaNadaniaId"))->SetAsInteger(1);
    edycja->FieldByName(QStringLiteral("StacjaPrzeznaczNazwa"))->SetAsString(QStringLiteral("Gdynia"));
    edycja->Post();
    edycja->EnableControls();
    DataSource zrodlo;
    zrodlo.SetDataSet(edycja);
    const IntfPtr<TFRQRelacjaOdwrocProcess> odwroc(new TFRQRelacjaOdwrocProcess(&zrodlo));
    ASSERT_TRUE(odwroc->Available());
    odwroc->Execute();
    EXPECT_EQ(edycja->FieldByName(QStringLiteral("StacjaPrzeznaczNr"))->AsString(), QStringLiteral("111111"));
    EXPECT_EQ(edycja->FieldByName(QStringLiteral("StacjaPrzeznaczId"))->AsInteger(), 1);
    EXPECT_EQ(edycja->FieldByName(QStringLiteral("StacjaNadaniaNazwa"))->AsString(), QStringLiteral("Gdynia"));
    // The reversal swaps the number, id and name of the two stations. The departure's number ends
    // up null, since the destination had none.
    EXPECT_TRUE(edycja->FieldByName(QStringLiteral("StacjaNadaniaNr"))->IsNull());
}

TEST_F(WagonyDaneTest, AvailabilityOverTheSelectedPositions)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    // Position 1 is of kind 5. Position 2, added from it, is set to kind 0.
    Zatwierdz({{"RodzajPrzewozu", 5}});
    m_dane->DaneDodaj(1);
    Zatwierdz({{"RodzajPrzewozu", 0}});
    BookmarkList *wybrane = m_dane->PozycjeWybrane();
    // The unit fields show on the position whose kind requires a unit code.
    Zatwierdz({{"KodUTI", QStringLiteral("10 20ft")}, {"TowarNr", QStringLiteral("270112")}});
    EXPECT_EQ(Pole("KodUTI")->DisplayText(), QString());
    EXPECT_EQ(Pole("TowarNr")->DisplayText(), QStringLiteral("2701\u00A012"));
    m_dane->SetDanePozycjaAktywna(1);
    EXPECT_EQ(Pole("KodUTI")->DisplayText(), QStringLiteral("10 20ft"));
    m_dane->PozycjeZaznacz(1, 1, wybrane);
    EXPECT_TRUE(m_dane->PrzesylkaUTIWymagana(wybrane));
    // Both flags start true, so the calls below have to set them.
    bool calopoc = true;
    bool wagonami = true;
    m_dane->PrzesylkaCalopocDostepna(wybrane, calopoc, wagonami);
    EXPECT_FALSE(calopoc);
    // Selecting position 2 replaces the selection of position 1: it needs no unit and cannot take
    // one, and it takes a whole train but not one counted by wagons.
    m_dane->PozycjeZaznacz(2, 2, wybrane);
    EXPECT_FALSE(m_dane->PrzesylkaUTIWymagana(wybrane));
    EXPECT_FALSE(m_dane->PrzesylkaUTIDostepna(wybrane));
    m_dane->PrzesylkaCalopocDostepna(wybrane, calopoc, wagonami);
    EXPECT_TRUE(calopoc);
    EXPECT_FALSE(wagonami);
    // The walks over the selection leave the current position.
    EXPECT_EQ(m_dane->DanePozycjaAktywna(), 1);
}

} // namespace

#include "uDMWagonyDaneTest.moc"
