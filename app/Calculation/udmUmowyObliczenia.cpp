/*
 * Finds and prices the contract positions that may replace a carrier's tariff charge for the
 * position being calculated. The carrier's contracts, their active positions and the positions'
 * conditions come from three queries on one read-only transaction. UmowyWczytaj copies their rows
 * once into m_umowy, and table names from the change register make that copy stale. ObliczOplaty
 * sets the carrier and gives the chooser the calculation's data. It then walks every valid
 * position whose conditions hold, reports each one with a positive charge to the chooser, and
 * writes the chooser's answer into the calculation row's result fields and, for a contract rate,
 * into the tariff.
 */
#include "Calculation/udmUmowyObliczenia.h"

#include "Calculation/CalculationTexts.h"
#include "Calculation/uBrakOplaty.h"

#include "engine/uOblicz.h"

#include "Core/PmContainer.h"
#include "Data/PmSQLUtils.h"
#include "Db/ExprAggregates.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Firebird/Transaction.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QHash>

#include <cmath>
#include <utility>

namespace {

using namespace CalculationTexts;

// Only active contracts are returned; UmowyWczytaj drops the positions of any other contract that
// the positions query returns.
const QString SqlUmowy =
    QStringLiteral("select * from t_umowy u where u.u_pwz_pwz_id = :przewoznikId and u.u_aktywny > 0");
// The outer join also yields a row with empty position fields for a contract with no active
// position; such rows are skipped when read.
const QString SqlPozycje = QStringLiteral(
    "select * from t_umowy u left outer join t_umowy_pozycje up on up.up_u_id = u.u_id and up.up_aktywna > 0 "
    "where u.u_pwz_pwz_id = :przewoznikId");
// Ordered by position id and then condition id, so each position's list keeps its conditions in
// that order.
const QString SqlWarunki = QStringLiteral(
    "select upw.*, wp.wrc_nazwa as wrc_podst_nazwa, wp.wrc_typ as wrc_podst_typ, ww.wrc_nazwa as wrc_wart_nazwa, "
    "ww.wrc_typ as wrc_wart_typ from t_umowy_pozycje_warunki upw "
    "left outer join t_warunki_czynniki wp on wp.wrc_id = upw.upw_podst_wrc_id "
    "left outer join t_warunki_czynniki ww on ww.wrc_id = upw.upw_wartosc_wrc_id "
    "where upw.upw_up_id in (select up.up_id from t_umowy_pozycje up join t_umowy u on u.u_id = up.up_u_id "
    "where u.u_pwz_pwz_id = :przewoznikId) order by upw.upw_up_id, upw.upw_id");

// The rate units in the order of their index.
enum TJednostkaStawki { jsTonaKm, jsTona, jsOsieKm, jsWagonKm, jsPrzesylka, jsWagon };
// The relations in the order of their index.
enum TRelacja { rRowne, rRozne, rWieksze, rWiekszeRowne, rMniejsze, rMniejszeRowne, rZaczynaSie, rZawiera };

// The row fields of the condition factors, by the factor's number.
const QStringList PolaCzynnikow = {QStringLiteral("StacjaNadaniaNr"), QStringLiteral("StacjaPrzeznaczNr"),
                                   QStringLiteral("Osie"),            QStringLiteral("Ilosc"),
                                   QStringLiteral("RazemMasa"),       QStringLiteral("TowarNr"),
                                   QStringLiteral("TowarRIDKlasa"),   QStringLiteral("RodzajPrzewozuSymbol"),
                                   QStringLiteral("RodzajPrzewozu")};

// The fields of the calculation row the result is written to.
enum TPoleWyniku { pwUmowaId, pwUmowaIlosc, pwUmowaWybrana, pwUmowaZnizka };
// Kept in the order of TPoleWyniku, because m_polaWyniku.At takes the enum value as its index.
const QStringList PolaWyniku = {QStringLiteral("UmowaId"), QStringLiteral("UmowaIlosc"),
                                QStringLiteral("UmowaWybrana"), QStringLiteral("UmowaZnizka")};

// The index among PolaCzynnikow of a condition factor.
int CzynnikIndeks(int ACzynnik)
{
    // Factor numbers start at 1: factor 1 is StacjaNadaniaNr at index 0 and factor 9 is
    // RodzajPrzewozu at index 8; 0 or 10 raises.
    if (ACzynnik < 1 || ACzynnik > PolaCzynnikow.size())
        throw Exception(SCzynnikNieznany.arg(ACzynnik));
    return ACzynnik - 1;
}

// Axles, wagons and total mass add up over the positions of a whole train.
bool CzynnikSumowany(int ACzynnik)
{
    // Factors 3 to 5 are Osie, Ilosc and RazemMasa.
    return ACzynnik >= 3 && ACzynnik <= 5;
}

Field *Pole(const DataSet *ADane, const char *ANazwa)
{
    return ADane->FieldByName(QLatin1String(ANazwa));
}

bool Tekst(const Variant &AWartosc)
{
    return AWartosc.type() == Variant::Type::String;
}

TPorownanie ZnakPorownania(double ARoznica)
{
    return ARoznica < 0 ? pMniejsze : (ARoznica > 0 ? pWieksze : pRowne);
}

// A number written in a condition's text, with a decimal comma or point.
bool LiczbaZTekstu(const QString &ATekst, double &ALiczba)
{
    // Points become commas before parsing, so both separators reach TryStrToFloat in one form.
    return TryStrToFloat(QString(ATekst).replace(QLatin1Char('.'), QLatin1Char(',')), ALiczba);
}

// One term of the whole-train filter: the factor's field in the relation to
// the value, a text value quoted once, a number as a number.
bool WarunekFiltru(int ARelacja, const QString &APole, const QString &AWartosc, bool ATekst, QString &AFiltr)
{
    QString wartosc;
    // The prefix and contains relations compare text, so their value is quoted even when it looks
    // like a number.
    if (ATekst || ARelacja == rZaczynaSie || ARelacja == rZawiera) {
        wartosc = TPmFilterHelper::QuotedValue(AWartosc);
    } else {
        double liczba = 0;
        // A numeric condition whose text is not a number cannot become a term, and the caller then
        // treats the group as not matching.
        if (!LiczbaZTekstu(AWartosc, liczba))
            return false;
        wartosc = QString::number(liczba, 'g', 17);
    }
    // Indexed by relation in the order of TRelacja; for example, relation 0 on TowarNr with the
    // non-text value 5 appends " and TowarNr = 5".
    static const char *const Wzory[] = {"%1 = %2", "%1 <> %2", "%1 > %2", "%1 >= %2", "%1 < %2", "%1 <= %2",
                                        "TextStarts(%1, %2)", "TextContain(%2, %1)"};
    if (ARelacja < 0 || ARelacja >= int(std::size(Wzory)))
        throw Exception(SRelacjaBezObslugi.arg(ARelacja));
    AFiltr += QStringLiteral(" and ") + QLatin1String(Wzory[ARelacja]).arg(APole, wartosc);
    return true;
}

} // namespace

TWzorWarunku::TWzorWarunku(const Variant &AWartosc) : m_wartosc(AWartosc)
{
    double liczba = 0;
    // Only a text value is parsed; a numeric value leaves Liczba empty and is compared through
    // Variant itself.
    if (Tekst(AWartosc) && LiczbaZTekstu(AWartosc.ToString(), liczba))
        m_liczba = liczba;
}

TPorownanie WartosciPorownaj(const Variant &AWartosc, const TWzorWarunku &AWzor)
{
    const Variant &wzor = AWzor.Wartosc();
    const bool brakWartosci = AWartosc.IsEmptyOrNull();
    const bool brakWzoru = wzor.IsEmptyOrNull();
    // Two empty values are equal; an empty value against a filled one is not comparable, so among
    // the ordering relations only "different" holds for it.
    if (brakWartosci || brakWzoru)
        return brakWartosci && brakWzoru ? pRowne : pNieporownywalne;
    const bool tekst = Tekst(AWartosc);
    const bool tekstWzoru = Tekst(wzor);
    // QString::compare is case-sensitive here, unlike the prefix and contains relations.
    if (tekst && tekstWzoru) {
        const int wynik = QString::compare(AWartosc.ToString(), wzor.ToString());
        return wynik < 0 ? pMniejsze : (wynik > 0 ? pWieksze : pRowne);
    }
    if (tekst) {
        double wartosc = 0;
        // A text value that is not a number cannot be compared with a numeric pattern.
        if (!LiczbaZTekstu(AWartosc.ToString(), wartosc))
            return pNieporownywalne;
        return ZnakPorownania(wartosc - wzor.ToDouble());
    }
    if (tekstWzoru)
        return AWzor.Liczba() ? ZnakPorownania(AWartosc.ToDouble() - *AWzor.Liczba()) : pNieporownywalne;
    const int wynik = Variant::Compare(AWartosc, wzor);
    return wynik < 0 ? pMniejsze : (wynik > 0 ? pWieksze : pRowne);
}

bool RelacjaSpelniona(int ARelacja, const Variant &AWartosc, const TWzorWarunku &AWzor)
{
    // A missing value's text is empty.
    if (ARelacja == rZaczynaSie)
        return VarToStr(AWartosc).startsWith(VarToStr(AWzor.Wartosc()), Qt::CaseInsensitive);
    if (ARelacja == rZawiera)
        return VarToStr(AWartosc).contains(VarToStr(AWzor.Wartosc()), Qt::CaseInsensitive);
    // On a non-comparable pair every relation below is false except rRozne, which holds.
    const TPorownanie porownanie = WartosciPorownaj(AWartosc, AWzor);
    switch (ARelacja) {
    case rRowne:
        return porownanie == pRowne;
    case rRozne:
        return porownanie != pRowne;
    case rWieksze:
        return porownanie == pWieksze;
    case rWiekszeRowne:
        return porownanie == pWieksze || porownanie == pRowne;
    case rMniejsze:
        return porownanie == pMniejsze;
    case rMniejszeRowne:
        return porownanie == pMniejsze || porownanie == pRowne;
    default:
        throw Exception(SRelacjaBezObslugi.arg(ARelacja));
    }
}

// ---------------------------------------------------------------------------

TdmUmowyObliczenia::TdmUmowyObliczenia(QObject *AOwner)
    : TComponent(AOwner), m_polaCzynnikow(PolaCzynnikow), m_polaWyniku(PolaWyniku)
{
    // The transaction only reads, sees committed data with record versions and does not wait on
    // locked rows.
    m_adtObliczenia = new Fb::Transaction(nullptr, this);
    Fb::TransactionOptions &opcje = m_adtObliczenia->Options();
    opcje.Level = Fb::Isolation::ReadCommitted;
    opcje.RecordVersion = true;
    opcje.ReadOnly = true;
    opcje.Wait = false;
    // The queries are children of this component and are destroyed with it.
    m_adqUmowy = new Fb::Query(this);
    m_adqPozycje = new Fb::Query(this);
    m_adqWarunki = new Fb::Query(this);
    m_adqUmowy->SetSQL(SqlUmowy);
    m_adqPozycje->SetSQL(SqlPozycje);
    m_adqWarunki->SetSQL(SqlWarunki);
    m_wybor = GlobalContainer().Resolve<IFRQ_UmowyObliczeniaWybor>();
    // The chooser's data view shares the positions and contracts queries, so the chooser reads a
    // candidate from their current rows.
    m_obliczeniaDane = IntfPtr<TUmowyObliczeniaDane>(new TUmowyObliczeniaDane(m_adqPozycje, m_adqUmowy));
}

TdmUmowyObliczenia::~TdmUmowyObliczenia()
{
    // Leaving the change register first means no change notice reaches the queries while they
    // close.
    ZmianyObslugaUstaw(nullptr);
    for (Fb::Query *zapytanie : {m_adqWarunki, m_adqPozycje, m_adqUmowy})
        zapytanie->Close();
}

void TdmUmowyObliczenia::PrzypiszBazeDanych(Fb::Connection *AConnection)
{
    // The cached contracts belong to the old connection; the queries stay closed until
    // SetPrzewoznikId opens them on the new one.
    m_umowyWczytane = false;
    m_adtObliczenia->SetConnection(AConnection);
    for (Fb::Query *zapytanie : {m_adqUmowy, m_adqPozycje, m_adqWarunki}) {
        zapytanie->Close();
        zapytanie->SetConnection(AConnection);
        zapytanie->SetTransaction(m_adtObliczenia);
    }
}

bool TdmUmowyObliczenia::BazaDostepna() const
{
    return m_adtObliczenia->Connection() && m_adtObliczenia->Connection()->Connected();
}

void TdmUmowyObliczenia::ZapytanieOtworz(Fb::Query *AZapytanie)
{
    // The first query opened starts the transaction, and the other two share it.
    if (!m_adtObliczenia->Active())
        m_adtObliczenia->StartTransaction();
    AZapytanie->Open();
}

void TdmUmowyObliczenia::SetPrzewoznikId(int AValue)
{
    // The same carrier with open queries keeps both the queries and the cached contracts.
    if (AValue == m_przewoznikId && m_adqUmowy->Active())
        return;
    if (!m_adtObliczenia->Connection())
        throw Exception(SBrakPolaczenia);
    m_przewoznikId = AValue;
    m_umowyWczytane = false;
    for (Fb::Query *zapytanie : {m_adqUmowy, m_adqPozycje, m_adqWarunki}) {
        // Disabled controls keep attached views from following the query while it closes and
        // reopens.
        zapytanie->DisableControls();
        zapytanie->Close();
        zapytanie->Params().ParamByName(QStringLiteral("przewoznikId")).Value = AValue;
        ZapytanieOtworz(zapytanie);
        zapytanie->EnableControls();
    }
}

TUmowyObliczeniaWynik TdmUmowyObliczenia::ObliczOplaty(TCalcul *ATaryfa, TDate ANaDzien)
{
    // Without a database, the row's result fields are left untouched and only an error is added.
    if (!BazaDostepna()) {
        ATaryfa->BledyDodaj(utBladKrytyczny, SBrakBazyUmow, SBrakBazyUmowKod, false);
        return uowBrak;
    }
    m_obliczanie = true;
    // Runs on both success and failure: it clears the calculation state, empties the deferred set
    // and then refreshes the queries for the changes held during the calculation.
    const auto koniec = [this] {
        m_obliczanie = false;
        m_obliczeniaTaryfa = nullptr;
        const QSet<QString> tabele = std::exchange(m_zmianyOdlozone, {});
        Odswiez(tabele);
    };
    try {
        m_obliczeniaNaDzien = ANaDzien;
        m_obliczeniaTaryfa = ATaryfa;
        // The carrier is set before the chooser is initialised, so the queries the chooser
        // receives already hold that carrier's contracts.
        SetPrzewoznikId(ATaryfa->PrzewoznikId());
        m_obliczeniaDane->SetDaneObliczen(ATaryfa->Dane());
        m_wybor->Inicjalizuj(m_obliczeniaDane);
        // A contract takes the place of its carrier's charge under that
        // carrier's tariff: none applies to a relation the tariff does not serve.
        bool wybrano = false;
        // When RelacjaTaryfy is false, no candidate is collected, the chooser is not asked, and
        // WynikZapisz clears the result fields.
        if (RelacjaTaryfy(*ATaryfa)) {
            KandydaciZbierz();
            wybrano = m_wybor->Wybierz();
        }
        const TUmowyObliczeniaWynik wynik = WynikZapisz(wybrano);
        koniec();
        return wynik;
    } catch (...) {
        koniec();
        throw;
    }
}

void TdmUmowyObliczenia::UmowyWczytaj()
{
    // Conditions are grouped by position id first, then contracts are indexed by id, then each
    // position is attached to its contract.
    m_umowy.clear();
    const Field *warunekPozycja = Pole(m_adqWarunki, "upw_up_id");
    const Field *czynnik = Pole(m_adqWarunki, "upw_podst_wrc_id");
    const Field *czynnikWzoru = Pole(m_adqWarunki, "upw_wartosc_wrc_id");
    const Field *relacja = Pole(m_adqWarunki, "upw_relacja");
    const Field *wartosc = Pole(m_adqWarunki, "upw_wartosc");
    const Field *typ = Pole(m_adqWarunki, "wrc_podst_typ");
    QHash<int, std::vector<TWarunek>> warunki;
    for (m_adqWarunki->First(); !m_adqWarunki->Eof(); m_adqWarunki->Next()) {
        TWarunek warunek;
        warunek.czynnik = czynnik->AsInteger();
        warunek.czynnikWzoruJest = !czynnikWzoru->IsNull();
        warunek.czynnikWzoru = czynnikWzoru->AsInteger();
        warunek.relacjaTekst = relacja->AsString();
        warunek.wzor = wartosc->Value();
        warunek.wartoscTekst = wartosc->AsString();
        // Condition values of a factor typed "string" are quoted in the whole-train filter instead
        // of being read as numbers.
        warunek.tekst = typ->AsString() == QStringLiteral("string");
        warunki[warunekPozycja->AsInteger()].push_back(std::move(warunek));
    }
    QHash<int, size_t> umowaIndeks;
    const Field *umowaId = Pole(m_adqUmowy, "u_id");
    const Field *umowaOd = Pole(m_adqUmowy, "u_obowiazuje_od");
    const Field *umowaDo = Pole(m_adqUmowy, "u_obowiazuje_do");
    for (m_adqUmowy->First(); !m_adqUmowy->Eof(); m_adqUmowy->Next()) {
        // Maps a contract id to its place in m_umowy, which the positions loop looks up.
        umowaIndeks.insert(umowaId->AsInteger(), m_umowy.size());
        // The record number lets KandydaciZbierz move the query back to this contract.
        m_umowy.push_back({m_adqUmowy->RecNo(), umowaOd->AsDateTime().Value, umowaDo->AsDateTime().Value, {}});
    }
    const Field *pozycjaId = Pole(m_adqPozycje, "up_id");
    const Field *pozycjaUmowy = Pole(m_adqPozycje, "up_u_id");
    const Field *pozycjaOd = Pole(m_adqPozycje, "up_obowiazuje_od");
    const Field *pozycjaDo = Pole(m_adqPozycje, "up_obowiazuje_do");
    const Field *znizka = Pole(m_adqPozycje, "up_znizka_taryfowa");
    const Field *stawka = Pole(m_adqPozycje, "up_stawka");
    const Field *jednostka = Pole(m_adqPozycje, "up_stawka_jdn_symbol");
    for (m_adqPozycje->First(); !m_adqPozycje->Eof(); m_adqPozycje->Next()) {
        const auto umowa = umowaIndeks.constFind(pozycjaUmowy->AsInteger());
        // Skips outer-join rows that have no position, and positions of contracts the contracts
        // query does not return, such as inactive ones.
        if (pozycjaUmowy->IsNull() || umowa == umowaIndeks.cend())
            continue;
        TPozycja pozycja;
        pozycja.wiersz = m_adqPozycje->RecNo();
        // Position dates are cut to whole days; contract dates are compared as stored.
        pozycja.od = std::floor(pozycjaOd->AsDateTime().Value);
        pozycja.doDnia = std::floor(pozycjaDo->AsDateTime().Value);
        pozycja.znizkaJest = !znizka->IsNull();
        pozycja.znizka = znizka->AsString();
        pozycja.stawka = stawka->AsCurrency();
        pozycja.jednostkaTekst = jednostka->AsString();
        // A position without conditions gets an empty list and so meets its conditions.
        pozycja.warunki = warunki.value(pozycjaId->AsInteger());
        m_umowy[*umowa].pozycje.push_back(std::move(pozycja));
    }
    m_umowyWczytane = true;
}

bool TdmUmowyObliczenia::PozycjaObowiazuje(const TPozycja &APozycja) const
{
    const double dzien = m_obliczeniaNaDzien.Value;
    // Both ends count, so a position valid only on the calculation day still applies.
    return dzien >= APozycja.od && dzien <= APozycja.doDnia;
}

void TdmUmowyObliczenia::KandydaciZbierz()
{
    if (!m_umowyWczytane)
        UmowyWczytaj();
    const double dzien = m_obliczeniaNaDzien.Value;
    for (TUmowa &umowa : m_umowy) {
        // A contract outside its own dates excludes all of its positions, whatever their own
        // dates.
        if (umowa.od > dzien || umowa.doDnia < dzien)
            continue;
        for (TPozycja &pozycja : umowa.pozycje) {
            if (!PozycjaObowiazuje(pozycja) || !WarunkiSpelnione(pozycja))
                continue;
            const Currency oplata = Oplata(pozycja);
            // A zero or negative charge never becomes a candidate.
            if (oplata > Currency()) {
                // The chooser reads the candidate's contract and position
                // from the queries' current rows.
                m_adqUmowy->SetRecNo(umowa.wiersz);
                m_adqPozycje->SetRecNo(pozycja.wiersz);
                // The charge is set before the chooser is told, and the chooser reads it together
                // with the two current rows.
                m_obliczeniaDane->SetOplata(oplata);
                m_wybor->PozycjaZnaleziona();
            }
        }
    }
}

bool TdmUmowyObliczenia::WarunekSpelniony(DataSet &ADane, TWarunek &AWarunek)
{
    // An unknown factor number raises here instead of failing the condition.
    const Variant wartosc = m_polaCzynnikow.At(ADane, CzynnikIndeks(AWarunek.czynnik))->Value();
    std::optional<TWzorWarunku> wzorPola;
    // When the condition names a second factor, the value is compared with that field of the same
    // row instead of with the stored value.
    if (AWarunek.czynnikWzoruJest)
        wzorPola.emplace(m_polaCzynnikow.At(ADane, CzynnikIndeks(AWarunek.czynnikWzoru))->Value());
    const int relacja = AWarunek.Relacja();
    return RelacjaSpelniona(relacja, wartosc, wzorPola ? *wzorPola : AWarunek.wzor);
}

bool TdmUmowyObliczenia::WarunkiSpelnione(TPozycja &APozycja)
{
    DataSet &dane = *m_obliczeniaTaryfa->Dane();
    bool spelnione = true;
    // Stops at the first condition that fails; an empty list leaves the result true.
    for (auto warunek = APozycja.warunki.begin(); spelnione && warunek != APozycja.warunki.end(); ++warunek)
        spelnione = WarunekSpelniony(dane, *warunek);
    // A position that failed can still match through the whole train when the tariff counts a
    // whole-train consignment by wagons.
    if (!spelnione && m_obliczeniaTaryfa->PrzesylkaCalopocLiczWagon())
        spelnione = CalopocWarunkiSpelnione(APozycja);
    return spelnione;
}

bool TdmUmowyObliczenia::CalopocWarunkiSpelnione(TPozycja &APozycja)
{
    DataSet *pozycje = m_obliczeniaTaryfa->Dane();
    // The group holds the positions sent as a whole train by wagons with the same transport kind
    // as this one.
    QString filtr = QStringLiteral("PrzesylkaCalopocWagonami > 0 and RodzajPrzewozu = %1")
                        .arg(Pole(pozycje, "RodzajPrzewozu")->AsInteger());
    struct TWarunekSumy
    {
        QString pole;
        int relacja;
        Variant wartosc;
    };
    QList<TWarunekSumy> sumy;
    for (TWarunek &warunek : APozycja.warunki) {
        const int relacja = warunek.Relacja();
        const QString &pole = PolaCzynnikow[CzynnikIndeks(warunek.czynnik)];
        // Summed factors are checked against the group's totals; the other factors narrow the
        // group through the filter.
        if (CzynnikSumowany(warunek.czynnik))
            sumy.append({pole, relacja, warunek.wartoscTekst});
        else if (!WarunekFiltru(relacja, pole, warunek.wartoscTekst, warunek.tekst, filtr))
            return false;
    }
    // The group is read from the stored positions: the one being calculated
    // is stored first and taken back into edit afterwards.
    const bool edycja = pozycje->State() == dsEdit;
    if (edycja)
        pozycje->Post();
    MemTable grupa;
    grupa.CloneCursor(*pozycje, true);
    grupa.SetFilterOptions(foCaseInsensitive);
    grupa.SetFilter(filtr);
    grupa.SetFiltered(true);
    // The position being calculated must itself lie in the group, or the group check fails.
    bool spelnione = grupa.Locate(QStringLiteral("Id"), Pole(pozycje, "Id")->Value());
    Expr::DataSetAggregates &agregaty = Expr::DataSetAggregates::Of(grupa);
    agregaty.SetAggregatesActive(true);
    Expr::DataSetAggregate &suma = agregaty.Add(QStringLiteral("Suma"));
    suma.SetActive(true);
    for (const TWarunekSumy &warunek : sumy) {
        if (!spelnione)
            break;
        // One aggregate is reused, with its expression replaced for each summed condition.
        suma.SetExpression(QStringLiteral("sum(%1)").arg(warunek.pole));
        // The condition's text becomes a pattern whose number is compared with the sum; for
        // example, Ilosc >= "10" over group counts 4, 4 and 3 gives a sum of 11, which is greater,
        // so the condition holds.
        spelnione = RelacjaSpelniona(warunek.relacja, agregaty.Value(QStringLiteral("Suma")), warunek.wartosc);
    }
    if (edycja)
        pozycje->Edit();
    return spelnione;
}

Currency TdmUmowyObliczenia::Oplata(TPozycja &APozycja)
{
    // A discount is applied by the tariff parser to the tariff's carriage charge; a text the
    // parser cannot read leaves the charge equal to the tariff charge.
    if (APozycja.znizkaJest) {
        const Currency podstawa = m_obliczeniaTaryfa->PrzewozneTaryfowe();
        // The parser is created on first use and reused for later positions.
        if (!m_parser)
            m_parser = std::make_unique<TParserTaryfowy>();
        m_parser->SetBaseValue(podstawa.ToDouble());
        m_parser->SetParseString(APozycja.znizka);
        m_parser->Parse();
        return m_parser->ParseError() ? podstawa : Currency::FromDouble(double(m_parser->ParseValue()));
    }
    // 128-bit products keep rate times kilometres times mass from overflowing. Rate and mass are
    // raw scaled values, so the ton units divide one scale back out with Currency::Scale, while
    // the counts need no divisor.
    const __int128 stawka = APozycja.stawka.Raw();
    const __int128 km = m_obliczeniaTaryfa->DrogaKmTaryfowa();
    const __int128 masa = m_obliczeniaTaryfa->MasaRazem().Raw();
    const __int128 osie = m_obliczeniaTaryfa->IloscOsi();
    const __int128 wagony = m_obliczeniaTaryfa->IlWagon();
    // The unit index is taken from its text once and kept in the position.
    if (APozycja.jednostka < 0)
        APozycja.jednostka = RateUnitFromText(APozycja.jednostkaTekst);
    switch (APozycja.jednostka) {
    case jsTonaKm:
        return Currency::FromFraction(km * stawka * masa, Currency::Scale);
    case jsTona:
        return Currency::FromFraction(stawka * masa, Currency::Scale);
    case jsOsieKm:
        return Currency::FromFraction(km * osie * stawka * wagony, 1);
    case jsWagonKm:
        return Currency::FromFraction(km * wagony * stawka, 1);
    case jsPrzesylka:
        return Currency::FromFraction(stawka, 1);
    // jsWagon and any other unit index charge the rate per wagon.
    default:
        return Currency::FromFraction(wagony * stawka, 1);
    }
}

void TdmUmowyObliczenia::UmowaZapisz(const Variant &AId, const Variant &AIlosc, bool AWybrana, const QString &AZnizka)
{
    const DataSet &pozycja = *m_obliczeniaTaryfa->Dane();
    m_polaWyniku.At(pozycja, pwUmowaId)->SetValue(AId);
    m_polaWyniku.At(pozycja, pwUmowaIlosc)->SetValue(AIlosc);
    m_polaWyniku.At(pozycja, pwUmowaWybrana)->SetAsBoolean(AWybrana);
    // An empty discount text is stored as null.
    m_polaWyniku.At(pozycja, pwUmowaZnizka)->SetValue(AZnizka.isEmpty() ? Variant::Null() : Variant(AZnizka));
}

TUmowyObliczeniaWynik TdmUmowyObliczenia::WynikZapisz(bool AWybrano)
{
    // With no choice, all result fields are cleared and the tariff's own values stay as
    // calculated.
    if (!AWybrano) {
        UmowaZapisz(Variant::Null(), Variant::Null(), false, QString());
        return uowBrak;
    }
    const int ilosc = m_wybor->WynikiIlosc();
    const IntfPtr<IFRQ_UmowyObliczeniaWybrana> wybrana = m_wybor->Wybrana();
    // A choice with no contract row means the tariff itself was chosen; an id of -1 marks it.
    if (!wybrana) {
        UmowaZapisz(-1, ilosc, true, QString());
        return uowWgTaryfy;
    }
    const QString podstawa = SPodstawaUmowa.arg(wybrana->Umowa(), wybrana->Pozycja());
    const QString znizka = wybrana->ZnizkaTaryfowa();
    // With a discount, the charge stays the tariff's own; only the basis text and date of the
    // calculation change.
    if (!znizka.isEmpty()) {
        UmowaZapisz(wybrana->IdPozycji(), ilosc, true, znizka);
        m_obliczeniaTaryfa->SetPodstawaObliczenTekst(podstawa);
        m_obliczeniaTaryfa->SetPodstawaObliczenData(wybrana->ObowiazujeOd());
        return uowWgUmowyZnizka;
    }
    // A contract rate replaces the tariff's rate, carriage charge and currency.
    m_obliczeniaTaryfa->SetOplataTaryfowa(wybrana->Stawka());
    m_obliczeniaTaryfa->SetPrzewozneTaryfowe(wybrana->Oplata());
    m_obliczeniaTaryfa->SetWaluta(CurrencyFromSymbol(wybrana->Waluta()));
    m_obliczeniaTaryfa->SetPodstawaObliczenTekst(podstawa);
    m_obliczeniaTaryfa->SetPodstawaObliczenData(wybrana->ObowiazujeOd());
    UmowaZapisz(wybrana->IdPozycji(), ilosc, true, QString());
    return uowWgUmowy;
}

void TdmUmowyObliczenia::ZmianyPrzetworz(TDbZmianyDane &ADane)
{
    QSet<QString> tabele;
    // Only each change's table name is used; names are upper-cased to match the tests in Odswiez.
    for (int i = 0; i < ADane.size(); ++i) {
        int id = 0;
        bool wlasna = false;
        QString rekord;
        QString nazwa;
        ADane.Odczytaj(i, id, wlasna, rekord, nazwa);
        tabele.insert(nazwa.toUpper());
    }
    // During a calculation, the names are merged and applied when ObliczOplaty ends.
    if (m_obliczanie)
        m_zmianyOdlozone.unite(tabele);
    else
        Odswiez(tabele);
}

void TdmUmowyObliczenia::Odswiez(const QSet<QString> &ATabele)
{
    QList<Fb::Query *> zapytania;
    // The widest table named decides: a contract change refreshes all three queries, a position
    // change refreshes positions and conditions, and a condition change refreshes conditions only.
    if (ATabele.contains(QStringLiteral("T_UMOWY")))
        zapytania = {m_adqUmowy, m_adqPozycje, m_adqWarunki};
    else if (ATabele.contains(QStringLiteral("T_UMOWY_POZYCJE")))
        zapytania = {m_adqPozycje, m_adqWarunki};
    else if (ATabele.contains(QStringLiteral("T_UMOWY_POZYCJE_WARUNKI")))
        zapytania = {m_adqWarunki};
    for (Fb::Query *zapytanie : zapytania) {
        // Closed queries are skipped, since they are read when next opened.
        if (!zapytanie->Active())
            continue;
        // Only a refreshed query makes the cached contracts stale.
        m_umowyWczytane = false;
        zapytanie->DisableControls();
        zapytanie->Refresh();
        zapytanie->EnableControls();
    }
}

void TdmUmowyObliczenia::ZmianyObslugaUstaw(IDbZmianyObsluga *AObsluga)
{
    // The old register is left before the new one is joined; passing nullptr only leaves the old
    // one.
    if (m_zmianyObsluga)
        m_zmianyObsluga->ModulWyrejestruj(this);
    m_zmianyObsluga = AObsluga;
    if (m_zmianyObsluga)
        m_zmianyObsluga->ModulRejestruj(this);
}
