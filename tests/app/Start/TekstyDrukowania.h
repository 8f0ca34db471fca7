#pragma once

#include <QSet>
#include <QStringList>

// What a user reads in the print and page-setup dialogs, as the preview
// opens them: the page setup, the print dialog, its printer's properties
// and its message on a file it cannot print into. Titles, labels, buttons,
// group and tab titles, list items, a spin box's words and tips.
QStringList TekstyDrukowania();

// The words of the texts, in lower case: letters only, two or more, and
// not in capitals ("ANSI", "JIS", "PDF" are names of standards, not
// English).
QSet<QString> SlowaTekstow(const QStringList &ATeksty);
