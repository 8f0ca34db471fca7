/*
 * Implements the base Cargo tariff: a table of carriage kinds with symbol, currency and category,
 * queries on what each kind offers, and the tariff charge. ObliczeniaTaryfowe dispatches on the
 * kind to one routine per group. Each routine sets a base rate, from a distance table or a fixed
 * rate, then a factor and the rounded tariff charge, and finishes through OplataZakoncz or
 * OplataZaKm before the whole-train step runs. KorektyPredefiniowaneDodaj builds corrections that
 * switch whole-train fields before calculation. Later editions override these routines and rebuild
 * the kind list with RodzajeBez and RodzajePrzenumerowane.
 */
#include "engine/UObliczCargo.h"

#include "engine/EngineTexts.h"
#include "engine/KorektyBudowa.h"
#include "engine/uKorektyWykonawcy.h"

#include "Core/PmCurrUtils.h"
#include "Rtl/ClassRegistry.h"

#include <algorithm>

namespace {

// Categories: tables or per km, domestic and export/import or transit.
const TRodzajePrzewozuSet TabeleKraj = rpTabeleOplat | rpKraj | rpEksportImport;
const TRodzajePrzewozuSet TabeleTranzyt = rpTabeleOplat | rpTranzyt;
const TRodzajePrzewozuSet KmKraj = rpStawkiZaKm | rpKraj | rpEksportImport;
const TRodzajePrzewozuSet KmTranzyt = rpStawkiZaKm | rpTranzyt;

// Row order gives each kind its index; the last number is the id the switches below test. Ids 19
// and 20 sit before 15 to 18, so from the sixteenth row onwards the index and the id differ.
const QList<TRodzajePrzewozuDane> RodzajeCargo = {
    {QStringLiteral("A-1"), QStringLiteral("wagon z ładunkiem"), wlPLN, TabeleKraj, 0},
    {QStringLiteral("A-2"), QStringLiteral("wagon z ładunkiem"), wlEUR, TabeleTranzyt, 1},
    {QStringLiteral("B"), QStringLiteral("wagon z samochodami"), wlEUR, TabeleKraj, 2},
    {QStringLiteral("Bpr"), QStringLiteral("wagon próżny po samochodach"), wlEUR, TabeleKraj, 3},
    {QStringLiteral("C"), QStringLiteral("wagon z ładunkiem do YSTAD"), wlEUR, TabeleKraj, 4},
    {QStringLiteral("D-1"), QStringLiteral("UTI"), wlPLN, TabeleKraj, 5},
    {QStringLiteral("D-2"), QStringLiteral("UTI"), wlEUR, TabeleTranzyt, 6},
    {QStringLiteral("E-1A"), QStringLiteral("wagon próżny"), wlPLN, TabeleKraj, 7},
    {QStringLiteral("E-1B"), QStringLiteral("wagon próżny"), wlEUR, TabeleTranzyt, 8},
    {QStringLiteral("E-2A"), QStringLiteral("wagon próżny"), wlPLN, TabeleKraj, 9},
    {QStringLiteral("E-2B"), QStringLiteral("wagon próżny"), wlEUR, TabeleTranzyt, 10},
    {QStringLiteral("§12"), QStringLiteral("Lokomotywy i wagony motorowe"), wlPLN, KmKraj, 11},
    {QStringLiteral("§12"), QStringLiteral("Lokomotywy i wagony motorowe"), wlEUR, KmTranzyt, 12},
    {QStringLiteral("§12"), QStringLiteral("Tabor toczący się na własnych kołach"), wlPLN, KmKraj, 13},
    {QStringLiteral("§12"), QStringLiteral("Tabor toczący się na własnych kołach"), wlEUR, KmTranzyt, 14},
    {QStringLiteral("§23"), QStringLiteral("Wagon z agregatem chłodniczym."), wlPLN, KmKraj, 19},
    {QStringLiteral("§23"), QStringLiteral("Wagon z agregatem chłodniczym."), wlEUR, KmTranzyt, 20},
    {QStringLiteral("§24"), QStringLiteral("Wagon budowlano-montażowy, mieszkalny"), wlPLN, KmKraj, 15},
    {QStringLiteral("§24"), QStringLiteral("Wagon budowlano-montażowy, mieszkalny"), wlEUR, KmTranzyt, 16},
    {QStringLiteral("§26"), QStringLiteral("Wagon sprzęgowy"), wlPLN, KmKraj, 17},
    {QStringLiteral("§26"), QStringLiteral("Wagon sprzęgowy."), wlEUR, KmTranzyt, 18},
};

// The highest id in this table. RodzajZeZnizkaWagonu lets any id above it keep the discount.
constexpr int OstatniRodzajCargo = 20;

bool Jeden(int ARodzaj, std::initializer_list<int> ARodzaje)
{
    return std::find(ARodzaje.begin(), ARodzaje.end(), ARodzaj) != ARodzaje.end();
}

bool Miedzy(int ARodzaj, int AOd, int ADo)
{
    return AOd <= ARodzaj && ARodzaj <= ADo;
}

// Names of data fields that the corrections set and that their condition expressions test.
const QString PoleCalopoc = QStringLiteral("PrzesylkaCalopoc");
const QString PoleCalopocWagonami = QStringLiteral("PrzesylkaCalopocWagonami");
const QString PoleCalopocDostepna = QStringLiteral("PrzesylkaCalopocDostepna");
const QString PoleCalopocWagonamiDostepna = QStringLiteral("PrzesylkaCalopocWagonamiDostepna");
const QString PoleZnizkaCalopoc = QStringLiteral("ZnizkaCalopoc");

} // namespace

// Identity, settings and kinds of carriage

void TCalculCargo::Utworz()
{
    TCalculCalopociagowe::Utworz();
    SetTaryfaUstawieniaPlik(PlikEdycji(QStringLiteral("tt_cargo.xml")));
    SetDokumentNazwaPliku(DokumentDomyslny());
}

QString TCalculCargo::DokumentDomyslny() const
{
    return PlikEdycji(QStringLiteral("TT_PKP.pdf"));
}

bool TCalculCargo::DokumentNazwaPlikuStored() const
{
    // The comparison ignores case, so a name differing from the default only in case is not
    // stored.
    return DokumentNazwaPliku().compare(DokumentDomyslny(), Qt::CaseInsensitive) != 0;
}

const QList<TRodzajePrzewozuDane> &TCalculCargo::RodzajePrzewozu() const
{
    return RodzajeCargo;
}

QList<TRodzajePrzewozuDane> TCalculCargo::RodzajePrzenumerowane(QList<TRodzajePrzewozuDane> ARodzaje,
                                                               const QList<QPair<int, QString>> &ASymbole)
{
    // Each kind whose id matches a pair takes that pair's symbol; when pairs repeat an id, the
    // last one wins. The list is a by-value parameter, so the caller's list stays as it was.
    for (TRodzajePrzewozuDane &rodzaj : ARodzaje) {
        for (const auto &[id, symbol] : ASymbole) {
            if (rodzaj.Wartosc == id)
                rodzaj.Nazwa = symbol;
        }
    }
    return ARodzaje;
}

QList<TRodzajePrzewozuDane> TCalculCargo::RodzajeBez(QList<TRodzajePrzewozuDane> ARodzaje, const QList<int> &AIds)
{
    // Drops every kind whose id is listed; listed ids not present are ignored.
    ARodzaje.removeIf([&](const TRodzajePrzewozuDane &rodzaj) { return AIds.contains(rodzaj.Wartosc); });
    return ARodzaje;
}

void TCalculCargo::RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const
{
    const QList<TRodzajePrzewozuDane> &rodzaje = RodzajePrzewozu();
    // An index out of range throws EListError instead of leaving ADane unchanged.
    if (AIndex < 0 || AIndex >= rodzaje.size())
        throw EListError(RtlTexts::SListIndexError.arg(AIndex));
    ADane = rodzaje[AIndex];
}

int TCalculCargo::RodzajPrzewozuOstatni() const
{
    // Gives -1 for an empty list.
    return int(RodzajePrzewozu().size()) - 1;
}

void TCalculCargo::ListaRodzajowObliczen(TStringList *ALista) const
{
    StringsFreeObjects(ALista);
    ALista->Clear();
    for (const QString &rodzaj : EngineTexts::SCargoRodzajeObliczen)
        ALista->Add(rodzaj);
}

// What the edition offers for a kind

bool TCalculCargo::WynikiPokazIloscUTI() const
{
    return Jeden(RodzajPrzewozu(), {5, 6});
}

void TCalculCargo::PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const
{
    // A whole train is possible only for kinds 0, 1 and 4, and counting by wagons never is in this
    // edition.
    ADostepna = Jeden(ARodzPrzes, {0, 1, 4});
    ADostepnaWagonami = false;
}

void TCalculCargo::PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const
{
    AWymagany = Jeden(ARodzPrzes, {5, 6});
}

bool TCalculCargo::MasaZerowa(int ARodzajPrzes) const
{
    // Covers kind 3 (empty after cars), 7 to 10 (empty wagons) and 11 to 14 (locomotives and
    // rolling stock).
    return ARodzajPrzes == 3 || Miedzy(ARodzajPrzes, 7, 14);
}

bool TCalculCargo::PrzesylkaUTIDostepna(int ARodzPrzes) const
{
    // A negative argument stands for the current kind.
    return Jeden(ARodzPrzes < 0 ? RodzajPrzewozu() : ARodzPrzes, {4, 5, 6});
}

bool TCalculCargo::WagonyPrywatneUstaw(int ARodzajPrzesylki) const
{
    // Private wagons can be set for kinds 2, 3, 7 to 16, 19 and 20.
    return Jeden(ARodzajPrzesylki, {2, 3, 19, 20}) || Miedzy(ARodzajPrzesylki, 7, 16);
}

QString TCalculCargo::WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj)
{
    return RodzajZeZnizkaWagonu(ARodzajPrzesylki) && ARodzaj == wrPrywatne ? ZnizkaWagonuPrywatnego() : QString();
}

bool TCalculCargo::RodzajZeZnizkaWagonu(int ARodzajPrzesylki)
{
    // Covers kinds 0 to 10, and any id above OstatniRodzajCargo.
    return Miedzy(ARodzajPrzesylki, 0, 10) || ARodzajPrzesylki > OstatniRodzajCargo;
}

QString TCalculCargo::ZnizkaWagonuPrywatnego() const
{
    // The rate is negated and scaled by 100, so a stored -0.15 shows as 15%.
    return (-StawkiCargo()->WagonPryw * Currency(100)).ToString() + QLatin1Char('%');
}

// The tariff charge

int TCalculCargo::RodzajCargo() const
{
    // A kind the edition no longer has is not charged by the routine of its
    // former tables.
    const int rodzaj = RodzajPrzewozu();
    // Gives -1 when RodzajPrzewozuIndeks finds the id in no row of this edition's list.
    return RodzajPrzewozuIndeks(rodzaj) >= 0 ? rodzaj : -1;
}

void TCalculCargo::ObliczeniaTaryfowe()
{
    // Kinds 13 to 16, 19, 20 and any other unmatched id fall to OsioKilometry. For -1, no charge
    // routine runs.
    switch (RodzajCargo()) {
    case -1:
        break;
    case 0:
    case 1:
        OplataWagonZLadunkiem();
        break;
    case 2:
    case 3:
        OplataWagonSamochody();
        break;
    case 4:
        OplataWagonYstad();
        break;
    case 5:
    case 6:
        ObliczUTI();
        break;
    case 7:
    case 8:
        OplataWagonProznyE1();
        break;
    case 9:
    case 10:
        OplataWagonProznyE2();
        break;
    case 11:
    case 12:
        Lokomotywy();
        break;
    case 17:
    case 18:
        WagonSprzegowy();
        break;
    default:
        OsioKilometry();
    }
    // Runs after every case, including -1.
    TCalculCalopociagowe::ObliczeniaTaryfowe();
}

Currency TCalculCargo::StawkaTabeli(const TLTabela &ATabela, int AKolumna) const
{
    const int km = DrogaKmTaryfowa();
    // Without a tariff distance, the previous base rate is kept.
    return km > 0 ? ATabela.OdczytajStawke(km, AKolumna) : OplataPodstawowa();
}

void TCalculCargo::OplataZakoncz(int AIlosc)
{
    // For example, a due charge of 120.00 for 3 wagons gives a carriage charge of 360.00.
    SetOplataNalezna(ObliczFormulaPodstaw(OplataTaryfowa()));
    SetPrzewozneTaryfowe(OplataNalezna() * Currency(AIlosc));
}

void TCalculCargo::OplataZaKm(Currency AStawka)
{
    // Here the tariff and due charges are per km. For example, 2.50 due over 100 km for 2 wagons
    // gives 500.
    SetOplataTaryfowa(CurrRoundTo2(AStawka));
    SetOplataNalezna(ObliczFormulaPodstaw(OplataTaryfowa()));
    SetPrzewozneTaryfowe(Currency(DrogaKmTaryfowa()) * OplataNalezna() * Currency(IlWagon()));
}

void TCalculCargo::OplataWagonZLadunkiem()
{
    SetOplataPodstawowa(StawkaTabeli(StawkiCargo()->Tara123, RodzajPrzewozu() + 1));
    const int masa = MasaTaryfowa();
    Currency wspolczynnik;
    if (masa > 0) {
        // A whole train, or any wagon without exactly two axles, reads column 2.
        const int kolumna = PrzesylkaCalopoc() || IloscOsi() != 2 ? 2 : 1;
        wspolczynnik = StawkiCargo()->Tara4.OdczytajWskaznik(masa, kolumna);
    }
    // Here the factor is per tonne: 0.02 at 80 t gives 1.60. Without a mass, the factor stays at
    // its default.
    if (PrzesylkaCalopoc() || masa > 65)
        wspolczynnik = Currency(masa) * wspolczynnik;
    WspolczynnikUstaw(wspolczynnik);
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * wspolczynnik));
    // A whole train is charged once; otherwise the charge is per wagon.
    OplataZakoncz(PrzesylkaCalopoc() ? 1 : IlWagon());
}

void TCalculCargo::OplataWagonSamochody()
{
    SetOplataPodstawowa(StawkaTabeli(StawkiCargo()->Tarb1, 2));
    const int osie = IloscOsi();
    const double dlugosc = WagonDlugosc();
    // Row 5 is used for axle counts not matched below, such as 1 or 9. Three or four axles split
    // by length: up to 23.4 gives row 1, below 27 gives row 2, and anything longer gives row 3.
    int wiersz = 5;
    if (osie == 2)
        wiersz = 0;
    else if (osie == 3 || osie == 4)
        wiersz = dlugosc <= 23.4 ? 1 : (dlugosc < 27 ? 2 : 3);
    else if (Miedzy(osie, 5, 8))
        wiersz = 4;
    // Kind 2 (loaded with cars) reads column 0; kind 3 (empty after cars) reads column 1.
    const int wartosc = RodzajPrzewozu() == 2 ? 0 : 1;
    WspolczynnikUstaw(StawkiCargo()->SAM[wiersz][wartosc]);
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * WspKorygujacy()));
    OplataZakoncz(IlWagon());
}

void TCalculCargo::OplataWagonYstad()
{
    SetOplataPodstawowa(StawkaTabeli(StawkiCargo()->Tarc, 2));
    WspolczynnikUstaw(IloscOsi() == 2 ? StawkiCargo()->Ystad1 : StawkiCargo()->Ystad2);
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * WspKorygujacy()));
    OplataZakoncz(IlWagon());
}

void TCalculCargo::ObliczUTI()
{
    // Kinds 5 and 6 read columns 1 and 2.
    SetOplataPodstawowa(StawkaTabeli(StawkiCargo()->Tard1, RodzajPrzewozu() - 4));
    // A gross mass of zero or less gives column 2, above 22 gives column 1, and otherwise column 0
    // (so 22 exactly gives 0).
    const int kolumna = UTIBrutto() <= Currency() ? 2 : (UTIBrutto() > Currency(22) ? 1 : 0);
    // UTI codes start at 1; a code outside the table throws before any factor is set.
    const int wiersz = UTIKod() - 1;
    const auto &uti = StawkiCargo()->UTI;
    if (wiersz < 0 || wiersz >= int(uti.size()))
        throw EListError(RtlTexts::SListIndexError.arg(wiersz));
    WspolczynnikUstaw(uti[wiersz][kolumna]);
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * WspKorygujacy()));
    // Multiplied by the number of units, not wagons.
    OplataZakoncz(UTIIlosc());
    // Only a warning: the charge already set stands.
    if (UTIBrutto().IsZero() || MasaRazem().IsZero())
        BledyDodaj(utOstrzezenie, EngineTexts::SCargoUTIMasy, QStringLiteral("FRQ_PODPOWIEDZ"), false);
}

void TCalculCargo::OplataWagonProznyE1()
{
    const TLTabela &tabela = RodzajPrzewozu() == 8 ? StawkiCargo()->Tare1B : StawkiCargo()->Tare1A;
    const int osie = IloscOsi();
    // Two axles read column 1, three or four column 2, and more than four column 3.
    if (osie >= 2)
        SetOplataPodstawowa(StawkaTabeli(tabela, osie == 2 ? 1 : (osie <= 4 ? 2 : 3)));
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa()));
    OplataZakoncz(IlWagon());
}

void TCalculCargo::OplataWagonProznyE2()
{
    const TLTabela &tabela = RodzajPrzewozu() == 10 ? StawkiCargo()->Tare2B : StawkiCargo()->Tare2A;
    const int osie = IloscOsi();
    if (osie >= 2)
        SetOplataPodstawowa(StawkaTabeli(tabela, osie == 2 ? 1 : 2));
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa()));
    OplataZakoncz(IlWagon());
}

void TCalculCargo::Lokomotywy()
{
    // Kind 12 takes the euro rate; any other kind takes the domestic one.
    SetOplataPodstawowa(RodzajPrzewozu() == 12 ? StawkiCargo()->EuLokomotywy : StawkiCargo()->Lokomotywy);
    OplataZaKm(OplataPodstawowa());
}

void TCalculCargo::WagonSprzegowy()
{
    SetOplataPodstawowa(RodzajPrzewozu() == 18 ? StawkiCargo()->EuSprzegowy : StawkiCargo()->Sprzegowy);
    OplataZaKm(OplataPodstawowa());
}

void TCalculCargo::OsioKilometry()
{
    SetOplataPodstawowa(StawkaOsiowa());
    // For example, a per-axle rate of 0.40 for 6 axles gives 2.40 per km.
    OplataZaKm(Currency(IloscOsi()) * OplataPodstawowa());
}

Currency TCalculCargo::StawkaOsiowa()
{
    const TStawkiCargo &stawki = *StawkiCargo();
    switch (RodzajPrzewozu()) {
    case 13:
        return stawki.Tabor;
    case 14:
        return stawki.EuTabor;
    case 15:
        return stawki.Budowlane;
    case 16:
        return stawki.EuBudowlane;
    case 19:
        return stawki.AgregatCh;
    case 20:
        return stawki.EuAgregatCh;
    default:
        // Kinds without an axle rate give 0, and therefore a zero charge.
        return Currency();
    }
}

// Corrections of whole-train consignments

void TCalculCargo::KorektyPredefiniowaneDodaj()
{
    TCalculCalopociagowe::KorektyPredefiniowaneDodaj();
    // In this edition whole trains are available, but counting by wagons is not.
    KorektaDostepnoscCalopocDodaj(1, 0);
    KorektaWylaczenieCalopocDodaj();
    KorektaZnizkaCalopocDodaj();
}

void TCalculCargo::KorektaDostepnoscCalopocDodaj(int AWlaczona, int AWagonami)
{
    // Runs before calculation and again on any data change.
    TKorektaObliczenItem *korekta = KorektaObliczenDodaj(KorektyObliczen(), EngineTexts::SKorektaCalopocDostepnosc,
                                                 TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami) | kozZmianaDanych);
    DaneUstawDodaj(korekta->Modyfikacje(), EngineTexts::SKorektaCalopocDostepnoscWylaczenie, PoleCalopocDostepna, AWlaczona);
    DaneUstawDodaj(korekta->Modyfikacje(), EngineTexts::SKorektaCalopocWagonamiDostepnoscWylaczenie, PoleCalopocWagonamiDostepna,
                   AWagonami);
}

void TCalculCargo::KorektaWylaczenieCalopocDodaj()
{
    TKorektaObliczenItem *korekta = KorektaObliczenDodaj(KorektyObliczen(), EngineTexts::SKorektaCalopocWylaczenie,
                                                 TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami) | kozZmianaDanych);
    WarunekDodaj(korekta, EngineTexts::SKorektaCalopocWlaczona,
                 QStringLiteral("%1>0 or %2>0").arg(PoleCalopoc, PoleCalopocWagonami));
    // Each field is cleared only where its availability flag, set by the availability correction,
    // is 0.
    DaneUstawDodaj(korekta->Modyfikacje(), EngineTexts::SKorektaZnizkaCalopocWylaczenie, PoleCalopoc, 0,
                   QStringLiteral("%1=0").arg(PoleCalopocDostepna));
    DaneUstawDodaj(korekta->Modyfikacje(), EngineTexts::SKorektaZnizkaCalopocWagonamiWylaczenie, PoleCalopocWagonami, 0,
                   QStringLiteral("%1=0").arg(PoleCalopocWagonamiDostepna));
}

void TCalculCargo::KorektaZnizkaCalopocDodaj()
{
    TKorektaObliczenItem *korekta = KorektaObliczenDodaj(KorektyObliczen(), EngineTexts::SKorektaZnizkaCalopocUstawienie,
                                                 TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
    // Applies only while a whole train is on. The executor gets ZnizkaCalopoc as its value field
    // and the tariff kind, and that field is also registered as a tariff charge.
    WarunekDodaj(korekta, EngineTexts::SKorektaCalopocWlaczona, QStringLiteral("%1>0").arg(PoleCalopoc));
    auto *wykonawca =
        ModyfikacjaDodaj<TWykonawcaKorektorZnizekCalopoc>(korekta->Modyfikacje(), EngineTexts::SKorektaZnizkaCalopocWylaczenie);
    wykonawca->SetPoleWartosci(PoleZnizkaCalopoc);
    wykonawca->SetRodzaj(zrTaryfowa);
    OplataAutomatycznaDodaj(PoleZnizkaCalopoc);
}

void TCalculCargo::OplataAutomatycznaDodaj(const QString &APole)
{
    // A second call finds the field already there and adds nothing.
    if (OplatyDane()->IndexOf(zrTaryfowa, APole) < 0)
        OplatyDane()->Dodaj(zrTaryfowa, APole);
}

void TCalculCargo::KorektaCalopocWagonamiDodaj()
{
    TKorektaObliczenItem *korekta = KorektaObliczenDodaj(KorektyObliczen(), EngineTexts::SKorektaCalopocGdyWlaczona,
                                                 TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
    // The whole-train flag follows the wagons field: above 0 sets it to 1, and 0 clears it.
    DaneUstawDodaj(korekta->Modyfikacje(), EngineTexts::SKorektaCalopocWlaczenie, PoleCalopoc, 1,
                   QStringLiteral("%1>0").arg(PoleCalopocWagonami));
    DaneUstawDodaj(korekta->Modyfikacje(), EngineTexts::SKorektaCalopocWylaczenieJednej, PoleCalopoc, 0,
                   QStringLiteral("%1=0").arg(PoleCalopocWagonami));
}

// TUwagaObslugaOplataMinZmien

void TUwagaObslugaOplataMinZmien::Wykonaj()
{
    // Without its own note generator or its correction, it does nothing.
    const TCustomWykonawcaGeneratorUwag *wlasny = GeneratorUwagi();
    TKorektaEdycjiItem *korekta = Korekta();
    if (!wlasny || !korekta)
        return;
    const TModyfikacjaColl *modyfikacje = korekta->Modyfikacje();
    for (int i = 0; i < modyfikacje->Count(); ++i) {
        TModyfikacjaItem *modyfikacja = modyfikacje->Items(i);
        const auto *generator = qobject_cast<const TWykonawcaGeneratorUwag *>(modyfikacja->Wykonawca());
        // Generators with its own code are switched off and all others on. Any other modification
        // takes m_ustawienieKorektorow.
        modyfikacja->Element()->SetAktywny(generator ? generator->Kod() != wlasny->Kod() : m_ustawienieKorektorow);
    }
    if (TCalcul *taryfa = Taryfa())
        taryfa->ZmianaObliczen(true);
}

void ObliczCargoRejestruj()
{
    RegisterClass<TUwagaObslugaOplataMinZmien>();
    // Listed by class name among note-handler classes; ObliczCargoWyrejestruj removes the entry
    // before unregistering.
    ObslugiUwagKlasy()->Add(QString::fromLatin1(TUwagaObslugaOplataMinZmien::staticMetaObject.className()));
}

void ObliczCargoWyrejestruj()
{
    TStringList *obslugi = ObslugiUwagKlasy();
    const QString nazwa = QString::fromLatin1(TUwagaObslugaOplataMinZmien::staticMetaObject.className());
    // A missing list, or a name not in it, leaves the list as it was.
    if (const int pozycja = obslugi ? obslugi->IndexOf(nazwa) : -1; pozycja >= 0)
        obslugi->Delete(pozycja);
    UnregisterClass(&TUwagaObslugaOplataMinZmien::staticMetaObject);
}
