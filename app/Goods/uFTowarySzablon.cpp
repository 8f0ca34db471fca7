/*
 * Provides the base of the goods windows and their browse frame. The constructor lays out the
 * caption, the filter flow panel and a stretching info label. A subclass then adds filters, calls
 * FiltryKontrolkiUtworz, swaps tables in with DaneWymien, attaches frames through RamkaPrzygotuj
 * and finally hands its view to WidokDodaj, which removes the label. m_ramki records every
 * attached frame, so a chooser client reaches all of them and they are freed before the tables.
 * TfrGridTowary adds the name-details action, name-column autofit and decorators to each grid.
 */
#include "Goods/uFTowarySzablon.h"

#include "Browse/PmFlowPanel.h"
#include "Browse/uFrSzablonGrid.h"
#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "Data/PmDaneKryteriow.h"
#include "Db/MemTable.h"
#include "Rtl/DateTime.h"

#include "Goods/GoodsTexts.h"
#include "Ui/Actions/PmActions.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "Ui/Grid/PmDBGridEhDecoratorsAD.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Controls/PmGraphics.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

TfTowarySzablon::TfTowarySzablon(QWidget *parent, const QString &nazwa, const QString &tytul, const QString &info)
    : QDialog(parent)
    , m_filtry(std::make_unique<TFiltrManager>())
    , m_uklad(new QVBoxLayout(this))
    , m_lblTytul(new QLabel(tytul, this))
    , m_fpFiltr(new TPmFlowPanel(this))
    , m_pnlInitInfo(new QLabel(info, this))
{
    setObjectName(nazwa);
    setWindowTitle(tytul);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_lblTytul->setObjectName(QStringLiteral("lblTytul"));
    QFont pogrubiona = m_lblTytul->font();
    pogrubiona.setBold(true);
    m_lblTytul->setFont(pogrubiona);
    m_fpFiltr->setObjectName(QStringLiteral("fpFiltr"));
    m_fpFiltr->SetAutoScale(askAllControls);
    m_pnlInitInfo->setObjectName(QStringLiteral("pnlInitInfo"));
    m_pnlInitInfo->setAlignment(Qt::AlignCenter);
    m_uklad->addWidget(m_lblTytul);
    m_uklad->addWidget(m_fpFiltr);
    // The label takes the spare height until WidokDodaj puts the view in its place.
    m_uklad->addWidget(m_pnlInitInfo, 1);
}

TfTowarySzablon::~TfTowarySzablon()
{
    // The grids keep their layout while their frames still exist.
    NotifyFormDestroying(this);
    // The frames go before the datasets they show.
    qDeleteAll(m_ramki);
}

IntfPtr<IFRQ_FiltrManager> TfTowarySzablon::FiltrManager() const
{
    return IntfPtr<IFRQ_FiltrManager>(m_filtry.get());
}

void TfTowarySzablon::SetKlientWyboru(const IntfPtr<IFRQ_KlientWyboru> &klient)
{
    m_klientWyboru = klient;
    // Frames attached later get the client from RamkaPrzygotuj.
    for (TfrSzablonGrid *ramka : std::as_const(m_ramki))
        ramka->SetKlientWyboru(klient);
}

TFiltrDaty *TfTowarySzablon::FiltrDatyDodaj(const QString &wyrazenie, int grupa)
{
    auto *filtr = new TFiltrDaty();
    filtr->SetWyrazenie(wyrazenie);
    filtr->SetWartosc(TDateTime::FromDate(QDate::currentDate()));
    filtr->SetGrupa(grupa);
    // The filter goes into the manager's collection through a new item that holds it.
    m_filtry->Filtry()->Filters()->Add()->SetFilter(filtr);
    return filtr;
}

TFiltrDanych *TfTowarySzablon::FiltrDanychDodaj(const QStringList &polaITytuly, int grupa)
{
    return m_filtry->FiltrDanychDodaj(polaITytuly, grupa);
}

void TfTowarySzablon::FiltrStalyDodaj(const QString &wyrazenie, int grupa)
{
    auto *filtr = new TFilterConstant(wyrazenie);
    filtr->SetGrupa(grupa);
    m_filtry->Filtry()->Filters()->Add()->SetFilter(filtr);
}

void TfTowarySzablon::FiltryKontrolkiUtworz(TFiltrDanych *aktywny)
{
    m_filtry->PrzygotujKontrolki(m_fpFiltr);
    m_fpFiltr->AddChildControls();
    if (auto *kontrolka = qobject_cast<QWidget *>(aktywny->Kontrolka())) {
        setFocusProxy(kontrolka);
        // Activation is queued so that it runs after construction, on a later turn of the event
        // loop.
        QTimer::singleShot(0, this, [aktywny] { aktywny->UstawAktywny(); });
    }
}

void TfTowarySzablon::InfoPokaz(const QString &tekst)
{
    // After WidokDodaj the QPointer is null, so later texts are dropped.
    if (m_pnlInitInfo)
        m_pnlInitInfo->setText(tekst);
}

void TfTowarySzablon::WidokDodaj(QWidget *widok)
{
    m_uklad->addWidget(widok, 1);
    // Deleting through the QPointer does nothing when the label is already gone.
    delete m_pnlInitInfo.data();
}

void TfTowarySzablon::DaneWymien(MemTable *&dane, MemTable *nowe, TfrSzablonGrid *ramka)
{
    nowe->setParent(this);
    if (ramka)
        ramka->SetDane(nowe);
    // Filters move only if they were on the old table. When dane is null, as on a first read,
    // nothing moves, even though a filter dataset that is also null would equal it.
    if (m_filtry->GetDataSet() == dane && dane) {
        m_filtry->SetDataSet(nowe);
        m_filtry->Odswiez();
    }
    // The old table is freed last, after the frame and the filters have left it; deleting null on
    // the first read does nothing.
    delete std::exchange(dane, nowe);
}

void TfTowarySzablon::RamkaPrzygotuj(TfrSzablonGrid &ramka, TPmDaneKryteriow *kryteria, ::DataSet *dane,
                                     const QString &ukladNazwa)
{
    // A frame seen before is only re-bound to new data, criteria and client; the layout work below
    // happens once per frame.
    const bool nowa = !m_ramki.contains(&ramka);
    if (nowa)
        m_ramki.append(&ramka);
    ramka.SetDaneInfo(kryteria);
    ramka.SetDane(dane);
    ramka.SetKlientWyboru(m_klientWyboru);
    if (!nowa)
        return;
    // The grid's layout is kept between the window's showings.
    const auto uklad = FactoryCreateInterface<IFRQ_SzablonGridStoreInjection>(false);
    if (!uklad)
        return;
    // The frame's settings and its grid's lines (under the grid's name).
    TPmAppIniFileStorage *ustawienia = GlobalContainer().Resolve<IPmAppStorageSource>()->GetAppStorage();
    // Settings kept under the older keys move to the new name. For the NHM window,
    // FRQ_TOWARY_NHM_frGridTowaryNHM, and the same key followed by the grid's object name, move
    // under the name ending in SUkladSiatki.
    const QString dawna = QStringLiteral("%1_%2").arg(objectName(), ramka.objectName());
    for (const QString &czesc : {QString(), ramka.dbg()->objectName()})
        ustawienia->MoveSubTree(dawna + czesc, ukladNazwa + czesc);
    uklad->Execute(&ramka, ukladNazwa);
}

TfrGridTowary::TfrGridTowary(QWidget *parent, const QString &poleNazwy, bool nazwaPokazana)
    : TfrSzablonGrid(parent)
    , m_poleNazwy(poleNazwy)
    , m_nazwaLink(new TSzablonGridDetaleMemoActionLink(this, poleNazwy))
{
    m_aDetaleNazwa = AkcjaDodaj(GoodsTexts::SNazwaTowaru, GoodsTexts::SNazwaTowaruHint);
    m_aDetaleNazwa->setObjectName(QStringLiteral("aDetaleNazwa"));
    m_aDetaleNazwa->SetAutoCheck(true);
    m_aDetaleNazwa->SetChecked(nazwaPokazana);
    pmGrid()->addSeparator();
    pmGrid()->addAction(m_aDetaleNazwa);
    // Typing in the grid searches incrementally.
    dbg()->SetOptionsEh(dbg()->OptionsEh() | dghIncSearch);
}

void TfrGridTowary::SetHeight(int wysokosc)
{
    // The Height property writes through this when the window restores a stored height.
    ControlSetExtent(this, Qt::Vertical, wysokosc);
}

void TfrGridTowary::DaneZmienione()
{
    // The name link is re-attached to the action whenever the frame's data changes.
    m_nazwaLink->SetAction(m_aDetaleNazwa);
}

void TfrGridTowary::DaneInfoZmienione()
{
    TfrSzablonGrid::DaneInfoZmienione();
    // The name takes what the grid's width leaves; the other columns keep theirs.
    TDBGridColumnsEh *kolumny = dbg()->Columns();
    for (int i = 0; i < kolumny->Count(); ++i)
        kolumny->Items(i)->SetAutoFitColWidth(kolumny->Items(i)->FieldName().compare(m_poleNazwy, Qt::CaseInsensitive) == 0);
    dbg()->SetAutoFitColWidths(true);
}

TPmDBGridEhDecorator *TfrGridTowary::DekoratorDodaj(const QString &nazwa, const QStringList &pola, const QColor &kolor,
                                                   const QString &warunek)
{
    TPmFontDecorator czcionka;
    czcionka.SetStyleBold(dvAdd);
    // The default QColor is invalid, so in that case the colour is left as it is and only bold is
    // added.
    if (kolor.isValid())
        czcionka.SetColor(kolor);
    TPmCustomDBGridEhDecoratorCondition *spelniony = nullptr;
    if (!warunek.isEmpty()) {
        auto *wyrazenie = new TPmDBGridEhDecoratorExpressionDataSet();
        wyrazenie->SetExpression(warunek);
        spelniony = wyrazenie;
    }
    auto *dekorator = new TPmDBGridEhDecorator();
    dekorator->PrepareWithFontDecorator(czcionka, pola, AllCellStates, spelniony);
    qobject_cast<TPmDBGridEhDecoratorGroup *>(dbg()->Decorator())->Collection()->Add(dekorator, nazwa, true);
    return dekorator;
}
