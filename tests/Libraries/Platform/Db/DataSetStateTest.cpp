/*
 * Tests the order in which a DataSet runs its event handlers, the state and position it ends in,
 * and how it recovers when a handler, a validation or a required-field check throws. EventLog,
 * built on a table, records handler names, and Take() returns them as a space-separated string
 * that each case compares exactly. A throwing handler must let the DatabaseError reach the caller
 * while leaving state, position, record count and stored values consistent. Field-level rules,
 * event slots looked up by name and missing-field errors are tested as well.
 */
#include "DbTestSupport.h"

#include "Db/DbTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One action with the handler sequence it must log, and the state and RecNo it must end in.
struct EventCase
{
    const char *name;
    std::function<void(DataSet &)> action;
    const char *events;
    TDataSetState state;
    int recNo;
};

void setName(DataSet &ds, const char *name)
{
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromUtf8(name));
}

// Moving past either end fires BeforeScroll with no AfterScroll. Next posts a modified edit but
// cancels an unmodified insert before scrolling. A second Edit while editing fires nothing, and a
// Locate miss fires nothing.
const EventCase EventCases[] = {
    {"Next", [](DataSet &ds) { ds.Next(); }, "BeforeScroll AfterScroll", dsBrowse, 2},
    {"NextOnLast", [](DataSet &ds) { ds.Last(); ds.Next(); }, "BeforeScroll AfterScroll BeforeScroll", dsBrowse, 5},
    {"PriorOnFirst", [](DataSet &ds) { ds.Prior(); }, "BeforeScroll", dsBrowse, 1},
    {"EditPost", [](DataSet &ds) { ds.Edit(); setName(ds, "X"); ds.Post(); },
     "BeforeEdit AfterEdit BeforePost AfterPost", dsBrowse, 1},
    {"EditCancel", [](DataSet &ds) { ds.Edit(); setName(ds, "X"); ds.Cancel(); },
     "BeforeEdit AfterEdit BeforeCancel AfterCancel", dsBrowse, 1},
    {"InsertPost", [](DataSet &ds) { ds.Insert(); setName(ds, "X"); ds.Post(); },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforePost AfterPost", dsBrowse, 1},
    {"AppendCancel", [](DataSet &ds) { ds.Append(); ds.Cancel(); },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel", dsBrowse, 5},
    {"ModifiedEditPostedByNext", [](DataSet &ds) { ds.Edit(); setName(ds, "X"); ds.Next(); },
     "BeforeEdit AfterEdit BeforePost AfterPost BeforeScroll AfterScroll", dsBrowse, 2},
    {"UnmodifiedInsertCancelledByNext", [](DataSet &ds) { ds.Insert(); ds.Next(); },
     "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel BeforeScroll AfterScroll",
     dsBrowse, 2},
    {"Delete", [](DataSet &ds) { ds.Delete(); },
     "BeforeDelete BeforeScroll AfterDelete AfterScroll", dsBrowse, 1},
    {"Refresh", [](DataSet &ds) { ds.Refresh(); }, "BeforeRefresh AfterRefresh", dsBrowse, 1},
    // A memory table keeps its records only while open.
    {"CloseOpen", [](DataSet &ds) { ds.Close(); ds.Open(); }, "BeforeClose AfterClose BeforeOpen AfterOpen", dsBrowse, 0},
    {"EditWhileEditing", [](DataSet &ds) { ds.Edit(); ds.Edit(); }, "BeforeEdit AfterEdit", dsEdit, 1},
    {"LocateMoves", [](DataSet &ds) { ds.Locate(QStringLiteral("Id"), 4); }, "BeforeScroll AfterScroll", dsBrowse, 4},
    {"LocateMissesQuietly", [](DataSet &ds) { ds.Locate(QStringLiteral("Id"), 40); }, "", dsBrowse, 1},
};

class EventOrder : public ::testing::TestWithParam<EventCase>
{
};

TEST_P(EventOrder, RunsHandlersInOrderAndEndsInState)
{
    const EventCase &c = GetParam();
    auto table = MakePeople(FivePeople());
    EventLog log(*table);
    c.action(*table);
    EXPECT_EQ(log.Take(), QString::fromLatin1(c.events));
    EXPECT_EQ(table->State(), c.state);
    EXPECT_EQ(table->RecNo(), c.recNo);
}

INSTANTIATE_TEST_SUITE_P(DataSet, EventOrder, ::testing::ValuesIn(EventCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetState, OpeningAnEmptyTableSkipsAfterScroll)
{
    // An empty table opens with both Bof and Eof set and RecNo 0, and no AfterScroll fires because
    // there is no record to scroll to.
    auto table = MakePeople({});
    table->Close();
    EventLog log(*table);
    table->Open();
    EXPECT_EQ(log.Take(), QStringLiteral("BeforeOpen AfterOpen"));
    EXPECT_TRUE(table->Bof());
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(table->RecNo(), 0);
}

TEST(DataSetState, EditOnAnEmptyTableStartsAnInsert)
{
    auto table = MakePeople({});
    // Edit on an empty table switches to inserting.
    table->Edit();
    EXPECT_EQ(table->State(), dsInsert);
}

TEST(DataSetState, RefusedPostKeepsTheEditAndTheStoredRecord)
{
    auto table = MakePeople(FivePeople());
    MemTable stored;
    // A clone over the same data shows what is actually stored, apart from the pending edit.
    stored.CloneCursor(*table);
    EventLog log(*table);
    table->BeforePost = [](DataSet &) { throw DatabaseError(QStringLiteral("odmowa")); };
    table->Edit();
    setName(*table, "Zmieniona");
    EXPECT_THROW(table->Post(), DatabaseError);
    // A refused post keeps the edit open and modified, and the stored record is unchanged until
    // Cancel discards the edit.
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_TRUE(table->Modified());
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Zmieniona"));
    EXPECT_EQ(stored.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Anna"));
    table->Cancel();
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Anna"));
    // No post events appear in the log, only the edit and its cancel.
    EXPECT_EQ(log.Take(), QStringLiteral("BeforeEdit AfterEdit BeforeCancel AfterCancel"));
}

TEST(DataSetState, RequiredFieldRefusesThePostWithItsMessage)
{
    auto table = MakePeople(FivePeople());
    table->FieldByName(QStringLiteral("City"))->SetRequired(true);
    table->FieldByName(QStringLiteral("City"))->SetDisplayLabel(QStringLiteral("Miasto"));
    table->Append();
    setName(*table, "Nowa");
    try {
        table->Post();
        FAIL() << "post without a required value";
    } catch (const DatabaseError &error) {
        // The message names the field by its DisplayLabel, not its FieldName.
        EXPECT_EQ(error.Message(), QStringLiteral("Pole: Miasto nie może być puste"));
    }
    EXPECT_EQ(table->State(), dsInsert);
    // The record is not added, and the dataset stays in insert so the user can correct it.
    EXPECT_EQ(table->RecordCount(), 5);
    // With required checks off, the same post goes through.
    table->SetCheckRequired(false);
    table->Post();
    EXPECT_EQ(table->RecordCount(), 6);
}

// A case that makes the handler named slot throw, then checks state, position, count and the Name
// of record 1.
struct ThrowingEventCase
{
    const char *name;
    const char *slot;
    std::function<void(DataSet &)> action;
    TDataSetState state;
    int recNo;
    int recordCount;
    const char *firstName;
};

// AfterPost runs after the write, so Ala is stored although the error still reaches the caller.
const ThrowingEventCase ThrowingCases[] = {
    // The move is done when AfterScroll raises; the error still reaches the caller.
    {"AfterScroll", "AfterScroll", [](DataSet &ds) { ds.Next(); }, dsBrowse, 2, 5, "Anna"},
    // BeforeScroll stops the move.
    {"BeforeScroll", "BeforeScroll", [](DataSet &ds) { ds.Last(); }, dsBrowse, 1, 5, "Anna"},
    // A failing OnNewRecord drops the new record and goes back to browsing.
    {"OnNewRecord", "OnNewRecord", [](DataSet &ds) { ds.Append(); }, dsBrowse, 5, 5, "Anna"},
    {"BeforeDelete", "BeforeDelete", [](DataSet &ds) { ds.Delete(); }, dsBrowse, 1, 5, "Anna"},
    {"BeforeEdit", "BeforeEdit", [](DataSet &ds) { ds.Edit(); }, dsBrowse, 1, 5, "Anna"},
    {"AfterPost", "AfterPost", [](DataSet &ds) { ds.Edit(); setName(ds, "Ala"); ds.Post(); }, dsBrowse, 1, 5, "Ala"},
    // A calculated value that cannot be computed leaves the dataset browsing.
    {"OnCalcFields", "OnCalcFields", [](DataSet &ds) { ds.FieldByName(QStringLiteral("Label"))->Value(); },
     dsBrowse, 1, 5, "Anna"},
};

class ExceptionInEvent : public ::testing::TestWithParam<ThrowingEventCase>
{
};

TEST_P(ExceptionInEvent, ReachesTheCallerAndLeavesAConsistentDataSet)
{
    const ThrowingEventCase &c = GetParam();
    // Built by hand so the table gets a calculated Label field. Reading Label runs OnCalcFields.
    auto table = std::make_unique<MemTable>();
    table->GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Name"), ftString, 30);
    table->GetFieldDefs().Add(QStringLiteral("City"), ftString, 30);
    table->GetFieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    for (const FieldDef &def : table->GetFieldDefs().List())
        def.CreateField(*table);
    table->CreateField(QStringLiteral("Label"), ftString, 40, fkCalculated);
    table->CreateDataSet();
    for (const Person &person : FivePeople())
        AppendPerson(*table, person);
    table->First();
    *table->EventByName(QString::fromLatin1(c.slot)) = [](DataSet &) { throw DatabaseError(QStringLiteral("błąd w zdarzeniu")); };
    EXPECT_THROW(c.action(*table), DatabaseError);
    EXPECT_EQ(table->State(), c.state);
    EXPECT_EQ(table->RecNo(), c.recNo);
    EXPECT_EQ(table->RecordCount(), c.recordCount);
    // ValueAt reads record 1 directly, so the check does not depend on where the cursor is.
    EXPECT_EQ(table->ValueAt(1, *table->FieldByName(QStringLiteral("Name"))).ToString(), QString::fromUtf8(c.firstName));
}

INSTANTIATE_TEST_SUITE_P(DataSet, ExceptionInEvent, ::testing::ValuesIn(ThrowingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetState, ValidationSeesTheProposedValueAndMayRefuseIt)
{
    auto table = MakePeople(FivePeople());
    Field *name = table->FieldByName(QStringLiteral("Name"));
    Field *city = table->FieldByName(QStringLiteral("City"));
    QStringList seen;
    // OnValidate sees the proposed value before it is stored. Throwing refuses it and keeps the
    // old value, Ola.
    name->OnValidate = [&seen, city](Field &field) {
        seen.append(field.AsString());
        // Validation may write another field of the same record.
        city->SetAsString(field.AsString() + QStringLiteral("-miasto"));
        if (field.AsString().isEmpty())
            throw DatabaseError(QStringLiteral("Nazwa jest wymagana"));
    };
    table->Edit();
    name->SetAsString(QStringLiteral("Ola"));
    EXPECT_EQ(name->AsString(), QStringLiteral("Ola"));
    EXPECT_EQ(city->AsString(), QStringLiteral("Ola-miasto"));
    EXPECT_THROW(name->SetAsString(QString()), DatabaseError);
    EXPECT_EQ(name->AsString(), QStringLiteral("Ola"));
    // Both proposals were seen, including the refused one.
    EXPECT_EQ(seen, QStringList({QStringLiteral("Ola"), QString()}));
}

TEST(DataSetState, FieldWritesOutsideEditingAreRefused)
{
    auto table = MakePeople(FivePeople());
    Field *name = table->FieldByName(QStringLiteral("Name"));
    try {
        // A field write outside Edit or Insert throws SNotEditing.
        name->SetAsString(QStringLiteral("X"));
        FAIL() << "write while browsing";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.Message(), DbTexts::SNotEditing);
    }
    name->SetReadOnly(true);
    table->Edit();
    // A read-only field refuses writes even while editing.
    EXPECT_THROW(name->SetAsString(QStringLiteral("X")), DatabaseError);
}

TEST(DataSetState, EventSlotsCanBeSavedReplacedAndRestoredByName)
{
    auto table = MakePeople(FivePeople());
    QStringList calls;
    table->AfterPost = [&calls](DataSet &) { calls.append(QStringLiteral("old")); };
    // The lookup ignores case. Copying the slot lets a new handler delegate to the old one, and
    // assigning the copy back restores it.
    DataSet::NotifyEvent *slot = table->EventByName(QStringLiteral("afterpost"));
    ASSERT_NE(slot, nullptr);
    const DataSet::NotifyEvent saved = *slot;
    *slot = [&calls, saved](DataSet &ds) {
        calls.append(QStringLiteral("delegate"));
        saved(ds);
    };
    table->Edit();
    table->Post();
    *slot = saved;
    table->Edit();
    table->Post();
    EXPECT_EQ(calls, QStringList({QStringLiteral("delegate"), QStringLiteral("old"), QStringLiteral("old")}));
    // OnFilterRecord is not a slot EventByName returns. There is one name per slot, and index 19
    // is OnNewRecord.
    EXPECT_EQ(table->EventByName(QStringLiteral("OnFilterRecord")), nullptr);
    EXPECT_EQ(DataSet::EventNames().size(), DataSet::EventCount);
    EXPECT_EQ(&table->EventAt(19), &table->OnNewRecord);
}

TEST(DataSetState, MissingFieldNamesTheDataSetAndTheField)
{
    auto table = MakePeople(FivePeople());
    try {
        table->FieldByName(QStringLiteral("Wiek"));
        FAIL() << "missing field";
    } catch (const DatabaseError &error) {
        // The message names the dataset, then the missing field.
        EXPECT_EQ(error.Message(), QStringLiteral("People: Nie znaleziono pola 'Wiek'"));
    }
    // FindField returns null instead of throwing, and matches names case-insensitively.
    EXPECT_EQ(table->FindField(QStringLiteral("wiek")), nullptr);
    EXPECT_EQ(table->FindField(QStringLiteral("name")), table->FieldByName(QStringLiteral("NAME")));
}

} // namespace
