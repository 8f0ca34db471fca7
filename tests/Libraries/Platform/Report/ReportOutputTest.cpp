/*
 * Checks what the report library writes and reads back: prepared reports are exported to PDF,
 * HTML, RTF, ODT and picture files, and the result is read back through the fixture's readers
 * (PdfText, HtmlTextOf, RtfTextOf, OdfTextOf, PictureTextOf) and matched against the expected
 * Polish text. Saved printouts (.fpw) are made with PreparedReportFile::Save and edited as text,
 * then reopened with Load, which must either return the same pages, outline and sheet or throw
 * EReportError with a Polish message naming the file and the cause. Most tests follow one order:
 * fill the Wagony and Uwagi datasets with AppendWagon and AppendRemark, then Prepare a template,
 * then export or save. Prepare reads the datasets, so rows appended after it do not reach that
 * report. The remaining tests cover printing through a stub printer whose engine throws as the job
 * ends, the outline's anchors and Find.
 */
#include "ReportFixture.h"

#include "ExportReaders.h"
#include "NotRegularFiles.h"
#include "RunAgain.h"

#include "Report/PreparedReportFile.h"
#include "Report/ReportError.h"
#include "Report/ReportOutput.h"
#include "Report/ReportTexts.h"
#include "Rtl/RtlTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextFrame>
#include <QXmlStreamReader>

#include <climits>
#include <functional>
#include <new>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds to the fixture two ways of filling the datasets and a builder of saved printouts with a
// hand-made sheet.
class ReportOutputTest : public ReportFixture
{
protected:
    // Three wagons whose values add up to 1234.56 + 100.04 + 15.40 = 1350.00, the "Razem: 1350,00
    // PLN" the exports expect. Wagon 2 gets no remark, and wagon 1 gets two, numbered in the order
    // they are appended even though wagon 3's remark comes between them.
    void AppendSmallCalculation()
    {
        AppendWagon(1, QStringLiteral("Węgiel kamienny"), 58.5, Currency::FromDouble(1234.56));
        AppendWagon(2, QStringLiteral("Żwir"), 40, Currency::FromDouble(100.04));
        AppendWagon(3, QStringLiteral("Koks"), 25.25, Currency::FromDouble(15.40));
        AppendRemark(1, QStringLiteral("wagon prywatny"));
        AppendRemark(3, QStringLiteral("przesyłka nadzwyczajna"));
        AppendRemark(1, QStringLiteral("masa ustalona"));
    }

    // Wagon id has mass id and a Currency of id, so the total of count wagons is 1 + 2 + … +
    // count: 150 wagons give 11325, the "Razem: 11325,00 PLN" of the long printouts.
    void AppendManyWagons(int count)
    {
        for (int id = 1; id <= count; ++id)
            AppendWagon(id, QStringLiteral("Wagon %1").arg(id), id, Currency(id));
    }

    // A saved printout whose sheet holds one value of the kind and text,
    // named after the kind.
    QString SavedWithSheetValue(const QString &kind, const QString &text)
    {
        // A one-paragraph template is enough, because only the sheet spliced in below matters to
        // the callers.
        const auto report = Prepare(WriteTemplate(QStringLiteral("<title><p>Wydruk</p></title>")));
        const QString file = Path(kind + QStringLiteral(".fpw"));
        PreparedReportFile::Save(*report, file);
        QFile saved(file);
        EXPECT_TRUE(saved.open(QIODevice::ReadWrite));
        // The whole file is read as UTF-8 text so that the sheet can be inserted just before the
        // closing root tag, where Load still finds it inside the document.
        QString content = QString::fromUtf8(saved.readAll());
        // The kind and the text go into the attribute values unescaped, so callers pass plain
        // words. The loader must reject an unknown kind or a text that does not parse as that
        // kind.
        content.replace(QStringLiteral("</preparedReport>"),
                        QStringLiteral("<sheet><column title=\"A\"/><row><value kind=\"%1\" text=\"%2\"/></row></sheet>"
                                       "</preparedReport>").arg(kind, text));
        // Truncating the file and writing it again replaces the old content in place, under the
        // same name that the expected messages use.
        saved.resize(0);
        saved.write(content.toUtf8());
        // The file is named after the kind (for example "liczba.fpw"), which is how the refusal
        // cases rebuild its path.
        return file;
    }
};

// The master-detail template prints header, title, records with their remarks, remark counts,
// summary and page footer. The PDF text must hold them in this order.
TEST_F(ReportOutputTest, PdfHoldsMasterRowsWithTheirDetailsSumAndPageNumbers)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    const QString pdf = Path(QStringLiteral("wydruk.pdf"));
    ReportOutput::ExportPdf(*report, pdf);

    const QString text = PdfText(pdf);
    const QStringList inOrder = {
        QStringLiteral("Kurs euro: 4,2512"),
        QStringLiteral("Zestawienie przesyłek"),
        QStringLiteral("1.  Węgiel kamienny"),
        QStringLiteral("Uwaga 1 do Węgiel kamienny: wagon prywatny"),
        QStringLiteral("Uwaga 2 do Węgiel kamienny: masa ustalona"),
        QStringLiteral("Uwag: 2"),
        QStringLiteral("2.  Żwir"),
        QStringLiteral("3.  Koks"),
        QStringLiteral("Uwaga 1 do Koks: przesyłka nadzwyczajna"),
        QStringLiteral("Uwag: 1"),
        QStringLiteral("Razem pozycji: 3"),
        QStringLiteral("Razem: 1350,00 PLN"),
        QStringLiteral("Strona 1 z 1"),
    };
    // Each entry is searched from where the previous one was found, so a line printed out of order
    // fails. simplified() on both sides makes line breaks and doubled spaces from the PDF text
    // extraction irrelevant.
    qsizetype from = 0;
    for (const QString &expected : inOrder) {
        const qsizetype at = text.simplified().indexOf(QString(expected).simplified(), from);
        ASSERT_GE(at, 0) << "missing after position " << from << ": " << expected.toStdString() << "\n"
                         << text.toStdString();
        from = at;
    }
    // Formatted numbers are checked anywhere in the text: Polish decimal commas and the unit "t"
    // after the mass.
    EXPECT_TRUE(text.contains(QStringLiteral("1234,56")));
    EXPECT_TRUE(text.contains(QStringLiteral("58,5 t")));
    // The second wagon has no remarks: no remark count under it.
    EXPECT_EQ(text.count(QStringLiteral("Uwag:")), 2);
}

TEST_F(ReportOutputTest, PageBandsNumberEveryPageOfALongPrintout)
{
    // 150 wagons fill more than two pages, so the page header and footer bands repeat.
    AppendManyWagons(150);
    const auto report = Prepare(WriteMasterDetailTemplate());
    ASSERT_GT(report->PageCount(), 2);
    const QString pdf = Path(QStringLiteral("dlugi.pdf"));
    ReportOutput::ExportPdf(*report, pdf);

    const QString total = QString::number(report->PageCount());
    for (int page = 1; page <= report->PageCount(); ++page) {
        // Pages here are 1-based, and asking for page p to page p extracts that page alone. Each
        // page must carry its own "Strona p z N" and the header line.
        const QString text = PdfText(pdf, page, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Strona %1 z %2").arg(page).arg(total))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Kurs euro"))) << page;
    }
    const QString last = PdfText(pdf, report->PageCount(), report->PageCount());
    EXPECT_TRUE(last.contains(QStringLiteral("Razem: 11325,00 PLN"))) << last.toStdString();
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Wagon 150")));
}

// One printout shape for the parameterised test below. Its name becomes the test's suffix.
struct RecordsCase
{
    const char *name;
    int records;
    // Lines of each record beside the four and those of its name.
    int moreLines;
};

// Runs the page-breaking test once for each RecordsCase given at the instantiation below.
class RecordsAsTablesTest : public ReportOutputTest, public ::testing::WithParamInterface<RecordsCase>
{
};

// A record printed as a table is moved whole to the next page rather than
// broken across two, and only then: a page holds every record that fits.
// So in a long printout, and in one of a few tables only.
TEST_P(RecordsAsTablesTest, ARecordPrintedAsATableKeepsItsLinesOnOnePage)
{
    const RecordsCase &records = GetParam();
    // Records of one to five lines more or less, so that pages end at every
    // place of one.
    for (int id = 1; id <= records.records; ++id)
        AppendWagon(id, QStringLiteral("Wagon %1").arg(id) + QStringLiteral("\nlinia").repeated(id * 7 % 5), id, Currency(id));
    // Each record is a one-row table whose first cell holds start-N and whose last line is
    // koniec-N. The two markers can land on different pages only if the table is split. The name
    // has id*7%5 extra lines (ids 1 to 5 give 2, 4, 1, 3 and 0), and %1 adds moreLines further
    // lines to every record.
    const auto report = Prepare(WriteTemplate(QStringLiteral(R"(
<page size="A4" orientation="landscape"/>
<masterData dataset="Wagony">
  <record><table width="100%" border="1"><tr><td width="10%">start-[Line]</td>
    <td>[Nazwa]<br/>druga linia<br/>trzecia linia%1<br/>koniec-[Line]</td></tr></table></record>
</masterData>
<summary><table border="1"><tr><td>Razem<br/>[count(*)] pozycji<br/>koniec-razem</td></tr></table></summary>)")
                                                  .arg(QStringLiteral("<br/>wiersz").repeated(records.moreLines))));
    const QString pdf = Path(QStringLiteral("pozycje.pdf"));
    ReportOutput::ExportPdf(*report, pdf);
    // pdftotext ends each page with a form feed.
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'));
    // More than five pages, so that page ends fall on many records of differing heights.
    ASSERT_GT(report->PageCount(), 5);
    // Splitting on the form feed that ends each page leaves a trailing piece, so there may be one
    // piece more than there are pages.
    ASSERT_GE(pages.size(), report->PageCount());
    // Returns the 0-based index of the first page holding the marker, or -1 if none does. The \b
    // after the escaped marker keeps "start-1" from matching inside "start-10".
    const auto pageOf = [&](const QString &marker) {
        const QRegularExpression word(QRegularExpression::escape(marker) + QStringLiteral("\\b"));
        for (int page = 0; page < pages.size(); ++page) {
            if (pages[page].contains(word))
                return page;
        }
        return -1;
    };
    // Every record, from 1 to the last, must end on the page where it starts.
    for (int line = 1; line <= records.records; ++line) {
        const int first = pageOf(QStringLiteral("start-%1").arg(line));
        ASSERT_GE(first, 0) << line;
        ASSERT_EQ(pageOf(QStringLiteral("koniec-%1").arg(line)), first) << "record " << line;
    }
    // The summary table is held together the same way.
    EXPECT_EQ(pageOf(QStringLiteral("koniec-razem")), pageOf(QStringLiteral("Razem")));

    // A table that starts a page would have broken where the one before it
    // ends; some do.
    const double pageHeight = report->ContentHeight();
    // The body is laid out as one long flow, pageHeight apart per page. Frame rectangles are in
    // that flow's coordinates.
    QAbstractTextDocumentLayout &layout = *report->Body().documentLayout();
    // The root frame's children are the tables: one per record and one for the summary, as the
    // next line asserts.
    const QList<QTextFrame *> tables = report->Body().rootFrame()->childFrames();
    ASSERT_EQ(tables.size(), records.records + 1);
    int startingAPage = 0;
    // Starts at the second table, because only a table following another can have been moved.
    for (qsizetype i = 1; i < tables.size(); ++i) {
        const QRectF before = layout.frameBoundingRect(tables[i - 1]);
        const QRectF table = layout.frameBoundingRect(tables[i]);
        // Dividing a table's top by the page height gives its page. For example, a top of 1230
        // with pages 500 high is page 2.
        const int page = int(table.top() / pageHeight);
        if (page != int(before.top() / pageHeight)) {
            // A moved table must not have fit after its predecessor. With pages 500 high, a
            // previous bottom of 460 and a table 60 high, 460 + 60 - 1 = 519 ≥ 500 shows that the
            // move was needed. A table that would have fit fails here.
            EXPECT_GE(before.bottom() + table.height() - 1, page * pageHeight) << "record " << i + 1;
            ++startingAPage;
        }
    }
    // At least one table must start a page, so the check above is not passed for lack of cases.
    EXPECT_GT(startingAPage, 0);
}

// A long printout of 300 short records, and a short one of 7 records, each 30 lines taller, where
// each page holds only a few tables.
INSTANTIATE_TEST_SUITE_P(Printouts, RecordsAsTablesTest,
                         ::testing::Values(RecordsCase{"ManyRecords", 300, 0}, RecordsCase{"AFewTallRecords", 7, 30}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each permission set is exported with a title and subject, then the PDF's encryption and info are
// read back. Only the granted operations may show as allowed.
TEST_F(ReportOutputTest, PdfCarriesItsSubjectAndOnlyThePermissionsGiven)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    const struct
    {
        PdfPermissions Permissions;
        QStringList Lines;
    } cases[] = {
        {PdfPermission::Print | PdfPermission::Modify | PdfPermission::Copy | PdfPermission::Annotate,
         {"print high resolution: allowed", "extract for any purpose: allowed", "modify annotations: allowed",
          "modify anything: allowed"}},
        {PdfPermission::Print,
         {"print high resolution: allowed", "extract for any purpose: not allowed", "modify annotations: not allowed",
          "modify other: not allowed"}},
        {PdfPermission::Copy | PdfPermission::Annotate,
         {"print low resolution: not allowed", "extract for any purpose: allowed", "modify annotations: allowed",
          "modify document assembly: not allowed"}},
    };
    for (const auto &c : cases) {
        // Every case writes the same file again, so each check reads the export just made.
        const QString pdf = Path(QStringLiteral("chroniony.pdf"));
        PdfExportOptions options;
        options.Title = QStringLiteral("Zestawienie");
        options.Subject = QStringLiteral("Eksport do pliku PDF");
        options.Permissions = c.Permissions;
        ReportOutput::ExportPdf(*report, pdf, options);
        const QString encryption = PdfEncryptionOf(pdf);
        for (const QString &line : c.Lines)
            EXPECT_TRUE(encryption.contains(line)) << line.toStdString() << "\n" << encryption.toStdString();
        // An empty user password after "=" means no password is needed to open the file. The text
        // extraction below relies on that.
        EXPECT_TRUE(encryption.contains(QStringLiteral("User password = \n"))) << encryption.toStdString();
        const QString info = PdfInfoOf(pdf);
        EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Eksport do pliku PDF"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           Zestawienie"))) << info.toStdString();
        // Anyone opens it: the text reads without a password.
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Żwir")));
    }
}

TEST_F(ReportOutputTest, HtmlKeepsThePageWidthAndPutsPicturesInAsPng)
{
    // A BMP picture in the template lets the HTML check show that pictures are converted: the
    // export must embed it as a PNG of the same 24x12 size.
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(Path(QStringLiteral("logo.bmp")), "BMP"));
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate(QStringLiteral("<p><img src=\"logo.bmp\"/></p>")));
    const QString html = Path(QStringLiteral("wydruk.html"));
    ReportOutput::ExportHtml(*report, html);

    const QString text = HtmlTextOf(html);
    // The page width is kept as a div of the content width, rounded to whole pixels.
    EXPECT_TRUE(text.contains(QStringLiteral("div-style: width: %1px").arg(qRound(report->ContentWidth())))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("img: PNG 24x12"))) << text.toStdString();
    // The texts must appear in this order, each found at or after the previous one.
    qsizetype from = 0;
    for (const char *expected : {"Zestawienie przesyłek", "Węgiel kamienny", "58,5 t", "1234,56", "Uwaga 1 do Węgiel kamienny: wagon prywatny",
                                 "Żwir", "Koks", "Razem pozycji: 3", "Razem: 1350,00 PLN"}) {
        const qsizetype at = text.indexOf(QString::fromUtf8(expected), from);
        ASSERT_GE(at, 0) << expected << "\n" << text.toStdString();
        from = at;
    }
}

TEST_F(ReportOutputTest, RtfIsLaidOutAsThePagesWithTheirOwnHeadersAndFooters)
{
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Raw RTF is inspected: one section per page, one embedded PNG picture, and A4 paper given in
    // twips (210 mm and 297 mm are 11906 and 16838 twips).
    ASSERT_TRUE(logo.save(Path(QStringLiteral("logo.png")), "PNG"));
    AppendManyWagons(150);
    // Braces, a backslash and Polish letters are all special in RTF. The remark must read back
    // unchanged.
    AppendRemark(150, QStringLiteral("ostatnia {uwaga} \\ z ogonkami: ąęłńóśźż"));
    const auto report = Prepare(WriteMasterDetailTemplate(QStringLiteral("<p><img src=\"logo.png\"/></p>")));
    ASSERT_GT(report->PageCount(), 2);
    const QString rtf = Path(QStringLiteral("wydruk.rtf"));
    ReportOutput::ExportRtf(*report, rtf);

    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    EXPECT_TRUE(raw.startsWith("{\\rtf1"));
    // Sections are separated by \sect, so N pages give N - 1 separators.
    EXPECT_EQ(raw.count("\\sect\n"), report->PageCount() - 1);
    EXPECT_EQ(raw.count("\\pngblip"), 1);
    EXPECT_TRUE(raw.contains("\\paperw11906\\paperh16838"));
    // Each page's section has the page's own header and footer.
    const QList<QByteArray> lines = raw.split('\n');
    // page counts the footers in file order, so the n-th footer must read "Strona n z N". At the
    // end page must equal the page count: one footer for each section.
    int page = 0;
    for (const QByteArray &line : lines) {
        if (line.startsWith("{\\footer ")) {
            EXPECT_TRUE(line.contains(QStringLiteral("Strona %1 z %2}").arg(++page).arg(report->PageCount()).toLatin1())) << line.constData();
        }
        if (line.startsWith("{\\header ")) {
            EXPECT_TRUE(line.contains("Kurs euro: 4,2512}")) << line.constData();
        }
    }
    EXPECT_EQ(page, report->PageCount());

    // Reading the RTF as text, the escaped remark and the first and last records must come back as
    // printed.
    const QString text = RtfTextOf(rtf);
    for (const char *expected : {"Zestawienie przesyłek", "1. Wagon 1 1,0 t 1,00", "150. Wagon 150 150,0 t 150,00",
                                 "ostatnia {uwaga} \\ z ogonkami: ąęłńóśźż", "Razem pozycji: 150", "Razem: 11325,00 PLN"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReportOutputTest, OdtHoldsTheFlowingText)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    const QString odt = Path(QStringLiteral("wydruk.odt"));
    ReportOutput::ExportOdt(*report, odt);
    // An ODT is a package whose text, as read here, begins with its mime type.
    const QString text = OdfTextOf(odt);
    EXPECT_TRUE(text.startsWith(QStringLiteral("application/vnd.oasis.opendocument.text"))) << text.toStdString();
    for (const char *expected : {"Zestawienie przesyłek", "Węgiel kamienny", "Uwaga 1 do Koks: przesyłka nadzwyczajna",
                                 "Razem: 1350,00 PLN"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// Every picture format writes one file per page at the given resolution. Another reader must find
// the page's size and its text in them.
TEST_F(ReportOutputTest, EveryPictureFormatHoldsEachPageAsOtherProgramsReadIt)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    using ReportOutput::PictureFormat;
    const struct
    {
        PictureFormat Format;
        const char *Name;
        const char *Read;
    } cases[] = {
        {PictureFormat::Png, "strona.png", "PNG"}, {PictureFormat::Bmp, "strona.bmp", "BMP"},
        {PictureFormat::Jpeg, "strona.jpg", "JPEG"}, {PictureFormat::Tiff, "strona.tif", "TIFF"},
        {PictureFormat::Gif, "strona.gif", "GIF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The first page's file name gets "-1" before the extension: "strona.png" becomes
        // "strona-1.png".
        const QStringList pages = ReportOutput::ExportPictures(*report, Path(QLatin1String(c.Name)), c.Format, 150);
        ASSERT_EQ(pages.size(), report->PageCount());
        EXPECT_EQ(QFileInfo(pages.first()).fileName(), QString::fromLatin1(c.Name).replace(QLatin1Char('.'), QStringLiteral("-1.")));
        const QString read = PictureTextOf(pages.first());
        // A4 at 150 dpi.
        EXPECT_TRUE(read.startsWith(QStringLiteral("%1 1241x1754").arg(QLatin1String(c.Read)))) << read.toStdString();
        // The read-back text is matched in short pieces, with spacing as that reader returns it.
        for (const char *expected : {"Kurs euro: 4,2512", "58,5t 1234,56", "Razem pozycji: 3", "Razem: 1350,00 PLN"})
            EXPECT_TRUE(read.contains(QLatin1String(expected))) << expected << "\n" << read.toStdString();
    }
}

TEST_F(ReportOutputTest, APreparedReportSavedAndOpenedAgainPrintsTheSamePages)
{
    QImage logo(24, 12, QImage::Format_RGB32);
    logo.fill(Qt::green);
    // The logo is deleted after saving, so the loaded printout can only show it if the saved file
    // carries the picture itself.
    ASSERT_TRUE(logo.save(Path(QStringLiteral("logo.png")), "PNG"));
    AppendManyWagons(120);
    const auto report = Prepare(WriteMasterDetailTemplate(QStringLiteral("<p><img src=\"logo.png\"/></p>"),
                                                          QStringLiteral("outline=\"[Line]. [Nazwa]\"")));
    const QString saved = Path(QStringLiteral("wydruk.fpw"));
    PreparedReportFile::Save(*report, saved);
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("logo.png"))));

    const auto loaded = PreparedReportFile::Load(saved);
    EXPECT_EQ(loaded->PageCount(), report->PageCount());
    EXPECT_EQ(loaded->TemplateFile(), report->TemplateFile());
    // The outline keeps one entry per wagon, and the last entry's anchor still points to the last
    // page (0-based).
    ASSERT_EQ(loaded->Outline().size(), 120u);
    EXPECT_EQ(loaded->Outline().back().Text, QStringLiteral("120. Wagon 120"));
    EXPECT_EQ(loaded->AnchorPage(loaded->Outline().back().Anchor), report->PageCount() - 1);
    // The second block of the body starts with the logo's image fragment. Its name looks up the
    // picture kept in the loaded report.
    const QTextImageFormat picture = loaded->Body().begin().next().begin().fragment().charFormat().toImageFormat();
    EXPECT_EQ(loaded->Picture(picture.name()).size(), QSize(24, 12));

    ReportOutput::ExportPdf(*report, Path(QStringLiteral("przed.pdf")));
    ReportOutput::ExportPdf(*loaded, Path(QStringLiteral("po.pdf")));
    // Exporting the original and the reopened printout must give identical PDF text.
    EXPECT_EQ(PdfText(Path(QStringLiteral("po.pdf"))), PdfText(Path(QStringLiteral("przed.pdf"))));
}

// The sheet comes back value for value, each of its kind; a file written
// before files kept the sheet opens without one.
TEST_F(ReportOutputTest, APreparedReportFileKeepsTheSheetWithEveryKindOfValue)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    ReportSheet sheet;
    sheet.Titles = {QStringLiteral("Lp."), QStringLiteral("Nazwa \"pełna\" <i>"), QStringLiteral("Masa")};
    sheet.Formats = {QString(), QString(), QStringLiteral("0.00")};
    // The values are chosen to be hard to round-trip: an int of 2^40, whitespace and tab at the
    // ends of a string, XML-special characters, 0.1 + 0.2 (which no short decimal states exactly),
    // an empty Variant beside Variant::Null(), a raw Currency, a date-time, bytes with NUL and
    // 0xff, an empty QString and -1e300.
    sheet.Rows = {
        {Variant(1), Variant(QStringLiteral("  dwie linie\nz tabulatorem\t")), Variant(58.5)},
        {Variant(qint64(1) << 40), Variant(QStringLiteral("Żwir & <koks>")), Variant(0.1 + 0.2)},
        {Variant(true), Variant(), Variant::Null()},
        {Variant(Currency::FromRaw(12345678901)), Variant(TDateTime::Encode(2005, 12, 31, 23, 59, 58)),
         Variant(QByteArray("\0bajty\xff", 7))},
        {Variant(false), Variant(QString()), Variant(-1e300)},
    };
    report->SetSheet(sheet);
    const QString saved = Path(QStringLiteral("arkusz.fpw"));
    PreparedReportFile::Save(*report, saved);

    const ReportSheet loaded = PreparedReportFile::Load(saved)->Sheet();
    EXPECT_EQ(loaded.Titles, sheet.Titles);
    EXPECT_EQ(loaded.Formats, sheet.Formats);
    ASSERT_EQ(loaded.Rows.size(), sheet.Rows.size());
    // Both the type and the value must match, so an empty Variant read back as Null, or an int
    // read back as a double, fails.
    for (size_t row = 0; row < sheet.Rows.size(); ++row) {
        ASSERT_EQ(loaded.Rows[row].size(), sheet.Rows[row].size());
        for (size_t column = 0; column < sheet.Rows[row].size(); ++column) {
            const Variant &expected = sheet.Rows[row][column];
            const Variant &read = loaded.Rows[row][column];
            EXPECT_EQ(read.type(), expected.type()) << row << ", " << column;
            EXPECT_EQ(read.ToQVariant(), expected.ToQVariant()) << row << ", " << column;
        }
    }

    // As an older program wrote it.
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString older = QString::fromUtf8(file.readAll());
    file.close();
    // DotMatchesEverythingOption lets the pattern span the sheet's lines, so the whole element
    // goes and no trace of it is left.
    older.remove(QRegularExpression(QStringLiteral("<sheet>.*</sheet>"), QRegularExpression::DotMatchesEverythingOption));
    ASSERT_FALSE(older.contains(QStringLiteral("<sheet")));
    const QString olderFile = Path(QStringLiteral("starszy.fpw"));
    QFile written(olderFile);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(older.toUtf8());
    written.close();
    // A file with no sheet must open with an empty sheet and the same pages.
    const auto opened = PreparedReportFile::Load(olderFile);
    EXPECT_TRUE(opened->Sheet().Titles.isEmpty());
    EXPECT_TRUE(opened->Sheet().Rows.empty());
    EXPECT_EQ(opened->PageCount(), report->PageCount());
}

// What is no regular file is refused unread (a link to /dev/zero was read
// until the memory ran out); an entity that expands too far is told in
// Polish.
TEST_F(ReportOutputTest, APreparedReportFileThatIsNoneIsRefusedSayingWhy)
{
    // Writes the raw bytes under the test folder and returns the path. The file is closed as the
    // QFile leaves the lambda, before anything loads it.
    const auto written = [this](const QString &name, const QByteArray &content) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // A well-formed document with the wrong root, which must be refused by name of the expected
    // root.
    const QString bad = written(QStringLiteral("zly.fpw"), "<report/>");
    // The entity message is matched only up to the line number, because the column follows it.
    const QString entity = written(QStringLiteral("encja.fpw"), EntityBeyondTheLimit("preparedReport"));
    struct Case
    {
        QString File;
        QString Message;
    };
    std::vector<Case> cases = {
        {Path(QStringLiteral("brak.fpw")), QStringLiteral("Nie można odczytać pliku %1").arg(Path(QStringLiteral("brak.fpw")))},
        {bad, QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: brak elementu głównego <preparedReport>").arg(bad)},
        {entity, QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: encja rozwija się w tekst dłuższy niż 4096 znaków (wiersz 7,")
                     .arg(entity)},
        {SavedWithSheetValue(QStringLiteral("liczba"), QStringLiteral("1")),
         QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: nieprawidłowa wartość \"liczba\" atrybutu \"kind\"")
             .arg(Path(QStringLiteral("liczba.fpw")))},
        {SavedWithSheetValue(QStringLiteral("integer"), QStringLiteral("12a")),
         QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: nieprawidłowa wartość \"12a\" atrybutu \"text\"")
             .arg(Path(QStringLiteral("integer.fpw")))},
    };
    // Each kind of non-regular file from NotRegularFiles gets a name numbered by its index in that
    // array. All of them must be refused before any reading, with the same "not a regular file"
    // message.
    for (const NotRegularFile &kind : NotRegularFiles) {
        const QString file = Path(QStringLiteral("nieplik%1.fpw").arg(&kind - NotRegularFiles));
        EXPECT_TRUE(kind.make(file)) << kind.name;
        cases.push_back({file, QStringLiteral("Nie można odczytać pliku %1: to nie jest zwykły plik").arg(file)});
    }
    for (const auto &c : cases) {
        try {
            PreparedReportFile::Load(c.File);
            ADD_FAILURE() << "no error";
        } catch (const EReportError &error) {
            // Messages are compared by prefix, so the detail after them may vary.
            EXPECT_TRUE(error.Message().startsWith(c.Message)) << error.Message().toStdString();
        }
    }
}

// A saved printout larger than any is refused unread, naming it: a sparse
// file of 2 GB was read until the memory ran out. The same printout opens
// up to the bound and is refused one byte over it.
TEST_F(ReportOutputTest, APreparedReportFileLargerThanAnyIsRefusedUnread)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    const QString saved = Path(QStringLiteral("zapisany.fpw"));
    PreparedReportFile::Save(*report, saved);
    // The saved printout must load at every size up to MaxFileSize, and the expected message for a
    // larger file takes the path as %1 and the size as %2. The bound itself is written as a
    // literal.
    ExpectReadUpToTheBound(FileBytes(saved), PreparedReportFile::MaxFileSize,
                           [&](const QString &file) { EXPECT_EQ(PreparedReportFile::Load(file)->PageCount(), report->PageCount()); },
                           QStringLiteral("Plik %1 jest za duży: ma %2 bajtów, a zapisany wydruk może mieć najwyżej 67108864 bajtów."));
}

// A saved printout is read as a stream, its parts in any order (a file
// edited by hand may have them so), elements of other names passed over.
TEST_F(ReportOutputTest, APreparedReportFileIsReadWhateverTheOrderOfItsParts)
{
    AppendManyWagons(40);
    const auto report = Prepare(WriteMasterDetailTemplate(QString(), QStringLiteral("outline=\"[Line]. [Nazwa]\"")));
    const QString saved = Path(QStringLiteral("zapisany.fpw"));
    PreparedReportFile::Save(*report, saved);
    QString text = QString::fromUtf8(FileBytes(saved));
    // Moves the self-closing page element to the end of the document and adds an unknown element
    // holding a body. Load must take the page from any place and pass over the unknown element
    // without reading its body as the printout's.
    const QRegularExpression page(QStringLiteral("<page [^>]*/>"));
    const QString pageElement = page.match(text).captured();
    ASSERT_FALSE(pageElement.isEmpty());
    text.remove(page);
    text.replace(QStringLiteral("</preparedReport>"), pageElement + QStringLiteral("<notatka><body>inna</body></notatka></preparedReport>"));

    const auto loaded = PreparedReportFile::Load(Written(QStringLiteral("inny-porzadek.fpw"), text.toUtf8()));
    EXPECT_EQ(loaded->PageCount(), report->PageCount());
    // The loaded body is the original's HTML with its pictures embedded, as the saved file holds
    // it.
    EXPECT_EQ(loaded->BodyHtml(), report->WithEmbeddedPictures(report->BodyHtml()));
    EXPECT_EQ(loaded->PageHeaders().size(), report->PageCount());
    EXPECT_EQ(loaded->Outline().size(), 40u);
    EXPECT_EQ(loaded->Sheet().Rows.size(), 40u);
}

// What is read of each element of a saved printout is kept: a file of the
// largest size held 9 million elements, and its tree filled 1 GB (so did
// that of a printout of 10,000 positions, 263,000 elements). A file of as
// many elements as allowed opens; one of more is refused before any is kept.
TEST_F(ReportOutputTest, APreparedReportFileOfMoreElementsThanAnyIsRefused)
{
    AppendSmallCalculation();
    const QString saved = Path(QStringLiteral("zapisany.fpw"));
    PreparedReportFile::Save(*Prepare(WriteMasterDetailTemplate()), saved);
    const QByteArray text = FileBytes(saved);
    // Counts the start elements of the saved file. readNext() compared with StartElement adds 1
    // for each one and 0 otherwise.
    QXmlStreamReader counter(text);
    qsizetype elements = 0;
    while (!counter.atEnd())
        elements += counter.readNext() == QXmlStreamReader::StartElement;
    ASSERT_TRUE(text.contains("<outline/>"));
    // Replaces the empty outline with an outline holding items empty item elements. The outline
    // still counts as one element, so the total becomes elements + items.
    const auto withItems = [&](const QString &name, qsizetype items) {
        return Written(name, QByteArray(text).replace("<outline/>", "<outline>" + QByteArray("<item/>").repeated(items) + "</outline>"));
    };
    // The count lands exactly on MaxFileElements. If the file held 300 elements and the limit were
    // 1,000,000, 999,700 items would be added and must open, while 999,701 would be one too many.
    const qsizetype items = PreparedReportFile::MaxFileElements - elements;
    // Each empty item is kept as one outline entry.
    EXPECT_EQ(PreparedReportFile::Load(withItems(QStringLiteral("najwiecej.fpw"), items))->Outline().size(), size_t(items));
    const QString tooMany = withItems(QStringLiteral("za-wiele.fpw"), items + 1);
    try {
        PreparedReportFile::Load(tooMany);
        ADD_FAILURE() << "opened";
    } catch (const EReportError &error) {
        // The refusal is matched up to the line number, because the reader stops at whichever line
        // the element over the limit begins on.
        EXPECT_TRUE(error.Message().startsWith(
            QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: więcej niż 1000000 elementów (wiersz ").arg(tooMany)))
            << error.Message().toStdString();
    }
}

// A page's numbers that are no finite numbers or lie out of range are
// refused, naming the attribute: a header height of "nan" opened with
// -2,147,483,648 pages, a font size of "inf" with none, whose PDF was an
// empty file. Values at the edges of the ranges open.
TEST_F(ReportOutputTest, APreparedReportFilesPageSettingsOutOfRangeAreRefused)
{
    AppendSmallCalculation();
    const QString saved = Path(QStringLiteral("strona.fpw"));
    PreparedReportFile::Save(*Prepare(WriteMasterDetailTemplate()), saved);
    const QString text = QString::fromUtf8(FileBytes(saved));
    // The template's page is A4 upright: 210 by 297 mm, 841.9 points high.
    ASSERT_TRUE(text.contains(QStringLiteral("<page size=\"A4\" orientation=\"portrait\"")));
    // Margins reject pairs of opposite margins that add up to the page's size: 105 + 105 = 210 mm
    // across and 150 + 147 = 297 mm down are refused, while 104 + 105 opens. A font size of 842
    // exceeds the 841.9 points of page height, while 841 opens. Three margin values, words,
    // negatives, NaN and infinities are refused.
    const struct
    {
        const char *Attribute;
        const char *Value;
        bool Opens;
    } cases[] = {
        {"headerHeight", "nan", false},       {"headerHeight", "inf", false},    {"headerHeight", "-1", false},
        {"headerHeight", "1e999", false},     {"headerHeight", "abc", false},    {"footerHeight", "nan", false},
        {"footerHeight", "-inf", false},      {"fontSize", "inf", false},        {"fontSize", "nan", false},
        {"fontSize", "0", false},             {"fontSize", "842", false},        {"margins", "nan,15,15,15", false},
        {"margins", "15,inf,15,15", false},   {"margins", "15,15,-1,15", false}, {"margins", "a,b,c,d", false},
        {"margins", "15,15,15", false},       {"margins", "105,15,105,15", false}, {"margins", "15,150,15,147", false},
        {"headerHeight", "0", true},          {"headerHeight", "100000", true},  {"fontSize", "841", true},
        {"margins", "0,0,0,0", true},         {"margins", "104,15,105,15", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Attribute) + "=" + c.Value);
        QString changed = text;
        // Every occurrence of the attribute gets the new value. The leading space keeps, for
        // example, "Height" inside another attribute name from matching.
        changed.replace(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(c.Attribute))),
                        QStringLiteral(" %1=\"%2\"").arg(QLatin1String(c.Attribute), QLatin1String(c.Value)));
        const QString changedFile = Written(QStringLiteral("zmieniony.fpw"), changed.toUtf8());
        // The page count must be positive when the file opens. A refusal must name exactly the
        // value and the attribute.
        try {
            EXPECT_GT(PreparedReportFile::Load(changedFile)->PageCount(), 0);
            EXPECT_TRUE(c.Opens) << "opened";
        } catch (const EReportError &error) {
            EXPECT_FALSE(c.Opens) << error.Message().toStdString();
            EXPECT_EQ(error.Message(), QStringLiteral("Plik %1 nie jest zapisanym wydrukiem: nieprawidłowa wartość \"%2\" atrybutu \"%3\"")
                                           .arg(changedFile, QLatin1String(c.Value), QLatin1String(c.Attribute)));
        }
    }
}

// A printout that cannot be written says why in Polish, naming the folder
// or right that is missing; the system's own words are only the details.
// Folders and files of root's are made by root for the user run again.
TEST_F(ReportOutputTest, AFileThatCannotBeWrittenSaysWhyInPolish)
{
    // Runs in the preparing process, with chown and chmod to uid and gid 0 requiring root. It
    // makes a root folder others can enter but not write (0755), one others cannot even enter
    // (0700), and an empty root file others can only read (0644).
    const auto przygotuj = [](const QString &folder) {
        for (const auto &[nazwa, prawa] : {std::pair{"roota", 0755}, std::pair{"roota-zamkniety", 0700}}) {
            const QString sciezka = folder + u'/' + QLatin1String(nazwa);
            ASSERT_TRUE(QDir().mkpath(sciezka));
            ASSERT_EQ(::chown(QFile::encodeName(sciezka).constData(), 0, 0), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(sciezka).constData(), mode_t(prawa)), 0);
        }
        const QString cudzy = folder + QStringLiteral("/cudzy.pdf");
        ASSERT_TRUE(QFile(cudzy).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chown(QFile::encodeName(cudzy).constData(), 0, 0), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(cudzy).constData(), 0644), 0);
    };
    // RunAgainAsAnotherUser takes the preparation, and when it returns true, this run has nothing
    // left to do.
    if (RunAgainAsAnotherUser(przygotuj))
        return;
    // The folder the preparation made is found here. Without one, the cases that need root's files
    // cannot be set up.
    const QString przygotowany = FolderPreparedByRoot();
    if (przygotowany.isEmpty())
        GTEST_SKIP() << "a folder of root's is made by root";
    // A folder named like a PDF gives the case of a path that is a directory.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("folder.pdf"))));
    const auto report = Prepare(WriteTemplate(QStringLiteral("<title><p>Wydruk</p></title>")));
    const QString roota = przygotowany + QStringLiteral("/roota");
    const QString zamkniety = przygotowany + QStringLiteral("/roota-zamkniety");
    const QString brak = Path(QStringLiteral("brak"));
    // Each path is paired with the reason the message must give: no write right in the folder, a
    // folder that cannot be searched, a file without write right, a missing folder, or a path that
    // is a folder.
    const struct
    {
        QString Plik;
        QString Przyczyna;
    } przypadki[] = {
        {roota + QStringLiteral("/w.pdf"), RtlTexts::SSaveFolderNoWriteRight.arg(roota)},
        {zamkniety + QStringLiteral("/w.pdf"), RtlTexts::SSaveFolderNotSearchable.arg(zamkniety)},
        {przygotowany + QStringLiteral("/cudzy.pdf"), RtlTexts::SSaveFileNoWriteRight},
        {brak + QStringLiteral("/w.pdf"), RtlTexts::SSaveFolderMissing.arg(brak)},
        {Path(QStringLiteral("folder.pdf")), RtlTexts::SSaveIsAFolder},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Plik.toStdString());
        // Both writers are checked against each path: the PDF export and the saved-printout writer
        // must refuse alike.
        for (const auto &[format, eksport] :
             std::initializer_list<std::pair<const char *, std::function<void()>>>{
                 {"pdf", [&] { ReportOutput::ExportPdf(*report, p.Plik); }},
                 {"fpw", [&] { PreparedReportFile::Save(*report, p.Plik); }}}) {
            SCOPED_TRACE(format);
            try {
                eksport();
                ADD_FAILURE() << "written";
            } catch (const EReportError &error) {
                // The message is the same Polish sentence for both formats. The system's own text
                // goes only into Details, which must not be empty.
                EXPECT_EQ(error.Message(), ReportTexts::SWriteError.arg(p.Plik, p.Przyczyna));
                EXPECT_FALSE(error.Details().isEmpty());
            }
        }
    }
    // Root's file is still empty, so neither refused write changed it.
    EXPECT_TRUE(QFile(przygotowany + QStringLiteral("/cudzy.pdf")).size() == 0);
}

TEST_F(ReportOutputTest, OutlineListsTheRecordsWithTheirDetailsAndTheirPages)
{
    AppendManyWagons(150);
    AppendRemark(150, QStringLiteral("ostatnia"));
    // Each wagon and each remark gets an outline entry, and a remark's entry nests under its
    // wagon's.
    const QString file = WriteTemplate(QStringLiteral(R"(
<masterData dataset="Wagony" outline="Pozycja [Line]: [Nazwa]">
  <record><p>[Nazwa]</p></record>
  <detailData dataset="Uwagi" masterField="Id" outline="[Tresc]"><record><p>[Tresc]</p></record></detailData>
</masterData>)"));
    const auto report = Prepare(file);
    ASSERT_GT(report->PageCount(), 2);
    const std::vector<ReportOutlineItem> &outline = report->Outline();
    ASSERT_EQ(outline.size(), 150u);
    EXPECT_EQ(outline.front().Text, QStringLiteral("Pozycja 1: Wagon 1"));
    EXPECT_TRUE(outline.front().Children.empty());
    ASSERT_EQ(outline.back().Children.size(), 1u);
    EXPECT_EQ(outline.back().Children.front().Text, QStringLiteral("ostatnia"));
    // Anchor pages are 0-based, and an unknown anchor gives -1.
    EXPECT_EQ(report->AnchorPage(outline.front().Anchor), 0);
    EXPECT_EQ(report->AnchorPage(outline.back().Anchor), report->PageCount() - 1);
    EXPECT_EQ(report->AnchorPage(outline.back().Children.front().Anchor), report->PageCount() - 1);
    EXPECT_EQ(report->AnchorPage(QStringLiteral("nieznana")), -1);
}

TEST_F(ReportOutputTest, FindGoesForwardAndBackOverThePages)
{
    AppendManyWagons(150);
    const auto report = Prepare(WriteMasterDetailTemplate());
    // The lower-case query still finds "Wagon 149" with length 9, so the search ignores case. The
    // match is on the last page.
    const ReportTextMatch first = report->Find(QStringLiteral("wagon 149"), 0, false);
    ASSERT_TRUE(first.Found());
    EXPECT_EQ(first.Length, 9);
    EXPECT_EQ(first.Page, report->PageCount() - 1);
    // Searching forward from just past the only match finds nothing more.
    EXPECT_FALSE(report->Find(QStringLiteral("Wagon 149"), first.Position + first.Length, false).Found());
    // The third argument searches backward from the given position, so this finds a "Wagon 1…"
    // earlier in the text.
    const ReportTextMatch back = report->Find(QStringLiteral("Wagon 1"), first.Position, true);
    ASSERT_TRUE(back.Found());
    EXPECT_LT(back.Position, first.Position);
    EXPECT_TRUE(report->Find(QStringLiteral("Zestawienie"), 0, false).Page == 0);
    EXPECT_FALSE(report->Find(QStringLiteral("nie ma takiego"), 0, false).Found());
}

// The engines of a printer whose job fails to allocate as it ends, as where
// the memory runs out while a document (a PDF's tail, a print job) is
// written out. They outlive the printer, which does not own them.
class EnginesShortOfMemoryAtTheEnd
{
public:
    // Accepts every call and draws nothing, but ends the job by throwing std::bad_alloc.
    class Paint : public QPaintEngine
    {
    public:
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { throw std::bad_alloc(); }
        void updateState(const QPaintEngineState &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &) override {}
        Type type() const override { return User; }
    };
    // Stands in for a printer's job: it keeps whatever properties QPrinter sets so they read back,
    // never fails a page, and reports an A4 sheet.
    class Print : public QPrintEngine
    {
    public:
        void setProperty(PrintEnginePropertyKey key, const QVariant &value) override { m_properties[key] = value; }
        QVariant property(PrintEnginePropertyKey key) const override { return m_properties.value(key); }
        bool newPage() override { return true; }
        bool abort() override { return true; }
        QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
        int metric(QPaintDevice::PaintDeviceMetric metric) const override
        {
            // An A4 sheet at 72 dpi.
            switch (metric) {
            case QPaintDevice::PdmWidth: return 595;
            case QPaintDevice::PdmHeight: return 842;
            case QPaintDevice::PdmWidthMM: return 210;
            case QPaintDevice::PdmHeightMM: return 297;
            case QPaintDevice::PdmNumColors: return INT_MAX;
            case QPaintDevice::PdmDepth: return 32;
            case QPaintDevice::PdmDevicePixelRatio: return 1;
            // The scaled ratio is the scale factor times a pixel ratio of 1.
            case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
            default: return 72;
            }
        }

    private:
        QHash<int, QVariant> m_properties;
    };

    Paint paint;
    Print print;
};

// setEngines is reachable only from a QPrinter subclass, which is why this class exists.
class PrinterShortOfMemoryAtTheEnd : public QPrinter
{
public:
    explicit PrinterShortOfMemoryAtTheEnd(EnginesShortOfMemoryAtTheEnd &engines)
    {
        setEngines(&engines.print, &engines.paint);
    }
};

// A painter ended by its destructor while the memory to end it ran out
// ended the program. Its failure reaches the caller of the printing.
TEST_F(ReportOutputTest, APrintJobTheMemoryRunsOutForAsItEndsRaisesTheFailure)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    // Declared before the printer, the engines are destroyed after it, so the printer never points
    // at destroyed engines.
    EnginesShortOfMemoryAtTheEnd engines;
    PrinterShortOfMemoryAtTheEnd printer(engines);
    // The bad_alloc thrown when the painter ends must leave ReportOutput::Print unchanged.
    EXPECT_THROW(ReportOutput::Print(*report, printer), std::bad_alloc);
}

TEST_F(ReportOutputTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    AppendSmallCalculation();
    const auto report = Prepare(WriteMasterDetailTemplate());
    // The folder "brak" is never made, so opening the file must fail.
    const QString pdf = Path(QStringLiteral("brak/wydruk.pdf"));
    try {
        ReportOutput::ExportPdf(*report, pdf);
        FAIL() << "no error";
    } catch (const EReportError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Nie można zapisać pliku %1").arg(pdf)))
            << error.Message().toStdString();
    }
    // A failed export must not leave a partial file behind.
    EXPECT_FALSE(QFile::exists(pdf));

    try {
        ReportOutput::ExportPictures(*report, Path(QStringLiteral("brak/strona.gif")), ReportOutput::PictureFormat::Gif);
        FAIL() << "no error";
    } catch (const EReportError &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Nie można zapisać pliku"))) << error.Message().toStdString();
    }
    // Pictures are numbered from 1, so no first page may exist after the failure.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("brak/strona-1.gif"))));
}

} // namespace
