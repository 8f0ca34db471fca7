#include "engine/uParserTaryfowy.h"

#include "engine/EngineTexts.h"
#include "Db/ExprParser.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

const QChar DecimalSeparator = QLatin1Char(',');

QChar AsciiLower(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}

bool SameTextAscii(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

qsizetype IndexOfText(const QStringList &texts, const QString &text)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The tokens of the base value's text when it is an amount of at most four
// decimals below 10^11: that text (15 significant digits) is then the
// decimal amount itself, which the lexer reads as the extended value
// nearest to it. False for any other value.
bool AmountTokens(double value, TPmMathTokens &tokens)
{
    constexpr double Limit = 1e11;
    constexpr qint64 Scale = 10000;
    if (!(std::fabs(value) < Limit))
        return false;
    const qint64 scaled = std::llround(value * Scale);
    if (double(scaled) / Scale != value)
        return false;
    if (scaled < 0)
        tokens.append(TPmMathToken{ttMinus, 0, QLatin1String()});
    tokens.append(TPmMathToken{ttNum, static_cast<long double>(std::llabs(scaled)) / Scale, QLatin1String()});
    return true;
}

// Whether a text read after a number starts a token of its own.
bool StartsOwnToken(const QString &text)
{
    return text.isEmpty() || !(text[0].isLetterOrNumber() || text[0] == QLatin1Char('.'));
}

constexpr qsizetype PreparedLimit = 64;

} // namespace

TParserTaryfowy::TParserTaryfowy(QObject *owner)
    : TPmMathParser(owner)
{
    SetOnParseError([this](QObject *, int parseError) { HandleParseError(parseError); });
    // No variables exist in a formula: an identifier that is not a function
    // is remembered for the error message.
    SetOnGetVar([this](QObject *, const QString &varName, long double &, bool &found) {
        m_errorMessage = varName;
        found = false;
    });
}

void TParserTaryfowy::SetBaseOperator(const QString &value)
{
    if (value == m_baseOperator)
        return;
    m_baseOperator = value;
    m_prepared.clear();
}

void TParserTaryfowy::Parse()
{
    m_errorMessage.clear();
    const QString formula = ParseString();
    // As long as an expression may be: a formula of a million terms took
    // seconds and hundreds of megabytes to read, three million all memory.
    if (formula.size() > Expr::MaxLength) {
        Refuse();
        m_errorMessage = EngineTexts::SParserFormulaZaDluga.arg(Expr::MaxLength);
        return;
    }
    if (ParsePrepared(formula))
        return;
    QString text = FloatToStr(double(m_baseValue)) + FormulaText(formula);
    text.replace(DecimalSeparator, QLatin1Char('.'));
    SetParseString(text);
    TPmMathParser::Parse();
    SetParseString(formula);
}

// The text after the base value: its operator unless the formula starts
// with one of its own, then the formula.
QString TParserTaryfowy::FormulaText(const QString &formula) const
{
    static const QString OwnOperators = QStringLiteral("+-*/");
    const bool ownOperator = !formula.isEmpty() && OwnOperators.contains(formula[0]);
    return ownOperator ? formula : m_baseOperator + formula;
}

// The tokens the text of Parse would give, without the text: those of the
// base value, then those of the formula, read once. A failure is parsed
// again as text, for its message.
bool TParserTaryfowy::ParsePrepared(const QString &formula)
{
    TPreparedFormula &prepared = Prepared(formula);
    m_tokens.clear();
    if (!prepared.Usable || !AmountTokens(double(m_baseValue), m_tokens))
        return false;
    m_tokens += prepared.Tokens;
    TPmMathProgram &program = prepared.Programs[m_tokens.first().Type == ttMinus];
    return program.isEmpty() ? ParseTokens(m_tokens, program) : ParseProgram(program, m_tokens);
}

TParserTaryfowy::TPreparedFormula &TParserTaryfowy::Prepared(const QString &formula)
{
    const auto found = m_prepared.find(formula);
    if (found != m_prepared.end())
        return *found;
    if (m_prepared.size() >= PreparedLimit)
        m_prepared.clear();
    TPreparedFormula prepared;
    QString text = FormulaText(formula);
    text.replace(DecimalSeparator, QLatin1Char('.'));
    prepared.Usable = StartsOwnToken(text) && Tokenize(text, prepared.Tokens);
    return *m_prepared.insert(formula, prepared);
}

void TParserTaryfowy::HandleParseError(int parseError)
{
    if (parseError == ErrOperandExpected) {
        m_errorMessage = EngineTexts::SParserNieprawidloweWyrazenie + m_errorMessage;
    } else if (parseError == ErrOperatorExpected) {
        const QString &text = ParseString();
        const QString character = Position() >= 1 && Position() <= text.size() ? QString(text[Position() - 1]) : QString();
        m_errorMessage = EngineTexts::SParserNieprawidlowyZnak + character;
    } else {
        m_errorMessage = EngineTexts::SParserBladWFormule;
    }
}

int RateUnitFromText(const QString &text)
{
    const qsizetype index = IndexOfText(EngineTexts::SJednostkiStawek, text);
    if (index < 0)
        throw Exception(EngineTexts::SJednostkaStawkiNieznana.arg(text));
    return int(index);
}

int RelationFromText(const QString &text)
{
    for (qsizetype i = 0; i < EngineTexts::SRelacje.size(); ++i) {
        if (SameTextAscii(EngineTexts::SRelacje[i], text))
            return int(i);
    }
    throw Exception(EngineTexts::SRelacjaNieznana.arg(text));
}

QString CurrencySymbol(TWaluta waluta)
{
    return EngineTexts::SWalutySymbole.at(waluta);
}

TWaluta CurrencyFromSymbol(const QString &symbol)
{
    const qsizetype index = IndexOfText(EngineTexts::SWalutySymbole, symbol);
    if (index < 0)
        throw Exception(EngineTexts::SWalutaNieznana.arg(symbol));
    return TWaluta(index);
}
