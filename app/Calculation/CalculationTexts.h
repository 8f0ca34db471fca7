/*
 * Holds the Polish user messages, remark codes, observer message names and display formats of the
 * calculation code. Each is an inline const QString, so every translation unit shares one
 * definition. The callers fill the placeholders %1 to %3 with QString::arg.
 */
#pragma once

#include <QString>

// The texts of the calculation data.
namespace CalculationTexts {

// Raised by the TDMWagonyDane constructor when it is given no tariff manager.
inline const QString SBrakManageraTaryf =
    QStringLiteral("Do utworzenia obiektu danych o wagonach musi być podany manager taryf.");
// Raised by TaryfaWymagana when no edition serves the working date.
inline const QString SBrakTaryfyDlaDaty = QStringLiteral("Program nie obsługuje taryfy dla wybranej daty");
// PozycjeZaznacz fills %1 and %2, in two chained arg calls, with the requested first and last
// record numbers.
inline const QString SZakresZaznaczenia = QStringLiteral("Nieprawidłowy zakres zaznaczenia od: %1 do: %2");
// %1 is the non-zero code the automation client's ZmianaDanych returned; raising this from
// BeforePost refuses the post.
inline const QString SZmianaDanychOdrzucona =
    QStringLiteral("Program sterujący odrzucił zmianę danych pozycji (kod błędu: %1).");
// Raised before anything is swapped, when any station field of the edit record is marked as
// differing among the selected positions.
inline const QString SRelacjeRozne = QStringLiteral(
    "Relacja nie została odwrócona: zaznaczone pozycje mają różne relacje. Odwróć relację każdej z nich osobno.");

// Contract evaluation.
inline const QString SBrakBazyUmow = QStringLiteral("Brak dostępu do bazy danych z danymi umów.");
inline const QString SBrakBazyUmowKod = QStringLiteral("{0FE73C26-4974-465E-9828-921C394DE56D}");
inline const QString SBrakPolaczenia = QStringLiteral("Brak połączenia z bazą danych.");
inline const QString SCzynnikNieznany = QStringLiteral("Nie można rozpoznać typu wartości o identyfikatorze: %1");
inline const QString SRelacjaBezObslugi = QStringLiteral("Brak obsługi dla relacji warunku: %1");
inline const QString SPodstawaUmowa = QStringLiteral("%1 pozycja: %2");

// Why a position was charged nothing, or could not be calculated: remarks
// of the position.
inline const QString SBrakOplatyKod = QStringLiteral("FRQ_OBLICZENIA_BRAK_OPLATY");
// Chosen when, after the checks of single stations, either station is still not known on the list.
inline const QString SBrakOplatyStacje =
    QStringLiteral("Nie podano stacji nadania i przeznaczenia - nie można ustalić odległości taryfowej.");
// %1 is the station number as typed, and %2 is the position's date formatted by DateToStr.
inline const QString SBrakOplatyStacjaNieznana = QStringLiteral("Nie znaleziono stacji o numerze %1 na dzień %2.");
// Both stations are known, yet the distance is zero or less.
inline const QString SBrakOplatyDroga =
    QStringLiteral("Nie znaleziono drogi przewozu między stacjami - brak odległości taryfowej.");
// The distance is to be fixed with the carrier (DrogaUstalona is set), but DrogaKm is still zero
// or less.
inline const QString SBrakOplatyOdleglosc =
    QStringLiteral("Podaj odległość przewozu ustaloną z przewoźnikiem (Odleg. [km]).");
// Returned when RelacjaTaryfy finds neither known station on the LHS line.
inline const QString SBrakOplatyLHS =
    QStringLiteral("Taryfa LHS obejmuje przewozy linią LHS, a żadna ze stacji relacji nie jest stacją tej linii.");
// Neither RazemMasa nor BruttoUTI is above zero.
inline const QString SBrakOplatyMasa = QStringLiteral("Nie podano masy przesyłki.");
// The last resort, once stations, route and mass are all present.
inline const QString SBrakOplatyTaryfa = QStringLiteral("Taryfa nie przewiduje opłaty dla podanych danych pozycji.");
// The code of the critical remark of a position marked not calculated. In the next text, %1 is the
// correction's or the calculation's error message.
inline const QString SObliczeniaBladKod = QStringLiteral("FRQ_OBLICZENIA_BLAD");
inline const QString SObliczeniaBlad = QStringLiteral("Pozycja nie została obliczona: %1");

// Sent to the observers after the results, or the kinds of results shown, change.
inline const QString SKomunikatWynikiChanged = QStringLiteral("WynikiChanged");
inline const QString SKomunikatUwagiChanged = QStringLiteral("ObliczeniaUwagiChanged");

// Captions of the positions' criteria.
inline const QString SOplataTaryfowa = QStringLiteral("Opłata taryfowa");

// The results and positions windows, and the formats of their amounts and
// per-tonne rates.
inline const QString FormatKwoty = QStringLiteral("###,###,##0.00");
inline const QString FormatNaToneAkwizyc = QStringLiteral("###,##0.00 00");
inline const QString SBrakCalcul = QStringLiteral("Własność Calcul nie została zainicjalizowana.");
inline const QString SBrakDMWagony = QStringLiteral("Nie zainicjalizowano własności DMWagony.");
inline const QString SWalutaNieobslugiwana = QStringLiteral("Nieobsługiwany rodzaj waluty: %1.");
inline const QString SKursEuroPodaj = QStringLiteral("Podaj kurs Euro aby uzyskać sumę wyników.");
inline const QString SKursEuroKod = QStringLiteral("{FDB294FB-2D87-448E-A596-9A7D7CB02D83}");
inline const QString SGrupaNieistnieje = QStringLiteral("Nie ma grupy wagonów o numerze %1 (grup na liście: %2).");
inline const QString SKolumnaMetody = QStringLiteral("AKolumna metody %1");
// The template chooser, which the positions grid opens.
inline const QString SSzablonyBrakDanych = QStringLiteral("Szablony obliczeń nie są dostępne.");
inline const QString SSzablonyWyborOdczyt = QStringLiteral("Szablony - wybór do odczytu");
inline const QString SSzablonyWyborZapis = QStringLiteral("Szablony - wybór do zapisu");

// The calculation window.
inline const QString SOkno = QStringLiteral("Obliczenia");
inline const QString SRozneWartosci = QStringLiteral("Różne wartości");
inline const QString SBlad = QStringLiteral("Błąd");
inline const QString SBrakKoduUTI = QStringLiteral("< Brak >");
// What failed comes first, then (%2) the hint at a running copy where one
// can be the cause.
inline const QString SBladListyStacji =
    QStringLiteral("Wystąpił błąd podczas odczytu listy stacji:\n%1\n\n%2Lista stacji WOT nie będzie dostępna.");
// Goes into %2 of SBladListyStacji. It ends in a blank line so that the sentence after it starts a
// new paragraph; an empty text leaves the hint out.
inline const QString SProgramUruchomiony = QStringLiteral("Sprawdź czy program nie jest już uruchomiony.\n\n");
inline const QString STaryfaBrakDlaDatyKomputera = QStringLiteral(
    "Program nie obsługuje wybranego rodzaju taryfy dla bieżącej daty komputera.\r\n\r\nData zostanie zmieniona");
inline const QString SBrakPlikuTaryfy = QStringLiteral("Nie znaleziono pliku (%1) z treścią taryfy.");
inline const QString STaryfaZeStrony =
    QStringLiteral("Odczytać taryfę towarową ze strony internetowej przewoźnika?");
// ZakresSprawdz raises this for masses below zero, in place of the general range message.
inline const QString SMasaUjemna = QStringLiteral("Masa nie może być ujemna.");
// %1 is the field's name, and %2 and %3 are the ends of the range formatted with ",0.####".
inline const QString SPozaZakresem = QStringLiteral("%1 musi mieścić się w zakresie od %2 do %3.");
inline const QString SNazwaKursEuro = QStringLiteral("Kurs euro");
inline const QString SNazwaOdleglosc = QStringLiteral("Odległość");
inline const QString SNazwaDataPrzewozu = QStringLiteral("Data przewozu");
inline const QString SBladZapisuUstawien = QStringLiteral("Nie można utworzyć folderu ustawień taryfy: %1");

} // namespace CalculationTexts
