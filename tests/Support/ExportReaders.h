#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Readers of exported files that owe nothing to the program: Debian's tools
// and Python packages (Debian's own Python, which has them). Each records a
// test failure when its reader does not end well.

// The standard output of a program run with the arguments.
QString ReaderOutput(const QString &program, const QStringList &arguments);
// The standard output of a Python 3 script.
QString PythonOutput(const QString &script, const QStringList &arguments = {});

// The text of a PDF (pdftotext -layout), its encryption and permissions as
// "qpdf --show-encryption" lists them, and its information (pdfinfo).
QString PdfTextOf(const QString &fileName);
QString PdfEncryptionOf(const QString &fileName);
QString PdfInfoOf(const QString &fileName);
// The text of an HTML page as Python's HTML parser sees it, one piece a line;
// the style of the outermost <div> and the format and size of every <img>'s
// picture (data URL decoded by Pillow) follow as "div-style: ..." and
// "img: PNG 20x10" lines.
QString HtmlTextOf(const QString &fileName);
// The text of an RTF document's body as unrtf converts it to HTML (unrtf
// leaves page headers and footers out), a paragraph or table row a line.
QString RtfTextOf(const QString &fileName);
// The cells of the tables of an RTF document, row by row, as unrtf converts
// them to HTML.
QList<QStringList> RtfTableOf(const QString &fileName);
// The text of an OpenDocument file's content.xml (zip and XML readers).
QString OdfTextOf(const QString &fileName);
// A picture read by Pillow: "FORMAT WIDTHxHEIGHT" on the first line, then
// its text as tesseract reads it.
QString PictureTextOf(const QString &fileName);
// The name and the rows of the first sheet of an ODS, XLS (xlrd), XLSX
// (openpyxl) or SpreadsheetML file: the first row holds the sheet's name,
// then numbers as doubles, texts as strings, empty cells as empty strings.
// A CSV file (Python's csv) has an empty name and texts only.
QList<QVariantList> SheetRowsOf(const QString &fileName);
// A mail as Python's email module reads it: "from", "to" and "subject"
// decoded, "defects" (the names of the faults it found, a missing closing
// boundary among them), and "parts", each with its "type", "charset",
// "encoding" and "filename", and its decoded "lines" (text) or "base64"
// (other content).
QJsonObject MailOf(const QString &fileName);
