/*
 * Shows the RID goods as two linked lists: an upper list and, under it, the other list's entries
 * with the same UN number. A TUklad decides which table is on top, the date expressions and the
 * lower list's condition; the two subclasses only supply it. Filters of group 1 act on the upper
 * table and those of group 2 on the lower one. TfTowaryRID reads the shared service, embeds the
 * numerical list in tab 0 at PrzygotujWidok and embeds the alphabetical list in tab 1 on first
 * use. TOknoWyboruRID uses the alphabetical list alone.
 */
#include "Goods/uFTowaryRID.h"

#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "Db/MemTable.h"
#include "Goods/GoodsTexts.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Controls/PmGraphics.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int HelpContextRID = 18;
const QString SDataAlfa = QStringLiteral("%s between rsa_data_od and rsa_data_do");
const QString SDataNum = QStringLiteral("%s between rsn_data_od and rsn_data_do");

void DekoratoryAlfabetyczne(TfrGridTowary &ramka)
{
    // No fields are given, so whole rows turn red where the alphabetical annotation is exactly
    // 'ZAKAZ'.
    ramka.DekoratorDodaj(QStringLiteral("Towary z zakazem przewozu"), {}, Qt::red, QStringLiteral("rsa_adnotacje = 'ZAKAZ'"));
}

void DekoratoryNumeryczne(TfrGridTowary &ramka)
{
    ramka.DekoratorDodaj(QStringLiteral("Pozycje z zakazem przewozu"), {}, Qt::red, QStringLiteral("rsn_adnotacje = 'ZAKAZ'"));
    // Only 'nie podlega rid' is compared without regard to case; 'WOLNY' must match exactly.
    TPmDBGridEhDecorator *wolne = ramka.DekoratorDodaj(
        QStringLiteral("Pozycje wolne do przewozu"), {}, Qt::darkGreen,
        QStringLiteral("rsn_adnotacje = 'WOLNY' or lower(rsn_adnotacje)='nie podlega rid'"));
    auto *parametry = static_cast<TPmDbGridEhCellViewParams *>(wolne->ViewParams());
    // In the cstHighlight cell state the free rows are drawn in green instead of dark green.
    qobject_cast<TPmFontDecorator *>(parametry->GetParams(cstHighlight)->Font())->SetColor(QColor(Qt::green));
}

} // namespace

// ---------------------------------------------------------------- TfTowaryRIDSpis

TfTowaryRIDSpis::TfTowaryRIDSpis(QWidget *parent, const QString &nazwa, const QString &tytul, const TUklad &uklad)
    : TfTowarySzablon(parent, nazwa, tytul, QString())
    , m_uklad(uklad)
    , m_ukladNazwa(nazwa)
    , m_splitter(new QSplitter(Qt::Vertical))
    , m_frGora(new TfrGridTowary(m_splitter, uklad.AlfabetycznyGora ? QStringLiteral("rsa_nazwa") : QStringLiteral("rsn_nazwa"), false))
    , m_frDol(new TfrGridTowary(m_splitter, uklad.AlfabetycznyGora ? QStringLiteral("rsn_nazwa") : QStringLiteral("rsa_nazwa"), false))
{
    setWindowTitle(tytul);
    lblTytul()->hide();
    m_frGora->setObjectName(uklad.AlfabetycznyGora ? QStringLiteral("FGridAlfa") : QStringLiteral("FGridNum"));
    m_frDol->setObjectName(uklad.AlfabetycznyGora ? QStringLiteral("FGridAlfaDetNum") : QStringLiteral("FGridNumDetAlfa"));
    // The lower list keeps its height when the window grows.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // The lower list follows the upper one in the order of its link: its
    // titles do not sort it.
    m_frDol->dbg()->SetOptionsEh(m_frDol->dbg()->OptionsEh() & ~TDBGridEhOptions(dghAutoSortMarking | dghMultiSortMarking));
    // Each table keeps its decorators wherever it is placed: the rsa table's frame gets the
    // alphabetical ones and the rsn table's frame gets the numerical ones.
    DekoratoryAlfabetyczne(uklad.AlfabetycznyGora ? *m_frGora : *m_frDol);
    DekoratoryNumeryczne(uklad.AlfabetycznyGora ? *m_frDol : *m_frGora);
    // The text filter shares group 1 with the upper date filter, so typing narrows only the upper
    // list; the lower list follows through its master link.
    m_filtrDaty = FiltrDatyDodaj(uklad.WyrazenieDatyGora, 1);
    m_filtrTekstu = FiltrDanychDodaj(uklad.PolaFiltru, 1);
    TFiltrDaty *filtrDatyDolu = FiltrDatyDodaj(uklad.WyrazenieDatyDol, 2);
    // Only the numerical layout passes a condition. It keeps alphabetical entries without a UN
    // number out of its lower list.
    if (!uklad.WarunekDolu.isEmpty())
        FiltrStalyDodaj(uklad.WarunekDolu, 2);
    // This also creates a control for the lower date filter, which the lines below replace.
    FiltryKontrolkiUtworz(m_filtrTekstu);
    // One date edit drives both lists: the lower list's own edit goes (and
    // detaches from its filter as it goes) before the filter takes the upper one.
    delete filtrDatyDolu->Kontrolka();
    filtrDatyDolu->SetKontrolka(m_filtrDaty->Kontrolka());
    WidokDodaj(m_splitter);
}

TfTowaryRIDSpis::~TfTowaryRIDSpis() = default;

void TfTowaryRIDSpis::SetDane(const IntfPtr<IFRQ_DaneTowaryRID> &dane)
{
    // DaneOdczytaj calls into this service, so it has to be set before that.
    m_dmTowaryRID = dane;
}

void TfTowaryRIDSpis::DaneOdczytaj()
{
    m_dmTowaryRID->DaneOdczytaj();
    // The frames let go of the old tables before those are freed. On the first read both pointers
    // are null and the deletes do nothing.
    m_frGora->SetDane(nullptr);
    m_frDol->SetDane(nullptr);
    delete m_daneAlfa;
    delete m_daneNum;
    m_daneAlfa = m_dmTowaryRID->PrzygotujDaneAlfa();
    m_daneNum = m_dmTowaryRID->PrzygotujDaneNum();
    m_daneAlfa->setParent(this);
    m_daneNum->setParent(this);
    // With AlfabetycznyGora true, the upper frame shows the rsa table and the lower frame the rsn
    // table; false swaps them.
    MemTable *gora = m_uklad.AlfabetycznyGora ? m_daneAlfa : m_daneNum;
    MemTable *dol = m_uklad.AlfabetycznyGora ? m_daneNum : m_daneAlfa;
    TPmDaneKryteriow *kryteriaAlfa = m_dmTowaryRID->KryteriaAlfabetyczne();
    TPmDaneKryteriow *kryteriaNum = m_dmTowaryRID->KryteriaNumeryczne();
    // Layout names depend on the table, not on its position, so a grid keeps its layout whichever
    // window shows it on top.
    const QString ukladAlfa = m_ukladNazwa + GoodsTexts::SUkladRIDAlfabetyczny;
    const QString ukladNum = m_ukladNazwa + GoodsTexts::SUkladRIDNumeryczny;
    RamkaPrzygotuj(*m_frGora, m_uklad.AlfabetycznyGora ? kryteriaAlfa : kryteriaNum, gora,
                   m_uklad.AlfabetycznyGora ? ukladAlfa : ukladNum);
    RamkaPrzygotuj(*m_frDol, m_uklad.AlfabetycznyGora ? kryteriaNum : kryteriaAlfa, dol,
                   m_uklad.AlfabetycznyGora ? ukladNum : ukladAlfa);
    // Master-detail link: the lower table, indexed by its UN field, shows only the rows whose UN
    // equals that of the current upper row. In the alphabetical window, rsn_numer_un is matched to
    // rsa_numer_un of the row under the upper grid's cursor.
    dol->SetIndexFieldNames(m_uklad.PoleUNDol);
    dol->SetMasterFields(m_uklad.PoleUNGora);
    dol->SetMasterSource(m_frGora->dsDane());
    // The tables were just replaced, so the filter datasets are rebuilt on each read, with group 1
    // on the upper table and group 2 on the lower one.
    FFiltry()->DataSets()->Clear();
    FFiltry()->DataSets()->Add(gora, 1);
    FFiltry()->DataSets()->Add(dol, 2);
    FFiltry()->Odswiez();
}

TfTowaryRIDAlfabetyczne::TfTowaryRIDAlfabetyczne(QObject *owner)
    : TfTowaryRIDSpis(qobject_cast<QWidget *>(owner), QStringLiteral("fTowaryRIDAlfabetyczne"), GoodsTexts::SRIDAlfabetyczny,
                      {true, QStringLiteral("rsa_numer_un"), QStringLiteral("rsn_numer_un"), SDataAlfa, SDataNum,
                       {QStringLiteral("rsa_numer_un"), QStringLiteral("Numer UN"), QStringLiteral("rsa_nazwa"),
                        QStringLiteral("Nazwa"), QStringLiteral("rsa_numery_nhm"), QStringLiteral("Numery NHM")},
                       QString()})
{
}

TfTowaryRIDNumeryczne::TfTowaryRIDNumeryczne(QObject *owner)
    : TfTowaryRIDSpis(qobject_cast<QWidget *>(owner), QStringLiteral("fTowaryRIDNumeryczne"), GoodsTexts::SRIDNumeryczny,
                      {false, QStringLiteral("rsn_numer_un"), QStringLiteral("rsa_numer_un"), SDataNum, SDataAlfa,
                       {QStringLiteral("rsn_numer_un"), QStringLiteral("Numer UN"), QStringLiteral("rsn_nazwa"),
                        QStringLiteral("Nazwa"), QStringLiteral("rsn_klasa"), QStringLiteral("Klasa"),
                        QStringLiteral("rsn_numer_zagrozenia"), QStringLiteral("Numer zagrożenia")},
                       QStringLiteral("rsa_numer_un is not null")})
{
}

// ---------------------------------------------------------------- TfTowaryRID

TfTowaryRID::TfTowaryRID(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner))
    , m_pcSpisy(new QTabWidget(this))
{
    setObjectName(QStringLiteral("FRQ_TOWARY_RID"));
    setWindowTitle(GoodsTexts::STowaryRID);
    SetControlHelpContext(this, HelpContextRID);
    auto *uklad = new QVBoxLayout(this);
    // The caption strip of every goods window.
    auto *tytul = new QLabel(GoodsTexts::STowaryRID, this);
    tytul->setObjectName(QStringLiteral("lblTytul"));
    FontBold(tytul);
    uklad->addWidget(tytul);
    auto *info = new QLabel(GoodsTexts::SPobieranieRID, this);
    info->setAlignment(Qt::AlignCenter);
    m_pnlInitInfo = info;
    m_pcSpisy->setObjectName(QStringLiteral("pcSpisy"));
    m_pcSpisy->addTab(new QWidget(), GoodsTexts::SSpisNumeryczny);
    m_pcSpisy->addTab(new QWidget(), GoodsTexts::SSpisAlfabetyczny);
    m_pcSpisy->hide();
    uklad->addWidget(info, 1);
    uklad->addWidget(m_pcSpisy, 1);
    // The alphabetical list is built once, on the first switch to tab 1 after DaneOdczytaj; until
    // then that tab stays an empty page.
    connect(m_pcSpisy, &QTabWidget::currentChanged, this, [this](int zakladka) {
        if (zakladka == 1 && !m_ridAlfabetyczny && m_dmDane)
            SpisOsadz(m_ridAlfabetyczny = new TfTowaryRIDAlfabetyczne(), 1);
    });
}

TfTowaryRID::~TfTowaryRID()
{
    // The lists keep their layout while they still exist.
    NotifyFormDestroying(this);
}

void TfTowaryRID::DaneOdczytaj()
{
    m_dmDane = GlobalContainer().Resolve<IFRQ_DaneTowaryRID>();
    m_dmDane->DaneOdczytaj();
}

void TfTowaryRID::SpisOsadz(TfTowaryRIDSpis *spis, int zakladka)
{
    QWidget *strona = m_pcSpisy->widget(zakladka);
    if (!strona->layout())
        new QVBoxLayout(strona);
    // Qt::Widget makes the dialog a plain child of the page rather than a separate window.
    spis->setParent(strona, Qt::Widget);
    strona->layout()->addWidget(spis);
    spis->SetDane(m_dmDane);
    // The lists' layouts, and the lower list's height, under the names of
    // both windows.
    const QString nazwa = QStringLiteral("%1_%2").arg(objectName(), spis->objectName());
    // This is set before DaneOdczytaj, because RamkaPrzygotuj keys the grid layouts by this name,
    // for example FRQ_TOWARY_RID_fTowaryRIDNumeryczne followed by the table's suffix.
    spis->SetUkladNazwa(nazwa);
    spis->DaneOdczytaj();
    spis->show();
    if (const auto uklad = FactoryCreateInterface<IFRQ_FormPropsStoreInjection>(false)) {
        // Only the lower frame's Height property is stored, for example FGridNumDetAlfa.Height in
        // the numerical list.
        uklad->SetStoredProps({QStringLiteral("%1.Height").arg(spis->frDol()->objectName())});
        uklad->Execute(spis, nazwa);
    }
}

void TfTowaryRID::PrzygotujWidok()
{
    m_pcSpisy->show();
    SpisOsadz(m_ridNumeryczny = new TfTowaryRIDNumeryczne(), 0);
    // The loading label is removed once the first list is in place.
    delete m_pnlInitInfo.data();
}

// ---------------------------------------------------------------- TOknoWyboruRID

QWidget *TOknoWyboruRID::UtworzOkno()
{
    auto *okno = new TfTowaryRIDAlfabetyczne();
    // No tabbed window supplies the service here, so the chooser resolves it itself.
    okno->SetDane(GlobalContainer().Resolve<IFRQ_DaneTowaryRID>());
    return okno;
}

bool TOknoWyboruRID::Pokaz()
{
    auto *okno = static_cast<TfTowaryRIDAlfabetyczne *>(Okno());
    okno->SetKlientWyboru(KlientWyboru());
    const auto koniec = ScopeCleanup([okno] { okno->SetKlientWyboru(nullptr); });
    FiltryDodaj(1);
    // PrzygotujWidok is empty for these lists: the view exists from construction, and DaneOdczytaj
    // binds the tables.
    okno->DaneOdczytaj();
    IntfPtr<IFRQ_WykonawcaWyboruRID> wykonawca;
    if (Supports(KlientWyboru()->Wykonawca(), wykonawca)) {
        // The executor gets both tables, which the next DaneOdczytaj frees and replaces.
        wykonawca->SetDaneAlfa(okno->FDaneAlfa());
        wykonawca->SetDaneNum(okno->FDaneNum());
        wykonawca->Przygotuj();
    }
    return PokazModalnie();
}
