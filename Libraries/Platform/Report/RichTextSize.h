#pragma once

#include <QStringView>

// How much Qt's rich-text reader (QTextDocument::setHtml) builds of a text
// and its layout lays out, counted before the text is read. The reader
// takes time and memory with the elements, the cells of its tables and the
// characters of its text, and matches every rule of the text's style sheets
// against every element; the layout breaks a run of text without a space
// in time growing with the square of the run's length, and a block of text
// (a paragraph, a cell) in time growing faster than its length.
namespace RichTextSize {

struct Measure
{
    // Opening tags: each an element of the reader's tree.
    qsizetype Elements = 0;
    // Opening tags that may open a cell of a table.
    qsizetype Cells = 0;
    // Characters of text outside tags, entities as written.
    qsizetype Characters = 0;
    // The longest block's characters: over tags that may not end a block.
    qsizetype LongestBlock = 0;
    // The longest run of text characters without a space between them,
    // over tags that may not break a line.
    qsizetype LongestRun = 0;
    // Selectors of the text's style sheets ("{" and "," in them, and each
    // entity, which may stand for either).
    qsizetype StyleSelectors = 0;
};

// The text is read as the reader reads it; where a count cannot know the
// reader's choice (a tag's name holding an entity, a style sheet that may
// make an element inline) it takes the larger one.
Measure Of(QStringView html);

} // namespace RichTextSize
