/*
 * The modal tariff choice dialog. A combo lists the tariff kinds from the data module's kinds
 * table and starts on rtWszystkie; a grid shows the editions through the module's tariffs source.
 * Changing the kind sets the module's filter. OK is enabled only while the tariffs table is not
 * empty, and this is checked again after reading, filtering, a dataset change and showing. OK or a
 * double click on a row accepts. The placement and the grid layout are kept in the application's
 * ini storage when DMMain exists.
 */
#include "Contracts/uFTaryfaWybor.h"

#include "Contracts/ContractsTexts.h"

#include "Db/Field.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Controls/PmGraphics.h"
#include "ProgramSettings/uDMMain.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Storage/PmFormStorage.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The even rows a shade off the odd ones; columns fitted into no less.
constexpr int PrzesuniecieKoloruWierszy = 3;
constexpr int MinSzerokoscDopasowania = 20;

} // namespace

TfTaryfaWybor::TfTaryfaWybor(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_dm(new TdmTaryfaWybor(this)), m_lcbRodzaje(new QComboBox(this)), m_dbgTaryfy(new TPmDBGridEh(this))
{
    setObjectName(QStringLiteral("fTaryfaWybor"));
    setWindowTitle(ContractsTexts::SWyborTaryfy);
    // F1 and the Help button both lead to the same context, HelpContextWyboru.
    SetControlHelpContext(this, HelpContextWyboru);
    resize(420, 320);
    m_lcbRodzaje->setObjectName(QStringLiteral("lcbRodzaje"));
    m_lcbRodzaje->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    RodzajeWypelnij();
    GridPrzygotuj();

    auto *rodzaje = new QLabel(ContractsTexts::SRodzaje, this);
    rodzaje->setBuddy(m_lcbRodzaje);
    auto *taryfy = new QLabel(ContractsTexts::STaryfy, this);
    taryfy->setBuddy(m_dbgTaryfy);
    auto *uklad = new QVBoxLayout(this);
    auto *rodzajeUklad = new QHBoxLayout;
    rodzajeUklad->addWidget(rodzaje);
    rodzajeUklad->addWidget(m_lcbRodzaje, 1);
    uklad->addLayout(rodzajeUklad);
    uklad->addWidget(taryfy);
    uklad->addWidget(m_dbgTaryfy, 1);
    uklad->addWidget(PrzyciskiUtworz());
    // The grid gets focus first and Tab moves from it to the kinds combo.
    setTabOrder(m_dbgTaryfy, m_lcbRodzaje);
    m_dbgTaryfy->setFocus();

    // Connected after RodzajeWypelnij, so its setCurrentIndex does not set the module's filter
    // while the dialog is being built.
    connect(m_lcbRodzaje, &QComboBox::currentIndexChanged, this, &TfTaryfaWybor::RodzajZmieniony);
    connect(m_dm->dsTaryfy(), &DataSource::dataSetChanged, this, &TfTaryfaWybor::OKUstaw);
    // The buttons already exist at this point, because PrzyciskiUtworz ran above.
    OKUstaw();
    // Runs after GridPrzygotuj, because the grid's store section is its object name, which is set
    // there.
    UkladPrzechowuj();
}

void TfTaryfaWybor::UkladPrzechowuj()
{
    // The placement under the window's name, the grid's layout under it too.
    m_formStorage = new TPmFormStorage(this);
    m_formStorage->setObjectName(QStringLiteral("FormStorage"));
    m_formStorage->SetAppStoragePath(QStringLiteral("%FORM_NAME%\\"));
    // Without DMMain, no app storage is assigned to the form storage.
    if (DMMain)
        m_formStorage->SetAppStorage(DMMain->AppIniFileStorage());
    m_dbgTaryfy->SetLayoutStoreClass(&TPmDbGridEhJediStore::staticMetaObject);
    // The cast relies on SetLayoutStoreClass having just made a store of exactly that class.
    auto *uklad = static_cast<TPmDbGridEhJediStore *>(m_dbgTaryfy->LayoutStore());
    uklad->SetStoreSection(m_dbgTaryfy->objectName());
    uklad->SetStoreObject(m_formStorage);
}

TfTaryfaWybor::~TfTaryfaWybor()
{
    NotifyFormDestroying(this);
    // The data module is a child of the dialog and is deleted with the other children after this
    // body, so the grid is detached from its source first.
    m_dbgTaryfy->SetDataSource(nullptr);
}

void TfTaryfaWybor::RodzajeWypelnij()
{
    MemTable *rodzaje = m_dm->mtRodzaje();
    const Field *symbol = rodzaje->FieldByName(QStringLiteral("Symbol"));
    const Field *rodzaj = rodzaje->FieldByName(QStringLiteral("Rodzaj"));
    // Each row of the kinds table becomes one item: Symbol is the text and Rodzaj is the item data
    // that RodzajZmieniony reads.
    for (rodzaje->First(); !rodzaje->Eof(); rodzaje->Next())
        m_lcbRodzaje->addItem(symbol->AsString(), rodzaj->AsInteger());
    // If no item carries rtWszystkie, findData gives -1 and the combo starts with no current item.
    m_lcbRodzaje->setCurrentIndex(m_lcbRodzaje->findData(int(rtWszystkie)));
}

void TfTaryfaWybor::GridPrzygotuj()
{
    m_dbgTaryfy->setObjectName(QStringLiteral("dbgTaryfy"));
    m_dbgTaryfy->SetOptions(m_dbgTaryfy->Options() | dgTitles | dgIndicator | dgTabs | dgRowSelect
                            | dgAlwaysShowSelection);
    m_dbgTaryfy->SetOptionsEh(m_dbgTaryfy->OptionsEh() | dghAutoSortMarking | dghMultiSortMarking | dghShowRecNo
                              | dghIncSearch | dghColumnResize | dghDialogFind);
    // Clicking a title button sorts the rows already loaded, locally.
    m_dbgTaryfy->SetSortLocal(true);
    m_dbgTaryfy->SetFrozenCols(1);
    m_dbgTaryfy->SetAutoFitColWidths(true);
    m_dbgTaryfy->SetMinAutoFitWidth(MinSzerokoscDopasowania);
    // Even rows get the odd rows' colour shifted by PrzesuniecieKoloruWierszy.
    m_dbgTaryfy->SetEvenRowColor(ColorShiftByIntensity(m_dbgTaryfy->OddRowColor(), PrzesuniecieKoloruWierszy));
    m_dbgTaryfy->SetDataSource(m_dm->dsTaryfy());
    for (const char *pole : {"Symbol", "ObowiazujeOd", "ObowiazujeDo"}) {
        TPmDBGridColumnEh *kolumna = m_dbgTaryfy->Columns()->Add();
        kolumna->SetFieldName(QLatin1String(pole));
        kolumna->Title().SetTitleButton(true);
    }
    // The grid and column arguments are ignored; bold depends only on what m_dm->TaryfaObowiazuje
    // answers for today's date.
    m_dbgTaryfy->OnGetCellParams = [this](TDBGridEh &, TColumnEh &, TColCellParamsEh &params) {
        if (m_dm->TaryfaObowiazuje(TDate::FromDate(QDate::currentDate())))
            params.Font.setBold(true);
    };
    // Mouse events land on the viewport, not on the grid widget, so the double click is filtered
    // there.
    m_dbgTaryfy->viewport()->installEventFilter(this);
}

QWidget *TfTaryfaWybor::PrzyciskiUtworz()
{
    auto *panel = new QWidget(this);
    auto *uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addStretch(1);
    const auto przycisk = [&](const QString &nazwa, const QString &tekst, const QString &podpowiedz) {
        auto *p = new QPushButton(tekst, panel);
        p->setObjectName(nazwa);
        p->setToolTip(podpowiedz);
        // No button becomes default on focus, so Enter always goes to OK.
        p->setAutoDefault(false);
        uklad->addWidget(p);
        return p;
    };
    m_btnOK = przycisk(QStringLiteral("btnOK"), ContractsTexts::SOK, ContractsTexts::SOKPodpowiedz);
    m_btnOK->setDefault(true);
    QPushButton *anuluj = przycisk(QStringLiteral("btnAnuluj"), ContractsTexts::SAnuluj,
                                   ContractsTexts::SAnulujPodpowiedz);
    QPushButton *pomoc = przycisk(QStringLiteral("btnPomoc"), ContractsTexts::SPomoc, ContractsTexts::SPomocPodpowiedz);
    connect(m_btnOK, &QPushButton::clicked, this, &TfTaryfaWybor::Zatwierdz);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Opens help for the same context as the dialog itself.
    connect(pomoc, &QPushButton::clicked, this, [] { ApplicationHelpContext(HelpContextWyboru); });
    return panel;
}

void TfTaryfaWybor::TaryfyOdczytaj(TManagerTaryf *AManager)
{
    m_dm->TaryfyOdczytaj(AManager);
    // New data can empty or fill the table, so OK is checked again.
    OKUstaw();
}

void TfTaryfaWybor::TaryfaWybranaUstaw(TManagerTaryf *AManager)
{
    m_dm->TaryfaWybranaUstaw(AManager);
}

void TfTaryfaWybor::RodzajZmieniony()
{
    // The chosen item's Rodzaj value narrows the tariffs table.
    m_dm->SetFiltrTaryfyRodzaje(quint8(m_lcbRodzaje->currentData().toInt()));
    OKUstaw();
}

void TfTaryfaWybor::OKUstaw()
{
    // Nothing to do while the buttons are not yet built.
    if (m_btnOK)
        m_btnOK->setEnabled(!m_dm->mtTaryfy()->IsEmpty());
}

void TfTaryfaWybor::Zatwierdz()
{
    // Reached from OK and from a double click, so an empty list is never accepted.
    if (m_btnOK->isEnabled())
        accept();
}

// The chosen edition is scrolled into view when the window opens.
void TfTaryfaWybor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The editions may have been read after construction, so OK and the grid's position are
    // refreshed on every show.
    OKUstaw();
    QAbstractItemView *widok = m_dbgTaryfy;
    widok->scrollTo(m_dbgTaryfy->currentIndex());
    m_dbgTaryfy->setFocus();
}

bool TfTaryfaWybor::eventFilter(QObject *watched, QEvent *event)
{
    // Only a double click on a real row accepts; clicking the empty area below the rows gives an
    // invalid index and is passed on.
    if (watched == m_dbgTaryfy->viewport() && event->type() == QEvent::MouseButtonDblClick
        && m_dbgTaryfy->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid()) {
        Zatwierdz();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
