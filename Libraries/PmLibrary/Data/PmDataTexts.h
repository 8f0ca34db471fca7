#pragma once

#include <QString>

// Texts of the data-access library, in the Polish the program shows.
namespace PmDataTexts {

inline const QString SNoKeyFieldNames = QStringLiteral("Brak nazw pól z kluczami");

} // namespace PmDataTexts
