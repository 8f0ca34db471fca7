/*
 * Holds the templates table's field names and the user-facing texts of the template chooser and of
 * the questions asked while a template is read; a few texts are taken from the calculation texts
 * under the same names.
 */
#pragma once

#include "Calculation/CalculationTexts.h"

#include <QString>

// Texts of the calculation templates: their table, chooser and questions.
namespace TemplatesTexts {

// The fields of the templates table.
inline const QString PoleSzablonId = QStringLiteral("sz_id");
// The name field; the templates list is ordered by it, and templates are looked up by it without
// regard to case.
inline const QString PoleSzablonNazwa = QStringLiteral("sz_nazwa");
// The active flag; the templates list shows only records where it is above 0, and saving a
// template sets it to 1.
inline const QString PoleSzablonAktywny = QStringLiteral("sz_aktywny");

// %1 takes the template id; Ustaw raises this when the id is not found or the templates table is
// inactive.
inline const QString SSzablonNieZnaleziony = QStringLiteral("Nie znaleziono szablonu o identyfikatorze: %1");
using CalculationTexts::SSzablonyBrakDanych;
using CalculationTexts::SSzablonyWyborOdczyt;
using CalculationTexts::SSzablonyWyborZapis;
inline const QString SSzablony = QStringLiteral("Szablony");
inline const QString SWybranySzablon = QStringLiteral("Wybrany szablon:");
inline const QString SDodajDoPozycji = QStringLiteral("Dodaj do bieżących pozycji");
// The hint of the add-to-positions check box: checked adds template values to the current
// positions, unchecked replaces them; the \r\n splits the hint over two lines.
inline const QString SDodajDoPozycjiPodpowiedz = QStringLiteral(
    "Włączenie/wyłączenie dodawania wartości z szablonu do bieżących pozycji.\r\nGdy pole jest odznaczone bieżące "
    "pozycje zostaną zastąpione danymi z szablonu.");
inline const QString SOKSzablonPodpowiedz = QStringLiteral("Zamknięcie okienka i zatwierdzenie wykonanych zmian");
inline const QString SAnulujSzablonPodpowiedz = QStringLiteral("Zamknięcie okienka i anulowanie wykonanych zmian.");
// %1 takes the name that is already taken.
inline const QString SSzablonNadpisac = QStringLiteral("Szablon o nazwie: %1 już istnieje. Nadpisać?");
inline const QString SNieaktywneWyszarzone = QStringLiteral("Wyszarzenie nieaktywnych szablonów");
inline const QString SUsunPozycje = QStringLiteral("Usunąć wybraną pozycję?");

// Title and question of the choice asked when a template holds positions whose carriage kind the
// chosen tariff does not know; each option after it pairs a caption with a description.
inline const QString SSzablonOdczytAkcjaTytul = QStringLiteral("Wybierz sposób odczytu szablonu");
inline const QString SSzablonOdczytAkcjaTekst = QStringLiteral(
    "Szablon zawiera pozycje niezgodne z wybraną taryfą. Wybierz sposób dalszego postępowania:");
inline const QString SZmienTaryfe = QStringLiteral("Zmień taryfę");
inline const QString SZmienTaryfeOpis =
    QStringLiteral("Szablon zostanie odczytany i zostanie ustawiona taryfa zgodna z pozycjami szablonu.");
inline const QString SZmienTaryfeUsunPozycje = QStringLiteral("Zmień taryfę i usuń pozycje");
inline const QString SZmienTaryfeUsunPozycjeOpis = QStringLiteral(
    "Szablon zostanie odczytany, taryfa zostanie zmieniona na zgodną z pozycjami szablonu. Obecne pozycje zostaną "
    "usunięte.");
inline const QString SDodajSzablonDoPozycji = QStringLiteral("Dodaj szablon do pozycji");
inline const QString SDodajSzablonDoPozycjiOpis =
    QStringLiteral("Pozycje z szablonu zostaną dodane do bieżących pozycji. Taryfa zostanie pozostawiona bez zmian.");
inline const QString SOdczytPrzerwanyOpis = QStringLiteral("Operacja odczytu szablonu zostanie przerwana.");
// The disabled-kind question; %1 and %2 are filled by the code that shows it, and the double \r\n
// leaves a blank line before the prompt.
inline const QString SRodzajWylaczonyTytul = QStringLiteral("Sposób obsługi wyłączonego rodzaju przewozu");
inline const QString SRodzajWylaczonyTekst = QStringLiteral(
    "Szablon zawiera pozycje (%1) z rodzajem przewozu (%2) wyłączonym w aktualnej taryfie.\r\n\r\n"
    "Wybierz sposób postępowania:");
inline const QString SUstawDomyslnyRodzaj = QStringLiteral("Ustaw domyślny rodzaj przewozu");
inline const QString SUstawDomyslnyRodzajOpis = QStringLiteral(
    "Pozycje szablonu zostaną zmienione na domyślny rodzaj przewozu zastępujący wyłączony rodzaj przewozu.");
inline const QString SPominWylaczone = QStringLiteral("Pomiń pozycje z wyłączonym rodzajem przewozu");
inline const QString SPominWylaczoneOpis =
    QStringLiteral("Pozycje szablonu z wyłączonym rodzajem przewozu nie zostaną odczytane z szablonu.");

} // namespace TemplatesTexts
