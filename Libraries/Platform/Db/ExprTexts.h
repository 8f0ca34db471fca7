/*
 * Shared message texts of the expression engine, filled in with QString::arg where parse, prepare
 * and evaluation errors are raised. The lower-case texts are parts of a message. Evaluation texts
 * such as STypeMismatch or SDivByZero become the %2 of SEvalError when Expression::Evaluate wraps
 * them.
 */
#pragma once

#include <QString>

// Messages of the expression engine.
namespace ExprTexts {

// %1 is the expression, %2 the position, %3 the detail of what went wrong.
inline const QString SSyntaxError = QStringLiteral("Błąd składni w wyrażeniu \"%1\" na pozycji %2: %3");
inline const QString SUnexpectedChar = QStringLiteral("nieoczekiwany znak \"%1\"");
inline const QString SUnterminatedString = QStringLiteral("niezakończony tekst w apostrofach");
inline const QString SUnterminatedDate = QStringLiteral("niezakończona data w nawiasach klamrowych");
inline const QString SBadNumber = QStringLiteral("nieprawidłowa liczba \"%1\"");
inline const QString SBadDateLiteral = QStringLiteral("nieprawidłowa data \"%1\"");
inline const QString SExpected = QStringLiteral("oczekiwano %1, a jest %2");
inline const QString SExpectedOperand = QStringLiteral("oczekiwano wartości, a jest %1");
inline const QString SEndOfText = QStringLiteral("koniec wyrażenia");
inline const QString SEmptyExpression = QStringLiteral("wyrażenie jest puste");
inline const QString STooDeep = QStringLiteral("zbyt głębokie zagnieżdżenie (więcej niż %1 poziomów)");
inline const QString STooLong = QStringLiteral("zbyt długi ciąg działań (więcej niż %1 poziomów)");
inline const QString STextTooLong = QStringLiteral("wyrażenie jest dłuższe niż %1 znaków");
inline const QString SNestedAggregate = QStringLiteral("funkcja agregująca %1 wewnątrz innej funkcji agregującej");

inline const QString SUnknownName = QStringLiteral("Nie znaleziono pola \"%1\" użytego w wyrażeniu \"%2\"");
inline const QString SUnknownFunction = QStringLiteral("Nieznana funkcja \"%1\" w wyrażeniu \"%2\"");
// %1 is the function name, %2 and %3 the least and most arguments allowed, %4 the count given, %5
// the expression.
inline const QString SArgumentCount = QStringLiteral("Funkcja %1 przyjmuje od %2 do %3 argumentów, podano %4 (wyrażenie \"%5\")");
inline const QString SAggregateInFilter = QStringLiteral("Filtr \"%1\" nie może zawierać funkcji agregujących");
inline const QString SDuplicateAggregate = QStringLiteral("Agregat o nazwie \"%1\" już istnieje");
inline const QString SUnknownAggregate = QStringLiteral("Nie znaleziono agregatu o nazwie \"%1\"");
inline const QString SConstraintFailed = QStringLiteral("Rekord nie spełnia warunku: %1");
inline const QString SNotPrepared = QStringLiteral("Wyrażenie \"%1\" nie zostało przygotowane dla źródła danych");
// Wraps every EExprEvalError and EVariantError that leaves Expression::Evaluate: %1 is the quoted
// expression text, %2 the inner message.
inline const QString SEvalError = QStringLiteral("Błąd obliczania wyrażenia \"%1\": %2");
// Filled by mismatch in ExprValues.cpp with both operands' type names and the operator symbol;
// every comparison reports its operator as "=".
inline const QString STypeMismatch = QStringLiteral("niezgodne typy %1 i %2 w operacji %3");
inline const QString SWrongOperand = QStringLiteral("operacja %1 nie przyjmuje wartości typu %2");
inline const QString SNotBoolean = QStringLiteral("wynik nie jest wartością logiczną (typ %1)");
inline const QString SNotText = QStringLiteral("funkcja %1 oczekuje tekstu, a dostała wartość typu %2");
inline const QString SNotNumber = QStringLiteral("funkcja %1 oczekuje liczby, a dostała wartość typu %2");
inline const QString SDivByZero = QStringLiteral("dzielenie przez zero");
// Raised without arguments when a 64-bit integer add, subtract, multiply or negate overflows.
inline const QString SIntOverflow = QStringLiteral("przekroczenie zakresu liczby całkowitej");

} // namespace ExprTexts
