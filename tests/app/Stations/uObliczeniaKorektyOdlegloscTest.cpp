/*
 * Tests the edit-time distance corrections of a tariff edition on a single position row. A global
 * environment registers the corrections unit with the application engine. Each test points the
 * engine at the shipped data folder, reads a network, sets the tariff manager to cargo at the
 * correction day and gives the row a date. Stacje writes both station ids (0 for none). Zmien runs
 * KorektyEdycjiWykonaj with the fields the user changed and returns that list as the run left it.
 * The tests check DrogaKm, the station types, the returned list and the module's warnings.
 */
#include "StationsTestSupport.h"

#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"
#include "SilnikAplikacji.h"

#include "Stations/uObliczeniaKorektyOdleglosc.h"
#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"

#include "Db/Field.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace StationsTest;

namespace {

// gtest takes the environment and sets it up before any test; the pointer is stored only so the
// call runs at static initialisation.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SilnikAplikacji(
    {QStringLiteral("App"),
     {{QStringLiteral("uObliczeniaKorektyOdleglosc"), ObliczeniaKorektyOdlegloscRejestruj,
       ObliczeniaKorektyOdlegloscWyrejestruj}}}));

const TDateTime DzienKorekty = Dzien(2020, 6, 1);

// A position of an edition run through the edit-time corrections of the
// edition's shipped settings file, as the tariff manager's edition does
// when the user changes a field.
class DistanceCorrection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must be set before manager.Taryfa is used; TearDown empties it so later tests
        // do not inherit it.
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
        // A fresh module for each test, since ADateTheNetworkDoesNotCoverIsNoError replaces it
        // partway through.
        modul = ModulNaProbce();
        modul->ReadWOTData(DzienKorekty);
        manager.SetTaryfaUwagi(uwagi);
        manager.SetRodzajTaryfy(rtCargo);
        manager.SetDataBiezaca(TDate(DzienKorekty), false);
        Pole("Data")->SetAsDateTime(TDateTime(DzienKorekty.Value + 0.4));
    }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    // The field is looked up by name, and the returned pointer is used by callers without a check.
    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    // The fields the corrections changed.
    QStringList Zmien(const QStringList &APola)
    {
        // The list is copied because KorektyEdycjiWykonaj takes it by reference and adds fields to
        // it, for example DrogaKm when the distance changes.
        QStringList zmienione = APola;
        manager.Taryfa()->KorektyEdycjiWykonaj(pozycje.get(), manager.DataBiezaca(), zmienione, true);
        return zmienione;
    }

    void Stacje(const char *AOd, const char *ADo)
    {
        // A null name writes 0, which is how ClearedStationClearsTheDistance removes a station.
        Pole("StacjaNadaniaId")->SetAsInteger(AOd ? Id(*modul, AOd) : 0);
        Pole("StacjaPrzeznaczId")->SetAsInteger(ADo ? Id(*modul, ADo) : 0);
    }

    std::unique_ptr<TDMWOT> modul;
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
    TManagerTaryf manager;
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
};

TEST_F(DistanceCorrection, CargoPositionGetsTheRouteDistance)
{
    // ASSERT confirms that cargo picked the expected edition before anything else is checked.
    ASSERT_EQ(manager.Taryfa()->TaryfaSymbol(), QStringLiteral("CGO_2020_01"));
    Stacje("Pyskowice", "Kraków Główny Towarowy");
    const QStringList zmienione = Zmien({QStringLiteral("StacjaNadaniaId"), QStringLiteral("StacjaPrzeznaczId")});
    // 115 km is the route distance for these two stations, and DrogaKm must appear in the returned
    // list.
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 115);
    EXPECT_TRUE(zmienione.contains(QStringLiteral("DrogaKm")));
    EXPECT_EQ(Pole("StacjaNadaniaTyp")->AsInteger(), int(stNormal));
    EXPECT_EQ(Pole("StacjaPrzeznaczTyp")->AsInteger(), int(stNormal));
}

TEST_F(DistanceCorrection, LHSPositionGetsTheRouteDistanceWithOneWarning)
{
    manager.SetRodzajTaryfy(rtLHS);
    ASSERT_EQ(manager.Taryfa()->TaryfaSymbol(), QStringLiteral("LHS_2020_01"));
    // The spy is attached before the run so the single warning is counted.
    QSignalSpy ostrzezenia(modul.get(), &TDMWOT::Ostrzezenie);
    Stacje("Hrubieszów Towarowy LHS/Izow", "Sławków Południowy LHS/Sławków Towarowy");
    // Only the sending station is listed as changed, yet the whole route of 395 km is computed.
    Zmien({QStringLiteral("StacjaNadaniaId")});
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 395);
    EXPECT_EQ(Pole("StacjaNadaniaTyp")->AsInteger(), int(stWide));
    ASSERT_EQ(ostrzezenia.count(), 1);
    EXPECT_EQ(ostrzezenia.first().first().toString(),
              QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia."));
    // The position keeps the stations the user chose.
    EXPECT_EQ(Pole("StacjaNadaniaId")->AsInteger(), Id(*modul, "Hrubieszów Towarowy LHS/Izow"));
}

TEST_F(DistanceCorrection, ClearedStationClearsTheDistance)
{
    Stacje("Pyskowice", "Kraków Główny Towarowy");
    Zmien({QStringLiteral("StacjaPrzeznaczId")});
    // The first run fills DrogaKm; clearing the destination to 0 and running again must empty
    // DrogaKm and report it.
    Stacje("Pyskowice", nullptr);
    const QStringList zmienione = Zmien({QStringLiteral("StacjaPrzeznaczId")});
    EXPECT_TRUE(Pole("DrogaKm")->IsNull());
    EXPECT_TRUE(zmienione.contains(QStringLiteral("DrogaKm")));
}

TEST_F(DistanceCorrection, RouteFixedWithTheCarrierIsKept)
{
    // With DrogaUstalona set, the 321 km entered by hand survives the station change, while the
    // station type is still filled in.
    Pole("DrogaUstalona")->SetAsInteger(1);
    Pole("DrogaKm")->SetAsInteger(321);
    Stacje("Pyskowice", "Kraków Główny Towarowy");
    Zmien({QStringLiteral("StacjaNadaniaId")});
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 321);
    EXPECT_EQ(Pole("StacjaNadaniaTyp")->AsInteger(), int(stNormal));
}

// A station the position's date does not know has no type, and the route
// distance of the previous stations goes.
TEST_F(DistanceCorrection, StationUnknownOnTheDateClearsTheDistance)
{
    Stacje("Pyskowice", "Kraków Główny Towarowy");
    Zmien({QStringLiteral("StacjaPrzeznaczId")});
    ASSERT_EQ(Pole("DrogaKm")->AsInteger(), 115);
    // Kąty Wrocławskie Terminal opens in 2018.
    Stacje("Pyskowice", "Kąty Wrocławskie Terminal");
    Pole("Data")->SetAsDateTime(Dzien(2015, 6, 1));
    // Only Data is listed as changed, yet the destination type and the distance are both cleared.
    const QStringList zmienione = Zmien({QStringLiteral("Data")});
    EXPECT_TRUE(Pole("StacjaPrzeznaczTyp")->IsNull());
    EXPECT_TRUE(Pole("DrogaKm")->IsNull());
    EXPECT_TRUE(zmienione.contains(QStringLiteral("DrogaKm")));
}

// The warning about border-crossing variants comes when the user changes a
// station, not at every other run of the correction.
TEST_F(DistanceCorrection, TheLHSWarningComesWithAChangeOfStationsOnly)
{
    manager.SetRodzajTaryfy(rtLHS);
    QSignalSpy ostrzezenia(modul.get(), &TDMWOT::Ostrzezenie);
    Stacje("Hrubieszów Towarowy LHS/Izow", "Sławków Południowy LHS/Sławków Towarowy");
    // Runs for Data, for DrogaUstalona and with an empty list each keep 395 km without a warning;
    // only a station change below brings one.
    for (const QStringList &pola : {QStringList{QStringLiteral("Data")}, QStringList{QStringLiteral("DrogaUstalona")},
                                    QStringList{}})
        Zmien(pola);
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 395);
    EXPECT_EQ(ostrzezenia.count(), 0);
    Zmien({QStringLiteral("StacjaPrzeznaczId")});
    EXPECT_EQ(ostrzezenia.count(), 1);
}

// A date the network does not cover: with the route fixed with the carrier
// the network is not needed; without it the stations are unknown and the
// route's kilometres go. Neither is an error.
TEST_F(DistanceCorrection, ADateTheNetworkDoesNotCoverIsNoError)
{
    Stacje("Pyskowice", "Kraków Główny Towarowy");
    Zmien({QStringLiteral("StacjaPrzeznaczId")});
    // The old module is destroyed before the new one is built, and the ASSERT checks that the
    // global DMWOT now refers to the new one.
    modul.reset();
    modul = ModulNaBazie(SiecOd2010());
    ASSERT_EQ(DMWOT, modul.get());
    // The manager's date and the position's date are moved together, so both fall outside the
    // network.
    manager.SetDataBiezaca(TDate(Dzien(2006, 6, 1)), false);
    Pole("Data")->SetAsDateTime(Dzien(2006, 6, 1));

    Pole("DrogaUstalona")->SetAsInteger(1);
    Pole("DrogaKm")->SetAsInteger(321);
    // With the route fixed, the run neither throws nor changes DrogaKm, and the sending type stays
    // stNormal.
    EXPECT_NO_THROW(Zmien({QStringLiteral("Data")}));
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 321);
    EXPECT_EQ(Pole("StacjaNadaniaTyp")->AsInteger(), int(stNormal));

    Pole("DrogaUstalona")->SetAsInteger(0);
    QStringList zmienione;
    // With the route no longer fixed, the same date clears the distance and both station types
    // without throwing.
    EXPECT_NO_THROW(zmienione = Zmien({QStringLiteral("DrogaUstalona")}));
    EXPECT_TRUE(Pole("DrogaKm")->IsNull());
    EXPECT_TRUE(zmienione.contains(QStringLiteral("DrogaKm")));
    EXPECT_TRUE(Pole("StacjaNadaniaTyp")->IsNull());
    EXPECT_TRUE(Pole("StacjaPrzeznaczTyp")->IsNull());
}

} // namespace
