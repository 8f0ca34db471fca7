/*
 * Tests the report functions that template expressions call, evaluating each expression against
 * the function registry and two system variables: Czas, 13:25 on 5 March 2026, and Pusty, which is
 * Null. SetUp initializes every printing module so that the functions are registered, and TearDown
 * finalizes the modules again. Wartosc evaluates one expression, and Sprawdz compares a list of
 * expressions with their expected values. The later tests install a time-settings provider, expect
 * an error for an unknown wagon-number kind, and show that finalizing the modules removes the
 * functions from the registry.
 */
#include "Printing/PrintingModules.h"
#include "Printing/uPmFunkcjeKolejowe.h"

#include "Db/Expression.h"
#include "Report/ReportScope.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The report functions as a template's expressions call them, with the
// variable Czas (13:25 on 5 March 2026) and Pusty (Null).
class FunkcjeRaportowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Modules are initialized in list order; TearDown finalizes them in reverse, so the last
        // one started is the first one stopped.
        for (const TPmModule &modul : PrintingModules().Modules)
            modul.Initialize();
        // The keys are lower case, yet the expressions say Czas and varisnull(pusty), so variable
        // and function lookup must ignore case.
        m_zmienne.System.insert(QStringLiteral("czas"), TDateTime::Encode(2026, 3, 5, 13, 25));
        m_zmienne.System.insert(QStringLiteral("pusty"), Variant::Null());
    }
    void TearDown() override
    {
        // The list is copied before being walked backwards with const reverse iterators.
        const QList<TPmModule> moduly = PrintingModules().Modules;
        for (auto modul = moduly.crbegin(); modul != moduly.crend(); ++modul)
            modul->Finalize();
    }

    Variant Wartosc(const QString &AWyrazenie)
    {
        // Names in the expression are resolved against the shared registry, so only functions of
        // initialized modules are found. Prepare binds the scope's variables and must run before
        // Evaluate.
        Expr::Expression wyrazenie(AWyrazenie, ReportFunctionRegistry::Instance());
        ReportScope zakres({}, m_zmienne);
        wyrazenie.Prepare(zakres);
        return wyrazenie.Evaluate();
    }

    struct Przypadek
    {
        const char *Wyrazenie;
        Variant Oczekiwana;
    };
    void Sprawdz(std::initializer_list<Przypadek> APrzypadki)
    {
        for (const Przypadek &p : APrzypadki) {
            // Each failure is tagged with its expression, so one failing case in a long list can
            // be found.
            SCOPED_TRACE(p.Wyrazenie);
            const Variant wartosc = Wartosc(QLatin1String(p.Wyrazenie));
            // Both values are also printed as text, which shows the difference when Variant's own
            // printout is not readable.
            EXPECT_EQ(wartosc, p.Oczekiwana) << VarToStr(wartosc).toStdString() << " / "
                                             << VarToStr(p.Oczekiwana).toStdString();
        }
    }

    ReportVariables m_zmienne;
};

TEST_F(FunkcjeRaportowTest, AnswerTheirCasesWithTheDefaultArguments)
{
    Sprawdz({
        {"KolNumberFormat('1234567')", QStringLiteral("123456-7")},
        {"KolNumberFormat('12345')", QStringLiteral("12345")},
        {"KolNumberFormat('12345', 'x')", QStringLiteral("1234-5")},
        {"KolNumberFormat('1234567', 3, '/')", QStringLiteral("123456/7")},
        {"NrWagonuIstnieje('315133201234')", true},
        {"NrWagonuIstnieje('31 51 332 0123-4')", false},
        {"NrWagonuIstnieje('3151')", false},
        {"KolHourOf(Czas)", 14},
        {"KolHourOf(Czas, False)", 14},
        {"KolTimeToStr(Czas)", QStringLiteral("2026-03-05 14:00")},
        {"KolTimeToStr(Czas, True, 'hh:nn')", QStringLiteral("14:00")},
        {"KolTimeToStr(0)", QString()},
        {"KolTimeToStr(Pusty)", Variant::Null()},
        {"KolDateTimeToString(Pusty)", Variant::Null()},
        {"KolHourOf(Pusty)", Variant::Null()},
        {"RoundMoney(Pusty)", Variant::Null()},
        {"KolDateTimeToString(Czas)", QStringLiteral("2026-03-05 14:00")},
        {"KolFormatNrWagonu('315133201234') = KolFormatNrWagonu('315133201234', 'nkPKP')", true},
        {"KolFormatNrWagonu('315133201234', 'nkCIM1') = KolFormatNrWagonu('315133201234', 1)", true},
        {"VarToFloat('1.5', 0, '.')", 1.5},
        {"VarToFloat('1,5')", 1.5},
        {"VarToFloat('x', 7)", 7.0},
        {"VarToFloat(Pusty, 3)", 3.0},
        {"VarToInt('12a')", 0},
        {"VarToInt('12')", 12},
        {"VarIsNull(Pusty)", true},
        {"VarIsNull(0)", false},
        {"VarIsNull(NullIf(3, 3))", true},
        {"NullIf(3, 4)", 3},
        {"StrCharsCount('abracadabra', 'ab')", 7},
        {"Int64ToStr(Pusty)", QStringLiteral("0")},
        {"Int64ToStr(9000000000)", QStringLiteral("9000000000")},
        {"StrToIntSafe('12a')", 0},
        {"StrToIntSafe('42')", 42},
        {"StrToInt64Safe('9000000000')", qint64(9000000000)},
        {"StrToFloatSafe('2,25')", 2.25},
        {"StrToFloatSafe('2,x')", 0.0},
        {"RoundMoney(2.345)", Currency::FromDouble(2.35)},
        {"RoundMoney(-2.345)", Currency::FromDouble(-2.35)},
        {"VarArrayToCommaSeparatedString('a')", QStringLiteral("a")},
        {"VarArrayToCommaSeparatedString(Pusty)", QString()},
        {"varisnull(pusty)", true},
    });
}

// Times given to the hour only, the hour of handing over as it is.
class CzasDoPelnejGodziny : public TInterfacedObject, public IFRxFunkcjeKolejoweParametry
{
    Q_OBJECT
    Q_INTERFACES(IFRxFunkcjeKolejoweParametry)

public:
    bool CzasDoMinuty() override { return true; }
    bool CzasPodstawienia() override { return true; }
    // With this provider, KolHourOf(Czas, False) is expected to give 13 rather than the default
    // 14, and KolDateTimeToString(Czas, False) gives 13:25.
    bool CzasZdania() override { return false; }
    QString FormatCzasu() override { return QStringLiteral("hh:nn"); }
};

TEST_F(FunkcjeRaportowTest, AnInstalledProviderReplacesTheDefaultTimeSettings)
{
    // The provider stays installed in the shared singleton; nothing in this fixture removes it.
    TPmFunkcjeKolejoweParametry::Instance().SetDostawca(IntfPtr<IFRxFunkcjeKolejoweParametry>(new CzasDoPelnejGodziny()));
    Sprawdz({
        {"KolHourOf(Czas)", 14},
        {"KolHourOf(Czas, False)", 13},
        {"KolTimeToStr(Czas, False)", QStringLiteral("13:00")},
        {"KolDateTimeToString(Czas, False)", QStringLiteral("13:25")},
    });
}

TEST_F(FunkcjeRaportowTest, AnUnknownKindOfWagonNumberIsAnError)
{
    try {
        // Only Exception is caught; if no error is raised, ADD_FAILURE records it. The expected
        // message names the rejected symbol, 7.
        Wartosc(QStringLiteral("KolFormatNrWagonu('315133201234', 7)"));
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: 7"));
    }
}

TEST_F(FunkcjeRaportowTest, GroupsAreFoundByNameWithoutRegardToCaseAndLeaveWithTheProgram)
{
    EXPECT_NE(ReportFunctionRegistry::Instance().Find(QStringLiteral("kolnumberformat")), nullptr);
    EXPECT_NE(ReportFunctionRegistry::Instance().Find(QStringLiteral("STRTOINTSAFE")), nullptr);
    // Finalizing the modules must unregister their functions. SetUp is then run again, so the
    // fixture's own TearDown finalizes modules that were initialized.
    TearDown();
    EXPECT_EQ(ReportFunctionRegistry::Instance().Find(QStringLiteral("KolNumberFormat")), nullptr);
    SetUp();
}

} // namespace

#include "FunkcjeRaportowTest.moc"
