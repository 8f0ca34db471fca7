/*
 * Implements the delegate item: each setter checks the class against the item's delegate base
 * class before changing the owned delegate. It then either recreates the delegate, copies it, or
 * adopts it.
 */
#include "Core/PmDelegates.h"

#include "Core/PmCoreTexts.h"

TPmDelegateItemBase::TPmDelegateItemBase(QObject *collection, const QMetaObject *delegateBaseClass)
    : TCollectionItem(collection), m_delegateBaseClass(delegateBaseClass), m_delegate(this)
{
}

const QMetaObject *TPmDelegateItemBase::DelegateClass() const
{
    return m_delegate.Object() ? m_delegate.Object()->metaObject() : nullptr;
}

void TPmDelegateItemBase::CheckDelegateClass(const QMetaObject *cls) const
{
    // The message receives the base class name first, then the rejected one.
    if (!InheritsFrom(cls, m_delegateBaseClass))
        throw Exception(PmCoreTexts::SWrongClassName.arg(QString::fromLatin1(m_delegateBaseClass->className()),
                                                         QString::fromLatin1(cls->className())));
}

void TPmDelegateItemBase::SetDelegateClass(const QMetaObject *cls)
{
    // nullptr skips the check, and Recreate then only frees the delegate.
    if (cls)
        CheckDelegateClass(cls);
    m_delegate.Recreate(cls);
}

void TPmDelegateItemBase::SetDelegateClassName(const QString &name)
{
    // A non-empty name is resolved through the package manager, and the class is checked as in
    // SetDelegateClass.
    SetDelegateClass(name.isEmpty() ? nullptr : TPmPackageManager::FindClass(name, true));
}

void TPmDelegateItemBase::SetDelegate(const TPmDelegate *delegate)
{
    if (delegate)
        CheckDelegateClass(delegate->metaObject());
    m_delegate.CopyFrom(delegate);
}

void TPmDelegateItemBase::SetDelegateRef(TPmDelegate *delegate)
{
    if (delegate)
        CheckDelegateClass(delegate->metaObject());
    m_delegate.Adopt(delegate);
}

QString TPmDelegateItemBase::DisplayName() const
{
    if (!m_description.isEmpty())
        return m_description;
    const QString className = DelegateClassName();
    return className.isEmpty() ? TCollectionItem::DisplayName() : className;
}

void TPmDelegateItemBase::AssignTo(TPersistent *dest) const
{
    // This compares exact meta-objects, not inheritance: an item of a subclass falls back to
    // TCollectionItem::AssignTo.
    if (dest->metaObject() == metaObject())
        AssignProperties(this, dest);
    else
        TCollectionItem::AssignTo(dest);
}
