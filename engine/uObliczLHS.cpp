/*
 * Computes one row's charge under the broad-gauge tariff for TCalculLHS and the editions derived
 * from it. Utworz sets up the settings file, the default document and the automatic discount
 * fields. The kind table maps indexes from 100 onward to kind ids, and ObliczeniaTaryfowe sends
 * the row's kind to one charge routine. Each routine sets a base charge from a rate table or a
 * fixed rate, and some apply a coefficient; every routine ends in OplataZakoncz, which multiplies
 * by a count of wagons, units or km. TLiniaLHS decides a journey's direction from where its two
 * stations sit in a fixed list.
 */
#include "engine/uObliczLHS.h"

#include "engine/EngineTexts.h"

#include "Core/PmCurrUtils.h"
#include "Db/DataSet.h"
#include "Db/Field.h"

namespace {

using enum Oblicz::TRodzajePrzewozu;

// Symbols in the field order Tabor, Agregat, Budowlany, Sprzegowy; this base edition's kind list
// is built from them.
const TParagrafyLHS Paragrafy2005 = {"§14", "§23", "§24", "§26"};

// The index of the first kind; RodzajPrzewozuDane subtracts it to get a list position.
constexpr int PierwszyRodzajLHS = 100;

} // namespace

// Rows are in index order, but the last three ids are 110, 108 and 109, so index 108 gives the
// refrigerating wagon with id 110.
QList<TRodzajePrzewozuDane> RodzajePrzewozuLHS(const TParagrafyLHS &AParagrafy)
{
    // One symbol serves the three rows for locomotives, own-wheel stock and tare wagons.
    const QString tabor = QString::fromUtf8(AParagrafy.Tabor);
    return {
        {QStringLiteral("I-a"), QStringLiteral("wagon z ładunkiem"), wlPLN, rpTabeleOplat, 100},
        {QStringLiteral("II-a"), QStringLiteral("wagon z samochodami"), wlPLN, rpTabeleOplat, 101},
        {QStringLiteral("II-a"), QStringLiteral("wagon próżny po samochodach"), wlPLN, rpTabeleOplat, 102},
        {QStringLiteral("III-a"), QStringLiteral("UTI"), wlPLN, rpTabeleOplat, 103},
        {QStringLiteral("IV"), QStringLiteral("wagon próżny"), wlPLN, rpTabeleOplat, 104},
        {tabor, QStringLiteral("Lokomotywy"), wlPLN, rpStawkiZaKm, 105},
        {tabor, QStringLiteral("Tabor toczący się na własnych kołach"), wlPLN, rpStawkiZaKm, 106},
        {tabor, QStringLiteral("Wagony tarowe i dźwigowe"), wlPLN, rpStawkiZaKm, 107},
        {QString::fromUtf8(AParagrafy.Agregat), QStringLiteral("Wagon z agregatem chłodniczym."), wlPLN, rpStawkiZaKm, 110},
        {QString::fromUtf8(AParagrafy.Budowlany), QStringLiteral("Wagon budowlano-montażowy, mieszkalny"), wlPLN, rpStawkiZaKm, 108},
        {QString::fromUtf8(AParagrafy.Sprzegowy), QStringLiteral("Wagon sprzęgowy"), wlPLN, rpStawkiZaKm, 109},
    };
}

// Identity, settings and kinds of carriage

void TCalculLHS::Utworz()
{
    // Base creation runs first, then this edition's settings file from its folder, the default
    // tariff document and the automatic fields.
    TCalculCalopociagowe::Utworz();
    SetTaryfaUstawieniaPlik(PlikEdycji(QStringLiteral("tt_lhs.xml")));
    SetDokumentNazwaPliku(DokumentDomyslny());
    OplatyDaneUstaw();
}

void TCalculLHS::OplatyDaneUstaw()
{
    // Cleared first, so that a repeated call leaves exactly one tariff-discount entry, the one
    // bearing the name of WagonyRodzajeZnizka.
    OplatyDane()->Clear();
    OplatyDane()->Dodaj(zrTaryfowa, QStringLiteral("WagonyRodzajeZnizka"));
}

void TCalculLHS::StawkiUtworz()
{
    // Checked before the base check, so a rate class outside the LHS family fails with the LHS
    // message; the base then requires the whole-train bands.
    if (!StawkiKlasa()->inherits(&TStawkiLHS::staticMetaObject))
        throw EConvertError(EngineTexts::SLHSStawkiInnejKlasy.arg(QString::fromLatin1(StawkiKlasa()->className())));
    TCalculCalopociagowe::StawkiUtworz();
}

QString TCalculLHS::DokumentDomyslny() const
{
    return PlikEdycji(QStringLiteral("TT_LHS.pdf"));
}

bool TCalculLHS::DokumentNazwaPlikuStored() const
{
    // Stored only when the name differs from the default; a name that differs only in letter case
    // counts as the default.
    return DokumentNazwaPliku().compare(DokumentDomyslny(), Qt::CaseInsensitive) != 0;
}

const QList<TRodzajePrzewozuDane> &TCalculLHS::RodzajePrzewozu() const
{
    // A function-local static built on the first call and shared by every instance; editions with
    // other symbols override this method to get their own list.
    static const QList<TRodzajePrzewozuDane> rodzaje = RodzajePrzewozuLHS(Paragrafy2005);
    return rodzaje;
}

void TCalculLHS::RodzajPrzewozuDane(int AIndex, TRodzajePrzewozuDane &ADane) const
{
    const QList<TRodzajePrzewozuDane> &rodzaje = RodzajePrzewozu();
    // For example, index 103 is position 3, the UTI row; an index below 100 or past the end of the
    // list throws EListError.
    const int pozycja = AIndex - PierwszyRodzajLHS;
    if (pozycja < 0 || pozycja >= rodzaje.size())
        throw EListError(RtlTexts::SListIndexError.arg(AIndex));
    ADane = rodzaje[pozycja];
}

int TCalculLHS::RodzajPrzewozuOstatni() const
{
    // With the base list this is 100 + 11 - 1 = 110; an overriding RodzajePrzewozu changes it with
    // its list.
    return PierwszyRodzajLHS + int(RodzajePrzewozu().size()) - 1;
}

// What the edition offers for a kind

void TCalculLHS::PrzesylkaCalopocDostepnosc(int ARodzPrzes, bool &ADostepna, bool &ADostepnaWagonami) const
{
    // Only the loaded wagon, kind 100, allows a whole train, and counting by wagons is never
    // offered.
    ADostepna = ARodzPrzes == 100;
    ADostepnaWagonami = false;
}

void TCalculLHS::PrzesylkaUTIKodWymaganyUstal(int ARodzPrzes, bool &AWymagany) const
{
    AWymagany = ARodzPrzes == 103;
}

bool TCalculLHS::PrzesylkaUTIDostepna(int ARodzPrzes) const
{
    // A negative kind stands for the row's current kind; UTI is available only for kind 103.
    return (ARodzPrzes < 0 ? RodzajPrzewozu() : ARodzPrzes) == 103;
}

QString TCalculLHS::WagonyRodzajeZnizka(int ARodzajPrzesylki, TWagonyRodzaje ARodzaj)
{
    // The empty wagon after cars (102) and the per-km kinds 105 to 110 never get the discount,
    // whatever the wagon.
    const bool rodzajBezZnizki = ARodzajPrzesylki == 102 || (ARodzajPrzesylki >= 105 && ARodzajPrzesylki <= 110);
    if (rodzajBezZnizki || (ARodzaj != wrPrywatne && ARodzaj != wrInterfrigo))
        return QString();
    return QStringLiteral("-15%");
}

// The tariff charge

void TCalculLHS::ObliczeniaTaryfowe()
{
    // The base step runs both before and after the kind's charge, so the second run works on the
    // charge just set.
    TCalculCalopociagowe::ObliczeniaTaryfowe();
    OplataWgRodzaju();
    TCalculCalopociagowe::ObliczeniaTaryfowe();
}

void TCalculLHS::OplataWgRodzaju()
{
    // Any kind not listed goes to OplataRodzajuStalego, which later editions also call from their
    // own dispatch.
    switch (RodzajPrzewozu()) {
    case 101:
    case 102:
        OplataSamochody();
        break;
    case 103:
        OplataUTI();
        break;
    case 109:
        OplataWagonSprzegowy();
        break;
    default:
        OplataRodzajuStalego(RodzajPrzewozu());
    }
}

void TCalculLHS::OplataRodzajuStalego(int ARodzaj)
{
    switch (ARodzaj) {
    case 100:
        OplataWagonZLadunkiem();
        break;
    case 104:
        OplataWagonProzny();
        break;
    case 105:
        Lokomotywy();
        break;
    case 106:
    case 107:
    case 108:
    case 110:
        OsioKilometry();
        break;
    // Any other kind, such as 109, leaves the charge values untouched.
    default:
        break;
    }
}

Currency TCalculLHS::StawkaTabeli(const TLTabela &ATabela, int AKolumna) const
{
    // A distance of 0 or less gives a zero rate and skips the table lookup.
    const int km = DrogaKmTaryfowa();
    return km > 0 ? ATabela.OdczytajStawke(km, AKolumna) : Currency();
}

void TCalculLHS::OplataZakoncz(int AIlosc)
{
    // The formula reads OplataTaryfowa, so each caller must set that first; for example, 150.00
    // with AIlosc 3 gives 450.00 when the formula leaves the charge unchanged.
    SetOplataNalezna(ObliczFormulaPodstaw(OplataTaryfowa()));
    SetPrzewozneTaryfowe(OplataNalezna() * Currency(AIlosc));
}

void TCalculLHS::OplataWagonZLadunkiem()
{
    SetOplataPodstawowa(StawkaTabeli(StawkiLHS()->Tar1A, 1));
    const int masa = MasaTaryfowa();
    // Without a tariff mass there is no coefficient, rather than the one of
    // the position calculated before.
    Currency wspolczynnik;
    if (masa > 0)
        wspolczynnik = StawkiLHS()->Tar1B.OdczytajWskaznik(masa, 1);
    // From 81 t on, the coefficient read from the table is scaled by the mass: 90 t with a read
    // value c gives 90 times c.
    if (masa > 80)
        wspolczynnik = Currency(masa) * wspolczynnik;
    WspolczynnikUstaw(wspolczynnik);
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * WspKorygujacy()));
    // A whole train is charged once; otherwise the charge counts once per wagon.
    OplataZakoncz(PrzesylkaCalopoc() ? 1 : IlWagon());
}

int TCalculLHS::KlasaDlugosciWagonu() const
{
    const double dlugosc = WagonDlugosc();
    // For example, 23.4 m gives 2, 25 m gives 3 and 27 m gives 4.
    if (dlugosc <= 23.4)
        return 2;
    return dlugosc < 27 ? 3 : 4;
}

void TCalculLHS::OplataSamochody()
{
    SetOplataPodstawowa(StawkaTabeli(StawkiLHS()->Tar2A, 1));
    const int osie = IloscOsi();
    int wiersz = 5;
    // SAM rows: 2 to 4 axles use the length class minus 2 (rows 0 to 2), 5 to 8 axles use row 4,
    // and any other count uses row 5; for example, 4 axles and 25 m give row 1.
    if (osie >= 2 && osie <= 4)
        wiersz = KlasaDlugosciWagonu() - 2;
    else if (osie >= 5 && osie <= 8)
        wiersz = 4;
    // Column 0 is for loaded car wagons (101), column 1 for empty ones (102).
    const int wartosc = RodzajPrzewozu() == 101 ? 0 : 1;
    WspolczynnikUstaw(StawkiLHS()->SAM[wiersz][wartosc]);
    SetOplataTaryfowa(CurrRoundTo2(WspKorygujacy() * OplataPodstawowa()));
    OplataZakoncz(IlWagon());
}

void TCalculLHS::OplataUTI()
{
    SetOplataPodstawowa(StawkaTabeli(StawkiLHS()->Tar3A, 1));
    WspolczynnikUstaw(WspolczynnikUTI());
    SetOplataTaryfowa(CurrRoundTo2(OplataPodstawowa() * WspKorygujacy()));
    OplataZakoncz(UTIIlosc());
    // This only adds a warning; the charge computed above stands.
    if (UTIBrutto().IsZero() || MasaRazem().IsZero())
        BledyDodaj(utOstrzezenie, EngineTexts::SCargoUTIMasy, QStringLiteral("FRQ_PODPOWIEDZ"), false);
}

Currency TCalculLHS::WspolczynnikUTI()
{
    // Code 1 is class 1, codes 2 to 5 are class 2, and every other code is class 3.
    return WspolczynnikUTIKlas(1, 5);
}

Currency TCalculLHS::WspolczynnikUTIKlas(int AOstatniKodKlasy1, int AOstatniKodKlasy2)
{
    const int kod = UTIKod();
    int klasa = 3;
    // Codes of 0 or below fall through to class 3.
    if (kod >= 1 && kod <= AOstatniKodKlasy1)
        klasa = 1;
    else if (kod > AOstatniKodKlasy1 && kod <= AOstatniKodKlasy2)
        klasa = 2;
    // With the bounds 1 and 5, code 1 on a single unit is raised to class 2 and a hint is added.
    if (klasa == 1 && UTIIlosc() == 1) {
        klasa = 2;
        BledyDodaj(utPodpowiedz, EngineTexts::SLHSJednostka40, QStringLiteral("{15F82D78-339E-4E80-AC80-E8F6C4681F3B}"),
                   false);
    }
    const auto &wiersz = StawkiLHS()->UTI[klasa - 1];
    // Column 0 when the gross mass is positive, column 1 when it is zero or negative.
    return UTIBrutto() > Currency() ? wiersz[0] : wiersz[1];
}

void TCalculLHS::OplataWagonProzny()
{
    // Fewer than four axles have no rate in the table.
    const int osie = IloscOsi();
    // Exactly four axles read column 1; more than four read column 2.
    SetOplataPodstawowa(osie >= 4 ? StawkaTabeli(StawkiLHS()->Tar4, osie == 4 ? 1 : 2) : Currency());
    SetOplataTaryfowa(OplataPodstawowa());
    OplataZakoncz(IlWagon());
}

void TCalculLHS::Lokomotywy()
{
    SetOplataPodstawowa(StawkiLHS()->Lokomotywy);
    SetOplataTaryfowa(OplataPodstawowa());
    // The rate counts per km and per wagon: 120 km and 2 wagons multiply it by 240.
    OplataZakoncz(DrogaKmTaryfowa() * IlWagon());
}

void TCalculLHS::OplataWagonSprzegowy()
{
    SetOplataPodstawowa(StawkiLHS()->Sprzegowy);
    SetOplataTaryfowa(OplataPodstawowa());
    OplataZakoncz(DrogaKmTaryfowa() * IlWagon());
}

void TCalculLHS::OsioKilometry()
{
    const TStawkiLHS &stawki = *StawkiLHS();
    Currency stawka;
    switch (RodzajPrzewozu()) {
    case 106:
        stawka = stawki.Tabor;
        break;
    case 107:
        stawka = stawki.WagTarowe;
        break;
    case 108:
        stawka = stawki.Budowlane;
        break;
    case 110:
        stawka = stawki.AgregatCh;
        break;
    // Any other kind leaves a zero rate.
    default:
        break;
    }
    SetOplataPodstawowa(stawka);
    // Charged per axle: 4 axles at rate r give a tariff charge of 4r, which is then multiplied by
    // km times wagons.
    SetOplataTaryfowa(Currency(IloscOsi()) * OplataPodstawowa());
    OplataZakoncz(DrogaKmTaryfowa() * IlWagon());
}

QString TCalculLHS::StacjaNadaniaNr() const
{
    return Dane()->FieldByName(QStringLiteral("StacjaNadaniaNr"))->AsString();
}

QString TCalculLHS::StacjaPrzeznaczNr() const
{
    return Dane()->FieldByName(QStringLiteral("StacjaPrzeznaczNr"))->AsString();
}

// TLiniaLHS

TLHSKierunek TLiniaLHS::KierunekRelacji(const QString &AStacjaNadaniaNr, const QString &AStacjaPrzeznaczeniaNr)
{
    // Numbers are padded on the left with zeros to six digits, so 1234 is looked up as 001234.
    const qsizetype nadanie = FStacjeLHS.indexOf(AStacjaNadaniaNr.rightJustified(6, QLatin1Char('0')));
    const qsizetype przeznaczenie = FStacjeLHS.indexOf(AStacjaPrzeznaczeniaNr.rightJustified(6, QLatin1Char('0')));
    if (nadanie < 0 || przeznaczenie < 0)
        return lkNieokreslony;
    // Equal positions (the same station) count as towards the border.
    return nadanie < przeznaczenie ? lkOdGranicy : lkDoGranicy;
}
