/*
 * Checks how clicks on a shown grid's column titles sort the grid locally, by driving real mouse
 * clicks through QTest. The checks look at three things: the dataset's IndexFieldNames, each
 * column's sort marker and the first visible row. SortLocally must run before any click, because
 * it turns on the marking options, local sorting and clickable titles. The cases cover a plain
 * click, a repeat click that flips the direction, a Ctrl-click that adds a key and a grid that
 * does not sort locally. They also cover clearing the markers and a detail table whose master
 * fields stay in front of the sort keys.
 */
#include "Grid/PmGridTestSupport.h"

#include "Ui/Grid/PmADDatasetFeaturesEh.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Clicks 5 pixels right of the section's left edge, at half the header height. This lands inside
// the title rather than on a section border, where the header would start a resize. The modifiers
// are passed through, so Ctrl can add to a multi-column sort.
void ClickTitle(TDBGridEh &grid, int section, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QHeaderView *header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers,
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

void SortLocally(TPmDBGridEh &grid)
{
    // Auto marking lets a click set the marker, and multi marking lets Ctrl keep the earlier ones.
    grid.SetOptionsEh(grid.OptionsEh() | dghAutoSortMarking | dghMultiSortMarking);
    grid.SetSortLocal(true);
    // Each column needs a title button, or its title clicks do not sort.
    for (int index = 0; index < grid.Columns()->Count(); ++index)
        grid.Columns()->Items(index)->Title().SetTitleButton(true);
}

TEST(TADDatasetFeaturesEh, TitleClicksGiveTheIndexFieldNamesAndTheSortMarkers)
{
    ShownPmGrid shown(3);
    SortLocally(shown.grid);
    TPmDbGridColumnsEh &columns = *shown.grid.Columns();

    // The first click sorts ascending, giving "Nr", a down marker and row 1 first. The second
    // click flips this to "Nr:D", an up marker and the last of the three rows, 3, first.
    ClickTitle(shown.grid, 0);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nr"));
    EXPECT_EQ(columns.Items(0)->Title().SortMarker(), smDownEh);
    EXPECT_EQ(shown.grid.model()->index(0, 0).data().toString(), QStringLiteral("1"));

    ClickTitle(shown.grid, 0);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nr:D"));
    EXPECT_EQ(columns.Items(0)->Title().SortMarker(), smUpEh);
    EXPECT_EQ(shown.grid.model()->index(0, 0).data().toString(), QStringLiteral("3"));

    // The Ctrl-click appends ";Nazwa" as a second key. The plain click that follows replaces the
    // whole order with "Kwota" and clears column 0's marker.
    ClickTitle(shown.grid, 1, Qt::ControlModifier);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nr:D;Nazwa"));
    ClickTitle(shown.grid, 2);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Kwota"));
    EXPECT_EQ(columns.Items(0)->Title().SortMarker(), smNoneEh);
    EXPECT_EQ(columns.Items(2)->Title().SortMarker(), smDownEh);
}

TEST(TADDatasetFeaturesEh, AGridThatDoesNotSortLocallyLeavesTheOrderAlone)
{
    ShownPmGrid shown(3);
    SortLocally(shown.grid);
    // With local sorting off, the marker still changes but the table keeps the order it was given.
    shown.grid.SetSortLocal(false);
    shown.table->SetIndexFieldNames(QStringLiteral("Nazwa"));
    ClickTitle(shown.grid, 0);
    EXPECT_EQ(shown.table->IndexFieldNames(), QStringLiteral("Nazwa"));
    EXPECT_EQ(shown.grid.Columns()->Items(0)->Title().SortMarker(), smDownEh);
}

TEST(TADDatasetFeaturesEh, NoMarkedColumnRemovesTheOrder)
{
    ShownPmGrid shown(3);
    SortLocally(shown.grid);
    ClickTitle(shown.grid, 1);
    // Clearing the markers alone does not touch the table. SortMarkedColumnsChanged pushes the now
    // empty set, which yields an empty IndexFieldNames.
    shown.grid.SortMarkersClear();
    shown.grid.SortMarkedColumnsChanged();
    EXPECT_EQ(shown.table->IndexFieldNames(), QString());
}

TEST(TADDatasetFeaturesEh, ADetailKeepsItsMasterFieldsInFrontOfTheMarkedColumns)
{
    auto master = MakeGridTable(2);
    DataSource masterSource;
    masterSource.SetDataSet(master.get());
    MemTable detail;
    detail.GetFieldDefs().Add(QStringLiteral("NrM"), ftInteger);
    detail.GetFieldDefs().Add(QStringLiteral("Poz"), ftInteger);
    detail.CreateDataSet();
    // Two detail rows belong to master 1 and one to master 2.
    for (const auto &[nrM, poz] : {std::pair{1, 1}, {1, 2}, {2, 7}}) {
        detail.Append();
        detail.FieldByName(QStringLiteral("NrM"))->SetAsInteger(nrM);
        detail.FieldByName(QStringLiteral("Poz"))->SetAsInteger(poz);
        detail.Post();
    }
    detail.SetIndexFieldNames(QStringLiteral("NrM;Poz"));
    detail.SetMasterSource(&masterSource);
    detail.SetMasterFields(QStringLiteral("Nr"));
    DataSource source;
    source.SetDataSet(&detail);
    TPmDBGridEh grid;
    grid.resize(400, 200);
    for (const char *name : {"NrM", "Poz"})
        grid.Columns()->Add()->SetFieldName(QString::fromLatin1(name));
    grid.SetDataSource(&source);
    grid.show();
    SortLocally(grid);

    // Two clicks on Poz make it descending, and the master field NrM stays as the leading key.
    // With the master on Nr 1 only two rows show, and Poz 2 comes first.
    ClickTitle(grid, 1);
    ClickTitle(grid, 1);
    EXPECT_EQ(detail.IndexFieldNames(), QStringLiteral("NrM;Poz:D"));
    EXPECT_EQ(detail.RecordCount(), 2);
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("2"));
}

} // namespace
