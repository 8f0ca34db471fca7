/*
 * Tests the flow panel's layout. A fixture shows a panel of six 100x30 buttons, resizes it, and
 * reads back the panel's size, its NeededExtent and the buttons' positions under each auto-scale
 * mode and flow style. Each resize spins the event loop so the relayout has run before the checks.
 */
#include "Browse/PmFlowPanel.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown panel of six fixed-size buttons.
class FlowPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int index = 0; index < 6; ++index) {
            auto *button = new QPushButton(QStringLiteral("Przycisk %1").arg(index), &panel);
            button->setFixedSize(100, 30);
            panel.AddControl(button);
        }
        panel.resize(700, 40);
        panel.show();
        QApplication::processEvents();
    }

    void Resize(int width) { Resize(width, panel.height()); }
    void Resize(int width, int height)
    {
        panel.resize(width, height);
        // Two passes, so events posted while the first pass is handled are also handled before the
        // test reads sizes.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The index follows the order findChildren returns, which the checks take as the order the
    // buttons were made in.
    QWidget *Button(int index) const { return panel.findChildren<QPushButton *>().at(index); }

    TPmFlowPanel panel;
};

TEST_F(FlowPanelTest, WhenTooSmallGrowsWithWrappingButtonsButNeverShrinks)
{
    panel.SetAutoScale(askWhenToSmall);
    Resize(700);
    const int oneRow = panel.height();
    EXPECT_GE(oneRow, 38);
    // At 250 wide only two buttons fit a row (4+100+4+100+4 = 212, a third would need 316), so the
    // six buttons need three rows.
    Resize(250);
    const int threeRows = panel.height();
    EXPECT_EQ(threeRows, panel.NeededExtent());
    EXPECT_GT(threeRows, oneRow);
    // Widening back leaves the height: askWhenToSmall grows the panel but does not shrink it.
    Resize(700);
    EXPECT_EQ(panel.height(), threeRows);
}

TEST_F(FlowPanelTest, AllControlsTracksTheNeededHeightAndNoneKeepsIt)
{
    panel.SetAutoScale(askAllControls);
    Resize(250);
    const int threeRows = panel.height();
    Resize(700);
    EXPECT_LT(panel.height(), threeRows);
    EXPECT_EQ(panel.height(), panel.NeededExtent());

    panel.SetAutoScale(askNone);
    const int kept = panel.height();
    Resize(250);
    EXPECT_EQ(panel.height(), kept);
}

TEST_F(FlowPanelTest, ColumnsGrowTheWidthWhereRowsGrowTheHeight)
{
    panel.SetFlowStyle(fsTopBottomLeftRight);
    Resize(200, 80);
    panel.SetAutoScale(askWhenToSmall);
    QApplication::processEvents();
    // Two buttons a column: three columns of 100 with 4 between and 4 around.
    EXPECT_EQ(panel.width(), 316);
    EXPECT_EQ(panel.NeededExtent(), 316);
    // Button 1 sits under button 0 (4+30+4 = 38), and button 2 starts the second column (4+100+4 =
    // 108).
    EXPECT_EQ(Button(1)->geometry().topLeft(), QPoint(4, 38));
    EXPECT_EQ(Button(2)->geometry().topLeft(), QPoint(108, 4));
    // At 300 high one column holds all six buttons (6*34+4 = 208), so the needed width drops to
    // 4+100+4 = 108, yet askWhenToSmall keeps 316.
    Resize(panel.width(), 300);
    EXPECT_EQ(panel.NeededExtent(), 108);
    EXPECT_EQ(panel.width(), 316);

    panel.SetAutoScale(askAllControls);
    Resize(panel.width(), 300);
    EXPECT_EQ(panel.width(), 108);
}

TEST_F(FlowPanelTest, BackwardStylesStartFromTheFarSide)
{
    panel.SetFlowStyle(fsBottomTopRightLeft);
    panel.SetAutoScale(askAllControls);
    Resize(400, 80);
    EXPECT_EQ(panel.width(), 316);
    // Button 0 takes the bottom-right corner inside the 4-pixel margin: its last pixel is at
    // 316-4-1 = 311 across and 80-4-1 = 75 down. Button 2 starts the next column leftwards, ending
    // at 212-4-1 = 207.
    EXPECT_EQ(Button(0)->geometry().bottomRight(), QPoint(311, 75));
    EXPECT_EQ(Button(2)->geometry().right(), 207);

    panel.SetFlowStyle(fsRightLeftBottomTop);
    Resize(250, 80);
    EXPECT_EQ(panel.height(), panel.NeededExtent());
    // Right-to-left rows put button 0 at the right end of the bottom row, its last pixel at 250-5
    // = 245.
    EXPECT_EQ(Button(0)->geometry().bottomRight(), QPoint(245, panel.height() - 5));
}

TEST(FlowPanel, EveryRowStyleGrowsDownwardsAndEveryColumnStyleSideways)
{
    TPmFlowPanel panel;
    // Row styles fill a row before the next one, so they need more height; column styles fill a
    // column first and need more width.
    for (TFlowStyle style : {fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop, fsRightLeftBottomTop}) {
        panel.SetFlowStyle(style);
        EXPECT_TRUE(panel.GrowsDownwards()) << style;
    }
    for (TFlowStyle style : {fsTopBottomLeftRight, fsBottomTopLeftRight, fsTopBottomRightLeft, fsBottomTopRightLeft}) {
        panel.SetFlowStyle(style);
        EXPECT_FALSE(panel.GrowsDownwards()) << style;
    }
}

} // namespace
