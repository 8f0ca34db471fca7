/*
 * Tests the string helpers. Words are split by a set of delimiter characters, and CountWords,
 * GetWord, WordStart, FindWord and WordNumber all share that split, with 1-based numbers and
 * positions. Further tests cover filters over character sets, blank detection, replacement of
 * bracketed sections, mask filling, and the wrapping and padding of lines with CRLF breaks. A
 * parameterized table fixes the count, the words and the starts of each split together, so the
 * three routines must agree.
 */
#include "Core/PmStrUtils.h"
#include "TestTexts.h"

#include <gtest/gtest.h>

namespace {

// One split: the expected words in order and, for each word, its 1-based start, where an empty
// word starts at 0.
struct WordsCase
{
    const char *text;
    const char *delimiters;
    bool collapse;
    std::vector<const char *> words;
    std::vector<int> starts; // WordStart of each word
};

class Words : public ::testing::TestWithParam<WordsCase>
{
};

// CountWords, GetWord and WordStart must agree on the same split.
TEST_P(Words, SplitAgreesAcrossRoutines)
{
    const WordsCase &c = GetParam();
    const QString text = u(c.text);
    const QString delimiters = u(c.delimiters);
    ASSERT_EQ(CountWords(text, delimiters, c.collapse), int(c.words.size()));
    // Words are numbered from 1, so index i is word i + 1.
    for (size_t i = 0; i < c.words.size(); ++i) {
        const int n = int(i) + 1;
        EXPECT_EQ(GetWord(n, text, delimiters, c.collapse), u(c.words[i])) << n;
        EXPECT_EQ(WordStart(n, text, delimiters, c.collapse), c.starts[i]) << n;
    }
    // A number past the last word, and number 0, both give an empty word; WordStart of the word
    // past the end is 0.
    const int past = int(c.words.size()) + 1;
    EXPECT_EQ(GetWord(past, text, delimiters, c.collapse), QString());
    EXPECT_EQ(WordStart(past, text, delimiters, c.collapse), 0);
    EXPECT_EQ(GetWord(0, text, delimiters, c.collapse), QString());
}

// Trace of ",a,,b," without collapsing: the leading comma gives an empty first word, "a" starts at
// 2, the doubled comma gives an empty third word, "b" starts at 5, and the trailing comma adds no
// fifth word. Collapsing drops the empty words. An empty text has no words, a lone comma makes one
// empty word, and an empty delimiter set leaves "x y" whole.
INSTANTIATE_TEST_SUITE_P(Cases, Words,
    ::testing::Values(
        WordsCase{",a,,b,", ",", false, {"", "a", "", "b"}, {0, 2, 0, 5}},
        WordsCase{",a,,b,", ",", true, {"a", "b"}, {2, 5}},
        WordsCase{"", ",", false, {}, {}},
        WordsCase{",", ",", false, {""}, {0}},
        WordsCase{",,", ",", true, {}, {}},
        WordsCase{"ab", ",", false, {"ab"}, {1}},
        WordsCase{" Łódź  Kaliska;2 ", " ;", true, {"Łódź", "Kaliska", "2"}, {2, 8, 16}},
        WordsCase{"x y", "", true, {"x y"}, {1}}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST(Words, FindWordAndWordNumber)
{
    const QString text = u(" Ala,ma;ALA ");
    const QString delims = u(" ,;");
    // Matching ignores case by default, so "ala" finds the first "Ala" at position 2. With
    // fwMatchCase only "ALA" at 9 matches, and a part of a word such as "al" gives 0.
    EXPECT_EQ(FindWord(u("ala"), text, delims, fwCollapse), 2);
    EXPECT_EQ(FindWord(u("ALA"), text, delims, fwCollapse | fwMatchCase), 9);
    EXPECT_EQ(FindWord(u("al"), text, delims, fwCollapse), 0);
    // FindWord returns the character position of the match (6 here), not the number of the word.
    EXPECT_EQ(FindWord(u("ma"), text, delims, 0), 6);
    EXPECT_EQ(WordNumber(text, u("MA"), delims, true), 2);
    EXPECT_EQ(WordNumber(text, u("MA"), delims, false), 3); // the leading blank gives an empty first word
    EXPECT_EQ(WordNumber(text, u("kot"), delims, true), 0);
}

TEST(StrUtils, CharacterSets)
{
    EXPECT_EQ(CountCharsOf(u("a-b-c"), u("-")), 2);
    // Seven of the nine characters are digits; the dash and the blank are not.
    EXPECT_EQ(CountDigitChars(u("31-51 332")), 7);
    EXPECT_EQ(KeepCharsOf(u("31-51 332"), DecimalDigits()), u("3151332"));
    EXPECT_EQ(RemoveCharsOf(u("31-51 332"), u("- ")), u("3151332"));
    EXPECT_EQ(ReplaceCharsOf(u("a b\tc"), u(" \t"), QLatin1Char('_')), u("a_b_c"));
    // Any mix of the listed characters is trimmed from the right, so "12.000" loses "000" and then
    // ".".
    EXPECT_EQ(TrimRightCharsOf(u("12.000"), u("0.")), u("12"));
    EXPECT_EQ(TrimRightCharsOf(u("000"), u("0")), QString());
    EXPECT_EQ(CharRange(u'x', u'z'), u("xyz"));
    // A range whose end comes before its start is empty.
    EXPECT_EQ(CharRange(u'z', u'x'), QString());
    EXPECT_EQ(UpperCaseLetters().size(), 26);
    EXPECT_EQ(LowerCaseLetters().front(), QLatin1Char('a'));
    EXPECT_EQ(DecimalDigits(), u("0123456789"));
    EXPECT_TRUE(IsDigitChar(QLatin1Char('7')));
    EXPECT_FALSE(IsDigitChar(QChar(0x0663))); // an Arabic-Indic digit is no decimal digit here
    // The search ignores case and returns the 0-based index of the first match, so "DWA" at 1 wins
    // over the exact "dwa" at 2; the result is -1 when nothing matches.
    EXPECT_EQ(IndexOfTextInArray({u("Jeden"), u("DWA"), u("dwa")}, u("dwa")), 1);
    EXPECT_EQ(IndexOfTextInArray({u("Jeden")}, u("trzy")), -1);
    QString a = u("a"), b = u("b");
    SwapStrings(a, b);
    EXPECT_EQ(a + b, u("ba"));
}

TEST(StrUtils, BlankText)
{
    // Control characters such as 0x01 count as blank, just as ordinary whitespace does.
    for (const char *blank : {"", " ", "\t\r\n ", "\x01"})
        EXPECT_TRUE(IsBlankText(u(blank))) << blank;
    for (const char *filled : {"x", " . ", "\xC2\xA0"}) // a non-breaking space is no blank
        EXPECT_FALSE(IsBlankText(u(filled))) << filled;
}

TEST(StrUtils, ReplaceBracketedSections)
{
    const struct { const char *text; char open; char close; const char *replacement; const char *expected; } cases[] = {
        {"a{b}c{d}e", '{', '}', "", "ace"},
        {"a{b}c{d", '{', '}', "*", "a*c*"},       // an unclosed section runs to the end
        {"a|b|c|d|e", '|', 0, "-", "a-c-e"},     // no closing character: the opening one closes
        {"a{b{c}d}e", '{', '}', "", "ad}e"},      // the first closing character ends the section
        {"plain", '{', '}', "x", "plain"},
        {"a{b}c", '{', '}', "{x}", "a{x}c"},      // a replacement holding the opening character ends too
    };
    // Each section runs from an opening character to the next closing one, or to the end when
    // unclosed, and is replaced whole. The last case shows that the inserted replacement is not
    // scanned again.
    for (const auto &c : cases) {
        EXPECT_EQ(ReplaceBracketedSections(u(c.text), QLatin1Char(c.open), QChar(char16_t(c.close)), u(c.replacement)),
                  u(c.expected)) << c.text;
    }
}

TEST(StrUtils, FillMask)
{
    // Each # takes one character of text. Literal mask characters are copied up to the next # even
    // after the text runs out, so "12" with "##-##-##" gives "12-". Text left over after the mask
    // is appended, giving "12-345". Trailing blanks of the result are dropped, which is why "(12)
    // " ends as "(12)". An empty mask returns the text as it is.
    const struct { const char *text; const char *mask; const char *expected; } cases[] = {
        {"12345", "##-##", "12-345"},
        {"12345", "##-##-##", "12-34-5"},
        {"12", "##-##-##", "12-"},
        {"", "##-##", ""},
        {"12 34", "", "12 34"},
        {"1234  ", "##/##", "12/34"},   // trailing blanks go
        {"12", "(##) ##", "(12)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FillMask(u(c.text), u(c.mask)), u(c.expected)) << c.text << " " << c.mask;
}

TEST(StrUtils, WrapLongLines)
{
    const QString line25 = u("abcdefghijklmnopqrstuvwxy");
    // 25 characters at width 10 make lines of 10, 10 and 5, joined by CRLF.
    EXPECT_EQ(WrapLongLines(line25, 10, 0), u("abcdefghij\r\nklmnopqrst\r\nuvwxy"));
    EXPECT_EQ(WrapLongLines(u("short"), 10, 0), u("short"));
    // Lone LF breaks come out as CRLF, and a final break leaves no empty last line.
    EXPECT_EQ(WrapLongLines(u("abcdef\nxy\r\n"), 4, 0), u("abcd\r\nef\r\nxy"));
    // Only the first two lines are processed; the cut-off rest counts as a line.
    EXPECT_EQ(WrapLongLines(line25 + u("\nabcdefghijkl"), 10, 2), u("abcdefghij\r\nklmnopqrst\r\nuvwxy\r\nabcdefghijkl"));
    // A width of 0 wraps nothing.
    EXPECT_EQ(WrapLongLines(line25, 0, 0), line25);
}

TEST(StrUtils, EnsureLineCount)
{
    // Each line up to count ends in CRLF, and empty lines are added as padding. Lines beyond count
    // keep the breaks between them, but the last of them gets a break only with keepBreak.
    const struct { const char *text; int count; bool keepBreak; const char *expected; } cases[] = {
        {"a", 3, false, "a\r\n\r\n\r\n"},
        {"a\nb", 2, false, "a\r\nb\r\n"},
        {"a\nb\nc", 2, false, "a\r\nb\r\nc"},
        {"a\nb\nc", 2, true, "a\r\nb\r\nc\r\n"},
        {"", 0, false, ""},
        {"a\r\n", 1, false, "a\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EnsureLineCount(u(c.text), c.count, c.keepBreak), u(c.expected)) << c.text << " " << c.count;
}

} // namespace
