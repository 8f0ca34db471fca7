#pragma once

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPoint>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Typings into a date edit showing DateTypingFrom: each way a typing
// starts, with each text typed.
inline const QDate DateTypingFrom(2020, 1, 31);

// How the typing starts: where the caret or selection is, and the section
// the keys go into first.
struct DateTypingStart
{
    enum How
    {
        Click,
        DoubleClick,
        TripleClick,
        Tab,
        ShiftTab,
        CtrlA,
        // The section selected by the program.
        Selected,
    };

    const char *name;
    How how;
    // Of the click in "2020-01-31".
    int position;
    QDateTimeEdit::Section section;
};

inline const DateTypingStart DateTypingStarts[] = {
    {"a click before the year", DateTypingStart::Click, 0, QDateTimeEdit::YearSection},
    {"a click between the year's digits", DateTypingStart::Click, 2, QDateTimeEdit::YearSection},
    {"a click after the year", DateTypingStart::Click, 4, QDateTimeEdit::YearSection},
    {"a click before the month", DateTypingStart::Click, 5, QDateTimeEdit::MonthSection},
    {"a click between the month's digits", DateTypingStart::Click, 6, QDateTimeEdit::MonthSection},
    {"a click after the month", DateTypingStart::Click, 7, QDateTimeEdit::MonthSection},
    {"a click before the day", DateTypingStart::Click, 8, QDateTimeEdit::DaySection},
    {"a click between the day's digits", DateTypingStart::Click, 9, QDateTimeEdit::DaySection},
    {"a click after the day", DateTypingStart::Click, 10, QDateTimeEdit::DaySection},
    {"the year chosen by Tab", DateTypingStart::Tab, 0, QDateTimeEdit::YearSection},
    {"the day chosen by Shift+Tab", DateTypingStart::ShiftTab, 0, QDateTimeEdit::DaySection},
    {"a double click on the year", DateTypingStart::DoubleClick, 2, QDateTimeEdit::YearSection},
    {"a double click on the month", DateTypingStart::DoubleClick, 6, QDateTimeEdit::MonthSection},
    {"a double click on the day", DateTypingStart::DoubleClick, 9, QDateTimeEdit::DaySection},
    {"the year selected", DateTypingStart::Selected, 0, QDateTimeEdit::YearSection},
    {"Ctrl+A", DateTypingStart::CtrlA, 0, QDateTimeEdit::YearSection},
    // Away from the next start's click, which would make it a fourth.
    {"three clicks", DateTypingStart::TripleClick, 9, QDateTimeEdit::YearSection},
};

struct DateTyping
{
    std::string name;
    DateTypingStart start;
    QString keys;
    // DateTypingFrom when the keys are refused.
    QDate result;
    // The refusal shown when the typing ends.
    QStringList messages;
};

// Every start with: whole dates, as shown and otherwise; the digits of one
// section, which go into the section the typing started in; a whole date
// that does not exist, refused by its name.
inline std::vector<DateTyping> DateTypings()
{
    struct Text
    {
        const char *keys;
        QDate result;
    };
    const Text wholeDates[] = {
        {"2019-03-01", QDate(2019, 3, 1)},
        {"20190301", QDate(2019, 3, 1)},
        {"2019-3-1", QDate(2019, 3, 1)},
        {"2019/03/01", QDate(2019, 3, 1)},
        {"2019.03.01", QDate(2019, 3, 1)},
        {"2019-03-15", QDate(2019, 3, 15)},
        // The month waits for a second digit: the separator moves on.
        {"2019-1-5", QDate(2019, 1, 5)},
        // The month lacks the day shown (31): the day typed next replaces it.
        {"2019-02-15", QDate(2019, 2, 15)},
    };
    const auto sectionDigits = [](QDateTimeEdit::Section section) {
        switch (section) {
        case QDateTimeEdit::YearSection: return Text{"2019", QDate(2019, 1, 31)};
        case QDateTimeEdit::MonthSection: return Text{"3", QDate(2020, 3, 31)};
        default: return Text{"15", QDate(2020, 1, 15)};
        }
    };
    std::vector<DateTyping> typings;
    for (const DateTypingStart &start : DateTypingStarts) {
        const auto add = [&](const Text &text, const QStringList &messages) {
            typings.push_back({std::string(start.name) + ", " + text.keys, start, QLatin1String(text.keys),
                               text.result, messages});
        };
        for (const Text &text : wholeDates)
            add(text, {});
        add(sectionDigits(start.section), {});
        for (const char *missing : {"2019-13-01", "2019-02-30"})
            add({missing, DateTypingFrom}, {QStringLiteral("'%1' nie jest prawidłową wartością daty").arg(missing)});
    }
    return typings;
}

// Starts the typing in the focused edit as the case says, checks that it
// starts so, and types its keys; how the typing ends is the caller's.
inline void DateTypingType(QDateEdit &edit, const DateTyping &typing)
{
    auto *line = edit.findChild<QLineEdit *>();
    ASSERT_EQ(line->text(), DateTypingFrom.toString(Qt::ISODate));
    const DateTypingStart &start = typing.start;
    // The middle of the points a click puts the caret at the position from.
    const auto pointAt = [line](int position) {
        const int y = line->height() / 2;
        QList<int> xs;
        for (int x = 0; x < line->width(); ++x)
            if (line->cursorPositionAt(QPoint(x, y)) == position)
                xs << x;
        EXPECT_FALSE(xs.isEmpty()) << position;
        return QPoint(xs.isEmpty() ? 0 : xs[xs.size() / 2], y);
    };
    const QString section = edit.sectionText(start.section);
    switch (start.how) {
    case DateTypingStart::Click: {
        const QPoint point = pointAt(start.position);
        line->selectAll();
        QTest::mouseClick(line, Qt::LeftButton, {}, point);
        EXPECT_FALSE(line->hasSelectedText()) << line->selectedText().toStdString();
        EXPECT_EQ(line->cursorPosition(), start.position);
        break;
    }
    case DateTypingStart::DoubleClick:
        QTest::mouseDClick(line, Qt::LeftButton, {}, pointAt(start.position));
        EXPECT_EQ(line->selectedText(), section);
        break;
    case DateTypingStart::TripleClick: {
        const QPoint point = pointAt(start.position);
        QTest::mouseDClick(line, Qt::LeftButton, {}, point);
        QTest::mouseClick(line, Qt::LeftButton, {}, point);
        EXPECT_EQ(line->selectedText(), line->text());
        break;
    }
    case DateTypingStart::Tab:
    case DateTypingStart::ShiftTab:
        edit.clearFocus();
        edit.setFocus(start.how == DateTypingStart::Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        EXPECT_EQ(line->selectedText(), section);
        break;
    case DateTypingStart::CtrlA:
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(line->selectedText(), line->text());
        break;
    case DateTypingStart::Selected:
        edit.setSelectedSection(start.section);
        EXPECT_EQ(line->selectedText(), section);
        break;
    }
    QTest::keyClicks(&edit, typing.keys);
}

// Lets the refusal a typing brought be shown and answered (by the caller's
// answerer of message boxes), and brings the window back.
inline void DateTypingSettle(QWidget &window)
{
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}
