/*
 * Supplies the correction tests with a tracing executor, a one-record positions table, a helper
 * that adds a modification naming the test executor, and a gtest global environment that registers
 * these before any test runs. DodajWykonawce relies on the modification creating its executor from
 * the class name, which works because the environment registers TWykonawcaTestowy both for
 * creation by name and among WykonawcyKlasy. Every executor appends to one static trace, Slad(),
 * which nothing here clears, so it keeps entries across runs and tests.
 */
#include "KorektyTestowe.h"

#include "FrqTestDoubles.h"
#include "SilnikAplikacji.h"

#include "engine/uKorekty.h"


#include "Core/PmContainer.h"
#include "Db/Field.h"
#include "Rtl/ClassRegistry.h"

#include <gtest/gtest.h>

QStringList &TWykonawcaTestowy::Slad()
{
    static QStringList slad;
    return slad;
}

void TWykonawcaTestowy::Wykonaj(TKorektaDane &ADane)
{
    // The entry is written before the executor's own condition is checked, so a skipped run is
    // traced too; "A:10" means the correction's result was true and the running result false on
    // entry.
    Slad().append(m_znacznik + QLatin1Char(':') + QLatin1Char(WarunkiKorektora() ? '1' : '0')
                  + QLatin1Char(WarunkiWynik() ? '1' : '0'));
    if (!WarunekSpelniony(ADane.Dane))
        return;
    if (!m_poleWartosci.isEmpty())
        UstawWartoscPola(ADane, m_poleWartosci, m_wartosc);
    if (m_ustawWynik)
        SetWarunkiWynik(m_wynik);
}

std::unique_ptr<MemTable> PozycjeTestowe()
{
    auto pozycje = std::make_unique<MemTable>();
    FieldDefs &pola = pozycje->GetFieldDefs();
    pola.Add(QStringLiteral("RodzajPrzewozu"), ftInteger);
    pola.Add(QStringLiteral("DrogaKm"), ftInteger);
    pola.Add(QStringLiteral("DrogaKmTaryfowa"), ftInteger);
    pola.Add(QStringLiteral("DrogaUstalona"), ftInteger);
    pola.Add(QStringLiteral("Masa"), ftFloat);
    pola.Add(QStringLiteral("MasaTaryfowa"), ftFloat);
    pola.Add(QStringLiteral("Wagony"), ftString, 40);
    pola.Add(QStringLiteral("OplataTaryfowa"), ftCurrency);
    pola.Add(QStringLiteral("OplataNalezna"), ftCurrency);
    pola.Add(QStringLiteral("PrzewozneTaryfowe"), ftCurrency);
    pola.Add(QStringLiteral("OplataRodzaj"), ftString, 1);
    pola.Add(QStringLiteral("Slad"), ftString, 200);
    pozycje->CreateDataSet();
    // Append leaves the one record in edit, so tests and executors can write its fields without
    // calling Edit.
    pozycje->Append();
    pozycje->FieldByName(QStringLiteral("RodzajPrzewozu"))->SetAsInteger(0);
    pozycje->FieldByName(QStringLiteral("DrogaKm"))->SetAsInteger(100);
    pozycje->FieldByName(QStringLiteral("Masa"))->SetAsFloat(60);
    pozycje->FieldByName(QStringLiteral("Slad"))->SetAsString(QString());
    return pozycje;
}

TWykonawcaTestowy *DodajWykonawce(TModyfikacjaColl *AModyfikacje, const QString &AZnacznik,
                                  TModyfikacjaWarunkiKontrola AKontrola)
{
    TModyfikacjaItem *modyfikacja = AModyfikacje->Add();
    modyfikacja->SetWykonawcaClassName(QStringLiteral("TWykonawcaTestowy"));
    // The cast relies on the executor just created from the class name set above being a
    // TWykonawcaTestowy.
    auto *wykonawca = static_cast<TWykonawcaTestowy *>(modyfikacja->Wykonawca());
    wykonawca->SetZnacznik(AZnacznik);
    wykonawca->SetWarunkiKontrola(AKontrola);
    return wykonawca;
}

namespace {

// The registrations of the engine's start-up that the tests rely on, with
// the test executor among the executor classes and (in place of the
// application's) one edit record of a position for every test.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SilnikAplikacji({}, [] {
    RegisterClass<TWykonawcaTestowy>();
    RegisterClass<TWykonawcaSpozaListy>();
    WykonawcyKlasy()->Add(QStringLiteral("TWykonawcaTestowy=Wykonawca testowy"));
    GlobalContainer().RegisterType<IFRQ_DaneObliczeniaEdycja, TDaneObliczeniaEdycjaTestowa>(TPmServiceLifetime::Singleton);
}));

} // namespace
