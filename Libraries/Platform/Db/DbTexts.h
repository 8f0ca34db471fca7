/*
 * Declares the exception type and the user-facing message templates of the dataset layer. Callers
 * fill the %n placeholders with QString::arg before raising DatabaseError or showing the text.
 * Because these are inline variables, each string exists once in the program however many files
 * include the header.
 */
#pragma once

#include "Rtl/Exceptions.h"

#include <QString>

// Errors of the dataset layer.
PM_DECLARE_EXCEPTION(DatabaseError, Exception);

// Messages of the dataset layer, in the Polish the program shows.
namespace DbTexts {

// %1 is the field name as it was asked for.
inline const QString SFieldNotFound = QStringLiteral("Nie znaleziono pola '%1'");
inline const QString SFieldRequired = QStringLiteral("Pole: %1 nie może być puste");
// %1 is the entered text and %2 the field name; arg fills the lowest-numbered placeholder first,
// so the arguments go in that order.
inline const QString SInvalidFloatValue = QStringLiteral("Wartość '%1' wpisana dla pola: %2 nie jest prawidłową liczbą rzeczywistą.");
inline const QString SInvalidIntegerValue = QStringLiteral("'%1' nie jest prawidłową wartością typu liczbowego");
inline const QString SInvalidDateValue = QStringLiteral("'%1' nie jest prawidłową wartością daty lub czasu");
// Takes four arguments: the rejected value, the field name, then the lower and the upper bound.
inline const QString SFieldRangeError = QStringLiteral("%1 nie jest prawidłową wartością dla pola '%2'. Dozwolony zakres: od %3 do %4");
// %1 is the field name, %2 the text's length and %3 the field's maximum length.
inline const QString SFieldTooLong = QStringLiteral("Tekst dla pola '%1' ma %2 znaków, a pole mieści najwyżej %3");
// %2 lists the characters the database cannot store.
inline const QString SFieldCharactersNotStored =
    QStringLiteral("Tekst dla pola '%1' zawiera znaki, których baza danych nie może zapisać: %2");
inline const QString SFieldReadOnly = QStringLiteral("Pole '%1' nie może być modyfikowane");
// %2 names the type of the rejected value.
inline const QString SFieldTypeMismatch = QStringLiteral("Pole '%1' nie przyjmuje wartości typu %2");
inline const QString SNotEditing = QStringLiteral("Zbiór danych nie jest w trybie edycji ani wstawiania");
inline const QString SDataSetClosed = QStringLiteral("Nie można wykonać tej operacji na zamkniętym zbiorze danych");
inline const QString SDataSetOpen = QStringLiteral("Nie można wykonać tej operacji na otwartym zbiorze danych");
inline const QString SDataSetEmpty = QStringLiteral("Nie można wykonać tej operacji na pustym zbiorze danych");
inline const QString SDataSetReadOnly = QStringLiteral("Nie można modyfikować zbioru danych tylko do odczytu");
inline const QString SRecordNotFound = QStringLiteral("Nie znaleziono rekordu");
inline const QString SRecordChanged = QStringLiteral("Rekord został usunięty przez inny kursor");
inline const QString SNoFieldDefs = QStringLiteral("Zbiór danych nie ma definicji pól");
inline const QString SDuplicateFieldName = QStringLiteral("Powtórzona nazwa pola '%1'");
inline const QString SFieldNotIndexable = QStringLiteral("Pole '%1' nie może porządkować rekordów");
// %1 is the number of values given and %2 the number of key fields.
inline const QString SKeyCountMismatch = QStringLiteral("Liczba wartości (%1) nie odpowiada liczbie pól klucza (%2)");
// %1 is the filter text that could not be evaluated.
inline const QString SNoFilterEngine = QStringLiteral("Filtr '%1' nie może być obliczony: brak mechanizmu wyrażeń");
inline const QString SCircularDataLink = QStringLiteral("Zbiór danych nie może być nadrzędnym dla samego siebie");
inline const QString SStreamFormat = QStringLiteral("Dane nie są zapisem tabeli w pamięci lub są uszkodzone");
inline const QString SStreamFieldType = QStringLiteral("Nieznany typ pola '%1' w zapisie tabeli");
// %1 is the reason placed after the colon.
inline const QString SStreamWrite = QStringLiteral("Nie można zapisać tabeli: %1");
inline const QString SCloneSourceClosed = QStringLiteral("Nie można utworzyć kursora: zbiór źródłowy jest zamknięty");

} // namespace DbTexts
