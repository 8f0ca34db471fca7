/*
 * Tests two form helpers. SelfClosingDialog closes itself from a zero-delay timer, so
 * ExecuteModalForm returns without user input, and its static QPointer shows whether the dialog
 * was destroyed afterwards. The redraw test checks which widgets have updates enabled, both inside
 * the locked action and after it, including after a thrown exception.
 */
#include "CoreGui/PmForms.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Closes itself as soon as its modal loop runs.
class SelfClosingDialog : public QDialog
{
public:
    explicit SelfClosingDialog(QWidget *owner, bool accept) : QDialog(owner)
    {
        // A zero-delay single shot is delivered only by a running event loop, so the dialog closes
        // from inside the modal exec, and accept or reject gives the result.
        QTimer::singleShot(0, this, accept ? &QDialog::accept : &QDialog::reject);
        Last = this;
    }

    // QPointer turns null once the dialog is destroyed, which shows that the form was freed.
    static inline QPointer<QDialog> Last;
};

class AcceptingDialog : public SelfClosingDialog
{
public:
    explicit AcceptingDialog(QWidget *owner) : SelfClosingDialog(owner, true) {}
};

class CancellingDialog : public SelfClosingDialog
{
public:
    explicit CancellingDialog(QWidget *owner) : SelfClosingDialog(owner, false) {}
};

TEST(ExecuteModalForm, TrueOnlyWhenAcceptedAndTheFormIsFreedEitherWay)
{
    QWidget owner;
    EXPECT_TRUE(ExecuteModalForm<AcceptingDialog>(&owner));
    EXPECT_TRUE(SelfClosingDialog::Last.isNull());
    EXPECT_FALSE(ExecuteModalForm<CancellingDialog>(&owner));
    EXPECT_TRUE(SelfClosingDialog::Last.isNull());
    EXPECT_TRUE(owner.findChildren<QDialog *>().isEmpty());
}

TEST(ExecuteWithRedrawLocked, DocumentAreaRedrawsAgainAlsoAfterAFailure)
{
    QMainWindow frame;
    auto *area = new QMdiArea;
    frame.setCentralWidget(area);
    QWidget *document = area->addSubWindow(new QWidget);
    frame.show();

    bool ran = false;
    ExecuteWithRedrawLocked(&frame, [&] {
        ran = true;
        EXPECT_FALSE(area->updatesEnabled());
        EXPECT_FALSE(document->updatesEnabled());
        // Only the document area and its windows are locked; the frame keeps updating.
        EXPECT_TRUE(frame.updatesEnabled());
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(area->updatesEnabled());
    EXPECT_TRUE(document->updatesEnabled());

    EXPECT_THROW(ExecuteWithRedrawLocked(&frame, [] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_TRUE(area->updatesEnabled());
}

} // namespace
