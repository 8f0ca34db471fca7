#pragma once

#include <QString>

// The texts and names of the program's settings: where they are kept and
// what the settings dialog says.
namespace SettingsTexts {

inline const QString SNazwaProgramu = QStringLiteral("FrachtomatTT");

// Registry key of the machine-wide settings and its values.
inline const QString SKluczUstawien = QStringLiteral("Software\\Pelmor\\FrachtomatTT");
inline const QString SWynikiSprzedazDokl = QStringLiteral("WynikiSprzedazDokl");
inline const QString SWydrukPlikRaportu = QStringLiteral("WydrukPlikRaportu");
inline const QString SDBSerwer = QStringLiteral("DBSerwer");
inline const QString SDBWotNazwaPliku = QStringLiteral("DBWotNazwaPliku");
inline const QString SDBUmowyNazwaPliku = QStringLiteral("DBUmowyNazwaPliku");
// The contracts database administrator's password (the delivered one unless set).
inline const QString SDBUmowyHaslo = QStringLiteral("DBUmowyHaslo");

// Settings files and their sections, the error log and the default files.
inline const QString SPlikUstawien = QStringLiteral("FrachtomatTT.ini");
inline const QString SFolderUzytkownika = QStringLiteral("Pelmor/FrachtomatTT/");
inline const QString SSekcjaDB = QStringLiteral("DB");
inline const QString SSekcjaDBTowary = QStringLiteral("DBTowary");
inline const QString SPlikLogu = QStringLiteral("FrahtomatTT.log");
inline const QString SFolderZrzutow = QStringLiteral("Log");
inline const QString SWydrukiPlikRaportuDomyslny = QStringLiteral("Wydruki\\Wyniki.xml");
inline const QString SPlikBazyWot = QStringLiteral("Dane/Wok.dat");
inline const QString SPlikBazyTowary = QStringLiteral("Dane/Towary.dat");

// The goods database connection's own parameters (the section "DBTowary"
// of the settings file overrides each of them).
inline const QString STowaryUzytkownik = QStringLiteral("frachtomat");
inline const QString STowaryRola = QStringLiteral("R_TOWARY");

inline const QString SParametryZmienione = QStringLiteral("ParametryZmienione");
inline const QString SPrzelacznikAdministratora = QStringLiteral("admin");
inline const QString SJednostkaDomyslna = QStringLiteral("tona i km");

inline const QString SPlikUstawienUszkodzony = QStringLiteral(
    "Plik ustawień „%1” jest uszkodzony: ustawień, których nie da się z niego odczytać, program nie użyje.\n"
    "Zanim zapisze ustawienia na nowo, zachowa kopię uszkodzonego pliku obok niego.");
inline const QString SPlikProgramuUszkodzony = QStringLiteral(
    "Plik ustawień „%1” w folderze programu jest uszkodzony: ustawień, których nie da się z niego odczytać, "
    "program nie użyje. Poproś administratora o jego poprawienie.");
inline const QString SBrakFolderuUzytkownika = QStringLiteral(
    "Nie można użyć folderu ustawień użytkownika (folder domowy: „%1”).\n"
    "Ustawienia okien i dziennik błędów nie będą zapisywane.");

// The settings dialog.
inline const QString SUstawieniaNieZapisane = QStringLiteral(
    "Nie można zapisać ustawień programu: brak prawa zapisu do pliku %1.\n"
    "Zmianę ustawień może wprowadzić administrator.");
inline const QString SPrzyciskOK = QStringLiteral("OK");
inline const QString SPrzyciskAnuluj = QStringLiteral("Anuluj");
inline const QString SPrzyciskPomoc = QStringLiteral("Pomoc");

} // namespace SettingsTexts
