#include "Report/PreparedReport.h"

#include "Report/ReportError.h"
#include "Report/ReportTexts.h"

#include "Rtl/ScopeCleanup.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <limits>
#include <memory>

namespace {

// The device every report is laid out on, whatever the screen: the same
// text breaks at the same places in the preview, on paper and in files.
QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(PreparedReport::LayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// Marks a table that layOutPages moved to a page of its own.
constexpr int KeptWholeProperty = QTextFormat::UserProperty + 1;

// A page size that keeps a document from being laid out at each change.
constexpr QSizeF NoPages(0, 0);

// Qt's layout counts in 64ths of a pixel in an int: a document deeper than
// 33.5 million pixels wraps round to places above its top. A body is laid
// out no deeper than half of that, so that nothing comes near the end.
constexpr double MaxLayoutDepth = 16'000'000;

// The rounds in which the body's own layout moves the tables its parts left
// broken: their layout agrees with the body's but for floating frames.
constexpr int MoveRounds = 2;

// How many times over the parts may lay the body out.
constexpr qint64 MaxPartLayouts = 4;

// Lays the document out on pages of the size, whole. Qt finishes a layout
// a thousand characters at a time, each time marking every frame after
// them for layout: in a printout of 10,000 positions that was two thirds
// of its layout. Asking what lies below the last page lays it out in
// steps that grow.
void layOutOnPages(QTextDocument &document, const QSizeF &pageSize)
{
    // The lowest point the layout's fixed-point units reach.
    constexpr double Bottom = std::numeric_limits<int>::max() / 64;
    document.setPageSize(pageSize);
    document.documentLayout()->hitTest(QPointF(0, Bottom), Qt::FuzzyHit);
}

// A table that would fit on a page but lies across two.
bool brokenAcrossPages(const QTextFrame &frame, const QRectF &box, double pageHeight)
{
    return qobject_cast<const QTextTable *>(&frame) && box.height() <= pageHeight
        && int(box.top() / pageHeight) != int((box.bottom() - 1) / pageHeight);
}

// Whether every line of the laid out document lies between its top and the
// depth. A layout that wrapped round puts a line above the top, the next
// one after the wrap at the latest: no format of a page moves a line by more
// than ReportDocument::MaxDimension.
bool linesWithin(const QTextDocument &document, double depth)
{
    const QAbstractTextDocumentLayout &layout = *document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout &lines = *block.layout();
        const double top = layout.blockBoundingRect(block).top() - lines.boundingRect().top();
        for (int i = 0; i < lines.lineCount(); ++i) {
            const QTextLine line = lines.lineAt(i);
            if (!(top + line.y() >= 0 && top + line.y() + line.height() <= depth))
                return false;
        }
    }
    return true;
}

// The tables of the body, not within others: a picture is a frame as well,
// and never moved.
QList<QTextFrame *> tablesOf(const QTextDocument &document)
{
    QList<QTextFrame *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (qobject_cast<QTextTable *>(frame))
            tables.append(frame);
    }
    return tables;
}

void keepWhole(QTextFrame &table)
{
    QTextFrameFormat format = table.frameFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    format.setProperty(KeptWholeProperty, true);
    table.setFrameFormat(format);
}

double millimetres(double mm)
{
    return mm / 25.4 * PreparedReport::LayoutDpi;
}

QString pngDataUrl(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

PreparedReport::PreparedReport(const ReportPageSettings &page, const QString &bodyHtml, const QString &baseFolder)
    : m_page(page)
    , m_bodyHtml(bodyHtml)
    , m_baseFolder(baseFolder)
    , m_body(pageTextDocument(bodyHtml, nullptr))
{
    if (!(m_body->LargestDimension() <= ReportDocument::MaxDimension))
        throw EReportTooLarge(ReportTexts::SPageDimensionTooLarge.arg(ReportDocument::MaxDimension));
}

// Laid out only once it is given its pages or its width: on Qt's own page
// it would be laid out as its text is read, and again at each change.
std::unique_ptr<ReportDocument> PreparedReport::emptyDocument() const
{
    auto document = std::make_unique<ReportDocument>();
    document->setPageSize(NoPages);
    document->documentLayout()->setPaintDevice(layoutDevice());
    document->setDocumentMargin(0);
    if (!m_baseFolder.isEmpty())
        document->setBaseUrl(QUrl::fromLocalFile(QDir(m_baseFolder).absolutePath() + QLatin1Char('/')));
    QFont font(m_page.FontFamily);
    font.setPointSizeF(m_page.FontSize);
    document->setDefaultFont(font);
    return document;
}

std::unique_ptr<ReportDocument> PreparedReport::pageTextDocument(const QString &html, const QTextDocument *resources) const
{
    auto document = emptyDocument();
    document->SetResourceSource(resources);
    document->SetHtml(html);
    document->FitPictures(QSizeF(ContentWidth(), ContentHeight()));
    return document;
}

// A page band takes its pictures and style sheets from the body, as read
// once for all pages.
std::unique_ptr<ReportDocument> PreparedReport::bandDocument(const QString &html) const
{
    auto document = pageTextDocument(html, m_body.get());
    document->setTextWidth(ContentWidth());
    return document;
}

std::unique_ptr<QTextDocument> PreparedReport::pageBand(const QStringList &bands, int page) const
{
    if (page < 0 || page >= bands.size() || bands[page].isEmpty())
        return nullptr;
    return bandDocument(bands[page]);
}

std::unique_ptr<QTextDocument> PreparedReport::PageHeader(int page) const
{
    return pageBand(m_headers, page);
}

std::unique_ptr<QTextDocument> PreparedReport::PageFooter(int page) const
{
    return pageBand(m_footers, page);
}

QPageLayout PreparedReport::PageLayout() const
{
    return QPageLayout(QPageSize(m_page.Size), m_page.Orientation, QMarginsF());
}

double PreparedReport::ContentWidth() const
{
    const QSizeF paper = PageLayout().fullRect(QPageLayout::Millimeter).size();
    return millimetres(paper.width() - m_page.MarginsMm.left() - m_page.MarginsMm.right());
}

// In the layout's own units, 64ths of a pixel: the pages found here are the
// layout's, however many there are.
double PreparedReport::ContentHeight() const
{
    const QSizeF paper = PageLayout().fullRect(QPageLayout::Millimeter).size();
    const double height = millimetres(paper.height() - m_page.MarginsMm.top() - m_page.MarginsMm.bottom());
    return std::round(std::max(height - m_headerHeight - m_footerHeight, LayoutDpi) * 64) / 64;
}

int PreparedReport::MostPages() const
{
    return int(std::min<double>(MaxPages, std::floor(MaxLayoutDepth / ContentHeight())));
}

double PreparedReport::BandHeight(const QString &html) const
{
    return html.isEmpty() ? 0 : bandDocument(html)->size().height() + BandGap;
}

void PreparedReport::ReserveBandHeights(double header, double footer)
{
    // A page band laid out beyond what the layout can count has no height.
    if (!(header >= 0 && footer >= 0 && std::isfinite(header + footer)))
        throw EReportTooLarge(ReportTexts::SPageDimensionTooLarge.arg(ReportDocument::MaxDimension));
    m_headerHeight = header;
    m_footerHeight = footer;
    layOutPages();
}

// A table that fits on a page is moved to the next page rather than broken
// across two, so that a record printed as a table keeps its lines together.
// Moving a table in the body lays out again all that follows it, so the
// moves are found part by part in small documents of their own
// (tablesToMove) and made in the body at once, before it is laid out. Its
// layout then has the last word: the tables still broken there are moved
// in it, all at once, a round at a time. A body deeper than its most pages
// is refused.
void PreparedReport::layOutPages()
{
    const double pageHeight = ContentHeight();
    const QSizeF pageSize(ContentWidth(), pageHeight);
    m_body->setPageSize(NoPages);
    const QList<QTextFrame *> frames = tablesOf(*m_body);
    // The breaks made for an earlier page size are taken back first.
    for (QTextFrame *frame : frames) {
        QTextFrameFormat format = frame->frameFormat();
        if (format.boolProperty(KeptWholeProperty)) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            format.clearProperty(KeptWholeProperty);
            frame->setFrameFormat(format);
        }
    }
    for (QTextFrame *table : tablesToMove(frames))
        keepWhole(*table);
    layOutOnPages(*m_body, pageSize);
    for (int round = 0; round < MoveRounds; ++round) {
        const QList<QTextFrame *> broken = brokenTables(frames);
        if (broken.isEmpty())
            break;
        m_body->setPageSize(NoPages);
        for (QTextFrame *table : broken)
            keepWhole(*table);
        layOutOnPages(*m_body, pageSize);
    }
    countPages();
}

QList<QTextFrame *> PreparedReport::brokenTables(const QList<QTextFrame *> &frames) const
{
    const double pageHeight = ContentHeight();
    QList<QTextFrame *> broken;
    for (QTextFrame *frame : frames) {
        if (brokenAcrossPages(*frame, m_body->documentLayout()->frameBoundingRect(frame), pageHeight))
            broken.append(frame);
    }
    return broken;
}

// Counted from the body's depth, once every line is known to lie within it.
void PreparedReport::countPages()
{
    const double depth = MostPages() * ContentHeight();
    const double height = m_body->documentLayout()->documentSize().height();
    if (!(height >= 0 && height <= depth) || !linesWithin(*m_body, depth))
        throw EReportTooLarge(ReportTexts::STooManyPages.arg(MostPages()));
    m_pageCount = std::max(1, int(std::ceil(height / ContentHeight())));
}

// A moved table starts a page, and what follows it is laid out the same
// whatever came before; so is the body's start. From each such start on, a
// part of the body is laid out in a document of its own up to the first
// table broken there: that table is moved and starts the next part. What
// the part holds after it is laid out again in the next, so a part holds
// as many frames as the page before it, a few more in case this page holds
// more. A part that holds no such table is taken again twice as long. The
// parts lay the body out about once; where they have laid it out a few
// times over (a part starting with a large table taken again and again),
// the search ends, and the body's own layout moves what is left.
QList<QTextFrame *> PreparedReport::tablesToMove(const QList<QTextFrame *> &frames) const
{
    const double pageHeight = ContentHeight();
    QList<QTextFrame *> moved;
    qsizetype first = 0;
    qsizetype count = 8;
    // A body no longer than the first part would be laid out twice, as the
    // part and as itself: its own layout moves its few tables.
    if (frames.size() <= count)
        return moved;
    qint64 laidOut = 0;
    while (first < frames.size() && laidOut <= MaxPartLayouts * qint64(m_body->characterCount())) {
        const qsizetype end = std::min(first + count, frames.size());
        const std::unique_ptr<QTextDocument> part = bodyPart(frames, first, end, !moved.isEmpty());
        laidOut += part->characterCount();
        const QList<QTextFrame *> partFrames = tablesOf(*part);
        if (partFrames.size() != end - first)
            break;
        // A moved table stays where it is.
        qsizetype broken = moved.isEmpty() ? 0 : 1;
        while (broken < partFrames.size()
               && !brokenAcrossPages(*partFrames[broken], part->documentLayout()->frameBoundingRect(partFrames[broken]),
                                     pageHeight))
            ++broken;
        if (broken < partFrames.size()) {
            moved.append(frames[first + broken]);
            first += broken;
            count = broken + broken / 8 + 2;
        } else if (end == frames.size()) {
            break;
        } else {
            count *= 2;
        }
    }
    return moved;
}

// The body's tables from first to end (not included) with what lies between
// them, on the body's pages: the frame first at the top of the first page
// as when it is moved, or from the body's start.
std::unique_ptr<QTextDocument> PreparedReport::bodyPart(const QList<QTextFrame *> &frames, qsizetype first,
                                                         qsizetype end, bool firstMoved) const
{
    std::unique_ptr<ReportDocument> part = emptyDocument();
    part->SetResourceSource(m_body.get());
    part->rootFrame()->setFrameFormat(m_body->rootFrame()->frameFormat());
    QTextCursor source(m_body.get());
    QTextCursor target(part.get());
    if (firstMoved) {
        source.setPosition(frames[first]->firstPosition() - 1);
    } else {
        target.setBlockFormat(m_body->begin().blockFormat());
        target.setBlockCharFormat(m_body->begin().charFormat());
    }
    source.setPosition(frames[end - 1]->lastPosition() + 1, QTextCursor::KeepAnchor);
    target.insertFragment(QTextDocumentFragment(source));
    layOutOnPages(*part, QSizeF(ContentWidth(), ContentHeight()));
    return part;
}

void PreparedReport::SetPageBands(QStringList headers, QStringList footers)
{
    m_headers = std::move(headers);
    m_footers = std::move(footers);
}

int PreparedReport::PageOfPosition(int position) const
{
    const QTextBlock block = m_body->findBlock(position);
    if (!block.isValid())
        return -1;
    double top = m_body->documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout *layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        if (line.isValid())
            top += line.y();
    }
    return std::clamp(int(top / ContentHeight()), 0, PageCount() - 1);
}

int PreparedReport::PageOfBlock(const QTextBlock &block) const
{
    return PageOfPosition(block.position());
}

int PreparedReport::AnchorPage(const QString &anchor) const
{
    for (QTextBlock block = m_body->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(anchor))
                return PageOfPosition(fragment.fragment().position());
        }
    }
    return -1;
}

ReportTextMatch PreparedReport::Find(const QString &text, int from, bool backward) const
{
    if (text.isEmpty())
        return {};
    QTextCursor start(m_body.get());
    start.setPosition(std::clamp(from, 0, m_body->characterCount() - 1));
    const QTextCursor found =
        m_body->find(text, start, backward ? QTextDocument::FindBackward : QTextDocument::FindFlags());
    if (found.isNull())
        return {};
    return {found.selectionStart(), found.selectionEnd() - found.selectionStart(), PageOfPosition(found.selectionStart())};
}

QImage PreparedReport::Picture(const QString &name) const
{
    return m_body->Picture(QUrl(name));
}

QString PreparedReport::WithEmbeddedPictures(const QString &html) const
{
    static const QRegularExpression source(QStringLiteral(R"re((<img\b[^>]*?\bsrc\s*=\s*")([^"]*)("))re"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype copied = 0;
    for (auto match = source.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString name = found.captured(2).replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QImage picture = Picture(name);
        result += html.mid(copied, found.capturedStart(2) - copied);
        result += picture.isNull() ? found.captured(2) : pngDataUrl(picture);
        copied = found.capturedEnd(2);
    }
    return result + html.mid(copied);
}

void PreparedReport::PaintPage(QPainter &painter, int page, double deviceDpi) const
{
    painter.save();
    painter.scale(deviceDpi / LayoutDpi, deviceDpi / LayoutDpi);
    painter.translate(millimetres(m_page.MarginsMm.left()), millimetres(m_page.MarginsMm.top()));
    const double width = ContentWidth();
    const double bodyHeight = ContentHeight();
    if (const auto header = PageHeader(page))
        header->drawContents(&painter, QRectF(0, 0, width, m_headerHeight));

    painter.save();
    painter.translate(0, m_headerHeight - page * bodyHeight);
    const QRectF clip(0, page * bodyHeight, width, bodyHeight);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, painter.pen().color());
    if (m_highlight.Found()) {
        QTextCursor cursor(m_body.get());
        cursor.setPosition(m_highlight.Position);
        cursor.setPosition(m_highlight.Position + m_highlight.Length, QTextCursor::KeepAnchor);
        QTextCharFormat marked;
        marked.setBackground(QColor(255, 230, 0));
        context.selections.append({cursor, marked});
    }
    m_body->documentLayout()->draw(&painter, context);
    painter.restore();

    if (const auto footer = PageFooter(page)) {
        painter.translate(0, m_headerHeight + bodyHeight + BandGap);
        footer->drawContents(&painter, QRectF(0, 0, width, m_footerHeight));
    }
    painter.restore();
}

void PreparedReport::PaintPages(QPagedPaintDevice &device) const
{
    device.setPageLayout(PageLayout());
    auto painter = std::make_unique<QPainter>(&device);
    // A device that takes no page would be left empty, as if written.
    if (!painter->isActive())
        throw EReportError(ReportTexts::SNoPagesPainted);
    // Ending writes the document out (a PDF's tail, a print job) and fails
    // where the memory runs out; the painter's destructor would end it once
    // more and end the program with a second failure. A painter that cannot
    // be ended is let go undestroyed.
    const auto end = ScopeCleanup([&painter] {
        if (!painter->isActive())
            return;
        try {
            painter->end();
        } catch (...) {
            (void)painter.release();
            throw;
        }
    });
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0)
            device.newPage();
        PaintPage(*painter, page, device.logicalDpiX());
    }
}
