/*
 * Holds the Polish message texts, captions and hints of the user-interface library, plus a few
 * English developer messages, as inline constants shared by every translation unit. Placeholders
 * %1, %2 and %3 are filled with QString::arg in order. The notepad code does this with
 * SNotepadValueRequired, SNotepadRecordLocked and SNotepadDeleteLocked.
 */
#pragma once

#include <QString>
#include <QStringList>

// The user-interface library's own texts. "\r" marks a line break.
namespace PmUiTexts {

// Windows with a form id
inline const QString SFormNotFound = QStringLiteral("Nie znaleziono okna o nazwie: %1");
// %1 is the name of a window that is already registered.
inline const QString SFormExists = QStringLiteral("Okno o nazwie: %1 jest już zarejestrowane");
inline const QString SFormNotOpen = QStringLiteral("Okno o nazwie: %1 nie jest otwarte");
inline const QString SFormInEdit = QStringLiteral("W trybie edycji jest okno o nazwie: %1");
inline const QString SFormNotInEdit = QStringLiteral("Okno o nazwie: %1 nie jest w trybie edycji");
// %1 is the duplicate item name.
inline const QString SCollectionNameExists = QStringLiteral("W kolekcji jest już element o nazwie: %1");

// String grid and list frames
inline const QString SInvalidDataRowCount = QStringLiteral("Nieprawidłowa ilość wierszy z danymi: %1");
// %1 is the rejected group index, and in the next message %1 is the missing column's name.
inline const QString SInvalidCellsGroupIndex = QStringLiteral("Nieprawidłowy indeks grupy komórek: %1");
inline const QString SColumnNotFound = QStringLiteral("W tabeli nie znaleziono kolumny: %1");

// Data grid
inline const QString SNoColumnForField = QStringLiteral("Nie znaleziono kolumny dla pola: %1");

// Exception reporter
inline const QString SImageQualityRange = QStringLiteral(
    "Nieprawidłowa wartość dla własności ImageQuality. Wartość musi mieścić się w zakresie od 1 do 100.");
// Asked as a yes/no question: a double error occurred, should the application end?
inline const QString SDoubleException = QStringLiteral("Wystąpił podwójny błąd. Zakończyć aplikację?");
// This and the next three labels end with ": " and take no placeholder, so their value is appended
// directly.
inline const QString SAppStartTime = QStringLiteral("Czas uruchomienia aplikacji: ");
inline const QString SExceptionTime = QStringLiteral("Czas: ");
inline const QString SActiveWindow = QStringLiteral("Okno: ");
inline const QString SCallStack = QStringLiteral("Lista wywołań:");
// English, unlike its neighbours, and takes four arguments in order.
inline const QString SLocationWithLine = QStringLiteral("Exception %1 in %2, line %3 of %4");
inline const QString SLocationAddress = QStringLiteral("Exception %1 at %2");
// Takes the date as %1 and the time as %2, and ends with a space so further text can follow.
inline const QString SLogHeader = QStringLiteral("Błąd. Data: %1 Czas: %2 ");
inline const QString SLogUser = QStringLiteral("Użytkownik: %1 ");
inline const QString SNoScreenShotFolder = QStringLiteral("Nie znaleziono katalogu do zapisu zrzutu ekranu: %1");
// The error detail %1 sits between a line break and an empty line, followed by the notice that the
// report was not sent.
inline const QString SSendReportError = QStringLiteral(
    "Podczas wysyłania raportu błędu wystąpił błąd:\r%1\r\rRaportu nie wysłano. Skontaktuj się z administratorem "
    "systemu.");
inline const QString SReportSubject = QStringLiteral("Raport błędu: ");
inline const QString SAttachment = QStringLiteral("Załącznik: ");
// The SMTP error prefixes end with "\r", so the server's detail starts on a new line.
inline const QString SSmtpConnectError = QStringLiteral("Podczas łączenia z serwerem SMTP wystąpił błąd:\r");
inline const QString SSmtpCommandError = QStringLiteral("Podczas komunikacji z serwerem SMTP wystąpił błąd:\r");
inline const QString SSmtpDataError = QStringLiteral("Podczas przesyłania danych do serwera SMTP wystąpił błąd:\r");
inline const QString SSmtpQuitError = QStringLiteral("Podczas zamykania połączenia z serwerem SMTP wystąpił błąd:\r");
inline const QString SSmtpAuthError = QStringLiteral("Podczas autoryzacji z serwerem SMTP wystąpił błąd:\r");
// Three parts: the first two share a line, separated by a space, and the third goes on the next
// line.
inline const QString SSmtpErrorText = QStringLiteral("%1 %2\r%3");
// Starts with "\r", so it can be appended to another message on a new line.
inline const QString SSmtpNotCompleted = QStringLiteral("\rTransmisja raportu błędu nie została poprawnie zakończona.");
inline const QString SSmtpTlsRequired = QStringLiteral(
    "Serwer SMTP nie zapewnia szyfrowanego połączenia (TLS); dane logowania nie zostały wysłane.");
// %1 is a number of seconds, since the text itself adds " s". The next two messages work the same
// way.
inline const QString SSmtpTimeout = QStringLiteral("Serwer SMTP nie odpowiedział w ciągu %1 s.");
inline const QString SSmtpSendTimeout = QStringLiteral("Wysyłanie wiadomości do serwera SMTP nie zakończyło się w ciągu %1 s.");
// Says the whole message was sent but not confirmed in time, and that the server may still have
// accepted it.
inline const QString SSmtpUnconfirmed = QStringLiteral(
    "Cała wiadomość została wysłana do serwera SMTP, ale nie potwierdził on w ciągu %1 s jej przyjęcia; mógł ją "
    "jednak przyjąć.");
// Covers both an untrusted issuer, such as a self-signed certificate, and a certificate that does
// not match the server name.
inline const QString SSmtpCertificate = QStringLiteral(
    "Nie można potwierdzić tożsamości serwera SMTP: jego certyfikat nie pochodzi od zaufanego wystawcy "
    "(np. jest podpisany przez sam serwer) albo nie pasuje do nazwy serwera.");
inline const QString SSmtpTlsFailed = QStringLiteral("Nie udało się nawiązać szyfrowanego połączenia (TLS) z serwerem SMTP.");
inline const QString SSmtpHostUnknown = QStringLiteral("Nie znaleziono serwera SMTP o podanej nazwie.");
inline const QString SSmtpNoConnection = QStringLiteral("Nie można połączyć się z serwerem SMTP (sprawdź adres i port).");
inline const QString SSmtpBadServerName = QStringLiteral("Nazwa serwera SMTP jest nieprawidłowa.");
inline const QString SSmtpNoTimelyReply = QStringLiteral("Serwer SMTP nie odpowiedział w wyznaczonym czasie.");
// Reports that the address and port answer with a program that is not an SMTP server.
inline const QString SSmtpNotSmtp = QStringLiteral(
    "Pod podanym adresem i portem odpowiada program, który nie jest serwerem SMTP (sprawdź adres i port).");
inline const QString SSmtpConnectionLost = QStringLiteral("Serwer SMTP niespodziewanie zakończył połączenie.");
inline const QString SSmtpExchangeFailed = QStringLiteral(
    "Wymiana z serwerem SMTP nie powiodła się: serwer odpowiedział niezgodnie z protokołem albo przerwał połączenie.");
inline const QString SSmtpLoginDenied = QStringLiteral("Serwer SMTP odrzucił nazwę użytkownika lub hasło.");
inline const QString SSmtpLoginRequired = QStringLiteral(
    "Serwer SMTP przyjmuje pocztę tylko od zalogowanych użytkowników: podaj nazwę użytkownika i hasło.");
inline const QString SSmtpNoCommonAuth = QStringLiteral(
    "Serwer SMTP nie oferuje żadnego sposobu logowania, którego program może użyć.");
// A temporary refusal, so it tells the user to retry later.
inline const QString SSmtpTryLater = QStringLiteral("Serwer SMTP chwilowo nie przyjmuje poczty; spróbuj ponownie później.");
inline const QString SSmtpRefusedConnection = QStringLiteral("Serwer SMTP odmówił obsługi połączenia.");
inline const QString SSmtpRefusedGreeting = QStringLiteral("Serwer SMTP odrzucił powitanie programu.");
inline const QString SSmtpRefusedSender = QStringLiteral("Serwer SMTP odrzucił adres nadawcy.");
inline const QString SSmtpRefusedRecipient = QStringLiteral("Serwer SMTP odrzucił adres odbiorcy.");
inline const QString SSmtpRefusedMessage = QStringLiteral("Serwer SMTP nie przyjął wiadomości.");
inline const QString SSmtpOutOfMemory = QStringLiteral("Zabrakło pamięci na wysłanie wiadomości.");
// %1 is the unsupported authorization method. In the next two messages %1 is the port and the
// server address.
inline const QString SSmtpAuthNotSupported = QStringLiteral("Metoda autoryzacji SMTP %1 nie jest obsługiwana.");
inline const QString SSmtpUnknownPort = QStringLiteral("Nieznany port serwera SMTP: %1");
inline const QString SSmtpBadServer = QStringLiteral("Nieprawidłowy adres serwera SMTP: %1");
inline const QString SSmtpCannotStart = QStringLiteral("Nie można rozpocząć połączenia z serwerem SMTP.");
// %1 is the address that has non-ASCII characters before the @ sign.
inline const QString SSmtpNoUtf8Addresses = QStringLiteral(
    "Serwer SMTP nie przyjmuje adresów ze znakami spoza ASCII (np. polskimi literami) przed znakiem @; "
    "podaj adres bez nich lub inny serwer: %1");
// %1 is the address or program named in each of these three messages.
inline const QString SBadMailAddress = QStringLiteral("Nieprawidłowy adres e-mail: %1");
inline const QString SMailClientNotStarted = QStringLiteral("Nie można uruchomić programu pocztowego: %1");
inline const QString SExternalException = QStringLiteral("Wyjątek zewnętrzny: %1");

// Property inspector
inline const QString SInspectorPropertyColumn = QStringLiteral("Własność");
// This and the previous constant are the two column headers of the property inspector.
inline const QString SInspectorValueColumn = QStringLiteral("Wartość");
// Joins two parts with " - ". The "%1: %2" caption below joins them with a colon.
inline const QString SCollectionItemCaption = QStringLiteral("%1 - %2");
inline const QString SCollectionAdd = QStringLiteral("Dodaj");
inline const QString SCollectionDuplicate = QStringLiteral("Powiel");
inline const QString SCollectionDelete = QStringLiteral("Usuń");
inline const QString SCollectionMoveUp = QStringLiteral("Przesuń w górę");
inline const QString SCollectionMoveDown = QStringLiteral("Przesuń w dół");
inline const QString SCollectionCopy = QStringLiteral("Kopiuj");
inline const QString SCollectionCopyHint = QStringLiteral("Kopiuj element do schowka");
inline const QString SCollectionPaste = QStringLiteral("Wklej");
inline const QString SCollectionPasteHint = QStringLiteral("Wklej element ze schowka");
inline const QString SCollectionSelectAll = QStringLiteral("Zaznacz wszystkie");
inline const QString SCollectionTextLabels = QStringLiteral("Etykiety tekstowe");
// %1 is the class found on the clipboard and %2 the class expected.
inline const QString SClipboardItemOfOtherClass = QStringLiteral("Schowek zawiera obiekt klasy %1, a nie %2.");
inline const QString SRTTIEditorCaption = QStringLiteral("Edytor własności");
inline const QString SRTTIEditorOK = QStringLiteral("OK");
inline const QString SRTTIEditorOKHint = QStringLiteral("Zamknięcie okienka i zatwierdzenie wykonanych zmian");
inline const QString SRTTIEditorCancel = QStringLiteral("Anuluj");
inline const QString SRTTIEditorCancelHint = QStringLiteral("Zamknięcie okienka i anulowanie wykonanych zmian.");
inline const QString SRTTIEditorHelp = QStringLiteral("Pomoc");
// %1 is the class that lacks IRTTIEditor.
inline const QString SPanelWithoutRTTIEditor = QStringLiteral("Klasa: %1 nie obsługuje interfejsu: IRTTIEditor");
inline const QString SObjectCaption = QStringLiteral("%1: %2");
// %1 follows the literal "<Root>" label.
inline const QString SRootCaption = QStringLiteral("<Root>: %1");
inline const QString STreeRefresh = QStringLiteral("Odśwież");
inline const QString STreeRefreshHint = QStringLiteral("Wykonanie przebudowania drzewa obiektów");
inline const QString STreeExpandAll = QStringLiteral("Rozwiń wszystkie");
inline const QString STreeCollapseAll = QStringLiteral("Zwiń wszystkie");

// Font and text decorators.
inline const QString PmFontDecoratorClassListId = QStringLiteral("PmFontDecoratorClassListId");
// Captions for the font-decorator and font-definition editors.
inline const QString SFontDecoratorCaption = QStringLiteral("Dekorator fontu");
inline const QString SFontDefinitionCaption = QStringLiteral("Definicja fontu");

// Numeric edit.
inline const QString SBadDisplayFormat = QStringLiteral("DisplayFormat can't be in scientific notation");
// English developer messages, unlike the user-facing ones around them. %1 is the lowest length
// rejected.
inline const QString SMaxLengthTooSmall = QStringLiteral("MaxLength can't be less or equal than %1.");
inline const QString SPrecisionTooLarge = QStringLiteral("Precision can't be more and equal than MaxLength.");
inline const QString SClipboardValueTooLarge = QStringLiteral("Wartość liczbowa w schowku jest za duża.");
// The three clipboard texts cover a value too large, a bad format, and a negative value.
inline const QString SClipboardValueBadFormat = QStringLiteral("Wartość w schowku ma nieprawidłowy format.");
inline const QString SClipboardValueNegative = QStringLiteral("Wartość liczbowa w schowku nie może być ujemna.");
// %1 is the character that was not typed in.
inline const QString SNumEditWholeNumber = QStringLiteral("Znaku '%1' nie wpisano: pole przyjmuje liczbę całkowitą.");
// %1 is the character and %2 the maximum number of decimal digits.
inline const QString SNumEditNumber =
    QStringLiteral("Znaku '%1' nie wpisano: pole przyjmuje liczbę o najwyżej %2 cyfrach po przecinku.");
// %1 is the character, %2 the maximum number of digits before the decimal point, and %3 the number
// after it.
inline const QString SNumEditNumberLength = QStringLiteral(
    "Znaku '%1' nie wpisano: pole przyjmuje liczbę o najwyżej %2 cyfrach przed przecinkiem i %3 po nim.");

// Proportional panel.
inline const QString SControlNotFound = QStringLiteral("Nie znaleziono kontrolki o nazwie: %1");
// Produces display names such as "Control3".
inline const QString SControlDataDisplayName = QStringLiteral("Control%1");

// Actions.
inline const QString SPermissionChangeNotAllowed = QStringLiteral("Niedozwolona modyfikacja uprawnienia.");
// %1 is the class whose single instance already exists.
inline const QString SSingleInstanceExists =
    QStringLiteral("Obiekt klasy %1 istnieje już w bieżącej instancji aplikacji.");
// These dialog texts repeat the property editor's OK and Cancel texts but are separate constants,
// so changing one set leaves the other unchanged.
inline const QString SDialogOkCaption = QStringLiteral("OK");
inline const QString SDialogOkHint = QStringLiteral("Zamknięcie okienka i zatwierdzenie wykonanych zmian");
inline const QString SDialogCancelCaption = QStringLiteral("Anuluj");
inline const QString SDialogCancelHint = QStringLiteral("Zamknięcie okienka i anulowanie wykonanych zmian.");

// Notepad edit.
inline const QString SNotepadButtonKindExists =
    QStringLiteral("Przycisk o podanego typu (Integer(%1)) istnieje w notatniku.");
// %1 names the editor.
inline const QString SNotepadMissing = QStringLiteral("W edytorze %1 brakuje notatnika.");
inline const QString SNotepadEditWithoutNotepad = QStringLiteral("Nie przypisano notatnika do edytora: %1");
// %1 is the field with no mapping under the given conditions.
inline const QString SFieldMappingNotFound =
    QStringLiteral("Nie znaleziono mapowania dla pola o nazwie: %1 i określonych warunkach.");

// Cell decorators.
inline const QString SArgumentNil = QStringLiteral("Argument %1 nie może być pusty.");

// Published-property storage.
inline const QString SPropertyNotRestored = QStringLiteral("Nie odtworzono własności %1 obiektu %2: %3");
// A lower-case clause without a full stop, so it fits inside a longer message.
inline const QString SPropertyReadOnly = QStringLiteral("własność jest tylko do odczytu");

// Column-definition dialog.
inline const QString SColumnsDefineCaption = QStringLiteral("Definiowanie kolumn");
// Raised when no column is selected. The next message's %1 is the required minimum count.
inline const QString SColumnsDefineNoColumn = QStringLiteral("W tabeli musi być wybrana co najmniej jedna kolumna.");
inline const QString SColumnsDefineMinimum = QStringLiteral("Minimalna ilość kolumn wybranych w tabeli to: %1.");
inline const QString SColumnsDefineFunctionNotFound = QStringLiteral("Nie znaleziono funkcji: %1");
// Footer statistic choices, shown in angle brackets: none and mixed.
inline const QString SStatisticNone = QStringLiteral("< Brak >");
inline const QString SStatisticMixed = QStringLiteral("< Różne >");

// Grid export and grid actions.
inline const QString SExportTitle = QStringLiteral("Eksportuj tabelę do pliku...");
// Tells the user to check whether another application is using the file.
inline const QString SExportFileError = QStringLiteral(
    "Wystąpił błąd podczas tworzenia pliku eksportu. Sprawdź czy plik nie jest używany przez inną aplikację.");
// %1 is the existing file name, asked as an overwrite question.
inline const QString SExportOverwrite = QStringLiteral("Plik %1 już istnieje. Czy chcesz go zastąpić?");
// The sheet of a grid exported to a spreadsheet.
inline const QString SExportSheetName = QStringLiteral("Arkusz1");
// Caption and hint pairs for the export and column-definition actions.
inline const QString SExportActionCaption = QStringLiteral("Eksportuj");
inline const QString SExportActionHint = QStringLiteral("Eksportowanie danych z tabeli do plików zewnętrznych");
inline const QString SColumnsDefineActionCaption = QStringLiteral("Kolumny...");
inline const QString SColumnsDefineActionHint = QStringLiteral("Wybór parametrów kolumn tabeli");

// Notepad.
inline const QString SNotepadValueRequired = QStringLiteral("W kolumnie: %1 musi być wpisana wartość.");
// TPmNotepadLockManagerDataIntf::StartOfEdit passes the lock holder's login as %1.
inline const QString SNotepadRecordLocked =
    QStringLiteral("Nie można wykonać żądanej operacji. Rekord jest zablokowany przez: %1");
inline const QString SNotepadDataSetClassNotFound =
    QStringLiteral("Nie znaleziono klasy obsługującej zbiory danych klasy: %1");
inline const QString SNotepadCaption = QStringLiteral("Notatnik");
// %1 follows the "Notatnik" caption.
inline const QString SNotepadWindowCaption = QStringLiteral("Notatnik: %1");
inline const QString SNotepadLoading = QStringLiteral("Wczytywanie danych...");
inline const QString SNotepadReadOnly = QStringLiteral("Program pracuje w trybie: Tylko do odczytu.");
// A yes/no confirmation before deleting the selected item.
inline const QString SNotepadDeleteConfirm = QStringLiteral("Potwierdzasz usunięcie wybranej pozycji?");
inline const QString SNotepadNoColumnsDef = QStringLiteral("Nie przypisano wartości dla własności ColumnsDef.");
inline const QString SNotepadNoKeyField = QStringLiteral("Nie znaleziono pola z kluczem w notatniku: %1");
inline const QString SNotepadColumnNotFound = QStringLiteral("Nie znaleziono kolumny dla pola: %1");
// TPmNotepadLockManagerDataIntf::DeleteRecord passes the lock user's login as %1.
inline const QString SNotepadDeleteLocked = QStringLiteral("Rekordu nie można usunąć, gdyż jest zablokowany przez %1.");
// Names the interface INotatnikFiltr literally.
inline const QString SNotepadFilterNoInterface = QStringLiteral("Kontrolka filtru nie obsługuje interfejsu INotatnikFiltr.");
inline const QString SNotepadNoData = QStringLiteral("Notatnik %1 nie ma zbioru danych.");
// A Boolean column's stored values and the texts it shows for them.
inline const QStringList SNotepadBooleanKeys = {QStringLiteral("1"), QStringLiteral("0")};
// Pairs with SNotepadBooleanKeys by position, so "1" shows as "True" and "0" as "False".
inline const QStringList SNotepadBooleanPicks = {QStringLiteral("True"), QStringLiteral("False")};

} // namespace PmUiTexts
