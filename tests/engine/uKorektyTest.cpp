/*
 * Tests calculation and edit corrections. They cover the validity period of an element, conditions
 * joined by an operator, a correction's run against its dates, changed fields and events, and the
 * collections that skip flagged corrections. They also cover writing field values, passing dates
 * down to items, copying, and the registry of executor classes. Each test works on a fresh
 * positions table from PozycjeTestowe and its own list of changed field names. The test executors
 * append their marker and a two-character suffix to one shared trace, so the tests check which
 * executors ran and in what order.
 */
#include "KorektyTestowe.h"
#include "TestValues.h"

#include "engine/uKorekty.h"

#include "Core/PmClasses.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Biezacy is the default run date. Przyszly is later than every other date used, so an element
// that starts on it is out of force on Biezacy.
const TDate Biezacy = Dzien(2020, 6, 1);
const TDate Przyszly = Dzien(2030, 1, 1);

class Corrections : public ::testing::Test
{
protected:
    // The trace is static and shared by all executors, so it must be emptied before each test or
    // entries would carry over.
    void SetUp() override { TWykonawcaTestowy::Slad().clear(); }

    // Each call builds run data on the fixture's table and changed-fields list, so field writes
    // made during a run show up in polaZmienione. The date and event can be overridden, and a test
    // may change the returned copy.
    TKorektaDane Dane(TDate data = Biezacy, TKorektyObliczenZdarzenia zdarzenie = kozZmianaDanych)
    {
        return {data, pozycje.get(), polaZmienione, false, zdarzenie};
    }
    // Runs one correction with the default date and the data-change event, returning what Wykonaj
    // reports.
    bool Uruchom(TKorektaEdycjiItem *korekta)
    {
        TKorektaDane dane = Dane();
        return korekta->Wykonaj(dane);
    }
    QString Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa))->AsString(); }

    std::unique_ptr<MemTable> pozycje = PozycjeTestowe();
    QStringList polaZmienione;
    // A calculation-corrections collection with no owner. Corrections are added to it by the
    // tests.
    TKorektyObliczenColl korekty{nullptr};
};

// ---------------------------------------------------------------- validity

struct ElementCase
{
    const char *name;
    bool aktywny;
    TDate od;
    TDate doDnia;
    TDate data;
    bool wykonaj;
};

class ElementInForce : public ::testing::TestWithParam<ElementCase>
{
};

// Inactive elements never run. Active ones run on any date from the start to the end, both days
// included.
TEST_P(ElementInForce, BothLimitsIncluded)
{
    const ElementCase &c = GetParam();
    TKorektaElement element;
    element.SetAktywny(c.aktywny);
    element.SetObowiazujeOd(c.od);
    element.SetObowiazujeDo(c.doDnia);
    EXPECT_EQ(element.Wykonaj(c.data), c.wykonaj);
}

// With a start of 2020-01-01, that day runs and the day before does not. With an end of
// 2020-12-31, that day runs and 2021-01-01 does not. An empty start with an open end runs even on
// 4999-12-31.
INSTANTIATE_TEST_SUITE_P(
    Corrections, ElementInForce,
    ::testing::Values(ElementCase{"Inactive", false, TDate(), OpenEndDate(), Biezacy, false},
                      ElementCase{"DayBeforeStart", true, Dzien(2020, 1, 1), OpenEndDate(), Dzien(2019, 12, 31), false},
                      ElementCase{"OnStart", true, Dzien(2020, 1, 1), OpenEndDate(), Dzien(2020, 1, 1), true},
                      ElementCase{"OnEnd", true, TDate(), Dzien(2020, 12, 31), Dzien(2020, 12, 31), true},
                      ElementCase{"DayAfterEnd", true, TDate(), Dzien(2020, 12, 31), Dzien(2021, 1, 1), false},
                      ElementCase{"AlwaysByDefault", true, TDate(), OpenEndDate(), Dzien(4999, 12, 31), true}),
    [](const auto &info) { return std::string(info.param.name); });

struct TekstCase
{
    const char *name;
    TDate od;
    TDate doDnia;
    const char *tekst;
};

class ElementText : public ::testing::TestWithParam<TekstCase>
{
};

TEST_P(ElementText, ShowsTheDatesThatLimitThePeriod)
{
    TKorektaElement element;
    element.SetOpis(QStringLiteral("Korekta"));
    element.SetObowiazujeOd(GetParam().od);
    element.SetObowiazujeDo(GetParam().doDnia);
    EXPECT_EQ(element.Tekst(), QString::fromUtf8(GetParam().tekst));
}

// The text is the description followed by "(od: ...)" and/or " do: ..." with dates as
// year-month-day. An end date alone keeps the space after the bracket. An end on 4000-01-01 counts
// as open and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Corrections, ElementText,
    ::testing::Values(TekstCase{"Always", TDate(), OpenEndDate(), "Korekta"},
                      TekstCase{"FromOnly", Dzien(2020, 1, 1), OpenEndDate(), "Korekta (od: 2020-01-01)"},
                      TekstCase{"ToOnly", TDate(), Dzien(2020, 12, 31), "Korekta ( do: 2020-12-31)"},
                      TekstCase{"Both", Dzien(2020, 1, 1), Dzien(2020, 12, 31), "Korekta (od: 2020-01-01 do: 2020-12-31)"},
                      TekstCase{"EndBeyondYear4000IsOpen", TDate(), Dzien(4000, 1, 1), "Korekta"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- conditions

struct Warunek
{
    const char *wyrazenie;
    bool wMocy;
};

struct WarunkiCase
{
    const char *name;
    TWarunkiOperatory operatorWarunkow;
    std::vector<Warunek> warunki;
    bool zgodne;
};

class Conditions : public Corrections, public ::testing::WithParamInterface<WarunkiCase>
{
};

TEST_P(Conditions, CombineAsTheOperatorSays)
{
    // Conditions marked not in force start on Przyszly, so they are out of force on the run date.
    TWarunkiColl warunki(nullptr);
    for (const Warunek &w : GetParam().warunki) {
        TWarunek *warunek = warunki.Add();
        warunek->SetWyrazenie(QString::fromUtf8(w.wyrazenie));
        if (!w.wMocy)
            warunek->Element()->SetObowiazujeOd(Przyszly);
    }
    // With no conditions, OR holds and AND fails. Under OR, a condition that would hold but is out
    // of force does not count. Under AND an out-of-force condition is passed over, yet AND with
    // none in force fails. A blank expression, or a comparison with the empty Wagony field, counts
    // as not holding.
    EXPECT_EQ(warunki.Zgodne(Dane(), GetParam().operatorWarunkow), GetParam().zgodne);
}

// The record: DrogaKm 100, Masa 60, Wagony empty (Null).
INSTANTIATE_TEST_SUITE_P(
    Corrections, Conditions,
    ::testing::Values(WarunkiCase{"OrWithoutConditionsHolds", woOR, {}, true},
                      WarunkiCase{"AndWithoutConditionsFails", woAND, {}, false},
                      WarunkiCase{"OrOneThatHolds", woOR, {{"DrogaKm > 500", true}, {"Masa = 60", true}}, true},
                      WarunkiCase{"OrHoldingOneOutOfForce", woOR, {{"DrogaKm > 500", true}, {"Masa = 60", false}}, false},
                      WarunkiCase{"AndOutOfForceIsPassedOver", woAND, {{"DrogaKm > 500", false}, {"Masa = 60", true}}, true},
                      WarunkiCase{"AndAllHold", woAND, {{"DrogaKm = 100", true}, {"Masa >= 60", true}}, true},
                      WarunkiCase{"AndOneFails", woAND, {{"DrogaKm = 100", true}, {"Masa > 60", true}}, false},
                      WarunkiCase{"AndNoneInForce", woAND, {{"Masa = 60", false}}, false},
                      WarunkiCase{"EmptyExpressionFails", woOR, {{"   ", true}}, false},
                      WarunkiCase{"NoValueFails", woOR, {{"Wagony = 'x'", true}}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Zgodny reads the table given with each call: a second table with DrogaKm 300 fails the same
// condition, and the first table still passes afterwards. A changed expression, and a changed
// field value, both take effect on the next call.
TEST_F(Corrections, ConditionFollowsTheDatasetOfEachRunAndItsChangedText)
{
    TWarunkiColl warunki(nullptr);
    TWarunek *warunek = warunki.Add();
    warunek->SetWyrazenie(QStringLiteral("DrogaKm = 100"));
    EXPECT_TRUE(warunek->Zgodny(Dane()));

    std::unique_ptr<MemTable> inne = PozycjeTestowe();
    inne->FieldByName(QStringLiteral("DrogaKm"))->SetAsInteger(300);
    QStringList pola;
    EXPECT_FALSE(warunek->Zgodny({Biezacy, inne.get(), pola, false, kozZmianaDanych}));
    EXPECT_TRUE(warunek->Zgodny(Dane()));

    warunek->SetWyrazenie(QStringLiteral("DrogaKm = 300"));
    EXPECT_FALSE(warunek->Zgodny(Dane()));
    pozycje->FieldByName(QStringLiteral("DrogaKm"))->SetAsInteger(300);
    EXPECT_TRUE(warunek->Zgodny(Dane()));
}

// An unknown field and an unfinished expression both throw instead of counting as false.
TEST_F(Corrections, ExpressionErrorsPassOn)
{
    TWarunkiColl warunki(nullptr);
    warunki.Add()->SetWyrazenie(QStringLiteral("BrakPola = 1"));
    EXPECT_THROW(warunki.Zgodne(Dane(), woOR), Exception);
    warunki.Items(0)->SetWyrazenie(QStringLiteral("DrogaKm +"));
    EXPECT_THROW(warunki.Zgodne(Dane(), woOR), Exception);
}

// ---------------------------------------------------------------- one correction

struct KorektaCase
{
    const char *name;
    QStringList polaKorekty;
    bool polaZmienioneWarunki;
    bool ignorujPolaZmienione;
    QStringList zmienione;
    TDate data;
    bool wykonana;
};

class OneCorrection : public Corrections, public ::testing::WithParamInterface<KorektaCase>
{
};

// The correction is valid from 2020-01-01 and has no conditions.
TEST_P(OneCorrection, RunsOnlyInForceAndForItsChangedFields)
{
    const KorektaCase &c = GetParam();
    TKorektaObliczenItem *korekta = korekty.Add();
    korekta->Element()->SetObowiazujeOd(Dzien(2020, 1, 1));
    // The listed fields act as a filter: the correction runs only if one of them is among the
    // changed ones, matched without case ("drogakm"). It also runs if the filter is switched off,
    // if changed fields are ignored, or if the list is empty.
    for (const QString &pole : c.polaKorekty)
        korekta->PolaZmienione()->Add(pole);
    korekta->SetPolaZmienioneWarunki(c.polaZmienioneWarunki);
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("A"));

    polaZmienione = c.zmienione;
    TKorektaDane dane = Dane(c.data);
    dane.IgnorujPolaZmienione = c.ignorujPolaZmienione;
    EXPECT_EQ(korekta->Wykonaj(dane), c.wykonana);
    // A correction that ran leaves exactly the trace entry "A:11". One that did not run leaves
    // nothing.
    EXPECT_EQ(TWykonawcaTestowy::Slad(), c.wykonana ? QStringList{"A:11"} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, OneCorrection,
    ::testing::Values(KorektaCase{"DayBeforeValidity", {}, false, false, {}, Dzien(2019, 12, 31), false},
                      KorektaCase{"FirstDayOfValidity", {}, false, false, {}, Dzien(2020, 1, 1), true},
                      KorektaCase{"OtherFieldChanged", {"DrogaKm"}, false, false, {"Masa"}, Biezacy, false},
                      KorektaCase{"ItsFieldAmongChanged", {"DrogaKm"}, false, false, {"Masa", "drogakm"}, Biezacy, true},
                      KorektaCase{"FieldFilterSwitchedOff", {"DrogaKm"}, true, false, {"Masa"}, Biezacy, true},
                      KorektaCase{"ChangedFieldsIgnored", {"DrogaKm"}, false, true, {"Masa"}, Biezacy, true},
                      KorektaCase{"WithoutFieldFilter", {}, false, false, {}, Biezacy, true}),
    [](const auto &info) { return std::string(info.param.name); });

// With the condition failing and the internal check on, only the executors whose check kind is not
// mwkBrak run, with the suffix "00", and the correction reports false. With the internal check
// off, only the opposite modification runs. Once the condition holds, all three main executors run
// with "11".
TEST_F(Corrections, FailedConditionsRunTheExecutorsThatCheckThemselvesOnly)
{
    TKorektaObliczenItem *korekta = korekty.Add();
    korekta->Warunki()->Add()->SetWyrazenie(QStringLiteral("DrogaKm > 500"));
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Brak"), mwkBrak);
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Lokalna"), mwkLokalna);
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Obie"), mwkGlobalnaILokalna);
    DodajWykonawce(korekta->ModyfikacjePrzeciwne(), QStringLiteral("Przeciwna"));

    EXPECT_FALSE(Uruchom(korekta));
    EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList({"Lokalna:00", "Obie:00"}));

    TWykonawcaTestowy::Slad().clear();
    korekta->SetWarunkiKontrolaWewn(false);
    EXPECT_FALSE(Uruchom(korekta));
    EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList({"Przeciwna:11"}));

    TWykonawcaTestowy::Slad().clear();
    korekta->Warunki()->Items(0)->SetWyrazenie(QStringLiteral("DrogaKm = 100"));
    EXPECT_TRUE(Uruchom(korekta));
    EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList({"Brak:11", "Lokalna:11", "Obie:11"}));
}

// The condition fails, so "Przed" with mwkBrak does not run. "Ustawia" sets the running result to
// true, so "Po" with mwkBrak runs after it and the correction returns true. "Po" writes "Slad",
// which puts that field's name into polaZmienione.
TEST_F(Corrections, ExecutorsChangeTheRunningResultForTheModificationsAfterThem)
{
    TKorektaObliczenItem *korekta = korekty.Add();
    korekta->Warunki()->Add()->SetWyrazenie(QStringLiteral("DrogaKm > 500"));
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Przed"), mwkBrak);
    TWykonawcaTestowy *ustawiacz = DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Ustawia"), mwkLokalna);
    ustawiacz->SetUstawWynik(true);
    ustawiacz->SetWynik(true);
    TWykonawcaTestowy *po = DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Po"), mwkBrak);
    po->SetPoleWartosci(QStringLiteral("Slad"));
    po->SetWartosc(QStringLiteral("zmieniony"));

    EXPECT_TRUE(Uruchom(korekta));
    EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList({"Ustawia:00", "Po:01"}));
    EXPECT_EQ(Pole("Slad"), QStringLiteral("zmieniony"));
    EXPECT_EQ(polaZmienione, QStringList{"Slad"});
}

// While Masa is 60, the executor's own condition "Masa > 100" stops its write, though the trace
// shows it was called. "Przyszly" is out of force and does not run. A modification added with no
// executor does not stop the run. At Masa 120 the write happens.
TEST_F(Corrections, ExecutorConditionAndValidityOfAModification)
{
    TKorektaObliczenItem *korekta = korekty.Add();
    TWykonawcaTestowy *wlasny = DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Wlasny"));
    wlasny->SetWarunek(QStringLiteral("Masa > 100"));
    wlasny->SetPoleWartosci(QStringLiteral("Slad"));
    wlasny->SetWartosc(QStringLiteral("x"));
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Przyszly"));
    korekta->Modyfikacje()->Items(1)->Element()->SetObowiazujeOd(Przyszly);
    korekta->Modyfikacje()->Add();

    EXPECT_TRUE(Uruchom(korekta));
    EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList({"Wlasny:11"}));
    EXPECT_EQ(Pole("Slad"), QString());

    pozycje->FieldByName(QStringLiteral("Masa"))->SetAsFloat(120);
    EXPECT_TRUE(Uruchom(korekta));
    EXPECT_EQ(Pole("Slad"), QStringLiteral("x"));
}

// ---------------------------------------------------------------- collections

TEST_F(Corrections, FlaggedCorrectionsArePassedOverWhileTheLastOneThatRanHeld)
{
    // Each correction gets one condition, an opposite executor whose marker ends in "-", and the
    // internal check switched off, so a failed condition runs the opposite modification.
    const auto dodaj = [this](const char *znacznik, bool pomin, bool zgodna) {
        TKorektaObliczenItem *korekta = korekty.Add();
        korekta->Element()->SetOpis(QString::fromLatin1(znacznik));
        korekta->SetPominGdyPoprzedniaWprowadzona(pomin);
        korekta->SetWarunkiKontrolaWewn(false);
        korekta->Warunki()->Add()->SetWyrazenie(QLatin1String(zgodna ? "DrogaKm = 100" : "DrogaKm = 1"));
        DodajWykonawce(korekta->Modyfikacje(), QString::fromLatin1(znacznik));
        DodajWykonawce(korekta->ModyfikacjePrzeciwne(), QString::fromLatin1(znacznik) + QLatin1Char('-'));
    };
    dodaj("1", false, true);
    dodaj("2", true, true);
    dodaj("3", true, false);
    dodaj("4", false, false);
    dodaj("5", true, true);
    dodaj("6", true, true);

    TKorektaDane dane = Dane();
    // Correction 1 holds and runs. Corrections 2 and 3 are flagged and skipped because 1 held.
    // Correction 4 is not flagged and fails, so "4-" runs. Correction 5 is flagged but is not
    // skipped, since 4 did not hold, so it runs. Correction 6 is skipped because 5 held.
    korekty.Wykonaj(dane);
    EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList({"1:11", "4-:11", "5:11"}));
}

TEST_F(Corrections, CalculationCorrectionsRunForTheirEventsOnly)
{
    TKorektaObliczenItem *korekta = korekty.Add();
    // A new correction reacts only to data changes until its events are set.
    EXPECT_EQ(korekta->Zdarzenia(), TKorektyObliczenZdarzeniaSet(kozZmianaDanych));
    korekta->SetZdarzenia(TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami) | kozPoObliczeniach);
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("A"));

    const struct
    {
        TKorektyObliczenZdarzenia zdarzenie;
        bool wykonana;
    } przypadki[] = {{kozPrzedObliczeniami, true},
                     {kozZmianaDanych, false},
                     {kozPoOblTaryfowych, false},
                     {kozPoObliczeniach, true}};
    // Each event is checked with a cleared trace, so the count shows whether this event alone ran
    // the executor.
    for (const auto &p : przypadki) {
        TWykonawcaTestowy::Slad().clear();
        TKorektaDane dane = Dane(Biezacy, p.zdarzenie);
        EXPECT_EQ(korekta->Wykonaj(dane), p.wykonana) << ZdarzenieNazwa(p.zdarzenie).toStdString();
        EXPECT_EQ(TWykonawcaTestowy::Slad().size(), p.wykonana ? 1 : 0);
    }
}

TEST_F(Corrections, EditCorrectionsIgnoreTheEvent)
{
    // Edit corrections run their executor even for an event a calculation correction would skip.
    TKorektyEdycjiColl edycji(nullptr);
    DodajWykonawce(edycji.Add()->Modyfikacje(), QStringLiteral("A"));
    TKorektaDane dane = Dane(Biezacy, kozPoObliczeniach);
    edycji.Wykonaj(dane);
    EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList{"A:11"});
}

TEST_F(Corrections, FieldIsWrittenAndNamedOnlyWhenTheValueDiffers)
{
    const struct
    {
        const char *pole;
        Variant wartosc;
        bool zapisane;
    } przypadki[] = {{"DrogaKm", 100, false},
                     {"DrogaKm", 100.0, false},
                     {"DrogaKm", 120, true},
                     {"Masa", 60, false},
                     {"Wagony", Variant::Null(), false},
                     {"Wagony", QStringLiteral("FRQ_WR_PRYWATNE"), true}};
    // UstawWartoscPola writes and names a field only when the value differs from the stored one.
    // 100 and 100.0 both equal the stored DrogaKm of 100, and Null equals the empty Wagony. In
    // every case the field afterwards holds the given value.
    for (const auto &p : przypadki) {
        polaZmienione.clear();
        TKorektaDane dane = Dane();
        const QString pole = QString::fromLatin1(p.pole);
        EXPECT_EQ(TModyfikacjaWykonawca::UstawWartoscPola(dane, pole, p.wartosc), p.zapisane) << p.pole;
        EXPECT_EQ(polaZmienione, p.zapisane ? QStringList{pole} : QStringList()) << p.pole;
        EXPECT_EQ(pozycje->FieldByName(pole)->Value(), p.wartosc) << p.pole;
    }
}

TEST_F(Corrections, DatesOfACorrectionReachTheItemsThatKeptTheirs)
{
    TKorektaObliczenItem *korekta = korekty.Add();
    TWarunek *wspolny = korekta->Warunki()->Add();
    TWarunek *wlasny = korekta->Warunki()->Add();
    wlasny->Element()->SetObowiazujeOd(Dzien(2021, 3, 1));
    DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("A"));

    // Setting the correction's dates passes them down to items that still had the correction's
    // dates. "wlasny" keeps its own start of 2021-03-01 but takes the new end.
    korekta->Element()->SetObowiazujeOd(Dzien(2021, 1, 1));
    korekta->Element()->SetObowiazujeDo(Dzien(2021, 12, 31));
    EXPECT_EQ(wspolny->Element()->ObowiazujeOd(), Dzien(2021, 1, 1));
    EXPECT_EQ(wspolny->Element()->ObowiazujeDo(), Dzien(2021, 12, 31));
    EXPECT_EQ(wlasny->Element()->ObowiazujeOd(), Dzien(2021, 3, 1));
    EXPECT_EQ(wlasny->Element()->ObowiazujeDo(), Dzien(2021, 12, 31));
    EXPECT_EQ(korekta->Modyfikacje()->Items(0)->Element()->ObowiazujeOd(), Dzien(2021, 1, 1));

    // A modification added after the dates were set starts with the correction's dates.
    const TModyfikacjaItem *pozniejsza = korekta->ModyfikacjePrzeciwne()->Add();
    EXPECT_EQ(pozniejsza->Element()->ObowiazujeOd(), Dzien(2021, 1, 1));
    EXPECT_EQ(pozniejsza->Element()->ObowiazujeDo(), Dzien(2021, 12, 31));
}

TEST_F(Corrections, AssigningACorrectionCopiesItsPartsAndExecutors)
{
    TKorektaObliczenItem *zrodlo = korekty.Add();
    zrodlo->Element()->SetOpis(QStringLiteral("Źródło"));
    zrodlo->SetZdarzenia(TKorektyObliczenZdarzeniaSet(kozPoObliczeniach));
    zrodlo->SetWarunkiOperator(woAND);
    zrodlo->PolaZmienione()->Add(QStringLiteral("Masa"));
    zrodlo->Warunki()->Add()->SetWyrazenie(QStringLiteral("Masa > 1"));
    DodajWykonawce(zrodlo->Modyfikacje(), QStringLiteral("A"))->SetWarunek(QStringLiteral("DrogaKm > 1"));

    TKorektaObliczenItem *kopia = korekty.Add();
    // Assign copies the description, events, operator, field filter and conditions. The executor
    // is a new object of the same class, with the same marker and condition, owned by the copy's
    // modification.
    kopia->Assign(zrodlo);
    EXPECT_EQ(kopia->Element()->Opis(), QStringLiteral("Źródło"));
    EXPECT_EQ(kopia->Zdarzenia(), TKorektyObliczenZdarzeniaSet(kozPoObliczeniach));
    EXPECT_EQ(kopia->WarunkiOperator(), woAND);
    EXPECT_EQ(kopia->PolaZmienione()->ToStringList(), QStringList{"Masa"});
    EXPECT_EQ(kopia->Warunki()->Items(0)->Wyrazenie(), QStringLiteral("Masa > 1"));
    const auto *wykonawca = qobject_cast<TWykonawcaTestowy *>(kopia->Modyfikacje()->Items(0)->Wykonawca());
    ASSERT_NE(wykonawca, nullptr);
    EXPECT_NE(wykonawca, zrodlo->Modyfikacje()->Items(0)->Wykonawca());
    EXPECT_EQ(wykonawca->Znacznik(), QStringLiteral("A"));
    EXPECT_EQ(wykonawca->Warunek(), QStringLiteral("DrogaKm > 1"));
    EXPECT_EQ(wykonawca->Owner(), kopia->Modyfikacje()->Items(0));
}

// ---------------------------------------------------------------- executors by name

struct KlasaCase
{
    const char *name;
    const char *klasa;
    bool znana;
};

class ExecutorClass : public ::testing::TestWithParam<KlasaCase>
{
};

TEST_P(ExecutorClass, IsCreatedOnlyFromTheRegisteredExecutors)
{
    TModyfikacjaColl modyfikacje(nullptr);
    TModyfikacjaItem *modyfikacja = modyfikacje.Add();
    const QString klasa = QString::fromLatin1(GetParam().klasa);
    // Names given in another case, or with a namespace prefix such as "Frq::", resolve to the
    // registered class name. The new executor's owner is the modification.
    if (GetParam().znana) {
        modyfikacja->SetWykonawcaClassName(klasa);
        ASSERT_NE(modyfikacja->Wykonawca(), nullptr);
        EXPECT_EQ(modyfikacja->WykonawcaClassName(), QStringLiteral("TWykonawcaTestowy"));
        EXPECT_EQ(modyfikacja->Wykonawca()->Owner(), modyfikacja);
        EXPECT_EQ(modyfikacja->Wykonawca()->GetOwner(), modyfikacja);
        return;
    }
    // Unregistered executors, classes that are not executors, unknown names and an empty name all
    // throw EClassNotFound, naming the class, and leave the modification without an executor.
    try {
        modyfikacja->SetWykonawcaClassName(klasa);
        FAIL() << "no error for " << GetParam().klasa;
    } catch (const EClassNotFound &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Klasa %1 nie należy do zarejestrowanych wykonawców modyfikacji.").arg(klasa));
    }
    EXPECT_EQ(modyfikacja->Wykonawca(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Corrections, ExecutorClass,
                         ::testing::Values(KlasaCase{"Listed", "TWykonawcaTestowy", true},
                                           KlasaCase{"ListedOtherCase", "twykonawcatestowy", true},
                                           KlasaCase{"WithPackage", "Frq::TWykonawcaTestowy", true},
                                           KlasaCase{"ExecutorNotListed", "TWykonawcaSpozaListy", false},
                                           KlasaCase{"NoExecutor", "TKorektaElement", false},
                                           KlasaCase{"Unknown", "TWykonawcaNieznany", false},
                                           KlasaCase{"Empty", "", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CorrectionsExecutor, ListIsOfferedForTheExecutorOfAModification)
{
    const TPmSelectableClassRegistry &rejestr = SelectableClassRegistry();
    // The registry offers exactly WykonawcyKlasy() for the Wykonawca property and stores the
    // choice through WykonawcaClassName.
    EXPECT_EQ(rejestr.FindClassNames(&TModyfikacjaItem::staticMetaObject, QStringLiteral("Wykonawca")), WykonawcyKlasy());
    EXPECT_EQ(rejestr.FindPropClassName(&TModyfikacjaItem::staticMetaObject, QStringLiteral("Wykonawca")),
              QStringLiteral("WykonawcaClassName"));
}

TEST(CorrectionsExecutor, AnObjectGivenAsExecutorIsCopiedAndNothingFreesIt)
{
    TModyfikacjaColl modyfikacje(nullptr);
    TModyfikacjaItem *modyfikacja = modyfikacje.Add();
    TWykonawcaTestowy wzor;
    wzor.SetZnacznik(QStringLiteral("wzór"));
    wzor.SetWarunkiKontrola(mwkLokalna);
    // SetWykonawca takes a copy: the result is a different object with the same marker and check
    // kind, and the stack object "wzor" stays with the caller.
    modyfikacja->SetWykonawca(&wzor);
    const auto *wykonawca = qobject_cast<TWykonawcaTestowy *>(modyfikacja->Wykonawca());
    ASSERT_NE(wykonawca, nullptr);
    EXPECT_NE(wykonawca, &wzor);
    EXPECT_EQ(wykonawca->Znacznik(), QStringLiteral("wzór"));
    EXPECT_EQ(wykonawca->WarunkiKontrola(), mwkLokalna);

    // Passing nullptr clears both the executor and its class name.
    modyfikacja->SetWykonawca(nullptr);
    EXPECT_EQ(modyfikacja->Wykonawca(), nullptr);
    EXPECT_EQ(modyfikacja->WykonawcaClassName(), QString());
}

} // namespace
