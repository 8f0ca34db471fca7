#pragma once

#include <QString>

// The program's folder (the executable's, unless tests set another) and a
// file under it: each name is found regardless of letter case, as data and
// settings name files in any case; a name that is not there is kept as written.
QString FolderProgramu();
QString PlikProgramu(const QString &ANazwa);
