/*
 * Implements one column of a DataSet: its metadata, its typed accessors and the path by which a
 * value is written. SetValue runs the checks in order: writability, conversion to the field type,
 * a check that the update target can store the characters, then the validate handler, the write
 * and the change notifications. Reads go to the data set, except while OnValidate runs, when the
 * proposed value is shown instead. Text entry goes through convertText, which parses per field
 * type and hands the parsed value to Convert for range and length checks.
 */
#include "Db/Field.h"

#include "Db/DataSet.h"
#include "Db/DbTexts.h"
#include "Db/ExprConstraints.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <cmath>

namespace {

struct IntegerRange
{
    qint64 low;
    qint64 high;
};

// The limits checked by checkedInteger; ftLargeint and every other type get the full 64-bit range.
IntegerRange rangeOf(TFieldType type)
{
    switch (type) {
    case ftSmallint: return {-32768, 32767};
    case ftByte: return {0, 255};
    case ftWord: return {0, 65535};
    case ftInteger: return {INT_MIN, INT_MAX};
    default: return {INT64_MIN, INT64_MAX};
    }
}

bool isBoundedText(TFieldType type)
{
    return type == ftString || type == ftWideString;
}

TAlignment defaultAlignment(TFieldType type)
{
    return IsNumericType(type) ? taRightJustify : taLeftJustify;
}

QString defaultDateTimeText(TFieldType type, TDateTime value)
{
    switch (type) {
    case ftDate: return DateToStr(value);
    case ftTime: return FormatDateTime(FormatSettings::LongTimeFormat, value);
    default: return DateTimeToStr(value);
    }
}

QString dateErrorText(TFieldType type)
{
    switch (type) {
    case ftDate: return RtlTexts::SInvalidDate;
    case ftTime: return RtlTexts::SInvalidTime;
    default: return RtlTexts::SInvalidDateTime;
    }
}

} // namespace

// The data set becomes the QObject parent. The alignment defaults to right for numeric types and
// left otherwise.
Field::Field(::DataSet &dataSet, const QString &fieldName, TFieldType dataType, int size, TFieldKind kind)
    : QObject(&dataSet),
      m_dataSet(&dataSet),
      m_fieldName(fieldName),
      m_dataType(dataType),
      m_kind(kind),
      m_size(size),
      m_alignment(defaultAlignment(dataType))
{
}

Field::~Field()
{
    // Takes the field out of the data set's list, so the set never keeps a pointer to a destroyed
    // field.
    m_dataSet->removeField(this);
}

int Field::Index() const
{
    // A linear search of the data set's field list; -1 when the field is not in it.
    return int(m_dataSet->Fields().indexOf(const_cast<Field *>(this)));
}

void Field::SetFieldName(const QString &name)
{
    // Renaming, like changing kind or size, requires an inactive data set; CheckInactive is called
    // before anything changes.
    m_dataSet->CheckInactive();
    m_fieldName = name;
    // Fields found by their names before are to be found again.
    m_dataSet->fieldsChanged();
}

void Field::SetFieldKind(TFieldKind kind)
{
    m_dataSet->CheckInactive();
    m_kind = kind;
}

void Field::SetSize(int size)
{
    m_dataSet->CheckInactive();
    m_size = size;
}

bool Field::IsNumeric() const
{
    return IsNumericType(m_dataType);
}

bool Field::IsDateTime() const
{
    return IsDateTimeType(m_dataType);
}

int Field::DisplayWidth() const
{
    // An explicit width wins. Otherwise a ftString or ftWideString with a positive size uses that
    // size, and anything else uses 10.
    if (m_displayWidth > 0)
        return m_displayWidth;
    if (isBoundedText(m_dataType) && m_size > 0)
        return m_size;
    return 10;
}

void Field::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    // Alignment and the two formats notify with false, while label, width and visibility notify
    // with true.
    m_dataSet->fieldPropertyChanged(false);
}

void Field::SetDisplayLabel(const QString &label)
{
    m_displayLabel = label;
    m_dataSet->fieldPropertyChanged(true);
}

void Field::SetDisplayWidth(int width)
{
    m_displayWidth = width;
    m_dataSet->fieldPropertyChanged(true);
}

void Field::SetVisible(bool visible)
{
    m_visible = visible;
    m_dataSet->fieldPropertyChanged(true);
}

void Field::SetDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    m_dataSet->fieldPropertyChanged(false);
}

void Field::SetEditFormat(const QString &format)
{
    m_editFormat = format;
    m_dataSet->fieldPropertyChanged(false);
}

void Field::copyProperties(const Field &source)
{
    m_precision = source.m_precision;
    m_alignment = source.m_alignment;
    m_displayLabel = source.m_displayLabel;
    m_displayWidth = source.m_displayWidth;
    m_visible = source.m_visible;
    m_readOnly = source.m_readOnly;
    m_required = source.m_required;
    m_displayFormat = source.m_displayFormat;
    m_editFormat = source.m_editFormat;
    m_editMask = source.m_editMask;
    m_customConstraint = source.m_customConstraint;
    m_constraintErrorMessage = source.m_constraintErrorMessage;
    m_providerFlags = source.m_providerFlags;
    m_tag = source.m_tag;
    m_keyFields = source.m_keyFields;
    m_lookupDataSet = source.m_lookupDataSet;
    m_lookupKeyFields = source.m_lookupKeyFields;
    m_lookupResultField = source.m_lookupResultField;
}

void Field::SetCustomConstraint(const QString &condition)
{
    m_customConstraint = condition;
    // RecordConstraints::Of is called for the data set only when the condition has non-blank text;
    // a blank condition just stores the text.
    if (!condition.trimmed().isEmpty())
        Expr::RecordConstraints::Of(*m_dataSet);
}

void Field::FocusControl()
{
    // The field's own address travels as the event's integer data.
    m_dataSet->DataEvent(deFocusControl, reinterpret_cast<qintptr>(this));
}

Variant Field::Value() const
{
    // While OnValidate runs, the handler reads the value being proposed, not the one already
    // stored.
    if (m_validating)
        return m_proposed;
    return m_dataSet->readFieldValue(*this);
}

Variant Field::OldValue() const
{
    return m_dataSet->storedFieldValue(*this);
}

void Field::SetValue(const Variant &value)
{
    m_dataSet->checkFieldWritable(*this);
    const Variant converted = Convert(value);
    checkStored(converted);
    // During calculated-field evaluation the converted value is written directly, with no validate
    // or change handlers and no fieldChanged.
    if (m_dataSet->State() == dsCalcFields) {
        m_dataSet->writeFieldValue(*this, converted);
        return;
    }
    if (OnValidate) {
        m_proposed = converted;
        m_validating = true;
        // A throwing handler clears the proposal and rethrows before anything is written, so the
        // stored value stays unchanged.
        try {
            OnValidate(*this);
        } catch (...) {
            m_validating = false;
            m_proposed = Variant();
            throw;
        }
        m_validating = false;
        m_proposed = Variant();
    }
    m_dataSet->writeFieldValue(*this, converted);
    if (OnChange)
        OnChange(*this);
    m_dataSet->fieldChanged(*this);
}

QString Field::AsString() const
{
    const Variant value = Value();
    // Bytes are decoded as UTF-8, and any other value goes through VarToStr.
    return value.type() == Variant::Type::Bytes ? QString::fromUtf8(value.ToBytes()) : VarToStr(value);
}

void Field::SetAsString(const QString &text)
{
    SetValue(convertText(text));
}

int Field::AsInteger() const
{
    const Variant value = Value();
    // This and the other typed getters turn Null into the type's zero value: 0, an empty Currency
    // or TDateTime, false.
    return value.IsNull() ? 0 : value.ToInt();
}

qint64 Field::AsLargeInt() const
{
    const Variant value = Value();
    return value.IsNull() ? 0 : value.ToInt64();
}

double Field::AsFloat() const
{
    const Variant value = Value();
    return value.IsNull() ? 0 : value.ToDouble();
}

::Currency Field::AsCurrency() const
{
    const Variant value = Value();
    return value.IsNull() ? ::Currency() : value.ToCurrency();
}

TDateTime Field::AsDateTime() const
{
    const Variant value = Value();
    return value.IsNull() ? TDateTime() : value.ToDateTime();
}

bool Field::AsBoolean() const
{
    const Variant value = Value();
    return !value.IsNull() && value.ToBool();
}

QByteArray Field::AsBytes() const
{
    const Variant value = Value();
    if (value.IsNull())
        return QByteArray();
    // Text is encoded as UTF-8; any other non-null value goes through Variant::ToBytes.
    return value.type() == Variant::Type::String ? value.ToString().toUtf8() : value.ToBytes();
}

QString Field::Text() const
{
    return textOf(false);
}

QString Field::DisplayText() const
{
    return textOf(true);
}

QString Field::textOf(bool displayText) const
{
    if (!OnGetText)
        return TextDefault(displayText);
    QString text;
    // The handler receives a non-const field and an empty text to fill; displayText tells it which
    // of the two texts is wanted.
    OnGetText(const_cast<Field &>(*this), text, displayText);
    return text;
}

void Field::SetText(const QString &text)
{
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetTextDefault(text);
}

QString Field::TextDefault(bool displayText) const
{
    const Variant value = Value();
    if (value.IsNull())
        return QString();
    const QString format = displayText ? m_displayFormat : m_editFormat;
    // Without a format, numbers fall through to ToString at the end. Currency and BCD format
    // through Currency to keep their exact digits, and other numbers through double.
    if (IsNumeric() && !format.isEmpty()) {
        const bool exact = m_dataType == ftCurrency || m_dataType == ftBCD;
        return exact ? FormatCurr(format, value.ToCurrency()) : FormatFloat(format, value.ToDouble());
    }
    if (IsDateTime())
        return format.isEmpty() ? defaultDateTimeText(m_dataType, value.ToDateTime())
                                : FormatDateTime(format, value.ToDateTime());
    if (value.type() == Variant::Type::Bytes)
        return QStringLiteral("(BLOB)");
    return value.ToString();
}

void Field::SetTextDefault(const QString &text)
{
    SetAsString(text);
}

Variant Field::convertText(const QString &text) const
{
    // Text and variant fields keep the text exactly, blank included. Every other type turns blank
    // text into Null.
    if (IsStringType(m_dataType) || m_dataType == ftVariant)
        return text;
    if (text.trimmed().isEmpty())
        return Variant::Null();
    if (IsIntegerType(m_dataType)) {
        qint64 value = 0;
        // Only the parse happens here; Convert then checks the parsed value against the field's
        // range.
        if (!TryStrToInt64(text, value))
            throw DatabaseError(DbTexts::SInvalidIntegerValue.arg(text));
        return value;
    }
    if (m_dataType == ftCurrency || m_dataType == ftBCD) {
        ::Currency value;
        double approximate = 0;
        // An exact currency read is tried first; failing that, a float read is rounded into
        // Currency by FromDouble.
        if (TryStrToCurr(text, value))
            return value;
        if (TryStrToFloat(text, approximate))
            return ::Currency::FromDouble(approximate);
        throw DatabaseError(DbTexts::SInvalidFloatValue.arg(text, DisplayName()));
    }
    if (m_dataType == ftFloat) {
        double value = 0;
        if (!TryStrToFloat(text, value))
            throw DatabaseError(DbTexts::SInvalidFloatValue.arg(text, DisplayName()));
        return value;
    }
    if (IsDateTime()) {
        TDateTime value;
        if (!TryStrToDateTime(text, value))
            throw DatabaseError(dateErrorText(m_dataType).arg(text));
        return value;
    }
    if (m_dataType == ftBoolean) {
        bool value = false;
        if (!TryStrToBool(text, value))
            throw DatabaseError(RtlTexts::SInvalidBoolean.arg(text));
        return value;
    }
    // Any other type, such as ftBlob, receives the text's UTF-8 bytes.
    return text.toUtf8();
}

Variant Field::checkedInteger(qint64 value) const
{
    const IntegerRange range = rangeOf(m_dataType);
    // For example, 300 for an ftByte field raises SFieldRangeError with the limits 0 and 255.
    if (value < range.low || value > range.high) {
        throw DatabaseError(DbTexts::SFieldRangeError.arg(QString::number(value), DisplayName(),
                                                           QString::number(range.low), QString::number(range.high)));
    }
    // Narrower integer types are stored as int, which their ranges always fit.
    return m_dataType == ftLargeint ? Variant(value) : Variant(int(value));
}

Variant Field::checkedString(const QString &text) const
{
    // Only ftString and ftWideString with a positive size are bounded, and the length counts
    // UTF-16 units; memo fields take any length.
    if (isBoundedText(m_dataType) && m_size > 0 && text.size() > m_size)
        throw DatabaseError(DbTexts::SFieldTooLong.arg(DisplayName()).arg(text.size()).arg(m_size));
    return text;
}

// A text the source would refuse when the record is saved is refused now,
// while the user still has it in hand.
void Field::checkStored(const Variant &value) const
{
    // Only text values are checked; the update target lists the characters of the text that it
    // cannot store.
    if (value.type() != Variant::Type::String)
        return;
    const QStringList lacking = m_dataSet->UpdateTarget()->CharactersNotStored(*this, value.ToString());
    if (!lacking.isEmpty())
        throw DatabaseError(DbTexts::SFieldCharactersNotStored.arg(DisplayName(), lacking.join(QStringLiteral(", "))));
}

Variant Field::Convert(const Variant &value) const
{
    if (value.IsEmptyOrNull())
        return Variant::Null();
    // Text for a non-text field is parsed by convertText first. The parsed value is never a
    // string, so the second Convert call goes on to the type checks: "300" for ftByte becomes 300,
    // then fails the range check.
    if (value.type() == Variant::Type::String && !IsStringType(m_dataType) && m_dataType != ftVariant)
        return Convert(convertText(value.ToString()));
    switch (m_dataType) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
        return checkedString(value.ToString());
    case ftSmallint:
    case ftByte:
    case ftWord:
    case ftInteger:
    case ftLargeint:
        return checkedInteger(value.ToInt64());
    case ftBoolean:
        return value.ToBool();
    case ftFloat:
        return value.ToDouble();
    case ftCurrency:
    case ftBCD:
        return value.ToCurrency();
    case ftDate:
        // A date field drops the time of day, and a time field drops the date part.
        return value.ToDateTime().DateOf();
    case ftTime:
        return value.ToDateTime().TimeOf();
    case ftDateTime:
        return value.ToDateTime();
    case ftBlob:
        return value.ToBytes();
    case ftVariant:
        return value;
    // ftUnknown and any type not listed above raise SFieldTypeMismatch.
    case ftUnknown:
        break;
    }
    throw DatabaseError(DbTexts::SFieldTypeMismatch.arg(DisplayName(), value.TypeName()));
}
