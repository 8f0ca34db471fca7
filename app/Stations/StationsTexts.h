/*
 * Holds the Polish user-facing texts of the tariff-distance module and the station-choice dialog
 * as inline constants, so every translation unit that includes the header shares one definition.
 * Texts with %1 or %2 are templates that callers fill with QString::arg.
 */
#pragma once

#include <QString>

// Messages of the tariff-distance data and the station choice.
namespace StationsTexts {

// %1 is the id of the station that was looked up.
inline const QString SNieZnalezionoStacji = QStringLiteral("Nie znaleziono stacji o identyfikatorze: %1");
inline const QString SBrakListyZapasowej = QStringLiteral("Brak danych w liście zapasowej.");
// Raised by TDMWOT::ReadStationFunctions when a station refers to a function id that is not among
// the loaded functions.
inline const QString SNieZnalezionoCzynnosci = QStringLiteral("Nie znaleziono czynności o identyfikatorze: %1");
// Raised by TDMWOT::ReadStationLinks with the junction's id when a link points to a station that
// is not in the date's list.
inline const QString SNieZnalezionoStacjiWezlowej = QStringLiteral("Nie znaleziono stacji węzłowej o identyfikatorze: %1");
// TDMWOT::ReadDistance fills %1 with the smaller id and %2 with the larger. For ids 17 and 5 the
// text therefore names 5, then 17.
inline const QString SNieZnalezionoStacjiWezlowych =
    QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: %1 i %2");
// %1 is the station number padded to six digits with zeros, so 1234 is shown as 001234.
inline const QString SNieZnalezionoStacjiLHS =
    QStringLiteral("Nie znaleziono stacji LHS o numerze: %1 bez określonej stacji przejścia.");
// TDMWOT::CheckStations returns this warning when it replaced at least one station id.
inline const QString SOstrzezenieLHS =
    QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia.");
// A working date for which the database holds no station at all: an empty
// database, or a date outside the network's validity.
inline const QString SBrakStacjiNaDzien = QStringLiteral("Baza odległości taryfowych nie zawiera stacji na dzień %1.");
// Shown when the module holding the tariff distances is not available.
inline const QString SBrakModuluOdleglosci = QStringLiteral("Baza odległości taryfowych nie jest dostępna.");
// Ends with a space because TDMWOT::CurrentPeriodText appends the period's begin date directly, or
// nothing when there is no date.
inline const QString SWotPkpOd = QStringLiteral("WOT PKP od: ");

// The station choice.
inline const QString SWyborStacji = QStringLiteral("Wybór stacji");
// %1 is the number of stations the list currently offers.
inline const QString SLiczbaStacji = QStringLiteral("Liczba dostępnych stacji: %1");
inline const QString SFiltrPodpowiedz = QStringLiteral("Wpisz numer lub nazwę stacji do znalezienia");
inline const QString SNormalnotorowe = QStringLiteral("Pokaż tylko stacje normalnotorowe");
inline const QString SWaskotorowe = QStringLiteral("Pokaż tylko stacje wąskotorowe");
inline const QString SLHS = QStringLiteral("Pokaż tylko stacje LHS");
inline const QString SGraniczne = QStringLiteral("Pokaż tylko stacje graniczne");
inline const QString SWezlowe = QStringLiteral("Pokaż tylko stacje węzłowe");
inline const QString SWybierz = QStringLiteral("Wybierz");
inline const QString SWybierzPodpowiedz = QStringLiteral("Wybranie zaznaczonej stacji");
inline const QString SPomoc = QStringLiteral("Pomoc");
inline const QString SPomocPodpowiedz = QStringLiteral("Wyświetlenie tekstu pomocy");
inline const QString SZamknij = QStringLiteral("Zamknij");
inline const QString SZamknijPodpowiedz = QStringLiteral("Zamknięcie listy stacji");
inline const QString SCzysc = QStringLiteral("Czyść");
inline const QString SCzyscPodpowiedz = QStringLiteral("Wyczyszczenie wszystkich nałożonych filtrów");

} // namespace StationsTexts
