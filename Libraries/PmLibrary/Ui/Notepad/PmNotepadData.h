#pragma once

#include "Data/uCDBManager.h"
#include "Data/uDBMan.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"
#include "Db/DataSet.h"

#include <functional>

#include <QPointer>

namespace PmNotepadDataEnums {
Q_NAMESPACE
enum TPmNotepadDataState { sSelect, sBrowse, sEdit, sInsert, sInActive };
Q_ENUM_NS(TPmNotepadDataState)
} // namespace PmNotepadDataEnums
using namespace PmNotepadDataEnums;

// What the notepad does with its data: open, refresh, position on a key,
// add, edit, save, cancel and delete.
class IPmNotepadData : public virtual IInterface
{
public:
    virtual DataSet *GetDataSet() = 0;
    virtual QString GetInitialKeyFieldNames() = 0;
    virtual Variant GetInitialKeyValues() = 0;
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

// The notepad's data over any dataset.
class TPmNotepadDataSetIntf : public TInterfacedObject, public IPmNotepadData
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadData)

public:
    explicit TPmNotepadDataSetIntf(DataSet *dataSet = nullptr, bool readOnly = false);

    DataSet *GetDataSet() override { return m_dataSet; }
    QString GetInitialKeyFieldNames() override { return m_initialKeyFieldNames; }
    Variant GetInitialKeyValues() override { return m_initialKeyValues; }
    bool GetReadOnly() override { return m_readOnly; }
    bool GetSortLocal() override { return m_sortLocal; }
    TPmNotepadDataState GetState() override { return m_state; }
    void SetDataSet(DataSet *dataSet) override { m_dataSet = dataSet; }
    void SetSortLocal(bool value) { m_sortLocal = value; }
    void SetInitialKeyFieldNames(const QString &names) override { m_initialKeyFieldNames = names; }
    void SetInitialKeyValues(const Variant &values) override { m_initialKeyValues = values; }
    // sInActive closes the dataset unless the data is kept.
    void SetState(TPmNotepadDataState state) override;
    // The last empty required field raises PmException.
    void CheckRecordData() override;
    void DeleteRecord() override;
    void EditCancel() override;
    void EditSave() override;
    void Open() override;
    // Opens and goes to the initial key (the first record when not found).
    void Prepare() override;
    void Refresh() override;
    // Only while browsing, choosing or inactive.
    void RefreshRecord(TSessionInfo sessionInfo, const QString &tableName, const Variant &record) override;
    Variant RowId() override;
    void StartOfAdd() override;
    void StartOfEdit() override;

    bool CacheData = false;

private:
    QPointer<DataSet> m_dataSet;
    QString m_initialKeyFieldNames;
    Variant m_initialKeyValues;
    bool m_readOnly;
    bool m_sortLocal = true;
    TPmNotepadDataState m_state = sInActive;
};

// Editing and deleting through record locks of the lock manager; a change
// of a record of its table announced by the manager refreshes the data.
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
    void StopTransaction();

    IntfPtr<IPmNotepadData> m_data;
    QPointer<TDBLockManager> m_manager;
    QString m_fieldIdName;
    QString m_tableName;
};

// How the notepad's records are locked: the lock manager, the table and the
// field of the record ids. Without a manager the data is read-only.
class TPmNotepadLockProperties : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString FieldIdName READ FieldIdName WRITE SetFieldIdName)
    Q_PROPERTY(TDBLockManager *Manager READ Manager WRITE SetManager)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)

public:
    QString FieldIdName() const { return m_fieldIdName; }
    void SetFieldIdName(const QString &name) { m_fieldIdName = name; }
    TDBLockManager *Manager() const { return m_manager; }
    void SetManager(TDBLockManager *manager) { m_manager = manager; }
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString &name) { m_tableName = name; }

    bool ReadOnly() const;
    // The data wrapped so that it locks through the manager.
    IntfPtr<IPmNotepadData> Decorate(const IntfPtr<IPmNotepadData> &data) const;

private:
    QString m_fieldIdName;
    QPointer<TDBLockManager> m_manager;
    QString m_tableName;
};

// The notepad's data options: the dataset the notepad shows, how it is
// filtered and sorted, whether it may be changed and how records are
// locked. The data interface is made on first use, locking when the lock
// properties name a manager.
class TPmNotepadDataOptionsExternalDataSet : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(DataSet *DataSet READ GetDataSet WRITE SetDataSet)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(TPmNotepadLockProperties *LockProperties READ LockProperties WRITE SetLockProperties)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool SortLocal READ SortLocal WRITE SetSortLocal)
    PM_DEFAULT(SortLocal, "True")

public:
    Q_INVOKABLE explicit TPmNotepadDataOptionsExternalDataSet(QObject *owner = nullptr);
    // Gives the dataset its own handlers back.
    ~TPmNotepadDataOptionsExternalDataSet() override;

    ::DataSet *GetDataSet() const { return m_dataSet; }
    // Takes over the dataset's before-scroll and before-post handlers (its
    // own run first): a record being edited is not left, and a record is
    // checked before it is posted.
    void SetDataSet(::DataSet *dataSet);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool value) { m_filtered = value; }
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter) { m_filter = filter; }
    TPmNotepadLockProperties *LockProperties() const { return m_lockProperties; }
    void SetLockProperties(const TPmNotepadLockProperties *properties);
    // Also when the lock properties say so.
    bool ReadOnly() const;
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool SortLocal() const { return m_sortLocal; }
    void SetSortLocal(bool value) { m_sortLocal = value; }
    // The dataset stays open while the notepad is inactive.
    bool CacheData = false;

    // Raises PmException when no data-interface class serves the dataset.
    IntfPtr<IPmNotepadData> DataIntf();

private:
    void ReleaseDataSet();

    QPointer<::DataSet> m_dataSet;
    ::DataSet::NotifyEvent m_previousBeforeScroll;
    ::DataSet::NotifyEvent m_previousBeforePost;
    bool m_filtered = false;
    QString m_filter;
    TPmNotepadLockProperties *m_lockProperties;
    bool m_readOnly = false;
    bool m_sortLocal = true;
    IntfPtr<IPmNotepadData> m_dataIntf;
};

// Which data interface serves a kind of dataset: the nearest registered
// ancestor's.
using TPmNotepadDataIntfFactory = std::function<IntfPtr<IPmNotepadData>(DataSet *dataSet, bool readOnly)>;
void RegisterNotepadExternalDataIntfClass(const QMetaObject *dataSetClass, TPmNotepadDataIntfFactory factory);
void UnregisterNotepadExternalDataIntfClass(const QMetaObject *dataSetClass);

inline const QString PmNotepadDataOptionsClassListId = QStringLiteral("PM_NOTEPAD_DATA_OPTIONS_ID");
inline const QString PmNotepadPresenterDetailsClassListId = QStringLiteral("PM_NOTEPAD_PRESENTER_DETAILS_ID");

// Start-up and end of the notepad data: the class lists and the data
// interface of the dataset base class.
void PmNotepadDataInitialize();
void PmNotepadDataFinalize();
