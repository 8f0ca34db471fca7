/*
 * Tests the grid export by loading an in-memory table of three rows into a grid, writing it out in
 * every export format and reading each file back for comparison with the text the grid shows. Text
 * and CSV files are read by a small delimited reader and HTML by Qt's rich-text parser. RTF and
 * the sheet rows come from ExportReaders, and the xlsx cells come from a python3 openpyxl
 * subprocess. ChooserScope replaces the file dialog with a lambda that returns a fixed name and
 * filter index, and it clears the static dialog and overwrite hooks when it goes out of scope.
 * Other tests cover filter strings, overwriting, error text, the export action, the bookmark
 * adapter, date-edit helpers and the grid menu.
 */
#include "GridTestTable.h"

#include "ExportReaders.h"

#include "Core/PmExcept.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhActions.h"
#include "Ui/Grid/PmDBGridEhExport.h"
#include "Ui/PmUiTexts.h"

#include "DbWidgets/DbDateEdit.h"
#include "DbWidgets/DbEdit.h"
#include "Rtl/FormatUtils.h"

#include <QDir>
#include <QMenu>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Nr, Nazwa (with a comma, quotes and Polish letters), Kwota with a
// display format, Data (a date, empty in the second row) and Kod, whose
// text a handler supplies.
struct ExportGrid
{
    // Fields must be defined before CreateDataSet, and the display format and text handler are set
    // on the created fields afterwards. With ",0.00", the amount 1234.5 shows as "1 234,50"
    // (no-break space, decimal comma), as DisplayRows expects.
    ExportGrid()
    {
        table.GetFieldDefs().Add(QStringLiteral("Nr"), ftInteger);
        table.GetFieldDefs().Add(QStringLiteral("Nazwa"), ftString, 40);
        table.GetFieldDefs().Add(QStringLiteral("Kwota"), ftCurrency);
        table.GetFieldDefs().Add(QStringLiteral("Data"), ftDate);
        table.GetFieldDefs().Add(QStringLiteral("Kod"), ftInteger);
        table.CreateDataSet();
        table.FieldByName(QStringLiteral("Kwota"))->SetDisplayFormat(QStringLiteral(",0.00"));
        // Kod stores 7, 8 and 9 but shows "K-7" and so on, so every export, including both
        // workbooks, writes it as text rather than as a number.
        table.FieldByName(QStringLiteral("Kod"))->OnGetText = [](Field &field, QString &text, bool) {
            text = QStringLiteral("K-%1").arg(field.AsInteger());
        };
        AddRow(1, QStringLiteral("Węgiel, \"kamienny\""), 1234.5, TDateTime::Encode(2020, 1, 31), 7);
        // The nullopt leaves Data null in the second row. That becomes an empty cell in text, CSV,
        // HTML and RTF, "" in the xls sheet and a blank cell in the xlsx one.
        AddRow(2, QStringLiteral("Żwir"), 2.25, std::nullopt, 8);
        AddRow(3, QStringLiteral("Łupek"), 0, TDateTime::Encode(2021, 12, 1), 9);
        // Moves the cursor back to record 1 after the appends; the export test checks that RecNo
        // is still 1 afterwards.
        table.First();
        source.SetDataSet(&table);
        grid.resize(600, 300);
        // Columns follow the order of Titles, and every expected row depends on that order.
        for (const char *name : {"Nr", "Nazwa", "Kwota", "Data", "Kod"}) {
            TPmDBGridColumnEh *column = grid.Columns()->Add();
            column->SetFieldName(QString::fromLatin1(name));
        }
        grid.SetDataSource(&source);
        grid.show();
    }

    // Append opens a record and Post stores it. When no date is given, Data is never set and stays
    // null.
    void AddRow(int nr, const QString &name, double amount, std::optional<TDateTime> date, int code)
    {
        table.Append();
        table.FieldByName(QStringLiteral("Nr"))->SetAsInteger(nr);
        table.FieldByName(QStringLiteral("Nazwa"))->SetAsString(name);
        table.FieldByName(QStringLiteral("Kwota"))->SetAsCurrency(Currency::FromDouble(amount));
        if (date)
            table.FieldByName(QStringLiteral("Data"))->SetAsDateTime(*date);
        table.FieldByName(QStringLiteral("Kod"))->SetAsInteger(code);
        table.Post();
    }

    MemTable table;
    DataSource source;
    TPmDBGridEh grid;
};

const QStringList Titles{"Nr", "Nazwa", "Kwota", "Data", "Kod"};
// The thousands separator is a no-break space.
const QList<QStringList> DisplayRows{
    {"1", "Węgiel, \"kamienny\"", QStringLiteral("1\u00A0234,50"), "2020-01-31", "K-7"},
    {"2", "Żwir", "2,25", "", "K-8"},
    {"3", "Łupek", "0,00", "2021-12-01", "K-9"},
};

// Strips a UTF-8 byte order mark so comparisons hold whether or not the writer emits one. A file
// that fails to open is reported as a test failure, and the function returns an empty string.
QString ReadUtf8(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

// Walks the text one character at a time. A separator closes the cell; a newline closes the cell
// and starts a new row; a carriage return is dropped, so CRLF and LF both work. For example,
// a,"b,""c""" followed by CRLF yields one row: a and b,"c".
QList<QStringList> ReadDelimited(const QString &fileName, QChar separator)
{
    // A small RFC 4180 reader (quoted cells may hold separators and quotes);
    // tab-separated text has no quoting.
    const bool quoting = separator == QLatin1Char(',');
    const QString text = ReadUtf8(fileName);
    QList<QStringList> rows{{}};
    QString cell;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside a quoted cell, a doubled quote is one literal quote, and a single quote ends
            // the quoting.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                cell += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                cell += c;
        } else if (quoting && c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            rows.last().append(cell), cell.clear();
        } else if (c == QLatin1Char('\n')) {
            rows.last().append(cell), cell.clear();
            rows.append(QStringList());
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    // Drops the empty row that the last newline opened. Only lines that end with a newline are
    // kept; any text after the last newline is lost.
    rows.removeLast();
    return rows;
}

// Parses the HTML into a QTextDocument and takes the first table among the root frame's child
// frames. It reads the first block of each cell. When there is no table, the failure is reported
// and an empty list is returned.
QList<QStringList> ReadHtml(const QString &fileName)
{
    QTextDocument document;
    document.setHtml(ReadUtf8(fileName));
    QTextTable *table = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    EXPECT_NE(table, nullptr);
    QList<QStringList> rows;
    for (int row = 0; table && row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            const QString text = cell.firstCursorPosition().block().text();
            // An empty cell holds a no-break space.
            cells.append(text == QString(QChar(0xA0)) ? QString() : text);
        }
        rows.append(cells);
    }
    return rows;
}

// The cells of the first sheet as openpyxl reads them: [value, type] with
// type "s" (text), "n" (number) or "blank".
QJsonArray ReadXlsx(const QString &fileName)
{
    // Runs a Python script with the file as argv[1] and parses the JSON it prints. It waits up to
    // 60 seconds, and a nonzero exit shows stderr. If the run fails, the empty output parses to an
    // empty array.
    QProcess python;
    // The reader is Debian's python3-openpyxl.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import json, sys, openpyxl\n"
                                                       "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                       "rows = [[[c.value, 'blank' if c.value is None else c.data_type]"
                                                       " for c in row] for row in sheet.iter_rows()]\n"
                                                       "print(json.dumps(rows))\n"),
                  fileName});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Prepends the header row, which the exporters write before the data.
QList<QStringList> WithTitles(const QList<QStringList> &rows)
{
    return QList<QStringList>{Titles} + rows;
}

// The export dialog answers with the name and filter entry given.
struct ChooserScope
{
    // The hook records the dialog title and filter list the exporter offered and answers as if the
    // user chose fileName and filterIndex and pressed OK. It captures this, so the scope must
    // outlive every Execute that uses it.
    ChooserScope(const QString &fileName, int filterIndex)
    {
        TPmDBGridExport::SetFileChooser([this, fileName, filterIndex](const QString &title, const QStringList &list,
                                                                      QString &name, int &index) {
            askedTitle = title;
            filters = list;
            name = fileName;
            index = filterIndex;
            return true;
        });
    }
    // Resets both static hooks, including an overwrite question a test set itself. Otherwise a
    // later test could call a lambda that captures the locals of a finished test.
    ~ChooserScope()
    {
        TPmDBGridExport::SetFileChooser(nullptr);
        TPmDBGridExport::SetOverwriteQuestion(nullptr);
    }

    QString askedTitle;
    QStringList filters;
};

} // namespace

// Filters are "description|pattern" pairs joined by "|", and indexes start at 1. With CSV and text
// chosen, text is listed first, so index 2 is CSV. With all formats, index 1 is xls, 5 is CSV and
// 6 is xlsx. ExportFileName replaces an existing extension or appends one.
TEST(PmDBGridExport, TheFilterListsTheChosenFormatsInOrder)
{
    EXPECT_EQ(ExportFilter(TPmDBGridExportFormats(dbexfCVS) | dbexfText),
              QStringLiteral("Pliki tekstowe (*.txt)|*.txt|Pliki CSV (rozdzielane przecinkami) (*.csv)|*.csv"));
    EXPECT_EQ(ExportFormatOfFilterIndex(TPmDBGridExportFormats(dbexfCVS) | dbexfText, 2), dbexCVS);
    EXPECT_EQ(ExportFormatOfFilterIndex(AllExportFormats, 1), dbexExcel);
    EXPECT_EQ(ExportFormatOfFilterIndex(AllExportFormats, 5), dbexCVS);
    EXPECT_EQ(ExportFormatOfFilterIndex(AllExportFormats, 6), dbexExcelXlsx) << "the 2007 workbook comes last";
    EXPECT_EQ(ExportFilter(TPmDBGridExportFormats(dbexfExcel)),
              QStringLiteral("Pliki Microsoft Excel (*.xls)|*.xls|Pliki Microsoft Excel 2007 (*.xlsx)|*.xlsx"));
    EXPECT_EQ(ExportFileName(QStringLiteral("/tmp/dane.txt"), dbexExcel), QStringLiteral("/tmp/dane.xls"));
    EXPECT_EQ(ExportFileName(QStringLiteral("/tmp/dane"), dbexHTML), QStringLiteral("/tmp/dane.htm"));
}

// Every format is written from the same table snapshot. Each reader must return the header plus
// DisplayRows, so all four files hold the display text.
TEST(PmDBGridExport, TextCsvHtmlAndRtfReadBackAsTheGridShowsThem)
{
    ExportGrid g;
    QTemporaryDir folder;
    const TGridExportTable table = GridExportTable(g.grid, false);
    struct Case
    {
        TPmDBGridExportFormat format;
        std::function<QList<QStringList>(const QString &)> read;
    };
    const QList<Case> cases{
        {dbexText, [](const QString &name) { return ReadDelimited(name, QLatin1Char('\t')); }},
        {dbexCVS, [](const QString &name) { return ReadDelimited(name, QLatin1Char(',')); }},
        {dbexHTML, ReadHtml},
        {dbexRTF, RtfTableOf},
    };
    for (const Case &c : cases) {
        // The file name takes the extension of its format, such as dane.csv.
        const QString fileName = folder.filePath(QStringLiteral("dane") + ExportFormatInfo(c.format).Extension);
        WriteGridExport(table, c.format, fileName);
        EXPECT_EQ(c.read(fileName), WithTitles(DisplayRows)) << fileName.toStdString();
    }
    EXPECT_EQ(g.table.RecNo(), 1) << "the cursor is back where it was";
}

// A date the grid shows in words is still written as its date.
void ShowLastDateInWords(ExportGrid &g)
{
    g.table.FieldByName(QStringLiteral("Data"))->OnGetText = [](Field &field, QString &text, bool) {
        text = field.AsDateTime() == TDateTime::Encode(2021, 12, 1) ? QStringLiteral("odwołania")
                                                                   : FormatDateTime(QStringLiteral("yyyy-mm-dd"),
                                                                                    field.AsDateTime());
    };
}

// The Excel entry writes an Excel 97-2003 workbook, the last entry an
// Excel 2007 one; both hold numbers as numbers and dates as texts.
TEST(PmDBGridExport, TheExcelEntriesWriteWorkbooksWithDatesAsTexts)
{
    ExportGrid g;
    ShowLastDateInWords(g);
    QTemporaryDir folder;
    TPmDBGridExport exporter;
    exporter.SetDBGridEh(&g.grid);
    // Each call opens a new chooser that offers dane.txt. The exporter swaps in the chosen
    // format's extension, so the files become dane.xls and dane.xlsx. The call returns the filter
    // list it was offered.
    const auto exportThrough = [&](int filterIndex) {
        ChooserScope chooser(folder.filePath(QStringLiteral("dane.txt")), filterIndex);
        EXPECT_TRUE(exporter.Execute());
        EXPECT_EQ(chooser.askedTitle, QStringLiteral("Eksportuj tabelę do pliku..."));
        return chooser.filters;
    };

    const QStringList filters = exportThrough(1);
    // With the default formats, six entries are offered, and index 1 writes only dane.xls.
    EXPECT_EQ(filters.size(), 6);
    EXPECT_EQ(filters.first(), QStringLiteral("Pliki Microsoft Excel (*.xls)"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("dane.xlsx"))));
    // xlrd reads only the Excel 97-2003 format; empty cells come as "".
    const QList<QVariantList> expected{
        {"Arkusz1"},
        {"Nr", "Nazwa", "Kwota", "Data", "Kod"},
        {1.0, QStringLiteral("Węgiel, \"kamienny\""), 1234.5, "2020-01-31", "K-7"},
        {2.0, QStringLiteral("Żwir"), 2.25, "", "K-8"},
        {3.0, QStringLiteral("Łupek"), 0.0, "2021-12-01", "K-9"},
    };
    // SheetRowsOf returns the sheet name first, then the rows. Nr and Kwota come back as doubles,
    // while Data and Kod stay texts.
    EXPECT_EQ(SheetRowsOf(folder.filePath(QStringLiteral("dane.xls"))), expected);

    // Index 6 writes the xlsx file. Its header cells are strings, numbers have type "n", and the
    // missing date is a null blank.
    exportThrough(6);
    const QJsonArray rows = ReadXlsx(folder.filePath(QStringLiteral("dane.xlsx")));
    const QString expectedXlsx = QStringLiteral(
        R"([[["Nr","s"],["Nazwa","s"],["Kwota","s"],["Data","s"],["Kod","s"]],)"
        R"([[1,"n"],["Węgiel, \"kamienny\"","s"],[1234.5,"n"],["2020-01-31","s"],["K-7","s"]],)"
        R"([[2,"n"],["Żwir","s"],[2.25,"n"],[null,"blank"],["K-8","s"]],)"
        R"([[3,"n"],["Łupek","s"],[0,"n"],["2021-12-01","s"],["K-9","s"]]])");
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)), expectedXlsx);
    // Only the first entry, the sheet name, is compared for the xlsx file.
    EXPECT_EQ(SheetRowsOf(folder.filePath(QStringLiteral("dane.xlsx"))).value(0), expected.first());
}

// With text listed before CSV, index 2 picks CSV, so the offered dane.txt becomes dane.csv and no
// .txt file is written.
TEST(PmDBGridExport, TheSecondOfTwoFormatsWritesACsvFile)
{
    ExportGrid g;
    QTemporaryDir folder;
    ChooserScope chooser(folder.filePath(QStringLiteral("dane.txt")), 2);
    TPmDBGridExport exporter;
    exporter.SetDBGridEh(&g.grid);
    exporter.SetExportFormats(TPmDBGridExportFormats(dbexfText) | dbexfCVS);
    ASSERT_TRUE(exporter.Execute());
    EXPECT_EQ(chooser.filters.size(), 2);
    EXPECT_EQ(ReadDelimited(folder.filePath(QStringLiteral("dane.csv")), QLatin1Char(',')), WithTitles(DisplayRows));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("dane.txt"))));
}

// Index 5 is CSV. The first Execute is refused, so the old content "stary" stays. After agree
// becomes true, the second Execute replaces it. Both times the question receives the full path.
TEST(PmDBGridExport, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    ExportGrid g;
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("dane.csv"));
    QFile old(fileName);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stary");
    old.close();
    ChooserScope chooser(fileName, 5);
    TPmDBGridExport exporter;
    exporter.SetDBGridEh(&g.grid);
    QString asked;
    bool agree = false;
    TPmDBGridExport::SetOverwriteQuestion([&](const QString &name) {
        asked = name;
        return agree;
    });
    exporter.Execute();
    EXPECT_EQ(asked, fileName);
    EXPECT_EQ(ReadUtf8(fileName), QStringLiteral("stary"));
    agree = true;
    exporter.Execute();
    EXPECT_EQ(ReadDelimited(fileName, QLatin1Char(',')), WithTitles(DisplayRows));
}

// The subfolder brak is never created, so the file cannot be opened. Execute then throws a
// PmException carrying SExportFileError instead of returning.
TEST(PmDBGridExport, AFileThatCannotBeMadeIsReportedInTheProgramsWords)
{
    ExportGrid g;
    QTemporaryDir folder;
    ChooserScope chooser(folder.filePath(QStringLiteral("brak/dane.csv")), 5);
    TPmDBGridExport exporter;
    exporter.SetDBGridEh(&g.grid);
    try {
        exporter.Execute();
        FAIL() << "the folder does not exist";
    } catch (const PmException &e) {
        EXPECT_EQ(e.Message(), PmUiTexts::SExportFileError);
    }
}

// Record 3 is selected and the cursor goes back to record 1. Even though SelectedOnly is false,
// only record 3 is exported, because a non-empty selection limits the export. Once the table is
// closed, Update disables the action.
TEST(PmDBGridEhExportAction, ExportsOnlyTheSelectedRowsWhenThereAreAny)
{
    ExportGrid g;
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("dane.csv"));
    ChooserScope chooser(fileName, 5);
    TPmActionList list;
    TPmDBGridEhExportAction action(nullptr, &list, &g.grid);
    EXPECT_EQ(action.text(), QStringLiteral("Eksportuj"));
    action.Update();
    EXPECT_TRUE(action.isEnabled());
    g.table.SetRecNo(3);
    g.grid.SelectedRows().SetCurrentRowSelected(true);
    g.table.First();
    ASSERT_FALSE(action.Options()->SelectedOnly());
    action.trigger();
    EXPECT_EQ(ReadDelimited(fileName, QLatin1Char(',')), WithTitles({DisplayRows.at(2)}));
    g.table.Close();
    action.Update();
    EXPECT_FALSE(action.isEnabled());
}

// The adapter starts empty, marks the current row, and after SelectAll counts all 3 records of the
// grid's table. A null selection gives an empty list.
TEST(BMListEhToBookmarkList, GivesTheGridsSelection)
{
    ExportGrid g;
    IntfPtr<IPmBookmarkList> list = BMListEhToBookmarkList(&g.grid.SelectedRows());
    EXPECT_EQ(list->GetCount(), 0);
    list->SetCurrentRowSelected(true);
    EXPECT_TRUE(list->GetCurrentRowSelected());
    list->SelectAll();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetDataSet(), &g.table);
    list->Clear();
    EXPECT_EQ(BMListEhToBookmarkList(nullptr)->GetCount(), 0);
}

// On record 1, the bound date edit reads 2020-01-31. Setting an empty TDateTime makes the getter
// report IsEmpty. IsDBEditEh accepts a DbEdit and returns it through found, but it rejects a
// DbDateEdit and sets found to nullptr.
TEST(DBEditEh, DatesOfADataAwareDateEdit)
{
    ExportGrid g;
    DbDateEdit edit;
    edit.SetDataSource(&g.source);
    edit.SetFieldName(QStringLiteral("Data"));
    EXPECT_EQ(DBEditEhGetDateTime(edit), TDateTime::Encode(2020, 1, 31));
    DBEditEhSetDateTime(edit, TDateTime());
    EXPECT_TRUE(DBEditEhGetDateTime(edit).IsEmpty());
    DBEditEhSetDateTime(edit, TDateTime::Encode(2022, 5, 6));
    EXPECT_EQ(DBEditEhGetDateTime(edit), TDateTime::Encode(2022, 5, 6));
    DbEdit text;
    DbEdit *found = nullptr;
    EXPECT_TRUE(IsDBEditEh(&text, &found));
    EXPECT_EQ(found, &text);
    EXPECT_FALSE(IsDBEditEh(&edit, &found));
    EXPECT_EQ(found, nullptr);
}

// Without a column definition, the menu gets only the export entry. Once criteria are set, the
// "Kolumny..." entry comes first, followed by export.
TEST(AddGridActions, GiveTheGridsMenuTheColumnDialogOnlyWithCriteria)
{
    ExportGrid g;
    TPmActionList list;
    QMenu plain;
    AddGridActions(g.grid, &list, &plain);
    ASSERT_EQ(plain.actions().size(), 1);
    EXPECT_EQ(plain.actions().at(0)->text(), QStringLiteral("Eksportuj"));
    TPmDaneKryteriow criteria;
    g.grid.SetColumnsDef(&criteria);
    QMenu withCriteria;
    AddGridActions(g.grid, &list, &withCriteria);
    ASSERT_EQ(withCriteria.actions().size(), 2);
    EXPECT_EQ(withCriteria.actions().at(0)->text(), QStringLiteral("Kolumny..."));
}
