/*
 * Saves a table of calculation positions as a template byte stream and reads one back into the
 * wagon data. Reading loads the stream into a local table and checks each row's transport kind
 * against the current tariff. Kinds the tariff names pass unchanged. Kinds it lists as excluded
 * are rewritten or dropped after asking the first callback. Any other kind leads to the second
 * callback, which may switch the tariff kind, drop the existing positions or cancel. Only after
 * these checks are the rows copied into the wagon table and its updates applied and committed.
 */
#include "Contracts/uDaneSzablony.h"

#include "engine/uOblicz.h"

#include "Db/Field.h"
#include "Db/MemTable.h"

#include <QBuffer>

#include <algorithm>

namespace {

const QString PoleRodzajPrzewozu = QStringLiteral("RodzajPrzewozu");
// Each appended position gets its own identifier from the calculation.
const QString PoleId = QStringLiteral("Id");

// Enables the dataset's controls again on every way out.
class TKontrolkiWylaczone
{
public:
    // Disables on construction and enables in the destructor, so a return or exception cannot
    // leave the controls disabled. Copying is deleted so the pair runs only once.
    explicit TKontrolkiWylaczone(DataSet &ADane) : m_dane(ADane) { m_dane.DisableControls(); }
    ~TKontrolkiWylaczone() { m_dane.EnableControls(); }
    TKontrolkiWylaczone(const TKontrolkiWylaczone &) = delete;
    TKontrolkiWylaczone &operator=(const TKontrolkiWylaczone &) = delete;

private:
    DataSet &m_dane;
};

} // namespace

QByteArray SzablonZapisz(const MemTable &APozycje)
{
    QByteArray strumien;
    QBuffer bufor(&strumien);
    bufor.open(QIODevice::WriteOnly);
    // The whole table goes into the byte array through the buffer, which writes into it directly.
    APozycje.SaveToStream(bufor);
    return strumien;
}

TDaneSzablonyOdczyt::TDaneSzablonyOdczyt(TRodzajWylaczonyPytanie AAkcjaRodzajWylaczony,
                                         TSzablonOdczytPytanie AAkcjaOdczyt)
    : m_akcjaRodzajWylaczony(std::move(AAkcjaRodzajWylaczony)), m_akcjaOdczyt(std::move(AAkcjaOdczyt))
{
}

bool TDaneSzablonyOdczyt::Wykonaj(const QByteArray &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj)
{
    MemTable szablon;
    QBuffer bufor;
    bufor.setData(ASzablon);
    bufor.open(QIODevice::ReadOnly);
    szablon.LoadFromStream(bufor);
    // The wagon table's controls stay disabled until return, whether Wykonaj returns false,
    // returns true or throws.
    TKontrolkiWylaczone kontrolki(*ADane.mtWagony());
    // The check takes APozycjeDodaj by reference and may turn it off before the positions are
    // joined.
    if (!RodzajePrzewozuSprawdz(szablon, ADane, APozycjeDodaj))
        return false;
    PozycjeDolacz(szablon, ADane, APozycjeDodaj);
    ADane.ZmianaObliczen(true, true);
    return true;
}

bool TDaneSzablonyOdczyt::RodzajePrzewozuSprawdz(MemTable &ASzablon, TDMWagonyDane &ADane, bool &APozycjeDodaj)
{
    // The manager is dereferenced without a null check. Without a current tariff every row counts
    // as foreign.
    TManagerTaryf *manager = ADane.ManagerTaryf();
    const TCalcul *taryfa = manager->Taryfa();
    QList<TRodzajPrzewozuDane> wylaczone;
    int obce = 0;
    for (ASzablon.First(); !ASzablon.Eof(); ASzablon.Next()) {
        TRodzajPrzewozuDane dane;
        dane.IdWylaczony = ASzablon.FieldByName(PoleRodzajPrzewozu)->AsInteger();
        if (taryfa && !taryfa->NazwaRodzajuPrzewozu(dane.IdWylaczony).isEmpty())
            continue;
        if (taryfa && taryfa->PrzewozyRodzajeWylaczone()->Odszukaj(dane.IdWylaczony, dane.IdZastepczy, dane.Opis)) {
            // RecNo records where the row sits, so it can be found again for rewriting or
            // deleting.
            dane.Pozycja = ASzablon.RecNo();
            wylaczone.append(dane);
        } else {
            ++obce;
        }
    }
    // Excluded kinds are settled first. Cancelling there ends reading without asking about foreign
    // kinds.
    if (!RodzajeWylaczoneObsluz(ASzablon, wylaczone))
        return false;
    if (obce == 0)
        return true;
    // soZmienTaryfeUsunPozycje also makes the new rows replace the old ones. Both change answers
    // set the kind to LHS when it was Cargo and to Cargo otherwise.
    switch (m_akcjaOdczyt(ADane.DaneIlosc(), APozycjeDodaj)) {
    case soZmienTaryfeUsunPozycje:
        APozycjeDodaj = false;
        [[fallthrough]];
    case soZmienTaryfe:
        manager->SetRodzajTaryfy(manager->RodzajTaryfy() == rtCargo ? rtLHS : rtCargo);
        return true;
    case soDodaj:
        return true;
    case soAnuluj:
        break;
    }
    // soAnuluj, and any answer not listed, stops the reading.
    return false;
}

bool TDaneSzablonyOdczyt::RodzajeWylaczoneObsluz(MemTable &ASzablon, QList<TRodzajPrzewozuDane> AWylaczone)
{
    // Rows are asked about once per excluded kind. For example, rows 2 and 5 of kind 7 and row 3
    // of kind 9 give one question for 7 with count 2 and one for 9 with count 1.
    while (!AWylaczone.isEmpty()) {
        const TRodzajPrzewozuDane pierwszy = AWylaczone.first();
        QList<int> pozycje;
        for (const TRodzajPrzewozuDane &dane : std::as_const(AWylaczone))
            if (dane.IdWylaczony == pierwszy.IdWylaczony)
                pozycje.append(dane.Pozycja);
        AWylaczone.removeIf([&](const TRodzajPrzewozuDane &dane) { return dane.IdWylaczony == pierwszy.IdWylaczony; });
        const TRodzajWylaczonyOdpowiedz odpowiedz =
            m_akcjaRodzajWylaczony(pierwszy.IdWylaczony, pierwszy.IdZastepczy, pierwszy.Opis, int(pozycje.size()));
        if (odpowiedz == rwAnuluj)
            return false;
        // Deleting from the last keeps the record numbers of the others valid.
        std::sort(pozycje.begin(), pozycje.end(), std::greater<>());
        for (const int pozycja : std::as_const(pozycje)) {
            ASzablon.SetRecNo(pozycja);
            // rwPomin deletes the rows. Any answer other than rwAnuluj and rwPomin rewrites them
            // to the substitute kind.
            if (odpowiedz == rwPomin) {
                ASzablon.Delete();
                continue;
            }
            ASzablon.Edit();
            ASzablon.FieldByName(PoleRodzajPrzewozu)->SetAsInteger(pierwszy.IdZastepczy);
            ASzablon.Post();
        }
    }
    return true;
}

void TDaneSzablonyOdczyt::PozycjeDolacz(MemTable &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj)
{
    MemTable *pozycje = ADane.mtWagony();
    // The count is taken before appending, so it counts only the rows that were already there.
    const int dotychczasowe = pozycje->RecordCount();
    for (ASzablon.First(); !ASzablon.Eof(); ASzablon.Next()) {
        pozycje->Append();
        for (const Field *zrodlo : ASzablon.Fields()) {
            Field *pole = pozycje->FindField(zrodlo->FieldName());
            // Fields are matched by name. Only fields the wagon table has and stores are copied,
            // and the Id field is skipped whatever its letter case.
            if (pole && pole->IsStored() && zrodlo->FieldName().compare(PoleId, Qt::CaseInsensitive) != 0)
                pole->SetValue(zrodlo->Value());
        }
        pozycje->Post();
    }
    // Replacing deletes as many rows from the top as there were before; for example, 3 old rows
    // and 2 appended ones lead to 3 deletes. When nothing was appended, nothing is deleted, so an
    // empty template keeps the old positions.
    if (!APozycjeDodaj && pozycje->RecordCount() > dotychczasowe) {
        pozycje->First();
        for (int i = 0; i < dotychczasowe; ++i)
            pozycje->Delete();
    }
    // Updates are applied first and then committed, once all rows have been appended and deleted.
    pozycje->ApplyUpdates();
    pozycje->CommitUpdates();
}
