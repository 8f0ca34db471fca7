#include "DateTypings.h"
#include "MessageAnswers.h"

#include "DbWidgets/DateEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A date edit in a window, typed into as a user would; the message boxes
// that open are answered.
class DateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new DateEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // How the user ends the typing.
    enum class Ending
    {
        Return,
        Leaving,
    };

    // Types the keys into the section of the date and ends the typing; the
    // messages shown while typing are kept apart from those of the end.
    void Type(const QDate &date, QDateTimeEdit::Section section, const QString &keys, Ending ending)
    {
        other->setFocus();
        edit->setDate(date);
        edit->setFocus();
        edit->setSelectedSection(section);
        QTest::keyClicks(edit, keys);
        Settle();
        ASSERT_EQ(window.focusWidget(), edit);
        whileTyping = std::exchange(messages, QStringList());
        if (ending == Ending::Return)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            other->setFocus();
        Settle();
    }

    // A refusal is shown once the event that brought it has been handled,
    // and then the edit is focused again in its window, which the user
    // comes back to.
    void Settle() { DateTypingSettle(window); }

    static QStringList Refusals(const char *date)
    {
        if (!date)
            return {};
        return {QStringLiteral("'%1' nie jest prawidłową wartością daty").arg(QLatin1String(date))};
    }

    QWidget window;
    DateEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    MessageAnswers answers;
    QStringList &messages = answers.Texts();
    QStringList whileTyping;
};

// Keys that make a month or day impossible (month 13, day 32, a day typed
// that its month lacks), or only the day kept from before impossible, are
// refused when the typing ends, never while it goes on: the keys typed next
// may yet make a date. Typed in any order, a date that exists is taken as
// typed. A refusal names the date as the edit shows it and brings back the
// one from before the typing.
TEST_F(DateEditTest, ADateThatDoesNotExistIsRefusedAndTheDateBeforeTheTypingStays)
{
    using enum Ending;
    struct Case
    {
        QDate date;
        QDateTimeEdit::Section section;
        const char *keys;
        Ending ending;
        const char *refused;
        QDate result;
    };
    const Case cases[] = {
        {QDate(2020, 12, 31), QDateTimeEdit::MonthSection, "13", Return, "2020-13-31", QDate(2020, 12, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "00", Return, "2020-00-31", QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "32", Return, "2020-01-32", QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "00", Return, "2020-01-00", QDate(2020, 1, 31)},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "29", Return, "2019-02-29", QDate(2019, 2, 1)},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "31", Return, "2019-02-31", QDate(2019, 2, 1)},
        // The year taken first is given up with the month refused after it.
        {QDate(2020, 1, 31), QDateTimeEdit::YearSection, "201913", Return, "2019-13-31", QDate(2020, 1, 31)},
        // A day typed that the month typed before it lacks.
        {QDate(2020, 1, 15), QDateTimeEdit::YearSection, "20190229", Return, "2019-02-29", QDate(2020, 1, 15)},
        {QDate(2020, 12, 31), QDateTimeEdit::YearSection, "20190230", Return, "2019-02-30",
         QDate(2020, 12, 31)},
        // A month or year typed over a day it lacks, and no day after it.
        {QDate(2020, 2, 29), QDateTimeEdit::YearSection, "2019", Return, "2019-02-29", QDate(2020, 2, 29)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "2", Return, "2020-02-31", QDate(2020, 1, 31)},
        {QDate(2020, 3, 31), QDateTimeEdit::MonthSection, "04", Return, "2020-04-31", QDate(2020, 3, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "11", Return, "2020-11-31", QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "02", Leaving, "2020-02-31", QDate(2020, 1, 31)},
        // Not the year taken before the month either.
        {QDate(2020, 12, 31), QDateTimeEdit::YearSection, "201206", Return, "2012-06-31",
         QDate(2020, 12, 31)},
        {QDate(2020, 12, 31), QDateTimeEdit::YearSection, "201206", Leaving, "2012-06-31",
         QDate(2020, 12, 31)},
        {QDate(2020, 12, 31), QDateTimeEdit::MonthSection, "12", Return, nullptr, QDate(2020, 12, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "1", Return, nullptr, QDate(2020, 1, 31)},
        {QDate(2020, 1, 30), QDateTimeEdit::MonthSection, "11", Return, nullptr, QDate(2020, 11, 30)},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "28", Return, nullptr, QDate(2019, 2, 28)},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "3", Return, nullptr, QDate(2019, 2, 3)},
        {QDate(2020, 2, 1), QDateTimeEdit::DaySection, "29", Return, nullptr, QDate(2020, 2, 29)},
        {QDate(2020, 1, 31), QDateTimeEdit::YearSection, "20191231", Return, nullptr, QDate(2019, 12, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "15", Return, nullptr, QDate(2020, 1, 15)},
        // Year, month and day in their order over a day that only some
        // months have.
        {QDate(2020, 12, 31), QDateTimeEdit::YearSection, "20120615", Return, nullptr, QDate(2012, 6, 15)},
        {QDate(2020, 12, 31), QDateTimeEdit::YearSection, "20120615", Leaving, nullptr, QDate(2012, 6, 15)},
        {QDate(2020, 1, 31), QDateTimeEdit::YearSection, "20200229", Return, nullptr, QDate(2020, 2, 29)},
        {QDate(2020, 3, 30), QDateTimeEdit::YearSection, "20190228", Return, nullptr, QDate(2019, 2, 28)},
        {QDate(2020, 2, 29), QDateTimeEdit::YearSection, "20190301", Return, nullptr, QDate(2019, 3, 1)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "0415", Return, nullptr, QDate(2020, 4, 15)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "215", Return, nullptr, QDate(2020, 2, 15)},
        // A day left at one digit is the day of that number.
        {QDate(2020, 12, 31), QDateTimeEdit::YearSection, "2012063", Return, nullptr, QDate(2012, 6, 3)},
        {QDate(2020, 12, 15), QDateTimeEdit::YearSection, "2012063", Leaving, nullptr, QDate(2012, 6, 3)},
        // Keys that fill no sections, and are no whole date, show as typed.
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "2019", Return, "2019", QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "1a", Leaving, "1a", QDate(2020, 1, 31)},
        // Keys that fill sections show in them.
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "1332", Return, "2020-13-32", QDate(2020, 1, 31)},
        // A year is typed whole.
        {QDate(2020, 1, 31), QDateTimeEdit::YearSection, "19", Return, "19-01-31", QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::YearSection, "201-3-1", Return, "201-03-1", QDate(2020, 1, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " + c.keys
                     + (c.ending == Return ? " Return" : " leaving"));
        messages.clear();
        Type(c.date, c.section, QString::fromLatin1(c.keys), c.ending);
        EXPECT_EQ(whileTyping, QStringList());
        EXPECT_EQ(messages, Refusals(c.refused));
        EXPECT_EQ(edit->date().toString(Qt::ISODate), c.result.toString(Qt::ISODate));
        EXPECT_EQ(edit->text(), c.result.toString(Qt::ISODate));
        // A refusal at the end brings the user back to the date.
        if (c.refused) {
            EXPECT_EQ(window.focusWidget(), edit);
        }
    }
}

// A month that makes the day kept from before impossible shows as typed,
// with the day chosen for the next keys; meanwhile the edit holds the date
// from before the typing, which the typing ended there keeps.
TEST_F(DateEditTest, AMonthOverADayItLacksWaitsForTheDayWithTheDateBeforeTheTyping)
{
    other->setFocus();
    edit->setDate(QDate(2020, 12, 31));
    QList<QDate> changes;
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [&](QDate date) { changes << date; });
    edit->setFocus();
    edit->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(edit, QStringLiteral("201206"));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(edit->text(), QStringLiteral("2012-06-31"));
    EXPECT_EQ(edit->currentSection(), QDateTimeEdit::DaySection);
    EXPECT_EQ(edit->sectionText(QDateTimeEdit::DaySection), QStringLiteral("31"));
    EXPECT_EQ(edit->date(), QDate(2020, 12, 31));
    EXPECT_EQ(changes, (QList<QDate>{QDate(2012, 12, 31), QDate(2020, 12, 31)}));
    QTest::keyClicks(edit, QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("2012-06-1"));
    QTest::keyClicks(edit, QStringLiteral("5"));
    EXPECT_EQ(edit->date(), QDate(2012, 6, 15));
    EXPECT_TRUE(messages.isEmpty());
}

// A whole date typed is that date, with no message, however the typing
// starts; the digits of one section go into the section it starts in; a
// date that does not exist is refused by the name typed.
TEST_F(DateEditTest, ADateTypedAsItIsShownIsTheDateTyped)
{
    for (const DateTyping &typing : DateTypings()) {
        SCOPED_TRACE(typing.name);
        messages.clear();
        other->setFocus();
        edit->setDate(DateTypingFrom);
        edit->setFocus();
        DateTypingType(*edit, typing);
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
        EXPECT_EQ(messages, typing.messages);
        EXPECT_EQ(edit->date().toString(Qt::ISODate), typing.result.toString(Qt::ISODate));
        EXPECT_EQ(edit->text(), typing.result.toString(Qt::ISODate));
    }
}

// A typing is read at any key, click or step that is not typing, which
// then does what it does: the date typed is the one it starts from. Escape
// gives the typing up, Backspace takes keys back.
TEST_F(DateEditTest, ATypingIsReadAtAnyOtherKeyOrClickAndEscapeGivesItUp)
{
    const auto key = [this](Qt::Key key) { return [this, key] { QTest::keyClick(edit, key); }; };
    const auto wheel = [this] {
        const QPointF at = QPointF(edit->rect().center());
        QWheelEvent turn(at, edit->mapToGlobal(at), {}, {0, QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &turn);
    };
    const auto click = [this] {
        auto *line = edit->findChild<QLineEdit *>();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
    };
    struct Case
    {
        const char *name;
        QDateTimeEdit::Section section;
        const char *keys;
        std::function<void()> then;
        const char *refused;
        QDate result;
    };
    const Case cases[] = {
        {"Left", QDateTimeEdit::DaySection, "2019-03-01", key(Qt::Key_Left), nullptr, QDate(2019, 3, 1)},
        {"Left after a date that does not exist", QDateTimeEdit::DaySection, "2019-13-01", key(Qt::Key_Left),
         "2019-13-01", QDate(2020, 1, 31)},
        {"Up steps the day typed", QDateTimeEdit::DaySection, "2019-03-01", key(Qt::Key_Up), nullptr,
         QDate(2019, 3, 2)},
        {"the wheel steps the day typed", QDateTimeEdit::DaySection, "2019-03-01", wheel, nullptr,
         QDate(2019, 3, 2)},
        {"a click", QDateTimeEdit::DaySection, "2019-03-01", click, nullptr, QDate(2019, 3, 1)},
        {"Tab to the next section", QDateTimeEdit::YearSection, "2019", key(Qt::Key_Tab), nullptr,
         QDate(2019, 1, 31)},
        {"Escape", QDateTimeEdit::DaySection, "2019-03-01", key(Qt::Key_Escape), nullptr, QDate(2020, 1, 31)},
        {"Backspace, then Return", QDateTimeEdit::DaySection, "2019-03-011",
         [&] {
             key(Qt::Key_Backspace)();
             key(Qt::Key_Return)();
         },
         nullptr, QDate(2019, 3, 1)},
        {"Backspace over every key, then Return", QDateTimeEdit::DaySection, "20",
         [&] {
             key(Qt::Key_Backspace)();
             key(Qt::Key_Backspace)();
             EXPECT_EQ(edit->text(), QStringLiteral("2020-01-31"));
             key(Qt::Key_Return)();
         },
         nullptr, QDate(2020, 1, 31)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        other->setFocus();
        edit->setDate(QDate(2020, 1, 31));
        edit->setFocus();
        edit->setSelectedSection(c.section);
        QTest::keyClicks(edit, QLatin1String(c.keys));
        c.then();
        Settle();
        EXPECT_EQ(messages, Refusals(c.refused));
        EXPECT_EQ(edit->date().toString(Qt::ISODate), c.result.toString(Qt::ISODate));
        EXPECT_EQ(edit->text(), c.result.toString(Qt::ISODate));
        EXPECT_EQ(window.focusWidget(), edit);
    }
}

// After a refusal the edit goes on taking dates.
TEST_F(DateEditTest, TheEditGoesOnAfterARefusal)
{
    for (const Ending ending : {Ending::Return, Ending::Leaving}) {
        messages.clear();
        Type(QDate(2020, 12, 31), QDateTimeEdit::MonthSection, QStringLiteral("13"), ending);
        ASSERT_EQ(messages.size(), 1);
        messages.clear();
        edit->setFocus();
        edit->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(edit, QStringLiteral("07"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->text(), QStringLiteral("2020-07-31"));
        EXPECT_TRUE(messages.isEmpty());
    }
}

} // namespace
