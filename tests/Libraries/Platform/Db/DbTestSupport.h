#pragma once

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Db/MemTable.h"

#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

// One row of the people table every dataset test starts from.
struct Person
{
    int id;
    QString name;
    QString city;
    Currency amount;
};

// Id (Integer), Name (String 30), City (String 30), Amount (Currency).
std::unique_ptr<MemTable> MakePeople(const std::vector<Person> &rows, QObject *owner = nullptr);
void AppendPerson(DataSet &dataSet, const Person &person);
// The records' values of one field, in the cursor's order, as text.
QStringList ColumnOf(DataSet &dataSet, const QString &fieldName);

// The "Name" column of the rows.
inline QStringList names(DataSet &ds)
{
    return ColumnOf(ds, QStringLiteral("Name"));
}
std::vector<Person> FivePeople();

// Records the dataset events by slot name and the data-source notices.
class EventLog
{
public:
    explicit EventLog(DataSet &dataSet);

    QStringList events;
    QStringList notices;
    QString Take();
    QString TakeNotices();

private:
    DataSource m_source;
};

// A filter language just big enough for the tests: conditions "Field=Value",
// "Field<>Value", "Field>Value" or "Field<Value" joined by " and "; a value is a
// number or 'text'. foCaseInsensitive makes text compare without case.
FilterCompiler TestFilterCompiler();
