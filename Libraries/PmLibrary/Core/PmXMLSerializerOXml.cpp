#include "Core/PmXMLSerializerOXml.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmPackageManager.h"
#include "Core/PmXMLOXmlPDOM.h"
#include "Rtl/BinaryFiler.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Collections.h"
#include "Rtl/FileContent.h"
#include "Rtl/FileStamp.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/Lists.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"
#include "Rtl/Variant.h"
#include "Rtl/XmlNesting.h"

#include <QHash>
#include <QMetaEnum>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <optional>

namespace {

const char *const RootElement = "DynamiContent";
const char *const ObjectElement = "Object";
const char *const PropertiesElement = "Properties";
const char *const DefinedPropertiesElement = "DefinedProperties";
const char *const EnumerationElement = "_oxmldefenum";
// The element of a string-list entry is named after the entries' type.
const char *const StringElement = "string";
const char *const StreamElement = "DynamicData";
const char *const StreamDataElement = "Data";
const char *const TypeAttribute = "type";
const char *const VarTypeAttribute = "vartype";

constexpr unsigned SaveFormat = pugi::format_raw | pugi::format_no_declaration | pugi::format_write_bom;
// Line ends stay as written, and a text of spaces alone is a value.
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

constexpr qint64 CrcBlockSize = 1024;

bool IsNamed(pugi::xml_node node, const char *name)
{
    return std::strcmp(node.name(), name) == 0;
}

// A type name as an element name.
QString MangledTypeName(QString name)
{
    return name.replace(QLatin1Char('<'), QLatin1String("_-"))
        .replace(QLatin1Char('>'), QLatin1String("-_"))
        .replace(QLatin1Char(','), QLatin1Char('-'));
}

pugi::xml_node AppendElement(pugi::xml_node parent, const QString &name)
{
    return parent.append_child(name.toUtf8().constData());
}

pugi::xml_node FirstElement(pugi::xml_node node)
{
    return node.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
}

// Texts of dates and numbers: the clock time as stored, a point as decimal
// separator.

QString DateText(TDateTime value)
{
    return value.ToDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString TimeText(TDateTime value)
{
    return value.ToTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString DateTimeText(TDateTime value)
{
    return DateText(value) + QLatin1Char('T') + TimeText(value);
}

QString PointDecimal(QString text)
{
    return text.replace(FormatSettings::DecimalSeparator, QLatin1Char('.'));
}

// The text in the runtime's own form, or nothing when it is no number
// written with a point.
std::optional<QString> RuntimeDecimal(QString text)
{
    if (text.contains(FormatSettings::DecimalSeparator))
        return std::nullopt;
    return text.replace(QLatin1Char('.'), FormatSettings::DecimalSeparator);
}

std::optional<double> ParseFloat(const QString &text)
{
    double value = 0;
    const auto runtimeText = RuntimeDecimal(text);
    if (!runtimeText || !TryStrToFloat(*runtimeText, value))
        return std::nullopt;
    return value;
}

// The number written by the ASCII digits of a text; nullopt for any other character.
std::optional<int> DigitsValue(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "yyyy-mm-dd"; read by hand, for a settings file holds dozens of dates.
std::optional<QDate> ParseDate(QStringView text)
{
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    const std::optional<int> year = DigitsValue(text.mid(0, 4));
    const std::optional<int> month = DigitsValue(text.mid(5, 2));
    const std::optional<int> day = DigitsValue(text.mid(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz", with or without a zone suffix ("Z"
// or a signed offset), which is checked and passed over.
std::optional<QTime> ParseTime(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?(?:Z|[+-]\d{2}:\d{2})?$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int msec = match.capturedView(4).left(3).toString().leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt(), msec);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// A date, a time, or both joined by "T".
std::optional<TDateTime> ParseDateTime(const QString &text)
{
    const qsizetype separator = text.indexOf(QLatin1Char('T'));
    const bool hasDate = separator >= 0 || text.indexOf(QLatin1Char('-')) == 4;
    const QStringView datePart = hasDate ? QStringView(text).left(separator) : QStringView();
    const QStringView timePart = separator >= 0 ? QStringView(text).mid(separator + 1) : hasDate ? QStringView() : text;
    const std::optional<QDate> date = hasDate ? ParseDate(datePart) : std::nullopt;
    const std::optional<QTime> time = timePart.isNull() ? std::optional(QTime(0, 0)) : ParseTime(timePart);
    if ((hasDate && !date) || !time)
        return std::nullopt;
    return hasDate ? TDateTime::Combine(*date, *time) : TDateTime::FromTime(*time);
}

[[noreturn]] void RaiseInvalidIdentifier(const QString &text, const QMetaEnum &enumeration)
{
    throw EConvertError(PmCoreTexts::SInvalidIdentifier.arg(text, QString::fromLatin1(enumeration.name())));
}

qint64 ParseSet(const QMetaEnum &flags, const QString &text)
{
    QString members = text.trimmed();
    if (members.startsWith(QLatin1String("[,")))
        members.remove(1, 1);
    if (members.startsWith(QLatin1Char('[')) && members.endsWith(QLatin1Char(']')))
        members = members.mid(1, members.size() - 2);
    qint64 value = 0;
    for (const QStringView member : QStringView(members).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<qint64> bit = IdentifierValue(flags, member.trimmed());
        if (!bit)
            RaiseInvalidIdentifier(text, flags);
        value |= *bit;
    }
    return value;
}

qint64 ParseEnumeration(const QMetaEnum &enumeration, const QString &text)
{
    if (const std::optional<qint64> value = IdentifierValue(enumeration, text.trimmed()))
        return *value;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber || !enumeration.valueToKey(number))
        RaiseInvalidIdentifier(text, enumeration);
    return number;
}

// The value in the property's own type.
QVariant Typed(const TPublishedProperty &property, QVariant value)
{
    const QString from = QString::fromLatin1(value.metaType().name());
    if (!value.convert(property.Meta().metaType()))
        throw EConvertError(RtlTexts::SVarTypeCouldNotConvert.arg(from, QString::fromLatin1(property.Meta().typeName())));
    return value;
}

template <class T>
T Parsed(const std::optional<T> &value, const QString &message, const QString &text)
{
    if (!value)
        throw EConvertError(message.arg(text));
    return *value;
}

std::optional<qint64> ParseInteger(const QString &text)
{
    qint64 value = 0;
    return TryStrToInt64(text, value) ? std::optional(value) : std::nullopt;
}

std::optional<int> ParseInt32(const QString &text)
{
    int value = 0;
    return TryStrToInt(text, value) ? std::optional(value) : std::nullopt;
}

std::optional<bool> ParseBoolean(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<Currency> ParseCurrency(const QString &text)
{
    Currency value;
    const auto runtimeText = RuntimeDecimal(text);
    if (!runtimeText || !TryStrToCurr(*runtimeText, value))
        return std::nullopt;
    return value;
}

// The text of a property element as a value of the property's type. Raises
// EConvertError for a text that is no value of it.
QVariant ParseValue(const TPublishedProperty &property, const QString &text)
{
    using K = TPropertyKind;
    const QMetaEnum enumeration = property.Meta().enumerator();
    switch (property.Kind()) {
    case K::Integer:
        return Typed(property, Parsed(ParseInt32(text), RtlTexts::SInvalidInteger, text));
    case K::Int64:
        return Typed(property, Parsed(ParseInteger(text), RtlTexts::SInvalidInteger, text));
    case K::Char:
        return Typed(property, text.isEmpty() ? QChar() : text.at(0));
    case K::Boolean:
        return Typed(property, Parsed(ParseBoolean(text), RtlTexts::SInvalidBoolean, text));
    case K::Enumeration:
        return Typed(property, ParseEnumeration(enumeration, text));
    case K::Set:
        return Typed(property, ParseSet(enumeration, text));
    case K::Float:
        return Typed(property, Parsed(ParseFloat(text), RtlTexts::SInvalidFloat, text));
    case K::Currency:
        return QVariant::fromValue(Parsed(ParseCurrency(text), RtlTexts::SInvalidCurrency, text));
    case K::Date:
        return QVariant::fromValue(TDate(Parsed(ParseDateTime(text), RtlTexts::SInvalidDate, text)));
    case K::Time:
        return QVariant::fromValue(TTime(Parsed(ParseDateTime(text), RtlTexts::SInvalidTime, text)));
    case K::DateTime:
        return QVariant::fromValue(Parsed(ParseDateTime(text), RtlTexts::SInvalidDateTime, text));
    default:
        return Typed(property, text);
    }
}

// The text of a property value of a simple kind.
QString ValueText(const TPublishedProperty &property, const QVariant &value)
{
    using K = TPropertyKind;
    const QMetaEnum enumeration = property.Meta().enumerator();
    switch (property.Kind()) {
    case K::Integer:
    case K::Int64:
        return QString::number(value.toLongLong());
    case K::Char:
        return value.toChar().isNull() ? QString() : QString(value.toChar());
    case K::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case K::Enumeration:
        return EnumerationText(enumeration, OrdinalOf(value));
    case K::Set:
        // The identifiers of the members in declaration order.
        return SetMemberNames(enumeration, OrdinalOf(value)).join(QLatin1Char(','));
    case K::Float:
        return PointDecimal(FloatToStr(value.toDouble()));
    case K::Currency:
        // Exact: money keeps every digit, however large the amount.
        return PointDecimal(value.value<Currency>().ToString());
    case K::Date:
        return DateText(value.value<TDate>());
    case K::Time:
        return TimeText(value.value<TTime>());
    case K::DateTime:
        return DateTimeText(value.value<TDateTime>());
    default:
        return value.toString();
    }
}

bool IsOrdinal(TPropertyKind kind)
{
    using K = TPropertyKind;
    return kind == K::Integer || kind == K::Int64 || kind == K::Char || kind == K::Boolean || kind == K::Enumeration;
}

// Variants travel with their type code.

enum TVarType : quint16 {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varBoolean = 0x000B,
    varByte = 0x0011,
    varWord = 0x0012,
    varInt64 = 0x0014,
    varString = 0x0100
};

QString CurrencyVariantText(Currency value)
{
    char bytes[8];
    qToLittleEndian(value.Raw(), bytes);
    return Base64Text(QByteArray(bytes, 8));
}

// The type code and text of a variant; nothing for Unassigned and byte arrays.
std::optional<std::pair<TVarType, QString>> VariantForm(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null:
        return {{varNull, QString()}};
    case Variant::Type::Boolean:
        return {{varBoolean, value.ToBool() ? QStringLiteral("1") : QStringLiteral("0")}};
    case Variant::Type::Integer:
        return {{varInteger, QString::number(value.ToInt())}};
    case Variant::Type::Int64:
        return {{varInt64, QString::number(value.ToInt64())}};
    case Variant::Type::Double:
        return {{varDouble, PointDecimal(FloatToStr(value.ToDouble()))}};
    case Variant::Type::Currency:
        return {{varCurrency, CurrencyVariantText(value.ToCurrency())}};
    case Variant::Type::DateTime: {
        const TDateTime clock = value.ToDateTime();
        return {{varDate, DateText(clock) + QLatin1Char('T') + clock.ToTime().toString(QStringLiteral("hh:mm:ss"))}};
    }
    case Variant::Type::String:
        return {{varString, value.ToString()}};
    default:
        return std::nullopt;
    }
}

std::optional<Variant> CurrencyVariant(const QString &text)
{
    QByteArray bytes;
    try {
        bytes = Base64Bytes(text);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
    if (bytes.size() != 8)
        return std::nullopt;
    return Variant(Currency::FromRaw(qFromLittleEndian<qint64>(bytes.constData())));
}

std::optional<Variant> VariantBoolean(const QString &text)
{
    if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return Variant(true);
    if (text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return Variant(false);
    return std::nullopt;
}

template <class T>
std::optional<Variant> AsVariant(const std::optional<T> &value)
{
    return value ? std::optional(Variant(*value)) : std::nullopt;
}

// The value of a type code's text; nothing when the text does not decode.
std::optional<Variant> DecodeVariant(quint16 type, const QString &text)
{
    bool ok = false;
    switch (type) {
    case varNull:
        return Variant::Null();
    case varSmallint:
    case varInteger:
    case varByte:
    case varWord: {
        const int value = text.toInt(&ok);
        return ok ? std::optional(Variant(value)) : std::nullopt;
    }
    case varInt64: {
        const qint64 value = text.toLongLong(&ok);
        return ok ? std::optional(Variant(value)) : std::nullopt;
    }
    case varSingle:
    case varDouble:
        return AsVariant(ParseFloat(text));
    case varCurrency:
        return CurrencyVariant(text);
    case varDate:
        return AsVariant(ParseDateTime(text));
    case varBoolean:
        return VariantBoolean(text);
    default:
        return Variant(text);
    }
}

Variant ReadVariant(pugi::xml_node element)
{
    const pugi::xml_attribute typeAttribute = element.attribute(VarTypeAttribute);
    const QString typeText =
        typeAttribute ? QString::fromUtf8(typeAttribute.value()) : NodeText(element.child(VarTypeAttribute));
    bool ok = false;
    const uint type = typeText.toUInt(&ok, 16);
    const QString text = NodeText(element);
    if (ok && type != varEmpty && type <= 0xFFFF) {
        if (const std::optional<Variant> value = DecodeVariant(quint16(type), text))
            return *value;
    }
    // What an untyped reader makes of it: the text.
    return Variant(text);
}

// Writes an object's content into its element: the stored published
// properties in stream order, a collection's items or a string list's
// entries, then the defined properties.
class TPmOXmlRTTISerializer
{
public:
    // A property that refers back to the collection holding the object is
    // passed over.
    void WriteObject(const QObject *object, pugi::xml_node element, const QObject *collection = nullptr) const
    {
        for (const TPublishedProperty &property : PublishedProperties(object->metaObject()))
            WriteProperty(object, property, element, collection);
        if (const auto *items = qobject_cast<const TCollection *>(object))
            WriteItems(items, element);
        if (const auto *strings = qobject_cast<const TStringList *>(object))
            WriteStrings(strings, element);
        else if (const auto *persistent = qobject_cast<const TPersistent *>(object))
            WriteDefined(persistent, element);
    }

private:
    void WriteProperty(const QObject *object, const TPublishedProperty &property, pugi::xml_node parent,
                       const QObject *collection) const
    {
        if (property.Kind() == TPropertyKind::Unknown || !property.IsStored(object))
            return;
        if (IsOrdinal(property.Kind()) && property.IsDefault(object))
            return;
        const QVariant value = property.Read(object);
        switch (property.Kind()) {
        case TPropertyKind::Object:
            WriteObjectProperty(property.Name(), value.value<QObject *>(), parent, collection);
            return;
        case TPropertyKind::Variant:
            WriteVariant(property.Name(), value.value<Variant>(), parent);
            return;
        default:
            SetNodeText(AppendElement(parent, property.Name()), ValueText(property, value));
        }
    }

    void WriteObjectProperty(const QString &name, const QObject *value, pugi::xml_node parent,
                             const QObject *collection) const
    {
        if (!value || value == collection)
            return;
        const pugi::xml_node element = AppendElement(parent, name);
        const QString className = TPmPackageManager::ClassToClassName(value->metaObject());
        if (name != className)
            SetAttributeText(element, TypeAttribute, className);
        WriteObject(value, element);
    }

    void WriteVariant(const QString &name, const Variant &value, pugi::xml_node parent) const
    {
        const auto form = VariantForm(value);
        if (!form)
            return;
        const pugi::xml_node element = AppendElement(parent, name);
        SetAttributeText(element, VarTypeAttribute, QStringLiteral("%1").arg(form->first, 4, 16, QLatin1Char('0')).toUpper());
        SetNodeText(element, form->second);
    }

    void WriteItems(const TCollection *items, pugi::xml_node element) const
    {
        for (const TCollectionItem *item : *items)
            WriteObject(item, AppendElement(element, MangledTypeName(item->ClassName())), items);
    }

    void WriteStrings(const TStringList *strings, pugi::xml_node element) const
    {
        pugi::xml_node entries = element.append_child(EnumerationElement);
        for (int i = 0; i < strings->Count(); ++i)
            SetNodeText(entries.append_child(StringElement), strings->Strings(i));
    }

    void WriteDefined(const TPersistent *object, pugi::xml_node element) const
    {
        // DefineProperties is the one hook for reading and writing; writing
        // leaves the object as it is.
        const QByteArray bytes = WriteDefinedProperties(const_cast<TPersistent *>(object));
        if (!bytes.isEmpty())
            SetNodeText(element.append_child(DefinedPropertiesElement), Base64Text(bytes));
    }
};

// Reads an object's element into it in two passes over the same walk: the
// check pass converts every value and resolves every class the element
// names, looking at the objects without changing them; only when it passes
// does the second pass write. Elements that match no property are passed
// over.
class TPmOXmlRTTIDeserializer
{
public:
    // The source (a file name, or empty) names the document in errors.
    explicit TPmOXmlRTTIDeserializer(const QString &source = QString()) : m_source(source) {}

    void ReadObject(QObject *object, pugi::xml_node element)
    {
        for (const TPass pass : {TPass::Check, TPass::Apply}) {
            m_pass = pass;
            ReadContent(object->metaObject(), object, element);
        }
    }

private:
    enum class TPass { Check, Apply };

    bool Applying() const { return m_pass == TPass::Apply; }

    // pugixml builds the tree without recursing; this walk recurses once
    // per level of objects, and a document nested deeper than the program's
    // XML readers allow is refused before the stack runs out.
    void ReadContent(const QMetaObject *cls, QObject *object, pugi::xml_node element)
    {
        if (m_reading.size() == XmlNesting::MaxDepth)
            FailTooDeep(element);
        m_reading.append(object);
        const auto done = qScopeGuard([this] { m_reading.removeLast(); });
        pugi::xml_node defined;
        QList<pugi::xml_node> items;
        const bool isCollection = cls->inherits(&TCollection::staticMetaObject);
        const bool isStrings = cls->inherits(&TStringList::staticMetaObject);
        for (pugi::xml_node child = FirstElement(element); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (const TPublishedProperty *property = FindPublishedProperty(cls, QUtf8StringView(child.name())))
                ReadProperty(*property, object, child);
            else if (IsNamed(child, DefinedPropertiesElement))
                defined = child;
            else if (isStrings && IsNamed(child, EnumerationElement))
                ReadStrings(static_cast<TStringList *>(object), child);
            else if (isCollection)
                items.append(child);
        }
        if (isCollection)
            ReadItems(static_cast<TCollection *>(object), items);
        if (defined)
            ReadDefined(cls, object, defined);
    }

    void ReadProperty(const TPublishedProperty &property, QObject *object, pugi::xml_node element)
    {
        QVariant value;
        switch (property.Kind()) {
        case TPropertyKind::Unknown:
            return;
        case TPropertyKind::Object:
            ReadObjectProperty(property, object, element);
            return;
        case TPropertyKind::Variant:
            value = QVariant::fromValue(ReadVariant(element));
            break;
        default:
            value = ParseValue(property, NodeText(element));
        }
        if (Applying() && !property.IsReadOnly())
            property.Write(object, value);
    }

    // An object the property holds is read in place; for one it does not
    // hold, an object of the element's class is created and handed to the
    // setter, which keeps it or copies it (then it is freed). A property
    // that leads back to an object being read (an item's collection) is
    // passed over, as the writer passes it over: reading the collection
    // again would free the item being read.
    void ReadObjectProperty(const TPublishedProperty &property, QObject *holder, pugi::xml_node element)
    {
        QObject *current = property.Read(holder).value<QObject *>();
        if (current && m_reading.contains(current))
            return;
        const QMetaObject *cls = ElementClass(property, current, element);
        if (!Applying()) {
            if (current && current->metaObject() == cls) {
                ReadContent(cls, current, element);
            } else if (current || !property.IsReadOnly()) {
                const std::unique_ptr<QObject> scratch(TPmPackageManager::CreateObject(cls));
                ReadContent(cls, scratch.get(), element);
            }
            return;
        }
        if (current) {
            ReadContent(current->metaObject(), current, element);
            return;
        }
        if (property.IsReadOnly())
            return;
        std::unique_ptr<QObject> created(TPmPackageManager::CreateObject(cls, holder));
        ReadContent(cls, created.get(), element);
        property.Write(holder, QVariant::fromValue(created.get()));
        if (property.Read(holder).value<QObject *>() == created.get())
            created.release();
    }

    // The class of the object the element is read into, unless its "type"
    // names another (a class-name property read before it replaces the
    // object then); without an object, the declared class.
    static const QMetaObject *ElementClass(const TPublishedProperty &property, const QObject *current,
                                           pugi::xml_node element)
    {
        const QString type = AttributeText(element, TypeAttribute);
        if (current && (type.isEmpty() || type == TPmPackageManager::ClassToClassName(current->metaObject())))
            return current->metaObject();
        // The declared class is known without being registered (string lists ...).
        if (type.isEmpty() || type == TPmPackageManager::ClassToClassName(property.ObjectClass()))
            return property.ObjectClass();
        return TPmPackageManager::FindClass(type, property.ObjectClass());
    }

    // The items replace the collection's; each is read as the collection's
    // item class, whatever its element is named.
    void ReadItems(TCollection *collection, const QList<pugi::xml_node> &items)
    {
        if (!Applying()) {
            for (const pugi::xml_node item : items) {
                const std::unique_ptr<QObject> scratch(TPmPackageManager::CreateObject(collection->ItemClass()));
                ReadContent(collection->ItemClass(), scratch.get(), item);
            }
            return;
        }
        collection->BeginUpdate();
        try {
            collection->Clear();
            for (const pugi::xml_node element : items) {
                TCollectionItem *item = collection->Add();
                ReadContent(item->metaObject(), item, element);
            }
        } catch (...) {
            collection->EndUpdate();
            throw;
        }
        collection->EndUpdate();
    }

    // The entries replace the list's.
    void ReadStrings(TStringList *strings, pugi::xml_node entries)
    {
        if (!Applying())
            return;
        strings->BeginUpdate();
        strings->Clear();
        for (pugi::xml_node entry = FirstElement(entries); entry; entry = entry.next_sibling()) {
            if (entry.type() == pugi::node_element)
                strings->Add(NodeText(entry));
        }
        strings->EndUpdate();
    }

    // An empty element gives way to the text of its first child.
    void ReadDefined(const QMetaObject *cls, QObject *object, pugi::xml_node element)
    {
        QString text = NodeText(element);
        if (text.isEmpty())
            text = NodeText(element.first_child());
        if (text.isEmpty())
            return;
        const QList<TDefinedPropertyValue> values = DecodeDefinedProperties(Base64Bytes(text));
        if (Applying()) {
            if (auto *persistent = qobject_cast<TPersistent *>(object))
                ReadDefinedProperties(persistent, values);
            return;
        }
        // The readers convert the values themselves: a scratch object of a
        // registered class lets them try.
        if (cls->inherits(&TPersistent::staticMetaObject) && TPmPackageManager::FindClass(TPmPackageManager::ClassToClassName(cls), false) == cls) {
            const std::unique_ptr<QObject> scratch(TPmPackageManager::CreateObject(cls));
            ReadDefinedProperties(static_cast<TPersistent *>(scratch.get()), values);
        }
    }

    [[noreturn]] void FailTooDeep(pugi::xml_node element) const
    {
        const QString what = XmlNesting::TooDeepText();
        const QString offset = QString::number(element.offset_debug());
        throw ESerializationError(m_source.isEmpty() ? PmCoreTexts::SXmlInvalid.arg(what, offset)
                                                     : PmCoreTexts::SXmlFileInvalid.arg(m_source, what, offset));
    }

    const QString m_source;
    TPass m_pass = TPass::Check;
    // The objects whose content is being read, outermost first; in the
    // check pass the objects that the apply pass would create are scratch
    // objects of their classes, so that both passes walk the same parts.
    QList<const QObject *> m_reading;
};

// Writes a document as the format wants it into a stream.
class TDeviceWriter : public pugi::xml_writer
{
public:
    explicit TDeviceWriter(QIODevice &device) : m_device(device) {}

    void write(const void *data, size_t size) override
    {
        if (m_device.write(static_cast<const char *>(data), qint64(size)) != qint64(size))
            m_failed = true;
    }

    bool Failed() const { return m_failed; }

private:
    QIODevice &m_device;
    bool m_failed = false;
};

void SaveDocument(const pugi::xml_document &document, QIODevice &stream)
{
    TDeviceWriter writer(stream);
    document.save(writer, "", SaveFormat, pugi::encoding_utf8);
    if (writer.Failed())
        throw EWriteError(RtlTexts::SWriteError);
}

QByteArray DocumentBytes(const pugi::xml_document &document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveDocument(document, buffer);
    return buffer.data();
}

QString ParseErrorText(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_no_document_element:
    case pugi::status_append_invalid_root:
        return PmCoreTexts::SXmlNoRootElement;
    case pugi::status_unrecognized_tag:
    case pugi::status_bad_start_element:
        return PmCoreTexts::SXmlBadTag;
    case pugi::status_bad_end_element:
    case pugi::status_end_element_mismatch:
        return PmCoreTexts::SXmlBadEndTag;
    case pugi::status_bad_attribute:
        return PmCoreTexts::SXmlBadAttribute;
    case pugi::status_bad_pcdata:
    case pugi::status_bad_comment:
    case pugi::status_bad_cdata:
        return PmCoreTexts::SXmlBadText;
    case pugi::status_bad_pi:
    case pugi::status_bad_doctype:
        return PmCoreTexts::SXmlBadDeclaration;
    default:
        return PmCoreTexts::SXmlBadSyntax;
    }
}

// Raises ESerializationError naming what is wrong, where, and in which file
// (when the source is one).
void LoadDocument(pugi::xml_document &document, const QByteArray &bytes, const QString &source)
{
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.constData(), size_t(bytes.size()), ParseOptions, pugi::encoding_auto);
    if (result)
        return;
    const QString what = ParseErrorText(result.status);
    const QString offset = QString::number(result.offset);
    throw ESerializationError(source.isEmpty() ? PmCoreTexts::SXmlInvalid.arg(what, offset)
                                               : PmCoreTexts::SXmlFileInvalid.arg(source, what, offset));
}

// The XML files read this session, parsed, by name with the stamp of the
// file they came from: an object read again from an unchanged file (an
// edition made anew on a change of date) does not read and parse it again.
// Null for an empty file. The documents are only read from.
std::shared_ptr<const pugi::xml_document> ReadDocumentFile(const QString &fileName)
{
    struct TRead
    {
        FileStamp Stamp;
        std::shared_ptr<const pugi::xml_document> Document;
    };
    static QMutex lock;
    static QHash<QString, TRead> documents;
    const FileStamp stamp(fileName);
    {
        const QMutexLocker locker(&lock);
        const auto found = documents.constFind(fileName);
        if (stamp.Exists && found != documents.cend() && found->Stamp == stamp)
            return found->Document;
    }
    const FileContent file(fileName, TPmXMLSerializer::MaxFileSize);
    file.RaiseUnlessOpened(fileName);
    if (file.Result() == FileContent::Outcome::TooLarge)
        throw EFOpenError(
            PmCoreTexts::SXmlFileTooLarge.arg(fileName).arg(file.Size()).arg(TPmXMLSerializer::MaxFileSize));
    const QByteArray &bytes = file.Bytes();
    std::shared_ptr<pugi::xml_document> document;
    if (!bytes.isEmpty()) {
        document = std::make_shared<pugi::xml_document>();
        LoadDocument(*document, bytes, fileName);
    }
    if (stamp.Exists) {
        const QMutexLocker locker(&lock);
        documents.insert(fileName, {stamp, document});
    }
    return document;
}

// A direct child of the owner with the name, ignoring case as component
// names do.
QObject *OwnedComponent(const QObject *owner, const QString &name)
{
    for (QObject *child : owner->children()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

bool CreationForbidden(pugi::xml_node objectElement)
{
    return AttributeText(objectElement, "AllowCreate").compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

// The "Properties" child of an "Object" element read into the object.
void ReadProperties(QObject *object, pugi::xml_node objectElement, const QString &source)
{
    const pugi::xml_node properties = objectElement.child(PropertiesElement);
    if (!properties)
        return;
    pugi::xml_node element = properties;
    if (!properties.attribute(TypeAttribute) && FirstElement(properties))
        element = FirstElement(properties);
    TPmOXmlRTTIDeserializer(source).ReadObject(object, element);
}

// A new object of the class read from the "Object" element; freed again when
// the read fails.
QObject *CreateAndRead(pugi::xml_node objectElement, const QMetaObject *cls, QObject *owner, const QString &name,
                       const QString &source)
{
    if (CreationForbidden(objectElement))
        throw ESerializationError(PmCoreTexts::SObjectCreateForbidden);
    std::unique_ptr<QObject> created(TPmPackageManager::CreateObject(cls, owner));
    if (!name.isEmpty())
        created->setObjectName(name);
    ReadProperties(created.get(), objectElement, source);
    return created.release();
}

// The owner's component of the document's name is read in place; without
// one, it is created under that name. No name: nothing.
QObject *ReadNamedComponent(pugi::xml_node objectElement, const QMetaObject *cls, QObject *owner,
                            const QString &source)
{
    const QString name = AttributeText(objectElement, "Name");
    if (name.isEmpty())
        return nullptr;
    QObject *found = OwnedComponent(owner, name);
    if (!found)
        return CreateAndRead(objectElement, cls, owner, name, source);
    if (found->metaObject() != cls)
        throw ESerializationError(PmCoreTexts::SObjectClassesDiffer.arg(TPmPackageManager::ClassToClassName(found->metaObject()),
                                                                        found->objectName(), TPmPackageManager::ClassToClassName(cls)));
    ReadProperties(found, objectElement, source);
    return found;
}

} // namespace

void TPmXMLSerializer::ObjectSerialize(const QObject *object, pugi::xml_node node, TPmSerializationOptions options)
{
    ClearNode(node);
    const QString className = TPmPackageManager::ObjectToClassName(object);
    pugi::xml_node objectElement = node.append_child(ObjectElement);
    SetAttributeText(objectElement, "ClassName", className);
    if (IsComponent(object))
        SetAttributeText(objectElement, "Name", object->objectName());
    if (!options.testFlag(soAllowCreate))
        SetAttributeText(objectElement, "AllowCreate", QStringLiteral("False"));
    const pugi::xml_node properties = objectElement.append_child(PropertiesElement);
    SetAttributeText(properties, TypeAttribute, className);
    TPmOXmlRTTISerializer().WriteObject(object, properties);
}

void TPmXMLSerializer::ObjectSerialize(const QObject *object, QIODevice &stream, TPmSerializationOptions options)
{
    pugi::xml_document document;
    ObjectSerialize(object, document.append_child(RootElement), options);
    SaveDocument(document, stream);
}

std::unique_ptr<QBuffer> TPmXMLSerializer::ObjectSerialize(const QObject *object, TPmSerializationOptions options)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    ObjectSerialize(object, *buffer, options);
    buffer->seek(0);
    return buffer;
}

void TPmXMLSerializer::ObjectSerialize(const QObject *object, const QString &fileName, TPmSerializationOptions options)
{
    // The document is complete before the file is touched; QSaveFile then
    // replaces the file in one step.
    const std::unique_ptr<QBuffer> document = ObjectSerialize(object, options);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(document->data()) != document->size() || !file.commit())
        throw EFCreateError(RtlTexts::SFCreateError.arg(fileName));
}

void TPmXMLSerializer::PropertiesDeserialize(QObject *object, pugi::xml_node objectElement)
{
    ReadProperties(object, objectElement, QString());
}

void TPmXMLSerializer::DeserializeNode(QObject *&object, pugi::xml_node node, const QMetaObject *requiredClass,
                                       QObject *owner, const QMetaObject *expectedBase, const QString &source)
{
    if (!node)
        return;
    if (!IsNamed(node, RootElement)) {
        if (object)
            TPmOXmlRTTIDeserializer(source).ReadObject(object, node);
        return;
    }
    const pugi::xml_node objectElement = node.child(ObjectElement);
    if (!objectElement)
        return;
    if (object) {
        ReadProperties(object, objectElement, source);
        return;
    }
    const QMetaObject *cls = TPmPackageManager::FindClass(AttributeText(objectElement, "ClassName"));
    if (requiredClass && requiredClass != cls)
        return;
    CheckClassInherits(cls, expectedBase);
    if (TPmPackageManager::IsComponentClass(cls) && IsComponent(owner))
        object = ReadNamedComponent(objectElement, cls, owner, source);
    else
        object = CreateAndRead(objectElement, cls, owner, QString(), source);
}

void TPmXMLSerializer::DeserializeStream(QObject *&object, QIODevice &stream, const QString &source,
                                         const QMetaObject *requiredClass, QObject *owner,
                                         const QMetaObject *expectedBase)
{
    const QByteArray bytes = stream.readAll();
    if (bytes.isEmpty())
        return;
    pugi::xml_document document;
    LoadDocument(document, bytes, source);
    DeserializeNode(object, document.document_element(), requiredClass, owner, expectedBase, source);
}

void TPmXMLSerializer::DeserializeFile(QObject *&object, const QString &fileName, const QMetaObject *requiredClass,
                                       QObject *owner, const QMetaObject *expectedBase)
{
    if (const std::shared_ptr<const pugi::xml_document> document = ReadDocumentFile(fileName))
        DeserializeNode(object, document->document_element(), requiredClass, owner, expectedBase, fileName);
}

void TPmXMLSerializer::StreamSerialize(QIODevice &stream, pugi::xml_node node)
{
    ClearNode(node);
    node.set_name(StreamElement);
    StreamToNodeText(stream, node.append_child(StreamDataElement));
}

void TPmXMLSerializer::StreamDeserialize(QIODevice &stream, pugi::xml_node node)
{
    if (!IsNamed(node, StreamElement))
        throw ESerializationError(PmCoreTexts::SNodeNotStream.arg(QString::fromUtf8(node.name())));
    const pugi::xml_node data = node.child(StreamDataElement);
    if (!data)
        throw ESerializationError(PmCoreTexts::SNodeNotFound.arg(QLatin1String(StreamDataElement)));
    NodeTextToStream(data, stream);
}

quint32 TPmXMLSerializer::CRC32(const pugi::xml_document &document)
{
    const QByteArray bytes = DocumentBytes(document);
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

quint32 TPmXMLSerializer::StreamCRC32(QIODevice &stream, qint64 start, qint64 size, quint32 crc)
{
    if (start < 0 || !stream.seek(start) || stream.pos() != start)
        throw Exception(PmCoreTexts::SStreamPositionNotSet.arg(start));
    qint64 remaining = size > 0 ? size : stream.size() - start;
    char block[CrcBlockSize];
    while (remaining > 0) {
        const qint64 count = stream.read(block, qMin(remaining, CrcBlockSize));
        if (count <= 0)
            break;
        crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(block), uInt(count)));
        remaining -= count;
    }
    return crc;
}
