#pragma once

#include "Report/ReportTemplate.h"

#include <QStringList>
#include <QTextDocument>

#include <memory>

class QPagedPaintDevice;
class QPainter;

// A report expanded over its data and laid out in pages: nothing in it can
// fail any more, so painting never stops half-way through a page.
class PreparedReport
{
public:
    // Units of the layout: pixels of a 96 dpi device.
    static constexpr double LayoutDpi = 96;

    // Lays the body out on pages of the template's settings, leaving room
    // for the tallest page header and footer given.
    PreparedReport(const ReportPageSettings &page, const QString &bodyHtml);

    // The header and footer of each page (1-based), expanded after the body
    // is laid out, since they need the page count.
    void SetPageBands(QStringList headers, QStringList footers);

    const ReportPageSettings &PageSettings() const { return m_page; }
    QPageLayout PageLayout() const;
    int PageCount() const;
    // The flowing text (title, data, summary) without the page bands.
    const QTextDocument &Body() const { return *m_body; }
    // The height in layout units that the page bands of this HTML take.
    double BandHeight(const QString &html) const;
    void ReserveBandHeights(double header, double footer);

    // Paints one page (0-based) with the painter's origin at the paper's
    // top left corner, for a device of the given resolution.
    void PaintPage(QPainter &painter, int page, double deviceDpi) const;
    // Paints every page on a fresh paged device (printer, PDF writer).
    void PaintPages(QPagedPaintDevice &device) const;

private:
    double contentWidth() const;
    double contentHeight() const;
    std::unique_ptr<QTextDocument> bandDocument(const QString &html) const;

    ReportPageSettings m_page;
    std::unique_ptr<QTextDocument> m_body;
    QStringList m_headers;
    QStringList m_footers;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
};
