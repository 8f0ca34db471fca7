#pragma once

#include <QString>
#include <QStringList>

// The tariff engine's own texts.
namespace EngineTexts {

// Formula parser.
inline const QString SParserBadTokenState = QStringLiteral("Bad token state");
inline const QString SParserInvalidReduction = QStringLiteral("Invalid reduction");
inline const QString SParserNieprawidloweWyrazenie = QStringLiteral("Nieprawidłowe wyrażenie: ");
inline const QString SParserNieprawidlowyZnak = QStringLiteral("Nieprawidłowy znak: ");
inline const QString SParserBladWFormule = QStringLiteral("Błąd w formule");

// Rate units, contract-condition relations and currencies, in the order of
// their index.
inline const QStringList SJednostkiStawek = {
    QStringLiteral("tona i km"), QStringLiteral("tona"), QStringLiteral("osie i km"),
    QStringLiteral("wagon i km"), QStringLiteral("przesyłka"), QStringLiteral("wagon")};
inline const QStringList SRelacje = {
    QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral(">="),
    QStringLiteral("<"), QStringLiteral("=<"), QStringLiteral("zaczyna się od"), QStringLiteral("zawiera")};
inline const QStringList SWalutySymbole = {QStringLiteral("PLN"), QStringLiteral("EUR")};
inline const QString SJednostkaStawkiNieznana = QStringLiteral("Nie można rozpoznać jednostki stawki dla wartości: %1");
inline const QString SRelacjaNieznana = QStringLiteral("Nie można rozpoznać typu relacji dla operatora: %1");
inline const QString SWalutaNieznana = QStringLiteral("Nie można rozpoznać waluty o symbolu: %1");

// Rate files: the file, the line number and what the line should have held.
inline const QString SStawkiBladWiersza = QStringLiteral("Błąd w pliku stawek \"%1\", wiersz %2: oczekiwano %3, a jest \"%4\".");
inline const QString SStawkiKoniecPliku = QStringLiteral("Błąd w pliku stawek \"%1\", wiersz %2: oczekiwano %3, a plik się skończył.");
inline const QString SStawkiOczekiwanoWartosci = QStringLiteral("wiersza z wartością pozycji %1");
inline const QString SStawkiOczekiwanoOdl1 = QStringLiteral("kilometra początkowego (liczby całkowitej)");
inline const QString SStawkiOczekiwanoOdl2 = QStringLiteral("kilometra końcowego (liczby całkowitej)");
inline const QString SStawkiOczekiwanoStawki = QStringLiteral("stawki w kolumnie %1 (liczby)");
inline const QString SStawkiOczekiwanoNajwyzej4 = QStringLiteral("najwyżej czterech stawek po kilometrach");
inline const QString SStawkiOczekiwanoKodu = QStringLiteral("kodu wskaźnika (liczby całkowitej) i dwóch spacji");
inline const QString SStawkiOczekiwanoWskaznika = QStringLiteral("wartości wskaźnika w kolumnie %1 (liczby)");
inline const QString SStawkiOczekiwanoNajwyzej3 = QStringLiteral("najwyżej trzech wartości wskaźnika");

inline const QString SStawkiKlasaBezKonstruktora = QStringLiteral("Klasa stawek %1 nie ma konstruktora do tworzenia przez nazwę klasy.");

} // namespace EngineTexts
