/*
 * Holds one parsed expression tree together with the variable source it is bound to. The
 * constructor parses the text and records whether the tree holds aggregates. Prepare binds the
 * tree's names to a source, and Evaluate runs the tree on that source's current record. Evaluate
 * and EvaluateTruth turn evaluation failures into messages naming the expression.
 */
#include "Db/Expression.h"

#include "Db/ExprErrors.h"
#include "Db/ExprParser.h"
#include "Db/ExprTexts.h"

namespace Expr {

// The members are set in declaration order: m_root needs the text, and m_hasAggregates reads
// m_root.
Expression::Expression(const QString &text, const FunctionLookup &functions)
    : m_text(text)
    , m_root(Parse(text, functions))
    , m_hasAggregates(m_root->ContainsAggregate())
{
}

// Defined here, where Node is a complete type, as std::unique_ptr<Node> requires for destruction
// and move assignment.
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

void Expression::Prepare(VariableSource &source)
{
    // Cleared first, so a Bind that throws leaves the expression unprepared rather than still
    // pointing at an earlier source.
    m_source = nullptr;
    m_root->Bind(source, m_text);
    m_source = &source;
}

Variant Expression::Evaluate() const
{
    if (!m_source)
        throw EExprPrepareError(ExprTexts::SNotPrepared.arg(QuotedText(m_text)));
    // Both error kinds are rewrapped as EExprEvalError with SEvalError, putting the quoted
    // expression before the inner message.
    try {
        return m_root->Eval(EvalContext{m_source, m_textCase});
    } catch (const EExprEvalError &error) {
        throw EExprEvalError(ExprTexts::SEvalError.arg(QuotedText(m_text), error.Message()));
    } catch (const EVariantError &error) {
        throw EExprEvalError(ExprTexts::SEvalError.arg(QuotedText(m_text), error.Message()));
    }
}

std::optional<bool> Expression::EvaluateTruth() const
{
    const Variant value = Evaluate();
    if (value.IsEmptyOrNull())
        return std::nullopt;
    if (value.type() != Variant::Type::Boolean)
        throw EExprEvalError(ExprTexts::SEvalError.arg(QuotedText(m_text), ExprTexts::SNotBoolean.arg(value.TypeName())));
    return value.ToBool();
}

} // namespace Expr
