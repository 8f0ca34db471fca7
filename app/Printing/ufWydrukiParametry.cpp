/*
 * Builds the print-parameters dialog: PLN and EUR radio buttons preset from the dataset's
 * WalutaSymbol, plus OK, Cancel and Help buttons. Only OK writes back, putting "EUR" or "PLN" into
 * the field and accepting the dialog; Cancel and the close button leave the field untouched.
 */
#include "Printing/ufWydrukiParametry.h"

#include "Printing/PrintingTexts.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Controls/PmControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using PrintingTexts::PoleWalutaSymbol;
const QString WalutaEUR = QStringLiteral("EUR");

QPushButton *Przycisk(QWidget *AOkno, const char *ANazwa, const QString &ATekst, const QString &APodpowiedz)
{
    auto *przycisk = new QPushButton(ATekst, AOkno);
    przycisk->setObjectName(QLatin1String(ANazwa));
    przycisk->setToolTip(APodpowiedz);
    // Auto-default is off on every button, so Enter presses only OK, which is made the default
    // below.
    przycisk->setAutoDefault(false);
    return przycisk;
}

} // namespace

TfWydrukiParametry::TfWydrukiParametry(DataSet *ADane, QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_dane(ADane)
{
    setObjectName(QStringLiteral("fWydrukiParametry"));
    setWindowTitle(PrintingTexts::SParametryWydruku);
    auto *waluta = new QGroupBox(PrintingTexts::SWaluta, this);
    waluta->setObjectName(QStringLiteral("rgWaluta"));
    m_rbPLN = new QRadioButton(PrintingTexts::SWalutaPLN, waluta);
    m_rbPLN->setObjectName(QStringLiteral("rbPLN"));
    m_rbEUR = new QRadioButton(PrintingTexts::SWalutaEUR, waluta);
    m_rbEUR->setObjectName(QStringLiteral("rbEUR"));
    auto *walutaUklad = new QVBoxLayout(waluta);
    walutaUklad->addWidget(m_rbPLN);
    walutaUklad->addWidget(m_rbEUR);
    (m_dane->FieldByName(PoleWalutaSymbol)->AsString() == WalutaEUR ? m_rbEUR : m_rbPLN)->setChecked(true);

    QPushButton *ok = Przycisk(this, "btnOK", PrintingTexts::SOK, PrintingTexts::SOKPodpowiedz);
    ok->setDefault(true);
    QPushButton *anuluj = Przycisk(this, "btnAnuluj", PrintingTexts::SAnuluj, PrintingTexts::SAnulujPodpowiedz);
    QPushButton *pomoc = Przycisk(this, "btnPomoc", PrintingTexts::SPomoc, QString());
    connect(ok, &QPushButton::clicked, this, &TfWydrukiParametry::Zatwierdz);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The help of the dialog's context, the contents when it has none.
    connect(pomoc, &QPushButton::clicked, this, [this] { ApplicationHelpContext(ControlHelpContext(this)); });

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(ok);
    przyciski->addWidget(anuluj);
    przyciski->addWidget(pomoc);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(waluta);
    uklad->addLayout(przyciski);
    // Fixed to the layout's size hint after every widget is added, so the window cannot be
    // resized.
    setFixedSize(sizeHint());
}

void TfWydrukiParametry::Zatwierdz()
{
    // Only the field is written; posting the row is left to whoever put it in edit.
    m_dane->FieldByName(PoleWalutaSymbol)->SetAsString(m_rbEUR->isChecked() ? WalutaEUR : QStringLiteral("PLN"));
    accept();
}
