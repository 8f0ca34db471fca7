/*
 * Saves and reads calculation templates, each one a record of a templates table whose data field
 * holds a serialized positions table. TDaneSzablony keeps a filtered, name-ordered clone of a
 * source dataset's cursor, and Ustaw puts that cursor on a template by id for the operations to
 * edit or read. Saving serializes the positions, writes the record, then hands the source to the
 * function set by SzablonyZmianyZapiszUstaw. Reading loads the template, settles carriage kinds
 * the tariff disables or lacks by asking through the action interfaces, then copies the rows into
 * the calculation's wagons table.
 */
#include "Templates/uDaneSzablony.h"

#include "Templates/TemplatesTexts.h"

#include "Calculation/uDMWagonyDane.h"
#include "Contracts/udmUmowy.h"

#include "engine/uOblicz.h"

#include "Core/PmContainer.h"
#include "Core/PmExcept.h"
#include "Db/Field.h"
#include "Db/MemTable.h"

#include <QBuffer>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace {

const QString PoleRodzajPrzewozu = QStringLiteral("RodzajPrzewozu");
// Each appended position gets its own identifier from the calculation.
const QString PoleId = QStringLiteral("Id");
using TemplatesTexts::PoleSzablonId;
using TemplatesTexts::PoleSzablonNazwa;
using TemplatesTexts::PoleSzablonAktywny;
const QString PoleSzablonDane = QStringLiteral("sz_dane");

// The save function set by SzablonyZmianyZapiszUstaw; it stays empty until then, and
// TDaneSzablonyZapis raises while it is.
TSzablonyZmianyZapisz &ZmianyZapisz()
{
    static TSzablonyZmianyZapisz zapisz;
    return zapisz;
}

// Switches the list's filter off for its life and back to what it was.
class TFiltrWylaczony
{
public:
    explicit TFiltrWylaczony(IFRQ_DaneSzablonyObsluga &ADane) : m_dane(ADane), m_bylWlaczony(ADane.Filtered())
    {
        m_dane.SetFiltered(false);
    }
    ~TFiltrWylaczony() { m_dane.SetFiltered(m_bylWlaczony); }
    TFiltrWylaczony(const TFiltrWylaczony &) = delete;
    TFiltrWylaczony &operator=(const TFiltrWylaczony &) = delete;

private:
    IFRQ_DaneSzablonyObsluga &m_dane;
    bool m_bylWlaczony;
};

// Enables the dataset's controls again on every way out.
class TKontrolkiWylaczone
{
public:
    explicit TKontrolkiWylaczone(DataSet &ADane) : m_dane(ADane) { m_dane.DisableControls(); }
    ~TKontrolkiWylaczone() { m_dane.EnableControls(); }
    TKontrolkiWylaczone(const TKontrolkiWylaczone &) = delete;
    TKontrolkiWylaczone &operator=(const TKontrolkiWylaczone &) = delete;

private:
    DataSet &m_dane;
};

} // namespace

TDaneSzablony::TDaneSzablony() : m_szablony(std::make_unique<MemTable>()) {}

TDaneSzablony::~TDaneSzablony() = default;

// Templates that could not be read (a database without them, or damaged)
// leave the list empty: a calculation goes on without them.
void TDaneSzablony::SetZrodlo(DataSet *AZrodlo)
{
    // A null or inactive source leaves the list and the previous source as they were.
    if (!AZrodlo || !AZrodlo->Active())
        return;
    m_zrodlo = AZrodlo;
    m_szablony->CloneCursor(*AZrodlo, true);
    // Only records whose active flag is above 0 show; IdWgNazwy lifts this filter for its own
    // lookup.
    m_szablony->SetFilter(PoleSzablonAktywny + QStringLiteral(" > 0"));
    m_szablony->SetFiltered(true);
    m_szablony->SetIndexFieldNames(PoleSzablonNazwa);
}

bool TDaneSzablony::Filtered()
{
    return m_szablony->Filtered();
}

void TDaneSzablony::SetFiltered(bool AValue)
{
    m_szablony->SetFiltered(AValue);
}

int TDaneSzablony::Ilosc()
{
    return m_szablony->Active() ? m_szablony->RecordCount() : 0;
}

bool TDaneSzablony::IstniejeWgNazwy(const QString &ANazwa)
{
    return !IdWgNazwy(ANazwa).isEmpty();
}

QString TDaneSzablony::IdWgNazwy(const QString &ANazwa)
{
    if (!m_szablony->Active())
        return QString();
    // Inactive templates count too; the filter the caller chose comes back.
    TFiltrWylaczony filtr(*this);
    // Matches the whole name without regard to case.
    if (!m_szablony->Locate(PoleSzablonNazwa, Variant(ANazwa), loCaseInsensitive))
        return QString();
    return m_szablony->FieldByName(PoleSzablonId)->AsString();
}

void TDaneSzablony::Ustaw(const QString &AId)
{
    // Leaves the cursor on the template for the save and read operations to edit or read; an
    // inactive table raises just like an unknown id.
    if (!m_szablony->Active() || !m_szablony->Locate(PoleSzablonId, Variant(AId)))
        throw PmException(TemplatesTexts::SSzablonNieZnaleziony.arg(AId));
}

void TDaneSzablonyOperacja::Wykonaj()
{
    if (!m_parametry)
        throw PmException(TemplatesTexts::SSzablonyBrakDanych);
    // Builds the parameters from the request and hands them to the overload that the save and read
    // operations implement.
    Wykonaj(TSzablonParametry{m_parametry->PozycjeDodaj(), m_parametry->SzablonId(), m_parametry->SzablonNazwa()});
}

IFRQ_DaneSzablonyObsluga &TDaneSzablonyOperacja::DaneWymagane() const
{
    if (!m_dane)
        throw PmException(TemplatesTexts::SSzablonyBrakDanych);
    return *m_dane;
}

void SzablonyZmianyZapiszUstaw(TSzablonyZmianyZapisz AZapisz)
{
    ZmianyZapisz() = std::move(AZapisz);
}

void TDaneSzablonyZapis::Wykonaj(const TSzablonParametry &AParametry)
{
    IFRQ_DaneSzablonyObsluga &dane = DaneWymagane();
    // Raises before anything is changed unless the positions, the source and the save function are
    // all present.
    if (!dane.Dane() || !dane.Zrodlo() || !ZmianyZapisz())
        throw PmException(TemplatesTexts::SSzablonyBrakDanych);
    const QByteArray strumien = SzablonZapisz(*dane.Dane());
    MemTable *szablony = dane.Szablony();
    try {
        // An empty id saves a new template; any other id overwrites that template, and raises when
        // the id is unknown.
        if (AParametry.SzablonId.isEmpty()) {
            szablony->Append();
        } else {
            dane.Ustaw(AParametry.SzablonId);
            szablony->Edit();
        }
        // A new template gets a fresh braced, upper-case UUID as its id.
        const QString id = AParametry.SzablonId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper()
                                                           : AParametry.SzablonId;
        szablony->FieldByName(PoleSzablonId)->SetAsString(id);
        szablony->FieldByName(PoleSzablonNazwa)->SetAsString(AParametry.SzablonNazwa);
        szablony->FieldByName(PoleSzablonDane)->SetAsBytes(strumien);
        szablony->FieldByName(PoleSzablonAktywny)->SetAsInteger(1);
        szablony->Post();
    } catch (...) {
        // A failed write drops the half-made record so the table is not left in edit or insert
        // state, then the error is raised again.
        if (szablony->State() == dsEdit || szablony->State() == dsInsert)
            szablony->Cancel();
        throw;
    }
    try {
        ZmianyZapisz()(*dane.Zrodlo());
    } catch (const ESzablonNazwaIstnieje &) {
        // Another copy saved a template of the name first: the list shows it.
        dane.Zrodlo()->Refresh();
        throw;
    }
}

QByteArray SzablonZapisz(const MemTable &APozycje)
{
    QByteArray strumien;
    // Serializes the table through a write-only buffer; these bytes go into the data field, and
    // TDaneSzablonyOdczyt loads them back.
    QBuffer bufor(&strumien);
    bufor.open(QIODevice::WriteOnly);
    APozycje.SaveToStream(bufor);
    return strumien;
}

TDaneSzablonyOdczyt::TDaneSzablonyOdczyt(IntfPtr<IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja> AAkcjaRodzajWylaczony,
                                         IntfPtr<IFRQ_SzablonOdczytAkcja> AAkcjaOdczyt)
    : m_akcjaRodzajWylaczony(std::move(AAkcjaRodzajWylaczony)), m_akcjaOdczyt(std::move(AAkcjaOdczyt))
{
}

TDMWagonyDane *TDaneSzablonyOdczyt::TaryfaObsluga() const
{
    return m_taryfaObsluga;
}

void TDaneSzablonyOdczyt::SetTaryfaObsluga(TDMWagonyDane *AValue)
{
    m_taryfaObsluga = AValue;
}

void TDaneSzablonyOdczyt::Wykonaj(const TSzablonParametry &AParametry)
{
    IFRQ_DaneSzablonyObsluga &dane = DaneWymagane();
    // Without a tariff handler it raises before the template is even looked up.
    if (!m_taryfaObsluga)
        throw PmException(TemplatesTexts::SSzablonyBrakDanych);
    dane.Ustaw(AParametry.SzablonId);
    Wykonaj(dane.Szablony()->FieldByName(PoleSzablonDane)->AsBytes(), *m_taryfaObsluga, AParametry.PozycjeDodaj);
}

bool TDaneSzablonyOdczyt::Wykonaj(const QByteArray &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj)
{
    // The template is loaded into a local table, so the disabled-kind handling can change or
    // delete its rows without touching the stored template.
    MemTable szablon;
    QBuffer bufor;
    bufor.setData(ASzablon);
    bufor.open(QIODevice::ReadOnly);
    szablon.LoadFromStream(bufor);
    // Controls stay off through checking and copying, and come back even when the method returns
    // false or raises.
    TKontrolkiWylaczone kontrolki(*ADane.mtWagony());
    if (!RodzajePrzewozuSprawdz(szablon, ADane, APozycjeDodaj))
        return false;
    PozycjeDolacz(szablon, ADane, APozycjeDodaj);
    // Reached only when the positions were copied; a cancelled check returns false and leaves the
    // positions and the tariff as they were.
    ADane.ZmianaObliczen(true, true);
    return true;
}

bool TDaneSzablonyOdczyt::RodzajePrzewozuSprawdz(MemTable &ASzablon, TDMWagonyDane &ADane, bool &APozycjeDodaj)
{
    TManagerTaryf *manager = ADane.ManagerTaryf();
    const TCalcul *taryfa = manager->Taryfa();
    QList<TRodzajPrzewozuDane> wylaczone;
    int obce = 0;
    const Field *rodzaj = ASzablon.FieldByName(PoleRodzajPrzewozu);
    // Sorts each row into one of three cases. A kind the tariff names is fine. A kind its disabled
    // list finds, with substitute and description, is noted with its record number. Any other
    // kind, and every row when there is no tariff, counts as foreign.
    for (ASzablon.First(); !ASzablon.Eof(); ASzablon.Next()) {
        TRodzajPrzewozuDane dane;
        dane.IdWylaczony = rodzaj->AsInteger();
        if (taryfa && !taryfa->NazwaRodzajuPrzewozu(dane.IdWylaczony).isEmpty())
            continue;
        if (taryfa && taryfa->PrzewozyRodzajeWylaczone()->Odszukaj(dane.IdWylaczony, dane.IdZastepczy, dane.Opis)) {
            dane.Pozycja = ASzablon.RecNo();
            wylaczone.append(dane);
        } else {
            ++obce;
        }
    }
    // Disabled kinds are settled first; cancelling there ends the read before the foreign-kind
    // question is asked.
    if (!RodzajeWylaczoneObsluz(ASzablon, wylaczone))
        return false;
    if (obce == 0)
        return true;
    // The question gets the current positions count and the add flag; the answer may clear the
    // flag for the caller.
    switch (OdczytZapytaj(ADane.DaneIlosc(), APozycjeDodaj)) {
    case soZmienTaryfeUsunPozycje:
        APozycjeDodaj = false;
        [[fallthrough]];
    case soZmienTaryfe:
        // Switches the tariff kind: rtCargo becomes rtLHS, and any other kind becomes rtCargo.
        manager->SetRodzajTaryfy(manager->RodzajTaryfy() == rtCargo ? rtLHS : rtCargo);
        return true;
    case soDodaj:
        return true;
    case soAnuluj:
        break;
    }
    return false;
}

int TDaneSzablonyOdczyt::OdczytZapytaj(int APozycjeIlosc, bool APozycjeDodaj)
{
    // An injected action is used when there is one; otherwise a new one is resolved from the
    // global container on each call.
    const IntfPtr<IFRQ_SzablonOdczytAkcja> akcja =
        m_akcjaOdczyt ? m_akcjaOdczyt : GlobalContainer().Resolve<IFRQ_SzablonOdczytAkcja>();
    akcja->SetPozycjeIlosc(APozycjeIlosc);
    akcja->SetPozycjeDodaj(APozycjeDodaj);
    return akcja->Wybor();
}

bool TDaneSzablonyOdczyt::RodzajeWylaczoneObsluz(MemTable &ASzablon, QList<TRodzajPrzewozuDane> AWylaczone)
{
    Field *rodzaj = ASzablon.FieldByName(PoleRodzajPrzewozu);
    // AWylaczone is a copy, emptied one kind at a time. Each pass takes the first entry's kind,
    // gathers its record numbers, removes its entries and asks once, with the count. Example:
    // entries (kind 5, rec 2), (7, 3), (5, 6) ask about 5 with count 2 and handle records 6 then
    // 2, then ask about 7 with count 1.
    while (!AWylaczone.isEmpty()) {
        const TRodzajPrzewozuDane pierwszy = AWylaczone.first();
        QList<int> pozycje;
        for (const TRodzajPrzewozuDane &dane : std::as_const(AWylaczone))
            if (dane.IdWylaczony == pierwszy.IdWylaczony)
                pozycje.append(dane.Pozycja);
        AWylaczone.removeIf([&](const TRodzajPrzewozuDane &dane) { return dane.IdWylaczony == pierwszy.IdWylaczony; });
        // Raised only when a disabled kind is present, since otherwise the loop body never runs.
        if (!m_akcjaRodzajWylaczony)
            throw PmException(TemplatesTexts::SSzablonyBrakDanych);
        const int odpowiedz =
            m_akcjaRodzajWylaczony->Wykonaj(pierwszy.IdWylaczony, pierwszy.IdZastepczy, pierwszy.Opis, int(pozycje.size()));
        if (odpowiedz == rwAnuluj)
            return false;
        // Deleting from the last keeps the record numbers of the others valid.
        std::sort(pozycje.begin(), pozycje.end(), std::greater<>());
        for (const int pozycja : std::as_const(pozycje)) {
            ASzablon.SetRecNo(pozycja);
            // rwPomin deletes the row; any answer other than it and rwAnuluj gives the row the
            // substitute kind.
            if (odpowiedz == rwPomin) {
                ASzablon.Delete();
                continue;
            }
            ASzablon.Edit();
            rodzaj->SetAsInteger(pierwszy.IdZastepczy);
            ASzablon.Post();
        }
    }
    return true;
}

void TDaneSzablonyOdczyt::PozycjeDolacz(MemTable &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj)
{
    MemTable *pozycje = ADane.mtWagony();
    const int dotychczasowe = pozycje->RecordCount();
    std::vector<std::pair<const Field *, Field *>> przenoszone;
    // Pairs each template field with a stored positions field of the same name, except Id in any
    // letter case; a field missing on either side is not copied.
    for (const Field *zrodlo : ASzablon.Fields()) {
        Field *pole = pozycje->FindField(zrodlo->FieldName());
        if (pole && pole->IsStored() && zrodlo->FieldName().compare(PoleId, Qt::CaseInsensitive) != 0)
            przenoszone.emplace_back(zrodlo, pole);
    }
    for (ASzablon.First(); !ASzablon.Eof(); ASzablon.Next()) {
        pozycje->Append();
        for (const auto &[zrodlo, pole] : przenoszone)
            pole->SetValue(zrodlo->Value());
        pozycje->Post();
    }
    // Replacing deletes as many rows from the start as there were before, and only when the
    // template added some rows, so an empty template never clears the positions. Example: 3 old
    // rows plus 2 appended make 5, and 3 deletions from the first leave 2.
    if (!APozycjeDodaj && pozycje->RecordCount() > dotychczasowe) {
        pozycje->First();
        for (int i = 0; i < dotychczasowe; ++i)
            pozycje->Delete();
    }
    pozycje->ApplyUpdates();
    pozycje->CommitUpdates();
}
