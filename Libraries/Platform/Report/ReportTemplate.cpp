/*
 * Loads a report template from an XML file into a ReportTemplate. TemplateReader reads the file
 * with a size limit, checks the nesting depth on the raw bytes before parsing, then walks the root
 * element's children into page settings, bands and data bands, throwing EReportError on the first
 * problem. Band content becomes a sequence of pieces, rich-text HTML rebuilt from the XML
 * alternating with expressions parsed from "[...]" fields using the given function lookup. Page
 * settings are checked as a whole after all their attributes are read.
 */
#include "Report/ReportTemplate.h"

#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include "Db/ExprErrors.h"
#include "Rtl/FileContent.h"
#include "Rtl/SysUtils.h"
#include "Rtl/XmlFault.h"
#include "Rtl/XmlNesting.h"

#include <QDomDocument>

#include <algorithm>
#include <cmath>

namespace {

// Reads one file; every complaint about its content names the file.
class TemplateReader
{
public:
    TemplateReader(const QString &fileName, const Expr::FunctionLookup &functions)
        : m_fileName(fileName), m_functions(functions) {}

    ReportTemplate Read()
    {
        const QDomElement root = document().documentElement();
        if (root.tagName() != QLatin1String("report"))
            fail(ReportTexts::SNotReportRoot);
        ReportTemplate result;
        result.FileName = m_fileName;
        // Children are read in document order; a repeated page, title or other single band
        // replaces the earlier one, while each masterData is added.
        for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            readReportChild(child, result);
        return result;
    }

private:
    [[noreturn]] void fail(const QString &detail) const
    {
        // Every detail is wrapped into one message that names the file.
        throw EReportError(ReportTexts::SBadTemplate.arg(m_fileName, detail));
    }

    QDomDocument document() const
    {
        const FileContent file(m_fileName, ReportTemplate::MaxFileSize);
        // Too large and unreadable files get their own messages; any other outcome but Read is
        // reported as not found.
        if (file.Result() == FileContent::Outcome::TooLarge)
            throw EReportError(ReportTexts::STemplateTooLarge.arg(m_fileName).arg(file.Size()).arg(ReportTemplate::MaxFileSize));
        if (file.Result() == FileContent::Outcome::Unreadable)
            throw EReportError(ReportTexts::SFileUnreadable.arg(m_fileName, file.Reason()));
        if (file.Result() != FileContent::Outcome::Read)
            throw EReportError(ReportTexts::SFileNotFound.arg(m_fileName));
        const QByteArray &bytes = file.Bytes();
        // The depth check runs on the bytes before the DOM parse.
        if (const std::optional<QString> tooDeep = XmlNesting::FindTooDeep(bytes))
            fail(*tooDeep);
        QDomDocument document;
        QString error;
        int line = 0;
        int column = 0;
        if (!document.setContent(bytes, &error, &line, &column))
            throw EReportError(
                ReportTexts::SMalformedXml.arg(m_fileName, XmlFault::Description(error)).arg(line).arg(column));
        return document;
    }

    void readReportChild(const QDomElement &element, ReportTemplate &result)
    {
        const QString tag = element.tagName();
        if (tag == QLatin1String("page"))
            result.Page = pageSettings(element);
        else if (tag == QLatin1String("title"))
            result.Title = band(element);
        else if (tag == QLatin1String("pageHeader"))
            result.PageHeader = band(element);
        else if (tag == QLatin1String("masterData"))
            result.MasterData.push_back(dataBand(element));
        else if (tag == QLatin1String("summary"))
            result.Summary = band(element);
        else if (tag == QLatin1String("pageFooter"))
            result.PageFooter = band(element);
        else
            fail(ReportTexts::SUnknownElement.arg(tag, QStringLiteral("report")));
    }

    ReportPageSettings pageSettings(const QDomElement &element) const
    {
        ReportPageSettings page;
        if (element.hasAttribute(QStringLiteral("size")))
            page.Size = pageSize(element.attribute(QStringLiteral("size")));
        // Orientation defaults to portrait and must be exactly "portrait" or "landscape", in lower
        // case.
        const QString orientation = element.attribute(QStringLiteral("orientation"), QStringLiteral("portrait"));
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("orientation"), orientation));
        page.Orientation = orientation == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
        if (element.hasAttribute(QStringLiteral("margins")))
            page.MarginsMm = margins(element.attribute(QStringLiteral("margins")));
        // Without a font attribute the default family in ReportPageSettings stays.
        page.FontFamily = element.attribute(QStringLiteral("font"), page.FontFamily);
        if (element.hasAttribute(QStringLiteral("fontSize")))
            page.FontSize = number(QStringLiteral("fontSize"), element.attribute(QStringLiteral("fontSize")));
        // The range check runs after every attribute is set, so margins and font size are judged
        // against the size and orientation this same element chose.
        if (const std::optional<QString> attribute = page.OutOfRange())
            fail(ReportTexts::SBadAttribute.arg(*attribute, element.attribute(*attribute)));
        return page;
    }

    QPageSize::PageSizeId pageSize(const QString &name) const
    {
        static const QHash<QString, QPageSize::PageSizeId> sizes = {
            {QStringLiteral("a3"), QPageSize::A3}, {QStringLiteral("a4"), QPageSize::A4},
            {QStringLiteral("a5"), QPageSize::A5}, {QStringLiteral("letter"), QPageSize::Letter},
        };
        // Size names are matched in any case, so "A4" and "a4" both work; only the four listed
        // sizes are known.
        const auto found = sizes.constFind(name.toLower());
        if (found == sizes.constEnd())
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("size"), name));
        return *found;
    }

    QMarginsF margins(const QString &text) const
    {
        const std::optional<QMarginsF> margins = ReportPageSettings::MarginsFromText(text);
        if (!margins)
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("margins"), text));
        return *margins;
    }

    double number(const QString &attribute, const QString &text) const
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            fail(ReportTexts::SBadAttribute.arg(attribute, text));
        return value;
    }

    QString requiredAttribute(const QDomElement &element, const QString &name) const
    {
        const QString value = element.attribute(name);
        // An attribute given as empty counts as missing.
        if (value.isEmpty())
            fail(ReportTexts::SMissingAttribute.arg(element.tagName(), name));
        return value;
    }

    ReportBand band(const QDomElement &element)
    {
        // The dataset attribute is optional here and empty when absent.
        return ReportBand{element.attribute(QStringLiteral("dataset")), bandText(element)};
    }

    ReportDataBand dataBand(const QDomElement &element)
    {
        ReportDataBand result;
        result.DataSet = requiredAttribute(element, QStringLiteral("dataset"));
        // A detailData band must name masterField; detailField defaults to the same name.
        if (element.tagName() == QLatin1String("detailData")) {
            result.MasterField = requiredAttribute(element, QStringLiteral("masterField"));
            result.DetailField = element.attribute(QStringLiteral("detailField"), result.MasterField);
        }
        // The outline is parsed like band text, so it may contain "[expression]" fields.
        if (element.hasAttribute(QStringLiteral("outline")))
            appendText(element.attribute(QStringLiteral("outline")), result.Outline);
        // A repeated header, record or footer replaces the earlier one; sheet is accepted only
        // directly under masterData, and any other tag fails naming the parent element.
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("header"))
                result.Header = bandText(child);
            else if (tag == QLatin1String("record"))
                result.Record = bandText(child);
            else if (tag == QLatin1String("footer"))
                result.Footer = bandText(child);
            else if (tag == QLatin1String("detailData"))
                result.Details.push_back(dataBand(child));
            else if (tag == QLatin1String("sheet") && element.tagName() == QLatin1String("masterData"))
                result.Sheet = sheet(child);
            else
                fail(ReportTexts::SUnknownElement.arg(tag, element.tagName()));
        }
        return result;
    }

    std::vector<ReportSheetColumn> sheet(const QDomElement &element)
    {
        std::vector<ReportSheetColumn> columns;
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() != QLatin1String("column"))
                fail(ReportTexts::SUnknownElement.arg(child.tagName(), element.tagName()));
            // Each column needs a value expression; title and format may be empty.
            columns.push_back({child.attribute(QStringLiteral("title")),
                               expression(requiredAttribute(child, QStringLiteral("value"))),
                               child.attribute(QStringLiteral("format"))});
        }
        return columns;
    }

    ReportBandText bandText(const QDomElement &element)
    {
        ReportBandText text;
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            appendNode(child, text);
        return text;
    }

    void appendNode(const QDomNode &node, ReportBandText &text)
    {
        // Text nodes are parsed for fields and elements are rebuilt as HTML; comments are dropped.
        if (node.isText()) {
            appendText(node.nodeValue(), text);
        } else if (node.isElement()) {
            const QDomElement element = node.toElement();
            // A void element is written self-closing, its opening tag with the final ">" replaced,
            // e.g. <br> becomes <br/>; its children are not read.
            if (isVoidElement(element.tagName())) {
                appendHtml(openingTag(element).chopped(1) + QStringLiteral("/>"), text);
                return;
            }
            // Text inside an element also goes through appendText, so fields work inside
            // formatting such as <b>[Name]</b>.
            appendHtml(openingTag(element), text);
            for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
                appendNode(child, text);
            appendHtml(QStringLiteral("</%1>").arg(element.tagName()), text);
        }
    }

    // Elements that rich text never closes.
    static bool isVoidElement(const QString &tag)
    {
        return tag == QLatin1String("br") || tag == QLatin1String("hr") || tag == QLatin1String("img");
    }

    static QString openingTag(const QDomElement &element)
    {
        QString tag = QLatin1Char('<') + element.tagName();
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            // Attribute values are HTML-escaped; the element and attribute names are copied as
            // they are.
            tag += QStringLiteral(" %1=\"%2\"").arg(attribute.name(), attribute.value().toHtmlEscaped());
        }
        return tag + QLatin1Char('>');
    }

    static void appendHtml(const QString &html, ReportBandText &text)
    {
        // HTML joins the last piece when that piece is not an expression, so the text alternates
        // HTML pieces and expression pieces.
        if (!text.empty() && !text.back().Expression)
            text.back().Html += html;
        else
            text.push_back({html, nullptr});
    }

    // Plain text with "[expression]" fields; "[[" stands for "[".
    void appendText(const QString &value, ReportBandText &text)
    {
        QString literal;
        // Example: "Total: [Sum(x)] [[1]" gives the HTML "Total: ", the expression "Sum(x)", then
        // the HTML " [1]". A lone "]" is plain text, so "]]" needs no doubling.
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] != QLatin1Char('[')) {
                literal += value[i];
            } else if (i + 1 < value.size() && value[i + 1] == QLatin1Char('[')) {
                literal += value[i++];
            } else {
                const qsizetype close = value.indexOf(QLatin1Char(']'), i);
                if (close < 0)
                    fail(ReportTexts::SUnclosedBracket.arg(QuotedText(value.trimmed())));
                // Literal text is escaped so a "<" written in the template shows as text, not
                // markup.
                appendHtml(literal.toHtmlEscaped(), text);
                literal.clear();
                // An expression piece carries empty HTML; the text between the brackets is the
                // whole source.
                text.push_back({QString(), expression(value.mid(i + 1, close - i - 1))});
                i = close;
            }
        }
        appendHtml(literal.toHtmlEscaped(), text);
    }

    std::shared_ptr<Expr::Expression> expression(const QString &source)
    {
        try {
            // Parse errors become template errors naming the file, with the expression's own
            // message as the detail.
            return std::make_shared<Expr::Expression>(source.trimmed(), m_functions);
        } catch (const Expr::EExprError &error) {
            // fail never returns, so no return is needed after the catch.
            fail(error.Message());
        }
    }

    const QString m_fileName;
    const Expr::FunctionLookup &m_functions;
};

} // namespace

std::optional<QMarginsF> ReportPageSettings::MarginsFromText(const QString &text)
{
    // Four comma-separated numbers in the order left, top, right, bottom, e.g. "10, 15, 10, 20";
    // any other count or a non-number gives no margins. Range is left to OutOfRange.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return QMarginsF(values[0], values[1], values[2], values[3]);
}

std::optional<QString> ReportPageSettings::OutOfRange() const
{
    // The bare paper for the chosen size and orientation, without margins.
    const QSizeF paper = QPageLayout(QPageSize(Size), Orientation, QMarginsF()).fullRect(QPageLayout::Millimeter).size();
    const double margins[] = {MarginsMm.left(), MarginsMm.top(), MarginsMm.right(), MarginsMm.bottom()};
    // Each margin must be finite and not negative, and each opposite pair must leave paper between
    // them. Example: on A4 portrait, 210 mm wide, left 100 and right 110 are rejected.
    const bool marginsFit =
        std::all_of(std::begin(margins), std::end(margins), [](double margin) { return std::isfinite(margin) && margin >= 0; })
        && MarginsMm.left() + MarginsMm.right() < paper.width() && MarginsMm.top() + MarginsMm.bottom() < paper.height();
    if (!marginsFit)
        return QStringLiteral("margins");
    constexpr double PointsPerMillimetre = 72 / 25.4;
    // Written as a negated test so a NaN size fails too; the largest size is the paper's height in
    // points, about 841.9 for A4 portrait.
    if (!(FontSize > 0 && FontSize <= paper.height() * PointsPerMillimetre))
        return QStringLiteral("fontSize");
    return std::nullopt;
}

ReportTemplate ReportTemplate::Load(const QString &fileName, const Expr::FunctionLookup &functions)
{
    // A new reader per call, so nothing is kept between loads.
    return TemplateReader(fileName, functions).Read();
}
