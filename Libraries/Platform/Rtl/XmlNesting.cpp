#include "Rtl/XmlNesting.h"

#include "Rtl/RtlTexts.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace XmlNesting {

namespace {

// Qt's own words for an entity that expands beyond the reader's limit.
const char *const EntityExpansionError = "Entity expands to more characters than the entity expansion limit.";

} // namespace

QString TooDeepText()
{
    return RtlTexts::SXmlTooDeep.arg(MaxDepth);
}

std::optional<QString> FindTooDeep(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return RtlTexts::SXmlTooDeepAt.arg(TooDeepText()).arg(reader.lineNumber()).arg(reader.columnNumber());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // Qt's readers tell this one in English, and the one that builds the
    // document stops on it as this one does.
    if (reader.errorString() == QCoreApplication::translate("QXmlStream", EntityExpansionError))
        return RtlTexts::SXmlTooDeepAt.arg(RtlTexts::SXmlEntityTooLong.arg(reader.entityExpansionLimit()))
            .arg(reader.lineNumber())
            .arg(reader.columnNumber());
    return std::nullopt;
}

} // namespace XmlNesting
