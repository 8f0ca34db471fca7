#pragma once

#include "Rtl/Persistent.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

enum TokenTypes {
    ttPlus, ttMinus, ttTimes, ttDivide, ttExpo, ttOParen, ttCParen,
    ttNum, ttFunc, ttEol, ttBad, ttErr, ttModu, ttPercent
};

// One entry of the parser stack: the state reached and the value of the
// symbol that led there (a number, or the name of a function, one of the
// parser's own texts).
struct TokenRec
{
    quint8 State = 0;
    long double Value = 0;
    QLatin1String FuncName;
};

// A token as the lexer read it, kept for parsing an expression again.
struct TPmMathToken
{
    TokenTypes Type = ttEol;
    long double Value = 0;
    QLatin1String FuncName;
};
using TPmMathTokens = QList<TPmMathToken>;

// A parse of tokens as it went: the tokens shifted (by their index) and the
// reductions made, so that tokens of the same kinds with other values are
// evaluated again without the state table. A step with production 0 is a
// shift.
struct TPmMathStep
{
    quint8 Production = 0;
    qint8 PercentBase = -1;
    qint16 Token = -1;
    QLatin1String FuncName;
};
using TPmMathProgram = QList<TPmMathStep>;

// Evaluates arithmetic expressions with + - * / ^ MOD, a postfix percent
// relative to the left operand, a unary minus and a few functions. It is a
// shift-reduce parser driven by a state table over a stack of 15 entries.
class TPmMathParser : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString ParseString READ ParseString WRITE SetParseString)

public:
    static constexpr int StackSize = 15;

    // Token error codes passed to OnParseError.
    enum {
        ErrStackFull = 1,
        ErrOperandExpected = 3,
        ErrOperatorExpected = 4,
        ErrOParenExpected = 5,
        ErrOperatorOrCParenExpected = 6,
        ErrBadNumber = 7
    };

    using TGetVarEvent = std::function<void(QObject *sender, const QString &varName, long double &value, bool &found)>;
    using TParseErrorEvent = std::function<void(QObject *sender, int parseError)>;

    Q_INVOKABLE explicit TPmMathParser(QObject *owner = nullptr);

    const QString &ParseString() const { return m_parseString; }
    void SetParseString(const QString &value) { m_parseString = value; }
    const TGetVarEvent &OnGetVar() const { return m_onGetVar; }
    void SetOnGetVar(TGetVarEvent handler) { m_onGetVar = std::move(handler); }
    const TParseErrorEvent &OnParseError() const { return m_onParseError; }
    void SetOnParseError(TParseErrorEvent handler) { m_onParseError = std::move(handler); }

    // 1-based index of the next character; after a token error 3 to 6 the
    // first character of the offending token.
    int Position() const { return m_position; }
    bool ParseError() const { return m_parseError; }
    long double ParseValue() const { return m_parseValue; }
    int TokenError() const { return m_tokenError; }

    virtual void Parse();

    // Reads AText into tokens ending with ttEol, for ParseTokens. False when
    // the text holds a bad token or a name (a variable's value may change
    // between parses); the text must then be parsed as text.
    bool Tokenize(const QString &AText, TPmMathTokens &ATokens);
    // Parses tokens of Tokenize as Parse parses their text and sets
    // ParseValue and ParseError. It reports no token error to OnParseError
    // and leaves Position undefined: after a failure the text tells why.
    bool ParseTokens(const TPmMathTokens &ATokens);
    // As ParseTokens, writing down the parse into AProgram; false (and the
    // program unusable) when the tokens do not parse.
    bool ParseTokens(const TPmMathTokens &ATokens, TPmMathProgram &AProgram);
    // Evaluates the program recorded for tokens of the same kinds as
    // ATokens, with the same arithmetic and checks in the same order: the
    // value ParseTokens would give. False, as there, on an arithmetic error.
    bool ParseProgram(const TPmMathProgram &AProgram, const TPmMathTokens &ATokens);

protected:
    // Ends a parse without reading the text: ParseError set, ParseValue 0.
    void Refuse()
    {
        m_parseError = true;
        m_parseValue = 0;
    }

private:
    enum class Step { Continue, Accepted, Stopped };

    void Evaluate();

    void NextToken();
    void LexNumber();
    void LexIdentifier();
    Step Shift(quint8 state);
    Step Reduce(int production);
    bool Push(const TokenRec &entry);
    // The stack index of the value a percent term is taken of; -1 for none.
    int PercentBase(int termIndex) const;
    // Whether an opening parenthesis below the given stack entry is still open.
    bool InsideParentheses(int below) const;
    void StopWithTokenError(int code);
    void StopWithMathError() { m_mathError = true; }

    QString m_parseString;
    TGetVarEvent m_onGetVar;
    TParseErrorEvent m_onParseError;
    int m_position = 1;
    bool m_parseError = false;
    long double m_parseValue = 0;

    TokenRec m_currToken;
    bool m_mathError = false;
    TokenRec m_stack[StackSize];
    int m_stackTop = 0;
    int m_tokenError = 0;
    int m_tokenLen = 0;
    TokenTypes m_tokenType = ttEol;
    // While tokens are parsed, the next one; null while text is.
    const TPmMathToken *m_nextToken = nullptr;
    const TPmMathToken *m_firstToken = nullptr;
    // While a parse of tokens is written down, where to.
    TPmMathProgram *m_program = nullptr;
    bool m_tokenizing = false;
};
