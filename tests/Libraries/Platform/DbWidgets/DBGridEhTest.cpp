/*
 * Tests the extended database grid and the helpers around it. The first helper splits captions at
 * '|' into title cells over several levels. The second saves and restores column layouts in an ini
 * section. The remaining tests cover the shown grid: footers, sort markers, row selection, frozen
 * columns, typed search, cell colours, the corner menu, the editor's limit and fitted widths. The
 * layout tests use ColumnsWithoutGrid, a columns host with no widget, so Save and Restore work on
 * a bare column collection. Dataset features are registered for DataSet's meta-object across the
 * whole program, so each test that registers them unregisters them before it ends.
 */
#include "GridTestTable.h"

#include "DbWidgets/DBGridEh.h"
#include "DbWidgets/DBGridEhLayout.h"
#include "DbWidgets/DBGridEhTitles.h"
#include "DbWidgets/DataSetTableModel.h"
#include "Rtl/IniFile.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <new>

namespace {

// ---------------------------------------------------------------- titles

using TCell = TDBGridEhTitleLayout::TCell;

// One case of the title layout: the captions of all columns, whether multi-level titles are on,
// the level count expected, and the cells expected for one column.
struct TitleCase
{
    const char *name;
    QStringList captions;
    bool multiTitle;
    int levels;
    int column;
    // The cases read each cell as first column, last column, first level, last level, then text.
    // For example, {1, 2, 0, 0, "Obowiązuje"} spans columns 1 to 2 on level 0 only.
    QList<TCell> cells;
};

class TitleLayout : public ::testing::TestWithParam<TitleCase>
{
};

// Builds the layout from all captions at once, because a column's upper cell depends on its
// neighbours' captions.
TEST_P(TitleLayout, GivesEachColumnItsCells)
{
    const TitleCase &c = GetParam();
    const TDBGridEhTitleLayout layout(c.captions, c.multiTitle);
    EXPECT_EQ(layout.Levels(), c.levels);
    EXPECT_EQ(layout.ColumnCells(c.column), c.cells);
}

// Columns 1 and 2 share the upper part "Obowiązuje". Columns 0 and 3 have no '|', so with two
// levels their cells reach down through both levels.
const QStringList ContractCaptions = {QStringLiteral("Umowa"), QStringLiteral("Obowiązuje|od"),
                                      QStringLiteral("Obowiązuje|do"), QStringLiteral("Waluta")};

// The last case shows that an upper title is shared only by adjacent columns. "A|x" and "A|y" are
// separated by "B", so column 2's "A" spans column 2 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleLayout,
    ::testing::Values(
        TitleCase{"PlainCaptionReachesDown", ContractCaptions, true, 2, 0, {{0, 0, 0, 1, QStringLiteral("Umowa")}}},
        TitleCase{"UpperTitleSharedByNeighbours",
                  ContractCaptions,
                  true,
                  2,
                  2,
                  {{1, 2, 0, 0, QStringLiteral("Obowiązuje")}, {2, 2, 1, 1, QStringLiteral("do")}}},
        TitleCase{"OneLevelWithoutMultiTitle",
                  ContractCaptions,
                  false,
                  1,
                  1,
                  {{1, 1, 0, 0, QStringLiteral("Obowiązuje|od")}}},
        TitleCase{"ThreeLevels",
                  {QStringLiteral("A|B|x"), QStringLiteral("A|B|y"), QStringLiteral("A|C")},
                  true,
                  3,
                  2,
                  {{0, 2, 0, 0, QStringLiteral("A")}, {2, 2, 1, 2, QStringLiteral("C")}}},
        TitleCase{"SameUpperTitleApartIsNotShared",
                  {QStringLiteral("A|x"), QStringLiteral("B"), QStringLiteral("A|y")},
                  true,
                  2,
                  2,
                  {{2, 2, 0, 0, QStringLiteral("A")}, {2, 2, 1, 1, QStringLiteral("y")}}}),
    [](const ::testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- layout lines

class ColumnsWithoutGrid : public TDBGridColumnsHost
{
public:
    // Owns a columns collection with no grid widget behind it. The host callbacks do nothing and
    // no field is ever found, so only what the layout code itself sets shows up in State.
    ColumnsWithoutGrid() : columns(nullptr, this, &TColumnEh::staticMetaObject) {}

    ::Field *FindColumnField(const QString &) const override { return nullptr; }
    QFont GridFont() const override { return QFont(); }
    QColor GridColor() const override { return Qt::white; }
    void ColumnsChanged(TColumnEh *) override {}
    void SortMarkerChanged(TColumnEh *) override {}

    // Appends a column through the collection, so it takes the next index, and returns it so the
    // caller can also set markers or visibility.
    TColumnEh *Add(const QString &fieldName, int width)
    {
        TColumnEh *column = columns.Add();
        column->SetFieldName(fieldName);
        column->SetWidth(width);
        return column;
    }

    // "NAME:width:marker index:visibility" per column, then the rows.
    QString State(const TDBGridEhRowLayout &rows) const
    {
        QStringList parts;
        for (int index = 0; index < columns.Count(); ++index) {
            const TColumnEh *column = columns.Items(index);
            const TSortMarkerEh marker = column->Title().SortMarker();
            // An empty sort part means no marker. Otherwise it is "up" or "down" followed by the
            // sort index, e.g. "up2".
            const QString sort = marker == smNoneEh ? QString()
                                                    : QStringLiteral("%1%2").arg(marker == smDownEh ? "down" : "up")
                                                          .arg(column->Title().SortIndex());
            parts.append(QStringLiteral("%1:%2:%3:%4")
                             .arg(column->FieldName())
                             .arg(column->Width())
                             .arg(sort, column->Visible() ? QStringLiteral("v") : QStringLiteral("h")));
        }
        // The row height is appended after the columns, so a single string comparison checks both
        // columns and rows.
        return parts.join(QLatin1Char('|')) + QStringLiteral(" row %1").arg(rows.RowHeight);
    }

    // Constructed with this object as host, so the collection reports its changes back to the
    // no-op callbacks above.
    TDBGridColumnsEh columns;
};

// Lists the section as "key=value" lines, in the order ReadSection returns the keys.
QStringList SectionLines(const IniFile &ini, const QString &section)
{
    QStringList lines;
    for (const QString &key : ini.ReadSection(section))
        lines.append(key + QLatin1Char('=') + ini.ReadString(section, key, QString()));
    return lines;
}

TEST(DBGridEhLayout, WritesOneLinePerColumnAndTheRows)
{
    ColumnsWithoutGrid grid;
    grid.Add(QStringLiteral("NR"), 64);
    TColumnEh *name = grid.Add(QStringLiteral("NAZWA"), 120);
    name->Title().SetSortMarker(smUpEh);
    name->SetVisible(false);
    name->SetDropDownRows(12);
    IniFile ini{QString()};
    // A line for a field the grid no longer has. The expected section below lacks it, so Save
    // drops stale column lines rather than keeping them.
    ini.WriteString(QStringLiteral("dbg"), QStringLiteral("dbg.STARA"), QStringLiteral("0,1,0,1,0,7,0,0,1"));

    // Writes one line per column, keyed by the prefix, a dot and the field name, and a "(Default)"
    // line holding the row layout {19, 2}.
    DBGridEhLayout::Save(grid.columns, {19, 2}, QStringLiteral("dbg"), ini, QStringLiteral("dbg"), true);

    // In NAZWA's line, 1 is its index, 120 its width, 2 its up marker, 0 that it is hidden, 1 its
    // sort index and 12 its drop-down rows. NR keeps the 7 written for drop-down rows it never
    // set.
    EXPECT_EQ(SectionLines(ini, QStringLiteral("dbg")),
              (QStringList{QStringLiteral("dbg.NR=0,64,0,1,0,7,0,0,1"), QStringLiteral("dbg.NAZWA=1,120,2,0,1,12,0,0,1"),
                           QStringLiteral("(Default)=19,2")}));
}

// One restore case: the restore parameters to apply, and the expected State string of the restored
// columns.
struct RestoreCase
{
    const char *name;
    TDBGridEhRestoreParams params;
    QString state;
};

class DBGridEhLayoutRestore : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P(DBGridEhLayoutRestore, BringsWhatItsParametersName)
{
    ColumnsWithoutGrid saved;
    TColumnEh *name = saved.Add(QStringLiteral("NAZWA"), 120);
    // NR is marked before NAZWA, so NR gets sort index 1 and NAZWA index 2, as "down1" and "up2"
    // show.
    saved.Add(QStringLiteral("NR"), 40)->Title().SetSortMarker(smDownEh);
    saved.Add(QStringLiteral("KWOTA"), 80)->SetVisible(false);
    name->Title().SetSortMarker(smUpEh);
    IniFile ini{QString()};
    DBGridEhLayout::Save(saved.columns, {19, 0}, QStringLiteral("dbg"), ini, QStringLiteral("Okno_dbg"), true);
    // This line names no column of the grid, and no case shows a BRAK column, so Restore passes
    // over it.
    ini.WriteString(QStringLiteral("Okno_dbg"), QStringLiteral("dbg.BRAK"), QStringLiteral("0,10,1,1,1,7,0,0,1"));

    ColumnsWithoutGrid restored;
    // The restored columns differ in case and order from the saved ones, all 64 wide. Matching
    // fields must therefore ignore case, and each parameter's effect shows against these defaults.
    restored.Add(QStringLiteral("Nr"), 64);
    restored.Add(QStringLiteral("Nazwa"), 64);
    restored.Add(QStringLiteral("Kwota"), 64);
    TDBGridEhRowLayout rows;
    // The rows start at height 0, so "row 19" appears only when the row height is restored.
    DBGridEhLayout::Restore(restored.columns, rows, ini, QStringLiteral("Okno_dbg"), GetParam().params);

    EXPECT_EQ(restored.State(rows), GetParam().state);
}

// Each single parameter restores only its own part. Only the column order moves NAZWA first;
// widths, markers and visibility are applied to the columns where they already stand.
INSTANTIATE_TEST_SUITE_P(
    Cases, DBGridEhLayoutRestore,
    ::testing::Values(
        RestoreCase{"Everything", AllRestoreParams, "Nazwa:120:up2:v|Nr:40:down1:v|Kwota:80::h row 19"},
        RestoreCase{"OrderOnly", grpColIndexEh, "Nazwa:64::v|Nr:64::v|Kwota:64::v row 0"},
        RestoreCase{"WidthsOnly", grpColWidthsEh, "Nr:40::v|Nazwa:120::v|Kwota:80::v row 0"},
        RestoreCase{"SortMarkersOnly", grpSortMarkerEh, "Nr:64:down1:v|Nazwa:64:up2:v|Kwota:64::v row 0"},
        RestoreCase{"VisibilityOnly", grpColVisibleEh, "Nr:64::v|Nazwa:64::v|Kwota:64::h row 0"},
        RestoreCase{"RowHeightOnly", grpRowHeightEh, "Nr:64::v|Nazwa:64::v|Kwota:64::v row 19"}),
    [](const ::testing::TestParamInfo<RestoreCase> &info) { return std::string(info.param.name); });

TEST(DBGridEhLayout, PassesOverLinesThatHoldNoNumbers)
{
    ColumnsWithoutGrid grid;
    grid.Add(QStringLiteral("NR"), 64);
    grid.Add(QStringLiteral("NAZWA"), 64);
    IniFile ini{QString()};
    // A width that is no number, a line with fewer values than Save writes, and a non-numeric
    // "(Default)" line. Each must leave its target untouched.
    ini.WriteString(QStringLiteral("dbg"), QStringLiteral("dbg.NR"), QStringLiteral("1,x,0,1,0,7,0,0,1"));
    ini.WriteString(QStringLiteral("dbg"), QStringLiteral("dbg.NAZWA"), QStringLiteral("0,90,0,1,0,7,0"));
    ini.WriteString(QStringLiteral("dbg"), QStringLiteral("(Default)"), QStringLiteral("abc"));
    // Starts at height 17, so the expected "row 17" shows that the bad "(Default)" line changed
    // nothing.
    TDBGridEhRowLayout rows{17, 1};

    DBGridEhLayout::Restore(grid.columns, rows, ini, QStringLiteral("dbg"), AllRestoreParams);

    EXPECT_EQ(grid.State(rows), QStringLiteral("NR:64::v|NAZWA:64::v row 17"));
    // Only the part up to the first dot is the prefix, and the value after '=' is cut off. So a
    // field name containing dots comes back whole.
    EXPECT_EQ(DBGridEhLayout::FieldOfLine(QStringLiteral("dbg.A.B=1,2")), QStringLiteral("A.B"));
}

// ---------------------------------------------------------------- the grid

TEST(DBGridEh, FootersShowTheirTextsAndStatisticsOverTheRecords)
{
    // Each shown grid in these tests gets its columns Nr, Nazwa and Kwota and its memory table
    // from the shared test header.
    ShownGrid shown(10);
    TDBGridEh &grid = shown.grid;
    grid.SetFooterRowCount(1);
    grid.Columns()->Items(0)->Footer().SetValueType(fvtStaticText);
    grid.Columns()->Items(0)->Footer().SetValue(QStringLiteral("Suma:"));
    grid.Columns()->Items(1)->Footer().SetValueType(fvtCount);
    grid.Columns()->Items(2)->Footer().SetValueType(fvtSum);

    EXPECT_EQ(grid.FooterText(0, 0), QStringLiteral("Suma:"));
    EXPECT_EQ(grid.FooterText(1, 0), QStringLiteral("10"));
    // The sum comes out with a comma as decimal separator and two decimals by default.
    EXPECT_EQ(grid.FooterText(2, 0), QStringLiteral("57,50"));

    AppendRow(*shown.table, 100, QStringLiteral("Setna"));
    EXPECT_EQ(grid.FooterText(1, 0), QStringLiteral("11"));
    // The footers are recomputed from the records after an append, without any call on the grid.
    EXPECT_EQ(grid.FooterText(2, 0), QStringLiteral("157,75"));

    grid.Columns()->Items(2)->Footer().SetValueType(fvtAvg);
    grid.Columns()->Items(2)->SetDisplayFormat(QStringLiteral("0.000"));
    // The average is 157.75 over 11 records, about 14.3409, and the "0.000" display format rounds
    // it to 14,341.
    EXPECT_EQ(grid.FooterText(2, 0), QStringLiteral("14,341"));
}

// Keeps the sort order the markers give, as the program's dataset features do.
class MarkerSorting : public TDatasetFeaturesEh
{
public:
    // Turns the sort-marked columns into index field names joined by ';'. An up marker adds ":D",
    // so the first click, which the test expects to sort ascending, must give a down marker.
    void ApplySorting(TDBGridEh &grid, DataSet &dataSet, bool) override
    {
        QStringList names;
        for (const TColumnEh *column : grid.Columns()->SortMarkedColumns())
            names.append(column->FieldName() + (column->Title().SortMarker() == smUpEh ? ":D" : ""));
        dataSet.SetIndexFieldNames(names.join(QLatin1Char(';')));
    }
};

TEST(DBGridEh, TitleClicksMarkOneOrSeveralColumnsForSorting)
{
    ShownGrid shown(4);
    TDBGridEh &grid = shown.grid;
    grid.SetOptionsEh(grid.OptionsEh() | dghAutoSortMarking | dghMultiSortMarking);
    // The features are keyed by DataSet's meta-object for the whole program. The matching
    // unregister at the end keeps later tests from sorting through this class.
    RegisterDatasetFeaturesEh(&DataSet::staticMetaObject, std::make_shared<MarkerSorting>());
    // Clicks 5 pixels inside the section's left edge at half the header's height, so the click
    // lands on that column's title.
    const auto clickTitle = [&grid](int section, Qt::KeyboardModifiers modifiers) {
        const QHeaderView *header = grid.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers,
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };

    // A second plain click on the same title flips its marker. A plain click on another title
    // replaces the sorting, as "Nazwa" alone shows.
    clickTitle(0, Qt::NoModifier);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nr"));
    clickTitle(0, Qt::NoModifier);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nr:D"));
    clickTitle(1, Qt::NoModifier);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nazwa"));
    // Control adds column 2 to the marked set with the first click and flips it with the second,
    // so it becomes the second sort key, descending.
    clickTitle(2, Qt::ControlModifier);
    clickTitle(2, Qt::ControlModifier);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nazwa;Kwota:D"));
    EXPECT_EQ(grid.Columns()->Items(0)->Title().SortMarker(), smNoneEh);
    EXPECT_EQ(grid.Columns()->Items(2)->Title().SortIndex(), 2);
    // Sorted by Nazwa ascending, record 1 stays on row 0, so the model shows the dataset's new
    // order.
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("1"));

    UnregisterDatasetFeaturesEh(&DataSet::staticMetaObject);
}

// Takes the filter row's texts, and fails to allocate as the grid lets them
// go, as where the memory has run out.
class FilterForgottenShortOfMemory : public TDatasetFeaturesEh
{
public:
    // Counts filter applications, so the test can check that setting a column's filter text
    // applied the filter exactly once.
    void ApplyFilter(TDBGridEh &, DataSet &, bool) override { ++applied; }
    // Throws as the grid lets its filter go, as it would with no memory left.
    void ClearFilter(TDBGridEh &, DataSet &) override { throw std::bad_alloc(); }
    int applied = 0;
};

// A destructor that raised would end the program: a grid goes also when
// letting its filtered dataset go runs out of memory, and the dataset goes on.
TEST(DBGridEh, AGridGoesAlsoWhenLettingItsFilteredDataSetGoRunsOutOfMemory)
{
    const auto features = std::make_shared<FilterForgottenShortOfMemory>();
    RegisterDatasetFeaturesEh(&DataSet::staticMetaObject, features);
    // Unregisters even when the ASSERT_EQ below returns early, because the registration outlives
    // the test.
    const auto unregister = qScopeGuard([] { UnregisterDatasetFeaturesEh(&DataSet::staticMetaObject); });
    const auto table = MakeGridTable(3);
    DataSource source;
    source.SetDataSet(table.get());
    auto grid = std::make_unique<TDBGridEh>();
    grid->Columns()->Add()->SetFieldName(QStringLiteral("Nr"));
    grid->SetDataSource(&source);
    grid->SetSTFilter({true, true});
    grid->SetColumnFilterText(grid->Columns()->Items(0), QStringLiteral("2"));
    ASSERT_EQ(features->applied, 1);

    // The grid's destructor must swallow the exception from ClearFilter. Otherwise it would escape
    // a destructor and terminate the test program.
    grid.reset();

    // The table is still usable after the failed clear: all 3 records are reachable and the last
    // has Nr 3.
    table->Last();
    EXPECT_EQ(table->FieldByName(QStringLiteral("Nr"))->AsInteger(), 3);
}

TEST(DBGridEh, CtrlAndShiftClicksSelectRowsByTheirRecords)
{
    ShownGrid shown(6);
    TDBGridEh &grid = shown.grid;
    grid.SetOptions(grid.Options() | dgMultiSelect);
    int selectionChanges = 0;
    // Counts selection notifications. The final check expects exactly one per click, five in all,
    // and none from the re-sort.
    grid.OnSelectionChanged = [&selectionChanges](TDBGridEh &) { ++selectionChanges; };
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, shown.CellCenter(row, 1));
    };
    // Reads each selected record's Nr by going to its bookmark. This moves the table's cursor as a
    // side effect.
    const auto selectedNumbers = [&] {
        QStringList numbers;
        for (int index = 0; index < grid.SelectedRows().Count(); ++index) {
            shown.table->GotoBookmark(grid.SelectedRows().Items(index));
            numbers.append(shown.table->FieldByName(QStringLiteral("Nr"))->AsString());
        }
        return numbers.join(QLatin1Char(','));
    };

    // Control-clicks on rows 1 and 3 select records 2 and 4, and the cursor follows the last click
    // to record 4.
    click(1, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(shown.table->RecNo(), 4);
    EXPECT_EQ(selectedNumbers(), QStringLiteral("2,4"));
    // Shift selects the range from record 4 to the clicked record 6 and drops record 2, which lies
    // outside that range.
    click(5, Qt::ShiftModifier);
    EXPECT_EQ(selectedNumbers(), QStringLiteral("4,5,6"));
    // Control on an already selected row deselects it, so only record 5 goes.
    click(4, Qt::ControlModifier);
    EXPECT_EQ(selectedNumbers(), QStringLiteral("4,6"));
    // The selection is held by records, not by rows. After the descending sort the same two
    // records come back in the dataset's new order.
    shown.table->SetIndexFieldNames(QStringLiteral("Nr:D"));
    EXPECT_EQ(selectedNumbers(), QStringLiteral("6,4"));
    // A plain click clears the multi-selection.
    click(0, Qt::NoModifier);
    EXPECT_EQ(grid.SelectedRows().Count(), 0);
    EXPECT_EQ(selectionChanges, 5);
}

TEST(DBGridEh, FrozenColumnsStayWhileTheOthersScroll)
{
    ShownGrid shown(30);
    TDBGridEh &grid = shown.grid;
    // Three columns of 300 pixels are wider than the grid, so the grid has to scroll horizontally.
    for (int index = 0; index < 3; ++index)
        grid.Columns()->Items(index)->SetWidth(300);
    grid.SetFrozenCols(1);
    // The frozen part is a child table view that shows only the frozen column 0, and it is exactly
    // as wide as that column.
    const auto *frozen = grid.findChild<QTableView *>();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    EXPECT_EQ(frozen->width(), 300);

    // Moving to row 20, column 2 scrolls the grid. The current cell must then start right of the
    // 300-pixel frozen part and not sit under it.
    grid.selectionModel()->setCurrentIndex(grid.model()->index(20, 2), QItemSelectionModel::NoUpdate);
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_GE(grid.visualRect(grid.currentIndex()).left(), 300);
    // The frozen view scrolls vertically with the grid, so its rows stay lined up.
    EXPECT_EQ(frozen->verticalScrollBar()->value(), grid.verticalScrollBar()->value());

    // Going back to the first cell scrolls the top row to 0 and moves the dataset to record 1.
    grid.selectionModel()->setCurrentIndex(grid.model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_EQ(shown.table->RecNo(), 1);
}

// Columns fitted to the grid's width: the frozen part is as wide as its
// fitted columns whenever the grid is resized.
TEST(DBGridEh, FrozenColumnsFollowTheWidthsTheyWereFittedTo)
{
    ShownGrid shown(5);
    TDBGridEh &grid = shown.grid;
    grid.SetFrozenCols(1);
    grid.SetAutoFitColWidths(true);
    const auto *frozen = grid.findChild<QTableView *>();
    ASSERT_NE(frozen, nullptr);
    for (const int width : {500, 900, 400}) {
        grid.resize(width, grid.height());
        // Lets the resize and the refitting it triggers run before the widths are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(frozen->columnWidth(0), grid.columnWidth(0)) << width;
        EXPECT_EQ(frozen->width(), grid.columnWidth(0)) << width;
    }
}

TEST(DBGridEh, TypingSearchesTheCurrentColumnsTexts)
{
    ShownGrid shown(30);
    TDBGridEh &grid = shown.grid;
    grid.SetOptionsEh(grid.OptionsEh() | dghIncSearch);
    // The search runs in column 1, the Nazwa texts.
    grid.SetSelectedIndex(1);

    // The match ignores case: "pozycja 2" finds "Pozycja 2", record 2, before any later "Pozycja
    // 2x".
    grid.keyboardSearch(QStringLiteral("pozycja 2"));
    EXPECT_EQ(shown.table->RecNo(), 2);
    // The typed text is appended to the previous search, so "pozycja 25" finds record 25 on row
    // 24, and the column stays 1.
    grid.keyboardSearch(QStringLiteral("5"));
    EXPECT_EQ(shown.table->RecNo(), 25);
    EXPECT_EQ(grid.currentIndex().row(), 24);
    EXPECT_EQ(grid.currentIndex().column(), 1);
}

TEST(DBGridEh, ColoursTheCurrentCellAndTheColumnsOwnColour)
{
    ShownGrid shown(5);
    TDBGridEh &grid = shown.grid;
    // Without this option the current cell would not be guaranteed the highlight, since the grid
    // need not have focus.
    grid.SetOptions(grid.Options() | dgAlwaysShowSelection);
    grid.Columns()->Items(2)->SetColor(Qt::yellow);
    // Record 3 is row 2 in the model, which is the cell checked as current below.
    shown.table->SetRecNo(3);
    grid.SetSelectedIndex(1);

    TColCellParamsEh current;
    grid.DataCellParams(grid.model()->index(2, 1), current);
    TColCellParamsEh coloured;
    grid.DataCellParams(grid.model()->index(0, 2), coloured);

    // The current cell takes the palette's highlight and carries both the selected and the current
    // flags.
    EXPECT_EQ(current.Background, grid.palette().color(QPalette::Highlight));
    EXPECT_TRUE(current.State.testFlag(gdSelected));
    EXPECT_TRUE(current.State.testFlag(gdCurrent));
    EXPECT_EQ(current.Text, QStringLiteral("Pozycja 3"));
    // The column's own colour fills its cells, and the numeric Kwota column is right-justified.
    EXPECT_EQ(coloured.Background, QColor(Qt::yellow));
    EXPECT_EQ(coloured.Alignment, taRightJustify);
}

// Rows of even and odd records in their own colours; a column's own colour
// goes before them.
TEST(DBGridEh, RowsOfEvenAndOddRecordsTakeTheirColours)
{
    ShownGrid shown(4);
    TDBGridEh &grid = shown.grid;
    // Both row colours default to the grid's colour, so rows look alike until they are set.
    EXPECT_EQ(grid.EvenRowColor(), grid.Color());
    EXPECT_EQ(grid.OddRowColor(), grid.Color());
    grid.SetEvenRowColor(Qt::cyan);
    grid.SetOddRowColor(Qt::magenta);
    grid.Columns()->Items(2)->SetColor(Qt::yellow);
    const auto background = [&grid](int row, int column) {
        TColCellParamsEh params;
        grid.DataCellParams(grid.model()->index(row, column), params);
        return params.Background;
    };
    // Rows go by their record number: row 1 holds record 2, which is even, and row 2 holds record
    // 3, which is odd.
    EXPECT_EQ(background(1, 1), QColor(Qt::cyan)) << "record 2";
    EXPECT_EQ(background(2, 1), QColor(Qt::magenta)) << "record 3";
    EXPECT_EQ(background(3, 2), QColor(Qt::yellow));
    // An invalid colour takes the even-row colour away, so even rows fall back to the grid's
    // colour.
    grid.SetEvenRowColor(QColor());
    EXPECT_EQ(background(1, 1), grid.Color());
}

// Finds an action by its exact text, or nullptr if none matches. The callers dereference the
// result directly, so the text must be present.
QAction *MenuAction(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The built-in corner menu shows and hides columns and takes the sorting
// away; the grid's own items follow, and alone they are the menu of a grid
// that does not use the global one.
TEST(DBGridEh, TheCornerMenuShowsColumnsAndTakesTheSortingAway)
{
    ShownGrid shown(3);
    TDBGridEh &grid = shown.grid;
    EXPECT_EQ(CornerMenuTexts(grid), QStringList({"Widoczne kolumny", "Usuń sortowanie"}));

    // The same menu object is rebuilt on each call. The tests therefore read it right after
    // building it.
    QMenu &menu = grid.BuildIndicatorTitleMenu();
    EXPECT_EQ(menu.objectName(), QStringLiteral("DBGridEhIndicatorTitlePopupMenu"));
    EXPECT_FALSE(MenuAction(menu, QStringLiteral("Usuń sortowanie"))->isEnabled()) << "nothing is sorted";
    QMenu *columns = MenuAction(menu, QStringLiteral("Widoczne kolumny"))->menu();
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->actions().size(), 3);
    // Triggering a column's entry in the submenu toggles that column's visibility, here hiding
    // Nazwa.
    MenuAction(*columns, QStringLiteral("Nazwa"))->trigger();
    EXPECT_FALSE(grid.Columns()->Items(1)->Visible());

    grid.SetOptionsEh(grid.OptionsEh() | dghAutoSortMarking);
    grid.SetSortLocal(true);
    grid.TitleClicked(1, Qt::NoModifier);
    ASSERT_EQ(grid.Columns()->SortMarkedColumns().size(), 1);
    // Watches the old submenu, so the test can see that rebuilding the menu deletes it.
    QPointer<QMenu> formerColumns = columns;
    QAction *unsort = MenuAction(grid.BuildIndicatorTitleMenu(), QStringLiteral("Usuń sortowanie"));
    // Holds only after the sort above, because the unsort item is enabled only while some column
    // is marked.
    EXPECT_TRUE(formerColumns.isNull()) << "the menu's former items went";
    ASSERT_TRUE(unsort->isEnabled());
    unsort->trigger();
    EXPECT_TRUE(grid.Columns()->SortMarkedColumns().isEmpty());
    EXPECT_EQ(grid.Columns()->Items(1)->Title().SortMarker(), smNoneEh);

    QMenu own;
    own.addAction(QStringLiteral("Własna"));
    // A grid's own menu is appended after a separator ("-") to the built-in items.
    grid.IndicatorTitle().DropdownMenu = &own;
    EXPECT_EQ(CornerMenuTexts(grid), QStringList({"Widoczne kolumny", "Usuń sortowanie", "-", "Własna"}));
    // Without the global menu, only the grid's own items remain.
    grid.IndicatorTitle().UseGlobalMenu = false;
    EXPECT_EQ(CornerMenuTexts(grid), QStringList({"Własna"}));
}

// A text field's in-place editor takes no more characters than the field's
// size.
TEST(DBGridEh, TheInPlaceEditorTakesNoMoreThanTheTextFieldsSize)
{
    ShownGrid shown(2);
    TDBGridEh &grid = shown.grid;
    // Editing has to be on and the grid focused before edit() opens an in-place editor.
    grid.SetOptions(grid.Options() | dgEditing);
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 1));
    // Nazwa, column 1, is a text field of size 30, so both the limit and the line edit's max
    // length are 30.
    EXPECT_EQ(grid.GetEditLimit(), 30);
    grid.edit(grid.currentIndex());
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 30);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    // A numeric column has no text size, so its limit is 0.
    EXPECT_EQ(grid.GetEditLimit(), 0) << "a number";
}

// Fitted columns fill a wide grid; below the minimum width they keep it and
// the grid scrolls.
TEST(DBGridEh, ColumnsAreFittedIntoNoLessThanTheMinimumWidth)
{
    ShownGrid shown(3);
    TDBGridEh &grid = shown.grid;
    grid.SetAutoFitColWidths(true);
    // Fitting never shrinks the columns below 400 pixels in total.
    grid.SetMinAutoFitWidth(400);
    const auto columnsWidth = [&grid] {
        return grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2);
    };
    grid.resize(700, 200);
    QCoreApplication::processEvents();
    // At 700 the fitted columns fill the viewport, allowing 2 pixels for rounding when the width
    // is split among the columns.
    EXPECT_NEAR(columnsWidth(), grid.viewport()->width(), 2);
    grid.resize(200, 200);
    QCoreApplication::processEvents();
    // At 200 the columns keep their 400-pixel minimum, and the horizontal scroll bar appears so
    // they can be reached.
    EXPECT_NEAR(columnsWidth(), 400, 2);
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
}

} // namespace
