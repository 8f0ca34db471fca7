#include "Report/RichTextSize.h"

#include "Report/RichTextTags.h"

#include <QSet>
#include <QString>

#include <algorithm>

namespace RichTextSize {

namespace {

using RichTextTags::Tag;

// Elements that end a block of text wherever they open or close, whatever
// a style sheet says: the reader builds tables of their names.
bool endsBlockAlways(const QString &name)
{
    return name == QLatin1String("td") || name == QLatin1String("th") || name == QLatin1String("tr")
        || name == QLatin1String("table");
}

// Elements that end a block unless a style sheet makes them inline.
bool endsBlockUnstyled(const QString &name)
{
    static const QSet<QString> blocks = {
        QStringLiteral("blockquote"), QStringLiteral("body"), QStringLiteral("center"), QStringLiteral("dd"),
        QStringLiteral("div"),        QStringLiteral("dl"),   QStringLiteral("dt"),     QStringLiteral("h1"),
        QStringLiteral("h2"),         QStringLiteral("h3"),   QStringLiteral("h4"),     QStringLiteral("h5"),
        QStringLiteral("h6"),         QStringLiteral("hr"),   QStringLiteral("html"),   QStringLiteral("li"),
        QStringLiteral("ol"),         QStringLiteral("p"),    QStringLiteral("pre"),    QStringLiteral("ul"),
    };
    return blocks.contains(name);
}

// A space of the text's: the layout may break a line there. Other
// characters where it may (a hyphen) are counted in the run.
bool isBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// A stretch of text characters counted as it is without style sheets, and
// as they may make it (longer, elements made inline).
class Stretch
{
public:
    void Add(qsizetype characters)
    {
        m_sure += characters;
        m_styled += characters;
        m_longestSure = std::max(m_longestSure, m_sure);
        m_longestStyled = std::max(m_longestStyled, m_styled);
    }
    // Ended by something no style sheet changes, or only without them.
    void End() { m_sure = m_styled = 0; }
    void EndUnstyled() { m_sure = 0; }
    qsizetype Longest(bool styleSheets) const { return styleSheets ? m_longestStyled : m_longestSure; }

private:
    qsizetype m_sure = 0;
    qsizetype m_styled = 0;
    qsizetype m_longestSure = 0;
    qsizetype m_longestStyled = 0;
};

class Counter
{
public:
    void Text(QStringView text)
    {
        m_measure.Characters += text.size();
        if (m_inStyleSheet) {
            for (const QChar c : text)
                m_measure.StyleSelectors += c == u'{' || c == u',' || c == u'&';
        }
        // The reader shows no style sheet of its own name.
        if (m_inStyleSheet && m_styleSheetNamed)
            return;
        m_block.Add(text.size());
        for (const QChar c : text) {
            if (isBreak(c))
                m_run.End();
            else
                m_run.Add(1);
        }
    }

    void Element(const Tag &tag)
    {
        if (tag.TagKind == Tag::Kind::Other)
            return;
        const bool opening = tag.TagKind == Tag::Kind::Opening;
        const QString &name = tag.Name.Text;
        if (opening) {
            ++m_measure.Elements;
            if (!tag.Name.Known || name == QLatin1String("td") || name == QLatin1String("th"))
                ++m_measure.Cells;
        }
        // A style sheet is the text of its element up to the next tag.
        const bool styleSheet = !tag.Name.Known || name == QLatin1String("style");
        m_inStyleSheet = opening && styleSheet && !tag.Closed;
        m_styleSheetNamed = tag.Name.Known;
        if (opening && (styleSheet || name == QLatin1String("link")))
            m_styleSheets = true;
        if (!tag.Name.Known)
            return;
        if (endsBlockAlways(name)) {
            m_block.End();
            m_run.End();
        } else if (!tag.Styled && endsBlockUnstyled(name)) {
            m_block.EndUnstyled();
            m_run.EndUnstyled();
        } else if (!tag.Styled && name == QLatin1String("br")) {
            m_run.EndUnstyled();
        }
    }

    Measure Result()
    {
        // A style sheet anywhere may make any element inline.
        m_measure.LongestBlock = m_block.Longest(m_styleSheets);
        m_measure.LongestRun = m_run.Longest(m_styleSheets);
        return m_measure;
    }

private:
    Measure m_measure;
    bool m_inStyleSheet = false;
    bool m_styleSheetNamed = false;
    bool m_styleSheets = false;
    Stretch m_block;
    Stretch m_run;
};

} // namespace

Measure Of(QStringView html)
{
    Counter counter;
    RichTextTags::Reader tags(html);
    qsizetype textStart = 0;
    for (Tag tag; tags.Next(tag);) {
        counter.Text(html.sliced(textStart, tag.Start - textStart));
        counter.Element(tag);
        textStart = tag.End;
    }
    counter.Text(html.sliced(textStart));
    return counter.Result();
}

} // namespace RichTextSize
