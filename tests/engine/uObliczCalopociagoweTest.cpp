/*
 * Tests the discount text that a whole-train edition gives for a train's mass and axle count. The
 * fixture creates a test edition and binds it to a table of test positions. The edition's rate
 * class supplies three mass bands and an axle threshold, and kind 9 is never offered as a whole
 * train. Each case sets the kind of carriage on the position and then asks for the text. An
 * edition whose rate set has no bands must make Create throw.
 */
#include "KorektyTestowe.h"

#include "engine/uObliczCalopociagowe.h"

#include "Db/Field.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Three bands from 1000 t, as a rate file would give them, and more than 80
// axles for a lighter train.
class TStawkiPasmTestowe : public TStawkiCalopociagowe
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiPasmTestowe() = default;

    // Three thresholds, one for each of the entries that Odczytaj puts into CLPMasa and CLPZnizka.
    int CLPIloscProgow() const override { return 3; }
    void Odczytaj(const QString &) override
    {
        CLPIloscOsi = 80;
        CLPMasa = {1000, 1500, 2000};
        // Each factor is the fraction of the charge that is kept; the cases below expect 0.95 to
        // be shown as "-5%".
        CLPZnizka = {Currency::FromDouble(0.95), Currency::FromDouble(0.90), Currency::FromDouble(0.85)};
    }
};

// A whole-train edition that offers no whole train for the kind 9.
class TTaryfaCalopociagowaTestowa : public TCalculCalopociagowe
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TEST_2020_01")

public:
    Q_INVOKABLE explicit TTaryfaCalopociagowaTestowa(QObject *owner = nullptr) : TCalculCalopociagowe(owner) {}

    QString WagonyRodzajeZnizka(int, TWagonyRodzaje) override { return QString(); }
    TStawkiCalopociagowe *Pasma() const { return StawkiCalopociagowe(); }

protected:
    const QMetaObject *StawkiKlasa() const override { return &TStawkiPasmTestowe::staticMetaObject; }
    void PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const override
    {
        TCalculCalopociagowe::PrzesylkaCalopocDostepnosc(ARodzPrzes, ADostepna, ADostepnaWagonami);
        // Keeps the base class's answer for every other kind; ADostepnaWagonami passes through
        // unchanged.
        ADostepna = ADostepna && ARodzPrzes != 9;
    }
};

// An edition whose rate set has no whole-train bands.
class TTaryfaBezPasmTestowa : public TTaryfaCalopociagowaTestowa
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTaryfaBezPasmTestowa(QObject *owner = nullptr) : TTaryfaCalopociagowaTestowa(owner) {}

protected:
    // This rate class has no whole-train bands, so Create is expected to throw EConvertError for
    // it.
    const QMetaObject *StawkiKlasa() const override { return &TStawki::staticMetaObject; }
};

struct ZnizkaPrzypadek
{
    const char *nazwa;
    int rodzaj;
    int masa;
    int osie;
    const char *znizka;
};

// A band applies from its own threshold upward, so 1499 t gives -5% and 1500 t gives -10%. Below
// 1000 t only the axles count: 81 axles give the first band, and 80 give nothing.
const ZnizkaPrzypadek ZnizkaPrzypadki[] = {
    {"FirstThreshold", 0, 1000, 0, "-5%"},
    {"BelowSecondThreshold", 0, 1499, 0, "-5%"},
    {"SecondThreshold", 0, 1500, 0, "-10%"},
    {"WithinSecondBand", 0, 1700, 120, "-10%"},
    {"LastThreshold", 0, 2000, 0, "-15%"},
    {"AboveLastThreshold", 0, 2500, 0, "-15%"},
    // Lighter than the first band: the axles decide.
    {"LightTrainAtAxleThreshold", 0, 999, 80, ""},
    {"LightTrainAboveAxleThreshold", 0, 999, 81, "-5%"},
    {"NoMassNoAxles", 0, 0, 0, ""},
    {"KindWithoutWholeTrain", 9, 2500, 120, ""},
};

class WholeTrainEdition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        taryfa = TCalcul::Create(&TTaryfaCalopociagowaTestowa::staticMetaObject);
        taryfa->SetDane(pozycje.get());
    }

    // Declared before taryfa, so it is destroyed after taryfa, which still holds a pointer to it.
    std::unique_ptr<MemTable> pozycje = PozycjeTestowe();
    std::unique_ptr<TCalcul> taryfa;
};

class WholeTrainDiscount : public WholeTrainEdition, public ::testing::WithParamInterface<ZnizkaPrzypadek>
{
};

TEST_P(WholeTrainDiscount, TextOfTheBand)
{
    const ZnizkaPrzypadek &p = GetParam();
    pozycje->FieldByName(QStringLiteral("RodzajPrzewozu"))->SetAsInteger(p.rodzaj);
    EXPECT_EQ(taryfa->PrzesylkaCalopocZnizka(p.masa, p.osie), QString::fromUtf8(p.znizka));
}

INSTANTIATE_TEST_SUITE_P(Bands, WholeTrainDiscount, ::testing::ValuesIn(ZnizkaPrzypadki),
                         [](const auto &info) { return std::string(info.param.nazwa); });

TEST_F(WholeTrainEdition, FractionOfAPerCentKeepsItsDecimalComma)
{
    // The 0.925 factor makes the second band 7.5 per cent, and 1700 t falls in that band.
    static_cast<TTaryfaCalopociagowaTestowa *>(taryfa.get())->Pasma()->CLPZnizka[1] = Currency::FromDouble(0.925);
    EXPECT_EQ(taryfa->PrzesylkaCalopocZnizka(1700, 0), QStringLiteral("-7,5%"));
}

TEST_F(WholeTrainEdition, AvailableForEveryKindButNeverByWagons)
{
    // Kinds 0, 4 and 100 are all allowed, because only kind 9 is refused.
    for (const int rodzaj : {0, 4, 100}) {
        EXPECT_TRUE(taryfa->PrzesylkaCalopocDostepna(rodzaj)) << rodzaj;
        EXPECT_FALSE(taryfa->PrzesylkaCalopocDostepnaWagonami(rodzaj)) << rodzaj;
    }
}

TEST_F(WholeTrainEdition, RateSetWithoutBandsIsRefused)
{
    EXPECT_THROW(TCalcul::Create(&TTaryfaBezPasmTestowa::staticMetaObject), EConvertError);
}

} // namespace

#include "uObliczCalopociagoweTest.moc"
