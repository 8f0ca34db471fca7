#include "Report/RichTextNesting.h"

#include "Report/RichTextTags.h"
#include "Rtl/XmlNesting.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <vector>

namespace RichTextNesting {

namespace {

// What the reader does with an element: where it may stand, whether it
// opens at all.
enum class ElementKind {
    Other,
    Void,
    Paragraph,
    ListItem,
    Table,
    TableSection,
    Row,
    DataCell,
    HeaderCell,
    Caption,
    DefinitionList,
    Term,
    Definition,
    Body,
    Head,
    StyleSheet,
};

// How the reader displays an element unless a style sheet says otherwise.
// Tables and their rows are no blocks to it.
enum class ElementDisplay { NotBlock, Block, Hidden };

struct Element
{
    ElementKind Kind = ElementKind::Other;
    ElementDisplay Display = ElementDisplay::NotBlock;
};

// The reader's elements that are not inline ones of no special kind; any
// other name is such an element to it.
Element elementNamed(const QString &name)
{
    static const QHash<QString, Element> elements = {
        {QStringLiteral("blockquote"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("body"), {ElementKind::Body, ElementDisplay::Block}},
        {QStringLiteral("br"), {ElementKind::Void, ElementDisplay::NotBlock}},
        {QStringLiteral("caption"), {ElementKind::Caption, ElementDisplay::Block}},
        {QStringLiteral("center"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("dd"), {ElementKind::Definition, ElementDisplay::Block}},
        {QStringLiteral("div"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("dl"), {ElementKind::DefinitionList, ElementDisplay::Block}},
        {QStringLiteral("dt"), {ElementKind::Term, ElementDisplay::Block}},
        {QStringLiteral("h1"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("h2"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("h3"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("h4"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("h5"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("h6"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("head"), {ElementKind::Head, ElementDisplay::Hidden}},
        {QStringLiteral("hr"), {ElementKind::Void, ElementDisplay::Block}},
        {QStringLiteral("img"), {ElementKind::Void, ElementDisplay::NotBlock}},
        {QStringLiteral("li"), {ElementKind::ListItem, ElementDisplay::Block}},
        {QStringLiteral("link"), {ElementKind::StyleSheet, ElementDisplay::Hidden}},
        {QStringLiteral("meta"), {ElementKind::Void, ElementDisplay::Hidden}},
        {QStringLiteral("ol"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("p"), {ElementKind::Paragraph, ElementDisplay::Block}},
        {QStringLiteral("pre"), {ElementKind::Other, ElementDisplay::Block}},
        {QStringLiteral("qt"), {ElementKind::Body, ElementDisplay::Block}},
        {QStringLiteral("script"), {ElementKind::Other, ElementDisplay::Hidden}},
        {QStringLiteral("style"), {ElementKind::StyleSheet, ElementDisplay::Hidden}},
        {QStringLiteral("table"), {ElementKind::Table, ElementDisplay::NotBlock}},
        {QStringLiteral("tbody"), {ElementKind::TableSection, ElementDisplay::NotBlock}},
        {QStringLiteral("td"), {ElementKind::DataCell, ElementDisplay::Block}},
        {QStringLiteral("tfoot"), {ElementKind::TableSection, ElementDisplay::NotBlock}},
        {QStringLiteral("th"), {ElementKind::HeaderCell, ElementDisplay::Block}},
        {QStringLiteral("thead"), {ElementKind::TableSection, ElementDisplay::NotBlock}},
        {QStringLiteral("title"), {ElementKind::Other, ElementDisplay::Hidden}},
        {QStringLiteral("tr"), {ElementKind::Row, ElementDisplay::NotBlock}},
        {QStringLiteral("ul"), {ElementKind::Other, ElementDisplay::Block}},
    };
    return elements.value(name);
}

// Whether the reader puts an element of the kind only in certain parents.
bool hasParentKinds(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Definition:
    case ElementKind::Term:
    case ElementKind::Row:
    case ElementKind::DataCell:
    case ElementKind::HeaderCell:
    case ElementKind::TableSection:
    case ElementKind::Caption:
    case ElementKind::Body:
        return true;
    default:
        return false;
    }
}

// Whether the reader lets an element of the kind stand in one of the
// parent's kind; an element it may not is put in the nearest one it may.
bool allowedIn(ElementKind kind, ElementKind parent)
{
    switch (kind) {
    case ElementKind::Definition:
        return parent == ElementKind::Term || parent == ElementKind::DefinitionList;
    case ElementKind::Term:
        return parent == ElementKind::DefinitionList;
    case ElementKind::Row:
        return parent == ElementKind::Table || parent == ElementKind::TableSection;
    case ElementKind::DataCell:
    case ElementKind::HeaderCell:
        return parent == ElementKind::Row;
    case ElementKind::TableSection:
    case ElementKind::Caption:
        return parent == ElementKind::Table;
    case ElementKind::Body:
        return parent != ElementKind::Head;
    default:
        return true;
    }
}

using RichTextTags::Word;

// An element the reader may have open.
struct Open
{
    Word Name;
    ElementKind Kind;
    bool Block;       // certainly a block for the reader
    bool NotBlock;    // certainly no block for the reader
    bool MayBeHidden; // it or an element around it may be hidden
    bool Sure;        // certainly open in the reader's tree
};

// The elements the reader has open, or may have: every one it has open is
// here, in its order, so that the count is never below its depth.
class OpenElements
{
public:
    bool TooDeep() const { return m_open.size() > size_t(XmlNesting::MaxDepth); }

    void Opening(const RichTextTags::Tag &tag)
    {
        if (!tag.Name.Known) {
            // It may be any element: one that closes any open one by
            // itself, a cell that the reader puts in a table and a row of
            // its own, a style sheet.
            m_styleSheets = true;
            forget(0);
            putIn(QStringLiteral("table"), ElementKind::Table, false);
            putIn(QStringLiteral("tr"), ElementKind::Row, false);
            if (!tag.Closed)
                m_open.push_back({tag.Name, ElementKind::Other, false, false, true, false});
            return;
        }
        // The reader never puts anything into an element without a name.
        if (tag.Name.Text.isEmpty())
            return;
        const Element element = elementNamed(tag.Name.Text);
        if (element.Kind == ElementKind::StyleSheet)
            m_styleSheets = true;
        placeAmongTheOpen(element.Kind);
        if (element.Kind == ElementKind::Void || tag.Closed)
            return;
        const bool displayKnown = !tag.Styled && !m_styleSheets;
        const bool mayBeHidden = element.Display == ElementDisplay::Hidden || (!m_open.empty() && m_open.back().MayBeHidden);
        m_open.push_back({tag.Name, element.Kind, displayKnown && element.Display == ElementDisplay::Block && !mayBeHidden,
                          displayKnown && element.Display != ElementDisplay::Block, mayBeHidden, true});
    }

    // The reader closes the nearest open element of the name, and all
    // inside it; a name it finds none of changes nothing.
    void Closing(const Word &name)
    {
        // Only text has no name.
        if (name.Text.isEmpty())
            return;
        if (!name.Known) {
            forget(0);
            return;
        }
        const auto mayBe = [&](const Open &open) { return !open.Name.Known || open.Name.Text == name.Text; };
        const auto is = [&](const Open &open) { return open.Name.Known && open.Sure && open.Name.Text == name.Text; };
        const qsizetype nearest = lastIndex(mayBe);
        if (nearest < 0)
            return;
        const qsizetype sure = lastIndex(is, nearest + 1);
        if (sure == nearest) {
            m_open.resize(nearest);
        } else if (sure >= 0) {
            // The reader closed one between these two.
            m_open.resize(nearest);
            forget(sure);
        } else {
            // The reader closed one of them, or none.
            forget(firstIndex(mayBe));
        }
    }

private:
    // The reader closes what stands between an element and the parent it
    // puts the element in; it puts a missing table or row around a cell.
    void placeAmongTheOpen(ElementKind kind)
    {
        switch (kind) {
        case ElementKind::Paragraph:
            closeForParagraph();
            break;
        case ElementKind::ListItem:
            closeForListItem();
            break;
        case ElementKind::DataCell:
            if (!any(ElementKind::Row, true)) {
                putIn(QStringLiteral("table"), ElementKind::Table, !any(ElementKind::Row, false));
                putIn(QStringLiteral("tr"), ElementKind::Row, !any(ElementKind::Row, false));
            }
            break;
        case ElementKind::Row:
            if (!any(ElementKind::Table, true))
                putIn(QStringLiteral("table"), ElementKind::Table, !any(ElementKind::Table, false));
            break;
        default:
            break;
        }
        if (hasParentKinds(kind))
            closeUpToAllowedParent(kind);
    }

    // A paragraph closes the paragraph it is in and the inline elements
    // between them; a style sheet may make any of those a block, which
    // stops it.
    void closeForParagraph()
    {
        if (!m_open.empty() && m_open.back().Kind == ElementKind::Paragraph && m_open.back().Sure) {
            const bool block = m_open.back().Block;
            m_open.pop_back();
            if (block)
                return;
        }
        // Whether the reader certainly passes all elements so far.
        bool passes = true;
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
            const Open &open = m_open[size_t(i)];
            // The reader stops at the first block it has open.
            const bool stops = open.Sure && open.Block;
            if (open.Kind == ElementKind::Paragraph) {
                if (passes && stops) {
                    m_open.resize(size_t(i));
                    return;
                }
                forget(i);
            }
            if (stops)
                return;
            passes = passes && open.NotBlock;
        }
    }

    // A list item closes the list item it stands in directly.
    void closeForListItem()
    {
        if (m_open.empty())
            return;
        if (m_open.back().Sure) {
            if (m_open.back().Kind == ElementKind::ListItem)
                m_open.pop_back();
            return;
        }
        // The reader's innermost open element is one of those from the
        // last sure one on.
        const qsizetype from = std::max<qsizetype>(0, lastIndex([](const Open &open) { return open.Sure; }));
        for (qsizetype i = from; i < qsizetype(m_open.size()); ++i) {
            if (m_open[size_t(i)].Kind == ElementKind::ListItem) {
                forget(i);
                return;
            }
        }
    }

    void closeUpToAllowedParent(ElementKind kind)
    {
        const auto mayTake = [kind](const Open &open) { return !open.Name.Known || allowedIn(kind, open.Kind); };
        const qsizetype parent = lastIndex(mayTake);
        m_open.resize(size_t(parent + 1));
        if (parent < 0 || (m_open.back().Name.Known && m_open.back().Sure))
            return;
        // The reader may have put it lower down, closing more.
        const qsizetype sure = lastIndex([&](const Open &open) { return open.Name.Known && open.Sure && mayTake(open); }, parent);
        forget(sure + 1);
    }

    void putIn(const QString &name, ElementKind kind, bool sure)
    {
        m_open.push_back({{name, true}, kind, false, true, !m_open.empty() && m_open.back().MayBeHidden, sure});
    }

    bool any(ElementKind kind, bool sure) const
    {
        return std::any_of(m_open.cbegin(), m_open.cend(),
                           [&](const Open &open) { return open.Kind == kind && (open.Sure || !sure); });
    }

    // The elements from the index on may be closed in the reader's tree.
    void forget(qsizetype from)
    {
        for (size_t i = size_t(std::max<qsizetype>(from, 0)); i < m_open.size(); ++i)
            m_open[i].Sure = false;
    }

    template<typename Test>
    qsizetype lastIndex(Test test, qsizetype before = -1) const
    {
        for (qsizetype i = (before < 0 ? qsizetype(m_open.size()) : before) - 1; i >= 0; --i) {
            if (test(m_open[size_t(i)]))
                return i;
        }
        return -1;
    }

    template<typename Test>
    qsizetype firstIndex(Test test) const
    {
        const auto found = std::find_if(m_open.cbegin(), m_open.cend(), test);
        return found == m_open.cend() ? -1 : qsizetype(found - m_open.cbegin());
    }

    std::vector<Open> m_open;
    bool m_styleSheets = false;
};

// The part of a text that the reader reads: a fragment marked in it, as
// the clipboard marks one, alone.
QStringView readPart(QStringView html)
{
    const qsizetype start = html.indexOf(u"<!--StartFragment-->");
    if (start < 0)
        return html;
    const qsizetype end = html.indexOf(u"<!--EndFragment-->");
    return start < end ? html.sliced(start, end - start) : html.sliced(start);
}

} // namespace

bool TooDeep(QStringView html)
{
    RichTextTags::Reader tags(readPart(html));
    OpenElements open;
    for (RichTextTags::Tag tag; tags.Next(tag);) {
        if (tag.TagKind == RichTextTags::Tag::Kind::Opening)
            open.Opening(tag);
        else if (tag.TagKind == RichTextTags::Tag::Kind::Closing)
            open.Closing(tag.Name);
        if (open.TooDeep())
            return true;
    }
    return false;
}

} // namespace RichTextNesting
