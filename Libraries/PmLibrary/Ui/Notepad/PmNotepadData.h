#pragma once

#include "Core/PmClasses.h"
#include "Core/PmPackageManager.h"
#include "Data/uCDBManager.h"
#include "Data/uDBMan.h"
#include "Db/DataSet.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <functional>
#include <memory>

#include <QPointer>

class DataSource;
class QWidget;
class TPmCustomNotepadDataOptions;

namespace PmNotepadDataEnums {
Q_NAMESPACE
enum TPmNotepadDataState { sSelect, sBrowse, sEdit, sInsert, sInActive };
Q_ENUM_NS(TPmNotepadDataState)
} // namespace PmNotepadDataEnums
using namespace PmNotepadDataEnums;

// The notepad's enumerations, which its data and its window share (their
// names clash with the dataset's, so they are used qualified).
namespace PmNotepadEnums {
Q_NAMESPACE
// What a notepad column stands for: the key, data, or something else.
enum TFieldKind { fkFieldID, fkData, fkOther };
Q_ENUM_NS(TFieldKind)
enum TSortOrder { nsoAscending, nsoDescending, nsoNone };
Q_ENUM_NS(TSortOrder)
enum TColumnAlignment { caLeft, caRight, caCenter, caDefault };
Q_ENUM_NS(TColumnAlignment)
enum TColumnDefineKind { cdkRecreate, cdkUpdateAndAdd, cdkUpdate };
Q_ENUM_NS(TColumnDefineKind)
enum TPmNotepadGridOptionsValue { ngvFontTable = 1, ngvFontTitle = 2, ngvShowRecNo = 4, ngvDefineColumns = 8 };
Q_DECLARE_FLAGS(TPmNotepadGridOptionsValues, TPmNotepadGridOptionsValue)
Q_FLAG_NS(TPmNotepadGridOptionsValues)
// What the user may do with the notepad's records.
enum TPmNotepadRight { nrEdit = 1 << 2, nrAdd = 1 << 3, nrDelete = 1 << 4 };
Q_DECLARE_FLAGS(TPmNotepadRights, TPmNotepadRight)
Q_FLAG_NS(TPmNotepadRights)
using TFieldKinds = QList<TFieldKind>;
} // namespace PmNotepadEnums
Q_DECLARE_OPERATORS_FOR_FLAGS(PmNotepadEnums::TPmNotepadGridOptionsValues)
Q_DECLARE_OPERATORS_FOR_FLAGS(PmNotepadEnums::TPmNotepadRights)

// What the notepad does with its data: open, refresh, position on a key,
// add, edit, save, cancel and delete.
class IPmNotepadData : public virtual IInterface
{
public:
    virtual DataSet *GetDataSet() = 0;
    virtual QString GetInitialKeyFieldNames() = 0;
    virtual Variant GetInitialKeyValues() = 0;
    virtual TPmCustomNotepadDataOptions *GetDataOptions() = 0;
    virtual bool GetReadOnly() = 0;
    virtual bool GetSortLocal() = 0;
    virtual TPmNotepadDataState GetState() = 0;
    virtual void SetDataSet(DataSet *dataSet) = 0;
    virtual void SetInitialKeyFieldNames(const QString &names) = 0;
    virtual void SetInitialKeyValues(const Variant &values) = 0;
    virtual void SetState(TPmNotepadDataState state) = 0;
    virtual void CheckRecordData() = 0;
    virtual void DeleteRecord() = 0;
    virtual void EditCancel() = 0;
    virtual void EditSave() = 0;
    virtual void Open() = 0;
    virtual void Prepare() = 0;
    virtual void Refresh() = 0;
    virtual void RefreshRecord(TSessionInfo sessionInfo, const QString &tableName, const Variant &record) = 0;
    virtual Variant RowId() = 0;
    virtual void StartOfAdd() = 0;
    virtual void StartOfEdit() = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadData, "{0EE2C0F3-95D3-44FB-84A3-4023F6920E18}")

// Wraps a data interface (the lock properties wrap it in locking).
class IPmNotepadDataDecorator : public virtual IInterface
{
public:
    virtual IntfPtr<IPmNotepadData> Decorate(const IntfPtr<IPmNotepadData> &data) = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadDataDecorator, "{57BE65A9-F9FB-4670-A5F8-E9A5C1F98D10}")

// Called with the dataset: after a new record was started, and after the
// dataset opened.
class IPmNotepadDataSetSupportClient : public virtual IInterface
{
public:
    virtual void SetDefaultValues(DataSet &dataSet) = 0;
    virtual void SetFieldProperties(DataSet &dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadDataSetSupportClient, "{64687677-39AC-425F-8F88-15416C7317AB}")

// Data options that take a dataset-support client.
class IPmNotepadDataSetSupport : public virtual IInterface
{
public:
    virtual IntfPtr<IPmNotepadDataSetSupportClient> GetDataSetSupportClient() = 0;
    virtual void SetDataSetSupportClient(const IntfPtr<IPmNotepadDataSetSupportClient> &client) = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadDataSetSupport, "{5FC7FD33-55CF-44E4-9515-EDDE52018459}")

// What data options that build their own query ask of the notepad: its
// query events, the key field, the field names of chosen columns, the
// order of the sort markers and the query parameters.
class IPmNotepadSQLSupportClient : public virtual IInterface
{
public:
    virtual void QueryBeforeOpen(DataSet &dataSet) = 0;
    virtual void QueryAfterOpen(DataSet &dataSet) = 0;
    virtual void QueryBeforeClose(DataSet &dataSet) = 0;
    virtual void QueryAfterClose(DataSet &dataSet) = 0;
    virtual QString GetIdFieldName() = 0;
    // Each column of the kinds gives the template with its field name for
    // "%s", the texts joined by the separator.
    virtual QString GetFieldNames(const QString &nameTemplate, const QString &separator,
                                  const PmNotepadEnums::TFieldKinds &kinds) = 0;
    // The sort markers as an order-by text ("," between columns, "desc"
    // after descending ones).
    virtual QString GetOrderBy() = 0;
    virtual void ReadParams(DataSet &dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadSQLSupportClient, "{756B513F-8329-4B27-A1A4-2B4758614373}")

// Data options over a query they build: the where clause, the query's
// parameters and the notepad's SQL support.
class IPmNotepadSQLDataOptions : public virtual IInterface
{
public:
    virtual QString GetWhereClause() = 0;
    virtual void SetWhereClause(const QString &clause) = 0;
    virtual void SetParamValue(const QString &name, const Variant &value) = 0;
    virtual void SetSQLSupportClient(const IntfPtr<IPmNotepadSQLSupportClient> &client) = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadSQLDataOptions, "{EDBD64C9-BDD6-4966-A391-5437BA5AAA0F}")

// The notepad's data over any dataset: the options it came from, its
// state, and whether the dataset goes with it.
class TPmNotepadDataSetIntfBase : public TInterfacedObject, public IPmNotepadData
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadData)

public:
    explicit TPmNotepadDataSetIntfBase(TPmCustomNotepadDataOptions *options = nullptr);
    ~TPmNotepadDataSetIntfBase() override;

    TPmCustomNotepadDataOptions *GetDataOptions() override { return m_dataOptions; }
    // Takes the local-sort flag of the options.
    void SetDataOptions(TPmCustomNotepadDataOptions *options);
    bool GetReadOnly() override;
    bool GetSortLocal() override { return m_sortLocal; }
    TPmNotepadDataState GetState() override { return m_state; }
    void SetState(TPmNotepadDataState state) override { m_state = state; }
    // The dataset is freed with this object.
    bool OwnDataSet() const { return m_ownDataSet; }
    void SetOwnDataSet(bool value) { m_ownDataSet = value; }

protected:
    // The options' dataset-support client, when they have one.
    IntfPtr<IPmNotepadDataSetSupportClient> SupportClient() const;

private:
    QPointer<TPmCustomNotepadDataOptions> m_dataOptions;
    TPmNotepadDataState m_state = sInActive;
    bool m_sortLocal = true;
    bool m_ownDataSet = false;
};

// The notepad's data over one dataset, positioned on the initial key when
// prepared.
class TPmNotepadDataSetIntf : public TPmNotepadDataSetIntfBase
{
    Q_OBJECT

public:
    explicit TPmNotepadDataSetIntf(TPmCustomNotepadDataOptions *options = nullptr, DataSet *dataSet = nullptr);
    ~TPmNotepadDataSetIntf() override;

    DataSet *GetDataSet() override { return m_dataSet; }
    QString GetInitialKeyFieldNames() override { return m_initialKeyFieldNames; }
    Variant GetInitialKeyValues() override { return m_initialKeyValues; }
    void SetDataSet(DataSet *dataSet) override { m_dataSet = dataSet; }
    void SetInitialKeyFieldNames(const QString &names) override { m_initialKeyFieldNames = names; }
    void SetInitialKeyValues(const Variant &values) override { m_initialKeyValues = values; }
    // sInActive closes the dataset unless the options keep it.
    void SetState(TPmNotepadDataState state) override;
    // The last empty required field takes the focus and raises PmException.
    void CheckRecordData() override;
    void DeleteRecord() override;
    void EditCancel() override;
    void EditSave() override;
    // Opens; the support client sets the field properties.
    void Open() override;
    // Opens and goes to the initial key (the first record when not found).
    void Prepare() override;
    // Closes and opens; the support client sets the field properties.
    void Refresh() override;
    // Only while choosing, browsing or inactive.
    void RefreshRecord(TSessionInfo sessionInfo, const QString &tableName, const Variant &record) override;
    Variant RowId() override;
    // Appends; the support client fills the default values.
    void StartOfAdd() override;
    void StartOfEdit() override;

private:
    void SetFieldProperties();

    QPointer<DataSet> m_dataSet;
    QString m_initialKeyFieldNames;
    Variant m_initialKeyValues;
};

// Editing and deleting through record locks of the lock manager; a change
// of a record of its table announced by the manager refreshes the data.
// Without a manager nothing may be edited or deleted.
class TPmNotepadLockManagerDataIntf : public TInterfacedObject, public IPmNotepadData
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadData)

public:
    TPmNotepadLockManagerDataIntf(const IntfPtr<IPmNotepadData> &data, TDBLockManager *manager,
                                  const QString &fieldIdName, const QString &tableName);
    ~TPmNotepadLockManagerDataIntf() override;

    DataSet *GetDataSet() override { return m_data->GetDataSet(); }
    QString GetInitialKeyFieldNames() override { return m_data->GetInitialKeyFieldNames(); }
    Variant GetInitialKeyValues() override { return m_data->GetInitialKeyValues(); }
    TPmCustomNotepadDataOptions *GetDataOptions() override { return m_data->GetDataOptions(); }
    bool GetReadOnly() override { return m_data->GetReadOnly(); }
    bool GetSortLocal() override { return m_data->GetSortLocal(); }
    TPmNotepadDataState GetState() override { return m_data->GetState(); }
    void SetDataSet(DataSet *dataSet) override { m_data->SetDataSet(dataSet); }
    void SetInitialKeyFieldNames(const QString &names) override { m_data->SetInitialKeyFieldNames(names); }
    void SetInitialKeyValues(const Variant &values) override { m_data->SetInitialKeyValues(values); }
    void SetState(TPmNotepadDataState state) override { m_data->SetState(state); }
    void CheckRecordData() override { m_data->CheckRecordData(); }
    // Locked by another user: PmException with the lock holder.
    void DeleteRecord() override;
    // Both release the lock.
    void EditCancel() override;
    void EditSave() override;
    void Open() override { m_data->Open(); }
    void Prepare() override { m_data->Prepare(); }
    void Refresh() override { m_data->Refresh(); }
    void RefreshRecord(TSessionInfo sessionInfo, const QString &tableName, const Variant &record) override
    {
        m_data->RefreshRecord(sessionInfo, tableName, record);
    }
    Variant RowId() override { return m_data->RowId(); }
    void StartOfAdd() override { m_data->StartOfAdd(); }
    // Locks the record; locked by another user: ELockException.
    void StartOfEdit() override;

private:
    int RecordId();
    void StartTransaction();
    void StopTransaction();

    IntfPtr<IPmNotepadData> m_data;
    QPointer<TDBLockManager> m_manager;
    QString m_fieldIdName;
    QString m_tableName;
};

// How the notepad's records are locked: the lock manager, the table and the
// field of the record ids. Without a manager the data is read-only.
class TPmNotepadLockProperties : public TPmOwnedInterfacedPersistent, public IPmNotepadDataDecorator
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadDataDecorator)
    Q_PROPERTY(QString FieldIdName READ FieldIdName WRITE SetFieldIdName)
    Q_PROPERTY(TDBLockManager *Manager READ Manager WRITE SetManager)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)

public:
    Q_INVOKABLE explicit TPmNotepadLockProperties(QObject *owner = nullptr);

    QString FieldIdName() const { return m_fieldIdName; }
    void SetFieldIdName(const QString &name) { m_fieldIdName = name; }
    TDBLockManager *Manager() const { return m_manager; }
    void SetManager(TDBLockManager *manager) { m_manager = manager; }
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString &name) { m_tableName = name; }

    bool ReadOnly() const;
    // The data wrapped so that it locks through the manager.
    IntfPtr<IPmNotepadData> Decorate(const IntfPtr<IPmNotepadData> &data) override;

private:
    QString m_fieldIdName;
    QPointer<TDBLockManager> m_manager;
    QString m_tableName;
};

// The notepad's pluggable data options, chosen by class name: they give the
// notepad its data interface. Their owner is the notepad.
class TPmCustomNotepadDataOptions : public TPmOwnedInterfacedPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomNotepadDataOptions(QObject *owner = nullptr);

    virtual IntfPtr<IPmNotepadData> DataIntf() = 0;
    virtual bool ReadOnly() const = 0;
    virtual bool SortLocal() const = 0;
    virtual bool CacheData() const = 0;
    // A component the options watch is going.
    virtual void Notification(QObject *component, TOperation operation);
};

// Data options with a filter, locking, read-only and local-sort settings,
// a dataset-support client and a cached data interface.
class TPmCustomNotepadDataOptionsBase : public TPmCustomNotepadDataOptions, public IPmNotepadDataSetSupport
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadDataSetSupport)

public:
    explicit TPmCustomNotepadDataOptionsBase(QObject *owner = nullptr);
    ~TPmCustomNotepadDataOptionsBase() override;

    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value) { m_filtered = value; }
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter) { m_filter = filter; }
    TPmNotepadLockProperties *LockProperties() const { return m_lockProperties.get(); }
    void SetLockProperties(const TPmNotepadLockProperties *properties);
    // Also when the lock properties say so.
    bool ReadOnly() const override;
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool SortLocal() const override { return m_sortLocal; }
    void SetSortLocal(bool value) { m_sortLocal = value; }
    // The dataset stays open while the notepad is inactive.
    bool CacheData() const override { return m_cacheData; }
    void SetCacheData(bool value) { m_cacheData = value; }

    IntfPtr<IPmNotepadDataSetSupportClient> GetDataSetSupportClient() override { return m_dataSetSupportClient; }
    void SetDataSetSupportClient(const IntfPtr<IPmNotepadDataSetSupportClient> &client) override
    {
        m_dataSetSupportClient = client;
    }

    // Made on first use, in the lock properties' locking when they offer
    // it, and kept.
    IntfPtr<IPmNotepadData> DataIntf() override;

protected:
    // The data interface before locking; none here.
    virtual IntfPtr<IPmNotepadData> CreateDataIntf() { return nullptr; }
    // A record being edited or inserted is not left (a silent abort).
    virtual void DataSetBeforeScroll(DataSet &dataSet);
    // The record is checked before it is posted.
    virtual void DataSetBeforePost(DataSet &dataSet);
    // The data interface made so far, without making one.
    IntfPtr<IPmNotepadData> CachedDataIntf() const { return m_dataIntf; }

private:
    QString m_filter;
    bool m_filtered = false;
    std::unique_ptr<TPmNotepadLockProperties> m_lockProperties;
    bool m_readOnly = false;
    bool m_sortLocal = true;
    bool m_cacheData = false;
    IntfPtr<IPmNotepadDataSetSupportClient> m_dataSetSupportClient;
    IntfPtr<IPmNotepadData> m_dataIntf;
};

// The data options in use: a dataset given from outside, whose
// before-scroll and before-post handlers they take over (calling the
// dataset's own first).
class TPmNotepadDataOptionsExternalDataSet : public TPmCustomNotepadDataOptionsBase
{
    Q_OBJECT
    Q_PROPERTY(DataSet *DataSet READ GetDataSet WRITE SetDataSet)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)
    PM_DEFAULT(Filtered, "False")
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(TPmNotepadLockProperties *LockProperties READ LockProperties WRITE SetLockProperties)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    PM_DEFAULT(ReadOnly, "False")
    Q_PROPERTY(bool SortLocal READ SortLocal WRITE SetSortLocal)
    PM_DEFAULT(SortLocal, "True")

public:
    Q_INVOKABLE explicit TPmNotepadDataOptionsExternalDataSet(QObject *owner = nullptr);
    // Gives the dataset its own handlers back.
    ~TPmNotepadDataOptionsExternalDataSet() override;

    ::DataSet *GetDataSet() const { return m_dataSet; }
    void SetDataSet(::DataSet *dataSet);
    // A freed dataset is dropped.
    void Notification(QObject *component, TOperation operation) override;

protected:
    // Without a dataset none; a dataset of a class no data interface serves
    // raises PmException.
    IntfPtr<IPmNotepadData> CreateDataIntf() override;

private:
    void ReleaseDataSet();

    QPointer<::DataSet> m_dataSet;
    ::DataSet::NotifyEvent m_previousBeforeScroll;
    ::DataSet::NotifyEvent m_previousBeforePost;
};

// Which data interface serves a kind of dataset: the registry pairs dataset
// classes with the makers of their data interfaces (for the options and the
// dataset); a class takes the entry of its nearest registered ancestor.
class TPmNotepadExternalDataIntfClasses
{
public:
    using TFactory = std::function<IntfPtr<IPmNotepadData>(TPmCustomNotepadDataOptions *options, DataSet *dataSet)>;

    // Another entry for the class replaces its entry.
    static void Register(const QMetaObject *dataSetClass, TFactory factory);
    static void Unregister(const QMetaObject *dataSetClass);
    // None when no ancestor of the class is registered.
    static TFactory Find(const QMetaObject *dataSetClass);
};

// Shows details of the notepad's current record below its grid.
class TPmNotepadDetailsPresenter : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmNotepadDetailsPresenter(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // The control that shows the details of the master source's record,
    // owned by the owner given.
    virtual QWidget *PrepareControl(QWidget *owner, ::DataSource *masterSource) = 0;
};

// Whether and how the notepad shows details: a presenter chosen by class
// name (from the class list of presenters).
class TPmNotepadDetails : public TPmOwnedPersistent
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(QString DetailPresenterClassName READ DetailPresenterClassName WRITE SetDetailPresenterClassName)
    Q_PROPERTY(TPmNotepadDetailsPresenter *DetailPresenter READ DetailPresenter WRITE SetDetailPresenter)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    PM_DEFAULT(Visible, "False")

public:
    Q_INVOKABLE explicit TPmNotepadDetails(QObject *owner = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    QString DetailPresenterClassName() const { return m_presenter.ClassName(); }
    // Empty: no presenter; another name must name a presenter class.
    void SetDetailPresenterClassName(const QString &name);
    TPmNotepadDetailsPresenter *DetailPresenter() const;
    // A copy of the presenter, of its class.
    void SetDetailPresenter(const TPmNotepadDetailsPresenter *presenter);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    // Active with a presenter.
    bool Available() const { return m_active && DetailPresenter(); }

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    bool m_active = true;
    TPmOwnedStrategy m_presenter{nullptr};
    bool m_visible = false;
};

inline const QString PmNotepadDataOptionsClassListId = QStringLiteral("PM_NOTEPAD_DATA_OPTIONS_ID");
inline const QString PmNotepadPresenterDetailsClassListId = QStringLiteral("PM_NOTEPAD_PRESENTER_DETAILS_ID");

// Start-up and end of the notepad data: the class lists and the data
// interface of the dataset base class.
void PmNotepadDataInitialize();
void PmNotepadDataFinalize();
