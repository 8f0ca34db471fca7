/*
 * Helpers that answer the modal windows a test provokes and temporarily replace the program's
 * identity. ModalAnswers polls on a 5 ms timer for the active modal widget and hands each newly
 * seen one to the next queued answer. MessageBoxShownBy builds on it to capture one message box's
 * text and details and press OK. TestProgramIdentity saves the organization, display name and
 * version, sets test values for its lifetime, and restores the saved ones when destroyed.
 */
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

ModalAnswers::ModalAnswers(QList<TAnswer> answers) : m_answers(std::move(answers))
{
    // The timer only fires while an event loop runs, such as the modal window's own loop or a
    // QTest wait.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(5);
}

ModalAnswers::~ModalAnswers()
{
    // Any answer left unused means an expected window never appeared.
    EXPECT_EQ(Remaining(), 0) << "modal windows that never appeared";
}

void ModalAnswers::Poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // QPointers to destroyed windows have become null and are dropped. The contains check keeps a
    // window still shown on the next tick from being answered twice.
    m_answered.removeAll(nullptr);
    if (m_answered.contains(modal))
        return;
    m_answered.append(modal);
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className() << " "
                      << MessageBoxText(modal).toStdString();
        modal->close();
        return;
    }
    m_answers.takeFirst()(modal);
}

QString MessageBoxText(QWidget *modal)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    // text() returns a copy, so replace changes only the returned string.
    return box ? box->text().replace(u'\n', u'\r') : QString();
}

void ClickButton(QWidget *modal, int standardButton)
{
    auto *box = qobject_cast<QMessageBox *>(modal);
    // If the button is missing, the window is closed so its modal loop still ends.
    if (!box || !box->button(QMessageBox::StandardButton(standardButton))) {
        ADD_FAILURE() << "no such button";
        modal->close();
        return;
    }
    box->button(QMessageBox::StandardButton(standardButton))->click();
}

ShownMessage MessageBoxShownBy(const std::function<void()> &action)
{
    ShownMessage shown;
    {
        ModalAnswers answers{[&](QWidget *box) {
            shown.text = MessageBoxText(box);
            if (auto *messageBox = qobject_cast<QMessageBox *>(box))
                shown.details = messageBox->detailedText();
            ClickButton(box, QMessageBox::Ok);
        }};
        action();
    }
    return shown;
}

QString MessageShownBy(const std::function<void()> &action)
{
    return MessageBoxShownBy(action).text;
}

TestProgramIdentity::TestProgramIdentity()
    : m_organization(QCoreApplication::organizationName()), m_displayName(QGuiApplication::applicationDisplayName()),
      m_version(QCoreApplication::applicationVersion())
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kolej Testowa"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Frachtomat"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
}

TestProgramIdentity::~TestProgramIdentity()
{
    // Restores the values saved by the constructor.
    QCoreApplication::setOrganizationName(m_organization);
    QGuiApplication::setApplicationDisplayName(m_displayName);
    QCoreApplication::setApplicationVersion(m_version);
}

void ShowActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // Showing the window alone need not activate it; the wait confirms that activation happened
    // before any keys are sent.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}
