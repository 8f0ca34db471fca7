/*
 * Lets expressions read the current record of a dataset. The data source maps field names to
 * positions in the field list and reads type and value from those positions, while the evaluator
 * parses an expression and prepares it against one data source. The source registers with the
 * free-notify manager for its dataset when made and for each field an expression names. When any
 * of them is freed, it tells observers to prepare again.
 */
#include "Data/PmADUtils.h"

#include "Core/PmObserver.h"
#include "Db/DataSet.h"
#include "Db/ExprDataSet.h"
#include "Db/Field.h"

TPmADDataSetExpression::TPmADDataSetExpression(DataSet *dataSet)
    : m_dataSet(dataSet)
    , m_freeNotifyManager(DefaultFreeNotifyManager())
{
    // No watch is set up when there is no manager or no dataset.
    if (m_freeNotifyManager && m_dataSet)
        m_freeNotifyManager->AddFreeNotification(m_dataSet, static_cast<IPmFreeNotified *>(this));
}

TPmADDataSetExpression::~TPmADDataSetExpression()
{
    // Drops every registration of this listener so the manager stops calling it.
    if (m_freeNotifyManager)
        m_freeNotifyManager->FreeListenerRequest(this);
}

int TPmADDataSetExpression::VariableIndex(const QString &name)
{
    Field *field = m_dataSet ? m_dataSet->FindField(name) : nullptr;
    if (!field)
        return -1;
    if (m_freeNotifyManager)
        m_freeNotifyManager->AddFreeNotification(field, static_cast<IPmFreeNotified *>(this));
    // The index is the field's position in Fields(), which VariableType and VariableValue read
    // back.
    return int(m_dataSet->Fields().indexOf(field));
}

Expr::DataType TPmADDataSetExpression::VariableType(int index) const
{
    return m_dataSet ? Expr::DataTypeOfField(m_dataSet->Fields().at(index)->DataType()) : Expr::DataType::Unknown;
}

Variant TPmADDataSetExpression::VariableValue(int index) const
{
    return m_dataSet ? m_dataSet->Fields().at(index)->Value() : Variant::Null();
}

int TPmADDataSetExpression::RowNumber() const
{
    return m_dataSet ? m_dataSet->RecNo() : -1;
}

void TPmADDataSetExpression::FreeNotify(QObject *object)
{
    // A freed field clears nothing here; listeners learn of it through the message and prepare
    // again.
    if (object == m_dataSet)
        m_dataSet = nullptr;
    if (const IntfPtr<IPmObserverManager> observer = DefaultObserverManager())
        observer->ObserverNotify(this, DataSourceUnprepareMessage, nullptr);
}

TPmExpressionEvaluator::TPmExpressionEvaluator(const IntfPtr<TPmADDataSetExpression> &dataSource, Expr::Expression &&expression)
    : m_dataSource(dataSource)
    , m_expression(std::move(expression))
{
    // Preparing resolves every name through the data source, which the evaluator keeps alive
    // through its interface pointer.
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
