/*
 * Tests the dataset creators. It checks that the test environment registers the memory-table,
 * query and update-SQL creators in the selectable class lists. It checks that a memory-table
 * creator builds a table carrying its field settings, its stored records, its filter and its
 * resource options. It also checks that a query creator builds a Firebird query with an update
 * object. Payment records are saved through a plain MemTable and fed to a creator through a
 * read-only QBuffer. The loaded data must survive XML serialization and cloning, and damaged data
 * must throw without leaving a child on the owner.
 */
#include "Data/PmADDataSetCreators.h"

#include "Core/PmFileUtils.h"
#include "Core/PmPackageManager.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Data/PmDataSetControlers.h"
#include "Db/Field.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Firebird/Transaction.h"
#include "Firebird/UpdateSql.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>

#include <memory>

namespace {

using ::testing::Contains;

// The creators are registered by the test environment, as at start-up.
class RegisteredCreators : public ::testing::Test
{
protected:
    // Returns the entries registered under the list id in the selected class registry; each has
    // the form Name=Description, which is why the expectations compare whole strings.
    static QStringList ListEntries(const QString &id)
    {
        return SelectableClassRegistry().SelectedClass().ClassList().ListById(id)->ToStringList();
    }
};

// Records of two payments saved as a memory table saves them.
QByteArray SavedPayments()
{
    // The layout is built on a plain MemTable so the bytes come from MemTable's own stream format
    // and not from the creator under test.
    MemTable table;
    table.GetFieldDefs().Add(QStringLiteral("Kwota"), ftCurrency);
    table.GetFieldDefs().Add(QStringLiteral("Nazwa"), ftString, 30);
    table.CreateDataSet();
    // The records are 125 "Opłata", then 40 "Postój". A later test reads the last record and
    // expects "Postój". The filter "Kwota > 100" keeps only the 125.
    for (const auto &[amount, name] : {std::pair{125, "Opłata"}, std::pair{40, "Postój"}}) {
        table.Append();
        table.FieldByName(QStringLiteral("Kwota"))->SetAsCurrency(Currency(amount));
        table.FieldByName(QStringLiteral("Nazwa"))->SetAsString(QString::fromUtf8(name));
        table.Post();
    }
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    table.SaveToStream(saved);
    return saved.data();
}

// The bytes are taken by value because the QBuffer wraps a non-const array that lives only during
// this call; the tests then create tables after it returns, so the creator has to hold what it
// read.
void LoadData(TPmCustomADMemTableCreator &creator, QByteArray data)
{
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    creator.DataLoadFromStream(stream);
}

// Creating by class name through the package manager exercises the registered path. Every setting
// made on the creator must reach the table: the field infos, the index, cached updates, the update
// options and Active.
TEST_F(RegisteredCreators, AMemoryTableComesFromTheCreatorNamedInTheList)
{
    EXPECT_THAT(ListEntries(PM_DATASET_CREATOR_ID), Contains(QStringLiteral("TPmADMemTableCreator=Kreator TADMemTable")));
    EXPECT_THAT(ListEntries(PM_DATASET_CREATOR_ID), Contains(QStringLiteral("TPmADQueryCreator=Kreator TADQuery")));
    EXPECT_EQ(ListEntries(PM_AD_UPDATE_OBJECT_CLASS_LIST_ID),
              QStringList{QStringLiteral("TPmADUpdateSQLCreator=Kreator TADUpdateSQL")});

    // CreateObject hands back the base type; the unique_ptr owns the creator, and `owner` owns the
    // table it creates.
    std::unique_ptr<TPmCustomDataSetCreator> creator(
        TPmPackageManager::CreateObject<TPmCustomDataSetCreator>(QStringLiteral("TPmADMemTableCreator")));
    auto *memTableCreator = qobject_cast<TPmADMemTableCreator *>(creator.get());
    ASSERT_NE(memTableCreator, nullptr);
    TPmFieldInfoItem *kwota = memTableCreator->FieldsInfo()->Add(QStringLiteral("Kwota"));
    kwota->SetDataType(ftCurrency);
    kwota->SetDisplayFormat(QStringLiteral("0.00"));
    TPmFieldInfoItem *nazwa = memTableCreator->FieldsInfo()->Add(QStringLiteral("Nazwa"));
    nazwa->SetDataType(ftString);
    nazwa->SetSize(30);
    memTableCreator->SetIndexFieldNames(QStringLiteral("Nazwa"));
    memTableCreator->SetCachedUpdates(true);
    memTableCreator->UpdateOptions()->SetCheckRequired(false);
    memTableCreator->SetActive(true);
    // Declared after the creator, so it is destroyed first and deletes the table before the
    // creator goes.
    QObject owner;

    DataSet *dataSet = creator->CreateDataSet(&owner);

    auto *table = qobject_cast<TPmADMemTable *>(dataSet);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->parent(), &owner);
    EXPECT_TRUE(table->Active());
    EXPECT_TRUE(table->CachedUpdates());
    EXPECT_FALSE(table->CheckRequired());
    EXPECT_EQ(table->IndexFieldNames(), QStringLiteral("Nazwa"));
    EXPECT_EQ(table->FieldByName(QStringLiteral("Nazwa"))->Size(), 30);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Kwota"))->DisplayFormat(), QStringLiteral("0.00"))
        << "the creator's controller gives the fields their settings";
    // The created table must have a dataset controller registered for it.
    EXPECT_NE(DataSetControlerFind(table), nullptr);
}

// While HasData is true, the loaded records come with an open table; after SetHasData(false), the
// table comes closed and without fields.
TEST(PmADMemTableCreator, StoredRecordsComeWithTheTableUntilHasDataIsSwitchedOff)
{
    TPmADMemTableCreator creator;
    LoadData(creator, SavedPayments());
    ASSERT_TRUE(creator.HasData());

    // With a nullptr owner, the caller owns the table, hence the unique_ptr.
    std::unique_ptr<DataSet> filled(creator.CreateDataSet(nullptr));
    ASSERT_TRUE(filled->Active());
    ASSERT_EQ(filled->RecordCount(), 2);
    filled->Last();
    EXPECT_EQ(filled->FieldByName(QStringLiteral("Nazwa"))->AsString(), QStringLiteral("Postój"));

    creator.SetHasData(false);
    std::unique_ptr<DataSet> empty(creator.CreateDataSet(nullptr));
    EXPECT_FALSE(empty->Active());
    EXPECT_EQ(empty->FieldCount(), 0);
}

// The filter, Filtered and SilentMode set on the writer must come back through an XML round trip
// and again through CreateClone. Both tables hold one record, because only the payment of 125
// passes "Kwota > 100".
TEST(PmADMemTableCreator, TheDataTravelsWithTheCreatorsSettings)
{
    TPmADMemTableCreator written;
    LoadData(written, SavedPayments());
    written.SetFilter(QStringLiteral("Kwota > 100"));
    written.SetFiltered(true);
    written.ResourceOptions()->SetSilentMode(true);

    const std::unique_ptr<QBuffer> stream = TPmXMLSerializer::ObjectSerialize(&written);
    TPmADMemTableCreator read;
    TPmADMemTableCreator *target = &read;
    TPmXMLSerializer::ObjectDeserialize(target, *stream);
    const std::unique_ptr<TPmPersistent> clone(read.CreateClone());

    for (auto *creator : {&read, static_cast<TPmADMemTableCreator *>(clone.get())}) {
        std::unique_ptr<DataSet> dataSet(creator->CreateDataSet(nullptr));
        EXPECT_EQ(dataSet->RecordCount(), 1) << "filtered to the one payment above 100";
        EXPECT_TRUE(creator->ResourceOptions()->SilentMode());
        // Only options set explicitly count as assigned; PersistentFileName was never set, so it
        // must stay unassigned after the trip.
        EXPECT_FALSE(creator->ResourceOptions()->IsAssigned("PersistentFileName"));
    }
}

// Bytes that are not a saved table make CreateDataSet throw, and the half-built table must not
// remain as a child of the owner.
TEST(PmADMemTableCreator, DamagedDataLeavesNoTableBehind)
{
    TPmADMemTableCreator creator;
    LoadData(creator, QByteArrayLiteral("to nie jest tabela"));
    QObject owner;

    EXPECT_ANY_THROW(creator.CreateDataSet(&owner));
    EXPECT_TRUE(owner.children().isEmpty());
}

// The table gets the path with %APPDIR% replaced by ExeFolder(), so "%APPDIR%/Dane/wagony.dat"
// becomes ExeFolder() + "/Dane/wagony.dat". The creator keeps the unresolved text.
TEST(PmADMemTableCreator, ThePersistentFileNameIsResolvedForTheTable)
{
    TPmADMemTableCreator creator;
    creator.ResourceOptions()->SetPersistentFileName(QStringLiteral("%APPDIR%/Dane/wagony.dat"));

    std::unique_ptr<DataSet> dataSet(creator.CreateDataSet(nullptr));

    EXPECT_EQ(static_cast<TPmADMemTable *>(dataSet.get())->ResourceOptions()->PersistentFileName(),
              ExeFolder() + QStringLiteral("/Dane/wagony.dat"));
    EXPECT_EQ(creator.ResourceOptions()->PersistentFileName(), QStringLiteral("%APPDIR%/Dane/wagony.dat"));
}

TEST_F(RegisteredCreators, AQueryCarriesTheUpdateObjectItsCreatorDescribes)
{
    TPmADQueryCreator creator;
    creator.SQL()->Add(QStringLiteral("select * from t_umowy"));
    creator.SQL()->Add(QStringLiteral("where um_id = :ID"));
    // Setting the class name makes the creator build an update-object creator of that class, which
    // UpdateObject then returns.
    creator.SetUpdateObjectClassName(QStringLiteral("TPmADUpdateSQLCreator"));
    auto *updateSql = qobject_cast<TPmADUpdateSQLCreator *>(creator.UpdateObject());
    ASSERT_NE(updateSql, nullptr);
    updateSql->SetConnectionName(QStringLiteral("Umowy"));
    // One text per SQL list of the update-object creator; indexes 0 to 5 are checked against the
    // matching Fb::UpdateSql fields below.
    const QList<std::pair<TStringList *, QString>> texts = {
        {updateSql->SQLDelete(), QStringLiteral("delete from t_umowy where um_id = :OLD_UM_ID")},
        {updateSql->SQLFecthRow(), QStringLiteral("select * from t_umowy where um_id = :UM_ID")},
        {updateSql->SQLInsert(), QStringLiteral("insert into t_umowy (um_nazwa) values (:UM_NAZWA)")},
        {updateSql->SQLLock(), QStringLiteral("select um_id from t_umowy where um_id = :UM_ID with lock")},
        {updateSql->SQLModify(), QStringLiteral("update t_umowy set um_nazwa = :UM_NAZWA where um_id = :OLD_UM_ID")},
        {updateSql->SQLUnLock(), QStringLiteral("-- nic")}};
    for (const auto &[lines, text] : texts)
        lines->Add(text);
    QObject owner;

    // Two queries from one creator: one with an owner takes that owner as the parent of its update
    // object, and one without an owner makes the query itself the parent.
    std::unique_ptr<Fb::Query> owned(static_cast<Fb::Query *>(creator.CreateDataSet(&owner)));
    std::unique_ptr<Fb::Query> own(static_cast<Fb::Query *>(creator.CreateDataSet(nullptr)));

    // The SQL lines are joined with a single "\n".
    EXPECT_EQ(owned->SQL(), QStringLiteral("select * from t_umowy\nwhere um_id = :ID"));
    const Fb::UpdateSql *updateObject = owned->UpdateObject();
    ASSERT_NE(updateObject, nullptr);
    EXPECT_EQ(updateObject->parent(), &owner);
    EXPECT_EQ(own->UpdateObject()->parent(), own.get());
    EXPECT_EQ(updateObject->ConnectionName, QStringLiteral("Umowy"));
    EXPECT_EQ(updateObject->DeleteSQL, texts[0].second);
    EXPECT_EQ(updateObject->FetchRowSQL, texts[1].second);
    EXPECT_EQ(updateObject->InsertSQL, texts[2].second);
    EXPECT_EQ(updateObject->LockSQL, texts[3].second);
    EXPECT_EQ(updateObject->ModifySQL, texts[4].second);
    EXPECT_EQ(updateObject->UnlockSQL, texts[5].second);
    // A created query is not opened.
    EXPECT_FALSE(owned->Active());

    // Assign copies the class name and builds a separate update-object creator carrying the same
    // connection name; the two creators do not share one object.
    TPmADQueryCreator copy;
    copy.Assign(&creator);
    EXPECT_EQ(copy.UpdateObjectClassName(), QStringLiteral("TPmADUpdateSQLCreator"));
    EXPECT_NE(copy.UpdateObject(), creator.UpdateObject());
    EXPECT_EQ(qobject_cast<TPmADUpdateSQLCreator *>(copy.UpdateObject())->ConnectionName(), QStringLiteral("Umowy"));

    // A class outside the update-object list is refused with an exception, and the previous class
    // name stays.
    EXPECT_ANY_THROW(creator.SetUpdateObjectClassName(QStringLiteral("TPmADMemTableCreator")));
    EXPECT_EQ(creator.UpdateObjectClassName(), QStringLiteral("TPmADUpdateSQLCreator"));
}

} // namespace
