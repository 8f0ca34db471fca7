/*
 * Tests the contract evaluation TdmUmowyObliczenia against a fresh copy of the sample contracts
 * database. The fixture writes carriers, contracts, positions and conditions through one
 * connection while the evaluation reads through another. It hooks the evaluation into the
 * calculation's manager and commits one Cargo position, so each Oblicz call runs the evaluation
 * and the registered test chooser records the candidates it was offered. A parameter table covers
 * rate units, condition relations and factors, and validity dates. Further tests cover discount
 * formulas, several candidates, choosing the tariff, whole trains, quoted values, a missing
 * database and changes registered between or during calculations, and the last two call the
 * comparison helpers directly.
 */
#include "DatabasesTestSupport.h"
#include "TestValues.h"
#include "UmowyWyborTestowy.h"
#include "WagonyDaneFixture.h"

#include "Calculation/udmUmowyObliczenia.h"

#include "Core/PmContainer.h"
#include "Db/Field.h"
#include "Firebird/Query.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QHash>

#include <vector>

namespace {

// Formats a day as an ISO date for the SQL literals below, e.g. Dzien(2020, 6, 1) gives
// "2020-06-01".
QString Data(TDate ADzien)
{
    return ADzien.ToDate().toString(Qt::ISODate);
}

// One condition of a contract position.
struct Warunek
{
    // Id written to upw_podst_wrc_id; as the case names below use them, 1 is the dispatch station,
    // 2 the destination, 3 axles, 4 wagons, 5 mass, 6 goods number, 7 RID class, 8 kind symbol and
    // 9 kind id.
    int czynnik;
    // Operator text as stored, such as "=" or "zaczyna się od"; one the evaluation does not know,
    // such as "!=", ends the calculation with an error.
    const char *relacja;
    // Compared value as text; nullptr writes SQL null, and any quote is doubled so it stays part
    // of the value.
    const char *wartosc;
    // Nonzero makes the condition compare with another factor's value (upw_wartosc_wrc_id), as in
    // TwoFactors where the dispatch station is compared with the destination; 0 writes null.
    int czynnikWartosci = 0;
};

// A contract of its own carrier, with one position.
struct Umowa
{
    // With this default unit the rate is charged once per consignment, so a default contract is a
    // candidate charging 100.
    const char *jednostka = "przesyłka";
    double stawka = 100;
    // Discount formula written to up_znizka_taryfowa; nullptr writes null.
    const char *znizka = nullptr;
    std::vector<Warunek> warunki = {};
    // Both validity bounds go to the contract and to its position; the defaults span every 2020
    // calculation here.
    TDate od = Dzien(2020, 1, 1);
    TDate doDnia = Dzien(5000, 1, 1);
};

// The contracts database made from the project's sample, the contract
// evaluation on it with the program's chooser watched, and a Cargo calculation
// of 2020 whose position is two four-axle wagons of 30 t on 120 km, coal
// (NHM 270112, RID class 3) from station 065706 to 051003.
class UmowyObliczenia : public WagonyDaneTest
{
protected:
    // Both connections reach the same copy, so rows inserted through m_zmiany are visible to the
    // evaluation on m_baza when it next reads. The chooser is registered before any Obliczenie,
    // which fetches it with Ostatni.
    void SetUp() override
    {
        WagonyDaneTest::SetUp();
        m_sciezka = DbTest::CopyOfSample(ProgramDatabase::Contracts);
        m_zmiany = DbTest::ConnectAsProgram(ProgramDatabase::Contracts, m_sciezka);
        m_baza = DbTest::ConnectAsProgram(ProgramDatabase::Contracts, m_sciezka);
        TUmowyObliczeniaWyborTestowy::Rejestruj();
    }
    void TearDown() override
    {
        // Detached first: the manager was handed the object m_umowy owns and must not hold it once
        // reset destroys it.
        if (m_manager)
            m_manager->SetUmowy(nullptr);
        m_umowy.reset();
        TUmowyObliczeniaWyborTestowy::Wyrejestruj();
        WagonyDaneTest::TearDown();
    }

    void Obliczenie(TRodzajTaryfy ARodzaj, TDate ADzien, bool ABaza = true)
    {
        // The calculation must be open before the evaluation is created and handed to its manager.
        Otworz(ARodzaj, ADzien);
        m_umowy = std::make_unique<TdmUmowyObliczenia>();
        // The chooser the contract evaluation keeps.
        m_wybor = TUmowyObliczeniaWyborTestowy::Ostatni();
        // Without ABaza the evaluation gets no database, the situation
        // WithoutTheDatabaseEveryCalculationGetsACriticalRemarkAndTheTariff checks.
        if (ABaza)
            m_umowy->PrzypiszBazeDanych(m_baza.get());
        m_manager->SetUmowy(IntfPtr<IFRQ_UmowyObliczenia>(m_umowy.get()));
        // Masa and Osie are per wagon: two wagons give 60 t and 8 axles, the quantities the case
        // table charges, e.g. 0.09 per axle-km gives 0.09 * 8 * 120 = 86.40.
        Zatwierdz({{"DrogaUstalona", 1}, {"DrogaKm", 120}, {"Osie", 4}, {"Ilosc", 2}, {"Masa", 30.0},
                   {"StacjaNadaniaNr", QStringLiteral("065706")}, {"StacjaPrzeznaczNr", QStringLiteral("051003")},
                   {"TowarNr", QStringLiteral("270112")}, {"TowarRIDKlasa", QStringLiteral("3")}});
    }
    // Writes through m_zmiany, not the evaluation's connection; as the change tests show, an
    // evaluation that has already read keeps that data until a change is registered.
    void Wykonaj(const QString &ASql) { DbTest::Execute(*m_zmiany, ASql); }
    // The contract of the carrier APrzewoznik (also the ids of the contract
    // and its position), with its conditions.
    void UmowaDodaj(int APrzewoznik, const Umowa &AUmowa)
    {
        // Carrier symbol is P plus the id, valid from 2000, before any date tested.
        Wykonaj(QStringLiteral("insert into t_przewoznicy (pwz_pwz_id, pwz_symbol, pwz_data_od) values (%1, 'P%1', "
                               "'2000-01-01')")
                    .arg(APrzewoznik));
        // The carrier, its contract and the position share one id: carrier 200 gets contract 200
        // named U/200 and position 200 named Poz 200, which the tests read back.
        Wykonaj(QStringLiteral("insert into t_umowy (u_id, u_nazwa, u_pwz_pwz_id, u_obowiazuje_od, u_obowiazuje_do) "
                               "values (%1, 'U/%1', %1, '%2', '%3')")
                    .arg(APrzewoznik)
                    .arg(Data(AUmowa.od), Data(AUmowa.doDnia)));
        PozycjaDodaj(APrzewoznik, APrzewoznik, AUmowa);
    }
    void PozycjaDodaj(int AUmowa, int APozycja, const Umowa &ADane)
    {
        // Currency is always PLN; the symbol "Poz <id>" is what
        // EachCandidateComesWithItsOwnContractAndPosition expects.
        Wykonaj(QStringLiteral("insert into t_umowy_pozycje (up_id, up_u_id, up_symbol, up_stawka, up_stawka_jdn_symbol, "
                               "up_stawka_wlt_symbol, up_znizka_taryfowa, up_obowiazuje_od, up_obowiazuje_do) values "
                               "(%1, %2, 'Poz %1', %3, '%4', 'PLN', %5, '%6', '%7')")
                    .arg(APozycja)
                    .arg(AUmowa)
                    .arg(ADane.stawka)
                    .arg(QString::fromUtf8(ADane.jednostka),
                         ADane.znizka ? QStringLiteral("'%1'").arg(QLatin1String(ADane.znizka)) : QStringLiteral("null"),
                         Data(ADane.od), Data(ADane.doDnia)));
        for (const Warunek &w : ADane.warunki) {
            // One counter per fixture gives conditions unique ids 101, 102, ... across every
            // position of a test; ARegisteredConditionChangeReachesTheNextCalculation continues it
            // by hand.
            ++m_warunek;
            // A null value or a null second factor writes SQL null; quotes in the value are
            // doubled, so "27' or TowarNr <> '" is stored as that very text.
            Wykonaj(QStringLiteral("insert into t_umowy_pozycje_warunki (upw_id, upw_up_id, upw_podst_wrc_id, upw_relacja, "
                                   "upw_wartosc, upw_wartosc_wrc_id) values (%1, %2, %3, '%4', %5, %6)")
                        .arg(m_warunek)
                        .arg(APozycja)
                        .arg(w.czynnik)
                        .arg(QString::fromUtf8(w.relacja),
                             w.wartosc ? QStringLiteral("'%1'").arg(QString::fromUtf8(w.wartosc).replace(u'\'', QStringLiteral("''")))
                                       : QStringLiteral("null"),
                             w.czynnikWartosci ? QString::number(w.czynnikWartosci) : QStringLiteral("null")));
        }
    }
    // Calculates the position for the carrier.
    void Oblicz(int APrzewoznik) { Zatwierdz({{"PrzewoznikId", APrzewoznik}}); }

    // Path of the sample copy both connections open.
    QString m_sciezka;
    std::unique_ptr<Fb::Connection> m_zmiany;
    std::unique_ptr<Fb::Connection> m_baza;
    std::unique_ptr<TdmUmowyObliczenia> m_umowy;
    // Not owned: the chooser the current evaluation keeps, refreshed by each Obliczenie.
    TUmowyObliczeniaWyborTestowy *m_wybor = nullptr;
    // Starting value; the first condition gets 101.
    int m_warunek = 100;
};

// A case of the contract table: the carrier's one contract and whether its
// position is a candidate for the calculation of 2020-06-01, with what charge.
struct PrzypadekUmowy
{
    // Also the test's name suffix, so each must be unique and a valid identifier.
    const char *nazwa;
    Umowa umowa;
    // Whether the single position is offered to the chooser.
    bool kandydat;
    // Expected charge of the candidate, also expected as the position's PrzewozneTaryfowe.
    Currency oplata;
};

class UmowyPrzypadki : public UmowyObliczenia, public ::testing::WithParamInterface<PrzypadekUmowy>
{
};

TEST_P(UmowyPrzypadki, CandidatesAndTheirCharges)
{
    const PrzypadekUmowy &p = GetParam();
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    UmowaDodaj(200, p.umowa);
    Oblicz(200);
    // One contract with one position gives at most one candidate; failing a condition or a date,
    // or charging zero, gives none.
    ASSERT_EQ(m_wybor->Kandydaci.size(), p.kandydat ? 1 : 0);
    if (!p.kandydat) {
        // With no candidate no contract is set and none counts as chosen.
        EXPECT_TRUE(Pole("UmowaId")->IsNull());
        EXPECT_FALSE(Pole("UmowaWybrana")->AsBoolean());
        return;
    }
    EXPECT_EQ(m_wybor->Kandydaci.first().Oplata, p.oplata);
    // A sole candidate is taken without asking, so its id and a count of 1 reach the position.
    EXPECT_EQ(Pole("UmowaId")->AsInteger(), 200);
    EXPECT_EQ(Pole("UmowaIlosc")->AsInteger(), 1);
    EXPECT_TRUE(Pole("UmowaWybrana")->AsBoolean());
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), p.oplata);
    // OplataTaryfowa carries the position's rate, while PrzewozneTaryfowe carries the derived
    // charge.
    EXPECT_EQ(Kwota("OplataTaryfowa"), C(p.umowa.stawka));
}

// Worked: TonneKm 0.115 * 60 * 120 = 828; Tonne 48.5 * 60 = 2910; WagonKm 2.45 * 2 * 120 = 588;
// Wagon 850 * 2 = 1700; Consignment charges the rate once. Condition cases keep the default rate
// 100.
const PrzypadekUmowy PrzypadkiUmow[] = {
    // Each unit at 120 km, 60 t, four axles, two wagons.
    {"TonneKm", {"tona i km", 0.115}, true, C(828)},
    {"Tonne", {"tona", 48.5}, true, C(2910)},
    {"AxleKm", {"osie i km", 0.09}, true, C(86.40)},
    {"WagonKm", {"wagon i km", 2.45}, true, C(588)},
    {"Consignment", {"przesyłka", 1500}, true, C(1500)},
    {"Wagon", {"wagon", 850}, true, C(1700)},
    {"ZeroChargeIsNoCandidate", {"tona", 0}, false, C(0)},
    // Each relation and factor.
    {"DispatchStationEqual", {.warunki = {{1, "=", "065706"}}}, true, C(100)},
    {"DispatchStationOther", {.warunki = {{1, "=", "065707"}}}, false, C(0)},
    {"DestinationStartsWith", {.warunki = {{2, "zaczyna się od", "051"}}}, true, C(100)},
    {"DestinationStartsOtherwise", {.warunki = {{2, "zaczyna się od", "052"}}}, false, C(0)},
    {"AxlesAtLeast", {.warunki = {{3, ">=", "4"}}}, true, C(100)},
    {"AxlesMore", {.warunki = {{3, ">", "4"}}}, false, C(0)},
    {"WagonsLess", {.warunki = {{4, "<", "3"}}}, true, C(100)},
    {"WagonsAtMost", {.warunki = {{4, "=<", "1"}}}, false, C(0)},
    {"MassAboveATextWithADecimalPoint", {.warunki = {{5, ">", "59.5"}}}, true, C(100)},
    {"MassEqual", {.warunki = {{5, "=", "60"}}}, true, C(100)},
    {"MassAgainstAWord", {.warunki = {{5, "=", "sześćdziesiąt"}}}, false, C(0)},
    {"MassAgainstAWordIsOnlyOther", {.warunki = {{5, "<>", "sześćdziesiąt"}}}, true, C(100)},
    {"GoodsContain", {.warunki = {{6, "zawiera", "011"}}}, true, C(100)},
    {"GoodsContainNot", {.warunki = {{6, "zawiera", "999"}}}, false, C(0)},
    {"RidClassOther", {.warunki = {{7, "<>", "2"}}}, true, C(100)},
    {"KindSymbolOther", {.warunki = {{8, "<>", "XYZ"}}}, true, C(100)},
    {"KindId", {.warunki = {{9, "=", "0"}}}, true, C(100)},
    {"TwoFactors", {.warunki = {{1, "<>", nullptr, 2}}}, true, C(100)},
    {"AllConditionsHold", {.warunki = {{3, ">=", "4"}, {6, "zaczyna się od", "27"}}}, true, C(100)},
    {"OneConditionFails", {.warunki = {{3, ">=", "4"}, {6, "zaczyna się od", "26"}}}, false, C(0)},
    // Validity on the first and the last day.
    {"ValidFromTheDay", {.od = Dzien(2020, 6, 1)}, true, C(100)},
    {"ValidUntilTheDay", {.doDnia = Dzien(2020, 6, 1)}, true, C(100)},
    {"EndedTheDayBefore", {.doDnia = Dzien(2020, 5, 31)}, false, C(0)},
    {"StartsTheDayAfter", {.od = Dzien(2020, 6, 2)}, false, C(0)},
};

// Each test is named after nazwa, e.g. Contracts/UmowyPrzypadki.CandidatesAndTheirCharges/TonneKm.
INSTANTIATE_TEST_SUITE_P(Contracts, UmowyPrzypadki, ::testing::ValuesIn(PrzypadkiUmow),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// The position is then not calculated: it has no results and a critical
// remark with the reason, and the error passes on.
TEST_F(UmowyObliczenia, UnknownFactorsAndRelationsEndTheCalculation)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    // A factor whose type text the evaluation cannot read; carrier 201 uses it, and carrier 202
    // uses the unknown operator "!=".
    Wykonaj(QStringLiteral("insert into t_warunki_czynniki (wrc_id, wrc_nazwa, wrc_typ) values (10, 'Inny', 'string')"));
    UmowaDodaj(201, {.warunki = {{10, "=", "1"}}});
    UmowaDodaj(202, {.warunki = {{3, "!=", "1"}}});
    const std::pair<int, const char *> przypadki[] = {
        {201, "Nie można rozpoznać typu wartości o identyfikatorze: 10"},
        {202, "Nie można rozpoznać typu relacji dla operatora: !="}};
    for (const auto &[przewoznik, przyczyna] : przypadki) {
        // Komunikat returns the message the call raises; the init-capture copies the carrier into
        // the lambda.
        EXPECT_EQ(Komunikat([this, przewoznik = przewoznik] { Oblicz(przewoznik); }), QString::fromUtf8(przyczyna));
        // After the error the results stay null and the critical remark carries the same reason.
        EXPECT_TRUE(Pole("PrzewozneTaryfowe")->IsNull());
        EXPECT_TRUE(Pole("OplataRodzaj")->IsNull());
        const TUwaga *uwaga = m_dane->ObliczeniaUwagi()->FindByCode(QStringLiteral("FRQ_OBLICZENIA_BLAD"));
        ASSERT_NE(uwaga, nullptr);
        EXPECT_EQ(uwaga->Tresc(), QStringLiteral("Pozycja nie została obliczona: ") + QString::fromUtf8(przyczyna));
        EXPECT_EQ(uwaga->Typ(), utBladKrytyczny);
    }
}

TEST_F(UmowyObliczenia, ADiscountPositionDiscountsTheTariffCharge)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    // Carrier 3 of the sample first gives the plain tariff charge that the discount is measured
    // against.
    Oblicz(3);
    const Currency taryfowe = Kwota("PrzewozneTaryfowe");
    ASSERT_GT(taryfowe, Currency());
    UmowaDodaj(203, {.znizka = "-12%"});
    Oblicz(203);
    ASSERT_EQ(m_wybor->Kandydaci.size(), 1);
    // 12 % off the tariff's 1340.64; the edition charges it to the grosz.
    // The tariff of CGO_2020_01: TARA123.VAL col 1 at 120 km (101-150)
    // 588.00; TARA4.VAL row 30 t col 2 (more than two axles) 1.140; two
    // wagons: 2 * 588.00 * 1.140 = 2 * 670.32.
    ASSERT_EQ(taryfowe, C(1340.64));
    // The candidate keeps 1340.64 * 0.88 = 1179.7632 unrounded; only the position's amount is
    // rounded to 1179.76.
    EXPECT_EQ(m_wybor->Kandydaci.first().Oplata, C(1179.7632));
    EXPECT_EQ(Pole("UmowaZnizka")->AsString(), QStringLiteral("-12%"));
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), C(1179.76));
    // A formula that does not parse charges the tariff.
    UmowaDodaj(204, {.znizka = "-12%x"});
    Oblicz(204);
    ASSERT_EQ(m_wybor->Kandydaci.size(), 1);
    // The unparseable formula leaves the candidate at the full tariff charge of 1340.64.
    EXPECT_EQ(m_wybor->Kandydaci.first().Oplata, taryfowe);
}

TEST_F(UmowyObliczenia, EachCandidateComesWithItsOwnContractAndPosition)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    UmowaDodaj(213, {.stawka = 100});
    // Three positions of carrier 213: positions 213 and 214 in contract 213, and position 216 in
    // contract 215, which is inserted by hand for the same carrier.
    PozycjaDodaj(213, 214, {.stawka = 200});
    Wykonaj(QStringLiteral("insert into t_umowy (u_id, u_nazwa, u_pwz_pwz_id, u_obowiazuje_od, u_obowiazuje_do) "
                           "values (215, 'U/215', 213, '2020-01-01', '5000-01-01')"));
    PozycjaDodaj(215, 216, {.stawka = 300});
    Oblicz(213);
    ASSERT_EQ(m_wybor->Kandydaci.size(), 3);
    const QHash<int, std::pair<QString, Currency>> oczekiwani = {
        {213, {QStringLiteral("U/213"), C(100)}}, {214, {QStringLiteral("U/213"), C(200)}},
        {216, {QStringLiteral("U/215"), C(300)}}};
    // The order of candidates is not assumed; each is looked up by its position id.
    for (const TKandydat &kandydat : m_wybor->Kandydaci) {
        ASSERT_TRUE(oczekiwani.contains(kandydat.IdPozycji)) << kandydat.IdPozycji;
        EXPECT_EQ(kandydat.Umowa, oczekiwani[kandydat.IdPozycji].first);
        EXPECT_EQ(kandydat.Pozycja, QStringLiteral("Poz %1").arg(kandydat.IdPozycji));
        EXPECT_EQ(kandydat.Oplata, oczekiwani[kandydat.IdPozycji].second);
    }
    // Nobody to ask: the cheapest is taken.
    EXPECT_EQ(Pole("UmowaId")->AsInteger(), 213);
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), C(100));
}

TEST_F(UmowyObliczenia, TheUserChoosingTheTariff)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    Oblicz(3);
    const Currency taryfowe = Kwota("PrzewozneTaryfowe");
    UmowaDodaj(205, {});
    // The chooser answers with the tariff instead of a contract.
    m_wybor->WybierzTaryfe = true;
    Oblicz(205);
    // With the tariff chosen, -1 stands in place of an id, one item still counts as chosen, and
    // the charge is the tariff's measured before.
    EXPECT_EQ(Pole("UmowaId")->AsInteger(), -1);
    EXPECT_EQ(Pole("UmowaIlosc")->AsInteger(), 1);
    EXPECT_TRUE(Pole("UmowaWybrana")->AsBoolean());
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), taryfowe);
}

TEST_F(UmowyObliczenia, TheSampleCarriersContracts)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    // 20 wagons of 60 t make 1200 t, so 48.50 * 1200 = 58200.
    Zatwierdz({{"Ilosc", 20}, {"Masa", 60.0}});
    Oblicz(1);
    // The sample's coal to the ports of contract C/2019/001: 48.50 a tonne
    // of 1200 t. Its discount for long trains asks for 80 axles of a wagon.
    ASSERT_EQ(m_wybor->Kandydaci.size(), 1);
    EXPECT_EQ(m_wybor->Kandydaci[0].Umowa, QStringLiteral("C/2019/001"));
    EXPECT_EQ(m_wybor->Kandydaci[0].Pozycja, QStringLiteral("Węgiel do portów"));
    EXPECT_EQ(m_wybor->Kandydaci[0].Oplata, C(58200));
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), C(58200));
}

TEST_F(UmowyObliczenia, AWholeTrainByWagonsPassesOnTheSumOfItsPositions)
{
    Obliczenie(rtCargo, Dzien(2007, 3, 1));
    // A whole train with four conditions; the mass one (at least 100 t) is judged on the train
    // rather than on one position.
    UmowaDodaj(206, {.warunki = {{5, ">=", "100"}, {1, "=", "065706"}, {6, "zaczyna się od", "27"},
                                 {7, "zawiera", "3"}},
                     .od = Dzien(2007, 1, 1)});
    Zatwierdz({{"PrzesylkaCalopocWagonami", 1}, {"PrzewoznikId", 206}});
    // The first position's 60 t alone are under 100 t.
    EXPECT_EQ(m_wybor->Kandydaci.size(), 0);
    m_dane->DaneDodaj(1);
    // With the added position at 25 t a wagon, the train's summed mass reaches the 100 t
    // condition.
    Zatwierdz({{"Masa", 25.0}});
    ASSERT_EQ(m_wybor->Kandydaci.size(), 1);
    EXPECT_EQ(Pole("UmowaId")->AsInteger(), 206);
    // Another kind of carriage is no part of the train.
    Zatwierdz({{"RodzajPrzewozu", 1}});
    EXPECT_EQ(m_wybor->Kandydaci.size(), 0);
}

TEST_F(UmowyObliczenia, AQuoteInAConditionStaysPartOfItsValueInTheWholeTrainTest)
{
    Obliczenie(rtCargo, Dzien(2007, 3, 1));
    // The quoted value is compared as literal text, so the goods number 270112 does not match it
    // and no candidate appears.
    UmowaDodaj(211, {.warunki = {{5, ">=", "100"}, {6, "=", "27' or TowarNr <> '"}}, .od = Dzien(2007, 1, 1)});
    Zatwierdz({{"PrzesylkaCalopocWagonami", 1}, {"PrzewoznikId", 211}});
    m_dane->DaneDodaj(1);
    EXPECT_EQ(m_wybor->Kandydaci.size(), 0);
    // Nor does a number condition take anything but a number.
    UmowaDodaj(212, {.warunki = {{5, ">=", "100"}, {3, "=", "4 or 1=1"}}, .od = Dzien(2007, 1, 1)});
    Zatwierdz({{"PrzewoznikId", 212}});
    EXPECT_EQ(m_wybor->Kandydaci.size(), 0);
}

TEST_F(UmowyObliczenia, WithoutTheDatabaseEveryCalculationGetsACriticalRemarkAndTheTariff)
{
    // No database is given to the evaluation.
    Obliczenie(rtCargo, Dzien(2020, 6, 1), false);
    Oblicz(1);
    // The tariff still charges the position.
    EXPECT_GT(Kwota("PrzewozneTaryfowe"), Currency());
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    const TUwaga *uwaga = uwagi->FindByCode(QStringLiteral("{0FE73C26-4974-465E-9828-921C394DE56D}"));
    ASSERT_NE(uwaga, nullptr);
    EXPECT_EQ(uwaga->Tresc(), QStringLiteral("Brak dostępu do bazy danych z danymi umów."));
    EXPECT_EQ(uwaga->Typ(), utBladKrytyczny);
    EXPECT_FALSE(uwaga->Wyrozniona());
    // Setting a carrier directly raises the connection error instead.
    EXPECT_EQ(Komunikat([this] { m_umowy->SetPrzewoznikId(7); }), QStringLiteral("Brak połączenia z bazą danych."));
}

TEST_F(UmowyObliczenia, ARegisteredChangeMakesTheNextCalculationReadTheContractsAgain)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    UmowaDodaj(207, {.stawka = 100});
    Oblicz(207);
    ASSERT_EQ(m_wybor->Kandydaci.size(), 1);
    PozycjaDodaj(207, 208, {.stawka = 200});
    // Recalculated without a registered change, the evaluation does not see position 208 yet.
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    EXPECT_EQ(m_wybor->Kandydaci.size(), 1);
    TDbZmianyDane zmiany;
    zmiany.Dodaj(QStringLiteral("1"), QStringLiteral("T_UMOWY_POZYCJE"), QStringLiteral("0"), QStringLiteral("208"));
    // Registering the change to T_UMOWY_POZYCJE makes the next calculation read the positions
    // again.
    m_umowy->ZmianyPrzetworz(zmiany);
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    EXPECT_EQ(m_wybor->Kandydaci.size(), 2);
}

TEST_F(UmowyObliczenia, ARegisteredConditionChangeReachesTheNextCalculation)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    UmowaDodaj(211, {.stawka = 100});
    Oblicz(211);
    ASSERT_EQ(m_wybor->Kandydaci.size(), 1);
    Wykonaj(QStringLiteral("insert into t_umowy_pozycje_warunki (upw_id, upw_up_id, upw_podst_wrc_id, upw_relacja, "
                           "upw_wartosc) values (%1, 211, 1, '=', '065707')")
                .arg(++m_warunek));
    TDbZmianyDane zmiany;
    zmiany.Dodaj(QStringLiteral("3"), QStringLiteral("T_UMOWY_POZYCJE_WARUNKI"), QStringLiteral("0"),
                 QString::number(m_warunek));
    // The change to T_UMOWY_POZYCJE_WARUNKI brings in the condition just inserted, which demands
    // another dispatch station.
    m_umowy->ZmianyPrzetworz(zmiany);
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    EXPECT_EQ(m_wybor->Kandydaci.size(), 0);
}

TEST_F(UmowyObliczenia, AChangeArrivingWhileTheChooserWaitsIsAppliedAfterwards)
{
    Obliczenie(rtCargo, Dzien(2020, 6, 1));
    UmowaDodaj(209, {.stawka = 100});
    Oblicz(209);
    const int pozycje = m_umowy->adqPozycje()->RecordCount();
    // Called by the test chooser while it chooses; it clears itself first so it runs once, then
    // adds position 210 and registers a contract change in the middle of the walk.
    m_wybor->PodczasWyboru = [this, pozycje] {
        m_wybor->PodczasWyboru = nullptr;
        PozycjaDodaj(209, 210, {.stawka = 200});
        TDbZmianyDane zmiany;
        zmiany.Dodaj(QStringLiteral("2"), QStringLiteral("T_UMOWY"), QStringLiteral("0"), QStringLiteral("209"));
        m_umowy->ZmianyPrzetworz(zmiany);
        // Not read again under the walk.
        EXPECT_EQ(m_umowy->adqPozycje()->RecordCount(), pozycje);
    };
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    EXPECT_EQ(m_wybor->Kandydaci.size(), 1);
    EXPECT_EQ(Pole("UmowaId")->AsInteger(), 209);
    // The change is applied once the walk ends: the positions have been read again, yet this
    // calculation still had only one candidate.
    EXPECT_EQ(m_umowy->adqPozycje()->RecordCount(), pozycje + 1);
    m_dane->PozycjaObliczaj(m_dane->mtWagony(), false);
    // The next calculation offers both positions.
    EXPECT_EQ(m_wybor->Kandydaci.size(), 2);
}

// The comparison of a position's value with a condition's value.
TEST(WartosciPorownaj, TextAgainstNumberComparesAsNumbers)
{
    // The text is read as a number: 60 is greater than 59.5 and 4 equals "4"; a word or a null
    // against a number is incomparable.
    EXPECT_EQ(WartosciPorownaj(Variant(60.0), Variant(QStringLiteral("59.5"))), pWieksze);
    EXPECT_EQ(WartosciPorownaj(Variant(4), Variant(QStringLiteral("4"))), pRowne);
    EXPECT_EQ(WartosciPorownaj(Variant(QStringLiteral("3")), Variant(4)), pMniejsze);
    EXPECT_EQ(WartosciPorownaj(Variant(4), Variant(QStringLiteral("cztery"))), pNieporownywalne);
    EXPECT_EQ(WartosciPorownaj(Variant(QStringLiteral("051")), Variant(QStringLiteral("051"))), pRowne);
    EXPECT_EQ(WartosciPorownaj(Variant::Null(), Variant(4)), pNieporownywalne);
    // Incomparable values satisfy relation 1 but not relation 3.
    EXPECT_TRUE(RelacjaSpelniona(1, Variant(4), Variant(QStringLiteral("cztery"))));
    EXPECT_FALSE(RelacjaSpelniona(3, Variant(4), Variant(QStringLiteral("cztery"))));
}

// A missing value's text is empty: a new position without a goods number
// does not start with "2701", and nothing raises.
TEST(RelacjaSpelniona, TheTextRelationsReadANullAsAnEmptyText)
{
    const int zaczynaSie = 6;
    const int zawiera = 7;
    // Null reads as empty text: it does not start with or contain a nonempty text, while every
    // text starts with, and contains, the empty one.
    EXPECT_FALSE(RelacjaSpelniona(zaczynaSie, Variant::Null(), Variant(QStringLiteral("2701"))));
    EXPECT_FALSE(RelacjaSpelniona(zawiera, Variant::Null(), Variant(QStringLiteral("27"))));
    EXPECT_TRUE(RelacjaSpelniona(zaczynaSie, Variant(QStringLiteral("270112")), Variant::Null()));
    EXPECT_TRUE(RelacjaSpelniona(zawiera, Variant::Null(), Variant::Null()));
}

} // namespace
