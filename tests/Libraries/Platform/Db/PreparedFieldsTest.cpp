/*
 * Checks that PreparedFields, given field names, resolves each one by position to that name's
 * field in whatever dataset it is asked about. The table here lists the fields in another order
 * and case than the names. The test also checks that the fields are resolved again once the
 * dataset's fields are remade, and that another dataset gets its own lookup.
 */
#include "DbTestSupport.h"

#include "Db/DbTexts.h"
#include "Db/PreparedFields.h"

#include <gtest/gtest.h>

namespace {

// Adds one Integer field per name, in the given order, and creates the dataset so FieldByName
// finds them.
std::unique_ptr<MemTable> TableOf(const QStringList &names)
{
    auto table = std::make_unique<MemTable>();
    for (const QString &name : names)
        table->GetFieldDefs().Add(name, ftInteger);
    table->CreateDataSet();
    return table;
}

// A field is found by name once; the dataset's fields made anew on opening
// it again, or another dataset, are found anew.
TEST(PreparedFields, FollowTheDatasetAndItsFields)
{
    PreparedFields fields({QStringLiteral("Masa"), QStringLiteral("Droga")});
    const std::unique_ptr<MemTable> table = TableOf({QStringLiteral("DROGA"), QStringLiteral("MASA")});
    EXPECT_EQ(fields.At(*table, 0), table->FieldByName(QStringLiteral("Masa")));
    EXPECT_EQ(fields.At(*table, 1), table->FieldByName(QStringLiteral("Droga")));

    // FieldsGeneration must change across Close and Open, since the fields are made anew then and
    // the old pointers no longer hold.
    const quint64 generation = table->FieldsGeneration();
    table->Close();
    table->Open();
    EXPECT_NE(table->FieldsGeneration(), generation);
    EXPECT_EQ(fields.At(*table, 0), table->FieldByName(QStringLiteral("Masa")));

    const std::unique_ptr<MemTable> other = TableOf({QStringLiteral("Masa")});
    EXPECT_EQ(fields.At(*other, 0), other->FieldByName(QStringLiteral("Masa")));
    // The second name, Droga, has no field in this one-field table, so At throws DatabaseError.
    EXPECT_THROW(fields.At(*other, 1), DatabaseError);
}

} // namespace
