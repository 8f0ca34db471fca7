#pragma once

#include "Rtl/Variant.h"

#include <optional>

// The value rules of the expression language: how operators treat the
// runtime's variants. A missing operand (Null or Unassigned) gives Null;
// operands that the operator cannot take raise EExprEvalError.
namespace Expr {

enum class ArithmeticOp { Add, Subtract, Multiply, Divide };

bool IsMissing(const Variant &value);

Variant Arithmetic(ArithmeticOp op, const Variant &left, const Variant &right);
Variant Negate(const Variant &value);

// -1, 0 or 1; no value when either side is missing. Text compares with text
// (in the given case mode), numbers with numbers, dates with dates or with
// text that reads as a date, numbers with text that reads as a number.
std::optional<int> Compare(const Variant &left, const Variant &right, Qt::CaseSensitivity textCase);

// Boolean or missing; anything else raises EExprEvalError naming the operation.
std::optional<bool> AsCondition(const Variant &value, const QString &operation);

// The text of a non-missing scalar for the text operations (like, upper ...).
QString AsText(const Variant &value, const QString &operation);

// SQL pattern matching: '%' any run of characters, '_' one character.
bool LikeMatch(QStringView text, QStringView pattern, Qt::CaseSensitivity textCase);
// LikeMatch of the text in upper case, without making the upper-case copy
// when every character of the text has an upper case of one character.
bool LikeMatchUpper(QStringView text, QStringView pattern, Qt::CaseSensitivity textCase);

// A number written with "." or "," as decimal separator.
bool TryTextToNumber(const QString &text, double &value);

} // namespace Expr
