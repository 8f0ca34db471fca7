/*
 * Exercises MemTable and the DataSet hooks behind it: cloned cursors over one shared record store,
 * cached updates that are logged and later applied, committed or cancelled, saving to and loading
 * from a stream, copying, and master-detail filtering. RecordingTable overrides ApplyRecordUpdate
 * to log each change as kind:name and to refuse a chosen name, so tests can see what reaches the
 * source and in what order. SourceDataSet and LockReadingDataSet fill a store from an in-memory
 * list and override the open, refresh, lock, reread and character-check hooks, showing how a
 * derived dataset plugs into editing and cloning.
 */
#include "DbTestSupport.h"

#include "Db/DbTexts.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

// A table whose source is a list of applied changes, failing on a chosen name.
class RecordingTable : public MemTable
{
public:
    // Each applied change as kind:name, in the order the table applied it.
    QStringList applied;
    // A change to this name is refused with a DatabaseError; when the name is empty, nothing is
    // refused.
    QString refuseName;

protected:
    void ApplyRecordUpdate(RecordUpdate &update) override
    {
        // For a delete the name is read from the old values; for a modify or an insert it is read
        // from the new ones.
        const QString name = VarToStr(update.Kind() == ukDelete ? update.OldValue(QStringLiteral("Name"))
                                                                : update.NewValue(QStringLiteral("Name")));
        // The refusal is thrown before logging, so a refused change never appears in applied.
        if (!refuseName.isEmpty() && name == refuseName)
            throw DatabaseError(QStringLiteral("Źródło odrzuciło: ") + name);
        // The names are picked by the kind's numeric value, so their order must match the values
        // of the modify, insert and delete kinds.
        static const char *const kinds[] = {"modify", "insert", "delete"};
        applied.append(QString::fromLatin1(kinds[update.Kind()]) + QLatin1Char(':') + name);
        // An insert gets its Id from here as 100 plus the log size after appending. Filip, applied
        // third, gets 103, and the table keeps that value.
        if (update.Kind() == ukInsert)
            update.SetNewValue(QStringLiteral("Id"), 100 + int(applied.size()));
    }
};

// Seeding posts each person without cached updates, and such posts reach ApplyRecordUpdate at
// once. The log is therefore cleared before the table is handed out on its first record.
std::unique_ptr<RecordingTable> makeRecording()
{
    auto table = std::make_unique<RecordingTable>();
    table->GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Name"), ftString, 30);
    table->GetFieldDefs().Add(QStringLiteral("City"), ftString, 30);
    table->GetFieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    table->CreateDataSet();
    for (const Person &person : FivePeople())
        AppendPerson(*table, person);
    table->applied.clear();
    table->First();
    return table;
}

TEST(MemTable, ClonesShareRecordsButKeepTheirOwnCursorFilterAndOrder)
{
    auto table = MakePeople(FivePeople());
    table->SetRecNo(2);
    MemTable clone;
    clone.CloneCursor(*table);
    EXPECT_EQ(clone.RecNo(), 2) << "starts on the source's record";
    // Sorting by Name descending and filtering to Łódź affect only the clone. It shows Edward,
    // then Bożena, while the source still has five records and stays on record 2.
    clone.SetIndexFieldNames(QStringLiteral("Name:D"));
    clone.SetFilter(QStringLiteral("City='Łódź'"));
    clone.SetFiltered(true);
    EXPECT_EQ(names(clone), QStringList({QStringLiteral("Edward"), QStringLiteral("Bożena")}));
    EXPECT_EQ(table->RecNo(), 2);
    EXPECT_EQ(names(*table).size(), 5);

    // A change through either cursor shows in the other; each keeps its place.
    clone.First();
    // Renaming the clone's first record, Edward, to Adam re-sorts the clone and changes the
    // source's last record, yet the source's cursor stays on Bożena.
    clone.Edit();
    clone.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Adam"));
    clone.Post();
    EXPECT_EQ(names(clone), QStringList({QStringLiteral("Bożena"), QStringLiteral("Adam")}));
    EXPECT_EQ(names(*table).last(), QStringLiteral("Adam"));
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bożena"));

    // A record appended through the source enters the clone in the clone's sort order, first here,
    // while the clone's cursor stays on Adam.
    AppendPerson(*table, {6, QStringLiteral("Zenon"), QStringLiteral("Łódź"), Currency(1)});
    EXPECT_EQ(names(clone), QStringList({QStringLiteral("Zenon"), QStringLiteral("Bożena"), QStringLiteral("Adam")}));
    EXPECT_EQ(clone.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Adam"));

    table->First();
    ASSERT_TRUE(table->Locate(QStringLiteral("Id"), 2));
    // Deleting Id 2, Bożena, through the source removes it from the clone as well.
    table->Delete();
    EXPECT_EQ(names(clone), QStringList({QStringLiteral("Zenon"), QStringLiteral("Adam")}));
    EXPECT_EQ(clone.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Adam"));

    // Bookmarks are shared: a record found in one cursor is found in the other.
    clone.First();
    table->GotoBookmark(clone.GetBookmark());
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Zenon"));

    // Emptying through the source empties the shared store; closing the source afterwards leaves
    // the clone open.
    table->EmptyDataSet();
    EXPECT_TRUE(clone.IsEmpty());
    table->Close();
    EXPECT_TRUE(clone.Active()) << "a clone outlives its source's cursor";
}

TEST(MemTable, CloneEditingARecordDeletedElsewhereCannotPost)
{
    auto table = MakePeople(FivePeople());
    MemTable clone;
    clone.CloneCursor(*table, true);
    clone.Edit();
    clone.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Nowa"));
    // The clone started on the source's current record, so the source deletes the very record the
    // clone is editing. The clone's Post then throws, and after Cancel the clone shows the four
    // remaining records.
    table->Delete();
    EXPECT_THROW(clone.Post(), DatabaseError);
    clone.Cancel();
    EXPECT_EQ(clone.RecordCount(), 4);
}

TEST(MemTable, CachedUpdatesAreAppliedInOrderThroughTheSourceHooks)
{
    auto table = makeRecording();
    MemTable clone;
    clone.CloneCursor(*table, true);
    // Cached updates are switched on through the source after cloning, and the clone follows
    // because the change log is shared.
    table->SetCachedUpdates(true);
    EXPECT_TRUE(clone.CachedUpdates()) << "clones share the change log";

    table->SetRecNo(2);
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Beata"));
    table->Post();
    clone.Last();
    clone.Delete();
    AppendPerson(clone, {6, QStringLiteral("Filip"), QStringLiteral("Opole"), Currency(5)});
    // The source's cursor is still on the record changed to Beata, so this second change joins
    // that record's log entry. ChangeCount stays 3: one modify, one delete of Edward and one
    // insert.
    table->Edit();
    table->FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Sopot"));
    table->Post();
    EXPECT_TRUE(table->applied.isEmpty()) << "nothing reaches the source before ApplyUpdates";
    EXPECT_EQ(table->ChangeCount(), 3);
    EXPECT_EQ(table->UpdateStatus(), usModified);
    // Five records: the original five, less one deleted and plus one inserted.
    EXPECT_EQ(table->RecordCount(), 5);

    // FilterChanges shows only records whose logged change is of the listed kinds; the last call
    // brings unmodified records back before applying.
    table->SetFilterChanges(TUpdateRecordTypes(rtDeleted));
    EXPECT_EQ(names(*table), QStringList({QStringLiteral("Edward")}));
    EXPECT_EQ(table->UpdateStatus(), usDeleted);
    table->SetFilterChanges(TUpdateRecordTypes(rtInserted) | rtModified);
    EXPECT_EQ(names(*table), QStringList({QStringLiteral("Beata"), QStringLiteral("Filip")}));
    table->SetFilterChanges(TUpdateRecordTypes(rtInserted) | rtModified | rtUnmodified);

    // ApplyUpdates hands the changes to the source in log order and empties the log. The insert,
    // applied third, gets Id 103; the clone sees that Id, and the record is left unmodified.
    table->ApplyUpdates();
    EXPECT_EQ(table->applied, QStringList({QStringLiteral("modify:Beata"), QStringLiteral("delete:Edward"),
                                           QStringLiteral("insert:Filip")}));
    EXPECT_FALSE(table->UpdatesPending());
    ASSERT_TRUE(clone.Locate(QStringLiteral("Name"), QStringLiteral("Filip")));
    EXPECT_EQ(clone.FieldByName(QStringLiteral("Id"))->AsInteger(), 103) << "the value the source gave is kept";
    EXPECT_EQ(clone.UpdateStatus(), usUnmodified);
}

TEST(MemTable, FailedApplyKeepsTheRestLogged)
{
    auto table = makeRecording();
    table->SetCachedUpdates(true);
    // Three records are modified and logged, one entry each, because the cursor moves on after
    // each post.
    for (const char *name : {"Ala", "Ela", "Ola"}) {
        table->Edit();
        table->FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromLatin1(name));
        table->Post();
        table->Next();
    }
    table->refuseName = QStringLiteral("Ela");
    // Applying stops at the refused change: Ala is applied and leaves the log, while Ela and Ola
    // stay logged. A retry after lifting the refusal applies just those two, for three in all.
    EXPECT_THROW(table->ApplyUpdates(), DatabaseError);
    EXPECT_EQ(table->applied, QStringList({QStringLiteral("modify:Ala")}));
    EXPECT_EQ(table->ChangeCount(), 2);
    table->refuseName.clear();
    table->ApplyUpdates();
    EXPECT_EQ(table->applied.size(), 3);
    EXPECT_EQ(table->ChangeCount(), 0);
}

TEST(MemTable, CancelUpdatesRestoresEveryLoggedRecord)
{
    auto table = MakePeople(FivePeople());
    table->SetCachedUpdates(true);
    const QStringList before = names(*table);
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Zmiana"));
    table->Post();
    table->Next();
    // The next record is deleted, then the one after it is edited and deleted, which logs as one
    // delete. With the posted insert that makes 4 changes; the unposted Append is not counted.
    table->Delete();
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("ZmianaPrzedUsunięciem"));
    table->Post();
    table->Delete();
    AppendPerson(*table, {6, QStringLiteral("Nowy"), QString(), Currency()});
    table->Append();
    EXPECT_EQ(table->ChangeCount(), 4);
    // CancelUpdates also drops the pending Append, returning to browse, and puts every logged
    // record back as before.
    table->CancelUpdates();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(names(*table), before);
    EXPECT_FALSE(table->UpdatesPending());
    // Without cached updates changes are taken at once and nothing is logged.
    table->SetCachedUpdates(false);
    table->Delete();
    EXPECT_EQ(table->ChangeCount(), 0);
    // The four are the five restored records less this delete.
    EXPECT_EQ(table->RecordCount(), 4);
}

TEST(MemTable, CommitUpdatesKeepsTheChangesWithoutApplying)
{
    auto table = makeRecording();
    table->SetCachedUpdates(true);
    table->Delete();
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Bogna"));
    table->Post();
    // CommitUpdates empties the log without calling ApplyRecordUpdate, so the later CancelUpdates
    // has nothing to restore: the delete and the rename to Bogna remain.
    table->CommitUpdates();
    EXPECT_TRUE(table->applied.isEmpty());
    EXPECT_FALSE(table->UpdatesPending());
    table->CancelUpdates();
    EXPECT_EQ(names(*table).first(), QStringLiteral("Bogna"));
    EXPECT_EQ(table->RecordCount(), 4);
}

TEST(MemTable, PostWithoutCachedUpdatesGoesToTheSourceAtOnceAndARefusalKeepsTheEdit)
{
    auto table = makeRecording();
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Alicja"));
    // Without cached updates, each Post goes straight to ApplyRecordUpdate.
    table->Post();
    EXPECT_EQ(table->applied, QStringList({QStringLiteral("modify:Alicja")}));
    table->refuseName = QStringLiteral("Zła");
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Zła"));
    // A refused Post leaves the record in edit state with the change in place, so it can be
    // corrected or cancelled; Cancel brings back Alicja.
    EXPECT_THROW(table->Post(), DatabaseError);
    EXPECT_EQ(table->State(), dsEdit);
    table->Cancel();
    EXPECT_EQ(names(*table).first(), QStringLiteral("Alicja"));
    table->refuseName = QStringLiteral("Bożena");
    table->Next();
    // A refused Delete keeps the record, so the count stays 5.
    EXPECT_THROW(table->Delete(), DatabaseError);
    EXPECT_EQ(table->RecordCount(), 5);
}

// One column per field type, with its size and the value stored in the first record.
struct TypeCase
{
    TFieldType type;
    int size;
    Variant value;
};

const std::vector<TypeCase> &typeCases()
{
    // The values sit at edges: the range limits of each integer type, a 64-bit number too large
    // for a double to hold exactly, 0.1 + 0.2, which is not exactly 0.3, the largest currency, a
    // 5000-character memo, CR LF, a no-break space, times around 1899-12-30, and a blob holding a
    // zero byte, whose length of 4 is passed so that the byte is kept.
    static const std::vector<TypeCase> cases = {
        {ftString, 20, QStringLiteral("Zażółć gęślą jaźń")},
        {ftWideString, 10, QStringLiteral("ĄĘ\u00A0x")},
        {ftMemo, 0, QString(5000, QChar(u'ś'))},
        {ftWideMemo, 0, QStringLiteral("wiersz 1\r\nwiersz 2")},
        {ftSmallint, 0, -32768},
        {ftByte, 0, 255},
        {ftWord, 0, 65535},
        {ftInteger, 0, INT_MIN},
        {ftLargeint, 0, qint64(9007199254740993LL)},
        {ftBoolean, 0, true},
        {ftFloat, 0, 0.1 + 0.2},
        {ftCurrency, 0, Currency::MaxValue()},
        {ftBCD, 0, Currency::FromRaw(-12345678901234LL)},
        {ftDate, 0, TDateTime::Encode(1899, 12, 29)},
        {ftTime, 0, TDateTime::Encode(1899, 12, 30, 23, 59, 59, 999)},
        {ftDateTime, 0, TDateTime::Encode(2024, 2, 29, 13, 45, 7)},
        {ftBlob, 0, QByteArray("\0\1\2\xff", 4)},
        {ftVariant, 0, Currency::FromRaw(15)},
    };
    return cases;
}

// Gives names such as F_ftInteger, which the round-trip test also uses directly.
QString columnName(const TypeCase &c)
{
    return QStringLiteral("F_") + FieldTypeName(c.type);
}

TEST(MemTable, StreamRoundTripKeepsEveryFieldTypeAndNull)
{
    MemTable source;
    for (const TypeCase &c : typeCases())
        source.GetFieldDefs().Add(columnName(c), c.type, c.size, c.type == ftInteger);
    // An internal calculated field must survive the stream with its kind and its stored value.
    source.CreateField(QStringLiteral("Internal"), ftString, 10, fkInternalCalc);
    for (const FieldDef &def : source.GetFieldDefs().List())
        def.CreateField(source);
    source.CreateDataSet();
    source.Append();
    for (const TypeCase &c : typeCases())
        source.FieldByName(columnName(c))->SetValue(c.value);
    source.FieldByName(QStringLiteral("Internal"))->SetAsString(QStringLiteral("wewn"));
    source.Post();
    source.Append();
    source.FieldByName(QStringLiteral("F_ftInteger"))->SetAsInteger(1);
    source.FieldByName(QStringLiteral("F_ftVariant"))->SetAsString(QStringLiteral("tekst"));
    source.Post();

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The buffer is rewound before loading, because saving leaves its position at the end.
    source.SaveToStream(buffer);
    buffer.seek(0);
    MemTable loaded;
    loaded.LoadFromStream(buffer);

    ASSERT_EQ(loaded.RecordCount(), 2);
    ASSERT_EQ(loaded.FieldCount(), source.FieldCount());
    for (const TypeCase &c : typeCases()) {
        SCOPED_TRACE(columnName(c).toStdString());
        const Field *field = loaded.FieldByName(columnName(c));
        EXPECT_EQ(field->DataType(), c.type);
        EXPECT_EQ(field->Size(), c.size);
        EXPECT_EQ(field->Required(), c.type == ftInteger);
        const Variant value = loaded.ValueAt(1, *field);
        // The loaded value must keep the source's Variant type, not just compare equal.
        EXPECT_EQ(value.type(), source.ValueAt(1, *source.FieldByName(columnName(c))).type());
        EXPECT_TRUE(value == c.value) << value.ToString().toStdString();
        // In the second record only these two columns hold values, so every other column must load
        // as Null.
        if (c.type != ftInteger && c.type != ftVariant) {
            EXPECT_TRUE(loaded.ValueAt(2, *field).IsNull());
        }
    }
    EXPECT_EQ(loaded.FieldByName(QStringLiteral("Internal"))->FieldKind(), fkInternalCalc);
    EXPECT_EQ(loaded.ValueAt(1, *loaded.FieldByName(QStringLiteral("Internal"))).ToString(), QStringLiteral("wewn"));
    EXPECT_EQ(loaded.ValueAt(2, *loaded.FieldByName(QStringLiteral("F_ftVariant"))).ToString(), QStringLiteral("tekst"));
}

struct DamageCase
{
    const char *name;
    std::function<void(QByteArray &)> damage;
};

// Each case spoils a valid saved stream in one way: no bytes at all, a changed first byte, a
// missing tail, or a field type name that is not known.
const DamageCase DamageCases[] = {
    {"Empty", [](QByteArray &data) { data.clear(); }},
    {"WrongMagic", [](QByteArray &data) { data[0] = 'X'; }},
    {"Truncated", [](QByteArray &data) { data.chop(3); }},
    {"UnknownFieldType", [](QByteArray &data) {
         // The type name is searched for as UTF-16 with the high byte first, so each Latin-1
         // character follows a zero byte. Changing the byte after the first zero turns ftString
         // into XtString.
         const QByteArray name = QStringLiteral("ftString").toUtf8();
         QByteArray utf16;
         for (char ch : name)
             utf16.append('\0').append(ch);
         const qsizetype at = data.indexOf(utf16);
         data[at + 1] = 'X';
     }},
};

class DamagedStream : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedStream, IsRefusedAndTheTableKeepsItsRecords)
{
    auto source = MakePeople(FivePeople());
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    source->SaveToStream(buffer);
    QByteArray data = buffer.data();
    GetParam().damage(data);
    QBuffer damaged(&data);
    damaged.open(QIODevice::ReadOnly);
    // The target already holds one record, Stary. A refused load must leave the target open with
    // that record, so its old records must stay until the whole stream is accepted.
    auto target = MakePeople({{9, QStringLiteral("Stary"), QString(), Currency()}});
    EXPECT_THROW(target->LoadFromStream(damaged), DatabaseError);
    EXPECT_TRUE(target->Active());
    EXPECT_EQ(names(*target), QStringList({QStringLiteral("Stary")}));
}

INSTANTIATE_TEST_SUITE_P(MemTable, DamagedStream, ::testing::ValuesIn(DamageCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MemTable, CopyDataSetTakesStructureOrAppendsFromTheFirstRecord)
{
    auto source = MakePeople(FivePeople());
    // Sorted by Id descending, record 4 is Id 2, Bożena, followed only by Id 1, Anna.
    source->SetIndexFieldNames(QStringLiteral("Id:D"));
    source->SetRecNo(4);
    int newRecords = 0;

    MemTable copy;
    copy.OnNewRecord = [&newRecords](DataSet &) { ++newRecords; };
    // coStructure takes the source's fields along with the records from the current one on.
    copy.CopyDataSet(*source, TCopyOptions(coStructure));
    EXPECT_EQ(copy.FieldCount(), 4);
    EXPECT_EQ(copy.FieldByName(QStringLiteral("Name"))->Size(), 30);
    EXPECT_EQ(names(copy), QStringList({QStringLiteral("Bożena"), QStringLiteral("Anna")}))
        << "without coRestart from the source's current record";
    // coRestart copies from the first record and coAppend keeps the existing two, giving 7, with
    // Edward and Dorota, Ids 5 and 4, right after them.
    copy.CopyDataSet(*source, TCopyOptions(coRestart) | coAppend);
    EXPECT_EQ(copy.RecordCount(), 7);
    EXPECT_EQ(names(copy).mid(2, 2), QStringList({QStringLiteral("Edward"), QStringLiteral("Dorota")}));
    // Without coAppend the old records are replaced, leaving 5. OnNewRecord ran once per copied
    // record: 2 + 5 + 5 = 12.
    copy.CopyDataSet(*source, TCopyOptions(coRestart));
    EXPECT_EQ(copy.RecordCount(), 5);
    EXPECT_EQ(newRecords, 12) << "records come through Append and Post";
    EXPECT_EQ(source->RecNo(), 4) << "the source's cursor does not move";
}

TEST(MemTable, MasterDetailShowsTheMasterRecordsDetails)
{
    auto master = MakePeople(FivePeople());
    DataSource masterSource;
    masterSource.SetDataSet(master.get());
    MemTable detail;
    detail.GetFieldDefs().Add(QStringLiteral("PersonId"), ftInteger);
    detail.GetFieldDefs().Add(QStringLiteral("Note"), ftString, 20);
    detail.CreateDataSet();
    const std::pair<int, const char *> notes[] = {{1, "a1"}, {2, "b1"}, {1, "a2"}, {3, "c1"}};
    for (const auto &[id, text] : notes) {
        detail.Append();
        detail.FieldByName(QStringLiteral("PersonId"))->SetAsInteger(id);
        detail.FieldByName(QStringLiteral("Note"))->SetAsString(QString::fromLatin1(text));
        detail.Post();
    }
    // The detail index starts with the linking field. Note descending puts a2 before a1 for person
    // 1.
    detail.SetIndexFieldNames(QStringLiteral("PersonId;Note:D"));
    detail.SetMasterFields(QStringLiteral("Id"));
    detail.SetMasterSource(&masterSource);
    EXPECT_EQ(ColumnOf(detail, QStringLiteral("Note")), QStringList({QStringLiteral("a2"), QStringLiteral("a1")}));
    master->Next();
    EXPECT_EQ(ColumnOf(detail, QStringLiteral("Note")), QStringList({QStringLiteral("b1")}));
    // The fourth person has no notes, so the detail is empty; removing the master source shows all
    // four notes again.
    master->Next();
    master->Next();
    EXPECT_TRUE(detail.IsEmpty());
    detail.SetMasterSource(nullptr);
    EXPECT_EQ(detail.RecordCount(), 4);
}

// A dataset over an outside source, as a database query is built: it
// fetches rows into the store, locks on edit and reads one record again.
class SourceDataSet : public DataSet
{
public:
    // The rows fetched on open and on refresh; tests replace them to change what the source holds.
    std::vector<std::pair<int, QString>> source{{1, QStringLiteral("jeden")}, {2, QStringLiteral("dwa")}};
    // The name of each record locked, in lock order.
    QStringList locked;

protected:
    // Each open rebuilds the field defs and creates a fresh store before fetching the rows.
    void InternalOpen() override
    {
        GetFieldDefs().Clear();
        GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
        GetFieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        SetStore(CreateStore());
        fetch();
    }
    void InternalRefresh() override
    {
        // The store is cleared and refilled in place, and NotifyReset tells every cursor sharing
        // it, clones included, that its records changed.
        Store()->Clear(nullptr);
        fetch();
        Store()->NotifyReset();
    }
    // A throw from here refuses the edit, as the test of the locked name shows. The name checked
    // is the record's old value.
    void LockRecord(RecordUpdate &update) override
    {
        const QString name = update.OldValue(QStringLiteral("Name")).ToString();
        if (name == QStringLiteral("zablokowany"))
            throw DatabaseError(QStringLiteral("Rekord jest zablokowany"));
        locked.append(name);
    }
    // Rereads one record by its old Id and writes the source's name as the new value. Returning
    // false reports the record as gone, which RefreshRecord turns into an error.
    bool FetchRecord(RecordUpdate &update) override
    {
        const int id = update.OldValue(QStringLiteral("Id")).ToInt();
        for (const auto &[key, name] : source) {
            if (key == id) {
                update.SetNewValue(QStringLiteral("Name"), name);
                return true;
            }
        }
        return false;
    }

private:
    // Rows go into the store through AppendFetched, in source order.
    void fetch()
    {
        for (const auto &[id, name] : source)
            Store()->AppendFetched({id, name});
    }
};

TEST(MemTable, DerivedDataSetFillsTheStoreLocksOnEditAndRereadsRecords)
{
    SourceDataSet query;
    query.Open();
    MemTable clone;
    clone.CloneCursor(query, true);
    EXPECT_EQ(names(query), QStringList({QStringLiteral("jeden"), QStringLiteral("dwa")}));

    query.source = {{1, QStringLiteral("zablokowany")}, {2, QStringLiteral("dwa")}, {3, QStringLiteral("trzy")}};
    // RefreshRecord rereads only the current record, Id 1. Its name becomes zablokowany in the
    // query and, through the shared store, in the clone, while Id 3 is not yet seen.
    query.RefreshRecord();
    EXPECT_EQ(query.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("zablokowany"));
    EXPECT_EQ(clone.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("zablokowany"));
    // The lock refuses that name, so Edit throws and the dataset stays in browse.
    EXPECT_THROW(query.Edit(), DatabaseError);
    EXPECT_EQ(query.State(), dsBrowse);
    clone.Next();
    clone.Edit();
    EXPECT_EQ(query.locked, QStringList({QStringLiteral("dwa")})) << "a clone's edit locks through the source";
    clone.Cancel();

    // Refresh fetches all three rows again.
    query.Refresh();
    EXPECT_EQ(names(query).size(), 3);
    EXPECT_EQ(names(clone).size(), 3) << "clones see the records fetched again";
    query.source.clear();
    EXPECT_THROW(query.RefreshRecord(), DatabaseError) << "a record gone from the source";
}

// A source whose row lock reads the locked row into the edit, as a database
// query's does, and which cannot store the letter omega.
class LockReadingDataSet : public SourceDataSet
{
protected:
    // Locks first, then rereads the row into the edit, so a refused lock reads nothing.
    void LockRecord(RecordUpdate &update) override
    {
        SourceDataSet::LockRecord(update);
        FetchRecord(update);
    }
    // Returns the characters of the text that the source cannot store, here only Ω; an empty list
    // accepts the text.
    QStringList CharactersNotStored(const Field &, const QString &text) const override
    {
        return text.contains(u'Ω') ? QStringList{QStringLiteral("Ω")} : QStringList();
    }
};

// Under cached updates a record edited again goes on from its cached
// change: one only the cache holds is not locked, a changed one is locked
// but keeps the change rather than the row the lock read.
TEST(MemTable, AnEditOfACachedChangeGoesOnFromIt)
{
    LockReadingDataSet query;
    query.SetCachedUpdates(true);
    query.Open();
    Field *name = query.FieldByName(QStringLiteral("Name"));
    query.Append();
    query.FieldByName(QStringLiteral("Id"))->SetAsInteger(3);
    name->SetAsString(QStringLiteral("trzy"));
    query.Post();
    // The appended record exists only in the cache, so editing it takes no lock and keeps its
    // cached name.
    query.Edit();
    EXPECT_TRUE(query.locked.isEmpty());
    EXPECT_EQ(name->AsString(), QStringLiteral("trzy"));
    query.Cancel();

    query.First();
    query.Edit();
    name->SetAsString(QStringLiteral("raz"));
    query.Post();
    // The lock entries show the old value each lock receives: the source row's jeden on the first
    // edit, the cached raz on the second.
    query.Edit();
    EXPECT_EQ(query.locked, QStringList({QStringLiteral("jeden"), QStringLiteral("raz")}));
    EXPECT_EQ(name->AsString(), QStringLiteral("raz"));
}

// A text the source cannot store is refused by the field, also a clone's,
// by the field's caption and the characters; the field keeps its value.
TEST(MemTable, AFieldRefusesATextItsSourceCannotStore)
{
    LockReadingDataSet query;
    query.Open();
    MemTable clone;
    clone.CloneCursor(query, true);
    for (DataSet *dane : std::initializer_list<DataSet *>{&query, &clone}) {
        Field *name = dane->FieldByName(QStringLiteral("Name"));
        // The refusal message names the field by this label, not by the field name.
        name->SetDisplayLabel(QStringLiteral("Nazwa"));
        dane->Edit();
        try {
            name->SetAsString(QStringLiteral("jeden Ω"));
            ADD_FAILURE() << "the text was taken";
        } catch (const DatabaseError &error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Tekst dla pola 'Nazwa' zawiera znaki, których baza danych nie może zapisać: Ω"));
        }
        EXPECT_EQ(name->AsString(), QStringLiteral("jeden"));
        dane->Cancel();
    }
}

TEST(MemTable, OpeningWithoutAnyStructureIsAnError)
{
    MemTable table;
    // A table with no field defs cannot open and stays closed; cloning a closed source is refused
    // as well.
    EXPECT_THROW(table.Open(), DatabaseError);
    EXPECT_FALSE(table.Active());
    MemTable closedSource;
    MemTable clone;
    EXPECT_THROW(clone.CloneCursor(closedSource), DatabaseError);
}

} // namespace
