#pragma once

#include <QDate>
#include <QDateEdit>

#include <optional>

// A date edit ("yyyy-mm-dd") that takes a typed date only when it exists.
// A key that makes a month or a day impossible (month 13, day 32, or a day
// typed that its month lacks, 2019-02-29) is refused with the date message,
// and the edit goes back to the date it had before the typing. A month or
// year typed over a day kept from before that its month lacks (02 over
// January 31st) is a date still being typed: it shows as typed, the next
// section waits for its keys, and the edit holds the date from before the
// typing meanwhile. Ended so (Return, leaving the edit, another section
// chosen), the typing is refused then, and that date stays. No key is
// silently dropped, nor the day moved to the month's last one, which would
// leave another date than the one typed.
// A date is typed as it is shown: a separator typed right after the edit
// moved on to a section by itself leaves it in that section ("2019-03-01"
// is "20190301"), and a date typed over the whole text selected goes from
// the first section.
class DateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The typing now under way.
    struct Typing
    {
        QDate Before;
        bool DayTyped = false;
    };

    void AwaitNextSection();
    bool IsSeparator(const QKeyEvent &event) const;
    void Refuse(const QString &date) const;

    // None between two typings.
    std::optional<Typing> m_typing;
    // The section the last key moved the edit on to by itself, if any.
    Section m_movedOnTo = NoSection;
    // The date a key would have made, that does not exist.
    mutable QString m_refused;
};
