/*
 * Builds an expression tree from the token list by recursive descent, one method per precedence
 * level. Each level calls the next tighter one for its operands and wraps them in nodes made
 * through node<T>, which stamps the token's position. Every operand is attached through add, which
 * bounds the depth of the tree. Nesting bounds the recursion through parentheses, calls, unary
 * signs and "not". Function names are resolved during parsing through the given FunctionLookup,
 * constant functions are folded into literals, and aggregates may not contain aggregates. Parse
 * refuses over-long text before any token is made.
 */
#include "Db/ExprParser.h"

#include "Db/ExprErrors.h"
#include "Db/ExprLexer.h"
#include "Db/ExprTexts.h"

namespace Expr {

namespace {

// The name is lower-cased before lookup, so SUM and Sum are aggregates too.
std::optional<AggregateKind> aggregateByName(const QString &name)
{
    static const QHash<QString, AggregateKind> kinds = {
        {QStringLiteral("sum"), AggregateKind::Sum}, {QStringLiteral("count"), AggregateKind::Count},
        {QStringLiteral("min"), AggregateKind::Min}, {QStringLiteral("max"), AggregateKind::Max},
        {QStringLiteral("avg"), AggregateKind::Avg},
    };
    const auto found = kinds.constFind(name.toLower());
    return found == kinds.constEnd() ? std::nullopt : std::optional<AggregateKind>(*found);
}

// Any token that is no comparison gives nullopt, and predicate moves on to the keyword forms.
std::optional<CompareOp> compareOp(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Equal: return CompareOp::Equal;
    case TokenKind::NotEqual: return CompareOp::NotEqual;
    case TokenKind::Less: return CompareOp::Less;
    case TokenKind::LessEqual: return CompareOp::LessEqual;
    case TokenKind::Greater: return CompareOp::Greater;
    case TokenKind::GreaterEqual: return CompareOp::GreaterEqual;
    default: return std::nullopt;
    }
}

// Deeper than any filter a user writes; each level costs the descent about a
// dozen stack frames, and a text nested without bound would exhaust the stack.
constexpr int MaxNesting = 256;
// A chain of operators ("1+1+1...", "a or b or c...") nests no parenthesis
// but gives a tree as deep as the chain is long, and the tree is walked
// recursively: the whole tree, calls and negations around chains included,
// goes no deeper than this, far deeper than any condition the program or a
// user writes, far below what the stack holds.
constexpr int MaxDepth = 1024;

template<typename T, typename... Args>
std::unique_ptr<T> node(const Token &at, Args &&...args)
{
    // Every node constructor takes the token's 1-based position first, followed by its own
    // arguments.
    return std::make_unique<T>(at.Position, std::forward<Args>(args)...);
}

// Recursive descent, one level per precedence, loosest first:
// or; and; not; comparison, is [not] null, [not] in/like/between;
// + and -; * and /; unary - and +; literals, names, calls, parentheses.
class Parser
{
public:
    Parser(const QString &expression, const FunctionLookup &functions)
        : m_text(expression), m_tokens(Tokenize(expression)), m_functions(functions) {}

    NodePtr Run()
    {
        // Empty or all-blank text is refused at the End token's position.
        if (peek().Kind == TokenKind::End)
            fail(peek(), ExprTexts::SEmptyExpression);
        NodePtr root = orExpr();
        // Tokens left over after a whole expression, as in "a b", fail at the first of them.
        if (peek().Kind != TokenKind::End)
            fail(peek(), ExprTexts::SExpected.arg(ExprTexts::SEndOfText, TokenDescription(peek())));
        return root;
    }

private:
    // One level of nesting (parenthesis, call, unary operator, "not") while
    // it lives; a text nested deeper than MaxNesting is refused where it
    // goes too deep.
    class Nesting
    {
    public:
        Nesting(Parser &parser, const Token &at) : m_parser(parser)
        {
            // The check comes before the increment, so MaxNesting levels are allowed and the next
            // one fails.
            if (m_parser.m_nesting == MaxNesting)
                m_parser.fail(at, ExprTexts::STooDeep.arg(MaxNesting));
            ++m_parser.m_nesting;
        }
        // The destructor runs on return and when an exception unwinds, so the count stays
        // balanced.
        ~Nesting() { --m_parser.m_nesting; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        Parser &m_parser;
    };

    [[noreturn]] void fail(const Token &at, const QString &detail) const
    {
        throw EExprSyntaxError(m_text, at.Position, detail);
    }

    const Token &peek(int ahead = 0) const
    {
        // The index is clamped to the last token, which is always End, so looking past the end
        // yields End.
        return m_tokens[std::min<qsizetype>(m_index + ahead, m_tokens.size() - 1)];
    }

    const Token &take() { return m_tokens[m_index++]; }

    bool isKeyword(const Token &token, QLatin1String word) const
    {
        // Keywords are identifiers compared without regard to case, so "AND" and "and" act the
        // same.
        return token.Kind == TokenKind::Identifier && token.Text.compare(word, Qt::CaseInsensitive) == 0;
    }

    bool accept(TokenKind kind)
    {
        if (peek().Kind != kind)
            return false;
        ++m_index;
        return true;
    }

    bool acceptKeyword(QLatin1String word)
    {
        if (!isKeyword(peek(), word))
            return false;
        ++m_index;
        return true;
    }

    void expectKeyword(QLatin1String word)
    {
        if (!acceptKeyword(word))
            fail(peek(), ExprTexts::SExpected.arg(QLatin1Char('"') + word + QLatin1Char('"'), TokenDescription(peek())));
    }

    const Token &expect(TokenKind kind, const char *shown)
    {
        if (peek().Kind != kind)
            fail(peek(), ExprTexts::SExpected.arg(QStringLiteral("\"%1\"").arg(QLatin1String(shown)), TokenDescription(peek())));
        return take();
    }

    // Every node gets its operands here, so that no tree grows deeper than
    // MaxDepth whatever makes it deep.
    void add(Node &parent, NodePtr child) const
    {
        parent.Add(std::move(child));
        // Depth is checked after each attach, and the error points at the parent node.
        if (parent.Depth() > MaxDepth)
            throw EExprSyntaxError(m_text, parent.Position(), ExprTexts::STooLong.arg(MaxDepth));
    }

    NodePtr binary(NodePtr result, NodePtr left, NodePtr right)
    {
        add(*result, std::move(left));
        add(*result, std::move(right));
        return result;
    }

    // One left-associative level: operands of the next level joined by the
    // operators for which makeOperator gives a node.
    template<typename MakeOperator>
    NodePtr leftAssociative(NodePtr (Parser::*operand)(), MakeOperator makeOperator)
    {
        // For "1-2-3", left becomes 1, then Subtract(1,2), then Subtract(Subtract(1,2),3), so the
        // operators group to the left.
        NodePtr left = (this->*operand)();
        // makeOperator sees the token without consuming it; a null result ends the chain.
        while (NodePtr op = makeOperator(peek())) {
            take();
            left = binary(std::move(op), std::move(left), (this->*operand)());
        }
        return left;
    }

    NodePtr logic(const Token &at, bool isAnd) const
    {
        // The operator node is made only for the matching keyword; null otherwise.
        return isKeyword(at, isAnd ? QLatin1String("and") : QLatin1String("or")) ? node<LogicNode>(at, isAnd) : nullptr;
    }

    static NodePtr arithmetic(const Token &at, TokenKind kind, ArithmeticOp op)
    {
        return at.Kind == kind ? node<ArithmeticNode>(at, op) : nullptr;
    }

    NodePtr orExpr()
    {
        return leftAssociative(&Parser::andExpr, [this](const Token &at) { return logic(at, false); });
    }

    NodePtr andExpr()
    {
        return leftAssociative(&Parser::notExpr, [this](const Token &at) { return logic(at, true); });
    }

    NodePtr notExpr()
    {
        // "not" recurses into itself, so "not not a" nests two NotNodes, and each level counts
        // toward Nesting.
        if (!isKeyword(peek(), QLatin1String("not")))
            return predicate();
        const Nesting nesting(*this, peek());
        NodePtr result = node<NotNode>(take());
        add(*result, notExpr());
        return result;
    }

    NodePtr predicate()
    {
        NodePtr left = additive();
        // The reference stays valid because the token list is const and never reallocates.
        const Token &at = peek();
        if (const std::optional<CompareOp> op = compareOp(at.Kind)) {
            take();
            // Comparisons do not chain. In "a = b = c" the second "=" is left over, and Run fails
            // at it.
            return binary(node<CompareNode>(at, *op), std::move(left), additive());
        }
        if (acceptKeyword(QLatin1String("is"))) {
            const bool negated = acceptKeyword(QLatin1String("not"));
            expectKeyword(QLatin1String("null"));
            // The IsNullNode takes the position of the token after the left operand, which is
            // "is".
            NodePtr result = node<IsNullNode>(at, negated);
            add(*result, std::move(left));
            return result;
        }
        // Two-token lookahead lets "not" negate in, like or between. Any other "not" is left over
        // and later fails.
        const bool negated = isKeyword(peek(), QLatin1String("not"))
            && (isKeyword(peek(1), QLatin1String("in")) || isKeyword(peek(1), QLatin1String("like"))
                || isKeyword(peek(1), QLatin1String("between")));
        if (negated)
            take();
        if (acceptKeyword(QLatin1String("in")))
            return inList(at, negated, std::move(left));
        if (acceptKeyword(QLatin1String("like")))
            return binary(node<LikeNode>(at, negated), std::move(left), additive());
        if (acceptKeyword(QLatin1String("between"))) {
            NodePtr result = node<BetweenNode>(at, negated);
            add(*result, std::move(left));
            // Bounds are parsed at the additive level, so the "and" between them is not taken as a
            // logical operator.
            add(*result, additive());
            // In "x between 1 and 2 and y", this consumes the first "and", and andExpr then joins
            // the result with y.
            expectKeyword(QLatin1String("and"));
            add(*result, additive());
            return result;
        }
        return left;
    }

    NodePtr inList(const Token &at, bool negated, NodePtr left)
    {
        NodePtr result = node<InNode>(at, negated);
        add(*result, std::move(left));
        expect(TokenKind::LParen, "(");
        // At least one item is required; "x in ()" fails because ")" is no operand.
        do {
            add(*result, additive());
        } while (accept(TokenKind::Comma));
        expect(TokenKind::RParen, ")");
        return result;
    }

    NodePtr additive()
    {
        return leftAssociative(&Parser::multiplicative, [](const Token &at) {
            NodePtr op = arithmetic(at, TokenKind::Plus, ArithmeticOp::Add);
            // A plus gives Add; otherwise minus is tried, and a null result ends the chain.
            return op ? std::move(op) : arithmetic(at, TokenKind::Minus, ArithmeticOp::Subtract);
        });
    }

    NodePtr multiplicative()
    {
        return leftAssociative(&Parser::unary, [](const Token &at) {
            NodePtr op = arithmetic(at, TokenKind::Star, ArithmeticOp::Multiply);
            return op ? std::move(op) : arithmetic(at, TokenKind::Slash, ArithmeticOp::Divide);
        });
    }

    NodePtr unary()
    {
        // A unary plus adds no node but still counts as a nesting level. "--5" gives
        // Negate(Negate(5)).
        if (peek().Kind != TokenKind::Plus && peek().Kind != TokenKind::Minus)
            return primary();
        const Nesting nesting(*this, peek());
        if (accept(TokenKind::Plus))
            return unary();
        NodePtr result = node<NegateNode>(take());
        add(*result, unary());
        return result;
    }

    NodePtr primary()
    {
        // The token is consumed unconditionally; anything other than an operand fails here.
        const Token &at = take();
        switch (at.Kind) {
        case TokenKind::Literal:
            return node<LiteralNode>(at, at.Value);
        case TokenKind::LParen: {
            const Nesting nesting(*this, at);
            NodePtr inner = orExpr();
            expect(TokenKind::RParen, ")");
            // Parentheses leave no node; the grouping lives in the shape of the tree.
            return inner;
        }
        case TokenKind::Identifier:
            return name(at);
        default:
            fail(at, ExprTexts::SExpectedOperand.arg(TokenDescription(at)));
        }
    }

    NodePtr name(const Token &at)
    {
        // A name followed by "(" is always parsed as a call.
        if (accept(TokenKind::LParen))
            return call(at);
        if (isKeyword(at, QLatin1String("null")))
            return node<LiteralNode>(at, Variant::Null());
        if (isKeyword(at, QLatin1String("true")) || isKeyword(at, QLatin1String("false")))
            return node<LiteralNode>(at, Variant(isKeyword(at, QLatin1String("true"))));
        // Any other identifier becomes a variable by name; it is not checked against any source
        // here.
        return node<VariableNode>(at, at.Text);
    }

    // After the opening parenthesis of a call.
    NodePtr call(const Token &at)
    {
        const Nesting nesting(*this, at);
        // iif is checked first, then aggregates, then the lookup, so a registered function cannot
        // take over either name.
        if (isKeyword(at, QLatin1String("iif")))
            return withArguments(node<IifNode>(at), at, 3, 3);
        if (const std::optional<AggregateKind> kind = aggregateByName(at.Text))
            return aggregate(at, *kind);
        std::shared_ptr<const FunctionDef> function = m_functions.Find(at.Text);
        if (!function)
            throw EExprPrepareError(ExprTexts::SUnknownFunction.arg(QuotedText(at.Text), QuotedText(m_text)));
        NodePtr result = withArguments(node<FunctionNode>(at, function), at, function->MinArgs, function->MaxArgs);
        if (function->Constant)
            return node<LiteralNode>(at, result->Eval(EvalContext()));
        return result;
    }

    NodePtr aggregate(const Token &at, AggregateKind kind)
    {
        // The flag stays set across the whole argument, so both "sum(sum(x))" and
        // "sum(nvl(max(x),0))" are refused.
        if (m_inAggregate)
            fail(at, ExprTexts::SNestedAggregate.arg(QuotedText(at.Text)));
        NodePtr result = node<AggregateNode>(at, kind);
        // "count(*)" consumes "*" and ")" and has no operand; count with any other argument counts
        // values of that argument.
        if (kind == AggregateKind::Count && peek().Kind == TokenKind::Star && peek(1).Kind == TokenKind::RParen) {
            m_index += 2;
            return result;
        }
        m_inAggregate = true;
        result = withArguments(std::move(result), at, 1, 1);
        m_inAggregate = false;
        return result;
    }

    NodePtr withArguments(NodePtr result, const Token &at, int minArgs, int maxArgs)
    {
        int count = 0;
        // Empty parentheses give a count of 0, which is then checked against minArgs.
        if (peek().Kind != TokenKind::RParen) {
            do {
                // Each argument is a full or-expression.
                add(*result, orExpr());
                ++count;
            } while (accept(TokenKind::Comma));
        }
        expect(TokenKind::RParen, ")");
        // The count is checked once ")" is consumed; upper(a, b) fails with 2 against 1..1.
        if (count < minArgs || count > maxArgs)
            throw EExprPrepareError(ExprTexts::SArgumentCount.arg(QuotedText(at.Text)).arg(minArgs).arg(maxArgs).arg(count).arg(QuotedText(m_text)));
        return result;
    }

    // The text is kept for error messages, since the tokens were made in the constructor.
    const QString m_text;
    const QList<Token> m_tokens;
    const FunctionLookup &m_functions;
    qsizetype m_index = 0;
    int m_nesting = 0;
    bool m_inAggregate = false;
};

} // namespace

NodePtr Parse(const QString &expression, const FunctionLookup &functions)
{
    // Length is checked before tokenizing, and the error points at the first character past the
    // limit.
    if (expression.size() > MaxLength)
        throw EExprSyntaxError(expression, MaxLength + 1, ExprTexts::STextTooLong.arg(MaxLength));
    return Parser(expression, functions).Run();
}

} // namespace Expr
