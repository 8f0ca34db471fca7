/*
 * Keeps named aggregate expressions for each dataset and computes them on demand. Of finds or
 * creates the single DataSetAggregates child of a dataset, and Add and Remove manage its list.
 * Value binds the stored Expression to the dataset's variables and evaluates it over the dataset's
 * records.
 */
#include "Db/ExprAggregates.h"

#include "Db/DataSet.h"
#include "Db/ExprDataSet.h"
#include "Db/ExprErrors.h"
#include "Db/ExprTexts.h"

namespace Expr {

DataSetAggregate::DataSetAggregate(const QString &name, const QString &expression)
    : m_name(name)
{
    SetExpression(expression);
}

void DataSetAggregate::SetExpression(const QString &text)
{
    // Blank or all-space text leaves no expression, so Value returns Null for this aggregate.
    m_expression = text.trimmed().isEmpty() ? nullptr : std::make_unique<Expression>(text);
}

DataSetAggregates::DataSetAggregates(DataSet &dataSet)
    : QObject(&dataSet)
    , m_dataSet(dataSet)
    , m_variables(dataSet)
{
}

DataSetAggregates &DataSetAggregates::Of(DataSet &dataSet)
{
    // The collection is a direct QObject child of the dataset, so the dataset frees it when
    // destroyed, and a later Of call finds this same object.
    DataSetAggregates *aggregates = dataSet.findChild<DataSetAggregates *>(QString(), Qt::FindDirectChildrenOnly);
    return aggregates ? *aggregates : *new DataSetAggregates(dataSet);
}

DataSetAggregate &DataSetAggregates::Add(const QString &name, const QString &expression)
{
    // Names are unique ignoring case, as in Find and Remove.
    if (Find(name))
        throw EExprError(ExprTexts::SDuplicateAggregate.arg(name));
    m_aggregates.push_back(std::make_unique<DataSetAggregate>(name, expression));
    return *m_aggregates.back();
}

void DataSetAggregates::Remove(const QString &name)
{
    // A name that is not present is ignored.
    std::erase_if(m_aggregates, [&](const auto &aggregate) { return aggregate->Name().compare(name, Qt::CaseInsensitive) == 0; });
}

DataSetAggregate *DataSetAggregates::Find(const QString &name) const
{
    for (const auto &aggregate : m_aggregates) {
        if (aggregate->Name().compare(name, Qt::CaseInsensitive) == 0)
            return aggregate.get();
    }
    return nullptr;
}

Variant DataSetAggregates::Value(const QString &name) const
{
    const DataSetAggregate *aggregate = Find(name);
    if (!aggregate)
        throw EExprError(ExprTexts::SUnknownAggregate.arg(name));
    if (!m_active || !aggregate->Active() || !aggregate->m_expression || !m_dataSet.Active())
        return Variant::Null();
    Expression &expression = *aggregate->m_expression;
    // Fields may have been made anew since the last time.
    expression.Prepare(m_variables);
    return expression.Evaluate();
}

} // namespace Expr
