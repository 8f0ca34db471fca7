#include "MessageAnswers.h"

#include "DbWidgets/DateEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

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

    // Types the keys into the section of the date, then Return once the
    // edit has the focus again.
    void Type(const QDate &date, QDateTimeEdit::Section section, const QString &keys)
    {
        other->setFocus();
        edit->setDate(date);
        edit->setFocus();
        edit->setSelectedSection(section);
        QTest::keyClicks(edit, keys);
        // A refusal is shown once the key has been handled, and the edit
        // focused again in its window, which the user comes back to.
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !QApplication::activeModalWidget() && window.focusWidget() == edit; }));
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QWidget window;
    DateEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    MessageAnswers answers;
    QStringList &messages = answers.Texts();
};

// A month or day the date cannot have, typed in any order, is refused with
// the date message and the date before the typing comes back; a date that
// exists is taken as typed.
TEST_F(DateEditTest, ADateThatDoesNotExistIsRefusedAndTheDateBeforeTheTypingStays)
{
    struct Case
    {
        QDate date;
        QDateTimeEdit::Section section;
        const char *keys;
        const char *refused; // nullptr: taken
        QDate result;
    };
    const Case cases[] = {
        {QDate(2020, 12, 31), QDateTimeEdit::MonthSection, "13", "2020-13-31", QDate(2020, 12, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "00", "2020-00-31", QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "32", "2020-01-32", QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "00", "2020-01-00", QDate(2020, 1, 31)},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "29", "2019-02-29", QDate(2019, 2, 1)},
        // The edit shows a lone 3 of February as 03 at once.
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "31", "2019-02-31", QDate(2019, 2, 1)},
        {QDate(2020, 2, 29), QDateTimeEdit::YearSection, "2019", "2019-02-29", QDate(2020, 2, 29)},
        // A month typed over a day the month lacks.
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "2", "2020-02-31", QDate(2020, 1, 31)},
        {QDate(2020, 3, 31), QDateTimeEdit::MonthSection, "04", "2020-04-31", QDate(2020, 3, 31)},
        // The year taken first is given up with the month refused after it.
        {QDate(2020, 1, 31), QDateTimeEdit::YearSection, "201913", "2019-13-31", QDate(2020, 1, 31)},
        {QDate(2020, 12, 31), QDateTimeEdit::MonthSection, "12", nullptr, QDate(2020, 12, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "1", nullptr, QDate(2020, 1, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::MonthSection, "11", "2020-11-31", QDate(2020, 1, 31)},
        {QDate(2020, 1, 30), QDateTimeEdit::MonthSection, "11", nullptr, QDate(2020, 11, 30)},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "28", nullptr, QDate(2019, 2, 28)},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "3", nullptr, QDate(2019, 2, 3)},
        {QDate(2020, 2, 1), QDateTimeEdit::DaySection, "29", nullptr, QDate(2020, 2, 29)},
        {QDate(2020, 1, 31), QDateTimeEdit::YearSection, "20191231", nullptr, QDate(2019, 12, 31)},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "15", nullptr, QDate(2020, 1, 15)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " + c.keys);
        messages.clear();
        Type(c.date, c.section, QString::fromLatin1(c.keys));
        QStringList refusals;
        if (c.refused)
            refusals << QStringLiteral("'%1' nie jest prawidłową wartością daty").arg(QLatin1String(c.refused));
        EXPECT_EQ(messages, refusals);
        EXPECT_EQ(edit->date().toString(Qt::ISODate), c.result.toString(Qt::ISODate));
        EXPECT_EQ(edit->text(), c.result.toString(Qt::ISODate));
    }
}

// After a refusal the edit goes on taking dates.
TEST_F(DateEditTest, TheEditGoesOnAfterARefusal)
{
    Type(QDate(2020, 12, 31), QDateTimeEdit::MonthSection, QStringLiteral("13"));
    ASSERT_EQ(messages.size(), 1);
    edit->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(edit, QStringLiteral("07"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("2020-07-31"));
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
