#include "DbWidgets/TypedDate.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Keys typed over 2020-01-31 from a section: what they show, where the next
// key goes (the selection, or the caret for a length of 0, and its section)
// and the date they make.
TEST(TypedDate, ShowsAndReadsTheKeysAsTheyFillTheSections)
{
    struct Case
    {
        int first;
        const char *keys;
        const char *text;
        int selectionStart;
        int selectionLength;
        int section;
        QDate date;
    };
    const Case cases[] = {
        // A year of fewer than four digits makes no date.
        {0, "2", "2-01-31", 1, 0, 0, QDate()},
        {0, "2019", "2019-01-31", 5, 2, 1, QDate(2019, 1, 31)},
        // The separator after a section full by itself is that move's.
        {0, "2019-", "2019-01-31", 5, 2, 1, QDate(2019, 1, 31)},
        {0, "2019-3", "2019-03-31", 8, 2, 2, QDate(2019, 3, 31)},
        {0, "2019-1", "2019-1-31", 6, 0, 1, QDate(2019, 1, 31)},
        {0, "2019-1-", "2019-01-31", 8, 2, 2, QDate(2019, 1, 31)},
        {0, "2019-03-01", "2019-03-01", 10, 0, 2, QDate(2019, 3, 1)},
        {0, "2019/3/1", "2019-03-1", 9, 0, 2, QDate(2019, 3, 1)},
        {0, "20190301", "2019-03-01", 10, 0, 2, QDate(2019, 3, 1)},
        {0, "2019-13-01", "2019-13-01", 10, 0, 2, QDate()},
        {0, "20x", "20x", 3, 0, 2, QDate()},
        {0, "2019--", "2019--", 6, 0, 2, QDate()},
        {1, "4", "2020-04-31", 8, 2, 2, QDate()},
        {1, "0415", "2020-04-15", 10, 0, 2, QDate(2020, 4, 15)},
        {1, "2019-03-01", "2019-03-01", 10, 0, 2, QDate(2019, 3, 1)},
        {2, "1", "2020-01-1", 9, 0, 2, QDate(2020, 1, 1)},
        {2, "15", "2020-01-15", 10, 0, 2, QDate(2020, 1, 15)},
        // Keys the day cannot hold wait to be a whole date.
        {2, "201", "201", 3, 0, 2, QDate()},
        {2, "20190301", "20190301", 8, 0, 2, QDate(2019, 3, 1)},
        {2, "2019.3.1", "2019.3.1", 8, 0, 2, QDate(2019, 3, 1)},
        {2, "2019-13-01", "2019-13-01", 10, 0, 2, QDate()},
        {2, "2019-03-01-", "2019-03-01-", 11, 0, 2, QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + c.keys);
        TypedDate typed(QDate(2020, 1, 31), c.first);
        for (const char key : std::string_view(c.keys))
            typed.Type(QLatin1Char(key));
        EXPECT_EQ(typed.Text(), QLatin1String(c.text));
        EXPECT_EQ(typed.SelectionStart(), c.selectionStart);
        EXPECT_EQ(typed.SelectionLength(), c.selectionLength);
        EXPECT_EQ(typed.Section(), c.section);
        EXPECT_EQ(typed.Date(), c.date);
    }
}

TEST(TypedDate, ErasingTakesTheLastKeyBack)
{
    TypedDate typed(QDate(2020, 1, 31), 0);
    for (const char key : std::string_view("2019-03-011"))
        typed.Type(QLatin1Char(key));
    EXPECT_FALSE(typed.Date().isValid());
    EXPECT_TRUE(typed.Erase());
    EXPECT_EQ(typed.Date(), QDate(2019, 3, 1));
    TypedDate one(QDate(2020, 1, 31), 2);
    one.Type(u'5');
    EXPECT_FALSE(one.Erase());
    EXPECT_EQ(one.Text(), QStringLiteral("2020-01-31"));
}

TEST(TypedDate, TheSectionOfACursorPositionIsTheOneItTouches)
{
    const QString shown = QStringLiteral("2020-01-31");
    const int sections[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int position = 0; position <= shown.size(); ++position)
        EXPECT_EQ(TypedDate::SectionAt(shown, position), sections[position]) << position;
}

} // namespace
