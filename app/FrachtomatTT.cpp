/*
 * Starts the program. It first sets the application's identity and, unless an automation client
 * started it, shows the intro window. It then builds the TDMMain and TDMWOT data modules and the
 * main window, and enters the Qt message loop. TDMWOT takes its server and file name from TDMMain,
 * so TDMMain must be built first. If any of these constructions throws, the exception is reported,
 * the intro is closed and the program returns KodStartNieudany without entering the loop.
 */
#include "app/FrachtomatTT.h"

#include "app/AppTexts.h"
#include "app/uDMMain.h"
#include "Stations/uDMWOT.h"
#include "CoreGui/PmDialogs.h"
#include "app/uIntro.h"
#include "app/uMainForm.h"
#include "Automation/ComServer.h"
#include "Ui/AppHelp.h"
#include "Ui/PmApplication.h"

#include <QApplication>

#include <memory>

namespace {

// The exit code when the start fails before the message loop.
constexpr int KodStartNieudany = 1;

void AplikacjaInicjuj()
{
    // QSettings and QStandardPaths build their locations from the organization and application
    // names, so these are set before any module reads a setting.
    QCoreApplication::setOrganizationName(AppTexts::SOrganizacja);
    QCoreApplication::setApplicationName(AppTexts::SNazwaProgramu);
    QCoreApplication::setApplicationVersion(QStringLiteral(PM_PROGRAM_VERSION));
}

void IntroPokaz()
{
    Intro = new TIntro;
    Intro->show();
    // repaint paints at once, because the message loop is not running yet during the slow start
    // that follows.
    Intro->repaint();
}

} // namespace

int ProgramUruchom()
{
    AplikacjaInicjuj();
    // An automation client shows the main window when it wants it.
    const bool uruchomionyPrzezKlienta = ComServer().StartMode() == smAutomation;
    if (!uruchomionyPrzezKlienta)
        IntroPokaz();
    QGuiApplication::setApplicationDisplayName(AppTexts::STytulProgramu);
    SetApplicationHelpFile(AppTexts::SPlikPomocy);

    // These live until QApplication::exec returns and are destroyed in reverse order: first the
    // main window, then TDMWOT, then TDMMain.
    std::unique_ptr<TDMMain> dmMain;
    std::unique_ptr<TDMWOT> dmWot;
    std::unique_ptr<TfMainForm> mainForm;
    try {
        dmMain = std::make_unique<TDMMain>();
        dmWot = std::make_unique<TDMWOT>();
        // The server and file are set before PrepareDatabase, which copies them into the
        // connection. The setters raise while a connection is open.
        dmWot->SetDBSerwer(dmMain->DBSerwer());
        dmWot->SetDBNazwaPliku(dmMain->DBNazwaPlikuWot());
        dmWot->PrepareDatabase();
        QObject::connect(dmWot.get(), &TDMWOT::Ostrzezenie,
                         [](const QString &ATekst) { MessageDlg(ATekst, mtWarning, QMessageBox::Ok); });
        mainForm = std::make_unique<TfMainForm>();
    } catch (...) {
        HandleException(nullptr);
        if (Intro)
            Intro->close();
        return KodStartNieudany;
    }
    // In automation mode the main window is still built, but it stays hidden.
    if (!uruchomionyPrzezKlienta)
        mainForm->show();
    return QApplication::exec();
}
