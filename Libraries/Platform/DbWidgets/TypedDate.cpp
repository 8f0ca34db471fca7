/*
 * Reads one typing session in a date edit by replaying all its keys from the start on each query.
 * Fill spreads the keys over year, month and day, starting at the section the typing began in.
 * Text, SelectionStart, SelectionLength and Section all derive from that replay. When the keys do
 * not fit the sections, Text shows them raw and Date tries them as a whole date. Type and Erase
 * only append or drop a key.
 */
#include "DbWidgets/TypedDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

const QChar ShownSeparator = u'-';
// The digits of each section: the year's four, two of the month and day.
constexpr std::array<int, TypedDate::SectionCount> SectionDigits{4, 2, 2};
// The highest first digit a second may follow: any of the year's, 0 or 1 of
// a month, 0 to 3 of a day.
constexpr std::array<int, TypedDate::SectionCount> HighestFirstOfTwo{9, 1, 3};

bool IsTypedDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}

// The section holds all it can: the edit moves on to the next by itself.
bool SectionFull(int section, const QString &digits)
{
    // For example, a month digit "3" is above 1, so no second digit can follow and the month is
    // full at once; a day "3" is not above 3, so it waits for a second digit.
    return digits.size() == SectionDigits[section]
           || (digits.size() == 1 && digits.front().digitValue() > HighestFirstOfTwo[section]);
}

} // namespace

bool TypedDate::IsSeparator(QChar key)
{
    return key == u'-' || key == u'/' || key == u'.';
}

int TypedDate::SectionAt(const QString &shown, int position)
{
    // Separators before the position give the section. In "2019-03-01", position 6 has "2019-0" to
    // its left, with one separator: the month. Positions past the end stay in the day.
    return std::min(int(shown.left(position).count(ShownSeparator)), SectionCount - 1);
}

TypedDate::TypedDate(const QDate &shown, int firstSection)
    : m_first(firstSection)
{
    const QStringList parts = shown.toString(QStringLiteral("yyyy-MM-dd")).split(ShownSeparator);
    std::copy(parts.begin(), parts.end(), m_shown.begin());
}

void TypedDate::Type(QChar key)
{
    m_keys += key;
}

bool TypedDate::Erase()
{
    m_keys.chop(1);
    return !m_keys.isEmpty();
}

std::optional<TypedDate::Filled> TypedDate::Fill() const
{
    // The shown parts are the start, none of them typed, at the section the typing began in.
    Filled filled{m_shown, {}, m_first};
    bool movedOn = false;
    for (const QChar key : m_keys) {
        // Every key clears movedOn, so only a separator right after an automatic move is absorbed:
        // typing "3-" into the month moves on after the "3" and swallows the "-".
        if (IsSeparator(key) && std::exchange(movedOn, false))
            continue;
        // Keys beyond the day make the keys not fit.
        if (filled.next == SectionCount)
            return std::nullopt;
        QString &part = filled.parts[filled.next];
        bool &typed = filled.typed[filled.next];
        if (IsSeparator(key)) {
            // A separator in a section not yet typed into does not fit, so no section can be
            // skipped.
            if (!typed)
                return std::nullopt;
            ++filled.next;
            continue;
        }
        if (!IsTypedDigit(key))
            return std::nullopt;
        // The first digit typed into a section replaces its shown value.
        if (!std::exchange(typed, true))
            part.clear();
        part += key;
        movedOn = SectionFull(filled.next, part);
        if (movedOn)
            ++filled.next;
    }
    return filled;
}

// A month or day left with one digit shows as the edit would show it.
TypedDate::Parts TypedDate::Shown(const Filled &filled) const
{
    Parts parts = filled.parts;
    // Only sections already passed are padded; the year never is, and the section still being
    // typed keeps its digits as typed.
    for (int section = 1; section < std::min(filled.next, SectionCount); ++section)
        parts[section] = parts[section].rightJustified(SectionDigits[section], u'0');
    return parts;
}

QString TypedDate::Text() const
{
    const std::optional<Filled> filled = Fill();
    // Keys that fill no sections are shown as they were typed.
    if (!filled)
        return m_keys;
    const Parts parts = Shown(*filled);
    return QStringList(parts.begin(), parts.end()).join(ShownSeparator);
}

int TypedDate::SelectionStart() const
{
    const std::optional<Filled> filled = Fill();
    // A failed fill, or all three sections done, puts the caret at the end.
    if (!filled || filled->next == SectionCount)
        return int(Text().size());
    const Parts parts = Shown(*filled);
    // For example, with 2019-05-17 shown, typing starting in the month, and the key "3": Text is
    // "2019-03-17", next is 2, and start becomes 5 + 3 = 8; the day is untyped, so "17" is
    // selected from 8 with length 2.
    int start = 0;
    for (int section = 0; section < filled->next; ++section)
        start += int(parts[section].size()) + 1;
    // Typed into, the section takes the next digit after the last.
    return filled->typed[filled->next] ? start + int(parts[filled->next].size()) : start;
}

int TypedDate::SelectionLength() const
{
    const std::optional<Filled> filled = Fill();
    // A section already typed into gets a caret, not a selection.
    if (!filled || filled->next == SectionCount || filled->typed[filled->next])
        return 0;
    return int(filled->parts[filled->next].size());
}

int TypedDate::Section() const
{
    const std::optional<Filled> filled = Fill();
    // Past the last section, the answer stays the day.
    return filled ? std::min(filled->next, SectionCount - 1) : SectionCount - 1;
}

QDate TypedDate::Date() const
{
    if (const std::optional<Filled> filled = Fill()) {
        const Parts &parts = filled->parts;
        // The year needs all four digits and the month and day at least one; QDate is invalid for
        // a date that does not exist, such as month 13.
        if (parts[0].size() != SectionDigits[0] || parts[1].isEmpty() || parts[2].isEmpty())
            return {};
        return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    }
    // The year, then either a separated month and day of one or two digits each, or a compact
    // MMDD.
    static const QRegularExpression Whole(
        QStringLiteral("^(\\d{4})(?:[-/.](\\d{1,2})[-/.](\\d{1,2})|(\\d{2})(\\d{2}))$"));
    const QRegularExpressionMatch whole = Whole.match(m_keys);
    if (!whole.hasMatch())
        return {};
    // Group 2 is captured only in the separated branch.
    const bool separated = whole.hasCaptured(2);
    return QDate(whole.captured(1).toInt(), whole.captured(separated ? 2 : 4).toInt(),
                 whole.captured(separated ? 3 : 5).toInt());
}
