/*
 * Collects the contract candidates for one calculated position in the results table and picks one.
 * Inicjalizuj must come first: it keeps the data source that the later calls dereference, and it
 * writes the tariff row. Each PozycjaZnaleziona then appends one candidate. Wybierz sets the
 * cursor on the earlier choice, or on the first row, and decides whether the user must be asked.
 * DialogPokaz shows every row, with the filter off, and turns a choice of the tariff row into
 * m_umowaPomin. Wybrana reads whichever row is current.
 */
#include "uUmowyObliczeniaWybor.h"

#include "Calculation/udmUmowyObliczeniaWybor.h"
#include "Calculation/ufUmowyObliczeniaWybor.h"

#include "Data/PmADMemTable.h"

#include "Db/Field.h"
#include "Rtl/DateTime.h"

namespace {

// Function-local statics give one question hook and one dialog hook per process, shared by every
// chooser instance. Each setter replaces the hook for all instances.
TUmowyObliczeniaWybor::TPytanieDozwolone &PytanieDozwolone()
{
    static TUmowyObliczeniaWybor::TPytanieDozwolone pytanie;
    return pytanie;
}

TUmowyObliczeniaWybor::TPokazDialog &PokazDialog()
{
    static TUmowyObliczeniaWybor::TPokazDialog pokaz;
    return pokaz;
}

// The fields the collection of candidates reads and writes, by dataset.
enum TPoleWyniku { pwIdPozycji, pwWgTaryfy, pwUmowa, pwUmowaNazwa, pwPozycja, pwObowiazujeOd, pwObowiazujeDo, pwStawka,
                   pwJednostka, pwOplata, pwWaluta, pwZnizkaTaryfowa };
const QStringList PolaWynikow = {QStringLiteral("IdPozycji"), QStringLiteral("WgTaryfy"),
                                 QStringLiteral("Umowa"), QStringLiteral("UmowaNazwa"),
                                 QStringLiteral("Pozycja"), QStringLiteral("ObowiazujeOd"),
                                 QStringLiteral("ObowiazujeDo"), QStringLiteral("Stawka"),
                                 QStringLiteral("Jednostka"), QStringLiteral("Oplata"),
                                 QStringLiteral("Waluta"), QStringLiteral("ZnizkaTaryfowa")};
enum TPolePozycji { ppId, ppSymbol, ppObowiazujeOd, ppObowiazujeDo, ppStawka, ppJednostka, ppWaluta, ppZnizka };
const QStringList PolaPozycji = {QStringLiteral("up_id"), QStringLiteral("up_symbol"),
                                 QStringLiteral("up_obowiazuje_od"), QStringLiteral("up_obowiazuje_do"),
                                 QStringLiteral("up_stawka"), QStringLiteral("up_stawka_jdn_symbol"),
                                 QStringLiteral("up_stawka_wlt_symbol"), QStringLiteral("up_znizka_taryfowa")};
enum TPoleUmowy { puNazwa, puObowiazujeOd, puObowiazujeDo };
const QStringList PolaUmowy = {QStringLiteral("u_nazwa"), QStringLiteral("u_obowiazuje_od"),
                               QStringLiteral("u_obowiazuje_do")};
enum TPoleWiersza { wrPrzewozneTaryfowe, wrWalutaSymbol, wrUmowaId, wrUmowaWybrana, wrUmowaIlosc };
const QStringList PolaWiersza = {QStringLiteral("PrzewozneTaryfowe"), QStringLiteral("WalutaSymbol"),
                                 QStringLiteral("UmowaId"), QStringLiteral("UmowaWybrana"),
                                 QStringLiteral("UmowaIlosc")};

// Looks a field up by its narrow name on each call; this is used where no index list is at hand.
Field *Pole(DataSet *ADane, const char *ANazwa)
{
    return ADane->FieldByName(QLatin1String(ANazwa));
}

// The open end of a validity period is shown empty.
Variant KoniecOkresu(const TDateTime &AKoniec)
{
    // Boundary values on either side of the range count as an open end and become null. Any date
    // strictly inside the range is kept.
    return AKoniec.Value <= 0 || AKoniec.Value >= 2958465 ? Variant::Null() : Variant(AKoniec);
}

// The row of the chosen position, read while it is current.
class TUmowaWybrana : public TInterfacedObject, public IFRQ_UmowyObliczeniaWybrana
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaWybrana)

public:
    // Holds only the table, so each getter reads the row that is current at the moment of the
    // call, not the one current when the object was made.
    explicit TUmowaWybrana(DataSet *AWyniki) : m_wyniki(AWyniki) {}

    int IdPozycji() override { return Pole(m_wyniki, "IdPozycji")->AsInteger(); }
    TDate ObowiazujeOd() override { return TDate(Pole(m_wyniki, "ObowiazujeOd")->AsDateTime()); }
    Currency Oplata() override { return Pole(m_wyniki, "Oplata")->AsCurrency(); }
    Currency Stawka() override { return Pole(m_wyniki, "Stawka")->AsCurrency(); }
    // The contract's number and its position's symbol apart, as the basis
    // of a charge names them.
    QString Umowa() override { return Pole(m_wyniki, "UmowaNazwa")->AsString(); }
    QString Pozycja() override { return Pole(m_wyniki, "Pozycja")->AsString(); }
    QString Waluta() override { return Pole(m_wyniki, "Waluta")->AsString(); }
    QString ZnizkaTaryfowa() override { return Pole(m_wyniki, "ZnizkaTaryfowa")->AsString(); }

private:
    DataSet *m_wyniki;
};

} // namespace

void TUmowyObliczeniaWybor::SetPytanieDozwolone(const TPytanieDozwolone &APytanieDozwolone)
{
    PytanieDozwolone() = APytanieDozwolone;
}

void TUmowyObliczeniaWybor::SetPokazDialog(const TPokazDialog &APokazDialog)
{
    PokazDialog() = APokazDialog;
}

TUmowyObliczeniaWybor::TUmowyObliczeniaWybor()
    : m_dmWybor(std::make_unique<TdmUmowyObliczeniaWybor>()), m_polaWynikow(PolaWynikow), m_polaPozycji(PolaPozycji),
      m_polaUmowy(PolaUmowy), m_polaWiersza(PolaWiersza)
{
}

TUmowyObliczeniaWybor::~TUmowyObliczeniaWybor() = default;

MemTable *TUmowyObliczeniaWybor::admWyniki() const
{
    return m_dmWybor->admWyniki();
}

IntfPtr<IFRQ_UmowyObliczeniaWybrana> TUmowyObliczeniaWybor::Wybrana()
{
    // Null means that the tariff row was picked in the dialog.
    if (m_umowaPomin)
        return nullptr;
    return IntfPtr<IFRQ_UmowyObliczeniaWybrana>(new TUmowaWybrana(admWyniki()));
}

void TUmowyObliczeniaWybor::Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane)
{
    m_dane = ADane;
    m_umowaPomin = false;
    MemTable *wyniki = admWyniki();
    // Fields are reached through index lists built in the constructor from the name tables, so the
    // enum order must match the order of the names.
    const auto wynik = [this, wyniki](TPoleWyniku APole) { return m_polaWynikow.At(*wyniki, APole); };
    const DataSet &wiersz = *m_dane->DaneObliczen();
    // The filter is off while the table is emptied and the tariff row is written, and it is turned
    // back on afterwards.
    wyniki->SetFiltered(false);
    wyniki->EmptyDataSet();
    wyniki->Append();
    // The tariff row is marked by WgTaryfy 1. It carries the tariff charge and currency from the
    // calculation row and has no position id.
    wynik(pwUmowa)->SetAsString(QStringLiteral("Obliczenia wg taryfy przewoźnika"));
    wynik(pwWgTaryfy)->SetAsInteger(1);
    wynik(pwOplata)->SetValue(m_polaWiersza.At(wiersz, wrPrzewozneTaryfowe)->Value());
    wynik(pwWaluta)->SetValue(m_polaWiersza.At(wiersz, wrWalutaSymbol)->Value());
    wyniki->Post();
    wyniki->SetFiltered(true);
}

void TUmowyObliczeniaWybor::PozycjaZnaleziona()
{
    const DataSet &pozycje = *m_dane->Pozycje();
    const DataSet &umowy = *m_dane->Umowy();
    MemTable *wyniki = admWyniki();
    const auto wynik = [this, wyniki](TPoleWyniku APole) { return m_polaWynikow.At(*wyniki, APole); };
    const auto pozycja = [this, &pozycje](TPolePozycji APole) { return m_polaPozycji.At(pozycje, APole); };
    const auto umowa = [this, &umowy](TPoleUmowy APole) { return m_polaUmowy.At(umowy, APole); };
    // The row is put in append state first; the field writes below fill it.
    wyniki->Append();
    try {
        wynik(pwIdPozycji)->SetValue(pozycja(ppId)->Value());
        wynik(pwUmowa)->SetAsString(QStringLiteral("%1: %2").arg(umowa(puNazwa)->AsString(), pozycja(ppSymbol)->AsString()));
        wynik(pwUmowaNazwa)->SetValue(umowa(puNazwa)->Value());
        wynik(pwPozycja)->SetValue(pozycja(ppSymbol)->Value());
        // The validity shown is the overlap of the contract's and the position's periods: the
        // later start and the earlier end. Example: a contract valid from Jan to Dec and a
        // position valid from Mar to Jun give Mar to Jun.
        const auto wczesniej = [](const TDateTime &A, const TDateTime &B) { return A.Value < B.Value; };
        wynik(pwObowiazujeOd)->SetValue(
            std::max(umowa(puObowiazujeOd)->AsDateTime(), pozycja(ppObowiazujeOd)->AsDateTime(), wczesniej));
        wynik(pwObowiazujeDo)->SetValue(
            KoniecOkresu(std::min(umowa(puObowiazujeDo)->AsDateTime(), pozycja(ppObowiazujeDo)->AsDateTime(), wczesniej)));
        wynik(pwStawka)->SetValue(pozycja(ppStawka)->Value());
        wynik(pwJednostka)->SetValue(pozycja(ppJednostka)->Value());
        wynik(pwOplata)->SetAsCurrency(m_dane->Oplata());
        wynik(pwWaluta)->SetValue(pozycja(ppWaluta)->Value());
        wynik(pwZnizkaTaryfowa)->SetValue(pozycja(ppZnizka)->Value());
        wyniki->Post();
    } catch (...) {
        // On a failure the half-written row is cancelled, so the table does not stay in append
        // state, and the error goes on to the caller.
        wyniki->Cancel();
        throw;
    }
}

bool TUmowyObliczeniaWybor::Wybierz()
{
    m_dialogPokazany = false;
    m_dialogPominiety = false;
    MemTable *wyniki = admWyniki();
    // With no rows there is nothing to choose, and the caller gets false.
    const int ilosc = wyniki->RecordCount();
    if (ilosc == 0)
        return false;
    const DataSet &wiersz = *m_dane->DaneObliczen();
    const auto pole = [this, &wiersz](TPoleWiersza APole) { return m_polaWiersza.At(wiersz, APole); };
    // This looks for the earlier chosen position among the candidates; without it the first row
    // becomes current.
    const bool znaleziona = wyniki->Locate(QStringLiteral("IdPozycji"), pole(wrUmowaId)->Value());
    if (!znaleziona)
        wyniki->First();
    // When nothing is found and no choice was made before, the user is asked if more than one row
    // exists. Otherwise the user is asked when the stored count is below the current count.
    // Example: 2 stored, 3 now, a new candidate appeared, so the user is asked.
    const bool pytac = !znaleziona && !pole(wrUmowaWybrana)->AsBoolean()
                           ? ilosc > 1
                           : pole(wrUmowaIlosc)->AsInteger() < ilosc && ilosc > 1;
    if (pytac) {
        // An empty question hook means that asking is allowed.
        if (!PytanieDozwolone() || PytanieDozwolone()())
            DialogPokaz();
        else
            // Nobody can answer: the earlier choice stays, else the cheapest
            // contract position is taken (the cursor stands on it).
            m_dialogPominiety = true;
    }
    return true;
}

void TUmowyObliczeniaWybor::DialogPokaz()
{
    MemTable *wyniki = admWyniki();
    DataSet *wiersz = m_dane->DaneObliczen();
    // The current position id is read while the filter is still on, because turning the filter off
    // may move the cursor.
    const Variant biezaca = Pole(wyniki, "IdPozycji")->Value();
    wyniki->SetFiltered(false);
    // An id of -1 sets the dialog's cursor on the tariff row; any other id returns to the
    // candidate that was current.
    if (Pole(wiersz, "UmowaId")->AsInteger() == -1)
        wyniki->Locate(QStringLiteral("WgTaryfy"), 1);
    else
        wyniki->Locate(QStringLiteral("IdPozycji"), biezaca);
    // Reads the row the dialog left current, and records whether it is the tariff row. It then
    // refilters and moves back to that row, since refiltering can move the cursor. The tariff row
    // gets no relocate.
    const auto filtrPrzywroc = [&] {
        const Variant wybrana = Pole(wyniki, "IdPozycji")->Value();
        m_umowaPomin = Pole(wyniki, "WgTaryfy")->AsInteger() > 0;
        wyniki->SetFiltered(true);
        if (!m_umowaPomin)
            wyniki->Locate(QStringLiteral("IdPozycji"), wybrana);
    };
    try {
        TfUmowyObliczeniaWybor dialog;
        dialog.setWindowTitle(QStringLiteral("%1 - pozycja: %2").arg(dialog.windowTitle()).arg(wiersz->RecNo()));
        dialog.SetDataSet(wyniki);
        m_dialogPokazany = true;
        // A set dialog hook shows the dialog in place of the modal exec.
        if (PokazDialog())
            PokazDialog()(dialog);
        else
            dialog.exec();
    } catch (...) {
        // The filter and the choice are restored on both the failing path and the normal path.
        filtrPrzywroc();
        throw;
    }
    filtrPrzywroc();
}

#include "uUmowyObliczeniaWybor.moc"
