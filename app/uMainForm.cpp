/*
 * Implements the main window: it publishes itself in fMainForm, points the help system at the help
 * file in the program folder, and wires the menu actions to the settings dialog, the information
 * dialog and closing.
 */
#include "app/uMainForm.h"

#include "app/FolderProgramu.h"
#include "app/uAbout.h"
#include "app/uDMMain.h"
#include "app/uIntro.h"
#include "app/uUstawienia.h"
#include "Ui/AppHelp.h"
#include "Ui/PmApplication.h"

#include "ui_uMainForm.h"

TfMainForm *fMainForm = nullptr;

TfMainForm::TfMainForm(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::TfMainForm>())
{
    m_ui->setupUi(this);
    fMainForm = this;
    SetApplicationHelpFile(FolderProgramu() + QLatin1Char('/') + ApplicationHelpFile());
    connect(m_ui->AUstawienia, &QAction::triggered, this, [this] { RunGuarded(this, [this] { AUstawieniaExecute(); }); });
    connect(m_ui->AOProgramie, &QAction::triggered, this, [this] { RunGuarded(this, [this] { AOProgramieExecute(); }); });
    connect(m_ui->AZamknij, &QAction::triggered, this, &QWidget::close);
}

TfMainForm::~TfMainForm()
{
    SetApplicationHelpFile(QString());
    // The global is cleared only if it still points at this window, so another window stored there
    // is kept.
    if (fMainForm == this)
        fMainForm = nullptr;
}

void TfMainForm::showEvent(QShowEvent *event)
{
    if (Intro)
        Intro->close();
    QMainWindow::showEvent(event);
}

void TfMainForm::AUstawieniaExecute()
{
    TFUstawienia ustawienia(this);
    // The parameters are read again only when the settings are accepted.
    if (ustawienia.exec() == QDialog::Accepted)
        DMMain->ParametryOdczytaj();
}

void TfMainForm::AOProgramieExecute()
{
    TFAbout about(this);
    about.exec();
}
