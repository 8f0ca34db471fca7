/*
 * Holds the data of one calculation. The positions live in m_mtWagony, a table with cached
 * updates; a second cursor, m_mtWagonyObl, over the same data calculates and reads positions
 * without moving the grid. m_admDaneEdycja is a one-record copy of the current position, or of all
 * selected positions with their differing fields cleared and tagged, and TSumyPozycji keeps the
 * sums. Moving in the grid recalculates the position there. Posting the edit record copies its
 * settled fields into each selected position, runs the edition's edit-time corrections,
 * recalculates, applies the change, and raises the first failure only after the last position.
 */
#include "Calculation/uDMWagonyDane.h"

#include "Calculation/CalculationTexts.h"
#include "Calculation/uBrakOplaty.h"
#include "Calculation/uWagonData.h"

#include "engine/uOblicz.h"

#include "Core/PmContainer.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Data/PmDaneKryteriow.h"
#include "Data/PmRailDbDelegates.h"
#include "Db/DbTexts.h"
#include "Db/ExprAggregates.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/ScopeCleanup.h"

#include <QtMath>

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

// One field of the positions table.
struct TPoleWagonu
{
    const char *nazwa;
    TFieldType typ;
    int rozmiar = 0;
    // Kept with each record but not part of its data.
    bool wewnetrzne = false;
};

namespace {

using namespace CalculationTexts;

// Both the positions table and the calculation cursor get these fields, in this order. A size
// matters only for strings, and internal fields are created as internal calculated ones.
constexpr TPoleWagonu PolaWagonow[] = {
    {"Id", ftInteger},
    {"Data", ftDate},
    {"Obliczenia", ftInteger},
    {"RodzajPrzewozu", ftInteger},
    {"RodzajPrzewozuSymbol", ftString, 5, true},
    {"StawkaVAT", ftCurrency},
    {"Ilosc", ftInteger},
    {"Masa", ftFloat},
    {"RazemMasa", ftFloat},
    {"MasaMinimalnaId", ftByte},
    {"MasaTaryfowa", ftFloat},
    {"Osie", ftInteger},
    {"Dlugosc", ftFloat},
    {"KodUTI", ftString, 20},
    {"BruttoUTI", ftFloat},
    {"IloscUTI", ftInteger},
    {"UTIDostepna", ftSmallint},
    {"OstZmianaMasy", ftInteger},
    {"PrzesylkaCalopoc", ftByte},
    {"PrzesylkaCalopocDostepna", ftByte},
    {"PrzesylkaCalopocWagonami", ftByte},
    {"PrzesylkaCalopocWagonamiDostepna", ftByte},
    {"ZnizkaPodstawowa", ftString, 500},
    {"ZnizkaSprzedaz", ftString, 500},
    {"ZnizkaAkwizycyjna", ftString, 500},
    {"OplataRodzaj", ftString, 1},
    {"OplataPodstawowa", ftCurrency},
    {"OplataTaryfowa", ftCurrency},
    {"OplataNalezna", ftCurrency},
    {"OplatyDodatkowe", ftString, 500},
    {"StawkaAkwizycyjna", ftCurrency},
    {"StawkaSprzedazna", ftCurrency},
    {"StawkaTaryfowa", ftCurrency},
    {"NaleznoscAkwizycyjna", ftCurrency},
    {"NaleznoscSprzedazna", ftCurrency},
    {"NaleznoscTaryfowa", ftCurrency},
    {"PrzewozneAkwizycyjne", ftCurrency},
    {"PrzewozneSprzedazne", ftCurrency},
    {"PrzewozneTaryfowe", ftCurrency},
    {"Waluta", ftInteger},
    {"WalutaSymbol", ftString, 4, true},
    {"VATAkwizycyjny", ftCurrency},
    {"NaleznoscAkwizycyjnaBr", ftCurrency},
    {"VATSprzedazny", ftCurrency},
    {"NaleznoscSprzedaznaBr", ftCurrency},
    {"ZnizkaCalopoc", ftString, 50},
    {"StawkaNaTonePrzewUzyt", ftCurrency},
    {"StawkaNaToneNalezUzyt", ftCurrency},
    {"OplataYstad", ftString, 20},
    {"Wagony", ftString, 40},
    {"WagonyRodzajeZnizka", ftString, 20},
    {"WspolczynnikKorygujacy", ftCurrency},
    {"PrzewoznikId", ftInteger},
    {"DrogaUstalona", ftByte},
    {"DrogaKm", ftInteger},
    {"DrogaKmTaryfowa", ftInteger},
    {"StacjaNadaniaId", ftInteger},
    {"StacjaNadaniaNr", ftString, 6},
    {"StacjaNadaniaNazwa", ftString, 50},
    {"StacjaNadaniaTyp", ftInteger, 0, true},
    {"StacjaNadaniaStatus", ftByte, 0, true},
    {"StacjaPrzeznaczId", ftInteger},
    {"StacjaPrzeznaczNr", ftString, 6},
    {"StacjaPrzeznaczNazwa", ftString, 50},
    {"StacjaPrzeznaczTyp", ftInteger, 0, true},
    {"StacjaPrzeznaczStatus", ftByte, 0, true},
    {"TowarNr", ftString, 10},
    {"TowarNazwa", ftString, 1024},
    {"TowarOznaczenia", ftString, 20},
    {"TowarRIDKlasa", ftString, 4},
    {"TowarRIDNumerUN", ftString, 4},
    {"TowarRIDKlasyfikacja", ftString, 15},
    {"TowarRIDGrupaPakowania", ftString, 5},
    {"TowarRIDZnizka", ftString, 50},
    {"TowarRIDTWR", ftByte},
    {"TowarRIDOplataTWRAktywna", ftByte},
    {"TowarOplataMycie", ftString, 50},
    {"TowarOplataMycieAktywna", ftSmallint},
    {"TowarOplataOdkazanie", ftString, 50},
    {"TowarOplataOdkazanieAktywna", ftSmallint},
    {"UmowaId", ftInteger},
    {"UmowaIlosc", ftSmallint},
    {"UmowaWybrana", ftBoolean},
    {"UmowaZnizka", ftString, 100},
    {"UmowaZnizkaTmp", ftString, 100},
    {"OplataWagonStacjaWylad", ftString, 20},
    {"UTIPodwyzka", ftString, 5},
};

// One criterion of the positions grid.
struct TKryteriumWagonow
{
    const char *pole;
    const char *nazwa;
    TPmTypPola typ;
    // An empty format, default or title means none.
    const char *format = "";
    Variant domyslna = Variant();
    // A hidden criterion's default is not shown (SetShowDefault is false), but a new position
    // still takes it.
    bool ukryte = false;
    const char *tytul = "";
};

const TKryteriumWagonow KryteriaWagonow[] = {
    {"Obliczenia", "Obliczenia", tpInteger, ",0", 0, true},
    {"RodzajPrzewozu", "Rodzaj przewozu", tpInteger, ",0"},
    {"Osie", "Osie", tpInteger, ",0", 4},
    {"Masa", "Masa netto", tpFloat, "###,###,##0.00"},
    {"Ilosc", "Ilość wagonów", tpInteger, ",0", 1},
    {"RazemMasa", "Razem masa", tpFloat, ",0.00"},
    {"SumaOsi", "Suma osi", tpInteger, ",0"},
    {"KodUTI", "UTI - kod", tpString, "", Variant(), false, "UTI|kod"},
    {"IloscUTI", "UTI - ilość", tpInteger, ",0", Variant(), false, "UTI|ilość"},
    {"BruttoUTI", "UTI - masa", tpFloat, ",0.00", Variant(), false, "UTI|masa"},
    {"Dlugosc", "Długość", tpFloat, "", Variant(), true},
    {"StawkaVAT", "Stawka VAT", tpFloat, "###.0"},
    {"PrzesylkaCalopoc", "Przesyłka całopociągowa", tpBoolean, "", 0, true},
    {"PrzesylkaCalopocWagonami", "Przesyłka całopociągowa - wagonami", tpBoolean, "", 0, true},
    {"PrzesylkaCalopocSymbol", "Przesyłka całopociągowa", tpString},
    {"ZnizkaCalopoc", "Zniżka całopociągowa", tpString, "", Variant(), true},
    {"OplatyDodatkowe", "Opłaty dodatkowe", tpString, "", Variant(), true},
    {"ZnizkaPodstawowa", "Zniżka podstawowa", tpString, "", Variant(), true},
    {"ZnizkaSprzedaz", "Zniżka sprzedażna", tpString, "", Variant(), true},
    {"ZnizkaAkwizycyjna", "Zniżka akwizycyjna", tpString, "", Variant(), true},
    {"OplataPodstawowa", "Opłata podstawowa", tpFloat, ",0.00", Variant(), true},
    {"StawkaTaryfowa", "Stawka taryfowa", tpFloat, ",0.00", Variant(), true},
    {"StawkaAkwizycyjna", "Stawka akwizycyjna", tpFloat, "", Variant(), true},
    {"StawkaSprzedazna", "Stawka sprzedażna", tpFloat, "", Variant(), true},
    {"NaleznoscTaryfowa", "Należność taryfowa", tpFloat, "", Variant(), true},
    {"NaleznoscAkwizycyjna", "Należność akwizycyjna", tpFloat, "", Variant(), true},
    {"NaleznoscSprzedazna", "Należność sprzedażna", tpFloat, "", Variant(), true},
    {"PrzewozneTaryfowe", "Przewoźne taryfowe", tpFloat, "", Variant(), true},
    {"PrzewozneAkwizycyjne", "Przewoźne akwizycyjne", tpFloat, "", Variant(), true},
    {"PrzewozneSprzedazne", "Przewoźne sprzedażne", tpFloat, "", Variant(), true},
    {"Waluta", "Waluta", tpInteger, ",0", Variant(), true},
    {"WalutaSymbol", "Waluta - symbol", tpString},
    {"VATAkwizycyjny", "VAT akwizycyjny", tpFloat, ",0.00"},
    {"VATSprzedazny", "VAT sprzedażny", tpFloat, ",0.00"},
    {"NaleznoscAkwizycyjnaBr", "Należność akwizycyjna brutto", tpFloat, "", Variant(), true},
    {"NaleznoscSprzedaznaBr", "Należność sprzedażna brutto", tpFloat, "", Variant(), true},
    {"StawkaNaTonePrzewUzyt", "Stawka na tonę - przewoźne użytkownika", tpFloat, "###,##0.00;;###,###.##"},
    {"StawkaNaToneNalezUzyt", "Stawka na tonę - należna użytkownika", tpFloat, "###,##0.00;;###,###.##"},
    {"OplataYstad", "Opłata Ystad", tpString, "", Variant(), true},
    {"Wagony", "Wagony", tpString, "", QStringLiteral("FRQ_WR_PRZEWOZNIKA"), true},
    {"WagonyOpis", "Wagony", tpString},
    {"WagonyRodzajeZnizka", "Wagony rodzaje - zniżka", tpString, "", Variant(), true},
    {"WspolczynnikKorygujacy", "Współczynnik korygujący", tpFloat, ",0.00", Variant(), true},
    {"", "OpłataTaryfowa", tpFloat},
    {"PrzewoznikId", "Przewoźnik - id", tpInteger, "", Variant(), true},
    {"DrogaKm", "Droga km", tpInteger, "", Variant(), true},
    {"DrogaUstalona", "Droga ustalona", tpBoolean, "", 0},
    {"TowarOplataMycieAktywna", "", tpInteger, "", 0},
    {"TowarOplataOdkazanieAktywna", "", tpInteger, "", 0},
};

// The criteria whose fields a new position fills with a default.
const std::vector<const TKryteriumWagonow *> &KryteriaZDomyslna()
{
    // Built once, on the first call. The pointers stay valid because they point into the static
    // table, and their order is the one PolaKryteriowZDomyslna lists, which NowaPozycja relies on
    // when it sets the i-th prepared field.
    static const std::vector<const TKryteriumWagonow *> kryteria = [] {
        std::vector<const TKryteriumWagonow *> zDomyslna;
        for (const TKryteriumWagonow &opis : KryteriaWagonow) {
            if (!opis.domyslna.IsEmptyOrNull())
                zDomyslna.push_back(&opis);
        }
        return zDomyslna;
    }();
    return kryteria;
}

// The constructor prepares these names into m_polaDomyslne, so index i there is criterion i of
// KryteriaZDomyslna.
QStringList PolaKryteriowZDomyslna()
{
    QStringList pola;
    for (const TKryteriumWagonow *opis : KryteriaZDomyslna())
        pola.append(QString::fromUtf8(opis->pole));
    return pola;
}

// The fields a position's calculation reads and writes, in the order of
// TPoleObliczen: first the inputs the edition takes from the position (a
// calculation that changed one of them is run again), then the results.
const char *const PolaObliczen[] = {
    "RodzajPrzewozu", "Osie", "Ilosc", "PrzesylkaCalopoc", "PrzesylkaCalopocWagonami", "RazemMasa", "StawkaVAT",
    "IloscUTI", "KodUTI", "BruttoUTI", "ZnizkaPodstawowa", "ZnizkaAkwizycyjna", "ZnizkaSprzedaz", "OplatyDodatkowe",
    "Dlugosc", "StawkaNaToneNalezUzyt", "StawkaNaTonePrzewUzyt", "PrzewoznikId",
    "StawkaTaryfowa", "StawkaAkwizycyjna", "StawkaSprzedazna", "NaleznoscAkwizycyjna", "NaleznoscSprzedazna",
    "NaleznoscTaryfowa", "PrzewozneAkwizycyjne", "PrzewozneSprzedazne", "PrzewozneTaryfowe", "OplataPodstawowa",
    "Waluta", "WalutaSymbol", "VATAkwizycyjny", "NaleznoscAkwizycyjnaBr", "WspolczynnikKorygujacy", "VATSprzedazny",
    "NaleznoscSprzedaznaBr", "DrogaKmTaryfowa",
};

// The range of a numeric input: what its control can hold, or what makes
// sense for it. A value out of it (a negative mass or wagon count would be
// charged without a word) is refused with the field's name.
struct TZakresPola
{
    const char *pole;
    const char *nazwa;
    double min;
    double max;
    // The message for a value below the range, when not the general one.
    const QString *ponizej;
};

// TabelePrzygotuj attaches these ranges as validators to both the edit record and the positions.
const TZakresPola ZakresyPol[] = {
    {"Ilosc", "Ilość wagonów", 0, 999, nullptr},
    {"Osie", "Liczba osi", 0, 999, nullptr},
    {"Masa", "Masa netto", 0, 999999999.99, &SMasaUjemna},
    {"RazemMasa", "Razem masa", 0, 999999999.99, &SMasaUjemna},
    {"BruttoUTI", "Brutto UTI", 0, 999999999.99, &SMasaUjemna},
    {"IloscUTI", "Ilość UTI", 0, 999, nullptr},
    {"Dlugosc", "Długość", 0, 99999, nullptr},
    {"DrogaKm", "Odległość", 0, 9999, nullptr},
    {"StawkaVAT", "Stawka VAT", 0, 100, nullptr},
    {"StawkaNaTonePrzewUzyt", "Przewoźne - stawka/t", 0, 999999.99, nullptr},
    {"StawkaNaToneNalezUzyt", "Należność - stawka/t", 0, 999999.99, nullptr},
};

void ZakresSprawdz(const TZakresPola &AZakres, double AWartosc)
{
    // A value below the minimum that has its own message raises that message: a mass of -5 gives
    // SMasaUjemna.
    if (AWartosc < AZakres.min && AZakres.ponizej)
        throw PmException(*AZakres.ponizej);
    // Any other value out of range raises the general message: a DrogaKm of 12000 names
    // "Odległość", with the ends 0 and 9999 formatted by FormatFloat.
    if (AWartosc < AZakres.min || AWartosc > AZakres.max)
        throw PmException(SPozaZakresem.arg(QString::fromUtf8(AZakres.nazwa), FormatFloat(QStringLiteral(",0.####"), AZakres.min),
                                              FormatFloat(QStringLiteral(",0.####"), AZakres.max)));
}

// The route of the consignment, which a new group takes from the current position.
const char *const PolaTrasy[] = {
    "DrogaUstalona", "DrogaKm",
    "StacjaNadaniaId", "StacjaNadaniaNr", "StacjaNadaniaNazwa", "StacjaNadaniaTyp", "StacjaNadaniaStatus",
    "StacjaPrzeznaczId", "StacjaPrzeznaczNr", "StacjaPrzeznaczNazwa", "StacjaPrzeznaczTyp", "StacjaPrzeznaczStatus",
};

// Corrections that feed the edition's inputs settle within this many runs.
constexpr int ObliczeniaPrzebiegiMax = 3;

// The tag of an edit-record field whose selected positions hold different values.
constexpr int PoleOznaczone = 1;

bool PoleRozne(const Field *APole)
{
    // A tagged field counts as differing only while it is null; once the user types a value it no
    // longer does, even though the tag stays.
    return APole->IsNull() && APole->Tag() == PoleOznaczone;
}

// Holds a lock for its lifetime.
class TBlokada
{
public:
    // Disables on construction and enables on destruction, also when an exception passes. Copying
    // is forbidden, so each Disable gets exactly one Enable.
    explicit TBlokada(const IntfPtr<IPmLockCounter> &ALicznik) : m_licznik(ALicznik) { m_licznik->Disable(); }
    ~TBlokada() { m_licznik->Enable(); }
    TBlokada(const TBlokada &) = delete;
    TBlokada &operator=(const TBlokada &) = delete;

private:
    IntfPtr<IPmLockCounter> m_licznik;
};

// Steps over positions that go on when one fails: every position is
// calculated (or marked not calculated), and the first failure is raised
// after the last.
class TPierwszyBlad
{
public:
    template <class F>
    void Wykonaj(F &&ADzialanie)
    {
        // Every step runs; only the first exception is kept, and later ones are dropped.
        try {
            ADzialanie();
        } catch (...) {
            if (!m_blad)
                m_blad = std::current_exception();
        }
    }
    void Zglos() const
    {
        // Without a failure, this returns normally.
        if (m_blad)
            std::rethrow_exception(m_blad);
    }

private:
    std::exception_ptr m_blad;
};

// Keeps a dataset's controls disabled for its lifetime.
auto KontrolkiWylaczone(DataSet *ADane)
{
    // The returned guard must be kept in a named variable; a temporary would enable the controls
    // again at once.
    ADane->DisableControls();
    return ScopeCleanup([ADane] { ADane->EnableControls(); });
}

// Brings a cursor back to the record it stands on, when that still exists.
auto PozycjaPamietana(DataSet *ADane)
{
    // The bookmark is taken now. On scope exit the cursor returns only in browse state and only if
    // the record still exists, so a deleted record leaves the cursor where it is.
    return ScopeCleanup([ADane, zakladka = ADane->GetBookmark()] {
        if (ADane->State() == dsBrowse && ADane->BookmarkValid(zakladka))
            ADane->GotoBookmark(zakladka);
    });
}

// Brackets the remarks store's changes into one announcement.
auto UwagiZmiany(const IntfPtr<IFRQ_ListaUwag_Dane> &AUwagi)
{
    // Changes made before the guard's EndUpdate are announced together.
    AUwagi->BeginUpdate();
    return ScopeCleanup([AUwagi] { AUwagi->EndUpdate(); });
}

// Runs AZmiana on the record in edit; an exception cancels the edit.
template <class F>
void EdytujIZapisz(DataSet *ADane, F &&AZmiana)
{
    ADane->Edit();
    try {
        AZmiana();
        // Posts only if the record is still being edited, because AZmiana may already have posted
        // or cancelled it.
        if (ADane->State() == dsEdit || ADane->State() == dsInsert)
            ADane->Post();
    } catch (...) {
        // The edit is cancelled, and the original exception passes on unchanged.
        ADane->Cancel();
        throw;
    }
}

Field *Pole(const DataSet *ADane, const QString &ANazwa)
{
    return ADane->FieldByName(ANazwa);
}

// The namesake a field must have: raises as a look-up by name does.
Field *Wymagane(Field *ANamesake, const Field *APole)
{
    // FindField gives null for a missing field; this raises the same error FieldByName would.
    if (!ANamesake)
        throw DatabaseError(DbTexts::SFieldNotFound.arg(APole->FieldName()));
    return ANamesake;
}

bool Wieksze(const DataSet *ADane, const QString &ANazwa)
{
    return Pole(ADane, ANazwa)->AsInteger() > 0;
}

// The field's texts come from the delegate (owned by the module).
void TekstPolaPrzekaz(Field *APole, TPmFieldGetTextDelegate *ADelegat)
{
    // The delegate is captured as a raw pointer; the module owns it, so it lives as long as the
    // field's handler.
    APole->OnGetText = [ADelegat](Field &pole, QString &text, bool wyswietl) { ADelegat->GetText(&pole, text, wyswietl); };
}

// The fields whose sums a calculation shows: the numbers of a position's
// property bag.
QStringList PolaSumowane(const DataSet &APozycje)
{
    QStringList pola;
    const TDaneWagonu wagon;
    for (int i = 0; i < wagon.Count(); ++i) {
        const TPmProperty &wlasciwosc = wagon.Items(i);
        const TPmPropertyKind rodzaj = wlasciwosc.Kind();
        // Only numeric properties (float, integer or currency) that are also fields of the dataset
        // are summed.
        if ((rodzaj == pkFloat || rodzaj == pkInteger || rodzaj == pkCurrency) && APozycje.FindField(wlasciwosc.Name()))
            pola.append(wlasciwosc.Name());
    }
    return pola;
}

} // namespace

// ---------------------------------------------------------------------------
// TWydrukiDane

DataSet *TWydrukiDane::UwagiDane()
{
    MemTable *uwagi = m_dane->admUwagi();
    // Rebuilt from the remarks store on every call, so the printout sees the current remarks.
    uwagi->EmptyDataSet();
    const IntfPtr<IFRQ_ListaUwag_Dane> magazyn = m_dane->ObliczeniaUwagi();
    Field *id = Pole(uwagi, QStringLiteral("Id"));
    Field *tekst = Pole(uwagi, QStringLiteral("Tekst"));
    Field *wyrozniony = Pole(uwagi, QStringLiteral("Wyrozniony"));
    for (int i = 0; i < magazyn->Count(); ++i) {
        const TUwaga *uwaga = magazyn->GetItems(i);
        uwagi->Append();
        // The remark's id is stored as an integer, and the highlight flag as 0 or 1.
        id->SetAsInteger(uwaga->Id().toInt());
        tekst->SetAsString(uwaga->Tresc());
        wyrozniony->SetAsInteger(uwaga->Wyrozniona() ? 1 : 0);
        uwagi->Post();
    }
    return uwagi;
}

DataSet *TWydrukiDane::WagonyDane()
{
    return m_dane->mtWagonyObl();
}

bool TWydrukiDane::Parametr(const QString &ANazwa, Variant &AValue)
{
    // Parameter names match in any letter case.
    const auto jest = [&ANazwa](const char *ANazwaParametru) {
        return ANazwa.compare(QLatin1String(ANazwaParametru), Qt::CaseInsensitive) == 0;
    };
    // The acquisition data print for wrAkwizycyjne or wrWszystkie, and the sales data for
    // wrSprzedazne or wrWszystkie, each given as 1 or 0.
    const TWynikiRodzaje rodzaje = m_dane->WynikiRodzaje();
    if (jest("Data"))
        AValue = m_dane->DataBiezaca();
    else if (jest("KursEuro"))
        AValue = m_dane->WalutaKursEuro();
    else if (jest("Wersja"))
        AValue = m_dane->WersjaProgramu();
    else if (jest("Taryfa"))
        AValue = m_dane->ManagerTaryf()->Taryfa() ? m_dane->ManagerTaryf()->Taryfa()->TaryfaNazwa() : QString();
    // The edition's name says no year: its first day tells which edition.
    else if (jest("TaryfaObowiazujeOd"))
        AValue = m_dane->ManagerTaryf()->Taryfa() ? Variant(TDateTime(m_dane->ManagerTaryf()->Taryfa()->TaryfaObowiazujeOd()))
                                                  : Variant::Null();
    else if (jest("DrukujDaneAkwizycyjne"))
        AValue = rodzaje == wrAkwizycyjne || rodzaje == wrWszystkie ? 1 : 0;
    else if (jest("DrukujDaneSprzedazne"))
        AValue = rodzaje == wrSprzedazne || rodzaje == wrWszystkie ? 1 : 0;
    else
        // A name of no parameter (a typing error in a template) is reported
        // by the printout instead of printing as an empty text.
        return false;
    // Returns true only for a recognized name, with AValue set.
    return true;
}

// ---------------------------------------------------------------------------
// THostWyboru

TDateTime THostWyboru::DataRobocza() const
{
    return m_dane->DataBiezaca();
}

DataSet *THostWyboru::DaneDoWypelnienia() const
{
    return m_dane->admDaneEdycja();
}

// ---------------------------------------------------------------------------
// TObliczeniaDaneEdycja

void ObliczeniaDaneEdycjaRejestruj(TPmContainer &AContainer)
{
    // One instance serves the whole container. The module's constructor points it at its own edit
    // record, and the destructor detaches it only while it still points there.
    AContainer.RegisterType<IFRQ_DaneObliczeniaEdycja, TObliczeniaDaneEdycja>(TPmServiceLifetime::Singleton);
}

// ---------------------------------------------------------------------------
// TFRQ_UTIHideFieldText

void TFRQ_UTIHideFieldText::GetText(Field *sender, QString &text, bool)
{
    const Field *rodzaj = sender->GetDataSet()->FindField(QStringLiteral("RodzajPrzewozu"));
    // The UTI value shows only for kinds of carriage the edition carries with UTI; without a
    // RodzajPrzewozu field it shows nothing.
    text = rodzaj && m_przewozUTI->RodzajPrzewozuUTI(rodzaj->AsInteger()) ? sender->AsString() : QString();
}

// ---------------------------------------------------------------------------
// TFRQRelacjaOdwrocProcess

bool TFRQRelacjaOdwrocProcess::Available()
{
    const DataSet *dane = m_dataSource ? m_dataSource->GetDataSet() : nullptr;
    // Available only over an open, non-empty dataset.
    return dane && dane->Active() && !dane->IsEmpty();
}

void TFRQRelacjaOdwrocProcess::Execute()
{
    DataSet *dane = m_dataSource->GetDataSet();
    // The five parts of each station are swapped pairwise.
    const char *const czesci[] = {"Id", "Nr", "Nazwa", "Typ", "Status"};
    const auto stacje = [dane](const char *ACzesc) {
        return std::pair(Pole(dane, QStringLiteral("StacjaNadania") + QLatin1String(ACzesc)),
                         Pole(dane, QStringLiteral("StacjaPrzeznacz") + QLatin1String(ACzesc)));
    };
    // Selected positions of different relations leave the record no station
    // to swap, only the marks of their different values: swapped, those
    // would empty in every position the station they share.
    for (const char *czesc : czesci) {
        const auto [nadania, przeznacz] = stacje(czesc);
        // Checked before the edit starts, so a refusal changes nothing.
        if (PoleRozne(nadania) || PoleRozne(przeznacz))
            throw PmException(SRelacjeRozne);
    }
    // All swaps go into one edit and post. The value of the sending station is copied before it is
    // overwritten, and a failure cancels the whole swap.
    EdytujIZapisz(dane, [&] {
        for (const char *czesc : czesci) {
            const auto [nadania, przeznacz] = stacje(czesc);
            const Variant wartosc = nadania->Value();
            nadania->SetValue(przeznacz->Value());
            przeznacz->SetValue(wartosc);
        }
    });
}

// ---------------------------------------------------------------------------
// TDMWagonyDane: creation

TDMWagonyDane::TDMWagonyDane(QObject *AOwner, TManagerTaryf *AManagerTaryf, std::function<int()> APrzewoznikDomyslny)
    : TComponent(AOwner), m_polaDomyslne(PolaKryteriowZDomyslna()), m_przewoznikDomyslny(std::move(APrzewoznikDomyslny))
{
    // Raised before any component is created.
    if (!AManagerTaryf)
        throw Exception(SBrakManageraTaryf);
    m_managerTaryf = AManagerTaryf;
    m_wydrukiDane = IntfPtr<IFRQ_DrukowanieDane>(new TWydrukiDane(this));
    m_mtWagony = new MemTable(this);
    m_mtWagonyObl = new MemTable(this);
    m_admDaneEdycja = new MemTable(this);
    m_admUwagi = new MemTable(this);
    m_admWagonyRodzaje = new MemTable(this);
    m_dsWagony = new DataSource(this);
    m_dsWagonyObl = new DataSource(this);
    m_dkWagony = new TPmDaneKryteriow(this);
    // The selection holds bookmarks of m_mtWagony.
    m_pozycjeWybrane = std::make_unique<BookmarkList>(m_mtWagony);
    m_dsWagony->SetDataSet(m_mtWagony);
    m_dsWagonyObl->SetDataSet(m_mtWagonyObl);
    // Changes collect until ApplyUpdates and CommitUpdates, and CancelUpdates drops those not yet
    // applied; DaneDodaj relies on this.
    m_mtWagony->SetCachedUpdates(true);
    m_mtWagony->SetCheckRequired(false);
    m_mtWagony->OnNewRecord = [this](DataSet &dane) { NowaPozycja(dane); };
    m_mtWagony->AfterEdit = [this](DataSet &dane) { PozycjaPoEdycji(dane); };
    m_mtWagony->BeforePost = [this](DataSet &dane) { PozycjaPrzedZapisem(dane); };
    // A position leaves the selection before it goes: the edit record, read
    // again as the rows change, reads every selected one.
    m_mtWagony->BeforeDelete = [this](DataSet &dane) { m_pozycjeWybrane->SetSelected(dane.GetBookmark(), false); };
    // Only record-level changes (a null field) lead to a recalculation; see ZmianaDanych.
    m_dsWagony->OnDataChange = [this](DataSource &, Field *pole) { ZmianaDanych(pole); };
    // Posting the edit record is what confirms it into the positions.
    m_admDaneEdycja->AfterPost = [this](DataSet &) { ObliczeniaWykonaj(); };
    // The template service is optional; without one, nothing gets the table.
    m_szablonyObsluga = FactoryCreateInterface<IFRQ_DaneSzablonyObsluga>(false);
    if (m_szablonyObsluga)
        m_szablonyObsluga->SetDane(m_mtWagony);
    KryteriaUtworz();
    WagonyRodzajeOdczytaj();
    // The calculation cursor's fields are created now; TabelePrzygotuj later clones the positions
    // onto it.
    PolaUtworz(*m_mtWagonyObl);
    UwagiPrzygotuj();
    TabelePrzygotuj();
    // The mass corrections work on the positions table, so they are set up after TabelePrzygotuj
    // has created it.
    m_obliczeniaMasy = std::make_unique<TObliczeniaZmianaMas>(m_mtWagony);
    m_hostWyboru = IntfPtr<IFRQ_HostWyboru>(new THostWyboru(this));
    m_daneObliczeniaEdycja = GlobalContainer().Resolve<IFRQ_DaneObliczeniaEdycja>();
    // The edit record exists once TabelePrzygotuj has made it, so the shared service is pointed at
    // it last.
    m_daneObliczeniaEdycja->SetDataSet(m_admDaneEdycja);
}

TDMWagonyDane::~TDMWagonyDane()
{
    // Observer links are removed first, so no notification reaches a module being destroyed.
    TPmClassHelper::ObserverObservableRemove(this);
    // The shared instance may already serve another module's edit record, so it is detached only
    // when it still serves this one.
    if (m_daneObliczeniaEdycja->GetDataSet() == m_admDaneEdycja)
        m_daneObliczeniaEdycja->SetDataSet(nullptr);
    // The same holds for the tariff manager's service.
    if (m_managerTaryf->TaryfaObsluga().get() == static_cast<IFRQ_TaryfaObsluga *>(this))
        m_managerTaryf->SetTaryfaObsluga(nullptr);
    // These handlers capture this, so they are cleared and no later event can call them on a
    // destroyed module.
    m_dsWagony->OnDataChange = nullptr;
    m_admDaneEdycja->AfterPost = nullptr;
}

void TDMWagonyDane::PolaUtworz(MemTable &ATabela)
{
    for (const TPoleWagonu &pole : PolaWagonow)
        ATabela.CreateField(QLatin1String(pole.nazwa), pole.typ, pole.rozmiar,
                            pole.wewnetrzne ? fkInternalCalc : fkData);
    // PolaObliczane fills SumaOsi and PrzesylkaCalopocSymbol whenever a record's calculated fields
    // are computed.
    ATabela.CreateField(QStringLiteral("SumaOsi"), ftInteger, 0, fkCalculated);
    ATabela.CreateField(QStringLiteral("PrzesylkaCalopocSymbol"), ftString, 10, fkCalculated);
    ATabela.OnCalcFields = [this](DataSet &dane) { PolaObliczane(dane); };
    // WagonyOpis shows the Name of the m_admWagonyRodzaje row whose IdValue equals the position's
    // Wagony.
    Field *opis = ATabela.CreateField(QStringLiteral("WagonyOpis"), ftString, 100, fkLookup);
    opis->SetLookupDataSet(m_admWagonyRodzaje);
    opis->SetKeyFields(QStringLiteral("Wagony"));
    opis->SetLookupKeyFields(QStringLiteral("IdValue"));
    opis->SetLookupResultField(QStringLiteral("Name"));
}

void TDMWagonyDane::KryteriaUtworz()
{
    TPmDaneKrytColl *kryteria = m_dkWagony->ListaKryteriow();
    for (const TKryteriumWagonow &opis : KryteriaWagonow) {
        TPmDaneKryterium *kryterium = kryteria->Add();
        kryterium->SetNazwaPola(QString::fromUtf8(opis.pole));
        kryterium->SetNazwaKryterium(QString::fromUtf8(opis.nazwa));
        kryterium->SetTypPola(opis.typ);
        kryterium->SetDisplayFormat(QString::fromUtf8(opis.format));
        kryterium->SetDefaultValue(opis.domyslna);
        // A hidden criterion keeps its default but does not show it.
        kryterium->SetShowDefault(!opis.ukryte);
        if (*opis.tytul)
            kryterium->SetTitleCaption(QString::fromUtf8(opis.tytul));
    }
}

void TDMWagonyDane::UwagiPrzygotuj()
{
    FieldDefs &pola = m_admUwagi->GetFieldDefs();
    pola.Add(QStringLiteral("Id"), ftInteger);
    pola.Add(QStringLiteral("Tekst"), ftString, 2000);
    pola.Add(QStringLiteral("Wyrozniony"), ftByte);
    // The remarks are kept sorted by Id.
    m_admUwagi->SetIndexFieldNames(QStringLiteral("Id"));
    m_admUwagi->CreateDataSet();
    // Shown on one line: "a\r\nb" becomes "a b". CRLF is replaced before a lone LF, so it gives
    // one space, not two.
    Pole(m_admUwagi, QStringLiteral("Tekst"))->OnGetText = [](Field &pole, QString &text, bool) {
        text = pole.AsString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
}

void TDMWagonyDane::TabelePrzygotuj()
{
    // The fields, handlers, sums and validators are set up once, while the table is still closed;
    // later calls only ensure a record and the calculation cursor.
    if (!m_mtWagony->Active()) {
        PolaUtworz(*m_mtWagony);
        m_mtWagony->CreateDataSet();
        // A kind the edition lacks shows by the symbol the position was given
        // it with.
        Pole(m_mtWagony, QStringLiteral("RodzajPrzewozu"))->OnGetText = [this](Field &pole, QString &text, bool) {
            // Shows the edition's name for the kind, or the stored symbol when the edition has
            // none.
            text = Taryfa() ? Taryfa()->NazwaRodzajuPrzewozu(pole.AsInteger()) : QString();
            if (text.isEmpty())
                text = Pole(pole.GetDataSet(), QStringLiteral("RodzajPrzewozuSymbol"))->AsString();
        };
        // Resolved once, and shared by the three delegates.
        const IntfPtr<IFRQ_TaryfaRodzajPrzewozuUTI> przewozUTI =
            GlobalContainer().Resolve<IFRQ_TaryfaRodzajPrzewozuUTI>();
        // The UTI fields show only for kinds carried with UTI; each field gets its own delegate,
        // owned by this module.
        for (const char *nazwa : {"KodUTI", "BruttoUTI", "IloscUTI"})
            TekstPolaPrzekaz(Pole(m_mtWagony, QLatin1String(nazwa)), new TFRQ_UTIHideFieldText(przewozUTI, this));
        TekstPolaPrzekaz(Pole(m_mtWagony, QStringLiteral("TowarNr")), new TPmFieldGetTextFormatNHMNumber(this));
        Expr::DataSetAggregates &agregaty = Expr::DataSetAggregates::Of(*m_mtWagony);
        // Sums RazemMasa only over positions whose RodzajPrzewozu is 1.
        agregaty.Add(QStringLiteral("Suma mas"), QStringLiteral("sum(iif(RodzajPrzewozu = 1, RazemMasa, 0))"))
            .SetActive(true);
        agregaty.SetAggregatesActive(true);
        // From now on the sums follow the table's store.
        m_sumy = std::make_unique<TSumyPozycji>(*m_mtWagony, PolaSumowane(*m_mtWagony));
        // The edit record gets the same structure as the positions.
        m_admDaneEdycja->CopyDataSet(*m_mtWagony, TCopyOptions(coStructure) | coRestart);
        // A value out of its range (a negative mass would be charged as the
        // minimal one without a word) is refused by the edit record, and by
        // the positions, which other writers than the edit record fill
        // (automation clients, templates).
        for (DataSet *dane : {static_cast<DataSet *>(m_admDaneEdycja), static_cast<DataSet *>(m_mtWagony)})
            for (const TZakresPola &zakres : ZakresyPol)
                Pole(dane, QLatin1String(zakres.pole))->OnValidate = [&zakres](Field &APole) {
                    // A null value is not checked. zakres refers into the static table, so the
                    // captured reference stays valid.
                    if (!APole.IsNull())
                        ZakresSprawdz(zakres, APole.AsFloat());
                };
        // The edit record always holds one record, and it is added with its controls off.
        if (m_admDaneEdycja->IsEmpty()) {
            const auto kontrolki = KontrolkiWylaczone(m_admDaneEdycja);
            m_admDaneEdycja->Append();
            m_admDaneEdycja->Post();
        }
    }
    // The table is never left empty: a new position, filled by NowaPozycja, is added and applied
    // at once, for example after DaneCzysc or after deleting the last position.
    if (m_mtWagony->IsEmpty()) {
        m_mtWagony->Append();
        m_mtWagony->Post();
        m_mtWagony->ApplyUpdates();
        m_mtWagony->CommitUpdates();
    }
    if (!m_mtWagonyObl->Active()) {
        // The clone gets new fields, so the cursor's cached field pointers are dropped first.
        m_polaObliczen.erase(m_mtWagonyObl);
        m_mtWagonyObl->CloneCursor(*m_mtWagony, true);
        Expr::DataSetAggregates::Of(*m_mtWagonyObl).SetAggregatesActive(true);
    }
}

void TDMWagonyDane::WagonyRodzajeOdczytaj()
{
    // The previous descriptions are freed and the lookup closed; without an edition they stay that
    // way, and WagonyOpis shows nothing.
    delete m_wagonyRodzaje;
    m_admWagonyRodzaje->Close();
    if (!Taryfa())
        return;
    m_wagonyRodzaje = Taryfa()->WagonyRodzajeOpisy()->CreateDataSet(this);
    // The lookup reads a clone of the edition's descriptions, which this module frees when they
    // are replaced.
    m_admWagonyRodzaje->CloneCursor(*m_wagonyRodzaje, true);
}

// ---------------------------------------------------------------------------
// Events of the positions table

void TDMWagonyDane::NowaPozycja(DataSet &ADane)
{
    const std::vector<const TKryteriumWagonow *> &domyslne = KryteriaZDomyslna();
    for (int i = 0; i < int(domyslne.size()); ++i)
        m_polaDomyslne.At(ADane, i)->SetValue(domyslne[i]->domyslna);
    if (TCalcul *taryfa = Taryfa()) {
        const int rodzaj = taryfa->RodzajPrzewozuDomyslny();
        Pole(&ADane, QStringLiteral("RodzajPrzewozu"))->SetAsInteger(rodzaj);
        // The symbol keeps the kind readable under an edition that lacks it (see RodzajPrzewozu's
        // OnGetText).
        Pole(&ADane, QStringLiteral("RodzajPrzewozuSymbol"))->SetAsString(taryfa->NazwaRodzajuPrzewozu(rodzaj));
    }
    Pole(&ADane, QStringLiteral("OstZmianaMasy"))->SetAsInteger(0);
    Pole(&ADane, QStringLiteral("ZnizkaPodstawowa"))->SetAsString(m_daneDomZnPodstawowa);
    Pole(&ADane, QStringLiteral("ZnizkaAkwizycyjna"))->SetAsString(m_daneDomZnAkwizycyjna);
    Pole(&ADane, QStringLiteral("ZnizkaSprzedaz"))->SetAsString(m_daneDomZnSprzedazna);
    Pole(&ADane, QStringLiteral("PrzewoznikId"))->SetAsInteger(m_przewoznikDomyslny ? m_przewoznikDomyslny() : 0);
    Pole(&ADane, QStringLiteral("TowarRIDTWR"))->SetAsInteger(0);
    // Copying applies when it is enabled and the bookmark DaneDodaj stored still exists. The
    // source is read through the calculation cursor, so this record stays in insert state, and
    // only stored fields are overwritten, defaults included.
    if (m_daneKopiujRekord->Enabled() && m_mtWagonyObl->Active() && !m_mtWagonyObl->IsEmpty()
        && m_mtWagonyObl->BookmarkValid(m_daneKopiujWybrany)) {
        m_mtWagonyObl->GotoBookmark(m_daneKopiujWybrany);
        for (const auto &[zrodlo, pole] : ParyPol(m_mtWagonyObl, &ADane)) {
            if (pole && pole->IsStored())
                pole->SetValue(zrodlo->Value());
        }
    }
    // Set last, so a copied position never keeps its source's Id; the post-increment gives every
    // position of the module its own Id.
    Pole(&ADane, QStringLiteral("Id"))->SetAsInteger(m_daneId++);
}

void TDMWagonyDane::PozycjaPoEdycji(DataSet &ADane)
{
    // Any edit drops the chosen-contract mark.
    Pole(&ADane, QStringLiteral("UmowaWybrana"))->SetAsBoolean(false);
}

void TDMWagonyDane::PozycjaPrzedZapisem(DataSet &ADane)
{
    // Skipped while the client is locked out, or when no client is registered.
    if (m_comZmianaDanych->Disabled() || !m_comZmianaDanychIntf)
        return;
    TWagonData wagon;
    DaneDoWagonu(&ADane, wagon);
    // Clearing the marks means that Changed shows only the client's own changes afterwards, and
    // WagonDoDanych writes back only those.
    wagon.ClearChanged();
    // Held for its call: the call may take its place meanwhile.
    const IntfPtr<IGrWagZmianaDanychCallBackIntf> zmianaDanych = m_comZmianaDanychIntf;
    const int wynik = zmianaDanych->ZmianaDanych(wagon);
    // Raising from BeforePost refuses the post, and the caller's edit is cancelled.
    if (wynik != 0)
        throw Exception(SZmianaDanychOdrzucona.arg(wynik));
    WagonDoDanych(wagon, &ADane);
}

void TDMWagonyDane::PozycjaZapisz(const std::function<void()> &AZmiana, bool AWCalosci)
{
    // What was stored is applied, a position marked not calculated too.
    const auto zastosuj = ScopeCleanup([this] {
        m_mtWagony->ApplyUpdates();
        m_mtWagony->CommitUpdates();
    });
    EdytujIZapisz(m_mtWagony, [&] {
        AZmiana();
        // The calculation stores the position while it keeps the automation
        // client out of result writing: the client sees the position here,
        // before it is stored, and its changes are calculated.
        PozycjaPrzedZapisem(*m_mtWagony);
        // With AWCalosci true, a calculation error refuses the whole save; with false, the
        // position is stored marked not calculated.
        PozycjaObliczaj(m_mtWagony, false, AWCalosci);
    });
}

void TDMWagonyDane::PozycjaZapiszWCalosci(const std::function<void()> &AZmiana)
{
    const Field *pole = Pole(m_mtWagony, QStringLiteral("Id"));
    const int id = pole->AsInteger();
    const QString uwagiId = pole->AsString();
    ObliczeniaUwagi();
    // The position's remarks and its correction error are saved and restored if the save fails, so
    // a refused save leaves them as they were.
    std::vector<std::unique_ptr<TUwaga>> uwagi = m_obliczeniaUwagi->Kopia(uwagiId);
    const std::optional<QString> bladKorekt =
        m_bledyKorekt.contains(id) ? std::optional(m_bledyKorekt.value(id)) : std::nullopt;
    try {
        PozycjaZapisz(AZmiana, true);
    } catch (...) {
        m_obliczeniaUwagi->Przywroc(uwagiId, std::move(uwagi));
        if (bladKorekt)
            m_bledyKorekt.insert(id, *bladKorekt);
        else
            m_bledyKorekt.remove(id);
        throw;
    }
}

void TDMWagonyDane::PolaObliczane(DataSet &ADane)
{
    enum { SumaOsi, Osie, Ilosc, Wagonami, Calopoc, Symbol };
    // Prepared once per dataset, because both tables share this handler; the enum indexes the list
    // of names.
    PreparedFields &pola = m_polaObliczane
                               .try_emplace(&ADane, QStringList{QStringLiteral("SumaOsi"), QStringLiteral("Osie"),
                                                                QStringLiteral("Ilosc"),
                                                                QStringLiteral("PrzesylkaCalopocWagonami"),
                                                                QStringLiteral("PrzesylkaCalopoc"),
                                                                QStringLiteral("PrzesylkaCalopocSymbol")})
                               .first->second;
    // Four axles and three wagons give a SumaOsi of 12.
    pola.At(ADane, SumaOsi)->SetAsInteger(pola.At(ADane, Osie)->AsInteger() * pola.At(ADane, Ilosc)->AsInteger());
    QString symbol;
    // Counting by wagons wins: "CLW" when both flags are set, "C" for a whole train alone, and
    // empty otherwise.
    if (pola.At(ADane, Wagonami)->AsInteger() > 0)
        symbol = QStringLiteral("CLW");
    else if (pola.At(ADane, Calopoc)->AsInteger() > 0)
        symbol = QStringLiteral("C");
    pola.At(ADane, Symbol)->SetAsString(symbol);
}

// Field-level changes, changes made during a calculation, and the calculation cursor's own post
// (announced while it is still posting) are all ignored.
void TDMWagonyDane::ZmianaDanych(Field *AField)
{
    // The other cursor announces its post while it is still posting.
    if (AField || m_daneObliczenia->Disabled() || m_mtWagonyObl->State() > dsBrowse)
        return;
    if (m_mtWagony->Active() && m_mtWagonyObl->Active() && !m_mtWagony->IsEmpty() && m_mtWagony->State() == dsBrowse) {
        // The calculation cursor goes to the grid's position, and the remarks follow its Id.
        m_mtWagonyObl->GotoBookmark(m_mtWagony->GetBookmark());
        ObliczeniaUwagi()->SetCurrentId(Pole(m_mtWagonyObl, QStringLiteral("Id"))->AsString());
        // Moving to a position that cannot be calculated is no error: the
        // position is marked so and says why.
        try {
            // The exception is swallowed because PozycjaObliczaj has already marked the position
            // not calculated, with the reason.
            PozycjaObliczaj(m_mtWagonyObl, true);
        } catch (const std::exception &) {
        }
    }
    // The edit record then reads the position, with its new results.
    if (m_admDaneEdycja->Active() && !m_admDaneEdycja->IsEmpty())
        DaneEdycjaOdczytaj();
}

void TDMWagonyDane::ObserverNotification(QObject *, const QString &, const IntfPtr<IInterface> &)
{
    // Notifications that arrive during bulk work, which disables the grid's controls, are ignored.
    if (!m_mtWagony->ControlsDisabled())
        DaneEdycjaOdczytaj();
}

// ---------------------------------------------------------------------------
// The edit record

void TDMWagonyDane::DaneEdycjaOdczytaj()
{
    const auto kontrolki = KontrolkiWylaczone(m_admDaneEdycja);
    const auto kopiuj = [this](const DataSet *AZrodlo) {
        EdytujIZapisz(m_admDaneEdycja, [this, AZrodlo] {
            for (const auto &[pole, zrodlo] : ParyPol(m_admDaneEdycja, AZrodlo)) {
                pole->SetValue(Wymagane(zrodlo, pole)->Value());
                pole->SetTag(0);
            }
        });
    };
    // With at most one selected position, the edit record copies the current one and all tags are
    // cleared.
    if (m_pozycjeWybrane->Count() <= 1) {
        kopiuj(m_mtWagony);
        return;
    }
    const auto pozycja = PozycjaPamietana(m_mtWagonyObl);
    // With several, the first selected position is copied, and each further one is compared field
    // by field.
    m_mtWagonyObl->GotoBookmark(m_pozycjeWybrane->Items(0));
    kopiuj(m_mtWagonyObl);
    const TParyPol &pary = ParyPol(m_admDaneEdycja, m_mtWagonyObl);
    EdytujIZapisz(m_admDaneEdycja, [this, &pary] {
        for (int i = 1; i < m_pozycjeWybrane->Count(); ++i) {
            m_mtWagonyObl->GotoBookmark(m_pozycjeWybrane->Items(i));
            for (const auto &[pole, zrodlo] : pary) {
                // A field that differs in any later position is cleared and tagged, and once
                // tagged it is not compared again. Masses of 10, 10 and 12 leave Masa null and
                // tagged.
                if (pole->Tag() != PoleOznaczone && !(pole->Value() == Wymagane(zrodlo, pole)->Value())) {
                    pole->Clear();
                    pole->SetTag(PoleOznaczone);
                }
            }
        }
    });
}

bool TDMWagonyDane::EdycjaPoleRozne(const QString &APole) const
{
    return PoleRozne(m_admDaneEdycja->FieldByName(APole));
}

QList<TBookmark> TDMWagonyDane::ZaznaczoneLubBiezaca(const BookmarkList *AZaznaczone, int AMinimum) const
{
    QList<TBookmark> pozycje;
    // The selection counts only when it has at least AMinimum positions; otherwise the current
    // position is used alone.
    if (AZaznaczone && AZaznaczone->Count() >= AMinimum) {
        for (int i = 0; i < AZaznaczone->Count(); ++i)
            pozycje.append(AZaznaczone->Items(i));
    } else {
        pozycje.append(m_mtWagony->GetBookmark());
    }
    return pozycje;
}

void TDMWagonyDane::DaneEdycjaDoPozycji(QStringList &APolaZmienione)
{
    for (const auto &[edycja, wymagane] : ParyPol(m_admDaneEdycja, m_mtWagony)) {
        // A field tagged as differing keeps each position's own value.
        if (PoleRozne(edycja))
            continue;
        Field *pole = Wymagane(wymagane, edycja);
        // Unchanged values are skipped, so only real changes reach the corrections.
        if (pole->Value() == edycja->Value())
            continue;
        pole->SetValue(edycja->Value());
        // Each name is listed once.
        if (!APolaZmienione.contains(edycja->FieldName()))
            APolaZmienione.append(edycja->FieldName());
    }
}

void TDMWagonyDane::PozycjaZatwierdz(const TBookmark &APozycja)
{
    m_mtWagony->GotoBookmark(APozycja);
    // The position's remarks are made over for it, as when all are calculated.
    ObliczeniaUwagi()->SetCurrentId(Pole(m_mtWagony, QStringLiteral("Id"))->AsString());
    QStringList polaZmienione;
    PozycjaZapisz(
        [&] {
            // The edit-record values, the edit-time corrections and the calculation go into one
            // edit. False stores a position that fails to calculate as marked, rather than
            // refusing it.
            DaneEdycjaDoPozycji(polaZmienione);
            PozycjaKorektyEdycji(polaZmienione, false);
        },
        false);
}

void TDMWagonyDane::ObliczeniaWykonaj()
{
    // A post made with the controls off, as DaneEdycjaOdczytaj makes, confirms nothing.
    if (m_admDaneEdycja->ControlsDisabled())
        return;
    // Uses a selection of at least two positions, or else the current one.
    const QList<TBookmark> pozycje = ZaznaczoneLubBiezaca(m_pozycjeWybrane.get(), 2);
    TPierwszyBlad blad;
    {
        const auto uwagi = UwagiZmiany(ObliczeniaUwagi());
        {
            const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
            const auto biezaca = PozycjaPamietana(m_mtWagony);
            // Each position is confirmed even when an earlier one failed.
            for (const TBookmark &pozycja : pozycje)
                blad.Wykonaj([&] { PozycjaZatwierdz(pozycja); });
        }
        // The remarks shown are the current position's again.
        ObliczeniaUwagi()->SetCurrentId(Pole(m_mtWagony, QStringLiteral("Id"))->AsString());
    }
    // An edition that asks for all positions to be recalculated gets that, unless the confirmed
    // positions were already all of them.
    if (Taryfa() && Taryfa()->PrzeliczWszystkie() && pozycje.size() < DaneIlosc())
        blad.Wykonaj([this] { DaneObliczajWszystkie(true); });
    // Announced before the first failure is raised, so the views show what was stored.
    TPmClassHelper::ObserverNotify(this, SKomunikatWynikiChanged);
    blad.Zglos();
}

// ---------------------------------------------------------------------------
// The edit-time step and the calculation of a position

TCalcul &TDMWagonyDane::TaryfaWymagana() const
{
    TCalcul *taryfa = Taryfa();
    if (!taryfa)
        throw PmException(SBrakTaryfyDlaDaty);
    return *taryfa;
}

void TDMWagonyDane::PozycjaKorektyEdycji(QStringList &APolaZmienione, bool AUruchom)
{
    const int id = Pole(m_mtWagony, QStringLiteral("Id"))->AsInteger();
    Field *data = Pole(m_mtWagony, QStringLiteral("Data"));
    // Days are compared without the time. A position of another day takes the working date and
    // lists Data as changed.
    const TDate dzien(std::floor(data->AsDateTime().Value));
    if (dzien != m_managerTaryf->DataBiezaca()) {
        data->SetValue(m_managerTaryf->DataBiezaca());
        APolaZmienione.append(QStringLiteral("Data"));
    }
    // The mass corrections run first, with the changed names.
    m_obliczeniaMasy->Obliczaj(APolaZmienione);
    TCalcul *taryfa = Taryfa();
    if (!taryfa)
        return;
    // The user's inputs stay in the position when a correction fails on
    // them; the position is then marked not calculated instead.
    try {
        taryfa->KorektyEdycjiWykonaj(m_mtWagony, m_managerTaryf->DataBiezaca(), APolaZmienione, AUruchom);
        // Success drops any stored error. A failure stores its message by Id, and PozycjaObliczaj
        // then marks the position instead of calculating it.
        m_bledyKorekt.remove(id);
    } catch (const std::exception &blad) {
        m_bledyKorekt.insert(id, ExceptionMessage(blad));
    }
}

void TDMWagonyDane::PozycjaKorygujBiezaca()
{
    // Runs with no changed fields and AUruchom set.
    EdytujIZapisz(m_mtWagony, [this] {
        QStringList polaZmienione;
        PozycjaKorektyEdycji(polaZmienione, true);
    });
}

const TDMWagonyDane::TParyPol &TDMWagonyDane::ParyPol(const DataSet *A, const DataSet *B)
{
    TParyPolDatasetow &wpis = m_paryPol[{A, B}];
    const std::pair generacje(A->FieldsGeneration(), B->FieldsGeneration());
    // The pairs are built again when either dataset's fields were recreated (a new generation), or
    // when they were never built.
    if (wpis.Generacje != generacje || wpis.Pary.empty()) {
        wpis.Pary.clear();
        for (Field *pole : A->Fields())
            wpis.Pary.emplace_back(pole, B->FindField(pole->FieldName()));
        wpis.Generacje = generacje;
    }
    return wpis.Pary;
}

const TPolaObliczen &TDMWagonyDane::PolaObliczen(DataSet *ADane)
{
    auto [miejsce, nowe] = m_polaObliczen.try_emplace(ADane);
    // Resolved once per dataset, so a cursor whose fields are recreated must be erased first, as
    // TabelePrzygotuj does.
    if (nowe) {
        for (int i = 0; i < poIloscPol; ++i)
            miejsce->second[i] = Pole(ADane, QLatin1String(::PolaObliczen[i]));
    }
    return miejsce->second;
}

int TDMWagonyDane::UTIKod(const TCalcul &ATaryfa, const TPolaObliczen &APola) const
{
    const int rodzaj = APola[poRodzajPrzewozu]->AsInteger();
    // Gives 0 when the kind takes no UTI.
    if (!ATaryfa.PrzesylkaUTIDostepna(rodzaj))
        return 0;
    const int miejsce = ATaryfa.KodyUTI()->IndexOf(APola[poKodUTI]->AsString());
    // A listed code gives its 1-based index: the third code gives 3.
    if (miejsce >= 0)
        return miejsce + 1;
    // An empty or unlisted code gives 1 when the kind requires a code, and 0 otherwise.
    return ATaryfa.PrzesylkaUTIKodWymagany(rodzaj) ? 1 : 0;
}

void TDMWagonyDane::DaneDoTaryfy(TCalcul &ATaryfa, DataSet *ADane, const TPolaObliczen &APola)
{
    // The record number tells the edition which position it calculates.
    ATaryfa.SetPozycja(ADane->RecNo());
    ATaryfa.SetDane(ADane);
    ATaryfa.SetIloscOsi(APola[poOsie]->AsInteger());
    ATaryfa.SetIlWagon(APola[poIlosc]->AsInteger());
    ATaryfa.SetPrzesylkaCalopoc(APola[poPrzesylkaCalopoc]->AsInteger() > 0);
    const bool wagonami = APola[poPrzesylkaCalopocWagonami]->AsInteger() > 0;
    // A whole train counted by wagons is charged on the summed RazemMasa of all positions of its
    // kind that are counted so, not on its own mass.
    ATaryfa.SetMasaRazem(wagonami ? PrzesylkaCalopocSumaMas(APola[poRodzajPrzewozu]->AsInteger())
                                  : Currency::FromDouble(APola[poRazemMasa]->AsFloat()));
    ATaryfa.SetPrzesylkaCalopocLiczWagon(wagonami);
    ATaryfa.SetStVAT(APola[poStawkaVAT]->AsCurrency());
    ATaryfa.SetUTIIlosc(APola[poIloscUTI]->AsInteger());
    ATaryfa.SetUTIKod(UTIKod(ATaryfa, APola));
    ATaryfa.SetUTIBrutto(Currency::FromDouble(APola[poBruttoUTI]->AsFloat()));
    ATaryfa.SetFormulaZnizkaPodstaw(APola[poZnizkaPodstawowa]->AsString());
    ATaryfa.SetFormulaZnizkaAkwizyc(APola[poZnizkaAkwizycyjna]->AsString());
    ATaryfa.SetFormulaZnizkaSprzedaz(APola[poZnizkaSprzedaz]->AsString());
    ATaryfa.SetFormulaOplatyDodat(APola[poOplatyDodatkowe]->AsString());
    ATaryfa.SetWagonDlugosc(APola[poDlugosc]->AsFloat());
    ATaryfa.SetSprzedazNaToneNaleznoscUzyt(APola[poStawkaNaToneNalezUzyt]->AsCurrency());
    ATaryfa.SetSprzedazNaTonePrzewozneUzyt(APola[poStawkaNaTonePrzewUzyt]->AsCurrency());
    ATaryfa.SetPrzewoznikId(APola[poPrzewoznikId]->AsInteger());
}

void TDMWagonyDane::WynikiDoPozycji(const TCalcul &ATaryfa, const TPolaObliczen &APola)
{
    const TCalcul::TWyniki &wyniki = ATaryfa.Wyniki();
    const std::pair<TPoleObliczen, Variant> wartosci[] = {
        {poStawkaTaryfowa, wyniki.TaryfNaToneNaleznosc},
        {poStawkaAkwizycyjna, wyniki.AkwizycNaToneNaleznosc},
        {poStawkaSprzedazna, wyniki.SprzedazNaToneNaleznosc},
        {poNaleznoscAkwizycyjna, wyniki.AkwizycNaleznosc},
        {poNaleznoscSprzedazna, wyniki.SprzedazNaleznosc},
        {poNaleznoscTaryfowa, wyniki.TaryfNaleznosc},
        {poPrzewozneAkwizycyjne, wyniki.AkwizycPrzewozne},
        {poPrzewozneSprzedazne, wyniki.SprzedazPrzewozne},
        {poPrzewozneTaryfowe, ATaryfa.PrzewozneTaryfowe()},
        {poOplataPodstawowa, wyniki.OplataPodstawowa},
        {poWaluta, int(ATaryfa.Waluta())},
        {poWalutaSymbol, ATaryfa.WalutaSymbol()},
        {poVATAkwizycyjny, wyniki.AkwizycVAT},
        {poNaleznoscAkwizycyjnaBr, wyniki.AkwizycNaleznoscBr},
        {poWspolczynnikKorygujacy, wyniki.WspKorygujacy},
        {poVATSprzedazny, wyniki.SprzedazVAT},
        {poNaleznoscSprzedaznaBr, wyniki.SprzedazNaleznoscBr},
        {poDrogaKmTaryfowa, ATaryfa.DrogaKmTaryfowa()},
    };
    for (const auto &[pole, wartosc] : wartosci)
        APola[pole]->SetValue(wartosc);
}

void TDMWagonyDane::PozycjaPrzelicz(TCalcul &ATaryfa, DataSet *ADane, const TPolaObliczen &APola)
{
    // Takes a snapshot of the input fields, those before poWejsciaKoniec.
    const auto wejscia = [&APola] {
        std::array<Variant, poWejsciaKoniec> wartosci;
        for (int i = 0; i < poWejsciaKoniec; ++i)
            wartosci[i] = APola[i]->Value();
        return wartosci;
    };
    // A correction run by the calculation may change an input the edition
    // has already taken: the position is calculated again from its new
    // inputs, so that its result does not depend on how often it was
    // calculated before.
    for (int przebieg = 1;; ++przebieg) {
        const auto przed = wejscia();
        DaneDoTaryfy(ATaryfa, ADane, APola);
        m_managerTaryf->Obliczenia();
        // Stops when a run leaves the inputs as they were, or at the third run. If the first run's
        // corrections change Ilosc, the second runs from the new count, and the third returns
        // whatever it finds.
        if (przebieg == ObliczeniaPrzebiegiMax || wejscia() == przed)
            return;
    }
}

void TDMWagonyDane::PozycjaNieobliczona(const TPolaObliczen &APola, const QString &ABlad)
{
    // The result fields and OplataRodzaj are cleared, while the user's inputs stay.
    for (int pole = poWejsciaKoniec; pole < poIloscPol; ++pole)
        APola[pole]->Clear();
    Pole(APola[poRodzajPrzewozu]->GetDataSet(), QStringLiteral("OplataRodzaj"))->Clear();
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = ObliczeniaUwagi();
    // The position's remarks become one critical remark with the reason.
    uwagi->CurrentClear();
    uwagi->Add(utBladKrytyczny, SObliczeniaBladKod, SObliczeniaBlad.arg(ABlad), true, -1);
}

bool TDMWagonyDane::UwagaKrytycznaPozycji()
{
    // Makes sure the remarks store exists.
    ObliczeniaUwagi();
    return m_obliczeniaUwagi->CurrentOfType(utBladKrytyczny);
}

void TDMWagonyDane::BrakOplatyWyjasnij(const TCalcul &ATaryfa)
{
    // Nothing is added when there is a charge, or when a critical remark is already there.
    if (!ATaryfa.PrzewozneTaryfowe().IsZero() || UwagaKrytycznaPozycji())
        return;
    ObliczeniaUwagi()->Add(utBladKrytyczny, SBrakOplatyKod, BrakOplatyPrzyczyna(ATaryfa, m_siecBlad), true, -1);
}

void TDMWagonyDane::PozycjaObliczaj(DataSet *ADane, bool AInformuj, bool AWCalosci)
{
    // The calculation lock is held throughout, so ZmianaDanych ignores the changes this stores.
    TBlokada obliczenia(m_daneObliczenia);
    const auto uwagi = UwagiZmiany(ObliczeniaUwagi());
    // Without an edition this raises before anything is edited.
    TCalcul &taryfa = TaryfaWymagana();
    std::exception_ptr blad;
    {
        // The automation lock covers only the edit and post, so PozycjaPrzedZapisem skips the
        // stored results.
        TBlokada automatyzacja(m_comZmianaDanych);
        const TPolaObliczen &pola = PolaObliczen(ADane);
        // A new record is always saved whole, so a calculation error cancels it rather than
        // storing it unfinished.
        const bool wCalosci = AWCalosci || ADane->State() == dsInsert;
        EdytujIZapisz(ADane, [&] {
            // A failed correction marks the position without calculating it.
            if (const QString bladKorekt = m_bledyKorekt.value(Pole(ADane, QStringLiteral("Id"))->AsInteger());
                !bladKorekt.isEmpty()) {
                PozycjaNieobliczona(pola, bladKorekt);
                return;
            }
            try {
                PozycjaPrzelicz(taryfa, ADane, pola);
            } catch (const std::exception &wyjatek) {
                // When saving whole, the error propagates and EdytujIZapisz cancels the edit.
                // Otherwise the error is kept, the position is stored as not calculated, and the
                // error is raised after the notification.
                if (wCalosci)
                    throw;
                blad = std::current_exception();
                PozycjaNieobliczona(pola, ExceptionMessage(wyjatek));
                return;
            }
            WynikiDoPozycji(taryfa, pola);
            // A zero charge gets a remark that says why.
            BrakOplatyWyjasnij(taryfa);
        });
    }
    if (AInformuj)
        TPmClassHelper::ObserverNotify(this, SKomunikatWynikiChanged);
    // Raised only after both locks are released and the notification is sent.
    if (blad)
        std::rethrow_exception(blad);
}

// ---------------------------------------------------------------------------
// Operations on positions

void TDMWagonyDane::DaneObliczaj(BookmarkList *AZaznaczone)
{
    TPierwszyBlad blad;
    {
        const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
        const TBookmark biezaca = m_mtWagony->GetBookmark();
        // The current position is skipped in the loop and calculated last, so the remarks and
        // results shown end on it. Bookmarks that are no longer valid are skipped.
        for (int i = 0; i < AZaznaczone->Count(); ++i) {
            if (AZaznaczone->Items(i) == biezaca || !m_mtWagony->BookmarkValid(AZaznaczone->Items(i)))
                continue;
            m_mtWagony->GotoBookmark(AZaznaczone->Items(i));
            ObliczeniaUwagi()->SetCurrentId(Pole(m_mtWagony, QStringLiteral("Id"))->AsString());
            blad.Wykonaj([this] { PozycjaObliczaj(m_mtWagony, false); });
        }
        m_mtWagony->GotoBookmark(biezaca);
        ObliczeniaUwagi()->SetCurrentId(Pole(m_mtWagony, QStringLiteral("Id"))->AsString());
        blad.Wykonaj([this] { PozycjaObliczaj(m_mtWagony, false); });
    }
    blad.Zglos();
}

void TDMWagonyDane::DaneObliczajWszystkie(bool AWyslijInfo)
{
    TPierwszyBlad blad;
    const auto uwagi = UwagiZmiany(ObliczeniaUwagi());
    // The current position is likewise calculated after all the others.
    const TBookmark biezaca = m_mtWagony->GetBookmark();
    const Field *id = Pole(m_mtWagonyObl, QStringLiteral("Id"));
    const auto obliczaj = [&] {
        ObliczeniaUwagi()->SetCurrentId(id->AsString());
        blad.Wykonaj([this] { PozycjaObliczaj(m_mtWagonyObl, false); });
    };
    {
        // The grid takes in the results once, when every position has them;
        // its current position is calculated here, not again for the grid.
        TBlokada obliczenia(m_daneObliczenia);
        const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
        // Walks through the calculation cursor, so the grid's position does not move.
        for (m_mtWagonyObl->First(); !m_mtWagonyObl->Eof(); m_mtWagonyObl->Next()) {
            if (m_mtWagonyObl->GetBookmark() != biezaca)
                obliczaj();
        }
        m_mtWagonyObl->GotoBookmark(biezaca);
        obliczaj();
    }
    if (AWyslijInfo)
        TPmClassHelper::ObserverNotify(this, SKomunikatWynikiChanged);
    // The edit record shows the results the calculation gave (the bases of
    // the formula previews), not those of before.
    if (m_admDaneEdycja->Active() && m_admDaneEdycja->State() == dsBrowse && !m_admDaneEdycja->IsEmpty())
        DaneEdycjaOdczytaj();
    // The first failure is raised after the edit record has been read again.
    blad.Zglos();
}

void TDMWagonyDane::ZmianaObliczen(bool AWszystkie, bool AKorekty)
{
    // For all positions, the corrections run over every position and then every position is
    // calculated. For the current one, its corrections run and it is then calculated through the
    // calculation cursor.
    if (AWszystkie) {
        if (AKorekty)
            KorektyPrzeliczWszystkie();
        DaneObliczajWszystkie(true);
        return;
    }
    if (AKorekty)
        PozycjaKorygujBiezaca();
    m_mtWagonyObl->GotoBookmark(m_mtWagony->GetBookmark());
    PozycjaObliczaj(m_mtWagonyObl, true);
}

void TDMWagonyDane::KorektyPrzelicz(const IntfPtr<IPmDataSetEnumeratorFactory> &AEnumeratorFactory)
{
    TCalcul *taryfa = Taryfa();
    if (!taryfa)
        return;
    // The edition works on the positions table for the corrections.
    taryfa->SetDane(m_mtWagony);
    const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
    const IntfPtr<IPmDataSetEnumerator> pozycje = AEnumeratorFactory->GetEnumerator();
    // Each enumerated position gets its own edit and post.
    while (pozycje->MoveNext())
        PozycjaKorygujBiezaca();
}

void TDMWagonyDane::KorektyPrzeliczWszystkie()
{
    // Covers every position.
    KorektyPrzelicz(IntfPtr<IPmDataSetEnumeratorFactory>(
        new TPmDataSetEnumeratorFactory(IntfPtr<IPmDataSetEnumerator>(new TPmDataSetEnumerator(m_mtWagony)))));
}

void TDMWagonyDane::KorektyPrzeliczBiezacy()
{
    // Covers only the current position.
    KorektyPrzelicz(IntfPtr<IPmDataSetEnumeratorFactory>(new TPmDataSetEnumeratorFactory(
        IntfPtr<IPmDataSetEnumerator>(new TPmDataCurrentRecEnumerator(m_mtWagony)))));
}

void TDMWagonyDane::SetDataBiezaca(TDate AValue)
{
    // The same date changes nothing.
    if (AValue == m_managerTaryf->DataBiezaca())
        return;
    // The new edition's edit-time corrections run before the change is
    // announced: the recalculation of every position that the announcement
    // starts is then the only one.
    m_managerTaryf->SetDataBiezaca(AValue, false, [this] { KorektyPrzeliczWszystkie(); });
}

void TDMWagonyDane::SetWalutaKursEuro(Currency AValue)
{
    if (AValue == m_walutaKursEuro)
        return;
    m_walutaKursEuro = AValue;
    // The sums are rebuilt at the new rate before every position is recalculated.
    m_sumy->SetKursEuro(AValue);
    DaneObliczajWszystkie(true);
}

void TDMWagonyDane::SetWynikiRodzaje(TWynikiRodzaje AValue)
{
    if (AValue == m_wynikiRodzaje)
        return;
    m_wynikiRodzaje = AValue;
    // Only an announcement; the results themselves do not change.
    TPmClassHelper::ObserverNotify(this, SKomunikatWynikiChanged);
}

IntfPtr<IFRQ_ListaUwag_Dane> TDMWagonyDane::ObliczeniaUwagi()
{
    // Made on first use.
    if (!m_obliczeniaUwagi)
        m_obliczeniaUwagi = IntfPtr<TObliczeniaUwagi>(new TObliczeniaUwagi);
    return IntfPtr<IFRQ_ListaUwag_Dane>(m_obliczeniaUwagi.get());
}

void TDMWagonyDane::DaneDodaj(int AIlosc)
{
    // Remembers the position that new ones copy (see NowaPozycja), and where the cursor returns
    // after a failure.
    m_daneKopiujWybrany = m_mtWagony->GetBookmark();
    try {
        for (int i = 0; i < AIlosc; ++i) {
            {
                // The automation client sees a new position once, as it is
                // stored after its edit-time step.
                TBlokada automatyzacja(m_comZmianaDanych);
                // Appended and posted under the automation lock, then corrected; that correction's
                // post is the one the client sees.
                m_mtWagony->Append();
                m_mtWagony->Post();
            }
            PozycjaKorygujBiezaca();
        }
    } catch (...) {
        // A position the client refused is not added, nor the others of the call.
        m_mtWagony->CancelUpdates();
        if (m_mtWagony->BookmarkValid(m_daneKopiujWybrany))
            m_mtWagony->GotoBookmark(m_daneKopiujWybrany);
        throw;
    }
    // Applied only once all the positions have been added.
    m_mtWagony->ApplyUpdates();
    m_mtWagony->CommitUpdates();
    // A new position counted by wagons changes the whole-train masses, so every position is edited
    // and posted again.
    if (Wieksze(m_mtWagony, QStringLiteral("PrzesylkaCalopocWagonami")))
        DaneSprawdzWszystkie(false);
}

void TDMWagonyDane::PozycjaUsun(bool &ALiczoneWagonami)
{
    // Kept across calls: it becomes true once any deleted position was counted by wagons.
    ALiczoneWagonami = ALiczoneWagonami || Wieksze(m_mtWagony, QStringLiteral("PrzesylkaCalopocWagonami"));
    m_mtWagony->Delete();
    // Each deletion is applied at once; the position the cursor lands on then gets its
    // corrections, unless the table is empty.
    m_mtWagony->ApplyUpdates();
    m_mtWagony->CommitUpdates();
    if (!m_mtWagony->IsEmpty())
        PozycjaKorygujBiezaca();
}

void TDMWagonyDane::DaneUsun(int APozycja)
{
    bool wagonami = false;
    {
        const auto biezaca = PozycjaPamietana(m_mtWagony);
        // SetRecNo takes a record number, and the cursor returns when the block ends.
        m_mtWagony->SetRecNo(APozycja);
        PozycjaUsun(wagonami);
    }
    // TabelePrzygotuj adds an empty position when the last one was deleted.
    TabelePrzygotuj();
    if (wagonami)
        DaneSprawdzWszystkie(false);
}

void TDMWagonyDane::DaneUsun(BookmarkList *AZaznaczone)
{
    bool wagonami = false;
    {
        const auto biezaca = PozycjaPamietana(m_mtWagony);
        // Deletes from the last selected position to the first, skipping bookmarks that are no
        // longer valid.
        for (int i = AZaznaczone->Count() - 1; i >= 0; --i) {
            if (!m_mtWagony->BookmarkValid(AZaznaczone->Items(i)))
                continue;
            m_mtWagony->GotoBookmark(AZaznaczone->Items(i));
            PozycjaUsun(wagonami);
        }
    }
    // The selection refers to deleted records, so it is emptied.
    AZaznaczone->Clear();
    TabelePrzygotuj();
    if (wagonami)
        DaneSprawdzWszystkie(false);
}

void TDMWagonyDane::DaneCzysc()
{
    // Closed first so that it does not follow the deletions; TabelePrzygotuj reopens it.
    m_mtWagonyObl->Close();
    // Unapplied changes are dropped before the remaining records are deleted and the deletions
    // applied.
    m_mtWagony->CancelUpdates();
    {
        const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
        while (!m_mtWagony->IsEmpty())
            m_mtWagony->Delete();
        m_mtWagony->ApplyUpdates();
        m_mtWagony->CommitUpdates();
    }
    m_pozycjeWybrane->Clear();
    // TabelePrzygotuj adds the new position and reopens the calculation cursor.
    TabelePrzygotuj();
    // The second cursor was closed as the new position came: it is
    // calculated now, and the results shown are its.
    ZmianaDanych(nullptr);
}

void TDMWagonyDane::DaneSprawdzWszystkie(bool AUstawZnizki)
{
    const bool poprzednio = m_daneSprawdzUstawZnizki;
    // The flag is set for the loop only and restored on both paths.
    m_daneSprawdzUstawZnizki = AUstawZnizki;
    try {
        const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
        const auto biezaca = PozycjaPamietana(m_mtWagony);
        for (m_mtWagony->First(); !m_mtWagony->Eof(); m_mtWagony->Next())
            EdytujIZapisz(m_mtWagony, [] {});
        m_mtWagony->ApplyUpdates();
        m_mtWagony->CommitUpdates();
    } catch (...) {
        m_daneSprawdzUstawZnizki = poprzednio;
        throw;
    }
    m_daneSprawdzUstawZnizki = poprzednio;
}

// ---------------------------------------------------------------------------
// Sums and availability

bool TDMWagonyDane::WalutaJednolita()
{
    // Uniform when every position has the current position's currency: five positions, all in
    // euro, give true.
    return m_sumy->IloscWWalucie(Pole(m_mtWagonyObl, QStringLiteral("Waluta"))->AsInteger()) == m_sumy->Ilosc();
}

void TDMWagonyDane::DaneWynikiSumy(TDaneWagonu &ASuma, TWaluta &AWaluta)
{
    // Mixed currencies are summed in zloty.
    AWaluta = WalutaJednolita() ? TWaluta(Pole(m_mtWagonyObl, QStringLiteral("Waluta"))->AsInteger()) : wlPLN;
    for (int i = ASuma.Count() - 1; i >= 0; --i) {
        TPmProperty &wlasciwosc = ASuma.Items(i);
        const TPmPropertyKind rodzaj = wlasciwosc.Kind();
        if (!m_sumy->Sumuje(wlasciwosc.Name()) || (rodzaj != pkFloat && rodzaj != pkInteger && rodzaj != pkCurrency))
            continue;
        // The sums are added to what ASuma already holds, and an integer property is truncated.
        Currency suma = rodzaj == pkCurrency ? wlasciwosc.AsCurrency() : Currency::FromDouble(wlasciwosc.AsFloat());
        suma += m_sumy->Suma(wlasciwosc.Name(), AWaluta);
        if (rodzaj == pkCurrency)
            wlasciwosc.SetAsCurrency(suma);
        else if (rodzaj == pkFloat)
            wlasciwosc.SetAsFloat(suma.ToDouble());
        else
            wlasciwosc.SetAsInteger(int(suma.Trunc()));
    }
}

Currency TDMWagonyDane::PrzesylkaCalopocSumaMas(int ARodzPrzes)
{
    // The whole train's mass is the total mass of its positions, as the
    // contracts' group test and the 'Suma mas' aggregate count it.
    return m_sumy->Suma(QStringLiteral("RazemMasa"), [ARodzPrzes](int ARodzaj) { return ARodzaj == ARodzPrzes; }, true);
}

void TDMWagonyDane::ZaznaczonePrzejdz(BookmarkList *AZaznaczone, const std::function<bool()> &ADzialanie)
{
    const auto kontrolki = KontrolkiWylaczone(m_mtWagonyObl);
    const auto pozycja = PozycjaPamietana(m_mtWagonyObl);
    for (const TBookmark &zakladka : ZaznaczoneLubBiezaca(AZaznaczone, 1)) {
        if (!m_mtWagonyObl->BookmarkValid(zakladka))
            continue;
        m_mtWagonyObl->GotoBookmark(zakladka);
        // The walk stops at the first position for which ADzialanie returns false, and the cursor
        // then returns to where it was.
        if (!ADzialanie())
            return;
    }
}

void TDMWagonyDane::PrzesylkaCalopocDostepna(BookmarkList *AZaznaczone, bool &ACalopoc, bool &ALiczWagonami)
{
    ACalopoc = false;
    ALiczWagonami = false;
    TCalcul *taryfa = Taryfa();
    if (!taryfa)
        return;
    // Both start true and each position narrows them; the walk stops at the first position where a
    // whole train is not available.
    ACalopoc = true;
    ALiczWagonami = true;
    ZaznaczonePrzejdz(AZaznaczone, [&] {
        const int rodzaj = Pole(m_mtWagonyObl, QStringLiteral("RodzajPrzewozu"))->AsInteger();
        ACalopoc = taryfa->PrzesylkaCalopocDostepna(rodzaj);
        // Once it is false, counting by wagons is not asked about again.
        if (ALiczWagonami)
            ALiczWagonami = taryfa->PrzesylkaCalopocDostepnaWagonami(rodzaj);
        return ACalopoc;
    });
}

bool TDMWagonyDane::PrzesylkaUTIDostepna(BookmarkList *AZaznaczone)
{
    TCalcul *taryfa = Taryfa();
    if (!taryfa)
        return false;
    bool dostepna = true;
    ZaznaczonePrzejdz(AZaznaczone, [&] {
        // Becomes false at the first position whose kind takes no UTI.
        dostepna = taryfa->PrzesylkaUTIDostepna(Pole(m_mtWagonyObl, QStringLiteral("RodzajPrzewozu"))->AsInteger());
        return dostepna;
    });
    return dostepna;
}

bool TDMWagonyDane::PrzesylkaUTIWymagana(BookmarkList *AZaznaczone)
{
    TCalcul *taryfa = Taryfa();
    // Without an edition, the code counts as required.
    if (!taryfa)
        return true;
    bool wymagana = false;
    ZaznaczonePrzejdz(AZaznaczone, [&] {
        wymagana = taryfa->PrzesylkaUTIKodWymagany(Pole(m_mtWagonyObl, QStringLiteral("RodzajPrzewozu"))->AsInteger());
        // Stops at the first position whose kind requires a code.
        return !wymagana;
    });
    return wymagana;
}

void TDMWagonyDane::PozycjeZaznacz(int AOd, int ADo, BookmarkList *AZaznaczone)
{
    // The range is 1-based and inclusive, within the count: 2 to 5 of 10 selects four positions.
    if (AOd <= 0 || AOd > ADo || ADo > DaneIlosc())
        throw Exception(SZakresZaznaczenia.arg(AOd).arg(ADo));
    const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
    AZaznaczone->Clear();
    for (int rekord = AOd; rekord <= ADo; ++rekord)
        AZaznaczone->SetSelected(m_mtWagony->BookmarkAt(rekord), true);
}

// ---------------------------------------------------------------------------
// Automation helpers

void TDMWagonyDane::DaneDoWagonu(DataSet *ADane, TDaneWagonu &AWagon)
{
    for (int i = 0; i < AWagon.Count(); ++i) {
        TPmProperty &wlasciwosc = AWagon.Items(i);
        // Properties without a matching field are left as they are.
        if (const Field *pole = ADane->FindField(wlasciwosc.Name()))
            wlasciwosc.SetAsOleVariant(pole->Value());
    }
}

void TDMWagonyDane::WagonDoDanych(const TDaneWagonu &AWagon, DataSet *ADane, QStringList *APolaZmienione)
{
    QList<const Field *> zmienione;
    for (int i = AWagon.Count() - 1; i >= 0; --i) {
        const TPmProperty &wlasciwosc = AWagon.Items(i);
        // Only properties marked changed, written to stored fields, and whose values really
        // changed are listed.
        if (!wlasciwosc.Changed())
            continue;
        Field *pole = ADane->FindField(wlasciwosc.Name());
        if (!pole || !pole->IsStored())
            continue;
        const Variant przed = pole->Value();
        pole->SetValue(wlasciwosc.AsOleVariant());
        if (!(pole->Value() == przed))
            zmienione.append(pole);
    }
    if (!APolaZmienione)
        return;
    // In the fields' order, as a commit of the edit record lists them.
    for (const Field *pole : ADane->Fields())
        if (zmienione.contains(pole))
            APolaZmienione->append(pole->FieldName());
}

void TDMWagonyDane::COM_NowaPozycja()
{
    // The new position takes the route of the position that was current before it, read through
    // the calculation cursor while m_mtWagony stays in insert state.
    const TBookmark biezaca = m_mtWagony->GetBookmark();
    m_mtWagony->Append();
    const auto pozycja = PozycjaPamietana(m_mtWagonyObl);
    // Without a valid previous position (an empty table), the new position gets no route.
    if (!m_mtWagonyObl->BookmarkValid(biezaca))
        return;
    m_mtWagonyObl->GotoBookmark(biezaca);
    for (const char *nazwa : PolaTrasy)
        Pole(m_mtWagony, QLatin1String(nazwa))->SetValue(Pole(m_mtWagonyObl, QLatin1String(nazwa))->Value());
}

void TDMWagonyDane::COM_DaneDodaj(TDaneWagonu &ADane)
{
    const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
    const auto biezaca = PozycjaPamietana(m_mtWagony);
    COM_NowaPozycja();
    COM_PozycjaZapisz(ADane);
}

void TDMWagonyDane::COM_DaneOdczytajNowy(TDaneWagonu &ADane)
{
    const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
    const auto biezaca = PozycjaPamietana(m_mtWagony);
    COM_NowaPozycja();
    // Reads the defaults a new position would get, then cancels, so nothing is stored.
    DaneDoWagonu(m_mtWagony, ADane);
    ADane.ClearChanged();
    m_mtWagony->Cancel();
}

void TDMWagonyDane::COM_DaneOdczytaj(TDaneWagonu &ADane, int APozycja)
{
    // Read where it stands: the current position stays, so nothing follows
    // from a move to it and back.
    const DataSet::RecordScope pozycja(*m_mtWagony, APozycja);
    DaneDoWagonu(m_mtWagony, ADane);
    ADane.ClearChanged();
}

void TDMWagonyDane::COM_DaneZmien(TDaneWagonu &ADane, const TBookmark &APozycja)
{
    const auto kontrolki = KontrolkiWylaczone(m_mtWagony);
    const auto biezaca = PozycjaPamietana(m_mtWagony);
    // The changed position is saved through the same path as a new one.
    m_mtWagony->GotoBookmark(APozycja);
    COM_PozycjaZapisz(ADane);
}

void TDMWagonyDane::COM_PozycjaZapisz(const TDaneWagonu &ADane)
{
    // Saved whole: any failure cancels the edit and restores the remarks.
    PozycjaZapiszWCalosci([&] {
        // The position's remarks are its own, also when it is not the current one.
        ObliczeniaUwagi()->SetCurrentId(Pole(m_mtWagony, QStringLiteral("Id"))->AsString());
        // The client's values get the edit-time step the window's would: a
        // new group that of a new position first, then the changed fields
        // theirs, as one committed edit.
        if (m_mtWagony->State() == dsInsert) {
            QStringList nowa;
            // A new position first gets the step of a new one (no changed fields, run), and then
            // the client's changed fields get theirs.
            PozycjaKorektyEdycji(nowa, true);
        }
        QStringList polaZmienione;
        WagonDoDanych(ADane, m_mtWagony, &polaZmienione);
        PozycjaKorektyEdycji(polaZmienione, false);
    });
}

void TDMWagonyDane::COM_ZmianaUstawZdarzenie(const IntfPtr<IGrWagZmianaDanychCallBackIntf> &AZmianaDanychIntf)
{
    // A null interface stops the client checks in PozycjaPrzedZapisem.
    m_comZmianaDanychIntf = AZmianaDanychIntf;
}
