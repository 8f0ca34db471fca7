/*
 * Keeps one controller per dataset in a program-wide hash and lets a controller hook into a
 * dataset's standard events and record filter. Each controller owns a link object. The link
 * registers the controller under its dataset and takes a free notification. When that dataset is
 * destroyed, the link removes the entry and deletes the controller. The standard controller swaps
 * each handler the dataset has for one that runs its field-info steps, its delegate and then the
 * old handler, and it puts the old handlers back on detach.
 */
#include "Data/PmDataSetControlers.h"

#include "Data/PmDBUtils.h"

#include <QHash>

namespace {

// The program's controllers by dataset.
QHash<const DataSet *, TPmCustomDataSetControler *> &Controlers()
{
    // A function-local static, built on first use. The hash does not own the controllers it maps
    // to.
    static QHash<const DataSet *, TPmCustomDataSetControler *> controlers;
    return controlers;
}

} // namespace

TPmDataSetControlerLink::TPmDataSetControlerLink(TPmCustomDataSetControler *controler) : m_controler(controler) {}

TPmDataSetControlerLink::~TPmDataSetControlerLink()
{
    Unregister();
}

void TPmDataSetControlerLink::Unregister()
{
    // The hash entry is removed only while it still maps to this link's controller, so an entry
    // that another controller now holds stays in place.
    if (!m_dataSet)
        return;
    RemoveFreeNotification(m_dataSet, this);
    if (Controlers().value(m_dataSet) == m_controler)
        Controlers().remove(m_dataSet);
    m_dataSet = nullptr;
}

void TPmDataSetControlerLink::SetDataSet(DataSet *dataSet)
{
    Unregister();
    if (!dataSet)
        return;
    // A dataset that another controller holds is first taken from it: its SetDataSet(nullptr)
    // detaches it and makes its link unregister, so at most one controller stays hooked to the
    // dataset.
    if (TPmCustomDataSetControler *previous = Controlers().value(dataSet))
        previous->SetDataSet(nullptr);
    Controlers().insert(dataSet, m_controler);
    m_dataSet = dataSet;
    FreeNotification(dataSet, this);
}

TPmCustomDataSetControler *TPmDataSetControlerLink::Find(const DataSet *dataSet)
{
    return Controlers().value(dataSet);
}

void TPmDataSetControlerLink::Notification(QObject *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Only the removal of the watched dataset matters here.
    if (operation != TOperation::opRemove || component != m_dataSet)
        return;
    // The dataset is past its own destructor: nothing of it may be touched.
    Controlers().remove(m_dataSet);
    // The link's dataset is cleared first. Deleting the controller deletes this link, and
    // Unregister then returns at once, so it never calls RemoveFreeNotification on the dead
    // dataset.
    m_dataSet = nullptr;
    m_controler->DataSetFreed();
    delete m_controler;
}

TPmCustomDataSetControler::TPmCustomDataSetControler(QObject *owner)
    : TPmPersistent(owner), m_link(new TPmDataSetControlerLink(this))
{
}

TPmCustomDataSetControler::~TPmCustomDataSetControler()
{
    delete m_link;
}

void TPmCustomDataSetControler::SetDataSet(DataSet *value)
{
    // Detaching runs while m_dataSet still points at the old dataset. Registration comes before
    // attaching, so attaching sees this controller in the hash.
    if (value == m_dataSet)
        return;
    if (m_dataSet)
        DetachFromDataSet();
    m_dataSet = value;
    m_link->SetDataSet(value);
    if (m_dataSet)
        AttachToDataSet();
}

TPmCustomStandardDataSetControler::TPmCustomStandardDataSetControler(QObject *owner)
    : TPmCustomDataSetControler(owner), m_delegates(this), m_filterRecordDelegate(this), m_refreshService(this)
{
}

TPmCustomStandardDataSetControler::~TPmCustomStandardDataSetControler()
{
    // Detaching happens before m_fieldsInfo is deleted, because DetachFromDataSet unregisters the
    // field events through it.
    SetDataSet(nullptr);
    delete m_fieldsInfo;
}

void TPmCustomStandardDataSetControler::AttachToDataSet()
{
    const QStringList &names = DataSet::EventNames();
    // Each standard event is looked up by name. m_eventHooked records which slots existed and were
    // swapped, so that detaching restores only those slots.
    for (int event = 0; event < StandardDataSetEventCount; ++event) {
        DataSet::NotifyEvent *slot = m_dataSet->EventByName(names[event]);
        m_eventHooked[event] = slot != nullptr;
        if (slot)
            m_oldEvents[event] = std::exchange(*slot, [this, event](DataSet &dataSet) { EventExecute(event, dataSet); });
    }
    m_oldOnFilterRecord = std::exchange(m_dataSet->OnFilterRecord,
                                        [this](DataSet &dataSet, bool &accept) { FilterRecord(dataSet, accept); });
    RefreshServiceSetDataSet(m_dataSet);
    // The field properties and events are applied here for a dataset that is already open, since
    // no AfterOpen event will come for it.
    if (m_dataSet->Active() && m_fieldsInfo) {
        m_fieldsInfo->FieldsPropApply(m_dataSet);
        m_fieldsInfo->FieldsEventsRegister(m_dataSet);
    }
}

void TPmCustomStandardDataSetControler::DetachFromDataSet()
{
    // A detached controller leaves the fields as it found them too.
    if (m_fieldsInfo)
        m_fieldsInfo->FieldsEventsUnregister();
    const QStringList &names = DataSet::EventNames();
    for (int event = 0; event < StandardDataSetEventCount; ++event) {
        if (m_eventHooked[event])
            *m_dataSet->EventByName(names[event]) = std::exchange(m_oldEvents[event], nullptr);
        m_eventHooked[event] = false;
    }
    // The saved filter handler goes back too, even when it is empty.
    m_dataSet->OnFilterRecord = std::exchange(m_oldOnFilterRecord, nullptr);
    RefreshServiceSetDataSet(nullptr);
}

void TPmCustomStandardDataSetControler::RefreshServiceSetDataSet(DataSet *dataSet)
{
    // A refresh service is optional; without one, nothing is bound.
    if (TPmDataSetRefreshService *service = m_refreshService.Get())
        service->SetDataSet(dataSet);
}

void TPmCustomStandardDataSetControler::SetRefreshService(const TPmDataSetRefreshService *service)
{
    // Set copies the service and SetRef adopts it. Either way, the service is then bound to the
    // current dataset, which may be null.
    m_refreshService.Set(service);
    RefreshServiceSetDataSet(m_dataSet);
}

void TPmCustomStandardDataSetControler::SetRefreshServiceRef(TPmDataSetRefreshService *service)
{
    m_refreshService.SetRef(service);
    RefreshServiceSetDataSet(m_dataSet);
}

void TPmCustomStandardDataSetControler::EventExecute(int event, DataSet &dataSet)
{
    // On AfterOpen, the field properties and events are set before the delegate and the old
    // handler run, so both of them see prepared fields.
    if (event == sdeAfterOpen && m_fieldsInfo) {
        if (m_fieldsSetProperties)
            m_fieldsInfo->FieldsPropApply(&dataSet);
        if (m_fieldsSetEvents)
            m_fieldsInfo->FieldsEventsRegister(&dataSet);
    }
    if (event == sdeNewRecord && m_fieldsSetDefaultValues && m_fieldsInfo)
        m_fieldsInfo->FieldsSetDefaultValues(&dataSet);
    // A copy: the delegate may detach the controller.
    const DataSet::NotifyEvent oldEvent = m_oldEvents[event];
    if (TPmDataSetNotifyDelegate *delegate = m_delegates[event].Get())
        delegate->Execute(&dataSet);
    if (oldEvent)
        oldEvent(dataSet);
    // On BeforeClose, the field events are unregistered only after the delegate and the old
    // handler have run.
    if (event == sdeBeforeClose && m_fieldsInfo)
        m_fieldsInfo->FieldsEventsUnregister();
}

void TPmCustomStandardDataSetControler::FilterRecord(DataSet &dataSet, bool &accept)
{
    // The old filter handler runs first and the delegate second; both may change accept.
    if (m_oldOnFilterRecord)
        m_oldOnFilterRecord(dataSet, accept);
    if (TPmDataSetFilterRecordDelegate *delegate = m_filterRecordDelegate.Get())
        delegate->Execute(&dataSet, accept);
}

void TPmCustomStandardDataSetControler::DataSetEventDelegateAdd(TPmDataSetNotifyDelegate *delegate,
                                                                TPmStandardDataSetEvents event)
{
    TPmOwnedDelegate<TPmDataSetNotifyDelegate> &place = m_delegates[event];
    TPmDataSetNotifyDelegate *current = place.Get();
    // An empty place adopts the delegate. A group takes it as a further item. Any other single
    // delegate becomes the first of a new two-item group, with the new delegate second. For
    // example, a third delegate added to the same event joins the group made by the second.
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
    // The new delegate is handed to DataSetEventDelegateAdd and also returned, so the caller can
    // still reach it.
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
    TPmOwnedDelegate<TPmDataSetNotifyDelegate> &place = m_delegates[event];
    TPmDataSetNotifyDelegate *current = place.Get();
    // The decorator receives the current delegate, which may be null. If it returns that same
    // delegate, nothing changes.
    TPmDataSetNotifyDelegate *replacement = decorateProc(current);
    if (replacement == current)
        return;
    // The holder gives up the current delegate without deleting it and adopts the replacement.
    place.Extract();
    place.SetRef(replacement);
}

TPmFieldInfoCollection *TPmCustomStandardDataSetControler::FieldsInfo()
{
    // Created on first use and owned by the controller, which deletes it in its destructor.
    if (!m_fieldsInfo)
        m_fieldsInfo = new TPmFieldInfoCollection(this);
    return m_fieldsInfo;
}

void TPmCustomStandardDataSetControler::FieldDefsApply(bool skipIfFieldDefExist)
{
    FieldsInfo()->FieldDefsApply(m_dataSet->GetFieldDefs(), skipIfFieldDefExist);
}

void TPmCustomStandardDataSetControler::FieldsCreate(bool skipIfFieldDefExist)
{
    // When the field info holds no-data fields, the field definitions are marked stale and, unless
    // skipIfFieldDefExist is set, read again from the dataset. After that, the definitions are
    // applied, missing fields are created and the no-data fields are prepared.
    if (FieldsInfo()->HasNoDataFields()) {
        FieldDefs &fieldDefs = m_dataSet->GetFieldDefs();
        fieldDefs.SetUpdated(false);
        if (!skipIfFieldDefExist)
            fieldDefs.Update();
    }
    FieldDefsApply(skipIfFieldDefExist);
    DataSetFieldsCreateMissing(m_dataSet);
    FieldsInfo()->PrepareNoDataFields(m_dataSet);
}

QString TPmCustomStandardDataSetControler::KeyFields() const
{
    return DataSetKeyFieldNames(m_dataSet);
}

void TPmCustomStandardDataSetControler::AssignTo(TPersistent *dest) const
{
    // A target that is not a standard controller goes to the base class.
    auto *other = qobject_cast<TPmCustomStandardDataSetControler *>(dest);
    if (!other) {
        TPmCustomDataSetControler::AssignTo(dest);
        return;
    }
    other->m_delegates.Assign(m_delegates);
    // The target's field info is cleared when this controller has none. The dataset itself is not
    // copied: only the delegates, the field info, the three flags and the refresh service are.
    if (m_fieldsInfo)
        other->SetFieldsInfo(m_fieldsInfo);
    else if (other->m_fieldsInfo)
        other->m_fieldsInfo->Clear();
    other->m_fieldsSetEvents = m_fieldsSetEvents;
    other->m_fieldsSetProperties = m_fieldsSetProperties;
    other->m_fieldsSetDefaultValues = m_fieldsSetDefaultValues;
    other->SetRefreshService(GetRefreshService());
}

TPmCustomDataSetControler *DataSetControlerFind(const DataSet *dataSet)
{
    // Returns nullptr for a dataset that no controller holds.
    return TPmDataSetControlerLink::Find(dataSet);
}
