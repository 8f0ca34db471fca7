#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

// Published properties are the Q_PROPERTY declarations of a class, listed
// inherited first and then in declaration order (the stream order). What
// Q_PROPERTY cannot say is declared next to it with these macros (moc
// expands them into Q_CLASSINFO entries; a derived class may declare a
// property's extra again, the most derived declaration wins):
//
//   PM_DEFAULT(Count, "5")        the declared default, as text: a number, an
//                                 enumeration identifier, "True"/"False", set
//                                 members joined by "|" or ",", or plain text
//   PM_STORED(Items, HasItems)    stored only when the Q_INVOKABLE bool method
//                                 returns true (STORED false in Q_PROPERTY
//                                 switches storing off for good)
//   PM_MAX_LENGTH(Name, 40)       the maximum length of a text
//   PM_HIDDEN(ClassName)          not shown by the property inspector
#define PM_DEFAULT(Property, Value) Q_CLASSINFO("pm.default." #Property, Value)
#define PM_STORED(Property, Method) Q_CLASSINFO("pm.stored." #Property, #Method)
#define PM_MAX_LENGTH(Property, Length) Q_CLASSINFO("pm.maxLength." #Property, #Length)
#define PM_HIDDEN(Property) Q_CLASSINFO("pm.hidden." #Property, "True")

// What a reader of the properties must know about a value's type.
enum class TPropertyKind {
    Integer,     // int and the smaller integer types
    Int64,
    Char,        // QChar
    Boolean,
    Enumeration, // Q_ENUM
    Set,         // Q_FLAG
    Float,
    Currency,
    Date,
    Time,
    DateTime,
    String,
    Variant,
    Object,      // a pointer to a QObject class: an owned sub-object (its setter
                 // copies) or a reference (its setter stores the pointer)
    Unknown
};

// One published property of a class, with its declared extras.
class TPublishedProperty
{
public:
    TPublishedProperty(const QMetaObject *cls, const QMetaProperty &meta);

    QString Name() const { return m_name; }
    TPropertyKind Kind() const { return m_kind; }
    const QMetaProperty &Meta() const { return m_meta; }
    // The declared class of an Object property, else nullptr.
    const QMetaObject *ObjectClass() const { return m_objectClass; }
    bool IsReadOnly() const { return !m_meta.isWritable(); }
    bool HasDefault() const { return m_default.isValid(); }
    // The declared default in the property's own type (invalid when none).
    const QVariant &Default() const { return m_default; }
    // 0 when no maximum is declared.
    int MaxLength() const { return m_maxLength; }
    bool IsHidden() const { return m_hidden; }

    QVariant Read(const QObject *object) const { return m_meta.read(object); }
    // Raises EConvertError when the value does not fit the property.
    void Write(QObject *object, const QVariant &value) const;
    // Whether the value equals the declared default (false without one).
    bool IsDefault(const QObject *object) const;
    // Q_PROPERTY's STORED and the PM_STORED method, for this object.
    bool IsStored(const QObject *object) const;

private:
    QMetaProperty m_meta;
    QString m_name;
    TPropertyKind m_kind;
    const QMetaObject *m_objectClass = nullptr;
    QVariant m_default;
    QByteArray m_storedMethod;
    int m_maxLength = 0;
    bool m_hidden = false;
};

// The published properties of a class in stream order. Raises Exception
// naming the class and property for a malformed declared default.
const QList<TPublishedProperty> &PublishedProperties(const QMetaObject *cls);
// A published property by name, ignoring case; nullptr when the class has none.
const TPublishedProperty *FindPublishedProperty(const QMetaObject *cls, QStringView name);
// The same for a name in UTF-8, as an XML element names it.
const TPublishedProperty *FindPublishedProperty(const QMetaObject *cls, QUtf8StringView name);

// A class-level constant declared with Q_CLASSINFO, the most derived
// declaration winning; empty when none.
QString ClassInfoValue(const QMetaObject *cls, const char *name);

// The ordinal of an enumeration, set or boolean value.
qint64 OrdinalOf(QVariant value);
// The identifiers of the set's members that the value holds, in
// declaration order.
QStringList SetMemberNames(const QMetaEnum &flags, qint64 value);
// The identifier of the value; the value as a number when it has none.
QString EnumerationText(const QMetaEnum &enumeration, qint64 value);
// The value of the identifier, ignoring case; none when unknown.
std::optional<qint64> IdentifierValue(const QMetaEnum &enumeration, QStringView identifier);

// Copies every writable published property that the destination's class has
// and the source's class has with the same type, in stream order. Object
// properties copy through their setters, so owned sub-objects are assigned
// and references are shared.
void AssignProperties(const QObject *source, QObject *dest);
