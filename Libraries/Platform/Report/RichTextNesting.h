#pragma once

#include <QStringView>

// How deep the elements of a rich text nest in the tree that Qt's rich-text
// reader (QTextDocument::setHtml) builds of it. That reader takes time with
// the square of the depth, a minute at 30,000 levels, so a text that comes
// from outside the program is measured before it is read.
namespace RichTextNesting {

// Whether the elements nest deeper than XmlNesting::MaxDepth as the reader
// nests them. The text is read as the reader reads it: a tag's name is all
// up to a space, "=", "/>", "<" or ">", or quoted, and the reader closes
// some elements by itself (a paragraph the one it is in, a cell the cell
// before it). Where the count cannot know the reader's choice (a style
// sheet may make an element a block, a name may hold an entity), it keeps
// the element open until it is sure the reader closed it: the count is
// never below the reader's depth.
bool TooDeep(QStringView html);

} // namespace RichTextNesting
