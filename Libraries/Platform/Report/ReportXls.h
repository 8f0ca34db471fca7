#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One cell of a worksheet: nothing, a text or a number.
struct SheetCell
{
    enum TKind { ckBlank, ckText, ckNumber };
    TKind Kind = ckBlank;
    QString Text;
    double Number = 0;
};

// A sheet of the name as an Excel 97-2003 workbook (.xls): the titles in
// bold in the first row, then the rows; BIFF8 records (numbers as numbers,
// texts in the shared string table) in the "Workbook" stream of an OLE2
// compound file made with libgsf. Raises EReportError for a sheet larger
// than the format's 65536 rows or 256 columns, or when libgsf fails.
QByteArray XlsWorkbook(const QString &sheetName, const QStringList &titles, const QList<QList<SheetCell>> &rows);
