/*
 * Checks that the local-sort adapter registry returns, for a dataset, the factory registered for
 * the nearest class in its class hierarchy. It returns nothing when no class matches or the
 * dataset is null, and the newest factory when a class is registered again.
 */
#include "Data/PmDataSetLocalSort.h"

#include "Db/MemTable.h"

#include <gtest/gtest.h>

namespace {

// Creates no adapter: the registry only hands factories out.
class TNamedSortFactory : public TInterfacedObject, public IPmDataSetLocalSortAdapterFactory
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetLocalSortAdapterFactory)

public:
    IntfPtr<IPmDataSetLocalSortAdapter> CreateSupport(DataSet *) override { return nullptr; }
};

TEST(DataSetLocalSortAdaptersRegistry, FindsTheFactoryOfTheNearestRegisteredClass)
{
    IntfPtr<TPmDataSetLocalSortAdaptersRegistry> registry(new TPmDataSetLocalSortAdaptersRegistry);
    DataSet plain;
    MemTable table;
    // An empty registry finds nothing.
    EXPECT_EQ(registry->Find(&table), nullptr);

    IntfPtr<IPmDataSetLocalSortAdapterFactory> forDataSets(new TNamedSortFactory);
    IntfPtr<IPmDataSetLocalSortAdapterFactory> forTables(new TNamedSortFactory);
    // The general class first: the order of registration does not decide.
    registry->Add(&DataSet::staticMetaObject, forDataSets);
    registry->Add(&MemTable::staticMetaObject, forTables);
    // MemTable matches both entries and gets the one of its own class; a plain DataSet falls back
    // to the DataSet entry.
    EXPECT_EQ(registry->Find(&table), forTables);
    EXPECT_EQ(registry->Find(&plain), forDataSets);
    EXPECT_EQ(registry->Find(nullptr), nullptr);

    IntfPtr<IPmDataSetLocalSortAdapterFactory> replacement(new TNamedSortFactory);
    // Adding a class again replaces its factory.
    registry->Add(&MemTable::staticMetaObject, replacement);
    EXPECT_EQ(registry->Find(&table), replacement);
}

} // namespace

#include "PmDataSetLocalSortTest.moc"
