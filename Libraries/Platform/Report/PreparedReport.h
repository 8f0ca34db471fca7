#pragma once

#include "Report/ReportDocument.h"
#include "Report/ReportTemplate.h"

#include "Rtl/Variant.h"

#include <QStringList>
#include <QTextDocument>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextFrame;

// An entry of the report's outline: a record of a data band that names one,
// with the records of its detail bands under it. Anchor is the name of the
// place in the body where the record starts.
struct ReportOutlineItem
{
    QString Text;
    QString Anchor;
    std::vector<ReportOutlineItem> Children;
};

// The printout as a table for spreadsheets (a master band's sheet): the
// columns' titles and text patterns, and a row of values a record.
struct ReportSheet
{
    QStringList Titles;
    QStringList Formats;
    std::vector<std::vector<Variant>> Rows;
};

// A piece of the body's text found by a search; Page is 0-based.
struct ReportTextMatch
{
    int Position = -1;
    int Length = 0;
    int Page = -1;
    bool Found() const { return Position >= 0; }
};

// A report expanded over its data and laid out in pages: nothing in it can
// fail any more, so painting never stops half-way through a page.
class PreparedReport
{
public:
    // Units of the layout: pixels of a 96 dpi device.
    static constexpr double LayoutDpi = 96;
    // The most pages of a printout: a printout of 10,000 positions has 1,001
    // on the shipped template's pages, a few times as many on small pages.
    static constexpr int MaxPages = 10'000;
    // The gap between a page band and the body, in layout units.
    static constexpr double BandGap = 6;

    // The body on pages of the template's settings, laid out on them once
    // the room of the page bands is reserved. Pictures named by a relative
    // path are looked up in the base folder (the template's); a picture
    // larger than the page is made as large as the page. A body that cannot
    // be laid out within the bounds raises EReportTooLarge.
    PreparedReport(const ReportPageSettings &page, const QString &bodyHtml, const QString &baseFolder = QString());

    // The header and footer of each page (1-based), expanded after the body
    // is laid out, since they need the page count.
    void SetPageBands(QStringList headers, QStringList footers);
    const QStringList &PageHeaders() const { return m_headers; }
    const QStringList &PageFooters() const { return m_footers; }
    // The page band of a page (0-based) as a document, or none.
    std::unique_ptr<QTextDocument> PageHeader(int page) const;
    std::unique_ptr<QTextDocument> PageFooter(int page) const;

    const ReportPageSettings &PageSettings() const { return m_page; }
    QPageLayout PageLayout() const;
    // At least 1 once laid out, and no more than MostPages.
    int PageCount() const { return m_pageCount; }
    // MaxPages, or fewer on pages so tall that the layout would not reach
    // the end of as many.
    int MostPages() const;
    // The flowing text (title, data, summary) without the page bands.
    const QTextDocument &Body() const { return *m_body; }
    const QString &BodyHtml() const { return m_bodyHtml; }
    const QString &BaseFolder() const { return m_baseFolder; }
    // The template file the report was prepared from.
    const QString &TemplateFile() const { return m_templateFile; }
    void SetTemplateFile(const QString &fileName) { m_templateFile = fileName; }
    // The width and the height of the body on a page, in layout units.
    double ContentWidth() const;
    double ContentHeight() const;
    // The height in layout units that the page bands of this HTML take.
    double BandHeight(const QString &html) const;
    // Lays the body out in the room the page bands leave on each page,
    // keeping a table that fits on a page whole; raises EReportTooLarge when
    // it needs more than MostPages.
    void ReserveBandHeights(double header, double footer);
    double HeaderHeight() const { return m_headerHeight; }
    double FooterHeight() const { return m_footerHeight; }

    void SetOutline(std::vector<ReportOutlineItem> outline) { m_outline = std::move(outline); }
    const std::vector<ReportOutlineItem> &Outline() const { return m_outline; }
    // Empty when the template names no sheet (or the report was read back
    // from a file written before files kept it).
    void SetSheet(ReportSheet sheet) { m_sheet = std::move(sheet); }
    const ReportSheet &Sheet() const { return m_sheet; }

    // The page (0-based) where the named place of the body is; -1 for none.
    int AnchorPage(const QString &anchor) const;
    // The page (0-based) of a position of the body's text, and of a block.
    int PageOfPosition(int position) const;
    int PageOfBlock(const QTextBlock &block) const;

    // The next (or previous) occurrence of the text in the body after (or
    // before) the position, ignoring letter case; none found when there is
    // no other.
    ReportTextMatch Find(const QString &text, int from, bool backward) const;
    // The match painted highlighted; an empty match clears it.
    void SetHighlight(const ReportTextMatch &match) { m_highlight = match; }

    // The HTML with every picture put in as a PNG of its own (a data: URL),
    // so that it needs no file beside it.
    QString WithEmbeddedPictures(const QString &html) const;
    // The picture a name of the body's HTML stands for; null when none.
    QImage Picture(const QString &name) const;

    // Paints one page (0-based) with the painter's origin at the paper's
    // top left corner, for a device of the given resolution.
    void PaintPage(QPainter &painter, int page, double deviceDpi) const;
    // Paints every page on a fresh paged device (printer, PDF writer);
    // raises EReportError when the device takes none.
    void PaintPages(QPagedPaintDevice &device) const;

private:
    std::unique_ptr<ReportDocument> emptyDocument() const;
    std::unique_ptr<ReportDocument> pageTextDocument(const QString &html, const QTextDocument *resources) const;
    std::unique_ptr<ReportDocument> bandDocument(const QString &html) const;
    std::unique_ptr<QTextDocument> pageBand(const QStringList &bands, int page) const;
    void layOutPages();
    QList<QTextFrame *> brokenTables(const QList<QTextFrame *> &frames) const;
    void countPages();
    QList<QTextFrame *> tablesToMove(const QList<QTextFrame *> &frames) const;
    std::unique_ptr<QTextDocument> bodyPart(const QList<QTextFrame *> &frames, qsizetype first, qsizetype end,
                                            bool firstMoved) const;

    ReportPageSettings m_page;
    QString m_bodyHtml;
    QString m_baseFolder;
    QString m_templateFile;
    // Before the body: it is made to fit the room the page bands leave.
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    std::unique_ptr<ReportDocument> m_body;
    QStringList m_headers;
    QStringList m_footers;
    int m_pageCount = 0;
    std::vector<ReportOutlineItem> m_outline;
    ReportSheet m_sheet;
    ReportTextMatch m_highlight;
};
