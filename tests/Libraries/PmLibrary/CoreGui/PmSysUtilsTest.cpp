/*
 * Checks that SetToolWindowStyle sets Qt::Tool, that CreateGuidChecked gives distinct non-null
 * ids, and that the desktop work area query succeeds outside a development IDE.
 */
#include "CoreGui/PmSysUtils.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(SysUtils, WindowAndSystemCalls)
{
    QWidget window;
    SetToolWindowStyle(&window);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));

    QUuid first, second;
    CreateGuidChecked(first);
    CreateGuidChecked(second);
    EXPECT_FALSE(first.isNull());
    EXPECT_NE(first, second);

    EXPECT_FALSE(IsDevelopmentIdeRunning());
    QRect area;
    ASSERT_TRUE(QueryDesktopWorkArea(area)); // the offscreen platform has a screen
    EXPECT_FALSE(area.isEmpty());
}

} // namespace
