/*
 * Holds the messages that the Firebird access layer puts into its exceptions, as inline constants
 * so every translation unit shares one instance. Texts with %1, %2 or %3 are completed by the
 * caller with QString::arg, in the order of the placeholders.
 */
#pragma once

#include <QString>

// Messages of the Firebird access layer.
namespace FbTexts {

inline const QString SNotConnected = QStringLiteral("Brak połączenia z bazą danych.");
inline const QString SNoConnection = QStringLiteral("Nie wskazano połączenia z bazą danych.");
inline const QString SNoDatabase = QStringLiteral("Nie podano nazwy pliku bazy danych.");
// %1 is the database path: the engine reads the part before a colon as a server name, so a local
// path containing a colon cannot be opened embedded.
inline const QString SColonInLocalPath = QStringLiteral(
    "Pliku bazy danych „%1” nie można otworzyć bez serwera: silnik Firebird bierze część ścieżki przed dwukropkiem "
    "za nazwę serwera. Przenieś bazę do folderu, w którego ścieżce nie ma dwukropka, albo usuń dwukropek z nazwy "
    "pliku.");
inline const QString SConnectionActive = QStringLiteral("Istnieje aktywne połączenie z bazą danych.");
// %1 names the connection's character set, which the layer cannot handle.
inline const QString SUnknownCharSet = QStringLiteral("Nieobsługiwany zestaw znaków połączenia: %1");
// %1 is the parameter and %2 the character set that cannot encode its text.
inline const QString STextNotInCharSet =
    QStringLiteral("Tekstu parametru %1 nie da się zapisać w zestawie znaków %2.");
inline const QString STransactionActive = QStringLiteral("Transakcja jest już aktywna.");
inline const QString STransactionNotActive = QStringLiteral("Transakcja nie jest aktywna.");
inline const QString SCursorClosed = QStringLiteral("Zapytanie nie jest otwarte.");
// %1 is the parameter name that was looked for.
inline const QString SParamNotFound = QStringLiteral("Nie znaleziono parametru: %1");
// %1 names the parameter whose value has an unhandled type.
inline const QString SParamType = QStringLiteral("Nieobsługiwany typ wartości parametru %1.");
// %1 names the column whose type the layer cannot map.
inline const QString SColumnType = QStringLiteral("Nieobsługiwany typ kolumny %1.");
inline const QString SEnvironmentTooLate =
    QStringLiteral("Środowiska Firebird nie można zmienić po pierwszym połączeniu z bazą danych.");
inline const QString SEnvironmentFolder = QStringLiteral("Nie można przygotować folderu środowiska Firebird: %1");
// %1 is a single environment folder that the current user does not own.
inline const QString SEnvironmentFolderForeign = QStringLiteral(
    "Folder środowiska Firebird %1 nie jest folderem bieżącego użytkownika, więc program go nie użyje. "
    "Usuń go albo poproś o to administratora.");
// %1 and %2 bound a range of environment folders, and the program refused every folder in that
// range.
inline const QString SEnvironmentFoldersForeign = QStringLiteral(
    "Foldery środowiska Firebird od %1 do %2 należą do innego użytkownika albo bieżący użytkownik nie może ich "
    "otworzyć, więc program nie użyje żadnego z nich. Usuń je albo poproś o to administratora.");
// %1 is the refused folder and %2 the folder used in its place.
inline const QString SEnvironmentFolderReplaced = QStringLiteral(
    "Folder %1 nie jest folderem bieżącego użytkownika. Usuń go albo poproś o to administratora; do tego czasu "
    "program przechowuje pliki silnika Firebird w folderze %2.");
// LockTableClaim raises this with the native-separator database path when the file is already open
// through another lock folder.
inline const QString SDatabaseInUseElsewhere = QStringLiteral(
    "Baza danych %1 jest otwarta przez inny program lub innego użytkownika, który korzysta z innego folderu "
    "blokad silnika Firebird. Praca obu programów na tym pliku uszkodziłaby bazę, więc program jej nie otworzy. "
    "Aby kilku użytkowników pracowało na jednej bazie jednocześnie, udostępnij ją przez serwer Firebird "
    "(ustawienie \"DBSerwer\").");
// %1 is the database path and %2 the file system label from LockTableClaim, such as FUSE, overlay,
// NFS or SMB.
inline const QString SDatabaseOnFileSystemHidingClaims = QStringLiteral(
    "Baza danych %1 leży w systemie plików %2, w którym program nie widzi, czy inny program albo inny użytkownik "
    "nie ma już tego pliku otwartego, a zapisywać go mogą także inni użytkownicy. Praca dwóch programów na tym "
    "pliku uszkodziłaby bazę, więc program nie otworzy jej bezpośrednio. Udostępnij ją przez serwer Firebird "
    "(ustawienie \"DBSerwer\").");
inline const QString SNoSpaceLeft = QStringLiteral("Brak miejsca na dysku w folderze %1.");
inline const QString SNoAccessToFile = QStringLiteral(
    "Bieżący użytkownik nie ma prawa dostępu do pliku „%1” albo do folderu, w którym plik leży. "
    "Nadaj mu to prawo albo udostępnij bazę przez serwer Firebird (ustawienie \"DBSerwer\").");
inline const QString SNoWriteAccessToDatabase = QStringLiteral(
    "Bieżący użytkownik nie ma prawa zapisu do pliku bazy danych „%1”. Nadaj mu to prawo albo udostępnij "
    "bazę przez serwer Firebird (ustawienie \"DBSerwer\").");
// %1 carries the engine's own message; the text asks for a restart, then a gfix check or a gbak
// restore.
inline const QString SEngineStopped = QStringLiteral(
    "Silnik Firebird wykrył niespójność bazy danych i przerwał z nią pracę. Zamknij program i uruchom go ponownie. "
    "Jeśli błąd się powtórzy, baza jest uszkodzona: zrób kopię jej pliku i sprawdź ją poleceniem „gfix -v -full” "
    "albo odtwórz ją z kopii zapasowej (gbak). Komunikat silnika: %1");
// Query raises this when a modify, delete or lock statement affects zero rows, or when the
// fetch-row statement finds none.
inline const QString SRecordGone =
    QStringLiteral("Rekord został zmieniony lub usunięty przez innego użytkownika.");
// %1 is the query's objectName; ApplyRecordUpdate raises this when the update kind has no
// statement.
inline const QString SNoUpdateSql = QStringLiteral("Zapytanie %1 nie ma polecenia zapisu zmian.");
// %1 is the query's objectName; raised when the key field list is empty or does not match the
// number of key values given.
inline const QString SNoKeyFields = QStringLiteral("Zapytanie %1 nie ma pól klucza rekordu.");
// %1 is the generator name that failed DoOnNewRecord's identifier pattern.
inline const QString SBadGeneratorName = QStringLiteral("Nieprawidłowa nazwa generatora: %1");
// %1 is the statement's number in the script, %2 its line and %3 the error text.
inline const QString SScriptStatement = QStringLiteral("Błąd w instrukcji %1 skryptu (wiersz %2):\n%3");
inline const QString SScriptUnsupported = QStringLiteral("Skrypt nie może zawierać polecenia: %1");
// %1 is the line where the unterminated statement begins.
inline const QString SScriptUnterminated = QStringLiteral("Niezakończona instrukcja na końcu skryptu (wiersz %1).");

} // namespace FbTexts
