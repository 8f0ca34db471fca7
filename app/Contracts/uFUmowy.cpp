/*
 * The contracts window. A horizontal splitter holds the contracts panel with its filter bar on the
 * left, and a vertical splitter of positions over conditions on the right. The constructor builds
 * the panels, the splitters and a text filter on contract number and carrier symbol. DaneOdczytaj
 * reads the contracts and points the filter at the contracts query. PrzygotujWidok adds the three
 * frames and their stored grid layouts, then sets the default panel sizes before the stored sizes
 * are applied.
 */
#include "Contracts/uFUmowy.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uFrGridUmowy.h"
#include "Contracts/uPanelTytulowy.h"
#include "Contracts/uUmowyEdycjaPola.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"

#include "Browse/PmFlowPanel.h"
#include "Browse/uFiltry.h"
#include "Core/PmObjectFactory.h"
#include "Firebird/Query.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"

#include <QHBoxLayout>
#include <QSplitter>

TfUmowy::TfUmowy(QObject *owner)
    : TfUmowySzablon(qobject_cast<QWidget *>(owner), QStringLiteral("fUmowy"), ContractsTexts::SUmowy, KontekstPomocy)
    , m_filtry(std::make_unique<TFiltrManager>())
    , m_splUmowy(new QSplitter(Qt::Horizontal, this))
    , m_splPozycje(new QSplitter(Qt::Vertical))
{
    m_pUmowy = PanelUtworz(QStringLiteral("pUmowy"), ContractsTexts::SUmowy);
    m_pPozycje = PanelUtworz(QStringLiteral("pPozycje"), ContractsTexts::SPozycjeWUmowie);
    m_pPozycjeWarunki = PanelUtworz(QStringLiteral("pPozycjeWarunki"), ContractsTexts::SWarunkiPozycji);
    m_fpFiltr = new TPmFlowPanel(m_pUmowy);
    m_fpFiltr->setObjectName(QStringLiteral("fpFiltr"));
    m_fpFiltr->SetAutoScale(askAllControls);
    m_pUmowy->Uklad()->addWidget(m_fpFiltr);

    m_splUmowy->setObjectName(QStringLiteral("splUmowy"));
    m_splPozycje->setObjectName(QStringLiteral("splPozycje"));
    m_splUmowy->addWidget(m_pUmowy);
    m_splUmowy->addWidget(m_splPozycje);
    m_splPozycje->addWidget(m_pPozycje);
    m_splPozycje->addWidget(m_pPozycjeWarunki);
    // No panel can be dragged down to nothing.
    for (QSplitter *splitter : {m_splUmowy, m_splPozycje})
        splitter->setChildrenCollapsible(false);
    // The contracts keep their width and the conditions their height when
    // the window changes its size; the positions take the rest.
    m_splUmowy->setStretchFactor(0, 0);
    m_splUmowy->setStretchFactor(1, 1);
    m_splPozycje->setStretchFactor(0, 1);
    m_splPozycje->setStretchFactor(1, 0);
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(m_splUmowy);

    // One text filter over two columns, u_nazwa and pwz_symbol, each with its own label.
    m_filtrTekstu = m_filtry->FiltrDanychDodaj({QStringLiteral("u_nazwa"), ContractsTexts::SFiltrNumerUmowy,
                                                QStringLiteral("pwz_symbol"), ContractsTexts::SFiltrPrzewoznik},
                                               0);
    m_filtry->PrzygotujKontrolki(m_fpFiltr);
    // The flow panel takes in the controls that PrzygotujKontrolki has just put into it.
    m_fpFiltr->AddChildControls();
}

TfUmowy::~TfUmowy()
{
    // Called while the panels still exist; the base destructor's later call then returns at once.
    UkladZapisz();
    // The frames and the filter's controls go before the filter manager.
    delete m_splUmowy;
}

void TfUmowy::DaneOdczytaj()
{
    TdmUmowy &modul = UmowyEdycjaPola::Modul();
    modul.UmowyOdczytaj();
    // The filter works on the contracts query only after it has been read here, so DaneOdczytaj
    // must come first.
    m_filtry->SetDataSet(modul.adqUmowy());
}

void TfUmowy::PrzygotujWidok()
{
    m_frUmowy = new TfrGridUmowy();
    m_frPozycje = new TfrGridUmowyPozycje();
    m_frWarunki = new TfrGridUmowyWarunki();
    RamkaWstaw(m_frUmowy, m_pUmowy);
    RamkaWstaw(m_frPozycje, m_pPozycje);
    RamkaWstaw(m_frWarunki, m_pPozycjeWarunki);
    for (TfrGridUmowySzablon *ramka : std::initializer_list<TfrGridUmowySzablon *>{m_frUmowy, m_frPozycje, m_frWarunki})
        RamkaUkladZapamietaj(ramka);
    // The defaults are set before Execute, so the user's stored width and height, when present,
    // win.
    m_pUmowy->SetWidth(SzerokoscUmow);
    m_pPozycjeWarunki->SetHeight(WysokoscWarunkow);
    auto uklad = FactoryCreateInterface<IFRQ_FormPropsStoreInjection>();
    // The properties are named by panel object name and property, matching the names set in the
    // constructor.
    uklad->SetStoredProps({QStringLiteral("pUmowy.Width"), QStringLiteral("pPozycjeWarunki.Height")});
    uklad->Execute(this, objectName());
}
