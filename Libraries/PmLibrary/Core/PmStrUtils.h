#pragma once

#include <QString>
#include <QStringList>

// Word and character-set routines on texts. A character set is given as a
// text: a character belongs to the set when it occurs in that text.
// Positions are 1-based; 0 means "none".
//
// Words are maximal runs of characters outside the delimiter set. With the
// collapse flag a run of delimiters separates two words like one delimiter
// and delimiters at either end add no word; without it exactly one delimiter
// separates two words, so consecutive delimiters enclose an empty word and a
// leading delimiter gives an empty first word. A trailing delimiter never
// adds a word.

// The index of the first element equal to the text ignoring case, -1 when none.
int IndexOfTextInArray(const QStringList &array, const QString &text);
// The text's lines padded with empty lines to lineCount, each followed by
// CR LF; when the text has more lines than that, the final CR LF is dropped
// unless keepBreak is set.
QString EnsureLineCount(const QString &text, int lineCount, bool keepBreak);

int CountWords(const QString &text, const QString &delimiters, bool collapse);
// The n-th word, empty when there is none.
QString GetWord(int n, const QString &text, const QString &delimiters, bool collapse);
// Where the n-th word starts; 0 when there is no such word or it is empty.
int WordStart(int n, const QString &text, const QString &delimiters, bool collapse);

// Flags of FindWord.
enum TFindWordFlag { fwCollapse = 1, fwMatchCase = 2 };
// Where the first word equal to the given one starts, 0 when none.
int FindWord(const QString &word, const QString &text, const QString &delimiters, int flags);
// The number of the first word equal to the given one ignoring case, 0 when none.
int WordNumber(const QString &text, const QString &word, const QString &delimiters, bool collapse);

int CountCharsOf(const QString &text, const QString &set);
int CountDigitChars(const QString &text);
void SwapStrings(QString &a, QString &b);
QString KeepCharsOf(const QString &text, const QString &set);
QString RemoveCharsOf(const QString &text, const QString &set);
QString ReplaceCharsOf(const QString &text, const QString &set, QChar replacement);
QString TrimRightCharsOf(const QString &text, const QString &set);
// Every section from an opening character to the first closing character
// after it (both included; to the end when none follows) replaced. A null
// closing character means the opening one.
QString ReplaceBracketedSections(const QString &text, QChar opening, QChar closing, const QString &replacement);

// The characters first..last in order, empty when last < first.
QString CharRange(char16_t first, char16_t last);
const QString &UpperCaseLetters();
const QString &LowerCaseLetters();
const QString &DecimalDigits();
bool IsDigitChar(QChar c);
// True when nothing but blanks and control characters is left.
bool IsBlankText(const QString &text);

// Lines longer than width cut after width characters, the rest becoming the
// next line; only the first lineLimit lines are processed when lineLimit > 0.
// Lines are joined with CR LF, without a final one.
QString WrapLongLines(const QString &text, int width, int lineLimit);
// "#" in the mask takes the next character of the text, other mask characters
// are copied; unused text is appended, trailing blanks are removed.
QString FillMask(const QString &text, const QString &mask);
