/*
 * Builds xdg-email's argument list from a mail draft and starts the program detached with it, so
 * that the user's mail program opens the draft to be completed.
 */
#include "Ui/ErrorReport/XdgEmail.h"

#include "Core/PmExcept.h"
#include "Ui/PmUiTexts.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QStringList XdgEmailArguments(const TMailDraft &draft)
{
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), draft.Subject,
                          QStringLiteral("--body"), draft.Body};
    const QFileInfo attachment(draft.Attachment);
    if (!draft.Attachment.isEmpty() && attachment.isFile())
        arguments << QStringLiteral("--attach") << attachment.absoluteFilePath();
    // Only "@" stays unescaped in the address, so characters such as "?" or "&" cannot add fields
    // to the mailto URI.
    arguments << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(draft.Address, "@"));
    return arguments;
}

void OpenMailDraft(const TMailDraft &draft)
{
    if (!QProcess::startDetached(XdgEmailProgram, XdgEmailArguments(draft)))
        throw PmException(PmUiTexts::SMailClientNotStarted.arg(XdgEmailProgram));
}
