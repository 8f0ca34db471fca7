/*
 * Checks the binary encoding of defined properties: TDefinedTexts turns each map entry into a
 * string property, WriteDefinedProperties encodes them, DecodeDefinedProperties parses the bytes
 * into name and value pairs, and ReadDefinedProperties feeds those back through the reader
 * callbacks. The cases cover which tag each text takes, the exact size of an ItemID, the leaving
 * out of properties without data, name matching on read, and the errors raised by malformed
 * streams.
 */
#include "Rtl/BinaryFiler.h"

#include "Rtl/RtlTexts.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// Defines one text property per entry, read back into the same map.
class TDefinedTexts : public TPersistent
{
    Q_OBJECT

public:
    // Each key defines a property; a null value marks it as having no data, while an empty string
    // is still written.
    QMap<QString, QString> Texts;

    // The last DefineProperty argument is the has-data flag, so null values are skipped on write.
    void DefineProperties(TFiler *filer) override
    {
        // keys() returns a copy, so a reader assigning into Texts does not disturb this loop.
        for (const QString &name : Texts.keys()) {
            filer->DefineProperty(
                name, [this, name](TReader &reader) { Texts[name] = reader.ReadString(); },
                [this, name](TWriter &writer) { writer.WriteString(Texts.value(name)); }, !Texts.value(name).isNull());
        }
    }
};

QByteArray Int32(qint32 value)
{
    // Gives the four-byte length of the long tags; 256 becomes 00 01 00 00.
    return QByteArray(reinterpret_cast<const char *>(&value), 4); // the build machines are little-endian
}

struct TextCase
{
    const char *Label;
    QString Text;
    QByteArray Value; // tag and payload
};

// Makes gtest print the case's label instead of its bytes.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.Label;
}

class TextTags : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextTags, EachTextTakesItsTagAndComesBack)
{
    TDefinedTexts object;
    object.Texts.insert(QStringLiteral("T"), GetParam().Text);
    const QByteArray bytes = WriteDefinedProperties(&object);
    // Each stream begins with the name as one length byte and "T", then the tag and payload.
    EXPECT_EQ(bytes, QByteArray("\x01T", 2) + GetParam().Value);

    const QList<TDefinedPropertyValue> values = DecodeDefinedProperties(bytes);
    ASSERT_EQ(values.size(), 1);
    // Decoding must give back the same name and text.
    EXPECT_EQ(values[0], (TDefinedPropertyValue{QStringLiteral("T"), GetParam().Text}));
}

// 255 ASCII characters keep the one-byte-length tag 0x06, and 256 switch to 0x0c with four bytes;
// "zażółć" takes 10 UTF-8 bytes, while "żó" and "€€" take UTF-16 because it is not longer.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTags,
    ::testing::Values(
        TextCase{"Empty", QString(""), QByteArray("\x06\x00", 2)},
        TextCase{"ShortAscii", QStringLiteral("ab<&>"), QByteArray("\x06\x05" "ab<&>", 7)},
        TextCase{"LongestShortAscii", QString(255, QLatin1Char('x')), QByteArray("\x06\xff", 2) + QByteArray(255, 'x')},
        TextCase{"LongAscii", QString(256, QLatin1Char('y')), "\x0c" + Int32(256) + QByteArray(256, 'y')},
        TextCase{"PolishAsUtf8", QStringLiteral("zażółć"), "\x14" + Int32(10) + QStringLiteral("zażółć").toUtf8()},
        TextCase{"EvenPolishAsUtf16", QStringLiteral("żó"), "\x12" + Int32(2) + QByteArray("\x7c\x01\xf3\x00", 4)},
        TextCase{"Utf16WhenNotLonger", QStringLiteral("€€"), "\x12" + Int32(2) + QByteArray("\xac\x20\xac\x20", 4)}),
    [](const auto &info) { return std::string(info.param.Label); });

TEST(BinaryFiler, ItemIdTakesFortyOneBytes)
{
    TDefinedTexts object;
    const QString digits = QStringLiteral("0123456789abcdef0123456789abcdef");
    object.Texts.insert(QStringLiteral("ItemID"), digits);
    const QByteArray bytes = WriteDefinedProperties(&object);
    EXPECT_EQ(bytes.size(), 41);
    // Traced: 1 + 6 name bytes, a tag, a length byte of 32 and 32 digits give 41.
    EXPECT_EQ(bytes, QByteArray("\x06" "ItemID\x06\x20", 9) + digits.toLatin1());
}

TEST(BinaryFiler, PropertiesWithoutDataAreLeftOutAndReadersGetTheirValues)
{
    TDefinedTexts written;
    written.Texts.insert(QStringLiteral("A"), QStringLiteral("pierwszy"));
    written.Texts.insert(QStringLiteral("B"), QString());
    written.Texts.insert(QStringLiteral("C"), QStringLiteral("trzeci łańcuch"));
    const QByteArray bytes = WriteDefinedProperties(&written);
    // B has a null value, so only A and C are written.
    EXPECT_EQ(DecodeDefinedProperties(bytes).size(), 2);

    TDefinedTexts read;
    read.Texts.insert(QStringLiteral("a"), QString());
    read.Texts.insert(QStringLiteral("C"), QString());
    // The stream's "A" fills the object's "a", so names match regardless of case.
    ReadDefinedProperties(&read, DecodeDefinedProperties(bytes));
    EXPECT_EQ(read.Texts.value(QStringLiteral("a")), QStringLiteral("pierwszy"));
    EXPECT_EQ(read.Texts.value(QStringLiteral("C")), QStringLiteral("trzeci łańcuch"));
    EXPECT_EQ(read.Texts.size(), 2) << "a name the object does not define is passed over";
    EXPECT_TRUE(WriteDefinedProperties(&read).size() > 0);
    TPersistent plain;
    // An object that defines no properties writes nothing.
    EXPECT_TRUE(WriteDefinedProperties(&plain).isEmpty());
}

TEST(BinaryFiler, MalformedStreamsRaiseTheReadError)
{
    // The cases are a cut-off name, a missing value, a short payload, a length of all ones, and an
    // unknown tag, which raises SInvalidProperty instead of SReadError.
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {QByteArray("\x05" "Ite", 4), RtlTexts::SReadError},
        {QByteArray("\x01" "A", 2), RtlTexts::SReadError},
        {QByteArray("\x01" "A\x06\x05" "ab", 6), RtlTexts::SReadError},
        {QByteArray("\x01" "A\x0c\xff\xff\xff\xff", 7), RtlTexts::SReadError},
        {QByteArray("\x01" "A\x02\x05\x00\x00\x00", 7), RtlTexts::SInvalidProperty},
    };
    for (const auto &[bytes, message] : cases) {
        try {
            DecodeDefinedProperties(bytes);
            // ADD_FAILURE instead of FAIL lets the remaining cases still run.
            ADD_FAILURE() << bytes.toHex().constData();
        } catch (const EReadError &error) {
            EXPECT_EQ(error.Message(), message) << bytes.toHex().constData();
        }
    }
}

} // namespace

#include "BinaryFilerTest.moc"
