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

    void Resize(int width)
    {
        panel.resize(width, panel.height());
        QApplication::processEvents();
        QApplication::processEvents();
    }

    TPmFlowPanel panel;
};

TEST_F(FlowPanelTest, WhenTooSmallGrowsWithWrappingButtonsButNeverShrinks)
{
    panel.SetAutoScale(askWhenToSmall);
    Resize(700);
    const int oneRow = panel.height();
    EXPECT_GE(oneRow, 38);
    Resize(250);
    const int threeRows = panel.height();
    EXPECT_EQ(threeRows, panel.NeededExtent());
    EXPECT_GT(threeRows, oneRow);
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

} // namespace
