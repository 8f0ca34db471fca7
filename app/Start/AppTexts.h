#pragma once

#include <QString>

// The application's own texts and names.
namespace AppTexts {

inline const QString STytulProgramu = QStringLiteral("Frachtomat taryfowy");
// The program's HTML help: a page per help topic beside the contents.
inline const QString SPlikPomocy = QStringLiteral("Pomoc/index.html");
inline const QString SOrganizacja = QStringLiteral("Pelmor");
inline const QString SNazwaProgramu = QStringLiteral("FrachtomatTT");
// The version information's "Authors" value.
inline const QString SAutorzyProgramu = QStringLiteral("Pelmor");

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

inline const QString SBrakFolderuUzytkownika = QStringLiteral(
    "Nie można użyć folderu ustawień użytkownika (folder domowy: „%1”).\n"
    "Ustawienia okien i dziennik błędów nie będą zapisywane.");

// The settings dialog.
inline const QString SUstawieniaNieZapisane = QStringLiteral(
    "Nie można zapisać ustawień programu: brak prawa zapisu do pliku %1.\n"
    "Zmianę ustawień może wprowadzić administrator.");

// The information dialog.
inline const QString SWersja = QStringLiteral("Wersja: ");
inline const QString SAutorzy = QStringLiteral("Autorzy: ");
inline const QString SData = QStringLiteral("Data: ");
inline const QString SFormatDatyPliku = QStringLiteral("yyyy-mm-dd hh:nn:ss");

// The main window.
inline const QString SOknaGrupa = QStringLiteral("Okna");
inline const QString SZakonczycPrace = QStringLiteral("Zakończyć pracę z programem?");
inline const QString SBrakFunkcjiZwrotnych =
    QStringLiteral("Interfejs wywołań dla funkcji zwrotnych nie został przypisany.");
inline const QString SSerwerNiedostepny =
    QStringLiteral("Serwer automatyzacji nie może działać: brak magistrali sesji D-Bus lub jej nazwę zajął inny program.");
inline const QString SBladFunkcjiZwrotnej = QStringLiteral("Program-klient zgłosił błąd %1.");
inline const QString SOknoNiedostepne = QStringLiteral("Okno „%1” nie jest jeszcze dostępne w tej wersji programu.");
inline const QString SPanelTaryfa = QStringLiteral("%1 od: ");
inline const QString SPanelWot = QStringLiteral("WOT PKP od: ");
inline const QString SPanelData = QStringLiteral("Data: ");
inline const QString SKluczDSA = QStringLiteral("Software\\Pelmor\\FrachtomatTT\\DSA");
inline const QString SDSATaryfaNiezgodneStacje = QStringLiteral("TaryfaNiezgodneStacje");
inline const QString SDSATaryfaNiezgodneStacjeOpis = QStringLiteral("Rodzaj stacji niezgodny z taryfą");

// The command line.
inline const QString SPomocWierszaPolecen = QStringLiteral(
    "Użycie: %1 [przełączniki]\n"
    "Frachtomat taryfowy – obliczanie opłat za kolejowy przewóz towarów.\n"
    "\n"
    "Przełączniki (po \"-\", \"--\" lub \"/\", litery dowolnej wielkości):\n"
    "  -admin        tryb administratora: zmiana ustawień wydań taryf i stylów uwag\n"
    "  -log          dziennik obliczeń taryfy\n"
    "  -automation   uruchomienie przez program-klienta automatyzacji (bez okna)\n"
    "  -embedding    jak -automation\n"
    "  -regserver    rejestracja serwera automatyzacji: plik usługi magistrali\n"
    "                D-Bus w folderze użytkownika (także -regserverperuser)\n"
    "  -unregserver  usunięcie tego pliku (także -unregserverperuser)\n"
    "  -h, --help    ten opis\n"
    "  -v, --version wersja programu\n");
inline const QString SNieznanyPrzelacznik =
    QStringLiteral("Nieznany przełącznik: %1\nOpis przełączników: %2 --help");

// Buttons.
inline const QString SPrzyciskOK = QStringLiteral("OK");
inline const QString SPrzyciskAnuluj = QStringLiteral("Anuluj");
inline const QString SPrzyciskPomoc = QStringLiteral("Pomoc");
inline const QString SPrzyciskOKSkrot = QStringLiteral("&OK");

} // namespace AppTexts
