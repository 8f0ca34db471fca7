/*
 * Builds the program's main window: a splitter with a navigation bar on the left and an MDI area
 * of working windows, a menu and a status bar it paints itself. One table of window actions feeds
 * both the navigation buttons and the Akcje menu, which find each action again by its object name,
 * so the actions must exist first. Each window id opens at most once; it is tracked in m_okna and
 * dropped when its window is destroyed. The active window's own operations menu is swapped into
 * the menu bar. Closing asks the user, or in automation mode the client's callback.
 */
#include "Start/uMainForm.h"

#include "Start/AppTexts.h"
#include "ProgramSettings/FolderProgramu.h"
#include "Start/uAbout.h"
#include "ProgramSettings/uDMMain.h"
#include "Browse/uFrachtomatFabryka.h"
#include "Start/uIntro.h"
#include "ProgramSettings/uUstawienia.h"
#include "Automation/ComServer.h"
#include "CoreGui/PmDialogs.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/ScopeCleanup.h"
#include "Stations/uDMWOT.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Storage/PmDSAStorage.h"
#include "Ui/Storage/PmFormStorage.h"

#include "ui_uMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor only while it still points at that form.
// The status bar reads it for the tariff panel.
TfMainForm *fMainForm = nullptr;

namespace {

constexpr int HelpContextSpisTresci = 1;
constexpr int HelpContextKlawisze = 23;
constexpr int HelpContextUstawienia = 6;
constexpr int HelpContextZamknij = 60;
// A menu item's help context, as an action's property.
const char *const HelpContextAkcji = "HelpContext";
// The id under which the tariff warning is registered with the "do not show again" storage at
// start and unregistered in the destructor.
constexpr int DialogTaryfaNiezgodneStacjeId = 1;
// The lowest width of the navigation bar, in pixels.
constexpr int SzerokoscNawigacji = 90;

// One row per window action. An empty hint leaves the hint unset, uprawnienie selects a permission
// action, and oknoId refers to one of the program-lifetime constants in OknaId.
struct OknoAkcja
{
    const char *nazwa;
    const char *tekst;
    const char *podpowiedz;
    const QString &oknoId;
    bool uprawnienie;
};

// The eight window actions, in the order of the navigation and the menu.
const OknoAkcja OknaAkcje[] = {
    {"aOknoObliczenia", "Obliczenia", "", OknaId::Obliczenia, false},
    {"aOknoUmowy", "Umowy", "", OknaId::Umowy, false},
    {"aOknoPrzewoznicy", "Przewoźnicy", "", OknaId::Przewoznicy, true},
    {"aOknoTaryfy", "Taryfy", "Lista obsługiwanych taryf", OknaId::Taryfy, false},
    {"aOknoTowaryNHM", "Towary - NHM", "", OknaId::TowaryNHM, false},
    {"aOknoTowaryRID", "Towary - RID", "", OknaId::TowaryRID, true},
    {"aOknoTowaryTWR", "Towary - TWR", "", OknaId::TowaryTWR, true},
    {"aOknoSzablony", "Szablony", "Ewidencja szablonów używanych w programie", OknaId::Szablony, false},
};

// Gives the short date of the date part, or an empty string when that part is zero or less. A zero
// TDateTime therefore shows nothing.
QString DataKrotka(TDateTime AData)
{
    return AData.DateOf().Value > 0 ? FormatDateTime(FormatSettings::ShortDateFormat, AData) : QString();
}

// Window updates of the main window off for a while, on again in every case.
auto AktualizacjeWstrzymaj(QWidget *AOkno)
{
    // Callers keep the returned object in a named local, so updates stay off for exactly that
    // block.
    AOkno->setUpdatesEnabled(false);
    return ScopeCleanup([AOkno] { AOkno->setUpdatesEnabled(true); });
}

// Turns a negative result from a client callback into EOleException carrying the number. Zero and
// positive results pass.
void WynikSprawdz(int AWynik)
{
    if (AWynik < 0)
        throw EOleException(AppTexts::SBladFunkcjiZwrotnej.arg(AWynik));
}

} // namespace

// ---------------------------------------------------------------- status bar

TSBMainPanele::TSBMainPanele() : m_szerokosci{300, 50, 50, 50}
{}

// Widths only grow. If the panel already holds the drawn text plus Margines, nothing changes.
// Otherwise, with text 120 px wide, the width becomes 120 + Margines, and the last panel also gets
// the bar height as room for the size grip.
bool TSBMainPanele::Dopasuj(int APanel, int ASzerokoscRysunku, int AWysokoscPaska)
{
    if (m_szerokosci[APanel] >= ASzerokoscRysunku + Margines)
        return false;
    m_szerokosci[APanel] = ASzerokoscRysunku + Margines + (APanel == Ilosc - 1 ? AWysokoscPaska : 0);
    return true;
}

// Panel 0, the message panel, takes whatever the others leave. For example, on an 800 px bar with
// three panels of 50, panel 0 gets 650.
void TSBMainPanele::Rozloz(int ASzerokoscPaska)
{
    int inne = 0;
    for (int panel = 1; panel < Ilosc; ++panel)
        inne += m_szerokosci[panel];
    m_szerokosci[0] = ASzerokoscPaska - inne;
}

TSBMain::TSBMain(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("SBMain"));
    setSizeGripEnabled(true);
    // The bar is the font's height plus 8 px, so the panel text has room above and below.
    setMinimumHeight(fontMetrics().height() + 8);
}

// Gives the label and value for panels 1 to 3. Panel 1 shows the tariff and its start date, and is
// empty without a main form or global status. Panel 2 shows the WOT period, with its date only
// when the start is positive. Panel 3 puts today's date into the label and turns bold off.
TSBMain::Napis TSBMain::PanelNapis(int APanel) const
{
    switch (APanel) {
    case 1: {
        IFRQ_GlobalStatus *status = fMainForm ? fMainForm->GlobalStatus() : nullptr;
        if (!status)
            return {};
        return {AppTexts::SPanelTaryfa.arg(status->TaryfaInfo()), DataKrotka(status->TaryfaObowiazujeOd())};
    }
    case 2: {
        if (!DMWOT)
            return {};
        const TDateTime poczatek = DMWOT->CurrentPeriodBegin();
        return {AppTexts::SPanelWot, int(poczatek.Value) > 0 ? DataKrotka(poczatek) : QString()};
    }
    case 3:
        return {AppTexts::SPanelData + DataKrotka(TDateTime::FromDate(QDate::currentDate())), QString(), false};
    default:
        return {};
    }
}

// Draws the label in the bar's font, then the value right after it in the bold or plain font, both
// centred vertically 2 px in from the area's left edge. Returns the width of the drawn text, or 0
// for an empty caption, for paintEvent to pass to Dopasuj.
int TSBMain::RysujPanel(QPainter &APainter, int APanel, const QRect &AObszar) const
{
    const Napis napis = PanelNapis(APanel);
    if (napis.Etykieta.isEmpty() && napis.Wartosc.isEmpty())
        return 0;
    QFont pogrubiona = font();
    pogrubiona.setBold(napis.WartoscPogrubiona);
    const int szerokoscEtykiety = fontMetrics().horizontalAdvance(napis.Etykieta);
    const int szerokoscWartosci = QFontMetrics(pogrubiona).horizontalAdvance(napis.Wartosc);
    const int wysokosc = std::max(fontMetrics().height(), QFontMetrics(pogrubiona).height());
    const int gora = AObszar.top() + (AObszar.height() - wysokosc) / 2;
    const int lewa = AObszar.left() + 2;
    APainter.setFont(font());
    APainter.drawText(QRect(lewa, gora, szerokoscEtykiety, wysokosc), Qt::AlignLeft | Qt::AlignVCenter, napis.Etykieta);
    APainter.setFont(pogrubiona);
    APainter.drawText(QRect(lewa + szerokoscEtykiety, gora, szerokoscWartosci, wysokosc),
                      Qt::AlignLeft | Qt::AlignVCenter, napis.Wartosc);
    return szerokoscEtykiety + szerokoscWartosci;
}

// Paints the panels left to right with a separator before each panel after the first, inset 3 px
// top and bottom. Panel 0 shows the current message, cut with an ellipsis to its width.
void TSBMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    int lewa = 0;
    bool urosl = false;
    for (int panel = 0; panel < TSBMainPanele::Ilosc; ++panel) {
        const QRect obszar(lewa, 0, m_panele.Szerokosc(panel), height());
        if (panel > 0)
            painter.drawLine(obszar.topLeft() + QPoint(0, 3), obszar.bottomLeft() - QPoint(0, 3));
        if (panel == 0)
            painter.drawText(obszar.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(currentMessage(), Qt::ElideRight, obszar.width() - 8));
        else
            urosl |= m_panele.Dopasuj(panel, RysujPanel(painter, panel, obszar.adjusted(4, 0, 0, 0)), height());
        lewa += m_panele.Szerokosc(panel);
    }
    // A panel that grew makes the widths be redistributed and asks for another paint. Because
    // Dopasuj only grows widths, the repeat pass returns false for unchanged text and the loop
    // stops.
    if (urosl) {
        m_panele.Rozloz(width());
        update();
    }
}

// On resize, panel 0 takes up the new width; the other panels keep theirs.
void TSBMain::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    m_panele.Rozloz(width());
}

// ---------------------------------------------------------------- main window

TfMainForm::TfMainForm(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::TfMainForm>()), m_sbMain(new TSBMain(this))
{
    m_ui->setupUi(this);
    // The splitter becomes the central area: the navigation bar in its first pane, the MDI area in
    // the second.
    setCentralWidget(m_ui->sOpcje);
    // The window's placement, kept in the per-user settings under its name.
    m_formStorage = new TPmFormStorage(this);
    m_formStorage->setObjectName(QStringLiteral("FormStorage"));
    // Without the main data module the placement storage gets no settings store.
    if (DMMain)
        m_formStorage->SetAppStorage(DMMain->AppIniFileStorage());
    setStatusBar(m_sbMain);
    // The form is published before the status bar can paint, since panel 1 reads fMainForm.
    fMainForm = this;
    m_globalStatus = FactoryCreateInterface<IFRQ_GlobalStatus>();
    // The form observes the global status, and each notification reaches ObserverNotification.
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverLinkRegister(dynamic_cast<QObject *>(m_globalStatus.get()), this);

    // Actions come first: the navigation and the menus look each one up by its object name.
    AkcjeUtworz();
    NawigacjaUtworz();
    MenuUtworz();
    SetApplicationHelpFile(FolderProgramu() + QLatin1Char('/') + ApplicationHelpFile());
    setWindowTitle(AppTexts::STytulProgramu + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    DialogiNiePokazujRejestruj();
    // The status bar draws the message itself, so each message change repaints it.
    connect(m_sbMain, &QStatusBar::messageChanged, m_sbMain, qOverload<>(&QWidget::update));
    // Each activation of a working window swaps that window's operations menu into the menu bar.
    connect(ObszarOkien(), &QMdiArea::subWindowActivated, this, &TfMainForm::MenuOknaZamien);
}

TfMainForm::~TfMainForm()
{
    NotifyFormDestroying(this);
    // The windows close after the menu bar has gone.
    disconnect(ObszarOkien(), nullptr, this, nullptr);
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverListenerUnRegister(this);
    TPmDSAStorage::Instance().UnregisterDialog(DialogTaryfaNiezgodneStacjeId);
    SetApplicationHelpFile(QString());
    // Windows still alive are cut off from OknoWyrejestruj, so their later destruction does not
    // call into this destroyed form.
    for (const OknoWpis &wpis : std::as_const(m_okna))
        if (wpis.Okno)
            disconnect(wpis.Okno, nullptr, this, nullptr);
    // The global is cleared only if it still names this form.
    if (fMainForm == this)
        fMainForm = nullptr;
}

// The action is parented to the form and added to its actions. That makes its shortcut work in
// this window and lets Akcja find it as a direct child.
TPmCustomAction *TfMainForm::AkcjaUtworz(const char *ANazwa, const QString &ATekst, const QString &APodpowiedz,
                                         bool AUprawnienie)
{
    TPmCustomAction *akcja = AUprawnienie ? static_cast<TPmCustomAction *>(new TPmPermissionAction(this))
                                          : new TPmAction(this);
    akcja->setObjectName(QLatin1String(ANazwa));
    akcja->SetCaption(ATekst);
    if (!APodpowiedz.isEmpty())
        akcja->SetHint(APodpowiedz);
    addAction(akcja);
    return akcja;
}

void TfMainForm::AkcjeUtworz()
{
    for (const OknoAkcja &okno : OknaAkcje) {
        TPmCustomAction *akcja = AkcjaUtworz(okno.nazwa, QString::fromUtf8(okno.tekst), QString::fromUtf8(okno.podpowiedz),
                                             okno.uprawnienie);
        // The id is copied into each lambda, so the handler does not depend on the table row.
        const QString id = okno.oknoId;
        akcja->OnExecute = [this, id](TCustomAction *) { OknoOtworz(id); };
    }
    TPmCustomAction *ustawienia = AkcjaUtworz("AUstawienia", QStringLiteral("Ustawienia..."),
                                              QStringLiteral("Wyświetlenie okna do wyboru ustawień programu"), false);
    ustawienia->OnExecute = [this](TCustomAction *) { AUstawieniaExecute(); };
    ustawienia->setProperty(HelpContextAkcji, HelpContextUstawienia);

    // Zamknij i zapisz is visible and enabled only when the program was started for automation.
    const bool automatyzacja = ComServer().StartMode() == smAutomation;
    TPmCustomAction *zamknijIZapisz = AkcjaUtworz("AZamknijIZapisz", QStringLiteral("Zamknij i zapisz"), QString(), false);
    zamknijIZapisz->SetVisible(automatyzacja);
    zamknijIZapisz->SetEnabled(automatyzacja);
    zamknijIZapisz->OnExecute = [this](TCustomAction *) { AZamknijIZapiszExecute(); };

    TPmCustomAction *zamknij =
        AkcjaUtworz("AZamknij", QStringLiteral("Zamknij"), QStringLiteral("Zakończenie pracy z aplikacją"), false);
    zamknij->SetShortCut(QKeySequence(Qt::ALT | Qt::Key_F4));
    zamknij->OnExecute = [this](TCustomAction *) { close(); };
    zamknij->setProperty(HelpContextAkcji, HelpContextZamknij);

    TPmCustomAction *spis = AkcjaUtworz("ASpisTresci", QStringLiteral("&Spis treści"), QStringLiteral("Spis treści pomocy"), false);
    spis->OnExecute = [](TCustomAction *) { ApplicationHelpContext(HelpContextSpisTresci); };
    TPmCustomAction *klawisze = AkcjaUtworz("AKlawisze", QStringLiteral("Skróty klawiszowe"),
                                            QStringLiteral("Opis kombinacji klawiszy stosowanych w programie"), false);
    klawisze->OnExecute = [](TCustomAction *) { ApplicationHelpContext(HelpContextKlawisze); };
    TPmCustomAction *oProgramie = AkcjaUtworz("AOProgramie", QStringLiteral("O programie..."),
                                              QStringLiteral("Wyświetlenie podstawowych informacji o programie"), false);
    oProgramie->OnExecute = [this](TCustomAction *) { AOProgramieExecute(); };

    // F1 shows the help of the window the user works in, in every window of the program.
    TPmCustomAction *pomoc = AkcjaUtworz("APomocKontekstowa", QStringLiteral("Pomoc"), QString(), false);
    pomoc->SetShortCut(QKeySequence(Qt::Key_F1));
    pomoc->setShortcutContext(Qt::ApplicationShortcut);
    pomoc->OnExecute = [this](TCustomAction *) { PomocKontekstowa(); };
}

// Searches direct children by object name and returns null for an unknown name. Callers such as
// showEvent dereference the result at once, so the names must match those given in AkcjeUtworz.
TCustomAction *TfMainForm::Akcja(const QString &ANazwa) const
{
    return findChild<TCustomAction *>(ANazwa, Qt::FindDirectChildrenOnly);
}

void TfMainForm::NawigacjaUtworz()
{
    m_ui->dxnbOpcje->setItemText(0, AppTexts::SOknaGrupa);
    auto *uklad = new QVBoxLayout(m_ui->nbgOkna);
    uklad->setContentsMargins(2, 2, 2, 2);
    for (const OknoAkcja &okno : OknaAkcje) {
        auto *przycisk = new QToolButton(m_ui->nbgOkna);
        // Each button shares its action, so the caption, the enabled state and the click all come
        // from the action.
        przycisk->setDefaultAction(Akcja(QLatin1String(okno.nazwa)));
        przycisk->setToolButtonStyle(Qt::ToolButtonTextOnly);
        przycisk->setAutoRaise(true);
        przycisk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        przycisk->setMinimumHeight(36);
        uklad->addWidget(przycisk);
    }
    uklad->addStretch();
    // At least the bar's width, wide enough for the longest caption.
    const int szerokosc = std::max(SzerokoscNawigacji, m_ui->nbgOkna->sizeHint().width() + 2 * m_ui->dxnbOpcje->frameWidth() + 4);
    m_ui->dxnbOpcje->setMinimumWidth(szerokosc);
    // The MDI pane gets the rest of the width and takes all later stretch.
    m_ui->sOpcje->setSizes({szerokosc, width() - szerokosc});
    m_ui->sOpcje->setStretchFactor(1, 1);
}

void TfMainForm::MenuUtworz()
{
    for (const OknoAkcja &okno : OknaAkcje)
        m_ui->mAkcje->addAction(Akcja(QLatin1String(okno.nazwa)));
    m_ui->mAkcje->addSeparator();
    m_ui->mAkcje->addAction(Akcja(QStringLiteral("AUstawienia")));
    m_ui->mAkcje->addSeparator();
    m_ui->mAkcje->addAction(Akcja(QStringLiteral("AZamknijIZapisz")));
    m_ui->mAkcje->addAction(Akcja(QStringLiteral("AZamknij")));
    m_ui->mPomoc->addAction(Akcja(QStringLiteral("ASpisTresci")));
    m_ui->mPomoc->addAction(Akcja(QStringLiteral("AKlawisze")));
    m_ui->mPomoc->addSeparator();
    m_ui->mPomoc->addAction(Akcja(QStringLiteral("AOProgramie")));
    // The top-level item, with its own keyboard letter, right of the menus.
    QAction *zamknijIZapisz = m_ui->MainMenu->addAction(QStringLiteral("Zamknij i &zapisz"));
    zamknijIZapisz->setObjectName(QStringLiteral("mZamknijIZapisz"));
    QAction *akcja = Akcja(QStringLiteral("AZamknijIZapisz"));
    zamknijIZapisz->setVisible(akcja->isVisible());
    connect(zamknijIZapisz, &QAction::triggered, akcja, &QAction::trigger);
}

void TfMainForm::DialogiNiePokazujRejestruj()
{
    // Sets the storage key for the "do not show again" dialog and registers the tariff warning
    // under the id the destructor unregisters.
    TPmDSAStorage::Instance().SetKey(AppTexts::SKluczDSA);
    TPmDSAStorage::Instance().RegisterDialog({DialogTaryfaNiezgodneStacjeId, AppTexts::SDSATaryfaNiezgodneStacje,
                                             AppTexts::SDSATaryfaNiezgodneStacjeOpis, 0});
}

QMdiArea *TfMainForm::ObszarOkien() const
{
    return m_ui->mdiOkna;
}

// Matches ids ignoring case and returns the first match. The result is null when that window is
// already gone.
QWidget *TfMainForm::Okno(const QString &AOknoId) const
{
    for (const OknoWpis &wpis : m_okna)
        if (wpis.Id.compare(AOknoId, Qt::CaseInsensitive) == 0)
            return wpis.Okno;
    return nullptr;
}

// Lists the ids in the order the windows were opened.
QStringList TfMainForm::OknaId() const
{
    QStringList id;
    for (const OknoWpis &wpis : m_okna)
        id.append(wpis.Id);
    return id;
}

void TfMainForm::OknoOtworz(const QString &AOknoId)
{
    // An id already open is not created twice: its frame, the parent sub-window, is shown
    // maximised and activated.
    if (QWidget *otwarte = Okno(AOknoId)) {
        RamkaPokaz(otwarte->parentWidget() ? otwarte->parentWidget() : otwarte);
        return;
    }
    // An id of no window opens nothing.
    QWidget *okno = OknoUtworz(AOknoId, this);
    if (!okno)
        return;
    // A guarded pointer, so a previous window closed in the meantime reads null and is not shown.
    const QPointer<QMdiSubWindow> poprzednia = ObszarOkien()->activeSubWindow();
    try {
        OknoDodaj(AOknoId, okno);
    } catch (...) {
        // The document frame goes with the window it holds: left alone it
        // would stay over the work area, maximised, active and empty. The
        // window the user worked in, which the new one pushed back, comes
        // to the front as it was.
        QWidget *ramka = qobject_cast<QMdiSubWindow *>(okno->parentWidget());
        // Deleting the frame deletes the window with it. Its destroyed signal, connected first
        // thing in OknoDodaj, removes the entry from m_okna.
        delete (ramka ? ramka : okno);
        if (poprzednia)
            RamkaPokaz(poprzednia);
        // The error goes on to the caller once the work area is back as it was.
        throw;
    }
}

void TfMainForm::RamkaPokaz(QWidget *ARamka)
{
    const auto wstrzymane = AktualizacjeWstrzymaj(this);
    ARamka->showMaximized();
    // The frame is maximised and activated with repaints held back, so the switch is drawn once.
    ObszarOkien()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(ARamka));
}

void TfMainForm::OknoDodaj(const QString &AOknoId, QWidget *AOkno)
{
    // The window is connected and recorded before anything that can fail, so its entry is removed
    // however it ends.
    connect(AOkno, &QObject::destroyed, this, &TfMainForm::OknoWyrejestruj);
    m_okna.append({AOknoId, AOkno});
    {
        const auto wstrzymane = AktualizacjeWstrzymaj(this);
        QMdiSubWindow *ramka = ObszarOkien()->addSubWindow(AOkno, Qt::SubWindow | Qt::FramelessWindowHint);
        // Closing the frame deletes both the frame and the window, which fires destroyed.
        ramka->setAttribute(Qt::WA_DeleteOnClose);
        AOkno->setAttribute(Qt::WA_DeleteOnClose);
        ramka->showMaximized();
        ramka->raise();
        ObszarOkien()->setActiveSubWindow(ramka);
    }
    // The window is drawn at once, after updates are back on and before its data is read.
    AOkno->repaint();
    // Only data windows read their data and then prepare their view. An exception from either call
    // reaches the catch in OknoOtworz.
    if (auto *dane = dynamic_cast<IFRQ_OknoDanych *>(AOkno)) {
        dane->DaneOdczytaj();
        dane->PrzygotujWidok();
    }
}

void TfMainForm::OknoWyrejestruj(QObject *AOkno)
{
    // The null test also removes entries whose guarded pointer was already cleared when the window
    // was destroyed.
    m_okna.removeIf([AOkno](const OknoWpis &wpis) { return wpis.Okno == AOkno || wpis.Okno.isNull(); });
}

void TfMainForm::ObserverNotification(QObject *, const QString &, const IntfPtr<IInterface> &)
{
    // Any notification from the global status repaints the status bar, whose tariff panel reads
    // it.
    m_sbMain->update();
}

void TfMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The splash closes at the first show of the main window.
    if (Intro) {
        Intro->close();
        Intro = nullptr;
    }
    // Each show made by the program, not by the window system, queues opening the Calculations
    // window after the event loop resumes. If that window is already open, OknoOtworz only brings
    // it forward.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { RunGuarded(this, [this] { Akcja(QStringLiteral("aOknoObliczenia"))->Execute(); }); },
            Qt::QueuedConnection);
}

void TfMainForm::closeEvent(QCloseEvent *event)
{
    // In interactive mode the user decides. In automation mode the close is first ignored and the
    // client's callback decides.
    const bool zamknij = RunGuarded(this, [this, event] {
        if (ComServer().StartMode() != smAutomation) {
            event->setAccepted(ZamkniecieUzytkownika());
            return;
        }
        event->ignore();
        try {
            ZamkniecieAutomatyzacji();
        } catch (const EOleException &) {
            // The client cannot decide: the user does.
            ComServer().SetUIInteractive(false);
            event->setAccepted(ZamkniecieUzytkownika());
        }
    });
    // A failure reported by RunGuarded refuses the close.
    if (!zamknij)
        event->ignore();
}

bool TfMainForm::ZamkniecieUzytkownika()
{
    // Answering No keeps the program open. Yes closes every working window before the main window
    // goes.
    if (MessageDlg(AppTexts::SZakonczycPrace, mtConfirmation, QMessageBox::Yes | QMessageBox::No, this)
        != QMessageBox::Yes)
        return false;
    OknaPodrzedneZamknij();
    return true;
}

void TfMainForm::OknaPodrzedneZamknij()
{
    const auto wstrzymane = AktualizacjeWstrzymaj(this);
    // Each frame deletes itself on close, so closing queues a deferred delete.
    for (QMdiSubWindow *okno : ObszarOkien()->subWindowList())
        okno->close();
    // The closed windows are freed here, before the modules they use, and
    // nothing else runs meanwhile: queued work (a message box) would run a
    // loop, and a window freed inside it frees the box its caller still holds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TfMainForm::ZamkniecieAutomatyzacji()
{
    // With a callback registered, the client closes the program and a negative result raises.
    // Without one the window only hides, and the ignored event leaves the form alive.
    if (m_closeCallBackIntf)
        WynikSprawdz(m_closeCallBackIntf->Zamknij());
    else
        hide();
}

void TfMainForm::AZamknijIZapiszExecute()
{
    // Without client callbacks the action raises instead of closing.
    if (!m_closeCallBackIntf)
        throw Exception(AppTexts::SBrakFunkcjiZwrotnych);
    WynikSprawdz(m_closeCallBackIntf->ZamknijIZapisz());
}

void TfMainForm::AUstawieniaExecute()
{
    TFUstawienia ustawienia(this);
    // Settings are read again only when the dialog is accepted.
    if (ustawienia.exec() == QDialog::Accepted)
        DMMain->ParametryOdczytaj();
}

void TfMainForm::AOProgramieExecute()
{
    TFAbout about(this);
    about.exec();
}

// The active window's direct child menu named mOperacje goes into the menu bar just before the
// top-level Zamknij i zapisz item. The previous menu is removed unless it is the same one, and no
// active window leaves no window menu.
void TfMainForm::MenuOknaZamien(QMdiSubWindow *AOkno)
{
    QMenu *menu = AOkno && AOkno->widget()
                      ? AOkno->widget()->findChild<QMenu *>(QStringLiteral("mOperacje"), Qt::FindDirectChildrenOnly)
                      : nullptr;
    if (m_menuOkna && (!menu || menu->menuAction() != m_menuOkna))
        menuBar()->removeAction(m_menuOkna);
    m_menuOkna = menu ? menu->menuAction() : nullptr;
    if (m_menuOkna)
        menuBar()->insertAction(findChild<QAction *>(QStringLiteral("mZamknijIZapisz")), m_menuOkna);
}

void TfMainForm::PomocKontekstowa()
{
    // A highlighted menu item shows its own help; the menu closes.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        // An item without the HelpContext property reads as 0 and falls back to the contents page.
        const int kontekst = menu->activeAction() ? menu->activeAction()->property(HelpContextAkcji).toInt() : 0;
        menu->close();
        ApplicationHelpContext(kontekst > 0 ? kontekst : HelpContextSpisTresci);
        return;
    }
    // Without a focused control, the active window's help context is used. Zero or less opens the
    // contents page.
    QWidget *kontrolka = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    const int kontekst = kontrolka ? ControlHelpContext(kontrolka) : 0;
    ApplicationHelpContext(kontekst > 0 ? kontekst : HelpContextSpisTresci);
}
