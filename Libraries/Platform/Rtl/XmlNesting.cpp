#include "Rtl/XmlNesting.h"

#include "Rtl/RtlTexts.h"
#include "Rtl/XmlBytesReader.h"
#include "Rtl/XmlEntities.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace XmlNesting {

namespace {

// Qt's own words for an entity that expands beyond the reader's limit.
const char *const EntityExpansionError = "Entity expands to more characters than the entity expansion limit.";

QString At(const QString &what, const QXmlStreamReader &reader)
{
    return RtlTexts::SXmlTooDeepAt.arg(what).arg(reader.lineNumber()).arg(reader.columnNumber());
}

} // namespace

QString TooDeepText()
{
    return RtlTexts::SXmlTooDeep.arg(MaxDepth);
}

std::optional<QString> FindTooDeep(const QByteArray &document, qsizetype maxElements)
{
    if (std::optional<QString> tooMuch = XmlEntities::FindTooMuchText(document))
        return tooMuch;
    XmlBytesReader reader(document);
    int depth = 0;
    qsizetype elements = 0;
    // A default is added to each element that leaves out its attribute: a
    // long one over many elements is as much text as entities give.
    qsizetype defaults = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return At(TooDeepText(), reader);
            if (++elements > maxElements)
                return At(RtlTexts::SXmlTooManyElements.arg(maxElements), reader);
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (attribute.isDefault())
                    defaults += attribute.qualifiedName().size() + attribute.value().size();
            }
            if (defaults > XmlEntities::MaxText)
                return At(RtlTexts::SXmlDefaultsTooLong.arg(XmlEntities::MaxText), reader);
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
        return At(RtlTexts::SXmlEntityTooLong.arg(reader.entityExpansionLimit()), reader);
    return std::nullopt;
}

} // namespace XmlNesting
