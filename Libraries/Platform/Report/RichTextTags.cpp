/*
 * Splits a text into tags one at a time. Next finds the next "<" and read sorts what follows into
 * a comment or declaration, a closing tag or an opening tag. readAttributes and word then consume
 * the tag's parts. All of them move the one shared position m_pos forward, so the following Next
 * searches from just after the tag. A tag left unfinished runs to the end of the text.
 */
#include "Report/RichTextTags.h"

#include <algorithm>

namespace RichTextTags {

bool Reader::Next(Tag &tag)
{
    const qsizetype start = m_text.indexOf(u'<', m_pos);
    if (start < 0) {
        m_pos = m_text.size();
        return false;
    }
    m_pos = start + 1;
    tag = Tag();
    tag.Start = start;
    read(tag);
    // When no '>' is left, read's last step puts m_pos one past the text, so End is clamped to the
    // text's size.
    tag.End = std::min(m_pos, m_text.size());
    return true;
}

void Reader::read(Tag &tag)
{
    eatSpace();
    if (at(u'!')) {
        ++m_pos;
        // "<!--" jumps past the next "-->", or to the end of the text when there is none; any
        // other "<!" ends at the next '>'.
        if (at(u'-') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'-') {
            const qsizetype end = m_text.indexOf(u"-->", m_pos + 2);
            m_pos = end < 0 ? m_text.size() : end + 3;
        } else {
            skipPast(u'>');
        }
        return;
    }
    if (at(u'/')) {
        ++m_pos;
        tag.TagKind = Tag::Kind::Closing;
        tag.Name = word();
        tag.Name.Text = tag.Name.Text.trimmed();
        skipPast(u'>');
        return;
    }
    tag.TagKind = Tag::Kind::Opening;
    tag.Name = word();
    if (m_pos < m_text.size() && m_text[m_pos].isSpace())
        readAttributes(tag);
    for (; m_pos < m_text.size() && m_text[m_pos] != u'>'; ++m_pos)
        tag.Closed = tag.Closed || m_text[m_pos] == u'/';
    ++m_pos;
}

// An attribute without a value has the value "1".
void Reader::readAttributes(Tag &tag)
{
    while (m_pos < m_text.size()) {
        eatSpace();
        if (at(u'>') || at(u'/'))
            break;
        Attribute attribute{word(), {QStringLiteral("1"), true}};
        // A word starting at '=' or '<' is empty, so the attributes end there instead of looping
        // at one position.
        if (attribute.Key.Text.isEmpty())
            break;
        // Such an attribute may set the element's display.
        tag.Styled = tag.Styled || !attribute.Key.Known || attribute.Key.Text == QLatin1String("style");
        eatSpace();
        if (at(u'=')) {
            ++m_pos;
            eatSpace();
            attribute.Value = word(false);
        }
        tag.Attributes.append(std::move(attribute));
    }
}

// One word, quoted or up to what ends it; in lower case when asked for,
// unless it holds an entity the reader decodes.
Word Reader::word(bool lowerCase)
{
    Word result;
    const qsizetype start = m_pos;
    if (at(u'"')) {
        const qsizetype end = m_text.indexOf(u'"', ++m_pos);
        m_pos = end < 0 ? m_text.size() : end + 1;
        // With no closing quote the word takes the rest of the text, since m_pos is then the
        // text's size.
        result.Text = m_text.sliced(start + 1, (end < 0 ? m_pos : end) - start - 1).toString();
    } else if (at(u'\'')) {
        // A quote after a backslash does not end it.
        for (++m_pos; m_pos < m_text.size(); ++m_pos) {
            if (m_text[m_pos] == u'\'' && m_text[m_pos - 1] != u'\\')
                break;
        }
        result.Text = m_text.sliced(start + 1, m_pos - start - 1).toString();
        if (lowerCase)
            result.Text = result.Text.toLower();
        m_pos = std::min(m_pos + 1, m_text.size());
        return result;
    } else {
        // Unquoted, a '/' ends the word only before '>', so "a/b" stays one word while "b/>" ends
        // at the '/'.
        while (m_pos < m_text.size() && !endsWord(m_text[m_pos]))
            ++m_pos;
        result.Text = m_text.sliced(start, m_pos - start).toString();
    }
    // An '&' may begin an entity that the reader decodes into other letters, so such a word is
    // marked not known and is not lower-cased.
    result.Known = !result.Text.contains(u'&');
    if (result.Known && lowerCase)
        result.Text = result.Text.toLower();
    return result;
}

bool Reader::endsWord(QChar c) const
{
    return c == u'>' || c == u'<' || c == u'=' || c.isSpace()
        || (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'>');
}

void Reader::eatSpace()
{
    // U+2029 counts as a space for isSpace but is not skipped here. Because it also ends a word,
    // the next word read at it is empty.
    while (m_pos < m_text.size() && m_text[m_pos].isSpace() && m_text[m_pos] != QChar::ParagraphSeparator)
        ++m_pos;
}

void Reader::skipPast(QChar c)
{
    const qsizetype end = m_text.indexOf(c, m_pos);
    m_pos = end < 0 ? m_text.size() : end + 1;
}

} // namespace RichTextTags
