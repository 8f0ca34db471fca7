#pragma once

#include "Rtl/Variant.h"

#include <QString>

#include <functional>

namespace Expr {

// The types under which a data source offers its variables.
enum class DataType {
    Unknown,
    AnsiString,
    WideString,
    Byte,
    Int16,
    UInt16,
    Int32,
    Boolean,
    Double,
    Currency,
    Bcd,
    Date,
    Time,
    DateTime,
};

// Where an expression reads its variables: the fields of one record, by
// name. An expression binds its names once (VariableIndex) and then reads
// values by index for whatever record the source stands on.
class VariableSource
{
public:
    virtual ~VariableSource() = default;

    // The index of a variable, -1 when the source has none of that name
    // (names ignore case).
    virtual int VariableIndex(const QString &name) = 0;
    virtual DataType VariableType(int index) const = 0;
    virtual Variant VariableValue(int index) const = 0;
    // The number of the current record, -1 when there is none.
    virtual int RowNumber() const = 0;
    // Walks the records of the current view, the source reading each in turn
    // while visit runs, and returns to where it stood. False when the source
    // has no records to aggregate over: an aggregate then reads as Null.
    virtual bool ForEachRecord(const std::function<void()> &visit) { return false; }
};

} // namespace Expr
