#include "Data/PmDBDelegates.h"

TPmDataSetNotifyEventDelegate::TPmDataSetNotifyEventDelegate(DataSet::NotifyEvent event, QObject *owner)
    : TPmDataSetNotifyDelegate(owner), FEvent(std::move(event))
{
}

void TPmDataSetNotifyEventDelegate::Execute(DataSet *dataSet)
{
    if (FEvent)
        FEvent(*dataSet);
}

void TPmDataSetNotifyEventDelegate::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmDataSetNotifyEventDelegate *>(dest))
        other->FEvent = FEvent;
    TPmDataSetNotifyDelegate::AssignTo(dest);
}

TPmDataSetNotifyProcDelegate::TPmDataSetNotifyProcDelegate(TPmDataSetNotifyProc proc, QObject *owner)
    : TPmDataSetNotifyDelegate(owner), FProc(std::move(proc))
{
}

void TPmDataSetNotifyProcDelegate::Execute(DataSet *dataSet)
{
    if (FProc)
        FProc(dataSet);
}

void TPmDataSetNotifyProcDelegate::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmDataSetNotifyProcDelegate *>(dest))
        other->FProc = FProc;
    TPmDataSetNotifyDelegate::AssignTo(dest);
}

TPmDataSetNotifyGroupDelegate::TPmDataSetNotifyGroupDelegate(QObject *owner)
    : TPmDataSetNotifyDelegate(owner), FGroup(new TPmDataSetNotifyDelegateCollection(this))
{
}

TPmDataSetNotifyGroupDelegate::~TPmDataSetNotifyGroupDelegate()
{
    delete FGroup;
}

void TPmDataSetNotifyGroupDelegate::Execute(DataSet *dataSet)
{
    try {
        for (TPmDataSetNotifyDelegateItem *item : *FGroup) {
            if (item->Active() && item->Delegate())
                item->Delegate()->Execute(dataSet);
        }
    } catch (const EPmDelegateGroupAbort &) {
        // A delegate ended the run; the caller is not told.
    }
}

TPmFieldNotifyGroupDelegate::TPmFieldNotifyGroupDelegate(QObject *owner)
    : TPmFieldNotifyDelegate(owner), FGroup(new TPmFieldNotifyDelegateCollection(this))
{
}

TPmFieldNotifyGroupDelegate::TPmFieldNotifyGroupDelegate(const QList<TPmFieldNotifyDelegate *> &delegates,
                                                         QObject *owner)
    : TPmFieldNotifyGroupDelegate(owner)
{
    for (TPmFieldNotifyDelegate *delegate : delegates)
        FGroup->Add()->SetDelegateRef(delegate);
}

TPmFieldNotifyGroupDelegate::~TPmFieldNotifyGroupDelegate()
{
    delete FGroup;
}

void TPmFieldNotifyGroupDelegate::Notify(Field *sender)
{
    for (TPmFieldNotifyDelegateItem *item : *FGroup) {
        if (item->Active() && item->Delegate())
            item->Delegate()->Notify(sender);
    }
}

TPmDataSetEventDelegates::TPmDataSetEventDelegates(QObject *owner)
{
    for (int event = 0; event < StandardDataSetEventCount; ++event)
        m_places.push_back(std::make_unique<TPmOwnedDelegate<TPmDataSetNotifyDelegate>>(owner));
}

void TPmDataSetEventDelegates::Assign(const TPmDataSetEventDelegates &source)
{
    for (int event = 0; event < StandardDataSetEventCount; ++event)
        (*this)[event].Set(source[event].Get());
}

namespace {

const QList<const QMetaObject *> &DelegateClasses()
{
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
