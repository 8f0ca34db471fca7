/*
 * Builds the browse frame: a grid fed through a data source, stacked over a hidden detail panel in
 * a vertical splitter, with a hidden button row below. Three actions (refresh, select, cancel) go
 * into the frame's action list and a context menu. Select and cancel pass to the selection client
 * when one is set, and AkcjeUaktualnij, run from each action's update hook, sets their state from
 * the bound dataset and the client. An event filter on the grid's viewport turns double clicks on
 * rows into GridDwuklik. A second filter, on the top-level window, suspends the list's shortcuts
 * while that window is inactive. The memo link creates a detail window on demand, docks it in the
 * detail panel and gives its interface to the frame.
 */
#include "Browse/uFrSzablonGrid.h"

#include "Browse/BrowseTexts.h"
#include "Browse/PmFlowPanel.h"
#include "Core/PmExcept.h"
#include "Core/PmPackageManager.h"
#include "CoreGui/PmScreenCursor.h"
#include "Data/PmDBUtils.h"
#include "Data/PmDaneKryteriow.h"
#include "Db/DataSet.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhActions.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

// ---------------------------------------------------------------- TfrSzablonGrid

TfrSzablonGrid::TfrSzablonGrid(QWidget *parent)
    : QWidget(parent)
    , m_dbg(new TPmDBGridEh())
    , m_alAkcje(new TPmActionList(this))
    , m_dsDane(new ::DataSource(this))
    , m_splDetale(new QSplitter(Qt::Vertical, this))
    , m_pDetale(new TPmPanel())
    , m_fpPrzyciski(new TPmFlowPanel(this))
    , m_pmGrid(new QMenu(this))
{
    setObjectName(QStringLiteral("frSzablonGrid"));
    m_dbg->setObjectName(QStringLiteral("dbg"));
    m_alAkcje->setObjectName(QStringLiteral("alAkcje"));
    m_dsDane->setObjectName(QStringLiteral("dsDane"));
    m_fpPrzyciski->setObjectName(QStringLiteral("fpPrzyciski"));
    m_pmGrid->setObjectName(QStringLiteral("pmGrid"));
    m_splDetale->setObjectName(QStringLiteral("splDetale"));
    m_pDetale->setObjectName(QStringLiteral("pDetale"));

    m_dbg->SetOptions(m_dbg->Options() | dgTitles | dgIndicator | dgCancelOnExit | dgRowSelect | dgConfirmDelete);
    m_dbg->SetOptionsEh(m_dbg->OptionsEh() | dghAutoSortMarking | dghMultiSortMarking | dghShowRecNo
                        | dghColumnResize | dghColumnMove | dghIncSearch | dghDialogFind);
    m_dbg->SetSortLocal(true);
    // The decorator is created from the group class; the default class name is set only when the
    // created object really is that group.
    m_dbg->SetDecoratorClass(&TPmDBGridEhDecoratorGroup::staticMetaObject);
    if (auto *grupa = qobject_cast<TPmDBGridEhDecoratorGroup *>(m_dbg->Decorator()))
        grupa->SetDecoratorDefaultClassName(QStringLiteral("TPmDBGridEhDecorator"));
    m_dbg->SetDataSource(m_dsDane);

    // Built with the panel as parent, the layout becomes the panel's layout, which the next line
    // relies on.
    new QVBoxLayout(m_pDetale);
    m_pDetale->layout()->setContentsMargins(0, 0, 0, 0);
    m_splDetale->addWidget(m_dbg);
    m_splDetale->addWidget(m_pDetale);
    // Neither the grid nor the detail panel can be dragged down to zero height.
    m_splDetale->setChildrenCollapsible(false);
    // The grid keeps most of the height when the detail panel shows.
    m_splDetale->setStretchFactor(0, 3);
    m_splDetale->setStretchFactor(1, 1);
    // The detail panel stays hidden until a memo link's Pokaz shows it; the button row stays
    // hidden until a subclass, such as the editing frame, shows it.
    m_pDetale->hide();
    m_fpPrzyciski->hide();
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(m_splDetale, 1);
    uklad->addWidget(m_fpPrzyciski);

    // All three actions must exist before AkcjeUaktualnij runs at the end of the constructor,
    // because it uses each of them without a null check.
    m_aOdswiez = AkcjaDodaj(BrowseTexts::SOdswiez, BrowseTexts::SOdswiezHint);
    m_aWybierz = AkcjaDodaj(BrowseTexts::SWybierz, BrowseTexts::SWybierzHint);
    m_aAnuluj = AkcjaDodaj(BrowseTexts::SAnuluj, BrowseTexts::SAnulujHint);
    // Return is the primary shortcut and keypad Enter a secondary one, so both keys select.
    m_aWybierz->SetShortCut(QKeySequence(Qt::Key_Return));
    m_aWybierz->SetSecondaryShortCuts({QKeySequence(Qt::Key_Enter)});
    m_aAnuluj->SetShortCut(QKeySequence(Qt::Key_Escape));
    m_aOdswiez->OnExecute = [this](TCustomAction *) { Odswiez(); };
    m_aWybierz->OnExecute = [this](TCustomAction *) {
        // Without a client, select and cancel do nothing here; AkcjeUaktualnij also disables and
        // hides them.
        if (m_klientWyboru)
            m_klientWyboru->Wybrany();
    };
    m_aAnuluj->OnExecute = [this](TCustomAction *) {
        if (m_klientWyboru)
            m_klientWyboru->Anuluj();
    };

    m_pmGrid->addAction(m_aWybierz);
    m_pmGrid->setDefaultAction(m_aWybierz);
    m_pmGrid->addAction(m_aAnuluj);
    m_pmGrid->addSeparator();
    m_pmGrid->addAction(m_aOdswiez);
    // The grid's own actions come with the first pop-up, when the window has
    // given the frame its criteria (the column dialog needs them).
    connect(m_pmGrid, &QMenu::aboutToShow, this, [this] {
        // The guard adds the grid's actions only on the first pop-up, not again on each later one.
        if (m_akcjeSiatkiDodane)
            return;
        m_akcjeSiatkiDodane = true;
        m_pmGrid->addSeparator();
        AddGridActions(*m_dbg, m_alAkcje, m_pmGrid);
    });
    m_dbg->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is mapped from the viewport's coordinates to global ones for popup.
    connect(m_dbg, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_pmGrid->popup(m_dbg->viewport()->mapToGlobal(pos)); });
    // Mouse events of the grid arrive at its viewport, so the double-click filter is installed
    // there.
    m_dbg->viewport()->installEventFilter(this);
    // With no dataset and no client this disables refresh and disables and hides select and
    // cancel.
    AkcjeUaktualnij();
}

TfrSzablonGrid::~TfrSzablonGrid() = default;

TPmAction *TfrSzablonGrid::AkcjaDodaj(const QString &caption, const QString &hint)
{
    auto *akcja = new TPmAction(this);
    akcja->SetCaption(caption);
    akcja->SetHint(hint);
    akcja->SetActionList(m_alAkcje);
    // The hook calls the virtual AkcjeUaktualnij, so an override such as the editing frame's also
    // runs.
    akcja->OnUpdate = [this](TCustomAction *) { AkcjeUaktualnij(); };
    addAction(akcja);
    return akcja;
}

void TfrSzablonGrid::SetDane(::DataSet *dane)
{
    // Binding the same dataset again is a no-op, so sorting and DaneZmienione do not run twice.
    if (dane == Dane())
        return;
    m_dsDane->SetDataSet(dane);
    PrzyciskiTytulow();
    // The grid's sorting is re-applied to the new data only when some column carries a sort
    // marker.
    if (!m_dbg->Columns()->SortMarkedColumns().isEmpty())
        m_dbg->DefaultApplySorting();
    DaneZmienione();
}

TPmDaneKryteriow *TfrSzablonGrid::DaneInfo() const
{
    return m_dbg->ColumnsDef();
}

void TfrSzablonGrid::SetDaneInfo(TPmDaneKryteriow *kryteria)
{
    if (kryteria == DaneInfo())
        return;
    m_dbg->SetColumnsDef(kryteria);
    DaneInfoZmienione();
}

void TfrSzablonGrid::DaneInfoZmienione()
{
    m_dbg->DefineColumnsDefault(true, true);
    PrzyciskiTytulow();
}

void TfrSzablonGrid::PrzyciskiTytulow()
{
    // A column that draws graphic data gets a plain title; every other column's title becomes a
    // sort button.
    for (int index = 0; index < m_dbg->Columns()->Count(); ++index) {
        TPmDBGridColumnEh *column = m_dbg->Columns()->Items(index);
        column->Title().SetTitleButton(!column->DrawGraphicData());
    }
}

void TfrSzablonGrid::AkcjeUaktualnij()
{
    const ::DataSet *dane = Dane();
    // Short-circuiting keeps dane->IsEmpty() below from running on a null or inactive dataset.
    // Example: with a client set and an active dataset of 0 rows, select is visible but disabled,
    // while cancel is enabled.
    const bool otwarte = dane && dane->Active();
    const bool wybor = m_klientWyboru != nullptr;
    m_aOdswiez->SetEnabled(otwarte);
    m_aWybierz->SetEnabled(wybor && otwarte && !dane->IsEmpty());
    m_aWybierz->SetVisible(wybor);
    m_aAnuluj->SetEnabled(wybor);
    m_aAnuluj->SetVisible(wybor);
}

void TfrSzablonGrid::Odswiez()
{
    BeginScreenCursor(Qt::BusyCursor);
    // The busy cursor is ended when the scope exits, also when the refresh throws, so Begin and
    // End stay paired.
    const auto kursor = ScopeCleanup([] { EndScreenCursor(); });
    DataSetRefreshControlsDisabled(Dane());
}

void TfrSzablonGrid::GridDwuklik()
{
    // Select does nothing when no client is set.
    m_aWybierz->Execute();
}

void TfrSzablonGrid::SkrotyWstrzymaj(bool wstrzymaj)
{
    // The whole list is set first and select and cancel are exempted afterwards; in the reverse
    // order the list-wide call would override the exemption.
    m_alAkcje->SetActionsShortCutSuspend(wstrzymaj);
    m_aWybierz->SetShortcutSuspend(false);
    m_aAnuluj->SetShortcutSuspend(false);
}

void TfrSzablonGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // On each show the filter follows the current top-level window; after a reparenting the old
    // window's filter is removed. The QPointer reads null once that window is destroyed, and then
    // nothing is removed.
    if (window() == m_oknoObserwowane)
        return;
    if (m_oknoObserwowane)
        m_oknoObserwowane->removeEventFilter(this);
    m_oknoObserwowane = window();
    m_oknoObserwowane->installEventFilter(this);
}

bool TfrSzablonGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dbg->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mysz = static_cast<QMouseEvent *>(event);
        // Only a double click over a valid index counts, so clicking the empty area below the last
        // row does nothing.
        if (m_dbg->indexAt(mysz->position().toPoint()).isValid())
            GridDwuklik();
    } else if (watched == m_oknoObserwowane && event->type() == QEvent::WindowDeactivate) {
        SkrotyWstrzymaj(true);
    } else if (watched == m_oknoObserwowane && event->type() == QEvent::WindowActivate) {
        SkrotyWstrzymaj(false);
    }
    // The event always goes on to the base handler, so the grid still gets its own double click.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- detail memo link

TSzablonGridDetaleMemoActionLink::TSzablonGridDetaleMemoActionLink(TfrSzablonGrid *client, const QString &fieldName)
    : QObject(client)
    , m_client(client)
    , m_fieldName(fieldName)
{
}

void TSzablonGridDetaleMemoActionLink::SetAction(QAction *action)
{
    // Every connection from the previous action to this link is dropped, so its toggles no longer
    // apply. A null action only unlinks and leaves a shown memo in place.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (!action)
        return;
    connect(action, &QAction::toggled, this, &TSzablonGridDetaleMemoActionLink::Zastosuj);
    // A checked action shows the memo at once.
    Zastosuj(action->isChecked());
}

IntfPtr<IFRQ_OknoDanychDetaleMemo> TSzablonGridDetaleMemoActionLink::OknoDetaliMemo(QObject *okno)
{
    IntfPtr<IFRQ_OknoDanychDetaleMemo> memo;
    // A null window also fails here and gives an empty class name. The window is deleted before
    // the throw, so it does not remain among the frame's children.
    if (!Supports(okno, memo)) {
        const QString klasa = okno ? QString::fromLatin1(okno->metaObject()->className()) : QString();
        delete okno;
        throw PmException(BrowseTexts::SKlasaBezInterfejsuMemo.arg(klasa));
    }
    return memo;
}

void TSzablonGridDetaleMemoActionLink::Zastosuj(bool checked)
{
    if (checked)
        Pokaz();
    else
        Ukryj();
}

void TSzablonGridDetaleMemoActionLink::Pokaz()
{
    // A second Pokaz while a memo is shown does nothing.
    if (m_detaleIntf)
        return;
    // The window factory's detail window of id "memo".
    QObject *okno = TPmPackageManager::CreateObject(QStringLiteral("TfrDaneDetaleMemo"), m_client);
    // The check throws before any state changes, so m_detaleIntf is set only on success.
    m_detaleIntf = OknoDetaliMemo(okno);
    m_detaleObj = okno;
    // When the window is destroyed elsewhere, both the link and the frame drop its interface, so
    // the next Pokaz creates a new one.
    connect(okno, &QObject::destroyed, this, [this] {
        m_detaleIntf.reset();
        m_client->SetDetaleIntf(nullptr);
    });
    m_detaleIntf->SetDataSet(m_client->Dane());
    m_detaleIntf->SetFieldName(m_fieldName);
    // The frame gets the same interface as its DetaleIntf.
    m_client->SetDetaleIntf(m_detaleIntf);
    if (auto *widget = qobject_cast<QWidget *>(okno))
        ControlDockClient(widget, m_client->pDetale(), true);
    // Updates are off while the panel appears, so the intermediate layout is not painted.
    m_client->setUpdatesEnabled(false);
    m_client->pDetale()->show();
    m_client->setUpdatesEnabled(true);
}

void TSzablonGridDetaleMemoActionLink::Ukryj()
{
    m_client->pDetale()->hide();
    // The interface is cleared before Close, so the destroyed handler finds it already empty.
    // Without a shown memo this only hides the panel.
    if (const IntfPtr<IFRQ_OknoDanychDetaleMemo> detale = std::exchange(m_detaleIntf, nullptr)) {
        m_client->SetDetaleIntf(nullptr);
        detale->Close();
    }
}
