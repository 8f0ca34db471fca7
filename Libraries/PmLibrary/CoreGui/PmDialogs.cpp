/*
 * Builds and shows message boxes whose caption, icon and button texts follow the message kind.
 * PrepareMessageBox sets the caption and icon from the kind, then the buttons, and only then the
 * Polish texts, because ApplyPolishButtonTexts can rename only buttons the box already holds.
 * MessageDlg runs that preparation on a box of its own, except while an exception capture is open,
 * when it shows nothing.
 */
#include "CoreGui/PmDialogs.h"

#include "Rtl/ExceptionCapture.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <utility>

namespace {

// Each standard button with the shared text it gets; a button not listed keeps Qt's own text. The
// texts are held by address and read only when applied.
const std::pair<QMessageBox::StandardButton, const QString *> ButtonTexts[] = {
    {QMessageBox::Yes, &RtlTexts::SMsgDlgYes},
    {QMessageBox::No, &RtlTexts::SMsgDlgNo},
    {QMessageBox::Cancel, &RtlTexts::SMsgDlgCancel},
    {QMessageBox::Help, &RtlTexts::SMsgDlgHelp},
    {QMessageBox::Close, &RtlTexts::SMsgDlgClose},
    {QMessageBox::Ignore, &RtlTexts::SMsgDlgIgnore},
    {QMessageBox::Retry, &RtlTexts::SMsgDlgRetry},
    {QMessageBox::Abort, &RtlTexts::SMsgDlgAbort},
    {QMessageBox::YesToAll, &RtlTexts::SMsgDlgYesToAll},
    {QMessageBox::NoToAll, &RtlTexts::SMsgDlgNoToAll},
};

QString captionOf(TMsgDlgType type)
{
    // mtCustom, or any value outside the enum, leaves the switch and gets the application name.
    switch (type) {
    case mtWarning: return RtlTexts::SMsgDlgWarning;
    case mtError: return RtlTexts::SMsgDlgError;
    case mtInformation: return RtlTexts::SMsgDlgInformation;
    case mtConfirmation: return RtlTexts::SMsgDlgConfirm;
    case mtCustom: break;
    }
    return QCoreApplication::applicationName();
}

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    // Kinds left out of the switch get no icon, matching the caption rule above.
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ApplyPolishButtonTexts(QMessageBox &box)
{
    for (const auto &[button, text] : ButtonTexts) {
        // button() gives nullptr for a button the box lacks, so with only Yes|No set the other
        // eight entries are skipped.
        if (QAbstractButton *shown = box.button(button))
            shown->setText(*text);
    }
}

void PrepareMessageBox(QMessageBox &box, const QString &text, TMsgDlgType type, QMessageBox::StandardButtons buttons)
{
    box.setWindowTitle(captionOf(type));
    box.setIcon(iconOf(type));
    box.setText(text);
    box.setStandardButtons(buttons);
    ApplyPolishButtonTexts(box);
}

QMessageBox::StandardButton MessageDlg(const QString &text, TMsgDlgType type, QMessageBox::StandardButtons buttons,
                                       QWidget *parent, const QString &details)
{
    // An automation call is being served: its client waits and nobody may
    // be at the screen. An error becomes the call's error; any other message
    // goes to the log and its question stays unanswered.
    if (TExceptionCapture::Open()) {
        if (type == mtError) {
            Exception error(text);
            error.SetDetails(details);
            TExceptionCapture::Keep(std::make_exception_ptr(error));
        } else
            qWarning("%s", qUtf8Printable(text));
        // NoButton tells the caller that no choice was made, also after an error was kept.
        return QMessageBox::NoButton;
    }
    QMessageBox box(parent);
    PrepareMessageBox(box, text, type, buttons);
    box.setDetailedText(details);
    // exec returns the chosen standard button's value as an int, cast back here.
    return QMessageBox::StandardButton(box.exec());
}
