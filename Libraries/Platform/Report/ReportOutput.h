#pragma once

#include "Report/ReportPdf.h"

#include <QStringList>

class PreparedReport;
class QPrinter;

// The ways a prepared report leaves the program. Files are written whole or
// not at all; a file that cannot be written raises EReportError saying why.
namespace ReportOutput {

// The picture formats of the pages, one file per page.
enum class PictureFormat { Png, Bmp, Jpeg, Tiff, Gif };

// Writes the bytes as the file, whole or not at all.
void WriteFile(const QString &fileName, const QByteArray &bytes);

void ExportPdf(const PreparedReport &report, const QString &fileName, const PdfExportOptions &options = {});
// The flowing text without the page header and footer, as wide as on the
// page, its pictures put in as PNG.
void ExportHtml(const PreparedReport &report, const QString &fileName);
// Laid out as the pages (see RtfDocument).
void ExportRtf(const PreparedReport &report, const QString &fileName);
void ExportOdt(const PreparedReport &report, const QString &fileName);
// One picture per page: "name.png" gives "name-1.png", "name-2.png" ...;
// returns the files written. Either every page is written or none.
QStringList ExportPictures(const PreparedReport &report, const QString &fileName, PictureFormat format, int dpi = 150);

void Print(const PreparedReport &report, QPrinter &printer);

} // namespace ReportOutput
