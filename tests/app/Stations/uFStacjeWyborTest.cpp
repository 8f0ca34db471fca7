/*
 * Tests the station-choice window against a network read once for the whole suite. Before each
 * test, SetUp resets the shared station list (sorted by name, junctions-only off, filters
 * cleared), attaches it to a new window, shows the window and waits until it is exposed. Two
 * helpers read what the window shows: Shown collects column 2 from row 1 down, and CurrentName
 * reads column 2 at the current row. The tests type, click and sort, then compare the rows, the
 * status message, the buttons, the modal result and where the window is placed.
 */
#include "StationsTestSupport.h"

#include "Stations/uFStacjeWybor.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace StationsTest;

namespace {

// The station choice over the sample network of 2020, as the calculation
// window opens it: the list in the order it is read in (a test sorts it),
// its filter cleared, the list attached.
class StationChoice : public ::testing::Test
{
protected:
    // The module is built and read once for the suite, so any test that changes its station list
    // relies on SetUp to put the sort, the junctions-only switch and the filters back.
    static void SetUpTestSuite()
    {
        modul = ModulNaProbce();
        modul->ReadWOTData(Dzien(2020, 6, 1));
    }
    // Resetting here releases the shared module when the suite ends, not when static objects are
    // destroyed.
    static void TearDownTestSuite() { modul.reset(); }

    void SetUp() override
    {
        TWOTStationsList &stacje = modul->Stations();
        // Sorting before the list is attached means the window reads the rows in name order,
        // undoing any SortBy call from an earlier test.
        stacje.Sort(ssName, true);
        stacje.SetJunctionsOnly(false);
        stacje.ClearFilterValues();
        stacje.ClearFilter();
        okno = std::make_unique<TFStacjaWybor>();
        okno->FrStacjeGrid()->SetStationsList(&stacje);
        okno->show();
        // Key events and focus need a window that is mapped; ASSERT ends the test if the window
        // never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    }

    // The pointer from FrStacjeGrid is dereferenced without a check.
    TFrStacjeGrid &Frame() const { return *okno->FrStacjeGrid(); }

    // The names in the rows, in order.
    QStringList Shown() const
    {
        QStringList names;
        // Row 0 holds the column titles, so names start at row 1, and rows with an empty column 2
        // are skipped.
        for (int row = 1; row < Frame().SG()->RowCount(); ++row)
            if (!Frame().SG()->Cells(2, row).isEmpty())
                names << Frame().SG()->Cells(2, row);
        return names;
    }

    // Reads the row that Row() reports, without checking that it is a data row.
    QString CurrentName() const { return Frame().SG()->Cells(2, Frame().SG()->Row()); }

    static std::unique_ptr<TDMWOT> modul;
    std::unique_ptr<TFStacjaWybor> okno;
};

// The static member needs this definition outside the class.
std::unique_ptr<TDMWOT> StationChoice::modul;

TEST_F(StationChoice, ShowsEveryStationWithItsColumns)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Wybór stacji"));
    // With every filter cleared, the row count must equal the list's Count.
    EXPECT_EQ(Shown().size(), modul->Stations().Count());
    EXPECT_EQ(okno->StatusBar()->currentMessage(),
              QStringLiteral("Liczba dostępnych stacji: %1").arg(modul->Stations().Count()));
    // Seven titles for columns 0 to 6; column 2 is the one that Shown and CurrentName read.
    const QStringList titles = {QStringLiteral("Lp."),    QStringLiteral("Numer"), QStringLiteral("Nazwa"),
                                QStringLiteral("Czynności"), QStringLiteral("Czynna"), QStringLiteral("Typ"),
                                QStringLiteral("Węzeł")};
    for (int col = 0; col < titles.size(); ++col)
        EXPECT_EQ(Frame().SG()->Cells(col, 0), titles[col]);
    // SetSelectedId moves the current row, so the reads below go through Row() to check that row's
    // cells.
    okno->SetSelectedId(Id(*modul, "Katowice Towarowa"));
    const int row = Frame().SG()->Row();
    EXPECT_EQ(Frame().SG()->Cells(1, row), QStringLiteral("065904"));
    EXPECT_EQ(Frame().SG()->Cells(3, row), QStringLiteral("K Ł RID 3B"));
    EXPECT_EQ(Frame().SG()->Cells(5, row), QStringLiteral("N"));
    EXPECT_EQ(Frame().SG()->Cells(6, row), QStringLiteral("Tak"));
    EXPECT_EQ(okno->SelectedId(), Id(*modul, "Katowice Towarowa"));
}

// Digits filter the numbers and find the first that begins with them; a
// letter then starts a name filter, whatever the case of the names.
TEST_F(StationChoice, TypingNumberThenName)
{
    QTest::keyClicks(Frame().EFilter(), QStringLiteral("0659"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Dąbrowa Górnicza Towarowa"), QStringLiteral("Katowice Towarowa"),
                                    QStringLiteral("Sławków Południowy LHS"),
                                    QStringLiteral("Sławków Południowy LHS/Sławków Towarowy")}));
    // The filter "0659" is a leading part of 065904 (checked in the test above), so Katowice
    // Towarowa becomes the current row.
    EXPECT_EQ(CurrentName(), QStringLiteral("Katowice Towarowa"));

    QTest::keyClicks(Frame().EFilter(), QStringLiteral("gli"));
    // "0659" followed by "gli" leaves "GLI": the digits are replaced rather than appended, and the
    // letters appear as capitals.
    EXPECT_EQ(Frame().EFilter()->text(), QStringLiteral("GLI"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Gliwice"), QStringLiteral("Gliwice Łabędy")}));
    EXPECT_EQ(CurrentName(), QStringLiteral("Gliwice"));
    // The status count follows the filter: 2 for the two Gliwice rows.
    EXPECT_EQ(okno->StatusBar()->currentMessage(), QStringLiteral("Liczba dostępnych stacji: 2"));
}

// Typing in the grid types into the filter; the arrows stay in the grid.
TEST_F(StationChoice, TypingInTheGridGoesToTheFilter)
{
    // Focus goes to SG first so the key clicks start there and not in the filter edit.
    Frame().SG()->setFocus();
    QTest::keyClicks(Frame().SG(), QStringLiteral("tcz"));
    EXPECT_EQ(Frame().EFilter()->text(), QStringLiteral("TCZ"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Tczew")});
    QTest::keyClick(Frame().SG(), Qt::Key_Down);
    // Key_Down leaves the filter text unchanged.
    EXPECT_EQ(Frame().EFilter()->text(), QStringLiteral("TCZ"));
}

TEST_F(StationChoice, TrackKindButtons)
{
    Frame().SBNormal()->click();
    Frame().SBWide()->click();
    // With the normal and wide buttons both on, the narrow-gauge station drops out while normal
    // and wide stations stay.
    const QStringList normalAndWide = Shown();
    EXPECT_FALSE(normalAndWide.contains(QStringLiteral("Krośniewice Wąskotorowe")));
    EXPECT_TRUE(normalAndWide.contains(QStringLiteral("Szczebrzeszyn LHS")));
    EXPECT_TRUE(normalAndWide.contains(QStringLiteral("Kutno")));
    Frame().SBNormal()->click();
    Frame().SBWide()->click();
    // Clicking both buttons again turns them off, and an empty set of kinds brings every station
    // back.
    EXPECT_EQ(Shown().size(), modul->Stations().Count());
    Frame().SBBorder()->click();
    EXPECT_TRUE(Shown().contains(QStringLiteral("Terespol")));
    // With the border button alone, Terespol stays and Kutno goes.
    EXPECT_FALSE(Shown().contains(QStringLiteral("Kutno")));
    // Ctrl+Del clears every filter.
    QTest::keyClick(Frame().SG(), Qt::Key_Delete, Qt::ControlModifier);
    // Ctrl+Del unchecks the button as well as restoring the rows.
    EXPECT_FALSE(Frame().SBBorder()->isChecked());
    EXPECT_EQ(Shown().size(), modul->Stations().Count());
}

// Alt with a button's letter works the button: the filter follows at once.
TEST_F(StationChoice, AltLettersWorkTheButtons)
{
    Frame().SG()->setFocus();
    QTest::keyClick(Frame().SG(), Qt::Key_G, Qt::AltModifier);
    // qWaitFor lets the button change arrive through the event loop; ASSERT stops the test if it
    // never does.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Frame().SBBorder()->isChecked(); }));
    EXPECT_FALSE(Shown().contains(QStringLiteral("Kutno")));
    QTest::keyClick(Frame().SG(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Frame().SBWide()->isChecked(); }));
    // The border filter is still on, so border and wide combine and only the two Hrubieszów rows
    // are left.
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Hrubieszów Towarowy LHS"), QStringLiteral("Hrubieszów Towarowy LHS/Izow")}));
}

TEST_F(StationChoice, JunctionsOnlyOutlivesClearing)
{
    modul->Stations().SetJunctionsOnly(true);
    // The list is attached again so the frame picks up the junctions-only setting; SetUp switches
    // it off for the next test.
    Frame().SetStationsList(&modul->Stations());
    const int junctions = Shown().size();
    EXPECT_LT(junctions, modul->Stations().Count());
    EXPECT_TRUE(Frame().SBJunction()->isChecked());
    // The button is checked and disabled, so the user cannot switch it off.
    EXPECT_FALSE(Frame().SBJunction()->isEnabled());
    QTest::keyClicks(Frame().EFilter(), QStringLiteral("KAT"));
    Frame().AFilterClear()->trigger();
    // After "KAT" and the clear action, the count returns to the junctions count, not the full
    // list.
    EXPECT_EQ(Shown().size(), junctions);
    EXPECT_TRUE(Frame().SBJunction()->isChecked());
    EXPECT_FALSE(Frame().SBJunction()->isEnabled());
}

TEST_F(StationChoice, SortingKeepsTheCurrentStation)
{
    okno->SetSelectedId(Id(*modul, "Kutno"));
    // Column 2 descending: Zebrzydowice comes first and Bydgoszcz Główna last, while Kutno stays
    // the current row.
    Frame().SortBy(2, false);
    EXPECT_EQ(CurrentName(), QStringLiteral("Kutno"));
    EXPECT_EQ(Shown().first(), QStringLiteral("Zebrzydowice"));
    EXPECT_EQ(Shown().last(), QStringLiteral("Bydgoszcz Główna"));
    Frame().SortBy(1, true);
    // Column 1 ascending puts the number 033209 in row 1.
    EXPECT_EQ(Frame().SG()->Cells(1, 1), QStringLiteral("033209"));
    EXPECT_EQ(CurrentName(), QStringLiteral("Kutno"));
    Frame().SortBy(3, true);
    // Asking to sort by column 3 leaves SortedCol at 1, the column of the previous sort.
    EXPECT_EQ(Frame().SortedCol(), 1);
}

TEST_F(StationChoice, EscInTheFilterClearsItAndKeepsTheWindow)
{
    QTest::keyClicks(Frame().EFilter(), QStringLiteral("GLI"));
    Frame().EFilter()->setFocus();
    QTest::keyClick(Frame().EFilter(), Qt::Key_Escape);
    EXPECT_TRUE(Frame().EFilter()->text().isEmpty());
    // Esc in the filter edit only clears the text; the next test shows Esc in SG closing the modal
    // window.
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(Shown().size(), modul->Stations().Count());
}

// Modal, as the callers open it: Enter chooses the current station, Esc in
// the grid cancels.
TEST_F(StationChoice, EnterChoosesAndEscCancels)
{
    // The fixture's window is destroyed so only the modal window is open while each loop runs.
    okno.reset();
    // Each pair gives the key to press and the result exec must return: Return gives Accepted,
    // Escape gives Rejected.
    for (const auto &[key, result] : {std::pair{Qt::Key_Return, int(QDialog::Accepted)},
                                      std::pair{Qt::Key_Escape, int(QDialog::Rejected)}}) {
        TFStacjaWybor wybor;
        wybor.FrStacjeGrid()->SetStationsList(&modul->Stations());
        wybor.SetSelectedId(Id(*modul, "Tczew"));
        // The zero-delay timer fires once exec is running its event loop. The lambda waits for the
        // dialog to become active before it sends the key, and key = key copies the loop's binding
        // into the lambda. An ASSERT failure there only leaves the lambda, so the ten-second timer
        // is what ends exec.
        QTimer::singleShot(0, &wybor, [&wybor, key = key] {
            ASSERT_TRUE(QTest::qWaitFor([&wybor] { return QApplication::activeWindow() == &wybor; }));
            QTest::keyPress(wybor.FrStacjeGrid()->SG(), key);
            QTest::keyRelease(wybor.FrStacjeGrid()->SG(), key);
        });
        // A window that would not close ends the test instead of hanging it.
        QTimer::singleShot(10000, &wybor, [&wybor] { wybor.done(-1); });
        // If the timer has to close the window, done(-1) makes exec return -1, which fails this
        // check.
        EXPECT_EQ(wybor.exec(), result);
        // The selected id stays Tczew whether the window was accepted or rejected.
        EXPECT_EQ(wybor.SelectedId(), Id(*modul, "Tczew"));
    }
}

TEST_F(StationChoice, PlacedInsideTheWorkArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A point 50 pixels from the right edge is pulled in so that the frame ends 10 pixels inside
    // the area; right()+1 is used because QRect::right() is left+width-1.
    okno->SetPosition(QPoint(area.right() - 50, area.top() + 20));
    EXPECT_EQ(okno->frameGeometry().right() + 1, area.left() + area.width() - 10);
    EXPECT_EQ(okno->frameGeometry().top(), area.top() + 20);
    okno->SetPosition(QPoint(-5, area.top()));
    // A negative x is raised so the frame starts at 10.
    EXPECT_EQ(okno->frameGeometry().left(), 10);
}

} // namespace
