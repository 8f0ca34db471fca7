/*
 * Builds the in-memory table on DataSet's record store. Its structure comes from field
 * definitions, a copied dataset or a stream, and CloneCursor lets tables share one store. Each
 * rebuild closes the table, resets the definitions and store, then reopens.
 */
#include "Db/MemTable.h"

#include "Db/DbTexts.h"
#include "Db/Field.h"
#include "Db/MemTableStream.h"

MemTable::MemTable(QObject *owner)
    : DataSet(owner)
{
}

void MemTable::CreateDataSet()
{
    Close();
    SetStore(CreateStore());
    Open();
}

void MemTable::EmptyDataSet()
{
    CheckActive();
    // Drops any pending edit before the records go.
    Cancel();
    Store()->Clear(nullptr);
}

void MemTable::adoptStructure(const DataSet &source)
{
    // Deletes the fields over a snapshot of the list. Only stored fields become definitions, so
    // calculated and lookup fields are dropped and an internal calculated one returns as a data
    // field.
    const QList<Field *> own = Fields();
    qDeleteAll(own);
    GetFieldDefs().Clear();
    for (const Field *field : source.Fields()) {
        if (field->IsStored()) {
            FieldDef &def = GetFieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), field->Required());
            def.Precision = field->Precision();
        }
    }
}

void MemTable::copyRecord(DataSet &source, int recNo)
{
    Append();
    try {
        DataSet::RecordScope scope(source, recNo);
        for (Field *field : Fields()) {
            const Field *from = source.FindField(field->FieldName());
            // Copied by name. Read-only fields are left unset.
            if (from && field->IsStored() && !field->ReadOnly())
                field->SetValue(from->Value());
        }
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void MemTable::CopyDataSet(DataSet &source, TCopyOptions options)
{
    source.CheckActive();
    if (options.testFlag(coStructure)) {
        Close();
        adoptStructure(source);
    }
    Open();
    DisableControls();
    try {
        if (!options.testFlag(coAppend))
            EmptyDataSet();
        // Example: a source on record 3 of 5 without coRestart copies 3, 4 and 5. A RecNo below 1
        // starts at 1.
        const int first = options.testFlag(coRestart) ? 1 : std::max(source.RecNo(), 1);
        const int last = source.RecordCount();
        for (int recNo = first; recNo <= last; ++recNo)
            copyRecord(source, recNo);
    } catch (...) {
        // Controls are re-enabled on both the failing and the normal path.
        EnableControls();
        throw;
    }
    EnableControls();
}

void MemTable::copySettings(const DataSet &source)
{
    // Options and text are set before the filter is switched on, and the default order before the
    // index order.
    SetFilterOptions(source.FilterOptions());
    SetFilter(source.Filter());
    SetFiltered(source.Filtered());
    SetFilterChanges(source.FilterChanges());
    SetDefaultIndexFieldNames(source.DefaultIndexFieldNames());
    SetIndexFieldNames(source.IndexFieldNames());
}

void MemTable::CloneCursor(DataSet &source, bool reset, bool keepSettings)
{
    if (!source.Active())
        throw DatabaseError(DbTexts::SCloneSourceClosed);
    Close();
    GetFieldDefs().Clear();
    for (const FieldDef &def : source.GetFieldDefs().List())
        GetFieldDefs().AddFieldDef() = def;
    if (Fields().isEmpty())
        CopyFieldsFrom(source);
    if (!reset && !keepSettings)
        copySettings(source);
    // Shares the source's store, so the bookmark taken from the source names a record here too.
    SetStore(source.Store());
    Open();
    const TBookmark current = source.GetBookmark();
    if (!reset && BookmarkValid(current))
        GotoBookmark(current);
}

void MemTable::SaveToStream(QIODevice &device) const
{
    CheckActive();
    WriteRecordStore(device, *Store());
}

void MemTable::LoadFromStream(QIODevice &device)
{
    std::shared_ptr<RecordStore> store = ReadRecordStore(device);
    // Checked before Close, so a stream lacking a persistent field leaves the table as it was.
    if (!HasDefaultFields()) {
        for (const Field *field : Fields()) {
            if (field->IsStored() && store->ColumnIndex(field->FieldName()) < 0)
                throw DatabaseError(DbTexts::SFieldNotFound.arg(field->FieldName()));
        }
    }
    Close();
    GetFieldDefs().Clear();
    for (const StoreColumn &column : store->Columns()) {
        if (column.Kind == fkData) {
            FieldDef &def = GetFieldDefs().Add(column.Name, column.DataType, column.Size, column.Required);
            def.Precision = column.Precision;
        }
    }
    SetStore(std::move(store));
    Open();
}
