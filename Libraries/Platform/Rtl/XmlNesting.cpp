#include "Rtl/XmlNesting.h"

#include "Rtl/RtlTexts.h"

#include <QXmlStreamReader>

namespace XmlNesting {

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
    return std::nullopt;
}

} // namespace XmlNesting
