/*
 * Holds the settings from which datasets are made: an update-SQL creator turns six statement lists
 * into a Firebird update object, and memory-table and query creators share option objects,
 * filtering, ordering and cached updates through their common base. Each CreateDataSet builds a
 * dataset, passes it through ApplySettings and then Finish, and hands it out only at the end, so a
 * failure frees it. AssignTo copies what a creator of the same family can take and leaves the rest
 * to the base class. Initialize registers the classes for choice by name; Finalize removes them in
 * reverse order.
 */
#include "Data/PmADDataSetCreators.h"

#include "Core/PmFileUtils.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Firebird/Transaction.h"
#include "Firebird/UpdateSql.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QBuffer>

namespace {

// Joins the lines with newlines: lines "a" and "b" give "a\nb"; an empty list gives an empty text.
QString TextOf(const TStringList *lines)
{
    return lines->ToStringList().join(QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------------------
// Update-SQL creator

TPmCustomADUpdateSQLCreator::TPmCustomADUpdateSQLCreator(QObject *owner)
    : TPmCustomADUpdateObjectCreator(owner)
    , m_sqlDelete(std::make_unique<TStringList>())
    , m_sqlFetchRow(std::make_unique<TStringList>())
    , m_sqlInsert(std::make_unique<TStringList>())
    , m_sqlLock(std::make_unique<TStringList>())
    , m_sqlModify(std::make_unique<TStringList>())
    , m_sqlUnLock(std::make_unique<TStringList>())
{
}

TPmCustomADUpdateSQLCreator::~TPmCustomADUpdateSQLCreator() = default;

void TPmCustomADUpdateSQLCreator::SetSQLDelete(const TStringList *value)
{
    // The list object is never replaced, so the pointer SQLDelete returns stays valid for the
    // creator's lifetime; only its lines change.
    StringsAssignOrClear(m_sqlDelete.get(), value);
}

void TPmCustomADUpdateSQLCreator::SetSQLFecthRow(const TStringList *value)
{
    StringsAssignOrClear(m_sqlFetchRow.get(), value);
}

void TPmCustomADUpdateSQLCreator::SetSQLInsert(const TStringList *value)
{
    StringsAssignOrClear(m_sqlInsert.get(), value);
}

void TPmCustomADUpdateSQLCreator::SetSQLLock(const TStringList *value)
{
    StringsAssignOrClear(m_sqlLock.get(), value);
}

void TPmCustomADUpdateSQLCreator::SetSQLModify(const TStringList *value)
{
    StringsAssignOrClear(m_sqlModify.get(), value);
}

void TPmCustomADUpdateSQLCreator::SetSQLUnLock(const TStringList *value)
{
    StringsAssignOrClear(m_sqlUnLock.get(), value);
}

Fb::UpdateSql *TPmCustomADUpdateSQLCreator::CreateUpdateObject(QObject *owner) const
{
    // Every statement is filled in, so a list left empty gives an empty statement text.
    auto *updateObject = new Fb::UpdateSql(owner);
    updateObject->ConnectionName = m_connectionName;
    updateObject->DeleteSQL = TextOf(m_sqlDelete.get());
    updateObject->FetchRowSQL = TextOf(m_sqlFetchRow.get());
    updateObject->InsertSQL = TextOf(m_sqlInsert.get());
    updateObject->LockSQL = TextOf(m_sqlLock.get());
    updateObject->ModifySQL = TextOf(m_sqlModify.get());
    updateObject->UnlockSQL = TextOf(m_sqlUnLock.get());
    return updateObject;
}

void TPmCustomADUpdateSQLCreator::AssignTo(TPersistent *dest) const
{
    // A destination of another kind goes to the base class, which decides what it can take.
    auto *other = qobject_cast<TPmCustomADUpdateSQLCreator *>(dest);
    if (!other) {
        TPmCustomADUpdateObjectCreator::AssignTo(dest);
        return;
    }
    // The setters are used instead of the fields, so the destination keeps its own lists and only
    // their lines are copied.
    other->SetConnectionName(m_connectionName);
    other->SetSQLDelete(m_sqlDelete.get());
    other->SetSQLFecthRow(m_sqlFetchRow.get());
    other->SetSQLInsert(m_sqlInsert.get());
    other->SetSQLLock(m_sqlLock.get());
    other->SetSQLModify(m_sqlModify.get());
    other->SetSQLUnLock(m_sqlUnLock.get());
}

// ---------------------------------------------------------------------------
// Settings shared by the dataset creators

TPmCustomADDataSetCreator::TPmCustomADDataSetCreator(QObject *owner)
    : TPmCustomStandardDataSetCreator(owner)
{
    // Datasets get the standard controller unless another controller class is set later.
    SetControlerClass(&TPmStandardDataSetControlerCreator::staticMetaObject);
}

TPmCustomADDataSetCreator::~TPmCustomADDataSetCreator() = default;

template <class T>
T *TPmCustomADDataSetCreator::OptionsOnFirstUse(std::unique_ptr<T> &options) const
{
    // The getters are const yet create the object, hence the mutable fields; merely reading an
    // option, as AssignTo and ApplySettings do, creates it.
    if (!options) {
        options = std::make_unique<T>();
        options->SetParent(&T::Global());
    }
    return options.get();
}

TPmADFetchOptions *TPmCustomADDataSetCreator::FetchOptions() const
{
    return OptionsOnFirstUse(m_fetchOptions);
}

TPmADFormatOptions *TPmCustomADDataSetCreator::FormatOptions() const
{
    return OptionsOnFirstUse(m_formatOptions);
}

TPmADResourceOptions *TPmCustomADDataSetCreator::ResourceOptions() const
{
    return OptionsOnFirstUse(m_resourceOptions);
}

TPmADUpdateOptions *TPmCustomADDataSetCreator::UpdateOptions() const
{
    return OptionsOnFirstUse(m_updateOptions);
}

void TPmCustomADDataSetCreator::ApplySettings(DataSet *dataSet, const std::function<void()> &afterCachedUpdates) const
{
    // A memory table keeps the option objects; any dataset takes what it
    // has a place for.
    auto *table = qobject_cast<TCustomPmADMemTable *>(dataSet);
    if (table) {
        // Fetch and format options go in before the field definitions from FieldsInfo are applied;
        // resource and update options come after them.
        table->SetFetchOptions(FetchOptions());
        table->SetFormatOptions(FormatOptions());
    }
    FieldsInfo()->FieldDefsApply(dataSet->GetFieldDefs(), false);
    if (table) {
        table->SetResourceOptions(ResourceOptions());
        const QString persistentFileName = table->ResourceOptions()->PersistentFileName();
        // Only a nonempty persistent file name goes through the macro resolver, with an empty
        // second argument, and the resolved name is set on the table's resource options.
        if (!persistentFileName.isEmpty())
            table->ResourceOptions()->SetPersistentFileName(
                TPmFileNameMacroResolver::ResolveFileName(persistentFileName, QString()));
        table->SetUpdateOptions(UpdateOptions());
    } else {
        // A dataset that is not a memory table takes only the update options, applied to it
        // directly.
        UpdateOptions()->ApplyTo(dataSet);
    }
    dataSet->SetIndexFieldNames(m_indexFieldNames);
    dataSet->SetFilter(Filter());
    dataSet->SetFilterOptions(FilterOptions());
    dataSet->SetFilterChanges(m_filterChanges);
    dataSet->SetFiltered(Filtered());
    dataSet->SetAutoCalcFields(AutoCalcFields());
    // Cached updates are set before afterCachedUpdates runs, so a query's update object and SQL
    // come after this setting.
    dataSet->SetCachedUpdates(m_cachedUpdates);
    if (afterCachedUpdates)
        afterCachedUpdates();
}

void TPmCustomADDataSetCreator::Finish(DataSet *dataSet)
{
    // The controller is attached before Active is set, so it is in place when the dataset opens.
    ControlerCreate(dataSet);
    dataSet->SetActive(Active());
}

void TPmCustomADDataSetCreator::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmCustomADDataSetCreator *>(dest)) {
        other->SetFetchOptions(FetchOptions());
        other->SetFormatOptions(FormatOptions());
        other->SetResourceOptions(ResourceOptions());
        other->SetUpdateOptions(UpdateOptions());
        other->m_cachedUpdates = m_cachedUpdates;
        other->m_filterChanges = m_filterChanges;
        other->m_indexFieldNames = m_indexFieldNames;
    }
    TPmCustomStandardDataSetCreator::AssignTo(dest);
}

// ---------------------------------------------------------------------------
// Memory-table creator

void TPmFDMemTableCreatorStored::LoadFromStream(QIODevice &stream)
{
    // FreeNotify clears m_creator when the creator is freed; from then on loading and saving do
    // nothing.
    if (m_creator)
        m_creator->DataLoadFromStream(stream);
}

void TPmFDMemTableCreatorStored::SaveToStream(QIODevice &stream)
{
    if (m_creator)
        m_creator->DataSaveToStream(stream);
}

void TPmFDMemTableCreatorStored::FreeNotify(QObject *object)
{
    if (object == m_creator)
        m_creator = nullptr;
}

TPmCustomADMemTableCreator::TPmCustomADMemTableCreator(QObject *owner)
    : TPmCustomADDataSetCreator(owner)
{
}

TPmCustomADMemTableCreator::~TPmCustomADMemTableCreator()
{
    // The store is reference-counted and others may hold it after this creator is freed;
    // FreeNotify makes it drop its pointer to the creator.
    if (m_dataStore)
        m_dataStore->FreeNotify(this);
}

void TPmCustomADMemTableCreator::SetHasData(bool value)
{
    if (!value)
        m_data.clear();
}

void TPmCustomADMemTableCreator::DataLoadFromStream(QIODevice &stream)
{
    // readAll takes everything from the stream's current position to its end; an empty rest clears
    // HasData.
    m_data = stream.readAll();
}

void TPmCustomADMemTableCreator::DataSaveToStream(QIODevice &stream) const
{
    // A short write, say 100 of 120 bytes, raises EWriteError instead of passing silently.
    if (stream.write(m_data) != m_data.size())
        throw EWriteError(RtlTexts::SWriteError);
}

IntfPtr<IPmStreamStored> TPmCustomADMemTableCreator::DataStore()
{
    // Made once and kept, so every request returns the same store.
    if (!m_dataStore)
        m_dataStore = new TPmFDMemTableCreatorStored(this);
    return m_dataStore;
}

DataSet *TPmCustomADMemTableCreator::CreateDataSet(QObject *owner)
{
    // The unique_ptr frees the table if ApplySettings, Finish or the load throws; release hands it
    // out only after all of them succeed.
    std::unique_ptr<TPmADMemTable> table(new TPmADMemTable(owner));
    ApplySettings(table.get());
    Finish(table.get());
    // Records are loaded after Finish, so after Active has been set.
    if (HasData()) {
        // The buffer reads m_data in place; opening it read-only leaves the stored bytes
        // unchanged.
        QBuffer data(&m_data);
        data.open(QIODevice::ReadOnly);
        table->LoadFromStream(data);
    }
    return table.release();
}

void TPmCustomADMemTableCreator::DefineProperties(TFiler *filer)
{
    TPmCustomADDataSetCreator::DefineProperties(filer);
    filer->DefineProperty(
        QStringLiteral("DataStream"),
        [this](TReader &reader) {
            // Decoding aborts on any character outside Base64, and the failed result raises
            // EReadError, so bad text never replaces the stored data.
            const auto decoded = QByteArray::fromBase64Encoding(reader.ReadString().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                throw EReadError(RtlTexts::SReadError);
            m_data = *decoded;
        },
        [this](TWriter &writer) { writer.WriteString(QString::fromLatin1(m_data.toBase64())); }, HasData());
}

void TPmCustomADMemTableCreator::AssignTo(TPersistent *dest) const
{
    // The stored records go with the settings, so that a clone makes the
    // same tables.
    if (auto *other = qobject_cast<TPmCustomADMemTableCreator *>(dest))
        other->m_data = m_data;
    // The base then copies the shared settings.
    TPmCustomADDataSetCreator::AssignTo(dest);
}

// ---------------------------------------------------------------------------
// Query creator

TPmCustomADQueryCreator::TPmCustomADQueryCreator(QObject *owner)
    : TPmCustomADDataSetCreator(owner)
    , m_sql(std::make_unique<TStringList>())
    , m_updateObject(this)
{
}

TPmCustomADQueryCreator::~TPmCustomADQueryCreator() = default;

void TPmCustomADQueryCreator::SetSQL(const TStringList *value)
{
    StringsAssignOrClear(m_sql.get(), value);
}

void TPmCustomADQueryCreator::SetUpdateObjectClassName(const QString &className)
{
    // An empty name passes nullptr, which removes the creator; otherwise FindClass looks the name
    // up within the update-object creator family.
    m_updateObject.Recreate(className.isEmpty() ? nullptr
                                                : TPmPackageManager::FindClass(
                                                      className, &TPmCustomADUpdateObjectCreator::staticMetaObject));
}

TPmCustomADUpdateObjectCreator *TPmCustomADQueryCreator::UpdateObject() const
{
    return static_cast<TPmCustomADUpdateObjectCreator *>(m_updateObject.Object());
}

void TPmCustomADQueryCreator::SetUpdateObject(const TPmCustomADUpdateObjectCreator *value)
{
    m_updateObject.CopyFrom(value);
}

DataSet *TPmCustomADQueryCreator::CreateDataSet(QObject *owner)
{
    std::unique_ptr<Fb::Query> query(new Fb::Query(owner));
    // Holds an update object owned by owner, so a later throw frees it; one owned by the query is
    // freed with the query instead.
    std::unique_ptr<Fb::UpdateSql> ownersUpdateObject;
    ApplySettings(query.get(), [&] {
        if (const TPmCustomADUpdateObjectCreator *creator = UpdateObject()) {
            // With no owner the query itself owns the update object.
            Fb::UpdateSql *updateObject = creator->CreateUpdateObject(owner ? owner : query.get());
            // Until the query is handed out, an update object of the
            // owner's goes with a failure too.
            if (owner)
                ownersUpdateObject.reset(updateObject);
            query->SetUpdateObject(updateObject);
        }
        // The SQL is set after the update object.
        query->SetSQL(TextOf(m_sql.get()));
    });
    Finish(query.get());
    // Both releases come only after Finish succeeded; from here the owner, or the query, is
    // responsible for freeing them.
    ownersUpdateObject.release();
    return query.release();
}

void TPmCustomADQueryCreator::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmCustomADQueryCreator *>(dest)) {
        other->SetSQL(m_sql.get());
        other->SetUpdateObject(UpdateObject());
    }
    TPmCustomADDataSetCreator::AssignTo(dest);
}

// ---------------------------------------------------------------------------
// Start-up

namespace {

const TStringList *UpdateObjectClassList()
{
    // The list registered under the update-object list id, used both to register and to unregister
    // the UpdateObject property.
    return SelectableClassRegistry().SelectedClass().ClassList().ListById(PM_AD_UPDATE_OBJECT_CLASS_LIST_ID);
}

} // namespace

void PmADDataSetCreatorsInitialize()
{
    RegisterSelectableClass<TPmADMemTableCreator>(PM_DATASET_CREATOR_ID, QStringLiteral("Kreator TADMemTable"));
    RegisterSelectableClass<TPmADQueryCreator>(PM_DATASET_CREATOR_ID, QStringLiteral("Kreator TADQuery"));
    // The update-object list is registered before a class goes into it and before the UpdateObject
    // property refers to it.
    RegisterSelectableClassList(PM_AD_UPDATE_OBJECT_CLASS_LIST_ID, &TPmCustomADUpdateObjectCreator::staticMetaObject);
    RegisterSelectableClass<TPmADUpdateSQLCreator>(PM_AD_UPDATE_OBJECT_CLASS_LIST_ID,
                                                   QStringLiteral("Kreator TADUpdateSQL"));
    RegisterSelectableClassProperty(&TPmADQueryCreator::staticMetaObject, QStringLiteral("UpdateObject"),
                                    QStringLiteral("UpdateObjectClassName"), UpdateObjectClassList());
}

void PmADDataSetCreatorsFinalize()
{
    // Finalize undoes Initialize in reverse: the property, the update-SQL class, its list, then
    // the two dataset creators.
    UnregisterSelectableClassProperty(UpdateObjectClassList());
    UnregisterSelectableClass(PM_AD_UPDATE_OBJECT_CLASS_LIST_ID, &TPmADUpdateSQLCreator::staticMetaObject);
    UnregisterSelectableClassList(PM_AD_UPDATE_OBJECT_CLASS_LIST_ID);
    UnregisterSelectableClass(PM_DATASET_CREATOR_ID, &TPmADQueryCreator::staticMetaObject);
    UnregisterSelectableClass(PM_DATASET_CREATOR_ID, &TPmADMemTableCreator::staticMetaObject);
}
