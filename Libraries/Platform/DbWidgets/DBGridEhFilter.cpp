/*
 * Turns a text typed into a filter-row cell into a filter-language condition for the column's
 * field, or into an error message. STFilterCondition first checks the text and the field. It then
 * splits off a leading comparison operator and hands the operator and value to a builder chosen by
 * the field's type: text, number, date/time or logical. Each builder puts the typed value into the
 * expression only as a quoted text, a number it formatted itself, or true/false, and returns
 * Refused with a message when the value does not parse.
 */
#include "DbWidgets/DBGridEhFilter.h"

#include "Db/Field.h"
#include "DbWidgets/DbWidgetsTexts.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <QStringList>

#include <cmath>

namespace {

// Longer operators first, so that "<=" is not read as "<".
const QStringList FilterOperators{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                  QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">")};

// The words the filter language reads as its own rather than as names.
const QStringList FilterWords{QStringLiteral("and"),  QStringLiteral("or"),   QStringLiteral("not"),
                              QStringLiteral("like"), QStringLiteral("in"),   QStringLiteral("is"),
                              QStringLiteral("null"), QStringLiteral("true"), QStringLiteral("false"),
                              QStringLiteral("between")};

// The comparison operator typed ahead of the value (empty when none) and the rest of the text,
// both trimmed.
struct TTypedValue
{
    QString Operator;
    QString Value;
};

// Tries the operators in list order, so "<=5" matches "<=" before "<" can and gives {"<=", "5"}; a
// text starting with no operator gives an empty Operator and the whole trimmed text.
TTypedValue SplitOperator(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &op : FilterOperators) {
        if (trimmed.startsWith(op))
            return {op, trimmed.mid(op.size()).trimmed()};
    }
    return {QString(), trimmed};
}

TSTFilterCondition Refused(const QString &error)
{
    return {QString(), error};
}

TSTFilterCondition Condition(const QString &expression)
{
    return {expression, QString()};
}

// Seventeen significant digits in 'g' form give back the same double when read, so the condition
// compares against the exact parsed value; 0.1 becomes "0.10000000000000001".
QString NumberLiteral(double value)
{
    return QString::number(value, 'g', 17);
}

// Without an operator this is a case-insensitive substring test: typing ab for field Name gives
// locate(upper('ab'), upper(Name)) > 0; with an operator both sides are upper-cased before
// comparing.
TSTFilterCondition TextCondition(const QString &name, const TTypedValue &typed)
{
    const QString literal = QuotedStr(typed.Value);
    if (typed.Operator.isEmpty())
        return Condition(QStringLiteral("locate(upper(%1), upper(%2)) > 0").arg(literal, name));
    return Condition(QStringLiteral("upper(%1) %2 upper(%3)").arg(name, typed.Operator, literal));
}

TSTFilterCondition NumberCondition(const QString &name, const TTypedValue &typed)
{
    QString normalized = typed.Value;
    // Spaces and no-break spaces are dropped and each '.' becomes ',' before parsing, so "1 234.5"
    // and "1234,5" both reach TryStrToFloat as "1234,5".
    normalized.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).replace(QLatin1Char('.'), QLatin1Char(','));
    double number = 0;
    // Infinite and NaN results are refused as well as text that does not parse, since neither
    // makes a number literal.
    if (!TryStrToFloat(normalized, number) || !std::isfinite(number))
        return Refused(RtlTexts::SInvalidFloat.arg(typed.Value));
    const QString op = typed.Operator.isEmpty() ? QStringLiteral("=") : typed.Operator;
    return Condition(QStringLiteral("%1 %2 %3").arg(name, op, NumberLiteral(number)));
}

// A date without a time of day stands for the whole day: from its
// midnight up to the next one.
TSTFilterCondition DateCondition(const ::Field &field, const QString &name, const TTypedValue &typed)
{
    TDateTime when;
    if (!TryStrToDateTime(typed.Value, when))
        return Refused((field.DataType() == ftDate ? RtlTexts::SInvalidDate : RtlTexts::SInvalidDateTime)
                           .arg(typed.Value));
    const QString op = typed.Operator.isEmpty() ? QStringLiteral("=") : typed.Operator;
    // A value with no fractional part is a midnight and stands for its whole day; a time field
    // never does, so "00:00" compares as an exact moment. For a day value d, "=" gives (F >= d and
    // F < d+1) and "<>" the opposite.
    const bool wholeDay = field.DataType() != ftTime && when.Value == std::floor(when.Value);
    if (!wholeDay)
        return Condition(QStringLiteral("%1 %2 %3").arg(name, op, NumberLiteral(when.Value)));
    const QString from = NumberLiteral(when.Value);
    const QString to = NumberLiteral(when.Value + 1);
    if (op == QLatin1String("="))
        return Condition(QStringLiteral("(%1 >= %2 and %1 < %3)").arg(name, from, to));
    if (op == QLatin1String("<>"))
        return Condition(QStringLiteral("(%1 < %2 or %1 >= %3)").arg(name, from, to));
    // "< day" and ">= day" both fall at the day's first midnight, so a plain comparison with it is
    // already right.
    if (op == QLatin1String("<") || op == QLatin1String(">="))
        return Condition(QStringLiteral("%1 %2 %3").arg(name, op, from));
    // After the day, respectively up to its end: measured from the next midnight.
    return Condition(QStringLiteral("%1 %2 %3").arg(name, op == QLatin1String(">") ? QStringLiteral(">=")
                                                                                   : QStringLiteral("<"), to));
}

TSTFilterCondition BooleanCondition(const QString &name, const TTypedValue &typed)
{
    bool value = false;
    // Logical values allow only equality and inequality; "<Tak" is refused with the operator shown
    // in the message.
    const bool equality = typed.Operator.isEmpty() || typed.Operator == QLatin1String("=")
                          || typed.Operator == QLatin1String("<>");
    if (!equality || !TryStrToBool(typed.Value, value))
        return Refused(RtlTexts::SInvalidBoolean.arg(typed.Operator + typed.Value));
    const QString op = typed.Operator.isEmpty() ? QStringLiteral("=") : typed.Operator;
    return Condition(QStringLiteral("%1 %2 %3").arg(name, op, value ? QStringLiteral("true") : QStringLiteral("false")));
}

// The name goes into the expression unquoted, so it must start with a letter or underscore, hold
// only letters, digits and underscores, and not be a filter word in any case: "Order_No" passes,
// "2nd", "Net Price" and "Null" do not.
bool PlainName(const QString &name)
{
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == QLatin1Char('_')))
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    }
    return !FilterWords.contains(name, Qt::CaseInsensitive);
}

bool FilterableType(TFieldType type)
{
    return IsStringType(type) || IsNumericType(type) || IsDateTimeType(type) || type == ftBoolean;
}

} // namespace

bool STFilterFieldUsable(const ::Field &field)
{
    return FilterableType(field.DataType()) && PlainName(field.FieldName());
}

TSTFilterCondition STFilterCondition(const ::Field &field, const QString &text)
{
    // Blank text yields both members empty: no condition and no error.
    if (text.trimmed().isEmpty())
        return {};
    if (!STFilterFieldUsable(field))
        return Refused(DbWidgetsTexts::SFilterNotFilterable.arg(field.DisplayLabel()));
    const TTypedValue typed = SplitOperator(text);
    // An operator alone, such as ">=", is refused with that operator named.
    if (typed.Value.isEmpty())
        return Refused(DbWidgetsTexts::SFilterNoValue.arg(typed.Operator));
    const TFieldType type = field.DataType();
    if (IsStringType(type))
        return TextCondition(field.FieldName(), typed);
    if (IsNumericType(type))
        return NumberCondition(field.FieldName(), typed);
    if (IsDateTimeType(type))
        return DateCondition(field, field.FieldName(), typed);
    // Any type reaching here is Boolean, since STFilterFieldUsable admitted only string, numeric,
    // date/time and Boolean types.
    return BooleanCondition(field.FieldName(), typed);
}
