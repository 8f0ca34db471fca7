/*
 * Holds the contracts data: a session connection and transaction for the queries of carriers,
 * contracts, positions, conditions, tariffs, templates, units, currencies and factors, plus a
 * second connection with a read-only transaction that listens for the change event. Positions
 * follow the current contract, and conditions the current position, through parameter sources.
 * Edits run inside the session transaction with cached updates and update SQL per query, guarded
 * by BeforePost rules and update error handlers. On the event, new change-register rows go to the
 * registered modules, and, unless an edit blocks refreshing, rows changed by other sessions are
 * fetched again.
 */
#include "Contracts/udmUmowy.h"

#include "Contracts/ContractsTexts.h"
#include "ProgramSettings/uDMMain.h"
#include "Browse/uFSzablonEdycja.h"
#include "CoreGui/PmDialogs.h"
#include "Core/PmExcept.h"
#include "Core/PmFileUtils.h"
#include "Data/PmDaneKryteriow.h"
#include "Databases/DatabasesTexts.h"
#include "Databases/ProgramDatabases.h"
#include "Db/DataSource.h"
#include "Db/DbTexts.h"
#include "Db/ExprConstraints.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Connection.h"
#include "Firebird/EventAlerter.h"
#include "Firebird/FbError.h"
#include "Firebird/Query.h"
#include "Firebird/Transaction.h"
#include "Firebird/UpdateSql.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/DateTime.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/ScopeCleanup.h"
#include "Rtl/SysUtils.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/ErrorReport/PmErrorForm.h"
#include "engine/EngineTexts.h"
#include "engine/uParserTaryfowy.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <memory>

// The constructor sets this global and the destructor clears it only while it still points at that
// module.
TdmUmowy *dmUmowy = nullptr;

namespace {

struct UpdateSqlTexts
{
    const char *insert;
    const char *modify;
    const char *remove;
    const char *lock;
    const char *fetchRow;
};

// An edit starts from what the database holds once the row lock is granted
// (the lock's select, then the row's), so that no other copy's change is lost.
const UpdateSqlTexts PrzewoznicySql{
    "insert into t_przewoznicy (pwz_pwz_id, pwz_symbol, pwz_nazwa, pwz_data_od, pwz_data_do) "
    "values (:pwz_pwz_id, :pwz_symbol, :pwz_nazwa, :pwz_data_od, :pwz_data_do)",
    "update t_przewoznicy set pwz_symbol = :pwz_symbol, pwz_nazwa = :pwz_nazwa, pwz_data_od = :pwz_data_od, "
    "pwz_data_do = :pwz_data_do where pwz_pwz_id = :old_pwz_pwz_id",
    "delete from t_przewoznicy where pwz_pwz_id = :old_pwz_pwz_id",
    "select * from t_przewoznicy where pwz_pwz_id = :old_pwz_pwz_id for update with lock",
    "select * from v_przewoznicy where pwz_pwz_id = :old_pwz_pwz_id"};

const UpdateSqlTexts UmowySql{
    "insert into t_umowy (u_id, u_nazwa, u_pwz_pwz_id, u_obowiazuje_od, u_obowiazuje_do, u_aktywny) "
    "values (:u_id, :u_nazwa, :u_pwz_pwz_id, :u_obowiazuje_od, :u_obowiazuje_do, :u_aktywny)",
    "update t_umowy set u_nazwa = :u_nazwa, u_pwz_pwz_id = :u_pwz_pwz_id, u_obowiazuje_od = :u_obowiazuje_od, "
    "u_obowiazuje_do = :u_obowiazuje_do, u_aktywny = :u_aktywny where u_id = :old_u_id",
    "delete from t_umowy where u_id = :old_u_id",
    "select * from t_umowy where u_id = :old_u_id for update with lock",
    "select u.*, pwz.pwz_symbol from t_umowy u join v_przewoznicy pwz on pwz.pwz_pwz_id = u.u_pwz_pwz_id "
    "where u.u_id = :old_u_id"};

// A position's and a condition's edit lock their contract; their rows are
// read again once the lock is granted. A row is read again only under the
// current master, so that a row of another master never comes into the list.
const UpdateSqlTexts PozycjeSql{
    "insert into t_umowy_pozycje (up_id, up_u_id, up_symbol, up_stawka, up_stawka_jdn_symbol, "
    "up_stawka_wlt_symbol, up_znizka_taryfowa, up_aktywna, up_obowiazuje_od, up_obowiazuje_do) "
    "values (:up_id, :up_u_id, :up_symbol, :up_stawka, :up_stawka_jdn_symbol, :up_stawka_wlt_symbol, "
    ":up_znizka_taryfowa, :up_aktywna, :up_obowiazuje_od, :up_obowiazuje_do)",
    "update t_umowy_pozycje set up_symbol = :up_symbol, up_stawka = :up_stawka, "
    "up_stawka_jdn_symbol = :up_stawka_jdn_symbol, up_stawka_wlt_symbol = :up_stawka_wlt_symbol, "
    "up_znizka_taryfowa = :up_znizka_taryfowa, up_aktywna = :up_aktywna, up_obowiazuje_od = :up_obowiazuje_od, "
    "up_obowiazuje_do = :up_obowiazuje_do where up_id = :old_up_id",
    "delete from t_umowy_pozycje where up_id = :old_up_id",
    "SELECT U_ID as up_u_id FROM T_UMOWY WHERE U_ID = :OLD_UP_U_ID for update with lock",
    "select up.* from v_umowy_pozycje up where up.up_u_id = :u_id and up.up_id = :old_up_id"};

// Each condition with the name and type of its base factor and of its value factor. The joins are
// left outer joins, so a condition without a value factor still shows. The base factor's type,
// wrc_podst_typ, is what the record constraints test.
const char *const WarunkiSelect =
    "select upw.*, wp.wrc_nazwa as wrc_podst_nazwa, wp.wrc_typ as wrc_podst_typ, "
    "ww.wrc_nazwa as wrc_wart_nazwa, ww.wrc_typ as wrc_wart_typ from t_umowy_pozycje_warunki upw "
    "left outer join t_warunki_czynniki wp on wp.wrc_id = upw.upw_podst_wrc_id "
    "left outer join t_warunki_czynniki ww on ww.wrc_id = upw.upw_wartosc_wrc_id ";

// Re-reads one condition only under the position in the :up_id parameter, so a fetched row always
// belongs to the current position.
const QString WarunkiFetchRow =
    QLatin1String(WarunkiSelect) + QStringLiteral("where upw.upw_up_id = :up_id and upw.upw_id = :old_upw_id");

// fetchRow is null here: EdycjaZbioryUtworz sets it afterwards from WarunkiFetchRow, a QString
// built at start-up from WarunkiSelect.
const UpdateSqlTexts WarunkiSql{
    "insert into t_umowy_pozycje_warunki (upw_id, upw_up_id, upw_podst_wrc_id, upw_relacja, upw_wartosc, "
    "upw_wartosc_wrc_id, upw_aktywny) values (:upw_id, :upw_up_id, :upw_podst_wrc_id, :upw_relacja, "
    ":upw_wartosc, :upw_wartosc_wrc_id, :upw_aktywny)",
    "update t_umowy_pozycje_warunki set upw_podst_wrc_id = :upw_podst_wrc_id, upw_relacja = :upw_relacja, "
    "upw_wartosc = :upw_wartosc, upw_wartosc_wrc_id = :upw_wartosc_wrc_id, upw_aktywny = :upw_aktywny "
    "where upw_id = :old_upw_id",
    "delete from t_umowy_pozycje_warunki where upw_id = :old_upw_id",
    "select u.u_id from t_umowy u where u.u_id = (select up.up_u_id from t_umowy_pozycje up "
    "where up.up_id = :old_upw_up_id) for update with lock",
    nullptr};

// The templates' key sz_id gets no generator in EdycjaZbioryUtworz, so a new template's key is not
// filled in by the query.
const UpdateSqlTexts SzablonySql{
    "insert into t_szablony (sz_id, sz_nazwa, sz_aktywny, sz_dane) values (:sz_id, :sz_nazwa, :sz_aktywny, :sz_dane)",
    "update t_szablony set sz_nazwa = :sz_nazwa, sz_aktywny = :sz_aktywny, sz_dane = :sz_dane "
    "where sz_id = :old_sz_id",
    "delete from t_szablony where sz_id = :old_sz_id",
    "select * from t_szablony sz where sz.sz_id = :old_sz_id for update with lock",
    "select * from v_szablony where sz_id = :old_sz_id"};

// The update object is created with the query as its owner and installed as the query's update
// object; it is returned for callers that adjust it later.
Fb::UpdateSql *UpdateSqlUtworz(Fb::Query *AQuery, const UpdateSqlTexts &ATeksty)
{
    auto *update = new Fb::UpdateSql(AQuery);
    update->InsertSQL = QLatin1String(ATeksty.insert);
    update->ModifySQL = QLatin1String(ATeksty.modify);
    update->DeleteSQL = QLatin1String(ATeksty.remove);
    update->LockSQL = QLatin1String(ATeksty.lock);
    update->FetchRowSQL = QLatin1String(ATeksty.fetchRow);
    AQuery->SetUpdateObject(update);
    return update;
}

// Runs a step of the module's end; what it raises is dropped.
void KrokKonca(const std::function<void()> &AKrok)
{
    // Used by the destructor: each step catches everything, so one failed close does not skip the
    // steps after it.
    try {
        AKrok();
    } catch (...) {
    }
}

TDateTime Dzisiaj()
{
    return TDateTime::FromDate(QDate::currentDate());
}

Field *Pole(DataSet &ADataSet, const char *ANazwa)
{
    return ADataSet.FieldByName(QLatin1String(ANazwa));
}

bool DataPusta(const Field &APole)
{
    // A null field and a set but empty date both count as no date.
    return APole.IsNull() || APole.AsDateTime().IsEmpty();
}

// After edit: the open end shows as an empty date in the editor.
void OtwartyKoniecWyczysc(DataSet &ADataSet, const QString &APole)
{
    Field *pole = ADataSet.FieldByName(APole);
    // Only the date standing for the open end is cleared; a real end date stays.
    if (!pole->IsNull() && pole->AsDateTime() == OpenEndDate())
        pole->Clear();
}

// The fields take their criteria's captions, by which messages name them.
void PodpisyPolUstaw(DataSet &ADataSet, const TPmDaneKryteriow &AKryteria)
{
    // Fields without a matching criterion keep their own labels.
    for (Field *pole : ADataSet.Fields())
        if (const TPmDaneKryterium *kryterium = AKryteria.FindByFieldName(pole->FieldName()))
            pole->SetDisplayLabel(kryterium->TitleCaption());
}

// Before post: an empty end date is the open end.
void OtwartyKoniecUstaw(DataSet &ADataSet, const QString &APole)
{
    Field *pole = ADataSet.FieldByName(APole);
    if (DataPusta(*pole))
        pole->SetAsDateTime(OpenEndDate());
}

// The validity period: a start, and no end before it (as whole days when asked).
void OkresSprawdz(DataSet &ADataSet, const QString &AOd, const QString &ADo, const QString &ABrakOd, bool ACaleDni)
{
    // Callers run OtwartyKoniecUstaw first, so the end field holds at least the open-end date when
    // it is read below.
    const Field *od = ADataSet.FieldByName(AOd);
    if (DataPusta(*od))
        throw PmException(ABrakOd);
    TDateTime poczatek = od->AsDateTime();
    TDateTime koniec = ADataSet.FieldByName(ADo)->AsDateTime();
    // Example: a start at 10:00 and an end at 08:00 of the same day compare equal as whole days
    // and pass, while without ACaleDni the same pair is refused.
    if (ACaleDni) {
        poczatek = poczatek.DateOf();
        koniec = koniec.DateOf();
    }
    if (poczatek > koniec)
        throw PmException(ContractsTexts::SDataDoPrzedDataOd);
}

bool TekstPusty(const DataSet &ADataSet, const QString &APole)
{
    // Text made only of spaces, such as "  ", counts as empty.
    return ADataSet.FieldByName(APole)->AsString().trimmed().isEmpty();
}

// A value the table requires, left blank, is refused before the database
// sees it, by the field's caption: a view does not say which of its columns
// the table requires, and an empty text would be stored.
void WartoscWymaganaSprawdz(const DataSet &ADataSet, const QString &APole)
{
    if (TekstPusty(ADataSet, APole))
        throw PmException(DbTexts::SFieldRequired.arg(ADataSet.FieldByName(APole)->DisplayName()));
}

// Defaults: no display format, and the criterion is shown by default.
struct KryteriumOpis
{
    const char *pole;
    const char *nazwa;
    TPmTypPola typ;
    const char *format = "";
    bool ukryte = false;
};

void KryteriaDodaj(TPmDaneKryteriow *AKryteria, int AIdOd, std::initializer_list<KryteriumOpis> AOpisy)
{
    // Ids are numbered from AIdOd: 101 with the seven position criteria gives 101 to 107. AIdOd 0
    // assigns no ids at all.
    int id = AIdOd;
    for (const KryteriumOpis &opis : AOpisy) {
        TPmDaneKryterium *kryterium = AKryteria->ListaKryteriow()->Add(
            QLatin1String(opis.pole), QString::fromUtf8(opis.nazwa), opis.typ, QString());
        if (id > 0)
            kryterium->SetIdKryterium(id++);
        kryterium->SetDisplayFormat(QLatin1String(opis.format));
        kryterium->SetShowDefault(!opis.ukryte);
    }
}

Variant KluczWartosc(const Field &APole, const QString &ATekst)
{
    // Example: "42" becomes the integer 42 for an integer key, while a string key keeps the text.
    // Text that is not a number becomes 0 through QString::toInt.
    switch (APole.DataType()) {
    case ftSmallint:
    case ftInteger:
        return Variant(ATekst.toInt());
    case ftLargeint:
        return Variant(ATekst.toLongLong());
    default:
        return Variant(ATekst);
    }
}

// A discount the calculation's parser cannot read would be charged as no
// discount, told by nothing but the missing saving.
void ZnizkaSprawdz(const QString &AZnizka)
{
    // An empty or whitespace-only discount is accepted without parsing.
    if (AZnizka.trimmed().isEmpty())
        return;
    TParserTaryfowy parser;
    parser.SetParseString(AZnizka);
    parser.Parse();
    if (!parser.ParseError())
        return;
    // An arithmetic error, such as a division by zero, comes without a text.
    const QString powod = parser.ErrorMessage().isEmpty() ? EngineTexts::SParserBladWFormule : parser.ErrorMessage();
    throw PmException(ContractsTexts::SPozycjaZnizkaBledna.arg(powod));
}

} // namespace

TdmUmowy::TdmUmowy(QObject *owner) : TdmSzablonBaza(owner)
{
    setObjectName(QStringLiteral("dmUmowy"));
    dmUmowy = this;
    m_dbNazwaPlikuDomyslna = ContractsTexts::SPlikBazyUmowyDomyslny;
    // The datasets are created first, because the criteria and the field rules refer to them.
    ZbioryUtworz();
    KryteriaUtworz();
    RegulyPolPodlacz();

    // The settings module supplies server, file and password, and receives the carriers query;
    // without it, only the default file below applies.
    if (DMMain) {
        SetDBSerwer(DMMain->DBSerwer());
        SetDBNazwaPliku(DMMain->DBNazwaPlikuUmowy());
        SetDBHaslo(DMMain->DBHasloUmowy());
        DMMain->SetPrzewoznicy(adqPrzewoznicy());
    }
    // An empty file name falls back to the default contracts file in the contracts folder,
    // resolved through the file name macros.
    if (DBNazwaPliku().isEmpty())
        SetDBNazwaPliku(TPmFileNameMacroResolver::ResolveFileName(
            ContractsTexts::SFolderBazyUmowy + ContractsTexts::SPlikBazyUmowyDomyslny, QString()));
    PrepareDatabase();
    // Connection failures are shown inside ConnectWithDatabase and not rethrown, so the datasets
    // are opened only if the session really connected.
    ConnectWithDatabase();
    // Without a connection the module stays empty: the user has been told.
    if (adcSesja()->Connected())
        RunGuarded(this, [this] { ZbioryOtworz(); });
    // The operator table is held in memory, so it is filled even without a connection.
    OperatoryWypelnij();
}

TdmUmowy::~TdmUmowy()
{
    // The details follow their masters no more: the datasets go before the connection.
    m_adqWarunki->SetParamSource(nullptr);
    m_adqPozycje->SetParamSource(nullptr);
    // The database may have ended the connections already (the engine shut
    // down, an administrator): each step then has nothing left to undo, and
    // nothing may leave the destructor.
    KrokKonca([this] {
        // Every query the module owns is closed before the connections go.
        for (Fb::Query *zbior : findChildren<Fb::Query *>())
            zbior->Close();
    });
    KrokKonca([this] {
        // The event is unregistered, and the read-only transaction committed, only while the
        // alerter is active.
        if (!m_adeZmiany->Active())
            return;
        m_adeZmiany->Unregister();
        if (m_adtZmiany->Active())
            m_adtZmiany->Commit();
    });
    KrokKonca([this] { adcSesja()->Close(); });
    KrokKonca([this] { m_adcZmiany->Close(); });
    // The list is copied, so a module that unregisters itself inside ZmianyObslugaUstaw does not
    // change the list being walked; the walk goes from the last registered to the first.
    const QList<IDbZmianyModul *> moduly = m_zmianyModuly;
    for (qsizetype i = moduly.size() - 1; i >= 0; --i)
        moduly[i]->ZmianyObslugaUstaw(nullptr);
    // Another module may have taken over the global meanwhile, so it is cleared only if it still
    // points here.
    if (dmUmowy == this)
        dmUmowy = nullptr;
}

Fb::Query *TdmUmowy::ZapytanieUtworz(const QString &ANazwa, const QString &ASql)
{
    // Each query is owned by the module and runs on the session connection.
    auto *query = new Fb::Query(this);
    query->setObjectName(ANazwa);
    query->SetConnection(adcSesja());
    query->SetSQL(ASql);
    return query;
}

void TdmUmowy::ZbioryUtworz()
{
    // A locked row makes the lock select wait, for up to BlokadaCzasOczekiwania, before the lock
    // fails; BlokadaOdmow turns that failure into a message.
    Transakcja().Options().Wait = true;
    Transakcja().Options().LockTimeout = BlokadaCzasOczekiwania;
    // The events connection takes the session's parameters in ConnectWithDatabase. Its read-only
    // default transaction is started there as well.
    m_adcZmiany = new Fb::Connection(this);
    m_adcZmiany->setObjectName(QStringLiteral("adcZmiany"));
    m_adtZmiany = m_adcZmiany->DefaultTransaction();
    m_adtZmiany->Options().ReadOnly = true;
    m_adeZmiany = new Fb::EventAlerter(this);
    m_adeZmiany->setObjectName(QStringLiteral("adeZmiany"));
    m_adeZmiany->SetConnection(m_adcZmiany);
    m_adeZmiany->SetNames({ContractsTexts::SZdarzenieZmian});
    // The alert runs under RunGuarded, so an error while reading or refreshing changes is handled
    // there and does not leave the signal handler.
    connect(m_adeZmiany, &Fb::EventAlerter::Alert, this, [this](const QString &AName, int) {
        RunGuarded(this, [this, AName] { adeZmianyAlert(AName); });
    });

    m_adqPrzewoznicy = ZapytanieUtworz(QStringLiteral("adqPrzewoznicy"), QStringLiteral("select * from v_przewoznicy"));
    m_adqJednostki = ZapytanieUtworz(QStringLiteral("adqJednostki"),
                                     QStringLiteral("select * from t_jednostki jdn order by jdn.jdn_symbol"));
    m_adqWaluty = ZapytanieUtworz(QStringLiteral("adqWaluty"),
                                  QStringLiteral("select * from t_waluty wlt order by wlt.wlt_symbol"));
    m_adqCzynniki = ZapytanieUtworz(QStringLiteral("adqCzynniki"),
                                    QStringLiteral("select wrc.* from t_warunki_czynniki wrc order by wrc.wrc_nazwa"));
    m_adqTaryfy = ZapytanieUtworz(QStringLiteral("adqTaryfy"), QStringLiteral("select * from v_taryfy"));
    // The tariffs have no update SQL; the key field lets RekordOdswiez fetch a changed tariff by
    // its T_ID.
    m_adqTaryfy->SetKeyFields(QStringLiteral("T_ID"));
    m_adqUmowy = ZapytanieUtworz(QStringLiteral("adqUmowy"),
                                 QStringLiteral("select u.*, pwz.pwz_symbol from t_umowy u join v_przewoznicy pwz on "
                                                "pwz.pwz_pwz_id = u.u_pwz_pwz_id"));
    m_dsUmowy = new DataSource(this);
    m_dsUmowy->setObjectName(QStringLiteral("dsUmowy"));
    m_dsUmowy->SetDataSet(m_adqUmowy);
    m_adqPozycje = ZapytanieUtworz(QStringLiteral("adqPozycje"),
                                   QStringLiteral("select up.* from v_umowy_pozycje up where up.up_u_id = :u_id"));
    // The positions' :u_id parameter takes the current contract's u_id through dsUmowy; the
    // conditions' :up_id takes the current position's up_id through dsPozycje below.
    m_adqPozycje->SetParamSource(m_dsUmowy);
    m_dsPozycje = new DataSource(this);
    m_dsPozycje->setObjectName(QStringLiteral("dsPozycje"));
    m_dsPozycje->SetDataSet(m_adqPozycje);
    m_adqWarunki = ZapytanieUtworz(QStringLiteral("adqWarunki"),
                                   QLatin1String(WarunkiSelect)
                                       + QStringLiteral("where upw.upw_up_id = :up_id order by upw.upw_id"));
    m_adqWarunki->SetParamSource(m_dsPozycje);
    m_adqSzablony = ZapytanieUtworz(QStringLiteral("adqSzablony"), QStringLiteral("select * from v_szablony"));
    // Only register rows after the last one seen are read, in ascending order, so
    // m_zmianyOstatniId ends on the newest row.
    m_adqZmiany = ZapytanieUtworz(
        QStringLiteral("adqZmiany"),
        QStringLiteral("select rz.* from t_rejestr_zmian rz where rz.rz_id > :rz_id order by rz.rz_id"));
    // Gives the current last change id and this session's id, read once in ConnectWithDatabase.
    m_adspDaneZmian = ZapytanieUtworz(QStringLiteral("adspDaneZmian"),
                                      QStringLiteral("select O_ID, O_SESJA_ID from SP_ZMIANA_OSTATNIA"));
    EdycjaZbioryUtworz();

    m_vtOperatory = new MemTable(this);
    m_vtOperatory->setObjectName(QStringLiteral("vtOperatory"));
    m_vtOperatory->GetFieldDefs().Add(QStringLiteral("Symbol"), ftString, 15);
    m_vtOperatory->GetFieldDefs().Add(QStringLiteral("Opis"), ftString, 20);
}

void TdmUmowy::EdycjaZbioryUtworz()
{
    struct Edytowany
    {
        Fb::Query *query;
        const UpdateSqlTexts &sql;
        const char *klucz;
        const char *generator;
    };
    const Edytowany edytowane[] = {
        {m_adqPrzewoznicy, PrzewoznicySql, "PWZ_PWZ_ID", "G_PWZ_ID"},
        {m_adqUmowy, UmowySql, "U_ID", "G_U_ID"},
        {m_adqPozycje, PozycjeSql, "UP_ID", "G_UP_ID"},
        {m_adqWarunki, WarunkiSql, "UPW_ID", "G_UPW_ID"},
        {m_adqSzablony, SzablonySql, "SZ_ID", ""},
    };
    for (const Edytowany &e : edytowane) {
        UpdateSqlUtworz(e.query, e.sql);
        // With cached updates, changes are held in the query until ApplyUpdates runs in one of the
        // edit transactions.
        e.query->SetCachedUpdates(true);
        e.query->SetKeyFields(QLatin1String(e.klucz));
        // An empty generator name (templates) leaves the key without automatic numbering.
        if (*e.generator) {
            e.query->SetGeneratorName(QLatin1String(e.generator));
            e.query->SetAutoIncField(QLatin1String(e.klucz));
        }
    }
    // Replaces the null fetchRow of WarunkiSql with the re-read restricted to the current
    // position.
    m_adqWarunki->UpdateObject()->FetchRowSQL = WarunkiFetchRow;
}

void TdmUmowy::KryteriaUtworz()
{
    const auto utworz = [this](const char *ANazwa) {
        auto *kryteria = new TPmDaneKryteriow(this);
        kryteria->setObjectName(QLatin1String(ANazwa));
        return kryteria;
    };
    m_dkUmowy = utworz("dkUmowy");
    // Window ids 1 to 3 and the id ranges 1–100, 101–200 and 201–300 keep the criterion ids of the
    // three contract grids apart; KryteriaDodaj numbers each list from the start of its range.
    m_dkUmowy->SetIdOkna(1);
    m_dkUmowy->SetZakresIdOd(1);
    m_dkUmowy->SetZakresIdDo(100);
    KryteriaDodaj(m_dkUmowy, 1,
                  {{"U_NAZWA", "Numer", tpString},
                   {"PWZ_SYMBOL", "Przewoźnik", tpString},
                   {"u_obowiazuje_od", "Obowiązuje od", tpDate, "yyyy-mm-dd"},
                   {"u_obowiazuje_do", "Obowiązuje do", tpDate}});
    m_dkUmowyPozycje = utworz("dkUmowyPozycje");
    m_dkUmowyPozycje->SetIdOkna(2);
    m_dkUmowyPozycje->SetZakresIdOd(101);
    m_dkUmowyPozycje->SetZakresIdDo(200);
    KryteriaDodaj(m_dkUmowyPozycje, 101,
                  {{"UP_SYMBOL", "Pozycja", tpString},
                   {"UP_STAWKA", "Stawka", tpFloat},
                   {"UP_STAWKA_JDN_SYMBOL", "Jednostka", tpString},
                   {"up_znizka_taryfowa", "Zniżka", tpString},
                   {"UP_AKTYWNA", "Aktywna", tpBoolean, "", true},
                   {"UP_OBOWIAZUJE_OD", "Obowiązuje od", tpDate, "yyyy-mm-dd"},
                   {"up_obowiazuje_do", "Obowiązuje do", tpDate}});
    m_dkUmowyWarunki = utworz("dkUmowyWarunki");
    m_dkUmowyWarunki->SetIdOkna(3);
    m_dkUmowyWarunki->SetZakresIdOd(201);
    m_dkUmowyWarunki->SetZakresIdDo(300);
    KryteriaDodaj(m_dkUmowyWarunki, 201,
                  {{"WRC_PODST_NAZWA", "Czynnik 1", tpString},
                   {"UPW_RELACJA", "Operator", tpString},
                   {"UPW_WARTOSC", "Czynnik 2", tpString},
                   {"UPW_AKTYWNY", "Aktywny", tpBoolean}});
    m_dkPrzewoznicy = utworz("dkPrzewoznicy");
    m_dkPrzewoznicy->SetNazwaTabeli(QStringLiteral("v_przewoznicy"));
    // Carriers, tariffs and templates pass 0, so their criteria get no ids.
    KryteriaDodaj(m_dkPrzewoznicy, 0,
                  {{"pwz_pwz_id", "Id", tpInteger, ",0", true},
                   {"PWZ_SYMBOL", "Symbol", tpString},
                   {"PWZ_NAZWA", "Nazwa", tpString},
                   {"PWZ_DATA_OD", "Obowiazuje od", tpDate, "dd-mm-yyyy"},
                   {"PWZ_DATA_DO", "Obowiązuje do", tpDate}});
    m_dkTaryfy = utworz("dkTaryfy");
    KryteriaDodaj(m_dkTaryfy, 0,
                  {{"t_id", "Id", tpInteger, "", true},
                   {"t_nazwa", "Nazwa", tpString},
                   {"t_definiowana", "Definiowana", tpBoolean, "", true},
                   {"t_obowiazuje_od", "Obowiązuje od", tpDate, "dd-mm-yyyy"},
                   {"t_obowiazuje_do", "Obowiązuje do", tpDate, "dd-mm-yyyy"}});
    m_dkSzablony = utworz("dkSzablony");
    KryteriaDodaj(m_dkSzablony, 0, {{"sz_nazwa", "Nazwa", tpString}, {"sz_aktywny", "Aktywny", tpBoolean, "", true}});

    const auto tekst = [this](void (TdmUmowy::*AHandler)(Field &, QString &, bool)) {
        // Adapts a member handler of the module to the criterion's OnGetText callback.
        return [this, AHandler](Field &ASender, QString &AText, bool ADisplay) { (this->*AHandler)(ASender, AText, ADisplay); };
    };
    // An end date in the format of its criterion.
    const auto obowiazujeDo = [](TPmDaneKryteriow *AKryteria, const QString &APole) {
        TPmDaneKryterium *kryterium = AKryteria->FindByFieldName(APole);
        // The format is captured when this runs. u_obowiazuje_do has none, so the empty format
        // makes PoleObowiazujeDoGetText fall back to the short date format, while t_obowiazuje_do
        // shows as dd-mm-yyyy.
        kryterium->OnGetText = [format = kryterium->DisplayFormat()](Field &ASender, QString &AText, bool ADisplayText) {
            PoleObowiazujeDoGetText(ASender, AText, ADisplayText, format);
        };
    };
    obowiazujeDo(m_dkUmowy, QStringLiteral("u_obowiazuje_do"));
    m_dkUmowyPozycje->FindByFieldName(QStringLiteral("UP_STAWKA"))->OnGetText =
        tekst(&TdmUmowy::dkUmowyPozycjeStawkaGetText);
    m_dkUmowyPozycje->FindByFieldName(QStringLiteral("UP_AKTYWNA"))->OnGetText = tekst(&TdmUmowy::PoleTakNieGetText);
    obowiazujeDo(m_dkUmowyPozycje, QStringLiteral("up_obowiazuje_do"));
    m_dkUmowyWarunki->FindByFieldName(QStringLiteral("UPW_AKTYWNY"))->OnGetText = tekst(&TdmUmowy::PoleTakNieGetText);
    obowiazujeDo(m_dkPrzewoznicy, QStringLiteral("PWZ_DATA_DO"));
    m_dkSzablony->FindByFieldName(QStringLiteral("sz_aktywny"))->OnGetText = tekst(&TdmUmowy::PoleTakNieGetText);
    obowiazujeDo(m_dkTaryfy, QStringLiteral("t_obowiazuje_do"));
}

void TdmUmowy::RegulyPolPodlacz()
{
    // The three datasets with open-ended periods. The map built here lets OknoEdycjiZapisz clear
    // the open end again after a refused save.
    const std::pair<Fb::Query *, const char *> konceOkresow[] = {
        {m_adqUmowy, "u_obowiazuje_do"}, {m_adqPozycje, "up_obowiazuje_do"}, {m_adqPrzewoznicy, "PWZ_DATA_DO"}};
    for (const auto &[zbior, pole] : konceOkresow) {
        const QString koniec = QLatin1String(pole);
        m_polaOtwartegoKonca.insert(zbior, koniec);
        // On entering edit, a stored open-end date shows as an empty date.
        zbior->AfterEdit = [koniec](DataSet &d) { OtwartyKoniecWyczysc(d, koniec); };
    }

    m_adqUmowy->OnNewRecord = [this](DataSet &d) { UmowyNowyRekord(d); };
    m_adqUmowy->BeforePost = [this](DataSet &d) { UmowyPrzedZapisem(d); };
    m_adqUmowy->AfterOpen = [this](DataSet &d) { PoPrzygotowaniuPol(d, m_dkUmowy); };
    m_adqUmowy->OnUpdateError = [this](Fb::Query &q, const Fb::EFbError &e, Fb::UpdateRequest r, Fb::UpdateAction &a) {
        UmowyBladZapisu(q, e, r, a);
    };

    m_adqPozycje->OnNewRecord = [this](DataSet &d) { PozycjeNowyRekord(d); };
    m_adqPozycje->BeforePost = [this](DataSet &d) { PozycjePrzedZapisem(d); };
    m_adqPozycje->AfterOpen = [this](DataSet &d) { PoPrzygotowaniuPol(d, m_dkUmowyPozycje); };
    m_adqPozycje->OnUpdateError = [this](Fb::Query &q, const Fb::EFbError &e, Fb::UpdateRequest r,
                                         Fb::UpdateAction &a) { PozycjeBladZapisu(q, e, r, a); };

    m_adqWarunki->OnNewRecord = [this](DataSet &d) { WarunkiNowyRekord(d); };
    m_adqWarunki->AfterOpen = [this](DataSet &d) {
        PodpisyPolUstaw(d, *m_dkUmowyWarunki);
        // The factor is chosen by the name shown for it: a missing one is
        // named by that name's caption.
        Pole(d, "UPW_PODST_WRC_ID")->SetDisplayLabel(Pole(d, "WRC_PODST_NAZWA")->DisplayLabel());
    };
    m_adqWarunki->OnUpdateError = [this](Fb::Query &q, const Fb::EFbError &e, Fb::UpdateRequest r,
                                         Fb::UpdateAction &a) { WarunkiBladZapisu(q, e, r, a); };
    // A condition whose base factor has type 'integer' needs an integer value ("12" passes, "12.5"
    // is refused), and type 'float' needs a real number. Other types accept any text.
    Expr::RecordConstraints &warunki = Expr::RecordConstraints::Of(*m_adqWarunki);
    warunki.Add(QStringLiteral("wrc_podst_typ <> 'integer' or ValidInt(upw_wartosc)"),
                ContractsTexts::SWarunekLiczbaCalkowita);
    warunki.Add(QStringLiteral("wrc_podst_typ <> 'float' or ValidFloat(upw_wartosc)"),
                ContractsTexts::SWarunekLiczbaRzeczywista);

    m_adqPrzewoznicy->OnNewRecord = [this](DataSet &d) { PrzewoznicyNowyRekord(d); };
    m_adqPrzewoznicy->AfterOpen = [this](DataSet &d) { PodpisyPolUstaw(d, *m_dkPrzewoznicy); };
    // The cursor leaves a deleted carrier before its delete is applied.
    m_adqPrzewoznicy->BeforeDelete = [this](DataSet &d) { m_przewoznikUsuwany = Pole(d, "pwz_symbol")->AsString(); };
    m_adqPrzewoznicy->BeforePost = [this](DataSet &d) { PrzewoznicyPrzedZapisem(d); };
    m_adqPrzewoznicy->OnUpdateError = [this](Fb::Query &q, const Fb::EFbError &e, Fb::UpdateRequest r,
                                             Fb::UpdateAction &a) { PrzewoznicyBladZapisu(q, e, r, a); };

    // Read only: the fields take the criteria's texts (an open end shown as
    // "odwołania") in every grid that shows them.
    m_adqTaryfy->AfterOpen = [this](DataSet &d) { m_dkTaryfy->SetDataSetFieldsProperties(&d, false, false); };
    m_adqSzablony->OnUpdateError = [this](Fb::Query &q, const Fb::EFbError &e, Fb::UpdateRequest r,
                                          Fb::UpdateAction &a) { SzablonyBladZapisu(q, e, r, a); };
    m_adqSzablony->BeforePost = [](DataSet &d) { WartoscWymaganaSprawdz(d, QStringLiteral("sz_nazwa")); };
    m_adqSzablony->AfterOpen = [this](DataSet &d) {
        PoPrzygotowaniuPol(d, m_dkSzablony);
        // sz_nazwa and sz_aktywny lose the pfInWhere flag, so they are not used to locate the row.
        for (const char *pole : {"sz_nazwa", "sz_aktywny"}) {
            Field *f = d.FieldByName(QLatin1String(pole));
            f->SetProviderFlags(f->ProviderFlags() & ~TProviderFlags(pfInWhere));
        }
    };
}

void TdmUmowy::PoPrzygotowaniuPol(DataSet &ADataSet, TPmDaneKryteriow *AKryteria)
{
    // Required flags are cleared so that an empty field reaches the BeforePost checks and their
    // own messages, e.g. WartoscWymaganaSprawdz for sz_nazwa.
    for (Field *pole : ADataSet.Fields())
        pole->SetRequired(false);
    AKryteria->SetDataSetFieldsProperties(&ADataSet, false, false);
}

void TdmUmowy::OperatoryWypelnij()
{
    static const char *const operatory[][2] = {
        {"=", "równe"},   {"<>", "różne"},     {">", "większe"},
        {">=", "większe lub równe"}, {"<", "mniejsze"},   {"=<", "mniejsze lub równe"},
        {"zaczyna się od", "zaczyna się od"}, {"zawiera", "zawiera"},
    };
    // Builds the table from the field definitions added in ZbioryUtworz, appends one row per pair
    // and leaves the cursor on the first row.
    m_vtOperatory->CreateDataSet();
    for (const auto &[symbol, opis] : operatory) {
        m_vtOperatory->Append();
        m_vtOperatory->FieldByName(QStringLiteral("Symbol"))->SetAsString(QString::fromUtf8(symbol));
        m_vtOperatory->FieldByName(QStringLiteral("Opis"))->SetAsString(QString::fromUtf8(opis));
        m_vtOperatory->Post();
    }
    m_vtOperatory->First();
}

// A damaged database keeps what can still be read of it: each dataset opens
// on its own, and the user is told once which file is damaged and what to do;
// the engine's words for the damage are the details.
void TdmUmowy::ZbioryOtworz()
{
    // The carriers query is closed first, so it is opened anew together with the rest.
    m_adqPrzewoznicy->Close();
    QString uszkodzenie;
    for (Fb::Query *zbior : {m_adqPrzewoznicy, m_adqWaluty, m_adqJednostki, m_adqCzynniki, m_adqTaryfy, m_adqSzablony}) {
        try {
            zbior->Open();
        } catch (const Fb::EFbError &blad) {
            // Only damage is tolerated. Any other error stops the remaining opens and propagates,
            // to RunGuarded when called from the constructor.
            if (blad.Kind() != Fb::ErrorKind::DatabaseDamaged)
                throw;
            // Only the first damage text is kept, so one message covers every damaged dataset.
            if (uszkodzenie.isEmpty())
                uszkodzenie = blad.EngineText();
        }
    }
    if (!uszkodzenie.isEmpty())
        MessageDlg(DatabasesTexts::SBazaUszkodzona.arg(QDir::toNativeSeparators(DBNazwaPliku())), mtError,
                   QMessageBox::Ok, QApplication::activeWindow(), uszkodzenie);
}

// ---------------------------------------------------------------- connection

bool TdmUmowy::BazaUtworzJesliBrak()
{
    // With a server named, nothing is created and false is returned; only a local file is ensured,
    // with schema and sample data.
    if (!DBSerwer().trimmed().isEmpty())
        return false;
    return EnsureProgramDatabase(ProgramDatabase::Contracts, DBNazwaPliku(), DatabaseContent::SchemaAndSample);
}

void TdmUmowy::ConnectWithDatabase()
{
    try {
        BazaUtworzJesliBrak();
        TdmSzablonBaza::ConnectWithDatabase();
        // The events connection reuses the session's parameters, so it reaches the same database
        // with the same credentials.
        m_adcZmiany->SetParams(adcSesja()->Params());
        m_adcZmiany->Open();
        m_adtZmiany->StartTransaction();
        m_adeZmiany->Register();
        m_adspDaneZmian->Open();
        // The last change id makes ZmianyOdczytaj start after it. The session id lets it tell this
        // session's own changes apart.
        m_zmianyOstatniId = m_adspDaneZmian->FieldByName(QStringLiteral("O_ID"))->AsInteger();
        m_zmianySesjaId = m_adspDaneZmian->FieldByName(QStringLiteral("O_SESJA_ID"))->Value().ToInt64();
        m_adspDaneZmian->Close();
    } catch (const std::exception &blad) {
        // Both connections are closed, so the constructor then skips opening the datasets; the
        // error is shown and not rethrown.
        adcSesja()->Close();
        m_adcZmiany->Close();
        PolaczenieBladPokaz(blad);
    }
}

void TdmUmowy::PolaczenieBladPokaz(const std::exception &ABlad)
{
    // A cause found outside the settings is added to the message; otherwise the generic connection
    // message is shown.
    const QString przyczyna = PrzyczynaPozaUstawieniami(ABlad);
    QMessageBox okno(QApplication::activeWindow());
    PrepareMessageBox(okno, przyczyna.isEmpty() ? ContractsTexts::SBladPolaczenia
                                                : ContractsTexts::SBladPolaczeniaPrzyczyna.arg(przyczyna),
                      mtError, QMessageBox::Ok);
    QPushButton *raport = okno.addButton(ContractsTexts::SPrzyciskRaport, QMessageBox::HelpRole);
    okno.exec();
    // The report button shows the full exception through the settings module's exception control,
    // and only when that module exists.
    if (okno.clickedButton() == raport && DMMain)
        DMMain->ExceptionControl()->ShowException(ABlad);
}

void TdmUmowy::UmowyOdczytaj()
{
    // The details are prepared before anything opens. The master opens first, so that each detail
    // opens with its parameter taken from the current master row.
    m_adqPozycje->Prepare();
    m_adqWarunki->Prepare();
    m_adqUmowy->Open();
    m_adqPozycje->Open();
    m_adqWarunki->Open();
}

// ---------------------------------------------------------------- field rules

void TdmUmowy::UmowyNowyRekord(DataSet &ADataSet)
{
    // A new contract starts today and is active.
    ADataSet.FieldByName(QStringLiteral("u_obowiazuje_od"))->SetAsDateTime(Dzisiaj());
    ADataSet.FieldByName(QStringLiteral("u_aktywny"))->SetAsInteger(1);
    // Without a settings module the carrier is 0, which UmowyPrzedZapisem refuses until a carrier
    // is chosen.
    ADataSet.FieldByName(QStringLiteral("u_pwz_pwz_id"))->SetAsInteger(DMMain ? DMMain->PrzewoznikDomyslnyId() : 0);
}

void TdmUmowy::UmowyPrzedZapisem(DataSet &ADataSet)
{
    // The open end is filled in before the period check, so an empty end passes as open-ended. The
    // checks then run in order, and the first failing one raises.
    OtwartyKoniecUstaw(ADataSet, QStringLiteral("u_obowiazuje_do"));
    OkresSprawdz(ADataSet, QStringLiteral("u_obowiazuje_od"), QStringLiteral("u_obowiazuje_do"),
                 ContractsTexts::SUmowaBrakDatyOd, false);
    if (TekstPusty(ADataSet, QStringLiteral("u_nazwa")))
        throw PmException(ContractsTexts::SUmowaBrakNazwy);
    if (ADataSet.FieldByName(QStringLiteral("u_pwz_pwz_id"))->AsInteger() == 0)
        throw PmException(ContractsTexts::SUmowaBrakPrzewoznika);
}

void TdmUmowy::PozycjeNowyRekord(DataSet &ADataSet)
{
    ADataSet.FieldByName(QStringLiteral("up_obowiazuje_od"))->SetAsDateTime(Dzisiaj());
    ADataSet.FieldByName(QStringLiteral("up_aktywna"))->SetAsInteger(1);
    // The contract id comes from the positions query's :u_id parameter, i.e. the contract whose
    // positions are listed.
    ADataSet.FieldByName(QStringLiteral("up_u_id"))->SetValue(m_adqPozycje->Params().ParamByName(QStringLiteral("u_id")).Value);
    if (DMMain) {
        ADataSet.FieldByName(QStringLiteral("up_stawka_jdn_symbol"))->SetAsString(DMMain->JednostkaDomyslna());
        ADataSet.FieldByName(QStringLiteral("up_stawka_wlt_symbol"))->SetAsString(DMMain->WalutaDomyslna());
    }
}

void TdmUmowy::PozycjePrzedZapisem(DataSet &ADataSet)
{
    OtwartyKoniecUstaw(ADataSet, QStringLiteral("up_obowiazuje_do"));
    OkresSprawdz(ADataSet, QStringLiteral("up_obowiazuje_od"), QStringLiteral("up_obowiazuje_do"),
                 ContractsTexts::SPozycjaBrakDatyOd, true);
    if (TekstPusty(ADataSet, QStringLiteral("up_symbol")))
        throw PmException(ContractsTexts::SPozycjaBrakSymbolu);
    // With a non-null discount, only its formula is checked and the rate, currency and unit checks
    // are skipped. A discount of empty text passes this way too.
    if (const Field *znizka = ADataSet.FieldByName(QStringLiteral("up_znizka_taryfowa")); !znizka->IsNull()) {
        ZnizkaSprawdz(znizka->AsString());
        return;
    }
    // The rate must be above zero: 0 or a negative rate is refused.
    if (!(ADataSet.FieldByName(QStringLiteral("up_stawka"))->AsCurrency() > Currency()))
        throw PmException(ContractsTexts::SPozycjaBrakStawki);
    if (TekstPusty(ADataSet, QStringLiteral("up_stawka_wlt_symbol")))
        throw PmException(ContractsTexts::SPozycjaBrakWaluty);
    if (TekstPusty(ADataSet, QStringLiteral("up_stawka_jdn_symbol")))
        throw PmException(ContractsTexts::SPozycjaBrakJednostki);
}

void TdmUmowy::WarunkiNowyRekord(DataSet &ADataSet)
{
    // A new condition belongs to the current position; its operator defaults to "=" and it starts
    // active.
    ADataSet.FieldByName(QStringLiteral("upw_up_id"))->SetValue(m_adqPozycje->FieldValues(QStringLiteral("up_id")));
    ADataSet.FieldByName(QStringLiteral("upw_relacja"))->SetAsString(QStringLiteral("="));
    ADataSet.FieldByName(QStringLiteral("upw_aktywny"))->SetAsInteger(1);
}

void TdmUmowy::PrzewoznicyNowyRekord(DataSet &ADataSet)
{
    ADataSet.FieldByName(QStringLiteral("PWZ_DATA_OD"))->SetAsDateTime(Dzisiaj());
}

void TdmUmowy::PrzewoznicyPrzedZapisem(DataSet &ADataSet)
{
    OtwartyKoniecUstaw(ADataSet, QStringLiteral("PWZ_DATA_DO"));
    WartoscWymaganaSprawdz(ADataSet, QStringLiteral("PWZ_SYMBOL"));
}

void TdmUmowy::PoleObowiazujeDoGetText(Field &ASender, QString &AText, bool ADisplayText, const QString &AFormat)
{
    // A null field and an empty date are both treated as the open end. The display text then shows
    // the open-end word, while the edit text stays empty, so the editor shows a blank date.
    const TDateTime data = ASender.IsNull() ? TDateTime() : ASender.AsDateTime();
    if (data != OpenEndDate() && !data.IsEmpty())
        AText = FormatDateTime(AFormat.isEmpty() ? FormatSettings::ShortDateFormat : AFormat, data);
    else
        AText = ADisplayText ? ContractsTexts::SOdwolania : QString();
}

void TdmUmowy::PoleTakNieGetText(Field &ASender, QString &AText, bool)
{
    if (ASender.IsNull())
        AText.clear();
    else
        AText = BoolToStr(ASender.AsInteger() > 0);
}

void TdmUmowy::dkUmowyPozycjeStawkaGetText(Field &ASender, QString &AText, bool ADisplayText)
{
    // Example: a rate of 1234.5 with currency EUR shows as 1234.50 with grouped thousands, a space
    // and EUR. The edit text is the plain value.
    if (ADisplayText)
        AText = FormatCurr(QStringLiteral(",0.00"), ASender.AsCurrency()) + QLatin1Char(' ')
                + ASender.GetDataSet()->FieldByName(QStringLiteral("up_stawka_wlt_symbol"))->DisplayText();
    else
        AText = ASender.AsString();
}

// ---------------------------------------------------------------- update errors

namespace {

// A lock another copy holds is refused with a message instead of an edit
// without the lock: the user would lose the other copy's change or his own.
void BlokadaOdmow(const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie)
{
    // Only a lock request that finds the row locked is refused here; other errors fall through to
    // the calling handler.
    if (AZadanie == Fb::UpdateRequest::Lock && ABlad.AccessCode() == Fb::AccessCodes::RecordLocked)
        throw PmException(ContractsTexts::SRekordZablokowany);
}

void KomunikatPokaz(const QString &ATekst)
{
    MessageDlg(ATekst, mtError, QMessageBox::Ok, QApplication::activeWindow());
}

void BladZglos(const Fb::EFbError &ABlad)
{
    if (DMMain)
        DMMain->ExceptionControl()->RunOnException(ABlad);
}

bool ZapisLubZmiana(Fb::UpdateRequest AZadanie)
{
    return AZadanie == Fb::UpdateRequest::Insert || AZadanie == Fb::UpdateRequest::Modify;
}

} // namespace

void TdmUmowy::UmowyBladZapisu(Fb::Query &AQuery, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                               Fb::UpdateAction &AAkcja)
{
    BlokadaOdmow(ABlad, AZadanie);
    // Every request is marked Fail. Delete and lock errors then return with that action, while
    // insert and modify go on to the checks below.
    AAkcja = Fb::UpdateAction::Fail;
    if (!ZapisLubZmiana(AZadanie))
        return;
    // A duplicate contract name on insert or modify shows a message naming the contract, then
    // EAbort, which Edycja catches to roll back without a further message.
    if (ABlad.HasStatusCode(Fb::StatusCodes::UniqueIndex)) {
        KomunikatPokaz(ContractsTexts::SUmowaIstnieje.arg(AQuery.FieldByName(QStringLiteral("U_NAZWA"))->DisplayText()));
        throw EAbort(QString());
    }
    // Other insert or modify errors are reported through the exception control before EAbort.
    BladZglos(ABlad);
    throw EAbort(QString());
}

void TdmUmowy::PozycjeBladZapisu(Fb::Query &, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                                 Fb::UpdateAction &AAkcja)
{
    BlokadaOdmow(ABlad, AZadanie);
    AAkcja = Fb::UpdateAction::Fail;
    if (!ZapisLubZmiana(AZadanie))
        return;
    BladZglos(ABlad);
    throw EAbort(QString());
}

// A condition's lock is its contract's: the other copy edits that contract.
void TdmUmowy::WarunkiBladZapisu(Fb::Query &, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                                 Fb::UpdateAction &AAkcja)
{
    BlokadaOdmow(ABlad, AZadanie);
    // Any error that is not a refused lock just fails with the action set.
    AAkcja = Fb::UpdateAction::Fail;
}

void TdmUmowy::SzablonyBladZapisu(Fb::Query &AQuery, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                                  Fb::UpdateAction &AAkcja)
{
    BlokadaOdmow(ABlad, AZadanie);
    AAkcja = Fb::UpdateAction::Fail;
    // Only the unique index UX_SZABLONY_NAZWA is turned into ESzablonNazwaIstnieje naming the
    // template. Every other error only fails with the action set.
    if (ZapisLubZmiana(AZadanie) && ABlad.HasStatusCode(Fb::StatusCodes::UniqueIndex)
        && ABlad.Message().contains(QStringLiteral("UX_SZABLONY_NAZWA")))
        throw ESzablonNazwaIstnieje(
            ContractsTexts::SSzablonIstnieje.arg(Pole(AQuery, "sz_nazwa")->AsString()));
}

void TdmUmowy::PrzewoznicyBladZapisu(Fb::Query &, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                                     Fb::UpdateAction &AAkcja)
{
    BlokadaOdmow(ABlad, AZadanie);
    AAkcja = Fb::UpdateAction::Fail;
    // Only deletes are handled; insert and modify errors return with Fail set.
    if (AZadanie != Fb::UpdateRequest::Delete)
        return;
    // FK_U_PRZEWOZNICY means contracts still use the carrier. The message names the symbol
    // remembered in BeforeDelete, because the cursor has already left the deleted row.
    if (ABlad.HasStatusCode(Fb::StatusCodes::ForeignKey) && ABlad.Message().contains(QStringLiteral("FK_U_PRZEWOZNICY"))) {
        KomunikatPokaz(ContractsTexts::SPrzewoznikPowiazany.arg(m_przewoznikUsuwany));
        throw EAbort(QString());
    }
    BladZglos(ABlad);
    throw EAbort(QString());
}

// ---------------------------------------------------------------- edit transactions

Fb::Transaction &TdmUmowy::Transakcja() const
{
    // The session's default transaction; every edit, delete and row lock of the module runs in it.
    return *adcSesja()->DefaultTransaction();
}

// A refused save leaves the window as the user left it: the record in edit
// again (a change the database refused waits in the cache) and an open end
// empty again where the post had put in the date that stands for it. The
// window's controls show what the user typed while the save runs, also behind
// a message about it, not the date the post put in.
void TdmUmowy::OknoEdycjiZapisz(DataSet &ADataSet)
{
    // UpdateRecord moves the controls' values into the fields before Post reads them.
    ADataSet.UpdateRecord();
    const ControlsDisabledScope widokWstrzymany(ADataSet);
    try {
        ADataSet.Post();
        ADataSet.ApplyUpdates();
    } catch (...) {
        // A failure in BeforePost leaves the record in edit or insert, while a failure in
        // ApplyUpdates leaves it browsing, so only the latter is put back into edit.
        if (ADataSet.State() == dsBrowse)
            ADataSet.Edit();
        if (const QString koniec = m_polaOtwartegoKonca.value(&ADataSet); !koniec.isEmpty())
            OtwartyKoniecWyczysc(ADataSet, koniec);
        throw;
    }
    // The cache is cleared only after both the post and the apply succeed.
    ADataSet.CommitUpdates();
}

void TdmUmowy::ZmianyOdrzuc(Fb::Query *ADataSet)
{
    // Cancel drops an unposted record, CancelUpdates drops the cached changes, and the rollback
    // releases the row locks taken for the edit.
    if (ADataSet->State() == dsEdit || ADataSet->State() == dsInsert)
        ADataSet->Cancel();
    ADataSet->CancelUpdates();
    if (Transakcja().Active())
        Transakcja().Rollback();
}

void TdmUmowy::ZmianyZatwierdzIOdswiez(Fb::Query *ADataSet)
{
    // The changes are applied and committed first; only then is the cache cleared. RefreshRecord
    // re-reads the row through the update object's fetch SQL.
    ADataSet->ApplyUpdates();
    Transakcja().Commit();
    ADataSet->CommitUpdates();
    ADataSet->RefreshRecord();
}

void TdmUmowy::Edycja(Fb::Query *ADataSet, TKlasaOknaEdycji AKlasaOknaEdycji, const QString &ATytul,
                      const std::function<void()> &ARekordPrzygotuj)
{
    // Refreshing stays blocked while the window is open. The cleanup unblocks it on any exit and
    // processes the changes that waited.
    OdswiezanieBlokuj();
    const auto odblokuj = ScopeCleanup([this] { OdswiezanieOdblokuj(); });
    // The window is created from its class with the module as owner; the unique_ptr deletes it
    // when Edycja ends.
    std::unique_ptr<QObject> obiekt(CreateInstance(AKlasaOknaEdycji, this));
    auto *okno = qobject_cast<TfSzablonEdycja *>(obiekt.get());
    // A class that is not an edit window raises before any transaction starts.
    if (!okno)
        throw PmException(QStringLiteral("%1 nie jest oknem edycji.").arg(QLatin1String(AKlasaOknaEdycji->className())));
    // m_oknoEdycja points at the window only while it exists; the scope guard resets it on every
    // exit.
    m_oknoEdycja = okno;
    const auto zapomnij = qScopeGuard([this] { m_oknoEdycja = nullptr; });
    okno->setWindowTitle(ATytul);
    okno->dsDane()->SetDataSet(ADataSet);
    okno->OnDaneZapisz = [this](TfSzablonEdycja &, DataSet *ADane) { OknoEdycjiZapisz(*ADane); };
    try {
        // The transaction starts before the record is prepared, so the lock select that Edit runs
        // belongs to it.
        Transakcja().StartTransaction();
        ARekordPrzygotuj();
        if (okno->exec() == QDialog::Accepted)
            ZmianyZatwierdzIOdswiez(ADataSet);
        else
            ZmianyOdrzuc(ADataSet);
    } catch (const EAbort &) {
        ZmianyOdrzuc(ADataSet);
    } catch (...) {
        ZmianyOdrzuc(ADataSet);
        throw;
    }
}

void TdmUmowy::EdycjaDodaj(Fb::Query *ADataSet, TKlasaOknaEdycji AKlasaOknaEdycji, bool AWstaw)
{
    Edycja(ADataSet, AKlasaOknaEdycji, ContractsTexts::SEdycjaDodaj, [ADataSet, AWstaw] {
        // Insert puts the new record at the cursor; Append puts it at the end.
        if (AWstaw)
            ADataSet->Insert();
        else
            ADataSet->Append();
    });
}

void TdmUmowy::EdycjaZmien(Fb::Query *ADataSet, TKlasaOknaEdycji AKlasaOknaEdycji)
{
    Edycja(ADataSet, AKlasaOknaEdycji, ContractsTexts::SEdycjaZmien, [ADataSet] { ADataSet->Edit(); });
}

void TdmUmowy::EdycjaUsun(Fb::Query *ADataSet)
{
    OdswiezanieBlokuj();
    const auto odblokuj = ScopeCleanup([this] { OdswiezanieOdblokuj(); });
    try {
        // The transaction starts only if none is running; one may still be active, e.g. after
        // CommitRetaining.
        if (!Transakcja().Active())
            Transakcja().StartTransaction();
        ADataSet->Delete();
        ADataSet->ApplyUpdates();
        ADataSet->CommitUpdates();
        // CommitRetaining commits the delete but keeps the transaction active.
        Transakcja().CommitRetaining();
    } catch (const EAbort &) {
        ZmianyOdrzuc(ADataSet);
    } catch (...) {
        ZmianyOdrzuc(ADataSet);
        throw;
    }
}

void TdmUmowy::EdycjaZapiszZmiany(Fb::Query *ADataSet)
{
    try {
        // The row lock of a record put into edit before runs in this
        // transaction and commits it with the applied change.
        if (!Transakcja().Active())
            Transakcja().StartTransaction();
        ADataSet->ApplyUpdates();
        // The commit runs only while the transaction is still active.
        if (Transakcja().Active())
            Transakcja().Commit();
        ADataSet->CommitUpdates();
    } catch (const EAbort &) {
        ZmianyOdrzuc(ADataSet);
    } catch (...) {
        ZmianyOdrzuc(ADataSet);
        throw;
    }
}

// ---------------------------------------------------------------- change register

void TdmUmowy::OdswiezanieBlokuj()
{
    DbOdswiezanie().Disable();
}

void TdmUmowy::OdswiezanieOdblokuj()
{
    DbOdswiezanie().Enable();
    // Enabled is checked after Enable, so pending changes are refreshed only when refreshing is
    // actually enabled after this call. ZmianyDane copies the list under its mutex.
    if (DbOdswiezanie().Enabled() && !ZmianyDane().isEmpty())
        ZmianyOdswiez();
}

TDbZmianyDane TdmUmowy::ZmianyDane() const
{
    QMutexLocker blokada(&m_zmianyDaneSemafor);
    return m_zmianyDane;
}

void TdmUmowy::ModulRejestruj(IDbZmianyModul *AModul)
{
    QMutexLocker blokada(&m_zmianyModulySemafor);
    // A module already registered is not added twice.
    if (!m_zmianyModuly.contains(AModul))
        m_zmianyModuly.append(AModul);
}

void TdmUmowy::ModulWyrejestruj(IDbZmianyModul *AModul)
{
    QMutexLocker blokada(&m_zmianyModulySemafor);
    m_zmianyModuly.removeOne(AModul);
}

void TdmUmowy::adeZmianyAlert(const QString &AEventName)
{
    // The name is compared without case; any other event is ignored.
    if (AEventName.compare(ContractsTexts::SZdarzenieZmian, Qt::CaseInsensitive) != 0)
        return;
    ZmianyOdczytaj();
    ZmianyPowiadom();
}

void TdmUmowy::ZmianyOdczytaj()
{
    // Reading holds the data mutex, and the register query is closed by the cleanup even when an
    // error occurs.
    QMutexLocker blokada(&m_zmianyDaneSemafor);
    m_adqZmiany->Params().ParamByName(QStringLiteral("rz_id")).Value = Variant(m_zmianyOstatniId);
    m_adqZmiany->Open();
    const auto zamknij = ScopeCleanup([this] { m_adqZmiany->Close(); });
    const auto pole = [this](const char *ANazwa) { return m_adqZmiany->FieldByName(QLatin1String(ANazwa)); };
    const Field *sesja = pole("rz_sesja");
    const Field *id = pole("rz_id");
    const Field *nazwa = pole("rz_nazwa");
    const Field *rekordId = pole("rz_rekord_id");
    for (m_adqZmiany->First(); !m_adqZmiany->Eof(); m_adqZmiany->Next()) {
        // Own-session changes are stored with "1" and others with "0"; ZmianyOdswiez drops the own
        // ones.
        const bool wlasna = sesja->Value().ToInt64() == m_zmianySesjaId;
        m_zmianyDane.Dodaj(id->AsString(), nazwa->AsString(), wlasna ? QStringLiteral("1") : QStringLiteral("0"),
                           rekordId->AsString());
        // Example: after the last id 6, rows 7, 8 and 9 are added, and the next read starts after
        // 9.
        m_zmianyOstatniId = id->AsInteger();
    }
}

void TdmUmowy::ZmianyPowiadom()
{
    // The data mutex is held first, then the modules mutex. The listener list is copied before the
    // walk.
    QMutexLocker blokada(&m_zmianyDaneSemafor);
    {
        QMutexLocker moduly(&m_zmianyModulySemafor);
        const QList<IDbZmianyModul *> sluchacze = m_zmianyModuly;
        for (IDbZmianyModul *modul : sluchacze)
            modul->ZmianyPrzetworz(m_zmianyDane);
    }
    // While an edit blocks refreshing, the changes wait for OdswiezanieOdblokuj.
    if (DbOdswiezanie().Enabled())
        ZmianyOdswiez();
}

Fb::Query *TdmUmowy::ZbiorTabeli(const QString &ANazwa) const
{
    const std::pair<const char *, Fb::Query *> zbiory[] = {
        {"T_UMOWY", m_adqUmowy},           {"T_UMOWY_POZYCJE", m_adqPozycje}, {"T_UMOWY_POZYCJE_WARUNKI", m_adqWarunki},
        {"T_PRZEWOZNICY", m_adqPrzewoznicy}, {"T_TARYFY", m_adqTaryfy},       {"T_SZABLONY", m_adqSzablony},
    };
    // The table name is matched without case; an unknown table gives null, and its change stays
    // pending.
    for (const auto &[tabela, zbior] : zbiory)
        if (ANazwa.compare(QLatin1String(tabela), Qt::CaseInsensitive) == 0)
            return zbior;
    return nullptr;
}

void TdmUmowy::ZmianyOdswiez()
{
    // A listener's dialog may let the event in again: the outer walk finishes the work.
    if (m_zmianyOdswiezanie)
        return;
    m_zmianyOdswiezanie = true;
    const auto koniec = qScopeGuard([this] { m_zmianyOdswiezanie = false; });
    QMutexLocker blokada(&m_zmianyDaneSemafor);
    // The walk goes backwards, so removeAt does not shift the entries not yet visited.
    for (qsizetype i = m_zmianyDane.size() - 1; i >= 0; --i) {
        int id = 0;
        bool wlasna = false;
        QString rekordId;
        QString nazwa;
        m_zmianyDane.Odczytaj(int(i), id, wlasna, rekordId, nazwa);
        if (wlasna) {
            m_zmianyDane.removeAt(i);
            continue;
        }
        Fb::Query *zbior = ZbiorTabeli(nazwa);
        // A change stays pending while its dataset is closed, being edited or unknown, and is
        // tried again at the next refresh.
        if (zbior && RekordOdswiez(zbior, rekordId))
            m_zmianyDane.removeAt(i);
    }
}

bool TdmUmowy::RekordOdswiez(Fb::Query *ADataSet, const QString &ARekordId)
{
    // A closed dataset, or one in edit or insert, is not touched, and false keeps the change
    // pending.
    if (!ADataSet->Active() || ADataSet->State() != dsBrowse)
        return false;
    ADataSet->DisableControls();
    const auto wlacz = ScopeCleanup([ADataSet] { ADataSet->EnableControls(); });
    // KeyFields is read as one field name. Example: a T_UMOWY change for record "42" fetches U_ID
    // 42 into adqUmowy as an integer key.
    const QString kluczPole = ADataSet->KeyFields();
    ADataSet->FetchRecordByKey({KluczWartosc(*ADataSet->FieldByName(kluczPole), ARekordId)});
    return true;
}
