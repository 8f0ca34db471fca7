#include "Start/ProgramObslugi.h"

#include "ProgramSettings/FolderProgramu.h"
#include "Core/PmExcept.h"
#include "Ui/Application/AppHelp.h"
#include "Start/SlowaQt.h"
#include "Start/ufPomoc.h"
#include "Ui/Application/PmApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The desktop sound theme's names of the system sounds that signals name
// in stored settings: the message-beep kinds and the Windows sound aliases.
QString DzwiekSystemowy(TWykonawcaSygnalRodzaj ARodzaj, const QString &AAlias)
{
    static const std::pair<const char *, const char *> aliasy[] = {
        {"SystemExclamation", "dialog-warning"}, {"SystemQuestion", "dialog-question"},
        {"SystemAsterisk", "dialog-information"}, {"SystemHand", "dialog-error"},
        {"SystemDefault", "bell"},
    };
    switch (ARodzaj) {
    case wsrExclamation:
        return QStringLiteral("dialog-warning");
    case wsrQuestion:
        return QStringLiteral("dialog-question");
    case wsrAsteriks:
        return QStringLiteral("dialog-information");
    case wsrHand:
        return QStringLiteral("dialog-error");
    case wsrAlias:
        break;
    }
    for (const auto &[alias, nazwa] : aliasy)
        if (AAlias.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return QLatin1String(nazwa);
    return QStringLiteral("bell");
}

QString PlikDzwieku(TWykonawcaSygnalRodzaj ARodzaj, const QString &AAlias)
{
    if (ARodzaj != wsrAlias || !AAlias.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive))
        return QString();
    const QString plik = QFileInfo(AAlias).isAbsolute() ? AAlias : PlikProgramu(AAlias);
    return QFileInfo::exists(plik) ? plik : QString();
}

// The help window of the program, outside any modal window.
QPointer<TfPomoc> OknoPomocy;

} // namespace

QStringList SygnalPolecenie(TWykonawcaSygnalRodzaj ARodzaj, const QString &AAlias,
                            const std::function<QString(const QString &)> &AZnajdzProgram)
{
    const QString plik = PlikDzwieku(ARodzaj, AAlias);
    if (!plik.isEmpty()) {
        for (const char *odtwarzacz : {"paplay", "pw-play", "aplay"})
            if (const QString program = AZnajdzProgram(QLatin1String(odtwarzacz)); !program.isEmpty())
                return {program, plik};
    }
    if (const QString program = AZnajdzProgram(QStringLiteral("canberra-gtk-play")); !program.isEmpty())
        return {program, QStringLiteral("-i"), DzwiekSystemowy(ARodzaj, AAlias)};
    return {};
}

void SygnalOdtwarzaj(TWykonawcaSygnalRodzaj ARodzaj, const QString &AAlias)
{
    const QStringList polecenie = SygnalPolecenie(ARodzaj, AAlias, [](const QString &AProgram) {
        return QStandardPaths::findExecutable(AProgram);
    });
    // The sound plays on its own: the calculation does not wait for it.
    if (polecenie.isEmpty() || !QProcess::startDetached(polecenie.first(), polecenie.mid(1)))
        QApplication::beep();
}

void WyjatekPokaz(std::exception_ptr ABlad)
{
    try {
        std::rethrow_exception(ABlad);
    } catch (...) {
        HandleException(nullptr);
    }
}

QString PomocStrona(const QString &APlikPomocy, int AKontekst)
{
    const QString strona =
        QFileInfo(APlikPomocy).dir().filePath(QStringLiteral("temat-%1.html").arg(AKontekst));
    return QFileInfo::exists(strona) ? strona : APlikPomocy;
}

TfPomoc *PomocOkno()
{
    // Over a modal window the help is its child: the modal window would block
    // any other; it goes with that window.
    if (QWidget *modalne = QApplication::activeModalWidget()) {
        auto *okno = modalne->findChild<TfPomoc *>(QString(), Qt::FindDirectChildrenOnly);
        return okno ? okno : new TfPomoc(modalne);
    }
    if (!OknoPomocy)
        OknoPomocy = new TfPomoc;
    return OknoPomocy;
}

void PomocPokaz(const QString &APlikPomocy, int AKontekst)
{
    TfPomoc *okno = PomocOkno();
    okno->StronaPokaz(PomocStrona(APlikPomocy, AKontekst), APlikPomocy);
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void ProgramObslugiInstaluj()
{
    // The widgets' own words (the calendars' months and days, Qt's dialogs)
    // in the language of the program's texts, whatever the system's.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    SlowaQtInstaluj();
    SygnalOdtwarzaczUstaw(SygnalOdtwarzaj);
    SetApplicationExceptionDisplay(WyjatekPokaz);
    SetHelpViewer(PomocPokaz);
}

void ProgramObslugiOdinstaluj()
{
    delete OknoPomocy;
    SetHelpViewer(nullptr);
    SetApplicationExceptionDisplay(nullptr);
    SygnalOdtwarzaczUstaw(nullptr);
    SlowaQtOdinstaluj();
    QLocale::setDefault(QLocale::system());
}
