#include "Db/ExprErrors.h"

#include "Db/ExprTexts.h"

namespace Expr {

QString QuotedText(const QString &text)
{
    constexpr qsizetype MaxQuoted = 100;
    return text.size() > MaxQuoted ? text.left(MaxQuoted) + QStringLiteral("…") : text;
}

EExprSyntaxError::EExprSyntaxError(const QString &expression, int position, const QString &detail)
    : EExprError(ExprTexts::SSyntaxError.arg(QuotedText(expression)).arg(position).arg(detail))
    , m_position(position)
{
}

} // namespace Expr
