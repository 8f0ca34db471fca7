#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// Marker held by a Variant that is Null (as opposed to Unassigned).
struct VariantNull
{
    friend constexpr bool operator==(VariantNull, VariantNull) { return true; }
};
Q_DECLARE_METATYPE(VariantNull)

// A value of one of the runtime's simple types:
// Unassigned (never set) and Null (known to be missing) are distinct.
// Conversions, as stored data expects them: Unassigned reads as 0, "" or
// False; reading Null as a number, text or date raises EVariantTypeCastError.
class Variant
{
public:
    enum class Type { Unassigned, Null, Boolean, Integer, Int64, Double, Currency, DateTime, String, Bytes };

    Variant() = default;
    Variant(bool value) : m_data(value) {}
    Variant(int value) : m_data(value) {}
    Variant(qint64 value) : m_data(value) {}
    Variant(double value) : m_data(value) {}
    Variant(::Currency value) : m_data(QVariant::fromValue(value)) {}
    Variant(TDateTime value) : m_data(QVariant::fromValue(value)) {}
    Variant(TDate value) : Variant(TDateTime(value)) {}
    Variant(const QString &value) : m_data(value) {}
    Variant(const QByteArray &value) : m_data(value) {}

    static Variant Null();
    // Takes the value of a QVariant of a supported type; an invalid QVariant
    // becomes Unassigned, anything else unsupported raises EVariantTypeCastError.
    static Variant FromQVariant(const QVariant &value);

    Type type() const;
    QString TypeName() const;
    bool IsUnassigned() const { return !m_data.isValid(); }
    bool IsNull() const { return m_data.metaType() == QMetaType::fromType<VariantNull>(); }
    // Unassigned or Null: the value is missing.
    bool IsEmptyOrNull() const { return IsUnassigned() || IsNull(); }
    bool IsNumeric() const;

    bool ToBool() const;
    int ToInt() const;
    qint64 ToInt64() const;
    double ToDouble() const;
    ::Currency ToCurrency() const;
    TDateTime ToDateTime() const;
    QString ToString() const;
    QByteArray ToBytes() const;
    // The held value as a QVariant (Null as an invalid QVariant of no type).
    QVariant ToQVariant() const;

    // Equality and order: Null equals
    // Null and nothing else, numbers compare by value across types, text
    // compares exactly, text against a number compares as numbers.
    friend bool operator==(const Variant &a, const Variant &b);
    friend bool operator!=(const Variant &a, const Variant &b) { return !(a == b); }
    // -1, 0 or 1; Unassigned and Null sort before every value.
    static int Compare(const Variant &a, const Variant &b, Qt::CaseSensitivity textCase = Qt::CaseSensitive);

private:
    explicit Variant(const QVariant &data) : m_data(data) {}
    [[noreturn]] void raiseCast(const QString &target) const;

    QVariant m_data;
};

Q_DECLARE_METATYPE(Variant)

// The text of a variant with Null and Unassigned as "".
QString VarToStr(const Variant &value);
