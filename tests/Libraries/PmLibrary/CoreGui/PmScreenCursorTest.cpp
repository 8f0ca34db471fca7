/*
 * Checks the nesting of the program's screen cursor. Each CursorCase is a named list of steps, and
 * each step runs one cursor call and then compares ScreenCursorLevel and Qt's override cursor with
 * the step's expectations. TearDown ends every level after each case, so a failing case leaves no
 * override cursor for the next. A last test checks that TPmWaitCursor guards end their levels
 * while an exception unwinds.
 */
#include "CoreGui/PmScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The cursor the program forces on screen; crDefault when none.
TCursor CursorOnScreen()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    // The shape is converted to TCursor so that it compares with the crDefault and crHourGlass
    // values in the case table.
    return cursor ? TCursor(cursor->shape()) : crDefault;
}

struct Step
{
    std::function<void()> action;
    int level;
    TCursor shown;
};

struct CursorCase
{
    const char *name;
    std::vector<Step> steps;
};

class ScreenCursor : public ::testing::TestWithParam<CursorCase>
{
protected:
    void TearDown() override
    {
        // Runs even when a case fails midway, so each case starts at level 0.
        EndScreenCursor(true);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
};

TEST_P(ScreenCursor, NestsAsExpected)
{
    int index = 0;
    for (const Step &step : GetParam().steps) {
        // The step's index names the failing step in the report.
        SCOPED_TRACE(index++);
        step.action();
        EXPECT_EQ(ScreenCursorLevel(), step.level);
        EXPECT_EQ(CursorOnScreen(), step.shown);
    }
}

const auto Begin = [] { BeginWaitCursor(); };
const auto End = [] { EndWaitCursor(); };
const auto Reset = [] { EndScreenCursor(true); };
const auto BeginCross = [] { BeginScreenCursor(Qt::CrossCursor); };
const auto PushCross = [] { PushScreenCursorLevel(Qt::CrossCursor); };
const auto PushDefault = [] { PushScreenCursorLevel(crDefault); };
const auto Pop = [] { PopScreenCursorLevel(); };

// Traced: in PushAndPopRestoreLevelAndKind two Begins reach level 2, PushCross starts a fresh
// level 0 showing the cross, and Pop brings back level 2 with the hourglass; an End or Pop with
// nothing to end keeps the level at 0.
const CursorCase CursorCases[] = {
    {"InnerEndKeepsTheHourglass",
     {{Begin, 1, crHourGlass}, {Begin, 2, crHourGlass}, {End, 1, crHourGlass}, {End, 0, crDefault}}},
    {"ResetEndsEveryLevelAtOnce",
     {{Begin, 1, crHourGlass}, {Begin, 2, crHourGlass}, {Begin, 3, crHourGlass}, {Reset, 0, crDefault}}},
    {"UnmatchedEndOnlyShowsTheDefault", {{End, 0, crDefault}, {Begin, 1, crHourGlass}, {End, 0, crDefault}}},
    {"InnerBeginChangesTheCursorKind",
     {{Begin, 1, crHourGlass}, {BeginCross, 2, Qt::CrossCursor}, {End, 1, Qt::CrossCursor}, {End, 0, crDefault}}},
    {"PushAndPopRestoreLevelAndKind",
     {{Begin, 1, crHourGlass}, {Begin, 2, crHourGlass}, {PushCross, 0, Qt::CrossCursor}, {Pop, 2, crHourGlass},
      {End, 1, crHourGlass}, {End, 0, crDefault}}},
    {"PushedLevelNestsOnItsOwn",
     {{Begin, 1, crHourGlass}, {PushDefault, 0, crDefault}, {Begin, 1, crHourGlass}, {End, 0, crDefault},
      {Pop, 1, crHourGlass}, {End, 0, crDefault}}},
    {"PushAtLevelZeroLeavesThePushedCursor",
     {{PushCross, 0, Qt::CrossCursor}, {Pop, 0, Qt::CrossCursor}, {Pop, 0, Qt::CrossCursor}}},
};

// Each instance is named after its case, so a failure names e.g. InnerEndKeepsTheHourglass.
INSTANTIATE_TEST_SUITE_P(Sequences, ScreenCursor, ::testing::ValuesIn(CursorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WaitCursor, GuardEndsItsLevelOnException)
{
    try {
        const TPmWaitCursor outer;
        const TPmWaitCursor inner;
        EXPECT_EQ(ScreenCursorLevel(), 2);
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error &) {
    }
    // Leaving the try block ran both guards' destructors, which ended both levels and removed the
    // override cursor.
    EXPECT_EQ(ScreenCursorLevel(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
