#include "Start/FrachtomatTT.h"

#include "Automation/FrachtomatTTAutomatyzacja.h"

#include "Start/AppTexts.h"
#include "ProgramSettings/SettingsTexts.h"
#include "Contracts/udmUmowy.h"
#include "ProgramSettings/uDMMain.h"
#include "Stations/uDMWOT.h"
#include "Calculation/uUmowyObliczeniaWybor.h"
#include "Start/uIntro.h"
#include "Start/uMainForm.h"
#include "Automation/ComServer.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Application/PmApplication.h"
#include "Rtl/ProcessSignals.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <cstdio>
#include <memory>

namespace {

// The exit code when the start fails before the message loop.
constexpr int KodStartNieudany = 1;

void AplikacjaInicjuj()
{
    QCoreApplication::setOrganizationName(AppTexts::SOrganizacja);
    QCoreApplication::setApplicationName(SettingsTexts::SNazwaProgramu);
    QCoreApplication::setApplicationVersion(QStringLiteral(PM_PROGRAM_VERSION));
}

void IntroPokaz()
{
    Intro = new TIntro;
    Intro->show();
    Intro->repaint();
}

// The open dialogs and menus close without an answer, as their loops end
// with the program's; a dialog opened meanwhile returns at once.
void DialogiZamknij()
{
    for (QWidget *okno : QApplication::topLevelWidgets()) {
        if (!okno->isVisible())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(okno))
            dialog->done(QDialog::Rejected);
        else if (okno->windowType() == Qt::Popup)
            okno->close();
    }
}

} // namespace

int ProgramUruchom()
{
    if (ComServer().StartMode() == smRegServer || ComServer().StartMode() == smUnregServer)
        return AutomatyzacjaRejestruj(ComServer().StartMode() == smRegServer);
    AplikacjaInicjuj();
    // A desktop session's log-out (SIGTERM), Ctrl+C and a closed terminal end
    // the program as closing its main window does: every loop ends and the
    // open dialogs close, then, outside any loop, the working windows close
    // and the modules go, saving what they keep. Taken before the first
    // database connection, which keeps them so.
    bool zakonczonySygnalem = false;
    const ProcessEndSignals sygnaly([&zakonczonySygnalem](int) {
        zakonczonySygnalem = true;
        QCoreApplication::exit(0);
        DialogiZamknij();
    });
    // An automation client shows the main window when it wants it.
    const bool uruchomionyPrzezKlienta = ComServer().StartMode() == smAutomation;
    if (!uruchomionyPrzezKlienta)
        IntroPokaz();
    QGuiApplication::setApplicationDisplayName(AppTexts::STytulProgramu);
    SetApplicationHelpFile(AppTexts::SPlikPomocy);

    std::unique_ptr<TDMMain> dmMain;
    std::unique_ptr<TDMWOT> dmWot;
    std::unique_ptr<TdmUmowy> umowy;
    std::unique_ptr<TfMainForm> mainForm;
    try {
        dmMain = std::make_unique<TDMMain>();
        dmWot = std::make_unique<TDMWOT>();
        dmWot->SetDBSerwer(dmMain->DBSerwer());
        dmWot->SetDBNazwaPliku(dmMain->DBNazwaPlikuWot());
        dmWot->PrepareDatabase();
        umowy = std::make_unique<TdmUmowy>();
        mainForm = std::make_unique<TfMainForm>();
    } catch (...) {
        HandleException(nullptr);
        if (Intro)
            Intro->close();
        return KodStartNieudany;
    }
    // A contract choice waits for an answer only where someone sees it.
    TUmowyObliczeniaWybor::SetPytanieDozwolone([okno = QPointer<TfMainForm>(mainForm.get())] {
        return ComServer().StartMode() != smAutomation || (okno && okno->isVisible());
    });
    // A user's start serves clients when no other copy does already. The
    // server answers every path of its connection, so it has one of its own:
    // the toolkit's objects on the session bus (a desktop's global menu) keep theirs.
    TAutomatyzacja automatyzacja(*mainForm,
                                 QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("FrachtomatTT")),
                                 uruchomionyPrzezKlienta);
    if (!automatyzacja.Uruchom() && uruchomionyPrzezKlienta) {
        std::fprintf(stderr, "%s\n", qPrintable(AppTexts::SSerwerNiedostepny));
        return KodStartNieudany;
    }
    if (!uruchomionyPrzezKlienta)
        mainForm->show();
    // A signal during the start ended the loops there; exec would forget it.
    const int kod = zakonczonySygnalem ? 0 : QApplication::exec();
    if (zakonczonySygnalem)
        mainForm->OknaPodrzedneZamknij();
    TUmowyObliczeniaWybor::SetPytanieDozwolone(nullptr);
    return kod;
}
