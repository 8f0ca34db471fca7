#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

// Classes created by name. A class reference is a `const QMetaObject *`;
// a class's name is its C++ class name, which is why classes created by name
// live in the global namespace. Every such class declares its own
//     Q_INVOKABLE explicit TFoo(QObject *owner = nullptr);
// where the owner is the QObject parent of a component, the owner of an
// owned persistent, the collection of a collection item, and is ignored by
// classes without an owner.
//
// Registration is explicit, by one register...Classes() routine per
// library called at start-up (and by test executables); static
// initialisers are not relied on.

// Raises Exception when the class lacks the invokable owner constructor, or
// when another class is registered under the same name.
void RegisterClass(const QMetaObject *cls);
template <class T>
void RegisterClass()
{
    RegisterClass(&T::staticMetaObject);
}
void UnregisterClass(const QMetaObject *cls);

// The registered class of a name, ignoring case and any "package::" prefix;
// nullptr when none.
const QMetaObject *GetClass(QStringView name);
// As GetClass, raising EClassNotFound "Class %s not found" when none.
const QMetaObject *FindClass(QStringView name);

// A new instance through the class's invokable owner constructor (owner
// nullptr: the parameterless creation). Raises Exception for a class without
// that constructor; the constructor's own exceptions pass on.
QObject *CreateInstance(const QMetaObject *cls, QObject *owner = nullptr);
template <class T>
T *CreateInstance(const QMetaObject *cls, QObject *owner = nullptr)
{
    return static_cast<T *>(CreateInstance(cls, owner));
}

// Whether cls is ancestor or a descendant of it.
inline bool InheritsFrom(const QMetaObject *cls, const QMetaObject *ancestor)
{
    return cls && ancestor && cls->inherits(ancestor);
}
