/*
 * Builds, per QMetaObject, a cached table of its Q_PROPERTY declarations above QObject's own. Each
 * declaration is wrapped in a TPublishedProperty that reads its PM_ extras from the class info
 * when constructed, and the table can be looked up by name ignoring ASCII case. The first lookup
 * of a class through PublishedProperties or FindPublishedProperty builds its table. A malformed
 * default, or a PM_STORED name with no matching method, throws from there, and the class is then
 * not cached. The remaining functions convert between enumeration or set values and their
 * identifiers, and copy properties between objects.
 */
#include "Rtl/PublishedProperties.h"

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/Variant.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

TPropertyKind KindOf(const QMetaProperty &meta)
{
    // Flags are tested before enumerations because a Q_FLAG property also reports itself as an
    // enum type.
    if (meta.isFlagType())
        return TPropertyKind::Set;
    if (meta.isEnumType())
        return TPropertyKind::Enumeration;
    const QMetaType type = meta.metaType();
    // Any pointer to a QObject class is an Object property; the constructor takes its class from
    // the metatype.
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return TPropertyKind::Object;
    switch (type.id()) {
    case QMetaType::Bool:
        return TPropertyKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TPropertyKind::Integer;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TPropertyKind::Int64;
    case QMetaType::QChar:
        return TPropertyKind::Char;
    case QMetaType::Double:
    case QMetaType::Float:
        return TPropertyKind::Float;
    case QMetaType::QString:
        return TPropertyKind::String;
    default:
        break;
    }
    // These types have no fixed metatype id to switch on, so they are matched by comparing
    // metatypes.
    const QList<std::pair<QMetaType, TPropertyKind>> runtimeTypes = {
        {QMetaType::fromType<Currency>(), TPropertyKind::Currency},
        {QMetaType::fromType<TDate>(), TPropertyKind::Date},
        {QMetaType::fromType<TTime>(), TPropertyKind::Time},
        {QMetaType::fromType<TDateTime>(), TPropertyKind::DateTime},
        {QMetaType::fromType<Variant>(), TPropertyKind::Variant},
    };
    for (const auto &[runtimeType, kind] : runtimeTypes) {
        if (type == runtimeType)
            return kind;
    }
    return TPropertyKind::Unknown;
}

QByteArray ExtraText(const QMetaObject *cls, const char *extra, const QString &property)
{
    // The key has the form the PM_ macros give. For example, PM_DEFAULT(Count, "5") is found under
    // pm.default.Count with the value 5. A missing entry gives a null array, which the constructor
    // tells apart from an empty value.
    const QByteArray key = QByteArray("pm.") + extra + '.' + property.toLatin1();
    const int index = cls->indexOfClassInfo(key.constData());
    return index < 0 ? QByteArray() : QByteArray(cls->classInfo(index).value());
}

std::optional<qint64> ParseOrdinal(const QMetaProperty &meta, TPropertyKind kind, const QString &text)
{
    bool ok = false;
    // A number is tried first for every kind, so "1" works for a Boolean, and an enumeration or
    // set may be given by its value.
    qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    if (kind == TPropertyKind::Boolean) {
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return 1;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
    }
    if (kind == TPropertyKind::Enumeration) {
        value = meta.enumerator().keyToValue(text.toLatin1().constData(), &ok);
        if (ok)
            return value;
    }
    if (kind == TPropertyKind::Set) {
        // For example, "A, B" splits into "A" and " B". These are joined as "A| B", the spaces are
        // removed to give "A|B", and keysToValue reads the result. Text holding only separators,
        // or nothing, is the empty set 0.
        const QStringList keys = text.split(QRegularExpression(QStringLiteral("[|,]")), Qt::SkipEmptyParts);
        if (keys.isEmpty())
            return 0;
        value = meta.enumerator().keysToValue(keys.join(QLatin1Char('|')).remove(QLatin1Char(' ')).toLatin1().constData(), &ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

// The declared default as a value of the property's type; invalid when the
// text does not fit the kind.
QVariant ParseDefault(const QMetaProperty &meta, TPropertyKind kind, const QString &text)
{
    QVariant value;
    switch (kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::Int64:
    case TPropertyKind::Boolean:
    case TPropertyKind::Enumeration:
    case TPropertyKind::Set:
        if (const auto ordinal = ParseOrdinal(meta, kind, text))
            value = QVariant::fromValue(*ordinal);
        break;
    case TPropertyKind::Float: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            value = number;
        break;
    }
    case TPropertyKind::Currency: {
        Currency amount;
        // Currency and String return at once and skip the metatype conversion at the end.
        if (TryStrToCurr(text, amount))
            return QVariant::fromValue(amount);
        break;
    }
    case TPropertyKind::Char:
        // A Char default must be exactly one character; anything else leaves the value invalid and
        // the constructor throws.
        if (text.size() == 1)
            value = text.at(0);
        break;
    case TPropertyKind::String:
        return text;
    // Kinds with no case here (the date kinds, Variant, Object, Unknown) leave the value invalid,
    // so declaring a default for them throws.
    default:
        break;
    }
    // The parsed qint64, double or QChar is converted to the property's own metatype, so that
    // IsDefault can compare it with Read's result. A failed conversion also makes the default
    // invalid.
    if (value.isValid() && !value.convert(meta.metaType()))
        return QVariant();
    return value;
}

char16_t AsciiLower(char16_t c)
{
    // Only A to Z are shifted; for example, 'Q' becomes 'q', while '_' and non-ASCII code units
    // stay as they are.
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// Property names are ASCII, whose case folds to the small letters: names
// are compared and hashed that way without building a folded text, for the
// settings files name hundreds. A name with other characters is folded
// whole before it is looked up.
// The characters of a name, as UTF-16 or as ASCII bytes.
char16_t NameChar(QStringView name, qsizetype i)
{
    return name[i].unicode();
}

char16_t NameChar(QLatin1StringView name, qsizetype i)
{
    // The Latin-1 view holds bytes already checked to be ASCII, so each byte is one character.
    return char16_t(static_cast<unsigned char>(name[i].toLatin1()));
}

struct FoldedNameHash
{
    using is_transparent = void;
    // For an ASCII name, both NameChar overloads give the same codes, so a QString key and a
    // QLatin1StringView probe of the same name hash alike. is_transparent lets find take either
    // view without building a QString.
    template <class Name>
    std::size_t operator()(Name name) const noexcept
    {
        // Each folded character is mixed in by an xor followed by a multiply, so the order of
        // characters matters.
        std::size_t hash = 14695981039346656037ULL;
        for (qsizetype i = 0; i < name.size(); ++i)
            hash = (hash ^ AsciiLower(NameChar(name, i))) * 1099511628211ULL;
        return hash;
    }
    std::size_t operator()(const QString &name) const noexcept { return (*this)(QStringView(name)); }
};

struct FoldedNameEqual
{
    using is_transparent = void;
    template <class A, class B>
    bool operator()(A a, B b) const noexcept
    {
        // For ASCII names the length is the character count in either view, so a size mismatch
        // decides at once.
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (AsciiLower(NameChar(a, i)) != AsciiLower(NameChar(b, i)))
                return false;
        }
        return true;
    }
    bool operator()(const QString &a, const QString &b) const noexcept { return (*this)(QStringView(a), QStringView(b)); }
    bool operator()(const QString &a, QStringView b) const noexcept { return (*this)(QStringView(a), b); }
    bool operator()(QStringView a, const QString &b) const noexcept { return (*this)(a, QStringView(b)); }
    bool operator()(const QString &a, QLatin1StringView b) const noexcept { return (*this)(QStringView(a), b); }
    bool operator()(QLatin1StringView a, const QString &b) const noexcept { return (*this)(a, QStringView(b)); }
};

struct TClassProperties
{
    QList<TPublishedProperty> List;
    // By the case-folded name; a name declared again (a subclass's) counts.
    std::unordered_map<QString, qsizetype, FoldedNameHash, FoldedNameEqual> ByName;
};

const TClassProperties &ClassProperties(const QMetaObject *cls)
{
    // Entries are never removed and are held by shared_ptr, so the returned reference stays valid
    // for the rest of the process.
    static QHash<const QMetaObject *, std::shared_ptr<const TClassProperties>> cache;
    if (const auto found = cache.constFind(cls); found != cache.cend())
        return **found;
    auto properties = std::make_shared<TClassProperties>();
    // Starting at QObject's property count leaves out QObject's own properties. Since inherited
    // properties come first, List is in stream order. The index stored is List.size() before the
    // append, which is the new entry's position. insert_or_assign makes a redeclared name point at
    // the later, more derived entry.
    for (int i = QObject::staticMetaObject.propertyCount(); i < cls->propertyCount(); ++i) {
        properties->ByName.insert_or_assign(QString::fromLatin1(cls->property(i).name()).toCaseFolded(),
                                            properties->List.size());
        properties->List.append(TPublishedProperty(cls, cls->property(i)));
    }
    cache.insert(cls, properties);
    return *properties;
}

[[noreturn]] void DeclarationError(const QMetaObject *cls, const QString &property, const QString &what)
{
    throw Exception(QStringLiteral("%1.%2: %3").arg(QString::fromLatin1(cls->className()), property, what));
}

} // namespace

TPublishedProperty::TPublishedProperty(const QMetaObject *cls, const QMetaProperty &meta)
    : m_meta(meta), m_name(QString::fromLatin1(meta.name())), m_kind(KindOf(meta))
{
    if (m_kind == TPropertyKind::Object)
        m_objectClass = meta.metaType().metaObject();
    // isNull, not isEmpty, is tested here, so PM_DEFAULT(Name, "") declares an empty String
    // default.
    if (const QByteArray text = ExtraText(cls, "default", m_name); !text.isNull()) {
        m_default = ParseDefault(meta, m_kind, QString::fromUtf8(text));
        if (!m_default.isValid())
            DeclarationError(cls, m_name, QStringLiteral("invalid default \"%1\"").arg(QString::fromUtf8(text)));
    }
    m_storedMethod = ExtraText(cls, "stored", m_name);
    // The method is looked up by the signature with no arguments, so a method that takes
    // parameters counts as missing.
    if (!m_storedMethod.isEmpty() && cls->indexOfMethod(QByteArray(m_storedMethod + "()").constData()) < 0)
        DeclarationError(cls, m_name, QStringLiteral("no invokable method %1()").arg(QString::fromLatin1(m_storedMethod)));
    // toInt gives 0 for a missing or non-numeric entry, which means no maximum.
    m_maxLength = ExtraText(cls, "maxLength", m_name).toInt();
    // Any non-empty value hides the property; PM_HIDDEN writes "True".
    m_hidden = !ExtraText(cls, "hidden", m_name).isEmpty();
}

void TPublishedProperty::Write(QObject *object, const QVariant &value) const
{
    if (!m_meta.write(object, value))
        throw EConvertError(RtlTexts::SVarTypeCouldNotConvert.arg(QString::fromLatin1(value.metaType().name()),
                                                                  QString::fromLatin1(m_meta.typeName())));
}

bool TPublishedProperty::IsDefault(const QObject *object) const
{
    return HasDefault() && Read(object) == m_default;
}

bool TPublishedProperty::IsStored(const QObject *object) const
{
    // STORED false decides without calling the method. When the invocation fails, stored keeps its
    // initial true.
    if (!m_meta.isStored())
        return false;
    bool stored = true;
    if (!m_storedMethod.isEmpty())
        QMetaObject::invokeMethod(const_cast<QObject *>(object), m_storedMethod.constData(), Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, stored));
    return stored;
}

const QList<TPublishedProperty> &PublishedProperties(const QMetaObject *cls)
{
    return ClassProperties(cls).List;
}

const TPublishedProperty *FindPublishedProperty(const QMetaObject *cls, QStringView name)
{
    const TClassProperties &properties = ClassProperties(cls);
    // An ASCII name probes the map with its own characters. Any other name is case-folded first,
    // matching how the keys were built, because AsciiLower folds only A to Z.
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    const auto found = ascii ? properties.ByName.find(name)
                             : properties.ByName.find(QStringView(name.toString().toCaseFolded()));
    return found == properties.ByName.cend() ? nullptr : &properties.List.at(found->second);
}

const TPublishedProperty *FindPublishedProperty(const QMetaObject *cls, QUtf8StringView name)
{
    // ASCII bytes mean the same in UTF-8 and Latin-1, so they are probed as a Latin-1 view with no
    // conversion.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii)
        return FindPublishedProperty(cls, QString::fromUtf8(name));
    const TClassProperties &properties = ClassProperties(cls);
    const auto found = properties.ByName.find(QLatin1StringView(name.data(), name.size()));
    return found == properties.ByName.cend() ? nullptr : &properties.List.at(found->second);
}

QString ClassInfoValue(const QMetaObject *cls, const char *name)
{
    const int index = cls->indexOfClassInfo(name);
    return index < 0 ? QString() : QString::fromUtf8(cls->classInfo(index).value());
}

void AssignProperties(const QObject *source, QObject *dest)
{
    for (const TPublishedProperty &property : PublishedProperties(dest->metaObject())) {
        if (property.IsReadOnly())
            continue;
        const TPublishedProperty *from = FindPublishedProperty(source->metaObject(), property.Name());
        // Only identical metatypes copy, so an int property does not copy into a same-named qint64
        // one. Read-only destinations are skipped before any lookup.
        if (from && from->Meta().metaType() == property.Meta().metaType())
            property.Write(dest, from->Read(source));
    }
}

qint64 OrdinalOf(QVariant value)
{
    // Converting to qint64 first turns a bool or an enumeration value into its number.
    value.convert(QMetaType::fromType<qint64>());
    return value.toLongLong();
}

QStringList SetMemberNames(const QMetaEnum &flags, qint64 value)
{
    QStringList names;
    for (int i = 0; i < flags.keyCount(); ++i) {
        const quint64 member = quint32(flags.value(i));
        // Only single-bit keys are listed, so combined keys are left out. For example, with A=1,
        // B=2, AB=3 and the value 3, the result is A, B.
        if (member && (member & (member - 1)) == 0 && (quint64(value) & member))
            names.append(QString::fromLatin1(flags.key(i)));
    }
    return names;
}

QString EnumerationText(const QMetaEnum &enumeration, qint64 value)
{
    // A value that no key has comes back as its decimal text.
    const char *key = enumeration.valueToKey(int(value));
    return key ? QString::fromLatin1(key) : QString::number(value);
}

std::optional<qint64> IdentifierValue(const QMetaEnum &enumeration, QStringView identifier)
{
    for (int i = 0; i < enumeration.keyCount(); ++i) {
        // The scan stops at the first key that matches ignoring case, in declaration order.
        if (identifier.compare(QLatin1String(enumeration.key(i)), Qt::CaseInsensitive) == 0)
            return enumeration.value(i);
    }
    return std::nullopt;
}
