/*
 * A modal dialog base with OK, Cancel and a hidden help button placed under a stretch. OK runs
 * Zatwierdz, which calls the subclass's PrzedZapisem hook and then the save hook on the dataset of
 * dsDane. The dialog closes with Accepted only when both return without raising.
 */
#include "app/Contracts/uSzablonEdycja.h"

#include "app/AppTexts.h"
#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Ui/PmApplication.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TfSzablonEdycja::TfSzablonEdycja(QWidget *parent) : QDialog(parent), m_dsDane(new DataSource(this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *przyciski = new QDialogButtonBox(this);
    QPushButton *ok = przyciski->addButton(AppTexts::SPrzyciskOK, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    przyciski->addButton(AppTexts::SPrzyciskAnuluj, QDialogButtonBox::RejectRole);
    m_pomoc = przyciski->addButton(AppTexts::SPrzyciskPomoc, QDialogButtonBox::HelpRole);
    // The help button stays hidden until a window shows it through PomocPrzycisk.
    m_pomoc->hide();
    auto *uklad = new QVBoxLayout(this);
    uklad->addStretch();
    uklad->addWidget(przyciski);
    connect(przyciski, &QDialogButtonBox::accepted, this, &TfSzablonEdycja::Zatwierdz);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TfSzablonEdycja::~TfSzablonEdycja() = default;

void TfSzablonEdycja::Zatwierdz()
{
    RunGuarded(this, [this] {
        try {
            PrzedZapisem();
            // Without a save hook or a bound dataset, the window closes with Accepted without
            // saving anything.
            if (OnDaneZapisz && m_dsDane->GetDataSet())
                OnDaneZapisz(*this, *m_dsDane->GetDataSet());
            accept();
        } catch (const EZapisPrzerwany &) {
            // The window stays open for the user to mend the record.
        }
    });
}
