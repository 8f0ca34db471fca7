#pragma once

#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

namespace Expr {

// Every failure of the expression engine: syntax, names, types, values.
PM_DECLARE_EXCEPTION(EExprError, Exception);

// A text that is no expression; knows where the parser stopped (1-based).
class EExprSyntaxError : public EExprError
{
public:
    EExprSyntaxError(const QString &expression, int position, const QString &detail);
    QString ClassName() const override { return QStringLiteral("EExprSyntaxError"); }
    int Position() const { return m_position; }

private:
    int m_position;
};

// A name that the data source does not know, or a function call that does
// not fit the function.
PM_DECLARE_EXCEPTION(EExprPrepareError, EExprError);

// A value of the wrong type or a failed operation while evaluating.
PM_DECLARE_EXCEPTION(EExprEvalError, EExprError);

} // namespace Expr
