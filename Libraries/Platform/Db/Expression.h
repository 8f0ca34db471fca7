#pragma once

#include "Db/ExprFunctions.h"
#include "Db/ExprVariableSource.h"

#include <memory>
#include <optional>

namespace Expr {

class Node;

// An expression parsed once, then bound to a variable source and evaluated
// for whatever record the source stands on, as often as needed.
class Expression
{
public:
    // Parses the text; raises EExprSyntaxError or EExprPrepareError.
    explicit Expression(const QString &text, const FunctionLookup &functions = FunctionRegistry::Instance());
    ~Expression();
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    const QString &Text() const { return m_text; }
    bool HasAggregates() const { return m_hasAggregates; }

    // Text comparisons (=, <, in, like, between ...) ignoring case.
    void SetCaseInsensitive(bool value) { m_textCase = value ? Qt::CaseInsensitive : Qt::CaseSensitive; }

    // Binds the names to the source's variables (raises EExprPrepareError
    // for a name the source lacks). The source must stay while the
    // expression is evaluated.
    void Prepare(VariableSource &source);
    void Unprepare() { m_source = nullptr; }
    VariableSource *Source() const { return m_source; }

    // The value on the source's current record. Failures of evaluation
    // raise EExprEvalError naming the expression.
    Variant Evaluate() const;
    // The value as a truth value: Boolean or Null (no value); any other
    // value raises EExprEvalError.
    std::optional<bool> EvaluateTruth() const;
    // The value as a condition: Null counts as false.
    bool EvaluateCondition() const { return EvaluateTruth().value_or(false); }

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
    bool m_hasAggregates = false;
    Qt::CaseSensitivity m_textCase = Qt::CaseSensitive;
    VariableSource *m_source = nullptr;
};

} // namespace Expr
