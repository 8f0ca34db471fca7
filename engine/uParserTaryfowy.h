#pragma once

#include "engine/PmMathParser.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace Waluty {
Q_NAMESPACE

// The currency of a charge; symbols "PLN" and "EUR" in this order.
enum TWaluta { wlPLN, wlEUR };
Q_ENUM_NS(TWaluta)

} // namespace Waluty

using Waluty::TWaluta;
using enum Waluty::TWaluta;

// Evaluates a discount or surcharge formula relative to a base amount: the
// text parsed is the base value, the base operator (unless the formula starts
// with one) and the formula, so "-15%" on 1000 gives 850. A formula that
// cannot be evaluated never raises: ParseError is set, ParseValue is 0 and
// ErrorMessage says why (it stays empty for an arithmetic error). A formula
// longer than an expression may be (Expr::MaxLength) is not read.
class TParserTaryfowy : public TPmMathParser
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TParserTaryfowy(QObject *owner = nullptr);

    const QString &BaseOperator() const { return m_baseOperator; }
    void SetBaseOperator(const QString &value);
    long double BaseValue() const { return m_baseValue; }
    void SetBaseValue(long double value) { m_baseValue = value; }
    const QString &ErrorMessage() const { return m_errorMessage; }

    // ParseString holds the formula before and after the call.
    void Parse() override;

private:
    // What follows the base value's text, as tokens; none when it cannot be
    // read apart from that text. With the parse of the whole once it has
    // parsed, for a base value without and with a minus.
    struct TPreparedFormula
    {
        bool Usable = false;
        TPmMathTokens Tokens;
        TPmMathProgram Programs[2];
    };

    void HandleParseError(int parseError);
    bool ParsePrepared(const QString &formula);
    TPreparedFormula &Prepared(const QString &formula);
    QString FormulaText(const QString &formula) const;

    QString m_baseOperator = QStringLiteral("+");
    // A calculation evaluates the same few formulas for every position.
    QHash<QString, TPreparedFormula> m_prepared;
    TPmMathTokens m_tokens;
    long double m_baseValue = 0;
    QString m_errorMessage;
};

// The index of a rate unit, of a contract-condition relation; raise Exception
// for an unknown text.
int RateUnitFromText(const QString &text);
int RelationFromText(const QString &text);
QString CurrencySymbol(TWaluta waluta);
TWaluta CurrencyFromSymbol(const QString &symbol);
