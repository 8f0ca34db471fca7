/*
 * Writes and reads the properties an object defines through DefineProperties, in the tagged binary
 * form. Writing runs the object's DefineProperties against TWritingFiler, which appends each
 * property's name and then lets its writer procedure emit the value through TBinaryWriter. Reading
 * takes two passes. DecodeDefinedProperties walks the bytes with TByteCursor into name and text
 * pairs. ReadDefinedProperties then runs DefineProperties against TReadingFiler to collect the
 * reader procedures, and hands each decoded text to the matching one through a TValueReader.
 */
#include "Rtl/BinaryFiler.h"

#include "Rtl/RtlTexts.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Any other byte where a text's tag is expected raises EReadError when reading.
enum TValueTag : quint8 { vaString = 6, vaLString = 12, vaWString = 18, vaUTF8String = 20 };

constexpr int MaxShortLength = 255;

bool IsAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

void AppendInt32(QByteArray &bytes, qint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void AppendText(QByteArray &bytes, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // ASCII text has one byte per character in both UTF-8 and Latin-1, which is why the reader
    // decodes tags 6 and 12 as Latin-1.
    if (IsAscii(text)) {
        if (utf8.size() <= MaxShortLength) {
            bytes.append(char(vaString)).append(char(utf8.size())).append(utf8);
            return;
        }
        bytes.append(char(vaLString));
        AppendInt32(bytes, qint32(utf8.size()));
        bytes.append(utf8);
        return;
    }
    // Compares the UTF-8 bytes with two bytes per UTF-16 unit. "éa" is 3 bytes against 4 and goes
    // as UTF-8. A lone "é" is 2 against 2 and a CJK character is 3 against 2, so both go as
    // UTF-16.
    if (utf8.size() < text.size() * 2) {
        bytes.append(char(vaUTF8String));
        AppendInt32(bytes, qint32(utf8.size()));
        bytes.append(utf8);
        return;
    }
    bytes.append(char(vaWString));
    AppendInt32(bytes, qint32(text.size()));
    for (QChar c : text) {
        char unit[2];
        qToLittleEndian(c.unicode(), unit);
        bytes.append(unit, 2);
    }
}

class TBinaryWriter : public TWriter
{
public:
    explicit TBinaryWriter(QByteArray &bytes) : m_bytes(bytes) {}
    void WriteString(const QString &value) override { AppendText(m_bytes, value); }

private:
    QByteArray &m_bytes;
};

// Writes each defined property that has data as it is defined.
class TWritingFiler : public TFiler
{
public:
    void DefineProperty(const QString &name, const TReaderProc &, const TWriterProc &writeData, bool hasData) override
    {
        if (!hasData || !writeData)
            return;
        // Names are cut to 255 bytes so their length fits the single length byte the decoder
        // reads.
        const QByteArray utf8 = name.toUtf8().left(MaxShortLength);
        m_bytes.append(char(utf8.size())).append(utf8);
        TBinaryWriter writer(m_bytes);
        writeData(writer);
    }

    const QByteArray &Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Collects the readers of the defined properties by name.
class TReadingFiler : public TFiler
{
public:
    void DefineProperty(const QString &name, const TReaderProc &readData, const TWriterProc &, bool) override
    {
        if (readData)
            m_readers.append({name, readData});
    }

    const TReaderProc *Find(const QString &name) const
    {
        for (const auto &[defined, reader] : m_readers) {
            if (defined.compare(name, Qt::CaseInsensitive) == 0)
                return &reader;
        }
        return nullptr;
    }

private:
    QList<std::pair<QString, TReaderProc>> m_readers;
};

// Hands one decoded text to a property's reader.
class TValueReader : public TReader
{
public:
    explicit TValueReader(const QString &text) : m_text(text) {}

    QString ReadString() override
    {
        // Each property's reader gets its value once; a second ReadString raises EReadError.
        if (m_read)
            throw EReadError(RtlTexts::SReadError);
        m_read = true;
        return m_text;
    }

private:
    // A reference: the text belongs to the values list that ReadDefinedProperties walks, which
    // outlives this reader's single call.
    const QString &m_text;
    bool m_read = false;
};

// Reads the stream's parts in order; running past its end raises EReadError.
class TByteCursor
{
public:
    explicit TByteCursor(const QByteArray &bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_position >= m_bytes.size(); }

    QByteArray Take(qint64 count)
    {
        // A negative count, such as a 32-bit length field read as negative, fails here as well as
        // any count beyond the bytes left.
        if (count < 0 || count > m_bytes.size() - m_position)
            throw EReadError(RtlTexts::SReadError);
        const QByteArray part = m_bytes.mid(m_position, count);
        m_position += count;
        return part;
    }

    quint8 TakeByte() { return quint8(Take(1).at(0)); }
    qint32 TakeInt32() { return qFromLittleEndian<qint32>(Take(4).constData()); }

    QString TakeText()
    {
        switch (TakeByte()) {
        case vaString:
            // The length byte is read first, as the argument evaluated before Take runs.
            return QString::fromLatin1(Take(TakeByte()));
        case vaLString:
            return QString::fromLatin1(Take(TakeInt32()));
        case vaUTF8String:
            return QString::fromUtf8(Take(TakeInt32()));
        case vaWString: {
            const qint64 length = TakeInt32();
            const QByteArray units = Take(length * 2);
            QString text(length, Qt::Uninitialized);
            for (qint64 i = 0; i < length; ++i)
                text[i] = QChar(qFromLittleEndian<quint16>(units.constData() + 2 * i));
            return text;
        }
        default:
            throw EReadError(RtlTexts::SInvalidProperty);
        }
    }

private:
    const QByteArray &m_bytes;
    qint64 m_position = 0;
};

} // namespace

QByteArray WriteDefinedProperties(TPersistent *object)
{
    TWritingFiler filer;
    object->DefineProperties(&filer);
    return filer.Bytes();
}

QList<TDefinedPropertyValue> DecodeDefinedProperties(const QByteArray &bytes)
{
    QList<TDefinedPropertyValue> values;
    TByteCursor cursor(bytes);
    // Each pass reads one whole property. A stream that ends after a name but before its value
    // raises EReadError instead of yielding half a property.
    while (!cursor.AtEnd()) {
        TDefinedPropertyValue value;
        value.Name = QString::fromUtf8(cursor.Take(cursor.TakeByte()));
        value.Text = cursor.TakeText();
        values.append(value);
    }
    return values;
}

void ReadDefinedProperties(TPersistent *object, const QList<TDefinedPropertyValue> &values)
{
    TReadingFiler filer;
    object->DefineProperties(&filer);
    for (const TDefinedPropertyValue &value : values) {
        // Names match ignoring case, and the first reader defined under the name is used. A value
        // with no reader is passed over.
        if (const TFiler::TReaderProc *readData = filer.Find(value.Name)) {
            TValueReader reader(value.Text);
            (*readData)(reader);
        }
    }
}
