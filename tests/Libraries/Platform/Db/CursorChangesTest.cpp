#include "DbTestSupport.h"

#include "Db/RecordStore.h"

#include <gtest/gtest.h>

namespace {

// What the store told a listener, as "Modified:Anna" or "Reset".
class StoreLog : public RecordStoreListener
{
public:
    explicit StoreLog(DataSet &dataSet) : m_store(dataSet.Store()), m_name(m_store->ColumnIndex(QStringLiteral("Name")))
    {
        m_store->AddListener(this);
    }
    ~StoreLog() override { m_store->RemoveListener(this); }

    QStringList told;

    void StoreChanged(Change change, const StoredRecord *record) override
    {
        static const char *const kinds[] = {"Inserted", "Modified", "Deleted", "Reset"};
        QString text = QLatin1String(kinds[int(change)]);
        if (record)
            text += QLatin1Char(':') + record->Values[size_t(m_name)].ToString();
        told.append(text);
    }

private:
    std::shared_ptr<RecordStore> m_store;
    int m_name;
};

void Rename(DataSet &dataSet, const QString &from, const QString &to)
{
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("Name"), from));
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("Name"))->SetAsString(to);
    dataSet.Post();
}

// A record added through one cursor takes its place in every other: at the
// end of one in the store's order, by its key in a sorted one, not at all
// where a filter leaves it out. Each keeps its current record, and the
// records before the new one stay as they were.
TEST(CursorChanges, ARecordAddedThroughOneCursorTakesItsPlaceInTheOthers)
{
    const auto people = MakePeople(FivePeople());
    MemTable inOrder;
    inOrder.CloneCursor(*people, true);
    MemTable sorted;
    sorted.CloneCursor(*people, true);
    sorted.SetIndexFieldNames(QStringLiteral("Name:D"));
    MemTable filtered;
    filtered.CloneCursor(*people, true);
    filtered.SetFilter(QStringLiteral("City='Kraków'"));
    filtered.SetFiltered(true);
    inOrder.SetRecNo(3);
    sorted.SetRecNo(2);
    const quint64 inOrderBefore = inOrder.ViewGeneration();
    const quint64 sortedBefore = sorted.ViewGeneration();
    const quint64 filteredBefore = filtered.ViewGeneration();
    const quint64 orderBefore = inOrder.OrderGeneration();

    AppendPerson(*people, {6, QStringLiteral("Celina"), QStringLiteral("Łódź"), Currency(10)});

    EXPECT_EQ(names(inOrder), QStringList({"Anna", "Bożena", "Cezary", "Dorota", "Edward", "Celina"}));
    EXPECT_EQ(inOrder.UnchangedPrefix(inOrderBefore), 5);
    EXPECT_EQ(inOrder.OrderGeneration(), orderBefore) << "the records shown before keep their order";
    EXPECT_EQ(names(sorted), QStringList({"Edward", "Dorota", "Cezary", "Celina", "Bożena", "Anna"}));
    EXPECT_EQ(sorted.UnchangedPrefix(sortedBefore), 3);
    EXPECT_EQ(names(filtered), QStringList({"Anna", "Cezary"}));
    EXPECT_EQ(filtered.ViewGeneration(), filteredBefore);

    // Each cursor still stands where it stood.
    inOrder.SetRecNo(3);
    sorted.SetRecNo(2);
    const QString current = inOrder.FieldByName(QStringLiteral("Name"))->AsString();
    AppendPerson(*people, {7, QStringLiteral("Adam"), QStringLiteral("Gdańsk"), Currency(20)});
    EXPECT_EQ(inOrder.FieldByName(QStringLiteral("Name"))->AsString(), current);
    EXPECT_EQ(sorted.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Dorota"));
}

// A changed record that keeps its place leaves the cursor's view as it was;
// one that moves in a sorted cursor changes the order from its places on.
TEST(CursorChanges, AChangedRecordLeavesTheViewAloneUnlessItMoves)
{
    const auto people = MakePeople(FivePeople());
    MemTable sorted;
    sorted.CloneCursor(*people, true);
    sorted.SetIndexFieldNames(QStringLiteral("Name"));
    const quint64 view = people->ViewGeneration();
    const quint64 sortedView = sorted.ViewGeneration();
    const quint64 sortedOrder = sorted.OrderGeneration();

    Rename(*people, QStringLiteral("Cezary"), QStringLiteral("Cecylia"));
    EXPECT_EQ(people->ViewGeneration(), view);
    EXPECT_EQ(people->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Cecylia"));
    EXPECT_EQ(names(sorted), QStringList({"Anna", "Bożena", "Cecylia", "Dorota", "Edward"}));

    Rename(sorted, QStringLiteral("Anna"), QStringLiteral("Ewa"));
    EXPECT_EQ(names(sorted), QStringList({"Bożena", "Cecylia", "Dorota", "Edward", "Ewa"}));
    EXPECT_EQ(sorted.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ewa"));
    EXPECT_NE(sorted.OrderGeneration(), sortedOrder);
    EXPECT_EQ(sorted.UnchangedPrefix(sortedView), 0);
    EXPECT_EQ(names(*people), QStringList({"Ewa", "Bożena", "Cecylia", "Dorota", "Edward"}));
}

// Changes further back than the cursor remembers leave nothing known.
TEST(CursorChanges, AGenerationTooOldKnowsNoUnchangedRecords)
{
    const auto people = MakePeople(FivePeople());
    const quint64 before = people->ViewGeneration();
    for (int i = 0; i < 40; ++i)
        AppendPerson(*people, {10 + i, QStringLiteral("Osoba %1").arg(i), QStringLiteral("Kraków"), Currency(i)});
    EXPECT_EQ(people->RecordCount(), 45);
    EXPECT_EQ(people->UnchangedPrefix(before), 0);
    EXPECT_EQ(people->UnchangedPrefix(people->ViewGeneration()), 45);
    people->SetRecNo(45);
    people->Delete();
    EXPECT_EQ(people->UnchangedPrefix(people->ViewGeneration() - 1), 44);
}

// The change log in the order of the first changes; its end tells a few
// records one by one, and many as one reset.
TEST(CursorChanges, EndOfTheChangeLogTellsAFewRecordsOneByOne)
{
    const auto people = MakePeople(FivePeople());
    people->SetCachedUpdates(true);
    StoreLog log(*people);
    Rename(*people, QStringLiteral("Dorota"), QStringLiteral("Daria"));
    AppendPerson(*people, {6, QStringLiteral("Felicja"), QStringLiteral("Gdańsk"), Currency(5)});
    Rename(*people, QStringLiteral("Anna"), QStringLiteral("Agata"));
    Rename(*people, QStringLiteral("Daria"), QStringLiteral("Diana"));
    ASSERT_TRUE(people->Locate(QStringLiteral("Name"), QStringLiteral("Edward")));
    people->Delete();
    EXPECT_EQ(people->ChangeCount(), 4);
    QStringList pending;
    for (const StoredRecord *record : people->Store()->PendingChanges())
        pending.append(record->Values[1].ToString());
    EXPECT_EQ(pending, QStringList({"Diana", "Felicja", "Agata", "Edward"}));

    log.told.clear();
    people->CancelUpdates();
    EXPECT_EQ(log.told, QStringList({"Modified:Dorota", "Deleted:Felicja", "Modified:Anna", "Modified:Edward"}));
    EXPECT_EQ(names(*people), QStringList({"Anna", "Bożena", "Cezary", "Dorota", "Edward"}));
    EXPECT_EQ(people->ChangeCount(), 0);

    for (int i = 0; i < 9; ++i)
        AppendPerson(*people, {10 + i, QStringLiteral("Osoba %1").arg(i), QStringLiteral("Kraków"), Currency(i)});
    log.told.clear();
    people->CommitUpdates();
    EXPECT_EQ(log.told, QStringList({"Reset"}));
    EXPECT_EQ(people->RecordCount(), 14);
    EXPECT_FALSE(people->UpdatesPending());
}

// Fields are found by name without regard to case (Polish letters too), and
// found anew once the fields change.
TEST(DataSetFields, FoundByNameWithoutRegardToCaseAfterEveryChange)
{
    MemTable table;
    Field *masa = table.CreateField(QStringLiteral("Masa"), ftFloat);
    Field *ladunek = table.CreateField(QStringLiteral("Ładunek"), ftString, 10);
    EXPECT_EQ(table.FindField(QStringLiteral("masa")), masa);
    EXPECT_EQ(table.FindField(QStringLiteral("łADUNEK")), ladunek);
    EXPECT_EQ(table.FindField(QStringLiteral("Ladunek")), nullptr);
    Field *ilosc = table.CreateField(QStringLiteral("Ilosc"), ftInteger);
    EXPECT_EQ(table.FindField(QStringLiteral("ILOSC")), ilosc);
    ladunek->SetFieldName(QStringLiteral("Towar"));
    EXPECT_EQ(table.FindField(QStringLiteral("Ładunek")), nullptr);
    EXPECT_EQ(table.FindField(QStringLiteral("towar")), ladunek);
}

} // namespace
