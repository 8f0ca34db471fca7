#include "Rtl/XmlEntities.h"

#include "Rtl/RtlTexts.h"
#include "Rtl/XmlBytesReader.h"
#include "Rtl/XmlNesting.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace XmlEntities {

namespace {

// What a document declares before its first element.
struct Prolog
{
    QString Encoding;
    QHash<QString, QString> Entities;
    // Where the document type declaration ends, in characters.
    qint64 End = 0;
};

// Reads the document up to its document type declaration, which expands no
// entity of the document's text.
Prolog ReadProlog(const QByteArray &document)
{
    Prolog prolog;
    XmlBytesReader reader(document);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            prolog.Encoding = reader.documentEncoding().toString();
            break;
        case QXmlStreamReader::DTD:
            // Of an entity declared twice the longer text counts: never less
            // than the one Qt takes.
            for (const QXmlStreamEntityDeclaration &entity : reader.entityDeclarations()) {
                QString &text = prolog.Entities[entity.name().toString()];
                if (entity.value().size() > text.size())
                    text = entity.value().toString();
            }
            prolog.End = reader.characterOffset();
            return prolog;
        case QXmlStreamReader::StartElement:
            return prolog;
        default:
            break;
        }
    }
    return prolog;
}

// The document's text as Qt's reader decodes it: by its byte-order mark or
// the bytes of its first "<", else in the encoding it declares, else UTF-8.
QString DecodedText(const QByteArray &document, const QString &declared)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(document, u'<');
    QStringDecoder decoder = marked ? QStringDecoder(*marked) : QStringDecoder(declared.toLatin1().constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    return decoder(document);
}

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':' || c.unicode() >= 0x80;
}

// Calls found(name, end) for each reference "&name;" of the text in turn,
// with the position after it, while found returns true.
template <class Found>
void ForEachReference(QStringView text, Found found)
{
    for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', at + 1)) {
        qsizetype end = at + 1;
        while (end < text.size() && IsNameCharacter(text[end]))
            ++end;
        if (end > at + 1 && end < text.size() && text[end] == u';' && !found(text.sliced(at + 1, end - at - 1), end + 1))
            return;
    }
}

// The length of the text each entity expands to, counted up to just past
// MaxText.
class ExpandedLengths
{
public:
    explicit ExpandedLengths(QHash<QString, QString> entities) : m_entities(std::move(entities)) {}

    // The length of a reference to the name as the reader expands it: a
    // predefined entity's (not declared again) is not counted, nor is an
    // entity named within itself (the reader refuses it); any other name
    // that is not declared counts as the longest entity, since the reader
    // may decode the document otherwise.
    qsizetype Of(const QString &name)
    {
        if (m_entities.contains(name))
            return expanded(name, 1);
        static const QSet<QString> predefined = {QStringLiteral("amp"), QStringLiteral("lt"), QStringLiteral("gt"),
                                                 QStringLiteral("quot"), QStringLiteral("apos")};
        return predefined.contains(name) ? 0 : longest();
    }

    // Whether an entity named entities nested deeper than the readers allow.
    bool TooDeep() const { return m_tooDeep; }

private:
    qsizetype expanded(const QString &name, int depth)
    {
        if (const auto known = m_lengths.constFind(name); known != m_lengths.cend())
            return *known;
        if (m_expanding.contains(name))
            return 0;
        if (depth > XmlNesting::MaxDepth) {
            m_tooDeep = true;
            return 0;
        }
        m_expanding.insert(name);
        const QString text = m_entities.value(name);
        qsizetype length = text.size();
        // A reference within the text gives way to the text it stands for.
        ForEachReference(text, [&](QStringView inner, qsizetype) {
            if (const QString innerName = inner.toString(); m_entities.contains(innerName))
                length = std::min(length - (inner.size() + 2) + expanded(innerName, depth + 1), MaxText + 1);
            return length <= MaxText && !m_tooDeep;
        });
        m_expanding.remove(name);
        m_lengths.insert(name, length);
        return length;
    }

    qsizetype longest()
    {
        qsizetype length = 0;
        for (auto entity = m_entities.cbegin(); entity != m_entities.cend() && !m_tooDeep; ++entity)
            length = std::max(length, expanded(entity.key(), 1));
        return length;
    }

    const QHash<QString, QString> m_entities;
    QHash<QString, qsizetype> m_lengths;
    QSet<QString> m_expanding;
    bool m_tooDeep = false;
};

// The place of a position of the text, as the readers tell it.
QString At(const QString &what, QStringView text, qsizetype position)
{
    const QStringView before = text.first(position);
    const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
    return RtlTexts::SXmlTooDeepAt.arg(what).arg(before.count(u'\n') + 1).arg(position - lineStart);
}

} // namespace

std::optional<QString> FindTooMuchText(const QByteArray &document)
{
    const Prolog prolog = ReadProlog(document);
    if (prolog.Entities.isEmpty())
        return std::nullopt;
    const QString text = DecodedText(document, prolog.Encoding);
    const qsizetype start = std::clamp<qsizetype>(prolog.End, 0, text.size());
    ExpandedLengths lengths(prolog.Entities);
    qsizetype total = 0;
    std::optional<QString> fault;
    ForEachReference(QStringView(text).sliced(start), [&](QStringView name, qsizetype end) {
        total += lengths.Of(name.toString());
        if (lengths.TooDeep())
            fault = At(XmlNesting::TooDeepText(), text, start + end);
        else if (total > MaxText)
            fault = At(RtlTexts::SXmlEntitiesTooLong.arg(MaxText), text, start + end);
        return !fault;
    });
    return fault;
}

} // namespace XmlEntities
