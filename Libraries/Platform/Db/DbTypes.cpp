/*
 * Answers questions about the field-type and field-kind enumerations: their Qt meta-enum names,
 * and which family of types each belongs to.
 */
#include "Db/DbTypes.h"

#include <QMetaEnum>

namespace DbEnum {

QString FieldTypeName(TFieldType type)
{
    // valueToKey gives a null pointer for a value outside the enum, which turns into an empty
    // string.
    return QString::fromLatin1(QMetaEnum::fromType<TFieldType>().valueToKey(type));
}

QString FieldKindName(TFieldKind kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<TFieldKind>().valueToKey(kind));
}

bool IsStringType(TFieldType type)
{
    return type == ftString || type == ftWideString || type == ftMemo || type == ftWideMemo;
}

bool IsIntegerType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftByte:
    case ftWord:
    case ftInteger:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}

bool IsNumericType(TFieldType type)
{
    // ftBoolean does not count as numeric; ftCurrency and ftBCD do, without being integers.
    return IsIntegerType(type) || type == ftFloat || type == ftCurrency || type == ftBCD;
}

bool IsDateTimeType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime;
}

} // namespace DbEnum
