#include "Report/RichTextSize.h"

#include "Report/RichTextTags.h"

#include <QSet>
#include <QString>

#include <algorithm>

namespace RichTextSize {

namespace {

using RichTextTags::Tag;

// Elements that break a line wherever they open or close, whatever a
// style sheet says: the reader builds tables of their names.
bool breaksAlways(const QString &name)
{
    return name == QLatin1String("td") || name == QLatin1String("th") || name == QLatin1String("tr")
        || name == QLatin1String("table");
}

// Elements that break a line unless a style sheet makes them inline.
bool breaksUnstyled(const QString &name)
{
    static const QSet<QString> blocks = {
        QStringLiteral("blockquote"), QStringLiteral("body"), QStringLiteral("br"), QStringLiteral("center"),
        QStringLiteral("dd"),         QStringLiteral("div"),  QStringLiteral("dl"), QStringLiteral("dt"),
        QStringLiteral("h1"),         QStringLiteral("h2"),   QStringLiteral("h3"), QStringLiteral("h4"),
        QStringLiteral("h5"),         QStringLiteral("h6"),   QStringLiteral("hr"), QStringLiteral("html"),
        QStringLiteral("li"),         QStringLiteral("ol"),   QStringLiteral("p"),  QStringLiteral("pre"),
        QStringLiteral("ul"),
    };
    return blocks.contains(name);
}

// A space of the text's: the layout may break a line there. Other
// characters where it may (a hyphen) are counted in the run.
bool isBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

class Counter
{
public:
    void Text(QStringView text)
    {
        m_measure.Characters += text.size();
        for (const QChar c : text) {
            if (isBreak(c)) {
                m_sureRun = 0;
                m_styledRun = 0;
                continue;
            }
            m_longestSure = std::max(m_longestSure, ++m_sureRun);
            m_longestStyled = std::max(m_longestStyled, ++m_styledRun);
            if (m_inStyleSheet && (c == u'{' || c == u',' || c == u'&'))
                ++m_measure.StyleSelectors;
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
        if (opening && (styleSheet || name == QLatin1String("link")))
            m_styleSheets = true;
        if (tag.Name.Known && breaksAlways(name)) {
            m_sureRun = 0;
            m_styledRun = 0;
        } else if (tag.Name.Known && !tag.Styled && breaksUnstyled(name)) {
            m_sureRun = 0;
        }
    }

    Measure Result()
    {
        // A style sheet anywhere may make any element inline.
        m_measure.LongestRun = m_styleSheets ? m_longestStyled : m_longestSure;
        return m_measure;
    }

private:
    Measure m_measure;
    bool m_inStyleSheet = false;
    bool m_styleSheets = false;
    // The run as it is without style sheets, and as they may make it.
    qsizetype m_sureRun = 0;
    qsizetype m_styledRun = 0;
    qsizetype m_longestSure = 0;
    qsizetype m_longestStyled = 0;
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
