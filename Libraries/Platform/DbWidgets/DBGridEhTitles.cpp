/*
 * Splits captions at "|" into parts, one per level, and works out the header cells a column draws.
 * For an upper part, the cell spans the neighbouring columns whose captions agree down to that
 * level. A column's last part gets its own cell, which reaches from its level to the lowest one.
 * The number of levels is the largest part count among the captions, and 1 when there are no
 * captions.
 */
#include "DbWidgets/DBGridEhTitles.h"

#include <algorithm>

TDBGridEhTitleLayout::TDBGridEhTitleLayout(const QStringList &captions, bool multiTitle)
{
    for (const QString &caption : captions) {
        // With multiTitle off, a caption stays one part even when it contains "|".
        m_parts.append(multiTitle ? caption.split(QLatin1Char('|')) : QStringList{caption});
        m_levels = std::max(m_levels, int(m_parts.last().size()));
    }
}

// Whether two columns have the same captions down to the level, and each
// has a part below it (the upper title of both).
bool TDBGridEhTitleLayout::SharesUpperParts(int a, int b, int level) const
{
    const QStringList &partsA = m_parts.at(a);
    const QStringList &partsB = m_parts.at(b);
    // A column's last part never merges: for captions "A|b" and "A|c", level 0 is below both last
    // parts and "A" matches, so they share; level 1 is their last part and gives false.
    if (level >= partsA.size() - 1 || level >= partsB.size() - 1)
        return false;
    for (int upper = 0; upper <= level; ++upper) {
        if (partsA.at(upper) != partsB.at(upper))
            return false;
    }
    return true;
}

QList<TDBGridEhTitleLayout::TCell> TDBGridEhTitleLayout::ColumnCells(int column) const
{
    QList<TCell> cells;
    const QStringList &parts = m_parts.at(column);
    const int lastPart = int(parts.size()) - 1;
    for (int level = 0; level < lastPart; ++level) {
        int first = column;
        // Because sharing needs all parts down to the level to be equal, the columns that share
        // form one unbroken run, found by widening left and right from the column.
        while (first > 0 && SharesUpperParts(first - 1, column, level))
            --first;
        int last = column;
        while (last + 1 < ColumnCount() && SharesUpperParts(last + 1, column, level))
            ++last;
        cells.append({first, last, level, level, parts.at(level)});
    }
    // The last part spans down to the bottom level; with two levels, a one-part caption "Id" gets
    // one cell covering levels 0 to 1.
    cells.append({column, column, lastPart, m_levels - 1, parts.at(lastPart)});
    return cells;
}
