#pragma once

#include <QString>

// The automation server's messages, returned to its clients.
namespace FrachtomatTTTexts {
inline const QString SBrakOknaObliczen = QStringLiteral("Program nie może otworzyć okna obliczeń.");
inline const QString SBrakGrupWagonow = QStringLiteral("Okno obliczeń nie ma listy grup wagonów.");
inline const QString SBrakGrupy =
    QStringLiteral("Nie pobrano grupy wagonów: najpierw wywołaj Dodaj, Zmien lub Pobierz.");
inline const QString SObiektObcy = QStringLiteral("Obiekt %1 nie został utworzony przez ten program-klient.");
// A value the calculation cannot use: the member's name and what it takes.
inline const QString SRodzajPrzewozuNieznany = QStringLiteral("%1 musi być jednym z rodzajów przewozu taryfy: %2.");
inline const QString SRodzajWagonowNieznany = QStringLiteral("%1 musi być jednym z rodzajów wagonów taryfy: %2.");
inline const QString SFormulaBledna = QStringLiteral("%1 musi być formułą obliczeń, np. +12%+10%-50 (%2).");
inline const QString SFormulaBezWyniku =
    QStringLiteral("Wyniku formuły %1 nie można obliczyć: dzielenie przez zero lub działanie bez wyniku.");
inline const QString SFormulaPozaZakresem =
    QStringLiteral("Liczby formuły %1 muszą mieścić się w zakresie od 0 do %2.");
inline const QString STekstZaDlugi = QStringLiteral("%1 może mieć najwyżej %2 znaków; podany tekst ma %3.");
} // namespace FrachtomatTTTexts
