#pragma once

#include <QString>

// The user-interface library's own texts.
namespace PmUiTexts {

// Windows with a form id
inline const QString SFormNotFound = QStringLiteral("Nie znaleziono okna o nazwie: %1");
inline const QString SFormExists = QStringLiteral("Okno o nazwie: %1 jest już zarejestrowane");
inline const QString SFormNotOpen = QStringLiteral("Okno o nazwie: %1 nie jest otwarte");
inline const QString SFormInEdit = QStringLiteral("W trybie edycji jest okno o nazwie: %1");
inline const QString SFormNotInEdit = QStringLiteral("Okno o nazwie: %1 nie jest w trybie edycji");
inline const QString SCollectionNameExists = QStringLiteral("W kolekcji jest już element o nazwie: %1");

// String grid and list frames
inline const QString SInvalidDataRowCount = QStringLiteral("Nieprawidłowa ilość wierszy z danymi: %1");
inline const QString SInvalidCellsGroupIndex = QStringLiteral("Nieprawidłowy indeks grupy komórek: %1");
inline const QString SColumnNotFound = QStringLiteral("W tabeli nie znaleziono kolumny: %1");

} // namespace PmUiTexts
