/*
 * Builds the fixtures of the grid tests: MakeGridTable fills an in-memory table row by row through
 * AppendRow, and ShownGrid shows it in a TDBGridEh through a DataSource with three title-button
 * columns. The list helpers read texts back from a model column, from a dataset's records or from
 * the grid's corner menu while it is open. ModelSignals records what a model emits so tests can
 * compare counts and the order of structural changes.
 */
#include "GridTestTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTimer>

std::unique_ptr<MemTable> MakeGridTable(int count)
{
    auto table = std::make_unique<MemTable>();
    table->GetFieldDefs().Add(QStringLiteral("Nr"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Nazwa"), ftString, 30);
    table->GetFieldDefs().Add(QStringLiteral("Kwota"), ftCurrency);
    table->CreateDataSet();
    table->FieldByName(QStringLiteral("Kwota"))->SetDisplayFormat(QStringLiteral(",0.00"));
    // Rows are appended with controls disabled; First puts the cursor on record 1 before they are
    // enabled again.
    table->DisableControls();
    for (int nr = 1; nr <= count; ++nr)
        AppendRow(*table, nr, QStringLiteral("Pozycja %1").arg(nr));
    table->First();
    table->EnableControls();
    return table;
}

void AppendRow(DataSet &dataSet, int nr, const QString &name)
{
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("Nr"))->SetAsInteger(nr);
    dataSet.FieldByName(QStringLiteral("Nazwa"))->SetAsString(name);
    // Record nr gets nr + 0.25, so record 3 holds 3.25.
    dataSet.FieldByName(QStringLiteral("Kwota"))->SetAsCurrency(Currency::FromDouble(nr + 0.25));
    dataSet.Post();
}

// The table is made in the initializer list, before the body hands it to the source; the grid,
// declared last, is destroyed first.
ShownGrid::ShownGrid(int count) : table(MakeGridTable(count))
{
    source.SetDataSet(table.get());
    grid.setObjectName(QStringLiteral("dbg"));
    grid.resize(500, 300);
    for (const char *name : {"Nr", "Nazwa", "Kwota"}) {
        TColumnEh *column = grid.Columns()->Add();
        column->SetFieldName(QString::fromLatin1(name));
        column->Title().SetTitleButton(true);
    }
    grid.SetDataSource(&source);
    grid.show();
}

// Uses the view's visualRect, so the point is in viewport coordinates and meaningful only for a
// row that is laid out.
QPoint ShownGrid::CellCenter(int row, int column) const
{
    return grid.visualRect(grid.model()->index(row, column)).center();
}

QStringList ModelColumn(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// The click opens a popup menu that runs its own event loop; the zero-time single shot fires
// inside that loop, copies the actions' texts and closes the menu, so the click returns with the
// list filled.
QStringList CornerMenuTexts(TDBGridEh &grid)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without an open popup the list stays empty.
        if (!menu)
            return;
        for (const QAction *action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
    });
    // The first direct child button of the grid is taken as its corner button.
    grid.findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)->click();
    return texts;
}

QStringList DataSetColumn(DataSet &dataSet, const QString &fieldName)
{
    QStringList texts;
    const Field *field = dataSet.FieldByName(fieldName);
    // Record numbers run from 1 to RecordCount.
    for (int recNo = 1; recNo <= dataSet.RecordCount(); ++recNo)
        texts.append(dataSet.DisplayTextAt(recNo, *field));
    return texts;
}

// The lambdas capture this without a context object, so this object must outlive any signal the
// model emits.
ModelSignals::ModelSignals(QAbstractItemModel &model)
{
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] {
        ++resets;
        structure.append(QStringLiteral("reset"));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex &, int first, int last) {
        insertedRows += last - first + 1;
        // Rows 3 to 3 are recorded as "insert 3+1": the first row and the count.
        structure.append(QStringLiteral("insert %1+%2").arg(first).arg(last - first + 1));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex &, int first, int last) {
        removedRows += last - first + 1;
        structure.append(QStringLiteral("remove %1+%2").arg(first).arg(last - first + 1));
    });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [this] {
        ++layouts;
        structure.append(QStringLiteral("layout"));
    });
    // Data changes are only counted and never enter the structure list.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [this] { ++dataChanges; });
}
