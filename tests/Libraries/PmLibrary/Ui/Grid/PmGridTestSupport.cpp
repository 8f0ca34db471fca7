/*
 * Builds the grid over `count` records: it binds the source to the table, adds the three field
 * columns, then attaches the source and shows the 500 by 300 widget.
 */
#include "Grid/PmGridTestSupport.h"


ShownPmGrid::ShownPmGrid(int count)
    : table(MakeGridTable(count))
{
    source.SetDataSet(table.get());
    grid.setObjectName(QStringLiteral("dbg"));
    grid.resize(500, 300);
    for (const char *name : {"Nr", "Nazwa", "Kwota"})
        grid.Columns()->Add()->SetFieldName(QString::fromLatin1(name));
    grid.SetDataSource(&source);
    grid.show();
}
