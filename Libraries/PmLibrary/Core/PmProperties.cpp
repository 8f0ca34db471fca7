#include "Core/PmProperties.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmStrUtils.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/IniFile.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"

#include <QObject>

#include <cmath>

namespace {

// Names of the representations in ETypeNotSupported.
const QString CurrencyType = QStringLiteral("Currency");
const QString DateTimeType = QStringLiteral("TDateTime");
const QString FloatType = QStringLiteral("Extended");
const QString IntegerType = QStringLiteral("Integer");
const QString VariantType = QStringLiteral("OleVariant");
const QString StringType = QStringLiteral("String");
const QString WideStringType = QStringLiteral("WideString");

// An unlisted kind value, e.g. one cast from an int, reaches the throw below.
std::unique_ptr<TPmProperty> createProperty(const QString &name, TPmPropertyKind kind)
{
    switch (kind) {
    case pkString: return std::make_unique<TPmPropertyString>(name);
    case pkWideString: return std::make_unique<TPmPropertyWideString>(name);
    case pkDate: return std::make_unique<TPmPropertyDateTime>(name);
    case pkFloat: return std::make_unique<TPmPropertyFloat>(name);
    case pkInteger: return std::make_unique<TPmPropertyInteger>(name);
    case pkBoolean: return std::make_unique<TPmPropertyBoolean>(name);
    case pkCurrency: return std::make_unique<TPmPropertyCurrency>(name);
    }
    throw Exception(PmCoreTexts::SPropertyUnknownKind.arg(int(kind)).arg(name));
}

} // namespace

// ---------------------------------------------------------------- TPmProperty

TPmProperty::TPmProperty(const QString &name, TPmPropertyKind kind) : m_name(name), m_kind(kind)
{
}

TPmProperty::~TPmProperty()
{
    // The data object is deleted only when the property was told it owns it.
    if (m_dataObjectFree)
        delete m_dataObject;
}

QString TPmProperty::FieldName() const
{
    // Without an explicit field name, spaces become underscores: "Due Date" gives "Due_Date".
    return HasFieldName() ? m_fieldName : ReplaceCharsOf(m_name, QStringLiteral(" "), QLatin1Char('_'));
}

bool TPmProperty::HasFieldName() const
{
    // A field name made only of blanks counts as no field name.
    return !IsBlankText(m_fieldName);
}

Variant TPmProperty::AsOleVariant() const
{
    // A clear property reads as Null, not as the kind's default value.
    return m_isClear ? Variant::Null() : ReadVariant();
}

QString TPmProperty::AsString() const
{
    return m_isClear ? QString() : ReadString();
}

QString TPmProperty::AsWideString() const
{
    return m_isClear ? QString() : ReadWideString();
}

QString TPmProperty::Text()
{
    QString text = AsString();
    // The handler may rewrite the text; AsString itself is unaffected.
    if (m_onGetText)
        m_onGetText(*this, text);
    return text;
}

template <class T, class Read, class Store>
void TPmProperty::SetValue(const T &value, bool clearing, Read read, Store store)
{
    // The "empty" value of each setter clears, so Clear does the read-only check for that path.
    if (clearing) {
        Clear();
        return;
    }
    CheckReadOnly();
    // When the property is clear, read() is never called, and storing any value counts as a
    // change. The flag is only ever set here, so after one change every later store, even of an
    // equal value, calls DoChanged until the flag is reset.
    if (m_isClear || !(read() == value))
        m_changed = true;
    // Stored after the comparison, so read() saw the old value.
    store();
    if (m_changed)
        DoChanged();
}

void TPmProperty::SetAsCurrency(Currency value)
{
    // A zero currency clears the property, e.g. SetAsCurrency(0) leaves IsClear true.
    SetValue(value, value.IsZero(), [this] { return ReadCurrency(); }, [&] { StoreCurrency(value); });
}

void TPmProperty::SetAsDateTime(TDateTime value)
{
    SetValue(value, value.IsEmpty(), [this] { return ReadDateTime(); }, [&] { StoreDateTime(value); });
}

void TPmProperty::SetAsFloat(double value)
{
    // No float value clears: 0.0 is stored and the property stops being clear.
    SetValue(value, false, [this] { return ReadFloat(); }, [&] { StoreFloat(value); });
}

void TPmProperty::SetAsInteger(int value)
{
    SetValue(value, false, [this] { return ReadInteger(); }, [&] { StoreInteger(value); });
}

void TPmProperty::SetAsOleVariant(const Variant &value)
{
    SetValue(value, value.IsNull(), [this] { return ReadVariant(); }, [&] { StoreVariant(value); });
}

void TPmProperty::SetAsString(const QString &value)
{
    // An empty string clears the property instead of storing "".
    SetValue(value, value.isEmpty(), [this] { return ReadString(); }, [&] { StoreString(value); });
}

void TPmProperty::SetAsWideString(const QString &value)
{
    SetValue(value, value.isEmpty(), [this] { return ReadWideString(); }, [&] { StoreWideString(value); });
}

void TPmProperty::Clear()
{
    // Raises for a read-only property even when it is already clear.
    CheckReadOnly();
    if (!m_isClear)
        m_changed = true;
    ClearValue();
    if (m_changed)
        DoChanged();
    // Set after DoChanged, which marks the property not clear, so the property ends clear.
    // OnChangeAfter therefore runs while IsClear is still false.
    m_isClear = true;
}

void TPmProperty::DoChanged()
{
    m_isClear = false;
    DoChangeAfter();
}

void TPmProperty::CheckReadOnly() const
{
    // Read-only blocks writes only while checking is switched on.
    if (m_checkReadOnly && m_readOnly)
        throw Exception(PmCoreTexts::SPropertyReadOnly.arg(m_name));
}

void TPmProperty::DoChangeAfter()
{
    if (m_onChangeAfter)
        m_onChangeAfter(*this);
}

void TPmProperty::RaiseNotSupported(const QString &typeName) const
{
    throw ETypeNotSupported(PmCoreTexts::STypeNotSupported.arg(typeName, m_name, ClassName()));
}

// None of these return; RaiseNotSupported always throws.
Currency TPmProperty::ReadCurrency() const { RaiseNotSupported(CurrencyType); }
TDateTime TPmProperty::ReadDateTime() const { RaiseNotSupported(DateTimeType); }
double TPmProperty::ReadFloat() const { RaiseNotSupported(FloatType); }
int TPmProperty::ReadInteger() const { RaiseNotSupported(IntegerType); }
Variant TPmProperty::ReadVariant() const { RaiseNotSupported(VariantType); }
QString TPmProperty::ReadString() const { RaiseNotSupported(StringType); }
QString TPmProperty::ReadWideString() const { RaiseNotSupported(WideStringType); }
void TPmProperty::StoreCurrency(Currency) { RaiseNotSupported(CurrencyType); }
void TPmProperty::StoreDateTime(TDateTime) { RaiseNotSupported(DateTimeType); }
void TPmProperty::StoreFloat(double) { RaiseNotSupported(FloatType); }
void TPmProperty::StoreInteger(int) { RaiseNotSupported(IntegerType); }
void TPmProperty::StoreVariant(const Variant &) { RaiseNotSupported(VariantType); }
void TPmProperty::StoreString(const QString &) { RaiseNotSupported(StringType); }
void TPmProperty::StoreWideString(const QString &) { RaiseNotSupported(WideStringType); }

// ---------------------------------------------------------------- the kinds

QString TPmPropertyDateTime::ReadString() const
{
    return DateToStr(m_value);
}

void TPmPropertyDateTime::StoreString(const QString &value)
{
    m_value = StrToDate(value);
}

QString TPmPropertyFloat::ReadString() const
{
    return FloatToStr(m_value);
}

void TPmPropertyFloat::StoreString(const QString &value)
{
    m_value = StrToFloat(value);
}

// Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. 3e9 exceeds INT_MAX and raises
// EConvertError; a NaN fails both comparisons, and the negated test makes it raise as well.
void TPmPropertyInteger::StoreFloat(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= INT_MIN && truncated <= INT_MAX))
        throw EConvertError(RtlTexts::SInvalidInteger.arg(FloatToStr(value)));
    m_value = int(truncated);
}

void TPmPropertyInteger::StoreString(const QString &value)
{
    m_value = StrToInt(value);
}

QString TPmPropertyBoolean::ReadString() const
{
    return BoolToStr(m_value);
}

void TPmPropertyBoolean::StoreString(const QString &value)
{
    m_value = StrToBool(value);
}

QString TPmPropertyCurrency::ReadString() const
{
    // Formatted with the property's own format string.
    return FormatCurr(m_stringFormat, m_value);
}

// ---------------------------------------------------------------- TPmProperties

TPmProperties::~TPmProperties() = default;

int TPmProperties::Add(const QString &name, const QString &fieldName, bool readOnly, TPmPropertyKind kind)
{
    // An unknown kind raises before the list is changed.
    std::unique_ptr<TPmProperty> property = createProperty(name, kind);
    property->SetFieldName(fieldName);
    property->SetCheckReadOnly(m_checkReadOnly);
    property->SetReadOnly(readOnly);
    m_items.push_back(std::move(property));
    return Count() - 1;
}

int TPmProperties::IndexOf(const QString &name, bool byFieldName) const
{
    // Searches from the end, so with duplicate names the property added later wins. "due date"
    // matches "Due Date".
    for (int i = Count() - 1; i >= 0; --i) {
        const TPmProperty &property = *m_items[size_t(i)];
        // A field-name search also matches derived names, e.g. "Due_Date" for "Due Date".
        const QString candidate = byFieldName ? property.FieldName() : property.Name();
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TPmProperty &TPmProperties::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(RtlTexts::SListIndexError.arg(index));
    return *m_items[size_t(index)];
}

void TPmProperties::SetItems(int index, std::unique_ptr<TPmProperty> property)
{
    // Called only for its range check, so a bad index raises before anything is replaced; the old
    // property is destroyed by the assignment.
    Items(index);
    m_items[size_t(index)] = std::move(property);
}

int TPmProperties::checkedIndex(const QString &name) const
{
    const int index = IndexOf(name);
    if (index < 0)
        throw Exception(PmCoreTexts::SPropertyNotFound.arg(name));
    return index;
}

TPmProperty &TPmProperties::Values(const QString &name) const
{
    return *m_items[size_t(checkedIndex(name))];
}

void TPmProperties::SetValues(const QString &name, std::unique_ptr<TPmProperty> property)
{
    // Looked up by name only; an unknown name raises and the list is left unchanged.
    m_items[size_t(checkedIndex(name))] = std::move(property);
}

void TPmProperties::Assign(const TPmProperties &source)
{
    // Without this check, clearing the list would also empty the source before it is copied.
    if (&source == this)
        return;
    m_items.clear();
    for (const auto &from : source.m_items) {
        // The field name is passed only when set explicitly, so a derived one is derived again
        // from the copy's name.
        const int index = Add(from->Name(), from->HasFieldName() ? from->FieldName() : QString(), from->ReadOnly(), from->Kind());
        // A clear source reads as Null, which clears the copy.
        m_items[size_t(index)]->SetAsOleVariant(from->AsOleVariant());
    }
}

bool TPmProperties::Changed() const
{
    for (const auto &property : m_items) {
        if (property->Changed())
            return true;
    }
    return false;
}

void TPmProperties::ClearChanged()
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        (*it)->ClearChanged();
}

void TPmProperties::ClearValues()
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        (*it)->Clear();
}

bool TPmProperties::IsClear() const
{
    for (const auto &property : m_items) {
        if (!property->IsClear())
            return false;
    }
    return true;
}

void TPmProperties::SetCheckReadOnly(bool check)
{
    // Kept so that properties added later get the same setting through Add.
    m_checkReadOnly = check;
    for (const auto &property : m_items)
        property->SetCheckReadOnly(check);
}

namespace {

void checkIniArguments(const IniFile *ini, const QString &section)
{
    if (!ini)
        throw Exception(PmCoreTexts::SIniFileNotAssigned);
    if (IsBlankText(section))
        throw Exception(PmCoreTexts::SIniSectionMissing);
}

} // namespace

void TPmProperties::LoadFromIniFile(const IniFile *ini, const QString &section)
{
    checkIniArguments(ini, section);
    // The current value is the default, so a key missing from the file leaves the property's value
    // as it is.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        TPmProperty &property = **it;
        const QString key = property.FieldName();
        switch (property.Kind()) {
        case pkDate:
            property.SetAsDateTime(ini->ReadDateTime(section, key, property.AsDateTime()));
            break;
        case pkFloat:
        // Currency is read and written as a float.
        case pkCurrency:
            property.SetAsFloat(ini->ReadFloat(section, key, property.AsFloat()));
            break;
        case pkInteger:
            property.SetAsInteger(ini->ReadInteger(section, key, property.AsInteger()));
            break;
        case pkBoolean:
            // Booleans travel as 1 or 0 through the integer setter, and any positive integer
            // counts as true.
            property.SetAsInteger(ini->ReadBool(section, key, property.AsInteger() > 0) ? 1 : 0);
            break;
        case pkString:
        case pkWideString:
            // Both string kinds use AsString and SetAsString.
            property.SetAsString(ini->ReadString(section, key, property.AsString()));
            break;
        }
    }
}

void TPmProperties::SaveToIniFile(IniFile *ini, const QString &section) const
{
    checkIniArguments(ini, section);
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        const TPmProperty &property = **it;
        const QString key = property.FieldName();
        switch (property.Kind()) {
        case pkDate:
            ini->WriteDateTime(section, key, property.AsDateTime());
            break;
        case pkFloat:
        case pkCurrency:
            ini->WriteFloat(section, key, property.AsFloat());
            break;
        case pkInteger:
            ini->WriteInteger(section, key, property.AsInteger());
            break;
        case pkBoolean:
            // Any positive integer value is written as true.
            ini->WriteBool(section, key, property.AsInteger() > 0);
            break;
        case pkString:
        case pkWideString:
            ini->WriteString(section, key, property.AsString());
            break;
        }
    }
}
