/*
 * Holds the application's user-visible Polish texts and fixed names as inline QString constants.
 * Each translation unit shares one definition. Texts with %1 or %2 are completed by QString::arg
 * where they are used. The program name, the organisation and the help file path are also handed
 * to Qt and to the help viewer at start.
 */
#pragma once

#include <QString>

// The application's own texts and names.
namespace AppTexts {

// Drawn on the splash picture and printed after -v/--version, followed by the version.
inline const QString STytulProgramu = QStringLiteral("Frachtomat taryfowy");
// The program's HTML help: a page per help topic beside the contents.
inline const QString SPlikPomocy = QStringLiteral("Pomoc/index.html");
inline const QString SPomocOkno = QStringLiteral("Pomoc - Frachtomat taryfowy");
inline const QString SPomocSpisTresci = QStringLiteral("Spis treści");
inline const QString SPomocWstecz = QStringLiteral("Wstecz");
inline const QString SPomocDalej = QStringLiteral("Dalej");
// %1 is the help file's path that was not found.
inline const QString SPomocBrak =
    QStringLiteral("Nie znaleziono pliku pomocy programu:\n%1\n\nPliki pomocy powinny znajdować się w folderze Pomoc programu.");
// Passed to QCoreApplication::setOrganizationName and printed in the splash picture's lower right
// corner.
inline const QString SOrganizacja = QStringLiteral("Pelmor");
// The version information's "Authors" value.
inline const QString SAutorzyProgramu = QStringLiteral("Pelmor");

// The information dialog.
inline const QString SWersja = QStringLiteral("Wersja: ");
inline const QString SAutorzy = QStringLiteral("Autorzy: ");
inline const QString SData = QStringLiteral("Data: ");
inline const QString SFormatDatyPliku = QStringLiteral("yyyy-mm-dd hh:nn:ss");

// The main window.
inline const QString SOknaGrupa = QStringLiteral("Okna");
inline const QString SZakonczycPrace = QStringLiteral("Zakończyć pracę z programem?");
// Shown when no callback interface has been assigned for the automation client.
inline const QString SBrakFunkcjiZwrotnych =
    QStringLiteral("Interfejs wywołań dla funkcji zwrotnych nie został przypisany.");
// Printed to stderr when a client-started process cannot start its D-Bus server.
inline const QString SSerwerNiedostepny =
    QStringLiteral("Serwer automatyzacji nie może działać: brak magistrali sesji D-Bus lub jej nazwę zajął inny program.");
// %1 is the error the client program reported.
inline const QString SBladFunkcjiZwrotnej = QStringLiteral("Program-klient zgłosił błąd %1.");
// %1 is filled by arg where the status bar panel is labelled.
inline const QString SPanelTaryfa = QStringLiteral("%1 od: ");
inline const QString SPanelWot = QStringLiteral("WOT PKP od: ");
inline const QString SPanelData = QStringLiteral("Data: ");
// The backslashes are escaped, so the key reads as single-backslash path segments.
inline const QString SKluczDSA = QStringLiteral("Software\\Pelmor\\FrachtomatTT\\DSA");
inline const QString SDSATaryfaNiezgodneStacje = QStringLiteral("TaryfaNiezgodneStacje");
inline const QString SDSATaryfaNiezgodneStacjeOpis = QStringLiteral("Rodzaj stacji niezgodny z taryfą");

// The command line.
inline const QString SPomocWierszaPolecen = QStringLiteral(
    "Użycie: %1 [przełączniki]\n"
    "Frachtomat taryfowy – obliczanie opłat za kolejowy przewóz towarów.\n"
    "\n"
    "Przełączniki (po \"-\", \"--\" lub \"/\", litery dowolnej wielkości):\n"
    "  -admin        tryb administratora: zmiana ustawień wydań taryf i stylów uwag\n"
    "  -log          dziennik obliczeń taryfy\n"
    "  -automation   uruchomienie przez program-klienta automatyzacji (bez okna)\n"
    "  -embedding    jak -automation\n"
    "  -regserver    rejestracja serwera automatyzacji: plik usługi magistrali\n"
    "                D-Bus w folderze użytkownika (także -regserverperuser)\n"
    "  -unregserver  usunięcie tego pliku (także -unregserverperuser)\n"
    "  -h, --help    ten opis\n"
    "  -v, --version wersja programu\n");
// ProgramPolecenieUstal fills %1 with the refused argument as typed and %2 with argument 0, the
// name the process was started under.
inline const QString SNieznanyPrzelacznik =
    QStringLiteral("Nieznany przełącznik: %1\nOpis przełączników: %2 --help");

// The information dialog's button.
inline const QString SPrzyciskOKSkrot = QStringLiteral("&OK");

} // namespace AppTexts
