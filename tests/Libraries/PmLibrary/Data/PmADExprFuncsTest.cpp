/*
 * Tests the functions PmADExprFuncs adds to the expression engine. Each case parses a text with
 * Expr::Expression, prepares it against RecordSource, evaluates it, and compares the result with
 * the expected Variant by type and by string form. FUNCTION_TABLE groups the cases of one function
 * into a parameterised suite named after the function, with each case named by its own label.
 * Separate tests cover the error types raised for impossible dates and wrong argument types, two
 * Lookup3Hash values, and expressions shaped like the program's constraints.
 */
#include "Data/PmADExprFuncs.h"

#include "Db/ExprErrors.h"
#include "Db/Expression.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <gtest/gtest.h>

namespace {

// One record: a two-line text with a bare line feed, a Null and a few values.
class RecordSource : public Expr::VariableSource
{
public:
    // Names match case-insensitively, so "liczba" finds index 2; an unknown name gives -1.
    int VariableIndex(const QString &name) override
    {
        for (int index = 0; index < int(std::size(Names)); ++index) {
            if (name.compare(QLatin1String(Names[index]), Qt::CaseInsensitive) == 0)
                return index;
        }
        return -1;
    }
    // Every variable reports the Unknown type, whatever value it holds.
    Expr::DataType VariableType(int) const override { return Expr::DataType::Unknown; }
    // Indexes follow Names. Wiersze has a bare "\n" break, and Pusty is Null. Kwota's raw 100050
    // is 10.005, since raw values are in ten-thousandths, as RoundMoney(2.345) giving raw 23500
    // shows. Any index from 5 up gives 2024-01-15 10:30.
    Variant VariableValue(int index) const override
    {
        switch (index) {
        case 0: return QStringLiteral("pierwszy\ndrugi");
        case 1: return Variant::Null();
        case 2: return 12;
        case 3: return 1.5;
        case 4: return Currency::FromRaw(100050);
        default: return TDateTime::Encode(2024, 1, 15, 10, 30);
        }
    }
    // The source stands for a single record, reported as row 1.
    int RowNumber() const override { return 1; }

private:
    static constexpr const char *Names[] = {"Wiersze", "Pusty", "Liczba", "Ulamek", "Kwota", "Data"};
};

// Each call builds a fresh source and expression, so cases share no state; Prepare binds the names
// and must run before Evaluate.
Variant evaluate(const QString &text)
{
    RecordSource source;
    Expr::Expression expression(text);
    expression.Prepare(source);
    return expression.Evaluate();
}

struct FunctionCase
{
    const char *name;
    const char *text;
    Variant expected;
};

// gtest prints a failing parameter as its expression text.
void PrintTo(const FunctionCase &value, std::ostream *out)
{
    *out << value.text;
}

class AddedFunction : public ::testing::TestWithParam<FunctionCase>
{
};

// The type is compared first because values such as integer 12 and text "12" have the same string
// form; VarToStr then compares the values.
TEST_P(AddedFunction, GivesTheExpectedValue)
{
    const Variant actual = evaluate(QString::fromUtf8(GetParam().text));
    const Variant &expected = GetParam().expected;
    EXPECT_EQ(actual.type(), expected.type()) << qPrintable(actual.TypeName());
    EXPECT_EQ(VarToStr(actual).toStdString(), VarToStr(expected).toStdString());
}

// The case name becomes the test name suffix, so names must be unique within a table and valid as
// gtest identifiers.
std::string caseName(const ::testing::TestParamInfo<FunctionCase> &info)
{
    return info.param.name;
}

// For example, FUNCTION_TABLE(CrLf, ...) declares CrLfCases and instantiates AddedFunction over it
// with the prefix CrLf.
#define FUNCTION_TABLE(Function, ...)                                                                       \
    const FunctionCase Function##Cases[] = {__VA_ARGS__};                                                   \
    INSTANTIATE_TEST_SUITE_P(Function, AddedFunction, ::testing::ValuesIn(Function##Cases), caseName)

Variant text(const char *utf8) { return QString::fromUtf8(utf8); }
Variant money(qint64 raw) { return Currency::FromRaw(raw); }
// Expected value for results that must be Null; the type comparison then demands a Null result.
const Variant Null = Variant::Null();

FUNCTION_TABLE(CrLf,
    {"TwoCharacters", "CrLf()", text("\r\n")},
    {"JoinsLines", "'a' + crlf() + 'b'", text("a\r\nb")});

// DateUnLimited gives 5000-01-01, which is later than any date up to 4999-12-31.
FUNCTION_TABLE(DateUnLimited,
    {"OpenEnd", "DateUnLimited()", TDateTime::Encode(5000, 1, 1)},
    {"AfterAnyRealDate", "DateUnLimited() > {d '4999-12-31'}", true});

// Arguments may be fields: Liczba is 12, so EncodeDate(12 + 2012, 1, 12) gives 2024-01-12.
FUNCTION_TABLE(EncodeDate,
    {"LeapDay", "EncodeDate(2024, 2, 29)", TDateTime::Encode(2024, 2, 29)},
    {"FromFields", "EncodeDate(Liczba + 2012, 1, Liczba)", TDateTime::Encode(2024, 1, 12)});

// Lines count from 0, and an index out of range gives empty text. A bare line feed also breaks
// lines. A Null or non-numeric index counts as 0, while the text '1' counts as the number 1.
FUNCTION_TABLE(LineOfText,
    {"First", "LineOfText('a' + CrLf() + 'b', 0)", text("a")},
    {"Second", "LineOfText('a' + CrLf() + 'b', 1)", text("b")},
    {"PastTheLastLine", "LineOfText('a' + CrLf() + 'b', 2)", text("")},
    {"Negative", "LineOfText('a', -1)", text("")},
    {"BareLineFeed", "LineOfText(Wiersze, 1)", text("drugi")},
    {"FinalBreakAddsNoLine", "LineOfText('a' + CrLf(), 1)", text("")},
    {"NullText", "LineOfText(Pusty, 0)", text("")},
    {"NullIndexIsZero", "LineOfText('a' + CrLf() + 'b', Pusty)", text("a")},
    {"TextIndexIsZero", "LineOfText('a' + CrLf() + 'b', 'x')", text("a")},
    {"NumericTextIndex", "LineOfText('a' + CrLf() + 'b', '1')", text("b")});

// MinLines ends each line with CRLF. 'a' padded to 3 lines becomes "a" followed by three CRLFs. A
// text with more lines is kept whole, ending with CRLF unless the third argument is false; a Null
// third argument counts as keeping it.
FUNCTION_TABLE(MinLines,
    {"PadsWithEmptyLines", "MinLines('a', 3)", text("a\r\n\r\n\r\n")},
    {"KeepsBreakByDefault", "MinLines('a' + CrLf() + 'b' + CrLf() + 'c', 2)", text("a\r\nb\r\nc\r\n")},
    {"DropsBreakWhenAsked", "MinLines('a' + CrLf() + 'b' + CrLf() + 'c', 2, false)", text("a\r\nb\r\nc")},
    {"NullKeepMeansKeep", "MinLines('a' + CrLf() + 'b', 1, Pusty)", text("a\r\nb\r\n")},
    {"NullText", "MinLines(Pusty, 1)", text("\r\n")});

// StrStarts is case-sensitive, and an empty prefix or Null text gives false.
FUNCTION_TABLE(StrStarts,
    {"Prefix", "StrStarts('Frachtomat', 'Fra')", true},
    {"CaseMatters", "StrStarts('Frachtomat', 'fra')", false},
    {"Longer", "StrStarts('ab', 'abc')", false},
    {"EmptyPrefix", "StrStarts('abc', '')", false},
    {"NullText", "StrStarts(Pusty, 'a')", false});

// TextStarts ignores case, including Polish letters such as Ł and Ó.
FUNCTION_TABLE(TextStarts,
    {"IgnoresCase", "TextStarts('Frachtomat', 'fRA')", true},
    {"PolishLetters", "TextStarts('Łódź', 'łÓ')", true},
    {"NotAPrefix", "TextStarts('Frachtomat', 'cht')", false},
    {"EmptyPrefix", "TextStarts('a', '')", false},
    {"NullPrefix", "TextStarts('a', Pusty)", false});

// StrContain asks whether the second argument occurs in the first and is case-sensitive.
FUNCTION_TABLE(StrContain,
    {"SecondInFirst", "StrContain('XABY', 'AB')", true},
    {"OrderMatters", "StrContain('ab', 'XABY')", false},
    {"CaseMatters", "StrContain('XABY', 'ab')", false},
    {"NullPart", "StrContain('x', Pusty)", false});

// TextContain takes the arguments the other way round: it asks whether the first occurs in the
// second, ignoring case.
FUNCTION_TABLE(TextContain,
    {"FirstInSecond", "TextContain('ab', 'XABY')", true},
    {"OrderMatters", "TextContain('XABY', 'ab')", false},
    {"PolishLetters", "TextContain('ĄB', 'xąby')", true},
    {"EmptyPart", "TextContain('', 'abc')", false},
    {"NullText", "TextContain(Pusty, 'a')", false});

// StrContainWord matches whole words only, split by the given delimiters, which default to a
// blank; runs of blanks count as one gap. Null delimiters mean a blank, so 'a;b' stays a single
// word.
FUNCTION_TABLE(StrContainWord,
    {"GivenDelimiters", "StrContainWord('a, b', 'b', ', ')", true},
    {"NoPartOfAWord", "StrContainWord('ab', 'a')", false},
    {"RunsOfBlanks", "StrContainWord('a   b', 'b')", true},
    {"CaseMatters", "StrContainWord('a B', 'b')", false},
    {"NullDelimitersMeanBlank", "StrContainWord('a;b', 'b', Pusty)", false},
    {"Semicolon", "StrContainWord('a;b', 'b', ';')", true},
    {"NullWord", "StrContainWord('a b', Pusty)", false});

FUNCTION_TABLE(TextContainWord,
    {"IgnoresCase", "TextContainWord('a B', 'b')", true},
    {"PolishLetters", "TextContainWord('Łódź Kaliska', 'KALISKA')", true},
    {"NoPartOfAWord", "TextContainWord('ab', 'A')", false},
    {"NullText", "TextContainWord(Pusty, 'a')", false});

// TextDivide cuts the text into pieces of the given width joined by CRLF. With a limit of 1, only
// one cut is made, so of the 25 characters the last 15 stay together on the second line.
FUNCTION_TABLE(TextDivide,
    {"ShortStaysWhole", "TextDivide('abc', 10)", text("abc")},
    {"CutsIntoWidth", "TextDivide('aaaaaaaaaabbbbbbbbbbccccc', 10)", text("aaaaaaaaaa\r\nbbbbbbbbbb\r\nccccc")},
    {"LineLimit", "TextDivide('aaaaaaaaaabbbbbbbbbbccccc', 10, 1)", text("aaaaaaaaaa\r\nbbbbbbbbbbccccc")},
    {"NullText", "TextDivide(Pusty, 10)", text("")});

// The first character of the pad text is used, and an empty or Null pad means a blank. A longer
// text stays as it is. A number is padded as text, so 12 to width 4 gives "0012".
FUNCTION_TABLE(StrPadLeft,
    {"WithZeros", "StrPadLeft('7', 3, '0')", text("007")},
    {"LongerStaysAsItIs", "StrPadLeft('12345', 3)", text("12345")},
    {"BlankByDefault", "StrPadLeft('7', 3)", text("  7")},
    {"EmptyPadIsBlank", "StrPadLeft('7', 3, '')", text("  7")},
    {"NullPadIsBlank", "StrPadLeft('7', 3, Pusty)", text("  7")},
    {"FirstPadCharacter", "StrPadLeft('7', 3, 'xy')", text("xx7")},
    {"NumberAsText", "StrPadLeft(Liczba, 4, '0')", text("0012")});

FUNCTION_TABLE(StrPadRight,
    {"WithZeros", "StrPadRight('7', 3, '0')", text("700")},
    {"ExactLength", "StrPadRight('abc', 3, '0')", text("abc")},
    {"BlankByDefault", "StrPadRight('7', 2)", text("7 ")},
    {"NullText", "StrPadRight(Pusty, 2, '-')", text("--")});

// "mm" is the month and "nn" the minutes; a Null value or an empty format gives empty text.
FUNCTION_TABLE(FormatDateTime,
    {"DateAndMinutes", "FormatDateTime('yyyy-mm-dd hh:nn', Data)", text("2024-01-15 10:30")},
    {"DottedDate", "FormatDateTime('dd.mm.yyyy', Data)", text("15.01.2024")},
    {"NullValue", "FormatDateTime('yyyy', Pusty)", text("")},
    {"EmptyFormat", "FormatDateTime('', Data)", text("")});

// RoundMoney rounds to two decimals, halves away from zero, and returns Currency. For example,
// 2.345 becomes raw 23500 (2.35), and Kwota 10.005 becomes raw 100100 (10.01). Null or empty text
// gives Null.
FUNCTION_TABLE(RoundMoney,
    {"HalfUp", "RoundMoney(2.345)", money(23500)},
    {"HalfAwayFromZero", "RoundMoney(-2.345)", money(-23500)},
    {"Down", "RoundMoney(2.344)", money(23400)},
    {"CurrencyField", "RoundMoney(Kwota)", money(100100)},
    {"Integer", "RoundMoney(Liczba)", money(120000)},
    {"Null", "RoundMoney(Pusty)", Null},
    {"EmptyText", "RoundMoney('')", Null});

// Texts and values both count; a fractional value such as Ulamek 1.5 is not a valid integer, and
// Null or empty text gives false.
FUNCTION_TABLE(ValidInt,
    {"IntegerText", "ValidInt('12')", true},
    {"FractionText", "ValidInt('1.5')", false},
    {"Null", "ValidInt(Pusty)", false},
    {"EmptyText", "ValidInt('')", false},
    {"IntegerValue", "ValidInt(Liczba)", true},
    {"FractionValue", "ValidInt(Ulamek)", false},
    {"Word", "ValidInt('abc')", false});

// Both '.' and ',' are accepted as the decimal separator, and so is an exponent; numeric and
// currency values are valid as they are.
FUNCTION_TABLE(ValidFloat,
    {"PointText", "ValidFloat('1.5')", true},
    {"CommaText", "ValidFloat('1,5')", true},
    {"Exponent", "ValidFloat('1e3')", true},
    {"Word", "ValidFloat('abc')", false},
    {"Null", "ValidFloat(Pusty)", false},
    {"EmptyText", "ValidFloat('')", false},
    {"NumberValue", "ValidFloat(Ulamek)", true},
    {"CurrencyValue", "ValidFloat(Kwota)", true});

// The results are signed 32-bit integers, and a Null text hashes exactly like an empty one.
FUNCTION_TABLE(SimpleHash,
    {"EmptyText", "SimpleHash('')", -559038737},
    {"NullHashesAsEmpty", "SimpleHash(Pusty)", -559038737},
    {"OneLetter", "SimpleHash('a')", -884038839},
    {"ThreeLetters", "SimpleHash('abc')", -1642480387},
    {"TwelveBytesExactly", "SimpleHash('abcdef')", -648339763},
    {"Word", "SimpleHash('Frachtomat')", 516776517});

// The first decimal decides, and only above 5; negative masses are cut toward zero.
FUNCTION_TABLE(MasaRound,
    {"HalfStaysDown", "MasaRound(12.5)", 12},
    {"AboveHalfGoesUp", "MasaRound(12.6)", 13},
    {"NegativeIsCut", "MasaRound(-12.6)", -12},
    {"SecondDecimalIgnored", "MasaRound(7.55)", 7},
    {"SixtyOneHundredths", "MasaRound(7.61)", 8},
    {"SixNinetyNine", "MasaRound(34.699)", 35},
    {"WholeNumber", "MasaRound(Liczba)", 12},
    {"CurrencyField", "MasaRound(Kwota)", 10},
    {"CurrencyAboveHalf", "MasaRound(RoundMoney(12.6))", 13},
    {"NegativeCurrencyIsCut", "MasaRound(RoundMoney(-12.6))", -12},
    {"NullIsZero", "MasaRound(Pusty)", 0},
    {"BeyondInteger", "MasaRound(3000000000.7)", qint64(3000000001)});

// The same text with two seeds one apart must give the two expected values, so the seed must enter
// the hash.
TEST(Lookup3Hash, MatchesThePublishedSelfTest)
{
    const QByteArrayView text("Four score and seven years ago");
    EXPECT_EQ(Lookup3Hash(text, 0xDEADBEEFu + 30), 0x17770551u);
    EXPECT_EQ(Lookup3Hash(text, 0xDEADBEEFu + 30 + 1), 0xCD628161u);
}

// 2023 is not a leap year, so 29 February fails with EConvertError carrying SDateEncodeError; the
// FAIL inside the try catches the case where nothing is thrown.
TEST(AddedFunctions, EncodeDateRaisesTheDateEncodingError)
{
    try {
        evaluate(QStringLiteral("EncodeDate(2023, 2, 29)"));
        FAIL() << "no error";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), RtlTexts::SDateEncodeError);
    }
    EXPECT_THROW(evaluate(QStringLiteral("EncodeDate(2024, 13, 1)")), EConvertError);
}

// A text where a number is expected raises EExprEvalError, and so does a Null width for
// TextDivide.
TEST(AddedFunctions, ArgumentsOfTheWrongTypeRaiseAnEvaluationError)
{
    EXPECT_THROW(evaluate(QStringLiteral("EncodeDate('x', 1, 1)")), Expr::EExprEvalError);
    EXPECT_THROW(evaluate(QStringLiteral("StrPadLeft('7', 'x')")), Expr::EExprEvalError);
    EXPECT_THROW(evaluate(QStringLiteral("TextDivide('abc', Pusty)")), Expr::EExprEvalError);
}

// "'integer' <> 'integer'" is false, so the result rests on ValidInt alone: '12' passes and '1,5'
// does not. In the third expression, 'Fra' does not start with 'Frachtomat', while 'cht' is found
// inside it.
TEST(AddedFunctions, AreUsableInTheProgramsConstraints)
{
    const QString integerCheck = QStringLiteral("'integer' <> 'integer' or ValidInt('%1')");
    EXPECT_TRUE(evaluate(integerCheck.arg(QStringLiteral("12"))).ToBool());
    EXPECT_FALSE(evaluate(integerCheck.arg(QStringLiteral("1,5"))).ToBool());
    EXPECT_TRUE(evaluate(QStringLiteral("TextStarts('Fra', 'Frachtomat') = false and TextContain('cht', 'Frachtomat')")).ToBool());
}

} // namespace
