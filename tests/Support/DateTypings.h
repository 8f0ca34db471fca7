#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

// A date typed as a date edit shows it, over the date DateTypingFrom, and
// the date it gives: with and without separators, sections of one digit,
// over the year selected or over the whole text (Ctrl+A, three clicks).
struct DateTyping
{
    enum Start
    {
        OverTheYear,
        AfterCtrlA,
        AfterThreeClicks,
    };

    const char *name;
    Start start;
    const char *keys;
    QDate result;
};

inline const QDate DateTypingFrom(2020, 1, 31);

inline const DateTyping DateTypings[] = {
    {"with separators", DateTyping::OverTheYear, "2019-03-01", QDate(2019, 3, 1)},
    {"without separators", DateTyping::OverTheYear, "20190301", QDate(2019, 3, 1)},
    {"sections of one digit", DateTyping::OverTheYear, "2019-3-1", QDate(2019, 3, 1)},
    {"a day of two digits", DateTyping::OverTheYear, "2019-03-15", QDate(2019, 3, 15)},
    // The month waits for a second digit: the separator moves on.
    {"a month of one digit that could have two", DateTyping::OverTheYear, "2019-1-5", QDate(2019, 1, 5)},
    // The month lacks the day shown (31): the day typed next replaces it.
    {"a month without the day shown", DateTyping::OverTheYear, "2019-02-15", QDate(2019, 2, 15)},
    {"after Ctrl+A, with separators", DateTyping::AfterCtrlA, "2019-03-01", QDate(2019, 3, 1)},
    {"after Ctrl+A, without separators", DateTyping::AfterCtrlA, "20190301", QDate(2019, 3, 1)},
    {"after Ctrl+A, sections of one digit", DateTyping::AfterCtrlA, "2019-3-1", QDate(2019, 3, 1)},
    {"after three clicks", DateTyping::AfterThreeClicks, "2019-03-15", QDate(2019, 3, 15)},
};

// Starts the typing in the focused edit as the case says and types its
// keys; how the typing ends is the caller's.
inline void DateTypingType(QDateEdit &edit, const DateTyping &typing)
{
    auto *line = edit.findChild<QLineEdit *>();
    switch (typing.start) {
    case DateTyping::OverTheYear:
        edit.setSelectedSection(QDateTimeEdit::YearSection);
        break;
    case DateTyping::AfterCtrlA:
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        break;
    case DateTyping::AfterThreeClicks:
        QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(5, line->height() / 2));
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(5, line->height() / 2));
        break;
    }
    if (typing.start != DateTyping::OverTheYear)
        EXPECT_EQ(line->selectedText(), line->text()) << "the whole text selected";
    QTest::keyClicks(&edit, QLatin1String(typing.keys));
}
