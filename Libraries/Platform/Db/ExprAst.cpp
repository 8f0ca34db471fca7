/*
 * Evaluates a parsed expression tree. Each node's Eval computes its children and returns a
 * Variant, in which Null stands for an unknown result; logic, iif and predicates may skip or stop
 * early. Bind walks the tree once to turn names into variable indexes. Aggregate nodes loop over
 * the source's records through the same EvalContext, which carries the source and the text case
 * rule.
 */
#include "Db/ExprAst.h"

#include "Db/ExprErrors.h"
#include "Db/ExprTexts.h"

#include <QVarLengthArray>

namespace Expr {

namespace {

Variant fromCondition(std::optional<bool> value)
{
    // An undecided condition becomes Null, so unknowns pass upward instead of turning into false.
    return value ? Variant(*value) : Variant::Null();
}

QString aggregateName(AggregateKind kind)
{
    switch (kind) {
    case AggregateKind::Sum: return QStringLiteral("sum");
    case AggregateKind::Count: return QStringLiteral("count");
    case AggregateKind::Min: return QStringLiteral("min");
    case AggregateKind::Max: return QStringLiteral("max");
    case AggregateKind::Avg: return QStringLiteral("avg");
    }
    return QString();
}

} // namespace

void Node::Bind(VariableSource &source, const QString &expression)
{
    // Plain nodes only pass binding down; VariableNode is the one that resolves a name.
    for (const NodePtr &node : m_children)
        node->Bind(source, expression);
}

bool Node::ContainsAggregate() const
{
    if (IsAggregate())
        return true;
    for (const NodePtr &node : m_children) {
        if (node->ContainsAggregate())
            return true;
    }
    return false;
}

Variant VariableNode::Eval(const EvalContext &context) const
{
    return context.Source->VariableValue(m_index);
}

void VariableNode::Bind(VariableSource &source, const QString &expression)
{
    m_index = source.VariableIndex(m_name);
    // An unknown name fails the whole Prepare, and the message shows both the name and the full
    // expression text.
    if (m_index < 0)
        throw EExprPrepareError(ExprTexts::SUnknownName.arg(QuotedText(m_name), QuotedText(expression)));
}

Variant NegateNode::Eval(const EvalContext &context) const
{
    return Negate(child(0).Eval(context));
}

Variant ArithmeticNode::Eval(const EvalContext &context) const
{
    return Arithmetic(m_op, child(0).Eval(context), child(1).Eval(context));
}

Variant CompareNode::Eval(const EvalContext &context) const
{
    const std::optional<int> order = Compare(child(0).Eval(context), child(1).Eval(context), context.TextCase);
    // When Compare cannot order the operands, every comparison gives Null, not-equal included.
    if (!order)
        return Variant::Null();
    switch (m_op) {
    case CompareOp::Equal: return *order == 0;
    case CompareOp::NotEqual: return *order != 0;
    case CompareOp::Less: return *order < 0;
    case CompareOp::LessEqual: return *order <= 0;
    case CompareOp::Greater: return *order > 0;
    case CompareOp::GreaterEqual: return *order >= 0;
    }
    return Variant::Null();
}

Variant NotNode::Eval(const EvalContext &context) const
{
    const std::optional<bool> value = AsCondition(child(0).Eval(context), QStringLiteral("not"));
    return value ? Variant(!*value) : Variant::Null();
}

Variant LogicNode::Eval(const EvalContext &context) const
{
    const QString operation = m_isAnd ? QStringLiteral("and") : QStringLiteral("or");
    // "false and x" is false and "true or x" is true whatever x is.
    const bool deciding = !m_isAnd;
    const std::optional<bool> left = AsCondition(child(0).Eval(context), operation);
    // For "and", deciding is false. Left false returns false without evaluating the right side.
    // Left Null with right false gives false, left Null with right true gives Null, and both true
    // gives true.
    if (left == deciding)
        return deciding;
    const std::optional<bool> right = AsCondition(child(1).Eval(context), operation);
    if (right == deciding)
        return deciding;
    if (!left || !right)
        return Variant::Null();
    return !deciding;
}

Variant PredicateNode::Eval(const EvalContext &context) const
{
    const std::optional<bool> result = test(context);
    // Negation applies only to a decided result, so a Null test stays Null.
    return fromCondition(result && m_negated ? std::optional<bool>(!*result) : result);
}

std::optional<bool> IsNullNode::test(const EvalContext &context) const
{
    return IsMissing(child(0).Eval(context));
}

// True on the first equal item; Null when no item is equal but some could
// not be compared.
std::optional<bool> InNode::test(const EvalContext &context) const
{
    const Variant value = child(0).Eval(context);
    bool unknown = false;
    for (std::size_t index = 1; index < childCount(); ++index) {
        const std::optional<int> order = Compare(value, child(index).Eval(context), context.TextCase);
        if (order == 0)
            return true;
        unknown = unknown || !order;
    }
    return unknown ? std::nullopt : std::optional<bool>(false);
}

const Node *LikeNode::upperArgument() const
{
    if (!m_upperArgument) {
        const auto *call = dynamic_cast<const FunctionNode *>(&child(0));
        // The nullptr result is cached too, so the dynamic_cast runs once per node rather than
        // once per record.
        m_upperArgument = call ? call->UpperArgument() : nullptr;
    }
    return *m_upperArgument;
}

std::optional<bool> LikeNode::test(const EvalContext &context) const
{
    const Node *upper = upperArgument();
    // With upper(x), x is evaluated directly and the upper call itself never runs.
    const Variant value = upper ? upper->Eval(context) : child(0).Eval(context);
    const Variant pattern = child(1).Eval(context);
    if (IsMissing(value) || IsMissing(pattern))
        return std::nullopt;
    const QString operation = QStringLiteral("like");
    if (upper)
        return LikeMatchUpper(AsText(value, QStringLiteral("upper")), AsText(pattern, operation), context.TextCase);
    return LikeMatch(AsText(value, operation), AsText(pattern, operation), context.TextCase);
}

std::optional<bool> BetweenNode::test(const EvalContext &context) const
{
    const Variant value = child(0).Eval(context);
    const std::optional<int> low = Compare(value, child(1).Eval(context), context.TextCase);
    const std::optional<int> high = Compare(value, child(2).Eval(context), context.TextCase);
    // Either bound can decide false alone: 5 between Null and 3 is false because 5 > 3, while 2
    // between Null and 3 is Null.
    if ((low && *low < 0) || (high && *high > 0))
        return false;
    if (!low || !high)
        return std::nullopt;
    return true;
}

Variant IifNode::Eval(const EvalContext &context) const
{
    const std::optional<bool> condition = AsCondition(child(0).Eval(context), QStringLiteral("iif"));
    return child(condition.value_or(false) ? 1 : 2).Eval(context);
}

const Node *FunctionNode::UpperArgument() const
{
    return childCount() == 1 && IsBuiltInUpper(*m_function) ? &child(0) : nullptr;
}

Variant FunctionNode::Eval(const EvalContext &context) const
{
    // Every argument is evaluated before the call; up to four are kept without a heap allocation.
    QVarLengthArray<Variant, 4> args;
    for (std::size_t index = 0; index < childCount(); ++index)
        args.append(child(index).Eval(context));
    return m_function->Body(FunctionArgs(args.data(), args.size()));
}

Variant AggregateNode::Eval(const EvalContext &context) const
{
    Variant total = Variant::Null();
    int count = 0;
    const auto visit = [&] {
        // count(*) has no child and counts every record.
        if (childCount() == 0) {
            ++count;
            return;
        }
        const Variant value = child(0).Eval(context);
        if (IsMissing(value))
            return;
        ++count;
        switch (m_kind) {
        case AggregateKind::Sum:
        case AggregateKind::Avg:
            if (!value.IsNumeric())
                throw EExprEvalError(ExprTexts::SWrongOperand.arg(aggregateName(m_kind), value.TypeName()));
            // The first value becomes the total directly, so the running total never starts from
            // Null.
            total = count == 1 ? value : Arithmetic(ArithmeticOp::Add, total, value);
            break;
        case AggregateKind::Min:
        case AggregateKind::Max: {
            const int wanted = m_kind == AggregateKind::Min ? -1 : 1;
            // A value that Compare cannot order against the current extreme leaves that extreme in
            // place.
            if (count == 1 || Compare(value, total, context.TextCase) == wanted)
                total = value;
            break;
        }
        case AggregateKind::Count:
            break;
        }
    };
    // When ForEachRecord reports false, the whole aggregate is Null.
    if (!context.Source->ForEachRecord(visit))
        return Variant::Null();
    if (m_kind == AggregateKind::Count)
        return count;
    // For example, the values 2, Null and 4 give count 2 and total 6, so avg is 6 divided by 2.
    // With no values, count is 0 and the Null total is returned.
    if (m_kind == AggregateKind::Avg && count > 0)
        return Arithmetic(ArithmeticOp::Divide, total, count);
    return total;
}

} // namespace Expr
