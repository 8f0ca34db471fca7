#pragma once

#include "Rtl/Variant.h"

#include <QList>
#include <QString>

namespace Expr {

enum class TokenKind {
    Identifier, // a name or a keyword; keywords are told apart by the parser
    Literal,    // text in apostrophes, a number or a date in braces
    LParen,
    RParen,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    End,
};

struct Token
{
    TokenKind Kind = TokenKind::End;
    QString Text;  // the token as written
    Variant Value; // the value of a literal
    int Position = 0; // 1-based character position in the expression
};

// Splits an expression into tokens; raises EExprSyntaxError at the first
// character that starts no token. The list always ends with an End token.
QList<Token> Tokenize(const QString &expression);

// How a token is named in a syntax error ("\")\"", "koniec wyrażenia").
QString TokenDescription(const Token &token);

} // namespace Expr
