#include "Report/PreparedReportFile.h"

#include "Report/PreparedReport.h"
#include "Report/ReportError.h"
#include "Report/ReportOutput.h"
#include "Report/ReportTexts.h"
#include "Report/RichTextNesting.h"
#include "Rtl/FileContent.h"
#include "Rtl/XmlNesting.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace PreparedReportFile {

namespace {

const QString FormatVersion = QStringLiteral("1");

QString marginsText(const QMarginsF &margins)
{
    return QStringLiteral("%1,%2,%3,%4").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom());
}

void writeOutline(QXmlStreamWriter &xml, const std::vector<ReportOutlineItem> &items)
{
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
    return QString();
}

// The spreadsheet of the printout, so that a printout opened again exports
// it as well; a report without one writes nothing.
void writeSheet(QXmlStreamWriter &xml, const ReportSheet &sheet)
{
    if (sheet.Titles.isEmpty())
        return;
    xml.writeStartElement(QStringLiteral("sheet"));
    for (qsizetype column = 0; column < sheet.Titles.size(); ++column) {
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("title"), sheet.Titles[column]);
        xml.writeAttribute(QStringLiteral("format"), sheet.Formats.value(column));
        xml.writeEndElement();
    }
    for (const std::vector<Variant> &row : sheet.Rows) {
        xml.writeStartElement(QStringLiteral("row"));
        for (const Variant &value : row) {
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

// Reads one file; every complaint names it.
class Reader
{
public:
    explicit Reader(const QString &fileName) : m_fileName(fileName) {}

    std::unique_ptr<PreparedReport> Read()
    {
        const QDomElement root = document().documentElement();
        if (root.tagName() != QLatin1String("preparedReport"))
            fail(ReportTexts::SPreparedNoRoot);
        if (root.attribute(QStringLiteral("version")) != FormatVersion)
            fail(ReportTexts::SPreparedBadVersion.arg(root.attribute(QStringLiteral("version"))));
        const QDomElement page = root.firstChildElement(QStringLiteral("page"));
        auto report = std::make_unique<PreparedReport>(pageSettings(page), pageText(root, QStringLiteral("body")));
        report->ReserveBandHeights(number(page, QStringLiteral("headerHeight")), number(page, QStringLiteral("footerHeight")));
        QStringList headers;
        QStringList footers;
        for (QDomElement band = root.firstChildElement(QStringLiteral("pageBand")); !band.isNull();
             band = band.nextSiblingElement(QStringLiteral("pageBand"))) {
            headers.append(pageText(band, QStringLiteral("header")));
            footers.append(pageText(band, QStringLiteral("footer")));
        }
        report->SetPageBands(headers, footers);
        report->SetOutline(outline(root.firstChildElement(QStringLiteral("outline"))));
        report->SetTemplateFile(root.attribute(QStringLiteral("template")));
        report->SetSheet(sheet(root.firstChildElement(QStringLiteral("sheet"))));
        return report;
    }

private:
    [[noreturn]] void fail(const QString &detail) const
    {
        throw EReportError(ReportTexts::SPreparedFileBad.arg(m_fileName, detail));
    }

    QDomDocument document() const
    {
        const FileContent file(m_fileName, MaxFileSize);
        if (file.Result() == FileContent::Outcome::TooLarge)
            throw EReportError(ReportTexts::SPreparedFileTooLarge.arg(m_fileName).arg(file.Size()).arg(MaxFileSize));
        if (file.Result() != FileContent::Outcome::Read)
            throw EReportError(ReportTexts::SPreparedFileUnreadable.arg(m_fileName, file.Reason()));
        const QByteArray &bytes = file.Bytes();
        if (const std::optional<QString> tooDeep = XmlNesting::FindTooDeep(bytes))
            fail(*tooDeep);
        QDomDocument document;
        QString error;
        int line = 0;
        if (!document.setContent(bytes, &error, &line))
            fail(QStringLiteral("%1 (wiersz %2)").arg(error).arg(line));
        return document;
    }

    // The rich text of a child element; its tags nested too deep are refused
    // as the file's elements are.
    QString pageText(const QDomElement &parent, const QString &child) const
    {
        const QString text = parent.firstChildElement(child).text();
        if (text.size() > MaxPageTextLength)
            fail(ReportTexts::SPageTextTooLong.arg(MaxPageTextLength));
        if (RichTextNesting::TooDeep(text))
            fail(XmlNesting::TooDeepText());
        return text;
    }

    // A finite number not below 0.
    double number(const QDomElement &element, const QString &attribute) const
    {
        bool ok = false;
        const double value = element.attribute(attribute).toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0)
            fail(ReportTexts::SBadAttribute.arg(attribute, element.attribute(attribute)));
        return value;
    }

    ReportPageSettings pageSettings(const QDomElement &element) const
    {
        if (element.isNull())
            fail(ReportTexts::SMissingAttribute.arg(QStringLiteral("page"), QStringLiteral("size")));
        ReportPageSettings page;
        const QString size = element.attribute(QStringLiteral("size"));
        int id = 0;
        while (id <= QPageSize::LastPageSize && QPageSize::key(QPageSize::PageSizeId(id)) != size)
            ++id;
        if (id > QPageSize::LastPageSize)
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("size"), size));
        page.Size = QPageSize::PageSizeId(id);
        page.Orientation = element.attribute(QStringLiteral("orientation")) == QLatin1String("landscape")
            ? QPageLayout::Landscape : QPageLayout::Portrait;
        const std::optional<QMarginsF> margins = ReportPageSettings::MarginsFromText(element.attribute(QStringLiteral("margins")));
        if (!margins)
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("margins"), element.attribute(QStringLiteral("margins"))));
        page.MarginsMm = *margins;
        page.FontFamily = element.attribute(QStringLiteral("font"), page.FontFamily);
        page.FontSize = number(element, QStringLiteral("fontSize"));
        if (const std::optional<QString> attribute = page.OutOfRange())
            fail(ReportTexts::SBadAttribute.arg(*attribute, element.attribute(*attribute)));
        return page;
    }

    // Files written before the sheet was kept have none.
    ReportSheet sheet(const QDomElement &element) const
    {
        ReportSheet result;
        for (QDomElement column = element.firstChildElement(QStringLiteral("column")); !column.isNull();
             column = column.nextSiblingElement(QStringLiteral("column"))) {
            result.Titles.append(column.attribute(QStringLiteral("title")));
            result.Formats.append(column.attribute(QStringLiteral("format")));
        }
        for (QDomElement row = element.firstChildElement(QStringLiteral("row")); !row.isNull();
             row = row.nextSiblingElement(QStringLiteral("row"))) {
            std::vector<Variant> values;
            for (QDomElement value = row.firstChildElement(QStringLiteral("value")); !value.isNull();
                 value = value.nextSiblingElement(QStringLiteral("value")))
                values.push_back(sheetValue(value));
            result.Rows.push_back(std::move(values));
        }
        return result;
    }

    Variant sheetValue(const QDomElement &element) const
    {
        const QString kind = element.attribute(QStringLiteral("kind"));
        const QString text = element.attribute(QStringLiteral("text"));
        const auto known = std::find_if(std::begin(SheetValueKinds), std::end(SheetValueKinds),
                                        [&](const auto &each) { return kind == QLatin1String(each.second); });
        if (known == std::end(SheetValueKinds))
            fail(ReportTexts::SBadAttribute.arg(QStringLiteral("kind"), kind));
        bool ok = true;
        Variant value;
        switch (known->first) {
        case Variant::Type::Unassigned: break;
        case Variant::Type::Null: value = Variant::Null(); break;
        case Variant::Type::Boolean:
            ok = text == QLatin1String("true") || text == QLatin1String("false");
            value = text == QLatin1String("true");
            break;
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

    static std::vector<ReportOutlineItem> outline(const QDomElement &parent)
    {
        std::vector<ReportOutlineItem> items;
        for (QDomElement item = parent.firstChildElement(QStringLiteral("item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("item")))
            items.push_back({item.attribute(QStringLiteral("text")), item.attribute(QStringLiteral("anchor")), outline(item)});
        return items;
    }

    const QString m_fileName;
};

} // namespace

void Save(const PreparedReport &report, const QString &fileName)
{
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
    xml.writeAttribute(QStringLiteral("headerHeight"), QString::number(report.HeaderHeight(), 'g', 17));
    xml.writeAttribute(QStringLiteral("footerHeight"), QString::number(report.FooterHeight(), 'g', 17));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("body"), report.WithEmbeddedPictures(report.BodyHtml()));
    for (int band = 0; band < report.PageHeaders().size(); ++band) {
        xml.writeStartElement(QStringLiteral("pageBand"));
        xml.writeTextElement(QStringLiteral("header"), report.WithEmbeddedPictures(report.PageHeaders()[band]));
        xml.writeTextElement(QStringLiteral("footer"), report.WithEmbeddedPictures(report.PageFooters().value(band)));
        xml.writeEndElement();
    }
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
