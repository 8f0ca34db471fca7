#include "Data/PmDataSetControlers.h"

#include "Data/PmDBUtils.h"

#include <QHash>

namespace {

// The program's controllers by dataset.
QHash<const DataSet *, TPmCustomDataSetControler *> &Controlers()
{
    static QHash<const DataSet *, TPmCustomDataSetControler *> controlers;
    return controlers;
}

} // namespace

TPmDataSetControlerLink::TPmDataSetControlerLink(TPmCustomDataSetControler *controler) : FControler(controler) {}

TPmDataSetControlerLink::~TPmDataSetControlerLink()
{
    Unregister();
}

void TPmDataSetControlerLink::Unregister()
{
    if (!FDataSet)
        return;
    RemoveFreeNotification(FDataSet, this);
    if (Controlers().value(FDataSet) == FControler)
        Controlers().remove(FDataSet);
    FDataSet = nullptr;
}

void TPmDataSetControlerLink::SetDataSet(DataSet *dataSet)
{
    Unregister();
    if (!dataSet)
        return;
    if (TPmCustomDataSetControler *previous = Controlers().value(dataSet))
        previous->SetDataSet(nullptr);
    Controlers().insert(dataSet, FControler);
    FDataSet = dataSet;
    FreeNotification(dataSet, this);
}

TPmCustomDataSetControler *TPmDataSetControlerLink::Find(const DataSet *dataSet)
{
    return Controlers().value(dataSet);
}

void TPmDataSetControlerLink::Notification(QObject *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove || component != FDataSet)
        return;
    // The dataset is past its own destructor: nothing of it may be touched.
    Controlers().remove(FDataSet);
    FDataSet = nullptr;
    FControler->DataSetFreed();
    delete FControler;
}

TPmCustomDataSetControler::TPmCustomDataSetControler(QObject *owner)
    : TPmPersistent(owner), FLink(new TPmDataSetControlerLink(this))
{
}

TPmCustomDataSetControler::~TPmCustomDataSetControler()
{
    delete FLink;
}

void TPmCustomDataSetControler::SetDataSet(DataSet *value)
{
    if (value == FDataSet)
        return;
    if (FDataSet)
        DetachFromDataSet();
    FDataSet = value;
    FLink->SetDataSet(value);
    if (FDataSet)
        AttachToDataSet();
}

TPmCustomStandardDataSetControler::TPmCustomStandardDataSetControler(QObject *owner)
    : TPmCustomDataSetControler(owner), FDelegates(this), FFilterRecordDelegate(this), FRefreshService(this)
{
}

TPmCustomStandardDataSetControler::~TPmCustomStandardDataSetControler()
{
    SetDataSet(nullptr);
    delete FFieldsInfo;
}

void TPmCustomStandardDataSetControler::AttachToDataSet()
{
    const QStringList &names = DataSet::EventNames();
    for (int event = 0; event < StandardDataSetEventCount; ++event) {
        DataSet::NotifyEvent *slot = FDataSet->EventByName(names[event]);
        FEventHooked[event] = slot != nullptr;
        if (slot)
            FOldEvents[event] = std::exchange(*slot, [this, event](DataSet &dataSet) { EventExecute(event, dataSet); });
    }
    FOldOnFilterRecord = std::exchange(FDataSet->OnFilterRecord,
                                       [this](DataSet &dataSet, bool &accept) { FilterRecord(dataSet, accept); });
    RefreshServiceSetDataSet(FDataSet);
    if (FDataSet->Active() && FFieldsInfo) {
        FFieldsInfo->FieldsPropApply(FDataSet);
        FFieldsInfo->FieldsEventsRegister(FDataSet);
    }
}

void TPmCustomStandardDataSetControler::DetachFromDataSet()
{
    // A detached controller leaves the fields as it found them too.
    if (FFieldsInfo)
        FFieldsInfo->FieldsEventsUnregister();
    const QStringList &names = DataSet::EventNames();
    for (int event = 0; event < StandardDataSetEventCount; ++event) {
        if (FEventHooked[event])
            *FDataSet->EventByName(names[event]) = std::exchange(FOldEvents[event], nullptr);
        FEventHooked[event] = false;
    }
    FDataSet->OnFilterRecord = std::exchange(FOldOnFilterRecord, nullptr);
    RefreshServiceSetDataSet(nullptr);
}

void TPmCustomStandardDataSetControler::RefreshServiceSetDataSet(DataSet *dataSet)
{
    if (TPmDataSetRefreshService *service = FRefreshService.Get())
        service->SetDataSet(dataSet);
}

void TPmCustomStandardDataSetControler::SetRefreshService(const TPmDataSetRefreshService *service)
{
    FRefreshService.Set(service);
    RefreshServiceSetDataSet(FDataSet);
}

void TPmCustomStandardDataSetControler::SetRefreshServiceRef(TPmDataSetRefreshService *service)
{
    FRefreshService.SetRef(service);
    RefreshServiceSetDataSet(FDataSet);
}

void TPmCustomStandardDataSetControler::EventExecute(int event, DataSet &dataSet)
{
    if (event == sdeAfterOpen && FFieldsInfo) {
        if (FFieldsSetProperties)
            FFieldsInfo->FieldsPropApply(&dataSet);
        if (FFieldsSetEvents)
            FFieldsInfo->FieldsEventsRegister(&dataSet);
    }
    if (event == sdeNewRecord && FFieldsSetDefaultValues && FFieldsInfo)
        FFieldsInfo->FieldsSetDefaultValues(&dataSet);
    // A copy: the delegate may detach the controller.
    const DataSet::NotifyEvent oldEvent = FOldEvents[event];
    if (TPmDataSetNotifyDelegate *delegate = FDelegates[event].Get())
        delegate->Execute(&dataSet);
    if (oldEvent)
        oldEvent(dataSet);
    if (event == sdeBeforeClose && FFieldsInfo)
        FFieldsInfo->FieldsEventsUnregister();
}

void TPmCustomStandardDataSetControler::FilterRecord(DataSet &dataSet, bool &accept)
{
    if (FOldOnFilterRecord)
        FOldOnFilterRecord(dataSet, accept);
    if (TPmDataSetFilterRecordDelegate *delegate = FFilterRecordDelegate.Get())
        delegate->Execute(&dataSet, accept);
}

void TPmCustomStandardDataSetControler::DataSetEventDelegateAdd(TPmDataSetNotifyDelegate *delegate,
                                                                TPmStandardDataSetEvents event)
{
    TPmOwnedDelegate<TPmDataSetNotifyDelegate> &place = FDelegates[event];
    TPmDataSetNotifyDelegate *current = place.Get();
    if (!current) {
        place.SetRef(delegate);
        return;
    }
    if (auto *group = qobject_cast<TPmDataSetNotifyGroupDelegate *>(current)) {
        group->Group()->Add()->SetDelegateRef(delegate);
        return;
    }
    // Everything that can fail comes before the current delegate leaves
    // its place, so a failure leaves it there.
    auto group = std::make_unique<TPmDataSetNotifyGroupDelegate>(this);
    TPmDataSetNotifyDelegateItem *first = group->Group()->Add();
    TPmDataSetNotifyDelegateItem *second = group->Group()->Add();
    first->SetDelegateRef(place.Extract());
    second->SetDelegateRef(delegate);
    place.SetRef(group.release());
}

TPmDataSetNotifyEventDelegate *
TPmCustomStandardDataSetControler::DataSetEventDelegateAddEvent(TPmStandardDataSetEvents event,
                                                                const DataSet::NotifyEvent &method)
{
    auto *delegate = new TPmDataSetNotifyEventDelegate(method, this);
    DataSetEventDelegateAdd(delegate, event);
    return delegate;
}

TPmDataSetNotifyProcDelegate *TPmCustomStandardDataSetControler::DataSetEventDelegateAddProc(
    const TPmDataSetNotifyProc &proc, TPmStandardDataSetEvents event)
{
    auto *delegate = new TPmDataSetNotifyProcDelegate(proc, this);
    DataSetEventDelegateAdd(delegate, event);
    return delegate;
}

void TPmCustomStandardDataSetControler::DataSetEventDelegateAddDecorator(
    const TPmDataSetNotifyDecorateProc &decorateProc, TPmStandardDataSetEvents event)
{
    TPmOwnedDelegate<TPmDataSetNotifyDelegate> &place = FDelegates[event];
    TPmDataSetNotifyDelegate *current = place.Get();
    TPmDataSetNotifyDelegate *replacement = decorateProc(current);
    if (replacement == current)
        return;
    place.Extract();
    place.SetRef(replacement);
}

TPmFieldInfoCollection *TPmCustomStandardDataSetControler::FieldsInfo()
{
    if (!FFieldsInfo)
        FFieldsInfo = new TPmFieldInfoCollection(this);
    return FFieldsInfo;
}

void TPmCustomStandardDataSetControler::FieldDefsApply(bool skipIfFieldDefExist)
{
    FieldsInfo()->FieldDefsApply(FDataSet->GetFieldDefs(), skipIfFieldDefExist);
}

void TPmCustomStandardDataSetControler::FieldsCreate(bool skipIfFieldDefExist)
{
    if (FieldsInfo()->HasNoDataFields()) {
        FieldDefs &fieldDefs = FDataSet->GetFieldDefs();
        fieldDefs.SetUpdated(false);
        if (!skipIfFieldDefExist)
            fieldDefs.Update();
    }
    FieldDefsApply(skipIfFieldDefExist);
    DataSetFieldsCreateMissing(FDataSet);
    FieldsInfo()->PrepareNoDataFields(FDataSet);
}

QString TPmCustomStandardDataSetControler::KeyFields() const
{
    return DataSetKeyFieldNames(FDataSet);
}

void TPmCustomStandardDataSetControler::AssignTo(TPersistent *dest) const
{
    auto *other = qobject_cast<TPmCustomStandardDataSetControler *>(dest);
    if (!other) {
        TPmCustomDataSetControler::AssignTo(dest);
        return;
    }
    other->FDelegates.Assign(FDelegates);
    if (FFieldsInfo)
        other->SetFieldsInfo(FFieldsInfo);
    else if (other->FFieldsInfo)
        other->FFieldsInfo->Clear();
    other->FFieldsSetEvents = FFieldsSetEvents;
    other->FFieldsSetProperties = FFieldsSetProperties;
    other->FFieldsSetDefaultValues = FFieldsSetDefaultValues;
    other->SetRefreshService(GetRefreshService());
}

TPmCustomDataSetControler *DataSetControlerFind(const DataSet *dataSet)
{
    return TPmDataSetControlerLink::Find(dataSet);
}
