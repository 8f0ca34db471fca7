#pragma once

#include <QString>

// The data controls' own texts: the grid's filter row and find dialog, the
// edit's refused keys, the window of a long reading of rows.
namespace DbWidgetsTexts {

// Filter row
inline const QString SFilterHint = QStringLiteral(
    "Filtr kolumny: tekst zawarty w polu albo porównanie (=, <>, <, >, <=, >=) z wartością; puste pole nie filtruje");
inline const QString SFilterNoValue = QStringLiteral("Brak wartości po operatorze: %1");
inline const QString SFilterNotFilterable = QStringLiteral("Kolumny: %1 nie można filtrować");

// The menu of the grid's corner
inline const QString SVisibleColumns = QStringLiteral("Widoczne kolumny");
inline const QString SClearSorting = QStringLiteral("Usuń sortowanie");

// Find dialog
inline const QString SFindCaption = QStringLiteral("Znajdź");
inline const QString SFindText = QStringLiteral("&Szukany tekst:");
inline const QString SFindColumn = QStringLiteral("Szukaj &w:");
inline const QString SFindAllColumns = QStringLiteral("Wszystkie kolumny");
inline const QString SFindDirection = QStringLiteral("Kierunek:");
inline const QString SFindDown = QStringLiteral("W &dół");
inline const QString SFindUp = QStringLiteral("W &górę");
inline const QString SFindWholeCell = QStringLiteral("&Całe pole");
inline const QString SFindNext = QStringLiteral("Znajdź &następny");
inline const QString SFindClose = QStringLiteral("Zamknij");
inline const QString SFindNotFound = QStringLiteral("Nie znaleziono tekstu: \"%1\".");


// Data-aware edit
inline const QString SEditFull = QStringLiteral("Pole '%1' nie przyjmie więcej znaków: mieści najwyżej %2.");
inline const QString SEditNumber = QStringLiteral(
    "Pole '%1' przyjmuje liczbę (cyfry, jeden przecinek dziesiętny, minus na początku): znaku '%2' nie wpisano.");
inline const QString SEditWholeNumber = QStringLiteral(
    "Pole '%1' przyjmuje liczbę całkowitą (cyfry, minus na początku): znaku '%2' nie wpisano.");

// Long reading of rows
inline const QString SFetchCaption = QStringLiteral("Pobieranie danych");
inline const QString SFetchText = QStringLiteral("Trwa pobieranie danych z bazy...");
inline const QString SFetchRows = QStringLiteral("Pobrano wierszy: %1");
inline const QString SFetchCancel = QStringLiteral("Anuluj");
inline const QString SFetchCancelled = QStringLiteral("Pobieranie danych przerwane.");

} // namespace DbWidgetsTexts
