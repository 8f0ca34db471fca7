/*
 * Tests TPmMathParser against a table of expressions, each giving the value it must reach,
 * MathError for an arithmetic failure, or a token error code with the 1-based position it must
 * point to. The parameterized test parses each case and checks the error flag, the value (zero on
 * any error), how often OnParseError fired and with what code, and the position. Two further tests
 * cover identifiers answered by OnGetVar and a parser reused after a failure.
 */
#include "engine/PmMathParser.h"


#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int NoError = 0;
constexpr int MathError = -1;

struct ExpressionCase
{
    const char *name;
    const char *expression;
    long double value;
    int error;        // a token error code, MathError, or NoError
    int position = 0; // where a token error 3 to 6 points (1-based), 0 when not checked
};

// Lets gtest show the expression text in failure messages instead of the struct's raw bytes.
void PrintTo(const ExpressionCase &c, std::ostream *os)
{
    *os << c.expression;
}

class MathParserExpressions : public ::testing::TestWithParam<ExpressionCase>
{
};

TEST_P(MathParserExpressions, EvaluateOrStopWithTheRightError)
{
    const ExpressionCase &c = GetParam();
    TPmMathParser parser;
    int reported = 0;
    int reports = 0;
    parser.SetOnParseError([&](QObject *sender, int code) {
        EXPECT_EQ(sender, &parser);
        reported = code;
        ++reports;
    });
    parser.SetParseString(QString::fromUtf8(c.expression));
    parser.Parse();

    // ParseError is expected for both arithmetic failures and token errors.
    EXPECT_EQ(parser.ParseError(), c.error != NoError);
    const long double expected = c.error == NoError ? c.value : 0;
    // On error the value must be zero. The tolerance is relative with a floor of 1: for 1200 it is
    // 1.2e-9, for 0.25 it is 1e-12.
    EXPECT_NEAR(double(parser.ParseValue()), double(expected), 1e-12 * std::max(1.0L, std::fabs(expected)));
    // MathError is negative, so only token errors expect the callback; an arithmetic failure sets
    // ParseError without calling OnParseError.
    EXPECT_EQ(reports, c.error > 0 ? 1 : 0);
    EXPECT_EQ(reported, c.error > 0 ? c.error : 0);
    if (c.position > 0) {
        EXPECT_EQ(parser.Position(), c.position);
    }
}

// Worked cases: MOD binds tighter than *, so 2*7 MOD 4 is 2*(7 MOD 4) = 6. 6.5 MOD 4 rounds 6.5 to
// 6, giving 2; 7.5 MOD 3 rounds 7.5 to 8, giving 2. 100+10%-10% is 110, then 110-11 = 99. In
// 100+2*50% the percent belongs to *, whose left operand is 2, so 2*(2*50/100) = 2 and the sum is
// 102. 100--10% is 100-(-10) = 110. A power of zero or of a negative base fails, as -2^2 squares
// -2.
const ExpressionCase Expressions[] = {
    // precedence and associativity
    {"SumOfProducts", "1+2*3", 7, NoError},
    {"Parentheses", "(1+2)*3", 9, NoError},
    {"SubtractionIsLeftAssociative", "10-4-3", 3, NoError},
    {"DivisionIsLeftAssociative", "12/4/3", 1, NoError},
    {"ModThenTimes", "2 MOD 3 * 4", 8, NoError},
    {"ModBeforeTimes", "2*7 MOD 4", 6, NoError},
    {"PowerIsRightAssociative", "2^3^2", 512, NoError},
    {"PowerOfNegativeExponent", "2^-2", 0.25L, NoError},
    {"UnaryMinusOfPrimary", "-3*2", -6, NoError},
    {"BlanksAreSkipped", "  4 /  8 ", 0.5L, NoError},
    // numbers
    {"LeadingDecimalPoint", ".5+1", 1.5L, NoError},
    {"Exponent", "1.2E3", 1200, NoError},
    {"ExponentWithSign", "25e-1", 2.5L, NoError},
    // MOD rounds both operands half to even; the remainder has the sign of x
    {"ModOfNegative", "-7 MOD 3", -1, NoError},
    {"ModRoundsTiesToEven", "6.5 MOD 4", 2, NoError},
    {"ModRoundsTiesToEvenUp", "7.5 MOD 3", 2, NoError},
    // functions
    {"RoundTiesToEven", "ROUND(2.5)", 2, NoError},
    {"RoundTiesToEvenUp", "ROUND(3.5)", 4, NoError},
    {"TruncTowardZero", "TRUNC(-2.7)", -2, NoError},
    {"FunctionNamesIgnoreCase", "abs(-2)+Sqr(3)", 11, NoError},
    {"Sqrt", "SQRT(16)", 4, NoError},
    {"ExpAndLn", "EXP(0)+LN(1)", 1, NoError},
    {"Trigonometry", "COS(0)+SIN(0)+ATAN(0)", 1, NoError},
    // percent: x op y% = x op (x*y/100), x the left operand of op
    {"PercentOfSum", "100+10%", 110, NoError},
    {"PercentOnRunningAmount", "100+10%-10%", 99, NoError},
    {"PercentOfProductSum", "100*2+10%", 220, NoError},
    {"PercentTakenOfFactor", "100+2*50%", 102, NoError},
    {"PercentOfFunctionValue", "100-ROUND(9.6)%", 90, NoError},
    {"PercentAfterUnaryMinus", "100--10%", 110, NoError},
    // arithmetic errors
    {"DivisionByZero", "1/0", 0, MathError},
    {"ModByZero", "5 MOD 0.4", 0, MathError},
    {"UnaryMinusBelongsToBase", "-2^2", 0, MathError},
    {"PowerOfZero", "0^2", 0, MathError},
    {"LnOfZero", "LN(0)", 0, MathError},
    {"SqrtOfNegative", "SQRT(-1)", 0, MathError},
    {"ExpOutOfRange", "EXP(11357)", 0, MathError},
    {"RoundOutOfRange", "ROUND(1E10)", 0, MathError},
    {"SqrOutOfRange", "SQR(1E4000)", 0, MathError},
    {"ExclamationMark", "2+3!", 0, MathError},
    // token errors
    {"UnknownIdentifier", "ABSX(1)", 0, TPmMathParser::ErrOperandExpected, 1},
    {"MissingOperand", "2+", 0, TPmMathParser::ErrOperandExpected, 3},
    {"BadCharacter", "2+#", 0, TPmMathParser::ErrOperandExpected, 3},
    {"LoneDecimalPoint", "2*.", 0, TPmMathParser::ErrOperandExpected, 3},
    {"DoubleUnaryMinus", "--2", 0, TPmMathParser::ErrOperandExpected, 2},
    {"TwoNumbers", "2 3", 0, TPmMathParser::ErrOperatorExpected, 3},
    {"SecondDecimalPoint", "1.2.3", 0, TPmMathParser::ErrOperatorExpected, 4},
    {"UnbalancedClosing", "(1+2))", 0, TPmMathParser::ErrOperatorExpected, 6},
    {"FunctionWithoutParenthesis", "ABS 5", 0, TPmMathParser::ErrOParenExpected, 5},
    {"UnclosedParenthesis", "(1+2", 0, TPmMathParser::ErrOperatorOrCParenExpected, 5},
    {"TwoNumbersInParentheses", "(2 3)", 0, TPmMathParser::ErrOperatorOrCParenExpected, 4},
    {"PercentAfterParentheses", "100+(5)%", 0, TPmMathParser::ErrOperatorExpected, 8},
    {"PercentAfterParenthesesInside", "(100+(5)%)", 0, TPmMathParser::ErrOperatorOrCParenExpected, 9},
    {"PercentWithoutLeftOperand", "15%", 0, TPmMathParser::ErrOperatorExpected, 3},
    {"PercentOfCallWithoutLeftOperand", "ROUND(15)%", 0, TPmMathParser::ErrOperatorExpected, 10},
    {"PercentFirstInParentheses", "100+(15%)", 0, TPmMathParser::ErrOperatorOrCParenExpected, 8},
    {"DeepParentheses", "((((((((((((((((1))))))))))))))))", 0, TPmMathParser::ErrStackFull},
    {"ExponentWithoutDigits", "2E+1+3E", 0, TPmMathParser::ErrBadNumber},
};

// Each case's name becomes its test name, so names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, MathParserExpressions, ::testing::ValuesIn(Expressions),
                         [](const auto &info) { return std::string(info.param.name); });

// An identifier that is neither a function nor MOD is asked of OnGetVar.
TEST(MathParser, IdentifiersComeFromTheVariableHandler)
{
    TPmMathParser parser;
    QStringList asked;
    // Sets found only for Masa_1; the value is written on every call but counts only when found is
    // true, so Ilosc fails as an unknown identifier would.
    parser.SetOnGetVar([&](QObject *, const QString &name, long double &value, bool &found) {
        asked.append(name);
        found = name == QLatin1String("Masa_1");
        value = 21;
    });
    parser.SetParseString(QStringLiteral("Masa_1*2"));
    parser.Parse();
    EXPECT_FALSE(parser.ParseError());
    EXPECT_EQ(double(parser.ParseValue()), 42.0);

    parser.SetParseString(QStringLiteral("Ilosc+1"));
    parser.Parse();
    EXPECT_TRUE(parser.ParseError());
    EXPECT_EQ(parser.TokenError(), TPmMathParser::ErrOperandExpected);
    // The handler is asked once per identifier and never for function names.
    EXPECT_EQ(asked, QStringList({QStringLiteral("Masa_1"), QStringLiteral("Ilosc")}));
}

// A failed parse leaves nothing behind for the next one.
TEST(MathParser, EachParseStartsAfresh)
{
    TPmMathParser parser;
    parser.SetParseString(QStringLiteral("1/0"));
    parser.Parse();
    ASSERT_TRUE(parser.ParseError());
    // After a failure, the same parser evaluates nested parentheses cleanly, so the error state
    // and stack are reset by each Parse.
    parser.SetParseString(QStringLiteral("(((1)))+2"));
    parser.Parse();
    EXPECT_FALSE(parser.ParseError());
    EXPECT_EQ(parser.TokenError(), 0);
    EXPECT_EQ(double(parser.ParseValue()), 3.0);
}

} // namespace
