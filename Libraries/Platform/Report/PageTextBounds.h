#pragma once

#include <QStringView>

// What the rich texts of a printout's pages (its body and the header and
// footer of every page) may hold. Qt's rich-text reader takes time and
// memory with their elements, characters and cells of tables, and the
// layout with these and with each table, picture and font, each time it
// lays out the table around them: counted so, the printout of 10,000
// positions on the shipped template (1,001 pages) holds 314,089 elements,
// 92,047 cells, 2,527,741 characters, 11,004 tables and no picture, its
// longest block 95 characters and its longest run of text 14 without a
// space. Each bound leaves room to spare, so that no printout within them
// takes longer to open than that one.
namespace PageTextBounds {

// Of all page texts of a printout together.
inline constexpr qsizetype MaxElements = 400'000;
inline constexpr qsizetype MaxCells = 115'000;
inline constexpr qsizetype MaxCharacters = 4'000'000;
inline constexpr qsizetype MaxTables = 14'000;
inline constexpr qsizetype MaxPictures = 14'000;

// Of one page text. The longest is twice the body of that printout (7.9
// million characters).
inline constexpr qsizetype MaxLength = 16'000'000;
// The layout takes time growing faster than the length of a block (a
// paragraph, a cell), with the square of its pictures and with the square
// of a run's length; blocks and runs of these take it no longer than words
// in short paragraphs.
inline constexpr qsizetype MaxBlockLength = 10'000;
inline constexpr qsizetype MaxUnbrokenRun = 1'000;
inline constexpr qsizetype MaxPicturesInABlock = 32;
// Tables within tables; those of the printouts are not within others.
inline constexpr int MaxTableDepth = 4;
// The cells of one table, as MaxCells counts them: the largest of the
// printouts has 20, and the body's layout lays a table out again as it lays
// out the body in parts and in steps, a few times over.
inline constexpr qsizetype MaxTableCells = 28'750;
// The fonts its font families and sizes make (RichTextSize::Fonts).
inline constexpr qsizetype MaxFonts = 256;

// Measures the page texts of one printout, each before it is read.
class Tally
{
public:
    // Raises EReportTooLarge saying which bound the text is beyond, alone or
    // with the texts measured before it.
    void Add(QStringView html);

private:
    qsizetype m_elements = 0;
    qsizetype m_cells = 0;
    qsizetype m_characters = 0;
    qsizetype m_tables = 0;
    qsizetype m_pictures = 0;
};

} // namespace PageTextBounds
