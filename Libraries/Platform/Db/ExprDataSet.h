#pragma once

#include "Db/DbTypes.h"
#include "Db/ExprVariableSource.h"

class DataSet;

namespace Expr {

// The type under which a field of the given type is offered to expressions.
DataType DataTypeOfField(TFieldType type);

// The fields of a dataset as variables: their values on whatever record the
// dataset's fields read (the current one, or the record under test while
// filtering); aggregates run over the records of the dataset's view.
class DataSetVariables : public VariableSource
{
public:
    explicit DataSetVariables(DataSet &dataSet) : m_dataSet(dataSet) {}

    int VariableIndex(const QString &name) override;
    DataType VariableType(int index) const override;
    Variant VariableValue(int index) const override;
    int RowNumber() const override;
    bool ForEachRecord(const std::function<void()> &visit) override;

private:
    DataSet &m_dataSet;
};

// Makes every dataset's Filter text an expression of this engine (with
// foCaseInsensitive for text comparisons); call once at start-up.
void InstallExpressionFilter();

} // namespace Expr
