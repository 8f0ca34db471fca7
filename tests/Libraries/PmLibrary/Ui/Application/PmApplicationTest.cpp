#include "Ui/Application/PmApplication.h"
#include "TestTexts.h"

#include "Core/PmExcept.h"
#include "UiTestSupport.h"
#include "Ui/ErrorReport/ExceptionTracking.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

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
    TApplicationExceptionHandler m_saved = ApplicationExceptionHandler();
};

TEST(ExceptionBoundary, WhatEscapesAHandlerReachesTheApplicationHandlerByClassAndMessage)
{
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
        EXPECT_FALSE(RunGuarded(&sender, c.code)) << c.name;
        EXPECT_EQ(seenSender, &sender) << c.name;
        EXPECT_EQ(className, u(c.className)) << c.name;
        EXPECT_EQ(message, u(c.message)) << c.name;
    }
    EXPECT_TRUE(RunGuarded(&sender, [] {}));
}

TEST(ExceptionBoundary, WithoutAHandlerOrWhenTheHandlerFailsThePlainBoxShowsTheMessage)
{
    ApplicationHandlerGuard restore;
    QStringList shown;
    ModalAnswers answers{[&](QWidget *box) {
                             shown << MessageBoxText(box);
                             ClickButton(box, QMessageBox::Ok);
                         },
                         [&](QWidget *box) {
                             shown << MessageBoxText(box);
                             ClickButton(box, QMessageBox::Ok);
                         }};
    SetApplicationExceptionHandler(nullptr);
    RunGuarded(nullptr, [] { throw PmException(u("Pierwszy")); });
    SetApplicationExceptionHandler([](QObject *, const std::exception &) { throw std::runtime_error("reporter broke"); });
    RunGuarded(nullptr, [] { throw PmException(u("Drugi")); });
    EXPECT_EQ(shown, (QStringList{u("Pierwszy"), u("reporter broke")}));
}

} // namespace
