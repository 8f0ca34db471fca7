/*
 * Exercises the expression engine on ExprTableSource rows. It covers precedence, Null logic, like,
 * in, between, dates, Unicode case handling, functions and aggregates. It also covers the errors
 * raised for bad syntax, input nested too deep or chained too long, over-long text, wrong types
 * and unknown names. Most cases are tables fed to parameterised suites and named after their case.
 * Constructing an Expression parses it, Prepare binds names to the source, and Evaluate reads the
 * source's current row, which is row 0 unless SetRow moves it.
 */
#include "ExprTableSource.h"
#include "TableCases.h"

#include "Db/ExprErrors.h"
#include "Db/ExprFunctions.h"
#include "Db/Expression.h"

#include <gtest/gtest.h>

using namespace Expr;

namespace {

// The order here is the order of record's values, and a name's index in this list is what
// VariableIndex returns.
const QStringList FieldNames = {QStringLiteral("Nazwa"), QStringLiteral("Masa"),  QStringLiteral("Ilosc"),
                                QStringLiteral("Kwota"), QStringLiteral("Data"),  QStringLiteral("Pusty"),
                                QStringLiteral("Aktywny"), QStringLiteral("Kod"), QStringLiteral("Tekst")};

QList<Variant> record(const QString &name, double mass, int count, qint64 amountRaw, Variant active)
{
    // Only the name, mass, count, amount and active flag vary between rows. Every row has the date
    // 2024-01-15, a Null Pusty, a Kod containing a literal percent sign, and a Tekst that holds
    // digits as text. The amount is raw: 102500 equals 10.25 in CurrencyAgainstDouble, so one raw
    // unit is a ten-thousandth.
    return {name, mass, count, Currency::FromRaw(amountRaw), TDateTime::Encode(2024, 1, 15),
            Variant::Null(), active, QStringLiteral("ab%c"), QStringLiteral("12")};
}

ExprTableSource threeRecords()
{
    // Row 0 is current by default, so value cases see Masa 12.5, Ilosc 3, Kwota 10.25 and Aktywny
    // true. The third row's Null Aktywny is the one count(Aktywny) skips.
    return ExprTableSource(FieldNames, {record(QStringLiteral("Łódź Kaliska"), 12.5, 3, 102500, true),
                                        record(QStringLiteral("Gdańsk"), 20, 1, 5000, false),
                                        record(QStringLiteral("Poznań"), 7.5, 2, 10000, Variant::Null())});
}

Variant evaluate(const QString &text, ExprTableSource &source)
{
    Expression expression(text);
    expression.Prepare(source);
    return expression.Evaluate();
}

// Same type and value; Null equals Null.
::testing::AssertionResult same(const Variant &actual, const Variant &expected)
{
    // Types must match exactly, so a qint64 7 and an int 7 differ. That is why arithmetic results
    // are wrapped in i64, while NVL of the int field Ilosc expects a plain 3. When the expected
    // value is Null or empty, only its type is checked.
    if (actual.type() == expected.type() && (expected.IsEmptyOrNull() || actual == expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << qPrintable(actual.TypeName()) << " " << qPrintable(VarToStr(actual))
                                         << ", expected " << qPrintable(expected.TypeName()) << " "
                                         << qPrintable(VarToStr(expected));
}

struct ValueCase
{
    const char *name;
    const char *text;
    Variant expected;
};

const Variant Null = Variant::Null();
// These build expected values of an exact Variant type for same.
Variant i64(qint64 value) { return Variant(value); }
Variant text(const char *utf8) { return Variant(QString::fromUtf8(utf8)); }
Variant date(int y, int m, int d) { return Variant(TDateTime::Encode(y, m, d)); }

const ValueCase ValueCases[] = {
    // arithmetic and precedence
    {"MultiplyBeforeAdd", "1 + 2 * 3", i64(7)},
    {"Parentheses", "(1 + 2) * 3", i64(9)},
    {"SubtractLeftToRight", "10 - 2 - 3", i64(5)},
    {"IntegerDivisionGivesFraction", "7 / 2", 3.5},
    {"UnaryMinusOnField", "-Ilosc + 1", i64(-2)},
    {"DoubleField", "Masa * 2", 25.0},
    {"CurrencyStaysCurrency", "Kwota + 1", Currency::FromRaw(112500)},
    {"CurrencyTimesDouble", "Kwota * Masa", 128.125},
    {"TextConcatenation", "'ab' + 'cd'", text("abcd")},
    {"ArithmeticBeforeComparison", "1 + 2 = 3", true},
    {"AndBeforeOr", "Ilosc = 3 or Ilosc = 4 and Masa > 100", true},
    {"AndOrChain", "Ilosc > 2 and Masa < 12 or Aktywny", true},
    {"NotLooserThanComparison", "not Ilosc = 3", false},
    {"NotEqualAngle", "Ilosc <> 3", false},
    {"NotEqualBang", "Ilosc != 4", true},
    {"GreaterEqual", "Masa >= 12.5", true},
    {"LessEqual", "Masa <= 12.4", false},
    {"TextReadAsNumber", "Tekst = 12", true},
    {"TextOrder", "'b' > 'a'", true},
    {"TextCaseMatters", "'a' = 'A'", false},
    {"CurrencyAgainstDouble", "Kwota = 10.25", true},
    {"BooleanLiterals", "true and not false", true},
    {"ApostropheInText", "'O''Brien'", text("O'Brien")},
    {"NoBlankBeforeOr", "( UPPER(Nazwa) like '%KAL%'or UPPER(Kod) like '%X%')", true},
    // Null propagation
    {"NullArithmetic", "Pusty + 1", Null},
    {"NullEqualsNothing", "Pusty = Pusty", Null},
    {"NullOrTrue", "Pusty = 1 or Ilosc = 3", true},
    {"NullAndTrue", "Pusty = 1 and Ilosc = 3", Null},
    {"NullAndFalse", "Pusty = 1 and Ilosc = 4", false},
    {"NotNull", "not (Pusty = 1)", Null},
    {"IsNull", "Pusty is null", true},
    {"IsNotNull", "Ilosc is not null", true},
    {"NvlOfNull", "nvl(Pusty, 'brak')", text("brak")},
    {"NvlOfValue", "NVL(Ilosc, 0)", 3},
    {"IifNullConditionTakesElse", "iif(Pusty > 0, 'tak', 'nie')", text("nie")},
    {"IifTrue", "iif(Ilosc = 3, Masa, 0)", 12.5},
    {"LowerOfNull", "lower(Pusty)", Null},
    {"NullInList", "Pusty in (1, 2)", Null},
    {"NoMatchWithNullInList", "Ilosc in (1, Pusty)", Null},
    {"MatchWithNullInList", "Ilosc in (3, Pusty)", true},
    {"NullLike", "Pusty like '%'", Null},
    {"NullBoundOutside", "Ilosc between Pusty and 2", false},
    {"NullBoundUnknown", "Ilosc between Pusty and 5", Null},
    {"GreatestWithNull", "greatest(1, Pusty)", Null},
    // like
    {"LikePrefix", "Nazwa like 'Łódź%'", true},
    {"LikeSuffixAndOneChar", "Nazwa like '%Kal_ska'", true},
    {"LikeWhole", "Nazwa like 'Łódź'", false},
    {"LikeFirstChar", "Nazwa like '_ódź%'", true},
    {"LikeCaseMatters", "Nazwa like 'łódź%'", false},
    {"LikeUpper", "upper(Nazwa) like '%KALISKA'", true},
    // upper(x) like ... is matched on x itself, as on its upper-case copy
    {"LikeUpperPolishLetters", "upper(Nazwa) like 'ŁÓDŹ%'", true},
    {"LikeUpperIsNotCaseBlind", "upper(Nazwa) like 'łódź%'", false},
    {"LikeUpperOneCharForOne", "upper(Nazwa) like '____ KALISKA'", true},
    {"LikeUpperOfALetterThatBecomesTwo", "upper('Straße') like 'STRASSE'", true},
    {"LikeUpperOfALetterThatBecomesTwoByPlaces", "upper('ßa') like '__A'", true},
    {"LikeUpperNotOfUpper", "lower(Nazwa) like 'łódź%'", true},
    {"LikeUpperOfNull", "upper(Pusty) like '%'", Null},
    {"LikePercentInData", "Kod like 'ab_c'", true},
    {"LikeBacktracks", "'aXbXcXc' like 'a%b%c'", true},
    {"LikeEmpty", "'' like '%'", true},
    {"NotLike", "Nazwa not like '%x%'", true},
    {"LikeNumberAsText", "Ilosc like '3'", true},
    // in and between
    {"InNumbers", "Ilosc in (1, 2, 3)", true},
    {"InTexts", "Nazwa in ('a', 'Łódź Kaliska')", true},
    {"NotInList", "Ilosc in (1, 2)", false},
    {"NotIn", "Ilosc not in (1, 2)", true},
    {"Between", "Masa between 12 and 13", true},
    {"NotBetween", "Ilosc not between 1 and 2", true},
    {"BetweenThenAnd", "Ilosc between 1 and 3 and Masa > 100", false},
    // dates
    {"DateEqualsText", "Data = '2024-01-15'", true},
    {"DateLiteral", "Data > {d '2024-01-01'}", true},
    {"TextBetweenDates", "'2024-01-20' between Data and Data + 10", true},
    {"DatePlusDays", "Data + 1", date(2024, 1, 16)},
    {"DateDifference", "Data - {d '2024-01-01'}", 14.0},
    {"DateTimeLiteral", "{dt '2024-01-15 10:30'} > Data", true},
    // Polish letters
    {"UpperPolish", "upper('zażółć gęślą jaźń')", text("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")},
    {"LowerPolish", "lower(Nazwa)", text("łódź kaliska")},
    {"PolishEquality", "Nazwa = 'Łódź Kaliska'", true},
    {"PolishLength", "length(Nazwa)", 12},
    {"LocatePolish", "locate('ódź', Nazwa)", 2},
    {"LocateTakesPatternCharactersAsText", "locate('%', Nazwa)", 0},
    {"LocateApostrophe", "locate('''', 'O''Brien')", 2},
    // functions
    {"Greatest", "Greatest(35*Ilosc, Masa)", i64(105)},
    {"GreatestNameIgnoresCase", "GREATEST(Masa, 1)", 12.5},
    {"NameIgnoresCase", "ILOSC = 3", true},
};

class ExpressionValue : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ExpressionValue, EvaluatesOnTheCurrentRecord)
{
    ExprTableSource source = threeRecords();
    // The case text goes into the failure output, because same reports only the two values.
    EXPECT_TRUE(same(evaluate(QString::fromUtf8(GetParam().text), source), GetParam().expected)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionValue, ::testing::ValuesIn(ValueCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct SyntaxCase
{
    const char *name;
    const char *text;
    // A 1-based character position; one past the end of the text is its length plus one.
    int position;
};

// "Ilosc = " has 8 characters, so the missing operand is reported at 9. "Masa between 1 or 2" is
// refused at 16, the "or" that stands where "and" belongs. "12abc" is refused at 1, where the run
// of digits starts.
const SyntaxCase SyntaxCases[] = {
    {"MissingOperand", "Ilosc = ", 9},
    {"MissingParenthesis", "(Ilosc = 3", 11},
    {"UnterminatedText", "Nazwa = 'abc", 9},
    {"UnknownCharacter", "Ilosc # 3", 7},
    {"TwoValues", "Ilosc = 3 3", 11},
    {"NestedAggregate", "sum(sum(Ilosc))", 5},
    {"Empty", "  ", 3},
    {"BetweenWithoutAnd", "Masa between 1 or 2", 16},
    {"BadDate", "Data = {d '2024-13-01'}", 8},
    {"IsWithoutNull", "Ilosc is 3", 10},
    {"DigitsRunIntoName", "12abc = 1", 1},
};

class ExpressionSyntax : public ::testing::TestWithParam<SyntaxCase>
{
};

TEST_P(ExpressionSyntax, NamesThePositionAndTheExpression)
{
    const QString text = QString::fromUtf8(GetParam().text);
    try {
        // The constructor parses, so the error must come from it. The message must quote the whole
        // text and name the same position.
        Expression expression(text);
        FAIL() << "parsed: " << GetParam().text;
    } catch (const EExprSyntaxError &error) {
        EXPECT_EQ(error.Position(), GetParam().position) << qPrintable(error.Message());
        EXPECT_TRUE(error.Message().contains(QLatin1Char('"') + text + QLatin1Char('"'))) << qPrintable(error.Message());
        EXPECT_TRUE(error.Message().contains(QStringLiteral("na pozycji %1").arg(GetParam().position))) << qPrintable(error.Message());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionSyntax, ::testing::ValuesIn(SyntaxCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A text nested without bound (thousands of levels, past what the stack
// holds) is refused at the level that goes too deep; a depth that real
// filters reach still parses.
struct NestingCase
{
    const char *name;
    const char *opening;
    const char *operand;
    const char *closing;
    int position;
};

// Every limit falls at the 257th level. "(", "-" and "+" are one character, giving 257. "not " is
// four, giving 256 × 4 + 1 = 1025. "upper(" is six, giving 256 × 6 + 1 = 1537. The 200-level texts
// stay inside the limit.
const NestingCase NestingCases[] = {
    {"Parentheses", "(", "1", ")", 257},
    {"Negations", "-", "1", "", 257},
    {"Pluses", "+", "1", "", 257},
    {"Nots", "not ", "true", "", 1025},
    {"Calls", "upper(", "'a'", ")", 1537},
};

class ExpressionNesting : public ::testing::TestWithParam<NestingCase>
{
};

TEST_P(ExpressionNesting, TooDeepIsASyntaxErrorAtItsPosition)
{
    const NestingCase &nesting = GetParam();
    // Puts levels openings around the operand and the same number of closings; for "-", "+" and
    // "not " the closing is empty.
    const auto nested = [&](int levels) {
        return QString::fromUtf8(nesting.opening).repeated(levels) + QString::fromUtf8(nesting.operand)
               + QString::fromUtf8(nesting.closing).repeated(levels);
    };
    EXPECT_NO_THROW(Expression(nested(200)));
    try {
        Expression expression(nested(5000));
        FAIL() << "parsed";
    } catch (const EExprSyntaxError &error) {
        EXPECT_EQ(error.Position(), nesting.position);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("zbyt głębokie zagnieżdżenie"))) << qPrintable(error.Message().right(80));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionNesting, ::testing::ValuesIn(NestingCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A flat chain of operators nests nothing, yet its tree is as deep as the
// chain is long and every walk over the tree recurses that deep: 300,000
// terms overflowed the stack while binding, looking for aggregates or
// evaluating. Such a chain is refused at the operator that makes it too
// long; a thousand terms still work.
struct ChainCase
{
    const char *name;
    const char *term;
    const char *joiner;
    Variant value;
    // The operator that makes the tree deeper than 1024 levels (a comparison
    // is two levels deep itself).
    int refusedOperator;
};

// For Pluses, the 1024th "+" sits at 1024 + 1023 + 1 = 2048. For Ands, the 1023rd " and " starts
// at 1023 × 8 + 1022 × 5 + 1 = 13295, so its word begins at 13296. The 1000-term values come from
// a row with Ilosc 1 and Masa 20.
const ChainCase ChainCases[] = {
    {"Pluses", "1", "+", Variant(qint64(1000)), 1024},
    {"Products", "Ilosc", "*", Variant(qint64(1)), 1024},
    {"Ands", "Masa > 0", " and ", Variant(true), 1023},
    {"Ors", "Masa < 0", " or ", Variant(false), 1023},
};

class ExpressionChain : public ::testing::TestWithParam<ChainCase>
{
};

TEST_P(ExpressionChain, TooLongIsASyntaxErrorAtItsOperator)
{
    const ChainCase &chain = GetParam();
    const auto joined = [&](int terms) {
        return QStringList(terms, QString::fromUtf8(chain.term)).join(QString::fromUtf8(chain.joiner));
    };
    ExprTableSource source(FieldNames, {record(QStringLiteral("Gdańsk"), 20, 1, 5000, true)});
    EXPECT_TRUE(same(evaluate(joined(1000), source), chain.value));
    try {
        Expression expression(joined(4000));
        FAIL() << "parsed";
    } catch (const EExprSyntaxError &error) {
        const int term = int(strlen(chain.term));
        const int joiner = int(strlen(chain.joiner));
        const int blankBefore = chain.joiner[0] == ' ' ? 1 : 0;
        // The refused operator follows refusedOperator terms and one fewer joiners. blankBefore
        // steps past a joiner's leading space to the operator word itself.
        EXPECT_EQ(error.Position(), chain.refusedOperator * term + (chain.refusedOperator - 1) * joiner + 1 + blankBefore);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("zbyt długi ciąg działań"))) << qPrintable(error.Message().right(80));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionChain, ::testing::ValuesIn(ChainCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Calls, negations and "not" around a chain make the tree deeper than the
// chain: 255 calls around 1023 terms gave a tree 1278 levels deep. The
// whole tree is held to the limit, refused at the level that passes it.
struct WrappedChainCase
{
    const char *name;
    const char *opening;
    const char *term;
    const char *joiner;
    int wrappers;
    int terms;
    // The wrapper, counted from the outside from 0, that makes the tree too
    // deep.
    int refusedWrapper;
};

// "greatest(" is 9 characters, so wrapper 253 starts at 253 × 9 + 1 = 2278. "-(" gives 75 × 2 + 1
// = 151, and "not (" gives 76 × 5 + 1 = 381. The passing check drops as many terms as there are
// wrappers, for example 768 terms inside 255 calls.
const WrappedChainCase WrappedChainCases[] = {
    {"Calls", "greatest(", "1", "+", 255, 1023, 253},
    {"Negations", "-(", "1", "+", 100, 1000, 75},
    {"Nots", "not (", "Masa > 0", " and ", 100, 1000, 76},
};

class ExpressionWrappedChain : public ::testing::TestWithParam<WrappedChainCase>
{
};

TEST_P(ExpressionWrappedChain, TheWholeTreeIsHeldToTheLimit)
{
    const WrappedChainCase &chain = GetParam();
    const auto wrapped = [&](int terms) {
        return QString::fromUtf8(chain.opening).repeated(chain.wrappers)
               + QStringList(terms, QString::fromUtf8(chain.term)).join(QString::fromUtf8(chain.joiner))
               + QStringLiteral(")").repeated(chain.wrappers);
    };
    EXPECT_NO_THROW(Expression(wrapped(chain.terms - chain.wrappers)));
    try {
        Expression expression(wrapped(chain.terms));
        FAIL() << "parsed";
    } catch (const EExprSyntaxError &error) {
        EXPECT_EQ(error.Position(), chain.refusedWrapper * int(strlen(chain.opening)) + 1);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("zbyt długi ciąg działań"))) << qPrintable(error.Message().right(80));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionWrappedChain, ::testing::ValuesIn(WrappedChainCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A text longer than any expression is refused before it is read: a
// million terms took up to 21 s and 712 MB to be refused by the depth, and
// the whole text stood in the message. The longest text allowed is read.
TEST(Expression, AnOverLongTextIsRefusedUnread)
{
    // A quoted literal of 65534 characters makes a text exactly 65536 long, which still parses.
    // The million-term text is 1,999,999 characters. It is refused at 65537, the first character
    // past the limit, and its message quotes only the first 100 characters plus an ellipsis.
    constexpr int Longest = 65536;
    EXPECT_NO_THROW(Expression(QLatin1Char('\'') + QString(Longest - 2, QLatin1Char('x')) + QLatin1Char('\'')));
    const QString million = QStringList(1000000, QStringLiteral("1")).join(QLatin1Char('+'));
    try {
        Expression expression(million);
        FAIL() << "parsed";
    } catch (const EExprSyntaxError &error) {
        EXPECT_EQ(error.Position(), Longest + 1);
        EXPECT_EQ(error.Message(), QStringLiteral("Błąd składni w wyrażeniu \"%1…\" na pozycji %2: wyrażenie jest dłuższe niż %3 znaków")
                                       .arg(million.left(100)).arg(Longest + 1).arg(Longest));
    }
}

// Every message of an expression quotes at most the first 100 characters
// of the expression and of the part it names.
struct LongTextCase
{
    const char *name;
    QString text;
    int quoted; // how many times the message quotes a text cut short
};

class ExpressionLongText : public ::testing::TestWithParam<LongTextCase>
{
};

TEST_P(ExpressionLongText, MessagesQuoteTheFirstHundredCharacters)
{
    ExprTableSource source(FieldNames, {record(QStringLiteral("Gdańsk"), 20, 1, 5000, true)});
    QString message;
    try {
        evaluate(GetParam().text, source);
        FAIL() << "evaluated";
    } catch (const EExprError &error) {
        message = error.Message();
    }
    // Each cut quote ends in an ellipsis before its closing quote, so counting that pair counts
    // the cut quotes. The 250-per-quote bound shows that no quote carries the full text.
    EXPECT_EQ(message.count(QStringLiteral("…\"")), GetParam().quoted) << qPrintable(message);
    EXPECT_LT(message.size(), 250 * GetParam().quoted) << qPrintable(message);
    EXPECT_TRUE(message.contains(QLatin1Char('"') + GetParam().text.left(100) + QStringLiteral("…\""))) << qPrintable(message);
}

const QString LongName = QString(300, QLatin1Char('n'));
const QString LongLiteral = QLatin1Char('\'') + QString(300, QLatin1Char('x')) + QLatin1Char('\'');

// The Syntax text is 401 characters, and only the expression itself is cut. UnexpectedToken and
// BadNumber also quote a 302-character token, and UnknownName and UnknownFunction also quote the
// 300-character name, so each of those has two cut quotes.
const LongTextCase LongTextCases[] = {
    {"Syntax", QStringLiteral("1 + ").repeated(100) + QStringLiteral(")"), 1},
    {"UnexpectedToken", LongLiteral + QStringLiteral(" ") + LongLiteral, 2},
    {"BadNumber", QStringLiteral("1") + QString(300, QLatin1Char('5')) + QStringLiteral("e"), 2},
    {"UnknownName", LongName, 2},
    {"UnknownFunction", LongName + QStringLiteral("(1)"), 2},
    {"ArgumentCount", QStringLiteral("upper(") + LongLiteral + QStringLiteral(", 1)"), 1},
    {"Evaluation", LongLiteral + QStringLiteral(" and true"), 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionLongText, ::testing::ValuesIn(LongTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ErrorCase
{
    const char *name;
    const char *text;
};

// Each text must raise EExprEvalError on row 0 instead of giving Null or a wrapped value. Going
// past the largest qint64 is refused, and so is division by zero for both integers and currency.
const ErrorCase TypeErrorCases[] = {
    {"TextPlusNumber", "Nazwa + 1"},
    {"TextThatIsNoNumber", "Nazwa > 5"},
    {"BooleanAgainstNumber", "Aktywny = 1"},
    {"AndOnNumber", "Ilosc and Aktywny"},
    {"NotOnNumber", "not Ilosc"},
    {"IifOnNumber", "iif(Ilosc, 1, 2)"},
    {"DateAgainstBadText", "Data = 'wczoraj'"},
    {"DivideByZero", "1 / 0"},
    {"CurrencyByZero", "Kwota / 0"},
    {"SumOfText", "sum(Nazwa)"},
    {"NegateText", "-Nazwa"},
    {"DateTimesNumber", "Data * 2"},
    {"IntegerOverflow", "9223372036854775807 + 1"},
};

class ExpressionTypeError : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ExpressionTypeError, RaisesAnEvaluationErrorNamingTheExpression)
{
    ExprTableSource source = threeRecords();
    const QString text = QString::fromUtf8(GetParam().text);
    try {
        evaluate(text, source);
        FAIL() << "evaluated: " << GetParam().text;
    } catch (const EExprEvalError &error) {
        EXPECT_TRUE(error.Message().contains(QLatin1Char('"') + text + QLatin1Char('"'))) << qPrintable(error.Message());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionTypeError, ::testing::ValuesIn(TypeErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Expression, SkipsTheSideThatCannotChangeTheResult)
{
    // Row 0 has Ilosc 3. Each right side or else branch would throw if evaluated, so a result only
    // comes back if it is skipped.
    ExprTableSource source = threeRecords();
    EXPECT_TRUE(same(evaluate(QStringLiteral("Ilosc = 4 and 1 / 0 = 1"), source), false));
    EXPECT_TRUE(same(evaluate(QStringLiteral("Ilosc = 3 or Nazwa + 1 = 2"), source), true));
    EXPECT_TRUE(same(evaluate(QStringLiteral("iif(Ilosc = 3, 1, 1 / 0)"), source), 1));
}

TEST(Expression, ConditionTreatsNullAsFalseAndRefusesOtherTypes)
{
    // EvaluateCondition turns a Null result into false but throws for a number.
    ExprTableSource source = threeRecords();
    Expression nullCondition(QStringLiteral("Pusty = 1"));
    nullCondition.Prepare(source);
    EXPECT_FALSE(nullCondition.EvaluateCondition());
    Expression number(QStringLiteral("Ilosc + 1"));
    number.Prepare(source);
    EXPECT_THROW(number.EvaluateCondition(), EExprEvalError);
}

TEST(Expression, CaseInsensitiveModeCoversComparisonsAndLike)
{
    // All three parts differ from the data only in letter case. A mode set after Prepare takes
    // effect at the next evaluation without preparing again.
    ExprTableSource source = threeRecords();
    Expression expression(QStringLiteral("Nazwa = 'łódź kaliska' and Nazwa like 'ŁÓDŹ%' and Nazwa in ('ŁÓDŹ KALISKA')"));
    expression.Prepare(source);
    EXPECT_FALSE(expression.EvaluateCondition());
    expression.SetCaseInsensitive(true);
    EXPECT_TRUE(expression.EvaluateCondition());
}

TEST(Expression, PrepareRefusesUnknownNamesAndCallsThatDoNotFit)
{
    // After a failed Prepare, Evaluate throws the same prepare error. An unknown function or a
    // wrong argument count is already refused by the constructor, before any source is given.
    ExprTableSource source = threeRecords();
    Expression unknownField(QStringLiteral("Brak = 1"));
    EXPECT_THROW(unknownField.Prepare(source), EExprPrepareError);
    EXPECT_THROW(unknownField.Evaluate(), EExprPrepareError);
    EXPECT_THROW(Expression(QStringLiteral("Nieznana(1)")), EExprPrepareError);
    EXPECT_THROW(Expression(QStringLiteral("lower('a', 'b')")), EExprPrepareError);
    EXPECT_THROW(Expression(QStringLiteral("iif(true, 1)")), EExprPrepareError);
}

TEST(Expression, IsParsedAndBoundOnceForAllRecords)
{
    // Prepare looks up Ilosc and Masa once each, which makes 2 bindings, and switching rows adds
    // none. Row 0 gives 3 > 1 and 12.5 < 15, true. Row 1 gives 1 > 1, false. Row 2 gives 2 > 1 and
    // 7.5 < 15, true.
    ExprTableSource source = threeRecords();
    Expression expression(QStringLiteral("Ilosc > 1 and Masa < 15"));
    expression.Prepare(source);
    const int bindings = source.BindCount();
    QList<bool> results;
    for (int row = 0; row < 3; ++row) {
        source.SetRow(row);
        results.append(expression.EvaluateCondition());
    }
    EXPECT_EQ(results, (QList<bool>{true, false, true}));
    EXPECT_EQ(source.BindCount(), bindings);
    EXPECT_EQ(bindings, 2);
}

// Aggregates walk all three rows through ForEachRecord, while plain names read row 0. sum(Ilosc)
// is 3 + 1 + 2 = 6. sum(Kwota) is raw 102500 + 5000 + 10000 = 117500. The iif sum takes Masa of
// the rows with Ilosc > 1, so 12.5 + 7.5 = 20. count(Aktywny) skips the third row's Null. The last
// case is 40 / 3 plus row 0's Ilosc of 3.
const ValueCase AggregateCases[] = {
    {"SumOfIntegers", "sum(Ilosc)", i64(6)},
    {"SumOfCurrency", "sum(Kwota)", Currency::FromRaw(117500)},
    {"SumOfIif", "sum(iif(Ilosc > 1, Masa, 0))", 20.0},
    {"CountAll", "count(*)", 3},
    {"CountSkipsNull", "count(Aktywny)", 2},
    {"SumOfNothingIsNull", "sum(Pusty)", Null},
    {"Min", "min(Nazwa)", text("Gdańsk")},
    {"Max", "max(Masa)", 20.0},
    {"Avg", "avg(Ilosc)", 2.0},
    {"AggregateInArithmetic", "sum(Masa) / count(*) + Ilosc", 40.0 / 3.0 + 3},
};

// Runs the aggregate table through the same ExpressionValue test under another prefix, so each
// case is checked with same.
INSTANTIATE_TEST_SUITE_P(Aggregates, ExpressionValue, ::testing::ValuesIn(AggregateCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Functions are looked up while the expression is built. Both are unregistered before Prepare and
// the expression still runs, but a new expression naming TestDodaj is refused. Each evaluation
// gives 40 + (3 + 1) + (3 + 10) = 57. TestStala runs once across both evaluations, while TestDodaj
// runs twice per evaluation, which makes 4. Function names match regardless of case.
TEST(FunctionRegistry, CallsConstantsOnceAndOtherFunctionsPerEvaluation)
{
    int constantCalls = 0;
    int perCallCalls = 0;
    FunctionRegistry &registry = FunctionRegistry::Instance();
    registry.Register({QStringLiteral("TestStala"), 0, 0, true, [&](FunctionArgs) {
                           ++constantCalls;
                           return Variant(40);
                       }});
    registry.Register({QStringLiteral("TestDodaj"), 1, 2, false, [&](FunctionArgs args) {
                           ++perCallCalls;
                           return Variant(args[0].ToInt() + (args.size() > 1 ? args[1].ToInt() : 1));
                       }});
    ExprTableSource source = threeRecords();
    Expression expression(QStringLiteral("teststala() + TESTDODAJ(Ilosc) + testDodaj(Ilosc, 10)"));
    registry.Unregister(QStringLiteral("TestStala"));
    registry.Unregister(QStringLiteral("TestDodaj"));
    expression.Prepare(source);
    EXPECT_TRUE(same(expression.Evaluate(), i64(57)));
    EXPECT_TRUE(same(expression.Evaluate(), i64(57)));
    EXPECT_EQ(constantCalls, 1);
    EXPECT_EQ(perCallCalls, 4);
    EXPECT_THROW(Expression(QStringLiteral("TestDodaj(1)")), EExprPrepareError);
}

} // namespace
