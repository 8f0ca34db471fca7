#pragma once

#include <QString>

// Messages of the creation of the program's databases.
namespace DatabasesTexts {

inline const QString SBazaIstnieje = QStringLiteral("Plik bazy danych już istnieje: %1");
inline const QString SBrakSkryptu = QStringLiteral("Brak skryptu bazy danych: %1");
inline const QString SNieMoznaUtworzycFolderu = QStringLiteral("Nie można utworzyć folderu bazy danych: %1");
inline const QString SNieMoznaZapisacBazy = QStringLiteral("Nie można zapisać pliku bazy danych: %1");

} // namespace DatabasesTexts
