#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Titles on several levels: a caption "Obowiązuje|od" is the upper title
// "Obowiązuje" over the lower one "od"; neighbouring columns whose captions
// begin with the same upper titles share one cell for them. The last part of
// a caption reaches down to the lowest level.
class TDBGridEhTitleLayout
{
public:
    // One cell of a title: the columns it spans (positions in the list
    // given), the levels it covers (0 at the top) and its text.
    struct TCell
    {
        int FirstColumn = 0;
        int LastColumn = 0;
        int TopLevel = 0;
        int BottomLevel = 0;
        QString Text;

        friend bool operator==(const TCell &, const TCell &) = default;
    };

    // The captions of the columns as they stand side by side; with
    // multiTitle off every caption is one level.
    TDBGridEhTitleLayout(const QStringList &captions, bool multiTitle);

    int Levels() const { return m_levels; }
    int ColumnCount() const { return int(m_parts.size()); }
    // The cells of one column from the top down.
    QList<TCell> ColumnCells(int column) const;

private:
    bool SharesUpperParts(int a, int b, int level) const;

    QList<QStringList> m_parts;
    int m_levels = 1;
};
