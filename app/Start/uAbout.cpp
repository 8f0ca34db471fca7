/*
 * Fills the about dialog once, at construction, from the running program: the logo, its display
 * name and version, the authors, and the time stamp of its executable file. An OK button is then
 * added to the button box, and it closes the dialog.
 */
#include "Start/uAbout.h"

#include "Start/AppTexts.h"
#include "Start/Obrazy.h"
#include "Rtl/DateTime.h"
#include "Rtl/FormatUtils.h"
#include "Ui/Controls/PmControls.h"

#include "ui_uAbout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>

namespace {

const QSize RozmiarLogo(96, 96);
constexpr int HelpContextOProgramie = 82;

// Reads the modification time of the executable file on disk, not a build time, and formats it
// with the program's own file-date format.
QString DataPlikuProgramu()
{
    const QDateTime data = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return FormatDateTime(AppTexts::SFormatDatyPliku, TDateTime::FromDateTime(data));
}

} // namespace

TFAbout::TFAbout(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TFAbout>())
{
    m_ui->setupUi(this);
    SetControlHelpContext(this, HelpContextOProgramie);
    // The dialog stays above the program's other windows while it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_ui->imgLogo->setPixmap(ObrazLogo(RozmiarLogo));
    m_ui->lblTytul->setText(QGuiApplication::applicationDisplayName());
    m_ui->lblWersja->setText(AppTexts::SWersja + QCoreApplication::applicationVersion());
    m_ui->lblAutorzy->setText(AppTexts::SAutorzy + AppTexts::SAutorzyProgramu);
    m_ui->lblData->setText(AppTexts::SData + DataPlikuProgramu());
    // The button has AcceptRole, so a click emits accepted(), and the connect below turns that
    // into accept(). Being the default, it also answers Enter.
    QPushButton *ok = m_ui->bbPrzyciski->addButton(AppTexts::SPrzyciskOKSkrot, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(m_ui->bbPrzyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

TFAbout::~TFAbout() = default;
