/*
 * Tests TPmStringGrid together with its cell groups, which are merged cells, and the select and
 * filter lists. MessageOf turns a thrown Exception into "Class: message", so a single check
 * compares both parts. TwoGroups builds two overlapping groups. These feed a table-driven CanDraw
 * suite and the offset tests. TGridFixture makes a grid of fixed size. Some tests grab the
 * viewport and count dark pixels to find out whether text was drawn in a cell.
 */
#include "UiTestClasses.h"
#include "TestTexts.h"

#include "Rtl/Exceptions.h"
#include "Ui/Lists/PmSelectData.h"
#include "Ui/Lists/PmStringGrid.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the action and returns the class name and message of any Exception it throws, or "no
// exception". Other exception types pass through uncaught.
template <class Action>
QString MessageOf(Action action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.ClassName() + u(": ") + error.Message();
    }
    return u("no exception");
}

// Groups (0,1)-(1,2) and (1,2)-(3,3): the cell (1,2) belongs to the first.
TPmCellGroups TwoGroups()
{
    // Rectangles are given as left column, top row, right column, bottom row. Group lookup goes in
    // order of adding, so the shared cell (1,2) falls to the first group.
    TPmCellGroups groups;
    groups.Add({0, 1, 1, 2});
    groups.Add({1, 2, 3, 3});
    return groups;
}

// Name becomes the test's name suffix. Visible is the visible cell rectangle. TopLeftHasSize is
// passed as the last argument of CanDraw.
struct TCanDrawCase
{
    const char *Name;
    int Col;
    int Row;
    TGridRect Visible;
    bool TopLeftHasSize;
    bool Expected;
};

class CellGroupsCanDraw : public ::testing::TestWithParam<TCanDrawCase>
{
};

// Only the top left cell of a group's visible part may draw the group. For "HalfScrolledOut" the
// view starts at row 2, so (0,2) draws the group (0,1)-(1,2). A group lying wholly outside the
// view is drawn from its own top left cell only when TopLeftHasSize is true.
TEST_P(CellGroupsCanDraw, FromTheTopLeftOfTheVisiblePart)
{
    const TCanDrawCase &c = GetParam();
    EXPECT_EQ(TwoGroups().CanDraw(c.Col, c.Row, c.Visible, c.TopLeftHasSize), c.Expected);
}

const TCanDrawCase CanDrawCases[] = {
    {"TopLeftAllVisible", 0, 1, {0, 1, 9, 9}, true, true},
    {"OtherCellAllVisible", 1, 2, {0, 1, 9, 9}, true, false},
    {"FirstGroupWinsOverlap", 0, 1, {0, 0, 9, 9}, true, true},
    {"HalfScrolledOut", 0, 2, {0, 2, 9, 9}, true, true},
    {"HalfScrolledOutOldTopLeft", 0, 1, {0, 2, 9, 9}, true, false},
    {"SecondGroupScrolledRight", 2, 2, {2, 0, 9, 9}, true, true},
    {"SecondGroupOtherCell", 2, 3, {2, 0, 9, 9}, true, false},
    {"OutOfViewWithSize", 0, 1, {5, 5, 9, 9}, true, true},
    {"OutOfViewWithoutSize", 0, 1, {5, 5, 9, 9}, false, false},
    {"NoGroup", 5, 5, {0, 0, 9, 9}, true, false},
};

// Names each instance after its case so that a failure names the row of the table.
INSTANTIATE_TEST_SUITE_P(Cases, CellGroupsCanDraw, ::testing::ValuesIn(CanDrawCases),
                         [](const ::testing::TestParamInfo<TCanDrawCase> &info) { return std::string(info.param.Name); });

TEST(CellGroups, OffsetsInsideTheGroupAndBadIndexes)
{
    const TPmCellGroups groups = TwoGroups();
    // Column widths are 10, 20, 30 and so on, and every row is 20 high.
    const auto width = [](int col) { return 10 * (col + 1); };
    const auto height = [](int) { return 20; };
    // Each column and row before the cell in its group adds its size plus 1, the last argument.
    // For (3,3) in (1,2)-(3,3): x = 20+1 + 30+1 = 52 and y = 20+1 = 21. A cell in no group gives
    // (0,0).
    EXPECT_EQ(groups.DrawOffset(1, 2, width, height, 1), QPoint(11, 21));
    EXPECT_EQ(groups.DrawOffset(3, 3, width, height, 1), QPoint(52, 21)); // (1,2)-(3,3): columns 1 and 2 before
    EXPECT_EQ(groups.DrawOffset(6, 6, width, height, 1), QPoint());
    TPmCellGroups deleted = groups;
    EXPECT_EQ(MessageOf([&] { deleted.Delete(2); }), u("ERangeError: Nieprawidłowy indeks grupy komórek: 2"));
    EXPECT_EQ(MessageOf([&] { deleted.Delete(-1); }), u("ERangeError: Nieprawidłowy indeks grupy komórek: -1"));
    // After group 0 is deleted, the remaining group becomes index 0 and takes over the shared cell
    // (1,2).
    deleted.Delete(0);
    EXPECT_EQ(deleted.GroupOf(1, 2), &deleted.Items(0));
}

// A grid of four columns 60 wide, a title row and ten data rows 20 high.
struct TGridFixture
{
    TPmStringGrid Grid;

    // Eleven rows: row 0 holds the titles and rows 1 to 10 hold data.
    TGridFixture()
    {
        Grid.resize(300, 150);
        Grid.SetColCount(4);
        Grid.SetFixedCols(0);
        Grid.SetRowCount(11);
        Grid.SetDefaultRowHeight(20);
        for (int col = 0; col < 4; ++col) {
            Grid.SetColWidths(col, 60);
            Grid.SetCells(col, 0, u("Kolumna %1").arg(col));
        }
    }

    // Dark pixels (text) in the rectangle of the grab.
    static int DarkPixels(const QImage &image, const QRect &rect)
    {
        // Both edges of the rectangle count. A pixel whose grey level is below 100 is taken as
        // ink.
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        return dark;
    }
};

TEST(PmStringGrid, AMergedGroupShowsItsFirstCellAcrossAllCellsAlsoHalfScrolledOut)
{
    TGridFixture f;
    f.Grid.SetCells(1, 4, u("WWWWWWWWWWWWWW"));
    f.Grid.SetCells(1, 5, u("zakryte"));
    // Merges columns 1 and 2 of rows 4 and 5. Only the text of (1,4) is drawn; "zakryte" in (1,5)
    // is covered.
    EXPECT_EQ(f.Grid.CellsGroupAdd(1, 4, 2, 5), 0);
    f.Grid.SetLayout(Qt::AlignBottom);
    f.Grid.show();
    QApplication::processEvents();
    EXPECT_GT(f.Grid.CellRect(1, 4).width(), 100); // one span across both columns
    // The text reaches the group's last cell, which holds no text of its own.
    const auto lastCellInk = [&] {
        QApplication::processEvents();
        // Samples 40 by 18 pixels inside column 2 of row 4, where only the overflow of the long
        // first cell text can leave ink.
        const QRect last(f.Grid.columnViewportPosition(2) + 5, f.Grid.rowViewportPosition(4), 40, 18);
        return TGridFixture::DarkPixels(f.Grid.viewport()->grab().toImage(), last);
    };
    EXPECT_GT(lastCellInk(), 0);

    // Scrolling by 4 puts row 5 at the top. From then on (1,5), the top left of the group's
    // visible part, draws the group.
    f.Grid.verticalScrollBar()->setValue(4); // the group's first row is scrolled out
    EXPECT_EQ(f.Grid.TopRow(), 5);
    EXPECT_TRUE(f.Grid.CellsGroupCanDraw(1, 5));
    EXPECT_FALSE(f.Grid.CellsGroupCanDraw(1, 4));
    EXPECT_GT(lastCellInk(), 0);
    int left = 0, top = 0;
    f.Grid.CellsGroupDrawRect(2, 5, left, top);
    // The drawing rectangle of (2,5) starts one column and one row into the group: 60+1 and 20+1.
    EXPECT_EQ(QPoint(left, top), QPoint(61, 21));

    f.Grid.CellsGroupClear();
    EXPECT_EQ(lastCellInk(), 0);
}

TEST(PmStringGrid, CountsAndSizesInGridCoordinates)
{
    TGridFixture f;
    // Row 0 is the header, not a model row, so the model has 10 rows and the header reads its
    // titles from row 0.
    EXPECT_EQ(f.Grid.DataRowCount(), 10);
    EXPECT_EQ(f.Grid.model()->rowCount(), 10);
    EXPECT_EQ(f.Grid.model()->headerData(2, Qt::Horizontal), QVariant(u("Kolumna 2")));
    // Zero data rows are refused, and the count stays as it was.
    EXPECT_EQ(MessageOf([&] { f.Grid.SetDataRowCount(0); }), u("ERangeError: Nieprawidłowa ilość wierszy z danymi: 0"));
    EXPECT_EQ(f.Grid.DataRowCount(), 10);
    f.Grid.SetDataRowCount(3);
    EXPECT_EQ(f.Grid.RowCount(), 4);
    f.Grid.SetRowHeights(0, 22);
    // A negative height or width hides the row or column.
    f.Grid.SetRowHeights(2, -1);
    f.Grid.SetColWidths(3, -1);
    EXPECT_EQ(f.Grid.RowHeights(0), 22);
    EXPECT_FALSE(f.Grid.GetRowVisible(2));
    EXPECT_FALSE(f.Grid.GetColumnVisible(3));
    EXPECT_TRUE(f.Grid.GetColumnVisible(2));

    f.Grid.SetCells(0, 1, u("zostaje"));
    // With no fixed rows the model keeps 4 rows and the cell text stays; only the header is
    // hidden.
    f.Grid.SetFixedRows(0);
    EXPECT_EQ(f.Grid.model()->rowCount(), 4);
    EXPECT_EQ(f.Grid.Cells(0, 1), u("zostaje"));
    EXPECT_TRUE(f.Grid.horizontalHeader()->isHidden());

    TPmStringGrid copy;
    f.Grid.SetCol(2);
    // Copies the column count, the widths (including the -1 of a hidden column) and the current
    // column.
    StringGridColumnsCopy(&f.Grid, &copy);
    EXPECT_EQ(copy.ColCount(), 4);
    EXPECT_EQ(copy.ColWidths(1), 60);
    EXPECT_EQ(copy.ColWidths(3), -1);
    EXPECT_EQ(copy.Col(), 2);
}

TEST(PmStringGrid, TheUpdateBracketTellsTheViewOnce)
{
    TGridFixture f;
    QSignalSpy changes(f.Grid.model(), &QAbstractItemModel::dataChanged);
    // The brackets nest. Only the outermost EndUpdate emits dataChanged, once, and turns updates
    // back on.
    f.Grid.BeginUpdate();
    f.Grid.BeginUpdate();
    for (int row = 1; row < 11; ++row)
        f.Grid.SetCells(1, row, QString::number(row));
    f.Grid.EndUpdate();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(f.Grid.updatesEnabled());
    f.Grid.EndUpdate();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(f.Grid.updatesEnabled());
    EXPECT_EQ(f.Grid.Cells(1, 10), u("10"));
}

TEST(PmStringGrid, KeysMoveOverHiddenColumnsAndTellTheNewCell)
{
    TGridFixture f;
    // Column 0 is fixed and column 2 is hidden from here on.
    f.Grid.SetFixedCols(1);
    f.Grid.SetColWidths(2, -1);
    QList<QPoint> told;
    f.Grid.SetOnSelectedCell([&](TPmStringGrid *, int col, int row) { told.append(QPoint(col, row)); });
    f.Grid.show();
    f.Grid.setFocus();
    f.Grid.SetRow(3);
    f.Grid.SetCol(1);
    EXPECT_TRUE(told.isEmpty()); // moving in code tells nobody
    // Right from column 1 jumps over hidden column 2 to column 3. Home goes to column 1, the first
    // column that is not fixed. End goes back to 3.
    QTest::keyClick(&f.Grid, Qt::Key_Right);
    QTest::keyClick(&f.Grid, Qt::Key_Home);
    QTest::keyClick(&f.Grid, Qt::Key_End);
    QTest::keyClick(&f.Grid, Qt::Key_End); // nowhere to go: nothing to tell
    // Data row 5 is grid row 6, one title row below. Unlike SetRow and SetCol, this move is
    // reported. DataCol is 2 because grid column 3 comes after one fixed column.
    f.Grid.SetDataRow(5);
    EXPECT_EQ(told, QList<QPoint>({QPoint(3, 3), QPoint(1, 3), QPoint(3, 3), QPoint(3, 6)}));
    EXPECT_EQ(f.Grid.DataCol(), 2);
    EXPECT_EQ(f.Grid.DataRow(), 5);

    told.clear();
    const QPoint current = f.Grid.CellRect(3, 6).center();
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, {}, current); // the same cell again
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, {}, f.Grid.CellRect(1, 2).center());
    // A click on a fixed cell does not move the current cell, but it reports the current cell
    // (1,2) again.
    QTest::mouseClick(f.Grid.viewport(), Qt::LeftButton, {}, f.Grid.CellRect(0, 4).center()); // a fixed cell
    EXPECT_EQ(told, QList<QPoint>({QPoint(3, 6), QPoint(1, 2), QPoint(1, 2)}));
}

TEST(PmStringGrid, CellsTakeTheSelectionColoursAndTheEventsLastWord)
{
    TGridFixture f;
    f.Grid.CellsGroupAdd(0, 5, 1, 6);
    QList<QPoint> asked;
    // The event gets the final word on each cell's parameters. Here it right-aligns every cell of
    // row 7.
    f.Grid.SetOnBeforeDrawCell([&](TPmStringGrid *, int col, int row, TPmCellParams &params) {
        asked.append(QPoint(col, row));
        if (row == 7)
            params.Alignment = Qt::AlignRight;
    });
    f.Grid.SetRow(2);
    f.Grid.SetCol(1);
    const QPalette &colours = f.Grid.palette();
    EXPECT_EQ(f.Grid.CellParams(1, 2).Color, colours.color(QPalette::Highlight)); // selected, grid not focused
    EXPECT_EQ(f.Grid.CellParams(2, 2).Color, colours.color(QPalette::Base));
    EXPECT_EQ(f.Grid.CellParams(1, 0).Color, colours.color(QPalette::Button));
    EXPECT_EQ(f.Grid.CellParams(1, 7).Alignment, Qt::AlignRight);
    f.Grid.CellParams(1, 6);
    // Cell (1,6) lies in the group (0,5)-(1,6), so the event is asked about the group's first
    // cell.
    EXPECT_EQ(asked.last(), QPoint(0, 5)); // a grouped cell is its group's first cell

    f.Grid.SetMultiLineCells(true);
    f.Grid.SetCells(0, 8, u("Należność za przewóz brutto na tonę w walucie obcej"));
    // With multi-line cells the long text wraps within the 60 pixel column and needs more than two
    // lines. An empty cell, or any cell in single-line mode, keeps the default height of 20.
    EXPECT_GT(f.Grid.ComputeRowHeight(0, 8, 2, 2), 2 * f.Grid.fontMetrics().height());
    EXPECT_EQ(f.Grid.ComputeRowHeight(0, 9, 2, 2), 20);
    f.Grid.SetMultiLineCells(false);
    EXPECT_EQ(f.Grid.ComputeRowHeight(0, 8, 2, 2), 20);
    f.Grid.SetAutoRowHeight(true);
    // Auto height sets the default row height to the font height plus 3.
    EXPECT_EQ(f.Grid.DefaultRowHeight(), f.Grid.fontMetrics().height() + 3);
}

TEST(PmStringGrid, TheEditorTakesTheLooksOfItsCellAndSizingIsTold)
{
    TGridFixture f;
    // goEditing lets F2 open the inplace editor on the current cell.
    f.Grid.SetOptions(f.Grid.Options() | TPmStringGrid::goEditing);
    f.Grid.SetOnBeforeDrawCell([](TPmStringGrid *, int, int row, TPmCellParams &params) {
        params.Font.setBold(row == 3);
        params.Color = row == 3 ? QColor(Qt::yellow) : QColor(Qt::white);
    });
    int columnsSized = 0, rowsSized = 0;
    f.Grid.SetOnColumnSized([&](TObject *) { ++columnsSized; });
    f.Grid.SetOnRowSized([&](TObject *) { ++rowsSized; });
    f.Grid.show();
    f.Grid.setFocus();
    f.Grid.SetRow(3);
    f.Grid.SetCol(1);
    QTest::keyClick(&f.Grid, Qt::Key_F2);
    ASSERT_TRUE(f.Grid.EditorShowing());
    EXPECT_TRUE(f.Grid.InplaceEditor()->font().bold());
    // The editor takes the font and the background colour the event gave the current cell, row 3.
    EXPECT_EQ(f.Grid.InplaceEditor()->palette().color(QPalette::Base), QColor(Qt::yellow));

    f.Grid.SetColWidths(2, 90);
    f.Grid.SetRowHeights(4, 30);
    // Resizing in code reports each column and each row once.
    EXPECT_EQ(columnsSized, 1);
    EXPECT_EQ(rowsSized, 1);
}

TEST(SelectList, AssignCopiesTheItemsAndRefusesNil)
{
    TTestStationList source;
    source.Add(new TTestStation(1, u("Łódź Kaliska")));
    source.Add(new TTestStation(2, u("Lublin"), false));
    source.Items(1)->SetVisible(false);
    source.Items(0)->SetFiltered(false);
    TTestStationList copy;
    copy.Add(new TTestStation(9, u("stara")));
    // Assign drops "stara" and puts in new copies of the source items, keeping their filtered and
    // visible flags and their select type.
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.Items(0), source.Items(0));
    EXPECT_EQ(copy.Station(0)->Name(), u("Łódź Kaliska"));
    EXPECT_FALSE(copy.Items(0)->Filtered());
    EXPECT_FALSE(copy.Items(1)->Visible());
    EXPECT_EQ(copy.Items(1)->SelectType(0, 0), 1);
    EXPECT_EQ(MessageOf([&] { copy.Assign(nullptr); }), u("EConvertError: Cannot assign a nil to a TTestStationList"));
}

TEST(FilterList, CountsAndWalksTheItemsThatPass)
{
    TTestStationList list;
    for (const char *name : {"Łódź Kaliska", "Lublin", "łódź Fabryczna", "Opole", "ŁOWICZ"})
        list.Add(new TTestStation(list.Count() + 1, u(name)));
    // "łó" lets through items 0 and 2 in either case.
    list.Filter(u("łó"));
    EXPECT_EQ(list.FilteredCount(), 2);
    EXPECT_EQ(list.FilteredToIndex(0), 0);
    // Filtered position to list index; a position past the end gives -1.
    EXPECT_EQ(list.FilteredToIndex(1), 2);
    EXPECT_EQ(list.FilteredToIndex(2), -1);
    EXPECT_EQ(list.IndexToFiltered(2), 1);
    // Item 1 does not pass, yet it still maps to a filtered position: 0 here.
    EXPECT_EQ(list.IndexToFiltered(1), 0);
    QList<int> walked;
    int index = -1;
    // Index -1 starts the walk. After the last passing item the walk returns false and sets the
    // index to -1.
    for (bool found = list.FilterFindFirst(index); found; found = list.FilterFindNext(index))
        walked.append(index);
    EXPECT_EQ(walked, QList<int>({0, 2}));
    EXPECT_FALSE(list.FilterFindNext(index));
    EXPECT_EQ(index, -1);
    // Marks every item as passing and hides them all; the count of passing items then takes in all
    // 5.
    list.FilterSet(true);
    list.VisibleSet(false);
    EXPECT_EQ(list.FilteredCount(), 5);
    EXPECT_FALSE(list.Items(4)->Visible());
}

} // namespace
