#pragma once

#include <QStringList>

class PreparedReport;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// The ways a prepared report leaves the program. Files are written whole or
// not at all; a file that cannot be written raises EReportError.
namespace ReportOutput {

void ExportPdf(const PreparedReport &report, const QString &fileName, const QString &title = QString());
// The flowing text without the page header and footer.
void ExportHtml(const PreparedReport &report, const QString &fileName);
void ExportOdt(const PreparedReport &report, const QString &fileName);
// One picture per page: "name.png" gives "name-1.png", "name-2.png" ...;
// returns the files written.
QStringList ExportPng(const PreparedReport &report, const QString &fileName, int dpi = 150);

void Print(const PreparedReport &report, QPrinter &printer);
// A preview window over the printer: its pages are painted on demand and
// its print button prints them.
QPrintPreviewDialog *CreatePreview(const PreparedReport &report, QPrinter &printer, QWidget *parent = nullptr);
// Shows the preview modally.
void Preview(const PreparedReport &report, QWidget *parent = nullptr);

} // namespace ReportOutput
