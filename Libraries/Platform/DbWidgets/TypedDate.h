#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The keys of one typing into a date shown as "yyyy-mm-dd", read as a
// whole. They fill the sections as shown, from the one the typing started
// in: a section is left for the next when it holds all its digits, or a
// digit that no longer number could start (a month of 2 to 9, a day of 4 to
// 9), or at a separator ("-", "/" or "."; one typed right after the edit
// moved on by itself belongs to that move). Keys that do not fit the
// sections so are a whole date typed anywhere: "2019-03-01", "2019-3-1",
// "2019/03/01", "20190301". A year is typed whole, with its four digits.
class TypedDate
{
public:
    static constexpr int SectionCount = 3;

    static bool IsSeparator(QChar key);
    // The section of a shown date holding the cursor position.
    static int SectionAt(const QString &shown, int position);

    TypedDate(const QDate &shown, int firstSection);

    void Type(QChar key);
    // Takes the last key back; false when none is left.
    bool Erase();

    // What the edit shows: the sections with the keys in them, or the keys
    // as they were typed when they fill no sections.
    QString Text() const;
    // The part of Text() the next key goes into; of length 0 for the caret.
    int SelectionStart() const;
    int SelectionLength() const;
    // The section the next key goes into; the last one once all are typed.
    int Section() const;
    // The date the keys make; invalid when they make none, or name a date
    // that does not exist.
    QDate Date() const;

private:
    using Parts = std::array<QString, SectionCount>;

    // The sections as the keys fill them; none when they do not fit.
    struct Filled
    {
        Parts parts;
        std::array<bool, SectionCount> typed{};
        // The section the next key goes into; SectionCount after the last.
        int next = 0;
    };

    std::optional<Filled> Fill() const;
    Parts Shown(const Filled &filled) const;

    Parts m_shown;
    int m_first;
    QString m_keys;
};
