/*
 * Tests the correction executors and remark handlers of an edition: how they are registered and
 * removed, how each executor changes a position row when a calculation correction runs, how
 * generated remarks carry handlers, and how executors and handlers come back from the settings
 * file as they were written. Most tests use the Executors fixture. It builds an edition over a
 * position table with a test remarks store and an owner double, and adds one correction. Dodaj
 * then attaches executors by class name and Uruchom runs the correction. Handlers adds an edit
 * record registered in the global container, and SettingsFile points the engine at a temporary
 * program folder.
 */
#include "FrqTestDoubles.h"
#include "WykonawcyTestowe.h"

#include "engine/EngineFolders.h"
#include "engine/uKorektyWykonawcy.h"
#include "engine/UObliczCargo.h"

#include "Core/PmContainer.h"
#include "Core/PmPackageManager.h"
#include "Db/Field.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

// A handler class that may be created by name but is not among the handlers.
class TUwagaObslugaSpozaListy : public TUwagaObslugaKorektorZnizek
{
    Q_OBJECT

public:
    // Q_INVOKABLE lets the package manager create this class from its name, so the settings test
    // can show that a handler which can be created by name is still refused when it is not on the
    // handler list.
    Q_INVOKABLE explicit TUwagaObslugaSpozaListy(QObject *owner = nullptr) : TUwagaObslugaKorektorZnizek(owner) {}
};

namespace {

// A fixed current date, given both to the edition in SetUp and to every correction run through
// TKorektaDane.
const TDate DzienBiezacy = TDate(TDateTime::Encode(2020, 6, 1));

// Turns a UTF-8 literal from the case tables into a QString.
QString Nazwa(const char *tekst)
{
    return QString::fromUtf8(tekst);
}

// A position of the edition's positions, with one calculation correction
// whose modifications the tests give executors by class name.
class Executors : public ::testing::Test
{
protected:
    // Connects the edition to the position table, the date, the remarks store and the owner double
    // before adding the one correction the tests use. The store's current id "7" becomes the Id of
    // remarks generated for this position, as the generator test checks.
    void SetUp() override
    {
        taryfa->SetDane(pozycje.get());
        taryfa->SetDataBiezaca(DzienBiezacy);
        taryfa->SetUwagi(uwagi);
        taryfa->SetTaryfaObsluga(obsluga);
        uwagi->SetCurrentId(QStringLiteral("7"));
        korekta = taryfa->KorektyObliczen()->Add();
        korekta->Element()->InitAlways(QStringLiteral("Korekta testowa"));
    }

    // Adds a modification to the given collection, or to the correction's own modifications when
    // none is given. It sets the executor by T's Qt class name and returns the executor that was
    // made, cast to T. Passing korekta->ModyfikacjePrzeciwne() puts the executor in the opposite
    // list instead.
    template <class T>
    T *Dodaj(TModyfikacjaColl *modyfikacje = nullptr)
    {
        TModyfikacjaItem *modyfikacja = (modyfikacje ? modyfikacje : korekta->Modyfikacje())->Add();
        modyfikacja->SetWykonawcaClassName(QString::fromLatin1(T::staticMetaObject.className()));
        return qobject_cast<T *>(modyfikacja->Wykonawca());
    }
    // Runs the correction with its one condition holding or failing; its result.
    bool Uruchom(bool warunkiKorekty = true)
    {
        // Conditions are cleared first so that repeated runs in one test don't pile up conditions.
        // The single "1=1" or "1=0" then decides the correction's result.
        korekta->Warunki()->Clear();
        korekta->Warunki()->Add()->SetWyrazenie(warunkiKorekty ? QStringLiteral("1=1") : QStringLiteral("1=0"));
        // The tests read polaZmienione after the run to see which fields it reported as changed.
        TKorektaDane dane{DzienBiezacy, pozycje.get(), polaZmienione, false, kozZmianaDanych};
        return korekta->Wykonaj(dane);
    }
    // Looks up a field of the position table by name; the value read or written is the one in the
    // table's current row.
    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }
    TUwaga *Uwaga(int indeks) const { return uwagi->GetItems(indeks); }

    // The position table whose current row the executors read and change.
    std::unique_ptr<MemTable> pozycje = PozycjeWorka();
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    // The owner double records each recalculation request in Wywolania, which the tests compare
    // against expected pairs.
    IntfPtr<TTaryfaObslugaTestowa> obsluga{new TTaryfaObslugaTestowa};
    // Names of the fields the runs report as changed, compared with the expected lists in the
    // parameterized cases.
    QStringList polaZmienione;
    // Declared after the table and the doubles it is given, so it is destroyed before them.
    std::unique_ptr<TCalcul> taryfa = TCalcul::Create(&TTaryfaWykonawcow::staticMetaObject);
    // The correction added in SetUp, reached through the edition's KorektyObliczen.
    TKorektaObliczenItem *korekta = nullptr;
};

// ---------------------------------------------------------------- registration

TEST(ExecutorRegistration, ListsOfferTheClassesInOrderAndCreateThem)
{
    // The expected executor list, in registration order. The comparison below is order-sensitive.
    const QStringList wykonawcy = {
        "TWykonawcaKorektorZnizek", "TWykonawcaKorektorDanych", "TWykonawcaKorektorKoduUTI",
        "TWykonawcaKorektorSymboluRodzajuPrzewozu", "TWykonawcaEvaluator", "TWykonawcaKorektorZnizekCalopoc",
        "TWykonawcaKorektorZnizekUmownych", "TWykonawcaGeneratorUwag", "TWykonawcaGeneratorUwagWieleLinii",
        "TWykonawcaPrzeliczeniePozycji", "TWykonawcaUstawiaczWarunku", "TWykonawcaUstawiaczWarunkuWyrazenia",
        "TWykonawcaSygnal"};
    // The last handler comes from the Cargo editions' start-up.
    const QStringList obslugi = {"TUwagaObslugaWarunekWymien", "TUwagaObslugaUstawWartosciPol",
                                 "TUwagaObslugaKorektorZnizek", "TUwagaObslugaOplataMinZmien"};
    QStringList naLiscie = WykonawcyKlasy()->ToStringList();
    // Any class whose name starts with TWykonawcaTestowy is dropped before the comparison, so
    // test-only executors don't affect it.
    naLiscie.removeIf([](const QString &wpis) { return wpis.startsWith(QStringLiteral("TWykonawcaTestowy")); });
    EXPECT_EQ(naLiscie, wykonawcy);
    // An ASSERT, so that a missing handler list stops the test before the list is dereferenced.
    ASSERT_NE(ObslugiUwagKlasy(), nullptr);
    EXPECT_EQ(ObslugiUwagKlasy()->ToStringList(), obslugi);

    // Each name must resolve to a meta-object whose class name is exactly that name.
    for (const QString &nazwa : wykonawcy)
        EXPECT_EQ(WykonawcaKlasa(nazwa)->className(), nazwa.toLatin1());
    // Each handler must be creatable through the package manager and must be a
    // TCustomUwagaObsluga. The unique_ptr deletes it after the check.
    for (const QString &nazwa : obslugi) {
        const std::unique_ptr<QObject> obiekt(TPmPackageManager::CreateObject(nazwa));
        EXPECT_NE(qobject_cast<TCustomUwagaObsluga *>(obiekt.get()), nullptr) << nazwa.toStdString();
    }

    // The handler list is offered for a generator's handler.
    const TPmSelectableClassRegistry &rejestr = SelectableClassRegistry();
    // For both generator types, the Obsluga property offers the very same list object that
    // ObslugiUwagKlasy returns. The chosen class name is kept in the ObslugaClassName property.
    for (const QMetaObject *generator :
         {&TWykonawcaGeneratorUwag::staticMetaObject, &TWykonawcaGeneratorUwagWieleLinii::staticMetaObject}) {
        EXPECT_EQ(rejestr.FindClassNames(generator, QStringLiteral("Obsluga")), ObslugiUwagKlasy());
        EXPECT_EQ(rejestr.FindPropClassName(generator, QStringLiteral("Obsluga")), QStringLiteral("ObslugaClassName"));
    }
}

TEST(ExecutorRegistration, ShutDownTakesEveryClassAwayAndStartUpBringsThemBack)
{
    // The Cargo editions' handler joins the list after these, so it leaves first.
    ObliczCargoWyrejestruj();
    // After removal the handler list is null, TWykonawcaSygnal is off the executor list, and
    // neither the package manager nor the selectable-class registry finds the classes.
    KorektyWykonawcyWyrejestruj();
    EXPECT_EQ(ObslugiUwagKlasy(), nullptr);
    EXPECT_EQ(WykonawcyKlasy()->IndexOf(QStringLiteral("TWykonawcaSygnal")), -1);
    EXPECT_EQ(TPmPackageManager::FindClass(QStringLiteral("TWykonawcaSygnal"), false), nullptr);
    EXPECT_EQ(TPmPackageManager::FindClass(QStringLiteral("TUwagaObslugaKorektorZnizek"), false), nullptr);
    EXPECT_EQ(SelectableClassRegistry().FindClassNames(&TWykonawcaGeneratorUwag::staticMetaObject,
                                                       QStringLiteral("Obsluga")),
              nullptr);

    // Registration brings them back. Without the Cargo start-up, however, the handler list holds 3
    // entries, one fewer than the 4 checked in the first test.
    KorektyWykonawcyRejestruj();
    EXPECT_NE(WykonawcyKlasy()->IndexOf(QStringLiteral("TWykonawcaSygnal")), -1);
    EXPECT_EQ(ObslugiUwagKlasy()->Count(), 3);
    EXPECT_NE(TPmPackageManager::FindClass(QStringLiteral("TUwagaObslugaKorektorZnizek"), false), nullptr);
    // Cargo registration runs last so the process-wide registries end as they began, ready for the
    // tests that follow.
    ObliczCargoRejestruj();
}

// One executor class name and the conditions-control value that the executor must have right after
// it is created.
struct StartCase
{
    const char *klasa;
    TModyfikacjaWarunkiKontrola kontrola;
};

class ExecutorStart : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(ExecutorStart, ControlItStartsWith)
{
    // The executor is created from its meta-object through Utworz and owned by the unique_ptr.
    const std::unique_ptr<TModyfikacjaWykonawca> wykonawca =
        TModyfikacjaWykonawca::Utworz(WykonawcaKlasa(Nazwa(GetParam().klasa)));
    EXPECT_EQ(wykonawca->WarunkiKontrola(), GetParam().kontrola);
}

// The three discount correctors start with mwkLokalna and every other executor starts with
// mwkBrak. Each test is named after its class.
INSTANTIATE_TEST_SUITE_P(
    ExecutorRegistration, ExecutorStart,
    ::testing::Values(StartCase{"TWykonawcaKorektorZnizek", mwkLokalna},
                      StartCase{"TWykonawcaKorektorDanych", mwkBrak},
                      StartCase{"TWykonawcaKorektorKoduUTI", mwkBrak},
                      StartCase{"TWykonawcaKorektorSymboluRodzajuPrzewozu", mwkBrak},
                      StartCase{"TWykonawcaEvaluator", mwkBrak},
                      StartCase{"TWykonawcaKorektorZnizekCalopoc", mwkLokalna},
                      StartCase{"TWykonawcaKorektorZnizekUmownych", mwkLokalna},
                      StartCase{"TWykonawcaGeneratorUwag", mwkBrak},
                      StartCase{"TWykonawcaGeneratorUwagWieleLinii", mwkBrak},
                      StartCase{"TWykonawcaPrzeliczeniePozycji", mwkBrak},
                      StartCase{"TWykonawcaUstawiaczWarunku", mwkBrak},
                      StartCase{"TWykonawcaUstawiaczWarunkuWyrazenia", mwkBrak},
                      StartCase{"TWykonawcaSygnal", mwkBrak}),
    [](const auto &info) { return std::string(info.param.klasa); });

// ---------------------------------------------------------------- discount executors

struct DiscountCase
{
    const char *name;
    bool warunkiKorekty;
    // The executor's own condition. In the cases here, an empty one lets the part be applied.
    const char *warunek;
    const char *formula;
    // The fields expected in the changed list after the run, in that order.
    QStringList polaZmienione;
};

class DiscountExecutor : public Executors, public ::testing::WithParamInterface<DiscountCase>
{
};

TEST_P(DiscountExecutor, PartFollowsTheCorrectionsResult)
{
    const DiscountCase &c = GetParam();
    auto *wykonawca = Dodaj<TWykonawcaKorektorZnizek>();
    wykonawca->SetPoleWartosci(QStringLiteral("ZnizkaAuto"));
    // With kind zrAkwizycyjna the part goes into ZnizkaAkwizycyjna. ZnizkaAuto is the value field,
    // and it is listed as changed when the part is put in.
    wykonawca->SetRodzaj(zrAkwizycyjna);
    wykonawca->SetWartosc(QStringLiteral("-5%"));
    wykonawca->SetWarunek(Nazwa(c.warunek));
    Pole("ZnizkaAkwizycyjna")->SetAsString(QStringLiteral("-10%"));

    // Uruchom returns the correction's result, which follows the correction's condition only: the
    // OwnConditionFailing case still expects true.
    EXPECT_EQ(Uruchom(c.warunkiKorekty), c.warunkiKorekty);
    // Worked example: "-10%" with the part "-5%" gives "-10%-5%". When the correction or the own
    // condition fails, the field stays "-10%".
    EXPECT_EQ(Pole("ZnizkaAkwizycyjna")->AsString(), Nazwa(c.formula));
    EXPECT_EQ(polaZmienione, c.polaZmienione);
}

INSTANTIATE_TEST_SUITE_P(
    Executors, DiscountExecutor,
    ::testing::Values(DiscountCase{"PutInWhileTheCorrectionHolds", true, "", "-10%-5%", {"ZnizkaAkwizycyjna", "ZnizkaAuto"}},
                      DiscountCase{"NothingToTakeOutWhenItFails", false, "", "-10%", {}},
                      DiscountCase{"OwnConditionFailing", true, "Ilosc > 5", "-10%", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Executors, DiscountPartTakenOutWhenTheCorrectionStopsHolding)
{
    auto *wykonawca = Dodaj<TWykonawcaKorektorZnizek>();
    wykonawca->SetPoleWartosci(QStringLiteral("ZnizkaAuto"));
    // There is no SetRodzaj call here, so the part lands in ZnizkaPodstawowa.
    wykonawca->SetWartosc(QStringLiteral("5%"));
    Pole("ZnizkaPodstawowa")->SetAsString(QStringLiteral("-10%"));
    Uruchom(true);
    // Two holding runs still leave the part in once; it is not appended again on each run.
    Uruchom(true);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-10%+5%"));
    // A failing run takes the part out and clears ZnizkaAuto, leaving only the original value.
    Uruchom(false);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-10%"));
    EXPECT_EQ(Pole("ZnizkaAuto")->AsString(), QString());
}

TEST_F(Executors, ContractDiscountComesFromTheRow)
{
    auto *wykonawca = Dodaj<TWykonawcaKorektorZnizekUmownych>();
    wykonawca->SetPoleWartosci(QStringLiteral("ZnizkaAuto"));
    Pole("UmowaZnizka")->SetAsString(QStringLiteral("-7%"));
    Pole("ZnizkaPodstawowa")->SetAsString(QStringLiteral("-10%"));

    // Without the field of the contract's discount it does nothing.
    Uruchom(true);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-10%"));

    // Once the contract field is named, its value becomes the part.
    wykonawca->SetPoleWartosciZnizki(QStringLiteral("UmowaZnizka"));
    Uruchom(true);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-10%-7%"));
    // Changing the contract value to "-8%" replaces the earlier "-7%" instead of adding a second
    // part.
    Pole("UmowaZnizka")->SetAsString(QStringLiteral("-8%"));
    Uruchom(true);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-10%-8%"));
    Uruchom(false);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-10%"));
}

struct WholeTrainCase
{
    const char *name;
    // The value of PrzesylkaCalopoc. With 0 the position is not a whole train and nothing is
    // added.
    int calopoc;
    double razemMasa;
    const char *formula;
};

class WholeTrainExecutor : public Executors, public ::testing::WithParamInterface<WholeTrainCase>
{
};

// Whatever the correction's result: the edition's text for the mass in
// whole tonnes (halves to the even one) and 4 axles times 3 wagons.
TEST_P(WholeTrainExecutor, EditionsTextForThePositionsMass)
{
    const WholeTrainCase &c = GetParam();
    auto *wykonawca = Dodaj<TWykonawcaKorektorZnizekCalopoc>();
    wykonawca->SetPoleWartosci(QStringLiteral("ZnizkaCalopoc"));
    Pole("ZnizkaPodstawowa")->SetAsString(QStringLiteral("-10%"));
    Pole("PrzesylkaCalopoc")->SetAsInteger(c.calopoc);
    Pole("Ilosc")->SetAsInteger(3);
    Pole("RazemMasa")->SetAsFloat(c.razemMasa);
    // The correction is made to fail on purpose, to show that the whole-train part still comes
    // from the mass.
    Uruchom(false);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), Nazwa(c.formula));
}

// Worked example: 60.4 rounds to 60, 60.5 goes down to the even 60, and 61.5 goes up to the even
// 62. In each case 4 axles times 3 wagons gives "12o".
INSTANTIATE_TEST_SUITE_P(Executors, WholeTrainExecutor,
                         ::testing::Values(WholeTrainCase{"NotWholeTrain", 0, 60, "-10%"},
                                           WholeTrainCase{"MassOfThePosition", 1, 60.4, "-10%-60t12o"},
                                           WholeTrainCase{"HalfDownToEven", 1, 60.5, "-10%-60t12o"},
                                           WholeTrainCase{"HalfUpToEven", 1, 61.5, "-10%-62t12o"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Executors, WholeTrainByWagonsSumsThePositionsOfItsKindCountedByWagons)
{
    // The other rows are: a row of the same kind by wagons, which is counted; a row of the same
    // kind not by wagons, which is ignored; and a row of kind 5, which is ignored.
    const struct
    {
        int rodzaj;
        int wagonami;
        double masa;
    } inne[] = {{1, 1, 40.5}, {1, 0, 100}, {5, 1, 200}};
    // Posts the first row so that Append adds the other rows after it.
    pozycje->Post();
    for (const auto &p : inne) {
        pozycje->Append();
        Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
        Pole("PrzesylkaCalopocWagonami")->SetAsInteger(p.wagonami);
        Pole("RazemMasa")->SetAsFloat(p.masa);
        pozycje->Post();
    }
    // Returns to the first row and edits it, so the executor works on that row's values while they
    // are being edited.
    pozycje->First();
    pozycje->Edit();
    Pole("RodzajPrzewozu")->SetAsInteger(1);
    Pole("PrzesylkaCalopoc")->SetAsInteger(1);
    Pole("PrzesylkaCalopocWagonami")->SetAsInteger(1);
    Pole("RazemMasa")->SetAsFloat(30);
    auto *wykonawca = Dodaj<TWykonawcaKorektorZnizekCalopoc>();
    wykonawca->SetPoleWartosci(QStringLiteral("ZnizkaCalopoc"));

    // 30 (the position being edited) + 40.5 = 70.5, halves to the even 70.
    EXPECT_EQ(TWykonawcaKorektorZnizekCalopoc::MasaCalopoc(pozycje.get()), 70);
    Uruchom(true);
    // ZnizkaPodstawowa held nothing before, so the text is the part alone. "4o" is 4 axles times
    // the row's Ilosc of 1, and ZnizkaCalopoc holds the same text.
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QStringLiteral("-70t4o"));
    EXPECT_EQ(Pole("ZnizkaCalopoc")->AsString(), QStringLiteral("-70t4o"));

    // Clearing PrzesylkaCalopoc makes the next run take the part out, which leaves the field
    // empty.
    Pole("PrzesylkaCalopoc")->SetAsInteger(0);
    Uruchom(true);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QString());
}

// ---------------------------------------------------------------- data executors

struct DataCase
{
    const char *name;
    bool warunkiKorekty;
    // The field to set. An empty name means no field is named and nothing is written.
    const char *pole;
    int wartosc;
    const char *warunek;
    int wynik;
    QStringList polaZmienione;
};

class DataExecutor : public Executors, public ::testing::WithParamInterface<DataCase>
{
};

TEST_P(DataExecutor, WritesOnlyADifferentValue)
{
    const DataCase &c = GetParam();
    auto *wykonawca = Dodaj<TWykonawcaKorektorDanych>();
    wykonawca->SetPoleWartosci(Nazwa(c.pole));
    wykonawca->SetWartosc(c.wartosc);
    wykonawca->SetWarunek(Nazwa(c.warunek));
    // Starts at 0 so that writing the stored value can be told apart from writing a new one.
    Pole("OstZmianaMasy")->SetAsInteger(0);
    Uruchom(c.warunkiKorekty);
    EXPECT_EQ(Pole("OstZmianaMasy")->AsInteger(), c.wynik);
    // Only a real change is listed. Writing 0 over the stored 0, as in the StoredValue case, lists
    // nothing.
    EXPECT_EQ(polaZmienione, c.polaZmienione);
}

INSTANTIATE_TEST_SUITE_P(
    Executors, DataExecutor,
    ::testing::Values(DataCase{"DifferentValue", true, "OstZmianaMasy", 2, "", 2, {"OstZmianaMasy"}},
                      DataCase{"StoredValue", true, "OstZmianaMasy", 0, "", 0, {}},
                      DataCase{"OwnConditionFailing", true, "OstZmianaMasy", 2, "Ilosc > 5", 0, {}},
                      DataCase{"NoFieldNamed", true, "", 2, "", 0, {}},
                      DataCase{"CorrectionFailing", false, "OstZmianaMasy", 2, "", 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct UnitCodeCase
{
    const char *name;
    int rodzaj;
    // Whether the edition keeps its UTI codes; false clears them before the run.
    bool kodyEdycji;
    const char *kod;
    const char *wynik;
    QStringList polaZmienione;
};

class UnitCodeExecutor : public Executors, public ::testing::WithParamInterface<UnitCodeCase>
{
};

TEST_P(UnitCodeExecutor, FirstCodeOfTheEditionForAnUnknownRequiredCode)
{
    const UnitCodeCase &c = GetParam();
    Dodaj<TWykonawcaKorektorKoduUTI>();
    if (!c.kodyEdycji)
        taryfa->KodyUTI()->Clear();
    Pole("RodzajPrzewozu")->SetAsInteger(c.rodzaj);
    Pole("KodUTI")->SetAsString(Nazwa(c.kod));
    Uruchom();
    EXPECT_EQ(Pole("KodUTI")->AsString(), Nazwa(c.wynik));
    EXPECT_EQ(polaZmienione, c.polaZmienione);
}

// Kind 5 requires a code, so an unknown or empty code becomes the edition's first code, "10 20ft".
// A code the edition knows is kept even when its letter case differs. Kind 1, and an edition with
// no codes, leave the field alone.
INSTANTIATE_TEST_SUITE_P(
    Executors, UnitCodeExecutor,
    ::testing::Values(UnitCodeCase{"UnknownCode", 5, true, "30 30ft", "10 20ft", {"KodUTI"}},
                      UnitCodeCase{"NoCode", 5, true, "", "10 20ft", {"KodUTI"}},
                      UnitCodeCase{"KnownCodeInAnotherCase", 5, true, "20 25FT", "20 25FT", {}},
                      UnitCodeCase{"KindRequiresNoCode", 1, true, "30 30ft", "30 30ft", {}},
                      UnitCodeCase{"EditionHasNoCodes", 5, false, "30 30ft", "30 30ft", {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct SymbolCase
{
    const char *name;
    // The kind of carriage; nullopt clears the field.
    std::optional<int> rodzaj;
    const char *symbol;
    const char *wynik;
    QStringList polaZmienione;
    // The kind is the field that changed.
    bool rodzajZmieniony = false;
};

class KindSymbolExecutor : public Executors, public ::testing::WithParamInterface<SymbolCase>
{
};

TEST_P(KindSymbolExecutor, SymbolOfTheRowsKind)
{
    const SymbolCase &c = GetParam();
    // Kind 7 is marked withdrawn with kind 5 as its replacement, so a row of kind 7 gets kind 5's
    // symbol, "D-1".
    TPrzewozRodzajWylaczony *wycofany = taryfa->PrzewozyRodzajeWylaczone()->Add();
    wycofany->SetIdWylaczony(7);
    wycofany->SetIdZastepczy(5);
    Dodaj<TWykonawcaKorektorSymboluRodzajuPrzewozu>();
    if (c.rodzaj)
        Pole("RodzajPrzewozu")->SetAsInteger(*c.rodzaj);
    else
        Pole("RodzajPrzewozu")->Clear();
    Pole("RodzajPrzewozuSymbol")->SetAsString(Nazwa(c.symbol));
    // Marks the kind as just given. Presetting the list also shows that the run appends to it
    // rather than replacing it.
    if (c.rodzajZmieniony)
        polaZmienione = {QStringLiteral("RodzajPrzewozu")};
    Uruchom();
    EXPECT_EQ(Pole("RodzajPrzewozuSymbol")->AsString(), Nazwa(c.wynik));
    EXPECT_EQ(polaZmienione, c.polaZmienione);
}

// Kind 5's symbol is "D-1". With no kind, the symbol is cleared and listed as changed.
INSTANTIATE_TEST_SUITE_P(
    Executors, KindSymbolExecutor,
    ::testing::Values(SymbolCase{"SymbolSet", 5, "A", "D-1", {"RodzajPrzewozuSymbol"}},
                      SymbolCase{"SymbolAlreadyRight", 5, "D-1", "D-1", {}},
                      SymbolCase{"NoKind", std::nullopt, "A", "", {"RodzajPrzewozuSymbol"}},
                      // The symbol it was chosen with names it, unless it is
                      // the kind just given.
                      SymbolCase{"KindTheEditionDoesNotKnow", 3, "C", "C", {}},
                      SymbolCase{"KindTheEditionDoesNotKnowGiven", 3, "A", "",
                                 {"RodzajPrzewozu", "RodzajPrzewozuSymbol"}, true},
                      SymbolCase{"WithdrawnKind", 7, "E-1A", "D-1", {"RodzajPrzewozuSymbol"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Executors, EvaluatorWritesTheValueWithoutCountingTheField)
{
    auto *wykonawca = Dodaj<TWykonawcaEvaluator>();
    wykonawca->SetPoleWartosci(QStringLiteral("Masa"));
    // 60 / 3 puts 20 into Masa. The evaluator writes the value but does not add Masa to the
    // changed list.
    wykonawca->SetWyrazenie(QStringLiteral("RazemMasa / Ilosc"));
    Pole("RazemMasa")->SetAsFloat(60);
    Pole("Ilosc")->SetAsInteger(3);
    Uruchom();
    EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 20);
    EXPECT_TRUE(polaZmienione.isEmpty());

    // Greatest(35 * 3, 60) gives 105.
    wykonawca->SetWyrazenie(QStringLiteral("Greatest(35 * Ilosc, RazemMasa)"));
    Uruchom();
    EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 105);

    // The row's Ilosc is 1, so this own condition fails and Masa keeps the 1 set just before.
    wykonawca->SetWarunek(QStringLiteral("Ilosc > 5"));
    Pole("Masa")->SetAsFloat(1);
    Uruchom();
    EXPECT_DOUBLE_EQ(Pole("Masa")->AsFloat(), 1);
}

// ---------------------------------------------------------------- remark generators

TEST_F(Executors, GeneratorShowsTheValueAndUpdatesItsRemark)
{
    auto *generator = Dodaj<TWykonawcaGeneratorUwag>();
    generator->SetTresc(QStringLiteral("Masa razem: [RazemMasa] t"));
    generator->SetKod(QStringLiteral("FRQ_MASA"));
    generator->SetTyp(utOstrzezenie);
    generator->SetWyrozniona(true);
    Pole("RazemMasa")->SetAsFloat(60);
    Uruchom();
    // An ASSERT, so Uwaga(0) below is only read when a remark exists.
    ASSERT_EQ(uwagi->Count(), 1);
    EXPECT_EQ(Uwaga(0)->Tresc(), QStringLiteral("Masa razem: 60 t"));
    EXPECT_EQ(Uwaga(0)->Kod(), QStringLiteral("FRQ_MASA"));
    EXPECT_EQ(Uwaga(0)->Id(), QStringLiteral("7"));
    EXPECT_EQ(Uwaga(0)->Typ(), utOstrzezenie);
    EXPECT_TRUE(Uwaga(0)->Wyrozniona());
    // No handler class is set, so the remark carries no handler.
    EXPECT_EQ(Uwaga(0)->Obsluga(), nullptr);

    // A second run for the same id updates the existing remark instead of adding another. The
    // value 61.5 is shown as "61,5".
    Pole("RazemMasa")->SetAsFloat(61.5);
    Uruchom();
    ASSERT_EQ(uwagi->Count(), 1);
    EXPECT_EQ(Uwaga(0)->Tresc(), QStringLiteral("Masa razem: 61,5 t"));

    // Another position gets a remark of its own.
    uwagi->SetCurrentId(QStringLiteral("8"));
    Uruchom();
    EXPECT_EQ(uwagi->Count(), 2);
}

struct TextCase
{
    const char *name;
    const char *tresc;
    // Whether bracketed expressions are evaluated; false keeps the text exactly as written.
    bool rozwinMakra;
    const char *wynik;
};

class GeneratorText : public Executors, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(GeneratorText, BracketedExpressionsReplaced)
{
    auto *generator = Dodaj<TWykonawcaGeneratorUwag>();
    generator->SetTresc(Nazwa(GetParam().tresc));
    generator->SetRozwinMakra(GetParam().rozwinMakra);
    Pole("Ilosc")->SetAsInteger(3);
    Uruchom();
    ASSERT_EQ(uwagi->Count(), 1);
    EXPECT_EQ(Uwaga(0)->Tresc(), Nazwa(GetParam().wynik));
}

// Worked example: with Ilosc 3 and Osie 4, "[Ilosc] x [Osie] osi = [Ilosc * Osie]" gives "3 x 4
// osi = 12". An empty "[]" drops out, an unclosed "[" and the text after it stay as written, and a
// text expression's value is inserted.
INSTANTIATE_TEST_SUITE_P(
    Executors, GeneratorText,
    ::testing::Values(TextCase{"TwoExpressions", "[Ilosc] x [Osie] osi = [Ilosc * Osie]", true, "3 x 4 osi = 12"},
                      TextCase{"EmptyBracketsDropped", "a[]b", true, "ab"},
                      TextCase{"UnclosedBracketKept", "[Ilosc] i [Osie", true, "3 i [Osie"},
                      TextCase{"TextValue", "Uwaga: [upper('d-1')]", true, "Uwaga: D-1"},
                      TextCase{"NoExpansion", "[Ilosc] x [Osie]", false, "[Ilosc] x [Osie]"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Executors, GeneratorOfSeveralLinesJoinsThem)
{
    auto *generator = Dodaj<TWykonawcaGeneratorUwagWieleLinii>();
    generator->Tresc()->Add(QStringLiteral("Wagonów: [Ilosc]"));
    generator->Tresc()->Add(QStringLiteral("Osi: [Osie]"));
    Uruchom();
    ASSERT_EQ(uwagi->Count(), 1);
    // The lines are joined with a newline. Ilosc 1 and Osie 4 are the row's values here.
    EXPECT_EQ(Uwaga(0)->Tresc(), QStringLiteral("Wagonów: 1\nOsi: 4"));
}

struct ControlCase
{
    const char *name;
    TModyfikacjaWarunkiKontrola kontrola;
    bool warunkiKorekty;
    const char *warunek;
    bool uwaga;
};

class GeneratorControl : public Executors, public ::testing::WithParamInterface<ControlCase>
{
};

TEST_P(GeneratorControl, RemarkOnlyWhenTheConditionsHold)
{
    const ControlCase &c = GetParam();
    auto *generator = Dodaj<TWykonawcaGeneratorUwag>();
    generator->SetTresc(QStringLiteral("Uwaga"));
    generator->SetWarunkiKontrola(c.kontrola);
    generator->SetWarunek(Nazwa(c.warunek));
    Uruchom(c.warunkiKorekty);
    EXPECT_EQ(uwagi->Count(), c.uwaga ? 1 : 0);
}

// With mwkBrak, both the correction and the own condition must hold, and mwkGlobalnaILokalna
// expects the same. With mwkLokalna only the own condition counts, so a failing correction still
// gets a remark.
INSTANTIATE_TEST_SUITE_P(
    Executors, GeneratorControl,
    ::testing::Values(ControlCase{"BothHold", mwkBrak, true, "Ilosc = 1", true},
                      ControlCase{"OwnFails", mwkBrak, true, "Ilosc = 2", false},
                      ControlCase{"CorrectionFails", mwkBrak, false, "", false},
                      ControlCase{"GlobalAndLocalCorrectionFails", mwkGlobalnaILokalna, false, "Ilosc = 1", false},
                      ControlCase{"GlobalAndLocalBothHold", mwkGlobalnaILokalna, true, "Ilosc = 1", true},
                      ControlCase{"LocalCorrectionFails", mwkLokalna, false, "Ilosc = 1", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Executors, GeneratorWithoutARemarksStoreDoesNothing)
{
    Dodaj<TWykonawcaGeneratorUwag>()->SetTresc(QStringLiteral("[Ilosc]"));
    // The store is removed after the generator was added. The run still returns true, and no
    // remark reaches the old store.
    taryfa->SetUwagi(nullptr);
    EXPECT_TRUE(Uruchom());
    EXPECT_EQ(uwagi->Count(), 0);
}

TEST_F(Executors, GeneratorsRemarkCarriesItsHandler)
{
    auto *generator = Dodaj<TWykonawcaGeneratorUwag>();
    generator->SetObslugaClassName(QStringLiteral("TUwagaObslugaWarunekWymien"));
    ASSERT_NE(generator->Obsluga(), nullptr);
    EXPECT_EQ(generator->ObslugaClassName(), QStringLiteral("TUwagaObslugaWarunekWymien"));
    // The handler points back at the generator it belongs to.
    EXPECT_EQ(generator->Obsluga()->GeneratorUwagi(), generator);
    Uruchom();
    ASSERT_EQ(uwagi->Count(), 1);
    // The remark holds the generator's handler object, reached through the remark's interface.
    EXPECT_EQ(InterfaceObject(Uwaga(0)->Obsluga().get()), generator->Obsluga());

    // Another class replaces the handler; none removes it.
    generator->SetObslugaClassName(QStringLiteral("TUwagaObslugaKorektorZnizek"));
    EXPECT_NE(qobject_cast<TUwagaObslugaKorektorZnizek *>(generator->Obsluga()), nullptr);
    generator->SetObslugaClassName(QString());
    EXPECT_EQ(generator->Obsluga(), nullptr);
    // After the handler is removed, a second run updates the remark so that it no longer carries a
    // handler.
    Uruchom();
    EXPECT_EQ(Uwaga(0)->Obsluga(), nullptr);
}

struct HandlerClassCase
{
    const char *name;
    const char *klasa;
};

class GeneratorHandlerClass : public Executors, public ::testing::WithParamInterface<HandlerClassCase>
{
};

TEST_P(GeneratorHandlerClass, OnlyListedHandlersAreCreated)
{
    auto *generator = Dodaj<TWykonawcaGeneratorUwag>();
    // A valid handler is set first so the test can show that a refused name leaves that handler in
    // place.
    generator->SetObslugaClassName(QStringLiteral("TUwagaObslugaKorektorZnizek"));
    // An unknown name, an executor class and the base class all throw EClassNotFound.
    EXPECT_THROW(generator->SetObslugaClassName(Nazwa(GetParam().klasa)), EClassNotFound);
    EXPECT_NE(qobject_cast<TUwagaObslugaKorektorZnizek *>(generator->Obsluga()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Executors, GeneratorHandlerClass,
                         ::testing::Values(HandlerClassCase{"Unknown", "TUwagaObslugaNieznana"},
                                           HandlerClassCase{"ExecutorClass", "TWykonawcaKorektorDanych"},
                                           HandlerClassCase{"BaseClass", "TCustomUwagaObsluga"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Executors, CopiedGeneratorGetsAHandlerOfItsOwnWithTheValues)
{
    auto *zrodlo = Dodaj<TWykonawcaGeneratorUwag>();
    zrodlo->SetTresc(QStringLiteral("Tekst"));
    zrodlo->SetObslugaClassName(QStringLiteral("TUwagaObslugaKorektorZnizek"));
    // The handler's class was just set by name, so the static_cast matches it.
    static_cast<TUwagaObslugaKorektorZnizek *>(zrodlo->Obsluga())->SetWartosc(QStringLiteral("-3%"));

    TModyfikacjaItem *kopia = korekta->Modyfikacje()->Add();
    // The new item takes the source executor through SetWykonawca and exposes its own executor,
    // which is checked below to be a generator with the same text.
    kopia->SetWykonawca(zrodlo);
    const auto *generator = qobject_cast<TWykonawcaGeneratorUwag *>(kopia->Wykonawca());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->Tresc(), QStringLiteral("Tekst"));
    const auto *kopiaObslugi = qobject_cast<TUwagaObslugaKorektorZnizek *>(generator->Obsluga());
    ASSERT_NE(kopiaObslugi, nullptr);
    // The copy gets a handler object of its own, carrying the source's values and pointing back at
    // the copied generator.
    EXPECT_NE(kopiaObslugi, zrodlo->Obsluga());
    EXPECT_EQ(kopiaObslugi->Wartosc(), QStringLiteral("-3%"));
    EXPECT_EQ(kopiaObslugi->GeneratorUwagi(), generator);
}

// ---------------------------------------------------------------- other executors

TEST_F(Executors, RecalculationAskedOfTheOwner)
{
    auto *wykonawca = Dodaj<TWykonawcaPrzeliczeniePozycji>();
    // Wszystkie starts as true.
    EXPECT_TRUE(wykonawca->Wszystkie());
    Uruchom();
    wykonawca->SetWszystkie(false);
    Uruchom();
    Uruchom(false);
    // Each holding run records one request, with Wszystkie's value as the first flag. The failing
    // run records nothing.
    const QList<QPair<bool, bool>> wywolania = {{true, false}, {false, false}};
    EXPECT_EQ(obsluga->Wywolania, wywolania);
}

struct SetterCase
{
    const char *name;
    const char *klasa;
    TModyfikacjaWarunkiKontrola kontrola;
    bool warunkiKorekty;
    const char *warunek;
    // Used only when the executor is a TWykonawcaUstawiaczWarunku.
    bool wartosc;
    bool wynik;
};

class ConditionSetter : public Executors, public ::testing::WithParamInterface<SetterCase>
{
};

TEST_P(ConditionSetter, CorrectionsResult)
{
    const SetterCase &c = GetParam();
    TModyfikacjaItem *modyfikacja = korekta->Modyfikacje()->Add();
    modyfikacja->SetWykonawcaClassName(Nazwa(c.klasa));
    TModyfikacjaWykonawca *wykonawca = modyfikacja->Wykonawca();
    wykonawca->SetWarunkiKontrola(c.kontrola);
    wykonawca->SetWarunek(Nazwa(c.warunek));
    if (auto *ustawiacz = qobject_cast<TWykonawcaUstawiaczWarunku *>(wykonawca))
        ustawiacz->SetWartosc(c.wartosc);
    EXPECT_EQ(Uruchom(c.warunkiKorekty), c.wynik);
}

// Plain setter: with mwkBrak, a holding own condition sets the result to wartosc, and a failing
// one keeps the correction's result. mwkGlobalnaILokalna leaves a failed correction failed, and
// mwkLokalna sets the result even after the correction failed. Expression setter: the result
// follows its condition, which holds for "Ilosc = 1" and fails for "Ilosc = 2".
INSTANTIATE_TEST_SUITE_P(
    Executors, ConditionSetter,
    ::testing::Values(
        SetterCase{"ValueWhenOwnHolds", "TWykonawcaUstawiaczWarunku", mwkBrak, true, "Ilosc = 1", false, false},
        SetterCase{"ResultKeptWhenOwnFails", "TWykonawcaUstawiaczWarunku", mwkBrak, true, "Ilosc = 2", false, true},
        SetterCase{"GlobalAndLocalIgnoredWhenCorrectionFails", "TWykonawcaUstawiaczWarunku", mwkGlobalnaILokalna,
                   false, "Ilosc = 1", true, false},
        SetterCase{"GlobalAndLocalWhenBothHold", "TWykonawcaUstawiaczWarunku", mwkGlobalnaILokalna, true,
                   "Ilosc = 1", false, false},
        SetterCase{"LocalTurnsAFailedCorrection", "TWykonawcaUstawiaczWarunku", mwkLokalna, false, "", true, true},
        SetterCase{"ExpressionFails", "TWykonawcaUstawiaczWarunkuWyrazenia", mwkBrak, true, "Ilosc = 2", false,
                   false},
        SetterCase{"ExpressionHoldsLocally", "TWykonawcaUstawiaczWarunkuWyrazenia", mwkLokalna, false, "Ilosc = 1",
                   false, true},
        SetterCase{"ExpressionIgnoredWhenCorrectionFails", "TWykonawcaUstawiaczWarunkuWyrazenia",
                   mwkGlobalnaILokalna, false, "Ilosc = 1", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Executors, SignalPlayedWhenItsConditionHolds)
{
    QList<QPair<TWykonawcaSygnalRodzaj, QString>> zagrane;
    // Replaces the player with one that records each played kind and alias.
    SygnalOdtwarzaczUstaw([&](TWykonawcaSygnalRodzaj rodzaj, const QString &alias) { zagrane.append({rodzaj, alias}); });
    auto *sygnal = Dodaj<TWykonawcaSygnal>();
    sygnal->SetAlias(QStringLiteral("Dzwonek"));
    // The first run plays with the default kind, wsrAlias.
    Uruchom();
    sygnal->SetRodzaj(wsrHand);
    sygnal->SetWarunek(QStringLiteral("Ilosc = 2"));
    // Ilosc is 1, so "Ilosc = 2" fails and nothing plays.
    Uruchom();
    sygnal->SetWarunek(QStringLiteral("Ilosc = 1"));
    Uruchom();
    // With the player removed, the last run adds nothing to the recorded list.
    SygnalOdtwarzaczUstaw(nullptr);
    Uruchom();
    const QList<QPair<TWykonawcaSygnalRodzaj, QString>> oczekiwane = {{wsrAlias, "Dzwonek"}, {wsrHand, "Dzwonek"}};
    EXPECT_EQ(zagrane, oczekiwane);
}

// ---------------------------------------------------------------- remark handlers

struct MappingCase
{
    const char *name;
    // Lines of the form name=replacement.
    QStringList mapowanie;
    // Whether words inside a larger condition are replaced. False only replaces a condition that
    // is a name alone.
    bool czesci;
    const char *przed;
    const char *po;
};

class ConditionMapping : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P(ConditionMapping, RewrittenCondition)
{
    const MappingCase &c = GetParam();
    TUwagaObslugaWarunekWymien obsluga;
    obsluga.RemoveReferenceCount();
    for (const QString &linia : c.mapowanie)
        obsluga.Mapowanie()->Add(linia);
    obsluga.SetWymianaCzesciWarunku(c.czesci);
    EXPECT_EQ(obsluga.WarunekWymien(Nazwa(c.przed)), Nazwa(c.po));
}

// Worked examples: "A and (B = 1)" becomes "XYZ and (Q = 1)". An inserted "B" is not replaced
// again by B=C. "B>1" keeps its B because a word only ends at brackets and blanks. "abc" matches
// "(ABC)" regardless of case. Without the flag only the whole condition "a" is replaced.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ConditionMapping,
    ::testing::Values(MappingCase{"WordsReplaced", {"A=XYZ", "B=Q"}, true, "A and (B = 1)", "XYZ and (Q = 1)"},
                      MappingCase{"InsertedValueNotMatchedAgain", {"A=B", "B=C"}, true, "A", "B"},
                      MappingCase{"WordEndsOnlyAtBracketsAndBlanks", {"A=XYZ", "B=Q"}, true, "A and B>1", "XYZ and B>1"},
                      MappingCase{"FirstEqualWordWithoutCase", {"abc=Q"}, true, "ABC>1 or (ABC)", "ABC>1 or (Q)"},
                      MappingCase{"WholeConditionWithoutCase", {"A=XYZ"}, false, "a", "XYZ"},
                      MappingCase{"PartNotReplacedWithoutTheFlag", {"A=XYZ"}, false, "A and B", "A and B"}),
    [](const auto &info) { return std::string(info.param.name); });

class Handlers : public Executors
{
protected:
    // Posts the edit record and registers it as the data set of IFRQ_DaneObliczeniaEdycja, where
    // the handlers write. TearDown unregisters it before the record is destroyed with the fixture.
    void SetUp() override
    {
        Executors::SetUp();
        rekord->Post();
        GlobalContainer().Resolve<IFRQ_DaneObliczeniaEdycja>()->SetDataSet(rekord.get());
    }
    void TearDown() override { GlobalContainer().Resolve<IFRQ_DaneObliczeniaEdycja>()->SetDataSet(nullptr); }

    // Sets the generator's handler by T's class name and returns it, cast without a check.
    template <class T>
    T *Obsluga(TCustomWykonawcaGeneratorUwag *generator)
    {
        generator->SetObslugaClassName(QString::fromLatin1(T::staticMetaObject.className()));
        return static_cast<T *>(generator->Obsluga());
    }
    Field *PoleRekordu(const char *nazwa) const { return rekord->FieldByName(QLatin1String(nazwa)); }

    // The position's edit record.
    std::unique_ptr<MemTable> rekord = PozycjeWorka();
};

TEST_F(Handlers, ConditionsOfTheGeneratorsCorrectionRewrittenAndAllRecalculated)
{
    auto *generator = Dodaj<TWykonawcaGeneratorUwag>();
    generator->SetWarunek(QStringLiteral("A > 0"));
    auto *dane = Dodaj<TWykonawcaKorektorDanych>();
    dane->SetWarunek(QStringLiteral("(A = 1) and B"));
    // This one goes into the opposite modifications, whose conditions the rewrite leaves
    // untouched.
    auto *przeciwny = Dodaj<TWykonawcaKorektorDanych>(korekta->ModyfikacjePrzeciwne());
    przeciwny->SetWarunek(QStringLiteral("A"));
    auto *wymiana = Obsluga<TUwagaObslugaWarunekWymien>(generator);
    wymiana->Mapowanie()->Add(QStringLiteral("A=Ilosc"));
    wymiana->Mapowanie()->Add(QStringLiteral("B=Osie = 4"));
    wymiana->SetWymianaCzesciWarunku(true);

    // The conditions of executors in the generator's correction are rewritten, and one
    // recalculation of all positions is requested.
    wymiana->Wykonaj();
    EXPECT_EQ(generator->Warunek(), QStringLiteral("Ilosc > 0"));
    // B's value "Osie = 4" is inserted as it stands, without brackets.
    EXPECT_EQ(dane->Warunek(), QStringLiteral("(Ilosc = 1) and Osie = 4"));
    EXPECT_EQ(przeciwny->Warunek(), QStringLiteral("A"));
    const QList<QPair<bool, bool>> wywolania = {{true, false}};
    EXPECT_EQ(obsluga->Wywolania, wywolania);
}

TEST_F(Handlers, HandlerOutlivingItsGeneratorDoesNothing)
{
    auto *generator = Dodaj<TWykonawcaGeneratorUwag>();
    Obsluga<TUwagaObslugaWarunekWymien>(generator)->Mapowanie()->Add(QStringLiteral("A=B"));
    Uruchom();
    ASSERT_EQ(uwagi->Count(), 1);
    // Keeps the remark's handler alive after the correction's modifications, and with them its
    // generator, are cleared.
    const IntfPtr<IFRQ_UwagiObsluga> akcja = Uwaga(0)->Obsluga();
    korekta->Modyfikacje()->Clear();
    // Running the handler then requests no recalculation.
    akcja->Wykonaj();
    EXPECT_TRUE(obsluga->Wywolania.isEmpty());
}

TEST_F(Handlers, FieldValuesSetInTheEditRecordAndAllRecalculated)
{
    auto *ustaw = Obsluga<TUwagaObslugaUstawWartosciPol>(Dodaj<TWykonawcaGeneratorUwag>());
    TUwagaObslugaWartoscPolaItem *masa = ustaw->Wartosci()->Add();
    masa->SetNazwaPola(QStringLiteral("Masa"));
    // A value can be given as text or as a number. DisplayName shows it as field=>value.
    masa->SetWartosc(QStringLiteral("12,5"));
    TUwagaObslugaWartoscPolaItem *ilosc = ustaw->Wartosci()->Add();
    ilosc->SetNazwaPola(QStringLiteral("Ilosc"));
    ilosc->SetWartosc(4);
    EXPECT_EQ(masa->DisplayName(), QStringLiteral("Masa=>12,5"));
    EXPECT_EQ(ilosc->DisplayName(), QStringLiteral("Ilosc=>4"));

    // Writes into the edit record and posts it, so the record ends in dsBrowse, and requests one
    // recalculation.
    ustaw->Wykonaj();
    EXPECT_EQ(rekord->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(PoleRekordu("Masa")->AsFloat(), 12.5);
    EXPECT_EQ(PoleRekordu("Ilosc")->AsInteger(), 4);
    const QList<QPair<bool, bool>> wywolania = {{true, false}};
    EXPECT_EQ(obsluga->Wywolania, wywolania);
}

TEST_F(Handlers, FailedEditOfTheRecordIsCancelled)
{
    auto *ustaw = Obsluga<TUwagaObslugaUstawWartosciPol>(Dodaj<TWykonawcaGeneratorUwag>());
    TUwagaObslugaWartoscPolaItem *ilosc = ustaw->Wartosci()->Add();
    ilosc->SetNazwaPola(QStringLiteral("Ilosc"));
    ilosc->SetWartosc(9);
    // The second value names a field that the record does not have.
    ustaw->Wartosci()->Add()->SetNazwaPola(QStringLiteral("NieMaTakiegoPola"));

    // The failure cancels the edit: the state returns to dsBrowse, Ilosc keeps its 1, and no
    // recalculation is requested.
    EXPECT_ANY_THROW(ustaw->Wykonaj());
    EXPECT_EQ(rekord->State(), dsBrowse);
    EXPECT_EQ(PoleRekordu("Ilosc")->AsInteger(), 1);
    EXPECT_TRUE(obsluga->Wywolania.isEmpty());
}

TEST_F(Handlers, NoFieldValuesNothingDone)
{
    // A handler with no field values leaves the record untouched and requests nothing.
    Obsluga<TUwagaObslugaUstawWartosciPol>(Dodaj<TWykonawcaGeneratorUwag>())->Wykonaj();
    EXPECT_EQ(rekord->State(), dsBrowse);
    EXPECT_TRUE(obsluga->Wywolania.isEmpty());
}

TEST_F(Handlers, DiscountPutIntoTheEditRecord)
{
    auto *korektor = Obsluga<TUwagaObslugaKorektorZnizek>(Dodaj<TWykonawcaGeneratorUwag>());
    korektor->SetPoleWartosci(QStringLiteral("ZnizkaAuto"));
    korektor->SetRodzaj(zrOplatyDodatkowe);
    // The part is an expression. With Ilosc at 2 it is written into the record as "+(2*10)".
    korektor->SetWartosc(QStringLiteral("+(Ilosc*10)"));
    rekord->Edit();
    PoleRekordu("Ilosc")->SetAsInteger(2);
    PoleRekordu("OplatyDodatkowe")->SetAsString(QStringLiteral("+100"));
    rekord->Post();

    korektor->Wykonaj();
    EXPECT_EQ(rekord->State(), dsBrowse);
    EXPECT_EQ(PoleRekordu("OplatyDodatkowe")->AsString(), QStringLiteral("+100+(2*10)"));
    // An empty value takes the part out again and clears ZnizkaAuto.
    korektor->SetWartosc(QString());
    korektor->Wykonaj();
    EXPECT_EQ(PoleRekordu("OplatyDodatkowe")->AsString(), QStringLiteral("+100"));
    EXPECT_EQ(PoleRekordu("ZnizkaAuto")->AsString(), QString());
}

// ---------------------------------------------------------------- settings file

class SettingsFile : public ::testing::Test
{
protected:
    // Registers the class that is outside the handler list, once for the whole suite, so that only
    // the list check can refuse it.
    static void SetUpTestSuite() { RegisterClass<TUwagaObslugaSpozaListy>(); }
    // Creates DANE/TEST_WYK under the temporary folder and makes that folder the engine's program
    // folder, where the edition's settings file is kept.
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("DANE/TEST_WYK"))));
        SetEngineProgramFolder(program.path());
    }
    // Clears the engine's program folder before the temporary directory is removed.
    void TearDown() override { SetEngineProgramFolder(QString()); }

    static std::unique_ptr<TCalcul> Utworz() { return TCalcul::Create(&TTaryfaWykonawcow::staticMetaObject); }
    QString Plik() const { return program.filePath(QStringLiteral("DANE/TEST_WYK/tt_wyk.xml")); }
    QByteArray Tresc() const
    {
        QFile plik(Plik());
        // Empty when the file cannot be opened, for example before anything was written.
        return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
    }
    // An edition with a correction of a data executor and a generator with
    // a handler, written into the settings file.
    void Zapisz() const
    {
        const std::unique_ptr<TCalcul> taryfa = Utworz();
        TKorektaObliczenItem *korekta = taryfa->KorektyObliczen()->Add();
        korekta->Element()->InitAlways(QStringLiteral("Uwaga o masie"));
        TModyfikacjaItem *dane = korekta->Modyfikacje()->Add();
        dane->SetWykonawcaClassName(QStringLiteral("TWykonawcaKorektorDanych"));
        static_cast<TWykonawcaKorektorDanych *>(dane->Wykonawca())->SetPoleWartosci(QStringLiteral("Masa"));
        TModyfikacjaItem *uwaga = korekta->Modyfikacje()->Add();
        uwaga->SetWykonawcaClassName(QStringLiteral("TWykonawcaGeneratorUwag"));
        auto *generator = static_cast<TWykonawcaGeneratorUwag *>(uwaga->Wykonawca());
        generator->SetTresc(QStringLiteral("Masa [RazemMasa]"));
        generator->SetRozwinMakra(false);
        generator->SetWarunkiKontrola(mwkLokalna);
        generator->SetObslugaClassName(QStringLiteral("TUwagaObslugaKorektorZnizek"));
        auto *obsluga = static_cast<TUwagaObslugaKorektorZnizek *>(generator->Obsluga());
        obsluga->SetPoleWartosci(QStringLiteral("ZnizkaAuto"));
        obsluga->SetRodzaj(zrSprzedazna);
        obsluga->SetWartosc(QStringLiteral("-3%"));
        // Writes the edition's settings to tt_wyk.xml, which the tests then read back or edit.
        taryfa->UstawieniaZapisz();
    }

    QTemporaryDir program;
};

TEST_F(SettingsFile, ExecutorsAndHandlerReadBackAsWritten)
{
    Zapisz();
    const QByteArray zapis = Tresc();
    ASSERT_TRUE(zapis.contains("TUwagaObslugaKorektorZnizek"));

    // A new edition reads the file when it is created, and writing it again must give identical
    // text.
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    taryfa->UstawieniaZapisz();
    EXPECT_EQ(QString::fromUtf8(Tresc()), QString::fromUtf8(zapis));
    ASSERT_EQ(taryfa->KorektyObliczen()->Count(), 1);
    const auto *generator =
        qobject_cast<TWykonawcaGeneratorUwag *>(taryfa->KorektyObliczen()->Items(0)->Modyfikacje()->Items(1)->Wykonawca());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->Tresc(), QStringLiteral("Masa [RazemMasa]"));
    EXPECT_FALSE(generator->RozwinMakra());
    EXPECT_EQ(generator->WarunkiKontrola(), mwkLokalna);
    // The generator read back points at the new edition, and its handler points back at the
    // generator.
    EXPECT_EQ(generator->Taryfa(), taryfa.get());
    const auto *obsluga = qobject_cast<TUwagaObslugaKorektorZnizek *>(generator->Obsluga());
    ASSERT_NE(obsluga, nullptr);
    EXPECT_EQ(obsluga->GeneratorUwagi(), generator);
    EXPECT_EQ(obsluga->PoleWartosci(), QStringLiteral("ZnizkaAuto"));
    EXPECT_EQ(obsluga->Rodzaj(), zrSprzedazna);
    EXPECT_EQ(obsluga->Wartosc(), QStringLiteral("-3%"));
}

struct RefusedCase
{
    const char *name;
    // Text in the written file that is replaced by podana.
    const char *zapisana;
    const char *podana;
    const char *komunikat;
};

class SettingsNamingAClass : public SettingsFile, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(SettingsNamingAClass, OutsideTheListsFailsTheConstruction)
{
    Zapisz();
    QByteArray tekst = Tresc();
    ASSERT_TRUE(tekst.contains(GetParam().zapisana));
    // QByteArray::replace changes every occurrence of the saved name.
    tekst.replace(GetParam().zapisana, GetParam().podana);
    QFile plik(Plik());
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plik.write(tekst);
    plik.close();

    try {
        // Creating the edition reads the edited file and must throw EClassNotFound; reaching FAIL
        // means it did not.
        Utworz();
        FAIL() << "an edition was made";
    } catch (const EClassNotFound &e) {
        EXPECT_EQ(e.Message(), Nazwa(GetParam().komunikat));
    }
}

// A name the package manager doesn't know gives the "Class ... not found" message. A handler that
// is registered but not on the handler list gives the list's own message.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, SettingsNamingAClass,
    ::testing::Values(RefusedCase{"ExecutorNotRegistered", "TWykonawcaKorektorDanych", "TWykonawcaObliczOdleglosc",
                                  "Class TWykonawcaObliczOdleglosc not found"},
                      RefusedCase{"HandlerNotRegistered", "TUwagaObslugaKorektorZnizek", "TUwagaObslugaNieznana",
                                  "Class TUwagaObslugaNieznana not found"},
                      RefusedCase{"HandlerNotInTheList", "TUwagaObslugaKorektorZnizek", "TUwagaObslugaSpozaListy",
                                  "Klasa TUwagaObslugaSpozaListy nie należy do zarejestrowanych obsług uwag."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

#include "uKorektyWykonawcyTest.moc"
