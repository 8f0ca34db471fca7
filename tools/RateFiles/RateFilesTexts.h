/*
 * Holds the generator's Polish messages as inline constants that callers fill with QString::arg.
 * The writer fills SNieznanaEdycja with the symbol and a comma-joined list of known symbols, and
 * SNieMoznaZapisacPliku with the native path and the error text.
 */
#pragma once

#include <QString>

// Messages of the rate-file generator.
namespace RateFilesTexts {

inline const QString SUzycie = QStringLiteral(
    "Użycie: MakeRateFiles <folder Dane> [symbol edycji ...]\n"
    "Zapisuje przykładowe pliki stawek (.VAL) i README.md do <folder Dane>/<symbol edycji>/;\n"
    "bez symboli zapisuje wszystkie edycje.");
inline const QString SNieznanaEdycja = QStringLiteral("Nieznany symbol edycji: %1. Znane symbole: %2.");
inline const QString SZnakSpozaTablicy = QStringLiteral(
    "Nazwy pozycji w pliku stawek nie można zapisać w stronie kodowej Mazovia: \"%1\" (znak \"%2\").");
// Filled with the edition symbol and file name in one arg call, then with the position number in a
// second.
inline const QString SBrakPozycjiDlaWartosci = QStringLiteral("Edycja %1: plik %2 nie ma pozycji %3 na wartość z opublikowanej taryfy.");
inline const QString SNieMoznaUtworzycFolderu = QStringLiteral("Nie można utworzyć folderu: %1");
inline const QString SNieMoznaZapisacPliku = QStringLiteral("Nie można zapisać pliku: %1 (%2)");
inline const QString SZapisanoEdycje = QStringLiteral("%1: liczba zapisanych plików: %2 (%3)");

} // namespace RateFilesTexts
