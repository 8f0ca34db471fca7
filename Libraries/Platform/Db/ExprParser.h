#pragma once

#include "Db/ExprAst.h"
#include "Db/ExprFunctions.h"

namespace Expr {

// Builds the tree of an expression. Keywords and function names ignore
// case. Raises EExprSyntaxError (with the position) for a text that is no
// expression and EExprPrepareError for a call of an unknown function or
// with the wrong number of arguments. Calls are looked up in functions.
NodePtr Parse(const QString &expression, const FunctionLookup &functions = FunctionRegistry::Instance());

} // namespace Expr
