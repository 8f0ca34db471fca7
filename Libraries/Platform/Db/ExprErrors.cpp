/*
 * Builds the syntax error's message from the quoted expression, the position and the detail, and
 * keeps the position.
 */
#include "Db/ExprErrors.h"

#include "Db/ExprTexts.h"

namespace Expr {

EExprSyntaxError::EExprSyntaxError(const QString &expression, int position, const QString &detail)
    : EExprError(ExprTexts::SSyntaxError.arg(QuotedText(expression)).arg(position).arg(detail))
    , m_position(position)
{
}

} // namespace Expr
