#include "Report/RichTextNesting.h"

#include "Report/RichTextTags.h"
#include "Rtl/XmlNesting.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <limits>
#include <queue>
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

// How often the layout lays out what stands in a table inside depth - 1
// others: twice for each around it, once for the widths and once in them.
// Far beyond any depth that is read, the count stays what it is there.
qsizetype layoutsAt(int depth)
{
    return qsizetype(1) << std::clamp(depth - 1, 0, 40);
}

// The product of counts, no larger than a count can be.
qsizetype product(qsizetype a, qsizetype b, qsizetype c)
{
    constexpr double Most = 1e15;
    return qsizetype(std::min(double(a) * double(b) * double(c), Most));
}

// A number attribute of a cell as the reader reads it, the last of the key:
// 1 where it is no number, the unknown value where the reader decodes its
// key or its value.
int cellNumber(const RichTextTags::Tag &tag, const char *key, int unknown)
{
    int number = 1;
    for (const RichTextTags::Attribute &attribute : tag.Attributes) {
        if (!attribute.Key.Known)
            return unknown;
        if (attribute.Key.Text != QLatin1String(key))
            continue;
        if (!attribute.Value.Known)
            return unknown;
        bool ok = false;
        const int value = attribute.Value.Text.toInt(&ok);
        if (ok)
            number = value;
    }
    return number;
}

// The grid of cells the reader builds of a table: its rows times its widest
// row, in columns. A row's columns are those of its cells and of the cells
// of rows above that span it.
class Grid
{
public:
    // The reader's widest span of columns.
    static constexpr int MaxColumnSpan = 20480;

    explicit Grid(int depth) : m_depth(depth) {}

    int Depth() const { return m_depth; }
    // Cells of the grid, each as often as the layout lays it out.
    qsizetype LaidOutCells() const { return product(m_rows, m_columns, layoutsAt(m_depth)); }

    void Row()
    {
        ++m_rows;
        m_rowColumns = 0;
        for (const auto &[end, columns] : m_startingSpans) {
            m_spans.push({end, columns});
            m_spannedColumns += columns;
        }
        m_startingSpans.clear();
        while (!m_spans.empty() && m_spans.top().first < m_rows) {
            m_spannedColumns -= m_spans.top().second;
            m_spans.pop();
        }
    }

    void Cell(const RichTextTags::Tag &tag)
    {
        const qsizetype columns = std::clamp(cellNumber(tag, "colspan", MaxColumnSpan), 1, MaxColumnSpan);
        const int rows = cellNumber(tag, "rowspan", std::numeric_limits<int>::max());
        m_rowColumns += columns;
        m_columns = std::max(m_columns, m_rowColumns + m_spannedColumns);
        // It spans the rows after this one up to its last.
        if (rows > 1)
            m_startingSpans.push_back({m_spansForever ? std::numeric_limits<qsizetype>::max() : m_rows + rows - 1, columns});
    }

    // Takes the rows of another grid as its own: as many cells as the two
    // have, or more. A cell spanning rows then spans all rows after it.
    void Take(const Grid &other)
    {
        m_rows += other.m_rows;
        m_columns = std::max(m_columns, other.m_columns);
        m_depth = std::max(m_depth, other.m_depth);
        m_spannedColumns += other.m_spannedColumns;
        for (const auto &span : other.m_startingSpans)
            m_spannedColumns += span.second;
        m_spansForever = true;
    }

    void Deepen(int depth) { m_depth = std::max(m_depth, depth); }

private:
    using Span = std::pair<qsizetype, qsizetype>; // its last row, its columns
    qsizetype m_rows = 0;
    qsizetype m_columns = 0;
    qsizetype m_rowColumns = 0;
    qsizetype m_spannedColumns = 0;
    int m_depth;
    bool m_spansForever = false;
    std::vector<Span> m_startingSpans;
    std::priority_queue<Span, std::vector<Span>, std::greater<Span>> m_spans;
};

// An element the reader may have open.
struct Open
{
    Word Name;
    ElementKind Kind;
    bool Block;       // certainly a block for the reader
    bool NotBlock;    // certainly no block for the reader
    bool MayBeHidden; // it or an element around it may be hidden
    bool Sure;        // certainly open in the reader's tree
    // The grid of a table (or of a name not known, which may be one), or
    // of the table of a row; -1 for none.
    int GridIndex = -1;
};

// The elements the reader has open, or may have: every one it has open is
// here, in its order, so that the count is never below its depth. Its
// tables are counted in a grid each while the count knows which table the
// reader puts each row and cell in; from the first doubt on, all tables
// open then and later are counted as one grid, which has no fewer cells.
class OpenElements
{
public:
    bool TooDeep() const { return m_open.size() > size_t(XmlNesting::MaxDepth); }

    void Opening(const RichTextTags::Tag &tag)
    {
        if (!tag.Name.Known) {
            // It may be any element: one that closes any open one by
            // itself, a cell that the reader puts in a table and a row of
            // its own, a table, a row, a style sheet.
            m_styleSheets = true;
            forget(0);
            putIn(QStringLiteral("table"), ElementKind::Table, false);
            putIn(QStringLiteral("tr"), ElementKind::Row, false);
            cell(tag);
            if (!tag.Closed)
                push({tag.Name, ElementKind::Other, false, false, true, false, m_doubtedGrid});
            return;
        }
        // The reader never puts anything into an element without a name.
        if (tag.Name.Text.isEmpty())
            return;
        const Element element = elementNamed(tag.Name.Text);
        if (element.Kind == ElementKind::StyleSheet)
            m_styleSheets = true;
        placeAmongTheOpen(element.Kind);
        if (element.Kind == ElementKind::DataCell || element.Kind == ElementKind::HeaderCell)
            cell(tag);
        if (element.Kind == ElementKind::Void)
            return;
        const bool displayKnown = !tag.Styled && !m_styleSheets;
        const bool mayBeHidden = element.Display == ElementDisplay::Hidden || (!m_open.empty() && m_open.back().MayBeHidden);
        const Open open{tag.Name, element.Kind, displayKnown && element.Display == ElementDisplay::Block && !mayBeHidden,
                        displayKnown && element.Display != ElementDisplay::Block, mayBeHidden, true};
        // A table or row closed at once is built all the same.
        if (!tag.Closed || element.Kind == ElementKind::Table || element.Kind == ElementKind::Row)
            push(open);
        if (tag.Closed && (element.Kind == ElementKind::Table || element.Kind == ElementKind::Row))
            truncate(m_open.size() - 1);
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
            truncate(size_t(nearest));
        } else if (sure >= 0) {
            // The reader closed one between these two.
            truncate(size_t(nearest));
            forget(sure);
        } else {
            // The reader closed one of them, or none.
            forget(firstIndex(mayBe));
        }
    }

    void CountText(qsizetype characters) { m_shape.LaidOutCharacters += characters * layoutsAt(m_tables); }

    void CountElement() { m_shape.LaidOutElements += layoutsAt(m_tables); }

    // The shape of what was read, every table counted.
    Shape Result()
    {
        truncate(0);
        if (m_doubt)
            count(m_grids[size_t(m_doubtedGrid)]);
        return m_shape;
    }

    const Shape &SoFar() const { return m_shape; }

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
            truncate(m_open.size() - 1);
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
                    truncate(size_t(i));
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
                truncate(m_open.size() - 1);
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
        truncate(size_t(parent + 1));
        if (parent < 0 || (m_open.back().Name.Known && m_open.back().Sure))
            return;
        // The reader may have put it lower down, closing more.
        const qsizetype sure = lastIndex([&](const Open &open) { return open.Name.Known && open.Sure && mayTake(open); }, parent);
        forget(sure + 1);
    }

    void putIn(const QString &name, ElementKind kind, bool sure)
    {
        if (!sure)
            doubt();
        push({{name, true}, kind, false, true, !m_open.empty() && m_open.back().MayBeHidden, sure});
    }

    bool any(ElementKind kind, bool sure) const
    {
        return std::any_of(m_open.cbegin(), m_open.cend(),
                           [&](const Open &open) { return open.Kind == kind && (open.Sure || !sure); });
    }

    // The elements from the index on may be closed in the reader's tree.
    void forget(qsizetype from)
    {
        for (size_t i = size_t(std::max<qsizetype>(from, 0)); i < m_open.size(); ++i) {
            if (m_open[i].Sure)
                doubt();
            m_open[i].Sure = false;
        }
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

    // An element that may be a table counts as one for the depth.
    static bool mayBeTable(const Open &open) { return open.Kind == ElementKind::Table || !open.Name.Known; }

    void push(Open open)
    {
        if (mayBeTable(open)) {
            ++m_tables;
            ++m_shape.Tables;
            m_shape.TableDepth = std::max(m_shape.TableDepth, m_tables);
        }
        if (open.Kind == ElementKind::Table && !m_doubt) {
            open.GridIndex = int(m_grids.size());
            m_grids.emplace_back(m_tables);
        } else if (open.Kind == ElementKind::Row) {
            open.GridIndex = tableOfRow();
            if (open.GridIndex >= 0)
                m_grids[size_t(open.GridIndex)].Row();
        } else if (m_doubt) {
            m_grids[size_t(m_doubtedGrid)].Deepen(m_tables);
        }
        m_open.push_back(std::move(open));
    }

    // The open elements from the index on are closed: the grids of their
    // tables are counted.
    void truncate(size_t size)
    {
        while (m_open.size() > size) {
            const Open &open = m_open.back();
            if (mayBeTable(open))
                --m_tables;
            if (open.Kind == ElementKind::Table && !m_doubt && open.GridIndex >= 0)
                count(m_grids[size_t(open.GridIndex)]);
            m_open.pop_back();
        }
    }

    void count(const Grid &grid)
    {
        m_shape.TableCells += grid.LaidOutCells();
        m_shape.LargestTableCells = std::max(m_shape.LargestTableCells, grid.LaidOutCells());
    }

    // The grid a new row goes to: its table's, the innermost one open.
    int tableOfRow() const
    {
        if (m_doubt)
            return m_doubtedGrid;
        const qsizetype table = lastIndex([](const Open &open) { return open.Kind == ElementKind::Table; });
        return table < 0 ? -1 : m_open[size_t(table)].GridIndex;
    }

    void cell(const RichTextTags::Tag &tag)
    {
        if (m_doubt) {
            m_grids[size_t(m_doubtedGrid)].Cell(tag);
            return;
        }
        const qsizetype row = lastIndex([](const Open &open) { return open.Kind == ElementKind::Row; });
        if (row >= 0 && m_open[size_t(row)].GridIndex >= 0)
            m_grids[size_t(m_open[size_t(row)].GridIndex)].Cell(tag);
    }

    // From the first doubt on, every grid open and every later one is one.
    void doubt()
    {
        if (m_doubt)
            return;
        m_doubt = true;
        Grid all(m_tables);
        for (Open &open : m_open) {
            if (open.Kind == ElementKind::Table && open.GridIndex >= 0)
                all.Take(m_grids[size_t(open.GridIndex)]);
        }
        m_doubtedGrid = int(m_grids.size());
        m_grids.push_back(std::move(all));
    }

    std::vector<Open> m_open;
    bool m_styleSheets = false;
    int m_tables = 0;
    bool m_doubt = false;
    int m_doubtedGrid = -1;
    std::vector<Grid> m_grids;
    Shape m_shape;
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

Shape Of(QStringView html)
{
    const QStringView part = readPart(html);
    RichTextTags::Reader tags(part);
    OpenElements open;
    qsizetype textStart = 0;
    for (RichTextTags::Tag tag; tags.Next(tag);) {
        open.CountText(tag.Start - textStart);
        textStart = tag.End;
        if (tag.TagKind == RichTextTags::Tag::Kind::Opening) {
            open.Opening(tag);
            open.CountElement();
        } else if (tag.TagKind == RichTextTags::Tag::Kind::Closing) {
            open.Closing(tag.Name);
        }
        if (open.TooDeep()) {
            Shape tooDeep = open.SoFar();
            tooDeep.TooDeep = true;
            return tooDeep;
        }
    }
    open.CountText(part.size() - textStart);
    return open.Result();
}

} // namespace RichTextNesting
