/*
 * Converts between the program's Variant values and the engine's message buffers. BuildInput turns
 * each parameter value into a Payload and rewrites the declared input metadata so that each value
 * travels in a type of its own, which the engine then converts. It then lays out a zero-filled
 * buffer with null flags and values at the offsets of that new metadata. Blob parameters are
 * written before the buffer exists, in the transaction given, and Read fetches blob columns
 * through the same connection and transaction. Describe and DescribeAll map column metadata to
 * FieldInfo, and all text passes through the connection's codec.
 */
#include "Firebird/FbMessage.h"

#include "Firebird/Connection.h"
#include "Firebird/FbTexts.h"
#include "Rtl/RtlTexts.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstring>

namespace Fb::Message {

namespace {

// Scaled integers with a scale from -1 to -4 are read as Currency; values sent as Currency always
// go at this scale.
constexpr int CurrencyScale = -4;
// An engine date is counted in days from this Julian day: ISC date 1 is Julian day 2400002.
constexpr qint64 IscDateJulianDay = 2400001; // 1858-11-17, day 0 of the engine's dates
// The character set id of raw bytes: text columns in it are read as bytes, and Octets parameters
// are sent in it.
constexpr unsigned CharSetOctets = 1;
// Blobs are written and read in pieces of at most this size: 70000 bytes go as 32768, 32768 and
// 4464.
constexpr int BlobSegment = 32768;
// A blob of this subtype is decoded as text and described as Memo; any other subtype stays bytes.
constexpr int BlobSubTypeText = 1;

// How a parameter value travels: in the type the statement declares, or in
// a type of its own that the engine converts.
enum class SendAs { Declared, Short, Int64, Double, Currency, Timestamp, Text, Octets };

// One parameter value in the form the buffer needs. Null overrides everything else; otherwise
// Kind, or for Declared the declared type, picks the field in use: Integer for a boolean, BlobId
// for a blob.
struct Payload
{
    SendAs Kind = SendAs::Declared;
    bool Null = false;
    qint64 Integer = 0;
    double Real = 0;
    ISC_TIMESTAMP Stamp{};
    ISC_QUAD BlobId{};
    QByteArray Bytes;
};

// memcpy reads a value at any offset of the buffer, whatever its alignment.
template<class T>
T Load(const unsigned char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template<class T>
void Store(unsigned char *data, T value)
{
    std::memcpy(data, &value, sizeof value);
}

// A zero or negative exponent gives 1; 3 gives 1000.
qint64 PowerOfTen(int exponent)
{
    qint64 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// Describe divides a text field's byte length by this to get characters; character sets other than
// these two count one byte per character.
int MaxBytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    default:
        return 1;
    }
}

// A character missing from the connection's character set raises TextNotInCharSet, which marks the
// input, not the database, as at fault.
QByteArray EncodeText(const Variant &value, const QString &name, const Connection &connection)
{
    const std::optional<QByteArray> bytes = connection.Codec().Encode(value.ToString());
    if (!bytes)
        throw EFbError(FbTexts::STextNotInCharSet.arg(name, connection.Codec().Name()), {}, 0,
                       AccessCodes::TextNotInCharSet);
    return *bytes;
}

// The blob is created in the statement's transaction, and the id createBlob fills in is what the
// parameter carries. Empty content makes an empty blob, because the loop does not run.
ISC_QUAD WriteBlob(const QByteArray &content, Connection &connection, Firebird::ITransaction *transaction)
{
    ISC_QUAD id{};
    Api::Status status;
    Api::Call(&connection.Codec(), [&] {
        Api::Ref<Firebird::IBlob> blob(connection.Attachment()->createBlob(&status, transaction, &id, 0, nullptr));
        for (qsizetype done = 0; done < content.size(); done += BlobSegment) {
            const QByteArray part = content.mid(done, BlobSegment);
            blob->putSegment(&status, unsigned(part.size()), part.constData());
        }
        blob->close(&status);
        blob.Take();
    });
    return id;
}

// RESULT_SEGMENT means a segment was larger than the buffer: the part read is kept and the rest
// comes with the next call. Any other result ends the loop.
QByteArray ReadBlob(ISC_QUAD id, Connection &connection, Firebird::ITransaction *transaction)
{
    QByteArray content;
    Api::Status status;
    Api::Call(&connection.Codec(), [&] {
        Api::Ref<Firebird::IBlob> blob(connection.Attachment()->openBlob(&status, transaction, &id, 0, nullptr));
        char segment[BlobSegment];
        unsigned length = 0;
        for (;;) {
            const int result = blob->getSegment(&status, sizeof segment, segment, &length);
            if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
                break;
            content.append(segment, length);
        }
        blob->close(&status);
        blob.Take();
    });
    return content;
}

// The engine counts time in tenths of a millisecond: 12:00:00.500 is 43200500 ms and is stored as
// 432005000.
ISC_TIMESTAMP ToStamp(TDateTime value)
{
    ISC_TIMESTAMP stamp;
    stamp.timestamp_date = ISC_DATE(value.ToDate().toJulianDay() - IscDateJulianDay);
    stamp.timestamp_time = ISC_TIME(value.ToTime().msecsSinceStartOfDay() * 10);
    return stamp;
}

QDate DateOf(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + IscDateJulianDay);
}

// Dividing by 10 drops the sub-millisecond digit: 432005009 becomes 43200500 ms.
QTime TimeOf(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

// A scale of 0 gives an integer, int unless wide. A positive scale multiplies into a double.
// Scales from -1 to -4 rescale to Currency's four decimals: 12345 at scale -2 becomes raw 1234500.
// Smaller scales divide into a double: 12345 at scale -6 becomes 0.012345.
Variant ScaledNumber(qint64 value, int scale, bool wide)
{
    if (scale == 0)
        return wide ? Variant(value) : Variant(int(value));
    if (scale > 0)
        return Variant(double(value) * double(PowerOfTen(scale)));
    if (scale >= CurrencyScale) {
        qint64 raw = 0;
        // Raising a value to four decimals can exceed 64 bits; at scale -4 the factor is 1 and
        // nothing changes.
        if (__builtin_mul_overflow(value, PowerOfTen(scale - CurrencyScale), &raw))
            throw EOverflow(RtlTexts::SCurrencyOverflow);
        return Variant(Currency::FromRaw(raw));
    }
    return Variant(double(value) / double(PowerOfTen(-scale)));
}

// Blob and boolean parameters keep their declared type. A blob takes bytes as they are and encodes
// anything else as text, and it is written at once, so its id exists before the statement runs.
Payload PayloadOf(const Variant &value, unsigned declaredType, const QString &name, Connection &connection,
                  Firebird::ITransaction *transaction)
{
    Payload payload;
    if (value.IsEmptyOrNull()) {
        payload.Null = true;
        return payload;
    }
    if (declaredType == SQL_BLOB) {
        const QByteArray content =
            value.type() == Variant::Type::Bytes ? value.ToBytes() : EncodeText(value, name, connection);
        payload.BlobId = WriteBlob(content, connection, transaction);
        return payload;
    }
    if (declaredType == SQL_BOOLEAN) {
        payload.Integer = value.ToBool();
        return payload;
    }
    // For every other declared type the value's own type decides how it travels: an Integer sent
    // to a VARCHAR parameter goes as INT64, and the engine converts it.
    switch (value.type()) {
    case Variant::Type::Boolean:
        payload.Kind = SendAs::Short;
        payload.Integer = value.ToBool();
        break;
    case Variant::Type::Integer:
    case Variant::Type::Int64:
        payload.Kind = SendAs::Int64;
        payload.Integer = value.ToInt64();
        break;
    case Variant::Type::Double:
        payload.Kind = SendAs::Double;
        payload.Real = value.ToDouble();
        break;
    case Variant::Type::Currency:
        payload.Kind = SendAs::Currency;
        payload.Integer = value.ToCurrency().Raw();
        break;
    case Variant::Type::DateTime:
        payload.Kind = SendAs::Timestamp;
        payload.Stamp = ToStamp(value.ToDateTime());
        break;
    case Variant::Type::String:
        payload.Kind = SendAs::Text;
        payload.Bytes = EncodeText(value, name, connection);
        break;
    case Variant::Type::Bytes:
        payload.Kind = SendAs::Octets;
        payload.Bytes = value.ToBytes();
        break;
    default:
        throw EFbError(FbTexts::SParamType.arg(name));
    }
    return payload;
}

// The builder starts as a copy of the declared metadata, so each attribute is set anew, including
// the subtype, so that none of the declared field's attributes carries over. Declared leaves the
// field as declared.
void SetSendType(Api::Status &status, Firebird::IMetadataBuilder *builder, unsigned index, const Payload &payload)
{
    // The lowest bit of a type marks the value as nullable.
    auto set = [&](unsigned type, unsigned length, int scale) {
        builder->setType(&status, index, type | 1);
        builder->setSubType(&status, index, 0);
        builder->setLength(&status, index, length);
        builder->setScale(&status, index, scale);
    };
    switch (payload.Kind) {
    case SendAs::Declared:
        break;
    case SendAs::Short:
        set(SQL_SHORT, sizeof(ISC_SHORT), 0);
        break;
    case SendAs::Int64:
        set(SQL_INT64, sizeof(ISC_INT64), 0);
        break;
    case SendAs::Currency:
        set(SQL_INT64, sizeof(ISC_INT64), CurrencyScale);
        break;
    case SendAs::Double:
        set(SQL_DOUBLE, sizeof(double), 0);
        break;
    case SendAs::Timestamp:
        set(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0);
        break;
    case SendAs::Text:
    case SendAs::Octets:
        set(SQL_VARYING, unsigned(qMax<qsizetype>(payload.Bytes.size(), 1)), 0);
        // Marking the bytes as octets keeps them from being taken as text in the connection's
        // character set.
        if (payload.Kind == SendAs::Octets)
            builder->setCharSet(&status, index, CharSetOctets);
        break;
    }
}

// The type is the one of the built metadata, without the nullable bit. A VARYING field is a
// two-byte length followed by the bytes, and its declared length is the payload's size, so the
// copy fits. Any type not listed leaves the field zero.
void StoreValue(unsigned char *data, unsigned type, const Payload &payload)
{
    switch (type) {
    case SQL_SHORT:
        Store(data, ISC_SHORT(payload.Integer));
        break;
    case SQL_INT64:
        Store(data, ISC_INT64(payload.Integer));
        break;
    case SQL_DOUBLE:
        Store(data, payload.Real);
        break;
    case SQL_TIMESTAMP:
        Store(data, payload.Stamp);
        break;
    case SQL_VARYING:
        Store(data, ISC_USHORT(payload.Bytes.size()));
        std::memcpy(data + sizeof(ISC_USHORT), payload.Bytes.constData(), size_t(payload.Bytes.size()));
        break;
    case SQL_BLOB:
        Store(data, payload.BlobId);
        break;
    case SQL_BOOLEAN:
        Store(data, FB_BOOLEAN(payload.Integer ? FB_TRUE : FB_FALSE));
        break;
    default:
        break;
    }
}

} // namespace

// There are two passes: payloads and send types come first (writing any blobs), and only then do
// the built metadata's offsets and message length exist to lay out the buffer. A parameter past
// the end of values gets a default-constructed Variant, and a missing name gives an empty name.
Input BuildInput(Firebird::IMessageMetadata *declared, const QList<Variant> &values, const QStringList &names,
                 Connection &connection, Firebird::ITransaction *transaction)
{
    Api::Status status;
    return Api::Call(&connection.Codec(), [&] {
        const unsigned count = declared->getCount(&status);
        Api::Ref<Firebird::IMetadataBuilder> builder(declared->getBuilder(&status));
        QList<Payload> payloads;
        for (unsigned i = 0; i < count; ++i) {
            payloads.append(
                PayloadOf(values.value(i), declared->getType(&status, i), names.value(i), connection, transaction));
            SetSendType(status, builder.get(), i, payloads.last());
        }
        Input input;
        input.Metadata.reset(builder->getMetadata(&status));
        input.Buffer.assign(input.Metadata->getMessageLength(&status), 0);
        for (unsigned i = 0; i < count; ++i) {
            unsigned char *data = input.Buffer.data() + input.Metadata->getOffset(&status, i);
            Store(input.Buffer.data() + input.Metadata->getNullOffset(&status, i),
                  ISC_SHORT(payloads[i].Null ? -1 : 0));
            if (!payloads[i].Null)
                StoreValue(data, input.Metadata->getType(&status, i) & ~1u, payloads[i]);
        }
        return input;
    });
}

// A text Size counts characters: a UTF8 field 40 bytes long gives 10. An octets Size counts bytes.
// A scale of -2 gives Currency with Scale 2, and a scale below -4 or above 0 gives Float. SQL_NULL
// keeps FieldInfo's defaults.
FieldInfo Describe(Firebird::IMessageMetadata *metadata, unsigned index)
{
    Api::Status status;
    return Api::Call([&] {
        FieldInfo info;
        info.Name = QString::fromUtf8(metadata->getAlias(&status, index));
        info.Relation = QString::fromUtf8(metadata->getRelation(&status, index));
        info.Origin = QString::fromUtf8(metadata->getField(&status, index));
        info.Nullable = metadata->isNullable(&status, index);
        const unsigned type = metadata->getType(&status, index);
        const unsigned length = metadata->getLength(&status, index);
        const unsigned charSet = metadata->getCharSet(&status, index);
        const int scale = metadata->getScale(&status, index);
        switch (type) {
        case SQL_TEXT:
        case SQL_VARYING:
            if (charSet == CharSetOctets) {
                info.Type = FieldType::Bytes;
                info.Size = int(length);
            } else {
                info.Type = type == SQL_TEXT ? FieldType::FixedChar : FieldType::String;
                info.Size = int(length) / MaxBytesPerChar(charSet);
            }
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            if (scale == 0)
                info.Type = type == SQL_SHORT  ? FieldType::SmallInt
                            : type == SQL_LONG ? FieldType::Integer
                                               : FieldType::LargeInt;
            else if (scale >= CurrencyScale && scale < 0) {
                info.Type = FieldType::Currency;
                info.Scale = -scale;
            } else
                info.Type = FieldType::Float;
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            info.Type = FieldType::Float;
            break;
        case SQL_TYPE_DATE:
            info.Type = FieldType::Date;
            break;
        case SQL_TYPE_TIME:
            info.Type = FieldType::Time;
            break;
        case SQL_TIMESTAMP:
            info.Type = FieldType::DateTime;
            break;
        case SQL_BLOB:
            info.Type = metadata->getSubType(&status, index) == BlobSubTypeText ? FieldType::Memo : FieldType::Blob;
            break;
        case SQL_BOOLEAN:
            info.Type = FieldType::Boolean;
            break;
        case SQL_NULL:
            break;
        default:
            throw EFbError(FbTexts::SColumnType.arg(info.Name));
        }
        return info;
    });
}

QList<FieldInfo> DescribeAll(Firebird::IMessageMetadata *metadata)
{
    Api::Status status;
    // The count is taken first, and each field is then described in a call of its own.
    const unsigned count = Api::Call([&] { return metadata->getCount(&status); });
    QList<FieldInfo> fields;
    for (unsigned i = 0; i < count; ++i)
        fields.append(Describe(metadata, i));
    return fields;
}

Variant Read(Firebird::IMessageMetadata *metadata, const unsigned char *buffer, unsigned index, Connection &connection,
             Firebird::ITransaction *transaction)
{
    Api::Status status;
    return Api::Call(&connection.Codec(), [&]() -> Variant {
        // Any nonzero null flag means null, before the field's type is looked at.
        if (Load<ISC_SHORT>(buffer + metadata->getNullOffset(&status, index)) != 0)
            return Variant::Null();
        const unsigned char *data = buffer + metadata->getOffset(&status, index);
        const int scale = metadata->getScale(&status, index);
        const bool octets = metadata->getCharSet(&status, index) == CharSetOctets;
        switch (metadata->getType(&status, index)) {
        case SQL_TEXT: {
            const QByteArrayView bytes(data, metadata->getLength(&status, index));
            if (octets)
                return Variant(bytes.toByteArray());
            // A fixed-length text comes padded with blanks to its length.
            QString text = connection.Codec().Decode(bytes);
            qsizetype end = text.size();
            while (end > 0 && text[end - 1] == u' ')
                --end;
            text.truncate(end);
            return Variant(text);
        }
        case SQL_VARYING: {
            // The first two bytes give the length, so only that many bytes after them are read.
            const QByteArrayView bytes(data + sizeof(ISC_USHORT), Load<ISC_USHORT>(data));
            return octets ? Variant(bytes.toByteArray()) : Variant(connection.Codec().Decode(bytes));
        }
        case SQL_SHORT:
            return ScaledNumber(Load<ISC_SHORT>(data), scale, false);
        case SQL_LONG:
            // SHORT and LONG yield int at scale 0, and only INT64 yields a 64-bit integer.
            return ScaledNumber(Load<ISC_LONG>(data), scale, false);
        case SQL_INT64:
            return ScaledNumber(Load<ISC_INT64>(data), scale, true);
        case SQL_FLOAT:
            // A single-precision value is widened to double.
            return Variant(double(Load<float>(data)));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return Variant(Load<double>(data));
        case SQL_TYPE_DATE:
            return Variant(TDateTime::FromDate(DateOf(Load<ISC_DATE>(data))));
        case SQL_TYPE_TIME:
            return Variant(TDateTime::FromTime(TimeOf(Load<ISC_TIME>(data))));
        case SQL_TIMESTAMP: {
            const auto stamp = Load<ISC_TIMESTAMP>(data);
            return Variant(TDateTime::Combine(DateOf(stamp.timestamp_date), TimeOf(stamp.timestamp_time)));
        }
        case SQL_BOOLEAN:
            return Variant(Load<FB_BOOLEAN>(data) != FB_FALSE);
        case SQL_BLOB: {
            // The buffer holds only the blob's id; the content is read now, in the transaction
            // given.
            const QByteArray content = ReadBlob(Load<ISC_QUAD>(data), connection, transaction);
            if (metadata->getSubType(&status, index) == BlobSubTypeText)
                return Variant(connection.Codec().Decode(content));
            return Variant(content);
        }
        case SQL_NULL:
            return Variant::Null();
        default:
            throw EFbError(FbTexts::SColumnType.arg(QString::fromUtf8(metadata->getAlias(&status, index))));
        }
    });
}

} // namespace Fb::Message
