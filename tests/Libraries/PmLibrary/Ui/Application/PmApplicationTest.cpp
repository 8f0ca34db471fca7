/*
 * Checks the error boundary around guarded code. RunGuarded runs a callable and returns false when
 * it throws. What escaped goes, with the sender, to the application exception handler, or to a
 * plain message box when no handler is set or the handler itself fails. Each test swaps the
 * process-wide handler, and ApplicationHandlerGuard puts the earlier one back at scope end. While
 * a TExceptionCapture is open, it takes errors and dialogs in place of both.
 */
#include "Ui/Application/PmApplication.h"
#include "TestTexts.h"

#include "Core/PmExcept.h"
#include "CoreGui/PmDialogs.h"
#include "Rtl/ExceptionCapture.h"
#include "Rtl/RtlTexts.h"
#include "UiTestSupport.h"
#include "Ui/ErrorReport/ExceptionTracking.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// One error source: the callable that throws, and the class name and message the handler must
// report for it; name only labels failures.
struct GuardCase
{
    const char *name;
    std::function<void()> code;
    const char *className;
    const char *message;
};

// Restores the handler the program had before the test.
class ApplicationHandlerGuard
{
public:
    ~ApplicationHandlerGuard() { SetApplicationExceptionHandler(m_saved); }

private:
    // Read when the guard is built, so the guard must be created before the test installs its own
    // handler; the destructor reinstates it when the guard goes out of scope.
    TApplicationExceptionHandler m_saved = ApplicationExceptionHandler();
};

TEST(ExceptionBoundary, WhatEscapesAHandlerReachesTheApplicationHandlerByClassAndMessage)
{
    // A thrown int is no std::exception, so the boundary reports it as EExternalException with a
    // message naming the thrown type.
    const GuardCase cases[] = {
        {"own", [] { throw PmException(u("Brak taryfy")); }, "PmException", "Brak taryfy"},
        {"standard", [] { throw std::runtime_error("disk full"); }, "std::runtime_error", "disk full"},
        {"foreign", [] { throw 42; }, "EExternalException", "Wyjątek zewnętrzny: int"},
    };
    ApplicationHandlerGuard restore;
    QObject sender;
    for (const GuardCase &c : cases) {
        QString className, message;
        QObject *seenSender = nullptr;
        SetApplicationExceptionHandler([&](QObject *from, const std::exception &e) {
            seenSender = from;
            className = ExceptionClassName(e);
            message = ExceptionMessage(e);
        });
        // False means the code threw; the handler has run by the time RunGuarded returns, since
        // the checks below read what it stored.
        EXPECT_FALSE(RunGuarded(&sender, c.code)) << c.name;
        EXPECT_EQ(seenSender, &sender) << c.name;
        EXPECT_EQ(className, u(c.className)) << c.name;
        EXPECT_EQ(message, u(c.message)) << c.name;
    }
    EXPECT_TRUE(RunGuarded(&sender, [] {}));
}

struct FailingHandlerCase
{
    const char *name;
    TApplicationExceptionHandler handler;
    std::function<void()> code;
    QString shown;
};

// A handler that fails, as the error report does when the memory runs out
// for it, must not hide the error it was given behind its own.
TEST(ExceptionBoundary, WithoutAHandlerOrWhenTheHandlerFailsThePlainBoxShowsTheErrorItWasGiven)
{
    // When both the code and the handler throw bad_alloc, the box shows the fixed out-of-memory
    // text rather than any exception message.
    const FailingHandlerCase cases[] = {
        {"no handler", nullptr, [] { throw PmException(u("Pierwszy")); }, u("Pierwszy")},
        {"handler broke", [](QObject *, const std::exception &) { throw std::runtime_error("reporter broke"); },
         [] { throw PmException(u("Drugi")); }, u("Drugi")},
        {"no memory for the report", [](QObject *, const std::exception &) { throw std::bad_alloc(); },
         [] { throw std::bad_alloc(); }, RtlTexts::SOutOfMemoryStopped},
        {"a screenshot failed", [](QObject *, const std::exception &) { throw EFCreateError(u("Nie można utworzyć pliku: zrzut.jpg")); },
         [] { throw std::runtime_error("disk full"); }, u("disk full")},
    };
    ApplicationHandlerGuard restore;
    for (const FailingHandlerCase &c : cases) {
        QStringList shown;
        // Records each box's text and presses Ok so the modal loop returns; comparing the whole
        // list proves exactly one box opens per case.
        ModalAnswers answers{[&](QWidget *box) {
            shown << MessageBoxText(box);
            ClickButton(box, QMessageBox::Ok);
        }};
        SetApplicationExceptionHandler(c.handler);
        EXPECT_FALSE(RunGuarded(nullptr, c.code)) << c.name;
        EXPECT_EQ(shown, QStringList{c.shown}) << c.name;
    }
}

// The message of a kept error.
QString KeptMessage(std::exception_ptr error)
{
    // Rethrowing is the only way to reach the object inside an exception_ptr; the message is read
    // with the same ExceptionMessage the handlers use.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return ExceptionMessage(exception);
    }
}

TEST(ExceptionBoundary, WhileACaptureIsOpenTheFirstErrorIsKeptForItAndNoBoxOpens)
{
    ApplicationHandlerGuard restore;
    int handled = 0;
    SetApplicationExceptionHandler([&](QObject *, const std::exception &) { ++handled; });
    QStringList shown;
    ModalAnswers answers{[&](QWidget *box) {
        shown << MessageBoxText(box);
        ClickButton(box, QMessageBox::Ok);
    }};
    {
        TExceptionCapture capture;
        EXPECT_TRUE(TExceptionCapture::Open());
        RunGuarded(nullptr, [] { throw PmException(u("Pierwszy")); });
        ApplicationShowException(std::make_exception_ptr(PmException(u("Drugi"))));
        // Under a capture an error dialog opens no box and answers NoButton, and so does a
        // confirmation instead of Yes or No.
        EXPECT_EQ(MessageDlg(u("Trzeci"), mtError, QMessageBox::Ok), QMessageBox::NoButton);
        EXPECT_EQ(MessageDlg(u("Zapisać?"), mtConfirmation, QMessageBox::Yes | QMessageBox::No),
                  QMessageBox::NoButton);
        {
            // A nested capture keeps its own first error, here an error dialog's text, and leaves
            // the outer capture's kept error as it was.
            TExceptionCapture inner;
            EXPECT_EQ(MessageDlg(u("Wewnętrzny"), mtError, QMessageBox::Ok), QMessageBox::NoButton);
            EXPECT_EQ(KeptMessage(inner.Kept()), u("Wewnętrzny"));
        }
        EXPECT_EQ(KeptMessage(capture.Kept()), u("Pierwszy"));
    }
    // With the last capture destroyed nothing is open, and none of the errors above reached the
    // handler or a box.
    EXPECT_FALSE(TExceptionCapture::Open());
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(shown.isEmpty());
    // Closed, errors reach the handler and boxes open again.
    RunGuarded(nullptr, [] { throw PmException(u("Po")); });
    EXPECT_EQ(handled, 1);
    MessageDlg(u("Okno"), mtError, QMessageBox::Ok);
    EXPECT_EQ(shown, QStringList{u("Okno")});
}

} // namespace
