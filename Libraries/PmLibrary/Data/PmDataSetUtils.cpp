/*
 * Dataset functions: runnable processes that work on a dataset, its selected rows as a bookmark
 * list, and in some cases a second destination or source dataset. The base Available and Execute
 * first resolve these through PrepareCustomData, which hands the custom process data to
 * TakeProcessData; subclasses extend that to pick out rows, destination or source holders.
 * Available then narrows through CheckAvailable, and Execute marks the process result true before
 * DoExecute runs. The group and save-state functions hand work to inner process selectors. A macro
 * source adapter over a dataset's fields, record-position notifications and class registration
 * complete the file.
 */
#include "Data/PmDataSetUtils.h"

#include "Core/PmExcept.h"
#include "Data/PmDataTexts.h"
#include "Db/Field.h"

#include <utility>

namespace {

// Runs the work between enter and leave when on (leave also when the work
// fails), else the work alone.
template <class Enter, class Leave, class Work>
void Bracket(bool on, Enter &&enter, Leave &&leave, Work &&work)
{
    if (!on) {
        work();
        return;
    }
    // Enter runs outside the try, so when enter itself throws, leave is not called.
    enter();
    try {
        work();
    } catch (...) {
        // Leave runs before the rethrow, so the state the work changed is restored even on
        // failure.
        leave();
        throw;
    }
    leave();
}

// Edit, assign, Post; a failure cancels and passes on.
template <class Assign>
void EditAndPost(DataSet *dataSet, Assign &&assign)
{
    // Edit stays outside the try: if Edit throws, Cancel is not called.
    dataSet->Edit();
    try {
        assign();
        dataSet->Post();
    } catch (...) {
        dataSet->Cancel();
        throw;
    }
}

// The field of the current record takes the value; returns its old one.
Variant ExchangeValue(DataSet *dataSet, Field *field, const Variant &value)
{
    // The old value is read before editing and returned, so callers can chain swaps along several
    // rows.
    const Variant old = field->Value();
    EditAndPost(dataSet, [&] { field->SetValue(value); });
    return old;
}

// Field types that can hold the marker texts of the read-values function.
bool TakesText(const Field *field)
{
    // Only string, memo and variant types take the marker texts; numbers, dates and every other
    // type fall to false.
    switch (field->DataType()) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftVariant:
        return true;
    default:
        return false;
    }
}

// The dataset of the option's data source, nullptr without one.
DataSet *DataSetOf(const DataSource *source)
{
    return source ? source->GetDataSet() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- function bases

bool TPmCustomDataSetFunction::Available()
{
    PrepareCustomData();
    // Available starts from whether a dataset was found; CheckAvailable can only pass this on or
    // turn it to false.
    bool available = m_dataSet != nullptr;
    CheckAvailable(available);
    return available;
}

void TPmCustomDataSetFunction::Execute()
{
    PrepareCustomData();
    IntfPtr<IPmProcessResult> result;
    // The result is set to true before the work, so it stays true unless DoExecute changes it; the
    // group function stops at an item whose result reads false.
    if (Supports(GetCustomData(), result))
        result->SetResult(true);
    DoExecute();
}

void TPmCustomDataSetFunction::PrepareProcessData(const IntfPtr<IInterfaceList> &list)
{
    // FillProcessData runs before the base preparation, so destination holders already carry the
    // options' dataset when the data is passed on.
    FillProcessData();
    TPmPersistentProcess::PrepareProcessData(list);
}

void TPmCustomDataSetFunction::PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container)
{
    FillProcessData();
    TPmPersistentProcess::PrepareProcessData(container);
}

IntfPtr<IInterface> TPmCustomDataSetFunction::CreateCustomData()
{
    return new TPmProcessDataDataSet;
}

void TPmCustomDataSetFunction::TakeProcessData(const IntfPtr<IInterface> &data)
{
    IntfPtr<IPmProcessDataDataSet> holder;
    IntfPtr<IPmProcessDataDataSetRowsList> rows;
    // The plain holder wins; a rows list supplies the dataset only when the data has no holder
    // interface.
    if (Supports(data, holder))
        SetDataSet(holder->GetDataSet());
    else if (Supports(data, rows))
        SetDataSet(rows->GetDataSet());
}

void TPmCustomDataSetFunction::PrepareCustomData()
{
    const IntfPtr<IInterface> data = GetCustomData();
    IntfPtr<IPmProcessDataList> list;
    // A list has each item offered in order, so a later item can overwrite what an earlier one
    // set; a single object is offered alone and null does nothing.
    if (!Supports(data, list)) {
        if (data)
            TakeProcessData(data);
        return;
    }
    const IntfPtr<IInterfaceList> items = list->GetDataList();
    for (int index = 0; index < items->Count(); ++index)
        TakeProcessData(items->Get(index));
}

bool TPmCustomDataSetFunction::DataSetHasRecords() const
{
    // True only for a dataset that is set, active and not empty.
    return m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty();
}

IntfPtr<IInterface> TPmCustomDataSetRowsFunction::CreateCustomData()
{
    return new TPmProcessDataDataSetRowsList;
}

void TPmCustomDataSetRowsFunction::TakeProcessData(const IntfPtr<IInterface> &data)
{
    // The base call keeps the dataset; the rows list then also gives its bookmark list.
    TPmCustomDataSetFunction::TakeProcessData(data);
    IntfPtr<IPmProcessDataDataSetRowsList> rows;
    if (Supports(data, rows))
        m_dataList = rows->GetBookmarkList();
}

IntfPtr<IInterface> TPmCustomDataSetRowsFunction::CreateRowsDataWith(const IntfPtr<IInterface> &holder)
{
    IntfPtr<TPmInterfaceContainer> container(new TPmInterfaceContainer);
    // The qualified call skips subclass overrides: those call CreateRowsDataWith themselves, so a
    // virtual call here would recurse without end.
    container->Add(TPmCustomDataSetRowsFunction::CreateCustomData());
    container->Add(holder);
    return IntfPtr<IInterface>(container.get());
}

QList<TBookmark> TPmCustomDataSetRowsFunction::SelectedRows() const
{
    QList<TBookmark> rows;
    // Without a bookmark list the selection is empty.
    const int count = m_dataList ? m_dataList->GetCount() : 0;
    for (int index = 0; index < count; ++index)
        rows.append(m_dataList->GetItems(index));
    return rows;
}

IntfPtr<IPmDataSetEnumeratorFactory> TPmCustomDataSetRowsFunction::Rows(bool useCurrentRecord) const
{
    return DataSetRowsEnumeratorCreate(m_dataSet.data(), m_dataList, useCurrentRecord);
}

IntfPtr<IInterface> TPmCustomDataSetDestFunction::CreateCustomData()
{
    return CreateRowsDataWith(new TPmProcessDataDestDataSet);
}

void TPmCustomDataSetDestFunction::TakeProcessData(const IntfPtr<IInterface> &data)
{
    TPmCustomDataSetRowsFunction::TakeProcessData(data);
    IntfPtr<IPmProcessDataDestDataSet> dest;
    if (Supports(data, dest))
        m_destDataSet = dest->GetDataSet();
}

void TPmCustomDataSetDestFunction::FillProcessData()
{
    // Holders are filled only when the options name a destination dataset.
    if (DataSet *dest = OptionsDestDataSet())
        SetDestHolders(dest);
}

DataSet *TPmCustomDataSetDestFunction::DestDataSet() const
{
    // A destination from process data takes precedence over the one from the options.
    return m_destDataSet ? m_destDataSet.data() : OptionsDestDataSet();
}

bool TPmCustomDataSetDestFunction::DestActive() const
{
    const DataSet *dest = DestDataSet();
    return dest && dest->Active();
}

void TPmCustomDataSetDestFunction::SetDestHolders(DataSet *dataSet)
{
    IntfPtr<IPmProcessDataList> list;
    // Only list-shaped custom data carries holders; other data is left alone.
    if (!Supports(GetCustomData(), list))
        return;
    const IntfPtr<IInterfaceList> items = list->GetDataList();
    for (int index = 0; index < items->Count(); ++index) {
        IntfPtr<IPmProcessDataDestDataSet> dest;
        if (Supports(items->Get(index), dest))
            dest->SetDataSet(dataSet);
    }
}

// ---------------------------------------------------------------- group

TPmDataSetFunctionItem::TPmDataSetFunctionItem(QObject *collection)
    : TCollectionItem(collection), m_itemFunction(std::make_unique<TPmProcessSelector>(this))
{
}

TPmDataSetFunctionItem::~TPmDataSetFunctionItem() = default;

void TPmDataSetFunctionItem::AssignTo(TPersistent *dest) const
{
    auto *item = qobject_cast<TPmDataSetFunctionItem *>(dest);
    if (!item) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    item->SetActive(m_active);
    item->SetDescription(m_description);
    item->SetItemFunction(m_itemFunction.get());
}

TPmDataSetFunctionGroup::TPmDataSetFunctionGroup(QObject *owner)
    : TPmCustomDataSetFunction(owner), m_items(std::make_unique<TPmDataSetFunctionItems>(this))
{
}

TPmDataSetFunctionGroup::~TPmDataSetFunctionGroup() = default;

bool TPmDataSetFunctionGroup::Available()
{
    // An empty group is unavailable; otherwise one unavailable active item makes the group
    // unavailable, and inactive items are not asked.
    if (m_items->Count() == 0)
        return false;
    for (TPmDataSetFunctionItem *item : *m_items) {
        if (item->Active() && !item->ItemFunction()->Available())
            return false;
    }
    return true;
}

template <class Work>
void TPmDataSetFunctionGroup::ForEachItemProcess(Work &&work) const
{
    // Every item is visited, active or not, skipping selectors without an operation, so inactive
    // items also get the process data.
    for (TPmDataSetFunctionItem *item : *m_items) {
        if (TPmPersistentProcess *process = item->ItemFunction()->Operation())
            work(process);
    }
}

void TPmDataSetFunctionGroup::PrepareProcessData(const IntfPtr<IInterfaceList> &list)
{
    ForEachItemProcess([&list](TPmPersistentProcess *process) { process->PrepareProcessData(list); });
}

void TPmDataSetFunctionGroup::PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container)
{
    ForEachItemProcess([&container](TPmPersistentProcess *process) { process->PrepareProcessData(container); });
}

void TPmDataSetFunctionGroup::DoExecute()
{
    // Active items run in collection order; the run stops after the first one whose operation
    // reports a false result, while items without a result interface never stop it.
    for (TPmDataSetFunctionItem *item : *m_items) {
        if (!item->Active())
            continue;
        item->ItemFunction()->Execute();
        IntfPtr<IPmProcessResult> result;
        if (Supports(item->ItemFunction()->Operation(), result) && !result->GetResult())
            return;
    }
}

// ---------------------------------------------------------------- move by

TPmDataSetFunctionMoveBy::TPmDataSetFunctionMoveBy(QObject *owner)
    : TPmCustomDataSetRowsFunction(owner), m_options(std::make_unique<TPmRecordsMoveByOptions>(this))
{
}

TPmDataSetFunctionMoveBy::~TPmDataSetFunctionMoveBy() = default;

TBookmark TPmDataSetFunctionMoveBy::LeadingRow() const
{
    // Without a selection the current record leads; with one, the first bookmark when moving up
    // and the last when moving down.
    if (!HasSelection())
        return m_dataSet->GetBookmark();
    return m_dataList->GetItems(m_options->MoveUp() ? 0 : m_dataList->GetCount() - 1);
}

// Compares bookmarks instead of visiting the rows: action updates ask often,
// and a visit would fire the dataset's scroll events each time.
void TPmDataSetFunctionMoveBy::CheckAvailable(bool &available)
{
    if (!available || !DataSetHasRecords()) {
        available = false;
        return;
    }
    const TBookmark row = LeadingRow();
    // The edge is record 1 moving up and the last record moving down; with 10 records, moving down
    // from record 10 compares equal, so the function is unavailable.
    const int edge = m_options->MoveUp() ? 1 : m_dataSet->RecordCount();
    available = m_dataSet->BookmarkValid(row) && m_dataSet->CompareBookmarks(row, m_dataSet->BookmarkAt(edge)) != 0;
}

void TPmDataSetFunctionMoveBy::DoExecute()
{
    Field *orderField = m_dataSet->FieldByName(m_options->FieldName());
    const bool up = m_options->MoveUp();
    const QList<TBookmark> selected = SelectedRows();
    Variant value;
    TBookmark start;
    // Without a selection the current row's order value moves to its neighbour. With a selection
    // the value comes from the row at the far end, and the dataset then stands on the near end
    // before stepping.
    if (selected.isEmpty()) {
        value = orderField->Value();
        start = m_dataSet->GetBookmark();
    } else {
        m_dataSet->GotoBookmark(up ? selected.last() : selected.first());
        value = orderField->Value();
        m_dataSet->GotoBookmark(up ? selected.first() : selected.last());
    }
    const int recNo = m_dataSet->RecNo();
    m_dataSet->MoveBy(up ? -1 : 1);
    // An unchanged RecNo means there is no neighbour in that direction, so nothing is written.
    if (m_dataSet->RecNo() == recNo)
        return;
    // The neighbour takes the carried value and gives up its own. For order values neighbour 3 and
    // selection 4, 5, 6 moving up, the neighbour gets 6 and the selection then gets 3, 4, 5.
    value = ExchangeValue(m_dataSet.data(), orderField, value);
    if (selected.isEmpty()) {
        // The single-row case ends by putting the neighbour's old value into the starting row, a
        // plain swap.
        m_dataSet->GotoBookmark(start);
        ExchangeValue(m_dataSet.data(), orderField, value);
        return;
    }
    SwapAlongSelection(selected, orderField, value);
}

// Moving up the rows take the values of their predecessors in the list's
// order, moving down those of their successors: the block moves by one.
void TPmDataSetFunctionMoveBy::SwapAlongSelection(const QList<TBookmark> &selected, Field *orderField, Variant value)
{
    const bool up = m_options->MoveUp();
    for (qsizetype step = 0; step < selected.size(); ++step) {
        // The list is walked front to back when moving up and back to front when moving down; a
        // row with an invalid bookmark is skipped and its incoming value goes on to the next row.
        const TBookmark &row = selected.at(up ? step : selected.size() - 1 - step);
        if (!m_dataSet->BookmarkValid(row))
            continue;
        m_dataSet->GotoBookmark(row);
        value = ExchangeValue(m_dataSet.data(), orderField, value);
    }
}

// ---------------------------------------------------------------- selection

void TPmDataSetFunctionSelectAll::CheckAvailable(bool &available)
{
    // Selecting needs an active dataset with records.
    available = available && DataSetHasRecords();
}

void TPmDataSetFunctionSelectAll::DoExecute()
{
    if (m_dataList)
        m_dataList->SelectAll();
}

void TPmDataSetFunctionUnSelectAll::DoExecute()
{
    if (m_dataList)
        m_dataList->Clear();
}

void TPmDataSetFunctionInverSelect::DoExecute()
{
    if (!m_dataList)
        return;
    // The loop body touches no row data; it toggles the current row's selection once for each
    // enumerated record.
    for ([[maybe_unused]] const TDataSetItem &row : DataSetEnumeratorCreate(m_dataSet.data()))
        m_dataList->SetCurrentRowSelected(!m_dataList->GetCurrentRowSelected());
}

// ---------------------------------------------------------------- save state

TPmDataSetFunctionSaveState::TPmDataSetFunctionSaveState(QObject *owner)
    : TPmCustomDataSetFunction(owner), m_options(std::make_unique<TPmDataSetSaveStateOptions>(this)),
      m_innerFunction(std::make_unique<TPmProcessSelector>(this))
{
}

TPmDataSetFunctionSaveState::~TPmDataSetFunctionSaveState() = default;

IntfPtr<IInterface> TPmDataSetFunctionSaveState::GetCustomData()
{
    // The custom data is the inner function's own, null without an inner operation, so the base
    // Execute resolves the inner function's dataset.
    TPmPersistentProcess *inner = m_innerFunction->Operation();
    return inner ? inner->GetCustomData() : nullptr;
}

void TPmDataSetFunctionSaveState::PrepareProcessData(const IntfPtr<IInterfaceList> &list)
{
    if (TPmPersistentProcess *inner = m_innerFunction->Operation())
        inner->PrepareProcessData(list);
}

void TPmDataSetFunctionSaveState::PrepareProcessData(const IntfPtr<IPmInterfaceContainer> &container)
{
    if (TPmPersistentProcess *inner = m_innerFunction->Operation())
        inner->PrepareProcessData(container);
}

bool TPmDataSetFunctionSaveState::Available()
{
    // Availability comes from the inner selector alone; this function's own dataset is not
    // checked.
    return m_innerFunction->Available();
}

void TPmDataSetFunctionSaveState::DoExecute()
{
    // A QPointer reads null once the dataset is destroyed, and the restore steps test it before
    // use.
    const QPointer<DataSet> dataSet = m_dataSet;
    if (!dataSet) {
        // Without a dataset the inner function runs with no bracketing.
        m_innerFunction->Execute();
        return;
    }
    TBookmark current;
    // Controls are disabled outermost, then the position notification, then the saved bookmark;
    // leaving runs in reverse, and each layer applies only when its option is on.
    Bracket(
        m_options->DisableControls(), [&] { dataSet->DisableControls(); },
        [&] {
            if (dataSet)
                dataSet->EnableControls();
        },
        [&] {
            Bracket(
                m_options->RecordPosUpdate(), [&] { DataSetRecordPosUpdateBegin(dataSet); },
                [&] { DataSetRecordPosUpdateEnd(dataSet); },
                [&] {
                    // The inner function may have deleted the record.
                    Bracket(
                        m_options->SaveCurrRec(), [&] { current = dataSet->GetBookmark(); },
                        [&] {
                            // The position returns only while the saved bookmark is still valid.
                            if (dataSet && dataSet->BookmarkValid(current))
                                dataSet->GotoBookmark(current);
                        },
                        [&] { m_innerFunction->Execute(); });
                });
        });
}

// ---------------------------------------------------------------- set values

void TPmDataSetSetValuesItem::AssignTo(TPersistent *dest) const
{
    auto *item = qobject_cast<TPmDataSetSetValuesItem *>(dest);
    if (!item) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    item->SetDestFieldName(m_destFieldName);
    item->SetSourceFieldName(m_sourceFieldName);
    item->SetUseValue(m_useValue);
    item->SetValue(m_value);
}

TPmDataSetSetValueOptions::TPmDataSetSetValueOptions(QObject *owner)
    : TPmCustomDataSetFunctionOptions(owner), m_values(std::make_unique<TPmDataSetSetValuesItems>(this))
{
}

TPmDataSetSetValueOptions::~TPmDataSetSetValueOptions() = default;

TPmDataSetFunctionSetValues::TPmDataSetFunctionSetValues(QObject *owner)
    : TPmCustomDataSetRowsFunction(owner), m_options(std::make_unique<TPmDataSetSetValueOptions>(this))
{
}

TPmDataSetFunctionSetValues::~TPmDataSetFunctionSetValues() = default;

IntfPtr<IInterface> TPmDataSetFunctionSetValues::CreateCustomData()
{
    // The custom data carries the rows data plus a source-dataset holder.
    return CreateRowsDataWith(new TPmProcessDataSourceDataSet);
}

void TPmDataSetFunctionSetValues::TakeProcessData(const IntfPtr<IInterface> &data)
{
    TPmCustomDataSetRowsFunction::TakeProcessData(data);
    IntfPtr<IPmProcessDataSourceDataSet> source;
    if (Supports(data, source))
        m_sourceDataSet = source->GetDataSet();
}

void TPmDataSetFunctionSetValues::CheckAvailable(bool &available)
{
    available = available && DataSetHasRecords();
}

DataSet *TPmDataSetFunctionSetValues::SourceDataSet() const
{
    // A source from process data takes precedence over the options' data source; with neither the
    // result is null.
    return m_sourceDataSet ? m_sourceDataSet.data() : DataSetOf(m_options->GetDataSource());
}

void TPmDataSetFunctionSetValues::DoExecute()
{
    DataSet *source = SourceDataSet();
    // The option is passed as the enumerator's use-current-record flag.
    for ([[maybe_unused]] const TDataSetItem &row : Rows(m_options->CurrentIfNoneSelected()))
        SetRowValues(source);
}

void TPmDataSetFunctionSetValues::SetRowValues(DataSet *source)
{
    // All items for one row go into one edit; a failure cancels that row and ends the loop,
    // leaving rows posted earlier as they are.
    EditAndPost(m_dataSet.data(), [&] {
        for (const TPmDataSetSetValuesItem *item : *m_options->Values()) {
            Field *dest = m_dataSet->FieldByName(item->DestFieldName());
            if (item->UseValue()) {
                dest->SetValue(item->Value());
                continue;
            }
            // A source is required only for items that copy from a field; fixed-value items work
            // without one, and the throw cancels the row's edit.
            if (!source)
                throw PmException(PmDataTexts::SNoSourceDataSet.arg(item->DestFieldName()));
            dest->SetValue(source->FieldByName(item->SourceFieldName())->Value());
        }
    });
}

// ---------------------------------------------------------------- read values

TPmDataSetReadValuesItem::TPmDataSetReadValuesItem(QObject *collection)
    : TCollectionItem(collection), m_valueNull(PmDataTexts::SValueNull), m_valueVarious(PmDataTexts::SValueVarious)
{
}

bool TPmDataSetReadValuesItem::ValueNullStored() const
{
    // The marker counts as stored only when it differs from the default text; the same holds for
    // the various marker below.
    return m_valueNull != PmDataTexts::SValueNull;
}

bool TPmDataSetReadValuesItem::ValueVariousStored() const
{
    return m_valueVarious != PmDataTexts::SValueVarious;
}

QString TPmDataSetReadValuesItem::DisplayName() const
{
    if (m_sourceFieldName.isEmpty() && m_destFieldName.isEmpty())
        return TCollectionItem::DisplayName();
    // For source Name and destination Caption this gives "Name=>Caption".
    return m_sourceFieldName + QStringLiteral("=>") + m_destFieldName;
}

void TPmDataSetReadValuesItem::ValueInit(const DataSet *source)
{
    // The first row's value becomes the reference for the later reads.
    m_value = source->FieldByName(m_sourceFieldName)->Value();
    m_result = rvrInitialized;
}

void TPmDataSetReadValuesItem::ValueRead(const DataSet *source)
{
    // Once various, an item stays various; otherwise each row is compared with the reference, so
    // values 5, 5, 7 give same, same, various.
    if (m_result == rvrVariousValues)
        return;
    m_result = source->FieldByName(m_sourceFieldName)->Value() == m_value ? rvrSameValues : rvrVariousValues;
}

// A number or date field cannot show the texts for none or various values;
// it is left empty instead of failing the whole read.
void TPmDataSetReadValuesItem::ValueSet(DataSet *dest) const
{
    Field *field = dest->FieldByName(m_destFieldName);
    // A single value that is empty or null is not written as a value: a text field gets the null
    // marker and any other field is cleared.
    const bool common = m_result != rvrVariousValues && !m_value.IsEmptyOrNull();
    if (common)
        field->SetValue(m_value);
    else if (TakesText(field))
        field->SetValue(m_result == rvrVariousValues ? m_valueVarious : m_valueNull);
    else
        field->Clear();
}

void TPmDataSetReadValuesItem::AssignTo(TPersistent *dest) const
{
    auto *item = qobject_cast<TPmDataSetReadValuesItem *>(dest);
    if (!item) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    item->SetActive(m_active);
    item->SetDestFieldName(m_destFieldName);
    item->SetSourceFieldName(m_sourceFieldName);
    item->SetValueNull(m_valueNull);
    item->SetValueVarious(m_valueVarious);
}

// Inactive items are skipped here and in the two loops below.
void TPmDataSetReadValuesItems::ValuesInit(const DataSet *source)
{
    for (TPmDataSetReadValuesItem *item : *this) {
        if (item->Active())
            item->ValueInit(source);
    }
}

void TPmDataSetReadValuesItems::ValuesRead(const DataSet *source)
{
    for (TPmDataSetReadValuesItem *item : *this) {
        if (item->Active())
            item->ValueRead(source);
    }
}

void TPmDataSetReadValuesItems::ValuesSet(DataSet *dest)
{
    for (const TPmDataSetReadValuesItem *item : *this) {
        if (item->Active())
            item->ValueSet(dest);
    }
}

TPmDataSetReadValuesOptions::TPmDataSetReadValuesOptions(QObject *owner)
    : TPmCustomDataSetFunctionOptions(owner), m_values(std::make_unique<TPmDataSetReadValuesItems>(this))
{
}

TPmDataSetReadValuesOptions::~TPmDataSetReadValuesOptions() = default;

TPmDataSetFunctionReadValues::TPmDataSetFunctionReadValues(QObject *owner)
    : TPmCustomDataSetDestFunction(owner), m_options(std::make_unique<TPmDataSetReadValuesOptions>(this))
{
}

TPmDataSetFunctionReadValues::~TPmDataSetFunctionReadValues() = default;

DataSet *TPmDataSetFunctionReadValues::OptionsDestDataSet() const
{
    return DataSetOf(m_options->DestDataSource());
}

void TPmDataSetFunctionReadValues::CheckAvailable(bool &available)
{
    available = available && DataSetHasRecords() && DestActive();
}

void TPmDataSetFunctionReadValues::PositionOnFirstRow()
{
    // Without a bookmark list the first record is used; with one, its first bookmark when valid,
    // while an empty list or a stale bookmark leaves the position as it is.
    if (!m_dataList)
        m_dataSet->First();
    else if (m_dataList->GetCount() > 0 && m_dataSet->BookmarkValid(m_dataList->GetItems(0)))
        m_dataSet->GotoBookmark(m_dataList->GetItems(0));
}

void TPmDataSetFunctionReadValues::DoExecute()
{
    DataSet *dest = DestDataSet();
    TPmDataSetReadValuesItems *values = m_options->Values();
    PositionOnFirstRow();
    values->ValuesInit(m_dataSet.data());
    // With fewer than two bookmarks the initial value stands alone; without a list every row is
    // read.
    if (!m_dataList || m_dataList->GetCount() >= 2) {
        for ([[maybe_unused]] const TDataSetItem &row : Rows(true))
            values->ValuesRead(m_dataSet.data());
    }
    // All destination fields are written in one edit, which a failure cancels.
    EditAndPost(dest, [&] { values->ValuesSet(dest); });
}

// ---------------------------------------------------------------- delete and copy

void TPmDataSetFunctionDelete::CheckAvailable(bool &available)
{
    available = available && DataSetHasRecords();
}

void TPmDataSetFunctionDelete::DoExecute()
{
    // Each enumerated row is deleted; the selection is cleared afterwards, since its bookmarks
    // point at deleted records.
    for ([[maybe_unused]] const TDataSetItem &row : Rows(true))
        m_dataSet->Delete();
    if (m_dataList)
        m_dataList->Clear();
}

TPmDataSetCopyOptions::TPmDataSetCopyOptions(QObject *owner)
    : TPmCustomDataSetFunctionOptions(owner), m_mapping(std::make_unique<TStringList>())
{
}

TPmDataSetCopyOptions::~TPmDataSetCopyOptions() = default;

TPmDataSetFunctionCopy::TPmDataSetFunctionCopy(QObject *owner)
    : TPmCustomDataSetDestFunction(owner), m_options(std::make_unique<TPmDataSetCopyOptions>(this))
{
}

TPmDataSetFunctionCopy::~TPmDataSetFunctionCopy() = default;

void TPmDataSetFunctionCopy::CheckAvailable(bool &available)
{
    available = available && !m_dataSet->IsEmpty() && DestActive();
}

void TPmDataSetFunctionCopy::DoExecute()
{
    DataSet *dest = DestDataSet();
    for ([[maybe_unused]] const TDataSetItem &row : Rows(true))
        AppendCopy(dest);
}

void TPmDataSetFunctionCopy::AppendCopy(DataSet *dest)
{
    // Each row becomes a newly appended destination record; a failure cancels that record and ends
    // the loop, while earlier copies stay posted.
    dest->Append();
    try {
        DataSetCopyFieldValues(dest, m_dataSet.data(), m_options->Mapping());
        dest->Post();
    } catch (...) {
        dest->Cancel();
        throw;
    }
}

// ---------------------------------------------------------------- macros and messages

TPmDataSetMacrosDataSourceAdapter::TPmDataSetMacrosDataSourceAdapter(DataSet *dataSet, const QString &macroSeparator)
    : m_dataSet(dataSet), m_macroSeparator(macroSeparator)
{
}

IntfPtr<IPmMacroDataSource> TPmDataSetMacrosDataSourceAdapter::DataSetToMacroDataSource(DataSet *dataSet,
                                                                                         const QString &macroSeparator)
{
    return new TPmDataSetMacrosDataSourceAdapter(dataSet, macroSeparator);
}

int TPmDataSetMacrosDataSourceAdapter::GetCount()
{
    // Without a dataset the source lists no macros.
    return m_dataSet ? m_dataSet->FieldCount() : 0;
}

QString TPmDataSetMacrosDataSourceAdapter::GetName(int index)
{
    const QString name = m_dataSet->Fields().at(index)->FieldName();
    // The separator wraps the name on both sides: separator "%" and field Name give "%Name%",
    // while an empty separator gives the bare name.
    return m_macroSeparator.isEmpty() ? name : QStringLiteral("%1%2%1").arg(m_macroSeparator, name);
}

QString TPmDataSetMacrosDataSourceAdapter::GetValue(int index)
{
    // The macro value is the field's display text.
    return m_dataSet->Fields().at(index)->Text();
}

void DataSetRecordPosUpdateBegin(DataSet *dataSet, int id)
{
    // An id of 0 sends the notification with no data.
    const IntfPtr<IInterface> data = id != 0 ? new TPmIdGetterValue(id) : nullptr;
    TPmClassHelper::ObserverNotify(dataSet, RECORD_POS_UPDATE_BEGIN, data);
}

void DataSetRecordPosUpdateEnd(DataSet *dataSet)
{
    TPmClassHelper::ObserverNotify(dataSet, RECORD_POS_UPDATE_END);
}

// ---------------------------------------------------------------- start-up

namespace {

// Registering and unregistering share this list, so both cover the same classes.
const QMetaObject *const FunctionClasses[] = {
    &TPmDataSetFunctionGroup::staticMetaObject,     &TPmDataSetFunctionMoveBy::staticMetaObject,
    &TPmDataSetFunctionSelectAll::staticMetaObject, &TPmDataSetFunctionUnSelectAll::staticMetaObject,
    &TPmDataSetFunctionInverSelect::staticMetaObject, &TPmDataSetFunctionSaveState::staticMetaObject,
    &TPmDataSetFunctionSetValues::staticMetaObject, &TPmDataSetFunctionReadValues::staticMetaObject,
    &TPmDataSetFunctionDelete::staticMetaObject,    &TPmDataSetFunctionCopy::staticMetaObject,
};

} // namespace

void PmDataSetUtilsRegister()
{
    for (const QMetaObject *cls : FunctionClasses) {
        // Only the group class is registered with the group text; the others get an empty string.
        const bool group = cls == &TPmDataSetFunctionGroup::staticMetaObject;
        RegisterSelectableClass(PM_PERSISTENT_PROCESS_ID, cls, group ? PmDataTexts::SFunctionGroup : QString());
    }
}

void PmDataSetUtilsUnregister()
{
    for (const QMetaObject *cls : FunctionClasses)
        UnregisterSelectableClass(PM_PERSISTENT_PROCESS_ID, cls);
}
