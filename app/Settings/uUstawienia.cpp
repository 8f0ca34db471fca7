/*
 * Edits one setting, the number of decimal places of the sales results. The displayed choice is
 * refreshed from DMMain on every show. OK stores the chosen button's id in the machine-wide
 * registry key, then closes the dialog. The two radio buttons live in one button group whose ids
 * are the setting's values.
 */
#include "app/uUstawienia.h"

#include "app/AppTexts.h"
#include "app/uDMMain.h"
#include "CoreGui/PmDialogs.h"
#include "Rtl/Registry.h"
#include "Ui/AppHelp.h"
#include "Ui/PmControls.h"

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
    // UstawieniaPokaz calls button() with DMMain's value, so that value must be wsd2Miejsca or
    // wsd4Miejsca.
    m_wynikiSprzedazDokl->addButton(m_ui->rbWyniki2Miejsca, wsd2Miejsca);
    m_wynikiSprzedazDokl->addButton(m_ui->rbWyniki4Miejsca, wsd4Miejsca);
    m_ui->bbPrzyciski->button(QDialogButtonBox::Ok)->setText(AppTexts::SPrzyciskOK);
    m_ui->bbPrzyciski->button(QDialogButtonBox::Cancel)->setText(AppTexts::SPrzyciskAnuluj);
    m_ui->bbPrzyciski->button(QDialogButtonBox::Help)->setText(AppTexts::SPrzyciskPomoc);
    // Connecting to the virtual accept reaches the override below, so saving precedes closing.
    connect(m_ui->bbPrzyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->bbPrzyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->bbPrzyciski, &QDialogButtonBox::helpRequested, this, [this] { ApplicationHelpContext(ControlHelpContext(this)); });
}

TFUstawienia::~TFUstawienia() = default;

void TFUstawienia::showEvent(QShowEvent *event)
{
    // Runs before QDialog::showEvent, so the right button is already checked when the dialog
    // appears.
    UstawieniaPokaz();
    QDialog::showEvent(event);
}

void TFUstawienia::accept()
{
    // The dialog closes as Accepted even when the write was refused and a warning was shown.
    UstawieniaZapisz();
    QDialog::accept();
}

void TFUstawienia::UstawieniaPokaz()
{
    m_wynikiSprzedazDokl->button(DMMain->WynikiSprzedazDokl())->setChecked(true);
}

void TFUstawienia::UstawieniaZapisz()
{
    // On failure, the key's file name is inserted into the warning text's %1.
    Registry rejestr(RegistryRoot::LocalMachine);
    // The machine-wide key is written by those who may; the others are told
    // that the setting stays as it was.
    if (rejestr.OpenKey(AppTexts::SKluczUstawien, true))
        rejestr.WriteInteger(AppTexts::SWynikiSprzedazDokl, m_wynikiSprzedazDokl->checkedId());
    else
        MessageDlg(AppTexts::SUstawieniaNieZapisane.arg(rejestr.FileName()), mtWarning, QMessageBox::Ok, this);
}
