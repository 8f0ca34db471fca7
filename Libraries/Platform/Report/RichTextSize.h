#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

// How much Qt's rich-text reader (QTextDocument::setHtml) builds of a text
// and its layout lays out, counted before the text is read. The reader
// takes time and memory with the elements, the cells of its tables and the
// characters of its text, and matches every rule of the text's style sheets
// against every element; the layout breaks a run of text without a space
// in time growing with the square of the run's length, a block of text (a
// paragraph, a cell) in time growing faster than its length and with the
// square of its pictures, and every font a text names is looked for among
// the system's fonts.
namespace RichTextSize {

// The fonts a text names: its font families and sizes, each value as
// written (the same value written otherwise counts as another).
struct Fonts
{
    QSet<QString> Families;
    QSet<QString> Sizes;

    void Add(const Fonts &other);
    // The fonts the families and sizes make, with the document's own.
    qsizetype Count() const { return (Families.size() + 1) * (Sizes.size() + 1); }
};

// The fonts the declarations of a style sheet or a style attribute name.
// A property whose name holds an escape may be any, and names both.
Fonts FontsDeclaredIn(QStringView css);

struct Measure
{
    // Opening tags: each an element of the reader's tree.
    qsizetype Elements = 0;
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
    // Pictures (opening tags that may be one), of the text and of the block
    // that has the most, over tags that may not end a block.
    qsizetype Pictures = 0;
    qsizetype MostPicturesInABlock = 0;
    Fonts NamedFonts;
};

// The text is read as the reader reads it; where a count cannot know the
// reader's choice (a tag's name holding an entity, a style sheet that may
// make an element inline) it takes the larger one.
Measure Of(QStringView html);

} // namespace RichTextSize
