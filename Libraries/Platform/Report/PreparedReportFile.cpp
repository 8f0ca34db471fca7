/*
 * Saves a prepared report as XML and loads it back as a new PreparedReport. Save writes the root
 * with the format version and the template's name, then a page element with the page settings and
 * the reserved band heights, the body with its pictures embedded, one pageBand per page, the
 * outline and, when there is one, the sheet. Load hands the file to Reader. Reader checks the
 * file's size and nesting before parsing, streams the root's children into optional fields, and
 * then rebuilds the report. It reserves the stored band heights before it sets the page bands, so
 * the body is laid out in the room it had when saved. Every problem surfaces as EReportError.
 */
#include "Report/PreparedReportFile.h"

#include "Report/PageTextBounds.h"
#include "Report/PreparedReport.h"
#include "Report/ReportError.h"
#include "Report/ReportOutput.h"
#include "Report/ReportTexts.h"
#include "Rtl/FileContent.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/XmlBytesReader.h"
#include "Rtl/XmlFault.h"
#include "Rtl/XmlNesting.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace PreparedReportFile {

namespace {

// Written as the root's version attribute; Read compares that attribute with this text exactly and
// refuses any file whose version differs.
const QString FormatVersion = QStringLiteral("1");

QString marginsText(const QMarginsF &margins)
{
    // Gives four comma-separated numbers in the order left, top, right, bottom; pageSettings reads
    // them back through ReportPageSettings::MarginsFromText.
    return QStringLiteral("%1,%2,%3,%4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom());
}

void writeOutline(QXmlStreamWriter &xml, const std::vector<ReportOutlineItem> &items)
{
    // Writes the tree depth first: each item's children are written inside its own element, and
    // Reader::outline reads them back by the same recursion.
    for (const ReportOutlineItem &item : items) {
        xml.writeStartElement(QStringLiteral("item"));
        xml.writeAttribute(QStringLiteral("text"), item.Text);
        xml.writeAttribute(QStringLiteral("anchor"), item.Anchor);
        writeOutline(xml, item.Children);
        xml.writeEndElement();
    }
}

// The kinds of the sheet's values as the file names them.
const std::pair<Variant::Type, const char *> SheetValueKinds[] = {
    {Variant::Type::Unassigned, "empty"}, {Variant::Type::Null, "null"},       {Variant::Type::Boolean, "boolean"},
    {Variant::Type::Integer, "integer"},  {Variant::Type::Int64, "int64"},     {Variant::Type::Double, "double"},
    {Variant::Type::Currency, "currency"}, {Variant::Type::DateTime, "date"}, {Variant::Type::String, "string"},
    {Variant::Type::Bytes, "bytes"}};

// A value as its text in the file, read back exactly: a currency in its
// units of 1/10000, a date as its count of days.
QString sheetValueText(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Unassigned:
    case Variant::Type::Null: return QString();
    case Variant::Type::Boolean: return value.ToBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Variant::Type::Integer:
    case Variant::Type::Int64: return QString::number(value.ToInt64());
    case Variant::Type::Double: return QString::number(value.ToDouble(), 'g', 17);
    case Variant::Type::Currency: return QString::number(value.ToCurrency().Raw());
    case Variant::Type::DateTime: return QString::number(value.ToDateTime().Value, 'g', 17);
    case Variant::Type::String: return value.ToString();
    case Variant::Type::Bytes: return QString::fromLatin1(value.ToBytes().toBase64());
    }
    // A type that the switch does not name is written as an empty text.
    return QString();
}

// The spreadsheet of the printout, so that a printout opened again exports
// it as well; a report without one writes nothing.
void writeSheet(QXmlStreamWriter &xml, const ReportSheet &sheet)
{
    // A sheet without titles is left out whole, rows included, and loading then gives the report
    // an empty sheet.
    if (sheet.Titles.isEmpty())
        return;
    xml.writeStartElement(QStringLiteral("sheet"));
    for (qsizetype column = 0; column < sheet.Titles.size(); ++column) {
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("title"), sheet.Titles[column]);
        // Formats.value gives an empty text for a column that has no format entry.
        xml.writeAttribute(QStringLiteral("format"), sheet.Formats.value(column));
        xml.writeEndElement();
    }
    for (const std::vector<Variant> &row : sheet.Rows) {
        xml.writeStartElement(QStringLiteral("row"));
        for (const Variant &value : row) {
            // Finds the file's name for the value's type; sheetValue does the reverse lookup by
            // name.
            const auto kind = std::find_if(std::begin(SheetValueKinds), std::end(SheetValueKinds),
                                           [&](const auto &known) { return known.first == value.type(); });
            xml.writeStartElement(QStringLiteral("value"));
            xml.writeAttribute(QStringLiteral("kind"), QLatin1String(kind->second));
            // An attribute keeps every character of a text, spaces and line
            // breaks as well.
            xml.writeAttribute(QStringLiteral("text"), sheetValueText(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Reads one file as a stream, building no tree of it (the tree of a
// printout of 10,000 positions took 700 MB, more than it could have under
// 1 GB); every complaint names the file. The root's children are taken
// whatever their order, the first of each but the page bands, all of which
// count; elements of other names are passed over.
class Reader
{
public:
    explicit Reader(const QString &fileName) : m_fileName(fileName) {}

    // Reads the bytes, with their size and nesting checked, and requires a preparedReport root of
    // the current version. It then collects the root's children and reads on to the end so that
    // bad XML anywhere is still reported. Only after that does it build the report.
    std::unique_ptr<PreparedReport> Read()
    {
        XmlBytesReader xml(fileBytes());
        // Names are matched as qualified names, so a prefix counts as part of the name.
        xml.setNamespaceProcessing(false);
        // A file with no element at all leaves m_page unset, and the load then fails below as a
        // missing page attribute.
        if (xml.readNextStartElement()) {
            if (xml.qualifiedName() != QLatin1String("preparedReport"))
                fail(ReportTexts::SPreparedNoRoot);
            if (xml.attributes().value(QLatin1String("version")) != FormatVersion)
                fail(ReportTexts::SPreparedBadVersion.arg(xml.attributes().value(QLatin1String("version"))));
            m_templateFile = xml.attributes().value(QLatin1String("template")).toString();
            readRootChildren(xml);
        }
        // Draining the rest of the stream makes text after the root's children go through the
        // parser too, so its errors reach hasError.
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            fail(RtlTexts::SXmlTooDeepAt.arg(XmlFault::Description(xml.errorString()))
                     .arg(xml.lineNumber())
                     .arg(xml.columnNumber()));
        // Of the root's children only the page element is required; the body, bands, outline and
        // sheet fall back to empty.
        if (!m_page)
            fail(ReportTexts::SMissingAttribute.arg(QStringLiteral("page"), QStringLiteral("size")));
        const ReportPageSettings page = pageSettings(*m_page);
        // Both heights must be finite and not below 0, as number() checks; a missing attribute
        // fails as well.
        const double headerHeight = number(*m_page, QStringLiteral("headerHeight"));
        const double footerHeight = number(*m_page, QStringLiteral("footerHeight"));
        try {
            // No base folder is passed, because Save embedded every picture into the HTML.
            auto report = std::make_unique<PreparedReport>(page, m_body.value_or(QString()));
            // This must run before SetPageBands so the body is laid out in the saved room. A body
            // that now needs more than MostPages raises EReportTooLarge, which the catch reports
            // as a bad file.
            report->ReserveBandHeights(headerHeight, footerHeight);
            // The stored bands are passed as read, one entry per pageBand element.
            report->SetPageBands(m_headers, m_footers);
            report->SetOutline(std::move(m_outline).value_or(std::vector<ReportOutlineItem>()));
            report->SetTemplateFile(m_templateFile);
            report->SetSheet(std::move(m_sheet).value_or(ReportSheet()));
            return report;
        } catch (const EReportTooLarge &tooLarge) {
            fail(tooLarge.Message());
        }
    }

private:
    [[noreturn]] void fail(const QString &detail) const
    {
        // Every failure of the reader goes through here so that the message names the file.
        // [[noreturn]] lets Read end in the catch without a return.
        throw EReportError(ReportTexts::SPreparedFileBad.arg(m_fileName, detail));
    }

    QByteArray fileBytes() const
    {
        const FileContent file(m_fileName, MaxFileSize);
        // FileContent's outcome separates a file that is too large, whose message gives its size
        // and the limit, from one that cannot be read at all.
        if (file.Result() == FileContent::Outcome::TooLarge)
            throw EReportError(ReportTexts::SPreparedFileTooLarge.arg(m_fileName).arg(file.Size()).arg(MaxFileSize));
        if (file.Result() != FileContent::Outcome::Read)
            throw EReportError(ReportTexts::SPreparedFileUnreadable.arg(m_fileName, file.Reason()));
        // The raw bytes are checked by XmlNesting::FindTooDeep against MaxFileElements before any
        // parsing, and any complaint it returns fails the load.
        if (const std::optional<QString> tooDeep = XmlNesting::FindTooDeep(file.Bytes(), MaxFileElements))
            fail(*tooDeep);
        return file.Bytes();
    }

    static bool isNamed(const QXmlStreamReader &xml, const char *name)
    {
        return xml.qualifiedName() == QLatin1String(name);
    }

    void readRootChildren(QXmlStreamReader &xml)
    {
        // readNextStartElement returns false at the root's end tag. Only the first page, body,
        // outline and sheet are kept and later duplicates are skipped, but every pageBand element
        // adds one band.
        while (xml.readNextStartElement()) {
            if (isNamed(xml, "page") && !m_page) {
                m_page = xml.attributes();
                // Only the page element's attributes are used; its content is skipped.
                xml.skipCurrentElement();
            } else if (isNamed(xml, "body") && !m_body) {
                m_body = pageText(xml);
            } else if (isNamed(xml, "pageBand")) {
                readPageBand(xml);
            } else if (isNamed(xml, "outline") && !m_outline) {
                m_outline = outline(xml);
            } else if (isNamed(xml, "sheet") && !m_sheet) {
                m_sheet = sheet(xml);
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    void readPageBand(QXmlStreamReader &xml)
    {
        // A band a page.
        if (m_headers.size() >= PreparedReport::MaxPages)
            fail(ReportTexts::STooManyPages.arg(PreparedReport::MaxPages));
        std::optional<QString> header;
        std::optional<QString> footer;
        while (xml.readNextStartElement()) {
            if (isNamed(xml, "header") && !header)
                header = pageText(xml);
            else if (isNamed(xml, "footer") && !footer)
                footer = pageText(xml);
            else
                xml.skipCurrentElement();
        }
        // A band without a header or a footer gets an empty text, so headers and footers stay the
        // same length and stay aligned by page.
        m_headers.append(header.value_or(QString()));
        m_footers.append(footer.value_or(QString()));
    }

    // The rich text of the element the reader is at, measured with the
    // page texts before it.
    QString pageText(QXmlStreamReader &xml)
    {
        // Save wrote the HTML as escaped character data, so the element's text is the HTML itself.
        // IncludeChildElements takes in the text of any child elements instead of stopping at
        // them.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        try {
            // The tally adds up the body's and the bands' texts. Going beyond PageTextBounds
            // raises EReportTooLarge, which is reported as a bad file.
            m_pageTexts.Add(text);
        } catch (const EReportTooLarge &tooLarge) {
            fail(tooLarge.Message());
        }
        return text;
    }

    // A finite number not below 0.
    double number(const QXmlStreamAttributes &attributes, const QString &attribute) const
    {
        bool ok = false;
        // A missing attribute reads as an empty text, which does not convert, so it fails like
        // "-1", "inf" or "nan".
        const double value = attributes.value(attribute).toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0)
            fail(ReportTexts::SBadAttribute.arg(attribute, attributes.value(attribute)));
        return value;
    }

    ReportPageSettings pageSettings(const QXmlStreamAttributes &attributes) const
    {
        ReportPageSettings page;
        const QString size = attributes.value(QLatin1String("size")).toString();
        int id = 0;
        // Searches every page size id for the one whose key equals the text. Stepping past
        // LastPageSize means no id matched, and the size is refused.
        while (id <= QPageSize::LastPageSize && QPageSize::key(QPageSize::PageSizeId(id)) != size)
            ++id;
        if (id > QPageSize::LastPageSize)
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("size"), size));
        page.Size = QPageSize::PageSizeId(id);
        // Any text other than exactly "landscape", or no attribute at all, gives portrait.
        page.Orientation = attributes.value(QLatin1String("orientation")) == QLatin1String("landscape")
            ? QPageLayout::Landscape : QPageLayout::Portrait;
        const QString margins = attributes.value(QLatin1String("margins")).toString();
        const std::optional<QMarginsF> marginsMm = ReportPageSettings::MarginsFromText(margins);
        if (!marginsMm)
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("margins"), margins));
        page.MarginsMm = *marginsMm;
        // Without a font attribute, FontFamily keeps the default of ReportPageSettings.
        if (attributes.hasAttribute(QLatin1String("font")))
            page.FontFamily = attributes.value(QLatin1String("font")).toString();
        page.FontSize = number(attributes, QStringLiteral("fontSize"));
        // OutOfRange names an attribute whose value is outside its range, and the failure quotes
        // that attribute's text.
        if (const std::optional<QString> attribute = page.OutOfRange())
            fail(ReportTexts::SBadAttribute.arg(*attribute, attributes.value(*attribute)));
        return page;
    }

    // Files written before the sheet was kept have none.
    ReportSheet sheet(QXmlStreamReader &xml) const
    {
        ReportSheet result;
        // Columns and rows may come in any order. A row's count of values is not checked against
        // the count of columns.
        while (xml.readNextStartElement()) {
            if (isNamed(xml, "column")) {
                result.Titles.append(xml.attributes().value(QLatin1String("title")).toString());
                result.Formats.append(xml.attributes().value(QLatin1String("format")).toString());
                xml.skipCurrentElement();
            } else if (isNamed(xml, "row")) {
                std::vector<Variant> values;
                while (xml.readNextStartElement()) {
                    if (isNamed(xml, "value"))
                        values.push_back(sheetValue(xml.attributes()));
                    // Runs after a value's attributes are read and also for any other element, so
                    // each child is passed over up to its end tag.
                    xml.skipCurrentElement();
                }
                result.Rows.push_back(std::move(values));
            } else {
                xml.skipCurrentElement();
            }
        }
        return result;
    }

    Variant sheetValue(const QXmlStreamAttributes &attributes) const
    {
        const QString kind = attributes.value(QLatin1String("kind")).toString();
        const QString text = attributes.value(QLatin1String("text")).toString();
        const auto known = std::find_if(std::begin(SheetValueKinds), std::end(SheetValueKinds),
                                        [&](const auto &each) { return kind == QLatin1String(each.second); });
        if (known == std::end(SheetValueKinds))
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("kind"), kind));
        // ok starts true, so kinds that parse no text (empty, null, string, bytes) never fail
        // here.
        bool ok = true;
        Variant value;
        switch (known->first) {
        case Variant::Type::Unassigned: break;
        case Variant::Type::Null: value = Variant::Null(); break;
        case Variant::Type::Boolean:
            // Only the exact texts sheetValueText writes are accepted; "True" or "1" fail.
            ok = text == QLatin1String("true") || text == QLatin1String("false");
            value = text == QLatin1String("true");
            break;
        // A number beyond the range of int makes toInt fail, so "3000000000" of kind integer is
        // refused.
        case Variant::Type::Integer: value = text.toInt(&ok); break;
        case Variant::Type::Int64: value = text.toLongLong(&ok); break;
        case Variant::Type::Double: value = text.toDouble(&ok); break;
        case Variant::Type::Currency: value = Currency::FromRaw(text.toLongLong(&ok)); break;
        case Variant::Type::DateTime: value = TDateTime(text.toDouble(&ok)); break;
        case Variant::Type::String: value = text; break;
        case Variant::Type::Bytes: value = QByteArray::fromBase64(text.toLatin1()); break;
        }
        if (!ok)
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("text"), text));
        return value;
    }

    static std::vector<ReportOutlineItem> outline(QXmlStreamReader &xml)
    {
        std::vector<ReportOutlineItem> items;
        // Each item's children are read by recursion before its end tag is passed, and elements of
        // other names are skipped with all they hold.
        while (xml.readNextStartElement()) {
            if (!isNamed(xml, "item")) {
                xml.skipCurrentElement();
                continue;
            }
            ReportOutlineItem item{xml.attributes().value(QLatin1String("text")).toString(),
                                   xml.attributes().value(QLatin1String("anchor")).toString(), {}};
            item.Children = outline(xml);
            items.push_back(std::move(item));
        }
        return items;
    }

    const QString m_fileName;
    QString m_templateFile;
    std::optional<QXmlStreamAttributes> m_page;
    std::optional<QString> m_body;
    QStringList m_headers;
    QStringList m_footers;
    std::optional<std::vector<ReportOutlineItem>> m_outline;
    std::optional<ReportSheet> m_sheet;
    PageTextBounds::Tally m_pageTexts;
};

} // namespace

void Save(const PreparedReport &report, const QString &fileName)
{
    // Builds the whole XML in memory and hands it to ReportOutput::WriteFile only at the end.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("preparedReport"));
    xml.writeAttribute(QStringLiteral("version"), FormatVersion);
    xml.writeAttribute(QStringLiteral("template"), report.TemplateFile());
    const ReportPageSettings &page = report.PageSettings();
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("size"), QPageSize::key(page.Size));
    xml.writeAttribute(QStringLiteral("orientation"),
                       page.Orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("margins"), marginsText(page.MarginsMm));
    xml.writeAttribute(QStringLiteral("font"), page.FontFamily);
    xml.writeAttribute(QStringLiteral("fontSize"), QString::number(page.FontSize));
    // With 17 significant digits the heights read back as the same doubles, so Load reserves
    // exactly the same room for the bands.
    xml.writeAttribute(QStringLiteral("headerHeight"), QString::number(report.HeaderHeight(), 'g', 17));
    xml.writeAttribute(QStringLiteral("footerHeight"), QString::number(report.FooterHeight(), 'g', 17));
    xml.writeEndElement();
    // Embedding the pictures lets the file be loaded without its template's folder, since Load
    // passes no base folder.
    xml.writeTextElement(QStringLiteral("body"), report.WithEmbeddedPictures(report.BodyHtml()));
    // One pageBand per page header; PageFooters().value gives an empty footer when there are fewer
    // footers than headers.
    for (int band = 0; band < report.PageHeaders().size(); ++band) {
        xml.writeStartElement(QStringLiteral("pageBand"));
        xml.writeTextElement(QStringLiteral("header"), report.WithEmbeddedPictures(report.PageHeaders()[band]));
        xml.writeTextElement(QStringLiteral("footer"), report.WithEmbeddedPictures(report.PageFooters().value(band)));
        xml.writeEndElement();
    }
    // The outline element is written even when the outline is empty; Load then sets an empty
    // outline.
    xml.writeStartElement(QStringLiteral("outline"));
    writeOutline(xml, report.Outline());
    xml.writeEndElement();
    writeSheet(xml, report.Sheet());
    xml.writeEndElement();
    xml.writeEndDocument();
    ReportOutput::WriteFile(fileName, bytes);
}

std::unique_ptr<PreparedReport> Load(const QString &fileName)
{
    return Reader(fileName).Read();
}

} // namespace PreparedReportFile
