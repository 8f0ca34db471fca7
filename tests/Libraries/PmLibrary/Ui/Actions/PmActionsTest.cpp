/*
 * Tests the program's action classes with Google Test on real Qt widgets. Covered are plain
 * actions (busy cursor, double-run guard, exception reporting, suspended shortcuts), the list
 * states and the idle update, permission actions ruled by a single process-wide notifier, process
 * actions, and dialog actions that close a form or open help. Each ActionsTest case builds a shown
 * window with a focused edit and an action list. Actions made through Action() are owned by the
 * window and join that list. TearDown resets the notifier's service and default value, since that
 * object outlives every test.
 */
#include "UiTestSupport.h"
#include "CoreGui/PmScreenCursor.h"
#include "Rtl/Exceptions.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/ErrorReport/ExceptionTracking.h"
#include "Ui/Actions/PmActionIdleUpdate.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Actions/PmDialogActions.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace PmActionsTests {

// Answers every permission from a table and notes the names asked for.
class PermissionTable : public TInterfacedObject, public IPermissionAppIntf
{
    Q_OBJECT
    Q_INTERFACES(IPermissionAppIntf)

public:
    // Records the name before answering, so tests can see what was asked, repeats included; grants
    // only exact, case-sensitive matches in granted.
    bool HasPermission(const QString &permissionName) override
    {
        asked.append(permissionName);
        return granted.contains(permissionName);
    }

    QStringList granted;
    // Every name asked, in call order.
    QStringList asked;
};

// A process that counts its runs and is available as told.
class CountingProcess : public TPmCustomProcess
{
    Q_OBJECT

public:
    // Execute only counts; tests flip available to drive the enabled state of the action that
    // holds this process.
    void Execute() override { ++runs; }
    bool Available() override { return available; }

    int runs = 0;
    bool available = true;
};

} // namespace PmActionsTests

namespace {

using PmActionsTests::CountingProcess;
using PmActionsTests::PermissionTable;

// A shown, active window with an edit and a program action list.
class ActionsTest : public ::testing::Test
{
protected:
    // The window is shown and made active before focusing the edit, so key clicks sent to the edit
    // can match window shortcuts.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        list = new TPmActionList(&window);
        ShowActive(window);
        edit->setFocus();
        // Collects every reported message so tests can assert what reached the application's
        // handler.
        SetApplicationExceptionHandler(
            [this](QObject *, const std::exception &error) { reported.append(ExceptionMessage(error)); });
    }

    void TearDown() override
    {
        // The handler captures this fixture, and the notifier is shared by all tests, so both are
        // reset here; a default of true means every action starts allowed.
        SetApplicationExceptionHandler(nullptr);
        TPmPermissionActionNotifier::Instance()->SetPermissionAppIntf(nullptr);
        TPmPermissionActionNotifier::Instance()->SetDefaultPermissionValue(true);
    }

    // Generic so permission and process actions get the same setup; the window owns the action,
    // and an empty key sequence binds no key.
    template <class T = TPmAction>
    T *Action(const QKeySequence &shortCut = QKeySequence())
    {
        auto *action = new T(&window);
        action->SetActionList(list);
        action->SetShortCut(shortCut);
        return action;
    }

    QWidget window;
    QLineEdit *edit = nullptr;
    TPmActionList *list = nullptr;
    // Messages given to the exception handler, in order.
    QStringList reported;
};

TEST_F(ActionsTest, AnActionRunningAModalDialogIsNotRunAgainFromTheDialog)
{
    // F5 runs the action, which opens a modal dialog whose tool button uses the same action; the
    // click and a direct Execute then happen while the first run is still in progress.
    TPmAction *action = Action(QKeySequence(Qt::Key_F5));
    QSignalSpy triggered(action, &QAction::triggered);
    int runs = 0;
    int cursorLevel = -1;
    bool nested = true;
    action->OnExecute = [&](TCustomAction *) {
        ++runs;
        cursorLevel = ScreenCursorLevel();
        // The dialog lives on the stack and is destroyed when the handler returns.
        QDialog dialog(&window);
        auto *button = new QToolButton(&dialog);
        button->setDefaultAction(action);
        // A zero-delay timer fires only once dialog.exec() runs its event loop, so both nested
        // attempts happen inside the first execution.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(button, Qt::LeftButton);
            nested = action->Execute();
            dialog.accept();
        });
        dialog.exec();
    };

    QTest::keyClick(edit, Qt::Key_F5);

    EXPECT_EQ(runs, 1);
    // One trigger from F5 and one from the click: the signal fires even though the guard refuses
    // to run the handler.
    EXPECT_EQ(triggered.count(), 2) << "the button in the dialog chose the action";
    // Execute returns false when the double-run guard refuses the call.
    EXPECT_FALSE(nested);
    // Level 1 means one busy cursor was pushed for the run; level 0 afterwards shows it was
    // popped.
    EXPECT_EQ(cursorLevel, 1) << "busy cursor while executing";
    EXPECT_EQ(ScreenCursorLevel(), 0);
    EXPECT_TRUE(action->Execute()) << "free to run again afterwards";
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionsTest, AnExceptionFromTheHandlerGoesToTheReporterAndReleasesTheAction)
{
    // Each trigger reaches the reporter, so the second one proves the guard was released after the
    // first throw.
    TPmAction *action = Action();
    action->OnExecute = [](TCustomAction *) { throw Exception(QStringLiteral("Brak danych do obliczeń.")); };
    action->trigger();
    action->trigger();
    EXPECT_EQ(reported, QStringList(2, QStringLiteral("Brak danych do obliczeń.")));
    EXPECT_EQ(ScreenCursorLevel(), 0);
    // Only trigger-driven runs are caught and reported; a direct Execute lets the exception
    // through.
    EXPECT_THROW(action->Execute(), Exception) << "code that executes directly sees the exception";
}

TEST_F(ActionsTest, AnUnguardedActionWithoutBusyCursorRunsNestedExecutions)
{
    // With the guard and the busy cursor off, the handler re-enters itself: depth goes 1, 2, 3, so
    // two nested calls, and the cursor level stays 0 at each.
    TPmAction *action = Action();
    action->SetPreventDblExecute(false);
    action->SetCursorBusyActive(false);
    int depth = 0;
    action->OnExecute = [&](TCustomAction *sender) {
        EXPECT_EQ(ScreenCursorLevel(), 0);
        if (++depth < 3)
            sender->Execute();
    };
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(depth, 3);
}

TEST_F(ActionsTest, SuspendedShortcutsLeaveTheKeyAlone)
{
    struct SuspendCase
    {
        const char *name;
        std::function<void(TPmAction *, TPmActionList *)> suspend;
    };
    // Three ways to suspend: the action's own flag, the list's flag, or the list setting the flag
    // on each of its actions.
    const SuspendCase cases[] = {
        {"action", [](TPmAction *a, TPmActionList *) { a->SetShortcutSuspend(true); }},
        {"list", [](TPmAction *, TPmActionList *l) { l->SetShortcutSuspend(true); }},
        {"every action of the list", [](TPmAction *, TPmActionList *l) { l->SetActionsShortCutSuspend(true); }},
    };
    for (const SuspendCase &c : cases) {
        // A fresh list and action for each case, so one case's suspension cannot carry into the
        // next.
        auto *ownList = new TPmActionList(&window);
        auto *action = new TPmAction(&window);
        action->SetActionList(ownList);
        action->SetShortCut(QKeySequence(Qt::Key_F7));
        // A secondary shortcut shows that suspension covers every shortcut, not just the primary.
        action->SetSecondaryShortCuts({QKeySequence(Qt::ALT | Qt::Key_Down)});
        int runs = 0;
        action->OnExecute = [&runs](TCustomAction *) { ++runs; };
        QTest::keyClick(edit, Qt::Key_F7);
        EXPECT_EQ(runs, 1) << c.name;

        c.suspend(action, ownList);
        // Suspension empties QAction::shortcuts(), so neither key is taken by the action.
        EXPECT_TRUE(action->shortcuts().isEmpty()) << c.name;
        QTest::keyClick(edit, Qt::Key_F7);
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(runs, 1) << c.name;

        // Clearing both the action's and the list's flag undoes any of the three cases; the
        // primary and secondary then come back, two in all.
        action->SetShortcutSuspend(false);
        ownList->SetShortcutSuspend(false);
        EXPECT_EQ(action->shortcuts().size(), 2) << c.name;
        delete ownList;
    }
}

TEST_F(ActionsTest, TheIdleUpdateDisablesActionsWithoutHandlersUnlessTold)
{
    // With no handler the idle update disables the action; an OnExecute handler keeps it enabled.
    TPmAction *noHandler = Action();
    TPmAction *executes = Action();
    executes->OnExecute = [](TCustomAction *) {};
    TPmAction *exempt = Action();
    // Opting out of DisableIfNoHandler keeps an action enabled with no handler at all.
    exempt->SetDisableIfNoHandler(false);
    TPmAction *updates = Action();
    // OnUpdate has the last word: it disables the action even though a handler exists.
    updates->OnUpdate = [](TCustomAction *sender) { sender->SetEnabled(false); };
    updates->OnExecute = [](TCustomAction *) {};

    list->UpdateActions();

    EXPECT_FALSE(noHandler->isEnabled());
    EXPECT_TRUE(executes->isEnabled());
    EXPECT_TRUE(exempt->isEnabled());
    EXPECT_FALSE(updates->isEnabled());
    EXPECT_FALSE(updates->Execute()) << "a disabled action does not run";
}

TEST_F(ActionsTest, ASuspendedListUpdatesItsActionsOnlyWhenUpdatingAsNormal)
{
    TPmAction *action = Action();
    int updates = 0;
    action->OnUpdate = [&updates](TCustomAction *) { ++updates; };
    action->OnExecute = [](TCustomAction *) {};
    // A suspended list still runs OnUpdate while updating as normal; clearing that flag stops
    // updates, and execution is refused either way until the list is back to asNormal.
    list->SetState(asSuspended);
    list->UpdateActions();
    EXPECT_EQ(updates, 1);
    list->SetUpdateAsNormal(false);
    list->UpdateActions();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(action->Execute()) << "no execution while the list is suspended";
    list->SetState(asNormal);
    EXPECT_TRUE(action->Execute());
}

TEST_F(ActionsTest, TheIdleUpdateFollowsInputAndSkipsHiddenWindows)
{
    TPmAction *shown = Action();
    int shownUpdates = 0;
    shown->OnUpdate = [&shownUpdates](TCustomAction *) { ++shownUpdates; };
    QWidget hiddenWindow;
    auto *hiddenList = new TPmActionList(&hiddenWindow);
    auto *hidden = new TPmAction(&hiddenWindow);
    hidden->SetActionList(hiddenList);
    int hiddenUpdates = 0;
    hidden->OnUpdate = [&hiddenUpdates](TCustomAction *) { ++hiddenUpdates; };
    auto *loose = new TCustomAction(&window);
    int looseUpdates = 0;
    loose->OnUpdate = [&looseUpdates](TCustomAction *) { ++looseUpdates; };
    auto *failing = Action();
    // This action's update throws, to show that the reporter receives the failure and the other
    // actions are still updated.
    failing->OnUpdate = [](TCustomAction *) { throw Exception(QStringLiteral("Aktualizacja nie powiodła się.")); };

    // The idle updater exists only in this scope; the key click plus processEvents gives it an
    // input event to react to.
    TPmActionIdleUpdate idleUpdate;
    QTest::keyClick(edit, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_GE(shownUpdates, 1) << "an input event brings an update";
    EXPECT_FALSE(reported.isEmpty()) << "a failing update is reported";

    const int before = shownUpdates;
    idleUpdate.UpdateNow();
    // Exactly one more update per UpdateNow, despite the throwing action in the same list.
    EXPECT_EQ(shownUpdates, before + 1) << "updated after the failing action";
    // The hidden window's list is never shown, so it is skipped.
    EXPECT_EQ(hiddenUpdates, 0);
    EXPECT_EQ(looseUpdates, 0) << "shown by no widget";
    // A loose action with no list is updated only once some widget shows it.
    edit->addAction(loose);
    idleUpdate.UpdateNow();
    EXPECT_GE(looseUpdates, 1);
}

// The permission names asked for one action, as set up by each case.
struct PrefixCase
{
    // Also used as the name of each generated test.
    const char *name;
    // Chooses the program list, which holds the prefix, or a plain TCustomActionList, which has
    // none.
    bool inProgramList;
    bool usePrefix;
    // The expected effective permission name.
    const char *asked;
};

// Reuses ActionsTest, so TearDown clears the service after every case.
class PermissionPrefixTest : public ActionsTest, public ::testing::WithParamInterface<PrefixCase>
{
};

TEST_P(PermissionPrefixTest, AsksForTheListPrefixFollowedByTheName)
{
    const PrefixCase &c = GetParam();
    list->PermissionOptions()->SetPrefix(QStringLiteral("Obliczenia."));
    auto *plainList = new TCustomActionList(&window);
    auto *action = new TPmPermissionAction(&window);
    // The cast gives both branches of the conditional one pointer type.
    action->SetActionList(c.inProgramList ? static_cast<TCustomActionList *>(list) : plainList);
    action->PermissionOptions()->SetOptions(QStringLiteral("Drukuj"), c.usePrefix);
    EXPECT_EQ(action->EffectivePermissionName(), QString::fromLatin1(c.asked));
    const IntfPtr<PermissionTable> table(new PermissionTable);
    table->granted = {QString::fromLatin1(c.asked)};
    // Setting the service makes the notifier ask for the action's name at once: asked holds it
    // before Allowed() is called.
    TPmPermissionActionNotifier::Instance()->SetPermissionAppIntf(table.get());
    EXPECT_TRUE(table->asked.contains(QString::fromLatin1(c.asked)));
    EXPECT_TRUE(action->Allowed());
}

// The prefix applies only inside a program list with usePrefix set: "Obliczenia." plus "Drukuj"
// gives "Obliczenia.Drukuj"; either other case gives just "Drukuj".
const PrefixCase PrefixCases[] = {
    {"PrefixOfTheProgramList", true, true, "Obliczenia.Drukuj"},
    {"PrefixNotUsed", true, false, "Drukuj"},
    {"NoPrefixOutsideAProgramList", false, true, "Drukuj"},
};

// Names each instance after its case, for example PrefixNotUsed.
INSTANTIATE_TEST_SUITE_P(Cases, PermissionPrefixTest, ::testing::ValuesIn(PrefixCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ActionsTest, WithoutAServiceTheDefaultPermissionRulesEveryAction)
{
    auto *hides = Action<TPmPermissionAction>();
    auto *staysByOwnSetting = Action<TPmPermissionAction>();
    staysByOwnSetting->PermissionOptions()->SetVisibleIfNotAllowed(true);
    auto *hiddenByOwnSetting = Action<TPmPermissionAction>();
    hiddenByOwnSetting->PermissionOptions()->SetVisibleIfNotAllowed(false);
    // Visibility when not allowed: an action's own VisibleIfNotAllowed setting overrides the
    // list's, and `hides`, with none set, follows the list.
    list->PermissionOptions()->SetVisibleIfNotAllowed(false);
    for (TPmPermissionAction *action : {hides, staysByOwnSetting, hiddenByOwnSetting}) {
        EXPECT_TRUE(action->Allowed());
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->isVisible());
    }

    // The new default applies at once to every permission action, with no UpdateActions call;
    // Allowed and enabled fall for all three.
    TPmPermissionActionNotifier::Instance()->SetDefaultPermissionValue(false);
    for (TPmPermissionAction *action : {hides, staysByOwnSetting, hiddenByOwnSetting}) {
        EXPECT_FALSE(action->Allowed());
        EXPECT_FALSE(action->isEnabled());
    }
    EXPECT_FALSE(hides->isVisible()) << "the list's setting";
    EXPECT_TRUE(staysByOwnSetting->isVisible());
    EXPECT_FALSE(hiddenByOwnSetting->isVisible());
    // Changing the list's setting re-shows `hides` straight away.
    list->PermissionOptions()->SetVisibleIfNotAllowed(true);
    EXPECT_TRUE(hides->isVisible());

    // Visibility set by the program while disallowed is kept when permission returns; only
    // hiddenByOwnSetting is shown again.
    hides->SetVisible(false);
    TPmPermissionActionNotifier::Instance()->SetDefaultPermissionValue(true);
    EXPECT_TRUE(staysByOwnSetting->isEnabled());
    EXPECT_TRUE(hiddenByOwnSetting->isVisible()) << "allowed again, shown as the program set it";
    EXPECT_FALSE(hides->isVisible()) << "the program hid it meanwhile";
}

TEST_F(ActionsTest, ADisallowedActionStaysDisabledWhateverItsUpdateWants)
{
    auto *action = Action<TPmPermissionAction>();
    int updates = 0;
    // The update turns enabled off and back on, yet enabledChanged must not fire: the update
    // yields at most one change, and here none, since the end state equals the start.
    action->OnUpdate = [&updates](TCustomAction *sender) {
        ++updates;
        sender->SetEnabled(false);
        sender->SetEnabled(true);
    };
    QSignalSpy enabledChanges(action, &QAction::enabledChanged);
    list->UpdateActions();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(enabledChanges.count(), 0) << "one visible change per update at most";

    TPmPermissionActionNotifier::Instance()->SetDefaultPermissionValue(false);
    // While disallowed, OnUpdate is not called, and the action stays disabled even after code
    // enables it.
    action->SetEnabled(true);
    list->UpdateActions();
    EXPECT_EQ(updates, 1) << "not asked while disallowed";
    EXPECT_FALSE(action->isEnabled());
}

TEST_F(ActionsTest, CodeCannotGrantWhatTheServiceRefuses)
{
    auto *action = Action<TPmPermissionAction>();
    action->PermissionOptions()->SetPermissionName(QStringLiteral("Taryfa.Edycja"));
    const IntfPtr<PermissionTable> table(new PermissionTable);
    TPmPermissionActionNotifier::Instance()->SetPermissionAppIntf(table.get());
    // The service's table is empty, so the named permission is refused.
    ASSERT_FALSE(action->Allowed());
    try {
        // Granting against the service throws an Exception whose message the test compares.
        action->SetAllowed(true);
        FAIL() << "granted against the service";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Niedozwolona modyfikacja uprawnienia."));
    }
    EXPECT_FALSE(action->Allowed());
    table->granted = {QStringLiteral("Taryfa.Edycja")};
    // Once the service grants the name, SetAllowed(true) succeeds, but revoking always works and
    // holds until RefreshPermissionActions asks the service again.
    action->SetAllowed(true);
    action->SetAllowed(false);
    EXPECT_FALSE(action->Allowed()) << "taking a permission away is always possible";
    TPmPermissionActionNotifier::Instance()->RefreshPermissionActions();
    EXPECT_TRUE(action->Allowed());
}

// Uses no fixture, so it relies on the default value being true, as ActionsTest's TearDown leaves
// it, and on no service being set.
TEST(PermissionActionNotifier, ThereIsOnlyOne)
{
    ASSERT_NE(TPmPermissionActionNotifier::Instance(), nullptr);
    try {
        // Constructing a second notifier throws, so Instance() stays the only one.
        TPmPermissionActionNotifier second;
        FAIL() << "a second notifier";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Obiekt klasy TPmPermissionActionNotifier istnieje już w bieżącej instancji aplikacji."));
    }
    EXPECT_TRUE(TPmPermissionActionNotifier::Instance()->HasPermission(QStringLiteral("Cokolwiek")));
}

TEST_F(ActionsTest, AProcessActionRunsItsProcessWhenNothingElseHandlesIt)
{
    auto *action = Action<TPmPermissionProcessAction>();
    // This process action does not use the no-handler rule, yet it is disabled while it has no
    // process: its enabled state comes from the process.
    EXPECT_FALSE(action->DisableIfNoHandler());
    list->UpdateActions();
    EXPECT_FALSE(action->isEnabled()) << "no process, no handler";

    auto *process = new CountingProcess;
    action->SetProcess(process);
    list->UpdateActions();
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(process->runs, 1);

    // An unavailable process disables the action until an OnExecute handler is given, which then
    // runs in place of the process.
    process->available = false;
    list->UpdateActions();
    EXPECT_FALSE(action->isEnabled());
    action->OnExecute = [](TCustomAction *) {};
    list->UpdateActions();
    EXPECT_TRUE(action->isEnabled()) << "a handler of its own";
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(process->runs, 1) << "the handler runs instead";
}

TEST_F(ActionsTest, AProcessInterfaceActionFollowsTheProcessOrKeepsItsState)
{
    auto *action = Action<TPmPermissionProcessIntfAction>();
    // Update() returns false here, and without a process the enabled state is left as it was.
    EXPECT_FALSE(action->Update()) << "never settles";
    EXPECT_TRUE(action->isEnabled()) << "without a process the state stays";
    const IntfPtr<CountingProcess> process(new CountingProcess);
    process->available = false;
    // Once a process is set, the enabled state follows its Available() on each list update.
    action->SetProcess(process.get());
    list->UpdateActions();
    EXPECT_FALSE(action->isEnabled());
    process->available = true;
    list->UpdateActions();
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(process->runs, 1);
}

TEST_F(ActionsTest, AssignCopiesTheExecutionSettings)
{
    TPmAction *source = Action();
    source->SetCursorBusyActive(false);
    source->SetCursorBusyKind(Qt::BusyCursor);
    source->SetPreventDblExecute(false);
    source->SetShortcutSuspend(true);
    TPmAction *target = Action(QKeySequence(Qt::Key_F9));
    // Assign copies the cursor, guard and shortcut-suspend settings; the copied suspension empties
    // the target's F9 shortcut.
    target->Assign(source);
    EXPECT_FALSE(target->CursorBusyActive());
    EXPECT_EQ(target->CursorBusyKind(), Qt::BusyCursor);
    EXPECT_FALSE(target->PreventDblExecute());
    EXPECT_TRUE(target->ShortcutSuspend());
    EXPECT_TRUE(target->shortcuts().isEmpty());
}

// A shown dialog with an edit inside a panel, and the dialog actions.
class DialogActionsTest : public ::testing::Test
{
protected:
    // The edit sits inside a panel so help lookups have a parent to fall back to; the dialog is
    // shown active for the focus.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&dialog);
        panel = new QWidget(&dialog);
        edit = new QLineEdit(panel);
        layout->addWidget(panel);
        ShowActive(dialog);
        edit->setFocus();
    }

    QDialog dialog;
    QWidget *panel = nullptr;
    QLineEdit *edit = nullptr;
};

TEST_F(DialogActionsTest, OkAndCancelCloseTheFormWithTheirResults)
{
    // The casts give the initializer list one element type.
    for (TDialogAction *action : {static_cast<TDialogAction *>(new TDialogActionOK(&dialog)),
                                  static_cast<TDialogAction *>(new TDialogActionCancel(&dialog))}) {
        // Each action closes the dialog, so it is shown again and refocused before every trigger.
        ShowActive(dialog);
        edit->setFocus();
        action->trigger();
        EXPECT_FALSE(dialog.isVisible());
        // The dialog's result is the triggering action's ModalResult.
        EXPECT_EQ(dialog.result(), action->ModalResult());
    }
}

TEST_F(DialogActionsTest, TheirCaptionsHintsAndResults)
{
    TDialogActionOK ok;
    TDialogActionCancel cancel;
    EXPECT_EQ(ok.Caption(), QStringLiteral("OK"));
    EXPECT_EQ(ok.Hint(), QStringLiteral("Zamknięcie okienka i zatwierdzenie wykonanych zmian"));
    EXPECT_EQ(ok.ModalResult(), mrOk);
    EXPECT_FALSE(ok.Cancel());
    EXPECT_EQ(cancel.Caption(), QStringLiteral("Anuluj"));
    EXPECT_EQ(cancel.Hint(), QStringLiteral("Zamknięcie okienka i anulowanie wykonanych zmian."));
    EXPECT_EQ(cancel.ModalResult(), mrCancel);
    EXPECT_TRUE(cancel.Cancel());
    // OK does not use the no-handler rule, which is why the first dialog test could trigger it
    // without a handler.
    EXPECT_FALSE(ok.DisableIfNoHandler());
}

TEST_F(DialogActionsTest, ADockedFormIsPassedOverForTheFormItIsDockedIn)
{
    auto *docked = new QDialog(&dialog);
    auto *dockedEdit = new QLineEdit(docked);
    // The inner dialog is docked into the panel; with focus inside it, OK closes the outer dialog
    // it is docked in.
    ControlDockClient(docked, panel, true);
    dockedEdit->setFocus();
    TDialogActionOK ok(&dialog);
    ok.trigger();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrOk);
}

TEST_F(DialogActionsTest, HelpOpensTheTopicOfTheFocusedControlOrItsParents)
{
    QList<std::pair<QString, int>> shown;
    SetApplicationHelpFile(QStringLiteral("FrachtomatTT.chm"));
    // The viewer records each file and context it is asked to show.
    SetHelpViewer([&shown](const QString &file, int context) { shown.append({file, context}); });
    SetControlHelpContext(panel, 110);
    TPmHelpContextAction help(&dialog);

    help.trigger();
    // The edit has no context of its own, so the panel's 110 is used.
    EXPECT_EQ(shown, (QList<std::pair<QString, int>>{{QStringLiteral("FrachtomatTT.chm"), 110}}));
    // The focus of another window of the program is not the dialog's.
    QWidget other;
    auto *otherEdit = new QLineEdit(&other);
    SetControlHelpContext(otherEdit, 120);
    ShowActive(other);
    otherEdit->setFocus();
    help.trigger();
    // Focus in another window is ignored, so the dialog's focused edit still yields the panel's
    // 110.
    EXPECT_EQ(shown.value(1).second, 110);

    // With updates on, IdleUpdate disables the action once no context is found (panel reset to 0);
    // with updates off it becomes enabled again.
    help.SetUpdateActionActive(true);
    help.IdleUpdate();
    EXPECT_TRUE(help.isEnabled());
    SetControlHelpContext(panel, 0);
    help.IdleUpdate();
    EXPECT_FALSE(help.isEnabled());
    help.SetUpdateActionActive(false);
    help.IdleUpdate();
    EXPECT_TRUE(help.isEnabled());

    // The viewer captures the local list by reference and the help file is global, so both are
    // cleared before the test returns.
    SetHelpViewer(nullptr);
    SetApplicationHelpFile(QString());
}

} // namespace

#include "PmActionsTest.moc"
