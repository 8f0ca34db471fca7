/*
 * Replaces the parent's kinds and charges. Intermodal units are kinds 101 (loaded) and 102
 * (empty), each read from its own table, and the kind list has no coupling wagon.
 * ObliczeniaTaryfowe dispatches on the kind without running the base tariff step around it. A
 * loaded wagon is charged per tonne of tariff mass, once per position. A predefined correction,
 * run before calculations, raises that mass to a per-wagon minimum, or to the whole train's mass.
 */
#include "engine/uObliczLHS201801.h"

#include "engine/EngineTexts.h"
#include "engine/KorektyBudowa.h"
#include "engine/uKorektyWykonawcy.h"

#include "Core/PmCurrUtils.h"
#include "Data/PmSQLUtils.h"

namespace {

using enum Oblicz::TRodzajePrzewozu;

// The minimum tariff mass of a wagon, in tonnes.
constexpr int MinimalnaMasaWagonu = 35;

} // namespace

const QList<TRodzajePrzewozuDane> &TCalcLHS201801::RodzajePrzewozu() const
{
    // Nine kinds with no id 103, so index 103 is the empty wagon (id 104), index 107 the
    // refrigerating wagon (id 110) and index 108 the construction wagon.
    static const QList<TRodzajePrzewozuDane> rodzaje = {
        {QStringLiteral("I"), QStringLiteral("wagon z ładunkiem"), wlPLN, rpTabeleOplat, 100},
        {QStringLiteral("II Ł"), QStringLiteral("UTI lub pojazdy ładowne (NHM: 9944)"), wlPLN, rpTabeleOplat, 101},
        {QStringLiteral("II Pr"), QStringLiteral("UTI lub pojazdy próżne (NHM: 9934)"), wlPLN, rpTabeleOplat, 102},
        {QStringLiteral("III"), QStringLiteral("wagon próżny"), wlPLN, rpTabeleOplat, 104},
        {QStringLiteral("§11"), QStringLiteral("Lokomotywy"), wlPLN, rpStawkiZaKm, 105},
        {QStringLiteral("§11"), QStringLiteral("Tabor toczący się na własnych kołach"), wlPLN, rpStawkiZaKm, 106},
        {QStringLiteral("§11"), QStringLiteral("Wagony tarowe i dźwigowe"), wlPLN, rpStawkiZaKm, 107},
        {QStringLiteral("§16"), QStringLiteral("Wagon z agregatem chłodniczym."), wlPLN, rpStawkiZaKm, 110},
        {QStringLiteral("§17"), QStringLiteral("Wagon budowlano-montażowy, mieszkalny"), wlPLN, rpStawkiZaKm, 108},
    };
    return rodzaje;
}

bool TCalcLHS201801::PrzesylkaUTIDostepna(int ARodzPrzes) const
{
    // A negative kind stands for the row's current kind.
    const int rodzaj = ARodzPrzes < 0 ? RodzajPrzewozu() : ARodzPrzes;
    return rodzaj == 101 || rodzaj == 102;
}

void TCalcLHS201801::PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const
{
    AWymagany = ARodzPrzes == 101 || ARodzPrzes == 102;
}

void TCalcLHS201801::ObliczeniaTaryfowe()
{
    // Only the kind's charge runs; unlike the parent, no base tariff step runs before or after it.
    OplataWgRodzaju2018();
}

void TCalcLHS201801::OplataWgRodzaju2018()
{
    const int rodzaj = RodzajPrzewozu();
    // Kind 109 goes to OplataRodzajuStalego and sets nothing.
    if (rodzaj == 101 || rodzaj == 102)
        OplataUTI();
    else
        OplataRodzajuStalego(rodzaj);
}

void TCalcLHS201801::Zaokraglij()
{
    // CurrRoundTo2 runs first and CurrRoundTo1 works on its result; the other two charges get only
    // CurrRoundTo2.
    SetPrzewozneTaryfowe(CurrRoundTo1(CurrRoundTo2(PrzewozneTaryfowe())));
    WynikiZmien().AkwizycPrzewozne = CurrRoundTo2(AkwizycPrzewozne());
    WynikiZmien().SprzedazPrzewozne = CurrRoundTo2(SprzedazPrzewozne());
}

const TLTabela &TCalcLHS201801::TabelaUTI(const TLTabela &ALadowne, const TLTabela &AProzne) const
{
    // Any kind other than 101, in practice 102, reads the table for empty units.
    return RodzajPrzewozu() == 101 ? ALadowne : AProzne;
}

void TCalcLHS201801::OplataUTI()
{
    const TStawkiLHS_2018_01 &stawki = *StawkiLHS2018();
    const int kod = UTIKod();
    // Codes 1 and 2 read column 1; any other code reads column 2.
    OplataUTIZTabeli(TabelaUTI(stawki.Tar3A, stawki.Tar3b), kod == 1 || kod == 2 ? 1 : 2);
}

void TCalcLHS201801::OplataUTIZTabeli(const TLTabela &ATabela, int AKolumna)
{
    SetOplataPodstawowa(StawkaTabeli(ATabela, AKolumna));
    // The coefficient is fixed at 1, so the tariff charge is the rounded base charge.
    WspolczynnikUstaw(Currency(1));
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa()));
    OplataZakoncz(UTIIlosc());
}

void TCalcLHS201801::OplataWagonZLadunkiem()
{
    OplataZaMase(1);
}

void TCalcLHS201801::OplataZaMase(int AKolumna)
{
    SetOplataPodstawowa(StawkaTabeli(StawkiLHS()->Tar1A, AKolumna));
    const int masa = MasaTaryfowa();
    // Shown with the result; the charge per tonne does not use it.
    WspolczynnikUstaw(masa > 0 ? StawkiLHS()->Tar1B.OdczytajWskaznik(masa, 1) : Currency());
    // For example, a tariff mass of 70 t at a rate of 12.50 gives 875.00.
    SetOplataTaryfowa(CurrRoundTo2(Currency(masa) * OplataPodstawowa()));
    OplataMasyZakoncz();
}

void TCalcLHS201801::OplataMasyZakoncz()
{
    // The tariff mass is that of all the position's wagons (at least the
    // minimum for each), so the charge counts once, not once per wagon.
    OplataZakoncz(1);
}

void TCalcLHS201801::KorektyPredefiniowaneDodaj()
{
    // The inherited predefined corrections are added first, then the tariff-mass one.
    TCalcLHS201701::KorektyPredefiniowaneDodaj();
    KorektaMasaTaryfowaDodaj();
}

void TCalcLHS201801::KorektaMasaTaryfowaDodaj()
{
    const QString rodzajPrzewozu = QStringLiteral("RodzajPrzewozu");
    QString warunek;
    // Restricts the correction to kind 100.
    TPmFilterHelper::FilterForIntegerArray({100}, warunek, false, rodzajPrzewozu);
    TKorektaObliczenItem *korekta = KorektaObliczenDodaj(KorektyObliczen(), EngineTexts::SKorektaMasaTaryfowa,
                                                         TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
    WarunekDodaj(korekta, EngineTexts::SKorektaMasaRodzaj, warunek);
    auto *wagonu = ModyfikacjaDodaj<TWykonawcaEvaluator>(korekta->Modyfikacje(), EngineTexts::SKorektaMasaMinimalna);
    wagonu->SetPoleWartosci(QStringLiteral("MasaTaryfowa"));
    // Per position: 2 wagons whose RazemMasa rounds to 60 t give Greatest(70, 60) = 70 t.
    wagonu->SetWyrazenie(QStringLiteral("Greatest(%1*%2, MasaRound(%3))")
                             .arg(MinimalnaMasaWagonu)
                             .arg(QStringLiteral("Ilosc"), QStringLiteral("RazemMasa")));
    auto *calopoc = ModyfikacjaDodaj<TWykonawcaEvaluator>(korekta->Modyfikacje(), EngineTexts::SKorektaMasaCalopoc);
    calopoc->SetPoleWartosci(QStringLiteral("MasaTaryfowa"));
    calopoc->SetWyrazenie(
        QStringLiteral("Greatest(MasaRound(%1), %2)").arg(QStringLiteral("RazemMasa"), QStringLiteral("MasaTaryfowa")));
    // Applies only to a whole train, keeping the larger of the rounded total mass and the current
    // tariff mass.
    calopoc->SetWarunek(QStringLiteral("%1>0").arg(QStringLiteral("PrzesylkaCalopoc")));
    // Index 0 moves this correction to the head of the list, ahead of the inherited ones added
    // before it.
    korekta->SetIndex(0);
}
