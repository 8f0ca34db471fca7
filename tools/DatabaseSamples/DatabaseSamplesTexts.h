/*
 * User-facing Polish messages for the MakeSampleScripts and MakeDatabases tools. Messages with %1
 * or %2 are filled in with QString::arg; for example, MakeDatabases fills SNieznanaBaza with the
 * rejected name and the comma-joined known file names. The usage texts are printed to stderr when
 * the arguments do not fit.
 */
#pragma once

#include <QString>

// Messages of the database tools.
namespace DatabaseSamplesTexts {

// Describes both accepted forms: a single scripts folder, or --siec followed by a station count
// and an output file.
inline const QString SUzycieMakeSampleScripts = QStringLiteral(
    "Użycie: MakeSampleScripts <folder skryptów baz danych>\n"
    "Zapisuje przykładową zawartość bazy odległości taryfowych (Wok_dane.sql) i przykładowy szablon\n"
    "w przykładowej zawartości bazy umów (Frq_dane.sql).\n"
    "       MakeSampleScripts --siec <liczba stacji> <plik>\n"
    "Zapisuje w <plik> zawartość bazy odległości taryfowych dla wygenerowanej sieci o tej liczbie stacji.");
// %1 is the station count text that was rejected.
inline const QString SNiepoprawnaLiczbaStacji = QStringLiteral("Niepoprawna liczba stacji: %1");
// Printed by MakeDatabases when no folder is given; it then exits with code 2.
inline const QString SUzycieMakeDatabases = QStringLiteral(
    "Użycie: MakeDatabases <folder> [Wok.dat|Frq.fdb|Towary.dat ...]\n"
    "Tworzy w <folder> bazy danych programu z ich przykładową zawartością, zastępując istniejące pliki;\n"
    "bez nazw tworzy wszystkie trzy.");
inline const QString SNieznanaBaza = QStringLiteral("Nieznana baza danych: %1. Znane bazy: %2.");
inline const QString SUtworzonoBaze = QStringLiteral("Utworzono bazę danych: %1");
inline const QString SZapisanoSkrypt = QStringLiteral("Zapisano skrypt: %1");
inline const QString SNieMoznaUsunacPliku = QStringLiteral("Nie można usunąć pliku: %1");
inline const QString SNieMoznaOdczytacPliku = QStringLiteral("Nie można odczytać pliku: %1");
// %1 is the path and %2 is the reason the write failed.
inline const QString SNieMoznaZapisacPliku = QStringLiteral("Nie można zapisać pliku: %1 (%2)");
// Reports a script that has no insert into T_SZABLONY, or more than one.
inline const QString SBrakSzablonuWSkrypcie = QStringLiteral("Skrypt %1 nie ma dokładnie jednego wstawienia do T_SZABLONY.");
inline const QString SLiniaPozaWezlami = QStringLiteral("Linia %1-%2 nie łączy stacji, od których liczy się odległości.");
// %1 and %2 are the two stations and %3 is the period with no connection.
inline const QString SBrakPolaczenia = QStringLiteral("Brak połączenia między stacjami %1 i %2 w okresie %3.");
inline const QString SNieznanaStacja = QStringLiteral("Nieznana stacja: %1");
inline const QString SNieznanaCzynnosc = QStringLiteral("Nieznana czynność: %1");

} // namespace DatabaseSamplesTexts
