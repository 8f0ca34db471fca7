#pragma once

#include <QString>
#include <QStringList>

// A mail for the user's own mail program, which opens it in its compose
// window for the user to complete and send (xdg-email of the desktop).
struct TMailDraft
{
    QString Address;
    QString Subject;
    QString Body;
    QString Attachment; // attached only when it names an existing file
};

inline const QString XdgEmailProgram = QStringLiteral("xdg-email");

// The command-line arguments for xdg-email: options first, the address last
// as a mailto URI, so that no value can pass for an option.
QStringList XdgEmailArguments(const TMailDraft &draft);
// Starts xdg-email with the draft, detached and without a shell; PmException
// when it cannot be started.
void OpenMailDraft(const TMailDraft &draft);
