/*
 * Implements the shared test log, the test table creator and the table helpers. Delegates and
 * handlers append to the single log returned by TestLog. MakeTable defines the three fields, and
 * FillTable opens the table and appends its three records.
 */
#include "ControlerTestClasses.h"

#include "Db/Field.h"

QStringList &TestLog()
{
    // Created on first use and kept for the whole run, so entries stay until TakeLog empties it.
    static QStringList log;
    return log;
}

DataSet *TTestTableCreator::CreateDataSet(QObject *owner)
{
    // If ControlerCreate throws, the unique_ptr frees the table; on success ownership passes to
    // the caller.
    std::unique_ptr<MemTable> table = MakeTable(owner);
    ControlerCreate(table.get());
    return table.release();
}

void RegisterControlerTestClasses()
{
    RegisterClass<TTestLogNotify>();
    RegisterClass<TTestDefaultValue>();
    RegisterClass<TTestSuffixText>();
    RegisterClass<TTestUpperText>();
    RegisterClass<TTestFieldNotify>();
}

std::unique_ptr<MemTable> MakeTable(QObject *owner)
{
    auto table = std::make_unique<MemTable>(owner);
    table->setObjectName(QStringLiteral("Tabela"));
    table->CreateField(QStringLiteral("Id"), ftInteger);
    table->CreateField(QStringLiteral("Name"), ftString, 20);
    table->CreateField(QStringLiteral("Amount"), ftFloat);
    return table;
}

void FillTable(MemTable &table)
{
    // The table must be open before Append.
    table.CreateDataSet();
    const struct
    {
        int id;
        const char *name;
        double amount;
    } rows[] = {{1, "Ala", 12.5}, {2, "Ola", 3}, {3, "Ela", 0.25}};
    for (const auto &row : rows) {
        table.Append();
        table.FieldByName(QStringLiteral("Id"))->SetAsInteger(row.id);
        table.FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromUtf8(row.name));
        table.FieldByName(QStringLiteral("Amount"))->SetAsFloat(row.amount);
        table.Post();
    }
    // Moves the cursor from the appended records back to the first one.
    table.First();
}
