/*
 * Checks the dataset routines of PmDBUtils against small numbered memory tables built by the test
 * support. It covers the enumerator factories that walk all rows, the rows passing a filter, or
 * the rows of a bookmark selection. It also covers the store that saves and restores a record
 * position, and helpers that delete by filter, list key fields, copy field values and handle edit
 * state. Walks are driven by WalkCase rows. Each row sets up the table, an optional selection,
 * prior deletions, a current record and the dataset's own filter, then runs a range-for over the
 * walk. Afterwards it checks what was visited and what the walk must put back: controls enabled
 * and told at most once, the own filter, the current record and the remaining rows.
 */
#include "Data/PmDBUtils.h"
#include "TableCases.h"

#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "DataTestSupport.h"
#include "Db/DbTexts.h"
#include "Db/Field.h"
#include "Rtl/Lists.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Failures name the case of a table.
enum class Walk { All, Filter, Rows };
// What the loop body does with each visited row. DeleteEven deletes rows with even Ids.
// LeaveFilter sets Grp to 2, so an odd row no longer passes "Grp=1". BreakAfterTwo stops the loop
// after the second row.
enum class Body { Read, DeleteEach, DeleteEven, LeaveFilter, BreakAfterTwo };

struct WalkCase
{
    const char *name;
    int records;
    // Zero leaves the cursor where MakeNumberedTable put it, because the set-up only moves when
    // this is non-zero.
    int currentId;
    // The dataset's own filter settings before the walk.
    QString ownFilter;
    bool ownFiltered;
    Walk walk;
    // The filter of a filter walk.
    QString walkFilter;
    // Rows walk: whether there is a selection list, its Ids, the Ids deleted
    // before the walk, and whether an empty list means the current record.
    bool withList;
    QList<int> selected;
    QList<int> deletedBefore;
    bool useCurrentRecord;
    Body body;
    // Ids in visit order joined by spaces. remaining holds the Ids still in the table with its
    // filter off, and currentAfter is the Id current once the walk ends (0 for an empty table).
    QString visited;
    QString remaining;
    int currentAfter;
};

IntfPtr<IPmDataSetEnumeratorFactory> CreateWalk(const WalkCase &walkCase, DataSet *dataSet,
                                                const IntfPtr<IPmBookmarkList> &list)
{
    // Walk::All wraps a plain enumerator in a factory, while Filter and Rows use creators that
    // already return factories. Rows breaks out of the switch to reach the final return.
    switch (walkCase.walk) {
    case Walk::All:
        return new TPmDataSetEnumeratorFactory(DataSetEnumeratorCreate(dataSet));
    case Walk::Filter:
        return DataSetFilterEnumeratorCreate(dataSet, walkCase.walkFilter);
    case Walk::Rows:
        break;
    }
    // The list is null when the case has no selection list. useCurrentRecord decides whether an
    // empty selection stands for the current record.
    return DataSetRowsEnumeratorCreate(dataSet, list, walkCase.useCurrentRecord);
}

// False ends the loop early.
bool RunBody(Body body, DataSet &dataSet, int visits)
{
    // The Id is read before the body acts, so DeleteEven decides on the row being visited and not
    // on the row a delete moves to.
    const int id = CurrentId(dataSet);
    switch (body) {
    case Body::Read:
        return true;
    case Body::DeleteEach:
        dataSet.Delete();
        return true;
    case Body::DeleteEven:
        if (id % 2 == 0)
            dataSet.Delete();
        return true;
    case Body::LeaveFilter:
        DataSetFieldSetValue(&dataSet, dataSet.FieldByName(QStringLiteral("Grp")), 2);
        return true;
    case Body::BreakAfterTwo:
        // visits already counts this row, so the first row returns true and the second returns
        // false: over Ids 1..5 the visited text is "1 2".
        return visits < 2;
    }
    return true;
}

class WalkTest : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(WalkTest, VisitsTheRowsAndPutsTheDataSetBack)
{
    const WalkCase &walkCase = GetParam();
    auto table = MakeNumberedTable(walkCase.records);
    IntfPtr<TTestBookmarkList> list;
    // The selection is made before the prior deletions, so a selected Id that is deleted stays in
    // the list. RowsOfTheSelectionSkipDeletedOnes relies on this: it selects 2 3 5, deletes 3, and
    // visits "2 5".
    if (walkCase.withList) {
        list = new TTestBookmarkList(table.get());
        list->SelectIds(walkCase.selected);
    }
    for (int id : walkCase.deletedBefore) {
        GoToId(*table, id);
        table->Delete();
    }
    // The cursor is placed before any filter is set, so GoToId can reach every Id.
    if (walkCase.currentId)
        GoToId(*table, walkCase.currentId);
    // These are the dataset's own settings, which the walk must hand back. With "Grp=2" and
    // Filtered false, an All walk still visits 1..5. A Filter walk with an empty filter walks that
    // own text and visits "2 4".
    table->SetFilter(walkCase.ownFilter);
    table->SetFiltered(walkCase.ownFiltered);
    // The selection is remembered so that a Read walk can be shown to leave it as it found it.
    const QString selectedBefore = list ? list->SelectedIds() : QString();
    ControlNotices notices(*table);

    QStringList visited;
    int visits = 0;
    // begin and end come from the factory, and each item carries the dataset and a record number.
    for (const TDataSetItem &row : CreateWalk(walkCase, table.get(), list)) {
        ASSERT_EQ(row.Db, table.get());
        // At every step the item's RecNo must equal the dataset's own, including in selection
        // walks.
        ASSERT_EQ(row.RecNo, table->RecNo());
        visited.append(QString::number(CurrentId(*table)));
        // visits is incremented before the body runs, so the body sees a count that includes the
        // current row.
        if (!RunBody(walkCase.body, *table, ++visits))
            break;
    }

    EXPECT_EQ(visited.join(QLatin1Char(' ')), walkCase.visited);
    // These checks hold after a break as well as after a full walk, so restoring happens when the
    // enumerator finishes or is left early.
    EXPECT_FALSE(table->ControlsDisabled());
    EXPECT_LE(notices.Count(), 1) << "controls are told once, not per record";
    EXPECT_EQ(table->Filter(), walkCase.ownFilter);
    EXPECT_EQ(table->Filtered(), walkCase.ownFiltered);
    EXPECT_EQ(CurrentId(*table), walkCase.currentAfter);
    if (list && walkCase.body == Body::Read) {
        EXPECT_EQ(list->SelectedIds(), selectedBefore);
    }
    // Removing the filter lets IdsOf count every row left, whatever filter the case set.
    table->SetFiltered(false);
    EXPECT_EQ(IdsOf(*table), walkCase.remaining);
}

// Records 1..5 unless said otherwise; Grp is 1 for odd Ids and 2 for even ones.
const WalkCase WalkCases[] = {
    {"AllRecords", 5, 3, "", false, Walk::All, "", false, {}, {}, false, Body::Read, "1 2 3 4 5", "1 2 3 4 5", 3},
    {"AllRecordsIgnoreALeftoverFilterText", 5, 3, "Grp=2", false, Walk::All, "", false, {}, {}, false, Body::Read,
     "1 2 3 4 5", "1 2 3 4 5", 3},
    {"AllRecordsOfAFilteredDataSet", 5, 3, "Grp=1", true, Walk::All, "", false, {}, {}, false, Body::Read, "1 3 5",
     "1 2 3 4 5", 3},
    {"AllRecordsDeletingEach", 5, 3, "", false, Walk::All, "", false, {}, {}, false, Body::DeleteEach, "1 2 3 4 5", "",
     0},
    {"AllRecordsDeletingSome", 5, 3, "", false, Walk::All, "", false, {}, {}, false, Body::DeleteEven, "1 2 3 4 5",
     "1 3 5", 3},
    {"AllRecordsLeftEarly", 5, 4, "", false, Walk::All, "", false, {}, {}, false, Body::BreakAfterTwo, "1 2",
     "1 2 3 4 5", 4},
    {"AllRecordsOfAnEmptyDataSet", 0, 0, "", false, Walk::All, "", false, {}, {}, false, Body::Read, "", "", 0},
    {"Filter", 5, 2, "", false, Walk::Filter, "Grp=1", false, {}, {}, false, Body::Read, "1 3 5", "1 2 3 4 5", 2},
    {"FilterReplacesTheOwnOne", 5, 2, "Grp=2", true, Walk::Filter, "Grp=1", false, {}, {}, false, Body::Read, "1 3 5",
     "1 2 3 4 5", 2},
    {"EmptyFilterWalksTheOwnFilterText", 5, 1, "Grp=2", false, Walk::Filter, "", false, {}, {}, false, Body::Read,
     "2 4", "1 2 3 4 5", 1},
    {"FilterDeletingEach", 5, 2, "", false, Walk::Filter, "Grp=1", false, {}, {}, false, Body::DeleteEach, "1 3 5",
     "2 4", 2},
    {"FilterRecordsLeavingTheFilter", 5, 2, "", false, Walk::Filter, "Grp=1", false, {}, {}, false, Body::LeaveFilter,
     "1 3 5", "1 2 3 4 5", 2},
    {"FilterPassedByNone", 5, 2, "", false, Walk::Filter, "Grp=3", false, {}, {}, false, Body::Read, "", "1 2 3 4 5",
     2},
    {"RowsWithoutAList", 4, 2, "", false, Walk::Rows, "", false, {}, {}, true, Body::Read, "1 2 3 4", "1 2 3 4", 2},
    {"RowsOfTheSelection", 5, 1, "", false, Walk::Rows, "", true, {2, 4, 5}, {}, true, Body::Read, "2 4 5",
     "1 2 3 4 5", 1},
    {"RowsOfTheSelectionSkipDeletedOnes", 5, 1, "", false, Walk::Rows, "", true, {2, 3, 5}, {3}, true, Body::Read,
     "2 5", "1 2 4 5", 1},
    {"RowsOfTheSelectionDeletingEach", 5, 1, "", false, Walk::Rows, "", true, {2, 3, 5}, {}, true, Body::DeleteEach,
     "2 3 5", "1 4", 1},
    {"RowsOfAnEmptySelectionAreTheCurrentRecord", 5, 3, "", false, Walk::Rows, "", true, {}, {}, true, Body::Read, "3",
     "1 2 3 4 5", 3},
    {"RowsOfAnEmptySelectionWithoutTheCurrentRecord", 5, 3, "", false, Walk::Rows, "", true, {}, {}, false,
     Body::Read, "", "1 2 3 4 5", 3},
    {"RowsOfAnEmptySelectionOfAnEmptyDataSet", 0, 0, "", false, Walk::Rows, "", true, {}, {}, true, Body::Read, "", "",
     0},
};

// Each instance is named after its case, so a failure names the row of the table.
INSTANTIATE_TEST_SUITE_P(Walks, WalkTest, ::testing::ValuesIn(WalkCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WalkTest, AnExceptionInTheBodyStillPutsTheDataSetBack)
{
    auto table = MakeNumberedTable(5);
    // The Grp=1 walk replaces the own Grp=2 filter and is interrupted at Id 3. Afterwards the
    // cursor is back on 4, the filter text and Filtered flag are back, and controls are enabled,
    // so the restoring runs while the exception unwinds.
    GoToId(*table, 4);
    table->SetFilter(QStringLiteral("Grp=2"));
    try {
        for (const TDataSetItem &row : DataSetFilterEnumeratorCreate(table.get(), QStringLiteral("Grp=1"))) {
            if (row.Db->FieldByName(QStringLiteral("Id"))->AsInteger() == 3)
                throw Exception(QStringLiteral("przerwane"));
        }
        // Reached only if the loop ends without throwing.
        FAIL() << "the exception must reach the caller";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("przerwane"));
    }
    EXPECT_EQ(CurrentId(*table), 4);
    EXPECT_EQ(table->Filter(), QStringLiteral("Grp=2"));
    EXPECT_FALSE(table->Filtered());
    EXPECT_FALSE(table->ControlsDisabled());
}

TEST(WalkTest, AWalkThatCannotStartLeavesTheControlsEnabled)
{
    auto table = MakeNumberedTable(3);
    // With the table closed, creating the walk throws DatabaseError, and the controls must not be
    // left disabled by the failed start.
    table->Close();
    EXPECT_THROW(DataSetEnumeratorCreate(table.get()), DatabaseError);
    EXPECT_FALSE(table->ControlsDisabled());
}

TEST(WalkTest, ASelectionWalkGivesTheRealRecordNumbers)
{
    auto table = MakeNumberedTable(5);
    IntfPtr<TTestBookmarkList> list(new TTestBookmarkList(table.get()));
    list->SelectIds({2, 5});
    const IntfPtr<IPmDataSetEnumerator> walk =
        DataSetRowsEnumeratorCreate(table.get(), list, false)->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(walk->GetCurrent().RecNo, 2);
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(walk->GetCurrent().RecNo, 5);
    // Controls stay disabled while the walk is under way. The MoveNext that returns false enables
    // them and returns the cursor to Id 1, before the enumerator object is released.
    EXPECT_TRUE(table->ControlsDisabled());
    EXPECT_FALSE(walk->MoveNext());
    EXPECT_FALSE(table->ControlsDisabled()) << "the walk's end enables the controls before the enumerator goes";
    EXPECT_EQ(CurrentId(*table), 1);
}

// ---------------------------------------------------------------- record-position store

// The store as callers get it: created by its interface.
class StoreTest : public ::testing::Test
{
protected:
    // The store is made through the interface factory and gets its dataset through
    // IPmDataSetSource, so that interface must be supported.
    StoreTest() : table(MakeNumberedTable(5)), store(FactoryCreateInterface<IPmDataSetCurrRecStore>())
    {
        IntfPtr<IPmDataSetSource> source;
        EXPECT_TRUE(Supports(store, source));
        source->SetDataSet(table.get());
    }

    // Reads the mode from the concrete class, because the interface used here does not expose it.
    TMoveToRec MoveMode() const { return dynamic_cast<TPmDataSetStoreCurrRec *>(store.get())->MoveMode(); }

    std::unique_ptr<MemTable> table;
    IntfPtr<IPmDataSetCurrRecStore> store;
};

TEST_F(StoreTest, AnOrdinalIsFoundFromTheFirstRecordWhileEnoughRecordsRemain)
{
    GoToId(*table, 5);
    // mtNumber saves the record's ordinal: Id 5 is the fifth record.
    store->SaveCurRec(mtNumber, QString());
    table->First();
    EXPECT_TRUE(store->RestoreCurRec(false));
    EXPECT_EQ(CurrentId(*table), 5);

    for (int id : {1, 2})
        DataSetDeleteByFilter(table.get(), QStringLiteral("Id=%1").arg(id));
    table->First();
    EXPECT_FALSE(store->RestoreCurRec(true));
    EXPECT_EQ(MoveMode(), mtNone);
}

TEST_F(StoreTest, KeyValuesFindTheRecordAgainAfterItMoved)
{
    GoToId(*table, 3);
    // mtName with no field names saves the current key values. The key still finds Id 3 after the
    // index reverses the order, and with the argument false the mode stays mtName.
    store->SaveCurRec(mtName, QString());
    table->SetIndexFieldNames(QStringLiteral("Id:D"));
    table->First();
    EXPECT_TRUE(store->RestoreCurRec(false));
    EXPECT_EQ(CurrentId(*table), 3);
    EXPECT_EQ(MoveMode(), mtName) << "kept without clearMove";

    table->Delete();
    table->First();
    EXPECT_FALSE(store->RestoreCurRec(false)) << "a record that is gone is no error";
}

TEST_F(StoreTest, WithoutKeyFieldsNamingFailsAndKeepsWhatWasSaved)
{
    GoToId(*table, 2);
    // A save naming its field succeeds first. Then every field gets pfInUpdate alone, so a save
    // that has to find key fields for itself finds none and throws PmException. The first save
    // survives: the mode is still mtName and restoring returns to Id 2.
    store->SaveCurRec(mtName, QStringLiteral("Name"));
    for (Field *field : table->Fields())
        field->SetProviderFlags(pfInUpdate);
    GoToId(*table, 4);
    try {
        store->SaveCurRec(mtName, QString());
        FAIL() << "expected the missing-key error";
    } catch (const PmException &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Brak nazw pól z kluczami"));
    }
    EXPECT_EQ(MoveMode(), mtName);
    EXPECT_TRUE(store->RestoreCurRec(false));
    EXPECT_EQ(CurrentId(*table), 2);
}

struct NextRecCase
{
    const char *name;
    int records;
    int currentId;
    // The record the store finds after the current one is deleted; 0: the
    // store kept what it held before (record 1 here).
    int savedId;
};

class NextRecTest : public ::testing::TestWithParam<NextRecCase>
{
};

TEST_P(NextRecTest, RemembersTheRecordToShowAfterADelete)
{
    const NextRecCase &nextCase = GetParam();
    auto table = MakeNumberedTable(nextCase.records);
    IntfPtr<TPmDataSetStoreCurrRec> store(new TPmDataSetStoreCurrRec);
    store->SetDataSet(table.get());
    // The store first holds record 1 by its Id, so a case that saves nothing new restores record
    // 1.
    store->SaveCurRec(mtName, QStringLiteral("Id"));
    GoToId(*table, nextCase.currentId);
    ControlNotices notices(*table);

    // SaveNextRecId records which record to show once the current one is deleted. It leaves the
    // cursor where it was and the controls enabled.
    store->SaveNextRecId(QStringLiteral("Id"));

    EXPECT_EQ(CurrentId(*table), nextCase.currentId);
    EXPECT_FALSE(table->ControlsDisabled());
    // The controls are told once when a neighbour was saved. For the only record nothing is looked
    // up and nothing is told.
    EXPECT_EQ(notices.Count(), nextCase.savedId ? 1 : 0);
    if (nextCase.savedId)
        table->Delete();
    // The argument true restores the saved record and also clears the move mode.
    ASSERT_TRUE(store->RestoreCurRec(true));
    EXPECT_EQ(CurrentId(*table), nextCase.savedId ? nextCase.savedId : 1);
}

// With five records, deleting Id 3 leaves 4 to show and deleting Id 1 leaves 2. The last record,
// 5, falls back to the prior one, 4. A lone record saves nothing, so record 1 comes back.
const NextRecCase NextRecCases[] = {
    {"MiddleRecordGivesTheNextOne", 5, 3, 4},
    {"FirstRecordGivesTheNextOne", 5, 1, 2},
    {"LastRecordGivesThePriorOne", 5, 5, 4},
    {"OnlyRecordSavesNothing", 1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Store, NextRecTest, ::testing::ValuesIn(NextRecCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- dataset routines

struct DeleteByFilterCase
{
    const char *name;
    QString ownFilter;
    bool ownFiltered;
    int currentId;
    QString filter;
    QString remaining;
    int currentAfter;
};

class DeleteByFilterTest : public ::testing::TestWithParam<DeleteByFilterCase>
{
};

TEST_P(DeleteByFilterTest, DeletesThePassingRecordsAndRestoresTheFilter)
{
    const DeleteByFilterCase &deleteCase = GetParam();
    auto table = MakeNumberedTable(6);
    // The cursor is placed before the own filter is applied, so any Id can be reached.
    GoToId(*table, deleteCase.currentId);
    table->SetFilter(deleteCase.ownFilter);
    table->SetFiltered(deleteCase.ownFiltered);

    // Every record passing the given filter is deleted, whatever the own filter allows. The own
    // filter settings and the cursor are then put back.
    DataSetDeleteByFilter(table.get(), deleteCase.filter);

    EXPECT_EQ(table->Filter(), deleteCase.ownFilter);
    EXPECT_EQ(table->Filtered(), deleteCase.ownFiltered);
    EXPECT_FALSE(table->ControlsDisabled());
    EXPECT_EQ(CurrentId(*table), deleteCase.currentAfter);
    table->SetFiltered(false);
    EXPECT_EQ(IdsOf(*table), deleteCase.remaining);
}

// Six records, with Grp 1 on odd Ids. "Grp=1" leaves "2 4 6" even under an own filter of "Id>2",
// which would have hidden Id 1. A deleted current record 3 leaves Id 2 current. An empty filter
// deletes every record and leaves no current Id.
const DeleteByFilterCase DeleteByFilterCases[] = {
    {"PassingRecords", "", false, 4, "Grp=1", "2 4 6", 4},
    {"UnderAnotherFilter", "Id>2", true, 4, "Grp=1", "2 4 6", 4},
    {"TheCurrentRecordToo", "", false, 3, "Grp=1", "2 4 6", 2},
    {"NoneMatching", "", false, 4, "Id>10", "1 2 3 4 5 6", 4},
    {"EmptyFilterDeletesEveryRecord", "Grp=1", true, 4, "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Routines, DeleteByFilterTest, ::testing::ValuesIn(DeleteByFilterCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DeleteByFilterTest, AFailedDeleteRestoresTheFilterAndControls)
{
    auto table = MakeNumberedTable(5);
    table->SetFilter(QStringLiteral("Grp=2"));
    int deletes = 0;
    // The second delete is refused. Record 1 is already gone and record 3 is the one refused, so
    // "2 3 4 5" remain. The filter text, the Filtered flag and the controls are still restored
    // while the error reaches the caller.
    table->BeforeDelete = [&deletes](DataSet &) {
        if (++deletes == 2)
            throw DatabaseError(QStringLiteral("odmowa"));
    };
    EXPECT_THROW(DataSetDeleteByFilter(table.get(), QStringLiteral("Grp=1")), DatabaseError);
    EXPECT_EQ(table->Filter(), QStringLiteral("Grp=2"));
    EXPECT_FALSE(table->Filtered());
    EXPECT_FALSE(table->ControlsDisabled());
    EXPECT_EQ(IdsOf(*table), QStringLiteral("2 3 4 5"));
}

TEST(DataSetRoutinesTest, KeyFieldNamesInFieldOrder)
{
    auto table = MakeNumberedTable(1);
    // Key field names are joined with ';' in field order. Giving both key fields pfInUpdate alone
    // leaves no key fields, so the result is an empty string.
    EXPECT_EQ(DataSetKeyFieldNames(table.get()), QStringLiteral("Id;Nr"));
    TStringList list;
    DataSetKeyFieldsList(table.get(), &list);
    EXPECT_EQ(list.ToStringList(), QStringList({QStringLiteral("Id"), QStringLiteral("Nr")}));
    table->FieldByName(QStringLiteral("Id"))->SetProviderFlags(pfInUpdate);
    table->FieldByName(QStringLiteral("Nr"))->SetProviderFlags(pfInUpdate);
    EXPECT_EQ(DataSetKeyFieldNames(table.get()), QString());
}

TEST(DataSetRoutinesTest, CopyFieldValuesByNameAndByMapping)
{
    auto source = MakeNumberedTable(3);
    GoToId(*source, 2);
    auto dest = MakeNumberedTable(1);
    TStringList names;
    names.Add(QStringLiteral("Name"));
    // "Name" copies a field to the field of the same name. "Grp=Nr" fills the destination's Grp
    // from the source's Nr, so from source Id 2 Grp becomes 20. Id is not listed and stays 1.
    names.Add(QStringLiteral("Grp=Nr"));
    dest->Edit();
    DataSetCopyFieldValues(dest.get(), source.get(), &names);
    dest->Post();
    EXPECT_EQ(dest->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("N2"));
    EXPECT_EQ(dest->FieldByName(QStringLiteral("Grp"))->AsInteger(), 20);
    EXPECT_EQ(dest->FieldByName(QStringLiteral("Id"))->AsInteger(), 1);

    names.Add(QStringLiteral("Brak"));
    dest->Edit();
    // An unknown field name throws DatabaseError, and Cancel then drops the open edit.
    EXPECT_THROW(DataSetCopyFieldValues(dest.get(), source.get(), &names), DatabaseError);
    dest->Cancel();
}

TEST(DataSetRoutinesTest, SetValueCancelsAFailedEdit)
{
    auto table = MakeNumberedTable(2);
    Field *name = table->FieldByName(QStringLiteral("Name"));
    // SetValue opens the edit, sets the value and posts it, leaving the dataset in browse state.
    DataSetFieldSetValue(table.get(), name, QStringLiteral("Nowa"));
    EXPECT_EQ(name->AsString(), QStringLiteral("Nowa"));
    EXPECT_EQ(table->State(), dsBrowse);

    table->BeforePost = [](DataSet &) { throw DatabaseError(QStringLiteral("odmowa")); };
    // When the post fails, the edit is cancelled, the dataset is back in browse state with the old
    // value, and the error still reaches the caller.
    EXPECT_THROW(DataSetFieldSetValue(table.get(), name, QStringLiteral("Inna")), DatabaseError);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(name->AsString(), QStringLiteral("Nowa"));
}

TEST(DataSetRoutinesTest, EditStateRoutines)
{
    auto table = MakeNumberedTable(2);
    Field *name = table->FieldByName(QStringLiteral("Name"));
    EXPECT_FALSE(DataSetIsEditing(table.get()));
    // In browse state both calls do nothing.
    DataSetPostIfEdit(table.get());
    DataSetCancelIfEdit(table.get());
    EXPECT_EQ(table->State(), dsBrowse);

    table->Edit();
    name->SetAsString(QStringLiteral("Zmieniona"));
    EXPECT_TRUE(DataSetIsEditing(table.get()));
    // Cancel puts back the stored value "N1".
    DataSetCancelIfEdit(table.get());
    EXPECT_EQ(name->AsString(), QStringLiteral("N1"));

    table->Append();
    table->FieldByName(QStringLiteral("Id"))->SetAsInteger(9);
    // The appended record is posted and appears in order after the others.
    DataSetPostIfEdit(table.get());
    EXPECT_EQ(IdsOf(*table), QStringLiteral("1 2 9"));

    table->DisableControls();
    // Refreshing does not undo a DisableControls made by the caller; only the caller's
    // EnableControls does.
    DataSetRefreshControlsDisabled(table.get());
    EXPECT_TRUE(table->ControlsDisabled()) << "the caller's own disabling stays";
    table->EnableControls();
    EXPECT_FALSE(table->ControlsDisabled());
}

TEST(DataSetRoutinesTest, FieldsFromDefinitionsRequiredFlagsAndFieldReadings)
{
    MemTable table;
    table.GetFieldDefs().Add(QStringLiteral("Aktywny"), ftInteger, 0, true);
    table.GetFieldDefs().Add(QStringLiteral("Data"), ftDateTime, 0, true);
    table.CreateField(QStringLiteral("Aktywny"), ftInteger);
    // Only "Data" lacked a field, so one field is created, after the existing one, and it takes
    // Required from its definition.
    DataSetFieldsCreateMissing(&table);
    ASSERT_EQ(table.FieldCount(), 2);
    EXPECT_EQ(table.Fields().at(1)->FieldName(), QStringLiteral("Data"));
    EXPECT_TRUE(table.Fields().at(1)->Required());
    DataSetFieldsRequiredClear(&table);
    EXPECT_FALSE(table.Fields().at(1)->Required());

    table.CreateDataSet();
    const struct
    {
        int flag;
        bool expected;
    } flags[] = {{1, true}, {5, true}, {0, false}, {-1, false}};
    for (const auto &flag : flags) {
        table.Append();
        table.FieldByName(QStringLiteral("Aktywny"))->SetAsInteger(flag.flag);
        table.FieldByName(QStringLiteral("Data"))->SetAsDateTime(TDateTime(45000.75));
        table.Post();
        EXPECT_EQ(FieldIntegerAsBoolean(table.FieldByName(QStringLiteral("Aktywny"))), flag.expected) << flag.flag;
    }
    // FieldDateOnly drops the time of day: 45000.75 becomes 45000.0.
    EXPECT_EQ(FieldDateOnly(table.FieldByName(QStringLiteral("Data"))).Value, 45000.0);
}

} // namespace
