#pragma once

#include <QMessageBox>
#include <QString>

// Message dialogs in Polish: the caption says what kind of message it is and
// the standard buttons carry the program's Polish texts.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Sets the Polish texts on every standard button the box holds.
void ApplyPolishButtonTexts(QMessageBox &box);
// A box of that kind: Polish caption (the program's name for mtCustom),
// matching icon, the given buttons with Polish texts.
void PrepareMessageBox(QMessageBox &box, const QString &text, TMsgDlgType type, QMessageBox::StandardButtons buttons);
// Shows the box modally and returns the button chosen; details, when given,
// are shown on request. While an automation call is served (an exception
// capture is open) no box opens: an error is kept as the call's error, other
// texts go to the log, and no button is chosen.
QMessageBox::StandardButton MessageDlg(const QString &text, TMsgDlgType type, QMessageBox::StandardButtons buttons,
                                       QWidget *parent = nullptr, const QString &details = QString());
