/*
 * Builds two in-memory tables for choosing a tariff. The first holds the tariff editions, refilled
 * from the tariff manager on each TaryfyOdczytaj call and kept newest first. The second holds the
 * fixed list of kinds. Each table has its own data source for the views. The editions' fields are
 * read-only except while rows are being written. SetFiltrTaryfyRodzaje narrows the editions to one
 * kind. The TaryfaWybrana* and TaryfaObowiazuje readers work on whichever editions row is current.
 */
#include "Contracts/uDMTaryfaWybor.h"

#include "Contracts/ContractsTexts.h"

#include "engine/uOblicz.h"

#include "Db/Field.h"
#include "Db/FieldDefs.h"

#include <cmath>

namespace {

const QString PoleRodzaj = QStringLiteral("Rodzaj");
const QString PoleSymbol = QStringLiteral("Symbol");
const QString PoleObowiazujeOd = QStringLiteral("ObowiazujeOd");
const QString PoleObowiazujeDo = QStringLiteral("ObowiazujeDo");
// Both tables use this length for their Symbol field.
constexpr int SymbolRozmiar = 20;

} // namespace

TdmTaryfaWybor::TdmTaryfaWybor(QObject *owner)
    : QObject(owner), m_mtTaryfy(new MemTable(this)), m_mtRodzaje(new MemTable(this)), m_dsTaryfy(new DataSource(this)),
      m_dsRodzaje(new DataSource(this))
{
    m_mtTaryfy->setObjectName(QStringLiteral("mtTaryfy"));
    m_mtRodzaje->setObjectName(QStringLiteral("mtRodzaje"));
    m_dsTaryfy->SetDataSet(m_mtTaryfy);
    m_dsRodzaje->SetDataSet(m_mtRodzaje);
    TaryfyPrzygotuj();
    RodzajePrzygotuj();
}

void TdmTaryfaWybor::TaryfyPrzygotuj()
{
    FieldDefs &pola = m_mtTaryfy->GetFieldDefs();
    pola.Add(PoleRodzaj, ftInteger);
    pola.Add(PoleSymbol, ftString, SymbolRozmiar);
    pola.Add(PoleObowiazujeOd, ftDate);
    pola.Add(PoleObowiazujeDo, ftDate);
    // The table's own order, which comes back when the grid's sort markers go.
    m_mtTaryfy->SetDefaultIndexFieldNames(PoleObowiazujeOd + QStringLiteral(":D;") + PoleSymbol);
    m_mtTaryfy->CreateDataSet();
    // Rodzaj stays hidden in the grid. The kind is applied through the filter rather than shown.
    m_mtTaryfy->FieldByName(PoleRodzaj)->SetVisible(false);
    m_mtTaryfy->FieldByName(PoleSymbol)->SetDisplayWidth(15);
    m_mtTaryfy->FieldByName(PoleObowiazujeOd)->SetDisplayLabel(ContractsTexts::SObowiazujeOd);
    m_mtTaryfy->FieldByName(PoleObowiazujeDo)->SetDisplayLabel(ContractsTexts::SObowiazujeDo);
    // The fields start read-only. Only TaryfyOdczytaj opens them, and only while it fills the
    // table.
    TaryfyTylkoDoOdczytu(true);
}

void TdmTaryfaWybor::RodzajePrzygotuj()
{
    FieldDefs &pola = m_mtRodzaje->GetFieldDefs();
    pola.Add(PoleRodzaj, ftInteger);
    pola.Add(PoleSymbol, ftString, SymbolRozmiar);
    m_mtRodzaje->CreateDataSet();
    const std::pair<int, QString> rodzaje[] = {{rtWszystkie, ContractsTexts::SRodzajWszystkie},
                                               {rtCargo, ContractsTexts::SRodzajCargo},
                                               {rtLHS, ContractsTexts::SRodzajLHS}};
    for (const auto &[rodzaj, symbol] : rodzaje) {
        m_mtRodzaje->Append();
        m_mtRodzaje->FieldByName(PoleRodzaj)->SetAsInteger(rodzaj);
        m_mtRodzaje->FieldByName(PoleSymbol)->SetAsString(symbol);
        m_mtRodzaje->Post();
    }
    // The first row, Wszystkie, is left as the current kind.
    m_mtRodzaje->First();
}

void TdmTaryfaWybor::TaryfyTylkoDoOdczytu(bool AValue)
{
    for (const QString &nazwa : {PoleRodzaj, PoleSymbol, PoleObowiazujeOd, PoleObowiazujeDo})
        m_mtTaryfy->FieldByName(nazwa)->SetReadOnly(AValue);
}

void TdmTaryfaWybor::TaryfyOdczytaj(TManagerTaryf *AManager)
{
    if (!AManager)
        return;
    // The old rows go before the fields are opened. The catch below closes the fields again before
    // passing any listing failure on.
    m_mtTaryfy->EmptyDataSet();
    TaryfyTylkoDoOdczytu(false);
    try {
        AManager->TaryfyLista(
            [this](TManagerTaryf *, TCalculClass AKlasa, TRodzajTaryfy ARodzaj) { TaryfaDodaj(AKlasa, ARodzaj); });
    } catch (...) {
        TaryfyTylkoDoOdczytu(true);
        throw;
    }
    TaryfyTylkoDoOdczytu(true);
    m_mtTaryfy->First();
}

void TdmTaryfaWybor::TaryfaDodaj(TCalculClass AKlasa, TRodzajTaryfy ARodzaj)
{
    m_mtTaryfy->Append();
    try {
        m_mtTaryfy->FieldByName(PoleRodzaj)->SetAsInteger(ARodzaj);
        m_mtTaryfy->FieldByName(PoleSymbol)->SetAsString(TCalcul::TaryfaSymbol(AKlasa));
        m_mtTaryfy->FieldByName(PoleObowiazujeOd)->SetAsDateTime(TCalcul::TaryfaObowiazujeOd(AKlasa));
        m_mtTaryfy->FieldByName(PoleObowiazujeDo)->SetAsDateTime(TCalcul::TaryfaObowiazujeDo(AKlasa));
        m_mtTaryfy->Post();
    } catch (...) {
        // Cancel drops the half-written appended row, so a failure leaves no partial edition in
        // the table. The exception still reaches TaryfyOdczytaj.
        m_mtTaryfy->Cancel();
        throw;
    }
}

void TdmTaryfaWybor::TaryfaWybranaUstaw(TManagerTaryf *AManager)
{
    // The search matches kind and start date together. Evaluation stops early, so Locate never
    // runs without a manager or a current class.
    const bool znaleziona = AManager && AManager->KlasaBiezaca()
                            && m_mtTaryfy->Locate(PoleRodzaj + QLatin1Char(';') + PoleObowiazujeOd,
                                                  QList<Variant>{Variant(int(AManager->RodzajTaryfy())),
                                                                 Variant(TDateTime(TCalcul::TaryfaObowiazujeOd(
                                                                     AManager->KlasaBiezaca())))});
    if (!znaleziona)
        m_mtTaryfy->First();
}

TDate TdmTaryfaWybor::TaryfaWybranaData() const
{
    // trunc drops the time of day: a stored 45000.75 becomes day 45000.
    return TDate(std::trunc(m_mtTaryfy->FieldByName(PoleObowiazujeOd)->AsDateTime().Value));
}

TRodzajTaryfy TdmTaryfaWybor::TaryfaWybranaRodzaj() const
{
    return TRodzajTaryfy(m_mtTaryfy->FieldByName(PoleRodzaj)->AsInteger());
}

bool TdmTaryfaWybor::TaryfaObowiazuje(TDate ADzien) const
{
    const TDateTime dzien = ADzien;
    // Both ends are inclusive, so a day equal to ObowiazujeOd or ObowiazujeDo counts as covered.
    return m_mtTaryfy->FieldByName(PoleObowiazujeOd)->AsDateTime() <= dzien
           && m_mtTaryfy->FieldByName(PoleObowiazujeDo)->AsDateTime() >= dzien;
}

void TdmTaryfaWybor::SetFiltrTaryfyRodzaje(quint8 AValue)
{
    // Setting the current value again returns before the filter is touched.
    if (AValue == m_filtrTaryfyRodzaje)
        return;
    m_filtrTaryfyRodzaje = AValue;
    // The filter text is always rebuilt, for example "Rodzaj = 2" for 2. It applies only for
    // nonzero values; with 0 the text "Rodzaj = 0" stays stored but filtering is off.
    m_mtTaryfy->SetFilter(PoleRodzaj + QStringLiteral(" = ") + QString::number(AValue));
    m_mtTaryfy->SetFiltered(AValue != 0);
}
