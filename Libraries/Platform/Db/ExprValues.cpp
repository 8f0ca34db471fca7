/*
 * Carries out the expression language's operators on runtime variants. Arithmetic, Negate,
 * Compare, AsCondition and AsText first turn a missing operand into Null or no value. They then
 * sort operands by type and hand numbers to a per-kind helper, where integers, currency and
 * doubles widen in that order. Type clashes, overflow, division by zero and unreadable texts all
 * surface as EExprEvalError. LikeMatch and LikeMatchUpper share one backtracking matcher, and the
 * upper-case variant copies the text only when a per-character shortcut could be wrong.
 */
#include "Db/ExprValues.h"

#include "Db/ExprErrors.h"
#include "Db/ExprTexts.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <algorithm>
#include <vector>

namespace Expr {

namespace {

using Type = Variant::Type;

// Number kinds in the order in which mixed arithmetic widens.
enum class NumberKind { Integer, Currency, Double, None };

// Integer and Int64 share one kind, so a mix of the two stays exact 64-bit integer arithmetic.
NumberKind numberKind(const Variant &value)
{
    switch (value.type()) {
    case Type::Integer:
    case Type::Int64: return NumberKind::Integer;
    case Type::Currency: return NumberKind::Currency;
    case Type::Double: return NumberKind::Double;
    default: return NumberKind::None;
    }
}

QString symbol(ArithmeticOp op)
{
    switch (op) {
    case ArithmeticOp::Add: return QStringLiteral("+");
    case ArithmeticOp::Subtract: return QStringLiteral("-");
    case ArithmeticOp::Multiply: return QStringLiteral("*");
    case ArithmeticOp::Divide: return QStringLiteral("/");
    }
    return QString();
}

[[noreturn]] void mismatch(const Variant &left, const Variant &right, const QString &operation)
{
    throw EExprEvalError(ExprTexts::STypeMismatch.arg(left.TypeName(), right.TypeName(), operation));
}

int sign(double value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

template<typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The compiler builtins report wrap-around instead of letting it happen. For example, INT64_MAX +
// 1 sets overflow and raises SIntOverflow.
Variant integerArithmetic(ArithmeticOp op, qint64 a, qint64 b)
{
    qint64 result = 0;
    bool overflow = false;
    switch (op) {
    case ArithmeticOp::Add: overflow = __builtin_add_overflow(a, b, &result); break;
    case ArithmeticOp::Subtract: overflow = __builtin_sub_overflow(a, b, &result); break;
    case ArithmeticOp::Multiply: overflow = __builtin_mul_overflow(a, b, &result); break;
    // Integer division yields a double, so 7 / 2 gives 3.5. The zero divisor was already refused
    // by Arithmetic.
    case ArithmeticOp::Divide: return double(a) / double(b);
    }
    if (overflow)
        throw EExprEvalError(ExprTexts::SIntOverflow);
    return result;
}

// Currency operations raise EOverflow on their own; it is rethrown as an evaluation error with the
// same message.
Variant currencyArithmetic(ArithmeticOp op, Currency a, Currency b)
{
    try {
        switch (op) {
        case ArithmeticOp::Add: return a + b;
        case ArithmeticOp::Subtract: return a - b;
        case ArithmeticOp::Multiply: return a * b;
        case ArithmeticOp::Divide: return a / b;
        }
    } catch (const EOverflow &error) {
        throw EExprEvalError(error.Message());
    }
    return Variant();
}

Variant doubleArithmetic(ArithmeticOp op, double a, double b)
{
    switch (op) {
    case ArithmeticOp::Add: return a + b;
    case ArithmeticOp::Subtract: return a - b;
    case ArithmeticOp::Multiply: return a * b;
    case ArithmeticOp::Divide: return a / b;
    }
    return Variant();
}

// A date moves by a number of days; two dates subtract to days.
Variant dateArithmetic(ArithmeticOp op, const Variant &left, const Variant &right)
{
    const bool leftDate = left.type() == Type::DateTime;
    const bool rightDate = right.type() == Type::DateTime;
    // When neither side is a date this is never reached. other is the operand that is not known to
    // be a date; when both are dates it is right.
    const Variant &other = leftDate ? right : left;
    if (op == ArithmeticOp::Subtract && leftDate && rightDate)
        return left.ToDateTime().Value - right.ToDateTime().Value;
    const bool byDays = numberKind(other) != NumberKind::None;
    // date + days and days + date both move the date, so {2024-01-10} + 5 is five days later. A
    // number minus a date is refused below.
    if (byDays && op == ArithmeticOp::Add)
        return TDateTime((leftDate ? left : right).ToDateTime().Value + other.ToDouble());
    if (byDays && op == ArithmeticOp::Subtract && leftDate)
        return TDateTime(left.ToDateTime().Value - right.ToDouble());
    mismatch(left, right, symbol(op));
}

bool isZero(const Variant &value)
{
    // Currency is tested exactly; any other number goes through double, so a divisor of 0.0 raises
    // instead of giving infinity.
    return numberKind(value) == NumberKind::Currency ? value.ToCurrency().IsZero() : value.ToDouble() == 0;
}

TDateTime textAsDate(const QString &text)
{
    // A filter compares every record with the same date text, such as the
    // day of a validity filter: the last text read is not read again.
    thread_local QString lastText;
    thread_local TDateTime lastDate;
    // A null lastText means nothing is cached yet. A failed read leaves both thread_local values
    // as they were, because lastText changes only after a successful conversion.
    if (!lastText.isNull() && text == lastText)
        return lastDate;
    try {
        lastDate = Variant(text).ToDateTime();
    } catch (const EVariantError &) {
        throw EExprEvalError(RtlTexts::SInvalidDate.arg(text));
    }
    // A null text is cached as empty, so the cache counts as filled. QString compares null equal
    // to empty on the next call.
    lastText = text.isNull() ? QStringLiteral("") : text;
    return lastDate;
}

double textAsNumber(const QString &text)
{
    double value = 0;
    if (!TryTextToNumber(text, value))
        throw EExprEvalError(RtlTexts::SInvalidFloat.arg(text));
    return value;
}

// Each side becomes a day count. Text is read as a date, and a date or number is taken as its
// double value. Anything else is refused under the operator name "=", whatever the actual
// comparison.
std::optional<int> compareWithDate(const Variant &left, const Variant &right)
{
    const auto asDays = [&](const Variant &value) {
        if (value.type() == Type::String)
            return textAsDate(value.ToString()).Value;
        if (value.type() != Type::DateTime && numberKind(value) == NumberKind::None)
            mismatch(left, right, QStringLiteral("="));
        return value.ToDouble();
    };
    return sign(asDays(left) - asDays(right));
}

std::optional<int> compareNumbers(const Variant &left, const Variant &right)
{
    const NumberKind kl = numberKind(left);
    const NumberKind kr = numberKind(right);
    // Two integers compare exactly as int64. Integer against currency compares as currency. Only
    // when a double is involved does the difference's sign decide.
    if (kl == NumberKind::Integer && kr == NumberKind::Integer)
        return threeWay(left.ToInt64(), right.ToInt64());
    if (kl != NumberKind::Double && kr != NumberKind::Double)
        return threeWay(left.ToCurrency(), right.ToCurrency());
    return sign(left.ToDouble() - right.ToDouble());
}

} // namespace

bool IsMissing(const Variant &value)
{
    return value.IsEmptyOrNull();
}

Variant Arithmetic(ArithmeticOp op, const Variant &left, const Variant &right)
{
    // Checks run in this order: missing, text concatenation, dates, number kinds, zero divisor. So
    // 'a' + 1 ends in mismatch, and null / 0 gives Null rather than a division error.
    if (IsMissing(left) || IsMissing(right))
        return Variant::Null();
    if (op == ArithmeticOp::Add && left.type() == Type::String && right.type() == Type::String)
        return left.ToString() + right.ToString();
    if (left.type() == Type::DateTime || right.type() == Type::DateTime)
        return dateArithmetic(op, left, right);
    const NumberKind kl = numberKind(left);
    const NumberKind kr = numberKind(right);
    if (kl == NumberKind::None || kr == NumberKind::None)
        mismatch(left, right, symbol(op));
    if (op == ArithmeticOp::Divide && isZero(right))
        throw EExprEvalError(ExprTexts::SDivByZero);
    // The wider kind wins. Integer and Currency go to currency arithmetic, and anything with a
    // Double goes to doubles. None cannot reach here.
    switch (std::max(kl, kr)) {
    case NumberKind::Integer: return integerArithmetic(op, left.ToInt64(), right.ToInt64());
    case NumberKind::Currency: return currencyArithmetic(op, left.ToCurrency(), right.ToCurrency());
    default: return doubleArithmetic(op, left.ToDouble(), right.ToDouble());
    }
}

Variant Negate(const Variant &value)
{
    if (IsMissing(value))
        return Variant::Null();
    switch (numberKind(value)) {
    // Goes through subtraction from zero so that negating INT64_MIN raises the overflow error.
    case NumberKind::Integer: return integerArithmetic(ArithmeticOp::Subtract, 0, value.ToInt64());
    case NumberKind::Currency: return currencyArithmetic(ArithmeticOp::Subtract, Currency(), value.ToCurrency());
    case NumberKind::Double: return -value.ToDouble();
    case NumberKind::None: break;
    }
    throw EExprEvalError(ExprTexts::SWrongOperand.arg(QStringLiteral("-"), value.TypeName()));
}

std::optional<int> Compare(const Variant &left, const Variant &right, Qt::CaseSensitivity textCase)
{
    if (IsMissing(left) || IsMissing(right))
        return std::nullopt;
    const Type tl = left.type();
    const Type tr = right.type();
    // Text against text compares in the requested case mode. Text against a number or date is read
    // as that number or date further down instead.
    if (tl == Type::String && tr == Type::String)
        return sign(QString::compare(left.ToString(), right.ToString(), textCase));
    if (tl == Type::Bytes || tr == Type::Bytes)
        mismatch(left, right, QStringLiteral("="));
    // A Boolean compares only with another Boolean, with false below true. Boolean against text or
    // a number is refused.
    if (tl == Type::Boolean || tr == Type::Boolean) {
        if (tl != tr)
            mismatch(left, right, QStringLiteral("="));
        return threeWay(int(left.ToBool()), int(right.ToBool()));
    }
    if (tl == Type::DateTime || tr == Type::DateTime)
        return compareWithDate(left, right);
    // Only one side can be text here, because text-with-text returned earlier. That side must read
    // as a number, so '12' against 3 gives 1.
    if (tl == Type::String)
        return sign(textAsNumber(left.ToString()) - right.ToDouble());
    if (tr == Type::String)
        return sign(left.ToDouble() - textAsNumber(right.ToString()));
    return compareNumbers(left, right);
}

std::optional<bool> AsCondition(const Variant &value, const QString &operation)
{
    if (IsMissing(value))
        return std::nullopt;
    if (value.type() != Type::Boolean)
        throw EExprEvalError(ExprTexts::SWrongOperand.arg(operation, value.TypeName()));
    return value.ToBool();
}

QString AsText(const Variant &value, const QString &operation)
{
    // Bytes are refused; every other type, including Boolean and dates, is turned into text by
    // Variant::ToString.
    if (value.type() == Type::Bytes)
        throw EExprEvalError(ExprTexts::SWrongOperand.arg(operation, value.TypeName()));
    return value.ToString();
}

namespace {

// AMap: what the pattern sees of a character of the text.
template <class Map>
bool likeMatch(QStringView text, QStringView pattern, Qt::CaseSensitivity textCase, Map AMap)
{
    const auto same = [textCase](QChar a, QChar b) {
        return textCase == Qt::CaseSensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
    };
    // Greedy matching with one backtrack point: each new '%' replaces the last. Text "abc" against
    // "a%c" matches a, records '%' at text 1, fails c against b, retries from text 2 and matches
    // c. Only text characters pass through AMap; pattern characters are used as written.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starPattern = -1; // the pattern after the last '%' seen
    qsizetype starText = 0;     // where that '%' currently stops in the text
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('%')) {
            starPattern = ++p;
            starText = t;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('_') || same(pattern[p], AMap(text[t])))) {
            ++p;
            ++t;
        } else if (starPattern >= 0) {
            p = starPattern;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Trailing '%' match the empty rest of the text, so "ab" matches "ab%%".
    while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

// The characters whose upper case is not their simple upper-case mapping
// (one that becomes several, as "ß" becomes "SS"), and the surrogates.
const std::vector<bool> &UpperSpecial()
{
    // Built once, on first use, over all 65536 UTF-16 units. A surrogate is marked because
    // QChar::toUpper on half of a pair cannot upper-case the full character.
    static const std::vector<bool> special = [] {
        std::vector<bool> table(0x10000);
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            const QChar c{char16_t(unit)};
            const QString upper = QString(c).toUpper();
            table[unit] = c.isSurrogate() || upper.size() != 1 || upper[0] != c.toUpper();
        }
        return table;
    }();
    return special;
}

} // namespace

bool LikeMatch(QStringView text, QStringView pattern, Qt::CaseSensitivity textCase)
{
    return likeMatch(text, pattern, textCase, [](QChar c) { return c; });
}

bool LikeMatchUpper(QStringView text, QStringView pattern, Qt::CaseSensitivity textCase)
{
    const std::vector<bool> &special = UpperSpecial();
    // One marked character sends the whole text through QString::toUpper, and LikeMatch then
    // compares that copy with the identity map.
    if (std::any_of(text.begin(), text.end(), [&special](QChar c) { return special[c.unicode()]; }))
        return LikeMatch(text.toString().toUpper(), pattern, textCase);
    return likeMatch(text, pattern, textCase, [](QChar c) { return c.toUpper(); });
}

bool TryTextToNumber(const QString &text, double &value)
{
    QString normalized = text;
    // Both separators reach TryStrToFloat as ',', so "1.5" and "1,5" are read alike.
    normalized.replace(QLatin1Char('.'), QLatin1Char(','));
    return TryStrToFloat(normalized, value);
}

} // namespace Expr
