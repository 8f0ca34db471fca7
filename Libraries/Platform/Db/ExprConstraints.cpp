#include "Db/ExprConstraints.h"

#include "Db/DataSet.h"
#include "Db/ExprDataSet.h"
#include "Db/ExprTexts.h"

namespace Expr {

RecordConstraints::RecordConstraints(DataSet &dataSet)
    : QObject(&dataSet)
    , m_variables(dataSet)
{
    DataSet::NotifyEvent previous = dataSet.CheckRecordConstraints;
    dataSet.CheckRecordConstraints = [previous, this](DataSet &checked) {
        if (previous)
            previous(checked);
        Check();
    };
}

RecordConstraints &RecordConstraints::Of(DataSet &dataSet)
{
    RecordConstraints *constraints = dataSet.findChild<RecordConstraints *>(QString(), Qt::FindDirectChildrenOnly);
    return constraints ? *constraints : *new RecordConstraints(dataSet);
}

void RecordConstraints::Add(const QString &condition, const QString &message)
{
    m_constraints.push_back({std::make_unique<Expression>(condition), message});
}

void RecordConstraints::Check() const
{
    for (const Constraint &constraint : m_constraints) {
        Expression &condition = *constraint.Condition;
        // Fields may have been made anew since the last post.
        condition.Prepare(m_variables);
        if (condition.EvaluateTruth() == false) {
            const QString message = constraint.Message.isEmpty() ? ExprTexts::SConstraintFailed.arg(condition.Text()) : constraint.Message;
            throw ERecordConstraintError(message);
        }
    }
}

} // namespace Expr
