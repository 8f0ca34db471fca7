/*
 * Implements the grid features for the program's datasets. Sorting turns the grid's sort markers
 * into the dataset's index order; for a detail dataset, the leading index names that cover the
 * master fields are put in front. A grid that filters locally has its filter expression set as the
 * dataset's view filter. Initialize registers one shared instance for the DataSet class, and
 * Finalize unregisters it.
 */
#include "Ui/Grid/PmADDatasetFeaturesEh.h"

#include "Db/DataSet.h"

#include <memory>

namespace {

// The first names of the dataset's index order, one for each master field,
// each followed by ";".
QString MasterFieldsPrefix(const ::DataSet &dataSet)
{
    // Only the number of master fields is used; the names come from the index order. Example:
    // master fields "A;B" and index "A;B;C" give "A;B;".
    const qsizetype masterCount = dataSet.MasterFields().split(QLatin1Char(';'), Qt::SkipEmptyParts).size();
    const QStringList indexNames = dataSet.IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QString prefix;
    for (qsizetype index = 0; index < masterCount && index < indexNames.size(); ++index)
        prefix += indexNames.at(index) + QLatin1Char(';');
    return prefix;
}

} // namespace

QString TADDatasetFeaturesEh::SortMarkersIndexFieldNames(const TDBGridEh &grid)
{
    QStringList items;
    for (const TColumnEh *column : grid.Columns()->SortMarkedColumns()) {
        if (!column)
            continue;
        QString item = ColumnSortExpression(*column);
        if (column->Title().SortMarker() == smUpEh)
            item += QStringLiteral(":D");
        items.append(item);
    }
    return items.join(QLatin1Char(';'));
}

void TADDatasetFeaturesEh::ApplySorting(TDBGridEh &grid, ::DataSet &dataSet, bool)
{
    if (!grid.SortLocal())
        return;
    QString names = SortMarkersIndexFieldNames(grid);
    const bool detail = dataSet.MasterSource() && !dataSet.MasterFields().isEmpty();
    // With no sort markers the index order is set to empty, prefix included.
    if (!names.isEmpty() && detail)
        names.prepend(MasterFieldsPrefix(dataSet));
    dataSet.SetIndexFieldNames(names);
}

void TADDatasetFeaturesEh::ApplyFilter(TDBGridEh &grid, ::DataSet &dataSet, bool isReopen)
{
    TPmDatasetFeaturesEh::ApplyFilter(grid, dataSet, isReopen);
    if (grid.STFilter().Local)
        dataSet.SetViewFilter(grid.STFilterExpression());
}

void TADDatasetFeaturesEh::ClearFilter(TDBGridEh &, ::DataSet &dataSet)
{
    dataSet.SetViewFilter(QString());
}

void PmADDatasetFeaturesEhInitialize()
{
    RegisterDatasetFeaturesEh(&::DataSet::staticMetaObject, std::make_shared<TADDatasetFeaturesEh>());
}

void PmADDatasetFeaturesEhFinalize()
{
    UnregisterDatasetFeaturesEh(&::DataSet::staticMetaObject);
}
