/*
 * Runs the process that reads data-set records into a collection, after creating it by its
 * registered class name. The data set is a two-row in-memory table of stations. The process's
 * custom data is queried for its data-set and collection parts, which are pointed at the table and
 * at a collection of TStacja items. Each record then becomes an item whose properties are filled
 * from the table's columns. A second run, with clearing turned off and a mapping added, shows both
 * settings taking effect.
 */
#include "Data/PmDbProcesses.h"

#include "Core/PmPackageManager.h"
#include "Data/PmDataSetUtils.h"
#include "Db/Field.h"
#include "Db/MemTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// A station read from a record.
class TStacja : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(int Numer MEMBER m_numer)
    Q_PROPERTY(QString Nazwa MEMBER m_nazwa)

public:
    // The properties Numer and Nazwa carry the same names as two of the table's columns, which is
    // how the first run fills them without any mapping.
    Q_INVOKABLE explicit TStacja(QObject *collection = nullptr) : TCollectionItem(collection) {}

private:
    int m_numer = 0;
    QString m_nazwa;
};

namespace {

QStringList NamesOf(const TCollection &stations)
{
    QStringList names;
    for (const TCollectionItem *station : stations)
        names << station->property("Nazwa").toString();
    return names;
}

TEST(PmProcessReadCollectionFromDataSet, AProcessChosenByNameReadsTheRecordsOfItsData)
{
    // The registry lists the process under the persistent-process id together with the kinds of
    // data it reads and writes.
    EXPECT_THAT(SelectableClassRegistry().SelectedClass().ClassList().ListById(PM_PERSISTENT_PROCESS_ID)->ToStringList(),
                ::testing::Contains(QStringLiteral("TPmProcessReadCollectionFromDataSet=DataSet=>Collection")));
    MemTable table;
    table.GetFieldDefs().Add(QStringLiteral("Numer"), ftInteger);
    table.GetFieldDefs().Add(QStringLiteral("Nazwa"), ftString, 40);
    table.GetFieldDefs().Add(QStringLiteral("STACJA"), ftString, 40);
    table.CreateDataSet();
    for (const auto &[numer, nazwa, stacja] :
         {std::tuple{10, "Kraków Główny", "KRK"}, std::tuple{20, "Wrocław Główny", "WRO"}}) {
        table.Append();
        table.FieldByName(QStringLiteral("Numer"))->SetAsInteger(numer);
        table.FieldByName(QStringLiteral("Nazwa"))->SetAsString(QString::fromUtf8(nazwa));
        table.FieldByName(QStringLiteral("STACJA"))->SetAsString(QString::fromUtf8(stacja));
        table.Post();
    }
    TPmCollectionGeneric<TStacja> stations(nullptr);
    // The collection starts with one empty item, so getting exactly two names after the first run
    // shows that the collection was cleared before reading.
    stations.Add();

    const IntfPtr<IPmProcess> process(qobject_cast<TPmPersistentProcess *>(
        TPmPackageManager::CreateObject(QStringLiteral("TPmProcessReadCollectionFromDataSet"))));
    ASSERT_TRUE(process);
    IntfPtr<IPmProcessDataDataSet> dataSet;
    IntfPtr<IPmProcessDataCollection> collection;
    // The custom data must offer both a data-set part and a collection part; each part found is
    // returned through the second argument.
    ASSERT_TRUE(SupportsMultiData(process->GetCustomData().get(), dataSet, false));
    ASSERT_TRUE(SupportsMultiData(process->GetCustomData().get(), collection, false));
    dataSet->SetDataSet(&table);
    collection->SetCollection(&stations);

    process->Execute();
    EXPECT_EQ(NamesOf(stations), (QStringList{QStringLiteral("Kraków Główny"), QStringLiteral("Wrocław Główny")}));

    auto *reader = static_cast<TPmProcessReadCollectionFromDataSet *>(InterfaceObject(process.get()));
    reader->SetClearCollection(false);
    // A mapping entry reads as property=column, so Nazwa now takes the STACJA codes instead of the
    // Nazwa column.
    reader->Mapping()->Add(QStringLiteral("Nazwa=STACJA"));
    process->Execute();
    EXPECT_EQ(NamesOf(stations), (QStringList{QStringLiteral("Kraków Główny"), QStringLiteral("Wrocław Główny"),
                                              QStringLiteral("KRK"), QStringLiteral("WRO")}))
        << "kept the items it had and read by the new mapping";
}

} // namespace

#include "PmDbProcessesTest.moc"
