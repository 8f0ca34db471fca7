#pragma once

#include <QString>

// The texts of the printouts and of the report functions.
namespace PrintingTexts {

inline const QString SGrupaKolejowe = QStringLiteral("Kolejowe");
inline const QString SGrupaKonwersja = QStringLiteral("ctConv");

inline const QString SBladGenerowania = QStringLiteral("Wystąpił błąd podczas generowania wydruku.");
inline const QString SBrakDrukarki =
    QStringLiteral("Nie można wydrukować: w systemie nie ma drukarki domyślnej. Zapisz wydruk do pliku w podglądzie.");
inline const QString SBrakPliku = QStringLiteral("Nie znaleziono pliku wydruku: %1");
inline const QString SFormatFastReport = QStringLiteral(
    "Plik wydruku %1 jest zapisany w formacie, którego program nie obsługuje (*.fr3). "
    "Wskaż w ustawieniach szablon wydruku programu (*.xml), np. %2.");
inline const QString SBrakKursuEuro = QStringLiteral(
    "Brak kursu euro. Nie można wykonać wydruku pozycji w różnych walutach bez podania kursu euro.");
inline const QString SBladWartosci = QStringLiteral("Wystąpił błąd podczas pobierania wartości: %1");
inline const QString SFormatWagonuNieobslugiwany =
    QStringLiteral("Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: %1");

inline const QString SDaneWagonow = QStringLiteral("Dane wagonów do obliczeń");
inline const QString SDaneUwag = QStringLiteral("Uwagi do obliczeń");

// The print-parameters dialog.
inline const QString SParametryWydruku = QStringLiteral("Parametry wydruku");
inline const QString SWaluta = QStringLiteral(" Waluta: ");
inline const QString SWalutaPLN = QStringLiteral("PLN (złoty)");
inline const QString SWalutaEUR = QStringLiteral("EUR (euro)");
inline const QString SOK = QStringLiteral("OK");
inline const QString SOKPodpowiedz = QStringLiteral("Zamknięcie okienka i zatwierdzenie wykonanych zmian");
inline const QString SAnuluj = QStringLiteral("Anuluj");
inline const QString SAnulujPodpowiedz = QStringLiteral("Zamknięcie okienka i anulowanie wykonanych zmian.");
inline const QString SPomoc = QStringLiteral("Pomoc");

// Exports offered in the preview.
inline const QString SEksport = QStringLiteral("Eksport");
inline const QString SEksportPodpowiedz = QStringLiteral("Zapisanie wydruku lub zestawienia pozycji do pliku");
inline const QString SEksportTytul = QStringLiteral("Eksport wydruku");
inline const QString SEksportPdf = QStringLiteral("Dokument PDF (*.pdf)");
inline const QString SEksportHtml = QStringLiteral("Strona HTML (*.html)");
inline const QString SEksportOdt = QStringLiteral("Dokument OpenDocument (*.odt)");
inline const QString SEksportPng = QStringLiteral("Obrazy stron PNG (*.png)");
inline const QString SEksportXlsx = QStringLiteral("Zestawienie pozycji - arkusz Excel (*.xlsx)");
inline const QString SEksportCsv = QStringLiteral("Zestawienie pozycji - plik CSV (*.csv)");
inline const QString SEksportPdfTemat = QStringLiteral("Eksport do pliku PDF");

} // namespace PrintingTexts
