#pragma once

#include "Db/ExprDataSet.h"
#include "Db/Expression.h"

#include <QObject>

#include <vector>

namespace Expr {

// A named aggregate of a dataset, as "sum(iif(RodzajPrzewozu = 1, RazemMasa, 0))":
// parsed when its expression is set, computed when its value is asked for.
class DataSetAggregate
{
public:
    DataSetAggregate(const QString &name, const QString &expression);

    const QString &Name() const { return m_name; }
    QString ExpressionText() const { return m_expression ? m_expression->Text() : QString(); }
    // Raises EExprSyntaxError or EExprPrepareError and keeps the old text.
    void SetExpression(const QString &text);
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

private:
    friend class DataSetAggregates;

    QString m_name;
    std::unique_ptr<Expression> m_expression;
    bool m_active = false;
};

// The named aggregates of one dataset; they live as long as the dataset.
class DataSetAggregates : public QObject
{
    Q_OBJECT

public:
    // The dataset's aggregates, made on first use.
    static DataSetAggregates &Of(DataSet &dataSet);

    DataSetAggregate &Add(const QString &name, const QString &expression = QString());
    void Remove(const QString &name);
    // By name ignoring case; nullptr when there is none.
    DataSetAggregate *Find(const QString &name) const;
    int Count() const { return int(m_aggregates.size()); }

    bool AggregatesActive() const { return m_active; }
    void SetAggregatesActive(bool active) { m_active = active; }

    // The aggregate over the records of the dataset's view; Null while the
    // aggregate or the aggregates are inactive, without an expression, or
    // while the dataset is closed. Raises EExprError for an unknown name.
    Variant Value(const QString &name) const;

private:
    explicit DataSetAggregates(DataSet &dataSet);

    DataSet &m_dataSet;
    mutable DataSetVariables m_variables;
    std::vector<std::unique_ptr<DataSetAggregate>> m_aggregates;
    bool m_active = false;
};

} // namespace Expr
