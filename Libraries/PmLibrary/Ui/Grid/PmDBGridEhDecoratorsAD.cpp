/*
 * Gives grid decorators a condition and a case evaluator that run a text expression against the
 * current record of a dataset. TPmGridDecoratorExpression prepares an evaluator for one dataset
 * and registers a listener on its data source, so it is told when that source is unprepared. A
 * caller checks PreparedFor before each use and prepares again when the dataset has changed. Truth
 * raises the first expression error of a run and quietly gives false for the errors that follow.
 */
#include "Ui/Grid/PmDBGridEhDecoratorsAD.h"

#include "Db/DataSet.h"
#include "Db/ExprErrors.h"
#include "Db/Field.h"

TPmGridDecoratorExpression::TPmGridDecoratorExpression()
    : m_listener(new TPmExpressionSourceListener([this] { SourceUnprepared(); }))
{
}

TPmGridDecoratorExpression::~TPmGridDecoratorExpression()
{
    // Drops the listener link before the listener itself goes away.
    Unprepare();
}

void TPmGridDecoratorExpression::SetText(const QString &text)
{
    // Unchanged text keeps both the prepared evaluator and the error state.
    if (text == m_text)
        return;
    m_text = text;
    // New text gets a fresh chance to report its errors, and the next use prepares it again.
    m_errorShown = false;
    Unprepare();
}

void TPmGridDecoratorExpression::Prepare(::DataSet *dataSet)
{
    // Unpreparing first drops the old listener link before a new one is made.
    Unprepare();
    // With no dataset or an inactive one, nothing is prepared, and Value then gives an empty
    // Variant.
    if (!dataSet || !dataSet->Active())
        return;
    ExpressionPrepare(dataSet, m_text, {}, m_evaluator);
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverLinkRegister(m_evaluator->DataSource(), m_listener.get());
    m_invalid = false;
}

void TPmGridDecoratorExpression::Unprepare()
{
    if (Prepared())
        ListenerUnlink();
    m_evaluator.reset();
}

void TPmGridDecoratorExpression::SourceUnprepared()
{
    m_invalid = true;
    m_errorShown = false;
    ListenerUnlink();
}

void TPmGridDecoratorExpression::ListenerUnlink()
{
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager(); manager && m_evaluator)
        manager->ObserverLinkUnRegister(m_evaluator->DataSource(), m_listener.get());
}

bool TPmGridDecoratorExpression::PreparedFor(const ::DataSet *dataSet) const
{
    return Prepared() && m_evaluator->DataSource()->GetDataSet() == dataSet;
}

Variant TPmGridDecoratorExpression::Value(const ::DataSet &dataSet) const
{
    // An empty dataset or an evaluator that is not prepared gives an empty Variant rather than
    // evaluating.
    return m_evaluator && !dataSet.IsEmpty() ? m_evaluator->Evaluate() : Variant();
}

bool TPmGridDecoratorExpression::Truth(const std::function<bool()> &evaluation)
{
    try {
        const bool result = evaluation();
        m_errorShown = false;
        return result;
    } catch (const Expr::EExprError &) {
        // Three failing calls in a row therefore raise, then give false, then give false again,
        // until a success or new text clears the flag.
        if (m_errorShown)
            return false;
        m_errorShown = true;
        throw;
    }
}

bool TPmDBGridEhDecoratorExpressionDataSet::ValidCondition(TColumnEh &column, TGridDrawState)
{
    const ::Field *field = column.GetField();
    if (!field)
        return false;
    ::DataSet *dataSet = field->GetDataSet();
    // The grid's data source may be given another dataset without its link
    // ever going inactive.
    return m_expression.Truth([&] {
        if (!m_expression.PreparedFor(dataSet))
            m_expression.Prepare(dataSet);
        // With no dataset, or with an empty or null result, the condition does not hold.
        const Variant value = dataSet ? m_expression.Value(*dataSet) : Variant();
        return !value.IsEmptyOrNull() && value.ToBool();
    });
}

Variant TPmDBGridEhCaseDecoratorExpressionDataSetEvaluator::GetValue()
{
    ::DataSet *dataSet = DataSetOfGrid(Grid());
    if (!dataSet)
        return Variant();
    if (!m_expression.PreparedFor(dataSet))
        m_expression.Prepare(dataSet);
    return m_expression.Value(*dataSet);
}

void PmDBGridEhDecoratorsADInitialize()
{
    RegisterSelectableClass<TPmDBGridEhDecoratorExpressionDataSet>(
        PmDbGridEhDecoratorConditionClassListId, QStringLiteral("Uproszczony parser wyrażeń (DataSet)"));
    RegisterSelectableClass<TPmDBGridEhCaseDecoratorExpressionDataSetEvaluator>(
        PmDbGridEhCaseDecoratorEvaluatorClassListId, QStringLiteral("Parser wyrażeń DataSet"));
}

void PmDBGridEhDecoratorsADFinalize()
{
    UnregisterSelectableClass(PmDbGridEhCaseDecoratorEvaluatorClassListId,
                              &TPmDBGridEhCaseDecoratorExpressionDataSetEvaluator::staticMetaObject);
    UnregisterSelectableClass(PmDbGridEhDecoratorConditionClassListId,
                              &TPmDBGridEhDecoratorExpressionDataSet::staticMetaObject);
}
