/*
 * Holds the Polish texts of the browse windows as inline constants, so every unit that includes
 * the header shares one definition of each.
 */
#pragma once

#include <QString>

// The texts of the browse windows, their filters and the selection.
namespace BrowseTexts {

// The %1 placeholder takes the name of the interface that the control lacks.
inline const QString SKontrolkaBezInterfejsu = QStringLiteral("Kontrolka nie obsługuje interfejsu: %1");
// Here %1 takes the class name, and the interface is named in the text itself.
inline const QString SKlasaBezInterfejsuMemo =
    QStringLiteral("Klasa: %1 nie obsługuje interfejsu: IFRQ_OknoDanychDetaleMemo.");

inline const QString SFiltr = QStringLiteral("Filtr:");
inline const QString SFiltrPodpowiedz = QStringLiteral("< Wpisz szukaną wartość >");
inline const QString SStanNaDzien = QStringLiteral("Stan na dzień:");

// Each caption is paired with a longer "Hint" text that says what the command does.
inline const QString SOdswiez = QStringLiteral("Odśwież");
inline const QString SOdswiezHint = QStringLiteral("Odświeżenie listy danych");
inline const QString SWybierz = QStringLiteral("Wybierz");
inline const QString SWybierzHint = QStringLiteral("Wybór danych do obliczeń");
inline const QString SAnuluj = QStringLiteral("Anuluj");
inline const QString SAnulujHint = QStringLiteral("Zamknięcie okna bez wykonywania wyboru");
inline const QString SDodaj = QStringLiteral("Dodaj");
inline const QString SDodajHint = QStringLiteral("Dodanie nowej umowy z przewoźnikiem");
inline const QString SZmien = QStringLiteral("Zmień");
inline const QString SZmienHint = QStringLiteral("Zmiana danych umowy z przewoźnikiem");
inline const QString SUsun = QStringLiteral("Usuń");
inline const QString SUsunHint = QStringLiteral("Usunięcie umowy z przewoźnikiem");
inline const QString SDaneUsunKomunikat = QStringLiteral("Usunąć wybraną pozycję?");
inline const QString SPotwierdzenie = QStringLiteral("Potwierdzenie");
// The ampersand marks the mnemonic letter of a Qt button text, so these buttons answer to Alt+T
// and Alt+N.
inline const QString STak = QStringLiteral("&Tak");
inline const QString SNie = QStringLiteral("&Nie");
inline const QString SOk = QStringLiteral("OK");
inline const QString SPomoc = QStringLiteral("Pomoc");

} // namespace BrowseTexts
