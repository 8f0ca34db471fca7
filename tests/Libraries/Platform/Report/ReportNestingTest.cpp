#include "ReportFixture.h"

#include "Report/PageTextBounds.h"
#include "Report/PreparedReportFile.h"
#include "Report/ReportDocument.h"
#include "Report/ReportError.h"
#include "Report/ReportTexts.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/XmlNesting.h"

#include <QFile>

#include <functional>

namespace {

// Elements nested levels deep around a text, as one line.
QString Nested(const QString &opening, const QString &closing, int levels)
{
    return opening.repeated(levels) + QStringLiteral("x") + closing.repeated(levels);
}

// The place where the reader stops: the end of the first element too deep,
// on the line of the nested elements (levelsAbove elements enclose them).
QString TooDeepAt(int line, const QString &lineStart, const QString &opening, int levelsAbove)
{
    const int column = int(lineStart.size() + (XmlNesting::MaxDepth + 1 - levelsAbove) * opening.size());
    return RtlTexts::SXmlTooDeepAt.arg(XmlNesting::TooDeepText()).arg(line).arg(column);
}

} // namespace

class ReportNestingTest : public ReportFixture
{
protected:
    // A saved printout of the master rows, its outline replaced.
    QString WritePrepared(const QString &outline)
    {
        const QString text = SavedText();
        EXPECT_TRUE(text.contains(QStringLiteral("<outline/>")));
        return WriteFile(QStringLiteral("wydruk.fpw"), QString(text).replace(QStringLiteral("<outline/>"), outline));
    }
};

// Nesting without bound in a template's band or its detail bands, or in a
// saved printout's outline (a file received from someone), crashed the
// program: the readers recursed once per level, and Qt's document took
// time quadratic in the depth to build. The readers refuse such a file
// before building anything, naming it and the place; a depth no real file
// reaches still reads, and so does a shallow file of many elements.
TEST_F(ReportNestingTest, ElementsNestedTooDeepAreRefusedNamingTheFile)
{
    const QString bold = QStringLiteral("<b>");
    const QString detail = QStringLiteral("<detailData dataset=\"Uwagi\" masterField=\"Id\">");
    const QString item = QStringLiteral("<item text=\"Wagon\" anchor=\"w1\">");
    const auto band = [&](int levels) { return QStringLiteral("<title>") + Nested(bold, QStringLiteral("</b>"), levels) + QStringLiteral("</title>"); };
    const auto details = [&](int levels) {
        return QStringLiteral("<masterData dataset=\"Wagony\">") + Nested(detail, QStringLiteral("</detailData>"), levels)
               + QStringLiteral("</masterData>");
    };
    const auto outline = [&](int levels) {
        return QStringLiteral("<outline>") + Nested(item, QStringLiteral("</item>"), levels) + QStringLiteral("</outline>");
    };
    // A template is read once per name.
    const auto load = [this](const QString &file) { m_report.LoadFromFile(file); };
    const auto open = [](const QString &file) { PreparedReportFile::Load(file); };
    EXPECT_NO_THROW(load(WriteTemplate(band(200), QStringLiteral("pasmo.xml"))));
    EXPECT_NO_THROW(load(WriteTemplate(details(200).replace(QStringLiteral(">x<"), QStringLiteral("><")), QStringLiteral("detale.xml"))));
    EXPECT_NO_THROW(open(WritePrepared(outline(200).replace(QStringLiteral(">x<"), QStringLiteral("><")))));
    // Depth is what counts, not the number of elements: a shallow file of
    // more elements than the limit in all reads.
    const int many = XmlNesting::MaxDepth + 50;
    EXPECT_NO_THROW(load(WriteTemplate(QStringLiteral("<title>") + QStringLiteral("<p><b>x</b></p>").repeated(many)
                                           + QStringLiteral("</title>"),
                                       QStringLiteral("pasmo-plaskie.xml"))));
    EXPECT_NO_THROW(open(WritePrepared(QStringLiteral("<outline>")
                                       + QStringLiteral("<item text=\"Wagon\" anchor=\"w1\"/>").repeated(many)
                                       + QStringLiteral("</outline>"))));

    struct Case
    {
        const char *Name;
        QString File;
        std::function<void(const QString &)> Read;
        QString Place;
        const QString &Message;
    };
    const Case cases[] = {
        {"BandElements", WriteTemplate(band(100000), QStringLiteral("pasmo-glebokie.xml")), load,
         TooDeepAt(3, QStringLiteral("<title>"), bold, 2), ReportTexts::SBadTemplate},
        {"DetailBands", WriteTemplate(details(10000), QStringLiteral("detale-glebokie.xml")), load,
         TooDeepAt(3, QStringLiteral("<masterData dataset=\"Wagony\">"), detail, 2), ReportTexts::SBadTemplate},
        {"OutlineItems", WriteFile(QStringLiteral("konspekt.fpw"), QStringLiteral("<preparedReport version=\"1\">") + outline(30000)),
         open, TooDeepAt(1, QStringLiteral("<preparedReport version=\"1\"><outline>"), item, 2), ReportTexts::SPreparedFileBad},
        // The page's rich text is the text of an element: its tags nest as deep.
        {"PageTextTags", WriteBody(Nested(QStringLiteral("<div>"), QStringLiteral("</div>"), 30000)),
         open, XmlNesting::TooDeepText(), ReportTexts::SPreparedFileBad},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString refusal = RefusalOf([&] { c.Read(c.File); });
        EXPECT_EQ(refusal, c.Message.arg(c.File, c.Place));
    }
}

// A saved printout's page text is rich text, of which Qt's reader builds a
// tree in time growing with the square of its depth: more than a minute at
// 30,000 levels. It is measured as that reader reads it: a tag's name is all
// up to a space, "/>" or ">" ("<b_x>" is no "<b>"), or quoted, or holds an
// entity the reader decodes; an element of the reader's own is no void one
// of HTML's; the reader closes some elements by itself and a closing tag of
// one of those then closes nothing; it reads only a fragment marked in the
// text. A page text nested deeper than the limit, or longer than its bound,
// is refused before it is read; one the reader keeps shallow reads, however
// many elements it has.
TEST_F(ReportNestingTest, APageTextIsMeasuredAsTheRichTextReaderNestsIt)
{
    const auto many = [](const QString &text, int times) { return text.repeated(times); };
    const QString bold = many(QStringLiteral("<b>"), 200);
    const struct
    {
        const char *Name;
        QString Html;
    } tooDeep[] = {
        {"Underscore", many(QStringLiteral("<b_x></b>"), 30000)},
        {"Hyphen", many(QStringLiteral("<b-x></b>"), 30000)},
        {"Colon", many(QStringLiteral("<b:x></b>"), 30000)},
        {"StyleSheetLinks", many(QStringLiteral("<link>"), 30000)},
        {"QuestionMark", many(QStringLiteral("<?x>"), 30000)},
        {"QuotedName", many(QStringLiteral("<\"b x\">"), 30000)},
        {"ClosingTagInAValue", many(QStringLiteral("<b title=\"</b>\">"), 30000)},
        {"ClosedByTheReader", many(QStringLiteral("<p><b><p>") + many(QStringLiteral("<div>"), 100) + QStringLiteral("</b>"), 150)},
        {"EntityInAName", many(QStringLiteral("<&#121;></y>") + bold + QStringLiteral("</&#121;>"), 150)},
        {"MarkedFragment", many(QStringLiteral("<a>"), 50) + QStringLiteral("<!--StartFragment-->") + many(bold + QStringLiteral("</a>"), 50)},
    };
    for (const auto &text : tooDeep) {
        SCOPED_TRACE(text.Name);
        const QString file = WriteBody(text.Html, QStringLiteral("%1.fpw").arg(QLatin1String(text.Name)));
        const QString refusal = RefusalOf([&] { PreparedReportFile::Load(file); });
        EXPECT_EQ(refusal, ReportTexts::SPreparedFileBad.arg(file, XmlNesting::TooDeepText()));
    }

    const struct
    {
        const char *Name;
        QString Html;
    } shallow[] = {
        {"CellsLeftOpen", QStringLiteral("<table>") + many(QStringLiteral("<tr><td>a<td>b"), 1000) + QStringLiteral("</table>")},
        {"ListItemsLeftOpen", QStringLiteral("<ul>") + many(QStringLiteral("<li>a"), 1000) + QStringLiteral("</ul>")},
        {"ParagraphsLeftOpen", many(QStringLiteral("<p><b>a"), 1000)},
        {"DefinitionsLeftOpen", QStringLiteral("<dl>") + many(QStringLiteral("<dt>a<dd>b"), 1000) + QStringLiteral("</dl>")},
        {"StyledParagraphs", QStringLiteral("<style>p { color: red }</style>")
                                 + many(QStringLiteral("<p style=\"display: block\"><b>a</b></p>"), 1000)},
    };
    for (const auto &text : shallow) {
        SCOPED_TRACE(text.Name);
        EXPECT_NO_THROW(PreparedReportFile::Load(WriteBody(text.Html)));
    }

    const QString tooLong = WriteBody(QString(PageTextBounds::MaxLength + 1, QLatin1Char('x')));
    const QString refusal = RefusalOf([&] { PreparedReportFile::Load(tooLong); });
    EXPECT_EQ(refusal,
              ReportTexts::SPreparedFileBad.arg(tooLong, ReportTexts::SPageTextTooLong.arg(PageTextBounds::MaxLength)));
}

// Under the bound of its length alone, a page text of words took 16 s to
// open, one of table rows or of paragraphs ran out of memory, one long word
// took minutes, and style rules matched against every element for as long.
// A page holding more elements, cells, characters, a longer block or run
// without a space, or more style sheet selectors for its elements than the
// bounds allow is refused before it is read, naming the file; one at the
// bounds opens.
TEST_F(ReportNestingTest, APageTextBeyondItsBoundsIsRefusedNamingTheFile)
{
    const auto styled = [](int selectors, int elements) {
        return QStringLiteral("<style>%1</style>").arg(QStringLiteral("b{}").repeated(selectors))
               + QStringLiteral("<td><b>x</b></td>").repeated((elements - 1) / 2);
    };
    const int selectors = 1000;
    const int elements = int(ReportDocument::MaxStyleMatches / selectors);
    const struct
    {
        const char *Name;
        QString Html;
        QString Detail;
    } tooLarge[] = {
        {"Elements", QStringLiteral("<hr>").repeated(PageTextBounds::MaxElements + 1),
         ReportTexts::SPageTooManyElements.arg(PageTextBounds::MaxElements)},
        {"Cells", QStringLiteral("<table><tr>%1</tr></table>").arg(QStringLiteral("<td>").repeated(10)).repeated(PageTextBounds::MaxCells / 10 + 1),
         ReportTexts::SPageTooManyCells.arg(PageTextBounds::MaxCells)},
        {"Characters", QStringLiteral("ab ").repeated(PageTextBounds::MaxCharacters / 3 + 1),
         ReportTexts::SPageTooManyCharacters.arg(PageTextBounds::MaxCharacters)},
        {"Block", QStringLiteral("<p>%1</p>").arg(QStringLiteral("a ").repeated(PageTextBounds::MaxBlockLength / 2) + QLatin1Char('b')),
         ReportTexts::SPageBlockTooLong.arg(PageTextBounds::MaxBlockLength)},
        {"Run", QStringLiteral("<p>%1</p>").arg(QString(PageTextBounds::MaxUnbrokenRun + 1, QLatin1Char('x'))),
         ReportTexts::SPageRunTooLong.arg(PageTextBounds::MaxUnbrokenRun)},
        {"StyleSelectors", styled(selectors, elements + 1), ReportTexts::SPageStyleTooLarge.arg(selectors).arg(elements + 1)},
    };
    for (const auto &page : tooLarge) {
        SCOPED_TRACE(page.Name);
        const QString file = WriteBody(page.Html, QStringLiteral("%1.fpw").arg(QLatin1String(page.Name)));
        const QString refusal = RefusalOf([&] { PreparedReportFile::Load(file); });
        EXPECT_EQ(refusal, ReportTexts::SPreparedFileBad.arg(file, page.Detail));
    }
    EXPECT_NO_THROW(PreparedReportFile::Load(
        WriteBody(QStringLiteral("<p>%1</p>").arg(QString(PageTextBounds::MaxUnbrokenRun, QLatin1Char('x'))))));
    EXPECT_NO_THROW(PreparedReportFile::Load(
        WriteBody(QStringLiteral("<p>%1</p>").arg(QStringLiteral("a ").repeated(PageTextBounds::MaxBlockLength / 2)))));
    EXPECT_NO_THROW(PreparedReportFile::Load(WriteBody(styled(selectors, elements))));
}
