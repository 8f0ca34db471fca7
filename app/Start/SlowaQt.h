#pragma once

// Qt's own words in the language of the program's texts: Qt's Polish
// translations, and the words of the print and page-setup dialogs those
// leave in English (the names of the papers among them, also as a printer
// names them). Installed at start, removed at the end.
void SlowaQtInstaluj();
void SlowaQtOdinstaluj();
