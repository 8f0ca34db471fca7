#include "Report/RichTextNesting.h"
#include "Report/RichTextSize.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase
{
    const char *Name;
    QString Html;
    int TableDepth;
    qsizetype Tables;
    qsizetype TableCells;
    qsizetype LaidOutCharacters;
};

const ShapeCase ShapeCases[] = {
    {"OneRow", QStringLiteral("<table><tr><td>a<td>b</table>"), 1, 1, 2, 2},
    // The reader builds every place of the grid: rows times the widest.
    {"ColumnSpans", QStringLiteral("<table><tr><td colspan=\"3\">a</td></tr><tr><td>b</td></tr></table>"), 1, 1, 6, 2},
    {"ShortRowsAsWideAsTheWidest", QStringLiteral("<table><tr><td>a</tr><tr><td>b<td>c<td>d<td>e</tr><tr><td>f</tr></table>"), 1, 1,
     12, 6},
    // Its widest span, whatever the text says.
    {"ColumnSpanOfTheReader", QStringLiteral("<table><tr><td colspan=\"99999\">a</td></tr></table>"), 1, 1, 20480, 1},
    // A cell spanning rows moves the cells of the rows below it aside.
    {"RowSpans", QStringLiteral("<table><tr><td rowspan=\"3\">a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>d<td>e</td></tr></table>"),
     1, 1, 9, 5},
    {"NoNumberIsOne", QStringLiteral("<table><tr><td colspan=\"x\">a</td></tr></table>"), 1, 1, 1, 1},
    // A table inside a cell is laid out twice as often as the one around it.
    {"NestedTables", QStringLiteral("<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table></td></tr></table>"), 2, 2, 5, 5},
    // A cell outside a table is put in one of its own.
    {"CellsOutsideATable", QStringLiteral("<td>a<td>b"), 1, 1, 2, 2},
    // The end of the cell around it ends a table left open; the next cell
    // is the outer table's.
    {"ATableLeftOpenInACell",
     QStringLiteral("<table><tr><td><table><tr><td>a</td></tr></td><td>b</td></tr></table>"), 2, 2, 4, 3},
};

class RichTextShapeTest : public ::testing::TestWithParam<ShapeCase>
{
};

} // namespace

// The tables of a text are counted as the reader builds them and the layout
// lays them out.
TEST_P(RichTextShapeTest, CountsTheTablesTheReaderBuildsAndTheLayoutLaysOut)
{
    const RichTextNesting::Shape shape = RichTextNesting::Of(GetParam().Html);
    EXPECT_FALSE(shape.TooDeep);
    EXPECT_EQ(shape.TableDepth, GetParam().TableDepth);
    EXPECT_EQ(shape.Tables, GetParam().Tables);
    EXPECT_EQ(shape.TableCells, GetParam().TableCells);
    EXPECT_EQ(shape.LaidOutCharacters, GetParam().LaidOutCharacters);
}

INSTANTIATE_TEST_SUITE_P(Texts, RichTextShapeTest, ::testing::ValuesIn(ShapeCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// Where the count cannot know which table the reader puts a row in (a name
// holding an entity may be any element), it counts the tables open then and
// later as one: no fewer cells than the reader builds.
TEST(RichTextShape, TablesOfANameNotKnownAreCountedAsOneNoSmallerThanTheReaders)
{
    const QString wide = QStringLiteral("<table><tr><td colspan=\"100\">a</td></tr>");
    const QString rows = QStringLiteral("<tr><td>b</td></tr>").repeated(50);
    const RichTextNesting::Shape known = RichTextNesting::Of(wide + rows + QStringLiteral("</table>"));
    const RichTextNesting::Shape doubted = RichTextNesting::Of(wide + QStringLiteral("<t&#97;ble>") + rows + QStringLiteral("</table>"));
    EXPECT_EQ(known.TableCells, 51 * 100);
    EXPECT_GE(doubted.TableCells, known.TableCells);
    EXPECT_GE(doubted.TableDepth, 2);
}

// The pictures of a text and of its fullest block, and the fonts that its
// style attributes, style sheets and font elements name.
TEST(RichTextSize, CountsPicturesAndTheFontsNamed)
{
    const RichTextSize::Measure pictures =
        RichTextSize::Of(QStringLiteral("<p><img src=\"a\"/><b><img src=\"b\"/></b></p><p><img src=\"c\"/></p>"));
    EXPECT_EQ(pictures.Pictures, 3);
    EXPECT_EQ(pictures.MostPicturesInABlock, 2);

    const RichTextSize::Measure fonts = RichTextSize::Of(QStringLiteral(
        "<style>p { font-family: Serif; } /* font-size: 1pt */ h1 { font: 20pt Sans }</style>"
        "<p style=\"font-size: 9pt; color: red\">a</p><p style=\"FONT-SIZE: 9pt\">b</p>"
        "<font face=\"Mono\" size=\"5\">c</font><span style=\"f\\6f nt-size: 3pt\">d</span>"));
    EXPECT_EQ(fonts.NamedFonts.Families,
              QSet<QString>({QStringLiteral("Serif"), QStringLiteral("20pt Sans"), QStringLiteral("Mono"), QStringLiteral("3pt")}));
    EXPECT_EQ(fonts.NamedFonts.Sizes, QSet<QString>({QStringLiteral("20pt Sans"), QStringLiteral("9pt"), QStringLiteral("5"),
                                                     QStringLiteral("3pt")}));
    EXPECT_EQ(fonts.NamedFonts.Count(), 5 * 5);
}
