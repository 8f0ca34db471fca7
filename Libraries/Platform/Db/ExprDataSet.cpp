/*
 * Adapts a dataset to the engine's VariableSource and plugs the engine in as the dataset filter
 * compiler. A field name maps to its index in the dataset's field list, and type and value lookups
 * reuse that index, so binding and reading must see the same list. The value read is the one the
 * field reads on the dataset's current record. A filter is parsed and bound once when its text is
 * compiled, and is then evaluated per record.
 */
#include "Db/ExprDataSet.h"

#include "Db/DataSet.h"
#include "Db/ExprErrors.h"
#include "Db/ExprTexts.h"
#include "Db/Expression.h"
#include "Db/Field.h"

namespace Expr {

DataType DataTypeOfField(TFieldType type)
{
    switch (type) {
    case ftString: return DataType::AnsiString;
    case ftWideString: return DataType::WideString;
    case ftByte: return DataType::Byte;
    case ftSmallint: return DataType::Int16;
    case ftWord: return DataType::UInt16;
    case ftInteger: return DataType::Int32;
    case ftBoolean: return DataType::Boolean;
    case ftFloat: return DataType::Double;
    case ftCurrency: return DataType::Currency;
    case ftBCD: return DataType::Bcd;
    case ftDate: return DataType::Date;
    case ftTime: return DataType::Time;
    case ftDateTime: return DataType::DateTime;
    // Any field type not listed here is offered as Unknown.
    default: return DataType::Unknown;
    }
}

int DataSetVariables::VariableIndex(const QString &name)
{
    const Field *field = m_dataSet.FindField(name);
    // Unknown names give -1. A known name gives its position in Fields(), which VariableType and
    // VariableValue index directly.
    return field ? int(m_dataSet.Fields().indexOf(field)) : -1;
}

DataType DataSetVariables::VariableType(int index) const
{
    return DataTypeOfField(m_dataSet.Fields().at(index)->DataType());
}

Variant DataSetVariables::VariableValue(int index) const
{
    return m_dataSet.Fields().at(index)->Value();
}

int DataSetVariables::RowNumber() const
{
    return m_dataSet.RecNo();
}

bool DataSetVariables::ForEachRecord(const std::function<void()> &visit)
{
    // The count is read once, and records are numbered from 1, so the loop visits 1 through count.
    // The scope positions the dataset on each record for the duration of one visit.
    const int count = m_dataSet.RecordCount();
    for (int recNo = 1; recNo <= count; ++recNo) {
        DataSet::RecordScope scope(m_dataSet, recNo);
        visit();
    }
    // Always reports that every record was visited.
    return true;
}

namespace {

// A filter expression bound to the fields of its dataset.
class CompiledFilter
{
public:
    // Both members are shared pointers so the filter stays copyable as a RecordFilter. Copies
    // share one prepared expression and the variables it was bound to.
    CompiledFilter(DataSet &dataSet, const QString &text, TFilterOptions options)
        : m_variables(std::make_shared<DataSetVariables>(dataSet))
        , m_expression(std::make_shared<Expression>(text))
    {
        // The filter decides which records make the view; an aggregate over
        // that same view has no value while it is being built.
        if (m_expression->HasAggregates())
            throw EExprPrepareError(ExprTexts::SAggregateInFilter.arg(QuotedText(text)));
        m_expression->SetCaseInsensitive(options.testFlag(foCaseInsensitive));
        m_expression->Prepare(*m_variables);
    }

    // The dataset argument is ignored; the expression was bound to the dataset's fields at
    // construction.
    bool operator()(DataSet &) const { return m_expression->EvaluateCondition(); }

private:
    std::shared_ptr<DataSetVariables> m_variables;
    std::shared_ptr<Expression> m_expression;
};

} // namespace

void InstallExpressionFilter()
{
    // Syntax and prepare errors thrown while building the filter leave this compiler, so a bad
    // Filter text fails when it is compiled rather than per record.
    SetFilterCompiler([](DataSet &dataSet, const QString &text, TFilterOptions options) -> RecordFilter {
        return CompiledFilter(dataSet, text, options);
    });
}

} // namespace Expr
