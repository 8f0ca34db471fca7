/*
 * Keeps one table from a folded class name to its meta-object, and creates instances through the
 * owner constructor. RegisterClass checks the class, then files it under ClassKey of its name.
 * GetClass and FindClass look names up through the same key, so lookups ignore case and any
 * "package::" prefix. CreateInstance finds the owner constructor's index through a per-thread
 * cache and calls it.
 */
#include "Rtl/ClassRegistry.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QHash>

namespace {

QHash<QString, const QMetaObject *> &ClassesByName()
{
    // A function-local static is built on first use, so registration from any start-up routine
    // finds it ready.
    static QHash<QString, const QMetaObject *> registry;
    return registry;
}

// The class part of "package::Class".
QStringView ClassNamePart(QStringView name)
{
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    // For example, "pkg::TFoo" gives "TFoo", and a name without "::" is kept whole.
    return separator < 0 ? name : name.mid(separator + 2);
}

// Class names are ASCII, whose case folds to the small letters: done here
// without the Unicode tables, for settings files name a class per object.
QString ClassKey(QStringView name)
{
    const QStringView part = ClassNamePart(name);
    QString key(part.size(), Qt::Uninitialized);
    QChar *out = key.data();
    for (const QChar c : part) {
        // One character past ASCII sends the whole name through Unicode case folding, discarding
        // the partly filled key.
        if (c.unicode() >= 0x80)
            return part.toString().toCaseFolded();
        *out++ = c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
    return key;
}

bool HasOwnerConstructor(const QMetaObject *cls)
{
    const QByteArray signature = QByteArray(cls->className()) + "(QObject*)";
    return cls->indexOfConstructor(signature.constData()) >= 0;
}

[[noreturn]] void RegistrationError(const QMetaObject *cls, const char *what)
{
    throw Exception(QStringLiteral("%1: %2").arg(QString::fromLatin1(cls->className()), QLatin1String(what)));
}

// The index of the constructor taking the owner, looked up once per class:
// settings files create hundreds of objects, and the meta-object finds a
// constructor by its signature's text.
int OwnerConstructor(const QMetaObject *cls)
{
    thread_local QHash<const QMetaObject *, int> constructors;
    const auto found = constructors.constFind(cls);
    if (found != constructors.cend())
        return *found;
    QByteArray name = cls->className();
    // Only the class-name part is kept, because a constructor's signature carries the class's own
    // name without its namespace.
    name.remove(0, name.lastIndexOf(':') + 1);
    name += "(QObject*)";
    // A missing constructor is cached as -1 as well, so later calls skip the lookup either way.
    return *constructors.insert(cls, cls->indexOfConstructor(name.constData()));
}

} // namespace

void RegisterClass(const QMetaObject *cls)
{
    if (QByteArrayView(cls->className()).contains("::"))
        RegistrationError(cls, "classes created by name live in the global namespace");
    if (!HasOwnerConstructor(cls))
        RegistrationError(cls, "no Q_INVOKABLE constructor taking the owner");
    const QString key = ClassKey(QString::fromLatin1(cls->className()));
    const QMetaObject *registered = ClassesByName().value(key);
    // Registering the same class again changes nothing. Only a different class under the same
    // folded key, such as "tfoo" beside "TFoo", is refused.
    if (registered && registered != cls)
        RegistrationError(cls, "another class is registered under this name");
    ClassesByName().insert(key, cls);
}

void UnregisterClass(const QMetaObject *cls)
{
    const QString key = ClassKey(QString::fromLatin1(cls->className()));
    // The entry is removed only when it names this class; unregistering a class that is not
    // registered changes nothing.
    if (ClassesByName().value(key) == cls)
        ClassesByName().remove(key);
}

const QMetaObject *GetClass(QStringView name)
{
    return ClassesByName().value(ClassKey(name));
}

const QMetaObject *FindClass(QStringView name)
{
    const QMetaObject *cls = GetClass(name);
    if (!cls)
        throw EClassNotFound(RtlTexts::SClassNotFound.arg(ClassNamePart(name)));
    return cls;
}

QObject *CreateInstance(const QMetaObject *cls, QObject *owner)
{
    const int constructor = OwnerConstructor(cls);
    QObject *instance = nullptr;
    if (constructor < 0) {
        instance = cls->newInstance(Q_ARG(QObject *, owner));
    } else {
        // For a constructor call, the meta-call's first argument receives the new object and the
        // rest point at the constructor's parameters.
        void *arguments[] = {&instance, &owner};
        cls->static_metacall(QMetaObject::CreateInstance, constructor, arguments);
    }
    if (!instance)
        RegistrationError(cls, "no Q_INVOKABLE constructor taking the owner");
    return instance;
}
