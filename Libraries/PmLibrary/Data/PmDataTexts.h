/*
 * Holds the data-access library's message and caption texts as namespace-scope constants. As C++17
 * inline variables, each has one instance shared by every file that includes this header, so no
 * separate definition file is needed. Texts containing %1, %2 or %3 are templates to be filled
 * with QString::arg. Each numbered marker takes the argument in its numeric order, wherever the
 * marker sits in the sentence.
 */
#pragma once

#include <QString>

// Texts of the data-access library, in the Polish the program shows.
namespace PmDataTexts {

inline const QString SNoKeyFieldNames = QStringLiteral("Brak nazw pól z kluczami");
inline const QString SZlaWartosc = QStringLiteral("Zła wartość");
// Two markers: %1 takes the type and %2 the function. With chained calls such as
// .arg(type).arg(function), a type text that itself contains "%2" would be replaced again by the
// second call; the two-argument overload .arg(type, function) fills both markers in one pass.
inline const QString STypeNotSupportedInFunction = QStringLiteral("Typ %1 nie jest obsługiwany w funkcji %2");
// Three markers, in order: the function, the field and the field's type.
inline const QString SStatisticFunctionNotAllowed =
    QStringLiteral("Nie można udostępnić funkcji %1 dla pola: %2 typu: %3");
inline const QString SCriterionNameMissing = QStringLiteral("Brak nazwy kryteriów dla pola: %1");
inline const QString SCriterionFieldMissing = QStringLiteral("Brak nazwy pola dla kryterium: %1");
// Three markers: the criterion, the component holding the duplicate identifier, and the position
// within that component.
inline const QString SCriterionIdDuplicate =
    QStringLiteral("Dla kryterium: %1 występuje duplikat identyfikatora w komponencie: %2, pozycja %3");
// %1 and %2 are two components that take criteria from each other, for example A from B while B
// takes them from A.
inline const QString SMasterDataCycle =
    QStringLiteral("Komponent kryteriów: %1 nie może przejmować kryteriów od komponentu: %2, który przejmuje je od niego.");
// The rejected text is placed between single quotes, so an empty input shows as ''.
inline const QString SInvalidGuid = QStringLiteral("'%1' nie jest prawidłowym identyfikatorem GUID");
inline const QString SPropertyKindNotSupported = QStringLiteral("Funkcja nie obsługuje typu: %1 dla własności: %2");
// The angle brackets and the spaces inside them are part of the text itself.
inline const QString SValueNull = QStringLiteral("< Brak >");
// The text for values that differ, written in the same bracketed form as the text for no value.
inline const QString SValueVarious = QStringLiteral("< Różne wartości >");
inline const QString SFunctionGroup = QStringLiteral("Grupa funkcji");
inline const QString SNoSourceDataSet = QStringLiteral("Brak zbioru danych, z którego ma pochodzić wartość pola: %1");
inline const QString SFieldClassNotFound = QStringLiteral("Field class for data type: %1 not found.");
inline const QString SContainerNotFound = QStringLiteral("Nie znaleziono kontenera zbiorów danych.");
inline const QString SDelegateGroupCaption = QStringLiteral("Grupa delegatów");
inline const QString SFormatTruckNumberCaption = QStringLiteral("Format truck number");
inline const QString SFormatNhmNumberCaption = QStringLiteral("Format NHM number");
inline const QString STruckNumberValidateCaption = QStringLiteral("Truck number validate to field");
inline const QString SDataChangeIntfNotSupported = QStringLiteral("Data change info message does not support interface: %1");
inline const QString SRecordChangeCaption = QStringLiteral("Zmiana danych rekordu");
inline const QString SStandardRefreshCaption = QStringLiteral("Standardowa obsługa odświeżania");
inline const QString SNoRefreshCaption = QStringLiteral("Brak obsługi");
inline const QString SAtomRegistered = QStringLiteral("Atom is registered. Cannot modify it.");
inline const QString SNoActiveServer = QStringLiteral("There is no active server");
inline const QString SUnknownHost = QStringLiteral("Nieznana nazwa komputera: %1");
inline const QString SSendError = QStringLiteral("Error %1 while sending data.");
inline const QString SConnectionLost = QStringLiteral("Connection lost.");
inline const QString SConnectionClosed = QStringLiteral("Connection closed.");
inline const QString SAnswerTimeout = QStringLiteral("Serwer blokowania nie odpowiedział w wyznaczonym czasie.");
inline const QString SInvalidFrameLength = QStringLiteral("Nieprawidłowa długość ramki: %1.");
inline const QString SInvalidTextLength = QStringLiteral("Nieprawidłowa długość tekstu: %1.");
inline const QString SChannelInUse = QStringLiteral("Serwer blokowania przydzielił kanał %1, który jest już w użyciu.");
inline const QString SAtomNotExists = QStringLiteral("Atom does not exist.");
inline const QString SAtomRegisterError = QStringLiteral("Error while registering atom.");
inline const QString SLockConnectionInactive = QStringLiteral("Połączenie z serwerem blokowania jest nieaktywne.");
inline const QString SLockConnectionReadOnly =
    QStringLiteral("Połączenie z serwerem blokowania jest w trybie: tylko do odczytu.");
inline const QString SAtomAlreadyCreated = QStringLiteral("Atom blokowania jest już utworzony.");
inline const QString SAtomNotCreated = QStringLiteral("Atom blokowania nie jest utworzony.");
inline const QString STransactionAlreadyCreated = QStringLiteral("Transakcja blokowania jest już utworzona.");
inline const QString STransactionNotFound = QStringLiteral("Nie znaleziono transakcji.");
inline const QString SOpenTransactionNotFound = QStringLiteral("Nie znaleziono otwartej transakcji blokowania.");
inline const QString STransactionStopError = QStringLiteral("Wystąpił błąd: %1 podczas zatrzymywania transakcji.");
inline const QString SRestoreLocksError = QStringLiteral(
    "Wystąpił błąd przywracania blokad po przywróceniu połączenia z serwerem blokowania.");
// \r breaks the lines. With %1 = "timeout", the result is the opening sentence, "timeout" on its
// own line, then a blank line, then the read-only notice.
inline const QString SReconnectError =
    QStringLiteral("Podczas wznawiania połączenia z serwerem blokowania wystąpił błąd:\r%1\r\r"
                   "Połączenie z serwerem blokowania jest w trybie: tylko do odczytu.");
inline const QString SLoginRefused = QStringLiteral("Serwer blokowania odmówił zalogowania użytkownika (kod: %1).");
inline const QString SRefreshTablesError = QStringLiteral("Wystąpił błąd: %1 podczas odświeżania tabel.");
// %1 is placed between escaped double quotes, so the damaged text shows quoted.
inline const QString SWotTextDamaged = QStringLiteral("Uszkodzony zaszyfrowany tekst w bazie odległości taryfowych: \"%1\"");
// %1 names the setting and %2 is its value, shown between quotes. The text says the setting should
// be a hexadecimal number.
inline const QString SWotKeyInvalid =
    QStringLiteral("Ustawienie %1 nie jest kluczem bazy odległości taryfowych (liczba szesnastkowa): \"%2\"");

// Property converter.
inline const QString SPropertyNotPublished = QStringLiteral("Własność: %1 nie istnieje lub nie jest typu published.");

} // namespace PmDataTexts
