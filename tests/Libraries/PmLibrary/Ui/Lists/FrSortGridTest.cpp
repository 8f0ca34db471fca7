/*
 * Tests the grid frames that filter, sort and colour rows, using a station list frame built on
 * TFrSortGrid. TTestStationsFrame fills its list with six stations and then sets it as the data
 * list. Each change of the filter edit's text filters the list and calls RefreshVisible. The base
 * frame calls back into RowFill, SortByColumnAllowed and SortExecute to fill rows and sort. The
 * tests drive the frame with simulated keys and mouse clicks. They check visible rows, cell texts,
 * sort state, header pixels and cell colours.
 */
#include "UiTestClasses.h"
#include "TestTexts.h"

#include "Core/PmExcept.h"
#include "Ui/Lists/FrSelectGrid.h"
#include "Ui/Lists/FrSortGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Both lower and upper case Polish letters begin names here, so the filter has to match without
// regard to case.
const char *const StationNames[] = {"Łódź Kaliska", "Lublin", "łódź Fabryczna", "Opole", "ŁOWICZ", "Żyrardów"};

// A station list frame as the program has one: columns "Lp.", "Numer",
// "Nazwa"; sorting by number or name (not by "Lp."); a filter edit above the
// grid that shows the stations whose names begin with its text.
class TTestStationsFrame : public TFrSortGrid
{
public:
    // A child of the frame; the constructor places it above the grid at layout index 0.
    QLineEdit *EFilter = new QLineEdit(this);
    TTestStationList List;
    // Counts the frame's data-changed notifications; the filter test compares it before and after
    // typing.
    int DataChanges = 0;

    // The stations get numbers 100, 90, 80, 70, 60 and 50 in list order. The third argument is
    // false only for the second one, Lublin; the colour test expects that row to have select type
    // 1.
    TTestStationsFrame()
    {
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, EFilter);
        for (const char *name : StationNames)
            List.Add(new TTestStation(100 - 10 * List.Count(), u(name), List.Count() != 1));
        // Installed before the grid is set up and the list is attached.
        SetOnDataChanged([this](TObject *) { ++DataChanges; });
        // A virtual call made from the base constructor would not reach this class's override, so
        // InitGrid is called again here, once the derived object exists.
        InitGrid();
        // Filtering only marks the list items, so RefreshVisible must follow to show the matching
        // rows again.
        QObject::connect(EFilter, &QLineEdit::textChanged, [this](const QString &text) {
            List.Filter(text);
            RefreshVisible();
        });
        // Attached last, once the columns and the filter hook exist.
        SetDataList(&List);
        resize(400, 300);
    }

    // Row 0 holds the column titles. SetCol(1) makes "Numer" the current column, which is the
    // column F12 sorts by in the sort test.
    void InitGrid() override
    {
        TFrSortGrid::InitGrid();
        SG()->SetColCount(3);
        for (const auto &[col, title] : {std::pair{0, "Lp."}, std::pair{1, "Numer"}, std::pair{2, "Nazwa"}})
            SG()->SetCells(col, 0, u(title));
        SG()->SetCol(1);
    }

    // Starts at row 1 to skip the titles and skips hidden rows. A data row with nothing in it
    // shows up as an empty string.
    QStringList Shown() const
    {
        QStringList names;
        for (int row = 1; row < SG()->RowCount(); ++row) {
            if (SG()->GetRowVisible(row))
                names.append(SG()->Cells(2, row));
        }
        return names;
    }

    // Sends one key event per character and passes the character as the event text with
    // Key_unknown, so Polish letters arrive as typed. The text is added to what is already in the
    // edit: "łó" followed by "DŹ f" gives "łóDŹ f".
    void TypeIntoFilter(const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, EFilter, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

protected:
    // Column 0 gets the grid row number rather than the data index, so "Lp." counts from 1 at the
    // top after any sort. Column 0 also holds a pointer to the list item.
    void RowFill(int gridRow, int dataIndex) override
    {
        const TTestStation *station = List.Station(dataIndex);
        SG()->SetCells(0, gridRow, QString::number(gridRow));
        SG()->SetCells(1, gridRow, QString::number(station->Number()));
        SG()->SetCells(2, gridRow, station->Name());
        SG()->SetObjects(0, gridRow, List.Items(dataIndex));
    }

    // Refuses "Lp." in either direction.
    bool SortByColumnAllowed(int column, bool) override { return column != 0; }

    // The comparator returns a negative, zero or positive value. Descending order negates it. The
    // visible rows are then refilled in the new order.
    void SortExecute() override
    {
        List.Sort([this](TObject *a, TObject *b) {
            const auto *x = static_cast<TTestStation *>(a);
            const auto *y = static_cast<TTestStation *>(b);
            // Numbers range from 50 to 100, so the difference cannot overflow. Any sorted column
            // other than 1 compares names with the locale.
            const int order = SortedCol() == 1 ? x->Number() - y->Number() : x->Name().localeAwareCompare(y->Name());
            return SortedAsc() ? order : -order;
        });
        RefreshVisible();
    }
};

TEST(FrFilterGrid, TypingPolishTextInAnyCaseFiltersTheRows)
{
    TTestStationsFrame frame;
    frame.show();
    EXPECT_EQ(frame.Shown().size(), 6);
    // "łó" matches both "Łódź" stations in either case, but not "ŁOWICZ", whose second letter is a
    // plain O.
    frame.TypeIntoFilter(u("łó"));
    EXPECT_EQ(frame.EFilter->text(), u("łó"));
    EXPECT_EQ(frame.Shown(), QStringList({u("Łódź Kaliska"), u("łódź Fabryczna")}));
    frame.TypeIntoFilter(u("DŹ f"));
    EXPECT_EQ(frame.Shown(), QStringList({u("łódź Fabryczna")}));
    // The only row left, grid row 1, points to list item 2, "łódź Fabryczna".
    EXPECT_EQ(frame.SG()->Objects(0, 1), frame.List.Items(2));

    const int changes = frame.DataChanges;
    frame.TypeIntoFilter(u("x"));
    // With no match the grid keeps one empty data row, and this counts as one data change.
    EXPECT_EQ(frame.SG()->DataRowCount(), 1); // nothing passes: one empty row
    EXPECT_EQ(frame.Shown(), QStringList({QString()}));
    EXPECT_EQ(frame.DataChanges, changes + 1);

    frame.EFilter->clear();
    // Hides item 0, "Łódź Kaliska". It still passes "Ł", so it counts among the three data rows
    // but is not shown.
    frame.List.Items(0)->SetVisible(false);
    frame.TypeIntoFilter(u("Ł"));
    EXPECT_EQ(frame.SG()->DataRowCount(), 3);
    EXPECT_EQ(frame.Shown(), QStringList({u("łódź Fabryczna"), u("ŁOWICZ")}));
}

TEST(FrSortGrid, TitleClicksSortUpThenDownAndOnlyWhenPressedAndReleasedOnOneTitle)
{
    TTestStationsFrame frame;
    frame.show();
    QHeaderView *header = frame.SG()->horizontalHeader();
    // Points are given in the header viewport's coordinates, at the middle of a section.
    const auto titleCentre = [&](int col) {
        return QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    };
    // Presses the mouse on one title and releases it on another, which may be the same title.
    const auto click = [&](int pressed, int released, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(header->viewport(), Qt::LeftButton, modifiers, titleCentre(pressed));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, modifiers, titleCentre(released));
    };
    click(2, 2);
    EXPECT_EQ(frame.SortedCol(), 2);
    EXPECT_TRUE(frame.SortedAsc());
    EXPECT_EQ(frame.Shown().first(), u("Lublin"));
    click(2, 2);
    EXPECT_FALSE(frame.SortedAsc());
    EXPECT_EQ(frame.Shown().first(), u("Żyrardów"));
    // None of these three clicks changes the sort: the first is pressed and released on different
    // titles, the second holds Ctrl, and the third hits "Lp.".
    click(1, 2);
    click(1, 1, Qt::ControlModifier);
    click(0, 0); // not sortable
    EXPECT_EQ(frame.SortedCol(), 2);
    click(1, 1);
    EXPECT_EQ(frame.SortedCol(), 1);
    EXPECT_TRUE(frame.SortedAsc());
    EXPECT_EQ(frame.Shown().first(), u("Żyrardów")); // number 50
    EXPECT_EQ(frame.SG()->Cells(0, 1), u("1"));

    frame.SG()->setFocus();
    // F12 sorts by the current column. On a column that is already sorted, it reverses the
    // direction.
    QTest::keyClick(frame.SG(), Qt::Key_F12);
    EXPECT_FALSE(frame.SortedAsc());
    frame.SG()->SetCol(2);
    QTest::keyClick(frame.SG(), Qt::Key_F12);
    EXPECT_EQ(frame.SortedCol(), 2);
    EXPECT_TRUE(frame.SortedAsc());

    try {
        frame.SortBy(3, true);
        FAIL();
    } catch (const PmException &error) {
        EXPECT_EQ(error.Message(), u("W tabeli nie znaleziono kolumny: 3"));
    }
    // An index below zero does not throw, unlike 3; it leaves the frame unsorted with column -1.
    frame.SortBy(-5, true);
    EXPECT_EQ(frame.SortedCol(), -1);
}

TEST(FrSortGrid, TheSortedTitleCarriesItsMarker)
{
    TTestStationsFrame frame;
    frame.show();
    QHeaderView *header = frame.SG()->horizontalHeader();
    // Counts dark pixels in a strip 10 pixels wide that ends 3 pixels before the section's right
    // edge. processEvents lets the header repaint before the grab.
    const auto markerInk = [&](int col) {
        QApplication::processEvents();
        const QImage image = header->viewport()->grab().toImage();
        const int right = header->sectionViewportPosition(col) + header->sectionSize(col) - 3;
        int dark = 0;
        for (int y = 0; y < header->height(); ++y) {
            for (int x = right - 9; x <= right; ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        return dark;
    };
    // The wider column leaves the sampled strip free of title text, so before sorting the count
    // must be 0.
    frame.SG()->SetColWidths(1, 120);
    EXPECT_EQ(markerInk(1), 0);
    frame.SortBy(1, false);
    EXPECT_GT(markerInk(1), 0);
    EXPECT_EQ(frame.ILSortMarkers().size(), 2);
    // Two marker images, each 10 by 9 pixels.
    EXPECT_EQ(frame.ILSortMarkers().at(0).size(), QSize(10, 9));
}

TEST(FrSelectGrid, ColoursFollowTheSelectTypeAndTheSelection)
{
    TTestStationsFrame frame;
    frame.show();
    // The window must be active with the grid focused, so that the focused selection colours
    // apply.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.SG()->setFocus();
    frame.SG()->SetRow(3);
    frame.SG()->SetCol(1);
    const TRowColor *colors = frame.Colors()->Items(0);
    const auto color = [&](int col, int row) { return frame.SG()->CellParams(col, row).Color; };
    EXPECT_EQ(color(1, 3), colors->ColorHigh());
    EXPECT_EQ(color(2, 3), colors->ColorSel());   // the current row, odd
    EXPECT_EQ(color(1, 4), colors->ColorSel2());  // the current column, even
    EXPECT_EQ(color(2, 5), colors->Color());
    EXPECT_EQ(color(2, 4), colors->Color2());
    EXPECT_EQ(color(1, 0), frame.ColorFixedSelBack());
    EXPECT_EQ(color(2, 0), frame.SG()->palette().color(QPalette::Button));
    // Lublin (row 2) has select type 1 and the frame only one colour set.
    EXPECT_EQ(color(0, 2), frame.SG()->palette().color(QPalette::Base));

    // While the selection colour follows its default, it is derived from the highlight colour.
    // Setting the highlight to (10, 36, 106) gives (214, 240, 255). Once the selection colour is
    // set explicitly, it stops following.
    EXPECT_EQ(frame.ColorSelectedBack(), ColorShiftByIntensity(frame.ColorHighBack(), 80));
    frame.SetColor(TFrSelectGrid::ciHighBack, QColor(10, 36, 106));
    EXPECT_EQ(frame.ColorSelectedBack(), QColor(214, 240, 255));
    EXPECT_EQ(frame.Colors()->Items(0)->ColorHigh(), QColor(10, 36, 106));
    frame.SetColor(TFrSelectGrid::ciSelectedBack, Qt::yellow);
    EXPECT_FALSE(frame.ColorsSelectedDefault());
    frame.SetColor(TFrSelectGrid::ciHighBack, Qt::black);
    EXPECT_EQ(frame.ColorSelectedBack(), QColor(Qt::yellow));
}

TEST(FrSelectGrid, SelectingClearingAndTheListsItOwns)
{
    TFrSelectGrid frame;
    frame.resize(300, 120);
    auto *first = new TTestStationList;
    first->Add(new TTestStation(1, u("A")));
    QSignalSpy freed(first->Items(0), &QObject::destroyed);
    frame.SetDataList(first);
    auto *second = new TTestStationList;
    for (int i = 0; i < 40; ++i)
        second->Add(new TTestStation(i, QString::number(i)));
    frame.SetDataList(second);
    // Setting the second list frees the first one, and with it the first list's only item.
    EXPECT_EQ(freed.count(), 1); // the select frame owns its lists
    EXPECT_EQ(frame.SG()->DataRowCount(), 40);
    frame.show();

    QList<QPoint> told;
    frame.SG()->SetOnSelectedCell([&](TPmStringGrid *, int col, int row) { told.append(QPoint(col, row)); });
    QTest::mouseClick(frame.SG()->viewport(), Qt::LeftButton, {}, frame.SG()->CellRect(2, 3).center());
    EXPECT_EQ(told, QList<QPoint>({QPoint(2, 3)}));
    frame.SG()->SetRow(30);
    frame.SG()->SetTopRow(1);
    // Row 30 ends up away from both edges of the view. Row 2, near the start, becomes the top row.
    frame.ShowSelectedRow();
    const int top = frame.SG()->TopRow();
    EXPECT_LT(top, 30);
    EXPECT_GT(top + frame.SG()->VisibleRowCount() - 1, 30); // in the middle, not at the edge
    frame.SG()->SetRow(2);
    frame.ShowSelectedRow();
    EXPECT_EQ(frame.SG()->TopRow(), 2);

    for (int row = 1; row <= 3; ++row)
        frame.SG()->SetCells(0, row, u("x"));
    // With false the 40 data rows stay. The test expects row 1 to keep its text and row 3 to be
    // emptied. With true only one empty data row is left.
    frame.ClearData(false);
    EXPECT_EQ(frame.SG()->DataRowCount(), 40);
    EXPECT_EQ(frame.SG()->Cells(0, 1), u("x"));
    EXPECT_EQ(frame.SG()->Cells(0, 3), QString());
    frame.ClearData(true);
    EXPECT_EQ(frame.SG()->DataRowCount(), 1);
    EXPECT_EQ(frame.SG()->Cells(0, 1), QString());
}

TEST(FrFilterGrid, RefusesAListThatCannotBeFiltered)
{
    // Its items are of the plain select data class, which the filter frame refuses with
    // EConvertError.
    class TPlainList : public TSelectList
    {
    public:
        const QMetaObject *ItemClass() const override { return &TSelectData::staticMetaObject; }
    };
    TFrFilterGrid frame;
    TPlainList plain;
    EXPECT_THROW(frame.SetDataList(&plain), EConvertError);
    TTestStationList kept;
    kept.Add(new TTestStation(1, u("A")));
    frame.SetDataList(&kept);
    // Unlike TFrSelectGrid, the filter frame does not delete a list it lets go of.
    frame.SetDataList(nullptr); // the caller keeps its list
    EXPECT_EQ(kept.Count(), 1);
}

} // namespace
