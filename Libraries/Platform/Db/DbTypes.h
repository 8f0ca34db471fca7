#pragma once

#include <QByteArray>
#include <QFlags>
#include <QObject>
#include <QString>

// The enumerations of the dataset layer, with the names that published
// properties, stored settings and messages show ("ftString", "fkData" ...).
namespace DbEnum {
Q_NAMESPACE

enum TFieldType {
    ftUnknown,
    ftString,
    ftWideString,
    ftMemo,
    ftWideMemo,
    ftSmallint,
    ftByte,
    ftWord,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftVariant
};
Q_ENUM_NS(TFieldType)

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };
Q_ENUM_NS(TFieldKind)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };
Q_ENUM_NS(TDataSetState)

enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
Q_DECLARE_FLAGS(TProviderFlags, TProviderFlag)
Q_FLAG_NS(TProviderFlags)

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_FLAG_NS(TLocateOptions)

enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_FLAG_NS(TFilterOptions)

// The state of a record in the change log of cached updates.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
Q_ENUM_NS(TUpdateStatus)

// Which records a cursor shows by their update status.
enum TUpdateRecordType { rtModified = 1, rtInserted = 2, rtDeleted = 4, rtUnmodified = 8 };
Q_DECLARE_FLAGS(TUpdateRecordTypes, TUpdateRecordType)
Q_FLAG_NS(TUpdateRecordTypes)

enum TUpdateKind { ukModify, ukInsert, ukDelete };
Q_ENUM_NS(TUpdateKind)

// What an update-error handler decides for the failed change.
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
Q_ENUM_NS(TUpdateAction)

enum TCopyOption { coStructure = 1, coRestart = 2, coAppend = 4 };
Q_DECLARE_FLAGS(TCopyOptions, TCopyOption)
Q_FLAG_NS(TCopyOptions)

// What a dataset tells its data sources.
enum TDataEvent {
    deFieldChange,          // a field of the current record changed (info: the field)
    deRecordChange,         // the current record was re-read
    deDataSetChange,        // records added, removed, reordered or changed
    deDataSetScroll,        // the cursor moved
    deLayoutChange,         // the field list changed
    deUpdateRecord,         // editors are asked to write their pending text
    deUpdateState,          // the dataset state changed
    deDisabledStateChange,  // while controls are disabled: active state (info: 1/0)
    deFocusControl          // the control of a field is to take the focus (info: the field)
};
Q_ENUM_NS(TDataEvent)

QString FieldTypeName(TFieldType type);
QString FieldKindName(TFieldKind kind);
bool IsStringType(TFieldType type);
bool IsIntegerType(TFieldType type);
bool IsNumericType(TFieldType type);
bool IsDateTimeType(TFieldType type);

} // namespace DbEnum

Q_DECLARE_OPERATORS_FOR_FLAGS(DbEnum::TProviderFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(DbEnum::TLocateOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(DbEnum::TFilterOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(DbEnum::TUpdateRecordTypes)
Q_DECLARE_OPERATORS_FOR_FLAGS(DbEnum::TCopyOptions)

// The program names these values unqualified (ftString, dsEdit ...);
// the namespace holds nothing else.
using namespace DbEnum;

// A bookmark: an opaque byte form of a record's identity, valid across
// deletes and re-sorts and shared by cursors over the same records.
using TBookmark = QByteArray;
