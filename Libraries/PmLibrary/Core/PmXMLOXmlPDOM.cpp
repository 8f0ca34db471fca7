/*
 * Moves element text and attributes between pugixml nodes and QString as UTF-8. Binary data is
 * carried as line-broken Base64 text. The stream functions chain Base64Text with SetNodeText for
 * writing, and NodeText with Base64Bytes for reading.
 */
#include "Core/PmXMLOXmlPDOM.h"

#include "Core/PmCoreTexts.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

namespace {

constexpr qsizetype Base64LineLength = 76;

} // namespace

QString NodeText(pugi::xml_node node)
{
    return QString::fromUtf8(node.text().get());
}

void SetNodeText(pugi::xml_node node, const QString &text)
{
    // All children go first, so neither old text nor child elements remain; an empty text leaves
    // the element with no child at all.
    while (node.first_child())
        node.remove_child(node.first_child());
    if (!text.isEmpty())
        node.text().set(text.toUtf8().constData());
}

QString AttributeText(pugi::xml_node node, const char *name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

void SetAttributeText(pugi::xml_node node, const char *name, const QString &text)
{
    // Each call appends an attribute; it does not look for one of the same name.
    node.append_attribute(name).set_value(text.toUtf8().constData());
}

void ClearNode(pugi::xml_node node)
{
    while (node.first_attribute())
        node.remove_attribute(node.first_attribute());
    while (node.first_child())
        node.remove_child(node.first_child());
}

QString Base64Text(const QByteArray &bytes)
{
    const QString encoded = QString::fromLatin1(bytes.toBase64());
    QString text;
    // Two extra characters are reserved for each CR LF. For example, 100 bytes encode to 136
    // characters, written as 76, CR LF, then 60.
    text.reserve(encoded.size() + encoded.size() / Base64LineLength * 2);
    for (qsizetype start = 0; start < encoded.size(); start += Base64LineLength) {
        if (start > 0)
            text += QLatin1String("\r\n");
        text += QStringView(encoded).mid(start, Base64LineLength);
    }
    return text;
}

QByteArray Base64Bytes(QStringView text)
{
    QByteArray encoded;
    encoded.reserve(text.size());
    for (QChar c : text) {
        // Skipping white space lets the CR LF breaks written by Base64Text decode.
        if (c.isSpace())
            continue;
        // Non-ASCII characters are refused here because casting them to char would cut them to a
        // byte.
        if (c.unicode() > 0x7f)
            throw EConvertError(PmCoreTexts::SInvalidBase64);
        encoded.append(char(c.unicode()));
    }
    auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw EConvertError(PmCoreTexts::SInvalidBase64);
    return *decoded;
}

void StreamToNodeText(QIODevice &stream, pugi::xml_node node)
{
    SetNodeText(node, Base64Text(stream.readAll()));
}

QByteArray NodeTextToBytes(pugi::xml_node node)
{
    return Base64Bytes(NodeText(node));
}

void NodeTextToStream(pugi::xml_node node, QIODevice &stream)
{
    const QByteArray bytes = NodeTextToBytes(node);
    // An empty decode writes nothing; a short write raises EWriteError.
    if (!bytes.isEmpty() && stream.write(bytes) != bytes.size())
        throw EWriteError(RtlTexts::SWriteError);
}
