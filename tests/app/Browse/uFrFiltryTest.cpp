/*
 * Exercises the text and date filter frames inside a real, shown and active window, and counts
 * through a manager stub how often each user action asks for a refresh. FrameTest hands a filter
 * the counting manager and lets the filter build its frame into the window. It then adds a second
 * line edit to move the focus to, and zeroes the count, so each test measures only its own
 * actions. The text tests cover typing, the clear button, the field menu, and the selection or
 * caret after focusing. The date tests cover committing on leaving or on Enter, refusing a date
 * that does not exist, and ignoring Alt+Delete.
 */
#include "DateTypings.h"
#include "MessageAnswers.h"

#include "Browse/uFiltry.h"
#include "Browse/uFrFiltrDanych.h"
#include "Browse/uFrFiltrDaty.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the refreshes the filters ask for.
class CountingManager : public TCustomFiltrManager
{
public:
    // Called once at construction, before Show passes the manager's address to a filter.
    CountingManager() { RemoveReferenceCount(); }
    // A refresh request only bumps the counter, so the tests see how many were asked for and no
    // data is touched.
    void Odswiez() override { ++refreshes; }
    int refreshes = 0;
};

// A shown, active window with a filter's frame and a line edit to move the
// focus to.
class FrameTest : public ::testing::Test
{
protected:
    void Show(TFiltrUzytkownika &filtr)
    {
        // Set before the frame is built, so every refresh request from the frame reaches the
        // counter.
        filtr.SetManager(&manager);
        auto *layout = new QVBoxLayout(&window);
        filtr.PrzygotujKontrolke(&window);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.show();
        // Focus handling, such as committing a date on leaving, needs an active window, so the
        // fixture stops if activation never happens.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus starts outside the filter, so a later setFocus on the filter's edit is a real
        // focus change.
        other->setFocus();
        // Building and showing the frame may already have requested refreshes; zeroing here makes
        // every expected count start from nothing.
        manager.refreshes = 0;
    }

    CountingManager manager;
    QWidget window;
    QLineEdit *other = nullptr;
};

class TextFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        filtr.Pola()->Add(QStringLiteral("nhm_numer"), QStringLiteral("Numer"), true);
        filtr.Pola()->Add(QStringLiteral("nhm_nazwa"), QStringLiteral("Nazwa"), true);
        Show(filtr);
        frame = window.findChild<TfrFiltrDanych *>();
        ASSERT_NE(frame, nullptr);
    }

    TFiltrDanych filtr;
    TfrFiltrDanych *frame = nullptr;
};

// Typing "ab" requests one refresh per character, which gives 2. Clearing requests a third,
// empties the text and hides the clear button again.
TEST_F(TextFrameTest, EveryChangeOfTheTextRefreshesAndTheClearButtonFollowsTheText)
{
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->beFiltr()->placeholderText(), QStringLiteral("< Wpisz szukaną wartość >"));
    EXPECT_FALSE(frame->PrzyciskCzysc()->isVisible());
    frame->beFiltr()->setFocus();
    QTest::keyClicks(frame->beFiltr(), QStringLiteral("ab"));
    EXPECT_EQ(manager.refreshes, 2);
    EXPECT_TRUE(frame->PrzyciskCzysc()->isVisible());
    frame->PrzyciskCzysc()->trigger();
    EXPECT_EQ(frame->beFiltr()->text(), QString());
    EXPECT_FALSE(frame->PrzyciskCzysc()->isVisible());
    EXPECT_EQ(manager.refreshes, 3);
}

// MenuPolPrzygotuj runs twice, yet the menu holds three items: each field once, placed before the
// action added earlier. Preparing again therefore neither duplicates fields nor drops foreign
// actions.
TEST_F(TextFrameTest, TheFieldMenuChecksFieldsAndTheButtonShowsWhetherAllAreChecked)
{
    EXPECT_TRUE(frame->PrzyciskPola()->isVisible());
    EXPECT_EQ(frame->ObrazPol(), 0);
    QAction *own = frame->pmFiltr()->addAction(QStringLiteral("Własna"));
    frame->MenuPolPrzygotuj();
    frame->MenuPolPrzygotuj();
    QList<QAction *> items = frame->pmFiltr()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("Numer"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("Nazwa"));
    EXPECT_EQ(items.at(2), own);
    EXPECT_TRUE(items.at(1)->isChecked());

    // Unchecking "Nazwa" in the menu unchecks field 1 in the filter itself, asks for one refresh
    // and moves ObrazPol from 0 to 2.
    items.at(1)->trigger();
    EXPECT_FALSE(filtr.Pola()->Items(1)->Checked());
    EXPECT_EQ(manager.refreshes, 1);
    EXPECT_EQ(frame->ObrazPol(), 2);
}

TEST_F(TextFrameTest, TheFieldsButtonIsHiddenForOneFieldAndTheFrameWithoutFilter)
{
    // The filter is set again after a field is deleted, so the frame rebuilds from the single
    // field that is left.
    filtr.Pola()->Delete(1);
    frame->SetFiltr(IntfPtr<IFRQ_Filtr>(&filtr));
    EXPECT_FALSE(frame->PrzyciskPola()->isVisible());
    // A frame without a filter hides itself entirely.
    frame->SetFiltr(nullptr);
    EXPECT_FALSE(frame->isVisible());
}

// Focus given by UstawAktywny selects all of "węgiel". Tab focus afterwards leaves no selection
// and puts the caret at 6, the length of the six-character word.
TEST_F(TextFrameTest, FocusingThroughTheFilterSelectsTheWholeTextEnteringPutsTheCaretAtTheEnd)
{
    frame->SetWartosc(QStringLiteral("węgiel"));
    filtr.UstawAktywny();
    // Queued events, including the frame's focus handling, must run before the selection is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(frame->beFiltr()->selectedText(), QStringLiteral("węgiel"));
    other->setFocus();
    frame->beFiltr()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(frame->beFiltr()->hasSelectedText());
    EXPECT_EQ(frame->beFiltr()->cursorPosition(), 6);
}

class DateFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        // The expression and the starting date 2026-01-31 are set before Show, so the frame is
        // built showing that date.
        filtr.SetWyrazenie(QStringLiteral("%s between od and do"));
        filtr.SetWartosc(TDateTime::FromDate(QDate(2026, 1, 31)));
        Show(filtr);
        frame = window.findChild<TfrFiltrDaty *>();
        ASSERT_NE(frame, nullptr);
    }

    // Both helpers process events, so the frame's focus-in or focus-out handling has finished when
    // they return.
    void Enter() { frame->deData()->setFocus(); QApplication::processEvents(); }
    void Leave() { other->setFocus(); QApplication::processEvents(); }

    TFiltrDaty filtr;
    TfrFiltrDaty *frame = nullptr;
};

// Entering and leaving with the date untouched requests nothing. After setDate, leaving requests
// one refresh and writes the new date into the filter's value.
TEST_F(DateFrameTest, LeavingRefreshesOnlyWhenTheDateChanged)
{
    EXPECT_EQ(frame->deData()->date(), QDate(2026, 1, 31));
    Enter();
    Leave();
    EXPECT_EQ(manager.refreshes, 0);
    Enter();
    frame->deData()->setDate(QDate(2026, 2, 1));
    Leave();
    EXPECT_EQ(manager.refreshes, 1);
    EXPECT_EQ(filtr.Wartosc().ToDate(), QDate(2026, 2, 1));
}

// Return on an unchanged date requests nothing; Return after a change requests one refresh. The
// later Leave adds none because the date is already committed.
TEST_F(DateFrameTest, ReleasingEnterRefreshesAChangedDateOnce)
{
    Enter();
    QTest::keyClick(frame->deData(), Qt::Key_Return);
    EXPECT_EQ(manager.refreshes, 0);
    frame->deData()->setDate(QDate(2026, 3, 1));
    QTest::keyClick(frame->deData(), Qt::Key_Return);
    EXPECT_EQ(manager.refreshes, 1);
    Leave();
    EXPECT_EQ(manager.refreshes, 1);
}

// A date that does not exist, typed in the filter, is refused when the
// filter is left: the date stays and nothing is refreshed, though the year
// typed before it was a date.
TEST_F(DateFrameTest, ADateThatDoesNotExistIsRefusedAndNothingRefreshed)
{
    QStringList messages;
    // The refusal opens a modal box that would block the test. A 10 ms timer records the box's
    // text and closes it.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(10);
    Enter();
    // Typing into the year section: "2025" gives the valid 2025-01-31, then "02" goes into the
    // month and gives 2025-02-31.
    frame->deData()->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(frame->deData(), QStringLiteral("202502"));
    QCoreApplication::sendPostedEvents();
    // No message yet while the edit keeps the focus; the check only happens on leaving.
    EXPECT_TRUE(messages.isEmpty());
    Leave();
    // qWaitFor runs the event loop until the timer has answered the box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QStringList{QStringLiteral("'2025-02-31' nie jest prawidłową wartością daty")});
    EXPECT_EQ(frame->deData()->text(), QStringLiteral("2026-01-31"));
    Leave();
    EXPECT_EQ(manager.refreshes, 0);
    EXPECT_EQ(filtr.Wartosc().ToDate().toString(Qt::ISODate), QStringLiteral("2026-01-31"));
}

// A whole date typed is the date filtered on, with no message, refreshed
// once, however the typing starts; one refused refreshes nothing.
TEST_F(DateFrameTest, ADateTypedAsItIsShownIsTheDateFilteredOn)
{
    // Each typing starts from DateTypingFrom with the count and the recorded messages cleared. One
    // refresh is expected only when the result differs from that start.
    MessageAnswers answers;
    for (const DateTyping &typing : DateTypings()) {
        SCOPED_TRACE(typing.name);
        answers.Texts().clear();
        filtr.SetWartosc(TDateTime::FromDate(DateTypingFrom));
        ASSERT_EQ(frame->deData()->date(), DateTypingFrom);
        manager.refreshes = 0;
        Enter();
        DateTypingType(*frame->deData(), typing);
        QTest::keyClick(frame->deData(), Qt::Key_Return);
        DateTypingSettle(window);
        Leave();
        EXPECT_EQ(answers.Texts(), typing.messages);
        EXPECT_EQ(filtr.Wartosc().ToDate().toString(Qt::ISODate), typing.result.toString(Qt::ISODate));
        EXPECT_EQ(manager.refreshes, typing.result != DateTypingFrom ? 1 : 0);
    }
}

// Alt+Delete must leave the shown date unchanged.
TEST_F(DateFrameTest, AltDeleteIsIgnored)
{
    Enter();
    QTest::keyClick(frame->deData(), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(frame->deData()->date(), QDate(2026, 1, 31));
}

} // namespace
