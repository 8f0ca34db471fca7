/*
 * Holds the tariff engine's messages and labels as inline constants in one namespace, so each is
 * defined once however many files include the header. Texts with %1, %2 and further slots take
 * their values through QString::arg, which always fills the lowest-numbered slot still in the
 * text, wherever that slot stands. The string lists are read by position, so an entry's place is
 * its meaning and a new entry belongs at the end. Rate-file errors are made in two steps: a frame
 * gives the file and the line, and one of the expectation texts below it is worded to fill the
 * frame's %3.
 */
#pragma once

#include <QString>
#include <QStringList>

// The tariff engine's own texts.
namespace EngineTexts {

// Formula parser.
inline const QString SParserBadTokenState = QStringLiteral("Bad token state");
inline const QString SParserInvalidReduction = QStringLiteral("Invalid reduction");
// Ends with a colon and a space, so the expression that failed can be appended straight after it.
inline const QString SParserNieprawidloweWyrazenie = QStringLiteral("Nieprawidłowe wyrażenie: ");
// The character that could not be read is appended the same way.
inline const QString SParserNieprawidlowyZnak = QStringLiteral("Nieprawidłowy znak: ");
inline const QString SParserBladWFormule = QStringLiteral("Błąd w formule");
// %1 takes the length limit in characters: .arg(200) gives a text ending in "niż 200 znaków".
inline const QString SParserFormulaZaDluga = QStringLiteral("Formuła jest dłuższa niż %1 znaków");

// Rate units, contract-condition relations and currencies, in the order of
// their index.
inline const QStringList SJednostkiStawek = {
    QStringLiteral("tona i km"), QStringLiteral("tona"), QStringLiteral("osie i km"),
    QStringLiteral("wagon i km"), QStringLiteral("przesyłka"), QStringLiteral("wagon")};
// Eight relations, index 0 to 7; less-or-equal is written =< here, so an operator written <=
// matches no entry.
inline const QStringList SRelacje = {
    QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral(">="),
    QStringLiteral("<"), QStringLiteral("=<"), QStringLiteral("zaczyna się od"), QStringLiteral("zawiera")};
// Index 0 is PLN and 1 is EUR.
inline const QStringList SWalutySymbole = {QStringLiteral("PLN"), QStringLiteral("EUR")};
// %1 takes the value that matched none of the six units of SJednostkiStawek, index 0 to 5.
inline const QString SJednostkaStawkiNieznana = QStringLiteral("Nie można rozpoznać jednostki stawki dla wartości: %1");
// %1 takes the operator that matched none of the eight entries of SRelacje.
inline const QString SRelacjaNieznana = QStringLiteral("Nie można rozpoznać typu relacji dla operatora: %1");
// %1 takes the symbol that is neither PLN nor EUR.
inline const QString SWalutaNieznana = QStringLiteral("Nie można rozpoznać waluty o symbolu: %1");

// Rate files: the file, the line number and what the line should have held.
inline const QString SStawkiBladWiersza = QStringLiteral("Błąd w pliku stawek \"%1\", wiersz %2: oczekiwano %3, a jest \"%4\".");
// Same %1 and %2 as the frame before it, with %3 the expectation; it has no fourth slot, since the
// file ended and no line was found.
inline const QString SStawkiKoniecPliku = QStringLiteral("Błąd w pliku stawek \"%1\", wiersz %2: oczekiwano %3, a plik się skończył.");
// %1 is the file, %2 its size and %3 the largest size allowed, both sizes in bytes.
inline const QString SStawkiPlikZaDuzy = QStringLiteral("Plik stawek \"%1\" jest za duży: ma %2 bajtów, a plik stawek może mieć najwyżej %3 bajtów.");
// The expectation texts are phrases worded to follow "oczekiwano" in the frames. Those with their
// own %1 must get their argument before they go into a frame: after
// frame.arg(file).arg(line).arg(expectation), an unfilled %1 from the expectation would be the
// lowest slot and would take the found text meant for %4.
inline const QString SStawkiOczekiwanoWartosci = QStringLiteral("wiersza z wartością pozycji %1");
// %1 takes the position expected.
inline const QString SStawkiOczekiwanoPozycji = QStringLiteral("pozycji %1");
// %1 takes which value of the position was expected.
inline const QString SStawkiOczekiwanoWartosciLiczby = QStringLiteral("wartości %1 pozycji (liczby)");
inline const QString SStawkiOczekiwanoLiczbyCalkowitej = QStringLiteral("wartości pozycji (liczby całkowitej)");
inline const QString SStawkiOczekiwanoOdl1 = QStringLiteral("kilometra początkowego (liczby całkowitej)");
inline const QString SStawkiOczekiwanoOdl2 = QStringLiteral("kilometra końcowego (liczby całkowitej)");
// %1 takes the column of the rate.
inline const QString SStawkiOczekiwanoStawki = QStringLiteral("stawki w kolumnie %1 (liczby)");
// A line of rates per kilometre holds four rates at most.
inline const QString SStawkiOczekiwanoNajwyzej4 = QStringLiteral("najwyżej czterech stawek po kilometrach");
// A line of an indicator starts with an integer code followed by two spaces.
inline const QString SStawkiOczekiwanoKodu = QStringLiteral("kodu wskaźnika (liczby całkowitej) i dwóch spacji");
// %1 takes the column of the indicator's value.
inline const QString SStawkiOczekiwanoWskaznika = QStringLiteral("wartości wskaźnika w kolumnie %1 (liczby)");
// An indicator line holds three values at most.
inline const QString SStawkiOczekiwanoNajwyzej3 = QStringLiteral("najwyżej trzech wartości wskaźnika");

// %1 takes the settings file that has no content.
inline const QString SUstawieniaPlikPusty = QStringLiteral("Plik ustawień taryfy %1 jest uszkodzony: jest pusty.");
// %1 takes the name of the rate class that cannot be created from its class name.
inline const QString SStawkiKlasaBezKonstruktora = QStringLiteral("Klasa stawek %1 nie ma konstruktora do tworzenia przez nazwę klasy.");

// Corrections: what their log says, and the executor class a settings file
// names that is not among the registered executors.
inline const QString SKorektaNieaktywny = QStringLiteral("Nieaktywny");
// This and the next text name the bound that failed: a date before ObowiazujeOd, or a date after
// ObowiazujeDo; as the >= and <= show, both bounds belong to the period.
inline const QString SKorektaPrzedOkresem = QStringLiteral("Nie spełniony warunek: AData >= ObowiazujeOd");
inline const QString SKorektaPoOkresie = QStringLiteral("Nie spełniony warunek: AData <= ObowiazujeDo");
inline const QString SKorektaWOkresie = QStringLiteral("Warunki wykonania elementu spełnione.");
inline const QString SKorektaWyrazeniePuste = QStringLiteral("Wyrażenie puste.");
// %1 takes the expression; in the next two texts, the condition's expression and the condition's
// result.
inline const QString SKorektaWyrazenie = QStringLiteral("Wyrażenie: %1");
inline const QString SKorektaWyrazenieWarunku = QStringLiteral("Wyrażenie warunku: %1");
inline const QString SKorektaWynikWarunku = QStringLiteral("Wynik warunku: %1");
// The OR and AND texts say which way the conditions of a correction are being combined.
inline const QString SKorektaOperatorOR = QStringLiteral("Sprawdzanie warunków z operatorem OR");
inline const QString SKorektaOperatorAND = QStringLiteral("Sprawdzanie warunków z operatorem AND");
inline const QString SKorektaWarunekNiespelniony = QStringLiteral("Warunek nie spełniony.");
inline const QString SKorektaWarunkiZgodne = QStringLiteral("Warunki zgodne");
inline const QString SKorektaWarunkiNiezgodne = QStringLiteral("Warunki niezgodne");
inline const QString SKorektaPominietoPola = QStringLiteral("Pominięto ze względu na warunki zmiany pól.");
// This and the next text are logged when the corrector's own conditions fail: either modifications
// from the internal conditions run, or the opposite modifications do.
inline const QString SKorektaModyfikacjeWewnetrzne =
    QStringLiteral("Warunki korektora nie spełnione - wykonanie modyfikacji na podstawie warunków wewnętrznych");
inline const QString SKorektaModyfikacjePrzeciwne =
    QStringLiteral("Warunki korektora nie spełnione - wykonanie modyfikacji przeciwnych.");
inline const QString SKorektaKontrolaWykonawcy = QStringLiteral("Kontrola warunków wykonywana przez wykonawcę");
// %1 takes the event for which the correction has no handling.
inline const QString SKorektaPominietoZdarzenie = QStringLiteral("Pominięto korektę - brak obsługi dla zdarzenia: %1");
// %1 takes the executor class that a settings file names but that is not among the registered
// executors.
inline const QString SKorektaNieznanyWykonawca =
    QStringLiteral("Klasa %1 nie należy do zarejestrowanych wykonawców modyfikacji.");

// Executors of modifications and remark handlers.
inline const QString SObslugaUwagiNieznana = QStringLiteral("Klasa %1 nie należy do zarejestrowanych obsług uwag.");
// %1 takes the TZnizkiRodzaje value that has no handling.
inline const QString SZnizkaRodzajNieobslugiwany = QStringLiteral("Nie obsługiwana wartość dla typu TZnizkiRodzaje: %1");

// Wagon kinds.
inline const QString SWagonBrakNazwy = QStringLiteral("Nie znaleziono elementu o nazwie: %1");
// %1 takes the identifier that matched no wagon kind; the text before takes a name the same way.
inline const QString SWagonBrakIdentyfikatora = QStringLiteral("Nie znaleziono elementu o identyfikatorze: %1");
// %1 takes the synonym that is already in the list.
inline const QString SWagonSynonimPowtorzony = QStringLiteral("Synonim \"%1\" jest już dodany.");

// The edition object.
inline const QString SWagonyPrzewoznika = QStringLiteral("przewoźnika");
inline const QString SWagonyPrywatne = QStringLiteral("prywatne (dostarczone przez klienta)");
inline const QString SWagonyInterfrigo = QStringLiteral("interfrigo");
// %1 follows the method name KorektyObliczenWykonaj in the log line.
inline const QString SObliczKorektyObliczen = QStringLiteral("KorektyObliczenWykonaj: %1");
inline const QString SObliczKorektyEdycji = QStringLiteral("Korekty edycji");
inline const QString SObliczIgnorowaniePol = QStringLiteral("Włączono ignorowanie pól zmienionych.");
// %1 takes the class that is not a tariff edition; in the next text, the edition class that gives
// no tariff symbol.
inline const QString SObliczKlasaNieJestEdycja = QStringLiteral("Klasa %1 nie jest edycją taryfy.");
inline const QString SObliczBrakSymbolu = QStringLiteral("Klasa edycji taryfy %1 nie podaje symbolu taryfy.");
// %1, the kind of carriage, stands last in the text but the first .arg still fills it, because arg
// fills the lowest slot; %2 takes the edition and %3 its start date.
inline const QString SObliczRodzajPrzewozuNieznany = QStringLiteral(
    "Edycja taryfy %2 od: %3 nie zna rodzaju przewozu %1 - opłata nie została wyliczona, wybierz inny rodzaj przewozu.");

// The calculation: contract messages, formula names and errors, sales below acquisition.
inline const QString SObliczUmowaPominieta =
    QStringLiteral("Znalezione umowy zostały pominięte - wybrano obliczenia na podstawie taryfy");
// %1 takes the contract and %2 the date it applies from.
inline const QString SObliczWgUmowy = QStringLiteral("Na podstawie umowy: %1 obowiązującej od: %2");
// %1 takes the discount, %2 the contract and %3 its start date.
inline const QString SObliczZnizkaUmowy = QStringLiteral("Zastosowano zniżkę: %1 na podstawie umowy: %2 obowiązującej od: %3");
inline const QString SObliczFormulaAkwizyc = QStringLiteral("Zniżka akwizycyjna");
inline const QString SObliczFormulaOpDodat = QStringLiteral("Opłaty dodatkowe");
inline const QString SObliczFormulaPodstaw = QStringLiteral("Taryfowa opłata podstawowa");
inline const QString SObliczFormulaSprzedaz = QStringLiteral("Zniżka sprzedażna");
// Ends with a colon, so the formula's error follows it.
inline const QString SObliczBladFormuly = QStringLiteral("Błąd w formule: %1:");
// %1 takes the formula whose result lies outside the range of a currency value.
inline const QString SObliczWynikFormulyPozaZakresem =
    QStringLiteral("Wynik formuły \"%1\" przekracza zakres wartości walutowej.");
// Logged when the sales amount comes out lower than the acquisition amount.
inline const QString SObliczSprzedazPonizejAkwizycji = QStringLiteral("Należność sprzedażna jest mniejsza od akwizycyjnej.");

// The whole-train layer and the Cargo editions.
inline const QString SCalopocStawkiBezPasm = QStringLiteral("Klasa stawek %1 nie ma pasm zniżki całopociągowej.");
// Six kinds of calculation by index, with index 0 standing for all of them.
inline const QStringList SCargoRodzajeObliczen = {
    QStringLiteral("Wszystkie"), QStringLiteral("Tabele opłat podstawowych"), QStringLiteral("Stawki za kilometry"),
    QStringLiteral("Kraj"),      QStringLiteral("Eksport/Import"),           QStringLiteral("Tranzyt")};
// The two sentences are split by \r, a carriage return rather than \n; keep that separator when
// the wording changes.
inline const QString SCargoUTIMasy = QStringLiteral(
    "Dla UTI ładownej podaje się masę \"Brutto UTI\" i \"Masę netto\".\rDla UTI próżnej należy skasować masę \"Brutto UTI\"");
inline const QString SKorektaCalopocDostepnosc =
    QStringLiteral("Włączenie/wyłączenie dostępności przesyłek całopociągowych");
inline const QString SKorektaCalopocDostepnoscWylaczenie = QStringLiteral("Wyłączenie dostępności zniżek całopociągowych");
inline const QString SKorektaCalopocWagonamiDostepnoscWylaczenie =
    QStringLiteral("Wyłączenie dostępności zniżek całopociągowych liczonych wagonami");
inline const QString SKorektaCalopocWylaczenie = QStringLiteral("Wyłączenie przesyłek całopociągowych");
inline const QString SKorektaCalopocWlaczona = QStringLiteral("Przesyłka całopociągowa włączona.");
inline const QString SKorektaZnizkaCalopocWylaczenie = QStringLiteral("Wyłączenie zniżki całopociągowej");
inline const QString SKorektaZnizkaCalopocWagonamiWylaczenie =
    QStringLiteral("Wyłączenie zniżki całopociągowej liczonej wagonami");
inline const QString SKorektaZnizkaCalopocUstawienie = QStringLiteral("Ustawienie zniżek za przesyłkę całopociągową");
inline const QString SKorektaCalopocGdyWlaczona =
    QStringLiteral("Wyłączenie przesyłek całopociągowych gdy włączona całopociągowa");
inline const QString SKorektaCalopocWlaczenie = QStringLiteral("Włączenie przesyłki całopociągowej");
inline const QString SKorektaCalopocWylaczenieJednej = QStringLiteral("Wyłączenie przesyłki całopociągowej");

// The LHS editions.
inline const QString SLHSStawkiInnejKlasy = QStringLiteral("Klasa stawek %1 nie jest zestawem stawek taryfy LHS.");
inline const QString SLHSJednostka40 = QStringLiteral(
    "Załadunek 1 jednostki transportowej do 1 wagonu 4-osiowego należy traktować jak załadunek 40'UTI");
// %1 and %2 take the two stations of the empty wagon's trip; at least one is not on the LHS line,
// so the direction is unknown and no charge is made.
inline const QString SLHSKierunekNieokreslony = QStringLiteral(
    "Nie można ustalić, czy przewóz wagonu próżnego ze stacji %1 do stacji %2 odbywa się w kierunku granicy, czy od "
    "granicy: co najmniej jednej z tych stacji nie ma na linii LHS. Opłata za przewóz nie została naliczona.");
inline const QString SWagonySpecjalnePrywatne = QStringLiteral("specjalne prywatne");
inline const QString SWagonyPrzewoznikaHandlowe = QStringLiteral("przewoźnika (handlowe)");
inline const QString SWagonyPoWyladunkuPW = QStringLiteral("załadowane po wyładunku prywatne lub wydzierżawione");
inline const QString SWagonyCysternyPW = QStringLiteral("cysterny prywatne lub wydzierżawione");
inline const QString SKorektaMasaTaryfowa = QStringLiteral("Ustalenie masy taryfowej");
inline const QString SKorektaMasaRodzaj = QStringLiteral("Odpowiedni rodzaj przewozu.");
inline const QString SKorektaMasaMinimalna = QStringLiteral("Ustalenie masy z uwzględnieniem minimalnej masy na wagonie");
inline const QString SKorektaMasaCalopoc = QStringLiteral("Ustawienie masy taryfowej dla przesyłek całopociągowych");
inline const QString SKorektaStacjaWylad =
    QStringLiteral("Ustawienie opłaty za pozyskanie wagonu handlowego na stacji wyładunku");
inline const QString SKorektaTabelaIII = QStringLiteral("tabela III");
inline const QString SKorektaTabelaIIIDuza = QStringLiteral("Tabela III");
inline const QString SKorektaWagonHandlowy = QStringLiteral("wagon handlowy");
inline const QString SKorektaStacjaWyladWlaczenie =
    QStringLiteral("Uwaga o włączeniu opłaty za dysponowanie wagonem na stacji wyładunku");
inline const QString SKorektaStacjaWyladWlaczenieTresc =
    QStringLiteral("Opłata za uzgodnienie i zadysponowanie pod załadunek wagonu na stacji wyładunku.");
inline const QString SKorektaStacjaWyladWylaczenie =
    QStringLiteral("Uwaga o wyłączeniu opłaty za dysponowanie wagonem na stacji wyładunku");
inline const QString SKorektaStacjaWyladWylaczenieTresc =
    QStringLiteral("Naliczono opłatę za uzgodnienie i zadysponowanie pod załadunek wagonu na stacji wyładunku.");
inline const QString SKorektaStacjaWyladPrzeciwna =
    QStringLiteral("Wyłączenie opłaty za dysponowanie wagonu na stacji wyładunku");
inline const QString SKorektaBrakStacji =
    QStringLiteral("Ostrzeżenie o braku stacji dla przewozu wagonów próżnych, handlowych");
// This and the next text are lower-case fragments, not sentences of their own, meant to be joined
// into a longer message.
inline const QString SKorektaBrakDowolnejStacji = QStringLiteral("brak dowolnej stacji");
inline const QString SKorektaOplataNienaliczona =
    QStringLiteral("nie jest naliczona opłata za dysponowanie wagonu na stacji wyładunku");
inline const QString SKorektaBrakStacjiUwaga = QStringLiteral("Ostrzeżenie o braku stacji");
inline const QString SKorektaBrakStacjiTresc =
    QStringLiteral("Za przewóz pozyskanego po wyładunku, próżnego wagonu handlowego musi być podana trasa przewozu.");
inline const QString SKorektaUTIDostepna = QStringLiteral("Włączenie/wyłączenie dostępności przesyłki UTI");
inline const QString SKorektaTabelaUTI = QStringLiteral("Tabela UTI");
inline const QString SKorektaUTIWlaczenie = QStringLiteral("Włączenie dostępności UTI");
inline const QString SKorektaUTIWylaczenie = QStringLiteral("Wyłączenie dostępności UTI");
inline const QString SKorektaIloscUTI = QStringLiteral("Informacja o konieczności podania ilości UTI");
inline const QString SKorektaWagonowWiecej = QStringLiteral("Ilość wagonów większa niż 1");
inline const QString SKorektaIloscUTIJedna = QStringLiteral("Ilość UTI = 1");
// A prompt with no slot; unlike most messages here it ends without a full stop.
inline const QString SKorektaIloscUTITresc = QStringLiteral("Podaj ilość jednostek UTI w przesyłce");

// The tariff manager.
inline const QString SManagerDataNieObslugiwana = QStringLiteral("Program nie obsługuje taryf dla podanej daty.");

} // namespace EngineTexts
