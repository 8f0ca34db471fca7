#include "Report/RichTextSize.h"

#include "TableCases.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase
{
    const char *name;
    QString html;
    RichTextSize::Measure expected;
};

const SizeCase SizeCases[] = {
    {"Words", QStringLiteral("ab cd"), {0, 5, 5, 2, 0}},
    {"ParagraphsBreakARun", QStringLiteral("<p>abc</p><p>de</p>"), {2, 5, 3, 3, 0}},
    {"InlineElementsDoNot", QStringLiteral("<b>abc</b><i>de</i>"), {2, 5, 5, 5, 0}},
    {"LineBreakEndsARunNotABlock", QStringLiteral("ab<br>cd"), {1, 4, 4, 2, 0}},
    // A style attribute may make the paragraph inline.
    {"StyledParagraph", QStringLiteral("abc<p style=\"display: inline\">de"), {1, 5, 5, 5, 0}},
    // So may a style sheet anywhere make every paragraph; not a cell.
    {"StyleSheet", QStringLiteral("<style>a{},b{}</style><p>ab</p><p>cd</p><table><tr><td>ef<td>gh</table>"),
     {7, 15, 4, 4, 3}},
    // A name the reader decodes may be a cell's or a style sheet's.
    {"NamesOfEntitiesAndQuotes", QStringLiteral("<\"TD\">a<x&#121;z>b{c}</x&#121;z>"), {2, 5, 5, 5, 1}},
    {"CommentsAreNoElements", QStringLiteral("ab<!-- c <p> d -->cd"), {0, 4, 4, 4, 0}},
    {"EntitiesAsWritten", QStringLiteral("a&nbsp;b"), {0, 8, 8, 8, 0}},
    {"AttributesAreNoText", QStringLiteral("<img src=\"a b.png\" alt='x>y'/>z"), {1, 1, 1, 1, 0}},
};

class RichTextSizeTest : public ::testing::TestWithParam<SizeCase>
{
};

} // namespace

// What the reader builds of a text is counted as it reads it, the larger
// count where the reader's choice cannot be known.
TEST_P(RichTextSizeTest, CountsWhatTheReaderBuildsAndLaysOut)
{
    const RichTextSize::Measure measure = RichTextSize::Of(GetParam().html);
    const RichTextSize::Measure &expected = GetParam().expected;
    EXPECT_EQ(measure.Elements, expected.Elements);
    EXPECT_EQ(measure.Characters, expected.Characters);
    EXPECT_EQ(measure.LongestBlock, expected.LongestBlock);
    EXPECT_EQ(measure.LongestRun, expected.LongestRun);
    EXPECT_EQ(measure.StyleSelectors, expected.StyleSelectors);
}

INSTANTIATE_TEST_SUITE_P(Texts, RichTextSizeTest, ::testing::ValuesIn(SizeCases),
                         [](const auto &info) { return std::string(info.param.name); });
