#pragma once

#include <QString>

// Texts of the contracts, tariffs and templates windows.
namespace ContractsTexts {

// The tariff choice.
inline const QString SWyborTaryfy = QStringLiteral("Wybór taryfy");
inline const QString SRodzaje = QStringLiteral("Rodzaje:");
inline const QString STaryfy = QStringLiteral("Taryfy:");
inline const QString SRodzajWszystkie = QStringLiteral("Wszystkie");
inline const QString SRodzajCargo = QStringLiteral("PKP Cargo");
inline const QString SRodzajLHS = QStringLiteral("PKP LHS");
inline const QString SObowiazujeOd = QStringLiteral("Obowiązuje od");
inline const QString SObowiazujeDo = QStringLiteral("Obowiązuje do");
inline const QString SOK = QStringLiteral("OK");
inline const QString SOKPodpowiedz = QStringLiteral("Wybór taryfy do obliczeń");
inline const QString SAnuluj = QStringLiteral("Anuluj");
inline const QString SAnulujPodpowiedz = QStringLiteral("Zamknięcie okna");
inline const QString SPomoc = QStringLiteral("Pomoc");
inline const QString SPomocPodpowiedz = QStringLiteral("Wywołanie okna pomocy");

} // namespace ContractsTexts
