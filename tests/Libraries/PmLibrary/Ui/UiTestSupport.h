#pragma once

#include "Core/PmDateUtils.h"
#include "Rtl/DateTime.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal windows the code under test shows, in the order they
// appear: each new modal window is handed to the next answer, which must
// close it (or arrange that it closes). A window that no answer is left for
// fails the test and is closed, so that a test never hangs.
class ModalAnswers
{
public:
    using TAnswer = std::function<void(QWidget *modal)>;

    explicit ModalAnswers(QList<TAnswer> answers);
    ModalAnswers(std::initializer_list<TAnswer> answers) : ModalAnswers(QList<TAnswer>(answers)) {}
    ~ModalAnswers();

    int Remaining() const { return int(m_answers.size()); }

private:
    void Poll();

    QList<TAnswer> m_answers;
    QList<QPointer<QWidget>> m_answered;
    QTimer m_timer;
};

// The text of a message box, with its line breaks as "\r".
QString MessageBoxText(QWidget *modal);
// Clicks the message box's button.
void ClickButton(QWidget *modal, int standardButton);
// The message of the exception of the class that the work raises; empty
// when it raises none.
template <class E>
QString ThrownMessage(const std::function<void()> &work)
{
    try {
        work();
    } catch (const E &error) {
        return error.Message();
    }
    return QString();
}

struct ShownMessage
{
    QString text;
    QString details;
};
// The text and details of the one message box the action shows, which is
// answered OK.
ShownMessage MessageBoxShownBy(const std::function<void()> &action);
// The text alone.
QString MessageShownBy(const std::function<void()> &action);

// A clock that shows the time it is set to; with a step, every reading
// moves it on by that many seconds.
class TTestClock : public TInterfacedObject, public IPmCurrentDateTime
{
    Q_OBJECT
    Q_INTERFACES(IPmCurrentDateTime)

public:
    TTestClock(TDateTime now, int stepSeconds = 0) : m_now(now), m_step(stepSeconds / 86400.0) {}
    TDateTime Date() override { return m_now.DateOf(); }
    TDateTime Now() override
    {
        const TDateTime now = m_now;
        m_now = TDateTime(m_now.Value + m_step);
        return now;
    }

private:
    TDateTime m_now;
    double m_step;
};

// The program's identity for error reports, for the life of the object.
class TestProgramIdentity
{
public:
    TestProgramIdentity();
    ~TestProgramIdentity();

private:
    QString m_organization, m_displayName, m_version;
};

// Shows the window and makes it the active one, so that it takes the focus.
void ShowActive(QWidget &window);
