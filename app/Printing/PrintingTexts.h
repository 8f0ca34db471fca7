/*
 * Holds the Polish texts of printing as inline QString constants, so that one definition serves
 * every translation unit. They cover the error messages, the parameters dialog, the export filter
 * names of the preview and the mail dialog. Texts with %1 or %2 are filled with QString::arg by
 * their users. The two group names are not shown to the user: they are the keys by which the
 * report function groups are removed.
 */
#pragma once

#include <QString>

// The texts of the printouts and of the report functions.
namespace PrintingTexts {

// The printout parameters' field of the currency, which the parameters
// window edits.
inline const QString PoleWalutaSymbol = QStringLiteral("WalutaSymbol");

// Must stay equal to the names the railway and conversion function groups register under;
// RemoveGroup looks the groups up by these texts.
inline const QString SGrupaKolejowe = QStringLiteral("Kolejowe");
inline const QString SGrupaKonwersja = QStringLiteral("ctConv");

// A general message for a failed printout, with no placeholder, so it carries no detail of the
// cause.
inline const QString SBladGenerowania = QStringLiteral("Wystąpił błąd podczas generowania wydruku.");
// Tells the user to save the printout to a file from the preview when the system has no default
// printer.
inline const QString SBrakDrukarki =
    QStringLiteral("Nie można wydrukować: w systemie nie ma drukarki domyślnej. Zapisz wydruk do pliku w podglądzie.");
// %1 takes the path of the printout file that was not found.
inline const QString SBrakPliku = QStringLiteral("Nie znaleziono pliku wydruku: %1");
// %1 takes the rejected .fr3 file and %2 an example of a program template; the message asks for an
// *.xml template in the settings.
inline const QString SFormatFastReport = QStringLiteral(
    "Plik wydruku %1 jest zapisany w formacie, którego program nie obsługuje (*.fr3). "
    "Wskaż w ustawieniach szablon wydruku programu (*.xml), np. %2.");
// Says that positions in several currencies cannot be printed without a euro rate.
inline const QString SBrakKursuEuro = QStringLiteral(
    "Brak kursu euro. Nie można wykonać wydruku pozycji w różnych walutach bez podania kursu euro.");
// %1 takes the detail of the value that could not be read.
inline const QString SBladWartosci = QStringLiteral("Wystąpił błąd podczas pobierania wartości: %1");
// %1 takes the symbol of the wagon format that the function does not handle.
inline const QString SFormatWagonuNieobslugiwany =
    QStringLiteral("Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: %1");

// These two captions name the wagon data and the remarks used in calculations.
inline const QString SDaneWagonow = QStringLiteral("Dane wagonów do obliczeń");
inline const QString SDaneUwag = QStringLiteral("Uwagi do obliczeń");

// The print-parameters dialog.
inline const QString SParametryWydruku = QStringLiteral("Parametry wydruku");
// The spaces before and after the text are part of the caption as it is shown.
inline const QString SWaluta = QStringLiteral(" Waluta: ");
// The two currency choices of the dialog, each with its code and name.
inline const QString SWalutaPLN = QStringLiteral("PLN (złoty)");
inline const QString SWalutaEUR = QStringLiteral("EUR (euro)");
// Button captions with their hints: OK confirms and closes, Anuluj discards the changes and
// closes.
inline const QString SOK = QStringLiteral("OK");
inline const QString SOKPodpowiedz = QStringLiteral("Zamknięcie okienka i zatwierdzenie wykonanych zmian");
inline const QString SAnuluj = QStringLiteral("Anuluj");
inline const QString SAnulujPodpowiedz = QStringLiteral("Zamknięcie okienka i anulowanie wykonanych zmian.");
inline const QString SPomoc = QStringLiteral("Pomoc");

// Exports offered in the preview.
inline const QString SProgram = QStringLiteral("Frachtomat taryfowy");
// Each filter ends with its file pattern in parentheses, the form that Qt file dialogs read as a
// name filter.
inline const QString SEksportPdf = QStringLiteral("Dokument PDF (*.pdf)");
inline const QString SEksportHtml = QStringLiteral("Strona HTML (*.html)");
inline const QString SEksportRtf = QStringLiteral("Dokument RTF (*.rtf)");
inline const QString SEksportOdt = QStringLiteral("Dokument OpenDocument (*.odt)");
inline const QString SEksportPng = QStringLiteral("Obrazy stron PNG (*.png)");
inline const QString SEksportBmp = QStringLiteral("Obrazy stron BMP (*.bmp)");
inline const QString SEksportJpeg = QStringLiteral("Obrazy stron JPEG (*.jpg)");
inline const QString SEksportTiff = QStringLiteral("Obrazy stron TIFF (*.tif)");
inline const QString SEksportGif = QStringLiteral("Obrazy stron GIF (*.gif)");
// The spreadsheet and CSV exports carry the printout's list of positions rather than images of the
// pages.
inline const QString SEksportOds = QStringLiteral("Zestawienie pozycji - arkusz OpenDocument (*.ods)");
inline const QString SEksportXls = QStringLiteral("Zestawienie pozycji - arkusz Excel 97-2003 (*.xls)");
inline const QString SEksportXml = QStringLiteral("Zestawienie pozycji - arkusz XML Excel 2003 (*.xml)");
inline const QString SEksportXlsx = QStringLiteral("Zestawienie pozycji - arkusz Excel (*.xlsx)");
inline const QString SEksportCsv = QStringLiteral("Zestawienie pozycji - plik CSV (*.csv)");
inline const QString SEksportPdfTemat = QStringLiteral("Eksport do pliku PDF");
inline const QString SArkuszPozycje = QStringLiteral("Pozycje");
// %1 takes the reason the OpenDocument spreadsheet archive could not be made.
inline const QString SBladArchiwum = QStringLiteral("Nie można utworzyć arkusza OpenDocument: %1");

// Mail of a printout.
inline const QString SPlikUstawienWydrukow = QStringLiteral("Wydruki.ini");
inline const QString SPocztaPlik = QStringLiteral("Wydruk");
inline const QString SPocztaTytul = QStringLiteral("Wysłanie wydruku pocztą");
inline const QString SPocztaWiadomosc = QStringLiteral(" Wiadomość ");
inline const QString SPocztaDo = QStringLiteral("Do:");
inline const QString SPocztaTemat = QStringLiteral("Temat:");
inline const QString SPocztaTresc = QStringLiteral("Treść:");
inline const QString SPocztaZalacznik = QStringLiteral("Załącznik:");
inline const QString SPocztaKonto = QStringLiteral(" Konto pocztowe ");
inline const QString SPocztaSerwer = QStringLiteral("Serwer SMTP:");
inline const QString SPocztaPort = QStringLiteral("Port:");
// The timeout is entered in seconds, as the label says.
inline const QString SPocztaLimit = QStringLiteral("Limit czasu [s]:");
inline const QString SPocztaNadawcaAdres = QStringLiteral("Adres nadawcy:");
inline const QString SPocztaNadawcaNazwa = QStringLiteral("Nazwa nadawcy:");
inline const QString SPocztaUzytkownik = QStringLiteral("Użytkownik:");
inline const QString SPocztaHaslo = QStringLiteral("Hasło:");
// The hint tells the user that the password is not stored and is sent only over an encrypted TLS
// connection.
inline const QString SPocztaHasloPodpowiedz =
    QStringLiteral("Hasło nie jest zapamiętywane; jest wysyłane tylko połączeniem szyfrowanym (TLS)");
inline const QString SPocztaWyslij = QStringLiteral("Wyślij");
inline const QString SPocztaWyslijPodpowiedz = QStringLiteral("Wysłanie wydruku w wybranym formacie jako załącznika");
// %1 takes the attachment format that is not known.
inline const QString SPocztaBrakFormatu = QStringLiteral("Nieznany format załącznika: %1");
// These three messages name the field the user must fill before sending: recipient, sender or SMTP
// server.
inline const QString SPocztaBrakAdresata = QStringLiteral("Podaj adres odbiorcy wiadomości.");
inline const QString SPocztaBrakNadawcy = QStringLiteral("Podaj adres nadawcy wiadomości.");
inline const QString SPocztaBrakSerwera = QStringLiteral("Podaj serwer poczty wychodzącej (SMTP).");
// %1 takes the temporary folder; the message points to the TMPDIR environment variable as where
// that folder comes from.
inline const QString SPocztaBrakFolderu = QStringLiteral(
    "Nie można utworzyć folderu na załącznik w folderze plików tymczasowych „%1”. Sprawdź, czy ten folder istnieje "
    "i czy bieżący użytkownik ma prawo w nim zapisywać (folder wskazuje zmienna środowiska TMPDIR).");
// %1 takes the reason the send failed.
inline const QString SPocztaBlad = QStringLiteral("Nie wysłano wiadomości: %1");
// %1 takes the SMTP server while the message is being sent.
inline const QString SPocztaWysylanie = QStringLiteral("Wysyłanie wiadomości do serwera %1...");
inline const QString SPocztaPrzerwij = QStringLiteral("Przerwij");
// For a stop before the whole message was sent: nothing went out.
inline const QString SPocztaPrzerwano = QStringLiteral("Wysyłanie wiadomości przerwano; wiadomości nie wysłano.");
// For a stop after the whole message reached the server: the server may have taken it, so the user
// is asked to check before sending again.
inline const QString SPocztaPrzerwanoPoWyslaniu = QStringLiteral(
    "Wysyłanie wiadomości przerwano, ale cała wiadomość została już wysłana do serwera SMTP, który mógł ją przyjąć. "
    "Sprawdź to, zanim wyślesz ją ponownie.");
// %1 takes the detail of the unknown outcome and is followed only by a space, so the inserted text
// must end its own sentence.
inline const QString SPocztaNiepotwierdzona =
    QStringLiteral("Nie wiadomo, czy wiadomość wysłano: %1 Sprawdź to, zanim wyślesz ją ponownie.");

} // namespace PrintingTexts
