/*
 * Tests the grid's filter row: keys are typed into the edits under the column titles of a shown
 * grid over four Polish place names, and the test checks which records stay in the table.
 * FilterRowGrid builds that grid with the row shown and filtering the dataset itself. Edit() finds
 * each column's edit by its object name, and Names() reads the place names back from the table, so
 * every check sees the dataset's filter and not only the view. The last two tests cover the
 * bookmark decorator's lookup and the lookup box's drop-down width.
 */
#include "Grid/PmGridTestSupport.h"

#include "Db/ExprDataSet.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "Ui/Grid/PmADDatasetFeaturesEh.h"
#include "Ui/Grid/PmDBGridEhActions.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types the text as the keyboard would, letters beyond Latin-1 too.
void TypeText(QWidget *widget, const QString &text)
{
    // Each character goes out as a press and a release with Qt::Key_unknown and the character as
    // the event text, so letters such as Ł or ó that have no key code still reach the edit as
    // typed text.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Places with Polish names, one with an apostrophe.
std::unique_ptr<MemTable> Places()
{
    // The table starts empty, and the four names get the numbers 1 to 4 in the order listed, so Nr
    // 2 is "O'Brien Łódź" and Nr 3 is "Gdańsk Główny".
    auto table = MakeGridTable(0);
    const char *names[] = {"Łódź Kaliska", "O'Brien Łódź", "Gdańsk Główny", "Żółkiewka"};
    int nr = 0;
    for (const char *name : names)
        AppendRow(*table, ++nr, QString::fromUtf8(name));
    table->First();
    return table;
}

// A shown program grid with its filter row, which filters locally, over
// the places.
struct FilterRowGrid
{
    FilterRowGrid() : table(Places())
    {
        Expr::InstallExpressionFilter();
        source.SetDataSet(table.get());
        grid.resize(500, 300);
        for (const char *name : {"Nr", "Nazwa", "Kwota"})
            grid.Columns()->Add()->SetFieldName(QString::fromLatin1(name));
        grid.SetDataSource(&source);
        // The first flag shows the filter row and the second makes it filter the dataset. Later
        // tests turn the first off to hide the row and the second off to leave the table alone.
        grid.SetSTFilter({true, true});
        grid.show();
        grid.activateWindow();
        // The window must be active so that the focus checks and the typed key events reach the
        // edit.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    QLineEdit *Edit(int section) const
    {
        // The edits are named "STFilter" plus the section number: 0 is Nr, 1 is Nazwa, 2 is Kwota.
        return grid.findChild<QLineEdit *>(QStringLiteral("STFilter%1").arg(section));
    }

    QStringList Names() const { return DataSetColumn(*table, QStringLiteral("Nazwa")); }

    std::unique_ptr<MemTable> table;
    DataSource source;
    TPmDBGridEh grid;
};

const QStringList AllPlaces{QStringLiteral("Łódź Kaliska"), QStringLiteral("O'Brien Łódź"),
                            QStringLiteral("Gdańsk Główny"), QStringLiteral("Żółkiewka")};

TEST(PmDBGridEhFilterRow, TypingNarrowsTheRowsAtOnceAndClearingBringsThemBack)
{
    FilterRowGrid shown;
    QLineEdit *name = shown.Edit(1);
    ASSERT_NE(name, nullptr);
    name->setFocus();

    // Upper-case "ŁÓDŹ" matches both names that contain "Łódź", so matching ignores case, Polish
    // letters included.
    TypeText(name, QStringLiteral("ŁÓDŹ"));
    EXPECT_EQ(shown.Names(), QStringList({QStringLiteral("Łódź Kaliska"), QStringLiteral("O'Brien Łódź")}));
    // The text becomes "ŁÓDŹ'", which no name contains, so no record is left. The apostrophe is
    // matched as plain text.
    TypeText(name, QStringLiteral("'"));
    EXPECT_EQ(shown.Names(), QStringList());
    // Selecting everything first makes the next typed text replace the whole filter.
    name->selectAll();
    TypeText(name, QStringLiteral("o'brien łó"));
    EXPECT_EQ(shown.Names(), QStringList(QStringLiteral("O'Brien Łódź")));
    EXPECT_EQ(shown.grid.model()->rowCount(), 1);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(shown.grid.Columns()->Items(1)->STFilterText(), QStringLiteral("o'brien łó"));

    name->selectAll();
    // Emptying the edit removes the filter completely: the table's ViewFilter goes back to an
    // empty string and all four records return.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(shown.Names(), AllPlaces);
    EXPECT_EQ(shown.table->ViewFilter(), QString());
    EXPECT_EQ(shown.grid.model()->rowCount(), 4);
}

TEST(PmDBGridEhFilterRow, ColumnsCombineAndAValueThatCannotFilterIsMarkedAndLeftOut)
{
    FilterRowGrid shown;
    TypeText(shown.Edit(1), QStringLiteral("łó"));
    // "dwa" is not a number, so Nr's condition is left out and only "łó" on Nazwa applies. It
    // matches Łódź Kaliska, O'Brien Łódź and Gdańsk Główny, but not Żółkiewka, where "ół" has the
    // letters the other way round.
    TypeText(shown.Edit(0), QStringLiteral(">= dwa"));
    EXPECT_EQ(shown.Names(), (QStringList{QStringLiteral("Łódź Kaliska"), QStringLiteral("O'Brien Łódź"),
                                          QStringLiteral("Gdańsk Główny")}));
    EXPECT_EQ(shown.Edit(0)->toolTip(), QStringLiteral("'dwa' nie jest prawidłową wartością typu rzeczywistego"));
    EXPECT_NE(shown.Edit(0)->palette().color(QPalette::Base), shown.Edit(1)->palette().color(QPalette::Base));

    shown.Edit(0)->clear();
    // A valid "≥ 2" on Nr 1 to 4 combined with "łó" keeps Nr 2 and Nr 3. The edit's colour then
    // matches its neighbour again.
    TypeText(shown.Edit(0), QStringLiteral(">= 2"));
    EXPECT_EQ(shown.Names(), (QStringList{QStringLiteral("O'Brien Łódź"), QStringLiteral("Gdańsk Główny")}));
    EXPECT_EQ(shown.Edit(0)->palette().color(QPalette::Base), shown.Edit(1)->palette().color(QPalette::Base));
}

TEST(PmDBGridEhFilterRow, TheEditsStandUnderTheirTitles)
{
    FilterRowGrid shown;
    const QHeaderView *header = shown.grid.horizontalHeader();
    // Widening a section first checks that the edits follow a resized title.
    shown.grid.Columns()->Items(1)->SetWidth(150);
    for (int section = 0; section < 3; ++section) {
        const QLineEdit *edit = shown.Edit(section);
        const QPoint onGrid = edit->mapTo(&shown.grid, QPoint(0, 0));
        // Each edit starts at its section's x, has the section's width, and ends at the header's
        // bottom, so the row sits inside the header.
        EXPECT_EQ(onGrid.x(), header->mapTo(&shown.grid, QPoint(header->sectionViewportPosition(section), 0)).x());
        EXPECT_EQ(edit->width(), header->sectionSize(section));
        EXPECT_EQ(onGrid.y() + edit->height(), header->mapTo(&shown.grid, QPoint(0, header->height())).y());
    }
    const int withRow = header->height();
    // Turning the row off hides the edits and gives their height back to the header.
    shown.grid.SetSTFilter({false, true});
    EXPECT_FALSE(shown.Edit(1)->isVisible());
    EXPECT_LT(header->height(), withRow);
}

TEST(PmDBGridEhFilterRow, LetsGoOfADatasetItNoLongerShowsAndWhenItGoes)
{
    auto other = Places();
    DataSource otherSource;
    otherSource.SetDataSet(other.get());
    {
        FilterRowGrid shown;
        TypeText(shown.Edit(1), QStringLiteral("gdańsk"));
        EXPECT_EQ(shown.Names(), QStringList(QStringLiteral("Gdańsk Główny")));

        // When the grid moves to another source, its filter leaves the old table (all names back)
        // and applies to the new one. The new table is freed of it once the grid is destroyed at
        // the end of the block.
        shown.grid.SetDataSource(&otherSource);
        EXPECT_EQ(shown.Names(), AllPlaces);
        EXPECT_EQ(DataSetColumn(*other, QStringLiteral("Nazwa")), QStringList(QStringLiteral("Gdańsk Główny")));
    }
    EXPECT_EQ(DataSetColumn(*other, QStringLiteral("Nazwa")), AllPlaces);
}

TEST(PmDBGridEhFilterRow, AGridThatDoesNotFilterLocallyLeavesTheDatasetAlone)
{
    FilterRowGrid shown;
    // With local filtering off, typing only builds the expression: upper-case of both sides and
    // locate() > 0 for a "contains" match. The table keeps all four records.
    shown.grid.SetSTFilter({true, false});
    TypeText(shown.Edit(1), QStringLiteral("gdańsk"));
    EXPECT_EQ(shown.Names(), AllPlaces);
    EXPECT_EQ(shown.grid.STFilterExpression(), QStringLiteral("locate(upper('gdańsk'), upper(Nazwa)) > 0"));
}

// ---------------------------------------------------------------- small routines

TEST(TPmBMListEhDecorator, FindsABookmarkInItsOwnList)
{
    ShownPmGrid shown(5);
    BookmarkList &selected = shown.grid.SelectedRows();
    const TBookmark second = shown.table->BookmarkAt(2);
    const TBookmark fourth = shown.table->BookmarkAt(4);
    // Records are selected fourth first, yet IndexOf gives the second record index 0, so the
    // list's order is not the order of selection. A missing bookmark and a null list both give -1.
    selected.SetSelected(fourth, true);
    selected.SetSelected(second, true);
    TPmBMListEhDecorator decorator(&selected);
    EXPECT_EQ(decorator.IndexOf(second), 0);
    EXPECT_EQ(decorator.IndexOf(fourth), 1);
    EXPECT_EQ(decorator.IndexOf(shown.table->BookmarkAt(3)), -1);
    EXPECT_EQ(TPmBMListEhDecorator(nullptr).IndexOf(second), -1);
}

TEST(DropDownBoxWidthFromColumns, TheBoxTakesTheSumOfItsColumnsWidths)
{
    DbLookupComboBox box;
    box.SetDropDownColumns({{QStringLiteral("Symbol"), QStringLiteral("Symbol"), 70},
                            {QStringLiteral("Opis"), QStringLiteral("Opis"), 120}});
    // The preset width 40 is replaced by the column sum, 70 + 120 = 190.
    box.SetDropDownBoxWidth(40);
    DropDownBoxWidthFromColumns(box);
    EXPECT_EQ(box.DropDownBoxWidth(), 190);
}

} // namespace
