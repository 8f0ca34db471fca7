/*
 * Resolves names read by a band's expressions into cached getters: each lower-cased name is
 * resolved once, given an index, and later reads call the stored getter, so values follow the
 * current record or current variables. Lookup tries the datasets in the order given, then the
 * system values, the parameter fields and last the handler. Aggregates walk the first dataset's
 * records.
 */
#include "Report/ReportScope.h"

#include "Db/DataSet.h"
#include "Db/ExprDataSet.h"
#include "Db/Field.h"

ReportScope::ReportScope(std::vector<DataSet *> dataSets, const ReportVariables &variables, std::function<bool()> inView)
    : m_dataSets(std::move(dataSets)), m_variables(variables), m_inView(std::move(inView))
{
}

int ReportScope::VariableIndex(const QString &name)
{
    // Lower-casing makes "Total" and "TOTAL" share one index; a name that fails to resolve is not
    // cached, so it is tried again on every call.
    const QString key = name.toLower();
    if (const auto found = m_indexes.constFind(key); found != m_indexes.constEnd())
        return *found;
    Entry entry;
    if (!resolve(name, entry))
        return -1;
    m_entries.push_back(std::move(entry));
    m_indexes.insert(key, int(m_entries.size()) - 1);
    return int(m_entries.size()) - 1;
}

bool ReportScope::resolve(const QString &name, Entry &entry) const
{
    for (DataSet *dataSet : m_dataSets) {
        if (const Field *field = dataSet->FindField(name)) {
            // The getter reads the field when called, so it always gives the dataset's current
            // record.
            entry = {Expr::DataTypeOfField(field->DataType()), [field] { return field->Value(); }};
            return true;
        }
    }
    const QString key = name.toLower();
    if (m_variables.System.contains(key)) {
        const QHash<QString, Variant> &system = m_variables.System;
        // The getter holds a reference to the System table, so values changed there later, such as
        // the page number, are seen by every read.
        entry = {Expr::DataType::Unknown, [&system, key] { return system.value(key); }};
        return true;
    }
    if (m_variables.Parameters) {
        if (const Field *field = m_variables.Parameters->FindField(name)) {
            entry = {Expr::DataTypeOfField(field->DataType()), [field] { return field->Value(); }};
            return true;
        }
    }
    Variant value;
    // The handler is called once here only to learn whether it knows the name; that value is
    // discarded and the handler is called again on each read.
    if (!m_variables.Handler || !m_variables.Handler(name, value))
        return false;
    const ReportVariableHandler handler = m_variables.Handler;
    entry = {Expr::DataType::Unknown, [handler, name] {
                 Variant current;
                 handler(name, current);
                 return current;
             }};
    return true;
}

Expr::DataType ReportScope::VariableType(int index) const
{
    return m_entries.at(index).Type;
}

Variant ReportScope::VariableValue(int index) const
{
    return m_entries.at(index).Value();
}

int ReportScope::RowNumber() const
{
    return m_dataSets.empty() ? -1 : m_dataSets.front()->RecNo();
}

bool ReportScope::ForEachRecord(const std::function<void()> &visit)
{
    if (m_dataSets.empty())
        return false;
    DataSet &dataSet = *m_dataSets.front();
    const int count = dataSet.RecordCount();
    // Records 1 to count are visited under a RecordScope; records InView rejects are skipped, and
    // true is returned even when none is visited.
    for (int recNo = 1; recNo <= count; ++recNo) {
        DataSet::RecordScope scope(dataSet, recNo);
        if (!m_inView || m_inView())
            visit();
    }
    return true;
}
