/*
 * Holds the Polish texts of the report layer as QString constants. They cover errors in loading
 * templates and saved reports, errors in building and exporting a report, and the labels, hints
 * and status lines of the preview. Placeholders %1, %2 and so on are filled with QString::arg
 * where a text is raised or shown. Each constant is a C++17 inline variable, so every file that
 * includes the header shares one object.
 */
#pragma once

#include <QString>

// Messages of the report layer.
namespace ReportTexts {

// Reads that the report file %1 was not found; the messages up to SBadTemplate put the template
// file's name first as well.
inline const QString SFileNotFound = QStringLiteral("Nie znaleziono pliku wydruku: %1");
inline const QString SFileUnreadable = QStringLiteral("Nie można odczytać pliku wydruku %1: %2");
// Reads that report file %1 is damaged, with the parser's message as %2 and its place as line %3,
// column %4, so the arg calls must come in that order.
inline const QString SMalformedXml = QStringLiteral("Plik wydruku %1 jest uszkodzony: %2 (wiersz %3, kolumna %4).");
// %2 is the file's size and %3 the largest size a template may have, both in bytes.
inline const QString STemplateTooLarge =
    QStringLiteral("Plik wydruku %1 jest za duży: ma %2 bajtów, a szablon wydruku może mieć najwyżej %3 bajtów.");
// %2 takes one of the lowercase texts below, which read as the end of this sentence.
inline const QString SBadTemplate = QStringLiteral("Plik wydruku %1 nie jest poprawnym szablonem wydruku: %2");
inline const QString SNotReportRoot = QStringLiteral("brak elementu głównego <report>");
inline const QString SUnknownElement = QStringLiteral("nieznany element <%1> w <%2>");
inline const QString SMissingAttribute = QStringLiteral("element <%1> nie ma atrybutu \"%2\"");
// %2 stands before %1 in the text, but QString::arg fills the lowest number first: the first arg
// call gives the attribute's name (%1) and the second its value (%2).
inline const QString SBadAttribute = QStringLiteral("nieprawidłowa wartość \"%2\" atrybutu \"%1\"");
// Refers to the "[expression]" field syntax of band texts, where "[[" writes a bracket.
inline const QString SUnclosedBracket = QStringLiteral("niezamknięty nawias \"[\" w tekście \"%1\"");
inline const QString SNoTemplate = QStringLiteral("Nie wczytano szablonu wydruku.");
// %1 is a dataset name that the template uses but the program does not provide.
inline const QString SUnknownDataSet = QStringLiteral("Szablon wydruku używa zbioru danych \"%1\", którego program nie udostępnia.");
// %1 is the dataset and %2 the masterField or detailField name it lacks.
inline const QString SUnknownLinkField = QStringLiteral("Zbiór danych \"%1\" nie ma pola \"%2\" łączącego pasma wydruku.");
// %1 is the name of the band's element, such as a tag from the template format, and %2 the error.
inline const QString SBandError = QStringLiteral("Błąd podczas tworzenia wydruku (pasmo <%1>): %2");
inline const QString SPreparedTooLarge = QStringLiteral("Wydruku według szablonu %1 nie można utworzyć: %2");
inline const QString SWriteError = QStringLiteral("Nie można zapisać pliku %1: %2");
inline const QString SNoPagesPainted = QStringLiteral("Nie można utworzyć stron wydruku: urządzenie nie przyjęło żadnej strony.");
inline const QString SPdfProtectionError = QStringLiteral("Nie można zabezpieczyć dokumentu PDF: %1");
inline const QString SGifError = QStringLiteral("Nie można utworzyć obrazu GIF: %1");
inline const QString SPictureError = QStringLiteral("Nie można utworzyć obrazu %1: %2");
// %1 is the page, %2 × %3 its size in pixels and %4 the memory in megabytes; the text then advises
// closing windows and programs or choosing a smaller page size.
inline const QString SPagePictureNoMemory = QStringLiteral(
    "Zabrakło pamięci operacyjnej na obraz strony %1 o wymiarach %2 × %3 pikseli (%4 MB). Zamknij niepotrzebne "
    "okna i programy albo wybierz mniejszy rozmiar strony, a potem spróbuj ponownie.");
// %1 is the picture format; the text names the system package that adds it.
inline const QString SPictureFormatMissing =
    QStringLiteral("Nie można zapisać obrazów %1: brak obsługi tego formatu w systemie (pakiet qt6-image-formats-plugins).");
inline const QString SXlsCompoundFileError = QStringLiteral("Nie można utworzyć skoroszytu programu Excel 97-2003.");
// Raised by XlsWorkbook with the sheet's name, its row count including the title row, and its
// column count; the limits quoted in the text match MaxRows and MaxColumns there.
inline const QString SXlsTooLarge = QStringLiteral(
    "Arkusz \"%1\" (%2 wierszy, %3 kolumn) nie mieści się w skoroszycie programu Excel 97-2003 "
    "(najwyżej 65536 wierszy i 256 kolumn).");

// The prepared report's file.
inline const QString SPreparedFileUnreadable = QStringLiteral("Nie można odczytać pliku %1: %2");
// Like STemplateTooLarge, but the limit applies to a saved prepared report.
inline const QString SPreparedFileTooLarge =
    QStringLiteral("Plik %1 jest za duży: ma %2 bajtów, a zapisany wydruk może mieć najwyżej %3 bajtów.");
// %2 takes one of the lowercase texts that follow, down to STooManyPages.
inline const QString SPreparedFileBad = QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: %2");
inline const QString SPreparedNoRoot = QStringLiteral("brak elementu głównego <preparedReport>");
inline const QString SPreparedBadVersion = QStringLiteral("nieobsługiwana wersja %1");
// In each limit text that follows, %1 is the limit the saved pages went past.
inline const QString SPageTextTooLong = QStringLiteral("tekst strony dłuższy niż %1 znaków");
inline const QString SPageTooManyElements = QStringLiteral("teksty stron mają więcej niż %1 elementów");
inline const QString SPageTooManyCells = QStringLiteral("teksty stron mają więcej niż %1 komórek tabel");
inline const QString SPageTooManyCharacters = QStringLiteral("teksty stron mają więcej niż %1 znaków treści");
inline const QString SPageTooManyTables = QStringLiteral("teksty stron mają więcej niż %1 tabel");
inline const QString SPageTooManyPictures = QStringLiteral("teksty stron mają więcej niż %1 obrazów");
inline const QString SPageBlockTooLong = QStringLiteral("tekst strony ma akapit dłuższy niż %1 znaków");
inline const QString SPageRunTooLong = QStringLiteral("tekst strony ma ciąg dłuższy niż %1 znaków bez odstępu");
inline const QString SPageBlockTooManyPictures = QStringLiteral("tekst strony ma akapit o więcej niż %1 obrazach");
inline const QString SPageTableTooLarge = QStringLiteral("tekst strony ma tabelę o więcej niż %1 komórkach");
inline const QString SPageTablesTooDeep = QStringLiteral("tekst strony ma tabele zagnieżdżone na więcej niż %1 poziomach");
inline const QString SPageTooManyFonts = QStringLiteral("tekst strony nazywa więcej niż %1 czcionek");
// %1 is the count of selectors and %2 the count of elements it is set against.
inline const QString SPageStyleTooLarge =
    QStringLiteral("arkusze stylów tekstu strony mają zbyt wiele selektorów (%1) na jego %2 elementów");
inline const QString SPageDimensionTooLarge = QStringLiteral("tekst strony ma wymiar większy niż %1 pikseli");
inline const QString STooManyPages = QStringLiteral("wydruk ma więcej niż %1 stron");


// The preview.
inline const QString SPreviewTitle = QStringLiteral("Podgląd wydruku");
// Each toolbar action has a short name and a longer "Hint" text after it.
inline const QString SPrint = QStringLiteral("Drukuj");
inline const QString SPrintHint = QStringLiteral("Drukowanie wydruku");
inline const QString SOpen = QStringLiteral("Otwórz");
inline const QString SOpenHint = QStringLiteral("Otwarcie wydruku zapisanego w pliku");
inline const QString SSave = QStringLiteral("Zapisz");
inline const QString SSaveHint = QStringLiteral("Zapisanie wydruku w pliku, aby go później otworzyć bez obliczeń");
inline const QString SExport = QStringLiteral("Eksport");
inline const QString SExportHint = QStringLiteral("Zapisanie wydruku lub zestawienia pozycji do pliku w wybranym formacie");
inline const QString SMail = QStringLiteral("E-mail");
inline const QString SMailHint = QStringLiteral("Wysłanie wydruku pocztą elektroniczną");
inline const QString SQuickExport = QStringLiteral("Szybki eksport");
inline const QString SQuickExportHint =
    QStringLiteral("Zapisanie wydruku jako dokumentu PDF w folderze dokumentów, bez pytania o plik");
inline const QString SZoomIn = QStringLiteral("Powiększ");
inline const QString SZoomOut = QStringLiteral("Pomniejsz");
inline const QString SFitWidth = QStringLiteral("Szerokość strony");
inline const QString SFitPage = QStringLiteral("Cała strona");
inline const QString SFind = QStringLiteral("Szukaj:");
inline const QString SFindPlaceholder = QStringLiteral("Szukany tekst");
inline const QString SFindNext = QStringLiteral("Następny");
inline const QString SFindNextHint = QStringLiteral("Znalezienie następnego wystąpienia tekstu");
inline const QString SFindPrevious = QStringLiteral("Poprzedni");
inline const QString SFindPreviousHint = QStringLiteral("Znalezienie poprzedniego wystąpienia tekstu");
inline const QString SOutline = QStringLiteral("Konspekt");
inline const QString SOutlineHint = QStringLiteral("Pokazanie lub ukrycie konspektu wydruku");
inline const QString SPageSetup = QStringLiteral("Ustawienia strony");
inline const QString SPageSetupHint = QStringLiteral("Zmiana rozmiaru, orientacji i marginesów stron wydruku");
// Shown for page setup when the report came from a saved file, which holds laid-out pages and no
// template to lay out again.
inline const QString SPageSetupLoaded = QStringLiteral("Wydruku otwartego z pliku nie można przygotować na innych stronach");
inline const QString STools = QStringLiteral("Narzędzia");
inline const QString SToolsHint = QStringLiteral("Układ stron w podglądzie i pełny ekran");
inline const QString SSinglePage = QStringLiteral("Jedna strona");
inline const QString SFacingPages = QStringLiteral("Dwie strony obok siebie");
inline const QString SAllPages = QStringLiteral("Wszystkie strony");
inline const QString SFullScreen = QStringLiteral("Pełny ekran");
inline const QString SEdit = QStringLiteral("Edycja");
inline const QString SEditHint = QStringLiteral("Otwarcie szablonu wydruku w edytorze");
inline const QString SFirstPage = QStringLiteral("Pierwsza strona");
inline const QString SPreviousPage = QStringLiteral("Poprzednia strona");
inline const QString SNextPage = QStringLiteral("Następna strona");
inline const QString SLastPage = QStringLiteral("Ostatnia strona");
// Reads "of %1", with %1 a count of pages.
inline const QString SPageOf = QStringLiteral("z %1");
inline const QString SClose = QStringLiteral("Zamknij");
inline const QString SError = QStringLiteral("Błąd");
// Reads "page %1 of %2".
inline const QString SStatusPage = QStringLiteral("Strona %1 z %2");
inline const QString SNotFound = QStringLiteral("Nie znaleziono tekstu: %1");
inline const QString SFoundOnPage = QStringLiteral("Znaleziono na stronie %1");
inline const QString SSaved = QStringLiteral("Zapisano: %1");
inline const QString SOpenTitle = QStringLiteral("Otwarcie wydruku");
inline const QString SSaveTitle = QStringLiteral("Zapisanie wydruku");
inline const QString SExportTitle = QStringLiteral("Eksport wydruku");
// The line break puts the question on a line of its own.
inline const QString SReplaceFile = QStringLiteral("%1 już istnieje.\nCzy chcesz go zastąpić?");
// Follows the Qt file-dialog filter form, a description and then the pattern in brackets; saved
// reports use the fpw extension.
inline const QString SPreparedFilter = QStringLiteral("Zapisany wydruk (*.fpw)");
inline const QString SQuickExportName = QStringLiteral("Wydruk %1.pdf");
// %1 is the template's file name.
inline const QString SNoEditor =
    QStringLiteral("Nie można otworzyć szablonu wydruku %1: w systemie nie ma programu do edycji plików tego rodzaju.");

} // namespace ReportTexts
