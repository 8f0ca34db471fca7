#pragma once

#include "Core/PmClasses.h"
#include "Core/PmPackageManager.h"
#include "Rtl/Collections.h"
#include "Rtl/Exceptions.h"
#include "Rtl/PublishedProperties.h"

// Raised by a delegate to stop the run of a group of delegates.
PM_DECLARE_EXCEPTION(EPmDelegateGroupAbort, Exception);

// Base of every delegate: an object that takes the place of an event
// handler. Counting is off: delegates are owned by their item or controller.
class TPmDelegate : public TPmOwnedInterfacedPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDelegate(QObject *owner = nullptr) : TPmOwnedInterfacedPersistent(owner) {}
};

// The untyped part of TPmDelegateItem<T>: a collection item holding one
// delegate, chosen by class name, that must descend from the item's delegate
// class. The item owns the delegate.
class TPmDelegateItemBase : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString DelegateClassName READ DelegateClassName WRITE SetDelegateClassName)
    Q_PROPERTY(TPmDelegate *Delegate READ Delegate WRITE SetDelegate)

public:
    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    QString Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }

    // The class every delegate of the item descends from.
    const QMetaObject *DelegateBaseClass() const { return m_delegateBaseClass; }
    const QMetaObject *DelegateClass() const;
    // Always frees the delegate and, for a class, creates a new one of it.
    // Exception "Wrong class name (%s<>%s)" for a class outside the delegate
    // class.
    void SetDelegateClass(const QMetaObject *cls);
    // The delegate's class name, empty without delegate.
    QString DelegateClassName() const { return m_delegate.ClassName(); }
    // Empty removes the delegate; another name is resolved (EClassNotFound
    // when unknown) and a new delegate of the class created, also when it is
    // the current delegate's class.
    void SetDelegateClassName(const QString &name);

    TPmDelegate *Delegate() const { return static_cast<TPmDelegate *>(m_delegate.Object()); }
    // nullptr removes the delegate; another delegate is copied into a new
    // one of its class.
    void SetDelegate(const TPmDelegate *delegate);
    // Takes the delegate itself, freeing the previous one.
    void SetDelegateRef(TPmDelegate *delegate);

    // The description, else the delegate's class name, else the item's.
    QString DisplayName() const override;

protected:
    TPmDelegateItemBase(QObject *collection, const QMetaObject *delegateBaseClass);
    // An item of the same class gets Active, Description and a copy of the
    // delegate.
    void AssignTo(TPersistent *dest) const override;

private:
    void CheckDelegateClass(const QMetaObject *cls) const;

    const QMetaObject *m_delegateBaseClass;
    TPmOwnedStrategy m_delegate;
    bool m_active = true;
    QString m_description;
};

// A delegate item for delegates of class T. Collections create their items
// by class, so a collection of such items names a concrete item class:
//
//     class TPmFooDelegateItem : public TPmDelegateItem<TPmFooDelegate>
//     {
//         Q_OBJECT
//     public:
//         Q_INVOKABLE explicit TPmFooDelegateItem(QObject *collection = nullptr)
//             : TPmDelegateItem(collection) {}
//     };
//     TPmCollectionGeneric<TPmFooDelegateItem> items(owner);
template <class T>
class TPmDelegateItem : public TPmDelegateItemBase
{
public:
    explicit TPmDelegateItem(QObject *collection = nullptr)
        : TPmDelegateItemBase(collection, &T::staticMetaObject)
    {
    }

    T *Delegate() const { return static_cast<T *>(TPmDelegateItemBase::Delegate()); }
    void SetDelegate(const T *delegate) { TPmDelegateItemBase::SetDelegate(delegate); }
    void SetDelegateRef(T *delegate) { TPmDelegateItemBase::SetDelegateRef(delegate); }
};
