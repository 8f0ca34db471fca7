#include "engine/uParserTaryfowy.h"

#include "engine/EngineTexts.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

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

void TParserTaryfowy::Parse()
{
    m_errorMessage.clear();
    const QString formula = ParseString();
    QString text = FloatToStr(double(m_baseValue));
    static const QString OwnOperators = QStringLiteral("+-*/");
    if (formula.isEmpty() || !OwnOperators.contains(formula[0]))
        text += m_baseOperator;
    text += formula;
    text.replace(DecimalSeparator, QLatin1Char('.'));
    SetParseString(text);
    TPmMathParser::Parse();
    SetParseString(formula);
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
