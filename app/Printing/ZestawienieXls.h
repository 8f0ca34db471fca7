#pragma once

#include "Ui/Grid/PmDBGridEhExport.h"

#include <QByteArray>

// The positions' spreadsheet as an Excel 97-2003 workbook (.xls): BIFF8
// records (titles in bold, numbers as numbers, texts in the shared string
// table) in the "Workbook" stream of an OLE2 compound file made with libgsf.
// Raises PmException for a table larger than the format's 65536 rows or 256
// columns, or when libgsf fails.
QByteArray ZestawienieXls(const TGridExportTable &ATabela);
