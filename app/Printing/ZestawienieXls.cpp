/*
 * Hands the titles and typed cells to XlsWorkbook; display texts go unused.
 */
#include "Printing/ZestawienieXls.h"

#include "Printing/PrintingTexts.h"

#include "Report/ReportXls.h"

QByteArray ZestawienieXls(const TGridExportTable &ATabela)
{
    return XlsWorkbook(PrintingTexts::SArkuszPozycje, ATabela.Titles, ATabela.SheetRows);
}
