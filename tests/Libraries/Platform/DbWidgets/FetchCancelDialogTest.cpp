#include "DbWidgets/FetchCancelDialog.h"

#include "Rtl/Exceptions.h"
#include "TestScreenShots.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// A short reading shows nothing; a long one shows the rows read so far,
// once the delay has passed by the dialog's own clock, however slow the
// machine is.
TEST(FetchCancelDialog, ShowsOnlyOnceTheDelayHasPassed)
{
    FetchCancelDialog shortReading(nullptr, 600000);
    shortReading.Step(5000);
    EXPECT_FALSE(shortReading.isVisible());

    QElapsedTimer clock;
    clock.start();
    FetchCancelDialog dialog(nullptr, 100);
    while (!dialog.isVisible() && clock.elapsed() < 60000) {
        dialog.Step(10000);
        QTest::qWait(5);
    }
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_EQ(dialog.RowsLabel()->text(), QStringLiteral("Pobrano wierszy: 10000"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pobieranie danych"));
    TestScreenShot(dialog, "pobieranie-danych.png");
}

// "Anuluj", clicked while the rows are read, ends the reading at the next
// rowset; Escape does the same.
TEST(FetchCancelDialog, CancelEndsTheReadingAtTheNextRowset)
{
    for (const bool escape : {false, true}) {
        FetchCancelDialog dialog(nullptr, 0);
        QTimer::singleShot(0, &dialog, [&dialog, escape] {
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.findChild<QPushButton *>(QStringLiteral("btnAnuluj"))->click();
        });
        EXPECT_THROW(
            {
                for (qsizetype rows = 1; rows < 1000000; ++rows)
                    dialog.Step(rows);
            },
            EAbort)
            << escape;
        EXPECT_TRUE(dialog.Cancelled());
        EXPECT_FALSE(dialog.isVisible());
    }
}
