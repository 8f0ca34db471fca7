#pragma once

#include "Ui/Grid/PmDBGridEhExport.h"

#include <QByteArray>

// The positions' spreadsheet as an Excel 97-2003 workbook (.xls), on the
// sheet "Pozycje". Raises EReportError for a table larger than the format's
// 65536 rows or 256 columns.
QByteArray ZestawienieXls(const TGridExportTable &ATabela);
