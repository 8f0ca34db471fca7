/*
 * Checks each page text of a printout against fixed bounds before it is read, raising
 * EReportTooLarge at the first bound passed. Some checks look at one text alone: length, nesting,
 * one table's cells, block, run, pictures in a block, fonts and style matches. Elements, cells,
 * characters, tables and pictures add up in the Tally across every Add, so one Tally serves all
 * texts of one printout.
 */
#include "Report/PageTextBounds.h"

#include "Report/ReportDocument.h"
#include "Report/ReportError.h"
#include "Report/ReportTexts.h"
#include "Report/RichTextNesting.h"
#include "Report/RichTextSize.h"

#include "Rtl/XmlNesting.h"

#include <algorithm>

namespace PageTextBounds {

namespace {

void refuse(const QString &what)
{
    throw EReportTooLarge(what);
}

// Only a count strictly above the bound refuses, and the bound fills the message's placeholder:
// 400,001 elements against 400,000 refuse, 400,000 pass.
void refuseBeyond(qsizetype count, qsizetype bound, const QString &what)
{
    if (count > bound)
        refuse(what.arg(bound));
}

} // namespace

void Tally::Add(QStringView html)
{
    // The length is checked before the text is scanned for nesting or size.
    refuseBeyond(html.size(), MaxLength, ReportTexts::SPageTextTooLong);
    const RichTextNesting::Shape shape = RichTextNesting::Of(html);
    if (shape.TooDeep)
        refuse(XmlNesting::TooDeepText());
    refuseBeyond(shape.TableDepth, MaxTableDepth, ReportTexts::SPageTablesTooDeep);
    refuseBeyond(shape.LargestTableCells, MaxTableCells, ReportTexts::SPageTableTooLarge);
    const RichTextSize::Measure size = RichTextSize::Of(html);
    // The larger of the two measures is counted, so whichever sees more layout work decides.
    m_elements += std::max(size.Elements, shape.LaidOutElements);
    m_characters += std::max(size.Characters, shape.LaidOutCharacters);
    m_cells += shape.TableCells;
    m_tables += shape.Tables;
    m_pictures += size.Pictures;
    refuseBeyond(m_elements, MaxElements, ReportTexts::SPageTooManyElements);
    refuseBeyond(m_cells, MaxCells, ReportTexts::SPageTooManyCells);
    refuseBeyond(m_characters, MaxCharacters, ReportTexts::SPageTooManyCharacters);
    refuseBeyond(m_tables, MaxTables, ReportTexts::SPageTooManyTables);
    refuseBeyond(m_pictures, MaxPictures, ReportTexts::SPageTooManyPictures);
    refuseBeyond(size.LongestBlock, MaxBlockLength, ReportTexts::SPageBlockTooLong);
    refuseBeyond(size.LongestRun, MaxUnbrokenRun, ReportTexts::SPageRunTooLong);
    refuseBeyond(size.MostPicturesInABlock, MaxPicturesInABlock, ReportTexts::SPageBlockTooManyPictures);
    refuseBeyond(size.NamedFonts.Count(), MaxFonts, ReportTexts::SPageTooManyFonts);
    // Selectors times elements, with elements taken as at least 1: 200 selectors over 1,000
    // elements make 200,000 matches, compared with ReportDocument::MaxStyleMatches.
    if (size.StyleSelectors * std::max<qsizetype>(size.Elements, 1) > ReportDocument::MaxStyleMatches)
        refuse(ReportTexts::SPageStyleTooLarge.arg(size.StyleSelectors).arg(size.Elements));
}

} // namespace PageTextBounds
