#include "Rtl/Variant.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <cmath>

Variant Variant::Null()
{
    // Null is a stored value, so it stays distinct from a default Variant, which is Unassigned.
    return Variant(QVariant::fromValue(VariantNull()));
}

Variant Variant::FromQVariant(const QVariant &value)
{
    if (!value.isValid())
        return Variant();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return Variant(value);
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // The narrower integer types become Integer, so type() never has to list them.
        return Variant(value.toInt());
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // The long types and unsigned 64-bit values are kept as Int64.
        return Variant(value.toLongLong());
    case QMetaType::Float:
        return Variant(value.toDouble());
    case QMetaType::QDate:
        return Variant(TDateTime::FromDate(value.toDate()));
    case QMetaType::QDateTime:
        return Variant(TDateTime::FromDateTime(value.toDateTime()));
    case QMetaType::QTime:
        return Variant(TDateTime::FromTime(value.toTime()));
    default:
        break;
    }
    // Custom types have no fixed id, so they are compared by metatype after the switch; a nested
    // Variant is unwrapped.
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Variant>())
        return value.value<Variant>();
    if (type == QMetaType::fromType<VariantNull>() || type == QMetaType::fromType<::Currency>()
        || type == QMetaType::fromType<TDateTime>())
        return Variant(value);
    // TDate and TTime become TDateTime, keeping type() to one date kind.
    if (type == QMetaType::fromType<TDate>())
        return Variant(TDateTime(value.value<TDate>()));
    if (type == QMetaType::fromType<TTime>())
        return Variant(TDateTime(value.value<TTime>()));
    throw EVariantTypeCastError(RtlTexts::SVarTypeCouldNotConvert.arg(QString::fromLatin1(type.name()), QStringLiteral("Variant")));
}

Variant::Type Variant::type() const
{
    if (!m_data.isValid())
        return Type::Unassigned;
    switch (m_data.metaType().id()) {
    case QMetaType::Bool: return Type::Boolean;
    case QMetaType::Int: return Type::Integer;
    case QMetaType::LongLong: return Type::Int64;
    case QMetaType::Double: return Type::Double;
    case QMetaType::QString: return Type::String;
    case QMetaType::QByteArray: return Type::Bytes;
    default: break;
    }
    if (m_data.metaType() == QMetaType::fromType<::Currency>())
        return Type::Currency;
    if (m_data.metaType() == QMetaType::fromType<TDateTime>())
        return Type::DateTime;
    // Any other metatype, VariantNull included, reads as Null.
    return Type::Null;
}

QString Variant::TypeName() const
{
    switch (type()) {
    case Type::Unassigned: return QStringLiteral("Empty");
    case Type::Null: return QStringLiteral("Null");
    case Type::Boolean: return QStringLiteral("Boolean");
    case Type::Integer: return QStringLiteral("Integer");
    case Type::Int64: return QStringLiteral("Int64");
    case Type::Double: return QStringLiteral("Double");
    case Type::Currency: return QStringLiteral("Currency");
    // DateTime is reported as "Date", the name that cast messages show.
    case Type::DateTime: return QStringLiteral("Date");
    case Type::String: return QStringLiteral("String");
    case Type::Bytes: return QStringLiteral("Array of Byte");
    }
    return QString();
}

bool Variant::IsNumeric() const
{
    switch (type()) {
    case Type::Integer:
    case Type::Int64:
    case Type::Double:
    case Type::Currency:
        return true;
    default:
        return false;
    }
}

void Variant::raiseCast(const QString &target) const
{
    throw EVariantTypeCastError(RtlTexts::SVarTypeCouldNotConvert.arg(TypeName(), target));
}

bool Variant::ToBool() const
{
    switch (type()) {
    case Type::Unassigned: return false;
    case Type::Boolean: return m_data.toBool();
    case Type::String: {
        bool value = false;
        if (!TryStrToBool(m_data.toString(), value))
            raiseCast(QStringLiteral("Boolean"));
        return value;
    }
    case Type::Null:
    case Type::Bytes:
        // raiseCast always throws, so these cases never fall through to default.
        raiseCast(QStringLiteral("Boolean"));
    default:
        // Numbers, Currency and DateTime are true when their double value is non-zero.
        return ToDouble() != 0;
    }
}

qint64 Variant::ToInt64() const
{
    switch (type()) {
    case Type::Unassigned: return 0;
    // True reads as -1, all bits set.
    case Type::Boolean: return m_data.toBool() ? -1 : 0;
    case Type::Integer:
    case Type::Int64: return m_data.toLongLong();
    case Type::String: {
        qint64 value = 0;
        // A string that is not an integer, such as "2,5", falls through to the double path below,
        // which parses it or raises.
        if (TryStrToInt64(m_data.toString(), value))
            return value;
        break;
    }
    case Type::Null:
    case Type::Bytes:
        raiseCast(QStringLiteral("Int64"));
    default:
        break;
    }
    // nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives
    // 4.
    const double value = std::nearbyint(ToDouble());
    // The accepted range is -2^63 inclusive to 2^63 exclusive; NaN fails both tests and is
    // reported as overflow.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        throw EVariantTypeCastError(RtlTexts::SVarTypeOverflow.arg(TypeName(), QStringLiteral("Int64")));
    return qint64(value);
}

int Variant::ToInt() const
{
    const qint64 value = ToInt64();
    if (value < INT_MIN || value > INT_MAX)
        throw EVariantTypeCastError(RtlTexts::SVarTypeOverflow.arg(TypeName(), QStringLiteral("Integer")));
    return int(value);
}

double Variant::ToDouble() const
{
    switch (type()) {
    case Type::Unassigned: return 0;
    // Boolean matches ToInt64, with true as -1.
    case Type::Boolean: return m_data.toBool() ? -1 : 0;
    case Type::Integer:
    case Type::Int64:
    case Type::Double: return m_data.toDouble();
    case Type::Currency: return m_data.value<::Currency>().ToDouble();
    case Type::DateTime: return m_data.value<TDateTime>().Value;
    case Type::String: {
        double value = 0;
        if (!TryStrToFloat(m_data.toString(), value))
            raiseCast(QStringLiteral("Double"));
        return value;
    }
    case Type::Null:
    case Type::Bytes:
        break;
    }
    // Reached only by Null and Bytes.
    raiseCast(QStringLiteral("Double"));
}

::Currency Variant::ToCurrency() const
{
    switch (type()) {
    case Type::Currency: return m_data.value<::Currency>();
    case Type::Integer:
    case Type::Int64: return ::Currency::FromInt64(m_data.toLongLong());
    case Type::String: {
        ::Currency value;
        if (TryStrToCurr(m_data.toString(), value))
            return value;
        break;
    }
    case Type::Null:
    case Type::Bytes:
        raiseCast(QStringLiteral("Currency"));
    default:
        break;
    }
    // Unassigned, Boolean, Double and DateTime get here through their double values.
    return ::Currency::FromDouble(ToDouble());
}

TDateTime Variant::ToDateTime() const
{
    switch (type()) {
    case Type::DateTime: return m_data.value<TDateTime>();
    case Type::String: {
        TDateTime value;
        if (!TryStrToDateTime(m_data.toString(), value))
            raiseCast(QStringLiteral("Date"));
        return value;
    }
    case Type::Null:
    case Type::Bytes:
        raiseCast(QStringLiteral("Date"));
    default:
        return TDateTime(ToDouble());
    }
}

QString Variant::ToString() const
{
    switch (type()) {
    case Type::Unassigned: return QString();
    case Type::Boolean: return BoolToStr(m_data.toBool());
    case Type::Integer:
    case Type::Int64: return QString::number(m_data.toLongLong());
    case Type::Double: return FloatToStr(m_data.toDouble());
    case Type::Currency: return m_data.value<::Currency>().ToString();
    case Type::DateTime: return DateTimeToStr(m_data.value<TDateTime>());
    case Type::String: return m_data.toString();
    case Type::Null:
    case Type::Bytes:
        break;
    }
    raiseCast(QStringLiteral("String"));
}

QByteArray Variant::ToBytes() const
{
    if (type() == Type::Bytes)
        return m_data.toByteArray();
    if (IsUnassigned())
        return QByteArray();
    raiseCast(QStringLiteral("Array of Byte"));
}

QVariant Variant::ToQVariant() const
{
    // Null becomes an invalid QVariant, so feeding the result back to FromQVariant yields
    // Unassigned, not Null.
    return IsNull() ? QVariant() : m_data;
}

namespace {

int sign(double value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool isOrdinal(Variant::Type type)
{
    return type == Variant::Type::Integer || type == Variant::Type::Int64 || type == Variant::Type::Boolean;
}

} // namespace

int Variant::Compare(const Variant &a, const Variant &b, Qt::CaseSensitivity textCase)
{
    const bool aMissing = a.IsEmptyOrNull();
    const bool bMissing = b.IsEmptyOrNull();
    if (aMissing || bMissing) {
        // When both are empty or Null, the order follows the declared order of Type; two values of
        // the same kind compare equal.
        if (aMissing && bMissing)
            return int(a.type()) - int(b.type()) < 0 ? -1 : (a.type() == b.type() ? 0 : 1);
        // An empty or Null value sorts before any value.
        return aMissing ? -1 : 1;
    }
    const Type ta = a.type();
    const Type tb = b.type();
    if (ta == Type::String && tb == Type::String) {
        const int c = QString::compare(a.m_data.toString(), b.m_data.toString(), textCase);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Bytes compare only with Bytes; against any other present kind, ToBytes throws.
    if (ta == Type::Bytes || tb == Type::Bytes) {
        const int c = a.ToBytes().compare(b.ToBytes());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Ordinals compare exactly as Int64, avoiding the loss of precision doubles suffer above 2^53;
    // with true as -1, true sorts before false.
    if (isOrdinal(ta) && isOrdinal(tb)) {
        const qint64 x = a.ToInt64();
        const qint64 y = b.ToInt64();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ta == Type::Currency && tb == Type::Currency) {
        const auto c = a.ToCurrency() <=> b.ToCurrency();
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return sign(a.ToDouble() - b.ToDouble());
}

bool operator==(const Variant &a, const Variant &b)
{
    // Null equals Null, but Null never equals Unassigned or 0.
    if (a.IsEmptyOrNull() || b.IsEmptyOrNull())
        return a.type() == b.type();
    // Checking the text first keeps Compare from raising on a string such as "abc" against 5.
    if ((a.type() == Variant::Type::String) != (b.type() == Variant::Type::String)) {
        // Text that is no number never equals a number.
        const Variant &text = a.type() == Variant::Type::String ? a : b;
        double unused = 0;
        if (!TryStrToFloat(text.m_data.toString(), unused))
            return false;
    }
    return Variant::Compare(a, b) == 0;
}

QString VarToStr(const Variant &value)
{
    // Both Unassigned and Null give an empty string, where ToString would raise for Null.
    return value.IsEmptyOrNull() ? QString() : value.ToString();
}
