#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Persistent.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <utility>

// Turns class names, plain or qualified as "package::ClassName", into
// classes and creates instances through the constructor their kind takes.
// Every class is the program's own: the package part of a name is ignored.
class TPmPackageManager : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmPackageManager(QObject *owner = nullptr);

    // The program's one manager, created on first use.
    static TPmPackageManager *Instance();

    // The owner of objects created with the default-owner flag and no owner.
    QObject *DefaultOwner() const { return m_defaultOwner; }
    void SetDefaultOwner(QObject *owner) { m_defaultOwner = owner; }

    // The registered class of the name; nullptr when none, or EClassNotFound
    // "Class %s not found" when required.
    static const QMetaObject *FindClass(const QString &className, bool required = true);
    // The class of a name that comes from data, where only classes of one
    // family make sense: EClassNotFound when unknown, Exception when the class
    // is neither the base class nor descends from it.
    static const QMetaObject *FindClass(const QString &className, const QMetaObject *baseClass);
    // The class when it is a persistent, else nullptr; EClassNotFound when unknown.
    static const QMetaObject *FindPersistentClass(const QString &className);

    // A new instance: a component gets its owner (the default owner when the
    // flag is set and none is given) as parent when that owner is a
    // component; an owned persistent gets the owner likewise; any other
    // class is created without owner.
    static QObject *CreateObject(const QMetaObject *cls, QObject *owner = nullptr, bool defaultOwner = false);
    static QObject *CreateObject(const QString &className, QObject *owner = nullptr, bool defaultOwner = false);
    // As CreateObject, refusing names of classes outside T's family before
    // anything is created.
    template <class T>
    static T *CreateObject(const QString &className, QObject *owner = nullptr, bool defaultOwner = false)
    {
        return static_cast<T *>(CreateObject(FindClass(className, &T::staticMetaObject), owner, defaultOwner));
    }
    // As CreateObject, refusing classes that are not components.
    static QObject *CreateComponent(const QString &className, QObject *owner = nullptr, bool defaultOwner = false);
    // An interfaced persistent without owner.
    static TPmInterfacedPersistent *CreatePersistent(const QString &className);

    // Whether objects of the class live under an owner: components and plain
    // QObjects, but no other persistents.
    static bool IsComponentClass(const QMetaObject *cls);

    // The text that FindClass turns back into the class: its plain name.
    static QString ClassToClassName(const QMetaObject *cls);
    // module::ClassName when a module name is given, else the class name.
    static QString ObjectToClassName(const QObject *object, const QString &moduleName = QString());

private:
    QObject *OwnerFor(const QMetaObject *cls, QObject *owner, bool defaultOwner) const;

    QPointer<QObject> m_defaultOwner;
};

// The object half of a "...ClassName" + object property pair: a strategy
// object that its holder owns and frees, of a class chosen by name. For
// objects whose reference counting is off (counted ones are held by IntfPtr).
class TPmOwnedStrategy
{
public:
    // The owner is given to every object the holder creates.
    explicit TPmOwnedStrategy(QObject *owner) : m_owner(owner) {}
    ~TPmOwnedStrategy() { delete m_object; }
    Q_DISABLE_COPY_MOVE(TPmOwnedStrategy)

    QObject *Object() const { return m_object; }
    // The object's class name, empty without object.
    QString ClassName() const;

    // Frees the object and, for a class, creates a new one of it.
    void Recreate(const QMetaObject *cls);
    // A new object of the source's class with the source copied into it;
    // nullptr frees the object. The old object stays when the copy fails.
    void CopyFrom(const TPersistent *source);
    // Takes the object itself, freeing the previous one (nothing happens
    // when it is the same).
    void Adopt(QObject *object);
    // Gives the object up to the caller, who frees it from now on.
    QObject *Extract() { return std::exchange(m_object, nullptr); }

private:
    QObject *m_owner;
    QObject *m_object = nullptr;
};
