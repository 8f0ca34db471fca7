#pragma once

#include "Db/ExprAst.h"

namespace Expr {

// Builds the tree of an expression. Keywords and function names ignore
// case. Raises EExprSyntaxError (with the position) for a text that is no
// expression and EExprPrepareError for a call of an unknown function or
// with the wrong number of arguments.
NodePtr Parse(const QString &expression);

} // namespace Expr
