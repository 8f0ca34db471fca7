#include "DbWidgets/DbControlSupport.h"

#include "DbWidgets/FieldDataLink.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QFocusEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace DbControl {

bool WindowSwitchOnly(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

bool TryCommit(FieldDataLink &link, QString &refusal)
{
    try {
        link.UpdateRecord();
        return true;
    } catch (const Exception &error) {
        refusal = error.Message();
        return false;
    }
}

bool CommitOnLeave(QWidget &control, FieldDataLink &link)
{
    QString refusal;
    if (TryCommit(link, refusal))
        return true;
    QPointer<QWidget> guarded(&control);
    QMetaObject::invokeMethod(
        &control,
        [guarded, refusal] {
            if (!guarded)
                return;
            QMessageBox box(QMessageBox::Critical, RtlTexts::SMsgDlgError, refusal, QMessageBox::Ok, guarded);
            box.exec();
            if (guarded)
                guarded->setFocus();
        },
        Qt::QueuedConnection);
    return false;
}

} // namespace DbControl
