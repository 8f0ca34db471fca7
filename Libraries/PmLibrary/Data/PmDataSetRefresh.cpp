/*
 * Refreshes datasets after data changes are reported through a shared notifier. The notifier
 * broadcasts a data-change message to every registered service. A standard service hands the
 * message to its data change processor. For each record info in the message, the processor checks
 * rules, each a recognizer paired with a processor, and queues the matches. Only after the whole
 * message is matched do the queued processors run against the service's refresh controller. They
 * find the changed records by id, by master and detail key or by scanning, and ask the controller
 * to refresh them. Initialization registers factories, selectable class lists and classes;
 * finalization undoes this in reverse order.
 */
#include "Data/PmDataSetRefresh.h"

#include "Core/PmObjectFactory.h"
#include "Data/PmDBUtils.h"
#include "Data/PmDataTexts.h"
#include "Rtl/ClassRegistry.h"

namespace {

// Marked noreturn so callers can follow a failed check with code that uses the value unchecked.
[[noreturn]] void RaiseNotSupported(const QString &interfaceName)
{
    throw EIntfNotSupported(PmDataTexts::SDataChangeIntfNotSupported.arg(interfaceName));
}

IntfPtr<IPmDataChangeRecordInfo> AsRecordInfo(IInterface *item)
{
    IntfPtr<IPmDataChangeRecordInfo> record;
    Supports(item, record);
    return record;
}

// The key values as Locate takes them: one value, or one per field.
QList<Variant> KeyValues(const TPmDataChangeId &id)
{
    // For example a composite id (10, "A") gives two values, and a plain id 10 gives a list of
    // one.
    return id.IsArray() ? id.Items() : QList<Variant>{id.Value()};
}

// The values of the fields named in the list ("A;B"), in order.
QList<Variant> FieldValues(const DataSet *dataSet, const QString &fieldNames)
{
    QList<Variant> values;
    // Each name is trimmed first, so "A; B" gives the values of fields A and B in that order,
    // ready to compare with a key list.
    for (const QString &name : fieldNames.split(QLatin1Char(';')))
        values.append(dataSet->FieldByName(name.trimmed())->Value());
    return values;
}

// Runs the work and puts the cursor back where it was, also when it raises.
template <class Work>
auto WithPositionRestored(DataSet *dataSet, Work work)
{
    // The bookmark is taken before the work runs and restored only when BookmarkValid still
    // accepts it.
    const TBookmark position = dataSet->GetBookmark();
    auto restore = [&] {
        if (dataSet->BookmarkValid(position))
            dataSet->GotoBookmark(position);
    };
    try {
        // The result is kept and returned after the restore, so the caller gets the work's answer
        // with the cursor back at its old position.
        auto result = work();
        restore();
        return result;
    } catch (...) {
        restore();
        throw;
    }
}

class TPmDataSetRefreshFactoriesPreparator : public TPmFactoriesPreparator
{
public:
    void Prepare() override
    {
        // Record infos and messages are plain object factories, while the notifier factory is
        // wrapped in TPmSingletonFactoryDecorator, which all services ask for through
        // FactoryCreateInterface.
        Factories().Add(new TPmObjectFactory(InterfaceId<IPmDataChangeRecordInfo>(),
                                             &TPmDataChangeRecordInfo::staticMetaObject));
        Factories().Add(new TPmObjectFactory(InterfaceId<IPmDataChangeInfoMessage>(),
                                             &TPmDataChangeInfoMessage::staticMetaObject));
        Factories().Add(new TPmSingletonFactoryDecorator(
            new TPmObjectFactory(InterfaceId<IPmDataSetRefreshNotifier>(), &TPmDataSetRefreshNotifier::staticMetaObject),
            true));
    }
};

// The id and caption members are references, so every string given must outlive the returned list;
// for that reason the empty caption is a function-local static.
struct TRefreshClass
{
    const QString &ListId;
    const QMetaObject *Class;
    const QString &Caption;
};

QList<TRefreshClass> RefreshClasses()
{
    static const QString none;
    return {
        {PM_DATASET_REFRESH_CHANGE_RECOGNIZE_ID, &TPmDataChangeRecordInfoRecognizer::staticMetaObject,
         PmDataTexts::SRecordChangeCaption},
        {PM_DATASET_REFRESH_CHANGE_PROCESS_ID, &TPmDataChangeRecordIdProcessor::staticMetaObject, none},
        {PM_DATASET_REFRESH_CHANGE_PROCESS_ID, &TPmDataChangeDetailRecordIdProcessor::staticMetaObject, none},
        {PM_DATASET_REFRESH_CHANGE_PROCESS_ID, &TPmDataChangeFindSingleIdProcessor::staticMetaObject, none},
        {PM_DATASET_REFRESH_CHANGE_PROCESS_ID, &TPmDataChangeFindAllIdProcessor::staticMetaObject, none},
        {PM_DATASET_REFRESH_SERVICE_ID, &TPmDataSetRefreshServiceStandard::staticMetaObject,
         PmDataTexts::SStandardRefreshCaption},
        {PM_DATASET_REFRESH_SERVICE_ID, &TPmDataSetRefreshServiceNull::staticMetaObject,
         PmDataTexts::SNoRefreshCaption},
    };
}

struct TRefreshList
{
    const QString &Id;
    const QMetaObject *BaseClass;
};

QList<TRefreshList> RefreshLists()
{
    return {
        {PM_DATASET_REFRESH_CHANGE_RECOGNIZE_ID, &TPmDataChangeInfoRecognizer::staticMetaObject},
        {PM_DATASET_REFRESH_CHANGE_PROCESS_ID, &TPmDataChangeInfoProcessor::staticMetaObject},
        {PM_DATASET_REFRESH_CONTROLER_ID, &TPmCustomDataSetRefreshControler::staticMetaObject},
        {PM_DATASET_REFRESH_SERVICE_ID, &TPmDataSetRefreshService::staticMetaObject},
    };
}

} // namespace

// ---------------------------------------------------------------- messages

void TPmDataChangeInfoMessage::ForEach(const QString &dataName, const TPmDataChangeRecordProc &proc) const
{
    for (const IntfPtr<IInterface> &item : m_items) {
        // Items that are not record infos are skipped; data names compare without case, so
        // "Orders" matches "ORDERS".
        const IntfPtr<IPmDataChangeRecordInfo> record = AsRecordInfo(item.get());
        if (record && record->GetDataName().compare(dataName, Qt::CaseInsensitive) == 0)
            proc(record.get());
    }
}

bool TPmDataChangeInfoMessage::Contains(const QString &dataName) const
{
    bool found = false;
    // Reuses ForEach, which does not stop early; the lambda only records that at least one record
    // matched.
    ForEach(dataName, [&found](IPmDataChangeRecordInfo *) { found = true; });
    return found;
}

TPmDataSetRefreshNotifier::~TPmDataSetRefreshNotifier()
{
    // Removes the notifier from TPmClassHelper's observer bookkeeping before it is freed.
    TPmClassHelper::ObserverNotifierRemove(this);
}

void TPmDataSetRefreshNotifier::Notify(const IntfPtr<IPmDataChangeInfoMessage> &refreshData)
{
    // Sends the message under PM_DATA_CHANGED_MESSAGE, the name that the standard service's
    // ObserverNotification checks for.
    TPmClassHelper::ObserverNotify(this, PM_DATA_CHANGED_MESSAGE, refreshData);
}

void TPmDataSetRefreshNotifier::RefreshListenerAdd(IPmObserverListener *listener)
{
    TPmClassHelper::ObserverListenerAdd(this, listener);
}

void TPmDataSetRefreshNotifier::RefreshListenerRemove(IPmObserverListener *listener)
{
    TPmClassHelper::ObserverListenerRemove(this, listener);
}

// ---------------------------------------------------------------- recognizers and processors

bool TPmDataChangeRecordInfoRecognizer::SupportsDataChange(IInterface *changeDataInfo, bool &handled)
{
    const IntfPtr<IPmDataChangeRecordInfo> record = AsRecordInfo(changeDataInfo);
    // Supported only when the data name matches without case and both the record's kind and
    // process are among the allowed flags.
    const bool supported = record && record->GetDataName().compare(m_dataName, Qt::CaseInsensitive) == 0
        && m_kinds.testFlag(record->GetKind()) && m_processes.testFlag(record->GetProcess());
    // handled is only ever set, never cleared, so one supporting recognizer with
    // m_setHandledForSupported stops CollectPending's rule loop for this record.
    if (supported && m_setHandledForSupported)
        handled = true;
    return supported;
}

IntfPtr<IPmDataChangeRecordInfo> TPmDataChangeInfoProcessor::RecordInfo(IInterface *changeDataInfo)
{
    IntfPtr<IPmDataChangeRecordInfo> record = AsRecordInfo(changeDataInfo);
    // Raises instead of returning null, so every Execute can use the record unchecked.
    if (!record)
        RaiseNotSupported(QStringLiteral("IPmDataChangeRecordInfo"));
    return record;
}

void TPmDataChangeRecordIdProcessor::Execute(IInterface *changeDataInfo, TPmCustomDataSetRefreshControler *controler)
{
    const IntfPtr<IPmDataChangeRecordInfo> record = RecordInfo(changeDataInfo);
    controler->RefreshRecordById(record->GetId(), record->GetKind());
}

void TPmDataChangeDetailRecordIdProcessor::Execute(IInterface *changeDataInfo,
                                                   TPmCustomDataSetRefreshControler *controler)
{
    const IntfPtr<IPmDataChangeRecordInfo> record = RecordInfo(changeDataInfo);
    const TPmDataChangeId id = record->GetId();
    // A plain id carries no master part and is refreshed directly.
    if (!id.IsArray()) {
        controler->RefreshRecordById(id, record->GetKind());
        return;
    }
    // The array id holds the master key values first, one per field named in m_detailFields, then
    // the detail key. For example fields "OrderId" and id (7, 3) locate OrderId = 7 and refresh
    // the record with id 3.
    QStringList masterFields = m_detailFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &name : masterFields)
        name = name.trimmed();
    // Trimming can turn a part such as " " into an empty name that SkipEmptyParts did not catch,
    // so empties are removed again.
    masterFields.removeAll(QString());
    const qsizetype masterCount = masterFields.size();
    const QList<Variant> &items = id.Items();
    // An id no longer than the master field count has no detail part and is ignored.
    if (items.size() <= masterCount)
        return;
    // With no master fields the key is a single null value and all items form the detail id.
    const QList<Variant> masterKey = masterCount == 0 ? QList<Variant>{Variant::Null()} : items.first(masterCount);
    DataSet *dataSet = controler->GetRefreshDataSet();
    // Locate moves the cursor, so it runs inside WithPositionRestored; the detail refresh below
    // runs only when the master record was found.
    const bool masterFound = WithPositionRestored(
        dataSet, [&] { return dataSet->Locate(masterFields.join(QLatin1Char(';')), masterKey); });
    if (!masterFound)
        return;
    const QList<Variant> detail = items.mid(masterCount);
    // A one-value remainder becomes a plain id; two or more values stay an array id.
    controler->RefreshRecordById(detail.size() == 1 ? TPmDataChangeId(detail.first()) : TPmDataChangeId(detail),
                                 record->GetKind());
}

void TPmDataChangeFindSingleIdProcessor::Execute(IInterface *changeDataInfo,
                                                 TPmCustomDataSetRefreshControler *controler)
{
    const IntfPtr<IPmDataChangeRecordInfo> record = RecordInfo(changeDataInfo);
    DataSet *dataSet = controler->GetRefreshDataSet();
    // Only an open dataset is searched, and only the first record that Locate finds is refreshed;
    // the cursor is left on that record.
    if (dataSet && dataSet->Active() && dataSet->Locate(IdFieldName(), KeyValues(record->GetId())))
        controler->RefreshCurrentRecord(record->GetKind());
}

void TPmDataChangeFindAllIdProcessor::Execute(IInterface *changeDataInfo, TPmCustomDataSetRefreshControler *controler)
{
    const IntfPtr<IPmDataChangeRecordInfo> record = RecordInfo(changeDataInfo);
    const QList<Variant> id = KeyValues(record->GetId());
    DataSet *dataSet = controler->GetRefreshDataSet();
    const IntfPtr<IPmDataSetEnumerator> records = DataSetEnumeratorCreate(dataSet);
    // Every record is visited and each one whose IdFieldName values equal the whole id list is
    // refreshed, so duplicates are all refreshed; e.g. fields "A;B" with values (1, 2) match id
    // (1, 2).
    while (records->MoveNext()) {
        if (FieldValues(dataSet, IdFieldName()) == id)
            controler->RefreshCurrentRecord(record->GetKind());
    }
}

// ---------------------------------------------------------------- rules

QString TPmDataChangeInfoItem::DisplayName() const
{
    // Falls back to the base display name when no description is set.
    return m_description.isEmpty() ? TCollectionItem::DisplayName() : m_description;
}

void TPmDataChangeInfoItem::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmDataChangeInfoItem *>(dest))
        AssignProperties(this, other);
    else
        TCollectionItem::AssignTo(dest);
}

TPmDataChangeInfoItem *TPmDataChangeInfoColl::Add(TPmDataChangeInfoProcessor *processor,
                                                  TPmDataChangeInfoRecognizer *recognizer)
{
    TPmDataChangeInfoItem *item = Add();
    // The rule adopts both objects through the Ref setters.
    item->SetProcessorRef(processor);
    item->SetRecognizerRef(recognizer);
    return item;
}

TPmDataChangeInfoItem *TPmDataChangeInfoColl::Add(TPmDataChangeInfoProcessor *processor, const QString &tableName)
{
    // The recognizer is created for the given table name only, with its other settings at their
    // defaults.
    auto *recognizer = new TPmDataChangeRecordInfoRecognizer;
    recognizer->SetDataName(tableName);
    return Add(processor, recognizer);
}

TPmDataChangeProcessor::TPmDataChangeProcessor(QObject *owner)
    : TPmPersistent(owner), m_dataChangeInfo(new TPmDataChangeInfoColl(this))
{
}

void TPmDataChangeProcessor::CollectPending(const IntfPtr<IInterface> &record)
{
    bool handled = false;
    // Rules are checked in collection order; inactive rules and rules missing a recognizer or a
    // processor are skipped.
    for (TPmDataChangeInfoItem *rule : *m_dataChangeInfo) {
        TPmDataChangeInfoRecognizer *recognizer = rule->Recognizer();
        TPmDataChangeInfoProcessor *processor = rule->Processor();
        if (!rule->Active() || !recognizer || !processor)
            continue;
        // Every matching rule queues its own entry, so one record can run several processors.
        if (recognizer->SupportsDataChange(record.get(), handled))
            m_pending.append({record, processor});
        // handled is local to each call, so a record that stops the rule loop does not affect the
        // next record of the message.
        if (handled)
            return;
    }
}

void TPmDataChangeProcessor::DataChangeProcess(const IntfPtr<IInterface> &data,
                                               TPmCustomDataSetRefreshControler *controler)
{
    IntfPtr<IPmDataChangeInfoMessage> message;
    if (!Supports(data.get(), message))
        RaiseNotSupported(QStringLiteral("IPmDataChangeInfoMessage"));
    // Clearing first drops entries left behind by an earlier call that raised while collecting.
    m_pending.clear();
    for (int i = 0; i < message->GetCount(); ++i)
        CollectPending(message->GetItem(i));
    // The queue is moved out before any processor runs, so a processor that calls
    // DataChangeProcess again starts with an empty list and this loop's copy is unaffected.
    const QList<TPending> pending = std::exchange(m_pending, {});
    for (const TPending &entry : pending)
        entry.Processor->Execute(entry.Record.get(), controler);
}

// ---------------------------------------------------------------- services

TPmDataSetRefreshService::TPmDataSetRefreshService(QObject *owner)
    : TPmInterfacedPersistent(owner), m_enableCounter(new TPmLockCounter)
{
    RemoveReferenceCount();
}

TPmDataSetRefreshService::~TPmDataSetRefreshService()
{
    TPmClassHelper::ObserverListenerRemove(this);
}

void TPmDataSetRefreshService::SetDataSet(DataSet *value)
{
    // Leaves the notifier before changing the dataset and joins it again only for a non-null one,
    // so the service listens exactly while it has a dataset.
    if (m_dataSet)
        NotifierUnregister();
    m_dataSet = value;
    if (m_dataSet)
        NotifierRegister();
}

void TPmDataSetRefreshService::NotifierRegister()
{
    FactoryCreateInterface<IPmDataSetRefreshNotifier>()->RefreshListenerAdd(this);
}

void TPmDataSetRefreshService::NotifierUnregister()
{
    // The notifier is requested with false and may be absent, in which case there is no listener
    // to remove.
    if (const IntfPtr<IPmDataSetRefreshNotifier> notifier = FactoryCreateInterface<IPmDataSetRefreshNotifier>(false))
        notifier->RefreshListenerRemove(this);
}

TPmCustomDataSetRefreshServiceStandard::TPmCustomDataSetRefreshServiceStandard(QObject *owner)
    : TPmDataSetRefreshService(owner), m_controler(this), m_dataChangeProcessor(new TPmDataChangeProcessor(this))
{
}

TPmCustomDataSetRefreshServiceStandard::~TPmCustomDataSetRefreshServiceStandard()
{
    delete m_dataChangeProcessor;
}

void TPmCustomDataSetRefreshServiceStandard::SetControlerClassName(const QString &name)
{
    m_controler.SetClassName(name);
    // Each controller setter ends in ControlerPrepare, so a new controller takes over the
    // service's current enabled state and dataset.
    ControlerPrepare();
}

void TPmCustomDataSetRefreshServiceStandard::SetControler(const TPmCustomDataSetRefreshControler *value)
{
    m_controler.Set(value);
    ControlerPrepare();
}

void TPmCustomDataSetRefreshServiceStandard::SetControlerRef(TPmCustomDataSetRefreshControler *value)
{
    m_controler.SetRef(value);
    ControlerPrepare();
}

void TPmCustomDataSetRefreshServiceStandard::ControlerPrepare()
{
    if (TPmCustomDataSetRefreshControler *controler = Controler()) {
        controler->SetEnabled(Enabled());
        controler->SetRefreshDataSet(GetDataSet());
    }
}

void TPmCustomDataSetRefreshServiceStandard::SetDataSet(DataSet *value)
{
    // Follows the base order of leaving the notifier, storing the dataset, telling the controller
    // and then joining the notifier for a non-null dataset; StoreDataSet only stores the dataset,
    // and registration is done here.
    if (GetDataSet())
        NotifierUnregister();
    StoreDataSet(value);
    if (TPmCustomDataSetRefreshControler *controler = Controler())
        controler->SetRefreshDataSet(value);
    if (value)
        NotifierRegister();
}

void TPmCustomDataSetRefreshServiceStandard::Disable()
{
    TPmDataSetRefreshService::Disable();
    // Disable always turns the controller off, whatever the counter holds.
    if (TPmCustomDataSetRefreshControler *controler = Controler())
        controler->SetEnabled(false);
}

void TPmCustomDataSetRefreshServiceStandard::Enable()
{
    TPmDataSetRefreshService::Enable();
    TPmCustomDataSetRefreshControler *controler = Controler();
    // The controller is switched on only when Enabled() is true after the base Enable has run.
    if (controler && Enabled())
        controler->SetEnabled(true);
}

bool TPmCustomDataSetRefreshServiceStandard::ReadyForRefresh() const
{
    const TPmCustomDataSetRefreshControler *controler = Controler();
    // Ready only with a controller whose refresh dataset is open.
    const DataSet *dataSet = controler ? controler->GetRefreshDataSet() : nullptr;
    return dataSet && dataSet->Active();
}

void TPmCustomDataSetRefreshServiceStandard::ObserverNotification(QObject *, const QString &message,
                                                                  const IntfPtr<IInterface> &data)
{
    // Ignores the message unless the service is active, the upper-cased name equals
    // PM_DATA_CHANGED_MESSAGE and ReadyForRefresh holds; that last check also ensures Controler()
    // is non-null below.
    if (!Active() || message.toUpper() != PM_DATA_CHANGED_MESSAGE || !ReadyForRefresh())
        return;
    TPmCustomDataSetRefreshControler *controler = Controler();
    controler->DataChangeInfoProcessBegin();
    try {
        m_dataChangeProcessor->DataChangeProcess(data, controler);
    } catch (...) {
        controler->DataChangeInfoProcessEnd();
        throw;
    }
    controler->DataChangeInfoProcessEnd();
}

// ---------------------------------------------------------------- start-up

void PmDataSetRefreshInitialize()
{
    TPmFactoriesPreparator::PrepareFactories<TPmDataSetRefreshFactoriesPreparator>();
    // Lists are registered before the classes that go into them.
    for (const TRefreshList &list : RefreshLists())
        RegisterSelectableClassList(list.Id, list.BaseClass);
    for (const TRefreshClass &entry : RefreshClasses()) {
        RegisterClass(entry.Class);
        RegisterSelectableClass(entry.ListId, entry.Class, entry.Caption);
    }
}

void PmDataSetRefreshFinalize()
{
    const QList<TRefreshClass> classes = RefreshClasses();
    // Classes are unregistered in reverse order before their lists are, undoing
    // PmDataSetRefreshInitialize step by step.
    for (auto entry = classes.crbegin(); entry != classes.crend(); ++entry) {
        UnregisterSelectableClass(entry->ListId, entry->Class);
        UnregisterClass(entry->Class);
    }
    const QList<TRefreshList> lists = RefreshLists();
    for (auto list = lists.crbegin(); list != lists.crend(); ++list)
        UnregisterSelectableClassList(list->Id);
    // Factories go last, mirroring their preparation as the first initialization step.
    TPmFactoriesPreparator::UnprepareFactories<TPmDataSetRefreshFactoriesPreparator>();
}
