#pragma once

#include "Db/ExprFunctions.h"
#include "Db/ExprValues.h"
#include "Db/ExprVariableSource.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// The parsed form of an expression: a tree of nodes that the parser builds
// once and that is evaluated for each record.
namespace Expr {

struct EvalContext
{
    VariableSource *Source = nullptr;
    Qt::CaseSensitivity TextCase = Qt::CaseSensitive;
};

class Node
{
public:
    explicit Node(int position) : m_position(position) {}
    virtual ~Node() = default;
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    virtual Variant Eval(const EvalContext &context) const = 0;
    // Resolves the names below this node among the source's variables.
    virtual void Bind(VariableSource &source, const QString &expression);
    virtual bool IsAggregate() const { return false; }
    bool ContainsAggregate() const;

    void Add(std::unique_ptr<Node> child)
    {
        m_depth = std::max(m_depth, child->Depth() + 1);
        m_children.push_back(std::move(child));
    }
    int Position() const { return m_position; }
    // The levels of the tree from this node down: every walk over the tree
    // (evaluation, binding, freeing) recurses that deep.
    int Depth() const { return m_depth; }

protected:
    const Node &child(std::size_t index) const { return *m_children[index]; }
    std::size_t childCount() const { return m_children.size(); }

private:
    int m_position;
    int m_depth = 1;
    std::vector<std::unique_ptr<Node>> m_children;
};

using NodePtr = std::unique_ptr<Node>;

class LiteralNode : public Node
{
public:
    LiteralNode(int position, const Variant &value) : Node(position), m_value(value) {}
    Variant Eval(const EvalContext &) const override { return m_value; }

private:
    Variant m_value;
};

class VariableNode : public Node
{
public:
    VariableNode(int position, const QString &name) : Node(position), m_name(name) {}
    Variant Eval(const EvalContext &context) const override;
    void Bind(VariableSource &source, const QString &expression) override;

private:
    QString m_name;
    int m_index = -1;
};

class NegateNode : public Node
{
public:
    using Node::Node;
    Variant Eval(const EvalContext &context) const override;
};

class ArithmeticNode : public Node
{
public:
    ArithmeticNode(int position, ArithmeticOp op) : Node(position), m_op(op) {}
    Variant Eval(const EvalContext &context) const override;

private:
    ArithmeticOp m_op;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

class CompareNode : public Node
{
public:
    CompareNode(int position, CompareOp op) : Node(position), m_op(op) {}
    Variant Eval(const EvalContext &context) const override;

private:
    CompareOp m_op;
};

class NotNode : public Node
{
public:
    using Node::Node;
    Variant Eval(const EvalContext &context) const override;
};

// "and" and "or" with three-valued logic; the right side is skipped when
// the left decides.
class LogicNode : public Node
{
public:
    LogicNode(int position, bool isAnd) : Node(position), m_isAnd(isAnd) {}
    Variant Eval(const EvalContext &context) const override;

private:
    bool m_isAnd;
};

// A predicate that "not" may turn round (is not null, not in, not like,
// not between); Null stays Null either way.
class PredicateNode : public Node
{
public:
    PredicateNode(int position, bool negated) : Node(position), m_negated(negated) {}
    Variant Eval(const EvalContext &context) const override;

protected:
    virtual std::optional<bool> test(const EvalContext &context) const = 0;

private:
    bool m_negated;
};

class IsNullNode : public PredicateNode
{
public:
    using PredicateNode::PredicateNode;

protected:
    std::optional<bool> test(const EvalContext &context) const override;
};

class InNode : public PredicateNode
{
public:
    using PredicateNode::PredicateNode;

protected:
    std::optional<bool> test(const EvalContext &context) const override;
};

// "upper(x) like pattern" matches x without making its upper-case copy.
class LikeNode : public PredicateNode
{
public:
    using PredicateNode::PredicateNode;

protected:
    std::optional<bool> test(const EvalContext &context) const override;

private:
    // The x of "upper(x) like ...", null for any other text; found once.
    const Node *upperArgument() const;
    mutable std::optional<const Node *> m_upperArgument;
};

class BetweenNode : public PredicateNode
{
public:
    using PredicateNode::PredicateNode;

protected:
    std::optional<bool> test(const EvalContext &context) const override;
};

// iif(condition, then, else): only the chosen branch is evaluated; a Null
// condition chooses else.
class IifNode : public Node
{
public:
    using Node::Node;
    Variant Eval(const EvalContext &context) const override;
};

class FunctionNode : public Node
{
public:
    FunctionNode(int position, std::shared_ptr<const FunctionDef> function) : Node(position), m_function(std::move(function)) {}
    Variant Eval(const EvalContext &context) const override;
    // The argument of the built-in upper(x); null for any other call.
    const Node *UpperArgument() const;

private:
    std::shared_ptr<const FunctionDef> m_function;
};

enum class AggregateKind { Sum, Count, Min, Max, Avg };

// An aggregate over the records of the source's current view; count(*) has
// no argument. Null values are left out; no value at all gives Null (0 for
// count).
class AggregateNode : public Node
{
public:
    AggregateNode(int position, AggregateKind kind) : Node(position), m_kind(kind) {}
    Variant Eval(const EvalContext &context) const override;
    bool IsAggregate() const override { return true; }

private:
    AggregateKind m_kind;
};

} // namespace Expr
