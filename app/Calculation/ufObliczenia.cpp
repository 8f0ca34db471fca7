/*
 * Runs the freight-charge calculation window: a scrollable input area of grouped data-aware
 * controls, a results pane and a positions grid, all fed by one edit record of TDMWagonyDane
 * through the DataSource m_dsObliczenia. TManagerTaryf holds the tariff and working date, and the
 * data module, the contracts object and the results read it through the manager. Controls write
 * into the edit record; its OnDataChange calls EdycjaZmiana, which brings the combo boxes, enabled
 * states, station colours and formula previews back in line with the record. Focus changes,
 * clicks, choices and actions post the record, and observer notifications trigger result refreshes
 * and tariff reloads. The constructor's order matters: widgets, then actions and menus that look
 * them up, then the manager, the data module, the lists, the placement store and the station list.
 * Automation properties at the end range-check each value before writing it.
 */
#include "Calculation/ufObliczenia.h"

#include "Contracts/udmUmowy.h"
#include "ProgramSettings/uDMMain.h"
#include "Automation/ComServer.h"
#include "Calculation/CalculationTexts.h"
#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Calculation/udmUmowyObliczenia.h"
#include "Calculation/ufObliczeniaWyniki.h"
#include "Contracts/uFTaryfaWybor.h"
#include "Core/PmClasses.h"
#include "Core/PmObjectFactory.h"
#include "CoreGui/PmDialogs.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "DbWidgets/DateEdit.h"
#include "DbWidgets/DbCheckBox.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "DbWidgets/DbMemo.h"
#include "DbWidgets/DbNumberEdit.h"
#include "engine/uManagerTaryf.h"
#include "engine/uParserTaryfowy.h"
#include "Firebird/Connection.h"
#include "Firebird/FbError.h"
#include "Firebird/Query.h"
#include "Goods/uTowaryIntf.h"
#include "Rtl/ExceptionCapture.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/ScopeCleanup.h"
#include "Stations/uDMWOT.h"
#include "Stations/uFStacjeWybor.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Storage/PmFormStorage.h"
#include "Ui/Controls/PmNmEd.h"
#include "Ui/Notepad/PmNotepadEdit.h"
#include "Ui/Inspector/fRTTIEditor.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStylePainter>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The window Okno() returns. It is set as the constructor's last step, so a constructor that
// raises never registers its window. The destructor clears it only while it still points at that
// window.
TfObliczenia *OknoOtwarte = nullptr;

// Help context handed to the station-choice grid in AStacjaWybierzExecute.
constexpr int HelpContextStacji = 105;
// Smallest default width of the results pane. WynikiSzerokoscDomyslna takes the larger of this and
// the width the results report they need.
constexpr int SzerokoscWynikow = 330;
// Default height of the positions grid pane on a first show with no stored placement; the inputs
// above it take the rest of pnl2.
constexpr int WysokoscPozycji = 200;
// The same row spacing is set in all three discount panes, so their rows of equal fixed height
// line up side by side.
constexpr int WierszeOdstep = 4;

// Field names of the edit record. EdycjaZmiana compares the changed field against the two
// station-number names to spot a typed number.
const QString SRodzajPrzewozu = QStringLiteral("RodzajPrzewozu");
const QString SObliczenia = QStringLiteral("Obliczenia");
const QString SStacjaNadaniaNr = QStringLiteral("StacjaNadaniaNr");
const QString SStacjaPrzeznaczNr = QStringLiteral("StacjaPrzeznaczNr");
// Section path given to the placement store for this window's stored sizes.
const QString SPlacementSekcja = QStringLiteral("Main\\%FORM_NAME%");

// The fields of a station, dispatch or destination.
struct TPolaStacji
{
    // One field name per station attribute, built by PolaStacji from a shared prefix.
    QString Id, Nr, Nazwa, Typ, Status;
};
// Prefixes each attribute with the side's name, e.g. ANadania false gives "StacjaPrzeznaczNr" and
// "StacjaPrzeznaczStatus".
TPolaStacji PolaStacji(bool ANadania)
{
    const QString p = ANadania ? QStringLiteral("StacjaNadania") : QStringLiteral("StacjaPrzeznacz");
    return {p + QStringLiteral("Id"), p + QStringLiteral("Nr"), p + QStringLiteral("Nazwa"), p + QStringLiteral("Typ"),
            p + QStringLiteral("Status")};
}

// Converts between the data module's TDate and the date edit's QDate, in both directions.
QDate DzienQ(TDate ADzien)
{
    return ADzien.ToDate();
}

TDate DzienT(const QDate &ADzien)
{
    return TDate::FromDate(ADzien);
}

void PogrubCzcionke(QWidget *AKontrolka)
{
    QFont czcionka = AKontrolka->font();
    czcionka.setBold(true);
    AKontrolka->setFont(czcionka);
}

// An invalid colour (an unset setting) leaves the palette alone, so the control keeps the style's
// base colour.
void TloUstaw(QWidget *AKontrolka, const QColor &AKolor)
{
    if (!AKolor.isValid())
        return;
    QPalette paleta = AKontrolka->palette();
    paleta.setColor(QPalette::Base, AKolor);
    AKontrolka->setPalette(paleta);
}

// Sets both roles so that edits (Text) and labels (WindowText) take the colour.
void CzcionkaKolorUstaw(QWidget *AKontrolka, const QColor &AKolor)
{
    QPalette paleta = AKontrolka->palette();
    paleta.setColor(QPalette::Text, AKolor);
    paleta.setColor(QPalette::WindowText, AKolor);
    AKontrolka->setPalette(paleta);
}

// The station a typed number names: of stations sharing a number (a broad-
// gauge station and its border-crossing variants) the one without a crossing.
const TWOTStationData *StacjaNumeru(const TWOTStationsList &AStacje, int ANumer)
{
    // Prefers the station without a crossing, falls back to any station of that number, and
    // returns null when the list has neither.
    const TWOTStationData *stacja = AStacje.FindPlainByNumber(ANumer);
    return stacja ? stacja : AStacje.FindByNumber(ANumer);
}

// A widget that may take the focus: it and its parents are visible and enabled.
bool MozeBycAktywna(const QWidget *AKontrolka)
{
    // Visibility is tested against the top-level window, so a control on a hidden page or in a
    // hidden group fails.
    return AKontrolka && AKontrolka->isVisibleTo(AKontrolka->window()) && AKontrolka->isEnabled()
           && AKontrolka->focusPolicy() != Qt::NoFocus;
}

} // namespace

// ---------------------------------------------------------------- formula preview

TFormulaPodglad FormulaPodglad(TParserTaryfowy &AParser, const QString &AFormula, Currency ABaza)
{
    // A formula holding the CalculationTexts::SRozneWartosci text gets an empty preview: no text,
    // no tooltip, no error.
    if (AFormula.contains(CalculationTexts::SRozneWartosci))
        return {};
    AParser.SetBaseValue(ABaza.ToDouble());
    // A blank formula is parsed as "+0", so it yields a number rather than an empty parse.
    AParser.SetParseString(AFormula.trimmed().isEmpty() ? QStringLiteral("+0") : AFormula);
    AParser.Parse();
    // Parse errors count only for a non-blank formula; the error preview shows SBlad as its text
    // and the parser's message as its tooltip.
    if (AParser.ParseError() && !AFormula.trimmed().isEmpty())
        return {CalculationTexts::SBlad, AParser.ErrorMessage(), true};
    return {FormatFloat(QStringLiteral(",0.00"), double(AParser.ParseValue())), QString(), false};
}

// ---------------------------------------------------------------- kinds of carriage

TRodzajPrzewozuKolumny RodzajPrzewozuKolumny(const QString &ATekst)
{
    // Splits on ';': the first part is the symbol, the second the currency, and the rest is
    // rejoined as the description, so "A;EUR;x;y" gives "A", "EUR", "x;y". Missing parts are empty
    // strings: "A" gives "A", "", "".
    const QStringList czesci = ATekst.split(QLatin1Char(';'));
    return {czesci.value(0), czesci.value(1), czesci.mid(2).join(QLatin1Char(';'))};
}

// Must run before items are painted or sized: it sets the fixed widths of the first two columns
// that RysujKolumny and sizeHint use.
void TRodzajePrzewozuDelegat::SzerokosciZmierz(const QStringList &ATeksty, const QFont &AFont)
{
    QFont pogrubiona = AFont;
    pogrubiona.setBold(true);
    const QFontMetrics miaraPogrubiona(pogrubiona);
    const QFontMetrics miara(AFont);
    // Widths are reset first, so a shorter list after a refill shrinks the columns. The symbol is
    // measured in bold because RysujKolumny draws it bold.
    std::fill(std::begin(m_szerokosci), std::end(m_szerokosci), 0);
    for (const QString &tekst : ATeksty) {
        const TRodzajPrzewozuKolumny kolumny = RodzajPrzewozuKolumny(tekst);
        m_szerokosci[0] = std::max(m_szerokosci[0], miaraPogrubiona.horizontalAdvance(kolumny.Symbol));
        m_szerokosci[1] = std::max(m_szerokosci[1], miara.horizontalAdvance(kolumny.Waluta));
        m_szerokosci[2] = std::max(m_szerokosci[2], miara.horizontalAdvance(kolumny.Opis));
    }
}

// An invalid text colour makes Kolor fall back to the palette, and an invalid line colour draws no
// separators.
void TRodzajePrzewozuDelegat::SetKolory(const QColor &ATranzyt, const QColor &AReszta, const QColor &ALinia)
{
    m_tranzyt = ATranzyt;
    m_reszta = AReszta;
    m_linia = ALinia;
}

// The style draws the background and selection with the text cleared, so only RysujKolumny draws
// the item's text.
void TRodzajePrzewozuDelegat::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem tlo = option;
    initStyleOption(&tlo, index);
    tlo.text.clear();
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &tlo, painter, option.widget);
    const bool wybrany = option.state & QStyle::State_Selected;
    RysujKolumny(*painter, option.rect, option.font,
                 Kolor(option.palette, index.data(RolaTranzyt).toBool(), wybrany),
                 index.data(Qt::DisplayRole).toString());
}

// Selected rows always use HighlightedText. Otherwise transit rows take m_tranzyt and other rows
// m_reszta, with palette Text when that colour is unset.
QColor TRodzajePrzewozuDelegat::Kolor(const QPalette &APaleta, bool ATranzyt, bool AWybrany) const
{
    const QColor &wlasny = ATranzyt ? m_tranzyt : m_reszta;
    if (AWybrany || !wlasny.isValid())
        return APaleta.color(AWybrany ? QPalette::HighlightedText : QPalette::Text);
    return wlasny;
}

// Shared by the list items and the closed combo box, so both show identical columns. Layout: a
// leading gap, then symbol and currency at their measured widths, each followed by gap, separator
// line and gap; the description takes whatever remains.
void TRodzajePrzewozuDelegat::RysujKolumny(QPainter &APainter, const QRect &AObszar, const QFont &AFont,
                                           const QColor &AKolor, const QString &ATekst) const
{
    const TRodzajPrzewozuKolumny kolumny = RodzajPrzewozuKolumny(ATekst);
    const QString teksty[3] = {kolumny.Symbol, kolumny.Waluta, kolumny.Opis};
    APainter.save();
    QRect obszar = AObszar.adjusted(OdstepKolumn, 0, 0, 0);
    for (int kolumna = 0; kolumna < 3; ++kolumna) {
        QFont czcionka = AFont;
        czcionka.setBold(kolumna == 0);
        APainter.setFont(czcionka);
        APainter.setPen(AKolor);
        // The last column gets the remaining width rather than a measured one.
        const int szerokosc = kolumna == 2 ? obszar.width() : m_szerokosci[kolumna];
        APainter.drawText(QRect(obszar.left(), obszar.top(), szerokosc, obszar.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          teksty[kolumna]);
        obszar.setLeft(obszar.left() + szerokosc + OdstepKolumn);
        // The separator sits one pixel left of the next column's start, inside the gap just added,
        // and a second gap follows it.
        if (kolumna < 2 && m_linia.isValid()) {
            APainter.setPen(m_linia);
            APainter.drawLine(obszar.left() - 1, obszar.top(), obszar.left() - 1, obszar.bottom());
            obszar.setLeft(obszar.left() + OdstepKolumn);
        }
    }
    APainter.restore();
}

QSize TRodzajePrzewozuDelegat::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize rozmiar = QStyledItemDelegate::sizeHint(option, index);
    // Six gaps: one leading, two around each of the two separators, one after the description. For
    // example, widths 30, 40 and 200 with a gap of 4 give 294.
    rozmiar.setWidth(m_szerokosci[0] + m_szerokosci[1] + m_szerokosci[2] + 6 * OdstepKolumn);
    return rozmiar;
}

namespace {

// The kinds-of-carriage box: its list ends 10 pixels above the bottom of
// the screen's work area.
class TRodzajePrzewozuLista : public QComboBox
{
public:
    // The delegate is created with the combo as its parent and handed back through the reference,
    // so the window can set its colours and measure its widths.
    explicit TRodzajePrzewozuLista(TRodzajePrzewozuDelegat *&ADelegat) : m_delegat(new TRodzajePrzewozuDelegat(this))
    {
        setItemDelegate(m_delegat);
        ADelegat = m_delegat;
    }

    // The chosen kind in the same columns as the list; with none chosen, the
    // placeholder (the symbol of a kind the list lacks).
    void paintEvent(QPaintEvent *) override
    {
        // The frame is drawn with its text cleared, and RysujKolumny then draws into the
        // edit-field rectangle, never in the selected colour.
        QStylePainter painter(this);
        QStyleOptionComboBox opcje;
        initStyleOption(&opcje);
        opcje.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, opcje);
        const QRect pole = style()->subControlRect(QStyle::CC_ComboBox, &opcje, QStyle::SC_ComboBoxEditField, this);
        m_delegat->RysujKolumny(painter, pole, font(),
                                m_delegat->Kolor(palette(), currentData(TRodzajePrzewozuDelegat::RolaTranzyt).toBool(), false),
                                currentIndex() < 0 ? placeholderText() : currentText());
    }

    // Qt positions the popup first. When its bottom passes the limit, its height is cut to end
    // there, but never below its minimum size hint.
    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget *lista = view()->window();
        const QRect obszar = screen()->availableGeometry();
        const int dol = obszar.bottom() - 10;
        if (lista->geometry().bottom() > dol)
            lista->setFixedHeight(std::max(lista->minimumSizeHint().height(), dol - lista->geometry().top()));
        // The popup is at least as wide as the box or the widest item, whichever is larger.
        lista->setMinimumWidth(std::max(width(), view()->sizeHintForColumn(0)));
    }

private:
    TRodzajePrzewozuDelegat *m_delegat;
};

} // namespace

// ---------------------------------------------------------------- window

TfObliczenia::TfObliczenia(QObject *owner) : QWidget(qobject_cast<QWidget *>(owner))
{
    // Widgets come first: actions are bound to the edits, the menus look actions up by name, and
    // Akcja returns null for a name not yet made.
    setObjectName(QStringLiteral("fObliczenia"));
    setWindowTitle(CalculationTexts::SOkno);
    // Freed by the members in any case when the constructor raises.
    m_akcje = new TCustomActionList(this);
    KontrolkiUtworz();
    AkcjeUtworz();
    MenuUtworz();

    // 1. the input area at the top; the flags as members start them.
    ManagerUtworz(); // 2-4
    // The manager must exist first, because TDMWagonyDane receives it and the list fills read its
    // tariff.
    DaneUtworz();    // 5-9
    RodzajeObliczenWypelnij();
    RodzajePrzewozuWypelnij();
    KodyUTIWypelnij();
    // 11. the placement store
    m_formStorage = new TPmFormStorage(this);
    m_formStorage->setObjectName(QStringLiteral("FormStorage"));
    m_formStorage->SetAppStoragePath(SPlacementSekcja);
    // Without DMMain no application storage is set.
    if (DMMain)
        m_formStorage->SetAppStorage(DMMain->AppIniFileStorage());
    m_formStorage->SetOptions(TPmPlaceOptions(fpState) | fpPosition);
    m_formStorage->SetOnRestorePlacement([this](TObject *) { PlacementPrzywroc(); });
    m_formStorage->SetOnSavePlacement([this](TObject *) { PlacementZapisz(); });
    WOTOtworz(false);     // 12
    m_dmWagony->WagonyRodzajeOdczytaj(); // 13
    UmowyPodlacz();       // 14
    KoloryUstaw();        // 15
    CzcionkiUstaw();      // 16
    m_dmWagony->DaneObliczajWszystkie(true); // 17
    TaryfaRodzajZaznacz();

    // Every focus change in the application reaches FokusZmiana; the destructor disconnects it.
    connect(qApp, &QApplication::focusChanged, this, &TfObliczenia::FokusZmiana);
    // After the user's action is done: a box shown while a button is being
    // pressed would take its click.
    if (DMWOT)
        connect(DMWOT, &TDMWOT::Ostrzezenie, this, &TfObliczenia::OstrzezenieOdleglosci, Qt::QueuedConnection);
    // Registered only once construction has finished.
    OknoOtwarte = this;
}

// The order of teardown keeps signals and notifications from reaching objects already freed.
TfObliczenia::~TfObliczenia()
{
    if (OknoOtwarte == this)
        OknoOtwarte = nullptr;
    // The date edit, left as the window goes, must not move the calculation
    // freed here.
    m_deData->calendarWidget()->disconnect(this);
    m_deData->disconnect(this);
    NotifyFormDestroying(this);
    // Removes the focusChanged connection, so FokusZmiana does not run during teardown.
    disconnect(qApp, nullptr, this, nullptr);
    // Unregisters the listener, so no notification reaches a window partly destroyed.
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverListenerUnRegister(this);
    // Disabling the data source keeps field changes from calling EdycjaZmiana while the data
    // module goes.
    m_dsObliczenia->SetEnabled(false);
    // Frees the objects held by the kinds-of-carriage list before the list itself is destroyed.
    RodzajePrzewozuZwolnij();
    // The calculation and its companions go before the manager they use.
    delete m_wyniki;
    m_wyniki = nullptr;
    delete m_wagony;
    m_wagony = nullptr;
    // m_managerTaryf is a member and outlives this body. Its links to contracts, data module and
    // remarks are cleared before those objects are deleted.
    if (m_managerTaryf) {
        m_managerTaryf->SetUmowy(nullptr);
        m_managerTaryf->SetTaryfaObsluga(nullptr);
        m_managerTaryf->SetTaryfaUwagi(nullptr);
    }
    delete m_dmUmowyObliczenia;
    delete m_dmWagony;
}

// The registered window, or nullptr when none is open.
TfObliczenia *TfObliczenia::Okno()
{
    return OknoOtwarte;
}

// A linear search by object name that returns nullptr for an unknown name. Callers call the result
// directly, so the name must be one AkcjaDodaj registered.
TCustomAction *TfObliczenia::Akcja(const QString &ANazwa) const
{
    for (TCustomAction *akcja : m_akcje->Actions())
        if (akcja->objectName() == ANazwa)
            return akcja;
    return nullptr;
}

// ---------------------------------------------------------------- building

template <class T>
T *TfObliczenia::Kontrolka(const char *ANazwa, const QString &APole)
{
    // The control is parented to the window, so the findChildren pass in KontrolkiUtworz finds it
    // and binds it to the data source. The name and field are set only when given.
    auto *kontrolka = new T(this);
    if (ANazwa)
        kontrolka->setObjectName(QLatin1String(ANazwa));
    if (!APole.isEmpty())
        kontrolka->SetFieldName(APole);
    return kontrolka;
}

// Layout: vertical splitter pnl2 holds horizontal splitter pnl3 (scrollable inputs, results pane)
// above the positions grid pane. The results and grid frames are added later by DaneUtworz.
void TfObliczenia::KontrolkiUtworz()
{
    m_dsObliczenia = new DataSource(this);
    m_dsObliczenia->setObjectName(QStringLiteral("dsObliczenia"));

    auto *dane = new QWidget;
    auto *uklad = new QVBoxLayout(dane);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->setSpacing(4);
    m_gbData = GrupaDataUtworz();
    m_gbRelacja = GrupaRelacjaUtworz();
    m_gbTabele = GrupaTabeleUtworz();
    m_gbTowar = GrupaTowarUtworz();
    m_gbWagon = GrupaWagonUtworz();
    m_gbPodwyzki = GrupaPodwyzkiUtworz();
    // The date group is left out; showEvent gives bold titles only to these groups.
    m_grupy = {m_gbRelacja, m_gbTabele, m_gbTowar, m_gbWagon, m_gbPodwyzki};
    for (QGroupBox *grupa : {m_gbData, m_gbRelacja, m_gbTabele, m_gbTowar, m_gbWagon, m_gbPodwyzki})
        uklad->addWidget(grupa);
    uklad->addStretch();

    m_sbDane = new QScrollArea;
    m_sbDane->setObjectName(QStringLiteral("sbDane"));
    m_sbDane->setWidget(dane);
    m_sbDane->setWidgetResizable(true);
    m_sbDane->setFrameShape(QFrame::NoFrame);

    m_pWynikiPlansza = new QWidget;
    m_pWynikiPlansza->setObjectName(QStringLiteral("PWyniki"));
    m_pWynikiPlansza->setLayout(new QVBoxLayout);
    m_pWynikiPlansza->layout()->setContentsMargins(0, 0, 0, 0);

    // Stretch factor 1 on the inputs makes a wider window widen them, while the results pane keeps
    // its width.
    m_pnl3 = new QSplitter(Qt::Horizontal);
    m_pnl3->setObjectName(QStringLiteral("pnl3"));
    m_pnl3->addWidget(m_sbDane);
    m_pnl3->addWidget(m_pWynikiPlansza);
    m_pnl3->setStretchFactor(0, 1);

    m_pGrid = new QWidget;
    m_pGrid->setObjectName(QStringLiteral("PGrid"));
    m_pGrid->setLayout(new QVBoxLayout);
    m_pGrid->layout()->setContentsMargins(0, 0, 0, 0);

    m_pnl2 = new QSplitter(Qt::Vertical, this);
    m_pnl2->setObjectName(QStringLiteral("pnl2"));
    m_pnl2->addWidget(m_pnl3);
    m_pnl2->addWidget(m_pGrid);
    m_pnl2->setStretchFactor(0, 1);

    auto *glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(0, 0, 0, 0);
    glowny->addWidget(m_pnl2);

    // Binds every data-aware control made so far to the one data source and filters its events
    // (Escape in eventFilter). Controls created after this pass are not bound here.
    for (QWidget *kontrolka : findChildren<QWidget *>()) {
        if (auto *pole = dynamic_cast<DbFieldControl *>(kontrolka)) {
            pole->SetDataSource(m_dsObliczenia);
            kontrolka->installEventFilter(this);
        }
    }
    ZatwierdzanieNatychmiastowe();
    // What the user types makes the shown results stale until the position
    // is calculated again.
    connect(m_dsObliczenia, &DataSource::stateChanged, this, [this] {
        const QWidget *fokus = QApplication::focusWidget();
        // Only edits of the record from inside the input area count; changes made through the grid
        // or the results leave them current. The m_wyniki check covers the time before DaneUtworz
        // creates it.
        if (m_wyniki && m_dmWagony && m_dmWagony->admDaneEdycja()->State() == dsEdit && fokus
            && m_sbDane->isAncestorOf(fokus))
            m_wyniki->SetAktualne(false);
    });
}

// These controls post the record at once on a click or choice instead of when the focus leaves
// them.
void TfObliczenia::ZatwierdzanieNatychmiastowe()
{
    for (DbCheckBox *pole : {m_cbDrogaUstalona, m_cbPrzesylkaCalopoc, m_cbCalopocLiczonaWagonami})
        connect(pole, &QCheckBox::clicked, this, [this, pole] { KontrolkaZatwierdz(*pole); });
    for (DbLookupComboBox *pole : {m_lcbPrzewoznik, m_lcbWagony})
        connect(pole, &QComboBox::activated, this, [this, pole] { KontrolkaZatwierdz(*pole); });
}

// The control's pending value is written into the record before the post, so the post includes it.
void TfObliczenia::KontrolkaZatwierdz(DbFieldControl &AKontrolka)
{
    RunGuarded(this, [this, &AKontrolka] {
        // Link() is const, hence the cast to write the pending value.
        if (AKontrolka.Link().Modified())
            const_cast<FieldDataLink &>(AKontrolka.Link()).UpdateRecord();
        EdycjaZatwierdz();
        // The kilometres given by hand come next.
        if (&AKontrolka == m_cbDrogaUstalona && m_cbDrogaUstalona->isChecked())
            KontrolkaNastepna(true);
    });
}

QGroupBox *TfObliczenia::GrupaDataUtworz()
{
    auto *grupa = new QGroupBox(QStringLiteral("Data"));
    grupa->setObjectName(QStringLiteral("gbData"));
    m_deData = new DateEdit;
    m_deData->setObjectName(QStringLiteral("DEData"));
    m_deData->setCalendarPopup(true);
    // Filtered so that FocusIn records the date shown as the edit gains focus.
    m_deData->installEventFilter(this);
    connect(m_deData, &QDateEdit::editingFinished, this, &TfObliczenia::DataWpisana);
    // A day accepted in the drop-down applies at once, once the edit holds
    // it; closing the drop-down otherwise keeps the date.
    for (const auto wybor : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(m_deData->calendarWidget(), wybor, this, &TfObliczenia::DataWpisana, Qt::QueuedConnection);
    // A date typed makes the shown results stale at once, as the other
    // inputs do; typed back to the working date, they are current again.
    connect(m_deData, &QDateEdit::dateChanged, this, [this](QDate ADzien) {
        // Nothing happens before the results exist, or for a date set by code while the edit lacks
        // focus.
        if (!m_wyniki || !m_deData->hasFocus())
            return;
        if (DzienT(ADzien) != m_dmWagony->DataBiezaca())
            m_wyniki->SetAktualne(false);
        else if (!m_wyniki->Aktualne())
            WynikiOdswiez();
    });
    // The euro rate is no data-aware control. Its value reaches the data module on focus loss
    // (eventFilter) or through SetKursEuro, which takes its range from NumberLength and Precision.
    m_neKursWaluty = new TPmNumEdit;
    m_neKursWaluty->setObjectName(QStringLiteral("NEKursWaluty"));
    m_neKursWaluty->SetPrecision(4);
    m_neKursWaluty->SetDisplayFormat(QStringLiteral("##0.0000"));
    m_neKursWaluty->SetMaxLength(8);
    m_neKursWaluty->installEventFilter(this);
    auto *uklad = new QHBoxLayout(grupa);
    uklad->addWidget(m_deData);
    uklad->addSpacing(12);
    uklad->addWidget(new QLabel(QStringLiteral("Kurs  EURo:")));
    uklad->addWidget(m_neKursWaluty);
    uklad->addStretch();
    return grupa;
}

QGroupBox *TfObliczenia::GrupaRelacjaUtworz()
{
    auto *grupa = new QGroupBox(QStringLiteral(" &Relacja: "));
    grupa->setObjectName(QStringLiteral("gbRelacja"));
    // Keyed by carrier id and showing the symbol. Its list source is set in UmowyPodlacz, and only
    // when a contracts module exists.
    m_lcbPrzewoznik = Kontrolka<DbLookupComboBox>("lcbPrzewoznik", QStringLiteral("PrzewoznikId"));
    m_lcbPrzewoznik->SetKeyField(QStringLiteral("PWZ_PWZ_ID"));
    m_lcbPrzewoznik->SetListField(QStringLiteral("PWZ_SYMBOL"));
    m_eStacja1Numer = Kontrolka<DbEdit>("eStacja1Numer", SStacjaNadaniaNr);
    m_eStacja1Nazwa = Kontrolka<DbEdit>("eStacja1Nazwa", QStringLiteral("StacjaNadaniaNazwa"));
    m_eStacja2Numer = Kontrolka<DbEdit>("eStacja2Numer", SStacjaPrzeznaczNr);
    m_eStacja2Nazwa = Kontrolka<DbEdit>("EStacja2Nazwa", QStringLiteral("StacjaPrzeznaczNazwa"));
    // Names are never typed; the filter makes a double-click open the station choice.
    for (DbEdit *nazwa : {m_eStacja1Nazwa, m_eStacja2Nazwa}) {
        nazwa->SetReadOnly(true);
        nazwa->installEventFilter(this);
    }
    for (DbEdit *numer : {m_eStacja1Numer, m_eStacja2Numer}) {
        numer->SetMaxLength(6);
        numer->setMaximumWidth(80);
    }
    // The button has no handler here. AkeEjeUtworz connects it to aStacjeZamien and CzcionkiUstaw
    // sets the tab order, both finding it by this object name.
    auto *zamien = new QPushButton(QStringLiteral("&Odwróć relację"));
    zamien->setObjectName(QStringLiteral("btnStacjeZamien"));
    m_cbDrogaUstalona = Kontrolka<DbCheckBox>("cbDrogaUstalona", QStringLiteral("DrogaUstalona"));
    m_cbDrogaUstalona->setText(QStringLiteral("Droga przewozu ustalona z przewoźnikiem"));
    // EdycjaZmiana makes it read-only and unfocusable unless DrogaUstalona is set.
    m_neDrogaKm = Kontrolka<DbNumberEdit>("NEDrogaKm", QStringLiteral("DrogaKm"));
    m_neDrogaKm->SetMaxLength(4);
    m_neDrogaKm->setMaximumWidth(80);

    auto *uklad = new QGridLayout(grupa);
    uklad->addWidget(new QLabel(QStringLiteral("Przewoźnik:")), 0, 0);
    uklad->addWidget(m_lcbPrzewoznik, 0, 1);
    uklad->addWidget(new QLabel(QStringLiteral("Stacja nadania:")), 1, 0);
    uklad->addWidget(m_eStacja1Numer, 1, 1);
    uklad->addWidget(m_eStacja1Nazwa, 1, 2);
    uklad->addWidget(new QLabel(QStringLiteral("Stacja przeznaczenia:")), 2, 0);
    uklad->addWidget(m_eStacja2Numer, 2, 1);
    uklad->addWidget(m_eStacja2Nazwa, 2, 2);
    uklad->addWidget(zamien, 1, 3, 2, 1);
    auto *droga = new QHBoxLayout;
    droga->addWidget(m_cbDrogaUstalona);
    droga->addStretch();
    droga->addWidget(new QLabel(QStringLiteral("Odleg. [km]:")));
    droga->addWidget(m_neDrogaKm);
    uklad->addLayout(droga, 3, 0, 1, 4);
    uklad->setColumnStretch(2, 1);
    return grupa;
}

QGroupBox *TfObliczenia::GrupaTabeleUtworz()
{
    auto *grupa = new QGroupBox(QStringLiteral(" Tabele opłat i &stawki: "));
    grupa->setObjectName(QStringLiteral("gbTabele"));
    // Passes m_rodzajeDelegat by reference; the combo's constructor fills it in.
    m_cbRodzajPrzewozu = new TRodzajePrzewozuLista(m_rodzajeDelegat);
    m_cbRodzajPrzewozu->setObjectName(QStringLiteral("CBRodzajPrzewozu"));
    m_cbRodzajPrzewozu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated is emitted only for a user's choice, so setting the index from code never writes
    // the field back.
    connect(m_cbRodzajPrzewozu, &QComboBox::activated, this,
            [this](int AIndeks) { RunGuarded(this, [this, AIndeks] { RodzajPrzewozuWybrany(AIndeks); }); });
    // Its index is stored as the Obliczenia field, and RodzajePrzewozuWypelnij turns it into the
    // category of kinds listed.
    m_cbObliczenia = new QComboBox;
    m_cbObliczenia->setObjectName(QStringLiteral("CBObliczenia"));
    connect(m_cbObliczenia, &QComboBox::activated, this,
            [this](int AIndeks) { RunGuarded(this, [this, AIndeks] { RodzajObliczenWybrany(AIndeks); }); });
    m_neStawkaVAT = Kontrolka<DbNumberEdit>("NEStawkaVAT", QStringLiteral("StawkaVAT"));
    m_cbPrzesylkaCalopoc = Kontrolka<DbCheckBox>("CBPrzesylkaCalopoc", QStringLiteral("PrzesylkaCalopoc"));
    m_cbPrzesylkaCalopoc->setText(QStringLiteral("Przesyłka całopociągowa"));
    m_lcbWagony = Kontrolka<DbLookupComboBox>("lcbWagony", QStringLiteral("Wagony"));
    m_lcbWagony->SetKeyField(QStringLiteral("IdValue"));
    m_lcbWagony->SetListField(QStringLiteral("Name"));
    m_cbCalopocLiczonaWagonami = Kontrolka<DbCheckBox>("cbCalopocLiczonaWagonami", QStringLiteral("PrzesylkaCalopocWagonami"));
    m_cbCalopocLiczonaWagonami->setText(QStringLiteral("Liczona wagonami"));

    auto *uklad = new QGridLayout(grupa);
    uklad->addWidget(new QLabel(QStringLiteral("Rodzaj przewozu:")), 0, 0);
    uklad->addWidget(m_cbRodzajPrzewozu, 0, 1, 1, 3);
    uklad->addWidget(new QLabel(QStringLiteral("Obliczenia:")), 1, 0);
    uklad->addWidget(m_cbObliczenia, 1, 1);
    uklad->addWidget(new QLabel(QStringLiteral("Stawka VAT:")), 1, 2);
    uklad->addWidget(m_neStawkaVAT, 1, 3);
    uklad->addWidget(m_cbPrzesylkaCalopoc, 2, 0, 1, 2);
    uklad->addWidget(m_cbCalopocLiczonaWagonami, 2, 2, 1, 2);
    uklad->addWidget(new QLabel(QStringLiteral("Wagony:")), 3, 0);
    uklad->addWidget(m_lcbWagony, 3, 1, 1, 3);
    uklad->setColumnStretch(1, 1);
    return grupa;
}

QGroupBox *TfObliczenia::GrupaTowarUtworz()
{
    auto *grupa = new QGroupBox(QStringLiteral(" Towar: "));
    grupa->setObjectName(QStringLiteral("gbTowar"));
    // Goods-number edit with a notepad for choosing and deleting; Alt+Delete runs its delete
    // button.
    m_neTowarNr = Kontrolka<TPmDbNotepadEdit>("neTowarNr", QStringLiteral("TowarNr"));
    m_neTowarNr->SetDataFieldId(QStringLiteral("TowarNr"));
    m_neTowarNr->SetNotepadCanSelect(true);
    m_neTowarNr->SetNotepadCanDelete(true);
    m_neTowarNr->FindButton(bkDelete)->SetShortCut(QKeySequence(Qt::ALT | Qt::Key_Delete));
    m_neTowarNr->SetNotepadFieldKey(QStringLiteral("nhm_numer"));
    m_neTowarNr->SetNotepadFieldValue(QStringLiteral("nhm_numer"));
    // On a goods change the name and markings take the notepad's nhm_nazwa and nhm_oznaczenia, and
    // the RID class and UN number fields are cleared.
    TPmNotepadEditFieldsMappings *mapowanie = m_neTowarNr->NotepadFieldValuesMapping();
    const TPmFieldMappingOperations obie = TPmFieldMappingOperations(fmoSet) | fmoClear;
    mapowanie->Add(QStringLiteral("TowarNazwa"), QStringLiteral("nhm_nazwa"), obie, fmskUseText);
    mapowanie->Add(QStringLiteral("TowarOznaczenia"), QStringLiteral("nhm_oznaczenia"), obie, fmskUseText);
    mapowanie->Add(QStringLiteral("TowarRIDKlasa"), QString(), TPmFieldMappingOperations(fmoClear), fmskUseText)
        ->SetAction(fmaClear);
    mapowanie->Add(QStringLiteral("TowarRIDNumerUN"), QString(), TPmFieldMappingOperations(fmoClear), fmskUseText)
        ->SetAction(fmaClear);
    m_mTowarNazwa = Kontrolka<DbMemo>("mTowarNazwa", QStringLiteral("TowarNazwa"));
    // Three text lines plus a margin of 8 pixels.
    m_mTowarNazwa->setMaximumHeight(m_mTowarNazwa->fontMetrics().height() * 3 + 8);
    m_eTowarKlasaRID = Kontrolka<TPmDbNotepadEdit>("eTowarKlasaRID", QStringLiteral("TowarRIDKlasa"));
    m_eTowarKlasaRID->SetDataFieldId(QStringLiteral("TowarRIDKlasa"));
    m_eTowarKlasaRID->SetNotepadCanSelect(true);
    m_eTowarKlasaRID->SetNotepadTypeSelect(false);
    m_eTowarKlasaRID->SetNotepadHint(QStringLiteral("Klasa RID towaru."));
    m_eTowarKlasaRID->setToolTip(QStringLiteral("Klasa RID towaru."));
    // The UN number comes with the RID choice only: shown, never typed.
    m_neTowarRIDNumerUN = Kontrolka<TPmDbNotepadEdit>("neTowarRIDNumerUN", QStringLiteral("TowarRIDNumerUN"));
    m_neTowarRIDNumerUN->SetDataFieldId(QStringLiteral("TowarRIDNumerUN"));
    // The text typed so far becomes m_towarNrNHMFiltr, which ATowarWybierzExecute passes as the
    // nhm_numer filter. The choice succeeds when the action reports it executed.
    m_neTowarNr->OnSelectButton = [this](TPmCustomDbNotepadEdit &, bool &AWybrano) {
        m_towarNrNHMFiltr = m_neTowarNr->NotepadTypeSelectSearchText();
        AWybrano = Akcja(QStringLiteral("aTowarWybierz"))->Execute();
    };
    // The goods deleted are stored at once, as a chosen one is.
    m_neTowarNr->OnDeleteData = [this](TPmCustomDbNotepadEdit &) { m_dmWagony->admDaneEdycja()->Post(); };
    m_eTowarKlasaRID->OnSelectButton = [this](TPmCustomDbNotepadEdit &, bool &AWybrano) {
        AWybrano = Akcja(QStringLiteral("aTowarRIDWybierz"))->Execute();
    };

    auto *uklad = new QGridLayout(grupa);
    uklad->addWidget(m_neTowarNr, 0, 0);
    uklad->addWidget(m_mTowarNazwa, 0, 1, 2, 3);
    uklad->addWidget(new QLabel(QStringLiteral("Klasa RID:")), 2, 0);
    uklad->addWidget(m_eTowarKlasaRID, 2, 1);
    uklad->addWidget(new QLabel(QStringLiteral("Numer UN:")), 2, 2);
    uklad->addWidget(m_neTowarRIDNumerUN, 2, 3);
    uklad->setColumnStretch(1, 1);
    return grupa;
}

QGroupBox *TfObliczenia::GrupaWagonUtworz()
{
    auto *grupa = new QGroupBox(QStringLiteral(" Dane wagonu/przesyłki: "));
    grupa->setObjectName(QStringLiteral("gbWagon"));
    // Holds a reference to the member pointer, so the loop assigns m_neIlosc, m_neMasa and the
    // rest.
    struct Liczba
    {
        DbNumberEdit *&Kontrolka;
        const char *Nazwa;
        const char *Pole;
        const char *Etykieta;
        int Znaki;
        const char *Format;
    };
    const Liczba liczby[] = {
        {m_neIlosc, "neIlosc", "Ilosc", "Ilość wagonów:", 3, ""},
        {m_neMasa, "NEMasa", "Masa", "Masa netto [t]:", 12, ""},
        {m_neRazemMasa, "NERazemMasa", "RazemMasa", "Razem masa [t]:", 12, ""},
        {m_neOsie, "NEOsie", "Osie", "Osie:", 3, ""},
        {m_neDlugosc, "NEDlugosc", "Dlugosc", "Długość [m]:", 5, ""},
        {m_neBruttoUTI, "NEBruttoUTI", "BruttoUTI", "Brutto UTI [t]:", 0, ",0.00"},
        {m_neIloscUTI, "NEIloscUTI", "IloscUTI", "Ilość UTI:", 0, ",0"},
    };
    auto *uklad = new QGridLayout(grupa);
    int i = 0;
    // Two numbers per row: number i goes to row i/2, column pair (i%2)*2. For example Osie (i = 3)
    // lands in row 1, columns 2 and 3; after seven numbers i = 7, so the UTI code box takes row 3,
    // columns 2 and 3.
    for (const Liczba &liczba : liczby) {
        liczba.Kontrolka = Kontrolka<DbNumberEdit>(liczba.Nazwa, QLatin1String(liczba.Pole));
        liczba.Kontrolka->SetMaxLength(liczba.Znaki);
        liczba.Kontrolka->SetDisplayFormat(QLatin1String(liczba.Format));
        uklad->addWidget(new QLabel(QString::fromUtf8(liczba.Etykieta)), i / 2, (i % 2) * 2);
        uklad->addWidget(liczba.Kontrolka, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    m_cbKodUTI = new QComboBox;
    m_cbKodUTI->setObjectName(QStringLiteral("cbKodUTI"));
    connect(m_cbKodUTI, &QComboBox::activated, this,
            [this](int AIndeks) { RunGuarded(this, [this, AIndeks] { KodUTIWybrany(AIndeks); }); });
    uklad->addWidget(new QLabel(QStringLiteral("Kod UTI:")), i / 2, (i % 2) * 2);
    uklad->addWidget(m_cbKodUTI, i / 2, (i % 2) * 2 + 1);
    return grupa;
}

QGroupBox *TfObliczenia::GrupaPodwyzkiUtworz()
{
    auto *grupa = new QGroupBox(QStringLiteral(" Podwyższenie (+)/o&bniżenie (-), stawki: "));
    grupa->setObjectName(QStringLiteral("gbPodwyzki"));
    struct Formula
    {
        const char *Nazwa;
        const char *Pole;
        const char *Etykieta;
        const char *Podpowiedz;
        const char *Baza;
        const char *Wynik;
    };
    // Each row: edit name, field, label, tooltip, the field of the base shown under "Dla:", and
    // the name of the result label.
    const Formula formuly[] = {
        {"eZnizkaPodstawowa", "ZnizkaPodstawowa", "Taryfowa opł. podst.:",
         "Zniżka dla taryfowej opłaty podstawowej.\r\nPrzykład obliczeń: +12%+10%-50", "OplataPodstawowa",
         "PZnizkaPodstawowaWynik"},
        {"eOplatyDodatkowe", "OplatyDodatkowe", "Opłaty dodatkowe:",
         "Opłaty dodatkowe doliczane do przewoźnego\r\nPrzykład obliczeń: +500-100+25%", "PrzewozneTaryfowe",
         "MOplatyDodatkoweWynik"},
        {"eZnizkaAkwizycyjna", "ZnizkaAkwizycyjna", "Zniżka akwizycyjna:",
         "Zniżka akwizycyjna dla przewoźnego\r\nPrzykład obliczeń: +12%+10%-50", "PrzewozneTaryfowe",
         "MZnizkaAkwizycyjnaWynik"},
        {"eZnizkaSprzedazna", "ZnizkaSprzedaz", "Zniżka sprzedażna:",
         "Zniżka sprzedażna dla przewoźnego\r\nPrzykład obliczeń: +12%+10%-50", "PrzewozneTaryfowe",
         "MZnizkaSprzedaznaWynik"},
    };
    // The bases ("Dla:") and the results ("Razem:") stand in panes of their
    // own whose widths the user sets, row by row beside the formulas.
    m_sWagonZnizki = new QSplitter(Qt::Horizontal);
    m_sWagonZnizki->setObjectName(QStringLiteral("sWagonZnizki"));
    m_sWagonZnizki->setChildrenCollapsible(false);
    auto *formulyPanel = new QWidget;
    formulyPanel->setObjectName(QStringLiteral("PWagonZnizki"));
    auto *formulyUklad = new QGridLayout(formulyPanel);
    m_pWagonZnizkiDla = new QWidget;
    m_pWagonZnizkiDla->setObjectName(QStringLiteral("PWagonZnizkiDla"));
    auto *dlaUklad = new QVBoxLayout(m_pWagonZnizkiDla);
    m_pWagonZnizkiWyniki = new QWidget;
    m_pWagonZnizkiWyniki->setObjectName(QStringLiteral("PWagonZnizkiWyniki"));
    auto *wynikiUklad = new QVBoxLayout(m_pWagonZnizkiWyniki);
    for (QLayout *panel : {static_cast<QLayout *>(formulyUklad), static_cast<QLayout *>(dlaUklad),
                           static_cast<QLayout *>(wynikiUklad)}) {
        panel->setContentsMargins(0, 0, 0, 0);
        panel->setSpacing(WierszeOdstep);
    }
    // Every row in the three panes gets the height of a default edit, so the rows match across the
    // splitter panes.
    const int wysokosc = DbEdit().sizeHint().height();
    const auto wiersz = [wysokosc](QWidget *AKontrolka) {
        AKontrolka->setFixedHeight(wysokosc);
        return AKontrolka;
    };
    // Row 0 of the formula grid stays empty at that height, level with the "Dla:" and "Razem:"
    // headings.
    formulyUklad->setRowMinimumHeight(0, wysokosc);
    dlaUklad->addWidget(wiersz(new QLabel(QStringLiteral("Dla:"))));
    wynikiUklad->addWidget(wiersz(new QLabel(QStringLiteral("Razem:"))));
    int numer = 1;
    for (const Formula &formula : formuly) {
        auto *edycja = Kontrolka<DbEdit>(formula.Nazwa, QLatin1String(formula.Pole));
        edycja->setToolTip(QString::fromUtf8(formula.Podpowiedz));
        edycja->installEventFilter(this);
        // Bound to the base field and kept out of the focus chain, so Tab moves from formula to
        // formula.
        auto *dla = Kontrolka<DbEdit>(nullptr, QLatin1String(formula.Baza));
        dla->setObjectName(QLatin1String(formula.Nazwa) + QStringLiteral("Dla"));
        dla->SetReadOnly(true);
        dla->setFocusPolicy(Qt::NoFocus);
        // Not data-bound: PodgladOdswiez writes its text, tooltip and colour.
        auto *razem = new QLabel;
        razem->setObjectName(QLatin1String(formula.Wynik));
        razem->setFrameShape(QFrame::StyledPanel);
        razem->setMinimumWidth(90);
        formulyUklad->addWidget(wiersz(new QLabel(QString::fromUtf8(formula.Etykieta))), numer, 0);
        formulyUklad->addWidget(wiersz(edycja), numer, 1);
        dlaUklad->addWidget(wiersz(dla));
        wynikiUklad->addWidget(wiersz(razem));
        // The order matters: KoloryUstaw colours the formulas at indices 0, 2 and 3 by kind of
        // discount.
        m_formuly.append({edycja, dla, razem});
        ++numer;
    }
    formulyUklad->setColumnStretch(1, 1);
    formulyUklad->setRowStretch(numer, 1);
    dlaUklad->addStretch();
    wynikiUklad->addStretch();
    m_sWagonZnizki->addWidget(formulyPanel);
    m_sWagonZnizki->addWidget(m_pWagonZnizkiDla);
    m_sWagonZnizki->addWidget(m_pWagonZnizkiWyniki);
    // A wider window widens the formulas; the panes keep their widths.
    m_sWagonZnizki->setStretchFactor(0, 1);
    m_sWagonZnizki->setStretchFactor(1, 0);
    m_sWagonZnizki->setStretchFactor(2, 0);

    m_eStawkaPrzew = Kontrolka<DbNumberEdit>("eStawkaPrzew", QStringLiteral("StawkaNaTonePrzewUzyt"));
    m_eStawkaPrzew->setToolTip(QStringLiteral("Stawka użytkownika dla przewoźnego sprzedażnego na tonę"));
    m_eStawkaNalez = Kontrolka<DbNumberEdit>("eStawkaNalez", QStringLiteral("StawkaNaToneNalezUzyt"));
    m_eStawkaNalez->setToolTip(QStringLiteral("Stawka użytkownika dla należności sprzedażnej na tonę"));
    auto *stawki = new QGridLayout;
    stawki->addWidget(new QLabel(QStringLiteral("Przewoźne - stawka/t:")), 0, 0);
    stawki->addWidget(m_eStawkaPrzew, 0, 1);
    stawki->addWidget(new QLabel(QStringLiteral("Należność - stawka/t:")), 1, 0);
    stawki->addWidget(m_eStawkaNalez, 1, 1);
    stawki->setColumnStretch(1, 1);
    auto *uklad = new QVBoxLayout(grupa);
    uklad->addWidget(m_sWagonZnizki);
    uklad->addLayout(stawki);
    return grupa;
}

// Creates a named action that runs AWykonaj, takes the caption and shortcut given, and is added to
// the window.
TCustomAction *TfObliczenia::AkcjaDodaj(const char *ANazwa, const QString &ATekst, const QKeySequence &ASkrot,
                                        const std::function<void()> &AWykonaj)
{
    auto *akcja = new TPmAction(this);
    akcja->setObjectName(QLatin1String(ANazwa));
    akcja->SetCaption(ATekst);
    akcja->SetShortCut(ASkrot);
    // Joining m_akcje lets Akcja find the action by name and lets Aktywacja suspend its shortcuts.
    akcja->SetActionList(m_akcje);
    akcja->OnExecute = [AWykonaj](TCustomAction *) { AWykonaj(); };
    // The window's keys serve its own controls: not a choice window it opens,
    // whose Enter chooses.
    akcja->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the window makes its shortcut live within the window and its children.
    addAction(akcja);
    return akcja;
}

void TfObliczenia::AkcjeUtworz()
{
    // Return moves to the next control, with Enter as a second key; ASelectPrev has no key.
    AkcjaDodaj("ASelectNext", QString(), QKeySequence(Qt::Key_Return), [this] { KontrolkaNastepna(true); })
        ->SetHint(QStringLiteral("Wykonanie przejścia do kolejnej kontrolki"));
    Akcja(QStringLiteral("ASelectNext"))->SetSecondaryShortCuts({QKeySequence(Qt::Key_Enter)});
    AkcjaDodaj("ASelectPrev", QString(), QKeySequence(), [this] { KontrolkaNastepna(false); })
        ->SetHint(QStringLiteral("Wykonanie przejścia do poprzedniej kontrolki"));
    AkcjaDodaj("aDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ADrukujExecute(); });
    // Auto-checking pair; TaryfaRodzajZaznacz sets both check marks to match the manager's tariff
    // kind.
    TCustomAction *cargo = AkcjaDodaj("ATaryfaCargo", QStringLiteral("Taryfa CARGO"), QKeySequence(),
                                      [this] { ATaryfaRodzajExecute(rtCargo); });
    TCustomAction *lhs = AkcjaDodaj("ATaryfaLHS", QStringLiteral("Taryfa LHS"), QKeySequence(),
                                    [this] { ATaryfaRodzajExecute(rtLHS); });
    cargo->SetAutoCheck(true);
    lhs->SetAutoCheck(true);
    AkcjaDodaj("aTaryfaWybor", QStringLiteral("Wybór taryfy..."), QKeySequence(Qt::CTRL | Qt::Key_T),
               [this] { ATaryfaWyborExecute(); });
    AkcjaDodaj("aUmowaWybor", QStringLiteral("Wybór umowy..."), QKeySequence(Qt::CTRL | Qt::Key_U),
               [this] { AUmowaWyborExecute(); });
    AkcjaDodaj("ATaryfaTresc", QStringLiteral("Taryfa..."), QKeySequence(), [this] { ATaryfaTrescExecute(); });
    // Enabled only in administrator mode, both now and at each action update through OnUpdate.
    AkcjaDodaj("aTaryfaEdycja", QStringLiteral("Taryfa - edycja"), QKeySequence(), [this] { ATaryfaEdycjaExecute(); })
        ->SetEnabled(DMMain && DMMain->TrybAdministratora());
    Akcja(QStringLiteral("aTaryfaEdycja"))->OnUpdate = [](TCustomAction *ASender) {
        ASender->SetEnabled(DMMain && DMMain->TrybAdministratora());
    };
    const QList<QKeySequence> wyborKlawisze = {QKeySequence(Qt::Key_Down), QKeySequence(Qt::ALT | Qt::Key_Down)};
    AkcjaDodaj("AStacjaWybierz", QStringLiteral("Wybierz"), QKeySequence(), [this] { AStacjaWybierzExecute(); })
        ->SetSecondaryShortCuts(wyborKlawisze);
    AkcjaDodaj("aStacjaUsun", QString(), QKeySequence(), [this] { AStacjaUsunExecute(); });
    AkcjaDodaj("aTowarWybierz", QString(), QKeySequence(), [this] { ATowarWybierzExecute(); })
        ->SetSecondaryShortCuts(wyborKlawisze);
    AkcjaDodaj("aTowarRIDWybierz", QString(), QKeySequence(), [this] { ATowarRIDWybierzExecute(); })
        ->SetSecondaryShortCuts(wyborKlawisze);
    // The choices answer their keys only in their own edits.
    for (const char *nazwa : {"AStacjaWybierz", "aTowarWybierz", "aTowarRIDWybierz"})
        Akcja(QLatin1String(nazwa))->setShortcutContext(Qt::WidgetShortcut);
    // Both station-number edits carry the choice action; FokusZmiana enables it only while one of
    // them has the focus.
    for (DbEdit *stacja : {m_eStacja1Numer, m_eStacja2Numer})
        stacja->addAction(Akcja(QStringLiteral("AStacjaWybierz")));
    m_neTowarNr->addAction(Akcja(QStringLiteral("aTowarWybierz")));
    m_eTowarKlasaRID->addAction(Akcja(QStringLiteral("aTowarRIDWybierz")));
    m_neTowarNr->FindButton(bkSelect)->SetAction(Akcja(QStringLiteral("aTowarWybierz")));
    m_eTowarKlasaRID->FindButton(bkSelect)->SetAction(Akcja(QStringLiteral("aTowarRIDWybierz")));

    // The swap moves whole stations: its numbers are no numbers typed, whose
    // stations would be looked up again over the names being swapped.
    TCustomAction *zamien = AkcjaDodaj("aStacjeZamien", QStringLiteral("&Odwróć"), QKeySequence(), [this] {
        // With the flag set, EdycjaZmiana does not look up the swapped numbers. The rollback
        // restores it even when the swap raises.
        const QScopedValueRollback ustawiana(m_stacjaUstawiana, true);
        RunGuarded(this, [this] { m_relacjaOdwroc->Execute(); });
    });
    zamien->SetHint(QStringLiteral("Odwrócenie kolejności stacji w relacji"));
    // Enabled only once the reversal process exists and reports itself available.
    zamien->OnUpdate = [this](TCustomAction *ASender) { ASender->SetEnabled(m_relacjaOdwroc && m_relacjaOdwroc->Available()); };
    findChild<QPushButton *>(QStringLiteral("btnStacjeZamien"))->connect(
        findChild<QPushButton *>(QStringLiteral("btnStacjeZamien")), &QPushButton::clicked, zamien, [zamien] {
            zamien->Execute();
        });

    // Jump actions: name, caption, key, and a getter for the target. The target is read when the
    // action runs, because m_wagony and m_wyniki do not exist yet when this runs.
    struct Skok
    {
        const char *Nazwa;
        const char *Tekst;
        QKeySequence Skrot;
        std::function<QWidget *()> Cel;
    };
    const Skok skoki[] = {
        {"AZaznaczDate", "", QKeySequence(Qt::Key_F2), [this] { return m_gbData; }},
        {"AZaznaczStacje", "Idź do grupy: Stacje", QKeySequence(Qt::Key_F3), [this] { return m_gbRelacja; }},
        {"aZaznaczTowar", "", QKeySequence(Qt::Key_F4), [this] { return m_gbTowar; }},
        {"AZaznaczDaneWagonu", "Idź do grupy: Dane wagonu/przesyłki", QKeySequence(Qt::Key_F5),
         [this] { return m_gbWagon; }},
        {"aZaznaczPozycjeObliczen", "", QKeySequence(Qt::CTRL | Qt::Key_F5),
         [this] { return static_cast<QWidget *>(m_wagony); }},
        {"AZaznaczTabeleOplat", "Idź do grupy: Tabele opłat i stawki", QKeySequence(Qt::Key_F6),
         [this] { return m_gbTabele; }},
        {"AZaznaczPodwyzki", "Idź do grupy: Podwyższenie/obniżenie", QKeySequence(Qt::Key_F7),
         [this] { return m_gbPodwyzki; }},
        {"AZaznaczWyniki", "Idź do grupy: Wyniki obliczeń", QKeySequence(Qt::Key_F8),
         [this] { return static_cast<QWidget *>(m_wyniki->FrWynikiPozycji()->SG()); }},
        {"aZaznaczWynikiRodzaj", "", QKeySequence(Qt::CTRL | Qt::Key_F8),
         [this] { return static_cast<QWidget *>(m_wyniki->FrWynikiPozycji()->CBWynikiRodzaje()); }},
        {"AZaznaczWynikiSumy", "", QKeySequence(Qt::Key_F9),
         [this] { return static_cast<QWidget *>(m_wyniki->FrWynikiSuma()->SG()); }},
    };
    // The getter is copied into the lambda, because the array is local.
    for (const Skok &skok : skoki) {
        const std::function<QWidget *()> cel = skok.Cel;
        AkcjaDodaj(skok.Nazwa, QString::fromUtf8(skok.Tekst), skok.Skrot, [this, cel] { GrupaZaznacz(cel()); });
    }
}

// The menu lists are names of actions; "-" adds a separator. The context menu gains the
// results-kind action later, in DaneUtworz.
void TfObliczenia::MenuUtworz()
{
    m_mOperacje = new QMenu(QStringLiteral("&Operacje"), this);
    m_mOperacje->setObjectName(QStringLiteral("mOperacje"));
    const auto dodaj = [this](QMenu *AMenu, const QStringList &ANazwy) {
        for (const QString &nazwa : ANazwy) {
            if (nazwa == u"-")
                AMenu->addSeparator();
            else
                AMenu->addAction(Akcja(nazwa));
        }
    };
    dodaj(m_mOperacje, {QStringLiteral("ATaryfaCargo"), QStringLiteral("ATaryfaLHS"), QStringLiteral("-"),
                        QStringLiteral("aTaryfaWybor"), QStringLiteral("aUmowaWybor"), QStringLiteral("-"),
                        QStringLiteral("aDrukuj"), QStringLiteral("-"), QStringLiteral("ATaryfaTresc"),
                        QStringLiteral("aTaryfaEdycja")});
    // Shown at the cursor on a right-click anywhere in the window.
    m_pmOperacje = new QMenu(this);
    m_pmOperacje->setObjectName(QStringLiteral("pmOperacje"));
    dodaj(m_pmOperacje, {QStringLiteral("AZaznaczStacje"), QStringLiteral("AZaznaczTabeleOplat"),
                         QStringLiteral("AZaznaczDaneWagonu"), QStringLiteral("AZaznaczPodwyzki"),
                         QStringLiteral("AZaznaczWyniki")});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APunkt) { m_pmOperacje->popup(mapToGlobal(APunkt)); });
}

// ---------------------------------------------------------------- creation

void TfObliczenia::ManagerUtworz()
{
    // The date edit starts at the manager's working date, which may differ from today.
    m_managerTaryf = std::make_unique<TManagerTaryf>();
    // Signals are blocked, so setting the date does not run DataWpisana or the stale-results
    // handler.
    const QSignalBlocker bezZmian(m_deData);
    const TDate dzis = DzienT(QDate::currentDate());
    m_deData->setDate(DzienQ(dzis));
    // When the manager settles on another date than today, the edit shows that date and
    // m_taryfaBrakDlaDaty makes showEvent queue KomunikatDataZmieniona.
    m_managerTaryf->SetDataBiezaca(dzis, true);
    if (m_managerTaryf->DataBiezaca() != dzis) {
        m_deData->setDate(DzienQ(m_managerTaryf->DataBiezaca()));
        m_taryfaBrakDlaDaty = true;
    }
    const IntfPtr<IPmObserverManager> obserwatorzy = DefaultObserverManager();
    // Takes the sales-result precision from DMMain and links the window to it, so its
    // ParametryZmienione notification reaches ObserverNotification.
    if (DMMain) {
        m_managerTaryf->SetWynikiSprzedazDokl(DMMain->WynikiSprzedazDokl());
        if (obserwatorzy)
            obserwatorzy->ObserverLinkRegister(DMMain, this);
    }
}

void TfObliczenia::DaneUtworz()
{
    m_wagony = new TFrWagonyGrid(m_pGrid);
    m_wagony->setObjectName(QStringLiteral("FrWagony"));
    m_pGrid->layout()->addWidget(m_wagony);
    // The default carrier is read through the lambda at each call, 0 without DMMain.
    m_dmWagony = new TDMWagonyDane(this, m_managerTaryf.get(), [] { return DMMain ? DMMain->PrzewoznikDomyslnyId() : 0; });
    if (const IntfPtr<IFRQ_DaneSzablonyObsluga> szablony = m_dmWagony->SzablonyObsluga(); szablony && dmUmowy)
        szablony->SetZrodlo(dmUmowy->adqSzablony());
    if (DMMain)
        m_dmWagony->SetWersjaProgramu(DMMain->WersjaProgramu());
    // The data module serves the manager as its remarks and its tariff handler; the destructor
    // clears both links before deleting it.
    m_managerTaryf->SetTaryfaUwagi(m_dmWagony->ObliczeniaUwagi());
    m_managerTaryf->SetTaryfaObsluga(IntfPtr<IFRQ_TaryfaObsluga>(m_dmWagony));
    // Links the manager and the data module to this window, so their notifications reach
    // ObserverNotification.
    if (const IntfPtr<IPmObserverManager> obserwatorzy = DefaultObserverManager()) {
        obserwatorzy->ObserverLinkRegister(m_managerTaryf.get(), this);
        obserwatorzy->ObserverLinkRegister(m_dmWagony, this);
    }

    m_parser = new TParserTaryfowy(this);
    m_wagony->SetDMWagony(m_dmWagony);
    // Works on the same data source; aStacjeZamien runs it.
    m_relacjaOdwroc = new TFRQRelacjaOdwrocProcess(m_dsObliczenia, this);

    m_wyniki = new TfObliczeniaWyniki(m_pWynikiPlansza);
    m_pWynikiPlansza->layout()->addWidget(m_wyniki);
    m_wyniki->SetDMWagony(m_dmWagony);
    // Added here because the results frame that owns the action exists only from this point.
    m_pmOperacje->addAction(m_wyniki->FrWynikiPozycji()->ARodzajWynikowChange());

    // Every change of the edit record runs EdycjaZmiana; a null field stands for the whole record,
    // as EdycjaZmiana treats it.
    m_dsObliczenia->OnDataChange = [this](DataSource &, Field *AField) { EdycjaZmiana(AField); };
    m_dsObliczenia->SetDataSet(m_dmWagony->admDaneEdycja());
    m_dsWagonyRodzaje = new DataSource(this);
    m_dsWagonyRodzaje->SetDataSet(m_dmWagony->admWagonyRodzaje());
    m_lcbWagony->SetListSource(m_dsWagonyRodzaje);
}

void TfObliczenia::UmowyPodlacz()
{
    // Without a contracts module, m_dmUmowyObliczenia stays null and the manager gets no
    // contracts.
    if (!dmUmowy)
        return;
    m_dmUmowyObliczenia = new TdmUmowyObliczenia(this);
    m_dmUmowyObliczenia->setObjectName(QStringLiteral("dmUmowyObliczenia"));
    // The database is assigned only to a connected session.
    if (dmUmowy->adcSesja()->Connected())
        m_dmUmowyObliczenia->PrzypiszBazeDanych(dmUmowy->adcSesja());
    m_dmUmowyObliczenia->ZmianyObslugaUstaw(dmUmowy);
    m_dsPrzewoznicy = new DataSource(this);
    m_dsPrzewoznicy->SetDataSet(dmUmowy->adqPrzewoznicy());
    m_lcbPrzewoznik->SetListSource(m_dsPrzewoznicy);
    // A carrier key that is null is passed as 0.
    if (dmUmowy->adcSesja()->Connected())
        m_dmUmowyObliczenia->SetPrzewoznikId(m_lcbPrzewoznik->KeyValue().IsNull() ? 0 : m_lcbPrzewoznik->KeyValue().ToInt());
    m_managerTaryf->SetUmowy(IntfPtr<IFRQ_UmowyObliczenia>(m_dmUmowyObliczenia));
}

void TfObliczenia::KoloryUstaw()
{
    // Without DMMain all controls keep the style's colours.
    if (!DMMain)
        return;
    m_wagony->SetColorGridSumaTlo(DMMain->ColorGridSumaTlo());
    // Indices follow the order of the formula table: 0 tariff discount, 2 acquisition discount, 3
    // sales discount. The sales colour also marks the two user rates per ton.
    TloUstaw(m_formuly[0].Edycja, DMMain->ColorZnizkaTaryfowaTlo());
    TloUstaw(m_formuly[2].Edycja, DMMain->ColorZnizkaAkwizycyjnaTlo());
    for (QWidget *sprzedazna : {static_cast<QWidget *>(m_formuly[3].Edycja), static_cast<QWidget *>(m_eStawkaPrzew),
                                static_cast<QWidget *>(m_eStawkaNalez)})
        TloUstaw(sprzedazna, DMMain->ColorZnizkaSprzedaznaTlo());
    m_rodzajeDelegat->SetKolory(DMMain->ColorPrzewozTranzytFont(), DMMain->ColorPrzewozResztaFont(),
                                DMMain->ColorPrzewozLinia());
}

void TfObliczenia::CzcionkiUstaw()
{
    // Fixes the tab order: swap button, then the fixed-route check box, then the kilometres.
    QWidget::setTabOrder(findChild<QPushButton *>(QStringLiteral("btnStacjeZamien")), m_cbDrogaUstalona);
    QWidget::setTabOrder(m_cbDrogaUstalona, m_neDrogaKm);
    // Totals, results and station names are shown bold.
    QList<QWidget *> pogrubione = {m_neRazemMasa, m_neDrogaKm, m_neStawkaVAT, m_neKursWaluty,
                                   m_deData,      m_eStacja1Nazwa, m_eStacja2Nazwa};
    for (const TFormulaEdycja &formula : std::as_const(m_formuly))
        pogrubione.append(formula.Razem);
    for (QWidget *kontrolka : pogrubione)
        PogrubCzcionke(kontrolka);
}

void TfObliczenia::WOTOtworz(bool AOdczytajPonownie)
{
    // Without the station module the window runs without a station list.
    if (!DMWOT)
        return;
    try {
        // Connects once, with the server and file from DMMain when present.
        if (!DMWOT->adcSesja()->Connected()) {
            if (DMMain) {
                DMWOT->SetDBSerwer(DMMain->DBSerwer());
                DMWOT->SetDBNazwaPliku(DMMain->DBNazwaPlikuWot());
            }
            DMWOT->PrepareDatabase();
            DMWOT->ConnectWithDatabase();
        }
        // Reads the list again only when forced, or when its date, compared by day, differs from
        // the manager's working date.
        if (AOdczytajPonownie || DMWOT->CurrentDate().DateOf() != TDateTime(m_managerTaryf->DataBiezaca()).DateOf())
            DMWOT->ReadWOTData(m_managerTaryf->DataBiezaca());
        // A successful open clears the data module's stored list error.
        m_dmWagony->SetSiecBlad(QString());
    } catch (const std::exception &e) {
        const QString blad = ExceptionMessage(e);
        // Told once: a read repeated for the same working date (a change of
        // edition rereads the list) finds what the user knows already.
        const bool powtorzony = blad == m_dmWagony->SiecBlad();
        m_dmWagony->SetSiecBlad(blad);
        // A client that started the program hidden, or waits for its call,
        // cannot answer a message box; the program goes on without the list.
        if (powtorzony || (ComServer().StartMode() == smAutomation && !isVisible()) || TExceptionCapture::Open())
            return;
        // A running copy is named only where what another holds is the cause.
        const auto *bladBazy = dynamic_cast<const Fb::EFbError *>(&e);
        const QString podpowiedz =
            bladBazy && bladBazy->HeldElsewhere() ? CalculationTexts::SProgramUruchomiony : QString();
        MessageDlg(CalculationTexts::SBladListyStacji.arg(blad, podpowiedz), mtError, QMessageBox::Ok, this);
    }
}

// ---------------------------------------------------------------- edition lists

void TfObliczenia::RodzajeObliczenWypelnij()
{
    // Signals are blocked, so filling the box does not write the Obliczenia field.
    const QSignalBlocker bezZmian(m_cbObliczenia);
    m_cbObliczenia->clear();
    if (TCalcul *taryfa = m_managerTaryf->Taryfa()) {
        TStringList lista;
        taryfa->ListaRodzajowObliczen(&lista);
        m_cbObliczenia->addItems(lista.ToStringList());
        // Frees the objects attached to the temporary list's items.
        StringsFreeObjects(&lista);
    }
    // The first kind, or none when the tariff offers no list or no tariff is loaded.
    m_cbObliczenia->setCurrentIndex(m_cbObliczenia->count() > 0 ? 0 : -1);
}

void TfObliczenia::RodzajePrzewozuZwolnij()
{
    // The list's items carry TRodzajPrzewozuInfo objects, so they are freed before the list is
    // cleared.
    StringsFreeObjects(&m_rodzajePrzewozu);
    m_rodzajePrzewozu.Clear();
}

void TfObliczenia::RodzajePrzewozuWypelnij(bool AKategoriaWybrana)
{
    // Refills the kinds of carriage for the current tariff and calculation kind, then shows the
    // position's kind.
    TCalcul *taryfa = m_managerTaryf->Taryfa();
    {
        const QSignalBlocker bezZmian(m_cbRodzajPrzewozu);
        m_cbRodzajPrzewozu->clear();
        if (taryfa) {
            // Index 0 lists all kinds; index n above 0 selects the bit 1 << n, e.g. index 2 gives
            // category value 4.
            const TRodzajePrzewozu kategoria = m_cbObliczenia->currentIndex() > 0
                                                   ? TRodzajePrzewozu(1 << m_cbObliczenia->currentIndex())
                                                   : rpAll;
            taryfa->ListaRodzajowPrzewozu(&m_rodzajePrzewozu, kategoria);
        } else {
            RodzajePrzewozuZwolnij();
        }
        // Measured before any item is added, so the delegate's widths and size hint fit the new
        // list.
        m_rodzajeDelegat->SzerokosciZmierz(m_rodzajePrzewozu.ToStringList(), m_cbRodzajPrzewozu->font());
        for (int i = 0; i < m_rodzajePrzewozu.Count(); ++i) {
            const auto *info = static_cast<const TRodzajPrzewozuInfo *>(m_rodzajePrzewozu.Objects(i));
            m_cbRodzajPrzewozu->addItem(m_rodzajePrzewozu.Strings(i));
            // Items without an info object get id -1 and count as not transit.
            m_cbRodzajPrzewozu->setItemData(i, info ? info->Id : -1, TRodzajePrzewozuDelegat::RolaId);
            m_cbRodzajPrzewozu->setItemData(i, info && info->Tranzyt, TRodzajePrzewozuDelegat::RolaTranzyt);
        }
    }
    RodzajPrzewozuPokaz();
    // A kind the list lacks (one of another edition or of the other tariff)
    // stays the position's until the user chooses another, as it does in
    // every other position; the calculation says why it charges nothing.
    if (AKategoriaWybrana && m_cbRodzajPrzewozu->currentIndex() < 0 && m_cbRodzajPrzewozu->count() > 0) {
        m_cbRodzajPrzewozu->setCurrentIndex(0);
        RodzajPrzewozuWybrany(0);
    }
}

void TfObliczenia::RodzajPrzewozuPokaz()
{
    // Shows the edit record's kind in the box without writing back.
    MemTable *edycja = m_dmWagony->admDaneEdycja();
    const Field *rodzaj = edycja->FieldByName(SRodzajPrzewozu);
    const bool rozne = m_dmWagony->EdycjaPoleRozne(SRodzajPrzewozu);
    TCalcul *taryfa = m_managerTaryf->Taryfa();
    const QSignalBlocker bezZmian(m_cbRodzajPrzewozu);
    // A kind the edition withdrew shows as the one the calculation puts in its place.
    m_cbRodzajPrzewozu->setCurrentIndex(
        rozne || rodzaj->IsNull() || !taryfa
            ? -1
            : m_cbRodzajPrzewozu->findData(taryfa->RodzajPrzewozuZastepczy(rodzaj->AsInteger()),
                                           TRodzajePrzewozuDelegat::RolaId));
    // A kind the list lacks shows by the symbol the position was given it with.
    const bool wybrany = rozne || m_cbRodzajPrzewozu->currentIndex() >= 0;
    // With differing values the placeholder stays empty, so the box is blank. A kind missing from
    // the list shows its stored symbol, drawn by the combo's paintEvent.
    m_cbRodzajPrzewozu->setPlaceholderText(
        wybrany ? QString() : edycja->FieldByName(QStringLiteral("RodzajPrzewozuSymbol"))->AsString());
}

void TfObliczenia::KodyUTIWypelnij()
{
    // The chosen code is kept by text and selected again after the refill when still present;
    // otherwise the first item, or none in an empty box.
    const QString zachowany = m_cbKodUTI->currentText();
    const QSignalBlocker bezZmian(m_cbKodUTI);
    m_cbKodUTI->clear();
    if (TCalcul *taryfa = m_managerTaryf->Taryfa()) {
        TStringList kody;
        taryfa->ListaKodowUTI(&kody);
        m_cbKodUTI->addItems(kody.ToStringList());
    }
    // When no UTI code is required, the CalculationTexts::SBrakKoduUTI item is offered first, and
    // choosing it stores null.
    if (m_wagony && m_dmWagony && !m_wagony->WagonyPrzesUTIWymagana())
        m_cbKodUTI->insertItem(0, CalculationTexts::SBrakKoduUTI);
    const int indeks = m_cbKodUTI->findText(zachowany);
    m_cbKodUTI->setCurrentIndex(indeks >= 0 ? indeks : (m_cbKodUTI->count() > 0 ? 0 : -1));
}

void TfObliczenia::PoleUstaw(const QString &APole, const Variant &AWartosc)
{
    // Moves the record from browse into edit, keeps an edit or insert already open, and never
    // posts; callers post.
    MemTable *edycja = m_dmWagony->admDaneEdycja();
    if (edycja->State() == dsBrowse)
        edycja->Edit();
    edycja->FieldByName(APole)->SetValue(AWartosc);
}

void TfObliczenia::RodzajPrzewozuWybrany(int AIndeks)
{
    // Writes the chosen kind's id, or null for no index or no id, and posts at once.
    const QVariant id = m_cbRodzajPrzewozu->itemData(AIndeks, TRodzajePrzewozuDelegat::RolaId);
    {
        const QSignalBlocker bezZmian(m_dsObliczenia);
        // The data source is disabled and its signals blocked while the field is written and
        // posted, so EdycjaZmiana does not reselect the box midway. ScopeCleanup enables it again
        // even when the post raises.
        m_dsObliczenia->SetEnabled(false);
        const auto wlacz = ScopeCleanup([this] { m_dsObliczenia->SetEnabled(true); });
        PoleUstaw(SRodzajPrzewozu, AIndeks >= 0 && id.isValid() ? Variant(id.toInt()) : Variant::Null());
        m_dmWagony->admDaneEdycja()->Post();
    }
    // Refills the UTI codes, then runs EdycjaZmiana once for the whole record.
    KodyUTIWypelnij();
    EdycjaZmiana(nullptr);
}

void TfObliczenia::RodzajObliczenWybrany(int AIndeks)
{
    // Stores the index itself, then refills the kinds with the category chosen, so a kind missing
    // from the new list is replaced by the first one.
    PoleUstaw(SObliczenia, AIndeks);
    m_dmWagony->admDaneEdycja()->Post();
    RodzajePrzewozuWypelnij(true);
}

void TfObliczenia::KodUTIWybrany(int AIndeks)
{
    // Reads the item's text, not the current text, since activated passes the index chosen.
    const QString kod = m_cbKodUTI->itemText(AIndeks);
    PoleUstaw(QStringLiteral("KodUTI"), kod == CalculationTexts::SBrakKoduUTI ? Variant::Null() : Variant(kod));
    m_dmWagony->admDaneEdycja()->Post();
}

void TfObliczenia::TaryfaZmieniona(bool AOdczytajWOT)
{
    // A change of tariff date rereads the station list for it.
    if (AOdczytajWOT)
        WOTOtworz(true);
    m_dmWagony->WagonyRodzajeOdczytaj();
    RodzajeObliczenWypelnij();
    RodzajePrzewozuWypelnij();
    KodyUTIWypelnij();
    // After a tariff change the first code is chosen rather than the one kept by KodyUTIWypelnij.
    m_cbKodUTI->setCurrentIndex(m_cbKodUTI->count() > 0 ? 0 : -1);
    m_dmWagony->DaneObliczajWszystkie(true);
    TaryfaRodzajZaznacz();
}

void TfObliczenia::TaryfaRodzajZaznacz()
{
    // The two check marks follow the manager's tariff kind, whatever set it.
    Akcja(QStringLiteral("ATaryfaCargo"))->SetChecked(m_managerTaryf->RodzajTaryfy() == rtCargo);
    Akcja(QStringLiteral("ATaryfaLHS"))->SetChecked(m_managerTaryf->RodzajTaryfy() == rtLHS);
}

// ---------------------------------------------------------------- edit record

void TfObliczenia::EdycjaZmiana(Field *AField)
{
    // Returns without an active record, and when re-entered while the lists are being synced.
    MemTable *edycja = m_dmWagony ? m_dmWagony->admDaneEdycja() : nullptr;
    if (!edycja || !edycja->Active() || m_listyWypelniane)
        return;
    const QString pole = AField ? AField->FieldName() : QString();
    if (AField) {
        if (QWidget *fokus = QApplication::focusWidget(); fokus && m_sbDane->isAncestorOf(fokus))
            m_wyniki->SetAktualne(false);
        // Only a number typed by the user is looked up. Numbers written by StacjaNumerWpisany, the
        // station choice or the swap come with m_stacjaUstawiana set.
        if (!m_stacjaUstawiana && (pole == SStacjaNadaniaNr || pole == SStacjaPrzeznaczNr))
            StacjaNumerWpisany(pole == SStacjaNadaniaNr);
    }
    // The re-entry guard is set after the station lookup, so the nested call made by the lookup's
    // field writes still runs in full.
    m_listyWypelniane = true;
    const auto koniec = qScopeGuard([this] { m_listyWypelniane = false; });
    if (!AField || pole == SRodzajPrzewozu)
        RodzajPrzewozuPokaz();
    if (!AField || pole == SObliczenia) {
        const Field *obliczenia = edycja->FieldByName(SObliczenia);
        // A null index counts as 0. The box changes only when it differs and lies within range,
        // then the kinds are refilled for it.
        const int indeks = obliczenia->IsNull() ? 0 : obliczenia->AsInteger();
        if (indeks != m_cbObliczenia->currentIndex() && indeks < m_cbObliczenia->count()) {
            const QSignalBlocker bezZmian(m_cbObliczenia);
            m_cbObliczenia->setCurrentIndex(indeks);
            RodzajePrzewozuWypelnij();
        }
    }
    // Kilometres can be typed and focused only with a fixed route.
    const bool drogaUstalona = edycja->FieldByName(QStringLiteral("DrogaUstalona"))->AsInteger() > 0;
    m_neDrogaKm->SetReadOnly(!drogaUstalona);
    m_neDrogaKm->setFocusPolicy(drogaUstalona ? Qt::StrongFocus : Qt::NoFocus);
    // Station colours are updated only once the record is posted.
    if (edycja->State() == dsBrowse)
        StacjeKolorUstaw();
    // The UTI inputs, the whole-train check box and the counting-by-wagons check box follow the
    // record's availability flags.
    const bool uti = edycja->FieldByName(QStringLiteral("UTIDostepna"))->AsInteger() > 0;
    for (QWidget *kontrolka : {static_cast<QWidget *>(m_neBruttoUTI), static_cast<QWidget *>(m_neIloscUTI),
                               static_cast<QWidget *>(m_cbKodUTI)})
        kontrolka->setEnabled(uti);
    m_cbPrzesylkaCalopoc->setEnabled(edycja->FieldByName(QStringLiteral("PrzesylkaCalopocDostepna"))->AsInteger() > 0);
    m_cbCalopocLiczonaWagonami->setEnabled(
        edycja->FieldByName(QStringLiteral("PrzesylkaCalopocWagonamiDostepna"))->AsInteger() > 0);
    if (!AField || pole == u"KodUTI") {
        const Field *kod = edycja->FieldByName(QStringLiteral("KodUTI"));
        // A null code selects the SBrakKoduUTI item; a code the box lacks leaves the selection as
        // it is.
        const int indeks = m_cbKodUTI->findText(kod->IsNull() ? CalculationTexts::SBrakKoduUTI : kod->AsString());
        if (indeks >= 0) {
            const QSignalBlocker bezZmian(m_cbKodUTI);
            m_cbKodUTI->setCurrentIndex(indeks);
        }
    }
    // Bases or formulas may have changed, so every preview is recomputed.
    PodgladyOdswiez();
}

void TfObliczenia::StacjeKolorUstaw()
{
    // For each side: red when the station type is null (no station found), the disabled text
    // colour when its status is 0 or less, otherwise the normal text colour.
    MemTable *edycja = m_dmWagony->admDaneEdycja();
    for (const bool nadania : {true, false}) {
        const TPolaStacji pola = PolaStacji(nadania);
        QColor kolor = palette().color(QPalette::WindowText);
        if (edycja->FieldByName(pola.Typ)->IsNull())
            kolor = Qt::red;
        else if (edycja->FieldByName(pola.Status)->AsInteger() <= 0)
            kolor = palette().color(QPalette::Disabled, QPalette::Text);
        CzcionkaKolorUstaw(nadania ? m_eStacja1Numer : m_eStacja2Numer, kolor);
        CzcionkaKolorUstaw(nadania ? m_eStacja1Nazwa : m_eStacja2Nazwa, kolor);
    }
}

void TfObliczenia::PodgladyOdswiez()
{
    // Runs for each formula row, in table order.
    for (const TFormulaEdycja &formula : std::as_const(m_formuly))
        PodgladOdswiez(formula);
}

void TfObliczenia::PodgladOdswiez(const TFormulaEdycja &AFormula)
{
    // The base comes from the field the "Dla:" edit is bound to, zero currency when unbound.
    const Field *baza = AFormula.Dla->GetField();
    const TFormulaPodglad podglad =
        FormulaPodglad(*m_parser, AFormula.Edycja->text(), baza ? baza->AsCurrency() : Currency());
    QLabel *razem = AFormula.Razem;
    razem->setToolTip(podglad.Podpowiedz);
    // Errors align left and numbers right.
    razem->setAlignment((podglad.Blad ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    CzcionkaKolorUstaw(razem, podglad.Blad && DMMain ? DMMain->ColorParserErrFont()
                                                     : palette().color(QPalette::WindowText));
    // The text is elided to the label's width less 4 pixels. The full text is kept in the "Wynik"
    // property.
    razem->setText(razem->fontMetrics().elidedText(podglad.Tekst, Qt::ElideRight, std::max(0, razem->width() - 4)));
    razem->setProperty("Wynik", podglad.Tekst);
}

// A station number typed by the user: the station of the number on the
// working date, or no station (shown red) when the list has none.
void TfObliczenia::StacjaNumerWpisany(bool ANadania)
{
    const TPolaStacji pola = PolaStacji(ANadania);
    MemTable *edycja = m_dmWagony->admDaneEdycja();
    bool liczba = false;
    // Non-numeric text after trimming, or no station module, means no station.
    const int numer = edycja->FieldByName(pola.Nr)->AsString().trimmed().toInt(&liczba);
    const TWOTStationData *stacja = liczba && DMWOT ? StacjaNumeru(DMWOT->Stations(), numer) : nullptr;
    // Set for the field writes below, so their change notifications do not start a new lookup.
    m_stacjaUstawiana = true;
    const auto koniec = qScopeGuard([this] { m_stacjaUstawiana = false; });
    // A found station's own number string replaces what was typed. Without a station the typed
    // text stays while id, name, status and type become null.
    if (stacja)
        edycja->FieldByName(pola.Nr)->SetValue(stacja->NumerAsString());
    edycja->FieldByName(pola.Id)->SetValue(stacja ? Variant(stacja->Id()) : Variant::Null());
    edycja->FieldByName(pola.Nazwa)->SetValue(stacja ? Variant(stacja->Nazwa()) : Variant::Null());
    // Status 1 when the station has any activities, 0 otherwise; StacjeKolorUstaw greys out 0.
    edycja->FieldByName(pola.Status)->SetValue(stacja ? Variant(stacja->Czynnosci().Count() > 0 ? 1 : 0) : Variant::Null());
    edycja->FieldByName(pola.Typ)->SetValue(stacja ? Variant(int(stacja->Typ())) : Variant::Null());
}

void TfObliczenia::EdycjaZatwierdz()
{
    // Posts only an open edit or insert; a browsing record is left alone.
    MemTable *edycja = m_dmWagony->admDaneEdycja();
    if (edycja->State() == dsEdit || edycja->State() == dsInsert)
        edycja->Post();
}

void TfObliczenia::EdycjaCofnieta(const DbFieldControl &AKontrolka)
{
    // Escape reverts only an edit opened without any change, i.e. neither the record nor the
    // control holds a modification.
    MemTable *edycja = m_dmWagony->admDaneEdycja();
    if (edycja->State() != dsEdit || edycja->Modified() || AKontrolka.Link().Modified())
        return;
    edycja->Cancel();
    if (!m_wyniki->Aktualne())
        WynikiOdswiez();
}

void TfObliczenia::FokusZmiana(QWidget *AStary, QWidget *ANowy)
{
    // Each choice action is enabled only while its own edit has the focus.
    const bool stacja = ANowy == m_eStacja1Numer || ANowy == m_eStacja2Numer;
    Akcja(QStringLiteral("AStacjaWybierz"))->SetEnabled(stacja);
    Akcja(QStringLiteral("aTowarWybierz"))->SetEnabled(ANowy == m_neTowarNr);
    Akcja(QStringLiteral("aTowarRIDWybierz"))->SetEnabled(ANowy == m_eTowarKlasaRID);
    // Between the window's own controls only (not into a message box), and
    // not while a control holds a value its field refused: that control
    // takes the focus back until the user corrects it.
    if (AStary && ANowy && isAncestorOf(AStary) && isAncestorOf(ANowy) && !WpisOdrzucony())
        RunGuarded(this, [this] { EdycjaZatwierdz(); });
}

bool TfObliczenia::WpisOdrzucony() const
{
    // Any control other than the focused one still holding an unwritten value counts as a refused
    // input.
    for (const QWidget *kontrolka : findChildren<QWidget *>())
        if (const auto *pole = dynamic_cast<const DbFieldControl *>(kontrolka); pole && pole->Link().Modified()
            && kontrolka != QApplication::focusWidget())
            return true;
    return false;
}

bool TfObliczenia::FormulaKlawisz(QObject *AEdycja, QKeyEvent *AKlawisz)
{
    // In formula edits "&" moves to the next position and "(" to the previous. Any other key is
    // left to normal handling.
    const QString tekst = AKlawisz->text();
    if (tekst != u"&" && tekst != u"(")
        return false;
    auto *edycja = static_cast<DbEdit *>(AEdycja);
    RunGuarded(this, [this, edycja, tekst] {
        if (edycja->Link().Modified())
            const_cast<FieldDataLink &>(edycja->Link()).UpdateRecord();
        EdycjaZatwierdz();
        // The value is written and posted before the grid moves, so it stays with the position it
        // was typed for.
        m_wagony->KeyDownUp(tekst == u"&" ? Qt::Key_Down : Qt::Key_Up);
        edycja->selectAll();
    });
    // Consumed, so the character is not typed into the formula.
    return true;
}

bool TfObliczenia::eventFilter(QObject *watched, QEvent *event)
{
    // Handles keys for the formula edits, Escape on release for data-aware controls, date focus,
    // euro-rate focus loss and double-clicks on station names.
    switch (event->type()) {
    case QEvent::KeyPress:
        for (const TFormulaEdycja &formula : std::as_const(m_formuly))
            if (watched == formula.Edycja)
                return FormulaKlawisz(watched, static_cast<QKeyEvent *>(event));
        break;
    // The input has handled the key by then.
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            if (const auto *pole = dynamic_cast<const DbFieldControl *>(watched))
                RunGuarded(this, [this, pole] { EdycjaCofnieta(*pole); });
        break;
    case QEvent::FocusIn:
        // The date shown on entry is kept in m_dataWejscie.
        if (watched == m_deData)
            m_dataWejscie = DzienT(m_deData->date());
        break;
    case QEvent::FocusOut:
        // Leaving the rate edit passes its value to the data module.
        if (watched == m_neKursWaluty)
            RunGuarded(this, [this] { KursEuroZmien(m_neKursWaluty->AsCurrency()); });
        break;
    case QEvent::MouseButtonDblClick:
        // The name gets the focus first so that StacjaNadaniaAktywna picks its side. The action is
        // enabled by hand, since FokusZmiana enables it only for the number edits, and the
        // double-click is consumed.
        if (watched == m_eStacja1Nazwa || watched == m_eStacja2Nazwa) {
            static_cast<QWidget *>(watched)->setFocus();
            Akcja(QStringLiteral("AStacjaWybierz"))->SetEnabled(true);
            RunGuarded(this, [this] { AStacjaWybierzExecute(); });
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- date and euro rate

void TfObliczenia::DataZmien(TDate AData)
{
    // Same date: nothing happens.
    if (AData == m_dmWagony->DataBiezaca())
        return;
    try {
        m_dmWagony->SetDataBiezaca(AData);
    } catch (const PmExcDataNieObslugiwana &) {
        // A refused date: the edit shows the data module's date again without signalling, and the
        // positions are recalculated when results are stale.
        const QSignalBlocker bezZmian(m_deData);
        m_deData->setDate(DzienQ(m_dmWagony->DataBiezaca()));
        // The date's refusal is what the user is told: a position that cannot
        // be calculated says so itself.
        if (!m_wyniki->Aktualne()) {
            try {
                m_dmWagony->DaneObliczajWszystkie(true);
            } catch (const std::exception &) {
            }
        }
        // The refusal is raised again for the caller to report.
        throw;
    }
}

void TfObliczenia::DataWpisana()
{
    // Reads the edit's date and passes it on.
    RunGuarded(this, [this] { DataZmien(DzienT(m_deData->date())); });
}

void TfObliczenia::KursEuroZmien(Currency AKurs)
{
    // Passes the rate to the data module.
    m_dmWagony->SetWalutaKursEuro(AKurs);
}

// ---------------------------------------------------------------- actions

bool TfObliczenia::StacjaNadaniaAktywna() const
{
    // Dispatch when either of its edits has the focus; anything else means destination.
    const QWidget *fokus = QApplication::focusWidget();
    return fokus == m_eStacja1Numer || fokus == m_eStacja1Nazwa;
}

void TfObliczenia::AStacjaWybierzExecute()
{
    if (!DMWOT)
        return;
    const bool nadania = StacjaNadaniaAktywna();
    const TPolaStacji pola = PolaStacji(nadania);
    DbEdit *numer = nadania ? m_eStacja1Numer : m_eStacja2Numer;
    MemTable *edycja = m_dmWagony->admDaneEdycja();
    TWOTStationsList &stacje = DMWOT->Stations();
    // The station list is shared; its filters are cleared so the choice shows every station.
    stacje.ClearFilterValues();
    stacje.ClearFilter();

    TFStacjaWybor wybor(this);
    if (DMMain)
        DMMain->GridKoloryPrzypisz(*wybor.FrStacjeGrid());
    wybor.FrStacjeGrid()->SetHelpContext(HelpContextStacji);
    wybor.FrStacjeGrid()->SetStationsList(&stacje);
    wybor.SetSelectedId(edycja->FieldByName(pola.Id)->AsInteger());
    // The dialog opens at the number edit's bottom-right corner, with the current station
    // preselected.
    wybor.SetPosition(numer->mapToGlobal(QPoint(numer->width(), numer->height())));
    if (wybor.exec() != QDialog::Accepted)
        return;
    const TWOTStationData *stacja = stacje.FindById(wybor.SelectedId());
    if (!stacja)
        return;
    // Set during the writes, so EdycjaZmiana does not look up the chosen number again.
    m_stacjaUstawiana = true;
    const auto koniec = qScopeGuard([this] { m_stacjaUstawiana = false; });
    PoleUstaw(pola.Nr, stacja->NumerAsString());
    PoleUstaw(pola.Nazwa, stacja->Nazwa());
    PoleUstaw(pola.Status, stacja->Czynnosci().Count() > 0 ? 1 : 0);
    PoleUstaw(pola.Id, stacja->Id());
    edycja->Post();
    // After posting, the focus moves on to the next control.
    KontrolkaNastepna(true);
}

void TfObliczenia::AStacjaUsunExecute()
{
    // Clears id, number, name and type of the side that has the focus; with type null,
    // StacjeKolorUstaw shows that side red.
    const TPolaStacji pola = PolaStacji(StacjaNadaniaAktywna());
    for (const QString &pole : {pola.Id, pola.Nr, pola.Nazwa, pola.Typ})
        PoleUstaw(pole, Variant::Null());
    m_dmWagony->admDaneEdycja()->Post();
}

void TfObliczenia::ATowarWybierzExecute()
{
    // The goods choice runs through the data module's selection host, filtered by the text stored
    // by the notepad's select button.
    const IntfPtr<IFRQ_KlientWyboruNHM> klient = FactoryCreateInterface<IFRQ_KlientWyboruNHM>();
    klient->SetHost(m_dmWagony->HostWyboru());
    klient->SetFiltrParametry({{QStringLiteral("nhm_numer"), Variant(m_towarNrNHMFiltr)}});
    klient->Wykonaj();
}

void TfObliczenia::ATowarRIDWybierzExecute()
{
    // The RID choice uses the same host with no filter.
    const IntfPtr<IFRQ_KlientWyboruRID> klient = FactoryCreateInterface<IFRQ_KlientWyboruRID>();
    klient->SetHost(m_dmWagony->HostWyboru());
    klient->Wykonaj();
}

void TfObliczenia::ATaryfaWyborExecute()
{
    // The dialog lists the tariffs and marks the manager's current one.
    TfTaryfaWybor wybor(this);
    wybor.TaryfyOdczytaj(m_managerTaryf.get());
    wybor.TaryfaWybranaUstaw(m_managerTaryf.get());
    if (wybor.exec() != QDialog::Accepted)
        return;
    // The wait cursor is restored by ScopeCleanup on every exit, including a raise.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto kursor = ScopeCleanup([] { QGuiApplication::restoreOverrideCursor(); });
    // A false result changes nothing further.
    if (!m_managerTaryf->TaryfaWybierz(wybor.TaryfaWybranaData(), wybor.TaryfaWybranaRodzaj()))
        return;
    {
        const QSignalBlocker bezZmian(m_deData);
        m_deData->setDate(DzienQ(m_managerTaryf->DataBiezaca()));
    }
    // Recalculates corrections, updates the check marks, then reloads all tariff-dependent lists
    // and rereads the stations for the new date.
    m_dmWagony->KorektyPrzeliczWszystkie();
    TaryfaRodzajZaznacz();
    TaryfaZmieniona(true);
}

void TfObliczenia::AUmowaWyborExecute()
{
    // Clears the contract id, quantity and chosen flag, then posts.
    PoleUstaw(QStringLiteral("UmowaId"), Variant::Null());
    PoleUstaw(QStringLiteral("UmowaIlosc"), Variant::Null());
    PoleUstaw(QStringLiteral("UmowaWybrana"), false);
    m_dmWagony->admDaneEdycja()->Post();
}

void TfObliczenia::ATaryfaTrescExecute()
{
    // A blank path does nothing.
    const QString plik = m_managerTaryf->TaryfaPlik();
    if (plik.trimmed().isEmpty())
        return;
    // An existing local file opens with the desktop's default handler.
    if (QFileInfo::exists(plik)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(plik));
        return;
    }
    // Without a local file, a blank address raises an error naming the file; otherwise the page
    // opens only after the user confirms.
    const QString adres = m_managerTaryf->TaryfaAdresURL();
    if (adres.trimmed().isEmpty())
        throw PmException(CalculationTexts::SBrakPlikuTaryfy.arg(plik));
    if (MessageDlg(CalculationTexts::STaryfaZeStrony, mtConfirmation, QMessageBox::Yes | QMessageBox::No, this)
        == QMessageBox::Yes)
        QDesktopServices::openUrl(QUrl(adres));
}

void TfObliczenia::ATaryfaEdycjaExecute()
{
    // Without a loaded tariff there is nothing to edit.
    TCalcul *taryfa = m_managerTaryf->Taryfa();
    if (!taryfa)
        return;
    // Nothing is saved unless the editor returns true.
    if (!TfRTTIEditor::Execute(taryfa, TContainerAvailableElements(caeObjectTree) | caeObjectEditor,
                               TTreeBuildOptions(tboComponents) | tboProperties | tboCollections))
        return;
    // The user's copy: the shipped file may not be written, and the user's
    // copy is read first from now on.
    QString plik = taryfa->TaryfaUstawieniaPlikUzytkownika();
    if (plik.isEmpty())
        plik = taryfa->TaryfaUstawieniaPlik();
    // The folder is created when missing, and an error naming it is raised when that fails.
    const QString folder = QFileInfo(plik).absolutePath();
    if (!QDir().mkpath(folder))
        throw PmException(CalculationTexts::SBladZapisuUstawien.arg(folder));
    taryfa->UstawieniaZapisz(plik);
}

void TfObliczenia::ATaryfaRodzajExecute(int ARodzaj)
{
    // Sets the manager's tariff kind and syncs the check marks.
    m_managerTaryf->SetRodzajTaryfy(static_cast<TRodzajTaryfy>(ARodzaj));
    TaryfaRodzajZaznacz();
}

void TfObliczenia::ADrukujExecute()
{
    // Posts first, so the printout includes the value being edited.
    EdycjaZatwierdz();
    const IntfPtr<IFRQDrukowanieObsluga> wydruki = DMMain->WydrukiIntf();
    wydruki->SetPlikRaportu(DMMain->WydrukiPlikRaportu());
    wydruki->SetDrukowanieDane(m_dmWagony->WydrukiDane());
    wydruki->Wykonaj();
}

void TfObliczenia::GrupaZaznacz(QWidget *AGrupa)
{
    // A null target (e.g. a frame not yet created) does nothing.
    if (!AGrupa)
        return;
    if (auto *grupa = qobject_cast<QGroupBox *>(AGrupa)) {
        // A group is scrolled into view and focuses its first descendant, in findChildren order,
        // that can take the focus and is no label.
        m_sbDane->ensureWidgetVisible(grupa);
        for (QWidget *kontrolka : grupa->findChildren<QWidget *>())
            if (MozeBycAktywna(kontrolka) && !qobject_cast<QLabel *>(kontrolka)) {
                kontrolka->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        return;
    }
    // For a positions-grid frame the focus goes to what its DBG() returns.
    if (auto *grid = qobject_cast<TFrWagonyGrid *>(AGrupa))
        AGrupa = reinterpret_cast<QWidget *>(grid->DBG());
    AGrupa->setFocus(Qt::ShortcutFocusReason);
}

void TfObliczenia::KontrolkaNastepna(bool ANaprzod)
{
    // Nothing happens when the focus lies outside this window.
    QWidget *fokus = QApplication::focusWidget();
    if (!fokus || !isAncestorOf(fokus))
        return;
    // A widget with a focus proxy (the date edit's inner line) passes the
    // focus on: it is no stop of its own.
    QWidget *kolejna = fokus;
    do {
        kolejna = ANaprzod ? kolejna->nextInFocusChain() : kolejna->previousInFocusChain();
    } while (kolejna != fokus && !(isAncestorOf(kolejna) && MozeBycAktywna(kolejna) && !kolejna->focusProxy()
                                   && (kolejna->focusPolicy() & Qt::TabFocus)));
    // With no other stop in the chain, the loop returns to the starting widget and focuses it
    // again.
    kolejna->setFocus(ANaprzod ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// ---------------------------------------------------------------- observer

void TfObliczenia::ObserverNotification(QObject *, const QString &message, const IntfPtr<IInterface> &)
{
    // Dispatches on the message text; any other message is ignored.
    RunGuarded(this, [this, &message] {
        if (message == u"WynikiChanged") {
            WynikiOdswiez();
        } else if (message == u"TaryfaZmianaTypu") {
            TaryfaZmieniona(false);
        } else if (message == u"TaryfaZmianaTypuLubDaty") {
            {
                // The date edit takes the manager's date without signalling, then the tariff lists
                // and the station list are reloaded.
                const QSignalBlocker bezZmian(m_deData);
                m_deData->setDate(DzienQ(m_managerTaryf->DataBiezaca()));
            }
            TaryfaZmieniona(true);
        } else if (message == u"ParametryZmienione" && DMMain) {
            // Takes the new sales-result precision and recalculates.
            m_managerTaryf->SetWynikiSprzedazDokl(DMMain->WynikiSprzedazDokl());
            m_dmWagony->ObliczeniaWykonaj();
        }
    });
}

// ---------------------------------------------------------------- show, activation, placement

void TfObliczenia::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set-up done only on the first show.
    if (m_firstShow) {
        m_firstShow = false;
        if (!m_formRestored) {
            // Defaults apply only when no placement was restored: the grid pane is WysokoscPozycji
            // high (e.g. 800 high gives 600 and 200) and the results take their default width.
            m_pnl2->setSizes({std::max(1, m_pnl2->height() - WysokoscPozycji), WysokoscPozycji});
            WynikiSzerokoscDomyslna();
        }
        // Group titles are bold while their contents stay normal.
        for (QGroupBox *grupa : std::as_const(m_grupy))
            grupa->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox * { font-weight: normal; }"));
        if (MozeBycAktywna(m_eStacja1Numer))
            m_eStacja1Numer->setFocus();
        // Inside an MDI subwindow, activation comes from the frame's state changes, and Aktywacja
        // runs only when the active bit flips.
        if (auto *ramka = qobject_cast<QMdiSubWindow *>(parentWidget()))
            connect(ramka, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates AByl, Qt::WindowStates AJest) {
                        if ((AByl ^ AJest) & Qt::WindowActive)
                            Aktywacja(AJest & Qt::WindowActive);
                    });
        // A frame already active when first shown gets its activation now.
        if (parentWidget() && parentWidget()->isActiveWindow())
            Aktywacja(true);
    }
    // Results deferred while hidden are refreshed at every show.
    if (m_wynikiOdlozone)
        RunGuarded(this, [this] { WynikiOdswiez(); });
    // Queued, so the message box appears after the window is shown.
    if (m_taryfaBrakDlaDaty)
        QMetaObject::invokeMethod(this, &TfObliczenia::KomunikatDataZmieniona, Qt::QueuedConnection);
}

// A hidden window (an automation start) refreshes its results when shown.
void TfObliczenia::WynikiOdswiez()
{
    // While hidden the refresh is deferred and m_wynikiOdlozone makes showEvent do it.
    m_wynikiOdlozone = m_wyniki && !isVisible();
    if (m_wyniki && !m_wynikiOdlozone)
        m_wyniki->WynikiOdswiez();
}

void TfObliczenia::OstrzezenieOdleglosci(const QString &ATekst)
{
    // One action that changed the stations of several positions warns once.
    if (m_ostrzezenieOdleglosci == ATekst || (ComServer().StartMode() == smAutomation && !isVisible()))
        return;
    // The text is held until the box returns and then cleared, so a later action with the same
    // text warns again.
    m_ostrzezenieOdleglosci = ATekst;
    MessageDlg(ATekst, mtWarning, QMessageBox::Ok, this);
    m_ostrzezenieOdleglosci.clear();
}

void TfObliczenia::KomunikatDataZmieniona()
{
    // Shown at most once and never in automation; the flag is cleared before the box opens.
    if (ComServer().StartMode() == smAutomation || !m_taryfaBrakDlaDaty)
        return;
    m_taryfaBrakDlaDaty = false;
    MessageDlg(CalculationTexts::STaryfaBrakDlaDatyKomputera, mtError, QMessageBox::Ok, this);
}

void TfObliczenia::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // In automation the placement is saved explicitly when the window hides, because
    // PlacementPrzywroc deactivates the store.
    if (ComServer().StartMode() == smAutomation && m_formStorage)
        m_formStorage->SaveFormPlacement();
}

void TfObliczenia::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only outside an MDI subwindow: a top-level window's activation follows isActiveWindow, while
    // the MDI frame's state drives it otherwise.
    if (event->type() == QEvent::ActivationChange && !qobject_cast<QMdiSubWindow *>(parentWidget()))
        Aktywacja(isActiveWindow());
}

void TfObliczenia::Aktywacja(bool AAktywne)
{
    // An inactive window's actions are suspended and their shortcuts reapplied, so its keys do not
    // fire elsewhere.
    m_akcje->SetState(AAktywne ? asNormal : asSuspended);
    for (TCustomAction *akcja : m_akcje->Actions())
        akcja->ApplyShortCuts();
    if (!AAktywne)
        return;
    // The first activation only maximizes the MDI frame, and only when no placement was restored;
    // it does not recalculate.
    if (m_firstActivate) {
        m_firstActivate = false;
        if (!m_formRestored) {
            if (auto *ramka = qobject_cast<QMdiSubWindow *>(parentWidget()))
                ramka->showMaximized();
        }
        return;
    }
    // Coming back to the window is no action of the user's to report on: a
    // position that cannot be calculated says so itself.
    try {
        m_dmWagony->DaneObliczajWszystkie(true);
    } catch (const std::exception &) {
    }
}

void TfObliczenia::PlacementPrzywroc()
{
    // Grid parameters go to the INI file only when DMMain has one.
    if (DMMain && !DMMain->AppIniFileStorage()->FileName().isEmpty())
        m_wagony->GridParamsLoad(DMMain->AppIniFileStorage()->FileName());
    const int wyniki = m_formStorage->DoReadInteger(QStringLiteral("PWyniki.Width"), 0);
    const int dane = m_formStorage->DoReadInteger(QStringLiteral("pnl3.Width"), 0);
    // Both widths are needed, otherwise the default width applies.
    if (wyniki > 0 && dane > 0)
        m_pnl3->setSizes({dane, wyniki});
    else
        WynikiSzerokoscDomyslna();
    const int pozycje = m_formStorage->DoReadInteger(QStringLiteral("pnl2.Height"), 0);
    if (pozycje > 0)
        m_pnl2->setSizes({std::max(1, m_pnl2->height() - pozycje), pozycje});
    const int dla = m_formStorage->DoReadInteger(QStringLiteral("PWagonZnizkiDla.Width"), 0);
    const int razem = m_formStorage->DoReadInteger(QStringLiteral("PWagonZnizkiWyniki.Width"), 0);
    // The formula pane takes the rest, at least 1; e.g. width 600, bases 120 and results 100 give
    // 380, 120, 100.
    if (dla > 0 && razem > 0)
        m_sWagonZnizki->setSizes({std::max(1, m_sWagonZnizki->width() - dla - razem), dla, razem});
    m_wyniki->UkladPrzywroc();
    // Keeps the defaults in showEvent and Aktywacja from overwriting the restored layout.
    m_formRestored = true;
    // In automation the store is deactivated after reading.
    if (ComServer().StartMode() == smAutomation)
        m_formStorage->SetActive(false);
}

// The results pane as wide as its lists need, the inputs taking the rest.
void TfObliczenia::WynikiSzerokoscDomyslna()
{
    // E.g. pnl3 1000 wide with 250 needed gives results 330 and inputs 670.
    const int wyniki = std::max(SzerokoscWynikow, m_wyniki->SzerokoscPotrzebna());
    m_pnl3->setSizes({std::max(1, m_pnl3->width() - wyniki), wyniki});
}

void TfObliczenia::PlacementZapisz()
{
    // Writes the same keys PlacementPrzywroc reads; "pnl3.Width" holds the input area's width.
    if (DMMain && !DMMain->AppIniFileStorage()->FileName().isEmpty())
        m_wagony->GridParamsSave(DMMain->AppIniFileStorage()->FileName());
    m_formStorage->DoWriteInteger(QStringLiteral("PWyniki.Width"), m_pWynikiPlansza->width());
    m_formStorage->DoWriteInteger(QStringLiteral("pnl3.Width"), m_sbDane->width());
    m_formStorage->DoWriteInteger(QStringLiteral("pnl2.Height"), m_pGrid->height());
    m_formStorage->DoWriteInteger(QStringLiteral("PWagonZnizkiDla.Width"), m_pWagonZnizkiDla->width());
    m_formStorage->DoWriteInteger(QStringLiteral("PWagonZnizkiWyniki.Width"), m_pWagonZnizkiWyniki->width());
    m_wyniki->UkladZapisz();
}

// ---------------------------------------------------------------- automation

namespace {

// A value the automation server writes must be one the control can show:
// what it cannot hold is refused, and the control keeps its value.
void ZakresKontrolkiSprawdz(double AWartosc, double AOd, double ADo, const QString &ANazwa, const QString &AOdTekst,
                            const QString &ADoTekst)
{
    // The negated test also refuses NaN, which fails both comparisons.
    if (!(AWartosc >= AOd && AWartosc <= ADo))
        throw Exception(CalculationTexts::SPozaZakresem.arg(ANazwa, AOdTekst, ADoTekst));
}

} // namespace

QString TfObliczenia::StacjaNadaniaNr() const
{
    // The accessors return the shown text of the edits, not the field values.
    return m_eStacja1Numer->text();
}

QString TfObliczenia::StacjaNadaniaNazwa() const
{
    return m_eStacja1Nazwa->text();
}

QString TfObliczenia::StacjaPrzeznNr() const
{
    return m_eStacja2Numer->text();
}

QString TfObliczenia::StacjaPrzeznNazwa() const
{
    return m_eStacja2Nazwa->text();
}

bool TfObliczenia::DrogaUstalona() const
{
    return m_cbDrogaUstalona->isChecked();
}

void TfObliczenia::SetDrogaUstalona(bool AValue)
{
    // Writes 1 or 0 and posts at once.
    PoleUstaw(QStringLiteral("DrogaUstalona"), AValue ? 1 : 0);
    EdycjaZatwierdz();
}

int TfObliczenia::DrogaKm() const
{
    // Non-numeric text gives 0.
    return m_neDrogaKm->text().toInt();
}

void TfObliczenia::SetDrogaKm(int AValue)
{
    // The limit follows the edit's length, e.g. MaxLength 4 gives 0 to 9999.
    const int najwiekszy = int(std::pow(10, m_neDrogaKm->MaxLength())) - 1;
    ZakresKontrolkiSprawdz(AValue, 0, najwiekszy, CalculationTexts::SNazwaOdleglosc, QStringLiteral("0"),
                           QString::number(najwiekszy));
    PoleUstaw(QStringLiteral("DrogaKm"), AValue);
    EdycjaZatwierdz();
}

TDate TfObliczenia::DataPrzewozu() const
{
    return DzienT(m_deData->date());
}

void TfObliczenia::SetDataPrzewozu(TDate AValue)
{
    // The range is the edit's own minimum and maximum date, compared as TDate values.
    const QDate od = m_deData->minimumDate();
    const QDate doDnia = m_deData->maximumDate();
    ZakresKontrolkiSprawdz(AValue.Value, DzienT(od).Value, DzienT(doDnia).Value, CalculationTexts::SNazwaDataPrzewozu,
                           od.toString(Qt::ISODate), doDnia.toString(Qt::ISODate));
    {
        // The edit shows the date without signalling. DataZmien then applies it and shows the
        // working date again if it is refused.
        const QSignalBlocker bezZmian(m_deData);
        m_deData->setDate(DzienQ(AValue));
    }
    DataZmien(AValue);
}

Currency TfObliczenia::KursEuro() const
{
    return m_neKursWaluty->AsCurrency();
}

void TfObliczenia::SetKursEuro(Currency AValue)
{
    // Largest value the edit can show, e.g. NumberLength 3 with precision 4 gives 1000 - 0.0001 =
    // 999.9999.
    const double najwiekszy =
        std::pow(10.0, m_neKursWaluty->NumberLength()) - std::pow(10.0, -m_neKursWaluty->Precision());
    const QString format = m_neKursWaluty->DisplayFormat();
    ZakresKontrolkiSprawdz(AValue.ToDouble(), 0, najwiekszy, CalculationTexts::SNazwaKursEuro, FormatFloat(format, 0),
                           FormatFloat(format, najwiekszy));
    // Both the edit and the data module take the value, since setting the edit alone does not
    // reach the module.
    m_neKursWaluty->SetValue(AValue.ToDouble());
    KursEuroZmien(AValue);
}
