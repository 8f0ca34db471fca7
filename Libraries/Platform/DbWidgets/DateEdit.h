#pragma once

#include <QDate>
#include <QDateEdit>

#include <optional>

// A date edit ("yyyy-mm-dd") that takes a typed date only when it exists.
// A key that makes a month or a day the date cannot have (month 13, day 32,
// 2019-02-29, or day 31 kept under a typed February) is refused with the
// date message, and the edit goes back to the date it had before the
// typing: the key is not silently dropped, nor the day moved to the month's
// last one, which would leave another date than the one typed.
class DateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date the text names, as "yyyy-mm-dd", when its complete month or
    // day does not exist; empty when the text is a date or may become one.
    static QString MissingDate(const QString &text);

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The date before the typing now under way; none between two typings.
    std::optional<QDate> m_dateBefore;
    // The date a key would have made, that does not exist.
    mutable QString m_refused;
};
