/*
 * Keeps the help file name in a function-local static string, set through PlikPomocyUstaw and read
 * by PomocPokaz. PomocPokaz opens the file with the desktop's default handler.
 */
#include "app/Pomoc.h"

#include "app/AppTexts.h"
#include "Core/PmDialogs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

QString &PlikPomocyProgramu()
{
    static QString plik;
    return plik;
}

} // namespace

QString PlikPomocy()
{
    return PlikPomocyProgramu();
}

void PlikPomocyUstaw(const QString &APlik)
{
    PlikPomocyProgramu() = APlik;
}

void PomocPokaz(QWidget *AParent)
{
    const QString plik = PlikPomocy();
    // A file that is missing and a file that fails to open both lead to the same warning, which
    // names the file.
    if (!QFileInfo(plik).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(plik)))
        MessageDlg(AppTexts::SPomocBrak.arg(plik), mtWarning, QMessageBox::Ok, AParent);
}
