/*
 * Sets up the 2020 LHS edition: its kinds of carriage and wagon kinds, charges read from table
 * columns chosen by wagon kind and weighed by the axle coefficient, and the predefined
 * corrections. The corrections are built from filter texts over row fields, made by the helpers
 * below. A disposition fee for the carrier's empty wagons (kind 104) is offered and withdrawn
 * through remarks whose handler keeps its part of the additional charges in the field
 * OplataWagonStacjaWylad. Further corrections flag a missing station and the unit fields and unit
 * count of kinds 101 and 102.
 */
#include "engine/uObliczLHS202001.h"

#include "engine/EngineTexts.h"
#include "engine/KorektyBudowa.h"
#include "engine/uKorektyWykonawcy.h"

#include "Core/PmCurrUtils.h"

namespace {

using enum Oblicz::TRodzajePrzewozu;

// The row field that remembers the automatic fee part. It is registered as an additional-charge
// input, and the filters test whether it is empty.
const QString PoleOplataStacjaWylad = QStringLiteral("OplataWagonStacjaWylad");
const QString PoleRodzajuWFiltrze = QStringLiteral("RodzajPrzewozu");
const QString PoleWagony = QStringLiteral("Wagony");
const QString WagonPrzewoznikaId = QStringLiteral("FRQ_WR_PRZEWOZNIKA");

// For example, RodzajRowny(104) gives "RodzajPrzewozu=104".
QString RodzajRowny(int ARodzaj)
{
    return QStringLiteral("%1=%2").arg(PoleRodzajuWFiltrze).arg(ARodzaj);
}

// Gives "Wagony='FRQ_WR_PRZEWOZNIKA'", matching rows of the carrier's wagons.
QString WagonHandlowy()
{
    return QStringLiteral("%1='%2'").arg(PoleWagony, WagonPrzewoznikaId);
}

// Gives "RodzajPrzewozu in (101, 102)", the laden and empty unit kinds.
QString RodzajeUTI()
{
    return QStringLiteral("%1 in (%2, %3)").arg(PoleRodzajuWFiltrze).arg(101).arg(102);
}

// A remark generator of the correction whose remark's action puts the fee
// AWartosc into the additional charges (none: takes it out).
void UwagaOplatyDodaj(TKorektaEdycjiItem *AKorekta, const QString &AOpis, const QString &ATresc, const QString &AKod,
                      bool AWyrozniona, const QString &AWarunek, const QString &AWartosc)
{
    auto *generator = ModyfikacjaDodaj<TWykonawcaGeneratorUwag>(AKorekta->Modyfikacje(), AOpis);
    generator->SetTresc(ATresc);
    generator->SetKod(AKod);
    generator->SetTyp(utOstrzezenie);
    generator->SetWyrozniona(AWyrozniona);
    generator->SetWarunek(AWarunek);
    generator->SetObslugaClassName(QStringLiteral("TUwagaObslugaKorektorZnizek"));
    // The cast relies on the handler class named on the line before.
    auto *obsluga = static_cast<TUwagaObslugaKorektorZnizek *>(generator->Obsluga());
    obsluga->SetPoleWartosci(PoleOplataStacjaWylad);
    obsluga->SetRodzaj(zrOplatyDodatkowe);
    obsluga->SetWartosc(AWartosc);
}

} // namespace

const QList<TRodzajePrzewozuDane> &TCalcLHS202001::RodzajePrzewozu() const
{
    // Static, so it is built once and shared by every instance. The last value is the kind number
    // that the filters and ObliczeniaTaryfowe test, for example 103 and 104.
    static const QList<TRodzajePrzewozuDane> rodzaje = {
        {QStringLiteral("I"), QStringLiteral("wagon z ładunkiem lub lokomotywy"), wlPLN, rpTabeleOplat, 100},
        {QStringLiteral("II Ł"), QStringLiteral("UTI lub pojazdy ładowne (NHM: 9944)"), wlPLN, rpTabeleOplat, 101},
        {QStringLiteral("II Pr"), QStringLiteral("UTI lub pojazdy próżne (NHM: 9934)"), wlPLN, rpTabeleOplat, 102},
        {QStringLiteral("III"), QStringLiteral("wagon próżny"), wlPLN, rpTabeleOplat, 104},
        {QStringLiteral("IIIpw"), QStringLiteral("wagon próżny w ramach pomocy wagonowej"), wlPLN, rpTabeleOplat, 103},
        {QStringLiteral("§11"), QStringLiteral("Tabor toczący się na własnych kołach bez lokomotyw"), wlPLN, rpStawkiZaKm, 106},
        {QStringLiteral("§11"), QStringLiteral("Wagony tarowe i dźwigowe"), wlPLN, rpStawkiZaKm, 107},
        {QStringLiteral("§11"), QStringLiteral("Wagon budowlano-montażowy, mieszkalny"), wlPLN, rpStawkiZaKm, 108},
        {QStringLiteral("§13"), QStringLiteral("Wagon z agregatem chłodniczym."), wlPLN, rpStawkiZaKm, 110},
    };
    return rodzaje;
}

void TCalcLHS202001::WagonyRodzajeRejestruj()
{
    // The four ids that OplataWagonZLadunkiem maps to columns 1 to 4 of Tar1A.
    WagonyRodzajeOpisy()->AddOrUpdate(WagonPrzewoznikaId, EngineTexts::SWagonyPrzewoznikaHandlowe);
    WagonyRodzajeOpisy()->AddOrUpdate(QStringLiteral("FRQ_WR_PRYWATNE"), EngineTexts::SWagonyPrywatne);
    WagonyRodzajeOpisy()->AddOrUpdate(QStringLiteral("FRQ_WR_PON_ZALAD_PW"), EngineTexts::SWagonyPoWyladunkuPW);
    WagonyRodzajeOpisy()->AddOrUpdate(QStringLiteral("FRQ_WR_CYSTERNY_PW"), EngineTexts::SWagonyCysternyPW);
}

void TCalcLHS202001::OplatyDaneUstaw()
{
    OplatyDane()->Clear();
    // Unlike TCalcLHS201901, WagonyRodzajeZnizka is not listed. The additional-charge field is
    // added by KorektaOplataWagonStacjaWyladDodaj.
    OplatyDane()->Dodaj(zrTaryfowa, QStringLiteral("ZnizkaCalopoc"));
}

// The tariff charge

void TCalcLHS202001::ObliczeniaTaryfowe()
{
    // Kind 103 is charged after the inherited calculation has run.
    TCalcLHS201901::ObliczeniaTaryfowe();
    if (RodzajPrzewozu() == 103)
        OplataWagonProznyPW();
}

void TCalcLHS202001::OplataUTI()
{
    const TStawkiLHS_2020_01 &stawki = *StawkiLHS2020();
    // The carrier's wagons use Tar3A and Tar3b, and other wagons use Tar3aPW and Tar3bPW.
    // TabelaUTI then picks the laden or the empty table of the pair.
    const TLTabela &tabela = WagonPrzewoznika() ? TabelaUTI(stawki.Tar3A, stawki.Tar3b)
                                                : TabelaUTI(stawki.Tar3aPW, stawki.Tar3bPW);
    // The column follows the unit code alone, without the 2019 switch to column 3 when units equal
    // wagons.
    OplataUTIZTabeli(tabela, KolumnaUTIWgKodu());
}

void TCalcLHS202001::WspolczynnikOsiowy()
{
    const int osie = IloscOsi();
    // Reads row osie, column 1 of Tar1B. With no axles the coefficient is 1, which leaves the
    // charge unchanged.
    WspolczynnikUstaw(osie > 0 ? StawkiLHS()->Tar1B.OdczytajWskaznik(osie, 1) : Currency(1));
}

void TCalcLHS202001::OplataWagonZLadunkiem()
{
    const QString wagony = WagonyRodzaje();
    int kolumna = 1;
    // Matching ignores case. Any kind not matched, including the carrier's own, stays in column 1.
    if (wagony.compare(QStringLiteral("FRQ_WR_PRYWATNE"), Qt::CaseInsensitive) == 0)
        kolumna = 2;
    else if (wagony.compare(QStringLiteral("FRQ_WR_PON_ZALAD_PW"), Qt::CaseInsensitive) == 0)
        kolumna = 3;
    else if (wagony.compare(QStringLiteral("FRQ_WR_CYSTERNY_PW"), Qt::CaseInsensitive) == 0)
        kolumna = 4;
    SetOplataPodstawowa(StawkaTabeli(StawkiLHS()->Tar1A, kolumna));
    WspolczynnikOsiowy();
    // Tariff mass times the per-tonne rate times the axle coefficient, rounded to 0.01. For
    // example, 40 t at 12.50 with coefficient 1.2 gives 600.00.
    SetOplataTaryfowa(CurrRoundTo2(Currency(MasaTaryfowa()) * OplataPodstawowa() * WspKorygujacy()));
    OplataMasyZakoncz();
}

void TCalcLHS202001::OplataOsiowaZakoncz()
{
    WspolczynnikOsiowy();
    // No mass here, since the base charge is per wagon. For example, 300.00 with coefficient 1.5
    // gives 450.00, which is then passed on with the wagon count.
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * WspKorygujacy()));
    OplataZakoncz(IlWagon());
}

void TCalcLHS202001::OplataWagonProzny()
{
    // Direction columns 3 and 4 of Tar4, where 2019 used 2 and 3. A carrier's wagon still takes
    // column 1.
    SetOplataPodstawowa(StawkaWagonuProznego(3, 4));
    OplataOsiowaZakoncz();
}

void TCalcLHS202001::OplataWagonProznyPW()
{
    // Only a carrier's wagon is charged, from column 2 of Tar4. Any other wagon gets 0, so its
    // tariff charge stays 0 whatever its axles.
    SetOplataPodstawowa(WagonPrzewoznika() ? StawkaTabeli(StawkiLHS()->Tar4, 2) : Currency());
    OplataOsiowaZakoncz();
}

// Corrections of the edition

void TCalcLHS202001::KorektyPredefiniowaneDodaj()
{
    TCalcLHS201901::KorektyPredefiniowaneDodaj();
    // Both corrections are bound to kind 104.
    KorektaOplataWagonStacjaWyladDodaj(104);
    KorektaBrakStacjiDodaj(104);
    KorektaUTIDostepnaDodaj();
    KorektaIloscUTIDodaj();
}

void TCalcLHS202001::KorektaOplataWagonStacjaWyladDodaj(int ARodzaj)
{
    // The field is registered only once, so repeated calls do not list it twice.
    if (OplatyDane()->IndexOf(zrOplatyDodatkowe, PoleOplataStacjaWylad) < 0)
        OplatyDane()->Dodaj(zrOplatyDodatkowe, PoleOplataStacjaWylad);
    TKorektaObliczenItem *korekta = KorektaObliczenDodaj(KorektyObliczen(), EngineTexts::SKorektaStacjaWylad,
                                                         TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
    korekta->SetWarunkiOperator(woAND);
    korekta->SetWarunkiKontrolaWewn(false);
    // Both conditions must hold: a row of kind ARodzaj and a carrier's wagon.
    WarunekDodaj(korekta, EngineTexts::SKorektaTabelaIII, RodzajRowny(ARodzaj));
    WarunekDodaj(korekta, EngineTexts::SKorektaWagonHandlowy, WagonHandlowy());
    // While the field is empty, a warning offers the part "+(Ilosc*10)". For example, 3 wagons add
    // 30.
    UwagaOplatyDodaj(korekta, EngineTexts::SKorektaStacjaWyladWlaczenie, EngineTexts::SKorektaStacjaWyladWlaczenieTresc,
                     QStringLiteral("FRQ_UWAGA_WLACZ"), false,
                     QStringLiteral("nvl(%1, '')=''").arg(PoleOplataStacjaWylad),
                     QStringLiteral("+(%1*10)").arg(QStringLiteral("Ilosc")));
    // Once the field is set, a highlighted warning offers to take the part out. Its empty value
    // removes the part.
    UwagaOplatyDodaj(korekta, EngineTexts::SKorektaStacjaWyladWylaczenie, EngineTexts::SKorektaStacjaWyladWylaczenieTresc,
                     QStringLiteral("FRQ_UWAGA_WYLACZ"), true,
                     QStringLiteral("nvl(%1, '')<>''").arg(PoleOplataStacjaWylad), QString());
    // When the conditions no longer hold, this opposite modification clears the remembered part
    // from the additional charges.
    auto *wylaczenie = ModyfikacjaDodaj<TWykonawcaKorektorZnizek>(korekta->ModyfikacjePrzeciwne(),
                                                                  EngineTexts::SKorektaStacjaWyladPrzeciwna);
    wylaczenie->SetPoleWartosci(PoleOplataStacjaWylad);
    wylaczenie->SetRodzaj(zrOplatyDodatkowe);
}

void TCalcLHS202001::KorektaBrakStacjiDodaj(int ARodzaj)
{
    TKorektaObliczenItem *korekta = KorektaObliczenDodaj(KorektyObliczen(), EngineTexts::SKorektaBrakStacji,
                                                         TKorektyObliczenZdarzeniaSet(kozPoObliczeniach));
    korekta->SetWarunkiOperator(woAND);
    WarunekDodaj(korekta, EngineTexts::SKorektaTabelaIIIDuza, RodzajRowny(ARodzaj));
    WarunekDodaj(korekta, EngineTexts::SKorektaWagonHandlowy, WagonHandlowy());
    // A missing or zero id of either station counts as no route.
    WarunekDodaj(korekta, EngineTexts::SKorektaBrakDowolnejStacji,
                 QStringLiteral("nvl(%1,0)=0 or nvl(%2,0)=0").arg(QStringLiteral("StacjaNadaniaId"), QStringLiteral("StacjaPrzeznaczId")));
    WarunekDodaj(korekta, EngineTexts::SKorektaOplataNienaliczona, QStringLiteral("nvl(%1, '')=''").arg(PoleOplataStacjaWylad));
    auto *uwaga = ModyfikacjaDodaj<TWykonawcaGeneratorUwag>(korekta->Modyfikacje(), EngineTexts::SKorektaBrakStacjiUwaga);
    uwaga->SetTresc(EngineTexts::SKorektaBrakStacjiTresc);
    uwaga->SetKod(QStringLiteral("FRQ_LHS_HANDLOWE_PROZNE_BRAK_STACJI"));
    uwaga->SetTyp(utBladKrytyczny);
}

void TCalcLHS202001::KorektaUTIDostepnaDodaj()
{
    // Sets UTIDostepna to 1 on rows of kinds 101 and 102. Its opposite modification sets it to 0
    // otherwise.
    TKorektaEdycjiItem *korekta = KorektaEdycjiDodaj(KorektyEdycji(), EngineTexts::SKorektaUTIDostepna, {PoleRodzajuWFiltrze});
    korekta->SetWarunkiKontrolaWewn(false);
    WarunekDodaj(korekta, EngineTexts::SKorektaTabelaUTI, RodzajeUTI());
    DaneUstawDodaj(korekta->Modyfikacje(), EngineTexts::SKorektaUTIWlaczenie, QStringLiteral("UTIDostepna"), 1);
    DaneUstawDodaj(korekta->ModyfikacjePrzeciwne(), EngineTexts::SKorektaUTIWylaczenie, QStringLiteral("UTIDostepna"), 0);
}

void TCalcLHS202001::KorektaIloscUTIDodaj()
{
    auto *korekta = KorektyObliczen()->Add();
    korekta->Element()->InitAlways(EngineTexts::SKorektaIloscUTI);
    korekta->SetWarunkiOperator(woAND);
    WarunekDodaj(korekta, EngineTexts::SKorektaTabelaUTI, RodzajeUTI());
    WarunekDodaj(korekta, EngineTexts::SKorektaWagonowWiecej, QStringLiteral("nvl(%1,0)>1").arg(QStringLiteral("Ilosc")));
    // For example, kind 101 with Ilosc 3 and IloscUTI empty or 1 meets all three conditions and
    // gets the hint.
    WarunekDodaj(korekta, EngineTexts::SKorektaIloscUTIJedna, QStringLiteral("nvl(%1,0)<=1").arg(QStringLiteral("IloscUTI")));
    auto *uwaga = ModyfikacjaDodaj<TWykonawcaGeneratorUwag>(korekta->Modyfikacje(), EngineTexts::SKorektaIloscUTI);
    uwaga->SetTresc(EngineTexts::SKorektaIloscUTITresc);
}
