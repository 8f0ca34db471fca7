/*
 * Tests the item model that shows a dataset's records as rows, and the link that keeps a view's
 * current index and the dataset's cursor on the same record. ModelOverTable wires a memory table,
 * a data source and the model together. Each test changes the table directly and then checks the
 * model's rows, current row and the structural signals recorded by ModelSignals from the shared
 * test header. LinkedView adds a selection model and a DataSetViewLink on top of that fixture, so
 * cursor moves and view moves can be driven from either side.
 */
#include "GridTestTable.h"

#include "Db/DbTexts.h"
#include "DbWidgets/DataSetTableModel.h"
#include "DbWidgets/DataSetViewLink.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>

#include <functional>

namespace {

// Column 1 holds the Nazwa field, the one the row checks compare.
constexpr int NameColumn = 1;

struct ModelOverTable
{
    // The table is built first, then bound to the source, and the source to the model. Members are
    // destroyed in reverse, so the model goes before the table it reads.
    explicit ModelOverTable(int count) : table(MakeGridTable(count))
    {
        source.SetDataSet(table.get());
        model.SetDataSource(&source);
    }

    void ExpectRowsAsTheDataSet()
    {
        // A closed dataset shows no rows and no current row.
        if (!table->Active()) {
            EXPECT_EQ(model.rowCount(), 0);
            EXPECT_EQ(model.CurrentRow(), -1);
            return;
        }
        EXPECT_EQ(ModelColumn(model, NameColumn), DataSetColumn(*table, QStringLiteral("Nazwa")));
        // Model rows are 0-based and record numbers 1-based, so record 3 is row 2. An empty table
        // has no current row.
        EXPECT_EQ(model.CurrentRow(), table->IsEmpty() ? -1 : table->RecNo() - 1);
    }

    std::unique_ptr<MemTable> table;
    DataSource source;
    DataSetTableModel model;
};

TEST(DataSetTableModel, ReadsTenThousandRecordsWhereTheyAreWithoutMovingTheCursor)
{
    ModelOverTable fixture(10000);
    MemTable &table = *fixture.table;
    table.SetRecNo(17);
    int scrolls = 0;
    table.AfterScroll = [&scrolls](DataSet &) { ++scrolls; };
    // Fatal mode aborts at the first inconsistency in the model's indexes, rows or signals.
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(fixture.model.rowCount(), 10000);
    EXPECT_EQ(fixture.model.columnCount(), 3);
    EXPECT_EQ(fixture.model.index(9999, NameColumn).data().toString(), QStringLiteral("Pozycja 10000"));
    EXPECT_EQ(ModelColumn(fixture.model, 2), DataSetColumn(table, QStringLiteral("Kwota")));
    EXPECT_EQ(fixture.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Kwota"));
    EXPECT_EQ(fixture.model.headerData(9999, Qt::Vertical).toString(), QStringLiteral("10000"));
    EXPECT_EQ(fixture.model.index(5, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // Reading all 10000 rows leaves the cursor on record 17 and fires no scroll events, so the
    // model reads records without moving the cursor.
    EXPECT_EQ(table.RecNo(), 17);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(fixture.model.CurrentRow(), 16);
}

// One change to the dataset: the record to start on, the change itself, and the structural signals
// expected, as ModelSignals writes them.
struct FollowCase
{
    const char *name;
    int startRecNo;
    std::function<void(MemTable &)> operation;
    QStringList structure;
};

void SetName(MemTable &table, const QString &name)
{
    table.FieldByName(QStringLiteral("Nazwa"))->SetAsString(name);
}

class DataSetTableModelFollows : public ::testing::TestWithParam<FollowCase>
{
};

TEST_P(DataSetTableModelFollows, TheDataSetWithoutNeedlessResets)
{
    const FollowCase &c = GetParam();
    ModelOverTable fixture(5);
    fixture.table->SetRecNo(c.startRecNo);
    QAbstractItemModelTester tester(&fixture.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelSignals seen(fixture.model);

    c.operation(*fixture.table);

    EXPECT_EQ(seen.structure, c.structure);
    // An insert not yet posted is only a pending row at the current position, so the model's rows
    // are not compared with the dataset then.
    if (fixture.table->State() != dsInsert)
        fixture.ExpectRowsAsTheDataSet();
    else
        EXPECT_TRUE(fixture.model.IsInsertRow(fixture.model.CurrentRow()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetTableModelFollows,
    ::testing::Values(
        FollowCase{"Append", 1, [](MemTable &t) { AppendRow(t, 6, QStringLiteral("Nowa")); }, {"insert 5+1"}},
        FollowCase{"AppendThroughAnotherCursor", 2,
                   [](MemTable &t) {
                       MemTable other;
                       other.CloneCursor(t, true);
                       AppendRow(other, 6, QStringLiteral("Nowa"));
                   },
                   {"insert 5+1"}},
        FollowCase{"EditThroughAnotherCursor", 2,
                   [](MemTable &t) {
                       MemTable other;
                       other.CloneCursor(t, true);
                       other.SetRecNo(4);
                       other.Edit();
                       SetName(other, QStringLiteral("Zmieniona"));
                       other.Post();
                   },
                   {}},
        FollowCase{"DeleteCurrent", 3, [](MemTable &t) { t.Delete(); }, {"remove 2+1"}},
        FollowCase{"EditAndPost", 2,
                   [](MemTable &t) {
                       t.Edit();
                       SetName(t, QStringLiteral("Zmieniona"));
                       t.Post();
                   },
                   {}},
        FollowCase{"InsertShowsItsRow", 3, [](MemTable &t) { t.Insert(); }, {"insert 2+1"}},
        FollowCase{"InsertPostedInPlace", 3,
                   [](MemTable &t) {
                       t.Insert();
                       SetName(t, QStringLiteral("Wstawiona"));
                       t.Post();
                   },
                   {"insert 2+1"}},
        FollowCase{"InsertCancelled", 3,
                   [](MemTable &t) {
                       t.Insert();
                       t.Cancel();
                   },
                   {"insert 2+1", "remove 2+1"}},
        FollowCase{"FilterDropsTheFirstRecords", 5,
                   [](MemTable &t) {
                       t.OnFilterRecord = [](DataSet &d, bool &accept) {
                           accept = d.FieldByName(QStringLiteral("Nr"))->AsInteger() > 3;
                       };
                       t.SetFiltered(true);
                   },
                   {"remove 0+3"}},
        FollowCase{"SortMovesRows", 2, [](MemTable &t) { t.SetIndexFieldNames(QStringLiteral("Nr:D")); },
                   {"layout"}},
        FollowCase{"Refresh", 4, [](MemTable &t) { t.Refresh(); }, {}},
        FollowCase{"EmptyDataSet", 1, [](MemTable &t) { t.EmptyDataSet(); }, {"remove 0+5"}},
        FollowCase{"Close", 1, [](MemTable &t) { t.Close(); }, {"reset"}}),
    [](const ::testing::TestParamInfo<FollowCase> &info) { return std::string(info.param.name); });

TEST(DataSetTableModel, APersistentIndexStaysOnItsRecordWhenTheOrderChanges)
{
    ModelOverTable fixture(5);
    const QPersistentModelIndex second(fixture.model.index(1, NameColumn));

    // After the descending sort of 5 records, record 2 moves from row 1 to row 3 and the
    // persistent index moves with it.
    fixture.table->SetIndexFieldNames(QStringLiteral("Nr:D"));

    EXPECT_EQ(second.row(), 3);
    EXPECT_EQ(second.data().toString(), QStringLiteral("Pozycja 2"));
}

TEST(DataSetTableModel, HearsNothingWhileControlsAreDisabledAndCatchesUpOnce)
{
    ModelOverTable fixture(50);
    MemTable &table = *fixture.table;
    ModelSignals seen(fixture.model);
    int synchronizations = 0;
    QObject::connect(&fixture.model, &DataSetTableModel::synchronized, [&synchronizations] { ++synchronizations; });

    // While controls are disabled the model gets no signals at all, whatever the dataset does.
    table.DisableControls();
    for (int nr = 51; nr <= 150; ++nr)
        AppendRow(table, nr, QStringLiteral("Pozycja %1").arg(nr));
    table.First();
    for (int deleted = 0; deleted < 20; ++deleted)
        table.Delete();
    EXPECT_TRUE(seen.structure.isEmpty());
    EXPECT_EQ(seen.dataChanges, 0);
    EXPECT_EQ(synchronizations, 0);
    // Re-enabling sends one layout change and one synchronized signal, and leaves 50 + 100 - 20 =
    // 130 rows.
    table.EnableControls();

    EXPECT_EQ(seen.structure, QStringList{QStringLiteral("layout")});
    EXPECT_EQ(synchronizations, 1);
    EXPECT_EQ(fixture.model.rowCount(), 130);
    fixture.ExpectRowsAsTheDataSet();
}

TEST(DataSetTableModel, ShowsTheColumnsNamedWithTheirTexts)
{
    ModelOverTable fixture(3);
    // Columns come from field names, matched ignoring case. "Brak" names no field, so its column
    // has no field and no data, and its header shows the name as given.
    fixture.model.SetColumnFields({QStringLiteral("KWOTA"), QStringLiteral("Brak"), QStringLiteral("Nr")});
    // The text callback gets the column and the field. Row 2, column 2 is record 3's Nr, so the
    // cell reads "2:3".
    fixture.model.SetCellText([](int column, const Field &field) {
        return QStringLiteral("%1:%2").arg(column).arg(field.DisplayText());
    });

    EXPECT_EQ(fixture.model.columnCount(), 3);
    EXPECT_EQ(fixture.model.ColumnOfField(QStringLiteral("nr")), 2);
    EXPECT_EQ(fixture.model.FieldAt(1), nullptr);
    EXPECT_EQ(fixture.model.index(2, 2).data().toString(), QStringLiteral("2:3"));
    EXPECT_FALSE(fixture.model.index(0, 1).data().isValid());
    EXPECT_EQ(fixture.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Brak"));
}

// ---------------------------------------------------------------- view link

struct LinkedView
{
    // The members are built in order: the fixture's model, then the selection model over it, then
    // the link that needs both.
    explicit LinkedView(int count) : fixture(count), selection(&fixture.model), link(&fixture.model, &selection) {}

    // The view's current row, which the link keeps at the cursor's record number minus 1.
    int ViewRow() const { return selection.currentIndex().row(); }

    ModelOverTable fixture;
    QItemSelectionModel selection;
    DataSetViewLink link;
};

TEST(DataSetViewLink, TheCursorAndTheViewsCurrentIndexMoveTogether)
{
    LinkedView view(10);
    MemTable &table = *view.fixture.table;
    EXPECT_EQ(view.ViewRow(), 0);

    // The cursor and the view's current index drive each other: setting the record moves the view,
    // and setting the current index moves the cursor.
    table.SetRecNo(4);
    EXPECT_EQ(view.ViewRow(), 3);

    view.selection.setCurrentIndex(view.fixture.model.index(7, 2), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(table.RecNo(), 8);

    // Moving the cursor keeps the view's current column, here 2, and changes only the row.
    table.Last();
    EXPECT_EQ(view.selection.currentIndex(), view.fixture.model.index(9, 2));

    // After a delete the view follows the record the cursor lands on, and the current cell's text
    // matches that record's Kwota.
    table.Prior();
    table.Delete();
    EXPECT_EQ(view.ViewRow(), table.RecNo() - 1);
    EXPECT_EQ(view.selection.currentIndex().data().toString(), table.FieldByName(QStringLiteral("Kwota"))->DisplayText());

    // After the descending sort the current index moves to the cursor's new row, and the view's
    // first row shows record 10.
    table.SetIndexFieldNames(QStringLiteral("Nr:D"));
    EXPECT_EQ(view.ViewRow(), table.RecNo() - 1);
    EXPECT_EQ(view.selection.currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("10"));
}

TEST(DataSetViewLink, AMoveTheDataSetRefusesPutsTheViewBackAndReportsIt)
{
    LinkedView view(5);
    MemTable &table = *view.fixture.table;
    table.FieldByName(QStringLiteral("Nazwa"))->SetRequired(true);
    QStringList errors;
    // The handler receives the failure as an exception_ptr and rethrows it to read the message.
    view.link.SetErrorHandler([&errors](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            errors.append(QString::fromUtf8(e.what()));
        }
    });
    // The appended record lacks its required Nazwa, so leaving it must fail when the record is
    // posted.
    table.Append();
    table.FieldByName(QStringLiteral("Nr"))->SetAsInteger(6);
    ASSERT_EQ(view.ViewRow(), 5);

    // Moving the view away tries to post the insert. The post is refused, so the handler gets one
    // error, the dataset stays in insert, and the view is put back on row 5.
    view.selection.setCurrentIndex(view.fixture.model.index(1, 0), QItemSelectionModel::NoUpdate);

    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.first(), DbTexts::SFieldRequired.arg(QStringLiteral("Nazwa")));
    EXPECT_EQ(table.State(), dsInsert);
    EXPECT_EQ(view.ViewRow(), 5);
}

} // namespace
