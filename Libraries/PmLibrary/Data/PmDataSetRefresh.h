#pragma once

#include "Core/PmClasses.h"
#include "Core/PmObserver.h"
#include "Data/PmDBDelegates.h"
#include "Db/DataSet.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QFlags>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

namespace PmDataChangeEnum {
Q_NAMESPACE

// What happened to a record; a message names one kind, a rule a set of them.
enum TPmDataChangeKind { dckUnknown = 1, dckAdd = 2, dckChange = 4, dckDelete = 8 };
Q_DECLARE_FLAGS(TPmDataChangeKinds, TPmDataChangeKind)
Q_FLAG_NS(TPmDataChangeKinds)

// Where the change was made.
enum TPmDataChangeProcess { dcpUnknown = 1, dcpOwn = 2, dcpOther = 4, dcpLocal = 8 };
Q_DECLARE_FLAGS(TPmDataChangeProcesses, TPmDataChangeProcess)
Q_FLAG_NS(TPmDataChangeProcesses)

} // namespace PmDataChangeEnum
Q_DECLARE_OPERATORS_FOR_FLAGS(PmDataChangeEnum::TPmDataChangeKinds)
Q_DECLARE_OPERATORS_FOR_FLAGS(PmDataChangeEnum::TPmDataChangeProcesses)
using namespace PmDataChangeEnum;

inline const QString PM_DATA_CHANGED_MESSAGE = QStringLiteral("DATA_CHANGED");

inline const QString PM_DATASET_REFRESH_CHANGE_RECOGNIZE_ID = QStringLiteral("PM_DATASET_REFRESH_CHANGE_RECOGNIZE_ID");
inline const QString PM_DATASET_REFRESH_CHANGE_PROCESS_ID = QStringLiteral("PM_DATASET_REFRESH_CHANGE_PROCESS_ID");
inline const QString PM_DATASET_REFRESH_CONTROLER_ID = QStringLiteral("PM_DATASET_REFRESH_CONTROLER_ID");
inline const QString PM_DATASET_REFRESH_SERVICE_ID = QStringLiteral("PM_DATASET_REFRESH_SERVICE_ID");

// The identifier of a changed record: one value, or an array of values for
// a compound key (the runtime's variant has no arrays).
class TPmDataChangeId
{
public:
    TPmDataChangeId() = default;
    TPmDataChangeId(const Variant &value) : m_value(value) {}
    TPmDataChangeId(int value) : m_value(value) {}
    TPmDataChangeId(const QList<Variant> &items) : m_items(items), m_isArray(true) {}

    bool IsArray() const { return m_isArray; }
    // The single value (Unassigned for an array).
    const Variant &Value() const { return m_value; }
    // The elements of an array (empty for a single value).
    const QList<Variant> &Items() const { return m_items; }

    friend bool operator==(const TPmDataChangeId &a, const TPmDataChangeId &b)
    {
        return a.m_isArray == b.m_isArray && a.m_value == b.m_value && a.m_items == b.m_items;
    }

private:
    Variant m_value;
    QList<Variant> m_items;
    bool m_isArray = false;
};

// One changed record.
class IPmDataChangeRecordInfo : public virtual IInterface
{
public:
    virtual QString GetDataName() const = 0;
    virtual TPmDataChangeId GetId() const = 0;
    virtual TPmDataChangeKind GetKind() const = 0;
    virtual TPmDataChangeProcess GetProcess() const = 0;
    virtual void SetDataName(const QString &value) = 0;
    virtual void SetId(const TPmDataChangeId &value) = 0;
    virtual void SetKind(TPmDataChangeKind value) = 0;
    virtual void SetProcess(TPmDataChangeProcess value) = 0;
};
Q_DECLARE_INTERFACE(IPmDataChangeRecordInfo, "{8462AD82-F8FA-4C20-9AF4-A750A9F87257}")

class TPmDataChangeRecordInfo : public TInterfacedObject, public IPmDataChangeRecordInfo
{
    Q_OBJECT
    Q_INTERFACES(IPmDataChangeRecordInfo)

public:
    Q_INVOKABLE explicit TPmDataChangeRecordInfo(QObject * = nullptr) {}
    TPmDataChangeRecordInfo(const QString &dataName, const TPmDataChangeId &id, TPmDataChangeKind kind,
                            TPmDataChangeProcess process)
        : m_dataName(dataName), m_id(id), m_kind(kind), m_process(process)
    {
    }

    QString GetDataName() const override { return m_dataName; }
    TPmDataChangeId GetId() const override { return m_id; }
    TPmDataChangeKind GetKind() const override { return m_kind; }
    TPmDataChangeProcess GetProcess() const override { return m_process; }
    void SetDataName(const QString &value) override { m_dataName = value; }
    void SetId(const TPmDataChangeId &value) override { m_id = value; }
    void SetKind(TPmDataChangeKind value) override { m_kind = value; }
    void SetProcess(TPmDataChangeProcess value) override { m_process = value; }

private:
    QString m_dataName;
    TPmDataChangeId m_id;
    TPmDataChangeKind m_kind = dckUnknown;
    TPmDataChangeProcess m_process = dcpUnknown;
};

using TPmDataChangeRecordProc = std::function<void(IPmDataChangeRecordInfo *record)>;

// The records of one change, in the order they changed.
class IPmDataChangeInfoMessage : public virtual IInterface
{
public:
    virtual int GetCount() const = 0;
    virtual IntfPtr<IInterface> GetItem(int index) const = 0;
    virtual void Add(const IntfPtr<IInterface> &change) = 0;
    // Calls the procedure for each record whose data name equals the name
    // ignoring case, in message order.
    virtual void ForEach(const QString &dataName, const TPmDataChangeRecordProc &proc) const = 0;
    virtual bool Contains(const QString &dataName) const = 0;
};
Q_DECLARE_INTERFACE(IPmDataChangeInfoMessage, "{D57B9814-040A-4C9F-9BB6-B2F804AB2830}")

// Items that are no record infos are kept but skipped by ForEach and Contains.
class TPmDataChangeInfoMessage : public TInterfacedObject, public IPmDataChangeInfoMessage
{
    Q_OBJECT
    Q_INTERFACES(IPmDataChangeInfoMessage)

public:
    Q_INVOKABLE explicit TPmDataChangeInfoMessage(QObject * = nullptr) {}

    int GetCount() const override { return int(m_items.size()); }
    IntfPtr<IInterface> GetItem(int index) const override { return m_items.at(index); }
    void Add(const IntfPtr<IInterface> &change) override { m_items.append(change); }
    void ForEach(const QString &dataName, const TPmDataChangeRecordProc &proc) const override;
    bool Contains(const QString &dataName) const override;

private:
    QList<IntfPtr<IInterface>> m_items;
};

// The program's one sender of data-change messages.
class IPmDataSetRefreshNotifier : public virtual IInterface
{
public:
    // Sends "DATA_CHANGED" with the message as data to every listener.
    virtual void Notify(const IntfPtr<IPmDataChangeInfoMessage> &refreshData) = 0;
    virtual void RefreshListenerAdd(IPmObserverListener *listener) = 0;
    virtual void RefreshListenerRemove(IPmObserverListener *listener) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetRefreshNotifier, "{5996F4A1-4D2B-4D01-8932-DB795AA50478}")

class TPmDataSetRefreshNotifier : public TInterfacedObject, public IPmDataSetRefreshNotifier, public IPmObserverNotifier
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetRefreshNotifier IPmObserverNotifier)

public:
    Q_INVOKABLE explicit TPmDataSetRefreshNotifier(QObject * = nullptr) {}
    ~TPmDataSetRefreshNotifier() override;

    void Notify(const IntfPtr<IPmDataChangeInfoMessage> &refreshData) override;
    void RefreshListenerAdd(IPmObserverListener *listener) override;
    void RefreshListenerRemove(IPmObserverListener *listener) override;
    void ListenerAdd(IPmObserverListener *listener) override { RefreshListenerAdd(listener); }
    void ListenerRemove(IPmObserverListener *listener) override { RefreshListenerRemove(listener); }
};

// Refreshes a dataset as its user wants it: the whole dataset, the current
// record, or a record found by its identifier. Concrete controllers belong
// to the framework's users.
class TPmCustomDataSetRefreshControler : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    PM_DEFAULT(Enabled, "True")

public:
    explicit TPmCustomDataSetRefreshControler(QObject *owner = nullptr) : TPmPersistent(owner) {}

    bool Enabled() const { return m_enabled; }

    virtual DataSet *GetRefreshDataSet() const { return m_refreshDataSet; }
    virtual void SetRefreshDataSet(DataSet *value) { m_refreshDataSet = value; }
    virtual void SetEnabled(bool value) { m_enabled = value; }
    virtual void DataChangeInfoProcessBegin() {}
    virtual void DataChangeInfoProcessEnd() {}
    virtual void RefreshAll() = 0;
    virtual void RefreshCurrentRecord(TPmDataChangeKind kind) = 0;
    virtual void RefreshRecordById(const TPmDataChangeId &id, TPmDataChangeKind kind) = 0;

private:
    QPointer<DataSet> m_refreshDataSet;
    bool m_enabled = true;
};

// Tells whether a rule applies to a changed item.
class TPmDataChangeInfoRecognizer : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmDataChangeInfoRecognizer(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // Setting handled ends the search for further rules for the item.
    virtual bool SupportsDataChange(IInterface *changeDataInfo, bool &handled) = 0;
};

// Supports the record infos of one data name, of the kinds and processes
// chosen.
class TPmDataChangeRecordInfoRecognizer : public TPmDataChangeInfoRecognizer
{
    Q_OBJECT
    Q_PROPERTY(QString DataName READ DataName WRITE SetDataName)
    Q_PROPERTY(PmDataChangeEnum::TPmDataChangeKinds Kinds READ Kinds WRITE SetKinds)
    PM_DEFAULT(Kinds, "dckUnknown|dckAdd|dckChange|dckDelete")
    Q_PROPERTY(PmDataChangeEnum::TPmDataChangeProcesses Processes READ Processes WRITE SetProcesses)
    PM_DEFAULT(Processes, "dcpUnknown|dcpOwn|dcpOther")
    Q_PROPERTY(bool SetHandledForSupported READ SetHandledForSupported WRITE SetSetHandledForSupported)
    PM_DEFAULT(SetHandledForSupported, "True")

public:
    Q_INVOKABLE explicit TPmDataChangeRecordInfoRecognizer(QObject *owner = nullptr)
        : TPmDataChangeInfoRecognizer(owner)
    {
    }

    QString DataName() const { return m_dataName; }
    void SetDataName(const QString &value) { m_dataName = value; }
    TPmDataChangeKinds Kinds() const { return m_kinds; }
    void SetKinds(TPmDataChangeKinds value) { m_kinds = value; }
    TPmDataChangeProcesses Processes() const { return m_processes; }
    void SetProcesses(TPmDataChangeProcesses value) { m_processes = value; }
    bool SetHandledForSupported() const { return m_setHandledForSupported; }
    void SetSetHandledForSupported(bool value) { m_setHandledForSupported = value; }

    bool SupportsDataChange(IInterface *changeDataInfo, bool &handled) override;

private:
    QString m_dataName;
    TPmDataChangeKinds m_kinds = TPmDataChangeKinds(dckUnknown) | dckAdd | dckChange | dckDelete;
    TPmDataChangeProcesses m_processes = TPmDataChangeProcesses(dcpUnknown) | dcpOwn | dcpOther;
    bool m_setHandledForSupported = true;
};

// Turns a changed record into a refresh through the controller.
class TPmDataChangeInfoProcessor : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmDataChangeInfoProcessor(QObject *owner = nullptr) : TPmPersistent(owner) {}

    virtual void Execute(IInterface *changeDataInfo, TPmCustomDataSetRefreshControler *controler) = 0;

protected:
    // The item as a record info; EIntfNotSupported "Data change info
    // message does not support interface: IPmDataChangeRecordInfo" otherwise.
    static IntfPtr<IPmDataChangeRecordInfo> RecordInfo(IInterface *changeDataInfo);
};

// Refreshes the record with the changed record's identifier.
class TPmDataChangeRecordIdProcessor : public TPmDataChangeInfoProcessor
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataChangeRecordIdProcessor(QObject *owner = nullptr) : TPmDataChangeInfoProcessor(owner) {}

    void Execute(IInterface *changeDataInfo, TPmCustomDataSetRefreshControler *controler) override;
};

// For a detail dataset: an identifier array starts with the master key
// (one element per name in DetailFields); the record is refreshed only when
// the dataset holds a record of that master.
class TPmDataChangeDetailRecordIdProcessor : public TPmDataChangeInfoProcessor
{
    Q_OBJECT
    Q_PROPERTY(QString DetailFields READ DetailFields WRITE SetDetailFields)

public:
    Q_INVOKABLE explicit TPmDataChangeDetailRecordIdProcessor(QObject *owner = nullptr)
        : TPmDataChangeInfoProcessor(owner)
    {
    }

    QString DetailFields() const { return m_detailFields; }
    void SetDetailFields(const QString &value) { m_detailFields = value; }

    void Execute(IInterface *changeDataInfo, TPmCustomDataSetRefreshControler *controler) override;

private:
    QString m_detailFields;
};

// Base of the processors that search the refresh dataset by IdFieldName.
class TPmDataChangeFindIdProcessor : public TPmDataChangeInfoProcessor
{
    Q_OBJECT
    Q_PROPERTY(QString IdFieldName READ IdFieldName WRITE SetIdFieldName)

public:
    explicit TPmDataChangeFindIdProcessor(QObject *owner = nullptr) : TPmDataChangeInfoProcessor(owner) {}

    QString IdFieldName() const { return m_idFieldName; }
    void SetIdFieldName(const QString &value) { m_idFieldName = value; }

private:
    QString m_idFieldName;
};

// Refreshes the first record whose IdFieldName holds the identifier.
class TPmDataChangeFindSingleIdProcessor : public TPmDataChangeFindIdProcessor
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataChangeFindSingleIdProcessor(QObject *owner = nullptr)
        : TPmDataChangeFindIdProcessor(owner)
    {
    }

    void Execute(IInterface *changeDataInfo, TPmCustomDataSetRefreshControler *controler) override;
};

// Refreshes every record whose IdFieldName holds the identifier.
class TPmDataChangeFindAllIdProcessor : public TPmDataChangeFindIdProcessor
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataChangeFindAllIdProcessor(QObject *owner = nullptr)
        : TPmDataChangeFindIdProcessor(owner)
    {
    }

    void Execute(IInterface *changeDataInfo, TPmCustomDataSetRefreshControler *controler) override;
};

// A rule: a recognizer that picks the changed items and the processor that
// refreshes them, both chosen by class name and owned.
class TPmDataChangeInfoItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString ProcessorClassName READ ProcessorClassName WRITE SetProcessorClassName)
    Q_PROPERTY(TPmDataChangeInfoProcessor *Processor READ Processor WRITE SetProcessor)
    Q_PROPERTY(QString RecognizerClassName READ RecognizerClassName WRITE SetRecognizerClassName)
    Q_PROPERTY(TPmDataChangeInfoRecognizer *Recognizer READ Recognizer WRITE SetRecognizer)

public:
    Q_INVOKABLE explicit TPmDataChangeInfoItem(QObject *collection = nullptr)
        : TCollectionItem(collection), m_processor(this), m_recognizer(this)
    {
    }

    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    QString Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }
    QString ProcessorClassName() const { return m_processor.ClassName(); }
    void SetProcessorClassName(const QString &name) { m_processor.SetClassName(name); }
    TPmDataChangeInfoProcessor *Processor() const { return m_processor.Get(); }
    void SetProcessor(const TPmDataChangeInfoProcessor *value) { m_processor.Set(value); }
    void SetProcessorRef(TPmDataChangeInfoProcessor *value) { m_processor.SetRef(value); }
    QString RecognizerClassName() const { return m_recognizer.ClassName(); }
    void SetRecognizerClassName(const QString &name) { m_recognizer.SetClassName(name); }
    TPmDataChangeInfoRecognizer *Recognizer() const { return m_recognizer.Get(); }
    void SetRecognizer(const TPmDataChangeInfoRecognizer *value) { m_recognizer.Set(value); }
    void SetRecognizerRef(TPmDataChangeInfoRecognizer *value) { m_recognizer.SetRef(value); }

    QString DisplayName() const override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_active = true;
    QString m_description;
    TPmOwnedDelegate<TPmDataChangeInfoProcessor> m_processor;
    TPmOwnedDelegate<TPmDataChangeInfoRecognizer> m_recognizer;
};

class TPmDataChangeInfoColl : public TPmCollectionGeneric<TPmDataChangeInfoItem>
{
    Q_OBJECT

public:
    explicit TPmDataChangeInfoColl(QObject *owner) : TPmCollectionGeneric(owner) {}

    using TPmCollectionGeneric::Add;
    // A rule adopting both.
    TPmDataChangeInfoItem *Add(TPmDataChangeInfoProcessor *processor, TPmDataChangeInfoRecognizer *recognizer);
    // A rule adopting the processor for the records of the table: every
    // kind, the processes dcpUnknown, dcpOwn and dcpOther, handled when
    // supported.
    TPmDataChangeInfoItem *Add(TPmDataChangeInfoProcessor *processor, const QString &tableName);
};

// Runs the rules over a data-change message.
class TPmDataChangeProcessor : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(TPmDataChangeInfoColl *DataChangeInfo READ DataChangeInfo WRITE SetDataChangeInfo)

public:
    Q_INVOKABLE explicit TPmDataChangeProcessor(QObject *owner = nullptr);

    TPmDataChangeInfoColl *DataChangeInfo() const { return m_dataChangeInfo; }
    void SetDataChangeInfo(const TPmDataChangeInfoColl *value) { m_dataChangeInfo->Assign(value); }

    // The data must be an IPmDataChangeInfoMessage (EIntfNotSupported
    // otherwise). First every record is matched against the active rules in
    // order (a recognizer that sets handled ends the search for that
    // record), then the chosen processors run in the order chosen.
    void DataChangeProcess(const IntfPtr<IInterface> &data, TPmCustomDataSetRefreshControler *controler);

private:
    struct TPending
    {
        IntfPtr<IInterface> Record;
        TPmDataChangeInfoProcessor *Processor;
    };

    void CollectPending(const IntfPtr<IInterface> &record);

    TPmDataChangeInfoColl *m_dataChangeInfo;
    QList<TPending> m_pending;
};

// Keeps a dataset current by the data-change messages: registered with the
// program's notifier while it has a dataset. Owned by its controller.
class TPmDataSetRefreshService : public TPmInterfacedPersistent, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)

public:
    explicit TPmDataSetRefreshService(QObject *owner = nullptr);
    ~TPmDataSetRefreshService() override;

    bool Active() const { return m_active; }
    DataSet *GetDataSet() const { return m_dataSet; }
    bool Enabled() const { return m_enableCounter->Enabled(); }

    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override = 0;
    virtual void SetActive(bool value) { m_active = value; }
    // Leaves the notifier when it had a dataset and joins it when it gets one.
    virtual void SetDataSet(DataSet *value);
    virtual void Disable() { m_enableCounter->Disable(); }
    virtual void Enable() { m_enableCounter->Enable(); }
    virtual void NotifierRegister();
    virtual void NotifierUnregister();

protected:
    void StoreDataSet(DataSet *value) { m_dataSet = value; }

private:
    bool m_active = true;
    QPointer<DataSet> m_dataSet;
    IntfPtr<TPmLockCounter> m_enableCounter;
};

// Ignores every message.
class TPmDataSetRefreshServiceNull : public TPmDataSetRefreshService
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetRefreshServiceNull(QObject *owner = nullptr) : TPmDataSetRefreshService(owner) {}

    void ObserverNotification(QObject *, const QString &, const IntfPtr<IInterface> &) override {}
};

// Hands the messages to its rules, which refresh through its controller.
class TPmCustomDataSetRefreshServiceStandard : public TPmDataSetRefreshService
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(QString ControlerClassName READ ControlerClassName WRITE SetControlerClassName)
    Q_PROPERTY(TPmCustomDataSetRefreshControler *Controler READ Controler WRITE SetControler)
    Q_PROPERTY(TPmDataChangeProcessor *DataChangeProcessor READ DataChangeProcessor WRITE SetDataChangeProcessor)

public:
    explicit TPmCustomDataSetRefreshServiceStandard(QObject *owner = nullptr);
    ~TPmCustomDataSetRefreshServiceStandard() override;

    // A new controller gets the service's enabled state and dataset.
    QString ControlerClassName() const { return m_controler.ClassName(); }
    void SetControlerClassName(const QString &name);
    TPmCustomDataSetRefreshControler *Controler() const { return m_controler.Get(); }
    void SetControler(const TPmCustomDataSetRefreshControler *value);
    void SetControlerRef(TPmCustomDataSetRefreshControler *value);
    TPmDataChangeProcessor *DataChangeProcessor() const { return m_dataChangeProcessor; }
    void SetDataChangeProcessor(const TPmDataChangeProcessor *value) { m_dataChangeProcessor->Assign(value); }

    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;
    void SetDataSet(DataSet *value) override;
    void Disable() override;
    void Enable() override;

private:
    void ControlerPrepare();
    bool ReadyForRefresh() const;

    TPmOwnedDelegate<TPmCustomDataSetRefreshControler> m_controler;
    TPmDataChangeProcessor *m_dataChangeProcessor;
};

class TPmDataSetRefreshServiceStandard : public TPmCustomDataSetRefreshServiceStandard
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDataSetRefreshServiceStandard(QObject *owner = nullptr)
        : TPmCustomDataSetRefreshServiceStandard(owner)
    {
    }
};

// Start-up: the factories of the record info, the message and the one
// notifier, the class lists and the classes; shut-down undoes them.
void PmDataSetRefreshInitialize();
void PmDataSetRefreshFinalize();
