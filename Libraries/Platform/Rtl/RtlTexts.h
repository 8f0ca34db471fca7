/*
 * Polish (and a few English) message texts, captions, button labels and date names that the
 * runtime layer shows or formats. Each is an inline constant, so every translation unit that
 * includes the header shares one object instead of holding its own copy. A "%N" marks a slot that
 * QString::arg fills: the lowest-numbered slot first, so the order of arg calls must follow the
 * numbers. Some texts are whole sentences and others are tails, starting lowercase, meant to
 * follow a file name or another message.
 */
#pragma once

#include <QString>

// Messages of the runtime layer, in the Polish the program shows for the
// platform's standard messages.
namespace RtlTexts {

// convertOrRaise in SysUtils.cpp fills %1 of this and of the float, date, date-time and boolean
// texts with the whole text it failed to read, as given and untrimmed, for example "'12a' nie
// jest…".
inline const QString SInvalidInteger = QStringLiteral("'%1' nie jest prawidłową wartością typu liczbowego");
inline const QString SInvalidFloat = QStringLiteral("'%1' nie jest prawidłową wartością typu rzeczywistego");
inline const QString SInvalidCurrency = QStringLiteral("'%1' nie jest prawidłową wartością typu rzeczywistego");
inline const QString SInvalidDate = QStringLiteral("'%1' nie jest prawidłową wartością daty");
inline const QString SInvalidTime = QStringLiteral("'%1' nie jest prawidłową wartością czasu");
inline const QString SInvalidDateTime = QStringLiteral("'%1' nie jest prawidłową wartością daty lub czasu");
inline const QString SInvalidBoolean = QStringLiteral("'%1' nie jest prawidłową wartością logiczną");
// Takes no argument, unlike the conversion texts above it.
inline const QString SDateEncodeError = QStringLiteral("Nieprawidłowy argument do obliczenia daty");
inline const QString SDivByZero = QStringLiteral("Dzielenie przez zero");
inline const QString SCurrencyOverflow = QStringLiteral("Przekroczenie zakresu wartości walutowej");
// Variant::raiseCast fills %1 with the source's TypeName and %2 with the target, such as "Null"
// and "Double"; FromQVariant passes the Qt metatype name and "Variant".
inline const QString SVarTypeCouldNotConvert = QStringLiteral("Nie można przekształcić wartości typu (%1) na typ (%2)");
// Variant::ToInt64 and ToInt use this when a value is representable but too large, for example a
// Double 1e20 read as Int64.
inline const QString SVarTypeOverflow = QStringLiteral("Przekroczenie zakresu przy przekształcaniu wartości typu (%1) na typ (%2)");
// These four texts are English, unlike those around them; SAssignError takes two names in slot
// order.
inline const QString SListIndexError = QStringLiteral("List index out of bounds (%1)");
inline const QString SAssignError = QStringLiteral("Cannot assign a %1 to a %2");
inline const QString SInvalidCast = QStringLiteral("Invalid class typecast");
inline const QString SClassNotFound = QStringLiteral("Class %1 not found");
inline const QString SInvalidProperty = QStringLiteral("Nieprawidłowa wartość własności");
inline const QString SWriteError = QStringLiteral("Błąd zapisu do strumienia");
inline const QString SReadError = QStringLiteral("Błąd odczytu strumienia");
// The XML limit texts take the limit itself as %1, a count of levels or elements.
inline const QString SXmlTooDeep = QStringLiteral("zagnieżdżenie głębsze niż %1 poziomów");
inline const QString SXmlTooManyElements = QStringLiteral("więcej niż %1 elementów");
// Wraps another message as %1 and adds its place, line as %2 and column as %3.
inline const QString SXmlTooDeepAt = QStringLiteral("%1 (wiersz %2, kolumna %3)");
// %1 is what the text should hold at that point, %2 what it holds.
inline const QString SXmlExpected = QStringLiteral("w tym miejscu powinno wystąpić %1, a jest %2");
inline const QString SXmlUnexpected = QStringLiteral("w tym miejscu nie może wystąpić %1");
// Carries its own spaces on both sides, so texts joined with it need none added.
inline const QString SXmlOr = QStringLiteral(" lub ");
inline const QString SXmlNotWellFormed = QStringLiteral("tekst nie jest poprawnym dokumentem XML");
// %1 is a number of characters, per entity here and in total for the next two texts.
inline const QString SXmlEntityTooLong = QStringLiteral("encja rozwija się w tekst dłuższy niż %1 znaków");
inline const QString SXmlEntitiesTooLong = QStringLiteral("encje rozwijają się łącznie w tekst dłuższy niż %1 znaków");
inline const QString SXmlDefaultsTooLong =
    QStringLiteral("domyślne wartości atrybutów dodają łącznie tekst dłuższy niż %1 znaków");
// %1 and %2 fill in order; the lowercase reason texts below read naturally after this colon.
inline const QString SFReadError = QStringLiteral("Nie można odczytać pliku %1: %2");
inline const QString SNotAFile = QStringLiteral("to nie jest zwykły plik");
// Why a file could not be opened, said after its name, with what to do.
inline const QString SFileMissing = QStringLiteral("plik nie istnieje. Sprawdź nazwę pliku i folder, w którym leży.");
// %1 is the target the symbolic link names, which does not exist.
inline const QString SFileLinkBroken = QStringLiteral(
    "plik jest dowiązaniem symbolicznym do pliku %1, którego nie ma. Popraw dowiązanie albo wskaż sam plik.");
inline const QString SFileNoReadRight = QStringLiteral(
    "bieżący użytkownik nie ma prawa odczytu tego pliku albo folderu, w którym plik leży. Poproś właściciela pliku "
    "lub administratora o to prawo.");
// %1 sits in parentheses inside the sentence, so it should be a short phrase.
inline const QString SFileNotOpened =
    QStringLiteral("system nie pozwolił go otworzyć (%1). Sprawdź plik i spróbuj ponownie.");
// Why a file could not be written, said after its name, with what to do.
inline const QString SSaveFolderMissing =
    QStringLiteral("folder „%1” nie istnieje. Wybierz istniejący folder albo najpierw go utwórz.");
// On POSIX systems, creating or replacing a file needs the search ("x") bit on its folder as well
// as the write bit, which is why this reason is separate from the next one.
inline const QString SSaveFolderNotSearchable = QStringLiteral(
    "bieżący użytkownik nie ma prawa przeszukiwania folderu „%1” (prawa „x”, bez którego nie zapisze żadnego pliku "
    "w tym folderze). Wybierz inny folder albo poproś właściciela folderu lub administratora o to prawo.");
inline const QString SSaveFolderNoWriteRight = QStringLiteral(
    "bieżący użytkownik nie ma prawa zapisu w folderze „%1”. Wybierz inny folder albo poproś właściciela folderu "
    "lub administratora o to prawo.");
inline const QString SSaveReadOnlyFileSystem = QStringLiteral(
    "folder „%1” leży w systemie plików tylko do odczytu. Wybierz folder na innym dysku.");
inline const QString SSaveIsAFolder =
    QStringLiteral("pod tą nazwą jest już folder. Wybierz inną nazwę pliku.");
inline const QString SSaveFileNoWriteRight = QStringLiteral(
    "bieżący użytkownik nie ma prawa zapisu tego pliku. Wybierz inną nazwę albo poproś właściciela pliku lub "
    "administratora o to prawo.");
inline const QString SSaveNoSpace =
    QStringLiteral("brak miejsca na dysku. Zwolnij miejsce albo wybierz folder na innym dysku i spróbuj ponownie.");
inline const QString SSaveFailed =
    QStringLiteral("system nie pozwolił go zapisać. Sprawdź plik i folder, w którym ma leżeć, i spróbuj ponownie.");
// A whole sentence, unlike the save reasons above it: %1 is the file name, %2 its size and %3 the
// limit, both in bytes.
inline const QString SIniFileTooLarge =
    QStringLiteral("Plik ustawień \"%1\" jest za duży: ma %2 bajtów, a plik ustawień może mieć najwyżej %3 bajtów.");

// The other standard messages of the platform's libraries that
// users of this program meet. The Boolean words "Tak"/"Nie" are those of
// the text conversions (SysUtils); the month and day names those of the date
// formatting.

// Run-time library.
inline const QString SOutOfMemory = QStringLiteral("Brak pamięci");
// Takes no argument; SOutOfMemory above is the short form.
inline const QString SOutOfMemoryStopped = QStringLiteral(
    "Programowi zabrakło pamięci operacyjnej, więc przerwał ostatnią czynność. Zamknij niepotrzebne okna i "
    "programy, a potem spróbuj ponownie.");
inline const QString SFileNotFound = QStringLiteral("Nie znaleziono pliku");
inline const QString SFileAccessDenied = QStringLiteral("Zabroniony dostęp do pliku");
// Three slots, filled in order by three arg calls.
inline const QString SAccessViolation = QStringLiteral("Naruszenie praw dostępu pod adresem %1. %2 adresu %3");
inline const QString SApplicationError = QStringLiteral("Błąd aplikacji");
inline const QString SCannotCreateDir = QStringLiteral("Nie można utworzyć katalogu.");

// Class library.
inline const QString SFCreateError = QStringLiteral("Nie można utworzyć pliku: %1");
inline const QString SFOpenError = QStringLiteral("Nie można otworzyć pliku: %1");
inline const QString SInvalidRegType = QStringLiteral("Nieprawidłowy typ danych wartości '%1' w rejestrze");
inline const QString SRegSetDataFailed = QStringLiteral("Nie można zapisać wartości w kluczu rejestru: %1");
inline const QString SInvalidInputValue = QStringLiteral("Wprowadzono nieprawidłową wartość.  Proszę wcisnąć Esc aby anulować zmiany.");

// Dialogs: captions by kind of message and button texts.
inline const QString SMsgDlgWarning = QStringLiteral("Ostrzeżenie");
inline const QString SMsgDlgError = QStringLiteral("Błąd");
inline const QString SMsgDlgInformation = QStringLiteral("Informacja");
inline const QString SMsgDlgConfirm = QStringLiteral("Potwierdzenie");
// "&" marks the keyboard mnemonic letter of a button in Qt; a literal ampersand would need "&&".
inline const QString SMsgDlgYes = QStringLiteral("&Tak");
inline const QString SMsgDlgNo = QStringLiteral("&Nie");
// Carries no mnemonic, unlike the other buttons.
inline const QString SMsgDlgCancel = QStringLiteral("Anuluj");
inline const QString SMsgDlgHelp = QStringLiteral("&Pomoc");
inline const QString SMsgDlgClose = QStringLiteral("&Zamknij");
inline const QString SMsgDlgIgnore = QStringLiteral("&Ignoruj");
inline const QString SMsgDlgRetry = QStringLiteral("&Powtórz");
inline const QString SMsgDlgAbort = QStringLiteral("Prze&rwij");
inline const QString SMsgDlgAll = QStringLiteral("&Wszystkie");
// Its mnemonic falls on "a", and "Nie na wszystko" marks "o", so neither collides with the T of
// "&Tak" or the N of "&Nie" when the buttons share a dialog.
inline const QString SMsgDlgYesToAll = QStringLiteral("T&ak na wszystko");
inline const QString SMsgDlgNoToAll = QStringLiteral("Nie na wszystk&o");
inline const QString SDontShowAgain = QStringLiteral("Nie pokazuj więcej tego okienka");
inline const QString SNoDefaultPrinter = QStringLiteral("W systemie nie ma wybranej drukarki domyślnej.");

// Datasets and data-aware controls.
inline const QString SParameterNotFound = QStringLiteral("Nie znaleziono parametru o nazwie: '%1'");
// %1 is the field's name.
inline const QString SFieldRequired = QStringLiteral("Pole: %1 nie może być puste");
inline const QString SDeleteRecordQuestion = QStringLiteral("Usunąć rekord?");
// %1 is the value as typed, %2 the field's name.
inline const QString SInvalidFloatField = QStringLiteral("Wartość '%1' wpisana dla pola: %2 nie jest prawidłową liczbą rzeczywistą.");

// Automation server: the warning on closing a program that still serves clients.
inline const QString SNoCloseActiveServer1 = QStringLiteral(
    "Instancja aplikacji została utworzona jako serwer COM.Jedna lub więcej aplikacji klienckich może mieć "
    "utworzone połączenia do tej instancji aplikacjii ręczne zamknięcie ");
// Continues SNoCloseActiveServer1, which ends mid-sentence, so the two must be joined in this
// order.
inline const QString SNoCloseActiveServer2 = QStringLiteral(
    "może spowodować zaburzenia w działaniu aplikacji klienckich.\n\nCzy jesteś pewien, że aplikacja powinna być zamknięta?");

// Names used by the date formatting; days start on Sunday.
inline const QString ShortMonthNames[12] = {
    QStringLiteral("Sty"), QStringLiteral("Lut"), QStringLiteral("Mar"), QStringLiteral("Kwi"),
    QStringLiteral("Maj"), QStringLiteral("Cze"), QStringLiteral("Lip"), QStringLiteral("Sie"),
    QStringLiteral("Wrz"), QStringLiteral("Paź"), QStringLiteral("Lis"), QStringLiteral("Gru")};
// Indexed 0 for January through 11 for December, like ShortMonthNames.
inline const QString LongMonthNames[12] = {
    QStringLiteral("Styczeń"), QStringLiteral("Luty"), QStringLiteral("Marzec"), QStringLiteral("Kwiecień"),
    QStringLiteral("Maj"), QStringLiteral("Czerwiec"), QStringLiteral("Lipiec"), QStringLiteral("Sierpień"),
    QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
// Indexed 0 to 6, with Sunday at 0, here and in LongDayNames.
inline const QString ShortDayNames[7] = {
    QStringLiteral("Nie"), QStringLiteral("Pon"), QStringLiteral("Wto"), QStringLiteral("Śro"),
    QStringLiteral("Czw"), QStringLiteral("Pią"), QStringLiteral("Sob")};
inline const QString LongDayNames[7] = {
    QStringLiteral("Niedziela"), QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"), QStringLiteral("Środa"),
    QStringLiteral("Czwartek"), QStringLiteral("Piątek"), QStringLiteral("Sobota")};

} // namespace RtlTexts
