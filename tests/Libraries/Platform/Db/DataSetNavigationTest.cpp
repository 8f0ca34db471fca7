/*
 * Tests how a DataSet moves its cursor, sets Bof and Eof, filters, searches, sorts and keeps
 * bookmarks, mostly on the five-person table from MakePeople(FivePeople()). The tests' own
 * expectations show what that table holds: Ids 1 to 5 in insertion order (Anna, Bożena, Cezary,
 * Dorota, Edward), Anna and Cezary in Kraków, Bożena and Edward in Łódź, and Amounts of 100, 250,
 * 100, 75 and 300. Because each Id equals its record's position in insertion order, checks of
 * RecNo can be cross-checked against the Id field. Parameterised suites read their cases from
 * constant tables, and each case builds a fresh table.
 */
#include "DbTestSupport.h"

#include "Db/BookmarkList.h"
#include "Db/DbTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One cursor move and where it must leave the cursor; the fields after action are the expected
// outcome.
struct MoveCase
{
    const char *name;
    // Runs the move and returns the value compared with moved: MoveBy's own result, or a probe
    // value the case chooses.
    std::function<int(DataSet &)> action;
    int moved;
    int recNo;
    bool bof;
    bool eof;
};

// Worked example for MoveByPastTheEnd: from record 1, MoveBy(10) can only advance 4 records, so it
// returns 4, stops on record 5 and sets Eof. MoveByPastTheStart mirrors this from record 5 and
// returns -4.
const MoveCase MoveCases[] = {
    {"OpenIsAtBof", [](DataSet &) { return 0; }, 0, 1, true, false},
    {"Next", [](DataSet &ds) { ds.Next(); return 0; }, 0, 2, false, false},
    {"LastSetsEof", [](DataSet &ds) { ds.Last(); return 0; }, 0, 5, false, true},
    {"MoveByWithin", [](DataSet &ds) { return ds.MoveBy(3); }, 3, 4, false, false},
    {"MoveByPastTheEnd", [](DataSet &ds) { return ds.MoveBy(10); }, 4, 5, false, true},
    {"MoveByPastTheStart", [](DataSet &ds) { ds.Last(); return ds.MoveBy(-10); }, -4, 1, true, false},
    {"NextOnTheLastRecordReachedByBookmark",
     [](DataSet &ds) {
         // Returns 1 if GotoBookmark left Eof set. The expected 0 shows that jumping to the last
         // record clears Eof, so only the following Next sets it.
         ds.Last();
         const TBookmark last = ds.GetBookmark();
         ds.First();
         ds.GotoBookmark(last);
         const bool eofAfterGoto = ds.Eof();
         ds.Next();
         return eofAfterGoto ? 1 : 0;
     },
     0, 5, false, true},
    {"SetRecNo", [](DataSet &ds) { ds.SetRecNo(3); return 0; }, 0, 3, false, false},
    {"PriorBackToTheFirst", [](DataSet &ds) { ds.Next(); ds.Prior(); return ds.MoveBy(-1); }, 0, 1, true, false},
};

class Moves : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(Moves, SetBofAndEofWhereAMoveStopsAtAnEnd)
{
    const MoveCase &c = GetParam();
    auto table = MakePeople(FivePeople());
    EXPECT_EQ(c.action(*table), c.moved);
    EXPECT_EQ(table->RecNo(), c.recNo);
    EXPECT_EQ(table->Bof(), c.bof);
    EXPECT_EQ(table->Eof(), c.eof);
    // Ids equal positions here, so this checks that the field buffer follows the cursor and not
    // just the counter.
    EXPECT_EQ(table->FieldByName(QStringLiteral("Id"))->AsInteger(), c.recNo);
}

// The case name becomes the test name, so each name must be a unique valid identifier.
INSTANTIATE_TEST_SUITE_P(DataSet, Moves, ::testing::ValuesIn(MoveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetNavigation, WalkingVisitsEveryRecordOnceAndStopsAtEof)
{
    auto table = MakePeople(FivePeople());
    QStringList visited;
    // Standard First/Next/Eof walk; if Eof were not set on the last Next, this would loop past the
    // end.
    for (table->First(); !table->Eof(); table->Next())
        visited.append(table->FieldByName(QStringLiteral("Name"))->AsString());
    EXPECT_EQ(visited, names(*table));
    EXPECT_EQ(visited.size(), 5);
}

TEST(DataSetNavigation, RecNoAndRecordCountFollowTheFilter)
{
    auto table = MakePeople(FivePeople());
    table->SetFilter(QStringLiteral("City='Łódź'"));
    // Filter text has no effect until SetFiltered(true).
    EXPECT_EQ(table->RecordCount(), 5) << "the text alone filters nothing";
    table->SetFiltered(true);
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(names(*table), QStringList({QStringLiteral("Bożena"), QStringLiteral("Edward")}));
    // RecNo and RecordCount count only visible records: Edward is Id 5 but the 2nd visible record,
    // and RecNo 1 is Bożena (Id 2).
    table->Last();
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Id"))->AsInteger(), 5);
    table->SetRecNo(1);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Id"))->AsInteger(), 2);
    // A record edited out of the filter leaves the cursor's records.
    table->Edit();
    table->FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Poznań"));
    table->Post();
    // Bożena, now in Poznań, no longer passes the filter, so the cursor moves on to Edward, the
    // only record left.
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->RecNo(), 1);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Id"))->AsInteger(), 5);
    // Turning the filter off keeps the current record; only its RecNo basis changes.
    table->SetFiltered(false);
    EXPECT_EQ(table->RecordCount(), 5);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Id"))->AsInteger(), 5) << "the current record stays";
}

TEST(DataSetNavigation, OnFilterRecordSeesEachRecordInFilterState)
{
    auto table = MakePeople(FivePeople());
    QList<TDataSetState> states;
    // Called once for each of the five records while filtering. Accepting Amount >= 100 drops only
    // Dorota (75).
    table->OnFilterRecord = [&states](DataSet &ds, bool &accept) {
        states.append(ds.State());
        accept = ds.FieldByName(QStringLiteral("Amount"))->AsCurrency() >= Currency(100);
    };
    table->SetFiltered(true);
    EXPECT_EQ(names(*table), QStringList({QStringLiteral("Anna"), QStringLiteral("Bożena"), QStringLiteral("Cezary"),
                                          QStringLiteral("Edward")}));
    EXPECT_EQ(states.size(), 5);
    EXPECT_TRUE(std::all_of(states.begin(), states.end(), [](TDataSetState s) { return s == dsFilter; }));
    // The dsFilter state lasts only during the callback.
    EXPECT_EQ(table->State(), dsBrowse);
}

// FindFirst/FindNext/FindLast/FindPrior apply the filter text even while Filtered is off, without
// narrowing RecordCount. The Kraków matches are records 1 and 3.
TEST(DataSetNavigation, FindWalksTheFilterTextAlsoWhenFilteredIsOff)
{
    auto table = MakePeople(FivePeople());
    table->SetFilter(QStringLiteral("City='Kraków'"));
    ASSERT_TRUE(table->FindFirst());
    EXPECT_EQ(table->RecNo(), 1);
    ASSERT_TRUE(table->FindNext());
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_FALSE(table->FindNext());
    EXPECT_FALSE(table->Found());
    // After a failed FindNext, Found() is false and the cursor is not moved.
    EXPECT_EQ(table->RecNo(), 3) << "a failed search does not move";
    ASSERT_TRUE(table->FindLast());
    EXPECT_EQ(table->RecNo(), 3);
    ASSERT_TRUE(table->FindPrior());
    EXPECT_EQ(table->RecNo(), 1);
    EXPECT_EQ(table->RecordCount(), 5);
}

TEST(DataSetNavigation, LocateAndFindNextWorkInsideAFilter)
{
    auto table = MakePeople(FivePeople());
    table->SetFilter(QStringLiteral("Amount>90"));
    table->SetFiltered(true);
    // Locate searches only the filtered records, so Dorota (Amount 75) cannot be found.
    EXPECT_FALSE(table->Locate(QStringLiteral("Name"), QStringLiteral("Dorota"))) << "filtered out";
    ASSERT_TRUE(table->Locate(QStringLiteral("City;Amount"), QList<Variant>{QStringLiteral("Kraków"), 100}));
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Anna"));
    // FindNext continues from Anna using the filter text "Amount>90", which reaches Bożena (RecNo
    // 2).
    ASSERT_TRUE(table->FindNext());
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bożena"));
    EXPECT_EQ(table->RecNo(), 2);
    // Changing the text while Filtered is on changes what FindFirst matches: only Bożena and
    // Edward are in Łódź with Amount above 90.
    table->SetFilter(QStringLiteral("Amount>90 and City='Łódź'"));
    ASSERT_TRUE(table->FindFirst());
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bożena"));
    ASSERT_TRUE(table->FindNext());
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Edward"));
}

// One Locate call and the record it must land on; fields is a ';'-separated list matched
// one-to-one against values.
struct LocateCase
{
    const char *name;
    const char *fields;
    QList<Variant> values;
    TLocateOptions options;
    int recNo; // 0: not found
};

// Each test first appends record 6 (Nowy) without City or Amount, so NullMatchesNull finds it. Its
// RecNo 6 shows that no earlier record has a null City. TextAgainstNumber shows that text "4"
// matches integer Id 4.
const LocateCase LocateCases[] = {
    {"OneField", "Id", {3}, {}, 3},
    {"TextAgainstNumber", "Id", {QStringLiteral("4")}, {}, 4},
    {"TwoFields", "City;Amount", {QStringLiteral("Łódź"), 300}, {}, 5},
    {"TwoFieldsNoMatch", "City;Amount", {QStringLiteral("Łódź"), 100}, {}, 0},
    {"CaseMatters", "Name", {QStringLiteral("bożena")}, {}, 0},
    {"CaseInsensitive", "Name", {QStringLiteral("BOŻENA")}, loCaseInsensitive, 2},
    {"PartialKey", "Name", {QStringLiteral("Ce")}, loPartialKey, 3},
    {"PartialAndCase", "City", {QStringLiteral("łó")}, TLocateOptions(loPartialKey) | loCaseInsensitive, 2},
    {"NullMatchesNull", "City", {Variant::Null()}, {}, 6},
    {"NullIsNotEmptyText", "Name", {QString()}, {}, 0},
};

class Locating : public ::testing::TestWithParam<LocateCase>
{
};

TEST_P(Locating, FindsTheFirstMatchingRecord)
{
    const LocateCase &c = GetParam();
    auto table = MakePeople(FivePeople());
    table->Append();
    table->FieldByName(QStringLiteral("Id"))->SetAsInteger(6);
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Nowy"));
    table->Post();
    // Start on record 2 so that a miss is visibly a cursor that did not move.
    table->SetRecNo(2);
    EXPECT_EQ(table->Locate(QString::fromLatin1(c.fields), c.values, c.options), c.recNo != 0);
    EXPECT_EQ(table->RecNo(), c.recNo != 0 ? c.recNo : 2);
    // Lookup takes no options: it matches exactly and does not move.
    const Variant looked = table->Lookup(QString::fromLatin1(c.fields), c.values, QStringLiteral("Id"));
    // Lookup never takes options, so every case with options expects no match (0), even where
    // Locate found one.
    EXPECT_EQ(looked.IsNull() ? 0 : looked.ToInt(), c.options ? 0 : c.recNo);
    EXPECT_EQ(table->RecNo(), c.recNo != 0 ? c.recNo : 2);
}

INSTANTIATE_TEST_SUITE_P(DataSet, Locating, ::testing::ValuesIn(LocateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetNavigation, LocateWithMismatchedKeysIsAnError)
{
    auto table = MakePeople(FivePeople());
    // Two key fields with one value, and an unknown field name, each throw rather than returning
    // false.
    EXPECT_THROW(table->Locate(QStringLiteral("City;Amount"), QStringLiteral("Łódź")), DatabaseError);
    EXPECT_THROW(table->Locate(QStringLiteral("Wiek"), 3), DatabaseError);
}

// IndexFieldNames text uses ';' between fields and ':D' for a descending field.
struct SortCase
{
    const char *name;
    const char *index;
    QStringList order;
};

// In SecondKeyDescending the Kraków pair (Anna, Cezary) is ordered by Amount descending. Both have
// 100, so insertion order holds. The Łódź pair is Edward (300) before Bożena (250).
const SortCase SortCases[] = {
    {"NoIndexKeepsInsertionOrder", "", {"Anna", "Bożena", "Cezary", "Dorota", "Edward"}},
    {"Descending", "Id:D", {"Edward", "Dorota", "Cezary", "Bożena", "Anna"}},
    // Equal keys keep the order in which the records were added.
    {"EqualKeysStable", "Amount", {"Dorota", "Anna", "Cezary", "Bożena", "Edward"}},
    {"SecondKeyDescending", "City;Amount:D", {"Dorota", "Anna", "Cezary", "Edward", "Bożena"}},
    {"TwoKeysBothDescending", "City:D;Name:D", {"Edward", "Bożena", "Cezary", "Anna", "Dorota"}},
};

class Sorting : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(Sorting, OrdersTheRecordsByIndexFieldNames)
{
    const SortCase &c = GetParam();
    auto table = MakePeople(FivePeople());
    table->SetIndexFieldNames(QString::fromLatin1(c.index));
    EXPECT_EQ(names(*table), c.order);
}

INSTANTIATE_TEST_SUITE_P(DataSet, Sorting, ::testing::ValuesIn(SortCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetNavigation, TheDefaultOrderHoldsWhileNoIndexFieldNamesAreSet)
{
    auto table = MakePeople(FivePeople());
    // The default order applies only while IndexFieldNames is empty. An explicit index overrides
    // it, and clearing the index restores it.
    table->SetDefaultIndexFieldNames(QStringLiteral("Id:D"));
    EXPECT_EQ(names(*table), QStringList({"Edward", "Dorota", "Cezary", "Bożena", "Anna"}));
    table->SetIndexFieldNames(QStringLiteral("Amount"));
    EXPECT_EQ(names(*table), QStringList({"Dorota", "Anna", "Cezary", "Bożena", "Edward"}));
    table->SetIndexFieldNames(QString());
    EXPECT_EQ(names(*table), QStringList({"Edward", "Dorota", "Cezary", "Bożena", "Anna"})) << "its own order comes back";
    // An invalid default is refused and the previous default is kept.
    EXPECT_THROW(table->SetDefaultIndexFieldNames(QStringLiteral("Wiek")), DatabaseError);
    EXPECT_EQ(table->DefaultIndexFieldNames(), QStringLiteral("Id:D"));
}

// Name sorting follows Polish letter order and ignores case: Ć follows C, Ł follows L, and
// lowercase zenon sorts among the Z words, before Ż.
TEST(DataSetNavigation, TextSortsInPolishAlphabetOrder)
{
    std::vector<Person> people;
    const QStringList given = {QStringLiteral("Żaneta"), QStringLiteral("Mateusz"), QStringLiteral("Łukasz"),
                               QStringLiteral("zenon"), QStringLiteral("Lucyna"), QStringLiteral("Ćwik"),
                               QStringLiteral("Cyprian")};
    for (int i = 0; i < given.size(); ++i)
        people.push_back({i + 1, given[i], QString(), Currency()});
    auto table = MakePeople(people);
    table->SetIndexFieldNames(QStringLiteral("Name"));
    EXPECT_EQ(names(*table), QStringList({QStringLiteral("Cyprian"), QStringLiteral("Ćwik"), QStringLiteral("Lucyna"),
                                          QStringLiteral("Łukasz"), QStringLiteral("Mateusz"), QStringLiteral("zenon"),
                                          QStringLiteral("Żaneta")}));
}

TEST(DataSetNavigation, SortedTablePlacesPostedRecordsAndKeepsTheCursorOnThem)
{
    auto table = MakePeople(FivePeople());
    table->SetIndexFieldNames(QStringLiteral("Name:D"));
    AppendPerson(*table, {6, QStringLiteral("Celina"), QStringLiteral("Gdańsk"), Currency(1)});
    // In Name:D order (Edward, Dorota, Cezary, Celina, Bożena, Anna), the new record lands 4th and
    // the cursor stays on it.
    EXPECT_EQ(table->RecNo(), 4);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Celina"));
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Zofia"));
    // Renaming to Zofia re-sorts the record to the top, and the cursor moves with it to RecNo 1.
    table->Post();
    EXPECT_EQ(table->RecNo(), 1);
    EXPECT_EQ(names(*table).first(), QStringLiteral("Zofia"));
}

TEST(DataSetNavigation, UnknownOrCalculatedIndexFieldIsRefusedAndTheOrderKept)
{
    auto table = MakePeople(FivePeople());
    table->SetIndexFieldNames(QStringLiteral("Id:D"));
    // A refused name leaves the earlier index and its order in force.
    EXPECT_THROW(table->SetIndexFieldNames(QStringLiteral("Wiek")), DatabaseError);
    EXPECT_EQ(table->IndexFieldNames(), QStringLiteral("Id:D"));
    EXPECT_EQ(names(*table).first(), QStringLiteral("Edward"));
}

TEST(DataSetNavigation, BookmarksSurviveDeletesAndResorts)
{
    auto table = MakePeople(FivePeople());
    table->SetRecNo(4);
    const TBookmark dorota = table->GetBookmark();
    table->SetRecNo(2);
    const TBookmark bozena = table->GetBookmark();
    table->First();
    const TBookmark anna = table->GetBookmark();

    // Deletes Anna, the current record after First, which invalidates her bookmark.
    table->Delete();
    EXPECT_FALSE(table->BookmarkValid(anna));
    EXPECT_THROW(table->GotoBookmark(anna), DatabaseError);
    table->GotoBookmark(dorota);
    // With Anna gone, Dorota moves up from 4 to 3.
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Dorota"));
    // CompareBookmarks follows the current order: ascending by insertion, Bożena precedes Dorota.
    EXPECT_LT(table->CompareBookmarks(bozena, dorota), 0);

    table->SetIndexFieldNames(QStringLiteral("Name:D"));
    // The Name:D order is Edward, Dorota, Cezary, Bożena, so the cursor stays on Dorota, now at 2,
    // and Bożena falls to 4.
    EXPECT_EQ(table->RecNo(), 2) << "the cursor stays on the same record";
    EXPECT_GT(table->CompareBookmarks(bozena, dorota), 0);
    table->First();
    table->GotoBookmark(bozena);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bożena"));
    EXPECT_EQ(table->RecNo(), 4);
    EXPECT_EQ(table->CompareBookmarks(bozena, bozena), 0);
    // An empty bookmark compares before a valid one; an unrecognised bookmark is invalid.
    EXPECT_LT(table->CompareBookmarks(TBookmark(), bozena), 0);
    EXPECT_FALSE(table->BookmarkValid(TBookmark("xyz")));
}

TEST(DataSetNavigation, FilteredOutRecordHasNoValidBookmarkUntilShownAgain)
{
    auto table = MakePeople(FivePeople());
    table->SetRecNo(4);
    const TBookmark dorota = table->GetBookmark();
    table->SetFilter(QStringLiteral("City='Kraków'"));
    table->SetFiltered(true);
    // A bookmark is invalid while its record is filtered out and becomes valid again once the
    // filter is lifted.
    EXPECT_FALSE(table->BookmarkValid(dorota));
    table->SetFiltered(false);
    EXPECT_TRUE(table->BookmarkValid(dorota));
}

TEST(DataSetNavigation, BookmarkListKeepsTheDataSetOrderAndSkipsNothingUntilRefresh)
{
    auto table = MakePeople(FivePeople());
    BookmarkList selection(table.get());
    // Rows are selected out of order (4, 1, 3), but the list reports them in dataset order.
    for (int recNo : {4, 1, 3}) {
        table->SetRecNo(recNo);
        selection.SetCurrentRowSelected(true);
    }
    auto selectedIds = [&]() {
        QList<int> ids;
        for (int i = 0; i < selection.Count(); ++i) {
            // Skips bookmarks that no longer resolve, which the list keeps until Refresh.
            if (table->BookmarkValid(selection.Items(i))) {
                table->GotoBookmark(selection.Items(i));
                ids.append(table->FieldByName(QStringLiteral("Id"))->AsInteger());
            }
        }
        return ids;
    };
    EXPECT_EQ(selectedIds(), QList<int>({1, 3, 4}));
    table->SetIndexFieldNames(QStringLiteral("Id:D"));
    // Re-sorting by Id:D re-sorts the list as well.
    EXPECT_EQ(selectedIds(), QList<int>({4, 3, 1}));
    ASSERT_TRUE(table->Locate(QStringLiteral("Id"), 3));
    EXPECT_TRUE(selection.CurrentRowSelected());
    // Deletes Id 3; the bookmark list still counts it.
    table->Delete();
    EXPECT_EQ(selection.Count(), 3) << "the gone record's bookmark stays until Refresh";
    selection.Refresh();
    EXPECT_EQ(selection.Count(), 2);
    // Selects all four remaining rows. First in Id:D order is Id 5, so deselecting it leaves 4, 2,
    // 1.
    selection.SelectAll();
    EXPECT_EQ(selection.Count(), 4);
    table->First();
    selection.SetCurrentRowSelected(false);
    EXPECT_EQ(selectedIds(), QList<int>({4, 2, 1}));
}

} // namespace
