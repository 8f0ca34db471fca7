/*
 * Attaches a RecordConstraints object to a dataset as its Qt child and chains its check onto the
 * dataset's CheckRecordConstraints hook. Each post then runs any handler installed before, then
 * the explicitly added conditions, then every field's non-blank custom constraint, stopping at the
 * first that evaluates false.
 */
#include "Db/ExprConstraints.h"

#include "Db/DataSet.h"
#include "Db/ExprDataSet.h"
#include "Db/ExprErrors.h"
#include "Db/ExprTexts.h"
#include "Db/Field.h"

namespace Expr {

RecordConstraints::RecordConstraints(DataSet &dataSet)
    : QObject(&dataSet)
    , m_dataSet(dataSet)
    , m_variables(dataSet)
{
    // The earlier handler is captured so that installing this check does not drop it, and it runs
    // before this one.
    DataSet::NotifyEvent previous = dataSet.CheckRecordConstraints;
    dataSet.CheckRecordConstraints = [previous, this](DataSet &checked) {
        if (previous)
            previous(checked);
        Check();
    };
}

RecordConstraints &RecordConstraints::Of(DataSet &dataSet)
{
    // Looking only among direct children finds the object made by an earlier call, so a dataset
    // has one; a new one is parented to the dataset, which owns it.
    RecordConstraints *constraints = dataSet.findChild<RecordConstraints *>(QString(), Qt::FindDirectChildrenOnly);
    return constraints ? *constraints : *new RecordConstraints(dataSet);
}

void RecordConstraints::Add(const QString &condition, const QString &message)
{
    m_constraints.push_back({std::make_unique<Expression>(condition), message});
}

void RecordConstraints::Check() const
{
    for (const Constraint &constraint : m_constraints)
        CheckOne(*constraint.Condition, constraint.Message);
    for (const Field *field : m_dataSet.Fields())
        if (!field->CustomConstraint().trimmed().isEmpty())
            CheckOne(FieldCondition(*field), field->ConstraintErrorMessage());
}

Expression &RecordConstraints::FieldCondition(const Field &field) const
{
    // The cache is keyed by the upper-cased field name, so a field made anew under the same name
    // reuses its entry. The stored text is compared so that a changed constraint is parsed again.
    std::unique_ptr<Expression> &condition = m_fieldConditions[field.FieldName().toUpper()];
    if (!condition || condition->Text() != field.CustomConstraint())
        condition = std::make_unique<Expression>(field.CustomConstraint());
    return *condition;
}

void RecordConstraints::CheckOne(Expression &condition, const QString &message) const
{
    // Fields may have been made anew since the last post.
    condition.Prepare(m_variables);
    // Only a definite false refuses the record.
    if (condition.EvaluateTruth() == false)
        throw ERecordConstraintError(message.isEmpty() ? ExprTexts::SConstraintFailed.arg(QuotedText(condition.Text())) : message);
}

} // namespace Expr
