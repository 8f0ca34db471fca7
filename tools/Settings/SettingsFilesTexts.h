/*
 * Holds the settings tool's fixed texts as inline QString constants, so every file that includes
 * the header shares one definition of each. Texts with %1 or %2 are filled in with QString::arg
 * where they are used, so the number of arguments a caller passes must match the placeholders in
 * the text.
 */
#pragma once

#include <QString>

// The texts of the settings tool: its messages, and the titles of the
// corrections it writes into the settings files, which the program shows.
namespace SettingsFilesTexts {

// Has no placeholder, so it is used as it stands; it names the program folder first and the
// edition symbols after it, any number of them.
inline const QString SUzycie = QStringLiteral("Użycie: MakeSettingsFiles <folder programu> [symbol edycji ...]");
// Used by ChosenEditions when it throws EConvertError: %1 is the symbol the user gave and %2 is
// every known tariff symbol, joined with a comma and a space.
inline const QString SNieznanySymbol = QStringLiteral("Nieznany symbol edycji: %1. Znane symbole: %2.");
// One line of WriteSettings' report: %1 is the edition's tariff symbol and %2 is its settings file
// path with native separators.
inline const QString SZapisano = QStringLiteral("%1: zapisano %2");

// A kind of carriage the tariff withdrew: the kind that replaces it.
inline const QString SRodzajWycofany = QStringLiteral("Rodzaj przewozu wycofany z taryfy, liczony jako %1 (%2)");

// Edit-time corrections.
inline const QString SDrogaKorekta = QStringLiteral("Obliczenie drogi przewozu między stacjami");
inline const QString SDrogaModyfikacja = QStringLiteral("Droga przewozu z bazy odległości taryfowych");
inline const QString SSymbolKorekta = QStringLiteral("Symbol rodzaju przewozu");
inline const QString SSymbolModyfikacja = QStringLiteral("Ustawienie symbolu rodzaju przewozu");
inline const QString SUTIDostepnaKorekta = QStringLiteral("Włączenie/wyłączenie dostępności przesyłki UTI");
// Unlike the titles around them, the texts whose names end in Warunek are whole sentences that end
// with a full stop.
inline const QString SUTIDostepnaWarunek = QStringLiteral("Rodzaj przewozu z jednostkami UTI.");
inline const QString SUTIDostepnaWlaczenie = QStringLiteral("Włączenie dostępności UTI");
inline const QString SUTIDostepnaWylaczenie = QStringLiteral("Wyłączenie dostępności UTI");
inline const QString SKodUTIKorekta = QStringLiteral("Kod UTI z listy kodów taryfy");
inline const QString SKodUTIModyfikacja = QStringLiteral("Ustawienie kodu UTI");
inline const QString SWagonPrywatnyKorekta = QStringLiteral("Zniżka za wagon prywatny");
inline const QString SWagonPrywatnyWarunek = QStringLiteral("Wagon prywatny w rodzaju przewozu ze zniżką.");
// Its only placeholder is %1, which the code that uses this text fills with arg.
inline const QString SWagonPrywatnyModyfikacja = QStringLiteral("Zniżka %1 za wagon prywatny");
inline const QString SCalopocRodzaj = QStringLiteral("Rodzaj przewozu z przesyłkami całopociągowymi.");
inline const QString SCalopocWlaczenie = QStringLiteral("Włączenie dostępności przesyłek całopociągowych");
inline const QString SRIDKorekta = QStringLiteral("Opłata za przewóz towarów niebezpiecznych");
// Its only placeholder is %1, which is filled with arg in the same way as the private-wagon
// discount text.
inline const QString SRIDModyfikacja = QStringLiteral("Dopłata %1 za towar niebezpieczny");
inline const QString SRIDBrak = QStringLiteral("Bez dopłaty za towar niebezpieczny");

// Calculation corrections.
inline const QString SMasaKorekta = QStringLiteral("Ustalenie masy taryfowej");
inline const QString SMasaWarunek = QStringLiteral("Wagon z ładunkiem.");
inline const QString SMasaWagonu = QStringLiteral("Ustalenie masy z uwzględnieniem minimalnej masy na wagonie");
inline const QString SMasaCalopoc = QStringLiteral("Ustawienie masy taryfowej dla przesyłek całopociągowych");
inline const QString SCalopocKorekta = QStringLiteral("Ustawienie zniżek za przesyłkę całopociągową");
inline const QString SCalopocWarunek = QStringLiteral("Przesyłka całopociągowa.");
inline const QString SCalopocModyfikacja = QStringLiteral("Zniżka za przesyłkę całopociągową według masy");

} // namespace SettingsFilesTexts
