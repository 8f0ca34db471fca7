#pragma once

#include "Ui/Grid/PmDBGridEhExport.h"

#include <QByteArray>

// The positions' spreadsheet as an OpenDocument spreadsheet (.ods): titles
// in a bold first row, then a row per position with numbers as numbers; a
// zip of the XML parts made with libzip. Raises PmException when libzip
// fails.
QByteArray ZestawienieOds(const TGridExportTable &ATabela);
