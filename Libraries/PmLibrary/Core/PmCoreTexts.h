#pragma once

#include <QString>

// Messages of the in-house core library.
namespace PmCoreTexts {

inline const QString SWagonFormatNotSupported = QStringLiteral("Funkcja nie obsługuje formatu wagonu oznaczonego symbolem: %1");

} // namespace PmCoreTexts
