#include "Report/RichTextSize.h"

#include "Report/RichTextTags.h"

#include <algorithm>

namespace RichTextSize {

void Fonts::Add(const Fonts &other)
{
    Families.unite(other.Families);
    Sizes.unite(other.Sizes);
}

Fonts FontsDeclaredIn(QStringView css)
{
    // A comment is a space.
    QString declarations = css.toString();
    for (qsizetype start = declarations.indexOf(QLatin1String("/*")); start >= 0;
         start = declarations.indexOf(QLatin1String("/*"), start + 1)) {
        const qsizetype end = declarations.indexOf(QLatin1String("*/"), start + 2);
        declarations.replace(start, end < 0 ? declarations.size() - start : end + 2 - start, QLatin1Char(' '));
    }
    Fonts fonts;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= declarations.size(); ++end) {
        if (end < declarations.size() && declarations[end] != u';' && declarations[end] != u'{' && declarations[end] != u'}')
            continue;
        const QStringView declaration = QStringView(declarations).sliced(start, end - start);
        start = end + 1;
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString property = declaration.first(colon).trimmed().toString().toLower();
        const QString value = declaration.sliced(colon + 1).toString().simplified();
        const bool anyProperty = property.contains(u'\\');
        if (anyProperty || property == QLatin1String("font") || property == QLatin1String("font-family"))
            fonts.Families.insert(value);
        if (anyProperty || property == QLatin1String("font") || property == QLatin1String("font-size"))
            fonts.Sizes.insert(value);
    }
    return fonts;
}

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

// The fonts an opening tag's attributes name: a style's, a font's face and
// size; an attribute whose key or style the reader decodes may name any.
Fonts fontsOfAttributes(const Tag &tag)
{
    Fonts fonts;
    const bool font = !tag.Name.Known || tag.Name.Text == QLatin1String("font");
    for (const RichTextTags::Attribute &attribute : tag.Attributes) {
        const QString &key = attribute.Key.Text;
        const QString &value = attribute.Value.Text;
        if (!attribute.Key.Known || (key == QLatin1String("style") && !attribute.Value.Known)) {
            fonts.Families.insert(value);
            fonts.Sizes.insert(value);
        } else if (key == QLatin1String("style")) {
            fonts.Add(FontsDeclaredIn(value));
        } else if (font && key == QLatin1String("face")) {
            fonts.Families.insert(value);
        } else if (font && key == QLatin1String("size")) {
            fonts.Sizes.insert(value);
        }
    }
    return fonts;
}

class Counter
{
public:
    void Text(QStringView text)
    {
        m_measure.Characters += text.size();
        if (m_inStyleSheet) {
            for (const QChar c : text)
                m_measure.StyleSelectors += c == u'{' || c == u',' || c == u'&';
            m_measure.NamedFonts.Add(FontsDeclaredIn(text));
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
            m_measure.NamedFonts.Add(fontsOfAttributes(tag));
            if (!tag.Name.Known || name == QLatin1String("img")) {
                ++m_measure.Pictures;
                m_blockPictures.Add(1);
            }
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
            m_blockPictures.End();
            m_run.End();
        } else if (!tag.Styled && endsBlockUnstyled(name)) {
            m_block.EndUnstyled();
            m_blockPictures.EndUnstyled();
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
        m_measure.MostPicturesInABlock = m_blockPictures.Longest(m_styleSheets);
        return m_measure;
    }

private:
    Measure m_measure;
    bool m_inStyleSheet = false;
    bool m_styleSheetNamed = false;
    bool m_styleSheets = false;
    Stretch m_block;
    Stretch m_blockPictures;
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
