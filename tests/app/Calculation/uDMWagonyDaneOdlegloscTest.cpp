#include "StationsTestSupport.h"
#include "WagonyDaneFixture.h"

#include "Calculation/CalculationTexts.h"
#include "Calculation/uDMWagonyDane.h"
#include "SilnikAplikacji.h"
#include "Stations/StationsTexts.h"
#include "Stations/uObliczeniaKorektyOdleglosc.h"

#include "Core/PmContainer.h"
#include "Db/Field.h"

#include <gtest/gtest.h>

namespace {

// The application's engine with its distance executor.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SilnikAplikacji(
    {QStringLiteral("App"),
     {{QStringLiteral("uObliczeniaKorektyOdleglosc"), ObliczeniaKorektyOdlegloscRejestruj,
       ObliczeniaKorektyOdlegloscWyrejestruj}}},
    [] {
        TPmContainer &container = GlobalContainer();
        container.RegisterType<IFRQ_TaryfaRodzajPrzewozuUTI, TFRQ_TaryfaRodzajPrzewozuUTI>(TPmServiceLifetime::Singleton);
        container.RegisterType<IFRQ_DaneObliczeniaEdycja, TObliczeniaDaneEdycja>(TPmServiceLifetime::Singleton);
    }));

// A route between two stations of the sample network and its distance.
struct Trasa
{
    const char *nazwa;
    TRodzajTaryfy rodzaj;
    const char *nadania;
    const char *przeznaczenia;
    int km;
    TWartosciPol wpis;
};

class PozycjeNaTrasie : public WagonyDaneTest, public ::testing::WithParamInterface<Trasa>
{
protected:
    void SetUp() override
    {
        WagonyDaneTest::SetUp();
        m_wot = StationsTest::ModulNaProbce();
        m_wot->ReadWOTData(Dzien(2020, 6, 1));
    }
    void TearDown() override
    {
        WagonyDaneTest::TearDown();
        m_wot.reset();
    }

    std::unique_ptr<TDMWOT> m_wot;
};

// The position's charge on the route the distance database gives is the
// charge on the same kilometres given by hand.
TEST_P(PozycjeNaTrasie, AreChargedForTheDistanceOfTheRoute)
{
    const Trasa &t = GetParam();
    Otworz(t.rodzaj, Dzien(2020, 6, 1));
    Zatwierdz(t.wpis);
    Zatwierdz({{"StacjaNadaniaId", StationsTest::Id(*m_wot, t.nadania)},
               {"StacjaPrzeznaczId", StationsTest::Id(*m_wot, t.przeznaczenia)}});
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), t.km);
    EXPECT_EQ(Pole("DrogaKmTaryfowa")->AsInteger(), t.km);
    const Currency zTrasy = Kwota("PrzewozneTaryfowe");
    EXPECT_GT(zTrasy, Currency());
    m_dane->DaneDodaj(1);
    Zatwierdz({{"StacjaNadaniaId", 0}, {"StacjaPrzeznaczId", 0}, {"DrogaUstalona", 1}, {"DrogaKm", t.km}});
    EXPECT_EQ(Kwota("PrzewozneTaryfowe"), zTrasy);
}

const Trasa Trasy[] = {
    {"Cargo", rtCargo, "Pyskowice", "Kraków Główny Towarowy", 115, {{"RodzajPrzewozu", 0}, {"Ilosc", 2}, {"Masa", 40.0}}},
    {"Lhs", rtLHS, "Hrubieszów Towarowy LHS/Izow", "Sławków Południowy LHS/Sławków Towarowy", 395,
     {{"RodzajPrzewozu", 100}, {"Osie", 6}, {"Ilosc", 2}, {"Masa", 40.55}}},
};

INSTANTIATE_TEST_SUITE_P(Routes, PozycjeNaTrasie, ::testing::ValuesIn(Trasy),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// Without the distance database the stations' correction fails on a route
// that is not fixed: the position is not calculated and says why. A
// client's store that passes the corrections and then fails in the
// calculation is refused, and leaves that failure in place.
TEST_F(WagonyDaneTest, ARefusedClientStoreKeepsTheFailureOfThePositionsCorrections)
{
    Otworz(rtCargo, Dzien(2020, 6, 1));
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 40.0}, {"StacjaNadaniaId", 1}});
    const QStringList nieobliczona{CalculationTexts::SObliczeniaBlad.arg(StationsTexts::SBrakModuluOdleglosci)};
    const QString id = Pole("Id")->AsString();
    ASSERT_EQ(UwagiPozycji(*m_dane, id), nieobliczona);
    TDaneWagonu zmiana;
    zmiana.ClearChanged();
    zmiana.Values(QStringLiteral("ZnizkaPodstawowa")).SetAsString(QStringLiteral("+999999999*999999999"));
    EXPECT_THROW(m_dane->COM_DaneZmien(zmiana, m_dane->mtWagony()->BookmarkAt(1)), Exception);
    EXPECT_EQ(Pole("ZnizkaPodstawowa")->AsString(), QString());
    EXPECT_EQ(UwagiPozycji(*m_dane, id), nieobliczona);
    m_dane->DaneObliczajWszystkie(true);
    EXPECT_EQ(UwagiPozycji(*m_dane, id), nieobliczona);
}

} // namespace
