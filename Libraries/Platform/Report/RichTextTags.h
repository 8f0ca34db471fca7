#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The tags of a rich text as Qt's rich-text reader (QTextDocument::setHtml)
// reads them, so that a text from outside the program can be measured
// before that reader builds anything of it.
namespace RichTextTags {

// A name or an attribute's key or value as the reader reads it, entities
// not decoded.
struct Word
{
    QString Text;
    // False when the reader decodes an entity in it: the name it sees is
    // not known here.
    bool Known = true;
};

// An attribute of a tag: its key in lower case, its value as written.
struct Attribute
{
    Word Key;
    Word Value;
};

struct Tag
{
    enum class Kind {
        Opening,
        Closing,
        // A comment or a declaration ("<!...>"): nothing of the reader's.
        Other,
    };
    Kind TagKind = Kind::Other;
    Word Name;
    // A style attribute (or one whose key is not known) may make the
    // element a block, or hide it.
    bool Styled = false;
    // An opening tag that closes itself ("<b/>").
    bool Closed = false;
    QList<Attribute> Attributes;
    // Where the tag starts ("<") and where the text after it starts.
    qsizetype Start = 0;
    qsizetype End = 0;
};

class Reader
{
public:
    explicit Reader(QStringView text) : m_text(text) {}

    // The next tag; false at the end of the text. The text between two
    // tags is the reader's text.
    bool Next(Tag &tag);

private:
    void read(Tag &tag);
    void readAttributes(Tag &tag);
    Word word(bool lowerCase = true);
    bool endsWord(QChar c) const;
    bool at(QChar c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }
    void eatSpace();
    void skipPast(QChar c);

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace RichTextTags
