#pragma once

#include <QString>

#include <memory>

class PreparedReport;

// A prepared report kept in a file of the report layer's own (XML: the page,
// the laid out body, each page's header and footer, the outline, the sheet,
// pictures within), so that it can be shown, printed and exported again
// without its data. Both raise EReportError saying why.
namespace PreparedReportFile {

inline const QString Extension = QStringLiteral("fpw");

// The largest file, in bytes: that of a printout twice as long as one of
// 10,000 positions (25.6 MB, its body 7.9 million characters), as the page
// text's bound allows, with room to spare.
inline constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
// The most elements the file may hold: a printout of
// 10,000 positions has 263,000 (its sheet's values most of them), one
// twice as long as the page text allows twice that. A file of that size
// could hold 9 million, and what is read of each is kept.
inline constexpr qsizetype MaxFileElements = 1'000'000;

// The longest rich text a page of the file may hold (its body, a header or
// a footer), in characters: twice a printout of 10,000 positions.
inline constexpr qsizetype MaxPageTextLength = 16'000'000;

// What the rich text of a page may hold, from a printout of 10,000
// positions on the shipped template (300,075 elements, 90,032 cells of
// tables, 2,327,728 characters of text, no block longer than 95 characters
// nor a run of text longer than 14 without a space) with room to spare. The
// rich-text reader takes time and memory with each, so that no page these
// allow takes longer to open than that printout.
inline constexpr qsizetype MaxPageElements = 375'000;
inline constexpr qsizetype MaxPageCells = 112'500;
inline constexpr qsizetype MaxPageCharacters = 4'000'000;
// The layout takes time growing faster than the length of a block (a
// paragraph, a cell) and with the square of a run's; blocks and runs of
// these lengths take it no longer than words in short paragraphs.
inline constexpr qsizetype MaxBlockLength = 10'000;
inline constexpr qsizetype MaxUnbrokenRun = 1'000;

void Save(const PreparedReport &report, const QString &fileName);
std::unique_ptr<PreparedReport> Load(const QString &fileName);

} // namespace PreparedReportFile
