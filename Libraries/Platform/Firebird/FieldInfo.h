#pragma once

#include <QString>

namespace Fb {

// What a column of a result holds, as the access layer hands it over:
// text as QString, SmallInt and Integer as int, LargeInt as qint64, exact
// numbers with up to four decimals as Currency, Float as double, dates and
// times as TDateTime, Memo (text blob) as QString, Blob and Bytes (binary
// text) as QByteArray.
enum class FieldType {
    String,
    FixedChar,
    SmallInt,
    Integer,
    LargeInt,
    Currency,
    Float,
    Date,
    Time,
    DateTime,
    Memo,
    Blob,
    Boolean,
    Bytes
};

struct FieldInfo
{
    // The name the select gives the column.
    QString Name;
    // The table and column it comes from; empty for an expression.
    QString Relation;
    QString Origin;
    FieldType Type = FieldType::String;
    // Characters of a text column, bytes of a binary one.
    int Size = 0;
    // Decimal places of an exact number.
    int Scale = 0;
    bool Nullable = true;
};

} // namespace Fb
