/*
 * Holds the messages shown when the program's databases are created, opened or diagnosed, each an
 * inline constant that every file including the header shares as one object. Most take the
 * database path as %1, and the folder texts take a folder as %2.
 */
#pragma once

#include "Firebird/FbTexts.h"

#include <QString>

// Messages and names of the program's databases and their modules.
namespace DatabasesTexts {

// CreateDatabaseFromScripts raises it both when the path exists beforehand and when it appears
// while the build runs.
inline const QString SBazaIstnieje = QStringLiteral("Plik bazy danych już istnieje: %1");
inline const QString SBrakSkryptu = QStringLiteral("Brak skryptu bazy danych: %1");
inline const QString SNieMoznaUtworzycFolderu = QStringLiteral("Nie można utworzyć folderu bazy danych: %1");
inline const QString SNieMoznaZapisacBazy = QStringLiteral("Nie można zapisać pliku bazy danych: %1");
// EnsureProgramDatabase raises it with the path in native separators, before any folder is made.
inline const QString SDwukropekWNowejSciezce = QStringLiteral(
    "Pliku bazy danych „%1” nie można utworzyć bez serwera: silnik Firebird bierze część ścieżki przed dwukropkiem "
    "za nazwę serwera. Wskaż w ustawieniach programu plik w folderze, w którego ścieżce nie ma dwukropka.");

// The database modules.
inline const QString SAktywnePolaczenie = QStringLiteral("Istnieje aktywne połączenie z bazą danych.");
inline const QString SBazaUszkodzona = QStringLiteral(
    "Baza danych „%1” jest uszkodzona. Program działa dalej bez danych, których nie da się z niej odczytać.\n"
    "Zamknij program, zrób kopię pliku bazy i sprawdź ją poleceniem „gfix -v -full”; uszkodzenia usuwa "
    "„gfix -mend”, a gdy to nie pomoże, odtwórz bazę z kopii zapasowej (gbak).");
// Carries the same text as the engine layer's message, so both sides report a read-only file
// alike.
inline const QString SPlikBezPrawaZapisu = FbTexts::SNoWriteAccessToDatabase;
// BrakPrawPliku picks this text when the file is writable but not readable, the next one when it
// is neither, and the write-only text when it is readable but not writable.
inline const QString SPlikBezPrawaOdczytu = QStringLiteral(
    "Bieżący użytkownik nie ma prawa odczytu pliku bazy danych „%1”. Nadaj mu to prawo albo udostępnij bazę przez "
    "serwer Firebird (ustawienie \"DBSerwer\").");
inline const QString SPlikBezPrawOdczytuIZapisu = QStringLiteral(
    "Bieżący użytkownik nie ma prawa odczytu ani zapisu pliku bazy danych „%1”. Nadaj mu te prawa albo udostępnij "
    "bazę przez serwer Firebird (ustawienie \"DBSerwer\").");
// %2 is the nearest existing folder above the missing file, not necessarily its own folder.
inline const QString SFolderBezPrawaZapisu = QStringLiteral(
    "Nie można utworzyć pliku bazy danych „%1”: bieżący użytkownik nie ma prawa zapisu w folderze „%2”.");
// Chosen before any file right is checked, since without search right on a folder no file beneath
// it can be examined.
inline const QString SFolderBezPrawaPrzeszukiwania = QStringLiteral(
    "Bieżący użytkownik nie może sięgnąć do pliku bazy danych „%1”: nie ma prawa przeszukiwania folderu „%2” "
    "(prawa „x”, bez którego nie otworzy żadnego pliku w tym folderze ani nie sprawdzi, czy plik istnieje). "
    "Nadaj mu to prawo albo udostępnij bazę przez serwer Firebird (ustawienie \"DBSerwer\").");
// PrzyczynaPozaUstawieniami fills %1 with the first folder whose device has too little room left.
inline const QString SBrakMiejsca = FbTexts::SNoSpaceLeft;
// The password the databases are delivered with, unless the settings name another.
inline const QString SHasloDomyslne = QStringLiteral("pondquilt");

} // namespace DatabasesTexts
