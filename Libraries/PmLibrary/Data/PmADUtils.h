#pragma once

#include "Core/PmFreeNotification.h"
#include "Db/ExprVariableSource.h"
#include "Db/Expression.h"
#include "Rtl/Interfaces.h"

#include <memory>

class DataSet;

// The message a data source sends (as notifier) when its dataset or one of
// the dataset's fields is freed: listeners drop and prepare their
// expressions again.
inline const QString DataSourceUnprepareMessage = QStringLiteral("DataSourceUnprepare");

// The fields of any dataset's current record as the variables of an
// expression. Sub-aggregates have no value here. Watches the dataset and
// every field an expression names; once the dataset is freed every variable
// reads Null and the row number is -1.
class TPmADDataSetExpression : public TInterfacedObject, public IPmFreeNotified, public Expr::VariableSource
{
    Q_OBJECT
    Q_INTERFACES(IPmFreeNotified)

public:
    explicit TPmADDataSetExpression(DataSet *dataSet);
    ~TPmADDataSetExpression() override;

    DataSet *GetDataSet() const { return m_dataSet; }

    int VariableIndex(const QString &name) override;
    Expr::DataType VariableType(int index) const override;
    Variant VariableValue(int index) const override;
    int RowNumber() const override;

    void FreeNotify(QObject *object) override;

private:
    DataSet *m_dataSet;
    IntfPtr<IPmFreeNotifyManager> m_freeNotifyManager;
};

enum TPmExprOption { eoCaseInsensitive = 1 };
Q_DECLARE_FLAGS(TPmExprOptions, TPmExprOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPmExprOptions)

// An expression prepared over the data source of a dataset.
class TPmExpressionEvaluator
{
public:
    TPmExpressionEvaluator(const IntfPtr<TPmADDataSetExpression> &dataSource, Expr::Expression &&expression);

    TPmADDataSetExpression *DataSource() const { return m_dataSource.get(); }
    const Expr::Expression &Expression() const { return m_expression; }
    // The value on the dataset's current record.
    Variant Evaluate() const { return m_expression.Evaluate(); }

private:
    IntfPtr<TPmADDataSetExpression> m_dataSource;
    Expr::Expression m_expression;
};

using TPmExpressionEvaluatorPtr = std::unique_ptr<TPmExpressionEvaluator>;

IntfPtr<TPmADDataSetExpression> ExpressionDataSourceCreate(DataSet *dataSet);
// Parses the expression and binds it to a new data source over the dataset.
void ExpressionPrepare(DataSet *dataSet, const QString &expression, TPmExprOptions options, TPmExpressionEvaluatorPtr &evaluator);
// Prepares once, while the evaluator is empty; it reads whatever record is
// current when evaluated.
void ExpressionEvaluatorEnsure(TPmExpressionEvaluatorPtr &evaluator, DataSet *dataSet, const QString &expression,
                               TPmExprOptions options);
