#pragma once

#include <QString>

// The texts of the calculation data.
namespace CalculationTexts {

inline const QString SBrakManageraTaryf =
    QStringLiteral("Do utworzenia obiektu danych o wagonach musi być podany manager taryf.");
inline const QString SBrakTaryfyDlaDaty = QStringLiteral("Program nie obsługuje taryfy dla wybranej daty");
inline const QString SZakresZaznaczenia = QStringLiteral("Nieprawidłowy zakres zaznaczenia od: %1 do: %2");
inline const QString SZmianaDanychOdrzucona =
    QStringLiteral("Program sterujący odrzucił zmianę danych pozycji (kod błędu: %1).");

inline const QString SKomunikatWynikiChanged = QStringLiteral("WynikiChanged");
inline const QString SKomunikatUwagiChanged = QStringLiteral("ObliczeniaUwagiChanged");

// Captions of the positions' criteria.
inline const QString SOplataTaryfowa = QStringLiteral("Opłata taryfowa");

} // namespace CalculationTexts
