// A position charged by one edition and calculated again by an edition that
// does not have its kind of carriage: nothing of the charge before is kept,
// and the remark names the kind as the position shows it.
#include "EdycjeProgramu.h"
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"
#include "TestValues.h"

#include "engine/EngineFolders.h"
#include "engine/uOblicz.h"

#include "Db/Field.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One case: the edition that charges first, the edition that recalculates, the kind id and symbol
// put into the position, and the expected remark text.
struct RodzajBrakujacy
{
    // Used as the case's printed name and as the suffix of the test name.
    const char *nazwa;
    TRodzajTaryfy rodzajPrzed;
    const char *przed;
    TRodzajTaryfy rodzajPo;
    const char *po;
    int rodzaj;
    // The symbol the position was given its kind with.
    const char *symbol;
    // The text the second edition must record under FRQ_RODZAJ_PRZEWOZU_NIEZNANY.
    const char *uwaga;
};

// gtest prints a parameter with this, so failures show only the case name and not the struct's
// bytes.
void PrintTo(const RodzajBrakujacy &c, std::ostream *os)
{
    *os << c.nazwa;
}

const RodzajBrakujacy RodzajeBrakujace[] = {
    {"CargoC", rtCargo, "CGO_2018_01", rtCargo, "CGO_2019_01", 4, "C",
     "Edycja taryfy TT PKP CARGO od: 2019-01-01 nie zna rodzaju przewozu C - opłata nie została wyliczona, wybierz "
     "inny rodzaj przewozu."},
    {"Lhs109", rtLHS, "LHS_2017_01", rtLHS, "LHS_2018_01", 109, "§20",
     "Edycja taryfy TT PKP LHS od: 2018-01-01 nie zna rodzaju przewozu §20 - opłata nie została wyliczona, wybierz "
     "inny rodzaj przewozu."},
    // A kind of the other tariff, outside the range of the edition's kinds.
    {"CargoKindInLhs", rtCargo, "CGO_2019_01", rtLHS, "LHS_2018_01", 0, "A-1",
     "Edycja taryfy TT PKP LHS od: 2018-01-01 nie zna rodzaju przewozu A-1 - opłata nie została wyliczona, wybierz "
     "inny rodzaj przewozu."},
    // A position that carries no symbol is named by its kind's id.
    {"CargoCWithoutSymbol", rtCargo, "CGO_2018_01", rtCargo, "CGO_2019_01", 4, "",
     "Edycja taryfy TT PKP CARGO od: 2019-01-01 nie zna rodzaju przewozu 4 - opłata nie została wyliczona, wybierz "
     "inny rodzaj przewozu."},
};

class EdycjaBezRodzaju : public ::testing::TestWithParam<RodzajBrakujacy>
{
protected:
    // One temporary program folder is shared by the whole suite, with the rate files of both Cargo
    // and LHS editions copied into it once.
    static void SetUpTestSuite()
    {
        program = std::make_unique<QTemporaryDir>();
        for (const TRodzajTaryfy rodzaj : {rtCargo, rtLHS})
            PlikiStawekEdycjiKopiuj(QStringLiteral(ENGINE_SHIPPED_DATA), program->path(), rodzaj);
    }
    static void TearDownTestSuite() { program.reset(); }

    void SetUp() override
    {
        // Each test points the engine at the suite's folder before any edition is created.
        SetEngineProgramFolder(program->path());
        uwagi->SetCurrentId(QStringLiteral("1"));
    }
    // Clears the folder so that nothing after the test keeps using the suite's temporary
    // directory.
    void TearDown() override { SetEngineProgramFolder(QString()); }

    // The position calculated as the program calculates it, by the edition.
    std::unique_ptr<TCalcul> Oblicz(TRodzajTaryfy ARodzaj, const char *ASymbol)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        const TCalculClass klasa = KlasaEdycji(ARodzaj, QLatin1String(ASymbol));
        EXPECT_NE(klasa, nullptr) << ASymbol;
        // A new edition object is made on each call, while the position table is shared, so the
        // results the first edition wrote stay in the fields until the second edition overwrites
        // them.
        std::unique_ptr<TCalcul> taryfa = TCalcul::Create(klasa);
        taryfa->SetUwagi(uwagi);
        taryfa->SetDane(pozycje.get());
        PozycjaDoTaryfy(*taryfa, pozycje.get());
        // Clears the current remarks first, so the remark looked up afterwards comes from this
        // calculation.
        uwagi->CurrentClear();
        // The calculation runs as of the edition's own start date.
        taryfa->ObliczeniaWykonaj(taryfa->TaryfaObowiazujeOd());
        return taryfa;
    }
    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    // One folder per suite; the inline static needs no definition outside the class.
    static inline std::unique_ptr<QTemporaryDir> program;
    // Each test gets a fresh position table and remark store.
    std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
};

TEST_P(EdycjaBezRodzaju, KeepsTheKindAndChargesNothingOfTheChargeBefore)
{
    const RodzajBrakujacy &p = GetParam();
    Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
    Pole("RodzajPrzewozuSymbol")->SetAsString(QString::fromUtf8(p.symbol));
    Pole("DrogaKm")->SetAsInteger(300);
    Pole("Masa")->SetAsFloat(40);
    Pole("RazemMasa")->SetAsFloat(40);
    Pole("MasaTaryfowa")->SetAsInteger(40);
    Oblicz(p.rodzajPrzed, p.przed);
    // Stops if the first edition charged nothing, since zeros afterwards would then prove no
    // clearing.
    ASSERT_GT(Pole("PrzewozneTaryfowe")->AsCurrency(), Currency());

    // The edition is kept so that its own amounts and currency can be checked, not only the
    // fields.
    const std::unique_ptr<TCalcul> taryfa = Oblicz(p.rodzajPo, p.po);
    EXPECT_EQ(Pole("RodzajPrzewozu")->AsInteger(), p.rodzaj);
    EXPECT_EQ(taryfa->Waluta(), wlPLN);
    for (const char *kwota : {"OplataTaryfowa", "OplataNalezna", "PrzewozneTaryfowe"})
        EXPECT_EQ(Pole(kwota)->AsCurrency(), Currency()) << kwota;
    EXPECT_EQ(taryfa->OplataPodstawowa(), Currency());
    EXPECT_EQ(taryfa->TaryfNaleznosc(), Currency());
    EXPECT_EQ(taryfa->SprzedazNaleznoscBr(), Currency());
    const TUwaga *uwaga = uwagi->FindByCode(QStringLiteral("FRQ_RODZAJ_PRZEWOZU_NIEZNANY"));
    ASSERT_NE(uwaga, nullptr);
    EXPECT_EQ(uwaga->Typ(), utBladKrytyczny);
    EXPECT_EQ(uwaga->Tresc(), QString::fromUtf8(p.uwaga));
}

// Case names become test-name suffixes, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Editions, EdycjaBezRodzaju, ::testing::ValuesIn(RodzajeBrakujace),
                         [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
