#pragma once

#include "Ui/Grid/PmDBGridEhExport.h"

#include "Report/ReportPdf.h"
#include "Report/ReportPreview.h"

#include <QStringList>

#include <vector>

class PreparedReport;
struct ReportSheet;

// The files a printout is saved to from its preview: the pages (PDF, HTML,
// RTF, ODT, a picture per page) and the spreadsheet of the positions.
enum TWydrukEksport { wePdf, weHtml, weRtf, weOdt, wePng, weBmp, weJpeg, weTiff, weGif, weOds, weXls, weXml, weXlsx, weCsv };

// The save dialog's filters, in the order of TWydrukEksport.
QStringList WydrukEksportFiltry();
// Whether the format is the spreadsheet of the printout's sheet rather
// than the pages.
bool WydrukEksportPozycji(TWydrukEksport AFormat);
// The extensions a file of the format is named with: its own (that of its
// filter), then its other common spellings.
QStringList WydrukEksportRozszerzenia(TWydrukEksport AFormat);
// The PDF's subject and protection.
PdfExportOptions WydrukPdfOpcje();

// The printout's sheet as the spreadsheets take it.
TGridExportTable ZestawieniePozycji(const ReportSheet &AArkusz);

// Writes the file (a file per page for pictures) whole or not at all and
// returns what it wrote; raises with the reason.
QStringList WydrukEksportuj(const PreparedReport &AWydruk, TWydrukEksport AFormat, const QString &APlik);

// Every format for the preview's export and mail.
std::vector<ReportExportFormat> WydrukFormaty();
