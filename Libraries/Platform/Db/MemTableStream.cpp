/*
 * Writes and reads a record store in a binary QDataStream format. The header is magic, format
 * version and column count, followed by each column's name, type and kind names, size, precision
 * and required flag. Then come the count of live records and, per record, every column's value.
 * Each value is a null flag byte and a typed payload, and columns with no fixed value form also
 * carry a type byte. Reading checks each part and raises DatabaseError on anything malformed, so a
 * truncated or foreign stream never yields a partial store.
 */
#include "Db/MemTableStream.h"

#include "Db/DbTexts.h"

#include <QDataStream>
#include <QIODevice>
#include <QMetaEnum>

#include <algorithm>

namespace {

// The reader rejects any stream whose magic or format version differs.
constexpr quint32 Magic = 0x504D4D54; // "PMMT"
constexpr quint16 FormatVersion = 1;
// Bounds the column count before any column is read.
constexpr quint32 MaxColumns = 65535;

QDataStream::Version streamVersion()
{
    // Both sides pin the same stream version so numbers and strings keep one encoding.
    return QDataStream::Qt_6_4;
}

[[noreturn]] void raiseDamaged()
{
    throw DatabaseError(DbTexts::SStreamFormat);
}

void checkStatus(const QDataStream &stream)
{
    if (stream.status() != QDataStream::Ok)
        raiseDamaged();
}

template <typename Enum>
QString enumName(Enum value)
{
    // Enums are stored by key name, so files do not depend on the enums' numeric values.
    // QMetaEnum::fromType needs the enum registered with Qt's meta-object system.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

template <typename Enum>
bool enumFromName(const QString &name, Enum &value)
{
    bool ok = false;
    // An unknown key leaves ok false, and callers treat that as a bad stream.
    const int raw = QMetaEnum::fromType<Enum>().keyToValue(name.toLatin1().constData(), &ok);
    value = Enum(raw);
    return ok;
}

void writeTyped(QDataStream &stream, Variant::Type type, const Variant &value)
{
    switch (type) {
    case Variant::Type::Boolean: stream << value.ToBool(); break;
    // Integers are narrowed to 32 bits, while Currency goes as its raw 64-bit value and DateTime
    // as its double.
    case Variant::Type::Integer: stream << qint32(value.ToInt()); break;
    case Variant::Type::Int64: stream << qint64(value.ToInt64()); break;
    case Variant::Type::Double: stream << value.ToDouble(); break;
    case Variant::Type::Currency: stream << qint64(value.ToCurrency().Raw()); break;
    case Variant::Type::DateTime: stream << value.ToDateTime().Value; break;
    case Variant::Type::String: stream << value.ToString(); break;
    case Variant::Type::Bytes: stream << value.ToBytes(); break;
    case Variant::Type::Unassigned:
    case Variant::Type::Null: break;
    }
}

template <typename T>
T readRaw(QDataStream &stream)
{
    // Value-initialised so a failed read yields zero. Callers check the stream status.
    T value{};
    stream >> value;
    return value;
}

Variant readTyped(QDataStream &stream, Variant::Type type)
{
    // Must mirror writeTyped in order and width, or every later value is read out of step.
    switch (type) {
    case Variant::Type::Boolean: return readRaw<bool>(stream);
    case Variant::Type::Integer: return int(readRaw<qint32>(stream));
    case Variant::Type::Int64: return qint64(readRaw<qint64>(stream));
    case Variant::Type::Double: return readRaw<double>(stream);
    case Variant::Type::Currency: return Currency::FromRaw(readRaw<qint64>(stream));
    case Variant::Type::DateTime: return TDateTime(readRaw<double>(stream));
    case Variant::Type::String: return readRaw<QString>(stream);
    case Variant::Type::Bytes: return readRaw<QByteArray>(stream);
    case Variant::Type::Unassigned:
    case Variant::Type::Null: break;
    }
    return Variant::Null();
}

// The value form a column of the type stores; ftVariant keeps each value's own.
Variant::Type storedType(TFieldType type)
{
    // Example: an ftWord column stores Integer, so its values go as qint32. Unlisted types fall to
    // Unassigned and write each value's own type.
    switch (type) {
    case ftSmallint:
    case ftByte:
    case ftWord:
    case ftInteger: return Variant::Type::Integer;
    case ftLargeint: return Variant::Type::Int64;
    case ftBoolean: return Variant::Type::Boolean;
    case ftFloat: return Variant::Type::Double;
    case ftCurrency:
    case ftBCD: return Variant::Type::Currency;
    case ftDate:
    case ftTime:
    case ftDateTime: return Variant::Type::DateTime;
    case ftBlob: return Variant::Type::Bytes;
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo: return Variant::Type::String;
    default: return Variant::Type::Unassigned;
    }
}

void writeValue(QDataStream &stream, TFieldType columnType, const Variant &value)
{
    // A 0 flag covers both empty and Null, so both read back as Null.
    stream << quint8(value.IsEmptyOrNull() ? 0 : 1);
    if (value.IsEmptyOrNull())
        return;
    Variant::Type type = storedType(columnType);
    // A column without a fixed form, such as a variant column holding 2.5, writes 1, the Double
    // type code, then the double.
    if (type == Variant::Type::Unassigned) {
        type = value.type();
        stream << quint8(type);
    }
    writeTyped(stream, type, value);
}

Variant readValue(QDataStream &stream, TFieldType columnType)
{
    if (readRaw<quint8>(stream) == 0)
        return Variant::Null();
    Variant::Type type = storedType(columnType);
    if (type == Variant::Type::Unassigned) {
        type = Variant::Type(readRaw<quint8>(stream));
        // Accepts only type codes after Null up to Bytes in Variant::Type's order.
        if (type <= Variant::Type::Null || type > Variant::Type::Bytes)
            raiseDamaged();
    }
    return readTyped(stream, type);
}

StoreColumn readColumn(QDataStream &stream)
{
    StoreColumn column;
    QString typeName;
    QString kindName;
    qint32 size = 0;
    qint32 precision = 0;
    // Status is checked before validation, since a short read leaves empty names.
    stream >> column.Name >> typeName >> size >> precision >> column.Required >> kindName;
    checkStatus(stream);
    // An unknown or ftUnknown type gets its own message naming the column, not the generic
    // damaged-stream error.
    if (!enumFromName(typeName, column.DataType) || column.DataType == ftUnknown)
        throw DatabaseError(DbTexts::SStreamFieldType.arg(column.Name));
    // Only stored kinds are valid in a store.
    if (!enumFromName(kindName, column.Kind) || (column.Kind != fkData && column.Kind != fkInternalCalc))
        raiseDamaged();
    column.Size = size;
    column.Precision = precision;
    return column;
}

} // namespace

void WriteRecordStore(QIODevice &device, const RecordStore &store)
{
    QDataStream stream(&device);
    stream.setVersion(streamVersion());
    stream << Magic << FormatVersion << quint32(store.ColumnCount());
    for (const StoreColumn &column : store.Columns()) {
        stream << column.Name << enumName(column.DataType) << qint32(column.Size) << qint32(column.Precision)
               << column.Required << enumName(column.Kind);
    }
    const auto &records = store.Records();
    // The count is written before the records, so deleted records are counted out first and
    // skipped below.
    const auto written = std::count_if(records.begin(), records.end(),
                                       [](const auto &record) { return record->Status != usDeleted; });
    stream << quint32(written);
    for (const auto &record : records) {
        if (record->Status == usDeleted)
            continue;
        for (int i = 0; i < store.ColumnCount(); ++i)
            writeValue(stream, store.Columns()[size_t(i)].DataType, record->Values[size_t(i)]);
    }
    // Status is checked once at the end, and a write failure reports the device's own error text.
    if (stream.status() != QDataStream::Ok)
        throw DatabaseError(DbTexts::SStreamWrite.arg(device.errorString()));
}

std::shared_ptr<RecordStore> ReadRecordStore(QIODevice &device)
{
    QDataStream stream(&device);
    stream.setVersion(streamVersion());
    const quint32 magic = readRaw<quint32>(stream);
    const quint16 version = readRaw<quint16>(stream);
    const quint32 columnCount = readRaw<quint32>(stream);
    checkStatus(stream);
    // A zero column count is refused as well as a mismatched header.
    if (magic != Magic || version != FormatVersion || columnCount == 0 || columnCount > MaxColumns)
        raiseDamaged();
    std::vector<StoreColumn> columns;
    for (quint32 i = 0; i < columnCount; ++i) {
        StoreColumn column = readColumn(stream);
        const bool duplicate = std::any_of(columns.begin(), columns.end(), [&column](const StoreColumn &other) {
            return other.Name.compare(column.Name, Qt::CaseInsensitive) == 0;
        });
        // Names must be non-empty and unique without regard to case, matching how field
        // definitions are looked up.
        if (duplicate || column.Name.isEmpty())
            raiseDamaged();
        columns.push_back(std::move(column));
    }
    auto store = std::make_shared<RecordStore>(std::move(columns));
    const quint32 recordCount = readRaw<quint32>(stream);
    checkStatus(stream);
    for (quint32 r = 0; r < recordCount; ++r) {
        std::vector<Variant> values;
        values.reserve(columnCount);
        for (const StoreColumn &column : store->Columns())
            values.push_back(readValue(stream, column.DataType));
        // Checked before appending, so a record cut short by the end of the stream is never added.
        checkStatus(stream);
        store->AppendFetched(std::move(values));
    }
    return store;
}
