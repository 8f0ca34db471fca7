/*
 * Implements the dataset and field delegate classes declared in the header. Two simple delegates
 * pass the dataset to a stored callable. Two group delegates go through a collection of items and
 * run each active item's delegate in order. The dataset group catches EPmDelegateGroupAbort, so
 * one delegate can stop the rest; the field group lets every exception through. The event table
 * keeps one owned delegate place per standard dataset event, and the register functions add the
 * six listed classes to the by-name class registry or remove them.
 */
#include "Data/PmDBDelegates.h"

TPmDataSetNotifyEventDelegate::TPmDataSetNotifyEventDelegate(DataSet::NotifyEvent event, QObject *owner)
    : TPmDataSetNotifyDelegate(owner), m_event(std::move(event))
{
}

void TPmDataSetNotifyEventDelegate::Execute(DataSet *dataSet)
{
    // An empty handler, as left by the default constructor, makes Execute do nothing.
    if (m_event)
        m_event(*dataSet);
}

void TPmDataSetNotifyEventDelegate::AssignTo(TPersistent *dest) const
{
    // qobject_cast gives null when dest is not this class, so only a matching target takes the
    // handler; the base AssignTo runs in either case.
    if (auto *other = qobject_cast<TPmDataSetNotifyEventDelegate *>(dest))
        other->m_event = m_event;
    TPmDataSetNotifyDelegate::AssignTo(dest);
}

TPmDataSetNotifyProcDelegate::TPmDataSetNotifyProcDelegate(TPmDataSetNotifyProc proc, QObject *owner)
    : TPmDataSetNotifyDelegate(owner), m_proc(std::move(proc))
{
}

void TPmDataSetNotifyProcDelegate::Execute(DataSet *dataSet)
{
    if (m_proc)
        m_proc(dataSet);
}

void TPmDataSetNotifyProcDelegate::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmDataSetNotifyProcDelegate *>(dest))
        other->m_proc = m_proc;
    TPmDataSetNotifyDelegate::AssignTo(dest);
}

TPmDataSetNotifyGroupDelegate::TPmDataSetNotifyGroupDelegate(QObject *owner)
    : TPmDataSetNotifyDelegate(owner), m_group(new TPmDataSetNotifyDelegateCollection(this))
{
}

TPmDataSetNotifyGroupDelegate::~TPmDataSetNotifyGroupDelegate()
{
    delete m_group;
}

void TPmDataSetNotifyGroupDelegate::Execute(DataSet *dataSet)
{
    // The catch wraps the whole loop, so an abort from any item ends the loop at that item; any
    // other exception passes to the caller.
    try {
        for (TPmDataSetNotifyDelegateItem *item : *m_group) {
            if (item->Active() && item->Delegate())
                item->Delegate()->Execute(dataSet);
        }
    } catch (const EPmDelegateGroupAbort &) {
        // A delegate ended the run; the caller is not told.
    }
}

TPmFieldNotifyGroupDelegate::TPmFieldNotifyGroupDelegate(QObject *owner)
    : TPmFieldNotifyDelegate(owner), m_group(new TPmFieldNotifyDelegateCollection(this))
{
}

TPmFieldNotifyGroupDelegate::TPmFieldNotifyGroupDelegate(const QList<TPmFieldNotifyDelegate *> &delegates,
                                                         QObject *owner)
    : TPmFieldNotifyGroupDelegate(owner)
{
    // Each delegate goes into a new item through SetDelegateRef, keeping the list's order.
    for (TPmFieldNotifyDelegate *delegate : delegates)
        m_group->Add()->SetDelegateRef(delegate);
}

TPmFieldNotifyGroupDelegate::~TPmFieldNotifyGroupDelegate()
{
    delete m_group;
}

void TPmFieldNotifyGroupDelegate::Notify(Field *sender)
{
    // There is no catch here: any exception stops the loop at that item and reaches the caller.
    for (TPmFieldNotifyDelegateItem *item : *m_group) {
        if (item->Active() && item->Delegate())
            item->Delegate()->Notify(sender);
    }
}

TPmDataSetEventDelegates::TPmDataSetEventDelegates(QObject *owner)
{
    // Index i holds the place for the event value i, so operator[] takes a
    // TPmStandardDataSetEvents value; every place gets the same owner.
    for (int event = 0; event < StandardDataSetEventCount; ++event)
        m_places.push_back(std::make_unique<TPmOwnedDelegate<TPmDataSetNotifyDelegate>>(owner));
}

void TPmDataSetEventDelegates::Assign(const TPmDataSetEventDelegates &source)
{
    // Set copies each source delegate into this table's place, so the two tables do not share
    // delegate objects.
    for (int event = 0; event < StandardDataSetEventCount; ++event)
        (*this)[event].Set(source[event].Get());
}

namespace {

const QList<const QMetaObject *> &DelegateClasses()
{
    // Built once, on first use. Register and unregister both read this same list, so they always
    // cover the same classes.
    static const QList<const QMetaObject *> classes = {
        &TPmDataSetNotifyEventDelegate::staticMetaObject, &TPmDataSetNotifyProcDelegate::staticMetaObject,
        &TPmDataSetNotifyGroupDelegate::staticMetaObject, &TPmDataSetNotifyDelegateItem::staticMetaObject,
        &TPmFieldNotifyGroupDelegate::staticMetaObject,   &TPmFieldNotifyDelegateItem::staticMetaObject};
    return classes;
}

} // namespace

void RegisterPmDBDelegatesClasses()
{
    for (const QMetaObject *cls : DelegateClasses())
        RegisterClass(cls);
}

void UnregisterPmDBDelegatesClasses()
{
    for (const QMetaObject *cls : DelegateClasses())
        UnregisterClass(cls);
}
