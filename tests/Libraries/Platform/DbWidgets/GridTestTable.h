#pragma once

#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "DbWidgets/DBGridEh.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>

// Nr (Integer), Nazwa (String 30), Kwota (Currency with ",0.00"): record i
// has Nr i, Nazwa "Pozycja i" and Kwota i.25.
std::unique_ptr<MemTable> MakeGridTable(int count);
void AppendRow(DataSet &dataSet, int nr, const QString &name);

// The display texts of one model column from the top down.
QStringList ModelColumn(const QAbstractItemModel &model, int column);
// The field's display texts in the cursor's order.
QStringList DataSetColumn(DataSet &dataSet, const QString &fieldName);

// The menu of the grid's corner as a click on the corner shows it: its
// items' texts ("-" a separator), read while it is open.
QStringList CornerMenuTexts(TDBGridEh &grid);

// A shown grid named "dbg" over a table of `count` records, with the columns
// Nr, Nazwa and Kwota, their titles buttons.
struct ShownGrid
{
    explicit ShownGrid(int count);

    QPoint CellCenter(int row, int column) const;

    std::unique_ptr<MemTable> table;
    DataSource source;
    TDBGridEh grid;
};

// Counts what a model tells its views.
class ModelSignals
{
public:
    explicit ModelSignals(QAbstractItemModel &model);

    int resets = 0;
    int insertedRows = 0;
    int removedRows = 0;
    int layouts = 0;
    int dataChanges = 0;
    // "reset", "insert 3+1" (first row + count), "remove 0+2", "layout", in order.
    QStringList structure;
};
