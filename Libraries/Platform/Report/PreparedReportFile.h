#pragma once

#include <QString>

#include <memory>

class PreparedReport;

// A prepared report kept in a file of the report layer's own (XML: the page,
// the laid out body, each page's header and footer, the outline, the sheet,
// pictures within), so that it can be shown, printed and exported again
// without its data. Both raise EReportError saying why; a file whose pages
// are beyond PageTextBounds, or more than PreparedReport::MostPages, is
// refused.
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

void Save(const PreparedReport &report, const QString &fileName);
std::unique_ptr<PreparedReport> Load(const QString &fileName);

} // namespace PreparedReportFile
