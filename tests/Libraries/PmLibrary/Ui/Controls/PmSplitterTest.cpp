#include "Ui/Controls/PmSplitter.h"

#include <QApplication>
#include <QLabel>
#include <QSplitterHandle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Two panes one above the other, 300 pixels high together.
class PmSplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        splitter.addWidget(new QLabel(QStringLiteral("górny")));
        splitter.addWidget(new QLabel(QStringLiteral("dolny")));
        splitter.resize(200, 300 + splitter.handleWidth());
        splitter.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
        splitter.SetSecondSize(100);
    }
    int Second() const { return splitter.sizes().value(1); }

    TPmSplitter splitter{Qt::Vertical};
};

TEST_F(PmSplitterTest, TheButtonsMinimiseAndMaximiseTheSecondPaneAndBringItBack)
{
    EXPECT_EQ(Second(), 100);
    EXPECT_EQ(splitter.RestorePos(), 100);
    splitter.MinimizeButton()->click();
    EXPECT_EQ(splitter.State(), TPmSplitter::ssMinimized);
    EXPECT_EQ(Second(), 0);
    EXPECT_EQ(splitter.RestorePos(), 100);
    splitter.MinimizeButton()->click();
    EXPECT_EQ(splitter.State(), TPmSplitter::ssNormal);
    EXPECT_EQ(Second(), 100);

    splitter.MaximizeButton()->click();
    EXPECT_EQ(splitter.State(), TPmSplitter::ssMaximized);
    EXPECT_EQ(splitter.sizes().value(0), 0);
    // From maximised straight to minimised: the size to come back to stays.
    splitter.MinimizeButton()->click();
    EXPECT_EQ(Second(), 0);
    splitter.Restore();
    EXPECT_EQ(Second(), 100);
}

TEST_F(PmSplitterTest, RestoringCanBeRefusedAndADisabledHandleKeepsItsButtonsStill)
{
    bool wolno = false;
    splitter.OnRestore = [&wolno] { return wolno; };
    splitter.Minimize();
    splitter.Restore();
    EXPECT_EQ(splitter.State(), TPmSplitter::ssMinimized);
    EXPECT_EQ(Second(), 0);
    wolno = true;
    splitter.handle(1)->setEnabled(false);
    QTest::mouseClick(splitter.MinimizeButton(), Qt::LeftButton);
    EXPECT_EQ(splitter.State(), TPmSplitter::ssMinimized);
    splitter.handle(1)->setEnabled(true);
    QTest::mouseClick(splitter.MinimizeButton(), Qt::LeftButton);
    EXPECT_EQ(Second(), 100);
}

// A pane hidden while minimised (the remarks' pane of the results, closed
// and opened again) comes back through the button in the size it had, or
// in one set while it was gone (a stored layout read).
TEST_F(PmSplitterTest, AHiddenPaneComesBackThroughTheButtonInTheSizeRemembered)
{
    const struct
    {
        const char *opis;
        int ustawiona;
        int oczekiwana;
    } przypadki[] = {{"kept", 0, 120}, {"set while hidden", 80, 80}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        splitter.SetSecondSize(120);
        splitter.MinimizeButton()->click();
        ASSERT_EQ(Second(), 0);
        splitter.RememberRestorePos();
        splitter.widget(1)->hide();
        if (p.ustawiona > 0)
            splitter.SetRestorePos(p.ustawiona);
        splitter.widget(1)->show();
        splitter.MinimizeButton()->click();
        EXPECT_EQ(splitter.State(), TPmSplitter::ssNormal);
        EXPECT_EQ(Second(), p.oczekiwana);
    }
}

} // namespace
