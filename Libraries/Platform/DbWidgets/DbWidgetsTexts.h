#pragma once

#include <QString>

// The data grid's own texts: its filter row and its find dialog.
namespace DbWidgetsTexts {

// Filter row
inline const QString SFilterHint = QStringLiteral(
    "Filtr kolumny: tekst zawarty w polu albo porównanie (=, <>, <, >, <=, >=) z wartością; puste pole nie filtruje");
inline const QString SFilterNoValue = QStringLiteral("Brak wartości po operatorze: %1");
inline const QString SFilterNotFilterable = QStringLiteral("Kolumny: %1 nie można filtrować");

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

} // namespace DbWidgetsTexts
