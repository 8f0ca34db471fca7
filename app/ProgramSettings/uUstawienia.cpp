/*
 * Shows and saves the precision of the sales results. Each time the dialog is shown, it checks the
 * radio button whose group id equals DMMain->WynikiSprzedazDokl(). On OK, the checked id is
 * written to the machine-wide registry key before the dialog closes. Cancel closes it without
 * writing.
 */
#include "ProgramSettings/uUstawienia.h"

#include "ProgramSettings/SettingsTexts.h"
#include "ProgramSettings/uDMMain.h"
#include "CoreGui/PmDialogs.h"
#include "Rtl/Registry.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Controls/PmControls.h"

#include "ui_uUstawienia.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {

constexpr int HelpContextUstawienia = 153;

} // namespace

TFUstawienia::TFUstawienia(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFUstawienia>()), m_wynikiSprzedazDokl(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    SetControlHelpContext(this, HelpContextUstawienia);
    // The group ids are the stored values themselves, so checkedId() needs no mapping.
    // UstawieniaPokaz looks a button up by the value DMMain returns, so that value must be one of
    // these two ids.
    m_wynikiSprzedazDokl->addButton(m_ui->rbWyniki2Miejsca, wsd2Miejsca);
    m_wynikiSprzedazDokl->addButton(m_ui->rbWyniki4Miejsca, wsd4Miejsca);
    m_ui->bbPrzyciski->button(QDialogButtonBox::Ok)->setText(SettingsTexts::SPrzyciskOK);
    m_ui->bbPrzyciski->button(QDialogButtonBox::Cancel)->setText(SettingsTexts::SPrzyciskAnuluj);
    m_ui->bbPrzyciski->button(QDialogButtonBox::Help)->setText(SettingsTexts::SPrzyciskPomoc);
    // The pointer to the virtual QDialog::accept dispatches to the override, so OK runs
    // UstawieniaZapisz before closing.
    connect(m_ui->bbPrzyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->bbPrzyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Opens the help topic for the context set on the dialog above.
    connect(m_ui->bbPrzyciski, &QDialogButtonBox::helpRequested, this, [this] { ApplicationHelpContext(ControlHelpContext(this)); });
}

TFUstawienia::~TFUstawienia() = default;

void TFUstawienia::showEvent(QShowEvent *event)
{
    // Reloads before every show, so a dialog reopened after Cancel shows the stored value rather
    // than the last click.
    UstawieniaPokaz();
    QDialog::showEvent(event);
}

void TFUstawienia::accept()
{
    // A failed write only warns; the dialog still closes as Accepted.
    UstawieniaZapisz();
    QDialog::accept();
}

void TFUstawienia::UstawieniaPokaz()
{
    m_wynikiSprzedazDokl->button(DMMain->WynikiSprzedazDokl())->setChecked(true);
}

void TFUstawienia::UstawieniaZapisz()
{
    // When the key cannot be opened, the warning names rejestr.FileName() through the message's
    // %1.
    Registry rejestr(RegistryRoot::LocalMachine);
    // The machine-wide key is written by those who may; the others are told
    // that the setting stays as it was.
    if (rejestr.OpenKey(SettingsTexts::SKluczUstawien, true))
        rejestr.WriteInteger(SettingsTexts::SWynikiSprzedazDokl, m_wynikiSprzedazDokl->checkedId());
    else
        MessageDlg(SettingsTexts::SUstawieniaNieZapisane.arg(rejestr.FileName()), mtWarning, QMessageBox::Ok, this);
}
