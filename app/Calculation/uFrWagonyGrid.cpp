/*
 * Shows the positions of a calculation in a grid with summed footers, and lets the user add,
 * delete, clear and select them and read or save templates of them. SetDMWagony must come first:
 * it hooks the table's post and delete events, binds the grid to the module's source, builds the
 * columns and sums the footers; before it, every method that goes through Dane() throws. Edits
 * reach the footers through StopkiPoZmianie, which holds back the sum while the table's controls
 * are off and lets the model's recordsChanged signal catch up. The grid's selection is copied into
 * the module's chosen positions and announced to observers, and the Auto methods offer the same
 * operations to automation with 1-based position numbers checked first.
 */
#include "uFrWagonyGrid.h"

#include "Calculation/CalculationTexts.h"

#include "Core/PmClasses.h"
#include "Core/PmContainer.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Browse/uFrachtomatFabryka.h"
#include "Data/PmDaneKryteriow.h"
#include "Db/Field.h"
#include "DbWidgets/DataSetTableModel.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/IniFile.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// One grid column: the field it shows and whether its footer shows the column's sum.
struct TKolumnaWagonow
{
    const char *pole;
    bool suma;
};

// Order matters: a column's index here is its index in the grid, which StopkiPrzelicz uses to
// reach its footer. The first column's footer holds the caption instead of a sum, and the first
// two columns are frozen.
const TKolumnaWagonow KolumnyWagonow[] = {
    {"RodzajPrzewozu", false}, {"Osie", true}, {"Masa", true}, {"Ilosc", true}, {"RazemMasa", true},
    {"SumaOsi", true}, {"PrzesylkaCalopocSymbol", false}, {"WagonyOpis", false}, {"TowarNr", false},
    {"TowarRIDNumerUN", false}, {"KodUTI", false}, {"IloscUTI", true}, {"BruttoUTI", true}};

// The message observers get after each selection change handled by ZaznaczenieZmiana.
const QString KomunikatZaznaczenia = QStringLiteral("TFrWagonyGridSelectionChanged");

constexpr int HelpContextPozycji = 110;

// True only when Tak was clicked, so closing the box in any other way counts as no.
bool PytanieTakNie(QWidget *AParent, const QString &APytanie)
{
    QMessageBox pytanie(QMessageBox::Question, QString(), APytanie, QMessageBox::NoButton, AParent);
    QPushButton *tak = pytanie.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    pytanie.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    pytanie.exec();
    return pytanie.clickedButton() == tak;
}

// Whether the position's value of the column counts in the column's sum:
// the intermodal columns count only where the kind requires a unit.
bool KolumnaUTI(const QString &APole)
{
    return APole == QLatin1String("IloscUTI") || APole == QLatin1String("BruttoUTI");
}

} // namespace

// The spin box keeps the count between 1 and IloscMaksymalna.
TFWagonyDodaj::TFWagonyDodaj(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dodaj"));
    auto *uklad = new QFormLayout(this);
    m_neIlosc = new QSpinBox(this);
    m_neIlosc->setRange(1, IloscMaksymalna);
    uklad->addRow(QStringLiteral("Ilość pozycji:"), m_neIlosc);
    auto *przyciski = new QDialogButtonBox(this);
    przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->addRow(przyciski);
}

// Each button only triggers its action, so the button, the shortcut and the context menu all run
// the same handler.
TFrWagonyGrid::TFrWagonyGrid(QWidget *parent) : QWidget(parent)
{
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    auto *naglowek = new QHBoxLayout;
    auto *etykieta = new QLabel(QStringLiteral("Pozycje obliczeń:"), this);
    QFont pogrubiona = etykieta->font();
    pogrubiona.setBold(true);
    etykieta->setFont(pogrubiona);
    naglowek->addWidget(etykieta, 1);
    m_bDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    m_bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    m_bOdczytaj = new QPushButton(QStringLiteral("Odczytaj"), this);
    m_bZapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    for (QPushButton *przycisk : {m_bDodaj, m_bUsun, m_bOdczytaj, m_bZapisz})
        naglowek->addWidget(przycisk);
    uklad->addLayout(naglowek);
    m_dbg = new TPmDBGridEh(this);
    m_dbg->setObjectName(QStringLiteral("DBG"));
    uklad->addWidget(m_dbg, 1);

    // WidgetWithChildrenShortcut makes an action's key work only while focus is inside this
    // widget, the grid included.
    const auto akcja = [this](const QString &ATekst, const QString &APodpowiedz, const QKeySequence &AKlawisz,
                              void (TFrWagonyGrid::*AMetoda)()) {
        auto *a = new QAction(ATekst, this);
        a->setStatusTip(APodpowiedz);
        a->setShortcut(AKlawisz);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, AMetoda);
        addAction(a);
        return a;
    };
    m_aDataAdd = akcja(QStringLiteral("Dodaj"), QStringLiteral("Dodanie nowej pozycji"), Qt::Key_Insert,
                       &TFrWagonyGrid::DaneDodaj);
    m_aDataAddIlosc = akcja(QStringLiteral("Dodaj pozycje..."),
                            QStringLiteral("Dodanie określonej ilości nowych pozycji z danymi"), QKeySequence(),
                            &TFrWagonyGrid::DaneDodajIlosc);
    m_aDataDelete = akcja(QStringLiteral("Usuń"), QStringLiteral("Usunięcie zaznaczonych pozycji"), Qt::Key_Delete,
                          &TFrWagonyGrid::DaneUsun);
    m_aDataClear = akcja(QStringLiteral("Wyczyść"), QStringLiteral("Usunięcie wszystkich pozycji na liście"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), &TFrWagonyGrid::DaneCzysc);
    m_aDataSelectAll = akcja(QStringLiteral("Zaznacz wszystkie"),
                             QStringLiteral("Zaznaczenie wszystkich pozycji na liście"),
                             QKeySequence(Qt::CTRL | Qt::Key_A), &TFrWagonyGrid::ZaznaczWszystkie);
    // It has no text and is not in the menu: it is reached only by keypad plus in keyReleaseEvent.
    m_aDataAddAndEdit = akcja(QString(),
                              QStringLiteral("Dodaje nową pozycje i rozpoczyna edycję w polach informacji o wagonach"),
                              QKeySequence(), &TFrWagonyGrid::DaneDodajIEdytuj);
    m_aSzablonyZapisz = akcja(QStringLiteral("Zapisz jako szablon"),
                              QStringLiteral("Zapisanie danych obliczeń jako szablonu."), QKeySequence(),
                              &TFrWagonyGrid::SzablonyZapisz);
    m_aSzablonyOdczytaj = akcja(QStringLiteral("Szablon"), QStringLiteral("Odczytanie szablonu z danymi do obliczeń"),
                                QKeySequence(), &TFrWagonyGrid::SzablonyOdczytaj);
    connect(m_bDodaj, &QPushButton::clicked, m_aDataAdd, &QAction::trigger);
    connect(m_bUsun, &QPushButton::clicked, m_aDataDelete, &QAction::trigger);
    connect(m_bOdczytaj, &QPushButton::clicked, m_aSzablonyOdczytaj, &QAction::trigger);
    connect(m_bZapisz, &QPushButton::clicked, m_aSzablonyZapisz, &QAction::trigger);
    m_dbg->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto separator = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    // The menu names reading a template in words of its own.
    auto *ustawSzablon = new QAction(QStringLiteral("Ustaw szablon"), this);
    ustawSzablon->setStatusTip(m_aSzablonyOdczytaj->statusTip());
    connect(ustawSzablon, &QAction::triggered, m_aSzablonyOdczytaj, &QAction::trigger);
    m_dbg->addActions({m_aDataAdd, m_aDataAddIlosc, m_aDataDelete, separator(), m_aDataClear, separator(),
                       ustawSzablon, m_aSzablonyZapisz, separator(), m_aDataSelectAll});

    // PytanieIlosc writes the count only when the dialog is accepted and returns whether it was.
    PytanieUsun = [this] { return PytanieTakNie(this, QStringLiteral("Usunąć zaznaczone pozycje?")); };
    PytanieIlosc = [this](int &AIlosc) {
        TFWagonyDodaj dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        AIlosc = dialog.Ilosc();
        return true;
    };
    // May be null; the predicate in StopkiPrzelicz then says no for every kind.
    m_przewozUTI = GlobalContainer().Resolve<IFRQ_TaryfaRodzajPrzewozuUTI>();
    SetControlHelpContext(this, HelpContextPozycji);
}

// The table's handlers capture this, so they are cleared here; otherwise a later post or delete
// would call into a destroyed widget.
TFrWagonyGrid::~TFrWagonyGrid()
{
    TPmClassHelper::ObserverObservableRemove(this);
    if (m_dmWagony) {
        m_dmWagony->mtWagony()->AfterPost = nullptr;
        m_dmWagony->mtWagony()->AfterDelete = nullptr;
    }
}

// Methods that need a module call this first, so they throw SBrakDMWagony before touching the
// grid.
TDMWagonyDane &TFrWagonyGrid::Dane() const
{
    if (!m_dmWagony)
        throw Exception(CalculationTexts::SBrakDMWagony);
    return *m_dmWagony;
}

// A null value only clears the reference; nothing set up for an earlier module is undone.
void TFrWagonyGrid::SetDMWagony(TDMWagonyDane *AValue)
{
    m_dmWagony = AValue;
    if (!AValue)
        return;
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverLinkRegister(this, AValue);
    AValue->mtWagony()->AfterPost = [this](DataSet &) { StopkiPoZmianie(); };
    AValue->mtWagony()->AfterDelete = [this](DataSet &) {
        // A deleted position is not selected any more: what the selection
        // is told next (its change, a test over it) must not name it.
        m_dbg->SelectedRows().Refresh();
        StopkiPoZmianie();
    };
    m_dbg->SetDataSource(AValue->dsWagony());
    // When a batch of changes reaches the grid, this runs the footer sum that StopkiPoZmianie held
    // back.
    connect(m_dbg->Model(), &DataSetTableModel::recordsChanged, this, [this] {
        if (m_stopkiNieaktualne)
            StopkiPrzelicz();
    });
    KolumnyUtworz();
    connect(m_dbg, &TDBGridEh::currentRowMoved, this, [this] { AkcjeUaktualnij(); });
    m_dbg->OnSelectionChanged = [this](TDBGridEh &) { ZaznaczenieZmiana(); };
    StopkiPrzelicz();
    AkcjeUaktualnij();
}

// Rebuilds every column in the order of KolumnyWagonow; a field with no matching criterion keeps
// its default title. Needs m_dmWagony set.
void TFrWagonyGrid::KolumnyUtworz()
{
    // The titles are the captions of the calculation's criteria.
    TPmDaneKrytColl *kryteria = m_dmWagony->dkWagony()->ListaKryteriow();
    m_dbg->BeginLayout();
    m_dbg->Columns()->Clear();
    for (const TKolumnaWagonow &kolumna : KolumnyWagonow) {
        TColumnEh *c = m_dbg->Columns()->Add();
        c->SetFieldName(QLatin1String(kolumna.pole));
        if (const TPmDaneKryterium *kryterium = kryteria->FindByFieldName(c->FieldName()))
            c->Title().SetCaption(kryterium->TitleCaption());
        c->Footer().SetBold(true);
        // Summed footers are static text filled in by StopkiPrzelicz.
        if (kolumna.suma) {
            c->Footer().SetValueType(fvtStaticText);
            c->Footer().SetAlignment(taRightJustify);
        }
    }
    m_dbg->Columns()->Items(0)->Footer().SetValueType(fvtStaticText);
    m_dbg->Columns()->Items(0)->Footer().SetValue(QStringLiteral("Suma:"));
    m_dbg->SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColLines | dgTabs | dgRowSelect |
                      dgAlwaysShowSelection | dgMultiSelect);
    m_dbg->SetOptionsEh(TDBGridEhOptions(dghHighlightFocus) | dghEnterAsTab | dghIncSearch | dghShowRecNo |
                        dghColumnResize);
    // Freezes RodzajPrzewozu and Osie, the first two entries of KolumnyWagonow.
    m_dbg->SetFrozenCols(2);
    m_dbg->SetRowHeight(19);
    m_dbg->SetUseMultiTitle(true);
    m_dbg->SetFooterRowCount(1);
    m_dbg->EndLayout();
    // The kind of carriage stands out in bold in every state of the cell.
    m_dbg->OnGetCellParams = [](TDBGridEh &, TColumnEh &AColumn, TColCellParamsEh &AParams) {
        if (AColumn.FieldName() == QLatin1String("RodzajPrzewozu"))
            AParams.Font.setBold(true);
    };
}

void TFrWagonyGrid::SetColorGridSumaTlo(const QColor &AColor)
{
    m_dbg->SetFooterColor(AColor);
}

// Sends a press and a release of the key to the grid right away, with no modifiers, as if it were
// typed.
void TFrWagonyGrid::KeyDownUp(int AKey)
{
    QKeyEvent wcisniety(QEvent::KeyPress, AKey, Qt::NoModifier);
    QKeyEvent zwolniony(QEvent::KeyRelease, AKey, Qt::NoModifier);
    QApplication::sendEvent(m_dbg, &wcisniety);
    QApplication::sendEvent(m_dbg, &zwolniony);
}

// Restores the column order, widths, visibility and drop-down rows from the same section
// GridParamsSave writes.
void TFrWagonyGrid::GridParamsLoad(const QString &APlik)
{
    const IniFile ini(APlik);
    m_dbg->RestoreColumnsLayoutIni(ini, QStringLiteral("FrWagony_DBG"),
                                   TDBGridEhRestoreParams(grpColIndexEh) | grpColWidthsEh | grpColVisibleEh |
                                       grpDropDownRowsEh);
}

void TFrWagonyGrid::GridParamsSave(const QString &APlik)
{
    IniFile ini(APlik);
    m_dbg->SaveColumnsLayoutIni(ini, QStringLiteral("FrWagony_DBG"), true);
    ini.UpdateFile();
}

void TFrWagonyGrid::StopkiPoZmianie()
{
    // Changes made with the table's controls off come in a batch: the
    // footers are summed once, when the grid takes the batch in.
    if (m_dmWagony && m_dmWagony->mtWagony()->ControlsDisabled())
        m_stopkiNieaktualne = true;
    else
        StopkiPrzelicz();
}

// The flag is cleared first, so a sum held back is not retried even when there is no module.
void TFrWagonyGrid::StopkiPrzelicz()
{
    m_stopkiNieaktualne = false;
    if (!m_dmWagony)
        return;
    const TSumyPozycji &sumy = m_dmWagony->Sumy();
    const auto wymagaUTI = [this](int ARodzaj) { return m_przewozUTI && m_przewozUTI->RodzajPrzewozuUTI(ARodzaj); };
    for (int i = 0; i < int(std::size(KolumnyWagonow)); ++i) {
        if (!KolumnyWagonow[i].suma)
            continue;
        const QString pole = QLatin1String(KolumnyWagonow[i].pole);
        // Only IloscUTI and BruttoUTI take the predicate, which asks for each kind of carriage
        // whether it requires a unit.
        const Currency suma = KolumnaUTI(pole) ? sumy.Suma(pole, wymagaUTI) : sumy.Suma(pole);
        m_dbg->Columns()->Items(i)->Footer().SetValue(FormatFloat(QStringLiteral(",0.##"), suma.ToDouble()));
    }
}

// The same template list goes to both the window and the operation, so they share one cursor.
// Throws SSzablonyBrakDanych when the module has no templates, the operation is null, or the
// window is not a chooser dialog. Returns true only when the dialog is accepted.
bool TFrWagonyGrid::SzablonOperacjaWykonaj(const QString &ATytul, const IntfPtr<IFRQ_DaneSzablonyOperacja> &AOperacja,
                                           bool AWybor)
{
    const IntfPtr<IFRQ_DaneSzablonyObsluga> szablony = Dane().SzablonyObsluga();
    // The window is owned here and deleted on return, also when the check below throws.
    std::unique_ptr<QWidget> okno(OknoUtworz(OknaId::SzablonyWybor, this));
    auto *wybor = dynamic_cast<IFRQ_OknoSzablonyWybor *>(okno.get());
    auto *dialog = qobject_cast<QDialog *>(okno.get());
    if (!szablony || !AOperacja || !wybor || !dialog)
        throw PmException(CalculationTexts::SSzablonyBrakDanych);
    dialog->setWindowTitle(ATytul);
    wybor->SetDaneSzablony(szablony);
    AOperacja->SetDane(szablony);
    wybor->SetOperacja(AOperacja);
    wybor->SetWybor(AWybor);
    return dialog->exec() == QDialog::Accepted;
}

// A null operation is passed on and rejected by SzablonOperacjaWykonaj.
void TFrWagonyGrid::SzablonyOdczytaj()
{
    TDMWagonyDane &dane = Dane();
    const IntfPtr<IFRQ_DaneSzablonyOdczyt> odczyt = GlobalContainer().Resolve<IFRQ_DaneSzablonyOdczyt>();
    if (odczyt)
        odczyt->SetTaryfaObsluga(&dane);
    // Only active templates are offered for reading.
    if (const IntfPtr<IFRQ_DaneSzablonyObsluga> szablony = dane.SzablonyObsluga())
        szablony->SetFiltered(true);
    if (!SzablonOperacjaWykonaj(CalculationTexts::SSzablonyWyborOdczyt, odczyt, true))
        return;
    // Footers and actions are refreshed only after an accepted read, which changes the positions.
    StopkiPrzelicz();
    AkcjeUaktualnij();
}

void TFrWagonyGrid::SzablonyZapisz()
{
    TDMWagonyDane &dane = Dane();
    // Saving lists inactive templates too, unlike reading.
    if (const IntfPtr<IFRQ_DaneSzablonyObsluga> szablony = dane.SzablonyObsluga())
        szablony->SetFiltered(false);
    // The result is not used: saving leaves the positions as they are.
    SzablonOperacjaWykonaj(CalculationTexts::SSzablonyWyborZapis, GlobalContainer().Resolve<IFRQ_DaneSzablonyZapis>(),
                           false);
}

// Delete is allowed only while more than one position exists. For example, with 1 position both
// the action and the button are off, so delete never removes the last position.
void TFrWagonyGrid::AkcjeUaktualnij()
{
    const bool wiele = m_dmWagony && m_dmWagony->DaneIlosc() > 1;
    m_aDataDelete->setEnabled(wiele);
    m_bUsun->setEnabled(wiele);
}

// Without a module, only the count is recorded and observers are told.
void TFrWagonyGrid::ZaznaczenieZmiana()
{
    if (m_dmWagony) {
        BookmarkList *wybrane = m_dmWagony->PozycjeWybrane();
        wybrane->Clear();
        for (int i = 0; i < m_dbg->SelectedRows().Count(); ++i)
            wybrane->SetSelected(m_dbg->SelectedRows().Items(i), true);
    }
    m_selectionLastCount = m_dbg->SelectedRows().Count();
    TPmClassHelper::ObserverNotify(this, KomunikatZaznaczenia);
}

// Rows changed on the list directly are followed by SelectedRowsChanged; the automatic-selection
// mark is reset as well.
void TFrWagonyGrid::ZaznaczenieCzysc()
{
    m_dbg->SelectedRows().Clear();
    m_dbg->SelectedRowsChanged();
    m_zaznaczenieAuto = false;
}

void TFrWagonyGrid::DaneDodaj()
{
    TDMWagonyDane &dane = Dane();
    ZaznaczenieCzysc();
    dane.DaneDodaj(1);
    AkcjeUaktualnij();
}

// A cancelled dialog adds nothing, but the selection is already cleared. The clamp makes any count
// from PytanieIlosc, such as 0, add between 1 and IloscMaksymalna positions.
void TFrWagonyGrid::DaneDodajIlosc()
{
    TDMWagonyDane &dane = Dane();
    ZaznaczenieCzysc();
    int ilosc = 0;
    if (PytanieIlosc(ilosc)) {
        dane.DaneDodaj(std::clamp(ilosc, 1, TFWagonyDodaj::IloscMaksymalna));
        AkcjeUaktualnij();
    }
}

// Unlike DaneDodaj, this keeps the selection.
void TFrWagonyGrid::DaneDodajIEdytuj()
{
    Dane().DaneDodaj(1);
    AkcjeUaktualnij();
}

// The case is chosen by the number of selected rows. With 5 positions: 0 or 1 selected deletes the
// active one without asking; 5 selected clears the list; 3 selected asks first, then deletes those
// 3.
void TFrWagonyGrid::DaneUsun()
{
    TDMWagonyDane &dane = Dane();
    if (dane.DaneIlosc() <= 1)
        return;
    BookmarkList &zaznaczone = m_dbg->SelectedRows();
    if (zaznaczone.Count() < 2) {
        DataSource *zrodlo = dane.dsWagony();
        // The source is turned off while deleting, and the catch turns it back on before
        // rethrowing so the grid is not left detached.
        zrodlo->SetEnabled(false);
        try {
            dane.DaneUsun(dane.DanePozycjaAktywna());
        } catch (...) {
            zrodlo->SetEnabled(true);
            throw;
        }
        zrodlo->SetEnabled(true);
        ZaznaczenieCzysc();
    } else if (zaznaczone.Count() == dane.DaneIlosc()) {
        DaneCzysc();
        return;
    } else if (PytanieUsun()) {
        // The selection goes first: the edit record, reloaded as rows go,
        // must not look for the deleted ones.
        BookmarkList usuwane(dane.mtWagony());
        for (int i = 0; i < zaznaczone.Count(); ++i)
            usuwane.SetSelected(zaznaczone.Items(i), true);
        // This empties the grid's list, which is why the bookmarks were copied into a list of
        // their own first.
        ZaznaczenieCzysc();
        dane.DaneUsun(&usuwane);
    }
    // Runs also when the question was answered no, which only repeats the current state.
    StopkiPrzelicz();
    AkcjeUaktualnij();
}

void TFrWagonyGrid::DaneCzysc()
{
    TDMWagonyDane &dane = Dane();
    // The selection is cleared before the positions go, so it names none of them.
    ZaznaczenieCzysc();
    dane.DaneCzysc();
    StopkiPrzelicz();
    m_selectionLastRow = -1;
    AkcjeUaktualnij();
}

void TFrWagonyGrid::ZaznaczWszystkie()
{
    // Called only so that this throws when there is no module.
    Dane();
    m_dbg->SelectedRows().SelectAll();
    m_dbg->SelectedRowsChanged();
    m_zaznaczenieAuto = false;
}

// When nothing is selected, the current row is selected for the test only and m_zaznaczenieAuto
// marks it. The row is removed afterwards, on exception too. SelectedRowsChanged is never called,
// so the module's chosen positions and the observers never see that row; the test reads the grid's
// list directly. An existing selection is used as it is.
void TFrWagonyGrid::ZaznaczenieTestu(const std::function<void()> &ATest)
{
    Dane();
    const bool automatyczne = m_dbg->SelectedRows().Count() == 0;
    if (automatyczne) {
        m_dbg->SelectedRows().SetCurrentRowSelected(true);
        m_zaznaczenieAuto = true;
    }
    try {
        ATest();
    } catch (...) {
        if (automatyczne)
            m_dbg->SelectedRows().Clear();
        throw;
    }
    if (automatyczne) {
        m_dbg->SelectedRows().Clear();
        m_zaznaczenieAuto = false;
    }
}

void TFrWagonyGrid::WagonyPrzesCalopocDostepna(bool &ACalopoc, bool &ALiczWagonami)
{
    // The module sets both flags through the references.
    ZaznaczenieTestu([&] { Dane().PrzesylkaCalopocDostepna(&m_dbg->SelectedRows(), ACalopoc, ALiczWagonami); });
}

bool TFrWagonyGrid::WagonyPrzesUTIWymagana()
{
    bool wymagana = false;
    ZaznaczenieTestu([&] { wymagana = Dane().PrzesylkaUTIWymagana(&m_dbg->SelectedRows()); });
    return wymagana;
}

void TFrWagonyGrid::keyReleaseEvent(QKeyEvent *event)
{
    // Keypad plus is handled on release and adds a position through m_aDataAddAndEdit; every other
    // key goes to the default handling.
    if (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier)) {
        m_aDataAddAndEdit->trigger();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

// ---------------------------------------------------------------------------
// Automation

void TFrWagonyGrid::PozycjaSprawdz(int ANumer)
{
    // Numbers are 1-based. For example, with 3 positions, 0 or 4 throws, and the message gives
    // both the number and the count.
    if (ANumer < 1 || ANumer > Dane().DaneIlosc())
        throw Exception(CalculationTexts::SGrupaNieistnieje.arg(ANumer).arg(Dane().DaneIlosc()));
}

// Fills AElement from the position and returns its bookmark, which AutoZapisz takes to write the
// element back.
TBookmark TFrWagonyGrid::AutoOdczytaj(int ANumer, TDaneWagonu &AElement)
{
    PozycjaSprawdz(ANumer);
    Dane().COM_DaneOdczytaj(AElement, ANumer);
    return Dane().mtWagony()->BookmarkAt(ANumer);
}

void TFrWagonyGrid::AutoOdczytajNowy(TDaneWagonu &AElement)
{
    Dane().COM_DaneOdczytajNowy(AElement);
}

void TFrWagonyGrid::AutoZapisz(TDaneWagonu &AElement, const TBookmark &APozycja, bool AZaznacz)
{
    TDMWagonyDane &dane = Dane();
    // An empty bookmark adds a new position; any other changes the position it marks.
    if (APozycja.isEmpty())
        dane.COM_DaneDodaj(AElement);
    else
        dane.COM_DaneZmien(AElement, APozycja);
    if (AZaznacz && APozycja.isEmpty())
        // The new position is the last one.
        dane.SetDanePozycjaAktywna(dane.DaneIlosc());
    else if (AZaznacz)
        dane.mtWagony()->GotoBookmark(APozycja);
    StopkiPrzelicz();
    AkcjeUaktualnij();
}

void TFrWagonyGrid::AutoUsun(int ANumer)
{
    PozycjaSprawdz(ANumer);
    // The enabled state of the delete action serves as the rule, so with a single position this
    // throws after the number check.
    if (!m_aDataDelete->isEnabled())
        throw Exception(QStringLiteral("Ostatni element z listy wagonów nie może być usuwany."));
    Dane().DaneUsun(ANumer);
    StopkiPrzelicz();
    AkcjeUaktualnij();
}

void TFrWagonyGrid::KolumnaSprawdz(int AKolumna, const char *AMetoda) const
{
    // The column must lie in 0 to columnCount-1 of the grid's model; for example, with 13 model
    // columns, 13 throws and the message names AMetoda.
    const int ostatnia = m_dbg->Model()->columnCount() - 1;
    if (AKolumna < 0 || AKolumna > ostatnia) {
        const QString argument = CalculationTexts::SKolumnaMetody.arg(QLatin1String(AMetoda));
        throw Exception(CalculationTexts::SPozaZakresem.arg(argument, QStringLiteral("0"), QString::number(ostatnia)));
    }
}

void TFrWagonyGrid::AutoZaznacz(int AOd, int ADo, int AKolumna)
{
    KolumnaSprawdz(AKolumna, "Zaznacz");
    // The module marks positions AOd to ADo in the grid's own list; SelectedRowsChanged then
    // passes the change on before the column is set.
    Dane().PozycjeZaznacz(AOd, ADo, &m_dbg->SelectedRows());
    m_dbg->SelectedRowsChanged();
    m_dbg->SetSelectedIndex(AKolumna);
}

void TFrWagonyGrid::AutoZaznaczWszystkie(int AKolumna)
{
    KolumnaSprawdz(AKolumna, "ZaznaczWszystkie");
    // The column is set before the rows are selected.
    m_dbg->SetSelectedIndex(AKolumna);
    ZaznaczWszystkie();
}

int TFrWagonyGrid::AutoIlosc()
{
    return Dane().DaneIlosc();
}

void TFrWagonyGrid::SetDomZnAkwizycyjna(const QString &AValue)
{
    // Like the two setters below, this only passes the value to the module and throws when there
    // is none.
    Dane().SetDaneDomZnAkwizycyjna(AValue);
}

void TFrWagonyGrid::SetDomZnPodstawowa(const QString &AValue)
{
    Dane().SetDaneDomZnPodstawowa(AValue);
}

void TFrWagonyGrid::SetDomZnSprzedazna(const QString &AValue)
{
    Dane().SetDaneDomZnSprzedazna(AValue);
}

void TFrWagonyGrid::SetZmianaDanychCallbackIntf(const IntfPtr<IGrWagZmianaDanychCallBackIntf> &AValue)
{
    Dane().COM_ZmianaUstawZdarzenie(AValue);
}

void TFrWagonyGrid::AutoObliczaj()
{
    // The footers are summed again after the module recalculates.
    Dane().ZmianaObliczen(true, true);
    StopkiPrzelicz();
}
