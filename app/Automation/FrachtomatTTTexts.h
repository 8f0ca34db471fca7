#pragma once

#include <QString>

// The automation server's messages, returned to its clients.
namespace FrachtomatTTTexts {
inline const QString SBrakOknaObliczen = QStringLiteral("Program nie może otworzyć okna obliczeń.");
inline const QString SBrakGrupWagonow = QStringLiteral("Okno obliczeń nie ma listy grup wagonów.");
inline const QString SBrakGrupy =
    QStringLiteral("Nie pobrano grupy wagonów: najpierw wywołaj Dodaj, Zmien lub Pobierz.");
inline const QString SObiektObcy = QStringLiteral("Obiekt %1 nie został utworzony przez ten program-klient.");
} // namespace FrachtomatTTTexts
