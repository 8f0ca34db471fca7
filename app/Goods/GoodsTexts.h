/*
 * Holds the Polish texts of the goods windows and services, plus the name suffixes for grid
 * layouts. Each is an inline QString, so every translation unit shares a single object.
 */
#pragma once

#include <QString>

// The texts of the goods windows and services.
namespace GoodsTexts {

// TFieldGetTextObowiazujeDo shows this as the display text for an empty or open-ended "valid to"
// date.
inline const QString SOdwolania = QStringLiteral("odwołania");
// Raised by TdmTowary::ZapytaniaOtworz when the connection source is unset or returns null.
inline const QString SBrakPolaczeniaTowary = QStringLiteral("Brak połączenia z bazą danych towarów.");
// Raised by TFRQ_TowaryNHMOznaczenia when a description is asked for while its date is not
// positive.
inline const QString SOznaczeniaBezDaty = QStringLiteral("Nie określono daty, na którą mają być podane opisy oznaczeń towarów.");

inline const QString SPrzygotowanieWidoku = QStringLiteral("Przygotowanie widoku...");
inline const QString SNazwaTowaru = QStringLiteral("Nazwa towaru");
inline const QString SNazwaTowaruHint = QStringLiteral("Wyświetlenie panela z pełną nazwą towaru");

// Each list has a window title and a reading message, given in that order.
inline const QString STowaryNHM = QStringLiteral("Towary - dane NHM");
inline const QString SPobieranieNHM = QStringLiteral("Trwa pobieranie danych NHM...");
inline const QString STowaryRID = QStringLiteral("Towary - dane RID");
inline const QString SPobieranieRID = QStringLiteral("Trwa pobieranie danych RID...");
inline const QString SRIDAlfabetyczny = QStringLiteral("Towary RID - spis alfabetyczny");
inline const QString SRIDNumeryczny = QStringLiteral("Towary RID - spis numeryczny");
inline const QString SSpisNumeryczny = QStringLiteral("Spis numeryczny");
inline const QString SSpisAlfabetyczny = QStringLiteral("Spis alfabetyczny");
inline const QString STowaryTWR = QStringLiteral("Towary - dane TWR");
inline const QString SPobieranieTWR = QStringLiteral("Trwa pobieranie danych TWR...");
// The names the grids' layouts are kept under, after the window's name.
inline const QString SUkladSiatki = QStringLiteral("_grid");
inline const QString SUkladRIDNumeryczny = QStringLiteral("_GridRIDNum");
inline const QString SUkladRIDAlfabetyczny = QStringLiteral("_GridRIDAlfa");

} // namespace GoodsTexts
