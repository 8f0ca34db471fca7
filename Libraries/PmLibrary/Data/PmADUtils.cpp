#include "Data/PmADUtils.h"

#include "Core/PmObserver.h"
#include "Db/DataSet.h"
#include "Db/ExprDataSet.h"
#include "Db/Field.h"

TPmADDataSetExpression::TPmADDataSetExpression(DataSet *dataSet)
    : FDataSet(dataSet)
    , FFreeNotifyManager(DefaultFreeNotifyManager())
{
    if (FFreeNotifyManager && FDataSet)
        FFreeNotifyManager->AddFreeNotification(FDataSet, static_cast<IPmFreeNotified *>(this));
}

TPmADDataSetExpression::~TPmADDataSetExpression()
{
    if (FFreeNotifyManager)
        FFreeNotifyManager->FreeListenerRequest(this);
}

int TPmADDataSetExpression::VariableIndex(const QString &name)
{
    Field *field = FDataSet ? FDataSet->FindField(name) : nullptr;
    if (!field)
        return -1;
    if (FFreeNotifyManager)
        FFreeNotifyManager->AddFreeNotification(field, static_cast<IPmFreeNotified *>(this));
    return int(FDataSet->Fields().indexOf(field));
}

Expr::DataType TPmADDataSetExpression::VariableType(int index) const
{
    return FDataSet ? Expr::DataTypeOfField(FDataSet->Fields().at(index)->DataType()) : Expr::DataType::Unknown;
}

Variant TPmADDataSetExpression::VariableValue(int index) const
{
    return FDataSet ? FDataSet->Fields().at(index)->Value() : Variant::Null();
}

int TPmADDataSetExpression::RowNumber() const
{
    return FDataSet ? FDataSet->RecNo() : -1;
}

void TPmADDataSetExpression::FreeNotify(QObject *object)
{
    if (object == FDataSet)
        FDataSet = nullptr;
    if (const IntfPtr<IPmObserverManager> observer = DefaultObserverManager())
        observer->ObserverNotify(this, DataSourceUnprepareMessage, nullptr);
}

TPmExpressionEvaluator::TPmExpressionEvaluator(const IntfPtr<TPmADDataSetExpression> &dataSource, Expr::Expression &&expression)
    : m_dataSource(dataSource)
    , m_expression(std::move(expression))
{
    m_expression.Prepare(*m_dataSource);
}

IntfPtr<TPmADDataSetExpression> ExpressionDataSourceCreate(DataSet *dataSet)
{
    return IntfPtr<TPmADDataSetExpression>(new TPmADDataSetExpression(dataSet));
}

void ExpressionPrepare(DataSet *dataSet, const QString &expression, TPmExprOptions options, TPmExpressionEvaluatorPtr &evaluator)
{
    Expr::Expression parsed(expression);
    parsed.SetCaseInsensitive(options.testFlag(eoCaseInsensitive));
    evaluator = std::make_unique<TPmExpressionEvaluator>(ExpressionDataSourceCreate(dataSet), std::move(parsed));
}

void ExpressionEvaluatorEnsure(TPmExpressionEvaluatorPtr &evaluator, DataSet *dataSet, const QString &expression,
                               TPmExprOptions options)
{
    if (!evaluator)
        ExpressionPrepare(dataSet, expression, options, evaluator);
}
