/*
 * Builds and runs the notepad's data layer. A data interface sits over one dataset, and a
 * lock-manager wrapper sits around it. Data options make and cache that interface, a registry maps
 * dataset classes to factories, and a details setting holds a presenter. DataIntf calls
 * CreateDataIntf, which for an external dataset finds the factory by the dataset's meta-class. It
 * then wraps the result through the lock properties' Decorate and keeps it. The external options
 * hook the dataset's before-scroll and before-post events so an edited record cannot be left and
 * required fields are checked before posting. PmNotepadDataInitialize must run before any lookup,
 * and PmNotepadDataFinalize undoes it.
 */
#include "Ui/Notepad/PmNotepadData.h"

#include "Core/PmExcept.h"
#include "Data/PmDBUtils.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"
#include "Ui/PmUiTexts.h"

#include <algorithm>
#include <array>

// ---------------------------------------------------------------- TPmNotepadDataSetIntfBase

TPmNotepadDataSetIntfBase::TPmNotepadDataSetIntfBase(TPmCustomNotepadDataOptions *options)
{
    // Null options leave the local-sort flag at its default of true.
    SetDataOptions(options);
}

TPmNotepadDataSetIntfBase::~TPmNotepadDataSetIntfBase() = default;

void TPmNotepadDataSetIntfBase::SetDataOptions(TPmCustomNotepadDataOptions *options)
{
    m_dataOptions = options;
    // The flag is copied once, so a later change in the options is seen only after SetDataOptions
    // is called again.
    if (options)
        m_sortLocal = options->SortLocal();
}

bool TPmNotepadDataSetIntfBase::GetReadOnly()
{
    // m_dataOptions is a QPointer, so options that were destroyed count as no options, and the
    // data is not read-only.
    return m_dataOptions && m_dataOptions->ReadOnly();
}

IntfPtr<IPmNotepadDataSetSupportClient> TPmNotepadDataSetIntfBase::SupportClient() const
{
    IntfPtr<IPmNotepadDataSetSupport> support;
    // Options without IPmNotepadDataSetSupport yield no client, and callers then skip the client's
    // step.
    if (!m_dataOptions || !Supports(m_dataOptions.data(), support))
        return nullptr;
    return support->GetDataSetSupportClient();
}

// ---------------------------------------------------------------- TPmNotepadDataSetIntf

TPmNotepadDataSetIntf::TPmNotepadDataSetIntf(TPmCustomNotepadDataOptions *options, DataSet *dataSet)
    : TPmNotepadDataSetIntfBase(options), m_dataSet(dataSet)
{
}

TPmNotepadDataSetIntf::~TPmNotepadDataSetIntf()
{
    // By default the dataset belongs to someone else and is left alone; if it was already freed,
    // the QPointer is null and the delete does nothing.
    if (OwnDataSet())
        delete m_dataSet.data();
}

void TPmNotepadDataSetIntf::SetState(TPmNotepadDataState state)
{
    TPmNotepadDataSetIntfBase::SetState(state);
    // The new state is stored before the dataset is closed; with CacheData the dataset stays open,
    // so reactivating needs no reopen.
    const bool keep = GetDataOptions() && GetDataOptions()->CacheData();
    if (state == sInActive && !keep && m_dataSet)
        m_dataSet->Close();
}

void TPmNotepadDataSetIntf::CheckRecordData()
{
    const QList<Field *> &fields = m_dataSet->Fields();
    // Walking backwards makes the last empty required field in field order the one reported; for
    // fields A, B and C with A and C required and null, C takes the focus and is named.
    for (auto field = fields.crbegin(); field != fields.crend(); ++field)
        if ((*field)->Required() && (*field)->IsNull()) {
            (*field)->FocusControl();
            throw PmException(PmUiTexts::SNotepadValueRequired.arg((*field)->DisplayName()));
        }
}

void TPmNotepadDataSetIntf::DeleteRecord()
{
    m_dataSet->Delete();
}

void TPmNotepadDataSetIntf::EditCancel()
{
    m_dataSet->Cancel();
}

void TPmNotepadDataSetIntf::EditSave()
{
    m_dataSet->Post();
}

void TPmNotepadDataSetIntf::SetFieldProperties()
{
    if (IntfPtr<IPmNotepadDataSetSupportClient> client = SupportClient())
        client->SetFieldProperties(*m_dataSet);
}

void TPmNotepadDataSetIntf::Open()
{
    m_dataSet->Open();
    // This runs after Open, so the client works on the fields of the open dataset.
    SetFieldProperties();
}

void TPmNotepadDataSetIntf::Prepare()
{
    Open();
    // Explicit initial names win; trimming makes whitespace-only names fall back to the dataset's
    // key fields.
    QString names = m_initialKeyFieldNames.trimmed();
    if (names.isEmpty())
        names = DataSetKeyFieldNames(m_dataSet);
    // With nothing to locate, the cursor stays where Open left it.
    if (names.isEmpty() || m_initialKeyValues.IsEmptyOrNull())
        return;
    if (!m_dataSet->Locate(names, m_initialKeyValues))
        m_dataSet->First();
}

void TPmNotepadDataSetIntf::Refresh()
{
    // Reopening through Open applies the field properties again.
    m_dataSet->Close();
    Open();
}

void TPmNotepadDataSetIntf::RefreshRecord(TSessionInfo, const QString &, const Variant &)
{
    const TPmNotepadDataState state = GetState();
    // While editing or inserting, the refresh is skipped so the dataset is not closed under the
    // record being changed; the table and record arguments are ignored, and any announcement
    // refreshes everything.
    if (state == sSelect || state == sBrowse || state == sInActive)
        Refresh();
}

Variant TPmNotepadDataSetIntf::RowId()
{
    const QString names = DataSetKeyFieldNames(m_dataSet);
    if (names.isEmpty())
        return Variant::Null();
    const QList<Variant> values = m_dataSet->FieldValueList(names);
    // One key field gives its value directly; two key fields give a two-value list wrapped in one
    // Variant.
    return values.size() == 1 ? values.first() : Variant::FromQVariant(QVariant::fromValue(values));
}

void TPmNotepadDataSetIntf::StartOfAdd()
{
    // The record is appended first so that the client's default values go into the new record.
    m_dataSet->Append();
    if (IntfPtr<IPmNotepadDataSetSupportClient> client = SupportClient())
        client->SetDefaultValues(*m_dataSet);
}

void TPmNotepadDataSetIntf::StartOfEdit()
{
    m_dataSet->Edit();
}

// ---------------------------------------------------------------- TPmNotepadLockManagerDataIntf

namespace {

// The manager answers that Locked counts as a record held by another user.
constexpr std::array LockedByAnother{1, 8};

bool Locked(int answer)
{
    return std::find(LockedByAnother.cbegin(), LockedByAnother.cend(), answer) != LockedByAnother.cend();
}

} // namespace

TPmNotepadLockManagerDataIntf::TPmNotepadLockManagerDataIntf(const IntfPtr<IPmNotepadData> &data,
                                                             TDBLockManager *manager, const QString &fieldIdName,
                                                             const QString &tableName)
    : m_data(data), m_manager(manager), m_fieldIdName(fieldIdName), m_tableName(tableName)
{
    // The receiver is registered under this and removed in the destructor, so the lambda capturing
    // this never runs after destruction.
    if (m_manager)
        m_manager->CustomReceiverAdd(this, TOnRefreshRecId([this](TSessionInfo session, const QString &table,
                                                                  const Variant &record) {
                                         // The manager names tables with its prefix.
                                         if (table.compare(m_manager->GetTableName(m_tableName), Qt::CaseInsensitive)
                                             == 0)
                                             m_data->RefreshRecord(session, table, record);
                                     }));
}

TPmNotepadLockManagerDataIntf::~TPmNotepadLockManagerDataIntf()
{
    if (m_manager)
        m_manager->CustomReceiverDelete(this);
}

int TPmNotepadLockManagerDataIntf::RecordId()
{
    // With an id field, the id is read from it; otherwise the row id is converted to an int.
    if (!m_fieldIdName.isEmpty())
        return GetDataSet()->FieldByName(m_fieldIdName)->AsInteger();
    return RowId().ToInt();
}

void TPmNotepadLockManagerDataIntf::StartTransaction()
{
    // Without a manager nothing can be locked, so nothing may change.
    if (!m_manager)
        throw PmException(PmUiTexts::SNotepadReadOnly);
    // Because the call above throws without a manager, code after StartTransaction may use
    // m_manager.
    m_manager->StartTransaction();
}

void TPmNotepadLockManagerDataIntf::StopTransaction()
{
    // Only an active transaction is stopped, so calling this again does nothing.
    if (m_manager && m_manager->ActiveTransaction())
        m_manager->StopTransaction();
}

void TPmNotepadLockManagerDataIntf::StartOfEdit()
{
    StartTransaction();
    // On a lock refused by another user, the transaction is stopped before throwing; on success,
    // it stays open until EditSave or EditCancel.
    if (Locked(m_manager->LockRecord(m_tableName, RecordId()))) {
        StopTransaction();
        const TUser holder = m_manager->LockUser();
        throw ELockException(PmUiTexts::SNotepadRecordLocked.arg(holder.Login), holder.Login);
    }
    // The wrapped data enters edit mode only after the lock is held.
    m_data->StartOfEdit();
}

void TPmNotepadLockManagerDataIntf::EditSave()
{
    // An exception from the save skips StopTransaction, so the transaction stays open for a later
    // save or cancel.
    m_data->EditSave();
    StopTransaction();
}

void TPmNotepadLockManagerDataIntf::EditCancel()
{
    m_data->EditCancel();
    StopTransaction();
}

void TPmNotepadLockManagerDataIntf::DeleteRecord()
{
    StartTransaction();
    try {
        // Answer 0 deletes; a locked answer throws; any other answer neither deletes nor throws.
        const int answer = m_manager->DeleteRecord(m_tableName, RecordId());
        if (answer == 0)
            m_data->DeleteRecord();
        else if (Locked(answer))
            throw PmException(PmUiTexts::SNotepadDeleteLocked.arg(m_manager->LockUser().Login));
    } catch (...) {
        // Any failure stops the transaction and rethrows, so each path ends with exactly one
        // StopTransaction.
        StopTransaction();
        throw;
    }
    StopTransaction();
}

// ---------------------------------------------------------------- TPmNotepadLockProperties

TPmNotepadLockProperties::TPmNotepadLockProperties(QObject *owner) : TPmOwnedInterfacedPersistent(owner)
{
}

bool TPmNotepadLockProperties::ReadOnly() const
{
    // No manager means read-only, which matches StartTransaction refusing to run without one.
    return !m_manager || m_manager->ReadOnly();
}

IntfPtr<IPmNotepadData> TPmNotepadLockProperties::Decorate(const IntfPtr<IPmNotepadData> &data)
{
    // Each call makes a new wrapper with the current settings; settings changed later do not reach
    // a wrapper already made.
    return IntfPtr<IPmNotepadData>(new TPmNotepadLockManagerDataIntf(data, m_manager, m_fieldIdName, m_tableName));
}

// ---------------------------------------------------------------- data options

TPmCustomNotepadDataOptions::TPmCustomNotepadDataOptions(QObject *owner) : TPmOwnedInterfacedPersistent(owner)
{
}

// The default watches nothing.
void TPmCustomNotepadDataOptions::Notification(QObject *, TOperation)
{
}

// The lock properties share the options' owner but are owned and freed through the unique_ptr.
TPmCustomNotepadDataOptionsBase::TPmCustomNotepadDataOptionsBase(QObject *owner)
    : TPmCustomNotepadDataOptions(owner), m_lockProperties(std::make_unique<TPmNotepadLockProperties>(owner))
{
}

TPmCustomNotepadDataOptionsBase::~TPmCustomNotepadDataOptionsBase() = default;

void TPmCustomNotepadDataOptionsBase::SetLockProperties(const TPmNotepadLockProperties *properties)
{
    // Assign copies the settings into the existing object; the pointer given is not kept.
    m_lockProperties->Assign(properties);
}

bool TPmCustomNotepadDataOptionsBase::ReadOnly() const
{
    return m_readOnly || m_lockProperties->ReadOnly();
}

IntfPtr<IPmNotepadData> TPmCustomNotepadDataOptionsBase::DataIntf()
{
    // Once cached, the interface is not rebuilt when settings change; a null from CreateDataIntf
    // is not cached, so the next call tries again.
    if (m_dataIntf)
        return m_dataIntf;
    IntfPtr<IPmNotepadData> data = CreateDataIntf();
    if (!data)
        return nullptr;
    IntfPtr<IPmNotepadDataDecorator> decorator;
    // TPmNotepadLockProperties declares the decorator interface, so the data comes back inside a
    // TPmNotepadLockManagerDataIntf.
    if (Supports(m_lockProperties.get(), decorator))
        data = decorator->Decorate(data);
    m_dataIntf = data;
    return m_dataIntf;
}

void TPmCustomNotepadDataOptionsBase::DataSetBeforeScroll(DataSet &)
{
    // Without a data interface, the state counts as inactive and scrolling is allowed.
    const TPmNotepadDataState state = m_dataIntf ? m_dataIntf->GetState() : sInActive;
    // An EAbort with an empty message cancels the scroll without showing an error.
    if (state == sEdit || state == sInsert)
        throw EAbort(QString());
}

void TPmCustomNotepadDataOptionsBase::DataSetBeforePost(DataSet &)
{
    // CheckRecordData throws on an empty required field, and the throw stops the post.
    if (m_dataIntf)
        m_dataIntf->CheckRecordData();
}

// ---------------------------------------------------------------- data interface classes

namespace {

struct DataIntfClass
{
    const QMetaObject *DataSetClass;
    TPmNotepadExternalDataIntfClasses::TFactory Factory;
};

QList<DataIntfClass> &DataIntfClasses()
{
    // The function-local static is built on first use, so registrations from start-up code find
    // the list ready.
    static QList<DataIntfClass> classes;
    return classes;
}

} // namespace

void TPmNotepadExternalDataIntfClasses::Register(const QMetaObject *dataSetClass, TFactory factory)
{
    // Removing the old entry first keeps at most one entry per class.
    Unregister(dataSetClass);
    DataIntfClasses().append({dataSetClass, std::move(factory)});
}

void TPmNotepadExternalDataIntfClasses::Unregister(const QMetaObject *dataSetClass)
{
    DataIntfClasses().removeIf([dataSetClass](const DataIntfClass &entry) { return entry.DataSetClass == dataSetClass; });
}

TPmNotepadExternalDataIntfClasses::TFactory TPmNotepadExternalDataIntfClasses::Find(const QMetaObject *dataSetClass)
{
    // The search walks from the class up through its ancestors, and the nearest match wins; a
    // subclass of DataSet with no entry of its own gets the DataSet factory registered at
    // start-up.
    for (const QMetaObject *cls = dataSetClass; cls; cls = cls->superClass())
        for (const DataIntfClass &entry : DataIntfClasses())
            if (entry.DataSetClass == cls)
                return entry.Factory;
    return nullptr;
}

// ---------------------------------------------------------------- TPmNotepadDataOptionsExternalDataSet

TPmNotepadDataOptionsExternalDataSet::TPmNotepadDataOptionsExternalDataSet(QObject *owner)
    : TPmCustomNotepadDataOptionsBase(owner)
{
}

TPmNotepadDataOptionsExternalDataSet::~TPmNotepadDataOptionsExternalDataSet()
{
    ReleaseDataSet();
}

void TPmNotepadDataOptionsExternalDataSet::ReleaseDataSet()
{
    if (!m_dataSet)
        return;
    // The saved handlers go back so the dataset no longer calls lambdas that capture this.
    m_dataSet->BeforeScroll = m_previousBeforeScroll;
    m_dataSet->BeforePost = m_previousBeforePost;
}

void TPmNotepadDataOptionsExternalDataSet::SetDataSet(::DataSet *dataSet)
{
    // The same dataset keeps its hooks as they are.
    if (dataSet == m_dataSet)
        return;
    ReleaseDataSet();
    m_dataSet = dataSet;
    // Only an interface already made is retargeted; setting a dataset never creates one.
    if (IntfPtr<IPmNotepadData> data = CachedDataIntf())
        data->SetDataSet(dataSet);
    if (!dataSet)
        return;
    m_previousBeforeScroll = dataSet->BeforeScroll;
    m_previousBeforePost = dataSet->BeforePost;
    // The dataset's own handler runs first, then the notepad's check.
    dataSet->BeforeScroll = [this](::DataSet &source) {
        if (m_previousBeforeScroll)
            m_previousBeforeScroll(source);
        DataSetBeforeScroll(source);
    };
    dataSet->BeforePost = [this](::DataSet &source) {
        if (m_previousBeforePost)
            m_previousBeforePost(source);
        DataSetBeforePost(source);
    };
}

void TPmNotepadDataOptionsExternalDataSet::Notification(QObject *component, TOperation operation)
{
    // Removing the watched dataset drops it and hands back its handlers.
    if (operation == TOperation::opRemove && component == m_dataSet)
        SetDataSet(nullptr);
}

IntfPtr<IPmNotepadData> TPmNotepadDataOptionsExternalDataSet::CreateDataIntf()
{
    if (!m_dataSet)
        return nullptr;
    const TPmNotepadExternalDataIntfClasses::TFactory factory =
        TPmNotepadExternalDataIntfClasses::Find(m_dataSet->metaObject());
    if (!factory)
        throw PmException(PmUiTexts::SNotepadDataSetClassNotFound.arg(
            QString::fromLatin1(m_dataSet->metaObject()->className())));
    return factory(this, m_dataSet);
}

// ---------------------------------------------------------------- details

TPmNotepadDetails::TPmNotepadDetails(QObject *owner) : TPmOwnedPersistent(owner)
{
}

void TPmNotepadDetails::SetDetailPresenterClassName(const QString &name)
{
    // An empty name passes no class, so the presenter is removed.
    m_presenter.Recreate(name.isEmpty()
                             ? nullptr
                             : TPmPackageManager::FindClass(name, &TPmNotepadDetailsPresenter::staticMetaObject));
}

TPmNotepadDetailsPresenter *TPmNotepadDetails::DetailPresenter() const
{
    return static_cast<TPmNotepadDetailsPresenter *>(m_presenter.Object());
}

void TPmNotepadDetails::SetDetailPresenter(const TPmNotepadDetailsPresenter *presenter)
{
    m_presenter.CopyFrom(presenter);
}

void TPmNotepadDetails::AssignTo(TPersistent *dest) const
{
    auto *details = qobject_cast<TPmNotepadDetails *>(dest);
    // Targets that are not details fall back to the base assignment.
    if (!details) {
        TPmOwnedPersistent::AssignTo(dest);
        return;
    }
    details->m_active = m_active;
    // The target gets a copy of the presenter through SetDetailPresenter.
    details->SetDetailPresenter(DetailPresenter());
    details->m_visible = m_visible;
}

// ---------------------------------------------------------------- start-up

void PmNotepadDataInitialize()
{
    RegisterSelectableClassList(PmNotepadDataOptionsClassListId, &TPmCustomNotepadDataOptions::staticMetaObject);
    RegisterSelectableClass<TPmNotepadDataOptionsExternalDataSet>(PmNotepadDataOptionsClassListId);
    // One factory for the base DataSet class serves every dataset class through Find's ancestor
    // walk.
    TPmNotepadExternalDataIntfClasses::Register(&::DataSet::staticMetaObject,
                                                [](TPmCustomNotepadDataOptions *options, ::DataSet *dataSet) {
                                                    return IntfPtr<IPmNotepadData>(
                                                        new TPmNotepadDataSetIntf(options, dataSet));
                                                });
    RegisterSelectableClassList(PmNotepadPresenterDetailsClassListId, &TPmNotepadDetailsPresenter::staticMetaObject);
}

void PmNotepadDataFinalize()
{
    // The registrations are undone roughly in reverse order.
    UnregisterSelectableClassList(PmNotepadPresenterDetailsClassListId);
    TPmNotepadExternalDataIntfClasses::Unregister(&::DataSet::staticMetaObject);
    UnregisterSelectableClassList(PmNotepadDataOptionsClassListId);
}
