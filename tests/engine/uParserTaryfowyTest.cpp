/*
 * Tests TParserTaryfowy, which applies a tariff formula to a base value, and the lookups that turn
 * rate units, relations and currency symbols from text into values. A parse takes its inputs in
 * order: SetBaseValue, optionally SetBaseOperator, SetParseString, then Parse. After that,
 * ParseError, ParseValue, ErrorMessage and ParseString report on that parse. Besides a table of
 * formulas, the tests cover the length limit, the defaults, the message reset and exact agreement
 * with TPmMathParser on the equivalent plain expression.
 */
#include "engine/uParserTaryfowy.h"

#include "Db/ExprParser.h"

#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"


#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// One table row: name becomes the test name, result is the expected value (0 on every error row),
// and message defaults to empty, so a row without one expects no message.
struct FormulaCase
{
    const char *name;
    const char *formula;
    long double result;
    bool error;
    const char *message = "";
};

// gtest calls PrintTo to show a parameter, so a failing case is reported by its formula rather
// than as raw bytes.
void PrintTo(const FormulaCase &c, std::ostream *os)
{
    *os << c.formula;
}

class TariffFormulas : public ::testing::TestWithParam<FormulaCase>
{
};

// Every formula is taken relative to a base amount of 1000.
TEST_P(TariffFormulas, GiveTheirResultOrTheirMessage)
{
    const FormulaCase &c = GetParam();
    TParserTaryfowy parser;
    parser.SetBaseValue(1000);
    parser.SetParseString(QString::fromUtf8(c.formula));
    parser.Parse();

    EXPECT_EQ(parser.ParseError(), c.error);
    // ParseValue is a long double; comparing as double within 1e-9 lets a decimal result such as
    // 1000.6 match its literal.
    EXPECT_NEAR(double(parser.ParseValue()), double(c.result), 1e-9);
    EXPECT_EQ(parser.ErrorMessage(), QString::fromUtf8(c.message));
    EXPECT_EQ(parser.ParseString(), QString::fromUtf8(c.formula));
}

// Percentages apply to the running amount: "-10%-5%" gives 1000 - 100 = 900, then 900 - 45 = 855,
// and "+10%-5%" gives 1100 - 55 = 1045. The formula "15" has no operator of its own, so it takes
// the base operator + and gives 1015. The comma is a decimal separator, and in "-1,5,5" the
// rejected character is reported as a point.
const FormulaCase Formulas[] = {
    {"PercentDiscount", "-15%", 850, false},
    {"PercentOfFunction", "-ROUND(15.4)%", 850, false},
    {"PercentOfFactor", "+2*15%", 1000.6L, false},
    {"CommaAsDecimalSeparator", "*0,9", 900, false},
    {"BareNumberGetsBaseOperator", "15", 1015, false},
    {"LeadingDecimalPointThenMore", "*.5+1", 501, false},
    {"BareLeadingDecimalPoint", ".5", 1000.5L, false},
    {"DiscountsOneAfterAnother", "-10%-5%", 855, false},
    {"SurchargeThenDiscount", "+10%-5%", 1045, false},
    {"FactorThenDiscount", "*0,9-5%", 855, false},
    {"DiscountThenAmount", "-10%+20", 920, false},
    {"PercentInsideParentheses", "*(1-10%)", 900, false},
    {"DivisionByZero", "/0", 0, true, ""},
    {"UnknownName", "ABSX(1)", 0, true, "Nieprawidłowe wyrażenie: ABSX"},
    {"MissingOperand", "-", 0, true, "Nieprawidłowe wyrażenie: "},
    {"PercentTwice", "-15%%", 0, true, "Nieprawidłowy znak: %"},
    {"TwoNumbers", "2 3", 0, true, "Nieprawidłowy znak: 3"},
    {"TwoDecimalSeparators", "-1,5,5", 0, true, "Nieprawidłowy znak: ."},
    {"PercentInParentheses", "-(15%)", 0, true, "Błąd w formule"},
    {"BadNumber", "-15E", 0, true, "Błąd w formule"},
    {"FunctionWithoutParenthesis", "+ABS 5", 0, true, "Błąd w formule"},
};

// gtest allows only letters, digits and underscores in parameter names, so each case is named by
// its name field, not its formula.
INSTANTIATE_TEST_SUITE_P(Cases, TariffFormulas, ::testing::ValuesIn(Formulas),
                         [](const auto &info) { return std::string(info.param.name); });

// A formula as long as an expression may be is read; a longer one is
// refused unread: a million terms took seconds and hundreds of megabytes,
// three million all memory.
TEST(TariffParser, AFormulaLongerThanAnyExpressionIsRefusedUnread)
{
    // MaxLength / 2 copies of "+1" are exactly MaxLength characters, and each adds one to the
    // base, so the value is 1000 + MaxLength / 2.
    const QString longest = QStringLiteral("+1").repeated(Expr::MaxLength / 2);
    ASSERT_EQ(longest.size(), Expr::MaxLength);
    TParserTaryfowy parser;
    parser.SetBaseValue(1000);
    parser.SetParseString(longest);
    parser.Parse();
    EXPECT_FALSE(parser.ParseError());
    EXPECT_EQ(parser.ParseValue(), 1000 + Expr::MaxLength / 2);

    // One character over the limit and three million terms must fail alike. Running them on the
    // parser that has just succeeded also shows that the value falls back to 0 and the text is
    // kept as given.
    for (const QString &formula : {longest + QStringLiteral("1"), QStringLiteral("+1").repeated(3'000'000)}) {
        SCOPED_TRACE(formula.size());
        parser.SetParseString(formula);
        parser.Parse();
        EXPECT_TRUE(parser.ParseError());
        EXPECT_EQ(parser.ParseValue(), 0);
        EXPECT_EQ(parser.ErrorMessage(), QStringLiteral("Formuła jest dłuższa niż 65536 znaków"));
        EXPECT_EQ(parser.ParseString(), formula);
    }
}

TEST(TariffParser, BaseValueAndOperatorArePartOfTheText)
{
    TParserTaryfowy parser;
    EXPECT_EQ(parser.BaseOperator(), QStringLiteral("+"));
    EXPECT_EQ(parser.BaseValue(), 0);

    // A fresh parser starts with operator + on base 0. Here 1234.56 less 10% is 1234.56 - 123.456
    // = 1111.104. Below, "1,5" has no operator, so the base operator * gives 200 * 1.5 = 300.
    parser.SetBaseValue(1234.56L);
    parser.SetParseString(QStringLiteral("-10%"));
    parser.Parse();
    EXPECT_NEAR(double(parser.ParseValue()), 1111.104, 1e-9);

    parser.SetBaseValue(200);
    parser.SetBaseOperator(QStringLiteral("*"));
    parser.SetParseString(QStringLiteral("1,5"));
    parser.Parse();
    EXPECT_NEAR(double(parser.ParseValue()), 300.0, 1e-9);
}

// A message belongs to one parse only.
TEST(TariffParser, MessageIsClearedByTheNextParse)
{
    TParserTaryfowy parser;
    parser.SetBaseValue(100);
    parser.SetParseString(QStringLiteral("+X"));
    parser.Parse();
    ASSERT_EQ(parser.ErrorMessage(), QStringLiteral("Nieprawidłowe wyrażenie: X"));
    parser.SetParseString(QStringLiteral("+1"));
    parser.Parse();
    EXPECT_FALSE(parser.ParseError());
    EXPECT_TRUE(parser.ErrorMessage().isEmpty());
}

// A formula is read once and kept as tokens; each parse must still give
// what the text of base value, operator and formula gives, to the last bit,
// also when the same formula comes again on another base.
TEST(TariffParser, RepeatedFormulaGivesWhatItsTextGives)
{
    const char *formulas[] = {"-15%", "-10%-2,5%", "*0,95", "+120,50", "15", " -5%", "*(1-10%)", "-ROUND(15.4)%",
                              "/3", "^0,5", "MOD 7", "-1,5,5", "/0", "+X", "-", "2 3", ""};
    const long double bases[] = {0, 1000, 1234.5678L, -250.01L, 0.0001L, 99999999999.9999L, 1e-7L, 1.0L / 3, 5e11L};
    TParserTaryfowy parser;
    TPmMathParser text;
    // The second round meets every formula again after all the others, so whatever was kept from
    // reading it first must still give the right value on each new base.
    for (int round = 0; round < 2; ++round) {
        for (const char *formula : formulas) {
            for (const long double base : bases) {
                parser.SetBaseValue(base);
                parser.SetParseString(QString::fromUtf8(formula));
                parser.Parse();
                // A formula starting with + - * or / joins the base directly. Any other, including
                // an empty one or one with a leading space, gets the default + between them.
                const bool ownOperator = formula[0] && std::strchr("+-*/", formula[0]);
                // The base is written by FloatToStr after conversion to double, and every comma
                // becomes a point. ParseValue must then equal the reference exactly, with no
                // tolerance.
                QString whole = FloatToStr(double(base)) + (ownOperator ? "" : "+") + QString::fromUtf8(formula);
                text.SetParseString(whole.replace(QLatin1Char(','), QLatin1Char('.')));
                text.Parse();
                SCOPED_TRACE(text.ParseString().toStdString());
                EXPECT_EQ(parser.ParseError(), text.ParseError());
                EXPECT_EQ(parser.ParseValue(), text.ParseValue());
                EXPECT_EQ(parser.ParseString(), QString::fromUtf8(formula));
            }
        }
    }
}

// Calls lookup and fails if it returns. An Exception must carry exactly the expected message; an
// exception of any other type escapes to gtest, which fails the test.
template <class T>
void ExpectRaises(const std::function<T()> &lookup, const QString &message)
{
    try {
        lookup();
        ADD_FAILURE() << "no exception for " << message.toStdString();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST(TariffLookups, RateUnitsIgnoreCaseByLocaleRules)
{
    const char *units[] = {"tona i km", "TONA", "Osie i km", "wagon i KM", "PRZESYŁKA", "wagon"};
    // Each text sits at the index of the unit it must yield; "PRZESYŁKA" matches despite its
    // capital non-ASCII letter.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(RateUnitFromText(QString::fromUtf8(units[i])), i) << units[i];
    ExpectRaises<int>([] { return RateUnitFromText(QStringLiteral("tonokilometr")); },
                      QStringLiteral("Nie można rozpoznać jednostki stawki dla wartości: tonokilometr"));
}

TEST(TariffLookups, RelationsIgnoreCaseOfAsciiLettersOnly)
{
    const char *relations[] = {"=", "<>", ">", ">=", "<", "=<", "Zaczyna się od", "ZAWIERA"};
    // The index is again the expected relation. Only "=<" is accepted, not "<=", and "ZACZYNA SIĘ
    // OD" is refused because its capital Ę is not an ASCII letter.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(RelationFromText(QString::fromUtf8(relations[i])), i) << relations[i];
    ExpectRaises<int>([] { return RelationFromText(QStringLiteral("<=")); },
                      QStringLiteral("Nie można rozpoznać typu relacji dla operatora: <="));
    ExpectRaises<int>([] { return RelationFromText(QStringLiteral("ZACZYNA SIĘ OD")); },
                      QStringLiteral("Nie można rozpoznać typu relacji dla operatora: ZACZYNA SIĘ OD"));
}

TEST(TariffLookups, CurrenciesBySymbol)
{
    EXPECT_EQ(CurrencySymbol(wlPLN), QStringLiteral("PLN"));
    EXPECT_EQ(CurrencySymbol(wlEUR), QStringLiteral("EUR"));
    EXPECT_EQ(CurrencyFromSymbol(QStringLiteral("eur")), wlEUR);
    EXPECT_EQ(CurrencyFromSymbol(QStringLiteral("Pln")), wlPLN);
    ExpectRaises<TWaluta>([] { return CurrencyFromSymbol(QStringLiteral("USD")); },
                          QStringLiteral("Nie można rozpoznać waluty o symbolu: USD"));
}

} // namespace
