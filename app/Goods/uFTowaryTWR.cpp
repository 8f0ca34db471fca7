/*
 * Shows the high-risk goods valid today, filtered by UN number and name. DaneOdczytaj builds a
 * fresh data service on each call, refreshes it and swaps its table in. PrzygotujWidok needs that
 * service's criteria, so it must come after DaneOdczytaj.
 */
#include "Goods/uFTowaryTWR.h"

#include "Core/PmObjectFactory.h"
#include "Db/MemTable.h"
#include "Goods/GoodsTexts.h"
#include "Goods/uTowaryPodpowiedzi.h"

TfTowaryTWR::TfTowaryTWR(QObject *owner)
    : TfTowarySzablon(qobject_cast<QWidget *>(owner), QStringLiteral("FRQ_TOWARY_TWR"), GoodsTexts::STowaryTWR,
                      GoodsTexts::SPobieranieTWR)
{
    // No day is set here, so the list stays filtered on today.
    FiltrDatyDodaj(QStringLiteral("%s between wrp_data_od and wrp_data_do"), 0);
    m_filtrTekstu = FiltrDanychDodaj(
        {QStringLiteral("wrp_numer_un"), QStringLiteral("Numer UN"), QStringLiteral("wrp_nazwa"), QStringLiteral("Nazwa")}, 0);
    FiltryKontrolkiUtworz(m_filtrTekstu);
}

TfTowaryTWR::~TfTowaryTWR() = default;

void TfTowaryTWR::DaneOdczytaj()
{
    m_dmDane = FactoryCreateInterface<IFRQ_DaneTowaryTWR>();
    m_dmDane->DaneOdswiez();
    DaneWymien(m_dane, m_dmDane->PrzygotujDaneWykaz(), m_widok);
}

void TfTowaryTWR::PrzygotujWidok()
{
    InfoPokaz(GoodsTexts::SPrzygotowanieWidoku);
    m_widok = new TfrGridTowary(this, QStringLiteral("wrp_nazwa"), true);
    m_widok->setObjectName(QStringLiteral("FWidok"));
    m_widok->DekoratorDodaj(QStringLiteral("Pogrubienie numeru UN"), {QStringLiteral("wrp_numer_un")});
    RamkaPrzygotuj(*m_widok, m_dmDane->Kryteria(), m_dane, objectName() + GoodsTexts::SUkladSiatki);
    // The hint for the class and subclass columns is the row's wrk_nazwa field.
    for (const QString &pole : {QStringLiteral("wrp_klasa"), QStringLiteral("wrp_podklasa")})
        KolumnaPodpowiedzUstaw(*m_widok->dbg(), pole,
                               new TPmDbGridEhColumnsDataHintShowFromFieldDelegate(m_widok->dbg(), QStringLiteral("wrk_nazwa")));
    // The filters start working on the table only here; the earlier read left them alone.
    FFiltry()->SetDataSet(m_dane);
    FFiltry()->Odswiez();
    WidokDodaj(m_widok);
}
