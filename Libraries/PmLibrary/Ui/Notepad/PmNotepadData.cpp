#include "Ui/Notepad/PmNotepadData.h"

#include "Core/PmClasses.h"
#include "Core/PmExcept.h"
#include "Rtl/Exceptions.h"
#include "Data/PmDBUtils.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Ui/PmUiTexts.h"

#include <algorithm>
#include <array>

// ---------------------------------------------------------------- TPmNotepadDataSetIntf

TPmNotepadDataSetIntf::TPmNotepadDataSetIntf(DataSet *dataSet, bool readOnly) : m_dataSet(dataSet), m_readOnly(readOnly)
{
}

void TPmNotepadDataSetIntf::SetState(TPmNotepadDataState state)
{
    m_state = state;
    if (state == sInActive && !CacheData && m_dataSet)
        m_dataSet->Close();
}

void TPmNotepadDataSetIntf::CheckRecordData()
{
    const QList<Field *> &fields = m_dataSet->Fields();
    for (auto field = fields.crbegin(); field != fields.crend(); ++field)
        if ((*field)->Required() && (*field)->IsNull())
            throw PmException(PmUiTexts::SNotepadValueRequired.arg((*field)->DisplayName()));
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

void TPmNotepadDataSetIntf::Open()
{
    m_dataSet->Open();
}

void TPmNotepadDataSetIntf::Prepare()
{
    Open();
    QString names = m_initialKeyFieldNames.trimmed();
    if (names.isEmpty())
        names = DataSetKeyFieldNames(m_dataSet);
    if (names.isEmpty() || m_initialKeyValues.IsEmptyOrNull())
        return;
    if (!m_dataSet->Locate(names, m_initialKeyValues))
        m_dataSet->First();
}

void TPmNotepadDataSetIntf::Refresh()
{
    m_dataSet->Close();
    Open();
}

void TPmNotepadDataSetIntf::RefreshRecord(TSessionInfo, const QString &, const Variant &)
{
    if (m_state == sSelect || m_state == sBrowse || m_state == sInActive)
        Refresh();
}

Variant TPmNotepadDataSetIntf::RowId()
{
    const QString names = DataSetKeyFieldNames(m_dataSet);
    if (names.isEmpty())
        return Variant::Null();
    const QList<Variant> values = m_dataSet->FieldValueList(names);
    return values.size() == 1 ? values.first() : Variant::FromQVariant(QVariant::fromValue(values));
}

void TPmNotepadDataSetIntf::StartOfAdd()
{
    m_dataSet->Append();
}

void TPmNotepadDataSetIntf::StartOfEdit()
{
    m_dataSet->Edit();
}

// ---------------------------------------------------------------- TPmNotepadLockManagerDataIntf

namespace {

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
    if (!m_fieldIdName.isEmpty())
        return GetDataSet()->FieldByName(m_fieldIdName)->AsInteger();
    return RowId().ToInt();
}

void TPmNotepadLockManagerDataIntf::StopTransaction()
{
    if (m_manager && m_manager->ActiveTransaction())
        m_manager->StopTransaction();
}

void TPmNotepadLockManagerDataIntf::StartOfEdit()
{
    m_manager->StartTransaction();
    if (Locked(m_manager->LockRecord(m_tableName, RecordId()))) {
        StopTransaction();
        const TUser holder = m_manager->LockUser();
        throw ELockException(PmUiTexts::SNotepadRecordLocked.arg(holder.Login), holder.Login);
    }
    m_data->StartOfEdit();
}

void TPmNotepadLockManagerDataIntf::EditSave()
{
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
    m_manager->StartTransaction();
    try {
        const int answer = m_manager->DeleteRecord(m_tableName, RecordId());
        if (answer == 0)
            m_data->DeleteRecord();
        else if (Locked(answer))
            throw PmException(PmUiTexts::SNotepadDeleteLocked.arg(m_manager->LockUser().Login));
    } catch (...) {
        StopTransaction();
        throw;
    }
    StopTransaction();
}

// ---------------------------------------------------------------- TPmNotepadLockProperties

bool TPmNotepadLockProperties::ReadOnly() const
{
    return !m_manager || m_manager->ReadOnly();
}

IntfPtr<IPmNotepadData> TPmNotepadLockProperties::Decorate(const IntfPtr<IPmNotepadData> &data) const
{
    return IntfPtr<IPmNotepadData>(new TPmNotepadLockManagerDataIntf(data, m_manager, m_fieldIdName, m_tableName));
}

// ---------------------------------------------------------------- data interface classes

namespace {

struct DataIntfClass
{
    const QMetaObject *DataSetClass;
    TPmNotepadDataIntfFactory Factory;
};

QList<DataIntfClass> &DataIntfClasses()
{
    static QList<DataIntfClass> classes;
    return classes;
}

// The entry of the nearest registered ancestor of the dataset's class.
const DataIntfClass *DataIntfClassOf(const QMetaObject *cls)
{
    for (; cls; cls = cls->superClass())
        for (const DataIntfClass &entry : DataIntfClasses())
            if (entry.DataSetClass == cls)
                return &entry;
    return nullptr;
}

} // namespace

void RegisterNotepadExternalDataIntfClass(const QMetaObject *dataSetClass, TPmNotepadDataIntfFactory factory)
{
    UnregisterNotepadExternalDataIntfClass(dataSetClass);
    DataIntfClasses().append({dataSetClass, std::move(factory)});
}

void UnregisterNotepadExternalDataIntfClass(const QMetaObject *dataSetClass)
{
    DataIntfClasses().removeIf([dataSetClass](const DataIntfClass &entry) { return entry.DataSetClass == dataSetClass; });
}

// ---------------------------------------------------------------- TPmNotepadDataOptionsExternalDataSet

TPmNotepadDataOptionsExternalDataSet::TPmNotepadDataOptionsExternalDataSet(QObject *owner)
    : m_lockProperties(new TPmNotepadLockProperties)
{
    m_lockProperties->setParent(this);
    Q_UNUSED(owner);
}

TPmNotepadDataOptionsExternalDataSet::~TPmNotepadDataOptionsExternalDataSet()
{
    ReleaseDataSet();
}

void TPmNotepadDataOptionsExternalDataSet::ReleaseDataSet()
{
    if (!m_dataSet)
        return;
    m_dataSet->BeforeScroll = m_previousBeforeScroll;
    m_dataSet->BeforePost = m_previousBeforePost;
}

void TPmNotepadDataOptionsExternalDataSet::SetDataSet(::DataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    ReleaseDataSet();
    m_dataSet = dataSet;
    if (m_dataIntf)
        m_dataIntf->SetDataSet(dataSet);
    if (!dataSet)
        return;
    m_previousBeforeScroll = dataSet->BeforeScroll;
    m_previousBeforePost = dataSet->BeforePost;
    dataSet->BeforeScroll = [this](::DataSet &source) {
        if (m_previousBeforeScroll)
            m_previousBeforeScroll(source);
        const TPmNotepadDataState state = m_dataIntf ? m_dataIntf->GetState() : sInActive;
        if (state == sEdit || state == sInsert)
            throw EAbort(QString());
    };
    dataSet->BeforePost = [this](::DataSet &source) {
        if (m_previousBeforePost)
            m_previousBeforePost(source);
        if (m_dataIntf)
            m_dataIntf->CheckRecordData();
    };
}

void TPmNotepadDataOptionsExternalDataSet::SetLockProperties(const TPmNotepadLockProperties *properties)
{
    m_lockProperties->SetFieldIdName(properties->FieldIdName());
    m_lockProperties->SetManager(properties->Manager());
    m_lockProperties->SetTableName(properties->TableName());
}

bool TPmNotepadDataOptionsExternalDataSet::ReadOnly() const
{
    return m_readOnly || m_lockProperties->ReadOnly();
}

IntfPtr<IPmNotepadData> TPmNotepadDataOptionsExternalDataSet::DataIntf()
{
    if (m_dataIntf || !m_dataSet)
        return m_dataIntf;
    const DataIntfClass *entry = DataIntfClassOf(m_dataSet->metaObject());
    if (!entry)
        throw PmException(PmUiTexts::SNotepadDataSetClassNotFound.arg(
            QString::fromLatin1(m_dataSet->metaObject()->className())));
    IntfPtr<IPmNotepadData> data = entry->Factory(m_dataSet, ReadOnly());
    if (auto *dataSetIntf = dynamic_cast<TPmNotepadDataSetIntf *>(data.get())) {
        dataSetIntf->SetSortLocal(m_sortLocal);
        dataSetIntf->CacheData = CacheData;
    }
    m_dataIntf = m_lockProperties->Manager() ? m_lockProperties->Decorate(data) : data;
    return m_dataIntf;
}

// ---------------------------------------------------------------- start-up

void PmNotepadDataInitialize()
{
    RegisterSelectableClassList(PmNotepadDataOptionsClassListId);
    RegisterSelectableClass<TPmNotepadDataOptionsExternalDataSet>(PmNotepadDataOptionsClassListId);
    RegisterNotepadExternalDataIntfClass(&::DataSet::staticMetaObject, [](::DataSet *dataSet, bool readOnly) {
        return IntfPtr<IPmNotepadData>(new TPmNotepadDataSetIntf(dataSet, readOnly));
    });
    RegisterSelectableClassList(PmNotepadPresenterDetailsClassListId);
}

void PmNotepadDataFinalize()
{
    UnregisterSelectableClassList(PmNotepadPresenterDetailsClassListId);
    UnregisterNotepadExternalDataIntfClass(&::DataSet::staticMetaObject);
    UnregisterSelectableClassList(PmNotepadDataOptionsClassListId);
}
