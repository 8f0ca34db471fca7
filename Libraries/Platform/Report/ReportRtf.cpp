/*
 * Turns a prepared report into one RTF document. RtfBuilder walks the report's body and adds each
 * paragraph and table row to the slot of the page the layout placed it on. It then writes one
 * section per page that has content, each with that page's own header and footer. Fonts and
 * colours are registered as content is written, so the font and colour tables at the head of the
 * document are produced last in Build, once every run, cell and header has been seen.
 */
#include "Report/ReportRtf.h"

#include "Report/PreparedReport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace {

// Twips (1/1440 inch) of a length in layout units (1/96 inch) and in millimetres.
int twips(double layoutUnits)
{
    // Example: with the 96 units per inch of the layout, 48 units give 48 * 1440 / 96 = 720 twips.
    return qRound(layoutUnits * 1440 / PreparedReport::LayoutDpi);
}

int twipsOfMm(double mm)
{
    // Example: 10 mm is 10 / 25.4 * 1440 = 566.9, written as 567 twips.
    return qRound(mm / 25.4 * 1440);
}

QByteArray number(double value)
{
    // RTF control words take whole numbers, so values are rounded first; a 10.5 pt font doubled to
    // half-points gives 21.
    return QByteArray::number(qRound(value));
}

// Collects the content of one document and the fonts and colours it uses;
// the tables of fonts and colours are written once the content is known.
class RtfBuilder
{
public:
    explicit RtfBuilder(const PreparedReport &report) : m_report(report)
    {
        // Registering the page's family first makes it font 0, the default that documentStart
        // names with \deff0.
        fontIndex(report.PageSettings().FontFamily);
    }

    QByteArray Build()
    {
        // At least one slot, so a report with no pages still gives a document with one section.
        std::vector<QByteArray> pages(size_t(std::max(m_report.PageCount(), 1)));
        writeBody(pages);
        QByteArray sections;
        for (size_t page = 0; page < pages.size(); ++page) {
            // Pages that got no body content are dropped, along with their header and footer; the
            // first page is always kept so the document has a section.
            if (pages[page].isEmpty() && page > 0)
                continue;
            if (!sections.isEmpty())
                sections += "\\sect\n";
            sections += sectionStart(int(page)) + pages[page];
        }
        // documentStart runs only after every section is built, because headers, footers and the
        // body are what fill m_fonts and m_colors; the final brace closes the group documentStart
        // opens.
        return documentStart() + sections + "}\n";
    }

private:
    QByteArray documentStart()
    {
        const ReportPageSettings &page = m_report.PageSettings();
        const QSizeF paper = m_report.PageLayout().fullRect(QPageLayout::Millimeter).size();
        QByteArray start = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        // Each font's number is its position in m_fonts, the same number fontIndex handed to the
        // runs.
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            start += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(m_fonts[i]) + ";}";
        // The ";" right after \colortbl is an empty entry 0, the reader's automatic colour, which
        // is why colorIndex adds 1.
        start += "}\n{\\colortbl;";
        for (const QColor &color : m_colors) {
            start += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green())
                + "\\blue" + QByteArray::number(color.blue()) + ";";
        }
        // fullRect already follows the layout's orientation, so width and height are those of the
        // page as printed.
        start += "}\n\\paperw" + QByteArray::number(twipsOfMm(paper.width())) + "\\paperh"
            + QByteArray::number(twipsOfMm(paper.height()));
        if (page.Orientation == QPageLayout::Landscape)
            start += "\\landscape";
        // Top and bottom margins include the header and footer heights so body text starts below
        // the header; the header's own distance, \headery in sectionStart, uses the bare margin.
        // Example: a 10 mm top margin and a 96-unit header give 567 + 1440 = 2007 twips.
        start += "\\margl" + QByteArray::number(twipsOfMm(page.MarginsMm.left())) + "\\margr"
            + QByteArray::number(twipsOfMm(page.MarginsMm.right())) + "\\margt"
            + QByteArray::number(twipsOfMm(page.MarginsMm.top()) + twips(m_report.HeaderHeight())) + "\\margb"
            + QByteArray::number(twipsOfMm(page.MarginsMm.bottom()) + twips(m_report.FooterHeight())) + "\n";
        return start;
    }

    QByteArray sectionStart(int page)
    {
        const QMarginsF &margins = m_report.PageSettings().MarginsMm;
        // \sbkpage starts each section on a new page, which reproduces the layout's page breaks.
        QByteArray section = "\\sectd\\sbkpage\\headery" + QByteArray::number(twipsOfMm(margins.top())) + "\\footery"
            + QByteArray::number(twipsOfMm(margins.bottom())) + "\n";
        if (const auto header = m_report.PageHeader(page))
            section += "{\\header " + documentContent(*header) + "}\n";
        if (const auto footer = m_report.PageFooter(page))
            section += "{\\footer " + documentContent(*footer) + "}\n";
        return section;
    }

    // The body's paragraphs and table rows, each on the page the layout put it.
    void writeBody(std::vector<QByteArray> &pages)
    {
        const QTextDocument &body = m_report.Body();
        const auto pageOf = [&](const QTextBlock &block) {
            // Clamping sends a block whose page is reported below 0 or past the last page to the
            // first or last slot, so indexing never leaves the vector.
            return size_t(std::clamp(m_report.PageOfBlock(block), 0, int(pages.size()) - 1));
        };
        for (auto it = body.rootFrame()->begin(); !it.atEnd(); ++it) {
            // A whole row goes to the page of its first cell's first block; rows are never split
            // across pages here.
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
                for (int row = 0; row < table->rows(); ++row)
                    pages[pageOf(body.findBlock(table->cellAt(row, 0).firstPosition()))] += tableRow(body, *table, row);
            } else if (QTextFrame *frame = it.currentFrame()) {
                // Blocks of a frame other than a table are written as plain paragraphs by position
                // range, so the frame itself leaves no trace in the output.
                for (QTextBlock block = body.findBlock(frame->firstPosition());
                     block.isValid() && block.position() <= frame->lastPosition(); block = block.next())
                    pages[pageOf(block)] += paragraph(block, false) + "\\par\n";
            } else {
                pages[pageOf(it.currentBlock())] += paragraph(it.currentBlock(), false) + "\\par\n";
            }
        }
    }

    QByteArray documentContent(const QTextDocument &document)
    {
        QByteArray content;
        // Unlike writeBody, only tables and top-level blocks are written; other frames in a header
        // or footer are skipped.
        for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
                for (int row = 0; row < table->rows(); ++row)
                    content += tableRow(document, *table, row);
            } else if (!it.currentFrame()) {
                content += paragraph(it.currentBlock(), false) + "\\par\n";
            }
        }
        return content;
    }

    // The widths of the table's columns in layout units, from the widths
    // the template gave them; columns without one share what is left.
    std::vector<double> columnWidths(const QTextTable &table, double tableWidth) const
    {
        // Example: table width 600 with constraints fixed 100, 25 %, and two variable columns:
        // given is 100 + 150 = 250, and the two free columns get (600 - 250) / 2 = 175 each. A
        // column with no constraint counts as variable, since value() then yields a default
        // QTextLength; if the given widths exceed the table, free columns get 0.
        const QList<QTextLength> constraints = table.format().columnWidthConstraints();
        std::vector<double> widths(size_t(table.columns()), -1);
        double given = 0;
        int free = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextLength length = constraints.value(column);
            if (length.type() == QTextLength::VariableLength)
                ++free;
            else
                given += widths[size_t(column)] = length.value(tableWidth);
        }
        for (double &width : widths) {
            if (width < 0)
                width = free ? std::max(tableWidth - given, 0.0) / free : 0;
        }
        return widths;
    }

    QByteArray tableRow(const QTextDocument &document, const QTextTable &table, int row)
    {
        const QTextTableFormat format = table.format();
        // The laid-out rectangle supplies both the row's left offset (\trleft) and the width the
        // columns are shared from.
        const QRectF area = document.documentLayout()->frameBoundingRect(const_cast<QTextTable *>(&table));
        const std::vector<double> widths = columnWidths(table, area.width());
        const bool border = format.border() > 0;
        QByteArray definition = "\\trowd\\trgaph" + number(twips(format.cellPadding())) + "\\trleft"
            + number(twips(area.left()));
        QByteArray cells;
        double right = area.left();
        // The inner loop advances column over the whole span, so a spanned cell gets one \cellx at
        // the right edge of its last column. Example: widths 100, 200, 300 and a first cell
        // spanning two columns give a boundary at left + 300 and then one at left + 600.
        for (int column = 0; column < table.columns();) {
            const QTextTableCell cell = table.cellAt(row, column);
            for (int spanned = 0; spanned < cell.columnSpan() && column < table.columns(); ++spanned)
                right += widths[size_t(column++)];
            // When the table has any border, every cell gets all four sides as single lines of 10
            // twips.
            if (border)
                definition += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            const QBrush background = cell.format().background();
            if (background.style() != Qt::NoBrush)
                definition += "\\clcbpat" + QByteArray::number(colorIndex(background.color()));
            definition += "\\cellx" + number(twips(right));
            for (QTextBlock block = document.findBlock(cell.firstPosition());
                 block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                // The block whose end reaches past the cell's last position is the cell's last one
                // and closes it with \cell; earlier blocks end with \par.
                const bool last = block.position() + block.length() > cell.lastPosition();
                cells += paragraph(block, true) + (last ? "\\cell\n" : "\\par\n");
            }
        }
        return definition + "\n" + cells + "\\row\n";
    }

    QByteArray paragraph(const QTextBlock &block, bool inTable)
    {
        const QTextBlockFormat format = block.blockFormat();
        // \plain resets character formatting left over from the previous paragraph; \intbl marks
        // the paragraph as part of the current row.
        QByteArray text = inTable ? "\\pard\\intbl\\plain" : "\\pard\\plain";
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        // Centre is tested before right and justify; left alignment writes nothing since it is
        // RTF's default.
        if (alignment & Qt::AlignHCenter)
            text += "\\qc";
        else if (alignment & Qt::AlignRight)
            text += "\\qr";
        else if (alignment & Qt::AlignJustify)
            text += "\\qj";
        // Each indent level counts as 40 units. Example: indent 2 and a left margin of 10 give 90
        // units, written as \li1350; only positive totals are written.
        const double indent = format.leftMargin() + format.textIndent() + format.indent() * 40;
        if (indent > 0)
            text += "\\li" + number(twips(indent));
        if (format.topMargin() > 0)
            text += "\\sb" + number(twips(format.topMargin()));
        if (format.bottomMargin() > 0)
            text += "\\sa" + number(twips(format.bottomMargin()));
        // A horizontal ruler block becomes a bottom border on the paragraph.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            text += "\\brdrb\\brdrs\\brdrw10";
        for (auto it = block.begin(); !it.atEnd(); ++it)
            text += run(it.fragment());
        return text;
    }

    QByteArray run(const QTextFragment &fragment)
    {
        const QTextCharFormat format = fragment.charFormat();
        // An image fragment holds one placeholder character per image, so the picture is repeated
        // once for each character.
        if (format.isImageFormat())
            return picture(format.toImageFormat()).repeated(fragment.length());
        const QFont font = format.font();
        // \fs is in half-points, hence the doubling.
        QByteArray text = "{\\f" + QByteArray::number(fontIndex(font.family())) + "\\fs"
            + number(font.pointSizeF() * 2);
        if (font.bold())
            text += "\\b";
        if (font.italic())
            text += "\\i";
        if (font.underline())
            text += "\\ul";
        // Without a foreground brush no \cf is written, leaving the reader's default colour.
        if (format.foreground().style() != Qt::NoBrush)
            text += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
        // The run is its own group so its font, style and colour end with it.
        return text + " " + escaped(fragment.text()) + "}";
    }

    QByteArray picture(const QTextImageFormat &format) const
    {
        const QImage image = m_report.Picture(format.name());
        // A picture the report cannot supply writes nothing.
        if (image.isNull())
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Without a width or height in the format, the image's pixel size is taken as layout
        // units.
        const double width = format.width() > 0 ? format.width() : image.width();
        const double height = format.height() > 0 ? format.height() : image.height();
        QByteArray hex = png.toHex();
        // A newline after every 128 hex digits; the step of 129 skips past the newline just
        // inserted, so they land at 128, 257, 386 and so on.
        for (qsizetype at = 128; at < hex.size(); at += 129)
            hex.insert(at, '\n');
        return "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height())
            + "\\picwgoal" + number(twips(width)) + "\\pichgoal" + number(twips(height)) + "\n" + hex + "}";
    }

    int fontIndex(const QString &family)
    {
        // Families are matched exactly as given; a new one is appended, so its number is its
        // position in the font table.
        qsizetype index = m_fonts.indexOf(family);
        if (index < 0) {
            m_fonts.append(family);
            index = m_fonts.size() - 1;
        }
        return int(index);
    }

    // 1-based: entry 0 of the colour table is the reader's automatic colour.
    int colorIndex(const QColor &color)
    {
        // Colours are compared in RGB, so the same colour given in another colour spec shares one
        // table entry.
        qsizetype index = m_colors.indexOf(color.toRgb());
        if (index < 0) {
            m_colors.append(color.toRgb());
            index = m_colors.size() - 1;
        }
        return int(index) + 1;
    }

    static QByteArray escaped(const QString &text)
    {
        QByteArray out;
        for (const QChar c : text) {
            const ushort code = c.unicode();
            if (c == u'\\' || c == u'{' || c == u'}')
                out += '\\' + QByteArray(1, char(code));
            else if (c == QChar::LineSeparator || c == u'\n')
                out += "\\line ";
            else if (c == u'\t')
                out += "\\tab ";
            else if (code == 0xA0)
                out += "\\~";
            else if (code >= 0x20 && code < 0x80)
                out += char(code);
            else if (code >= 0x80)
                out += "\\u" + QByteArray::number(qint16(code)) + "\\'3f";
        }
        return out;
    }

    // Only a reference, so the builder must not outlive the report; RtfDocument keeps it to one
    // expression.
    const PreparedReport &m_report;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

QByteArray RtfDocument(const PreparedReport &report)
{
    // A fresh builder per call, so the font and colour tables start empty each time.
    return RtfBuilder(report).Build();
}
