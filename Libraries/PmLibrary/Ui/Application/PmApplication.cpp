/*
 * Routes every exception that reaches an event or action handler to one installed handler. notify
 * and RunGuarded catch the exception, and HandleException drops aborts and captured exceptions and
 * passes the rest to the handler, or to the plain message box. The handler lives in a
 * function-local static and is copied on each use.
 */
#include "Ui/Application/PmApplication.h"

#include "CoreGui/PmDialogs.h"
#include "Rtl/ExceptionCapture.h"
#include "Rtl/Exceptions.h"
#include "Ui/Application/PoolThreads.h"
#include "Ui/ErrorReport/ExceptionTracking.h"

namespace {

TApplicationExceptionHandler &installedHandler()
{
    static TApplicationExceptionHandler handler;
    return handler;
}

void showStandardExceptionSafely(const std::exception_ptr &error)
{
    try {
        // Rethrown so that WithCurrentException sees it as the exception being handled.
        std::rethrow_exception(error);
    } catch (...) {
        try {
            WithCurrentException(ShowStandardException);
        } catch (...) {
            // Nothing is left that could show it.
        }
    }
}

} // namespace

TApplicationExceptionHandler ApplicationExceptionHandler()
{
    return installedHandler();
}

void SetApplicationExceptionHandler(const TApplicationExceptionHandler &handler)
{
    installedHandler() = handler;
}

void ShowStandardException(const std::exception &exception)
{
    MessageDlg(ExceptionMessage(exception), mtError, QMessageBox::Ok, nullptr, ExceptionDetails(exception));
}

void HandleException(QObject *sender)
{
    // A copy: the handler may replace itself while it runs.
    const TApplicationExceptionHandler handler = installedHandler();
    // A handler that fails (no memory left for its report) must not hide
    // the error it was given behind its own.
    const std::exception_ptr error = std::current_exception();
    try {
        WithCurrentException([&](const std::exception &exception) {
            // EAbort is never shown, and neither is an exception that TExceptionCapture::Keep
            // claims.
            if (dynamic_cast<const EAbort *>(&exception) || TExceptionCapture::Keep(std::current_exception()))
                return;
            if (handler)
                handler(sender, exception);
            else
                ShowStandardException(exception);
        });
    } catch (...) {
        // Nothing leaves here: the helper also swallows a failure of the message box itself.
        showStandardExceptionSafely(error);
    }
}

bool RunGuarded(QObject *sender, const std::function<void()> &code)
{
    try {
        code();
        return true;
    } catch (...) {
        // Called inside the catch block, where the exception is still current, as HandleException
        // requires.
        HandleException(sender);
        return false;
    }
}

TPmApplication::TPmApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    KeepPoolThreads();
}

bool TPmApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    RunGuarded(receiver, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
