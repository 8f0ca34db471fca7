#pragma once

#include "Db/ExprAst.h"
#include "Db/ExprFunctions.h"

namespace Expr {

// Longer than any filter or condition, and than any chain of terms the
// tree's depth allows: a longer text is refused before it is read (a
// million terms took seconds and hundreds of megabytes to reach the depth).
inline constexpr int MaxLength = 65536;

// Builds the tree of an expression. Keywords and function names ignore
// case. Raises EExprSyntaxError (with the position) for a text that is no
// expression and EExprPrepareError for a call of an unknown function or
// with the wrong number of arguments. Calls are looked up in functions.
NodePtr Parse(const QString &expression, const FunctionLookup &functions = FunctionRegistry::Instance());

} // namespace Expr
