#pragma once

#include <QStringView>

// How the elements of a rich text nest in the tree that Qt's rich-text
// reader (QTextDocument::setHtml) builds of it, and what its tables make.
// That reader takes time with the square of the depth, a minute at 30,000
// levels; its layout lays out a table's cells once for their widths and once
// in them, and so a table inside another twice as often as that one; it
// builds a cell for every place of a table's grid, spans or not. A text
// that comes from outside the program is measured before it is read.
namespace RichTextNesting {

struct Shape
{
    // Deeper than XmlNesting::MaxDepth; what follows is not measured.
    bool TooDeep = false;
    // Tables within tables: the deepest, and all tables.
    int TableDepth = 0;
    qsizetype Tables = 0;
    // The cells of every table's grid, each counted as often as the layout
    // lays it out, and of the largest table's.
    qsizetype TableCells = 0;
    qsizetype LargestTableCells = 0;
    // The text's characters and elements, each counted as often as the
    // layout lays it out.
    qsizetype LaidOutCharacters = 0;
    qsizetype LaidOutElements = 0;
};

// The text is read as the reader reads it: a tag's name is all up to a
// space, "=", "/>", "<" or ">", or quoted, and the reader closes some
// elements by itself (a paragraph the one it is in, a cell the cell before
// it). Where the count cannot know the reader's choice (a style sheet may
// make an element a block, a name may hold an entity), it keeps the element
// open until it is sure the reader closed it, and counts the cells of the
// tables the reader may build: no count is below the reader's.
Shape Of(QStringView html);

} // namespace RichTextNesting
