/*
 * Shows the template maintenance dialog: a grid frame over the contracts module's template query,
 * with an edit window for a template's name and active flag. Editing and deleting go through the
 * contracts module's edit transactions, and the frame's adding is both hidden and disabled. The
 * frame is built once, on the first call of PrzygotujWidok, after the dialog has its title; its
 * stored layout is restored when the factory supplies an injection. Every use of the contracts
 * module raises the missing-data text while dmUmowy is not set.
 */
#include "Templates/uFSzablony.h"

#include "Contracts/ContractsTexts.h"
#include "Templates/TemplatesTexts.h"
#include "Contracts/udmUmowy.h"
#include "Templates/uFDaneSzablonyWybor.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "DbWidgets/DbEdit.h"
#include "Firebird/Query.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Storage/PmFormStore.h"
#include "Firebird/Connection.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using TemplatesTexts::PoleSzablonAktywny;
using TemplatesTexts::PoleSzablonNazwa;

TdmUmowy &Umowy()
{
    // Raises instead of dereferencing a null module.
    if (!dmUmowy)
        throw PmException(TemplatesTexts::SSzablonyBrakDanych);
    return *dmUmowy;
}

} // namespace

// The frame's editing runs in the contracts module's edit transactions.
class TfSzablony::TEdycjaSzablonow : public TEdycjaDanychObsluga
{
public:
    // Adding does nothing; the frame's add action is hidden as well.
    void EdycjaDodaj(::DataSet &, const QMetaObject *, bool) override {}
    void EdycjaZmien(::DataSet &dane, const QMetaObject *klasaOknaEdycji) override
    {
        Umowy().EdycjaZmien(Zapytanie(dane), klasaOknaEdycji);
    }
    void EdycjaUsun(::DataSet &dane) override { Umowy().EdycjaUsun(Zapytanie(dane)); }

private:
    static Fb::Query *Zapytanie(::DataSet &dane)
    {
        // Only a Firebird query can be handed to the contracts module; any other data set raises.
        auto *zapytanie = qobject_cast<Fb::Query *>(&dane);
        if (!zapytanie)
            throw PmException(TemplatesTexts::SSzablonyBrakDanych);
        return zapytanie;
    }
};

TfSzablonyEdycja::TfSzablonyEdycja(QObject *owner)
    : TfSzablonEdycja(owner), m_edNazwa(new DbEdit(Zawartosc())), m_cbAktywny(new QCheckBox(Zawartosc()))
{
    m_edNazwa->setObjectName(QStringLiteral("edNazwa"));
    m_edNazwa->SetDataSource(dsDane());
    m_edNazwa->SetFieldName(PoleSzablonNazwa);
    m_edNazwa->setMinimumWidth(300);
    m_cbAktywny->setObjectName(QStringLiteral("cbAktywny"));
    m_cbAktywny->setText(ContractsTexts::SAktywny);
    auto *uklad = new QFormLayout(Zawartosc());
    uklad->addRow(ContractsTexts::SNazwa, m_edNazwa);
    uklad->addRow(QString(), m_cbAktywny);
}

void TfSzablonyEdycja::showEvent(QShowEvent *event)
{
    TfSzablonEdycja::showEvent(event);
    // The check box is not bound to the data: it is loaded here (> 0 means active) and written
    // back as 1 or 0 in PrzedZapisem.
    if (::DataSet *dane = dsDane()->GetDataSet())
        m_cbAktywny->setChecked(dane->FieldByName(PoleSzablonAktywny)->AsInteger() > 0);
}

void TfSzablonyEdycja::PrzedZapisem()
{
    if (::DataSet *dane = dsDane()->GetDataSet())
        dane->FieldByName(PoleSzablonAktywny)->SetAsInteger(m_cbAktywny->isChecked() ? 1 : 0);
}

TfrGridSzablony::TfrGridSzablony(QWidget *parent) : TfrSzablonGridEdycja(parent)
{
    setObjectName(QStringLiteral("frGridSzablony"));
    SetOknoEdycjiKlasa(&TfSzablonyEdycja::staticMetaObject);
    SetDaneUsunKomunikat(TemplatesTexts::SUsunPozycje);
    aDodaj()->setVisible(false);
    // Besides the action, any button captioned with the add text is hidden, matched by its
    // caption.
    for (QPushButton *przycisk : findChildren<QPushButton *>())
        if (przycisk->text() == ContractsTexts::SEdycjaDodaj)
            przycisk->hide();
}

void TfrGridSzablony::AkcjeUaktualnij()
{
    TfrSzablonGridEdycja::AkcjeUaktualnij();
    // Disabled again after the base update, so the action stays off whatever the base decides.
    aDodaj()->setEnabled(false);
}

TfSzablony::TfSzablony(QObject *owner)
    : QDialog(qobject_cast<QWidget *>(owner)), m_edycja(std::make_unique<TEdycjaSzablonow>())
{
    setObjectName(QStringLiteral("FRQ_SZABLONY"));
    setWindowTitle(TemplatesTexts::SSzablony);
    auto *uklad = new QVBoxLayout(this);
    auto *tytul = new QLabel(TemplatesTexts::SSzablony, this);
    tytul->setObjectName(QStringLiteral("lblTytul"));
    QFont pogrubiona = tytul->font();
    pogrubiona.setBold(true);
    tytul->setFont(pogrubiona);
    uklad->addWidget(tytul);
    SetControlHelpContext(this, HelpContext);
}

TfSzablony::~TfSzablony()
{
    // The grid keeps its layout while its frame still exists.
    NotifyFormDestroying(this);
    // The frame goes before the edit transactions it uses.
    delete m_frGridSzablony;
}

void TfSzablony::PrzygotujWidok()
{
    // Only the first call builds the frame; later calls keep it.
    if (m_frGridSzablony)
        return;
    m_frGridSzablony = new TfrGridSzablony(this);
    m_frGridSzablony->SetEdycja(m_edycja.get());
    m_frGridSzablony->dbg()->SetDefaultColumns({PoleSzablonNazwa, PoleSzablonAktywny});
    m_frGridSzablony->SetDaneInfo(Umowy().dkSzablony());
    m_frGridSzablony->SetDane(Umowy().adqSzablony());
    SzablonyKolumnyDopasuj(*m_frGridSzablony->dbg());
    // The layout key joins the dialog's and the frame's object names, e.g.
    // FRQ_SZABLONY_frGridSzablony.
    if (const auto uklad = FactoryCreateInterface<IFRQ_SzablonGridStoreInjection>(false))
        uklad->Execute(m_frGridSzablony, QStringLiteral("%1_%2").arg(objectName(), m_frGridSzablony->objectName()));
    // The frame goes below the title in the constructor's vertical layout and takes the spare
    // height.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_frGridSzablony, 1);
}
