/*
 * Turns a grid's visible columns and records into an export table and writes it as an XLS or XLSX
 * workbook, tab-separated text, HTML, RTF or CSV. GridExportTable walks the dataset once and keeps
 * each cell in two forms: the display text, and a typed spreadsheet cell from DataCell. The text,
 * HTML, RTF and CSV writers use the display texts; the two workbooks use the typed cells.
 * TPmDBGridExport::Execute builds the save dialog's entries from ExportFormatList, maps the chosen
 * 1-based entry back to a format, fixes the extension, asks about overwriting, then builds and
 * writes the table. The dialog and the question are replaceable functions shared by the whole
 * process.
 */
#include "Ui/Grid/PmDBGridEhExport.h"

#include "CoreGui/PmDialogs.h"
#include "Core/PmExcept.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "DbWidgets/DBGridEh.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <array>

// ---------------------------------------------------------------- formats

const TPmDBGridExportFormatInfo &ExportFormatInfo(TPmDBGridExportFormat format)
{
    // Indexed by TPmDBGridExportFormat, so the order must follow the enum: dbexExcel first,
    // dbexExcelXlsx sixth. at() throws std::out_of_range for any value outside 0..5.
    static const std::array<TPmDBGridExportFormatInfo, 6> formats{{
        {QStringLiteral("Pliki Microsoft Excel (*.xls)"), QStringLiteral("*.xls"), QStringLiteral(".xls")},
        {QStringLiteral("Pliki tekstowe (*.txt)"), QStringLiteral("*.txt"), QStringLiteral(".txt")},
        {QStringLiteral("Pliki HTML (*.htm)"), QStringLiteral("*.htm"), QStringLiteral(".htm")},
        {QStringLiteral("Pliki Rich Text Format (*.rtf)"), QStringLiteral("*.rtf"), QStringLiteral(".rtf")},
        {QStringLiteral("Pliki CSV (rozdzielane przecinkami) (*.csv)"), QStringLiteral("*.csv"), QStringLiteral(".csv")},
        {QStringLiteral("Pliki Microsoft Excel 2007 (*.xlsx)"), QStringLiteral("*.xlsx"), QStringLiteral(".xlsx")},
    }};
    return formats.at(format);
}

QList<TPmDBGridExportFormat> ExportFormatList(TPmDBGridExportFormats formats)
{
    QList<TPmDBGridExportFormat> list;
    // Bit n of the set stands for format n, since each flag is 1 << format. Example: Text|Excel
    // (2|1 = 3) gives dbexExcel, dbexText and then dbexExcelXlsx from the step below; an empty set
    // gives an empty list.
    for (TPmDBGridExportFormat format : {dbexExcel, dbexText, dbexHTML, dbexRTF, dbexCVS})
        if (formats.testFlag(TPmDBGridExportFormatFlag(1 << format)))
            list.append(format);
    // Last, so that the entries of the set keep their places.
    if (formats.testFlag(dbexfExcel))
        list.append(dbexExcelXlsx);
    return list;
}

QString ExportFilter(TPmDBGridExportFormats formats)
{
    // The result alternates description and mask, so two formats give four "|"-separated fields;
    // Execute builds its own filters from the descriptions alone.
    QStringList entries;
    for (TPmDBGridExportFormat format : ExportFormatList(formats))
        entries.append(ExportFormatInfo(format).Description + QLatin1Char('|') + ExportFormatInfo(format).Mask);
    return entries.join(QLatin1Char('|'));
}

TPmDBGridExportFormat ExportFormatOfFilterIndex(TPmDBGridExportFormats formats, int filterIndex)
{
    const QList<TPmDBGridExportFormat> list = ExportFormatList(formats);
    // An index of 0, a negative one or one past the list raises the export error instead of
    // picking a format. DialogFileChooser reports 0 for a filter it cannot find.
    if (filterIndex < 1 || filterIndex > list.size())
        throw PmException(PmUiTexts::SExportFileError);
    return list.at(filterIndex - 1);
}

QString ExportFileName(const QString &fileName, TPmDBGridExportFormat format)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Only the last suffix is replaced: "report.old.txt" with dbexCVS becomes "report.old.csv",
    // and "report" becomes "report.csv". The extra 1 also removes the dot.
    const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + ExportFormatInfo(format).Extension;
}

// ---------------------------------------------------------------- cells

TGridExportCell TPmDBGridEhExportAsXLS::DataCell(const TColumnEh &column, const ::Field &field)
{
    // Columns that are not TPmDBGridColumnEh have no export kind and are treated as dekDefault.
    const auto *pmColumn = qobject_cast<const TPmDBGridColumnEh *>(&column);
    const TPmDataExportKind kind = pmColumn ? pmColumn->DataExportKind() : dekDefault;
    static const QHash<TFieldType, QString> dateFormats{{ftDate, QStringLiteral("yyyy-mm-dd")},
                                                       {ftTime, QStringLiteral("hh:nn:ss")},
                                                       {ftDateTime, QStringLiteral("yyyy-mm-dd hh:nn:ss")}};
    // Under the default kind, date, time and date-time fields become texts in a fixed pattern,
    // whatever the column shows; a null value gives an empty cell.
    if (kind == dekDefault && dateFormats.contains(field.DataType())) {
        if (field.IsNull())
            return {};
        return {TGridExportCell::ckText, FormatDateTime(dateFormats.value(field.DataType()), field.AsDateTime())};
    }
    // The display text is taken before the null check, so a null field still exports whatever the
    // column displays for it.
    if (kind == dekDisplayText)
        return {TGridExportCell::ckText, column.DisplayTextOf(field)};
    if (field.IsNull())
        return {};
    // With dekRawData the plain value stands in for the cell text.
    const QString text = kind == dekRawData ? field.AsString() : column.DisplayTextOf(field);
    // With a text handler and no display format, the cell keeps the handler's text instead of
    // becoming a number.
    if (field.OnGetText && field.DisplayFormat().isEmpty())
        return {TGridExportCell::ckText, text};
    // Other numeric fields go out as numbers through AsFloat, so their display formatting does not
    // reach the sheet.
    if (field.IsNumeric())
        return {TGridExportCell::ckNumber, QString(), field.AsFloat()};
    return {TGridExportCell::ckText, text};
}

namespace {

// Pairs each visible column with its on-screen position; stable_sort keeps collection order for
// equal positions.
QList<TColumnEh *> VisibleColumns(TDBGridEh &grid)
{
    QList<std::pair<int, TColumnEh *>> placed;
    TDBGridColumnsEh *columns = grid.Columns();
    for (int index = 0; index < columns->Count(); ++index)
        if (columns->Items(index)->Visible())
            placed.append({grid.VisiblePosition(index), columns->Items(index)});
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TColumnEh *> list;
    for (const auto &entry : placed)
        list.append(entry.second);
    return list;
}

// Each column adds one cell to both row forms, so DisplayRows and SheetRows stay aligned and
// equally long; a column without a field gives an empty text and an empty cell.
void AppendCurrentRow(const QList<TColumnEh *> &columns, TGridExportTable &table)
{
    QStringList display;
    QList<TGridExportCell> sheet;
    for (TColumnEh *column : columns) {
        const ::Field *field = column->GetField();
        display.append(field ? column->DisplayTextOf(*field) : QString());
        sheet.append(field ? TPmDBGridEhExportAsXLS::DataCell(*column, *field) : TGridExportCell{});
    }
    table.DisplayRows.append(display);
    table.SheetRows.append(sheet);
}

} // namespace

TGridExportTable GridExportTable(TDBGridEh &grid, bool selectedOnly)
{
    TGridExportTable table;
    const QList<TColumnEh *> columns = VisibleColumns(grid);
    for (TColumnEh *column : columns)
        table.Titles.append(column->Title().Caption());
    ::DataSet *dataSet = grid.DataLinkActive() ? grid.GetDataSet() : nullptr;
    // Without an active data link the table holds the titles only, and the dataset is never moved.
    if (!dataSet)
        return table;
    // The current record is remembered before any move. The cleanup returns to it while the
    // bookmark is still valid and re-enables controls, also when building a row throws.
    const TBookmark place = dataSet->GetBookmark();
    // Disabled controls stop linked controls from following each record move; the cleanup pairs
    // this with EnableControls.
    dataSet->DisableControls();
    const auto restore = ScopeCleanup([dataSet, &place] {
        if (dataSet->BookmarkValid(place))
            dataSet->GotoBookmark(place);
        dataSet->EnableControls();
    });
    // Selected rows come in the order of the grid's bookmark list, not in dataset order.
    if (selectedOnly) {
        const BookmarkList &selected = grid.SelectedRows();
        for (int index = 0; index < selected.Count(); ++index) {
            dataSet->GotoBookmark(selected.Items(index));
            AppendCurrentRow(columns, table);
        }
        return table;
    }
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        AppendCurrentRow(columns, table);
    return table;
}

// ---------------------------------------------------------------- writers

namespace {

[[noreturn]] void ExportFileFailed()
{
    throw PmException(PmUiTexts::SExportFileError);
}

void SaveWhole(const QString &fileName, const QByteArray &content)
{
    // QSaveFile writes into a temporary file and replaces the target only on commit. A failed
    // open, a short write or a failed commit therefore leaves any existing file as it was and
    // raises the export error.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        ExportFileFailed();
}

const QByteArray Utf8Bom("\xEF\xBB\xBF");

QByteArray DelimitedText(const TGridExportTable &table, QChar separator, const std::function<QString(QString)> &quote)
{
    QStringList lines;
    const auto line = [&](const QStringList &cells) {
        QStringList quoted;
        for (const QString &cell : cells)
            quoted.append(quote(cell));
        lines.append(quoted.join(separator));
    };
    line(table.Titles);
    for (const QStringList &row : table.DisplayRows)
        line(row);
    // The titles form the first line. Lines are joined by CRLF, and the last line also ends with
    // CRLF. Utf8Bom is put before the UTF-8 bytes. Only display texts are used.
    return Utf8Bom + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QString CsvQuoted(QString cell)
{
    // A cell is quoted only when it has a comma, a quote or a line break, and quotes inside are
    // doubled: ab"c becomes "ab""c".
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) && !cell.contains(QLatin1Char('\n'))
        && !cell.contains(QLatin1Char('\r')))
        return cell;
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString TextCell(QString cell)
{
    // A tab or a line break would break the table.
    cell.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString GridExportHtml(const TGridExportTable &table)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    for (const QString &title : table.Titles)
        html += QStringLiteral("<th>%1</th>").arg(title.toHtmlEscaped());
    html += QStringLiteral("</tr>\n");
    for (const QStringList &row : table.DisplayRows) {
        html += QStringLiteral("<tr>");
        for (const QString &cell : row)
            html += QStringLiteral("<td>%1</td>").arg(cell.isEmpty() ? QStringLiteral("&nbsp;") : cell.toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html;
}

namespace {

QString RtfText(const QString &text)
{
    // Beyond ASCII a character is \uN with "?" for readers without Unicode,
    // written as an escape: some readers (unrtf) take the word after a plain
    // "?" for part of the control word and lose it.
    QString escaped;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            escaped += QLatin1Char('\\') + c;
        else if (c.unicode() < 128)
            escaped += c;
        else
            escaped += QStringLiteral("\\u%1\\'3f").arg(qint16(c.unicode()));
    }
    return escaped;
}

QString RtfRow(const QStringList &cells, bool bold)
{
    // \cellx gives each cell's right edge in twips, counted from the row start: three cells end at
    // 2000, 4000 and 6000, so all columns are equally wide whatever their content.
    constexpr int CellWidth = 2000;
    QString row = QStringLiteral("\\trowd\\trgaph60");
    for (int index = 1; index <= cells.size(); ++index)
        row += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1")
                   .arg(index * CellWidth);
    row += QStringLiteral("\n");
    // Bold rows wrap each cell's text in \b ... \b0, so the bold never carries into the next cell.
    for (const QString &cell : cells)
        row += QStringLiteral("\\pard\\intbl%1 %2%3\\cell\n")
                   .arg(bold ? QStringLiteral("\\b") : QString(), RtfText(cell), bold ? QStringLiteral("\\b0") : QString());
    return row + QStringLiteral("\\row\n");
}

QByteArray RtfDocument(const TGridExportTable &table)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\n"
                                 "\\uc1\\f0\\fs20\n");
    rtf += RtfRow(table.Titles, true);
    for (const QStringList &row : table.DisplayRows)
        rtf += RtfRow(row, false);
    rtf += QStringLiteral("}\n");
    return rtf.toLatin1();
}

} // namespace

QByteArray GridExportXlsx(const TGridExportTable &table, const QString &sheetName)
{
    // The library writes a file: it is made in a private folder and taken
    // whole from there.
    QTemporaryDir folder;
    if (!folder.isValid())
        ExportFileFailed();
    // The path goes to the C library in the local 8-bit encoding and is read back in the same
    // encoding; the folder and the file in it are removed when folder leaves scope.
    const QByteArray path = folder.filePath(QStringLiteral("export.xlsx")).toLocal8Bit();
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        ExportFileFailed();
    const QByteArray name = sheetName.toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, name.constData());
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    // The titles fill row 0 in bold, so data row n lands on sheet row n + 1.
    for (int column = 0; column < table.Titles.size(); ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), table.Titles.at(column).toUtf8().constData(), bold);
    for (int row = 0; row < table.SheetRows.size(); ++row) {
        const QList<TGridExportCell> &cells = table.SheetRows.at(row);
        for (int column = 0; column < cells.size(); ++column) {
            const TGridExportCell &cell = cells.at(column);
            const auto sheetRow = lxw_row_t(row + 1);
            // Cells that are neither numbers nor texts are not written and stay blank.
            if (cell.Kind == TGridExportCell::ckNumber)
                worksheet_write_number(sheet, sheetRow, lxw_col_t(column), cell.Number, nullptr);
            else if (cell.Kind == TGridExportCell::ckText)
                worksheet_write_string(sheet, sheetRow, lxw_col_t(column), cell.Text.toUtf8().constData(), nullptr);
        }
    }
    // workbook_close is what writes the file to disk; any error it returns raises the export
    // error.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        ExportFileFailed();
    QFile written(QString::fromLocal8Bit(path));
    if (!written.open(QIODevice::ReadOnly))
        ExportFileFailed();
    return written.readAll();
}

QByteArray TPmDBGridEhExportAsXLS::Workbook(const TGridExportTable &table)
{
    // An EReportError from XlsWorkbook, for a table too large for the format, propagates
    // unchanged.
    return XlsWorkbook(PmUiTexts::SExportSheetName, table.Titles, table.SheetRows);
}

void WriteGridExport(const TGridExportTable &table, TPmDBGridExportFormat format, const QString &fileName)
{
    // Every format goes through SaveWhole, so each one either replaces the file whole or raises.
    // Text uses tabs with TextCell, and CSV uses commas with CsvQuoted.
    switch (format) {
    case dbexExcel: SaveWhole(fileName, TPmDBGridEhExportAsXLS::Workbook(table)); break;
    case dbexExcelXlsx: SaveWhole(fileName, GridExportXlsx(table, PmUiTexts::SExportSheetName)); break;
    case dbexText: SaveWhole(fileName, DelimitedText(table, QLatin1Char('\t'), TextCell)); break;
    case dbexHTML: SaveWhole(fileName, GridExportHtml(table).toUtf8()); break;
    case dbexRTF: SaveWhole(fileName, RtfDocument(table)); break;
    case dbexCVS: SaveWhole(fileName, DelimitedText(table, QLatin1Char(','), CsvQuoted)); break;
    }
}

// ---------------------------------------------------------------- TPmDBGridExport

namespace {

// filterIndex is 1-based both ways. An out-of-range starting index makes value() return an empty
// filter name. A selected filter that is not in the list comes back as 0, which
// ExportFormatOfFilterIndex rejects.
bool DialogFileChooser(const QString &title, const QStringList &filters, QString &fileName, int &filterIndex)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The question comes after the extension is settled.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(filterIndex - 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool OverwriteAsked(const QString &fileName)
{
    return MessageDlg(PmUiTexts::SExportOverwrite.arg(QDir::toNativeSeparators(fileName)), mtConfirmation,
                      QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

TExportFileChooser &FileChooser()
{
    // Function-local statics hold the current chooser and question, so SetFileChooser and
    // SetOverwriteQuestion change them for every export in the process.
    static TExportFileChooser chooser = DialogFileChooser;
    return chooser;
}

TExportOverwriteQuestion &OverwriteQuestion()
{
    static TExportOverwriteQuestion question = OverwriteAsked;
    return question;
}

} // namespace

void TPmDBGridExport::SetFileChooser(TExportFileChooser chooser)
{
    // An empty function puts the file dialog back.
    FileChooser() = chooser ? std::move(chooser) : TExportFileChooser(DialogFileChooser);
}

void TPmDBGridExport::SetOverwriteQuestion(TExportOverwriteQuestion question)
{
    OverwriteQuestion() = question ? std::move(question) : TExportOverwriteQuestion(OverwriteAsked);
}

TPmDBGridExport::TPmDBGridExport(QObject *owner) : TComponent(owner), m_title(PmUiTexts::SExportTitle)
{
}

TDBGridEh *TPmDBGridExport::DBGridEh() const
{
    return qobject_cast<TDBGridEh *>(m_grid.data());
}

void TPmDBGridExport::SetDBGridEh(TDBGridEh *grid)
{
    m_grid = grid;
}

bool TPmDBGridExport::Execute()
{
    // Only the descriptions are passed; QFileDialog takes each mask from the parentheses in the
    // description, such as "(*.csv)".
    QStringList filters;
    for (TPmDBGridExportFormat format : ExportFormatList(m_exportFormats))
        filters.append(ExportFormatInfo(format).Description);
    QString chosenName;
    int filterIndex = 1;
    if (!FileChooser()(m_title, filters, chosenName, filterIndex))
        return false;
    const TPmDBGridExportFormat format = ExportFormatOfFilterIndex(m_exportFormats, filterIndex);
    const QString fileName = ExportFileName(chosenName, format);
    // The extension is fixed before this check, so the file asked about is the one written.
    // Declining returns true with nothing written, because the dialog itself was confirmed.
    if (QFileInfo::exists(fileName) && !OverwriteQuestion()(fileName))
        return true;
    TDBGridEh *grid = DBGridEh();
    // Without a grid, an empty table with no titles is written.
    const TGridExportTable table = grid ? GridExportTable(*grid, m_selectedOnly) : TGridExportTable{};
    WriteGridExport(table, format, fileName);
    return true;
}

// ---------------------------------------------------------------- TPmDBGridEhExportOptions

TPmDBGridEhExportOptions::TPmDBGridEhExportOptions(QObject *owner) : m_owner(owner), m_title(PmUiTexts::SExportTitle)
{
}

// The title is stored only when it differs from the default export title.
bool TPmDBGridEhExportOptions::TitleStored() const
{
    return m_title != PmUiTexts::SExportTitle;
}

void TPmDBGridEhExportOptions::AssignTo(TPersistent *dest) const
{
    // Only the three settings are copied, never the owner; other targets go to the base class.
    auto *options = qobject_cast<TPmDBGridEhExportOptions *>(dest);
    if (!options) {
        TPersistent::AssignTo(dest);
        return;
    }
    options->m_exportFormats = m_exportFormats;
    options->m_selectedOnly = m_selectedOnly;
    options->m_title = m_title;
}
