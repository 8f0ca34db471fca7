/*
 * Drives a shown TDBGridEh whose columns carry key and pick lists. It checks three things: the
 * display text the model gives for those lists, the check-box state a column reports, and how a
 * double click, a click on the box or Space steps a field through the keys. Each test builds its
 * own KeyedGrid, which holds the table, the data source and the grid together. The grid is shown
 * so visualRect gives real places for the simulated mouse events. Changes land in the table, which
 * a test reads back through Nr or FieldByName and posts before the next step.
 */
#include "GridTestTable.h"

#include "DbWidgets/DBGridEh.h"
#include "DbWidgets/DataSetTableModel.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

// A shown grid over Nr (Integer) and Aktywny (Boolean) whose two columns
// store the keys "1" and "0" and show "Tak" and "Nie" for them: records
// 1 / true, 0 / false, 7 / null.
struct KeyedGrid
{
    KeyedGrid()
    {
        table.GetFieldDefs().Add(QStringLiteral("Nr"), ftInteger);
        table.GetFieldDefs().Add(QStringLiteral("Aktywny"), ftBoolean);
        table.CreateDataSet();
        // The third record holds 7, which is not among the keys, and a null Boolean, so the tests
        // have a value that matches no key and an empty one.
        for (const auto &[nr, active] : {std::pair{1, Variant(true)}, {0, Variant(false)}, {7, Variant::Null()}}) {
            table.Append();
            table.FieldByName(QStringLiteral("Nr"))->SetAsInteger(nr);
            table.FieldByName(QStringLiteral("Aktywny"))->SetValue(active);
            table.Post();
        }
        // Returns to the first record so the grid starts on row 0.
        table.First();
        source.SetDataSet(&table);
        grid.resize(400, 200);
        for (const char *name : {"Nr", "Aktywny"}) {
            TColumnEh *column = grid.Columns()->Add();
            column->SetFieldName(QString::fromLatin1(name));
            // Both columns use the same keys: for Nr they match the integer's text, for Aktywny
            // they stand for True and False in that order.
            column->SetKeyList({QStringLiteral("1"), QStringLiteral("0")});
            column->SetPickList({QStringLiteral("Tak"), QStringLiteral("Nie")});
            // With this flag a double click steps the value instead of opening an editor; the
            // stepping test turns it off for its last part.
            column->SetDblClickNextVal(true);
            column->SetAlignment(taCenter);
        }
        // Stepping needs dgEditing; NothingStepsInAReadOnlyColumnOrAGridThatDoesNotEdit clears it
        // again.
        grid.SetOptions(grid.Options() | dgEditing);
        grid.SetDataSource(&source);
        grid.show();
    }

    TColumnEh &Column(int index) { return *grid.Columns()->Items(index); }

    // Asks the grid for the parameters it paints the cell with; nullopt means the cell shows no
    // check box.
    std::optional<Qt::CheckState> Checkbox(int row, int column)
    {
        TColCellParamsEh params;
        grid.DataCellParams(grid.model()->index(row, column), params);
        return params.CheckboxState;
    }

    // The centre of the cell, where a click turns the box, unlike a click near the cell's left
    // edge.
    QPoint CheckboxCenter(int row, int column) const
    {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }

    // As a user's double click arrives: a click, then the double click.
    void DoubleClick(int row, int column)
    {
        const QPoint place = grid.visualRect(grid.model()->index(row, column)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, place);
    }

    // Moves the table to record recNo, counted from 1, and returns that record's Nr as text.
    QString Nr(int recNo)
    {
        table.SetRecNo(recNo);
        return table.FieldByName(QStringLiteral("Nr"))->AsString();
    }

    MemTable table;
    DataSource source;
    TDBGridEh grid;
};

} // namespace

TEST(DBGridEhColumnValues, CellsShowThePickTextOfTheirKeyAndTheirOwnTextOtherwise)
{
    KeyedGrid g;
    // Nr 1 and 0 match the keys and show their pick texts, while 7 matches none and shows itself;
    // the null Aktywny shows an empty string.
    EXPECT_EQ(ModelColumn(*g.grid.model(), 0),
              (QStringList{QStringLiteral("Tak"), QStringLiteral("Nie"), QStringLiteral("7")}));
    // A Boolean field's True is the first key, False the second.
    EXPECT_EQ(ModelColumn(*g.grid.model(), 1), (QStringList{QStringLiteral("Tak"), QStringLiteral("Nie"), QString()}));
}

TEST(DBGridEhColumnValues, CheckboxesTickTheFirstKeyClearTheSecondAndGreyTheRest)
{
    KeyedGrid g;
    EXPECT_EQ(g.Checkbox(0, 0), std::nullopt) << "only a column that asks shows check boxes";
    g.Column(0).SetCheckboxes(true);
    g.Column(1).SetCheckboxes(true);
    for (int column : {0, 1}) {
        EXPECT_EQ(g.Checkbox(0, column), Qt::Checked) << column;
        EXPECT_EQ(g.Checkbox(1, column), Qt::Unchecked) << column;
        EXPECT_EQ(g.Checkbox(2, column), Qt::PartiallyChecked) << column;
    }
    // With one key left the column no longer reports a box on any row.
    g.Column(0).SetKeyList({QStringLiteral("1")});
    EXPECT_EQ(g.Checkbox(0, 0), std::nullopt) << "a check box needs two keys";
}

TEST(DBGridEhColumnValues, ADoubleClickStepsTheValueThroughTheKeys)
{
    KeyedGrid g;
    // Nr 1 is the first key, so it steps to the second, 0, and the table is left in edit.
    g.DoubleClick(0, 0);
    EXPECT_EQ(g.table.State(), dsEdit);
    EXPECT_EQ(g.Nr(1), QStringLiteral("0"));
    g.table.Post();
    // Row 2 holds 7, outside the keys.
    g.DoubleClick(2, 0);
    EXPECT_EQ(g.Nr(3), QStringLiteral("1")) << "a value among no keys steps to the first";
    g.table.Post();
    // Row 1 holds False, the last key, so the step wraps round to the first.
    g.DoubleClick(1, 1);
    EXPECT_TRUE(g.table.FieldByName(QStringLiteral("Aktywny"))->AsBoolean()) << "False steps to True";
    g.table.Post();

    // Without the flag the double click opens the cell's editor.
    g.Column(0).SetDblClickNextVal(false);
    // Row 1 keeps its 0, because the double click now opens a QLineEdit over the viewport instead.
    g.DoubleClick(1, 0);
    EXPECT_EQ(g.Nr(2), QStringLiteral("0"));
    const auto *editor = g.grid.viewport()->findChild<QLineEdit *>();
    EXPECT_TRUE(editor && editor->isVisible());
}

TEST(DBGridEhColumnValues, NothingStepsInAReadOnlyColumnOrAGridThatDoesNotEdit)
{
    KeyedGrid g;
    g.Column(0).SetReadOnly(true);
    // The read-only column ignores the double click, so record 1 keeps Nr 1.
    g.DoubleClick(0, 0);
    EXPECT_EQ(g.Nr(1), QStringLiteral("1"));
    g.Column(0).SetReadOnly(false);
    // Without dgEditing the grid does not even put the table into edit.
    g.grid.SetOptions(g.grid.Options() & ~TDBGridOptions(dgEditing));
    g.DoubleClick(0, 0);
    EXPECT_EQ(g.Nr(1), QStringLiteral("1"));
    EXPECT_EQ(g.table.State(), dsBrowse);
}

TEST(DBGridEhColumnValues, AClickOnTheBoxOrSpaceTurnsItAndADoubleClickOnItTurnsItTwice)
{
    KeyedGrid g;
    g.Column(1).SetCheckboxes(true);
    // Record 1 holds True; the click on the box turns it to False.
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.CheckboxCenter(0, 1));
    EXPECT_FALSE(g.table.FieldByName(QStringLiteral("Aktywny"))->AsBoolean());
    // Beside the box a click only makes the cell current.
    const QRect cell = g.grid.visualRect(g.grid.model()->index(0, 1));
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
    EXPECT_FALSE(g.table.FieldByName(QStringLiteral("Aktywny"))->AsBoolean());
    // Space turns the current cell's box, bringing back True.
    QTest::keyClick(&g.grid, Qt::Key_Space);
    EXPECT_TRUE(g.table.FieldByName(QStringLiteral("Aktywny"))->AsBoolean());
    // The double click turns the box twice, so it ends where it started.
    g.DoubleClick(0, 1);
    EXPECT_TRUE(g.table.FieldByName(QStringLiteral("Aktywny"))->AsBoolean());
}

TEST(DBGridEhColumnValues, WithoutKeysTheValueStepsThroughThePickTexts)
{
    // Record 1's Nazwa equals the first pick text, so one step moves it to the second.
    auto table = MakeGridTable(1);
    // A column collection with no grid is enough to call StepValue and DisplayTextOf on a field
    // directly.
    TDBGridColumnsEh columns(nullptr, nullptr, &TColumnEh::staticMetaObject);
    TColumnEh *name = columns.Add();
    name->SetPickList({QStringLiteral("Pozycja 1"), QStringLiteral("Inna")});
    Field &field = *table->FieldByName(QStringLiteral("Nazwa"));
    // StepValue writes the field, so the table goes into edit first.
    table->Edit();
    ASSERT_TRUE(name->StepValue(field));
    EXPECT_EQ(field.AsString(), QStringLiteral("Inna"));
    EXPECT_EQ(name->DisplayTextOf(field), QStringLiteral("Inna")) << "pick texts without keys are the values";
    name->SetPickList({});
    // With neither keys nor pick texts there is nothing to step to, and StepValue returns false.
    EXPECT_FALSE(name->StepValue(field));
}
