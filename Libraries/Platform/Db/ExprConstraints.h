#pragma once

#include "Db/DbTexts.h"
#include "Db/ExprDataSet.h"
#include "Db/Expression.h"

#include <QObject>

#include <map>
#include <vector>

namespace Expr {

// A record that a constraint of its dataset refuses.
PM_DECLARE_EXCEPTION(ERecordConstraintError, DatabaseError);

// The record constraints of one dataset: conditions every record must meet
// when posted, each with the message shown when it does not. A condition
// that comes out Null does not refuse the record (as a database check).
class RecordConstraints : public QObject
{
    Q_OBJECT

public:
    // The dataset's constraints, made on first use; they are checked on
    // every post after what the dataset checked before.
    static RecordConstraints &Of(DataSet &dataSet);

    // Parses at once (raising for a bad text).
    void Add(const QString &condition, const QString &message);
    void Clear() { m_constraints.clear(); }
    int Count() const { return int(m_constraints.size()); }

    // Raises ERecordConstraintError with the message of the first
    // constraint that the record being posted fails: the dataset's own,
    // then the fields' CustomConstraint in field order.
    void Check() const;

private:
    explicit RecordConstraints(DataSet &dataSet);
    // The parsed condition of a field's constraint, parsed again when its
    // text changed.
    Expression &FieldCondition(const Field &field) const;
    void CheckOne(Expression &condition, const QString &message) const;

    struct Constraint
    {
        std::unique_ptr<Expression> Condition;
        QString Message;
    };

    DataSet &m_dataSet;
    mutable DataSetVariables m_variables;
    std::vector<Constraint> m_constraints;
    mutable std::map<QString, std::unique_ptr<Expression>> m_fieldConditions;
};

} // namespace Expr
