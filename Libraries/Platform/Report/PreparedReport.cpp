#include "Report/PreparedReport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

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

double millimetres(double mm)
{
    return mm / 25.4 * PreparedReport::LayoutDpi;
}

// A gap between a page band and the body.
constexpr double BandGap = 6;

} // namespace

PreparedReport::PreparedReport(const ReportPageSettings &page, const QString &bodyHtml)
    : m_page(page)
    , m_body(bandDocument(bodyHtml))
{
    m_body->setPageSize(QSizeF(contentWidth(), contentHeight()));
}

std::unique_ptr<QTextDocument> PreparedReport::bandDocument(const QString &html) const
{
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(layoutDevice());
    document->setDocumentMargin(0);
    QFont font(m_page.FontFamily);
    font.setPointSizeF(m_page.FontSize);
    document->setDefaultFont(font);
    document->setHtml(html);
    document->setTextWidth(contentWidth());
    return document;
}

QPageLayout PreparedReport::PageLayout() const
{
    return QPageLayout(QPageSize(m_page.Size), m_page.Orientation, QMarginsF());
}

double PreparedReport::contentWidth() const
{
    const QSizeF paper = PageLayout().fullRect(QPageLayout::Millimeter).size();
    return millimetres(paper.width() - m_page.MarginsMm.left() - m_page.MarginsMm.right());
}

double PreparedReport::contentHeight() const
{
    const QSizeF paper = PageLayout().fullRect(QPageLayout::Millimeter).size();
    const double height = millimetres(paper.height() - m_page.MarginsMm.top() - m_page.MarginsMm.bottom());
    return std::max(height - m_headerHeight - m_footerHeight, LayoutDpi);
}

double PreparedReport::BandHeight(const QString &html) const
{
    return html.isEmpty() ? 0 : bandDocument(html)->size().height() + BandGap;
}

void PreparedReport::ReserveBandHeights(double header, double footer)
{
    m_headerHeight = header;
    m_footerHeight = footer;
    m_body->setPageSize(QSizeF(contentWidth(), contentHeight()));
}

void PreparedReport::SetPageBands(QStringList headers, QStringList footers)
{
    m_headers = std::move(headers);
    m_footers = std::move(footers);
}

int PreparedReport::PageCount() const
{
    return m_body->pageCount();
}

void PreparedReport::PaintPage(QPainter &painter, int page, double deviceDpi) const
{
    painter.save();
    painter.scale(deviceDpi / LayoutDpi, deviceDpi / LayoutDpi);
    painter.translate(millimetres(m_page.MarginsMm.left()), millimetres(m_page.MarginsMm.top()));
    const double width = contentWidth();
    const double bodyHeight = contentHeight();
    if (page < m_headers.size() && !m_headers[page].isEmpty())
        bandDocument(m_headers[page])->drawContents(&painter, QRectF(0, 0, width, m_headerHeight));

    painter.save();
    painter.translate(0, m_headerHeight - page * bodyHeight);
    m_body->drawContents(&painter, QRectF(0, page * bodyHeight, width, bodyHeight));
    painter.restore();

    if (page < m_footers.size() && !m_footers[page].isEmpty()) {
        painter.translate(0, m_headerHeight + bodyHeight + BandGap);
        bandDocument(m_footers[page])->drawContents(&painter, QRectF(0, 0, width, m_footerHeight));
    }
    painter.restore();
}

void PreparedReport::PaintPages(QPagedPaintDevice &device) const
{
    device.setPageLayout(PageLayout());
    QPainter painter(&device);
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0)
            device.newPage();
        PaintPage(painter, page, device.logicalDpiX());
    }
}
