/*
 * String helpers for words, lines and character sets. Every word function uses the spans from
 * splitWords and reports 1-based positions, or 0 when there is none. Lines come from splitLines,
 * and text that is rebuilt from lines is joined with CR LF. Set membership is case-sensitive.
 */
#include "Core/PmStrUtils.h"

#include <utility>
#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");

struct WordSpan
{
    int start; // 0-based
    int length;
};

// Without collapse, each delimiter ends one word, so leading or adjacent delimiters give empty
// words but a trailing one adds none: "a,,b" gives "a", "", "b" and ",a" gives "", "a". With
// collapse, runs of delimiters are skipped and no word is empty. Empty text gives no words.
std::vector<WordSpan> splitWords(const QString &text, const QString &delimiters, bool collapse)
{
    std::vector<WordSpan> words;
    const int size = int(text.size());
    int pos = 0;
    while (pos < size) {
        if (collapse) {
            while (pos < size && delimiters.contains(text[pos]))
                ++pos;
            if (pos == size)
                break;
        }
        const int start = pos;
        while (pos < size && !delimiters.contains(text[pos]))
            ++pos;
        words.push_back({start, pos - start});
        ++pos; // the one delimiter that ends the word
    }
    return words;
}

// Words are numbered from 1, and any n outside 1..count yields null.
const WordSpan *nthWord(const std::vector<WordSpan> &words, int n)
{
    if (n < 1 || n > int(words.size()))
        return nullptr;
    return &words[size_t(n - 1)];
}

// Lines as the string lists read a text: CR LF, LF or CR end a line (files
// come from Windows too), and a final line break adds no empty line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    const int size = int(text.size());
    int start = 0;
    for (int pos = 0; pos < size; ++pos) {
        const QChar c = text[pos];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, pos - start));
        if (c == QLatin1Char('\r') && pos + 1 < size && text[pos + 1] == QLatin1Char('\n'))
            ++pos;
        start = pos + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

bool isBlankOrControl(QChar c)
{
    // Code points up to U+0020 count here, which means the space and every C0 control character.
    return c.unicode() <= u' ';
}

QString trimRightBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlankOrControl(text[end - 1]))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

// The first case-insensitive match wins when there are duplicates.
int IndexOfTextInArray(const QStringList &array, const QString &text)
{
    for (int i = 0; i < array.size(); ++i) {
        if (array[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The text is padded with empty lines up to lineCount, but lines are never removed. Every line
// ends in CR LF, except that the last break is dropped when there were more lines than asked for,
// unless keepBreak is set. So "a\nb\nc" with 2 gives "a\r\nb\r\nc", and with 4 it gives
// "a\r\nb\r\nc\r\n\r\n".
QString EnsureLineCount(const QString &text, int lineCount, bool keepBreak)
{
    QStringList lines = splitLines(text);
    const bool hadMore = lines.size() > lineCount;
    while (lines.size() < lineCount)
        lines.append(QString());
    QString result;
    for (const QString &line : std::as_const(lines))
        result += line + CrLf;
    if (hadMore && !keepBreak)
        result.chop(CrLf.size());
    return result;
}

int CountWords(const QString &text, const QString &delimiters, bool collapse)
{
    return int(splitWords(text, delimiters, collapse).size());
}

QString GetWord(int n, const QString &text, const QString &delimiters, bool collapse)
{
    const auto words = splitWords(text, delimiters, collapse);
    const WordSpan *word = nthWord(words, n);
    return word ? text.mid(word->start, word->length) : QString();
}

int WordStart(int n, const QString &text, const QString &delimiters, bool collapse)
{
    const auto words = splitWords(text, delimiters, collapse);
    const WordSpan *word = nthWord(words, n);
    // The start is 1-based, so in "ab cd" word 2 starts at 4. A missing or empty word gives 0.
    return word && word->length > 0 ? word->start + 1 : 0;
}

int FindWord(const QString &word, const QString &text, const QString &delimiters, int flags)
{
    const Qt::CaseSensitivity cs = (flags & fwMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The first span that equals the word under the case flag ends the search, even an empty span,
    // which reports 0.
    for (const WordSpan &span : splitWords(text, delimiters, flags & fwCollapse)) {
        if (QStringView(text).mid(span.start, span.length).compare(word, cs) == 0)
            return span.length > 0 ? span.start + 1 : 0;
    }
    return 0;
}

int WordNumber(const QString &text, const QString &word, const QString &delimiters, bool collapse)
{
    const auto words = splitWords(text, delimiters, collapse);
    for (size_t i = 0; i < words.size(); ++i) {
        if (QStringView(text).mid(words[i].start, words[i].length).compare(word, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    }
    return 0;
}

int CountCharsOf(const QString &text, const QString &set)
{
    int count = 0;
    for (const QChar c : text) {
        if (set.contains(c))
            ++count;
    }
    return count;
}

int CountDigitChars(const QString &text)
{
    return CountCharsOf(text, DecimalDigits());
}

void SwapStrings(QString &a, QString &b)
{
    a.swap(b);
}

QString KeepCharsOf(const QString &text, const QString &set)
{
    QString result;
    for (const QChar c : text) {
        if (set.contains(c))
            result += c;
    }
    return result;
}

QString RemoveCharsOf(const QString &text, const QString &set)
{
    QString result;
    for (const QChar c : text) {
        if (!set.contains(c))
            result += c;
    }
    return result;
}

QString ReplaceCharsOf(const QString &text, const QString &set, QChar replacement)
{
    QString result = text;
    for (QChar &c : result) {
        if (set.contains(c))
            c = replacement;
    }
    return result;
}

QString TrimRightCharsOf(const QString &text, const QString &set)
{
    qsizetype end = text.size();
    while (end > 0 && set.contains(text[end - 1]))
        --end;
    return text.left(end);
}

// One pass from the left: a replacement is never searched again, so one that
// holds the opening character cannot make the replacing go on forever.
QString ReplaceBracketedSections(const QString &text, QChar opening, QChar closing, const QString &replacement)
{
    // A null closing character means the opening character also closes the section, as with
    // quotes.
    if (closing.isNull())
        closing = opening;
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(opening, pos);
        if (open < 0)
            break;
        result += QStringView(text).mid(pos, open - pos);
        result += replacement;
        const qsizetype close = text.indexOf(closing, open + 1);
        // An unclosed section takes the rest of the text: "x[a]y[b" with "?" gives "x?y?".
        pos = close < 0 ? text.size() : close + 1;
    }
    result += QStringView(text).mid(pos);
    return result;
}

QString CharRange(char16_t first, char16_t last)
{
    QString result;
    // The counter is an int so that a range ending at U+FFFF stops instead of wrapping. A first
    // above last gives an empty string.
    for (int code = first; code <= last; ++code)
        result += QChar(char16_t(code));
    return result;
}

const QString &UpperCaseLetters()
{
    static const QString letters = CharRange(u'A', u'Z');
    return letters;
}

const QString &LowerCaseLetters()
{
    static const QString letters = CharRange(u'a', u'z');
    return letters;
}

const QString &DecimalDigits()
{
    static const QString digits = CharRange(u'0', u'9');
    return digits;
}

bool IsDigitChar(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Empty text counts as blank, and so does text made only of spaces and control characters.
bool IsBlankText(const QString &text)
{
    for (const QChar c : text) {
        if (!isBlankOrControl(c))
            return false;
    }
    return true;
}

QString WrapLongLines(const QString &text, int width, int lineLimit)
{
    // A width below one would cut nothing off ever; such a text stays as it is.
    if (text.size() <= width || width < 1)
        return text;
    // Lines are rejoined with CR LF, so LF or CR breaks become CR LF and a final break is lost.
    QStringList lines = splitLines(text);
    // A split-off remainder is inserted as the next line and checked in turn, so "abcdefg" at
    // width 3 becomes "abc", "def", "g". lineLimit counts result lines, including the inserted
    // ones.
    for (int i = 0; i < lines.size() && (lineLimit <= 0 || i < lineLimit); ++i) {
        if (lines[i].size() > width) {
            lines.insert(i + 1, lines[i].mid(width));
            lines[i].truncate(width);
        }
    }
    return lines.join(CrLf);
}

QString FillMask(const QString &text, const QString &mask)
{
    if (text.isEmpty() || mask.isEmpty())
        return text;
    // Mask characters other than '#' are copied, and each '#' takes the next text character. Once
    // the text runs out, the rest stays spaces, and any text left over is appended. "12345" with
    // "##-##" gives "12-345"; "12" with "(##) ###" gives "(12)" after trailing blanks are trimmed,
    // including any of the text's own.
    QString result(mask.size(), QLatin1Char(' '));
    qsizetype used = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] != QLatin1Char('#')) {
            result[i] = mask[i];
            continue;
        }
        if (used == text.size())
            break;
        result[i] = text[used++];
    }
    return trimRightBlanks(result + text.mid(used));
}
