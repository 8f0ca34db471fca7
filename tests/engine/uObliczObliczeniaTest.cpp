// The calculation of a position, step by step, on the edition of fixed
// rates: amounts, remarks, contracts, corrections and the final step.
#include "FrqTestDoubles.h"
#include "TestValues.h"
#include "KorektyTestowe.h"
#include "TaryfaStalychOplat.h"

#include "Db/DbTexts.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

Currency Kwota(const char *tekst)
{
    return StrToCurr(QString::fromLatin1(tekst));
}

const QString KodStawki = QStringLiteral("FRQ_STAWKA_STALA");
const QString KodRodzajNieznany = QStringLiteral("FRQ_RODZAJ_PRZEWOZU_NIEZNANY");
const QString KodUmowaPominieta = QStringLiteral("FRQ_OBLICZENIA_UMOWA_POMINIETA");
const QString KodWgUmowy = QStringLiteral("FRQ_OBLICZENIA_WG_UMOWY");
const QString KodOpDodat = QStringLiteral("{408BCB65-C041-466F-98ED-591EBDCE216A}");
const QString KodSprzedazPonizejAkwizycji = QStringLiteral("{364CF84C-E8E0-4F5D-BEB7-C9ECDF27B081}");

// The edition of fixed rates on the first of its positions, in edit as the
// calculation finds it, with a remarks store whose current id is "1".
class Obliczenia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWykonawcaTestowy::Slad().clear();
        uwagi->SetCurrentId(QStringLiteral("1"));
        taryfa->SetUwagi(uwagi);
        taryfa->SetDane(pozycje.get());
        taryfa->SetDataBiezaca(Dzien(2020, 6, 1));
        pozycje->Edit();
    }

    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }
    // The position's kind, distance and number of wagons.
    void Pozycja(int rodzaj, int drogaKm, int wagony = 1)
    {
        Pole("RodzajPrzewozu")->SetAsInteger(rodzaj);
        Pole("DrogaKm")->SetAsInteger(drogaKm);
        taryfa->SetIlWagon(wagony);
    }
    // The codes of the position's remarks in store order.
    QStringList Kody() const
    {
        QStringList kody;
        for (TUwaga *uwaga : uwagi->CurrentEnum())
            kody.append(uwaga->Kod());
        return kody;
    }
    TUwaga *Uwaga(const QString &kod) const { return uwagi->FindByCode(kod); }
    // A calculation correction of the edition with one test executor.
    TWykonawcaTestowy *Korekta(TKorektyObliczenZdarzenia zdarzenie, const QString &znacznik)
    {
        TKorektaObliczenItem *korekta = taryfa->KorektyObliczen()->Add();
        korekta->Element()->InitAlways(znacznik);
        korekta->SetZdarzenia(TKorektyObliczenZdarzeniaSet(zdarzenie));
        return DodajWykonawce(korekta->Modyfikacje(), znacznik);
    }

    std::unique_ptr<TTaryfaStalychOplat> taryfa = TTaryfaStalychOplat::Nowa();
    std::unique_ptr<MemTable> pozycje = PozycjeStalychOplat(1);
    IntfPtr<TUwagiMagazynTestowy> uwagi{new TUwagiMagazynTestowy};
};

// ------------------------------------------------------------------ amounts

struct TFormuly
{
    const char *Podstaw = "";
    const char *OpDodat = "";
    const char *Akwizyc = "";
    const char *Sprzedaz = "";
};

// Inputs of a position and every amount the calculation gives for it
// (amounts as text; per tonne: Taryf, AkwNal, AkwNalBr, AkwPrzew,
// AkwPrzewBr, SprzNal, SprzNalBr, SprzPrzew, SprzPrzewBr).
struct TKwotyPrzypadek
{
    const char *nazwa;
    int rodzaj;
    int drogaKm;
    int wagony;
    const char *masaRazem;
    const char *stVAT;
    TFormuly formuly;
    TWynikiSprzedazDokladnosc dokladnosc;
    const char *naleznoscNaToneUzyt;
    const char *przewozneNaToneUzyt;
    bool liczWagon; // the mass is the row's RazemMasa (60)
    // Expected.
    int rodzajPo;
    TWaluta waluta;
    const char *przewozneTaryfowe;
    const char *taryfNaleznosc;
    const char *akwizyc[6]; // Przewozne, Naleznosc, OplatyDod, PrzewozneBr, VAT, NaleznoscBr
    const char *sprzedaz[6];
    const char *naTone[9];
    QStringList kody;
};

const TKwotyPrzypadek KwotyPrzypadki[] = {
    // 5.00 × 140 km × 2 wagons; surcharge +100, acquisition -10 %, VAT 23 %.
    {"PlnWagonsWithSurchargeAndAcquisitionDiscount", 1, 140, 2, "140", "23", {"", "+100", "-10%", ""}, wsd4Miejsca,
     "0", "0", false, 1, wlPLN, "1400", "1500",
     {"1260", "1360", "100", "1549,80", "312,80", "1672,80"},
     {"1400", "1500", "100", "1722", "345", "1845"},
     {"10,7143", "9,7143", "11,9486", "9", "11,07", "10,7143", "13,1786", "10", "12,3"},
     {KodStawki}},
    // 1.20 EUR × 250 km, base -5 % = 285.00 × 3 wagons; +10 % surcharges,
    // sales -20 %, VAT 8 %; the sales VAT 60.192 is rounded after the sum.
    {"EurWithBaseAndSalesDiscountsAtEightPercent", 2, 250, 3, "45,5", "8", {"-5%", "+10%", "", "-20%"}, wsd4Miejsca,
     "0", "0", false, 2, wlEUR, "855", "940,50",
     {"855", "940,50", "85,50", "923,40", "75,24", "1015,74"},
     {"684", "752,40", "68,40", "738,72", "60,19", "812,59"},
     {"20,6703", "20,6703", "22,3240", "18,7912", "20,2945", "16,5363", "17,8591", "15,0330", "16,2356"},
     {KodStawki}},
    // 0.8125 × 106 km = 86.125, rounded half away from zero; no VAT, no mass.
    {"CarriageRoundedHalfAwayFromZeroAndNoMass", 4, 106, 1, "0", "0", {}, wsd4Miejsca, "0", "0", false, 4, wlPLN,
     "86,13", "86,13", {"86,13", "86,13", "0", "86,13", "0", "86,13"}, {"86,13", "86,13", "0", "86,13", "0", "86,13"},
     {"0", "0", "0", "0", "0", "0", "0", "0", "0"}, {KodStawki}},
    // As the first, with rates of two decimals: the sales due charge is
    // 140 × 10.71 and its VAT that of the amounts shown.
    {"TwoDecimalSalesRatesRecomputeSalesAmountsAndTheirVat", 1, 140, 2, "140", "23", {"", "+100", "-10%", ""},
     wsd2Miejsca, "0", "0", false, 1, wlPLN, "1400", "1500",
     {"1260", "1360", "100", "1549,80", "312,80", "1672,80"},
     {"1400", "1499,40", "99,40", "1722", "344,86", "1844,26"},
     {"10,7143", "9,7143", "11,9486", "9", "11,07", "10,71", "13,1733", "10", "12,3"},
     {KodStawki}},
    // A due rate of 50.00 per tonne over 20 t with 100.00 of surcharges.
    {"UserDueRatePerTonne", 1, 100, 1, "20", "23", {"", "+100", "", ""}, wsd4Miejsca, "50", "0", false, 1, wlPLN,
     "500", "600", {"500", "600", "100", "615", "138", "738"}, {"900", "1000", "100", "1107", "230", "1230"},
     {"30", "30", "36,90", "25", "30,75", "50", "61,50", "45", "55,35"},
     {KodStawki}},
    // A carriage rate of 20.00 gives a due rate of 25.00, below the
    // acquisition's 30.00: a warning.
    {"UserCarriageRateBelowAcquisitionWarns", 1, 100, 1, "20", "23", {"", "+100", "", ""}, wsd4Miejsca, "0", "20",
     false, 1, wlPLN, "500", "600", {"500", "600", "100", "615", "138", "738"}, {"400", "500", "100", "492", "115", "615"},
     {"30", "30", "36,90", "25", "30,75", "25", "30,75", "20", "24,60"},
     {KodStawki, KodSprzedazPonizejAkwizycji}},
    // Counted by wagons: the mass is the row's 60 t, not MasaRazem.
    {"WholeTrainByWagonsTakesTheRowsMass", 1, 12, 1, "999", "23", {}, wsd4Miejsca, "0", "0", true, 1, wlPLN, "60", "60",
     {"60", "60", "0", "73,80", "13,80", "73,80"}, {"60", "60", "0", "73,80", "13,80", "73,80"},
     {"1", "1", "1,23", "1", "1,23", "1", "1,23", "1", "1,23"},
     {KodStawki}},
    // Kind 3 is no kind of the edition: PLN, no charge, a critical remark.
    {"UnknownKindIsPlnWithACriticalRemark", 3, 100, 1, "10", "23", {}, wsd4Miejsca, "0", "0", false, 3, wlPLN, "0",
     "0", {"0", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0", "0", "0", "0"},
     {KodRodzajNieznany, KodStawki}},
    // Kind 7 is withdrawn: the row gets 2 and the position is charged in EUR.
    {"WithdrawnKindIsReplacedBeforeTheCalculation", 7, 100, 1, "10", "0", {}, wsd4Miejsca, "0", "0", false, 2, wlEUR,
     "120", "120", {"120", "120", "0", "120", "0", "120"}, {"120", "120", "0", "120", "0", "120"},
     {"12", "12", "12", "12", "12", "12", "12", "12", "12"},
     {KodStawki}},
    // A surcharge formula that cannot be evaluated gives 0 each of the four
    // times it is applied, with a critical remark each time.
    {"MalformedSurchargeFormulaZeroesTheDueCharges", 1, 20, 1, "10", "23", {"", "+ABSX(1)", "", ""}, wsd4Miejsca, "0",
     "0", false, 1, wlPLN, "100", "0", {"100", "0", "-100", "123", "0", "0"}, {"100", "0", "-100", "123", "0", "0"},
     {"0", "0", "0", "10", "12,30", "0", "0", "10", "12,30"},
     {KodStawki, KodOpDodat, KodOpDodat, KodOpDodat, KodOpDodat}},
    // Without a mass the per-tonne values are not computed: three remarks.
    {"MalformedSurchargeFormulaWithoutMass", 1, 20, 1, "0", "23", {"", "+ABSX(1)", "", ""}, wsd4Miejsca, "0", "0",
     false, 1, wlPLN, "100", "0", {"100", "0", "-100", "123", "0", "0"}, {"100", "0", "-100", "123", "0", "0"},
     {"0", "0", "0", "0", "0", "0", "0", "0", "0"},
     {KodStawki, KodOpDodat, KodOpDodat, KodOpDodat}},
};

class Kwoty : public Obliczenia, public ::testing::WithParamInterface<TKwotyPrzypadek>
{
protected:
    static void Porownaj(const char *nazwa, Currency wynik, const char *oczekiwana)
    {
        EXPECT_EQ(wynik.ToString(), Kwota(oczekiwana).ToString()) << nazwa;
    }
};

TEST_P(Kwoty, EveryAmountOfThePosition)
{
    const TKwotyPrzypadek &p = GetParam();
    Pozycja(p.rodzaj, p.drogaKm, p.wagony);
    taryfa->SetMasaRazem(Kwota(p.masaRazem));
    taryfa->SetPrzesylkaCalopocLiczWagon(p.liczWagon);
    taryfa->SetStVAT(Kwota(p.stVAT));
    taryfa->SetFormulaZnizkaPodstaw(QString::fromLatin1(p.formuly.Podstaw));
    taryfa->SetFormulaOplatyDodat(QString::fromLatin1(p.formuly.OpDodat));
    taryfa->SetFormulaZnizkaAkwizyc(QString::fromLatin1(p.formuly.Akwizyc));
    taryfa->SetFormulaZnizkaSprzedaz(QString::fromLatin1(p.formuly.Sprzedaz));
    taryfa->SetWynikiSprzedazDokl(p.dokladnosc);
    taryfa->SetSprzedazNaToneNaleznoscUzyt(Kwota(p.naleznoscNaToneUzyt));
    taryfa->SetSprzedazNaTonePrzewozneUzyt(Kwota(p.przewozneNaToneUzyt));

    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1));

    EXPECT_EQ(Pole("RodzajPrzewozu")->AsInteger(), p.rodzajPo);
    EXPECT_EQ(taryfa->Waluta(), p.waluta);
    EXPECT_EQ(Pole("DrogaKmTaryfowa")->AsInteger(), p.drogaKm);
    Porownaj("PrzewozneTaryfowe", taryfa->PrzewozneTaryfowe(), p.przewozneTaryfowe);
    Porownaj("TaryfNaleznosc", taryfa->TaryfNaleznosc(), p.taryfNaleznosc);
    const TCalcul::TWyniki &w = taryfa->Wyniki();
    const Currency akwizyc[] = {w.AkwizycPrzewozne, w.AkwizycNaleznosc, w.AkwizycOplatyDod,
                                w.AkwizycPrzewozneBr, w.AkwizycVAT, w.AkwizycNaleznoscBr};
    const Currency sprzedaz[] = {w.SprzedazPrzewozne, w.SprzedazNaleznosc, w.SprzedazOplatyDod,
                                 w.SprzedazPrzewozneBr, w.SprzedazVAT, w.SprzedazNaleznoscBr};
    const char *nazwy[] = {"Przewozne", "Naleznosc", "OplatyDod", "PrzewozneBr", "VAT", "NaleznoscBr"};
    for (int i = 0; i < 6; ++i) {
        Porownaj((std::string("Akwizyc") + nazwy[i]).c_str(), akwizyc[i], p.akwizyc[i]);
        Porownaj((std::string("Sprzedaz") + nazwy[i]).c_str(), sprzedaz[i], p.sprzedaz[i]);
    }
    const Currency naTone[] = {w.TaryfNaToneNaleznosc,    w.AkwizycNaToneNaleznosc,   w.AkwizycNaToneNaleznoscBr,
                               w.AkwizycNaTonePrzewozne,  w.AkwizycNaTonePrzewozneBr, w.SprzedazNaToneNaleznosc,
                               w.SprzedazNaToneNaleznoscBr, w.SprzedazNaTonePrzewozne, w.SprzedazNaTonePrzewozneBr};
    for (int i = 0; i < 9; ++i)
        Porownaj(("NaTone" + std::to_string(i)).c_str(), naTone[i], p.naTone[i]);
    EXPECT_EQ(Kody(), p.kody);
    EXPECT_EQ(taryfa->UruchomieniaTaryfy(), 2);
}

INSTANTIATE_TEST_SUITE_P(Obliczenia, Kwoty, ::testing::ValuesIn(KwotyPrzypadki),
                         [](const auto &info) { return std::string(info.param.nazwa); });

TEST_F(Obliczenia, RemarksOfAKindTheEditionDoesNotKnowAndOfAMalformedFormulaSayWhat)
{
    Pozycja(3, 100);
    taryfa->SetFormulaOplatyDodat(QStringLiteral("+ABSX(1)"));
    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1));

    const TUwaga *rodzaj = Uwaga(KodRodzajNieznany);
    ASSERT_NE(rodzaj, nullptr);
    EXPECT_EQ(rodzaj->Typ(), utBladKrytyczny);
    const TUwaga *formula = Uwaga(KodOpDodat);
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(formula->Typ(), utBladKrytyczny);
    EXPECT_FALSE(formula->Wyrozniona());
    EXPECT_EQ(formula->Tresc(), QStringLiteral("Błąd w formule: Opłaty dodatkowe: Nieprawidłowe wyrażenie: ABSX"));
}

// ----------------------------------------------------------------- formulas

struct TFormulaPrzypadek
{
    const char *nazwa;
    void (TCalcul::*ustaw)(const QString &);
    Currency (TCalcul::*oblicz)(Currency);
    const char *tytul;
    const char *kod;
};

const TFormulaPrzypadek FormulaPrzypadki[] = {
    {"Akwizyc", &TCalcul::SetFormulaZnizkaAkwizyc, &TCalcul::ObliczFormulaAkwizyc, "Zniżka akwizycyjna",
     "{AAC61B7A-83E8-4074-AC39-AF7F009E8DD3}"},
    {"OpDodat", &TCalcul::SetFormulaOplatyDodat, &TCalcul::ObliczFormulaOpDodat, "Opłaty dodatkowe",
     "{408BCB65-C041-466F-98ED-591EBDCE216A}"},
    {"Podstaw", &TCalcul::SetFormulaZnizkaPodstaw, &TCalcul::ObliczFormulaPodstaw, "Taryfowa opłata podstawowa",
     "{9D228B2B-CA7F-486A-A99A-9339C833B928}"},
    {"Sprzedaz", &TCalcul::SetFormulaZnizkaSprzedaz, &TCalcul::ObliczFormulaSprzedaz, "Zniżka sprzedażna",
     "{6CE32A8D-5E63-44E4-8F31-53DB87BEBE66}"},
};

class Formula : public Obliczenia, public ::testing::WithParamInterface<TFormulaPrzypadek>
{
protected:
    Currency Oblicz(const QString &formula, Currency wartosc)
    {
        (taryfa.get()->*GetParam().ustaw)(formula);
        return (taryfa.get()->*GetParam().oblicz)(wartosc);
    }
};

TEST_P(Formula, BlankLeavesTheAmountAnErrorGivesZeroAndACriticalRemark)
{
    EXPECT_EQ(Oblicz(QStringLiteral(" \t\r\n"), Kwota("1000")), Kwota("1000"));
    EXPECT_EQ(Oblicz(QStringLiteral("-15%"), Kwota("1000")), Kwota("850"));
    EXPECT_TRUE(uwagi->CurrentIsEmpty());

    EXPECT_EQ(Oblicz(QStringLiteral("ABSX(1)"), Kwota("1000")), Currency());
    ASSERT_EQ(uwagi->CurrentCount(), 1);
    const TUwaga *uwaga = uwagi->GetItems(0);
    EXPECT_EQ(uwaga->Kod(), QString::fromLatin1(GetParam().kod));
    EXPECT_EQ(uwaga->Typ(), utBladKrytyczny);
    EXPECT_FALSE(uwaga->Wyrozniona());
    EXPECT_EQ(uwaga->Tresc(),
              QStringLiteral("Błąd w formule: %1: Nieprawidłowe wyrażenie: ABSX").arg(QString::fromUtf8(GetParam().tytul)));
}

// A formula longer than any expression is a critical remark, as one the
// parser cannot read, and is not read.
TEST_P(Formula, AFormulaLongerThanAnyExpressionIsARemark)
{
    EXPECT_EQ(Oblicz(QStringLiteral("+1").repeated(40'000), Kwota("1000")), Currency());
    ASSERT_EQ(uwagi->CurrentCount(), 1);
    EXPECT_EQ(uwagi->GetItems(0)->Tresc(), QStringLiteral("Błąd w formule: %1: Formuła jest dłuższa niż 65536 znaków")
                                               .arg(QString::fromUtf8(GetParam().tytul)));
}

INSTANTIATE_TEST_SUITE_P(Obliczenia, Formula, ::testing::ValuesIn(FormulaPrzypadki),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// ---------------------------------------------------------------- contracts

const QString Umowa = QStringLiteral("Umowa 12/2020 pozycja: 3");

// What the contract service answers and what the calculation makes of it.
struct TUmowaPrzypadek
{
    const char *nazwa;
    std::optional<TUmowyObliczeniaWynik> wynik; // none: no contract service
    const char *formulaPodstaw;
    const char *umowaZnizka;
    // Expected.
    int uruchomienia;
    const char *oplataRodzaj;
    TWaluta waluta;
    const char *przewozneTaryfowe;
    bool podstawaUmowa; // else the edition's name and start date
    QStringList kody;
    const char *trescUmowy; // the contract remark's text, "" when none
};

const TUmowaPrzypadek UmowaPrzypadki[] = {
    {"NoContractService", std::nullopt, "", "", 2, "T", wlPLN, "500", false, {KodStawki}, ""},
    {"NoContractApplies", uowBrak, "", "", 2, "T", wlPLN, "500", false, {KodStawki}, ""},
    {"ContractsSkippedForTheTariff", uowWgTaryfy, "", "", 2, "T", wlPLN, "500", false, {KodUmowaPominieta, KodStawki},
     "Znalezione umowy zostały pominięte - wybrano obliczenia na podstawie taryfy"},
    // The contract's charge: the tariff's remark of its one run is dropped.
    {"ContractGivesTheCharge", uowWgUmowy, "", "", 1, "U", wlEUR, "420", true, {KodWgUmowy},
     "Na podstawie umowy: Umowa 12/2020 pozycja: 3 obowiązującej od: 2020-03-01"},
    {"ContractDiscountOnTheTariff", uowWgUmowyZnizka, "", "-10%", 2, "T", wlPLN, "450", false, {KodWgUmowy, KodStawki},
     "Zastosowano zniżkę: -10% na podstawie umowy: Umowa 12/2020 pozycja: 3 obowiązującej od: 2020-03-01"},
    // The contract's discount follows the position's own base formula, as
    // the discount corrector appends an automatic part.
    {"ContractDiscountAfterTheBaseFormula", uowWgUmowyZnizka, "-5%", "-10%", 2, "T", wlPLN, "427,50", false,
     {KodWgUmowy, KodStawki}, "Zastosowano zniżkę: -10% na podstawie umowy: Umowa 12/2020 pozycja: 3 obowiązującej od: 2020-03-01"},
    {"ContractSurchargeTextGetsAPlus", uowWgUmowyZnizka, "-5%", "5%", 2, "T", wlPLN, "498,75", false,
     {KodWgUmowy, KodStawki}, "Zastosowano zniżkę: 5% na podstawie umowy: Umowa 12/2020 pozycja: 3 obowiązującej od: 2020-03-01"},
    // The formula the edition gets holds no contract discount (the manager
    // takes out what a correction put there), so a term of the same text is
    // the position's own and counts beside the contract's.
    {"UsersTermOfTheSameTextCountsBesideTheContract", uowWgUmowyZnizka, "-10%", "-10%", 2, "T", wlPLN, "405", false,
     {KodWgUmowy, KodStawki}, "Zastosowano zniżkę: -10% na podstawie umowy: Umowa 12/2020 pozycja: 3 obowiązującej od: 2020-03-01"},
    {"UsersSurchargeOfTheSameTextCountsBesideTheContract", uowWgUmowyZnizka, "-10%+5%", "5%", 2, "T", wlPLN, "496,13",
     false, {KodWgUmowy, KodStawki},
     "Zastosowano zniżkę: 5% na podstawie umowy: Umowa 12/2020 pozycja: 3 obowiązującej od: 2020-03-01"},
};

class Umowy : public Obliczenia, public ::testing::WithParamInterface<TUmowaPrzypadek>
{
};

// The service as the application's contract module behaves: the charge and
// its basis for uowWgUmowy, the discount text and the basis for
// uowWgUmowyZnizka, the row's contract fields cleared otherwise.
IntfPtr<TUmowyObliczeniaTestowe> UslugaUmow(TUmowyObliczeniaWynik wynik, const QString &znizka)
{
    IntfPtr<TUmowyObliczeniaTestowe> umowy(new TUmowyObliczeniaTestowe);
    umowy->Wynik = wynik;
    umowy->Skutek = [wynik, znizka](TCalcul *taryfa, TDate) {
        Field *umowaZnizka = taryfa->Dane()->FieldByName(QStringLiteral("UmowaZnizka"));
        umowaZnizka->SetAsString(wynik == uowWgUmowyZnizka ? znizka : QString());
        if (wynik == uowWgUmowy || wynik == uowWgUmowyZnizka) {
            taryfa->SetPodstawaObliczenTekst(Umowa);
            taryfa->SetPodstawaObliczenData(Dzien(2020, 3, 1));
        }
        if (wynik == uowWgUmowy) {
            taryfa->SetOplataTaryfowa(Kwota("420"));
            taryfa->SetPrzewozneTaryfowe(Kwota("420"));
            taryfa->SetWaluta(wlEUR);
        }
    };
    return umowy;
}

TEST_P(Umowy, ResultDecidesTheChargeItsBasisAndTheRemarks)
{
    const TUmowaPrzypadek &p = GetParam();
    Pozycja(1, 100);
    taryfa->SetFormulaZnizkaPodstaw(QString::fromLatin1(p.formulaPodstaw));
    IntfPtr<TUmowyObliczeniaTestowe> umowy;
    if (p.wynik) {
        umowy = UslugaUmow(*p.wynik, QString::fromLatin1(p.umowaZnizka));
        taryfa->SetUmowy(umowy);
    }

    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 15));

    EXPECT_EQ(taryfa->UruchomieniaTaryfy(), p.uruchomienia);
    EXPECT_EQ(Pole("OplataRodzaj")->AsString(), QString::fromLatin1(p.oplataRodzaj));
    EXPECT_EQ(taryfa->Waluta(), p.waluta);
    EXPECT_EQ(taryfa->PrzewozneTaryfowe().ToString(), Kwota(p.przewozneTaryfowe).ToString());
    EXPECT_EQ(taryfa->PodstawaObliczenTekst(), p.podstawaUmowa ? Umowa : QStringLiteral("Taryfa stałych opłat"));
    EXPECT_EQ(taryfa->PodstawaObliczenData(), p.podstawaUmowa ? Dzien(2020, 3, 1) : Dzien(2020, 1, 1));
    EXPECT_EQ(taryfa->FormulaZnizkaPodstaw(), QString::fromLatin1(p.formulaPodstaw)) << "the input stays as given";
    EXPECT_EQ(Kody(), p.kody);
    if (umowy) {
        EXPECT_EQ(umowy->Dni, QList<TDate>{Dzien(2020, 6, 15)});
    }
    const QString tresc = QString::fromUtf8(p.trescUmowy);
    if (!tresc.isEmpty()) {
        const TUwaga *uwaga = uwagi->GetItems(0);
        EXPECT_EQ(uwaga->Tresc(), tresc);
        EXPECT_EQ(uwaga->Typ(), uwaga->Kod() == KodUmowaPominieta ? utOstrzezenie : utPodpowiedz);
        EXPECT_TRUE(uwaga->Wyrozniona());
    }
}

INSTANTIATE_TEST_SUITE_P(Obliczenia, Umowy, ::testing::ValuesIn(UmowaPrzypadki),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// A contract discount is applied to the calculation it was found for only:
// the next calculation without it charges the tariff again.
TEST_F(Obliczenia, ContractDiscountDoesNotReachTheNextCalculation)
{
    Pozycja(1, 100);
    taryfa->SetUmowy(UslugaUmow(uowWgUmowyZnizka, QStringLiteral("-10%")));
    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 15));
    ASSERT_EQ(taryfa->PrzewozneTaryfowe(), Kwota("450"));

    taryfa->SetUmowy(UslugaUmow(uowBrak, QString()));
    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 15));
    EXPECT_EQ(taryfa->PrzewozneTaryfowe(), Kwota("500"));
    EXPECT_EQ(taryfa->ObliczFormulaPodstaw(Kwota("1000")), Kwota("1000"));
}

// --------------------------------------------------- order, errors, final step

TEST_F(Obliczenia, StepsRunInOrderWithTheCorrectionsOfEachEvent)
{
    Pozycja(7, 100);
    TWykonawcaTestowy *przed = Korekta(kozPrzedObliczeniami, QStringLiteral("przed"));
    // Runs only for the substituted kind, so after the substitution.
    przed->SetWarunek(QStringLiteral("RodzajPrzewozu = 2"));
    przed->SetPoleWartosci(QStringLiteral("Slad"));
    przed->SetWartosc(QStringLiteral("podstawiony"));
    Korekta(kozZmianaDanych, QStringLiteral("droga"));
    TStringList droga;
    droga.Add(QStringLiteral("DrogaKmTaryfowa"));
    taryfa->KorektyObliczen()->Items(1)->SetPolaZmienione(&droga);
    Korekta(kozPoOblTaryfowych, QStringLiteral("poTaryfie"));
    Korekta(kozPoObliczeniach, QStringLiteral("po"));
    const IntfPtr<TUmowyObliczeniaTestowe> umowy(new TUmowyObliczeniaTestowe);
    umowy->Skutek = [](TCalcul *, TDate) { TWykonawcaTestowy::Slad().append(QStringLiteral("umowa")); };
    taryfa->SetUmowy(umowy);

    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1));

    EXPECT_EQ(TWykonawcaTestowy::Slad(),
              QStringList({QStringLiteral("przed:11"), QStringLiteral("droga:11"), QStringLiteral("poTaryfie:11"),
                           QStringLiteral("umowa"), QStringLiteral("poTaryfie:11"), QStringLiteral("po:11")}));
    EXPECT_EQ(Pole("Slad")->AsString(), QStringLiteral("podstawiony"));
}

TEST_F(Obliczenia, ErrorOfTheTariffStepPassesOnAndRemarksAreRecordedAgain)
{
    Pozycja(1, 100);
    TWykonawcaTestowy *blad = Korekta(kozPoOblTaryfowych, QStringLiteral("blad"));
    blad->SetPoleWartosci(QStringLiteral("BrakTakiegoPola"));
    blad->SetWartosc(1);

    EXPECT_THROW(taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1)), DatabaseError);
    EXPECT_TRUE(uwagi->CurrentIsEmpty()) << "the first tariff run's remark was dropped";
    taryfa->BledyDodaj(utPodpowiedz, QStringLiteral("po błędzie"), QStringLiteral("FRQ_PO_BLEDZIE"), false);
    EXPECT_EQ(Kody(), QStringList{QStringLiteral("FRQ_PO_BLEDZIE")});
}

TEST_F(Obliczenia, RemarksOfTheLastCalculationReplaceThoseOfThePositionBefore)
{
    Pozycja(3, 100);
    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1));
    Pozycja(1, 100);
    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1));
    EXPECT_EQ(Kody(), QStringList{KodStawki});
}

TEST_F(Obliczenia, WithoutARemarksStoreTheCalculationRunsAndRecordsNothing)
{
    taryfa->SetUwagi(nullptr);
    Pozycja(1, 100);
    taryfa->SetFormulaOplatyDodat(QStringLiteral("+ABSX(1)"));
    taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1));
    EXPECT_EQ(taryfa->PrzewozneTaryfowe(), Kwota("500"));
    EXPECT_EQ(uwagi->Count(), 0);
}

// PrzeliczWszystkie: the kind of charge changed against the stored record
// of a whole-train consignment counted by wagons. One edition runs the
// cases in turn, so that a True is not kept for the next position.
TEST_F(Obliczenia, AllPositionsAreRecalculatedWhenTheKindOfChargeOfAWagonCountedTrainChanges)
{
    const struct
    {
        const char *zapisany;
        TUmowyObliczeniaWynik wynik;
        bool liczWagon;
        bool przeliczWszystkie;
    } przypadki[] = {
        {"U", uowBrak, true, true},     {"T", uowBrak, true, false},     {"U", uowBrak, false, false},
        {"T", uowWgUmowy, true, true},  {"U", uowWgUmowy, true, false},  {"", uowBrak, true, true},
    };
    Pozycja(1, 100);
    for (const auto &p : przypadki) {
        Pole("OplataRodzaj")->SetAsString(QString::fromLatin1(p.zapisany));
        pozycje->Post();
        pozycje->Edit();
        taryfa->SetUmowy(UslugaUmow(p.wynik, QString()));
        taryfa->SetPrzesylkaCalopocLiczWagon(p.liczWagon);
        taryfa->ObliczeniaWykonaj(Dzien(2020, 6, 1));
        EXPECT_EQ(taryfa->PrzeliczWszystkie(), p.przeliczWszystkie)
            << p.zapisany << " " << int(p.wynik) << " " << p.liczWagon;
    }
}

} // namespace
