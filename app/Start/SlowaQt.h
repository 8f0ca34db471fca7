#pragma once

// Qt's own words in the language of the program's texts: Qt's Polish
// translations, and the names of the papers in the page setup, which those
// leave in English. Installed at start, removed at the end.
void SlowaQtInstaluj();
void SlowaQtOdinstaluj();
