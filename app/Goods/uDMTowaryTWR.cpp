/*
 * Covers the TWR list. TdmTowaryTWR holds one query, which joins positions with their classes,
 * plus its criteria. It counts every open and refresh, and DaneOdswiez refreshes the query in
 * place or reads it again. TFRQ_TowaryTWR keeps positions keyed by UN number and rebuilds them
 * only when that count has changed since its last rebuild. Klasa answers whether a UN number has a
 * given class on a date.
 */
#include "Goods/uDMTowaryTWR.h"

#include "Core/PmObjectFactory.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Query.h"

namespace {

// The class name comes from the joined class table. This list has no open-end delegate.
const TKolumnaTowarow KolumnyTWR[] = {
    {"wrp_id", "Id", tpInteger, 0, taRightJustify, false},
    {"wrp_numer_un", "Numer UN", tpString, 55, taCenter},
    {"wrp_nazwa", "Nazwa", tpString, 350},
    {"wrp_klasa", "Klasa", tpString, 35, taCenter},
    {"wrp_podklasa", "Podklasa", tpString, 45, taCenter},
    {"wrp_kod_klasyfikacyjny", "Kod klasyfikacyjny", tpString, 85, taCenter},
    {"wrp_grupa_pakowania", "Grupa opakowania", tpString, 80, taCenter},
    {"wrp_numer_zagrozenia", "Numer zagrożenia", tpString, 60, taCenter},
    {"wrp_data_od", "Obowiązuje od", tpDate, 90, taLeftJustify, false},
    {"wrp_data_do", "Obowiązuje do", tpDate, 90, taLeftJustify, false, "yyyy-mm-dd"},
    {"wrk_nazwa", "Klasa - nazwa", tpString, 150, taLeftJustify, false},
};

} // namespace

TdmTowaryTWR::TdmTowaryTWR(QObject *owner)
    : TdmTowary(owner)
    , m_adqWykaz(ZapytanieUtworz(
          QStringLiteral("adqWykaz"),
          QStringLiteral("select p.wrp_id, p.wrp_data_od, p.wrp_data_do, p.wrp_wrk_id, p.wrp_numer_un, p.wrp_nazwa, "
                         "p.wrp_klasa, p.wrp_podklasa, p.wrp_kod_klasyfikacyjny, p.wrp_grupa_pakowania, "
                         "p.wrp_numer_zagrozenia, k.wrk_nazwa from t_twr_pozycje p "
                         "join t_twr_klasy k on k.wrk_id = p.wrp_wrk_id")))
    , m_dkWykaz(KryteriaUtworz(QStringLiteral("dkWykaz"), KolumnyTWR))
{
    m_dkWykaz->FindByFieldName(QStringLiteral("wrp_id"))->SetCanSelect(false);
    // One handler serves both open and refresh, so each increments the count: an open gives 1, and
    // a later refresh gives 2.
    const auto odczytany = [this](DataSet &dane) {
        m_dkWykaz->SetDataSetFieldsProperties(&dane, false, false);
        ++m_odczyty;
    };
    m_adqWykaz->AfterOpen = odczytany;
    m_adqWykaz->AfterRefresh = odczytany;
}

void TdmTowaryTWR::DaneOdczytaj()
{
    ZapytaniaOtworz({m_adqWykaz});
}

void TdmTowaryTWR::DaneOdswiez()
{
    // A refresh needs an active query on an open connection. Otherwise ZapytaniaOtworz rebinds the
    // query and opens it.
    if (m_adqWykaz->Active() && PolaczenieOtwarte())
        m_adqWykaz->Refresh();
    else
        DaneOdczytaj();
}

::DataSet *TdmTowaryTWR::Wykaz() const
{
    return m_adqWykaz;
}

MemTable *TdmTowaryTWR::PrzygotujDaneWykaz()
{
    return Klon(*m_adqWykaz, *m_dkWykaz);
}

void TFRQ_TowaryTWR::DaneOdczytaj()
{
    // The factory registered in GoodsModules hands out one shared TWR data instance.
    const auto dane = FactoryCreateInterface<IFRQ_DaneTowaryTWR>();
    dane->DaneOdczytaj();
    if (m_odczyt == dane->Odczyty())
        return;
    m_dane.clear();
    // The count stays -1 until the walk completes, so a rebuild cut short by an exception is not
    // taken as current.
    m_odczyt = -1;
    // A clone walks the list, so that a window's cursor over it stays put.
    MemTable wykaz;
    wykaz.CloneCursor(*dane->Wykaz(), true);
    const auto pole = [&wykaz](const char *ANazwa) { return wykaz.FieldByName(QLatin1String(ANazwa)); };
    const Field *id = pole("wrp_id");
    const Field *klasa = pole("wrp_klasa");
    const Field *numerUN = pole("wrp_numer_un");
    const Field *dataOd = pole("wrp_data_od");
    const Field *dataDo = pole("wrp_data_do");
    for (wykaz.First(); !wykaz.Eof(); wykaz.Next()) {
        TPmTowarWysokieroRyzykaPozycja pozycja;
        pozycja.ID = id->AsInteger();
        pozycja.Klasa = klasa->AsString();
        pozycja.NumerUN = numerUN->AsString();
        pozycja.ObowiazujeOd = dataOd->AsDateTime();
        pozycja.ObowiazujeDo = dataDo->AsDateTime();
        // Several positions can share a UN number; all are kept, and Klasa walks the entries that
        // follow under the same key.
        m_dane.insert(pozycja.NumerUN, pozycja);
    }
    m_odczyt = dane->Odczyty();
}

bool TFRQ_TowaryTWR::Klasa(const QString &numerUN, const QString &klasa, TDateTime data)
{
    // Reading first on each call lets the cache follow a refresh of the list.
    DaneOdczytaj();
    const QDate dzien = data.ToDate();
    // The UN number must match exactly, while the class is compared without case. For example, UN
    // "1203" with class "3", valid 2020-01-01 to 2099-12-31, on 2024-06-01 gives true; class "2"
    // gives false.
    for (auto pozycja = m_dane.constFind(numerUN); pozycja != m_dane.cend() && pozycja.key() == numerUN; ++pozycja) {
        if (pozycja->Klasa.compare(klasa, Qt::CaseInsensitive) == 0 && pozycja->ObowiazujeOd.ToDate() <= dzien
            && pozycja->ObowiazujeDo.ToDate() >= dzien)
            return true;
    }
    return false;
}
