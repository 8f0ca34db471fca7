/*
 * Provides notepad data access over a DataSet and a decorator that adds record locking through a
 * TDBLockManager. TPmNotepadDataSetIntf maps notepad operations directly onto the data set
 * (Append, Edit, Post, Cancel, Delete) and positions on the initial key values in Prepare.
 * TPmNotepadLockManagerDataIntf wraps another IPmNotepadData and subscribes to the manager's
 * refresh notifications for its table. It also brackets edit and delete with a manager transaction
 * and a record lock. A successful StartOfEdit leaves that transaction open until EditSave or
 * EditCancel ends it. TPmNotepadLockProperties::Decorate builds this wrapper around given data.
 */
#include "Ui/PmNotepadData.h"

#include "Core/PmExcept.h"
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
    // Going inactive closes the data set unless CacheData keeps it open for the next activation.
    if (state == sInActive && !CacheData && m_dataSet)
        m_dataSet->Close();
}

void TPmNotepadDataSetIntf::CheckRecordData()
{
    const QList<Field *> &fields = m_dataSet->Fields();
    // Fields are scanned from last to first. So when two required fields are empty, the error
    // names the later one.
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
    // Explicitly given key names take precedence over the data set's own key fields.
    QString names = m_initialKeyFieldNames.trimmed();
    if (names.isEmpty())
        names = DataSetKeyFieldNames(m_dataSet);
    // Without key names or key values, the data set stays wherever Open left it.
    if (names.isEmpty() || m_initialKeyValues.IsEmptyOrNull())
        return;
    // If the initial record is not found, the cursor goes to the first record.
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
    // Only these three states reload the data. In any other state the notification is ignored.
    if (m_state == sSelect || m_state == sBrowse || m_state == sInActive)
        Refresh();
}

// With one key field, returns its value. Several key fields give their values wrapped in one
// Variant list. No key fields give Null.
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

// Lock-manager answers that the code below treats as a lock held by another user.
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
    // The receiver is registered under this pointer so the destructor can remove it. The lambda
    // captures this, so it must not run after the object is gone.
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
    // A named id field wins. Otherwise the row id is converted to an integer.
    if (!m_fieldIdName.isEmpty())
        return GetDataSet()->FieldByName(m_fieldIdName)->AsInteger();
    return RowId().ToInt();
}

void TPmNotepadLockManagerDataIntf::StopTransaction()
{
    // Guarded, so it can be called with no manager or no active transaction.
    if (m_manager && m_manager->ActiveTransaction())
        m_manager->StopTransaction();
}

void TPmNotepadLockManagerDataIntf::StartOfEdit()
{
    m_manager->StartTransaction();
    // The transaction is started before the lock is requested. If the record is locked, the
    // transaction is ended before throwing, and the holder's login goes both into the message and
    // into the exception.
    if (Locked(m_manager->LockRecord(m_tableName, RecordId()))) {
        StopTransaction();
        const TUser holder = m_manager->LockUser();
        throw ELockException(PmUiTexts::SNotepadRecordLocked.arg(holder.Login), holder.Login);
    }
    // The inner edit starts only once the lock is held. The transaction stays open until EditSave
    // or EditCancel.
    m_data->StartOfEdit();
}

void TPmNotepadLockManagerDataIntf::EditSave()
{
    // The record is posted while the transaction is still open, and only then is the transaction
    // ended.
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
        // Answer 0 lets the inner delete run. A lock answer throws. Any other answer ends the
        // transaction without deleting.
        const int answer = m_manager->DeleteRecord(m_tableName, RecordId());
        if (answer == 0)
            m_data->DeleteRecord();
        else if (Locked(answer))
            throw PmException(PmUiTexts::SNotepadDeleteLocked.arg(m_manager->LockUser().Login));
    } catch (...) {
        // Any exception, including one from the inner delete, still ends the transaction before it
        // propagates.
        StopTransaction();
        throw;
    }
    StopTransaction();
}

// ---------------------------------------------------------------- TPmNotepadLockProperties

bool TPmNotepadLockProperties::ReadOnly() const
{
    // Without a manager the notepad is read-only.
    return !m_manager || m_manager->ReadOnly();
}

IntfPtr<IPmNotepadData> TPmNotepadLockProperties::Decorate(const IntfPtr<IPmNotepadData> &data) const
{
    // The wrapper shares this object's manager, id field and table name.
    return IntfPtr<IPmNotepadData>(new TPmNotepadLockManagerDataIntf(data, m_manager, m_fieldIdName, m_tableName));
}
