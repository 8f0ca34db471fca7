/*
 * Loads the rail network for one working date from a Firebird database and computes the candidate
 * routes between two stations. ReadWOTData fills the periods and the functions once, then reads
 * stations, their functions and their junction links into a temporary list. That list replaces
 * m_stations only when every step succeeded. Station numbers, station names and junction distances
 * are stored encoded and are decoded with a WotCrypt key built for each record. All queries share
 * one read-only transaction that Odczyt starts on demand. ComputeDistances pairs each access of
 * one station with each access of the other, and AddRoute asks the database for the distance
 * between the two junctions.
 */
#include "Stations/uDMWOT.h"

#include "Stations/StationsTexts.h"

#include "Core/PmRegistry.h"
#include "Data/PmWotCrypt.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"
#include "Rtl/Registry.h"
#include "Rtl/ScopeCleanup.h"
#include "Rtl/SysUtils.h"

#include <QMultiHash>

// Set by the first module constructed and cleared only by that module's destructor.
TDMWOT *DMWOT = nullptr;

namespace {

// The database holds no distance between two junction stations.
PM_DECLARE_EXCEPTION(EBrakOdleglosci, Exception);

// The registry key under the local machine where HasloZUstawien looks for the database password.
const QString SKluczUstawien = QStringLiteral("Software\\Pelmor\\FrachtomatTT");
const QString SWartoscHasla = QStringLiteral("DBWotHaslo");
// Used when the key is missing, the value is missing or the value is empty.
const QString SHasloDomyslne = QStringLiteral("tqw584");

const QString adqOkresy = QStringLiteral("select\n*\nfrom t_okresy ok\norder by\nok.ok_od");
const QString adqCzynnosci = QStringLiteral("select * from T_CZYNNOSCI cz");
const QString adqStacje = QStringLiteral(
    "select st.*, od.od_id from T_STACJE st left outer join t_odleglosci od on od.od_st_st_id1 = st.st_st_id and "
    "od.od_st_st_id1 = od.od_st_st_id2 and :data between od.od_data_od and od.od_data_do where :data between "
    "st.st_data_od and st.st_data_do and st.st_aktywna > 0");
const QString adqStacjeCzynnosci =
    QStringLiteral("select * from T_STACJE_CZYNNOSCI sc where :data between sc.sc_data_od and sc.sc_data_do");
// The links in the order they were entered, which is the order routes try them.
const QString adqStacjeWezlowe = QStringLiteral(
    "select * from T_STACJE_WEZLOWE sw where :data between sw.sw_data_od and sw.sw_data_do order by sw.sw_id");
const QString adqOdlegloscOblicz = QStringLiteral("select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)");

QString HasloZUstawien()
{
    Registry rejestr(RegistryRoot::LocalMachine);
    if (!rejestr.OpenKeyReadOnly(SKluczUstawien))
        return SHasloDomyslne;
    const QString haslo = RegistryReadStringDef(rejestr, SWartoscHasla, SHasloDomyslne);
    return haslo.isEmpty() ? SHasloDomyslne : haslo;
}

// The rows of a query with the working date as its parameter, with the
// columns by name.
class DateQuery
{
public:
    // Binds :data only when the SQL has that parameter, so adqCzynnosci, which has none, also
    // works. It fetches every row at once and maps each upper-cased column name to its index.
    DateQuery(Fb::Connection &connection, Fb::Transaction *transaction, const QString &sql, TDateTime date)
        : m_statement(connection, sql, transaction)
    {
        if (m_statement.Params().FindParam(QStringLiteral("data")))
            m_statement.Params().ParamByName(QStringLiteral("data")).Value = Variant(date);
        m_rows = m_statement.FetchAll();
        const QList<Fb::FieldInfo> &fields = m_statement.Fields();
        for (int i = 0; i < fields.size(); ++i)
            m_columns.insert(fields[i].Name.toUpper(), i);
    }

    const QList<Fb::Row> &Rows() const { return m_rows; }
    // The column name must be given in upper case to match the keys built in the constructor.
    const Variant &Value(const Fb::Row &row, const char *column) const
    {
        return row.at(m_columns.value(QLatin1String(column), -1));
    }

private:
    Fb::Statement m_statement;
    QList<Fb::Row> m_rows;
    QHash<QString, int> m_columns;
};

} // namespace

TDMWOT::TDMWOT(QObject *owner) : TdmSzablonBaza(owner), m_stations(true)
{
    // Starts at a date long before any working date, so the equality check in ReadWOTData does not
    // skip the first load.
    m_currentDate = TDateTime::Encode(100, 1, 1);
    m_dbNazwaPlikuDomyslna = QStringLiteral("Dane/Wok.dat");
    const QString haslo = HasloZUstawien();
    Fb::ConnectionParams parametry;
    parametry.SetValue(QStringLiteral("DriverID"), QStringLiteral("IB"));
    parametry.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("WOK"));
    parametry.SetValue(Fb::ConnectionParams::Password, haslo);
    parametry.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("UNICODE_FSS"));
    parametry.SetValue(Fb::ConnectionParams::RoleName, QStringLiteral("R_WOT"));
    adcSesja()->SetParams(parametry);
    SetDBHaslo(haslo);
    // A single read-only transaction serves every query of the module; see Odczyt.
    m_odczyt = new Fb::Transaction(adcSesja(), this);
    m_odczyt->Options().ReadOnly = true;
    m_adqOkresy = new Fb::Query(this);
    m_adqOkresy->setObjectName(QStringLiteral("adqOkresy"));
    m_adqOkresy->SetConnection(adcSesja());
    m_adqOkresy->SetTransaction(m_odczyt);
    m_adqOkresy->SetSQL(adqOkresy);
    m_admOkresy = new MemTable(this);
    m_admOkresy->setObjectName(QStringLiteral("admOkresy"));
    m_admOkresy->SetCheckRequired(false);
    // The distance statement is prepared on the connection, so it is dropped before the connection
    // closes and DistanceStatement rebuilds it on next use.
    connect(adcSesja(), &Fb::Connection::AboutToClose, this, [this] { m_adqOdlegloscOblicz.reset(); });
    if (!DMWOT)
        DMWOT = this;
}

TDMWOT::~TDMWOT()
{
    m_adqOdlegloscOblicz.reset();
    if (DMWOT == this)
        DMWOT = nullptr;
}

// Periods

TDateTime TDMWOT::CurrentPeriodBegin() const
{
    // Before the periods are read this returns a zero date, which CurrentPeriodText shows with no
    // date.
    if (!m_okresyPrepared)
        return TDateTime();
    const Field &od = *m_admOkresy->FieldByName(QStringLiteral("ok_od"));
    const Field &doDnia = *m_admOkresy->FieldByName(QStringLiteral("ok_do"));
    // Records are numbered from 1 and sorted by begin, so the first period that contains the date
    // wins. For periods covering days 10 to 20 and 21 to 30, day 15 gives day 10.
    for (int okres = 1; okres <= m_admOkresy->RecordCount(); ++okres) {
        const TDateTime poczatek = m_admOkresy->ValueAt(okres, od).ToDateTime();
        if (poczatek <= m_currentDate && m_currentDate <= m_admOkresy->ValueAt(okres, doDnia).ToDateTime())
            return poczatek;
    }
    // When no period covers the date, the date itself is returned.
    return m_currentDate;
}

MemTable *TDMWOT::ReadWOTList()
{
    ReadPeriods();
    auto *lista = new MemTable(this);
    // Each call creates another table parented to the module, which lives until the module is
    // destroyed.
    lista->CloneCursor(*m_admOkresy, true);
    return lista;
}

QString TDMWOT::CurrentPeriodText() const
{
    const TDateTime poczatek = CurrentPeriodBegin();
    // A zero or negative date value counts as no day, so only the prefix is shown.
    const bool dzien = int(poczatek.Value) > 0;
    return StationsTexts::SWotPkpOd + (dzien ? DateToStr(poczatek) : QString());
}

// Reading a date

void TDMWOT::ReadPeriods()
{
    if (m_okresyPrepared)
        return;
    // Starts the shared transaction that m_adqOkresy runs in before the query opens.
    Odczyt();
    m_adqOkresy->Open();
    // Closes the query even when the copy throws.
    const auto zamknij = ScopeCleanup([this] { m_adqOkresy->Close(); });
    m_admOkresy->Close();
    m_admOkresy->CopyDataSet(*m_adqOkresy, TCopyOptions(coStructure) | coRestart);
    // Set only after a successful copy, so a failed read is tried again on the next call.
    m_okresyPrepared = true;
}

void TDMWOT::ReadFunctions()
{
    if (m_functionsPrepared)
        return;
    // The SQL has no :data parameter and the flag is never cleared, so the functions are read once
    // for the module's life.
    const DateQuery czynnosci(*adcSesja(), Odczyt(), adqCzynnosci, m_currentDate);
    m_functions.Clear();
    for (const Fb::Row &row : czynnosci.Rows()) {
        auto *czynnosc = new TWOTFunctionData;
        czynnosc->Id = czynnosci.Value(row, "CZ_ID").ToInt();
        czynnosc->Opis = czynnosci.Value(row, "CZ_OPIS").ToString();
        czynnosc->Symbol = czynnosci.Value(row, "CZ_SYMBOL").ToString();
        m_functions.Add(czynnosc);
    }
    m_functionsPrepared = true;
}

void TDMWOT::ReadStations(TWOTStationsList &AStations)
{
    const WotCrypt &szyfr = Szyfr();
    const DateQuery stacje(*adcSesja(), Odczyt(), adqStacje, m_currentDate);
    for (const Fb::Row &row : stacje.Rows()) {
        auto *stacja = new TWOTStationData;
        stacja->SetId(stacje.Value(row, "ST_ST_ID").ToInt());
        // Each record's key comes from the station id and the row's ST_ID; the number is decoded
        // with that key.
        const qint64 klucz = szyfr.RecordKey(stacja->Id(), stacje.Value(row, "ST_ID").ToInt());
        stacja->SetNumer(WotCrypt::PlainInt(stacje.Value(row, "ST_NUMER").ToInt(), klucz));
        // The station is added before the remaining fields are read, so a later throw still leaves
        // it in the list that ReadWOTData frees on failure.
        AStations.Add(stacja);
        stacja->SetNazwa(szyfr.PlainText(stacje.Value(row, "ST_NAZWA").ToString()));
        stacja->SetGraniczna(stacje.Value(row, "ST_GRANICZNA").ToInt() > 0);
        stacja->SetTyp(TWOTStationType(stacje.Value(row, "ST_TYP").ToInt()));
        const Variant &odId = stacje.Value(row, "OD_ID");
        // A self-distance row valid on the date, joined in by adqStacje, marks the station as
        // usable as a junction in computations.
        stacja->SetWezlowaDoObliczen(!odId.IsEmptyOrNull() && odId.ToInt() > 0);
        stacja->SetZakresCzasu(stacje.Value(row, "ST_CZASY").IsNull() ? QString() : stacje.Value(row, "ST_CZASY").ToString());
    }
}

void TDMWOT::ReadStationFunctions(TWOTStationsList &AStations)
{
    const DateQuery czynnosci(*adcSesja(), Odczyt(), adqStacjeCzynnosci, m_currentDate);
    for (const Fb::Row &row : czynnosci.Rows()) {
        // Rows for stations outside the date's list are skipped. An unknown function is an error
        // because every function is already loaded.
        TWOTStationData *stacja = AStations.FindById(czynnosci.Value(row, "SC_ST_ST_ID").ToInt());
        if (!stacja)
            continue;
        const int idCzynnosci = czynnosci.Value(row, "SC_CZ_ID").ToInt();
        TWOTFunctionData *czynnosc = m_functions.FindById(idCzynnosci);
        if (!czynnosc)
            throw Exception(StationsTexts::SNieZnalezionoCzynnosci.arg(idCzynnosci));
        stacja->Czynnosci().Add(czynnosc);
    }
}

void TDMWOT::ReadStationLinks(TWOTStationsList &AStations)
{
    const DateQuery wezly(*adcSesja(), Odczyt(), adqStacjeWezlowe, m_currentDate);
    for (const Fb::Row &row : wezly.Rows()) {
        TWOTStationData *stacja = AStations.FindById(wezly.Value(row, "SW_NORM_ST_ST_ID").ToInt());
        if (!stacja)
            continue;
        const int idWezla = wezly.Value(row, "SW_WEZL_ST_ST_ID").ToInt();
        TWOTStationData *wezel = AStations.FindById(idWezla);
        if (!wezel)
            throw Exception(StationsTexts::SNieZnalezionoStacjiWezlowej.arg(idWezla));
        // The link's own distance is used as read, without WotCrypt.
        auto *polaczenie = new TWOTJunctionData;
        polaczenie->SetOdleglosc(wezly.Value(row, "SW_ODLEGLOSC").ToInt());
        polaczenie->SetStacjaWezlowa(wezel);
        // Links are appended in sw_id order, which is the order routes try them.
        stacja->StacjeWezlowe().Add(polaczenie);
    }
}

void TDMWOT::ReadWOTData(TDateTime ADate)
{
    // Cleared on every call, so a call for the date already loaded reports no change.
    m_changed = false;
    if (ADate == m_currentDate)
        return;
    const TDateTime poprzednia = m_currentDate;
    m_currentDate = ADate;
    // The temporary list does not free its stations. On success they move into m_stations; on
    // failure SetFreeOnDelete(true) frees whatever was read.
    TWOTStationsList stacje(false);
    try {
        ReadPeriods();
        ReadFunctions();
        ReadStations(stacje);
        if (stacje.Count() == 0)
            throw EBrakStacjiNaDzien(StationsTexts::SBrakStacjiNaDzien.arg(DateToStr(ADate)));
        ReadStationFunctions(stacje);
        stacje.Sort(ssName, true);
        ReadStationLinks(stacje);
    } catch (...) {
        // Restoring the previous date makes the next call with ADate try the load again.
        m_currentDate = poprzednia;
        stacje.SetFreeOnDelete(true);
        throw;
    }
    // Discards the previous date's stations. Their function entries remain in m_functions.
    m_stations.Clear();
    for (int i = 0; i < stacje.Count(); ++i)
        m_stations.Add(stacje.Items(i));
    m_changed = true;
}

// Routes

int TDMWOT::PlainLHSStation(const TWOTStationData *AStation) const
{
    if (const TWOTStationData *stacja = m_stations.FindPlainByNumber(AStation->Numer()))
        return stacja->Id();
    throw Exception(StationsTexts::SNieZnalezionoStacjiLHS.arg(AStation->Numer(), 6, 10, QLatin1Char('0')));
}

QString TDMWOT::CheckStations(int &AStation1Id, int &AStation2Id)
{
    const TWOTStationData *stacja1 = m_stations.StationById(AStation1Id);
    const TWOTStationData *stacja2 = m_stations.StationById(AStation2Id);
    if (stacja1->Typ() != stWide || stacja2->Typ() != stWide)
        return QString();
    bool zamieniona = false;
    // Each id is checked on its own. When both names contain "/", both ids are replaced and one
    // warning is returned.
    for (auto [stacja, id] : {std::pair{stacja1, &AStation1Id}, std::pair{stacja2, &AStation2Id}}) {
        if (stacja->Nazwa().contains(u'/')) {
            *id = PlainLHSStation(stacja);
            zamieniona = true;
        }
    }
    return zamieniona ? StationsTexts::SOstrzezenieLHS : QString();
}

const WotCrypt &TDMWOT::Szyfr()
{
    if (!m_szyfr)
        m_szyfr = std::make_unique<WotCrypt>(WotCrypt::KeyFromSettings());
    return *m_szyfr;
}

Fb::Transaction *TDMWOT::Odczyt()
{
    // Starts a new transaction when the previous one is no longer active.
    if (!m_odczyt->Active())
        m_odczyt->StartTransaction();
    return m_odczyt;
}

Fb::Statement &TDMWOT::DistanceStatement()
{
    // Prepared once and bound to the transaction active at that moment; later calls only rebind
    // the parameters.
    if (!m_adqOdlegloscOblicz)
        m_adqOdlegloscOblicz = std::make_unique<Fb::Statement>(*adcSesja(), adqOdlegloscOblicz, Odczyt());
    return *m_adqOdlegloscOblicz;
}

void TDMWOT::ReadDistance(int AStation1Id, int AStation2Id, int &ADistance)
{
    // Ordering the ids makes (A, B) and (B, A) run the same query: for 17 and 5, ID1 is 5 and ID2
    // is 17.
    const int id1 = std::min(AStation1Id, AStation2Id);
    const int id2 = std::max(AStation1Id, AStation2Id);
    Fb::Statement &zapytanie = DistanceStatement();
    zapytanie.Params().ParamByName(QStringLiteral("ID1")).Value = Variant(id1);
    zapytanie.Params().ParamByName(QStringLiteral("ID2")).Value = Variant(id2);
    zapytanie.Params().ParamByName(QStringLiteral("data")).Value = Variant(m_currentDate);
    zapytanie.Open();
    const bool jest = zapytanie.Next();
    // The row is copied before Close, and the statement is closed before any throw so that it can
    // be reused.
    const Fb::Row wiersz = jest ? zapytanie.Current() : Fb::Row();
    zapytanie.Close();
    if (!jest)
        throw EBrakOdleglosci(StationsTexts::SNieZnalezionoStacjiWezlowych.arg(id1).arg(id2));
    const WotCrypt &szyfr = Szyfr();
    // Column 0 holds the encoded distance; its key is built from columns 2 and 1 in the same way
    // ReadStations builds a station's key.
    ADistance = WotCrypt::PlainInt(wiersz.at(0).ToInt(), szyfr.RecordKey(wiersz.at(2).ToInt(), wiersz.at(1).ToInt()));
}

void TDMWOT::AddRoute(const TWOTObliczeniaStacja &AFrom, const TWOTObliczeniaStacja &ATo, bool ACommonLine,
                      TWOTDistancesList &ADistances)
{
    // Held in a unique_ptr so that the route is freed when the missing distance is rethrown.
    auto trasa = std::make_unique<TWOTDistanceData>();
    trasa->Stacja1 = AFrom.Stacja;
    trasa->Stacja2 = ATo.Stacja;
    trasa->StacjaStyczna1 = AFrom.StacjaPosredna;
    trasa->StacjaStyczna2 = ATo.StacjaPosredna;
    trasa->StWezlowa1 = AFrom.StacjaWezlowa;
    trasa->StWezlowa2 = ATo.StacjaWezlowa;
    trasa->SetWspolnaLinia(ACommonLine);
    // An access through a junction measures from that junction station; a direct access measures
    // from the station itself.
    const TWOTStationData *wezel1 = AFrom.StacjaWezlowa ? AFrom.StacjaWezlowa->StacjaWezlowa() : AFrom.Stacja;
    const TWOTStationData *wezel2 = ATo.StacjaWezlowa ? ATo.StacjaWezlowa->StacjaWezlowa() : ATo.Stacja;
    int km = 0;
    try {
        ReadDistance(wezel1->Id(), wezel2->Id(), km);
    } catch (const EBrakOdleglosci &) {
        // A route whose length does not count it does not need it.
        if (trasa->OdlegloscWezlowUzyta())
            throw;
    }
    // km stays 0 when the distance was missing but this route does not use it.
    trasa->SetOdlegloscWezl1i2(km);
    ADistances.Add(trasa.release());
}

namespace {

int NumerWezla(const TWOTObliczeniaStacja &ADostep)
{
    // -1 marks a direct access, so two direct accesses compare as the same junction in
    // ComputeDistances.
    return ADostep.StacjaWezlowa ? ADostep.StacjaWezlowa->StacjaWezlowa()->Numer() : -1;
}

} // namespace

void TDMWOT::ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList &ADistances)
{
    ADistances.Clear();
    TWOTObliczeniaStacjeLista dostepy1;
    TWOTObliczeniaStacjeLista dostepy2;
    dostepy1.Wypelnij(m_stations.StationById(AStation1Id));
    dostepy2.Wypelnij(m_stations.StationById(AStation2Id));
    // Either way round, so that the distance from A to B is that from B to A.
    const bool wspolnaLinia = dostepy1.WspolnaLinia(dostepy2) || dostepy2.WspolnaLinia(dostepy1);
    // Only the first missing-distance error is kept; any other exception propagates at once.
    std::exception_ptr pierwszyBlad;
    for (int i = 0; i < dostepy1.Count(); ++i)
        for (int j = 0; j < dostepy2.Count(); ++j) {
            // On a common line, only pairs through the same junction number, or two direct
            // accesses, are tried. Junctions numbered 100 and 200 are therefore skipped.
            if (wspolnaLinia && NumerWezla(*dostepy1.Items(i)) != NumerWezla(*dostepy2.Items(j)))
                continue;
            try {
                AddRoute(*dostepy1.Items(i), *dostepy2.Items(j), wspolnaLinia, ADistances);
            } catch (const EBrakOdleglosci &) {
                if (!pierwszyBlad)
                    pierwszyBlad = std::current_exception();
            }
        }
    // A missing distance is raised only when it leaves no route at all; a partial set of routes is
    // returned without an error.
    if (ADistances.Count() == 0 && pierwszyBlad)
        std::rethrow_exception(pierwszyBlad);
}
