#pragma once

#include <QString>

// The texts of the calculation data.
namespace CalculationTexts {

inline const QString SBrakManageraTaryf =
    QStringLiteral("Do utworzenia obiektu danych o wagonach musi być podany manager taryf.");
inline const QString SBrakTaryfyDlaDaty = QStringLiteral("Program nie obsługuje taryfy dla wybranej daty");
inline const QString SZakresZaznaczenia = QStringLiteral("Nieprawidłowy zakres zaznaczenia od: %1 do: %2");
inline const QString SZmianaDanychOdrzucona =
    QStringLiteral("Program sterujący odrzucił zmianę danych pozycji (kod błędu: %1).");

// Contract evaluation.
inline const QString SBrakBazyUmow = QStringLiteral("Brak dostępu do bazy danych z danymi umów.");
inline const QString SBrakBazyUmowKod = QStringLiteral("{0FE73C26-4974-465E-9828-921C394DE56D}");
inline const QString SBrakPolaczenia = QStringLiteral("Brak połączenia z bazą danych.");
inline const QString SCzynnikNieznany = QStringLiteral("Nie można rozpoznać typu wartości o identyfikatorze: %1");
inline const QString SRelacjaBezObslugi = QStringLiteral("Brak obsługi dla relacji warunku: %1");
inline const QString SPodstawaUmowa = QStringLiteral("%1 pozycja: %2");

inline const QString SKomunikatWynikiChanged = QStringLiteral("WynikiChanged");
inline const QString SKomunikatUwagiChanged = QStringLiteral("ObliczeniaUwagiChanged");

// Captions of the positions' criteria.
inline const QString SOplataTaryfowa = QStringLiteral("Opłata taryfowa");

// The results and positions windows.
inline const QString SBrakCalcul = QStringLiteral("Własność Calcul nie została zainicjalizowana.");
inline const QString SBrakDMWagony = QStringLiteral("Nie zainicjalizowano własności DMWagony.");
inline const QString SWalutaNieobslugiwana = QStringLiteral("Nieobsługiwany rodzaj waluty: %1.");
inline const QString SKursEuroPodaj = QStringLiteral("Podaj kurs Euro aby uzyskać sumę wyników.");
inline const QString SKursEuroKod = QStringLiteral("{FDB294FB-2D87-448E-A596-9A7D7CB02D83}");
inline const QString SGrupaNieistnieje = QStringLiteral("Nie ma grupy wagonów o numerze %1 (grup na liście: %2).");

} // namespace CalculationTexts
