/*
 * Holds the Polish user-facing texts of the contracts module as inline constants, so every
 * translation unit shares one instance of each. Alongside the messages it keeps the default
 * contracts database file name, a folder pattern with a %COMMON_APPDATA% placeholder, and an event
 * name. Texts containing %1 are templates to be filled with QString::arg. Texts containing \r
 * split their sentences at those points.
 */
#pragma once

#include <QString>

// Texts of the contracts module and of the contracts, carriers and tariffs windows.
namespace ContractsTexts {

// The default file name; together with SFolderBazyUmowy it gives the full default location.
inline const QString SPlikBazyUmowyDomyslny = QStringLiteral("Frq.fdb");
// The placeholder stays unexpanded here and the path ends with a slash, so a file name can be
// appended directly.
inline const QString SFolderBazyUmowy = QStringLiteral("%COMMON_APPDATA%/Pelmor/FrachtomatTT/");
inline const QString SZdarzenieZmian = QStringLiteral("zmiana_danych");

// Points the user to a button captioned Raport, the same word as SPrzyciskRaport. Keep the two
// texts in step.
inline const QString SBladPolaczenia = QStringLiteral(
    "Wystąpił błąd podczas łączenia z bazą danych umów - podczas wykonywania obliczeń dane umów nie będą "
    "dostępne.\rSprawdź parametry połączenia w ustawieniach programu lub skontaktuj się z administratorem.\r"
    "Szczegółowy opis błędu po kliknięciu przycisku Raport.");
// When the cause is not the connection's settings, the message names it.
inline const QString SBladPolaczeniaPrzyczyna = QStringLiteral(
    "Wystąpił błąd podczas łączenia z bazą danych umów - podczas wykonywania obliczeń dane umów nie będą "
    "dostępne.\r%1\rSzczegółowy opis błędu po kliknięciu przycisku Raport.");
inline const QString SPrzyciskRaport = QStringLiteral("Raport");
// %1 takes the template name already in use.
inline const QString SSzablonIstnieje = QStringLiteral("Szablon o nazwie: %1 już istnieje.");

inline const QString SEdycjaDodaj = QStringLiteral("Dodaj");
inline const QString SEdycjaZmien = QStringLiteral("Zmień");

// Field rules.
inline const QString SUmowaBrakDatyOd = QStringLiteral("Nie podano daty rozpoczęcia obowiązywania umowy.");
// Used when the end date of validity is earlier than the start date. Equal dates are not covered
// by this text.
inline const QString SDataDoPrzedDataOd = QStringLiteral(
    "Data zakończenia obowiązywania nie może być wcześniejsza od daty rozpoczęcia obowiązywania.");
inline const QString SUmowaBrakNazwy = QStringLiteral("Nie podano numeru/nazwy umowy.");
inline const QString SUmowaBrakPrzewoznika = QStringLiteral("Nie wybrano przewoźnika, z którym jest zawarta umowa.");
inline const QString SPozycjaBrakDatyOd = QStringLiteral("Nie podano daty rozpoczęcia obowiązywania pozycji.");
inline const QString SPozycjaBrakSymbolu = QStringLiteral("Nie podano numeru/symbolu pozycji.");
inline const QString SPozycjaBrakStawki = QStringLiteral("Nie podano wartości stawki pozycji.");
inline const QString SPozycjaBrakWaluty = QStringLiteral("Nie podano waluty dla stawki pozycji.");
inline const QString SPozycjaBrakJednostki = QStringLiteral("Nie podano jednostki dla stawki pozycji.");
// The sample formula -12%+10 belongs to the message. %1 is filled in by the caller.
inline const QString SPozycjaZnizkaBledna =
    QStringLiteral("Zniżka taryfowa musi być formułą obliczeń, np. -12%+10 (%1).");
// The integer and real-number texts are generic and carry no field name.
inline const QString SWarunekLiczbaCalkowita = QStringLiteral("Podana wartość musi być poprawną liczbą całkowitą.");
inline const QString SWarunekLiczbaRzeczywista = QStringLiteral("Podana wartość musi być poprawną liczbą rzeczywistą.");

// Update errors.
inline const QString SUmowaIstnieje = QStringLiteral("Umowa o numerze: %1 jest już wpisana do bazy danych.");
// %1 takes the carrier. The message ends by saying the carrier cannot be deleted.
inline const QString SPrzewoznikPowiazany =
    QStringLiteral("Przewoźnik: %1 jest już powiązany z umową. Nie można usunąć przewoźnika.");
// Tells the user the record is being changed by another user and asks them to retry later.
inline const QString SRekordZablokowany = QStringLiteral(
    "Ten zapis zmienia teraz inny użytkownik programu. Spróbuj ponownie, gdy skończy swoje zmiany.");

// Field texts.
inline const QString SOdwolania = QStringLiteral("odwołania");

// The tariff choice.
inline const QString SWyborTaryfy = QStringLiteral("Wybór taryfy");
inline const QString SRodzaje = QStringLiteral("Rodzaje:");
inline const QString STaryfy = QStringLiteral("Taryfy:");
inline const QString SRodzajWszystkie = QStringLiteral("Wszystkie");
// The kind captions fill the kinds table in uDMTaryfaWybor, which decides their order.
inline const QString SRodzajCargo = QStringLiteral("PKP Cargo");
inline const QString SRodzajLHS = QStringLiteral("PKP LHS");
// Used as the column captions of the start and end date fields in the tariff choice table.
inline const QString SObowiazujeOd = QStringLiteral("Obowiązuje od");
inline const QString SObowiazujeDo = QStringLiteral("Obowiązuje do");
inline const QString SOK = QStringLiteral("OK");
// The OK, Anuluj and Pomoc captions each come with a tooltip text in the constant that follows.
inline const QString SOKPodpowiedz = QStringLiteral("Wybór taryfy do obliczeń");
inline const QString SAnuluj = QStringLiteral("Anuluj");
inline const QString SAnulujPodpowiedz = QStringLiteral("Zamknięcie okna");
inline const QString SPomoc = QStringLiteral("Pomoc");
inline const QString SPomocPodpowiedz = QStringLiteral("Wywołanie okna pomocy");

// The contracts, carriers and tariffs windows.
inline const QString SUmowy = QStringLiteral("Umowy");
inline const QString SPozycjeWUmowie = QStringLiteral("Pozycje w umowie");
inline const QString SWarunkiPozycji = QStringLiteral("Warunki pozycji");
inline const QString SPrzewoznicy = QStringLiteral("Przewoźnicy");
inline const QString STaryfyOkno = QStringLiteral("Taryfy");
inline const QString SFiltrNumerUmowy = QStringLiteral("Numer umowy");
inline const QString SFiltrPrzewoznik = QStringLiteral("Przewoźnik");
inline const QString SUsunUmowe = QStringLiteral("Usunąć wybraną umowę?");
inline const QString SUsunPozycjeUmowy = QStringLiteral("Usunąć wybraną pozycję umowy?");
inline const QString SUsunWarunek = QStringLiteral("Usunąć wybrany warunek pozycji umowy?");
inline const QString SUsunPrzewoznika = QStringLiteral("Usunąć wybranego przewoźnika?");
// Texts for marking inactive records, both across the grid and in the selected cell.
inline const QString SDekoratorNieaktywne = QStringLiteral("Nieaktywne zapisy");
inline const QString SDekoratorNieaktywnaWybrana = QStringLiteral("Nieaktywny zapis w wybranej komórce");
inline const QString SBrakModuluUmow = QStringLiteral("Dane umów nie są dostępne.");

// The edit windows.
inline const QString SEtykietaNumer = QStringLiteral("Numer:");
inline const QString SEtykietaPrzewoznik = QStringLiteral("Przewoźnik:");
inline const QString SEtykietaObowiazujeOd = QStringLiteral("Obowiązuje od:");
inline const QString SEtykietaObowiazujeDo = QStringLiteral("Obowiązuje do:");
inline const QString SAktywna = QStringLiteral("Aktywna");
inline const QString SBrak = QStringLiteral("< Brak >");
inline const QString SEtykietaSymbolPozycji = QStringLiteral("Numer/symbol pozycji:");
inline const QString SSymbolPozycjiPodpowiedz = QStringLiteral("Numer lub symbol pozycji w umowie");
inline const QString SEtykietaStawka = QStringLiteral("Stawka:");
inline const QString SEtykietaWaluta = QStringLiteral("Waluta:");
inline const QString SEtykietaJednostka = QStringLiteral("Jednostka:");
inline const QString SEtykietaZnizka = QStringLiteral("Zniżka taryfowa:");
inline const QString SEtykietaCzynnik1 = QStringLiteral("Czynnik 1:");
inline const QString SEtykietaOperator = QStringLiteral("Operator:");
inline const QString SEtykietaCzynnik2 = QStringLiteral("Czynnik 2:");
inline const QString SKolumnaSymbol = QStringLiteral("Symbol");
inline const QString SKolumnaOpis = QStringLiteral("Opis");
inline const QString SEtykietaSymbol = QStringLiteral("Symbol:");
inline const QString SSymbolPrzewoznikaPodpowiedz = QStringLiteral("Symbol przewoźnika");
inline const QString SNazwa = QStringLiteral("Nazwa:");
inline const QString SAktywny = QStringLiteral("Aktywny");

} // namespace ContractsTexts
