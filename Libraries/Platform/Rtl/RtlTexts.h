#pragma once

#include <QString>

// Messages of the runtime layer, in the Polish the program shows for the
// original platform's standard messages.
namespace RtlTexts {

inline const QString SInvalidInteger = QStringLiteral("'%1' nie jest prawidłową wartością typu liczbowego");
inline const QString SInvalidFloat = QStringLiteral("'%1' nie jest prawidłową wartością typu rzeczywistego");
inline const QString SInvalidCurrency = QStringLiteral("'%1' nie jest prawidłową wartością typu rzeczywistego");
inline const QString SInvalidDate = QStringLiteral("'%1' nie jest prawidłową wartością daty");
inline const QString SInvalidTime = QStringLiteral("'%1' nie jest prawidłową wartością czasu");
inline const QString SInvalidDateTime = QStringLiteral("'%1' nie jest prawidłową wartością daty lub czasu");
inline const QString SInvalidBoolean = QStringLiteral("'%1' nie jest prawidłową wartością logiczną");
inline const QString SDateEncodeError = QStringLiteral("Nieprawidłowy argument do obliczenia daty");
inline const QString SDivByZero = QStringLiteral("Dzielenie przez zero");
inline const QString SCurrencyOverflow = QStringLiteral("Przekroczenie zakresu wartości walutowej");
inline const QString SVarTypeCouldNotConvert = QStringLiteral("Nie można przekształcić wartości typu (%1) na typ (%2)");
inline const QString SVarTypeOverflow = QStringLiteral("Przekroczenie zakresu przy przekształcaniu wartości typu (%1) na typ (%2)");
inline const QString SListIndexError = QStringLiteral("List index out of bounds (%1)");

} // namespace RtlTexts
