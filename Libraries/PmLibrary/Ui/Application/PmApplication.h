#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The program's boundary for exceptions: no exception may pass through Qt's
// event delivery, so the application object and every action handler catch
// what escapes and hand it to the application's exception handler (the
// error reporter installs itself there), or show it in the plain message box
// when no handler is installed.

using TApplicationExceptionHandler = std::function<void(QObject *sender, const std::exception &exception)>;

TApplicationExceptionHandler ApplicationExceptionHandler();
void SetApplicationExceptionHandler(const TApplicationExceptionHandler &handler);

// The plain message box of an exception: its message, as an error.
void ShowStandardException(const std::exception &exception);

// Hands the exception being handled to the application's handler; to be
// called inside a catch block. Raises nothing: when the handler fails, the
// exception it was given is shown in the plain box.
void HandleException(QObject *sender);

// Runs the code of an event or action handler; what it raises goes to
// HandleException. True when the code ended normally.
bool RunGuarded(QObject *sender, const std::function<void()> &code);

class TPmApplication : public QApplication
{
    Q_OBJECT

public:
    TPmApplication(int &argc, char **argv);

    // Delivers the event; an exception of the receiver goes to
    // HandleException and the event counts as not handled.
    bool notify(QObject *receiver, QEvent *event) override;
};
