/*
 * Evaluates arithmetic expressions with a table-driven shift-reduce parser. NextToken lexes
 * m_parseString from the 1-based m_position, or reads a prepared token array when m_nextToken is
 * set. Evaluate picks each action from ActionTable by the top state and the token type; Shift and
 * Reduce push and pop m_stack, compute values as productions reduce and take the next state from
 * GotoTable. Tokenize, ParseTokens and ParseProgram split the work: lex once, parse once while
 * recording every shift and reduction, then replay the recorded steps on the token values. Any
 * failure sets m_parseError and leaves m_parseValue zero.
 */
#include "engine/PmMathParser.h"

#include "engine/EngineTexts.h"
#include "Rtl/Exceptions.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The grammar, one production per number (the table's reduce actions):
//   1 E -> E + T    2 E -> E - T    3 E -> T
//   4 T -> T * F    5 T -> T / F    6 T -> F
//   7 F -> F MOD P  8 F -> P
//   9 P -> U ^ P   10 P -> U
//  11 U -> - R     12 U -> R
//  13 R -> num     14 R -> num %   15 R -> func ( E )   16 R -> func ( E ) %   17 R -> ( E )
enum Nonterminal { ntE, ntT, ntF, ntP, ntU, ntR, NonterminalCount };

struct Production
{
    Nonterminal lhs;
    int length;
};

// Indexed by production number: lhs selects the GotoTable column after a reduction, and length is
// how many stack entries the reduction pops.
constexpr Production Productions[] = {
    {ntE, 0}, // unused: productions are numbered from 1
    {ntE, 3}, {ntE, 3}, {ntE, 1},
    {ntT, 3}, {ntT, 3}, {ntT, 1},
    {ntF, 3}, {ntF, 1},
    {ntP, 3}, {ntP, 1},
    {ntU, 2}, {ntU, 1},
    {ntR, 1}, {ntR, 2}, {ntR, 4}, {ntR, 5}, {ntR, 3},
};

// An action is a shift to state n (1..30), a reduction by production p
// (ReduceBase + p), acceptance, or a token error e (-e).
using Action = int;
constexpr Action ReduceBase = 100;
constexpr Action Accept = 99;
// Reductions are encoded above Accept (99) and shifts to states 1..30 below it, so a single int
// carries every kind of action.
constexpr Action R(int production) { return ReduceBase + production; }
constexpr Action Error(int code) { return -code; }

// One column for each token type from 0 through ttPercent, indexed directly by m_tokenType.
constexpr int TokenCount = ttPercent + 1;
using Row = std::array<Action, TokenCount>;

// Every cell starts as the default action and the listed pairs overwrite their own columns.
constexpr Row MakeRow(Action otherwise, std::initializer_list<std::pair<TokenTypes, Action>> on = {})
{
    Row row{};
    row.fill(otherwise);
    for (const auto &[token, action] : on)
        row[token] = action;
    return row;
}

// States where an operand must come next may start it with a unary minus,
// a number, a function or an opening parenthesis.
constexpr Row OperandRow = MakeRow(Error(TPmMathParser::ErrOperandExpected),
    {{ttMinus, 6}, {ttOParen, 10}, {ttNum, 8}, {ttFunc, 9}});

// Shift and PercentBase recognise states by these numbers, so they must stay in step with the rows
// of ActionTable below.
constexpr int PercentAfterNumber = 18;
constexpr int PercentAfterCall = 30;
constexpr int UnaryMinusState = 6;
// States 11..16 are reached by shifting a binary operator, so an entry in this range marks an
// operator with its left operand just beneath it.
constexpr int FirstOperatorState = 11;
constexpr int LastOperatorState = 16;

// A state with a single reduction reduces whatever comes next; a wrong token
// is then reported by the operand or operator state that the reductions
// lead to, which knows the right error code.
constexpr Row ActionTable[] = {
    /*  0 start       */ OperandRow,
    /*  1 E .         */ MakeRow(Error(TPmMathParser::ErrOperatorExpected), {{ttPlus, 11}, {ttMinus, 12}, {ttEol, Accept}}),
    /*  2 T .         */ MakeRow(R(3), {{ttTimes, 13}, {ttDivide, 14}}),
    /*  3 F .         */ MakeRow(R(6), {{ttModu, 15}}),
    /*  4 P .         */ MakeRow(R(8)),
    /*  5 U .         */ MakeRow(R(10), {{ttExpo, 16}}),
    /*  6 - . R       */ MakeRow(Error(TPmMathParser::ErrOperandExpected), {{ttOParen, 10}, {ttNum, 8}, {ttFunc, 9}}),
    /*  7 R .         */ MakeRow(R(12)),
    /*  8 num .       */ MakeRow(R(13), {{ttPercent, PercentAfterNumber}}),
    /*  9 func . (    */ MakeRow(Error(TPmMathParser::ErrOParenExpected), {{ttOParen, 19}}),
    /* 10 ( . E )     */ OperandRow,
    /* 11 E + . T     */ OperandRow,
    /* 12 E - . T     */ OperandRow,
    /* 13 T * . F     */ OperandRow,
    /* 14 T / . F     */ OperandRow,
    /* 15 F MOD . P   */ OperandRow,
    /* 16 U ^ . P     */ OperandRow,
    /* 17 - R .       */ MakeRow(R(11)),
    /* 18 num % .     */ MakeRow(R(14)),
    /* 19 func ( . E  */ OperandRow,
    /* 20 ( E . )     */ MakeRow(Error(TPmMathParser::ErrOperatorOrCParenExpected), {{ttPlus, 11}, {ttMinus, 12}, {ttCParen, 28}}),
    /* 21 E + T .     */ MakeRow(R(1), {{ttTimes, 13}, {ttDivide, 14}}),
    /* 22 E - T .     */ MakeRow(R(2), {{ttTimes, 13}, {ttDivide, 14}}),
    /* 23 T * F .     */ MakeRow(R(4), {{ttModu, 15}}),
    /* 24 T / F .     */ MakeRow(R(5), {{ttModu, 15}}),
    /* 25 F MOD P .   */ MakeRow(R(7)),
    /* 26 U ^ P .     */ MakeRow(R(9)),
    /* 27 func ( E .  */ MakeRow(Error(TPmMathParser::ErrOperatorOrCParenExpected), {{ttPlus, 11}, {ttMinus, 12}, {ttCParen, 29}}),
    /* 28 ( E ) .     */ MakeRow(R(17)),
    /* 29 func(E) .   */ MakeRow(R(15), {{ttPercent, PercentAfterCall}}),
    /* 30 func(E) % . */ MakeRow(R(16)),
};
constexpr int StateCount = std::size(ActionTable);

using GotoRow = std::array<quint8, NonterminalCount>;
constexpr GotoRow NoGoto{};
// Columns E, T, F, P, U, R.
constexpr GotoRow GotoFromExpressionStart(quint8 e) { return {e, 2, 3, 4, 5, 7}; }

// Rows from 20 on are left zero-initialised like NoGoto, and a zero cell means there is no
// transition, which makes Reduce throw.
constexpr GotoRow GotoTable[StateCount] = {
    GotoFromExpressionStart(1), NoGoto, NoGoto, NoGoto, NoGoto, NoGoto,
    /* 6 */ {0, 0, 0, 0, 0, 17},
    NoGoto, NoGoto, NoGoto,
    /* 10 */ GotoFromExpressionStart(20),
    /* 11 */ {0, 21, 3, 4, 5, 7},
    /* 12 */ {0, 22, 3, 4, 5, 7},
    /* 13 */ {0, 0, 23, 4, 5, 7},
    /* 14 */ {0, 0, 24, 4, 5, 7},
    /* 15 */ {0, 0, 0, 25, 5, 7},
    /* 16 */ {0, 0, 0, 26, 5, 7},
    NoGoto, NoGoto,
    /* 19 */ GotoFromExpressionStart(27),
};

// Arguments beyond these bounds are rejected before calling the math functions, and the failure is
// reported as a math error.
constexpr long double ExpLimit = 11356.0L;
constexpr long double TrigLimit = 9e18L;
constexpr long double RoundLimit = 1e9L;
constexpr long double Int64Limit = 9223372036854775807.0L;

bool IsLetter(QChar c)
{
    // Only ASCII letters count, so any other letter lexes as ttBad.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

constexpr QLatin1String Functions[] = {
    QLatin1String("ABS"), QLatin1String("ATAN"), QLatin1String("COS"), QLatin1String("EXP"),
    QLatin1String("LN"), QLatin1String("ROUND"), QLatin1String("SIN"), QLatin1String("SQRT"),
    QLatin1String("SQR"), QLatin1String("TRUNC"),
};

// The value of a function; false for an argument outside its domain.
bool ApplyFunction(QLatin1String name, long double x, long double &result)
{
    if (name == QLatin1String("ABS"))
        result = std::fabs(x);
    else if (name == QLatin1String("ATAN"))
        result = std::atan(x);
    else if (name == QLatin1String("COS") || name == QLatin1String("SIN")) {
        if (std::fabs(x) > TrigLimit)
            return false;
        result = name == QLatin1String("COS") ? std::cos(x) : std::sin(x);
    } else if (name == QLatin1String("EXP")) {
        if (std::fabs(x) > ExpLimit)
            return false;
        result = std::exp(x);
    } else if (name == QLatin1String("LN")) {
        if (x <= 0)
            return false;
        result = std::log(x);
    } else if (name == QLatin1String("ROUND") || name == QLatin1String("TRUNC")) {
        if (std::fabs(x) > RoundLimit)
            return false;
        // nearbyint uses the current rounding mode; under the default mode ROUND(2.5) gives 2 and
        // TRUNC(-2.7) gives -2.
        result = name == QLatin1String("ROUND") ? std::nearbyint(x) : std::trunc(x);
    } else if (name == QLatin1String("SQRT")) {
        if (x < 0)
            return false;
        result = std::sqrt(x);
    } else if (name == QLatin1String("SQR")) {
        // The bound keeps x * x within LDBL_MAX.
        if (std::fabs(x) > std::sqrt(LDBL_MAX))
            return false;
        result = x * x;
    } else {
        throw Exception(EngineTexts::SParserInvalidReduction);
    }
    return true;
}

// x ^ y is defined for a positive base and a result within the extended range.
bool Power(long double x, long double y, long double &result)
{
    // A base of zero or below fails, so "-2^2" parses as (-2)^2 and stops with a math error.
    if (x <= 0 || std::fabs(y * std::log(x)) > ExpLimit)
        return false;
    result = std::pow(x, y);
    return true;
}

// Both operands rounded half to even; the remainder has the sign of x.
bool Modulo(long double x, long double y, long double &result)
{
    // For example, 7.6 MOD 3 becomes 8 % 3 = 2, and -7 MOD 3 gives -1 because the integer
    // remainder keeps the dividend's sign.
    const long double a = std::nearbyint(x);
    const long double b = std::nearbyint(y);
    if (b == 0 || std::fabs(a) > Int64Limit || std::fabs(b) > Int64Limit)
        return false;
    result = static_cast<long double>(static_cast<qint64>(a) % static_cast<qint64>(b));
    return true;
}

// The value a reduction gives from the values of its right-hand side (and
// for a percent term the value it is taken of); false for an argument
// outside an operation's domain.
bool ReductionValue(int production, const long double *rhs, QLatin1String funcName, long double percentBase,
                    long double &value)
{
    switch (production) {
    case 1: value = rhs[0] + rhs[2]; return true;
    case 2: value = rhs[0] - rhs[2]; return true;
    case 4: value = rhs[0] * rhs[2]; return true;
    case 5:
        // Division by zero returns false instead of producing an infinity.
        value = rhs[2] != 0 ? rhs[0] / rhs[2] : 0;
        return rhs[2] != 0;
    case 7: return Modulo(rhs[0], rhs[2], value);
    case 9: return Power(rhs[0], rhs[2], value);
    case 11: value = -rhs[1]; return true;
    case 3: case 6: case 8: case 10: case 12: case 13:
        value = rhs[0];
        return true;
    case 14:
    case 16: {
        long double term = rhs[0];
        // For production 14 the term is the number itself; for 16 the function is applied to the
        // parenthesised E in rhs[2].
        const bool ok = production == 14 || ApplyFunction(funcName, rhs[2], term);
        // For "200 + 10%" the base is 200 and the term is 10, which gives 20; production 1 then
        // adds them to make 220.
        value = percentBase * term / 100;
        return ok;
    }
    case 15: return ApplyFunction(funcName, rhs[2], value);
    case 17: value = rhs[1]; return true;
    default:
        throw Exception(EngineTexts::SParserInvalidReduction);
    }
}

} // namespace

TPmMathParser::TPmMathParser(QObject *owner)
    : TComponent(owner)
{
}

void TPmMathParser::Parse()
{
    // Positions are 1-based, so this reads m_parseString from its first character.
    m_position = 1;
    Evaluate();
}

bool TPmMathParser::Tokenize(const QString &AText, TPmMathTokens &ATokens)
{
    // The caller's text and position are saved and restored at the end, so tokenizing leaves an
    // expression set up for Parse undisturbed.
    const QString parseString = std::exchange(m_parseString, AText);
    const int position = std::exchange(m_position, 1);
    // While this is set, identifiers are not resolved through m_onGetVar.
    m_tokenizing = true;
    m_tokenError = 0;
    bool usable = true;
    ATokens.clear();
    do {
        NextToken();
        // A lexing error or a ttBad or ttErr token makes the list unusable; that token is still
        // appended as the last one.
        usable = m_tokenError == 0 && m_tokenType != ttBad && m_tokenType != ttErr;
        ATokens.append({m_tokenType, m_currToken.Value, m_currToken.FuncName});
    } while (usable && m_tokenType != ttEol);
    m_tokenizing = false;
    m_tokenError = 0;
    // LexNumber may have set this while lexing, so it is cleared before returning.
    m_mathError = false;
    m_parseString = parseString;
    m_position = position;
    return usable;
}

bool TPmMathParser::ParseTokens(const TPmMathTokens &ATokens)
{
    // With m_nextToken set, NextToken reads from the array; resetting it afterwards sends later
    // parses back to m_parseString.
    m_nextToken = m_firstToken = ATokens.constData();
    Evaluate();
    m_nextToken = m_firstToken = nullptr;
    return !m_parseError;
}

bool TPmMathParser::ParseTokens(const TPmMathTokens &ATokens, TPmMathProgram &AProgram)
{
    AProgram.clear();
    // While m_program is set, Shift and Reduce append a step for each action they take.
    m_program = &AProgram;
    const bool parsed = ParseTokens(ATokens);
    m_program = nullptr;
    if (!parsed)
        AProgram.clear();
    return parsed;
}

bool TPmMathParser::ParseProgram(const TPmMathProgram &AProgram, const TPmMathTokens &ATokens)
{
    // The values of the parser's stack, entry for entry; the first one is
    // the start state's.
    long double values[StackSize] = {0};
    // Index 0 stands for the start entry, so value indexes match m_stack indexes and the recorded
    // PercentBase indexes point at the same operands.
    int top = 1;
    m_parseError = true;
    m_parseValue = 0;
    for (const TPmMathStep &step : AProgram) {
        if (step.Production == 0) {
            values[top++] = ATokens[step.Token].Value;
            continue;
        }
        // Popping the right-hand side leaves &values[top] at its first value, where the result is
        // then written.
        top -= Productions[step.Production].length;
        const long double base = step.PercentBase >= 0 ? values[step.PercentBase] : 0;
        long double value = 0;
        if (!ReductionValue(step.Production, &values[top], step.FuncName, base, value) || !std::isfinite(value))
            return false;
        values[top++] = value;
    }
    // An empty program fails; otherwise the last entry holds the value of the whole expression.
    if (AProgram.isEmpty() || !std::isfinite(values[top - 1]))
        return false;
    m_parseError = false;
    m_parseValue = values[top - 1];
    return true;
}

void TPmMathParser::Evaluate()
{
    m_mathError = false;
    m_tokenError = 0;
    m_stackTop = 0;
    m_parseError = false;
    m_parseValue = 0;

    Push(TokenRec{});
    NextToken();
    Step step = Step::Continue;
    while (step == Step::Continue) {
        // A lexing error or a ttErr token found by NextToken ends the parse before any table
        // lookup.
        if (m_tokenError != 0) {
            StopWithTokenError(m_tokenError);
            break;
        }
        if (m_tokenType == ttErr) {
            StopWithMathError();
            break;
        }
        const quint8 state = m_stack[m_stackTop - 1].State;
        if (state >= StateCount)
            throw Exception(EngineTexts::SParserBadTokenState);
        const Action action = ActionTable[state][m_tokenType];
        // Accept (99) is positive and below ReduceBase, so it is tested first or it would be taken
        // as a shift to state 99.
        if (action == Accept)
            step = Step::Accepted;
        else if (action >= ReduceBase)
            step = Reduce(action - ReduceBase);
        else if (action > 0)
            step = Shift(quint8(action));
        else {
            StopWithTokenError(-action);
            step = Step::Stopped;
        }
    }

    // Only state 1 accepts, and only on ttEol, so on success the top entry holds the value of the
    // whole expression.
    if (step == Step::Accepted && !m_mathError && std::isfinite(m_stack[m_stackTop - 1].Value)) {
        m_parseValue = m_stack[m_stackTop - 1].Value;
    } else {
        m_parseError = true;
        m_parseValue = 0;
    }
}

TPmMathParser::Step TPmMathParser::Shift(quint8 state)
{
    // Before the % is shifted, the term it follows must have an operator with a left operand below
    // it, for example "10%" alone fails with ErrOperatorExpected and "(10%)" fails with
    // ErrOperatorOrCParenExpected.
    if (state == PercentAfterNumber || state == PercentAfterCall) {
        // After a call the stack ends func ( E ), so the func entry sits four places below the
        // top.
        const int term = state == PercentAfterNumber ? m_stackTop - 1 : m_stackTop - 4;
        if (PercentBase(term) < 0) {
            StopWithTokenError(InsideParentheses(term) ? ErrOperatorOrCParenExpected : ErrOperatorExpected);
            return Step::Stopped;
        }
    }
    TokenRec entry = m_currToken;
    entry.State = state;
    if (!Push(entry))
        return Step::Stopped;
    // NextToken has already moved m_nextToken past the current token, hence the -1 in the token
    // index.
    if (m_program)
        m_program->append({0, -1, qint16(m_nextToken - m_firstToken - 1), QLatin1String()});
    NextToken();
    return Step::Continue;
}

TPmMathParser::Step TPmMathParser::Reduce(int production)
{
    if (production < 1 || production >= int(std::size(Productions)))
        throw Exception(EngineTexts::SParserInvalidReduction);
    const int length = Productions[production].length;
    // The right-hand side stays on the stack until its value has been computed and recorded.
    const TokenRec *rhs = &m_stack[m_stackTop - length];
    long double values[5] = {0};
    for (int i = 0; i < length; ++i)
        values[i] = rhs[i].Value;
    const QLatin1String funcName = production == 15 || production == 16 ? rhs[0].FuncName : QLatin1String();
    int percentBase = -1;
    if (production == 14 || production == 16) {
        percentBase = PercentBase(m_stackTop - length);
        if (percentBase < 0)
            throw Exception(EngineTexts::SParserInvalidReduction);
    }
    long double value = 0;
    const bool ok = ReductionValue(production, values, funcName,
                                   percentBase >= 0 ? m_stack[percentBase].Value : 0, value);
    if (!ok || !std::isfinite(value)) {
        StopWithMathError();
        return Step::Stopped;
    }
    // percentBase is recorded as a stack index, which ParseProgram reads back from its parallel
    // values array.
    if (m_program)
        m_program->append({quint8(production), qint8(percentBase), -1, funcName});

    m_stackTop -= length;
    // The goto comes from the state uncovered once the right-hand side is popped.
    const quint8 target = GotoTable[m_stack[m_stackTop - 1].State][Productions[production].lhs];
    if (target == 0)
        throw Exception(EngineTexts::SParserInvalidReduction);
    TokenRec entry;
    entry.State = target;
    entry.Value = value;
    return Push(entry) ? Step::Continue : Step::Stopped;
}

bool TPmMathParser::Push(const TokenRec &entry)
{
    // A full stack stops the parse with ErrStackFull instead of writing past m_stack.
    if (m_stackTop == StackSize) {
        StopWithTokenError(ErrStackFull);
        return false;
    }
    m_stack[m_stackTop++] = entry;
    return true;
}

// In "x op y%" the percent is taken of x, the left operand of the operator
// before the percent term (a unary minus between them is passed over).
int TPmMathParser::PercentBase(int termIndex) const
{
    // For "1 + 200 * 10%" the stack holds 0, E, +, T(200), *, num(10); the entry below the number
    // is the * state, so the base is T, which holds 200.
    int below = termIndex - 1;
    if (below >= 0 && m_stack[below].State == UnaryMinusState)
        --below;
    if (below < 1 || m_stack[below].State < FirstOperatorState || m_stack[below].State > LastOperatorState)
        return -1;
    return below - 1;
}

bool TPmMathParser::InsideParentheses(int below) const
{
    for (int i = 0; i < below; ++i) {
        // States 10 and 19 follow an opening parenthesis, so the error message can also offer ")".
        if (m_stack[i].State == 10 || m_stack[i].State == 19)
            return true;
    }
    return false;
}

void TPmMathParser::StopWithTokenError(int code)
{
    m_tokenError = code;
    // For the syntax codes in this range, m_position steps back over the current token so that it
    // points at the token's start.
    if (code >= ErrOperandExpected && code <= ErrOperatorOrCParenExpected)
        m_position -= m_tokenLen;
    // The callback fires only when the parse reads text, not tokens from an array.
    if (m_onParseError && !m_nextToken)
        m_onParseError(this, code);
}

void TPmMathParser::NextToken()
{
    if (m_nextToken) {
        m_tokenType = m_nextToken->Type;
        m_currToken = TokenRec{0, m_nextToken->Value, m_nextToken->FuncName};
        // The pointer stays on the ttEol entry, so every later call returns ttEol again.
        if (m_tokenType != ttEol)
            ++m_nextToken;
        return;
    }
    const QString &text = m_parseString;
    // Only spaces are skipped; a tab or any other character lexes as ttBad.
    while (m_position <= text.size() && text[m_position - 1] == QLatin1Char(' '))
        ++m_position;
    const int start = m_position;
    m_currToken = TokenRec{};
    if (m_position > text.size()) {
        m_tokenType = ttEol;
    } else {
        const QChar c = text[m_position - 1].toUpper();
        if (IsDigit(c) || c == QLatin1Char('.')) {
            LexNumber();
        } else if (IsLetter(c)) {
            LexIdentifier();
        } else {
            static const QString Operators = QStringLiteral("+-*/^()%!");
            static const TokenTypes OperatorTokens[] = {
                ttPlus, ttMinus, ttTimes, ttDivide, ttExpo, ttOParen, ttCParen, ttPercent, ttErr};
            const qsizetype op = Operators.indexOf(c);
            // '!' maps to ttErr, which stops the parse with a math error; any other unlisted
            // character becomes ttBad.
            m_tokenType = op < 0 ? ttBad : OperatorTokens[op];
            ++m_position;
        }
    }
    // m_tokenLen counts the token's characters without the leading spaces, for StopWithTokenError.
    m_tokenLen = m_position - start;
}

void TPmMathParser::LexNumber()
{
    const QString &text = m_parseString;
    const int start = m_position;
    bool point = false;
    while (m_position <= text.size()) {
        const QChar c = text[m_position - 1];
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (!IsDigit(c))
            break;
        ++m_position;
    }
    // A lone "." is not a number.
    if (m_position - start == 1 && point) {
        m_tokenType = ttBad;
        return;
    }
    // An exponent takes an optional sign and up to four digits; further digits are left for the
    // next token.
    if (m_position <= text.size() && text[m_position - 1].toUpper() == QLatin1Char('E')) {
        ++m_position;
        if (m_position <= text.size() && (text[m_position - 1] == QLatin1Char('+') || text[m_position - 1] == QLatin1Char('-')))
            ++m_position;
        for (int digits = 0; digits < 4 && m_position <= text.size() && IsDigit(text[m_position - 1]); ++digits)
            ++m_position;
    }
    std::string number = text.mid(start - 1, m_position - start).toStdString();
    // ".5" is parsed as "0.5".
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    long double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must convert, so "2E" with no exponent digits fails because from_chars stops
    // before the E.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        m_mathError = true;
        m_tokenError = ErrBadNumber;
        return;
    }
    m_tokenType = ttNum;
    m_currToken.Value = value;
}

void TPmMathParser::LexIdentifier()
{
    const QString &text = m_parseString;
    const int start = m_position;
    while (m_position <= text.size()) {
        const QChar c = text[m_position - 1];
        if (!IsLetter(c) && !IsDigit(c) && c != QLatin1Char('_'))
            break;
        ++m_position;
    }
    const QString name = text.mid(start - 1, m_position - start);
    const QString upper = name.toUpper();
    for (const QLatin1String function : Functions) {
        // The match ignores case, and FuncName stores the table's upper-case entry.
        if (upper == function) {
            m_tokenType = ttFunc;
            m_currToken.FuncName = function;
            return;
        }
    }
    if (upper == QLatin1String("MOD")) {
        m_tokenType = ttModu;
        return;
    }
    if (m_tokenizing) {
        m_tokenType = ttBad;
        return;
    }
    long double value = 0;
    bool found = false;
    // The callback gets the name as typed; with no callback, or when it does not find the name,
    // the token is ttBad.
    if (m_onGetVar)
        m_onGetVar(this, name, value, found);
    m_tokenType = found ? ttNum : ttBad;
    m_currToken.Value = value;
}
