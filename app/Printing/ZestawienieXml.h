#pragma once

#include "Ui/Grid/PmDBGridEhExport.h"

#include <QByteArray>

// The positions' spreadsheet as an Excel 2003 XML spreadsheet
// (SpreadsheetML): one worksheet, titles in bold, numbers as numbers. Excel
// and LibreOffice open it as a workbook and any XML reader reads it.
QByteArray ZestawienieXml(const TGridExportTable &ATabela);
