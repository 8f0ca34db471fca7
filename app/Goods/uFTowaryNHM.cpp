/*
 * Shows the NHM goods valid on one day, both as a browse window and as a chooser. The constructor
 * registers a date filter and a text filter in group 0. DaneOdczytaj then reads the data service
 * and keeps its table. PrzygotujWidok builds the grid over that table and takes the service's
 * criteria, so DaneOdczytaj must run first. The day taken at construction is shared by the date
 * filter and the markings hints.
 */
#include "Goods/uFTowaryNHM.h"

#include "Core/PmContainer.h"
#include "Data/PmDaneKryteriow.h"
#include "Db/MemTable.h"
#include "Goods/GoodsTexts.h"
#include "Goods/uDMTowaryNHM.h"
#include "Goods/uTowaryPodpowiedzi.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QLabel>

namespace {

constexpr int HelpContextNHM = 16;

} // namespace

TfTowaryNHM::TfTowaryNHM(QObject *owner)
    : TfTowarySzablon(qobject_cast<QWidget *>(owner), QStringLiteral("FRQ_TOWARY_NHM"), GoodsTexts::STowaryNHM,
                      GoodsTexts::SPobieranieNHM)
    , m_data(TDateTime::FromDate(QDate::currentDate()))
{
    // The filter already starts at today; setting m_data ties it to the same day that the markings
    // hints use.
    FiltrDatyDodaj(QStringLiteral("%s between nhm_data_od and nhm_data_do"), 0)->SetWartosc(m_data);
    m_filtrTekstu = FiltrDanychDodaj({QStringLiteral("nhm_numer"), QStringLiteral("Numer NHM"), QStringLiteral("nhm_nazwa"),
                                      QStringLiteral("Nazwa"), QStringLiteral("nhm_oznaczenia"), QStringLiteral("Oznaczenia")},
                                     0);
    FiltryKontrolkiUtworz(m_filtrTekstu);
    SetControlHelpContext(this, HelpContextNHM);
}

TfTowaryNHM::~TfTowaryNHM() = default;

void TfTowaryNHM::DaneOdczytaj()
{
    m_dmDane = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
    m_dmDane->DaneOdczytaj();
    // On the first read m_frGrid is still null and the filters are on no table, so the table is
    // only kept. Later reads move the grid and the filters to the new table and free the old one.
    DaneWymien(m_daneNHM, m_dmDane->PrzygotujDaneNHM(), m_frGrid);
}

void TfTowaryNHM::PrzygotujWidok()
{
    InfoPokaz(GoodsTexts::SPrzygotowanieWidoku);
    m_frGrid = new TfrGridTowary(this, QStringLiteral("nhm_nazwa"), true);
    m_frGrid->setObjectName(QStringLiteral("frGridTowaryNHM"));
    m_frGrid->DekoratorDodaj(QStringLiteral("Pogrubienie numeru NHM"), {QStringLiteral("nhm_numer")});
    m_oznaczenia = GlobalContainer().Resolve<IFRQ_TowaryNHMOznaczenia>();
    m_oznaczenia->SetData(m_data);
    RamkaPrzygotuj(*m_frGrid, m_dmDane->Kryteria(), m_daneNHM, objectName() + GoodsTexts::SUkladSiatki);
    KolumnaPodpowiedzUstaw(*m_frGrid->dbg(), QStringLiteral("nhm_oznaczenia"),
                           new TNHMOznaczeniaDataHintShowDelegate(m_frGrid->dbg(), m_oznaczenia));
    FFiltry()->SetDataSet(m_daneNHM);
    FFiltry()->Odswiez();
    WidokDodaj(m_frGrid);
}

bool TOknoWyboruNHM::Pokaz()
{
    auto *okno = static_cast<TfTowaryNHM *>(Okno());
    okno->SetKlientWyboru(KlientWyboru());
    // The client is cleared on every way out of Pokaz, including an exception thrown by
    // PokazModalnie.
    const auto koniec = ScopeCleanup([okno] { okno->SetKlientWyboru(nullptr); });
    FiltryDatyUstaw(KlientWyboru()->Host()->DataRobocza());
    FiltryDodaj(0);
    okno->DaneOdczytaj();
    okno->PrzygotujWidok();
    IntfPtr<IFRQ_WykonawcaWyboruNHM> wykonawca;
    // wykonawca stays null when the executor lacks the interface, and the check further down
    // relies on that.
    if (Supports(KlientWyboru()->Wykonawca(), wykonawca))
        wykonawca->SetDane(okno->FDaneNHM());
    okno->lblTytul()->hide();
    if (wykonawca)
        wykonawca->Przygotuj();
    return PokazModalnie();
}
