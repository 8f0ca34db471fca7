/*
 * Resolves class names to registered classes, dropping any package prefix, and creates instances
 * through a constructor that takes a QObject* owner. The owner passed to that constructor depends
 * on the class kind and the default-owner flag. TPmOwnedStrategy uses CreateObject to hold one
 * object of a class chosen by name and deletes the previous object whenever it is replaced.
 */
#include "Core/PmPackageManager.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmPackages.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"

#include <memory>

namespace {

bool IsOwnedPersistentClass(const QMetaObject *cls)
{
    return cls->inherits(&TPmOwnedPersistent::staticMetaObject)
        || cls->inherits(&TPmOwnedInterfacedPersistent::staticMetaObject);
}

void CheckCreateMethod(const QMetaObject *cls)
{
    // The constructor looked for, e.g. "TPmProcessSelector(QObject*)"; indexOfConstructor finds
    // only Q_INVOKABLE constructors, so a class lacking one is refused with SMethodNotFound before
    // anything is created.
    const QByteArray signature = QByteArray(cls->className()) + "(QObject*)";
    if (cls->indexOfConstructor(signature.constData()) < 0)
        throw Exception(PmCoreTexts::SMethodNotFound.arg(QStringLiteral("Create"), QString::fromLatin1(cls->className())));
}

} // namespace

// TPmPackageManager

TPmPackageManager::TPmPackageManager(QObject *owner)
    : TComponent(owner)
{
}

TPmPackageManager *TPmPackageManager::Instance()
{
    // Created on the first call and destroyed at program exit.
    static const std::unique_ptr<TPmPackageManager> instance = std::make_unique<TPmPackageManager>();
    return instance.get();
}

const QMetaObject *TPmPackageManager::FindClass(const QString &className, bool required)
{
    QString package;
    QString plainName;
    SplitQualifiedClassName(className, package, plainName);
    // e.g. "Pkg::TFoo" is looked up as "TFoo". The required flag chooses between the lookup that
    // raises and the one that returns nullptr.
    return required ? ::FindClass(plainName) : GetClass(plainName);
}

const QMetaObject *TPmPackageManager::FindClass(const QString &className, const QMetaObject *baseClass)
{
    const QMetaObject *cls = FindClass(className, true);
    CheckClassInherits(cls, baseClass);
    return cls;
}

const QMetaObject *TPmPackageManager::FindPersistentClass(const QString &className)
{
    const QMetaObject *cls = FindClass(className, true);
    // An unknown name still raises, because the lookup is required; a known class that is not a
    // persistent gives nullptr.
    return cls->inherits(&TPersistent::staticMetaObject) ? cls : nullptr;
}

QObject *TPmPackageManager::OwnerFor(const QMetaObject *cls, QObject *owner, bool defaultOwner) const
{
    // The default owner replaces only a missing owner, and only when the flag is set. The QPointer
    // yields nullptr once the default owner has been destroyed.
    QObject *chosen = defaultOwner && !owner ? m_defaultOwner.data() : owner;
    // Components and plain QObjects receive the owner only when it is itself a component;
    // otherwise they get no owner.
    if (IsComponentClass(cls))
        return IsComponent(chosen) ? chosen : nullptr;
    return IsOwnedPersistentClass(cls) ? chosen : nullptr;
}

QObject *TPmPackageManager::CreateObject(const QMetaObject *cls, QObject *owner, bool defaultOwner)
{
    CheckCreateMethod(cls);
    // OwnerFor is a member function, so the default owner is the one set on Instance().
    return CreateInstance(cls, Instance()->OwnerFor(cls, owner, defaultOwner));
}

QObject *TPmPackageManager::CreateObject(const QString &className, QObject *owner, bool defaultOwner)
{
    return CreateObject(FindClass(className, true), owner, defaultOwner);
}

QObject *TPmPackageManager::CreateComponent(const QString &className, QObject *owner, bool defaultOwner)
{
    const QMetaObject *cls = FindClass(className, true);
    // Plain QObjects count as component classes, so they pass without the inheritance check.
    if (!IsComponentClass(cls))
        CheckClassInherits(cls, &TComponent::staticMetaObject); // raises: a plain persistent
    return CreateObject(cls, owner, defaultOwner);
}

TPmInterfacedPersistent *TPmPackageManager::CreatePersistent(const QString &className)
{
    return CreateObject<TPmInterfacedPersistent>(className, nullptr, true);
}

bool TPmPackageManager::IsComponentClass(const QMetaObject *cls)
{
    // A plain QObject yields true, TComponent and its descendants yield true, and every other
    // TPersistent yields false.
    return !cls->inherits(&TPersistent::staticMetaObject) || cls->inherits(&TComponent::staticMetaObject);
}

QString TPmPackageManager::ClassToClassName(const QMetaObject *cls)
{
    return QString::fromLatin1(cls->className());
}

QString TPmPackageManager::ObjectToClassName(const QObject *object, const QString &moduleName)
{
    const QString className = ClassToClassName(object->metaObject());
    // e.g. a TFoo with module "Pkg" gives "Pkg::TFoo", which FindClass resolves back to TFoo.
    return moduleName.isEmpty() ? className : moduleName + QStringLiteral("::") + className;
}

// TPmOwnedStrategy

QString TPmOwnedStrategy::ClassName() const
{
    return m_object ? TPmPackageManager::ClassToClassName(m_object->metaObject()) : QString();
}

void TPmOwnedStrategy::Recreate(const QMetaObject *cls)
{
    // m_object is set to nullptr before the delete, so if CreateObject then throws, the holder is
    // empty instead of pointing at a freed object.
    delete std::exchange(m_object, nullptr);
    if (cls)
        m_object = TPmPackageManager::CreateObject(cls, m_owner);
}

void TPmOwnedStrategy::CopyFrom(const TPersistent *source)
{
    if (!source) {
        Recreate(nullptr);
        return;
    }
    // The unique_ptr frees the copy if Assign throws, so m_object is left untouched.
    std::unique_ptr<QObject> copy(TPmPackageManager::CreateObject(source->metaObject(), m_owner));
    qobject_cast<TPersistent *>(copy.get())->Assign(source);
    // The holder takes the copy first and then deletes the old object.
    delete std::exchange(m_object, copy.release());
}

void TPmOwnedStrategy::Adopt(QObject *object)
{
    // Without this guard, adopting the current object would delete it.
    if (object != m_object)
        delete std::exchange(m_object, object);
}
