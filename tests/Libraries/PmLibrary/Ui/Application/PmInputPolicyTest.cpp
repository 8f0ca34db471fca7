/*
 * Checks how value controls and shortcuts share input. A combo box, spin box or date edit without
 * the focus lets the wheel scroll its form and neither changes nor takes the focus. Once focused,
 * it turns with the wheel and the form stays put. For keys, an enabled action whose shortcut is in
 * force takes paste and undo from a focused line edit. Select-all, Backspace and typing still
 * reach the edit.
 */
#include "Ui/Application/PmInputPolicy.h"
#include "UiTestSupport.h"
#include "WheelNotch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A form taller than its window, in a scroll area: an edit, then a combo
// box, a spin box and a date edit.
class InputPolicyWheelTest : public ::testing::Test
{
protected:
    // Controls built without parents are adopted by the layout and the scroll area, so window owns
    // them all. The 2000-pixel spacing makes the form far taller than the 300-pixel window, giving
    // the scroll bar a range. ShowActive makes the window active so setFocus takes effect.
    void SetUp() override
    {
        auto *form = new QWidget;
        auto *layout = new QVBoxLayout(form);
        edit = new QLineEdit;
        combo = new QComboBox;
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        spin = new QSpinBox;
        spin->setValue(5);
        date = new QDateEdit(QDate(2019, 6, 15));
        for (QWidget *control : {static_cast<QWidget *>(edit), static_cast<QWidget *>(combo),
                                 static_cast<QWidget *>(spin), static_cast<QWidget *>(date)})
            layout->addWidget(control);
        layout->addSpacing(2000);
        scroll = new QScrollArea(&window);
        scroll->setWidget(form);
        scroll->setWidgetResizable(true);
        auto *outer = new QVBoxLayout(&window);
        outer->addWidget(scroll);
        window.resize(300, 300);
        ShowActive(window);
    }

    // Each control's value, as shown.
    QStringList Values() const { return {combo->currentText(), spin->text(), date->text()}; }
    // Only the value controls; the edit is where the focus is parked when a control must be left
    // unfocused.
    QList<QWidget *> Controls() const { return {combo, spin, date}; }

    QWidget window;
    QScrollArea *scroll = nullptr;
    QLineEdit *edit = nullptr;
    QComboBox *combo = nullptr;
    QSpinBox *spin = nullptr;
    QDateEdit *date = nullptr;
};

TEST_F(InputPolicyWheelTest, AValueControlWithoutTheFocusLetsTheFormScroll)
{
    const QStringList values = Values();
    for (QWidget *control : Controls()) {
        const char *name = control->metaObject()->className();
        // Focus and scroll position are reset for every control, so each one starts from the same
        // state regardless of the previous iteration.
        edit->setFocus();
        scroll->verticalScrollBar()->setValue(0);
        WheelNotch(*control);
        EXPECT_EQ(Values(), values) << name;
        EXPECT_EQ(QApplication::focusWidget(), edit) << name << ": the wheel gives no focus";
        EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << name << ": the form scrolls";
    }
}

TEST_F(InputPolicyWheelTest, AValueControlTheUserFocusedTurnsWithTheWheel)
{
    for (QWidget *control : Controls()) {
        const char *name = control->metaObject()->className();
        scroll->verticalScrollBar()->setValue(0);
        // Each control gets the focus directly; the wheel must then change its value and leave the
        // scroll at the top.
        control->setFocus();
        const QStringList before = Values();
        WheelNotch(*control);
        EXPECT_NE(Values(), before) << name;
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << name;
    }
}

// A window with an action on a key, and an edit holding "abc" with the
// focus; the clipboard holds "x".
struct ShortcutCase
{
    const char *name;
    QKeySequence shortcut;
    Qt::ShortcutContext context;
    bool enabled;
    QKeyCombination pressed;
    bool actionRuns;
    const char *text;
};

class InputPolicyShortcutTest : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P(InputPolicyShortcutTest, AShortcutInForceTakesTheKeysTheEditorWouldEditWith)
{
    const ShortcutCase &c = GetParam();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(QStringLiteral("abc"));
    auto *other = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(other);
    auto *action = new QAction(&window);
    action->setShortcut(c.shortcut);
    action->setShortcutContext(c.context);
    action->setEnabled(c.enabled);
    (c.context == Qt::WidgetShortcut ? other : static_cast<QWidget *>(&window))->addAction(action);
    ShowActive(window);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    edit->setFocus();
    // The cursor moves to the end without selecting, so a paste appends, making abcx, and
    // Backspace removes the last letter, making ab.
    edit->end(false);
    QSignalSpy runs(action, &QAction::triggered);
    QTest::keyClick(edit, c.pressed.key(), c.pressed.keyboardModifiers());
    EXPECT_EQ(runs.count(), c.actionRuns ? 1 : 0);
    EXPECT_EQ(edit->text(), QLatin1String(c.text));
}

// The action runs and the text stays abc only for paste and undo with an enabled action in force.
// A disabled action or one on another widget lets the edit paste. Select-all, Backspace and typing
// reach the edit even with an enabled window shortcut.
const ShortcutCase ShortcutCases[] = {
    {"PasteRunsTheWindowsAction", QKeySequence(Qt::CTRL | Qt::Key_V), Qt::WindowShortcut, true,
     Qt::CTRL | Qt::Key_V, true, "abc"},
    {"UndoRunsTheActionOfAParent", QKeySequence(Qt::CTRL | Qt::Key_Z), Qt::WidgetWithChildrenShortcut, true,
     Qt::CTRL | Qt::Key_Z, true, "abc"},
    {"ADisabledActionLeavesTheKeyToTheEditor", QKeySequence(Qt::CTRL | Qt::Key_V), Qt::WindowShortcut, false,
     Qt::CTRL | Qt::Key_V, false, "abcx"},
    {"AnActionOfAnotherWidgetLeavesTheKeyToTheEditor", QKeySequence(Qt::CTRL | Qt::Key_V), Qt::WidgetShortcut,
     true, Qt::CTRL | Qt::Key_V, false, "abcx"},
    {"SelectingAllStaysTheEditors", QKeySequence(Qt::CTRL | Qt::Key_A), Qt::WindowShortcut, true,
     Qt::CTRL | Qt::Key_A, false, "abc"},
    {"BackspaceStaysTheEditors", QKeySequence(Qt::Key_Backspace), Qt::WindowShortcut, true,
     QKeyCombination(Qt::Key_Backspace), false, "ab"},
    {"TypingStaysTheEditors", QKeySequence(Qt::Key_D), Qt::WindowShortcut, true, QKeyCombination(Qt::Key_D), false,
     "abcd"},
};

// Each case's name becomes its test name, so names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, InputPolicyShortcutTest, ::testing::ValuesIn(ShortcutCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
