/*
 * Turns expression text into tokens in one left-to-right pass. The lexer keeps a reference to the
 * text and a 0-based cursor. next() skips nothing itself; it dispatches on the current character
 * to the scanners for names, numbers, quoted text, braced dates and operators. Each scanner
 * finishes through make(), which moves the cursor past the token and records its 1-based position.
 * Literal tokens also carry their parsed value, and every error reports the 1-based position where
 * the failing token starts.
 */
#include "Db/ExprLexer.h"

#include "Db/ExprErrors.h"
#include "Db/ExprTexts.h"

#include <cmath>

namespace Expr {

namespace {

bool isIdentifierStart(QChar c)
{
    // isLetter accepts any Unicode letter, so names may start with non-ASCII letters.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isDigit(QChar c)
{
    // Only ASCII digits start or continue numbers, while isLetterOrNumber admits other digits
    // inside identifiers.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

class Lexer
{
public:
    explicit Lexer(const QString &expression) : m_text(expression) {}

    QList<Token> Run()
    {
        QList<Token> tokens;
        for (;;) {
            // Blanks are skipped before every token, so each position points at a token's first
            // character rather than at blanks.
            skipBlanks();
            Token token = next();
            tokens.append(token);
            if (token.Kind == TokenKind::End)
                return tokens;
        }
    }

private:
    [[noreturn]] void fail(int index, const QString &detail) const
    {
        // The index is 0-based; errors report it 1-based.
        throw EExprSyntaxError(m_text, index + 1, detail);
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    Token make(TokenKind kind, int start, int length)
    {
        // Every scanner returns through here, so the cursor always moves past the token it made.
        m_pos = start + length;
        return Token{kind, m_text.mid(start, length), Variant(), start + 1};
    }

    Token next()
    {
        const int start = m_pos;
        // End sits one past the last character; for "a+" it has position 3.
        if (m_pos >= m_text.size())
            return Token{TokenKind::End, QString(), Variant(), start + 1};
        const QChar c = m_text[m_pos];
        const QChar following = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : QChar();
        if (isIdentifierStart(c))
            return identifier();
        // A leading dot counts as a number only before a digit, so ".5" is a number and a lone "."
        // fails.
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(following)))
            return number();
        switch (c.unicode()) {
        case '\'': return text();
        case '{': return date();
        case '(': return make(TokenKind::LParen, start, 1);
        case ')': return make(TokenKind::RParen, start, 1);
        case ',': return make(TokenKind::Comma, start, 1);
        case '+': return make(TokenKind::Plus, start, 1);
        case '-': return make(TokenKind::Minus, start, 1);
        case '*': return make(TokenKind::Star, start, 1);
        case '/': return make(TokenKind::Slash, start, 1);
        case '=': return make(TokenKind::Equal, start, 1);
        // A lone "!" is no operator; it breaks out of the switch and fails.
        case '!':
            if (following == QLatin1Char('='))
                return make(TokenKind::NotEqual, start, 2);
            break;
        case '<':
            if (following == QLatin1Char('>'))
                return make(TokenKind::NotEqual, start, 2);
            if (following == QLatin1Char('='))
                return make(TokenKind::LessEqual, start, 2);
            return make(TokenKind::Less, start, 1);
        case '>':
            if (following == QLatin1Char('='))
                return make(TokenKind::GreaterEqual, start, 2);
            return make(TokenKind::Greater, start, 1);
        default:
            break;
        }
        // fail never returns, so control never reaches the end of a function that returns a Token.
        fail(start, ExprTexts::SUnexpectedChar.arg(c));
    }

    Token identifier()
    {
        const int start = m_pos;
        int end = start + 1;
        // The name ends at the first character that is not a letter, digit or underscore.
        while (end < m_text.size() && isIdentifierPart(m_text[end]))
            ++end;
        return make(TokenKind::Identifier, start, end - start);
    }

    Token number()
    {
        const int start = m_pos;
        int end = start;
        bool fraction = false;
        while (end < m_text.size() && isDigit(m_text[end]))
            ++end;
        // A dot after the digits marks a fraction even when no digits follow, so "5." is read as a
        // double.
        if (end < m_text.size() && m_text[end] == QLatin1Char('.')) {
            fraction = true;
            ++end;
            while (end < m_text.size() && isDigit(m_text[end]))
                ++end;
        }
        if (end < m_text.size() && (m_text[end] == QLatin1Char('e') || m_text[end] == QLatin1Char('E'))) {
            // An exponent also forces a double, so "1e3" gives 1000.0 rather than an integer.
            fraction = true;
            ++end;
            if (end < m_text.size() && (m_text[end] == QLatin1Char('+') || m_text[end] == QLatin1Char('-')))
                ++end;
            const int exponentStart = end;
            while (end < m_text.size() && isDigit(m_text[end]))
                ++end;
            // An exponent without digits, as in "1e" or "1e+", is refused.
            if (end == exponentStart)
                fail(start, ExprTexts::SBadNumber.arg(QuotedText(m_text.mid(start, end - start))));
        }
        // A letter, digit or underscore right after a number is refused, and the quoted text
        // includes that character, as "12a".
        if (end < m_text.size() && isIdentifierPart(m_text[end]))
            fail(start, ExprTexts::SBadNumber.arg(QuotedText(m_text.mid(start, end - start + 1))));
        Token token = make(TokenKind::Literal, start, end - start);
        bool ok = false;
        if (!fraction) {
            const qint64 whole = token.Text.toLongLong(&ok);
            if (ok) {
                // Values that fit in 32 bits become int; larger ones stay qint64. For example,
                // 3000000000 is kept as qint64.
                token.Value = whole >= INT_MIN && whole <= INT_MAX ? Variant(int(whole)) : Variant(whole);
                return token;
            }
        }
        // Whole numbers beyond qint64 fail toLongLong and land here as doubles.
        const double value = token.Text.toDouble(&ok);
        // Infinite results such as "1e999" are refused.
        if (!ok || !std::isfinite(value))
            fail(start, ExprTexts::SBadNumber.arg(QuotedText(token.Text)));
        token.Value = value;
        return token;
    }

    // 'text' with '' standing for one apostrophe.
    Token text()
    {
        const int start = m_pos;
        QString value;
        // Scanning starts just after the opening apostrophe.
        int index = start + 1;
        for (;;) {
            if (index >= m_text.size())
                fail(start, ExprTexts::SUnterminatedString);
            const QChar c = m_text[index++];
            if (c != QLatin1Char('\''))
                value.append(c);
            else if (index < m_text.size() && m_text[index] == QLatin1Char('\''))
                value.append(m_text[index++]);
            else
                break;
        }
        // The token's text spans both apostrophes.
        Token token = make(TokenKind::Literal, start, index - start);
        token.Value = value;
        return token;
    }

    // {d 'yyyy-mm-dd'} and {dt 'yyyy-mm-dd hh:nn[:ss]'}.
    Token date()
    {
        const int start = m_pos;
        // The first closing brace ends the literal, so its body cannot contain "}".
        const int close = m_text.indexOf(QLatin1Char('}'), start);
        if (close < 0)
            fail(start, ExprTexts::SUnterminatedDate);
        const QString whole = m_text.mid(start, close - start + 1);
        // The braces and the blanks inside them are stripped.
        const QString inner = whole.mid(1, whole.size() - 2).trimmed();
        // The first space separates the kind from the quoted body. With no space, the later check
        // on blank refuses the literal.
        const int blank = inner.indexOf(QLatin1Char(' '));
        // The kind is lower-cased, so {D '...'} and {DT '...'} are also accepted.
        const QString kind = inner.left(blank).toLower();
        const QString quoted = inner.mid(blank + 1).trimmed();
        if (blank < 0 || quoted.size() < 2 || !quoted.startsWith(QLatin1Char('\'')) || !quoted.endsWith(QLatin1Char('\'')))
            fail(start, ExprTexts::SBadDateLiteral.arg(QuotedText(whole)));
        // The body is taken as written between the apostrophes, with no doubled-apostrophe
        // handling.
        const QString body = quoted.mid(1, quoted.size() - 2);
        QStringList patterns;
        // An unknown kind leaves the list empty, so the loop is skipped and the literal fails.
        if (kind == QLatin1String("d"))
            patterns = {QStringLiteral("yyyy-MM-dd")};
        else if (kind == QLatin1String("dt"))
            patterns = {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm")};
        for (const QString &pattern : patterns) {
            const QDateTime value = QDateTime::fromString(body, pattern);
            // A day or time that does not exist gives an invalid value, and the next pattern is
            // tried.
            if (value.isValid()) {
                Token token = make(TokenKind::Literal, start, whole.size());
                token.Value = TDateTime::Combine(value.date(), value.time());
                return token;
            }
        }
        fail(start, ExprTexts::SBadDateLiteral.arg(QuotedText(whole)));
    }

    // This is a reference to the caller's text, so a Lexer must not outlive it; Tokenize uses one
    // only within the call.
    const QString &m_text;
    int m_pos = 0;
};

} // namespace

QList<Token> Tokenize(const QString &expression)
{
    return Lexer(expression).Run();
}

QString TokenDescription(const Token &token)
{
    if (token.Kind == TokenKind::End)
        return ExprTexts::SEndOfText;
    // A token is shown in double quotes around its quoted text; End gets its own wording.
    return QLatin1Char('"') + QuotedText(token.Text) + QLatin1Char('"');
}

} // namespace Expr
