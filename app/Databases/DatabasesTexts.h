#pragma once

#include <QString>

// Messages and names of the program's databases and their modules.
namespace DatabasesTexts {

inline const QString SBazaIstnieje = QStringLiteral("Plik bazy danych już istnieje: %1");
inline const QString SBrakSkryptu = QStringLiteral("Brak skryptu bazy danych: %1");
inline const QString SNieMoznaUtworzycFolderu = QStringLiteral("Nie można utworzyć folderu bazy danych: %1");
inline const QString SNieMoznaZapisacBazy = QStringLiteral("Nie można zapisać pliku bazy danych: %1");

// The database modules.
inline const QString SAktywnePolaczenie = QStringLiteral("Istnieje aktywne połączenie z bazą danych.");
inline const QString SBrakMiejsca = QStringLiteral("Brak miejsca na dysku w folderze %1.");
// The password the databases are delivered with, unless the settings name another.
inline const QString SHasloDomyslne = QStringLiteral("pondquilt");

} // namespace DatabasesTexts
