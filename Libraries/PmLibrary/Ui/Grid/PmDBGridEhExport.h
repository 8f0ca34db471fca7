#pragma once

#include "Data/PmDaneKryteriow.h"
#include "Report/ReportXls.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

class TColumnEh;
class TDBGridEh;
class Field;

namespace PmDBGridExportEnums {
Q_NAMESPACE
// The five formats a grid offers, and the Excel 2007 workbook, which the
// save dialog offers last whenever it offers Excel.
enum TPmDBGridExportFormat { dbexExcel, dbexText, dbexHTML, dbexRTF, dbexCVS, dbexExcelXlsx };
Q_ENUM_NS(TPmDBGridExportFormat)
enum TPmDBGridExportFormatFlag {
    dbexfExcel = 1 << dbexExcel,
    dbexfText = 1 << dbexText,
    dbexfHTML = 1 << dbexHTML,
    dbexfRTF = 1 << dbexRTF,
    dbexfCVS = 1 << dbexCVS
};
Q_DECLARE_FLAGS(TPmDBGridExportFormats, TPmDBGridExportFormatFlag)
Q_FLAG_NS(TPmDBGridExportFormats)
} // namespace PmDBGridExportEnums
Q_DECLARE_OPERATORS_FOR_FLAGS(PmDBGridExportEnums::TPmDBGridExportFormats)
using namespace PmDBGridExportEnums;

inline constexpr TPmDBGridExportFormats AllExportFormats = TPmDBGridExportFormats(31);

// One format's entry in the save dialog and the extension of its files.
struct TPmDBGridExportFormatInfo
{
    QString Description;
    QString Mask;
    QString Extension;
};
const TPmDBGridExportFormatInfo &ExportFormatInfo(TPmDBGridExportFormat format);
// The entries of the save dialog: the formats of the set, in format order,
// then the Excel 2007 workbook when the set has Excel.
QList<TPmDBGridExportFormat> ExportFormatList(TPmDBGridExportFormats formats);
// "description|mask" of each entry, joined by "|".
QString ExportFilter(TPmDBGridExportFormats formats);
// The format of the n-th (1-based) filter entry.
TPmDBGridExportFormat ExportFormatOfFilterIndex(TPmDBGridExportFormats formats, int filterIndex);
// The file name with its extension replaced by the format's.
QString ExportFileName(const QString &fileName, TPmDBGridExportFormat format);

// One cell of an export: a text, a number or nothing.
using TGridExportCell = SheetCell;

// What is exported: the titles of the visible columns in their order and
// the rows (all, or the selected ones), each cell both as the grid shows it
// and typed as the spreadsheet takes it.
struct TGridExportTable
{
    QStringList Titles;
    QList<QStringList> DisplayRows;
    QList<QList<TGridExportCell>> SheetRows;
};
TGridExportTable GridExportTable(TDBGridEh &grid, bool selectedOnly);

// The grid's Excel writer: the program's rule for a spreadsheet cell and
// the Excel 97-2003 workbook.
class TPmDBGridEhExportAsXLS
{
public:
    // The cell of a column with a field (the current record's value): dates
    // and times as texts in ISO form, display texts or handler texts as
    // texts, numbers as numbers.
    static TGridExportCell DataCell(const TColumnEh &column, const ::Field &field);
    // The table on the sheet "Arkusz1"; EReportError when it does not fit.
    static QByteArray Workbook(const TGridExportTable &table);
};

// The table as an HTML document (UTF-8), for files and printouts.
QString GridExportHtml(const TGridExportTable &table);

// The table as an Office Open XML workbook (.xlsx) of one named sheet.
QByteArray GridExportXlsx(const TGridExportTable &table, const QString &sheetName);

// Writes the table as a file of the format, whole or not at all; a file
// that cannot be made raises PmException with the export error text, a
// table too large for the format EReportError saying so.
void WriteGridExport(const TGridExportTable &table, TPmDBGridExportFormat format, const QString &fileName);

// Asks for the file: the dialog's title, its name filters and the filter
// chosen (1-based) as it opens; false when cancelled.
using TExportFileChooser =
    std::function<bool(const QString &title, const QStringList &filters, QString &fileName, int &filterIndex)>;
// Whether an existing file may be replaced.
using TExportOverwriteQuestion = std::function<bool(const QString &fileName)>;

// Exports a grid to a file chosen in a save dialog.
class TPmDBGridExport : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TDBGridEh *DBGridEh READ DBGridEh WRITE SetDBGridEh)
    Q_PROPERTY(PmDBGridExportEnums::TPmDBGridExportFormats ExportFormats READ ExportFormats WRITE SetExportFormats)
    PM_DEFAULT(ExportFormats, "31")
    Q_PROPERTY(bool SelectedOnly READ SelectedOnly WRITE SetSelectedOnly)
    PM_DEFAULT(SelectedOnly, "False")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)

public:
    Q_INVOKABLE explicit TPmDBGridExport(QObject *owner = nullptr);

    TDBGridEh *DBGridEh() const;
    void SetDBGridEh(TDBGridEh *grid);
    TPmDBGridExportFormats ExportFormats() const { return m_exportFormats; }
    void SetExportFormats(TPmDBGridExportFormats formats) { m_exportFormats = formats; }
    bool SelectedOnly() const { return m_selectedOnly; }
    void SetSelectedOnly(bool value) { m_selectedOnly = value; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    // Asks for the file and writes it; whether the user confirmed the dialog.
    bool Execute();

    // The save dialog and the overwrite question (tests put their own in).
    static void SetFileChooser(TExportFileChooser chooser);
    static void SetOverwriteQuestion(TExportOverwriteQuestion question);

private:
    QPointer<QObject> m_grid;
    TPmDBGridExportFormats m_exportFormats = AllExportFormats;
    bool m_selectedOnly = false;
    QString m_title;
};

// The export settings of the grid's export action.
class TPmDBGridEhExportOptions : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(PmDBGridExportEnums::TPmDBGridExportFormats ExportFormats READ ExportFormats WRITE SetExportFormats)
    PM_DEFAULT(ExportFormats, "31")
    Q_PROPERTY(bool SelectedOnly READ SelectedOnly WRITE SetSelectedOnly)
    PM_DEFAULT(SelectedOnly, "False")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    PM_STORED(Title, TitleStored)

public:
    Q_INVOKABLE explicit TPmDBGridEhExportOptions(QObject *owner = nullptr);

    TPmDBGridExportFormats ExportFormats() const { return m_exportFormats; }
    void SetExportFormats(TPmDBGridExportFormats formats) { m_exportFormats = formats; }
    bool SelectedOnly() const { return m_selectedOnly; }
    void SetSelectedOnly(bool value) { m_selectedOnly = value; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    Q_INVOKABLE bool TitleStored() const;
    QObject *GetOwner() const override { return m_owner; }

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QObject *m_owner;
    TPmDBGridExportFormats m_exportFormats = AllExportFormats;
    bool m_selectedOnly = false;
    QString m_title;
};
