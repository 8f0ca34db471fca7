/*
 * Provides the record-walk machinery, the record-position store, start-up and shut-down of the
 * dataset framework, and small dataset helpers. An enumerator disables the dataset's controls and
 * bookmarks the current record when it is created. MoveNext calls Advance, which moves with the
 * virtual StepFirst and StepNext and remembers each record it hands out. When Advance finds
 * nothing, RestoreDataSet goes back to the start bookmark and enables the controls once, guarded
 * by m_dataSetRestored. Subclasses change how the walk starts and moves, and TPmDataSetIterator
 * wraps an enumerator for range-for. Helpers that move the cursor or change filters undo those
 * changes on both normal and exceptional exit.
 */
#include "Data/PmDBUtils.h"

#include "Core/PmContainer.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Data/PmDBDelegates.h"
#include "Data/PmDataSetCreators.h"
#include "Data/PmDataSetLocalSort.h"
#include "Data/PmDataTexts.h"
#include "Data/PmDbExceptionHandlers.h"
#include "Db/Field.h"
#include "Rtl/Lists.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Runs the work with the dataset's controls disabled; they are enabled again
// however the work ends.
template <class Work>
void WithControlsDisabled(DataSet *dataSet, Work &&work)
{
    // Disabling comes before the try, so every path below calls EnableControls exactly once.
    dataSet->DisableControls();
    try {
        work();
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
}

} // namespace

// ---------------------------------------------------------------- enumerators

TPmCustomDataSetEnumerator::TPmCustomDataSetEnumerator(DataSet *dataSet) : m_dataSet(dataSet)
{
    // The bookmark is taken after the controls are disabled; it is the record RestoreDataSet
    // returns to.
    m_dataSetItem.Db = dataSet;
    dataSet->DisableControls();
    m_currentRow = dataSet->GetBookmark();
}

TPmCustomDataSetEnumerator::~TPmCustomDataSetEnumerator()
{
    // Inside the base destructor the virtual call binds to the base RestoreDataSet.
    RestoreOnDestroy();
}

void TPmCustomDataSetEnumerator::RestoreOnDestroy()
{
    // A destructor cannot pass a failure on; the controls are enabled by then.
    try {
        RestoreDataSet();
    } catch (...) {
    }
}

void TPmCustomDataSetEnumerator::RestoreDataSet()
{
    // The flag is set before any work, so a second call does nothing even if the first one threw.
    // For example, this happens when MoveNext's end is followed by the destructor.
    if (m_dataSetRestored)
        return;
    m_dataSetRestored = true;
    DataSet *dataSet = Db();
    // The QPointer becomes null if the dataset is destroyed during the walk; then there is nothing
    // to move or enable.
    if (!dataSet)
        return;
    try {
        // If the loop body deleted the start record, the cursor stays where the walk ended.
        if (dataSet->BookmarkValid(m_currentRow))
            dataSet->GotoBookmark(m_currentRow);
    } catch (...) {
        // Both branches enable the controls once, matching the constructor's single
        // DisableControls.
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
}

bool TPmCustomDataSetEnumerator::MoveNext()
{
    // After the restore the walk is over, and further calls return false without touching the
    // dataset.
    if (m_dataSetRestored || !Db())
        return false;
    if (Advance())
        return true;
    RestoreDataSet();
    return false;
}

TDataSetItem TPmCustomDataSetEnumerator::GetCurrent()
{
    // RecNo is read from the dataset's cursor at each call.
    if (DataSet *dataSet = Db())
        m_dataSetItem.RecNo = dataSet->RecNo();
    return m_dataSetItem;
}

bool TPmCustomDataSetEnumerator::Advance()
{
    bool found;
    // The first call only checks the position prepared by the constructor. For the filter walk,
    // m_first holds FindFirst's result, so a filter with no match leads to the else branch, where
    // the empty m_visited returns false.
    if (m_first) {
        m_first = false;
        found = !Db()->Eof();
    } else {
        // An empty m_visited means nothing has been handed out yet, which ends the walk.
        found = !m_visited.isEmpty() && StepAfterVisited();
    }
    if (found) {
        // These are remembered so that StepAfterVisited can continue after this record even if the
        // body moves or deletes it.
        m_visited = Db()->GetBookmark();
        m_visitedRecNo = Db()->RecNo();
    }
    return found;
}

// The body may have moved the cursor, deleted the record or changed it so
// that it left the walk. The walk goes on after the record it handed out;
// when that one is gone, its successor took its number.
bool TPmCustomDataSetEnumerator::StepAfterVisited()
{
    DataSet *dataSet = Db();
    if (dataSet->BookmarkValid(m_visited)) {
        // The cursor moves back only when the body left it on another record.
        if (dataSet->GetBookmark() != m_visited)
            dataSet->GotoBookmark(m_visited);
        return StepNext();
    }
    // Example: record 5 was handed out and then deleted, so its successor is now number 5. before
    // = min(4, RecordCount) puts the cursor on 4, and StepNext lands on the successor. If record 1
    // was deleted, before is 0 and the walk starts again from the first record. RecordCount caps
    // before when records near the end were removed.
    const int before = std::min(m_visitedRecNo - 1, dataSet->RecordCount());
    if (before < 1)
        return StepFirst();
    dataSet->SetRecNo(before);
    return StepNext();
}

bool TPmCustomDataSetEnumerator::StepFirst()
{
    Db()->First();
    return !Db()->Eof();
}

bool TPmCustomDataSetEnumerator::StepNext()
{
    return Db()->FindNext();
}

TPmDataSetEnumerator::TPmDataSetEnumerator(DataSet *dataSet) : TPmCustomDataSetEnumerator(dataSet)
{
    // The base constructor has already bookmarked the original record, so moving to First here
    // still ends with a return to it.
    dataSet->First();
}

// Next, not FindNext: a Filter text left on a dataset that is not filtered
// must not thin out a walk over every record.
bool TPmDataSetEnumerator::StepNext()
{
    Db()->Next();
    return !Db()->Eof();
}

TPmDataSetFilterEnumerator::TPmDataSetFilterEnumerator(DataSet *dataSet, const QString &filter)
    : TPmCustomDataSetEnumerator(dataSet), m_currentFilter(dataSet->Filter()), m_currentFiltered(dataSet->Filtered())
{
    // A constructor that throws never reaches its own destructor, so a failure here resets the
    // filter and enables the controls before the exception leaves.
    try {
        // An empty text keeps the dataset's own Filter and Filtered settings.
        if (!filter.isEmpty()) {
            dataSet->SetFilter(filter);
            dataSet->SetFiltered(true);
        }
        m_first = dataSet->FindFirst();
    } catch (...) {
        RestoreDataSet();
        throw;
    }
}

TPmDataSetFilterEnumerator::~TPmDataSetFilterEnumerator()
{
    RestoreOnDestroy();
}

void TPmDataSetFilterEnumerator::RestoreDataSet()
{
    // Filtered and Filter are put back first, and then the base restore moves to the start
    // bookmark under the original filter settings.
    if (!m_dataSetRestored && Db()) {
        try {
            Db()->SetFiltered(m_currentFiltered);
            Db()->SetFilter(m_currentFilter);
        } catch (...) {
            // Even when the filter reset fails, the base restore still enables the controls before
            // the exception passes on.
            TPmCustomDataSetEnumerator::RestoreDataSet();
            throw;
        }
    }
    TPmCustomDataSetEnumerator::RestoreDataSet();
}

bool TPmDataSetFilterEnumerator::StepFirst()
{
    return Db()->FindFirst();
}

bool TPmDataSetFilterEnumerator::StepNext()
{
    return Db()->FindNext();
}

TPmDataSetBookmarkListEhEnumerator::TPmDataSetBookmarkListEhEnumerator(DataSet *dataSet,
                                                                       const IntfPtr<IPmBookmarkList> &bookmarkList)
    : TPmCustomDataSetEnumerator(dataSet), m_bookmarkList(bookmarkList)
{
    const int count = bookmarkList->GetCount();
    m_rows.reserve(count);
    for (int index = 0; index < count; ++index)
        m_rows.append(bookmarkList->GetItems(index));
}

bool TPmDataSetBookmarkListEhEnumerator::Advance()
{
    DataSet *dataSet = Db();
    // m_current starts at -1, so the first call tries index 0. A bookmark whose row is gone is
    // skipped. Example: rows A, B, C with B deleted give A at index 0 and then C at index 2.
    while (++m_current < m_rows.size()) {
        const TBookmark &bookmark = m_rows.at(m_current);
        if (!dataSet->BookmarkValid(bookmark))
            continue;
        dataSet->GotoBookmark(bookmark);
        m_dataSetItem.RecNo = m_current;
        return true;
    }
    return false;
}

TPmDataCurrentRecEnumerator::TPmDataCurrentRecEnumerator(DataSet *dataSet)
    : TPmCustomDataSetEnumerator(dataSet), m_returned(dataSet->IsEmpty())
{
}

bool TPmDataCurrentRecEnumerator::Advance()
{
    // exchange returns the old flag and sets it, so Advance is true once and false after that.
    return !std::exchange(m_returned, true);
}

// The first MoveNext runs here, so begin() already stands on the first record. A null enumerator
// gives an iterator that is at its end at once.
TPmDataSetIterator::TPmDataSetIterator(const IntfPtr<IPmDataSetEnumerator> &enumerator)
    : m_enumerator(enumerator), m_atEnd(!enumerator || !enumerator->MoveNext())
{
}

TPmDataSetIterator &TPmDataSetIterator::operator++()
{
    m_atEnd = !m_enumerator->MoveNext();
    return *this;
}

TPmDataSetIterator begin(const IntfPtr<IPmDataSetEnumerator> &enumerator)
{
    return TPmDataSetIterator(enumerator);
}

// The sentinel holds nothing; comparing with it reads only m_atEnd.
TPmDataSetIterator::End end(const IntfPtr<IPmDataSetEnumerator> &)
{
    return {};
}

TPmDataSetIterator begin(const IntfPtr<IPmDataSetEnumeratorFactory> &factory)
{
    // A null factory gives a walk over nothing.
    return TPmDataSetIterator(factory ? factory->GetEnumerator() : nullptr);
}

TPmDataSetIterator::End end(const IntfPtr<IPmDataSetEnumeratorFactory> &)
{
    return {};
}

IntfPtr<IPmDataSetEnumerator> DataSetEnumeratorCreate(DataSet *dataSet)
{
    return new TPmDataSetEnumerator(dataSet);
}

IntfPtr<IPmDataSetEnumeratorFactory> DataSetFilterEnumeratorCreate(DataSet *dataSet, const QString &filter)
{
    // The filter walk starts here, with the filter set and the controls disabled, not when the
    // loop begins.
    return new TPmDataSetEnumeratorFactory(new TPmDataSetFilterEnumerator(dataSet, filter));
}

IntfPtr<IPmDataSetEnumeratorFactory> DataSetRowsEnumeratorCreate(DataSet *dataSet,
                                                                 const IntfPtr<IPmBookmarkList> &bookmarkList,
                                                                 bool useCurrentRecord)
{
    IntfPtr<IPmDataSetEnumerator> enumerator;
    // Example: a list of 0 bookmarks with useCurrentRecord false gets a bookmark-list walk, which
    // hands out nothing.
    if (!bookmarkList)
        enumerator = new TPmDataSetEnumerator(dataSet);
    else if (bookmarkList->GetCount() == 0 && useCurrentRecord)
        enumerator = new TPmDataCurrentRecEnumerator(dataSet);
    else
        enumerator = new TPmDataSetBookmarkListEhEnumerator(dataSet, bookmarkList);
    return new TPmDataSetEnumeratorFactory(enumerator);
}

// ---------------------------------------------------------------- record-position store

void TPmDataSetStoreCurrRec::SaveCurRec(TMoveToRec moveMode, const QString &keyFieldNames)
{
    // The mode is stored even when nothing is saved; RestoreCurRec then finds m_currRec empty and
    // returns true.
    m_moveMode = moveMode;
    DataSet *dataSet = m_dataSet.data();
    const bool active = dataSet && dataSet->Active();
    switch (moveMode) {
    case mtName:
        // An inactive or empty dataset leaves nothing to remember; m_currKeyFieldNames keeps its
        // old value.
        if (!active || dataSet->IsEmpty()) {
            m_currRec.clear();
            return;
        }
        {
            // Example: with no names given and key fields ID and LINE, names is "ID;LINE" and
            // m_currRec holds their two values.
            const QString names = keyFieldNames.isEmpty() ? DataSetKeyFieldNames(dataSet) : keyFieldNames;
            if (names.isEmpty())
                throw PmException(PmDataTexts::SNoKeyFieldNames);
            m_currRec = dataSet->FieldValueList(names);
            m_currKeyFieldNames = names;
        }
        return;
    case mtNumber:
        // RestoreCurRec moves by this value from wherever the cursor is. Starting from the first
        // record, RecNo 7 stores 6, and MoveBy(6) lands on record 7.
        if (active)
            m_currRec = {Variant(dataSet->RecNo() - 1)};
        else
            m_currRec.clear();
        return;
    case mtNone:
        return;
    }
}

bool TPmDataSetStoreCurrRec::RestoreCurRec(bool clearMove)
{
    DataSet *dataSet = m_dataSet.data();
    // Nothing saved counts as success, and so does a dataset that is gone, closed or empty.
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty() || m_currRec.isEmpty())
        return true;
    bool restored = true;
    if (m_moveMode == mtName) {
        restored = dataSet->Locate(m_currKeyFieldNames, m_currRec);
    } else if (m_moveMode == mtNumber) {
        const int distance = m_currRec.first().ToInt();
        // MoveBy returns how far it actually moved; stopping short at the end of the dataset means
        // the record was not reached.
        restored = dataSet->MoveBy(distance) == distance;
    }
    // Only the mode is cleared; with mtNone a later restore moves nowhere and returns true.
    if (clearMove)
        m_moveMode = mtNone;
    return restored;
}

void TPmDataSetStoreCurrRec::SaveNextRecId(const QString &keyFieldNames)
{
    DataSet *dataSet = m_dataSet.data();
    WithControlsDisabled(dataSet, [&] {
        // Example: on record 3 of 3 the cursor moves to 2 and saves it; on 2 of 3 it saves 3. On
        // the only record nothing is saved, and the earlier saved state stays.
        const bool last = dataSet->RecNo() == dataSet->RecordCount();
        if (last && dataSet->RecNo() == 1)
            return;
        if (last)
            dataSet->Prior();
        else
            dataSet->Next();
        // MoveBy with one step back returns the cursor to its starting record whether the save
        // succeeds or throws; WithControlsDisabled re-enables the controls.
        try {
            SaveCurRec(mtName, keyFieldNames);
        } catch (...) {
            dataSet->MoveBy(last ? 1 : -1);
            throw;
        }
        dataSet->MoveBy(last ? 1 : -1);
    });
}

namespace {

class TPmDBUtilsFactoriesPreparator : public TPmFactoriesPreparator
{
public:
    // Pairs each interface id with the class meta-object that the factory creates for it.
    void Prepare() override
    {
        Factories().Add(
            new TPmObjectFactory(InterfaceId<IPmDataSetCurrRecStore>(), &TPmDataSetStoreCurrRec::staticMetaObject));
        Factories().Add(new TPmObjectFactory(InterfaceId<IPmDbExceptionHandlerGroup>(),
                                             &TPmDbExceptionHandlerGroup::staticMetaObject));
    }
};

struct TDelegateList
{
    // This holds a reference to the id string, so the referenced string must outlive the list.
    const QString &Id;
    const QMetaObject *BaseClass;
    // The group delegate offered in the list; none for nullptr.
    const QMetaObject *Group;
};

QList<TDelegateList> DelegateLists()
{
    return {
        {PM_GET_FIELD_TEXT_DELEGATE_ID, &TPmFieldGetTextDelegate::staticMetaObject, nullptr},
        {PM_SET_FIELD_TEXT_DELEGATE_ID, &TPmFieldSetTextDelegate::staticMetaObject, nullptr},
        {PM_CHANGE_FIELD_DELEGATE_ID, &TPmFieldChangeDelegate::staticMetaObject,
         &TPmFieldNotifyGroupDelegate::staticMetaObject},
        {PM_VALIDATE_FIELD_DELEGATE_ID, &TPmFieldValidateDelegate::staticMetaObject,
         &TPmFieldNotifyGroupDelegate::staticMetaObject},
        {PM_FIELD_DEFAULT_VALUE_DELEGATE_ID, &TPmFieldDefaultValueDelegate::staticMetaObject, nullptr},
        {PM_DATASET_NOTIFY_DELEGATE_ID, &TPmDataSetNotifyDelegate::staticMetaObject,
         &TPmDataSetNotifyGroupDelegate::staticMetaObject},
        {PM_DATASET_CREATOR_ID, &TPmCustomDataSetCreator::staticMetaObject, nullptr},
    };
}

} // namespace

void PmDBUtilsInitialize()
{
    // Each list is registered with the base class of its choices and, where one is given, its
    // group delegate under the common group caption.
    for (const TDelegateList &list : DelegateLists()) {
        RegisterSelectableClassList(list.Id, list.BaseClass);
        if (list.Group)
            RegisterSelectableClass(list.Id, list.Group, PmDataTexts::SDelegateGroupCaption);
    }
    RegisterPmDBDelegatesClasses();
    RegisterPmDataSetCreatorsClasses();
    TPmFactoriesPreparator::PrepareFactories<TPmDBUtilsFactoriesPreparator>();
    GlobalContainer().RegisterType<IPmDataSetLocalSortAdaptersRegistry, TPmDataSetLocalSortAdaptersRegistry>(
        TPmServiceLifetime::Singleton);
    GlobalContainer().Build();
}

void PmDBUtilsFinalize()
{
    // Shut-down runs in the reverse order of start-up. The lists are walked backwards, and each
    // group entry is removed before its list.
    TPmFactoriesPreparator::UnprepareFactories<TPmDBUtilsFactoriesPreparator>();
    UnregisterPmDataSetCreatorsClasses();
    UnregisterPmDBDelegatesClasses();
    const QList<TDelegateList> lists = DelegateLists();
    for (auto list = lists.crbegin(); list != lists.crend(); ++list) {
        if (list->Group)
            UnregisterSelectableClass(list->Id, list->Group);
        UnregisterSelectableClassList(list->Id);
    }
}

// ---------------------------------------------------------------- dataset routines

QString DataSetKeyFieldNames(const DataSet *dataSet)
{
    QStringList names;
    // Fields are visited in the dataset's order, so the names keep that order; with no key field
    // the result is empty.
    for (const Field *field : dataSet->Fields()) {
        if (field->ProviderFlags().testFlag(pfInKey))
            names.append(field->FieldName());
    }
    return names.join(QLatin1Char(';'));
}

void DataSetKeyFieldsList(const DataSet *dataSet, TStringList *list)
{
    // Names are appended; the list is not cleared first.
    for (const Field *field : dataSet->Fields()) {
        if (field->ProviderFlags().testFlag(pfInKey))
            list->Add(field->FieldName());
    }
}

bool DataSetIsEditing(const DataSet *dataSet)
{
    // Only the edit and insert states count as editing.
    return dataSet->State() == dsEdit || dataSet->State() == dsInsert;
}

void DataSetPostIfEdit(DataSet *dataSet)
{
    if (DataSetIsEditing(dataSet))
        dataSet->Post();
}

void DataSetCancelIfEdit(DataSet *dataSet)
{
    if (DataSetIsEditing(dataSet))
        dataSet->Cancel();
}

void DataSetRefreshControlsDisabled(DataSet *dataSet)
{
    WithControlsDisabled(dataSet, [dataSet] { dataSet->Refresh(); });
}

void DataSetFieldSetValue(DataSet *dataSet, Field *field, const Variant &value)
{
    // Edit comes before the try: if Edit fails there is no edit to cancel.
    dataSet->Edit();
    try {
        field->SetValue(value);
        dataSet->Post();
    } catch (...) {
        dataSet->Cancel();
        throw;
    }
}

void DataSetDeleteByFilter(DataSet *dataSet, const QString &filter)
{
    WithControlsDisabled(dataSet, [&] {
        const TBookmark current = dataSet->GetBookmark();
        const bool savedFiltered = dataSet->Filtered();
        const QString savedFilter = dataSet->Filter();
        // The cursor returns to the saved record only when a filter text was given and that record
        // still exists.
        const auto restore = [&] {
            dataSet->SetFiltered(savedFiltered);
            dataSet->SetFilter(savedFilter);
            if (!filter.isEmpty() && dataSet->BookmarkValid(current))
                dataSet->GotoBookmark(current);
        };
        try {
            // With the new filter on, the loop deletes the current record until the filtered view
            // is empty.
            dataSet->SetFilter(filter);
            dataSet->SetFiltered(true);
            dataSet->First();
            while (!dataSet->IsEmpty())
                dataSet->Delete();
        } catch (...) {
            restore();
            throw;
        }
        restore();
    });
}

void DataSetFieldsRequiredClear(DataSet *dataSet)
{
    const QList<Field *> &fields = dataSet->Fields();
    for (auto field = fields.crbegin(); field != fields.crend(); ++field)
        (*field)->SetRequired(false);
}

void DataSetFieldsCreateMissing(DataSet *dataSet)
{
    const FieldDefs &defs = dataSet->GetFieldDefs();
    for (int index = 0; index < defs.Count(); ++index) {
        const FieldDef &def = defs.Items(index);
        // Only definitions without a field of that name get one, so a second call creates nothing
        // new.
        if (!dataSet->FindField(def.Name))
            def.CreateField(*dataSet);
    }
}

void DataSetCopyFieldValues(DataSet *dest, const DataSet *source, const TStringList *fieldNames)
{
    for (int index = 0; index < fieldNames->Count(); ++index) {
        const QString line = fieldNames->Strings(index);
        // Example: the line "CUST_ID=ID" copies the source's ID into the destination's CUST_ID,
        // and the line "NAME" copies NAME to NAME.
        const bool mapped = line.contains(fieldNames->NameValueSeparator());
        const QString destName = mapped ? fieldNames->Names(index) : line;
        const QString sourceName = mapped ? fieldNames->ValueFromIndex(index) : line;
        dest->FieldByName(destName)->SetValue(source->FieldByName(sourceName)->Value());
    }
}

bool FieldIntegerAsBoolean(const Field *field)
{
    // Any value above zero is true; zero and negative values are false.
    return field->AsInteger() > 0;
}

TDateTime FieldDateOnly(const Field *field)
{
    // Truncation drops the fraction of the day; for example, 45000.75 becomes 45000.
    return TDateTime(std::trunc(field->AsDateTime().Value));
}
