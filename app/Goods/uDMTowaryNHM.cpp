/*
 * Covers the NHM goods. TdmTowaryNHM holds the list query, the marking-descriptions query and the
 * list's column criteria. When there are windows, reading shows a progress dialog the user can
 * cancel. TFRQ_DaneTowaryNHM owns one module: Release frees it, and the next call creates a new,
 * unread one. TFRQ_TowaryNHMOznaczenia reads, for one date, the descriptions valid on that date
 * into a hash keyed by upper-cased symbol, and reads again only after the date changes.
 */
#include "Goods/uDMTowaryNHM.h"

#include "Data/PmRailDbDelegates.h"
#include "Db/Field.h"
#include "DbWidgets/FetchCancelDialog.h"
#include "Db/MemTable.h"
#include "Firebird/Query.h"
#include "Goods/GoodsTexts.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// The Id column is hidden and right-aligned with a thousands format. The number and "valid to"
// columns get display-text delegates.
const TKolumnaTowarow KolumnyNHM[] = {
    {"nhm_id", "Id", tpInteger, 0, taRightJustify, false, ",0"},
    {"nhm_numer", "Numer", tpString, 90, taCenter, true, "", &TPmFieldGetTextFormatNHMNumber::staticMetaObject},
    {"NHM_NAZWA", "Nazwa", tpString, 350},
    {"NHM_OZNACZENIA", "Oznaczenia", tpString, 90},
    {"nhm_data_od", "Obowiązuje od", tpDate, 90},
    {"nhm_data_do", "Obowiązuje do", tpDate, 90, taLeftJustify, true, "", &TFieldGetTextObowiazujeDo::staticMetaObject},
};

} // namespace

TdmTowaryNHM::TdmTowaryNHM(QObject *owner)
    : TdmTowary(owner)
    , m_adqTowaryNHM(ZapytanieUtworz(QStringLiteral("adqTowaryNHM"),
                                     QStringLiteral("select nhm_id, nhm_numer, nhm_nazwa, nhm_oznaczenia, nhm_data_od, "
                                                    "nhm_data_do from t_dane_nhm")))
    , m_adqOznaczenia(ZapytanieUtworz(QStringLiteral("adqOznaczenia"), QStringLiteral("select * from t_dane_nhm_oznaczenia")))
    , m_dkTowaryNHM(KryteriaUtworz(QStringLiteral("dkTowaryNHM"), KolumnyNHM))
{
    m_dkTowaryNHM->FindByFieldName(QStringLiteral("nhm_id"))->SetCanSelect(false);
    // A list of 12 000 rows arrives in three fetches, of 5000, 5000 and 2000 rows, and the
    // progress callback runs between them.
    m_adqTowaryNHM->SetRowsetSize(RowsetNHM);
    // Fields are created when a query opens, so their display properties are applied after every
    // open.
    m_adqTowaryNHM->AfterOpen = [this](DataSet &dane) { m_dkTowaryNHM->SetDataSetFieldsProperties(&dane, false, false); };
}

void TdmTowaryNHM::DaneOdczytaj()
{
    // The whole NHM list is long to read: a user (where there are windows)
    // may cancel it.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        ZapytaniaOtworz({m_adqTowaryNHM, m_adqOznaczenia});
        return;
    }
    FetchCancelDialog pobieranie(QApplication::activeWindow());
    m_adqTowaryNHM->OnFetchProgress = [&pobieranie](Fb::Query &, qsizetype wiersze) { pobieranie.Step(wiersze); };
    // The callback refers to the local dialog. The guard, declared after the dialog and so
    // destroyed before it, clears the callback on every exit, including the EAbort raised by a
    // cancel.
    const auto koniec = qScopeGuard([this] { m_adqTowaryNHM->OnFetchProgress = nullptr; });
    ZapytaniaOtworz({m_adqTowaryNHM, m_adqOznaczenia});
}

MemTable *TdmTowaryNHM::PrzygotujDaneNHM()
{
    return Klon(*m_adqTowaryNHM, *m_dkTowaryNHM);
}

TFRQ_DaneTowaryNHM::TFRQ_DaneTowaryNHM()
    : m_dm(std::make_unique<TdmTowaryNHM>())
{
}

TFRQ_DaneTowaryNHM::~TFRQ_DaneTowaryNHM() = default;

TdmTowaryNHM &TFRQ_DaneTowaryNHM::Modul() const
{
    // Recreated after Release. Its queries are closed, so callers must read the data again.
    if (!m_dm)
        m_dm = std::make_unique<TdmTowaryNHM>();
    return *m_dm;
}

void TFRQ_DaneTowaryNHM::Release()
{
    // The module parents its queries, criteria and clones, so every dataset handed out earlier is
    // deleted with it.
    m_dm.reset();
}

::DataSet *TFRQ_DaneTowaryNHM::TowaryNHM() const
{
    return Modul().adqTowaryNHM();
}

::DataSet *TFRQ_DaneTowaryNHM::Oznaczenia() const
{
    return Modul().adqOznaczenia();
}

TFRQ_TowaryNHMOznaczenia::TFRQ_TowaryNHMOznaczenia(const IntfPtr<IFRQ_DaneTowaryNHM> &dane)
    : m_dane(dane)
{
}

void TFRQ_TowaryNHMOznaczenia::SetData(TDateTime data)
{
    // Setting the same date keeps the descriptions already read; any other date empties them for a
    // fresh read.
    if (data.Value == m_data.Value)
        return;
    m_oznaczenia.clear();
    m_odczytane = false;
    m_data = data;
}

void TFRQ_TowaryNHMOznaczenia::OznaczeniaOdczytaj()
{
    if (m_data.Value <= 0)
        throw EArgumentException(GoodsTexts::SOznaczeniaBezDaty);
    // This opens both NHM queries, so the first description read also reads the whole NHM list.
    m_dane->DaneOdczytaj();
    DataSet &oznaczenia = *m_dane->Oznaczenia();
    const QDate dzien = m_data.ToDate();
    const Field *dataOd = oznaczenia.FieldByName(QStringLiteral("nhmo_data_od"));
    const Field *dataDo = oznaczenia.FieldByName(QStringLiteral("nhmo_data_do"));
    const Field *symbol = oznaczenia.FieldByName(QStringLiteral("nhmo_symbol"));
    const Field *opis = oznaczenia.FieldByName(QStringLiteral("nhmo_opis"));
    // Walks the whole dataset, which moves its shared cursor. Ranges include both ends: a row
    // valid from 2024-01-01 to 2024-12-31 counts on 2024-12-31. If one symbol has two valid rows,
    // insert keeps the later one.
    for (oznaczenia.First(); !oznaczenia.Eof(); oznaczenia.Next()) {
        if (dataOd->AsDateTime().ToDate() <= dzien && dataDo->AsDateTime().ToDate() >= dzien)
            m_oznaczenia.insert(symbol->AsString().toUpper(), opis->AsString());
    }
    m_odczytane = true;
}

QString TFRQ_TowaryNHMOznaczenia::Opis(const QString &symbol)
{
    if (!m_odczytane)
        OznaczeniaOdczytaj();
    // Both sides are upper-cased, so "ab" finds "AB". An unknown symbol gives an empty string.
    return m_oznaczenia.value(symbol.toUpper());
}
