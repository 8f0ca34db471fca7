#include "ReportFixture.h"

#include "LimitedChild.h"
#include "PageShapes.h"
#include "Report/PageTextBounds.h"
#include "Report/PreparedReport.h"
#include "Report/PreparedReportFile.h"
#include "Report/ReportDocument.h"
#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace {

QString Repeated(const QString &piece, qsizetype times)
{
    return piece.repeated(times);
}

QString TablesWithinTables(int levels)
{
    return Repeated(QStringLiteral("<table><tr><td>"), levels) + QLatin1Char('x') + Repeated(QStringLiteral("</td></tr></table>"), levels);
}

// A page text that the layout worked on without bound, of a few kilobytes.
struct Shape
{
    const char *Name;
    QString Html;
    QString Refusal;
};

// The shapes a clerk may be mailed, as a saved printout's page or a
// template's title (a template holds at most a megabyte).
std::vector<Shape> HostileShapes()
{
    const QString smallTable = QStringLiteral("<table><tr><td>ab</td></tr></table>");
    const QString pageBreak = QStringLiteral("<p style=\"page-break-before:always\">ab</p>");
    QString fonts;
    // Families alone make one font more than they are, the document's own.
    for (int family = 1; family <= PageTextBounds::MaxFonts; ++family)
        fonts += QStringLiteral("<p style=\"font-family: 'Rodzina %1'\">ab</p>").arg(family);
    return {
        // The time doubled with each level: 36 s at 22 levels.
        {"NestedTables", TablesWithinTables(22), ReportTexts::SPageTablesTooDeep.arg(PageTextBounds::MaxTableDepth)},
        {"TablesALevelTooDeep", TablesWithinTables(PageTextBounds::MaxTableDepth + 1),
         ReportTexts::SPageTablesTooDeep.arg(PageTextBounds::MaxTableDepth)},
        // The time grew with the cube of their number: 110 s at 40,000.
        {"ManySmallTables", Repeated(smallTable, PageTextBounds::MaxTables + 1),
         ReportTexts::SPageTooManyTables.arg(PageTextBounds::MaxTables)},
        {"OneLargeTable",
         QStringLiteral("<table><tr>%1</tr></table>").arg(Repeated(QStringLiteral("<td>x</td>"), PageTextBounds::MaxTableCells + 1)),
         ReportTexts::SPageTableTooLarge.arg(PageTextBounds::MaxTableCells)},
        // Qt built every place of the grid, and crashed.
        {"SpannedCells",
         QStringLiteral("<table>") + Repeated(QStringLiteral("<tr><td colspan=\"20480\">x</td></tr>"), 400) + QStringLiteral("</table>"),
         ReportTexts::SPageTableTooLarge.arg(PageTextBounds::MaxTableCells)},
        {"SpannedCellsInTables",
         Repeated(QStringLiteral("<table><tr><td colspan=\"20480\">x</td></tr></table>"), 6),
         ReportTexts::SPageTooManyCells.arg(PageTextBounds::MaxCells)},
        // Counted in the layout's int, 34,000 pages were -32,501.
        {"PageBreaks", Repeated(pageBreak, PreparedReport::MaxPages + 1), ReportTexts::STooManyPages.arg(PreparedReport::MaxPages)},
        {"LargeText", Repeated(QStringLiteral("<p style=\"font-size: 700pt\">%1</p>").arg(Repeated(QStringLiteral("a "), 4999)), 10),
         ReportTexts::STooManyPages.arg(PreparedReport::MaxPages)},
        {"TallLines", QStringLiteral("<p style=\"line-height: 40000000px\">a</p><p>b</p>"),
         ReportTexts::SPageDimensionTooLarge.arg(ReportDocument::MaxDimension)},
        {"PicturesInABlock",
         QStringLiteral("<p>%1</p>").arg(Repeated(QStringLiteral("<img src=\"brak.png\" width=\"2\" height=\"2\"/>"),
                                                  PageTextBounds::MaxPicturesInABlock + 1)),
         ReportTexts::SPageBlockTooManyPictures.arg(PageTextBounds::MaxPicturesInABlock)},
        {"Fonts", fonts, ReportTexts::SPageTooManyFonts.arg(PageTextBounds::MaxFonts)},
    };
}

} // namespace

class ReportLayoutTest : public ReportFixture
{
protected:
    void SetUp() override { LimitedChild::UseFreshProcesses(); }

    QString TemplateWithTitle(const QString &html)
    {
        return WriteTemplate(QStringLiteral("<title>%1</title>").arg(html), QStringLiteral("szablon.xml"));
    }
};

// Each shape that held the layout for minutes, ran it out of memory,
// crashed it or counted its pages below zero is refused, from a saved
// printout and from a template, naming the file and what is too large,
// within the limits of a child process.
TEST_F(ReportLayoutTest, EveryShapeTheLayoutCouldNotBearIsRefusedNamingTheFileAndWhatIsTooLarge)
{
    for (const Shape &shape : HostileShapes()) {
        SCOPED_TRACE(shape.Name);
        const QString saved = WriteBody(shape.Html, QStringLiteral("%1.fpw").arg(QLatin1String(shape.Name)));
        const QString templateFile = TemplateWithTitle(shape.Html);
        EXPECT_WITHIN_LIMITS([&] {
            return RefusalOf([&] { PreparedReportFile::Load(saved); }) == ReportTexts::SPreparedFileBad.arg(saved, shape.Refusal);
        });
        EXPECT_WITHIN_LIMITS([&] {
            return RefusalOf([&] { Prepare(templateFile); }) == ReportTexts::SPreparedTooLarge.arg(templateFile, shape.Refusal);
        });
    }
}

// Within the bounds the same shapes open, and their pages are counted as
// laid out: a page break a page.
TEST_F(ReportLayoutTest, TheShapesWithinTheirBoundsOpenOnTheirPages)
{
    const QString breaks = QStringLiteral("<p>a</p>") + Repeated(QStringLiteral("<p style=\"page-break-before:always\">ab</p>"), 2999);
    const struct
    {
        const char *Name;
        QString Html;
        int Pages;
    } shapes[] = {
        {"NestedTables", TablesWithinTables(PageTextBounds::MaxTableDepth), 1},
        {"SpannedCells", QStringLiteral("<table><tr><td colspan=\"20480\">x</td></tr></table>").repeated(5), 1},
        {"PageBreaks", breaks, 3000},
    };
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.Name);
        const QString saved = WriteBody(shape.Html);
        const QString templateFile = TemplateWithTitle(shape.Html);
        EXPECT_WITHIN_LIMITS([&] { return PreparedReportFile::Load(saved)->PageCount() == shape.Pages; });
        EXPECT_WITHIN_LIMITS([&] { return Prepare(templateFile)->PageCount() == shape.Pages; });
    }
}

// A template of a megabyte expands its record for every row: a record of
// 600,000 characters over a thousand rows makes more text than the memory
// holds. The expansion is refused as soon as it grows longer than any page
// text, naming the template.
TEST_F(ReportLayoutTest, ATemplateIsRefusedAsItsExpansionGrowsLongerThanAnyPageText)
{
    for (int id = 1; id <= 1000; ++id)
        AppendWagon(id, QStringLiteral("Wagon"), id, Currency(id));
    const QString templateFile = WriteTemplate(QStringLiteral("<masterData dataset=\"Wagony\"><record><p>%1</p></record></masterData>")
                                                   .arg(Repeated(QStringLiteral("ab "), 200'000)),
                                               QStringLiteral("szablon.xml"));
    EXPECT_WITHIN_LIMITS([&] {
        return RefusalOf([&] { Prepare(templateFile); })
            == ReportTexts::SPreparedTooLarge.arg(templateFile, ReportTexts::SPageTextTooLong.arg(PageTextBounds::MaxLength));
    });
}

// A device that takes no page was left empty, and the export said it was
// written.
TEST_F(ReportLayoutTest, PaintingOnADeviceThatTakesNoPageIsAnError)
{
    const auto report = Prepare(TemplateWithTitle(QStringLiteral("<p>Wydruk</p>")));
    QPdfWriter nowhere(Path(QStringLiteral("brak/folderu/wydruk.pdf")));
    EXPECT_EQ(RefusalOf([&] { report->PaintPages(nowhere); }), ReportTexts::SNoPagesPainted);
}

namespace {

// Each shape at its bound alone, and every two of them on one page.
std::vector<std::vector<const PageShapes::Shape *>> Combinations()
{
    std::vector<std::vector<const PageShapes::Shape *>> combinations;
    for (const PageShapes::Shape &first : PageShapes::AtTheirBounds) {
        combinations.push_back({&first});
        for (const PageShapes::Shape *second = &first + 1; second != std::end(PageShapes::AtTheirBounds); ++second)
            combinations.push_back({&first, second});
    }
    return combinations;
}

class ReportLayoutBoundsTest : public ReportFixture, public ::testing::WithParamInterface<std::vector<const PageShapes::Shape *>>
{
protected:
    void SetUp() override { LimitedChild::UseFreshProcesses(); }
};

} // namespace

// Shapes made at their bounds, alone or two on a page, open or are refused
// saying why, within the limits of a child process: none holds the layout,
// runs it out of memory or crashes it.
TEST_P(ReportLayoutBoundsTest, ShapesAtTheirBoundsOpenOrAreRefusedWithinLimits)
{
    QString html;
    for (const PageShapes::Shape *shape : GetParam())
        html += shape->Make(m_dir.path(), 1);
    const QString saved = WriteBody(html);
    EXPECT_WITHIN_LIMITS_OF(30, [&] {
        try {
            const auto report = PreparedReportFile::Load(saved);
            QImage page(800, 1100, QImage::Format_RGB32);
            QPainter painter(&page);
            report->PaintPage(painter, 0, 96);
            return report->PageCount() >= 1;
        } catch (const EReportError &error) {
            return error.Message().startsWith(ReportTexts::SPreparedFileBad.arg(saved, QString()));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReportLayoutBoundsTest, ::testing::ValuesIn(Combinations()), [](const auto &info) {
    std::string name;
    for (const PageShapes::Shape *shape : info.param)
        name += (name.empty() ? "" : "_") + std::string(shape->Name);
    return name;
});
