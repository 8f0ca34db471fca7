/*
 * Google Test cases for the contracts data module TdmUmowy, run through the UmowyTest fixture.
 * Each test starts the module with Uruchom, either on the default sample database or on a path it
 * prepares. It then drives the module's datasets and its EdycjaDodaj, EdycjaZmien and EdycjaUsun
 * calls, with TestoweOknoEdycji::Wypelnij filling the record inside the editor. Finally it checks
 * the messages m_okna recorded (Teksty, Szczegoly, Raporty) and what the database holds through
 * Wartosc queries. A test that starts the module more than once calls ZakonczModuly between
 * starts, and usually replaces m_okna, so that each start's messages are read on their own.
 */
#include "TestoweOknoEdycji.h"
#include "UmowyTestSupport.h"

#include "ProgramSettings/uDMMain.h"

#include "DatabasesTestSupport.h"
#include "RunAgain.h"

#include "Contracts/ContractsTexts.h"
#include "Databases/DatabasesTexts.h"
#include "Firebird/FbTexts.h"
#include "Templates/uDaneSzablony.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Connection.h"
#include "Firebird/EventAlerter.h"
#include "Firebird/Query.h"
#include "Firebird/Statement.h"
#include "Rtl/DateTime.h"
#include "Core/PmExcept.h"
#include "Ui/Application/PmApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Today's date as a TDateTime built from a QDate alone, so it carries no time of day; the
// default-date checks compare against it exactly.
TDateTime Dzisiaj()
{
    return TDateTime::FromDate(QDate::currentDate());
}

// Runs the action and returns the message of the Exception it throws, or an empty string if it
// returns normally, so a check against an expected text fails when nothing was refused; exceptions
// of other types pass through.
QString Komunikat(const std::function<void()> &dzialanie)
{
    try {
        dzialanie();
    } catch (const Exception &blad) {
        return blad.Message();
    }
    return QString();
}

} // namespace

// After a plain start the reference datasets are open, the contracts themselves are not, the
// change alerter runs with a session id, and the default carrier is id 1.
TEST_F(UmowyTest, OpensTheReferenceDataAndListsTheOperators)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    // Each pointer is cast to DataSet* because a braced list of different pointer types cannot
    // deduce one element type for the range loop.
    for (DataSet *zbior : {static_cast<DataSet *>(umowy.adqPrzewoznicy()), static_cast<DataSet *>(umowy.adqJednostki()),
                           static_cast<DataSet *>(umowy.adqWaluty()), static_cast<DataSet *>(umowy.adqCzynniki()),
                           static_cast<DataSet *>(umowy.adqTaryfy()), static_cast<DataSet *>(umowy.adqSzablony())})
        EXPECT_TRUE(zbior->Active()) << qPrintable(zbior->objectName());
    // The contracts query is opened only by UmowyOdczytaj, which the other tests call before they
    // touch contracts.
    EXPECT_FALSE(umowy.adqUmowy()->Active());
    EXPECT_TRUE(umowy.adeZmiany()->Active());
    EXPECT_GT(umowy.ZmianySesjaId(), 0);
    EXPECT_EQ(DMMain->PrzewoznikDomyslnyId(), 1);

    QStringList operatory;
    MemTable *vt = umowy.vtOperatory();
    // Walks vtOperatory in its stored order, joining Symbol and Opis with '/', so the comparison
    // below checks the order of the operators as well as their set.
    for (vt->First(); !vt->Eof(); vt->Next())
        operatory << Pole(vt, "Symbol")->AsString() + u'/' + Pole(vt, "Opis")->AsString();
    EXPECT_EQ(operatory, (QStringList{QStringLiteral("=/równe"), QStringLiteral("<>/różne"),
                                      QStringLiteral(">/większe"), QStringLiteral(">=/większe lub równe"),
                                      QStringLiteral("</mniejsze"), QStringLiteral("=</mniejsze lub równe"),
                                      QStringLiteral("zaczyna się od/zaczyna się od"),
                                      QStringLiteral("zawiera/zawiera")}));
    // An empty Teksty means the start showed no message at all.
    EXPECT_TRUE(m_okna->Teksty().isEmpty());
}

TEST_F(UmowyTest, NewRecordsTakeTheirDefaults)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    umowy.UmowyOdczytaj();
    // Contract 1 and position 2 are made current so that the detail defaults below take them as
    // parents: up_u_id 1 and upw_up_id 2.
    ASSERT_TRUE(umowy.adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(umowy.adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(2)));

    umowy.adqUmowy()->Append();
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_obowiazuje_od")->AsDateTime(), Dzisiaj());
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_aktywny")->AsInteger(), 1);
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_pwz_pwz_id")->AsInteger(), 1);
    // A new contract gets its key on Append, before any Post, and it lies above 4.
    EXPECT_GT(Pole(umowy.adqUmowy(), "u_id")->AsInteger(), 4);
    umowy.adqUmowy()->Cancel();
    // After the cancelled append, both parents are located again so the position and condition
    // appends below still hang under contract 1 and position 2.
    ASSERT_TRUE(umowy.adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(umowy.adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(2)));

    umowy.adqPozycje()->Append();
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_obowiazuje_od")->AsDateTime(), Dzisiaj());
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_aktywna")->AsInteger(), 1);
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_u_id")->AsInteger(), 1);
    // A new position defaults to the "tona i km" unit and to the PLN currency.
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_stawka_jdn_symbol")->AsString(), QStringLiteral("tona i km"));
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_stawka_wlt_symbol")->AsString(), QStringLiteral("PLN"));
    umowy.adqPozycje()->Cancel();
    ASSERT_TRUE(umowy.adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(2)));

    // A new condition takes the current position as its parent, "=" as its relation and the active
    // flag set to 1.
    umowy.adqWarunki()->Append();
    EXPECT_EQ(Pole(umowy.adqWarunki(), "upw_up_id")->AsInteger(), 2);
    EXPECT_EQ(Pole(umowy.adqWarunki(), "upw_relacja")->AsString(), QStringLiteral("="));
    EXPECT_EQ(Pole(umowy.adqWarunki(), "upw_aktywny")->AsInteger(), 1);
    umowy.adqWarunki()->Cancel();

    // Carriers also default their start date to today.
    umowy.adqPrzewoznicy()->Append();
    EXPECT_EQ(Pole(umowy.adqPrzewoznicy(), "PWZ_DATA_OD")->AsDateTime(), Dzisiaj());
    umowy.adqPrzewoznicy()->Cancel();
}

// Each rule refuses the record with its message and nothing is logged for
// the database.
TEST_F(UmowyTest, FieldRulesRefuseWithTheirMessages)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    umowy.UmowyOdczytaj();
    ASSERT_TRUE(umowy.adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(umowy.adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    // Fillers that make a contract, position or condition record valid, so that each case below
    // breaks exactly one rule on top of a valid record.
    const auto umowa = [](DataSet &d) {
        Pole(&d, "u_nazwa")->SetAsString(QStringLiteral("N/1"));
        Pole(&d, "u_obowiazuje_od")->SetAsDateTime(DbTest::Day(2024, 1, 1));
    };
    const auto pozycja = [](DataSet &d) {
        Pole(&d, "up_symbol")->SetAsString(QStringLiteral("P1"));
        Pole(&d, "up_stawka")->SetAsCurrency(Currency::FromDouble(10));
    };
    const auto warunek = [](DataSet &d) {
        Pole(&d, "upw_podst_wrc_id")->SetAsInteger(1);
        Pole(&d, "upw_wartosc")->SetAsString(QStringLiteral("12"));
    };
    // A case holds the dataset, the filler that makes the record valid, the change that breaks one
    // rule, and the message that rule must give.
    struct Przypadek
    {
        Fb::Query *zbior;
        std::function<void(DataSet &)> poprawny;
        std::function<void(DataSet &)> zmiana;
        QString komunikat;
    };
    // The position end-date case sets yesterday at noon (today's value minus 1, plus 0.5), which
    // lies before the position's default start of today.
    const QList<Przypadek> przypadki = {
        {umowy.adqUmowy(), umowa, [](DataSet &d) { Pole(&d, "u_obowiazuje_od")->Clear(); },
         ContractsTexts::SUmowaBrakDatyOd},
        {umowy.adqUmowy(), umowa,
         [](DataSet &d) { Pole(&d, "u_obowiazuje_do")->SetAsDateTime(DbTest::Day(2023, 12, 31)); },
         ContractsTexts::SDataDoPrzedDataOd},
        {umowy.adqUmowy(), umowa, [](DataSet &d) { Pole(&d, "u_nazwa")->SetAsString(QStringLiteral("  ")); },
         ContractsTexts::SUmowaBrakNazwy},
        {umowy.adqUmowy(), umowa, [](DataSet &d) { Pole(&d, "u_pwz_pwz_id")->SetAsInteger(0); },
         ContractsTexts::SUmowaBrakPrzewoznika},
        {umowy.adqPozycje(), pozycja, [](DataSet &d) { Pole(&d, "up_obowiazuje_od")->Clear(); },
         ContractsTexts::SPozycjaBrakDatyOd},
        {umowy.adqPozycje(), pozycja,
         [](DataSet &d) { Pole(&d, "up_obowiazuje_do")->SetAsDateTime(TDateTime(Dzisiaj().Value - 1 + 0.5)); },
         ContractsTexts::SDataDoPrzedDataOd},
        {umowy.adqPozycje(), pozycja, [](DataSet &d) { Pole(&d, "up_symbol")->Clear(); },
         ContractsTexts::SPozycjaBrakSymbolu},
        {umowy.adqPozycje(), pozycja, [](DataSet &d) { Pole(&d, "up_stawka")->SetAsCurrency(Currency()); },
         ContractsTexts::SPozycjaBrakStawki},
        {umowy.adqPozycje(), pozycja, [](DataSet &d) { Pole(&d, "up_stawka_wlt_symbol")->Clear(); },
         ContractsTexts::SPozycjaBrakWaluty},
        {umowy.adqPozycje(), pozycja, [](DataSet &d) { Pole(&d, "up_stawka_jdn_symbol")->SetAsString(QString()); },
         ContractsTexts::SPozycjaBrakJednostki},
        {umowy.adqWarunki(), warunek,
         [](DataSet &d) {
             // The condition's type field is set directly, so the value is checked as an integer:
             // "12,5" is refused, while the valid filler's "12" passes.
             Pole(&d, "wrc_podst_typ")->SetAsString(QStringLiteral("integer"));
             Pole(&d, "upw_wartosc")->SetAsString(QStringLiteral("12,5"));
         },
         ContractsTexts::SWarunekLiczbaCalkowita},
        {umowy.adqWarunki(), warunek,
         [](DataSet &d) {
             // As a float the value must parse as a number, so "dużo" is refused.
             Pole(&d, "wrc_podst_typ")->SetAsString(QStringLiteral("float"));
             Pole(&d, "upw_wartosc")->SetAsString(QStringLiteral("dużo"));
         },
         ContractsTexts::SWarunekLiczbaRzeczywista},
    };
    // Every case appends, fills valid fields, breaks one rule and posts. The Post must throw the
    // case's message and leave the record in dsInsert. The case then cancels, and no update may
    // remain pending.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(qPrintable(p.komunikat));
        p.zbior->Append();
        p.poprawny(*p.zbior);
        p.zmiana(*p.zbior);
        EXPECT_EQ(Komunikat([&p] { p.zbior->Post(); }), p.komunikat);
        EXPECT_EQ(p.zbior->State(), dsInsert);
        p.zbior->Cancel();
        EXPECT_FALSE(p.zbior->UpdatesPending());
    }
    // The sample's five contracts are still the only rows, so no refused record reached the table.
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_umowy")).ToInt(), 5);
}

// A discount position needs no rate, currency or unit; a contract without
// an end date is stored with the open end and shows "odwołania".
TEST_F(UmowyTest, OpenEndAndDiscountPositionsAreStored)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    umowy.UmowyOdczytaj();
    // Wypelnij is the hook the test editor runs on the record; no end date is given, so the
    // contract gets the open end.
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) {
        Pole(&d, "u_nazwa")->SetAsString(QStringLiteral("N/2024/1"));
        Pole(&d, "u_pwz_pwz_id")->SetAsInteger(2);
    };
    umowy.EdycjaDodaj(umowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject, false);
    EXPECT_EQ(TestoweOknoEdycji::OstatniTytul, QStringLiteral("Dodaj"));
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_nazwa")->AsString(), QStringLiteral("N/2024/1"));
    // After posting, the carrier's symbol has been joined in from carrier id 2.
    EXPECT_EQ(Pole(umowy.adqUmowy(), "pwz_symbol")->AsString(), QStringLiteral("LHS"));
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_obowiazuje_do")->DisplayText(), QStringLiteral("odwołania"));
    const int id = Pole(umowy.adqUmowy(), "u_id")->AsInteger();
    // The database stores OpenEndDate() for the open end, while the field displays "odwołania".
    EXPECT_EQ(Wartosc(QStringLiteral("select u_obowiazuje_do from t_umowy where u_id = %1").arg(id)).ToDateTime(),
              OpenEndDate());

    // A discount position clears both unit and currency and gives no rate, yet it is stored.
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) {
        Pole(&d, "up_symbol")->SetAsString(QStringLiteral("Zniżka"));
        Pole(&d, "up_znizka_taryfowa")->SetAsString(QStringLiteral("-5%"));
        Pole(&d, "up_stawka_jdn_symbol")->Clear();
        Pole(&d, "up_stawka_wlt_symbol")->Clear();
    };
    umowy.EdycjaDodaj(umowy.adqPozycje(), &TestoweOknoEdycji::staticMetaObject, false);
    EXPECT_EQ(Wartosc(QStringLiteral("select up_znizka_taryfowa from t_umowy_pozycje where up_u_id = %1").arg(id))
                  .ToString(),
              QStringLiteral("-5%"));

    // In the editor the open end is an empty date.
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) { EXPECT_TRUE(Pole(&d, "u_obowiazuje_do")->IsNull()); };
    // Opening the same contract for a change shows the "Zmień" title, and the editor sees a null
    // end date.
    umowy.EdycjaZmien(umowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject);
    EXPECT_EQ(TestoweOknoEdycji::OstatniTytul, QStringLiteral("Zmień"));
    // On failure the collected messages are printed one per line.
    EXPECT_TRUE(m_okna->Teksty().isEmpty()) << qPrintable(m_okna->Teksty().join(u'\n'));
}

TEST_F(UmowyTest, ADuplicateContractNumberIsRefusedWithItsMessage)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    umowy.UmowyOdczytaj();
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) {
        Pole(&d, "u_nazwa")->SetAsString(QStringLiteral("C/2019/001"));
        Pole(&d, "u_pwz_pwz_id")->SetAsInteger(2);
    };
    // The number C/2019/001 already exists in the sample, so the add is refused with a message
    // rather than an exception.
    umowy.EdycjaDodaj(umowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject, false);
    EXPECT_EQ(m_okna->Teksty(), QStringList{QStringLiteral("Umowa o numerze: C/2019/001 jest już wpisana do bazy danych.")});
    // The refused record is dropped from the dataset as well: it still has the sample's five rows
    // and no pending update.
    EXPECT_EQ(umowy.adqUmowy()->RecordCount(), 5);
    EXPECT_FALSE(umowy.adqUmowy()->UpdatesPending());
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_umowy")).ToInt(), 5);
}

// A template renamed to the name of another, whatever the letter case, is
// refused with its message and stays as it was.
TEST_F(UmowyTest, ATemplateRenamedToAnotherTemplatesNameIsRefused)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    // A second template named "Drugi" is added first, so there are two names to collide.
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) {
        Pole(&d, "sz_id")->SetAsString(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        Pole(&d, "sz_nazwa")->SetAsString(QStringLiteral("Drugi"));
        Pole(&d, "sz_aktywny")->SetAsInteger(1);
    };
    umowy.EdycjaDodaj(umowy.adqSzablony(), &TestoweOknoEdycji::staticMetaObject, false);
    ASSERT_EQ(Wartosc(QStringLiteral("select count(*) from t_szablony")).ToInt(), 2);
    // Reads the name of the template that is not "Drugi", i.e. the sample's own template.
    const QString nazwa = Wartosc(QStringLiteral("select sz_nazwa from t_szablony where sz_nazwa <> 'Drugi'")).ToString();

    ASSERT_TRUE(umowy.adqSzablony()->Locate(QStringLiteral("sz_nazwa"), Variant(QStringLiteral("Drugi"))));
    // Renames "Drugi" to the other name in upper case, so the refusal also proves the name
    // comparison ignores letter case.
    TestoweOknoEdycji::Wypelnij = [nazwa](DataSet &d) { Pole(&d, "sz_nazwa")->SetAsString(nazwa.toUpper()); };
    // Renaming a template throws ESzablonNazwaIstnieje out of EdycjaZmien instead of showing a
    // message, so reaching the line after the call fails the test.
    try {
        umowy.EdycjaZmien(umowy.adqSzablony(), &TestoweOknoEdycji::staticMetaObject);
        FAIL() << "renamed";
    } catch (const ESzablonNazwaIstnieje &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Szablon o nazwie: %1 już istnieje.").arg(nazwa.toUpper()));
    }
    // "Drugi" is still stored under its old name and nothing is left pending.
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_szablony where sz_nazwa = 'Drugi'")).ToInt(), 1);
    EXPECT_FALSE(umowy.adqSzablony()->UpdatesPending());
}

TEST_F(UmowyTest, ACarrierWithContractsIsNotDeleted)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    // Carrier 1 has contracts, so its deletion is refused with a message that names it.
    ASSERT_TRUE(umowy.adqPrzewoznicy()->Locate(QStringLiteral("PWZ_PWZ_ID"), Variant(1)));
    umowy.EdycjaUsun(umowy.adqPrzewoznicy());
    EXPECT_EQ(m_okna->Teksty(),
              QStringList{QStringLiteral("Przewoźnik: CARGO jest już powiązany z umową. Nie można usunąć przewoźnika.")});
    // The refused carrier stays current in the dataset, and the table keeps its five rows.
    EXPECT_TRUE(umowy.adqPrzewoznicy()->Locate(QStringLiteral("PWZ_PWZ_ID"), Variant(1)));
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_przewoznicy")).ToInt(), 5);

    // A carrier without contracts goes.
    ASSERT_TRUE(umowy.adqPrzewoznicy()->Locate(QStringLiteral("PWZ_PWZ_ID"), Variant(5)));
    // Carrier 5 has no contracts and is deleted, leaving four.
    umowy.EdycjaUsun(umowy.adqPrzewoznicy());
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_przewoznicy")).ToInt(), 4);
}

TEST_F(UmowyTest, ADamagedDatabaseGivesTheConnectionMessageAndTheModuleStaysEmpty)
{
    // A file of 20000 'x' bytes under the database's name is no database the engine can open.
    const QString uszkodzona = TempPath(QStringLiteral("Frq.fdb"));
    QFile plik(uszkodzona);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(QByteArray(20000, 'x'));
    plik.close();
    // The start then reports only the general connection message, leaves the session unconnected
    // and the reference data closed, and no default carrier is set (id 0).
    Uruchom(uszkodzona);
    EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczenia});
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
    EXPECT_FALSE(Umowy().adqPrzewoznicy()->Active());
    EXPECT_EQ(DMMain->PrzewoznikDomyslnyId(), 0);
}

// A database that lost a record (a template's data here): the message names
// the file and what to do, and everything else the module reads is there.
TEST_F(UmowyTest, ADamagedDatabaseIsNamedAndWhatItStillHoldsIsRead)
{
    // A fresh copy of the sample gets a template whose data the engine can no longer find.
    const QString sciezka = DbTest::CopyOfSample(ProgramDatabase::Contracts);
    ASSERT_TRUE(DbTest::AddLostTemplate(sciezka));
    Uruchom(sciezka);
    // The message names the database file with native separators, and the engine's own "BLOB not
    // found" is only the detail.
    EXPECT_EQ(m_okna->Teksty(), QStringList(DatabasesTexts::SBazaUszkodzona.arg(QDir::toNativeSeparators(sciezka))));
    EXPECT_EQ(m_okna->Szczegoly(), QStringList(QStringLiteral("BLOB not found")));
    // Every reference dataset but the templates opens despite the damage.
    for (DataSet *zbior : {static_cast<DataSet *>(Umowy().adqPrzewoznicy()), static_cast<DataSet *>(Umowy().adqJednostki()),
                           static_cast<DataSet *>(Umowy().adqWaluty()), static_cast<DataSet *>(Umowy().adqCzynniki()),
                           static_cast<DataSet *>(Umowy().adqTaryfy())})
        EXPECT_TRUE(zbior->Active()) << qPrintable(zbior->objectName());
    EXPECT_FALSE(Umowy().adqSzablony()->Active());
    // Contracts are still read after the failed template read.
    Umowy().UmowyOdczytaj();
    EXPECT_GT(Umowy().adqUmowy()->RecordCount(), 0);
}

// A record the engine cannot unpack stops its work with the database: its
// consistency check, then "can't continue" for whatever follows. Opening the
// contracts, the user reads what happened and what to do in Polish, the
// engine's words only as the detail.
TEST_F(UmowyTest, AnEngineThatStopsOnADamagedRecordIsSaidInPolish)
{
    // A fresh copy of the sample gets a contract the engine cannot unpack; the start shows nothing
    // because contracts are not read until UmowyOdczytaj.
    const QString sciezka = DbTest::CopyOfSample(ProgramDatabase::Contracts);
    ASSERT_TRUE(DbTest::AddUnreadableContract(sciezka));
    Uruchom(sciezka);
    ASSERT_TRUE(m_okna->Teksty().isEmpty());
    // The first read hits the damaged record and gives the consistency-check text; the second read
    // finds the engine already stopped and gives "can't continue after bugcheck".
    for (const QString &silnik : {QStringLiteral("decompression overran buffer"),
                                 QStringLiteral("can't continue after bugcheck")}) {
        // The read runs under RunGuarded, and the check is made on the last recorded report
        // containing SEngineStopped with the engine's words.
        RunGuarded(nullptr, [this] { Umowy().UmowyOdczytaj(); });
        ASSERT_FALSE(m_okna->Raporty().isEmpty());
        const QString raport = m_okna->Raporty().last();
        EXPECT_TRUE(raport.contains(FbTexts::SEngineStopped.arg(QStringLiteral("internal Firebird consistency check (")
                                                               + silnik)))
            << raport.toStdString();
    }
}

// A disk without room at start: the message names the cause and the folder,
// not the connection's settings.
TEST_F(UmowyTest, AFullDiskAtStartNamesTheCauseAndTheFolder)
{
    // NaWlasnymSystemiePlikow prepares a folder on a file system of its own and runs the shell
    // command there with the folder as $0; here dd fills it. An empty result means it could not be
    // prepared, and the test returns without checks.
    const QString pelny = NaWlasnymSystemiePlikow(TempPath(QStringLiteral("pelny")),
                                                  QStringLiteral("dd if=/dev/zero of=\"$0/wypelnienie\" bs=4k 2>/dev/null"));
    if (pelny.isEmpty())
        return;
    // The database would go into folders not yet made on the full file system, and the message
    // names that folder, not the file.
    const QString folderBazy = pelny + QStringLiteral("/Pelmor/FrachtomatTT");
    Uruchom(folderBazy + QStringLiteral("/Frq.fdb"));
    EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczeniaPrzyczyna.arg(
                                    DatabasesTexts::SBrakMiejsca.arg(QDir::toNativeSeparators(folderBazy)))});
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
}

// A database file, or a folder for a new one, that the user may not write
// (here a read-only file system, which binds root too) is named as such.
TEST_F(UmowyTest, ADatabaseTheUserMayNotWriteIsNamed)
{
    // The sample is copied in, and the file system is then remounted read-only.
    const QString folder = NaWlasnymSystemiePlikow(TempPath(QStringLiteral("tylko-do-odczytu")),
                                                   QStringLiteral("cp '%1' \"$0/Frq.fdb\" && mount -o remount,ro \"$0\"")
                                                       .arg(DbTest::SamplePath(ProgramDatabase::Contracts)));
    if (folder.isEmpty())
        return;
    const QString istniejacy = folder + QStringLiteral("/Frq.fdb");
    const QString nowy = folder + QStringLiteral("/Pelmor/Frq.fdb");
    // The existing file is named as unwritable. A new file in a missing subfolder names both the
    // file and the existing folder it would be made in (folder, not folder/Pelmor).
    for (const auto &[plik, przyczyna] :
         {std::pair{istniejacy, DatabasesTexts::SPlikBezPrawaZapisu.arg(QDir::toNativeSeparators(istniejacy))},
          std::pair{nowy, DatabasesTexts::SFolderBezPrawaZapisu.arg(QDir::toNativeSeparators(nowy),
                                                                    QDir::toNativeSeparators(folder))}}) {
        Uruchom(plik);
        EXPECT_EQ(m_okna->Teksty().value(0), ContractsTexts::SBladPolaczeniaPrzyczyna.arg(przyczyna));
        EXPECT_FALSE(Umowy().adcSesja()->Connected());
        // Ending the modules and making a fresh OknaModalne lets the second start be checked with
        // its own messages only.
        ZakonczModuly();
        m_okna = std::make_unique<OknaModalne>();
    }
}

// A database file the user may not read, or write, or neither: the message
// names the rights the user lacks. Root may read and write any file, so a
// test run by root runs again as another user.
TEST_F(UmowyTest, ADatabaseTheUserMayNotOpenNamesTheRightsTheUserLacks)
{
    // When this returns true the test has already been run again as another user, and this run
    // checks nothing itself.
    if (RunAgainAsAnotherUser())
        return;
    // No rights at all, write only and read only map to the three texts for rights lacking, each
    // given a fresh copy of the sample.
    for (const auto &[prawa, przyczyna] :
         {std::pair{QFileDevice::Permissions(), DatabasesTexts::SPlikBezPrawOdczytuIZapisu},
          std::pair{QFileDevice::Permissions(QFileDevice::WriteOwner), DatabasesTexts::SPlikBezPrawaOdczytu},
          std::pair{QFileDevice::Permissions(QFileDevice::ReadOwner), DatabasesTexts::SPlikBezPrawaZapisu}}) {
        const QString plik = DbTest::CopyOfSample(ProgramDatabase::Contracts);
        ASSERT_TRUE(QFile::setPermissions(plik, prawa));
        Uruchom(plik);
        EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczeniaPrzyczyna.arg(
                                        przyczyna.arg(QDir::toNativeSeparators(plik)))});
        EXPECT_FALSE(Umowy().adcSesja()->Connected());
        ZakonczModuly();
        m_okna = std::make_unique<OknaModalne>();
    }
}

// A folder under the database's name, one the user may not write here, is
// no file whose rights are missing: the connection's settings are to check.
TEST_F(UmowyTest, AFolderUnderTheDatabasesNameIsNoFileLackingARight)
{
    if (RunAgainAsAnotherUser())
        return;
    // A folder, not a file, carries the database's name; it may be read and searched but not
    // written.
    const QString folder = TempPath(QStringLiteral("Frq.fdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    Uruchom(folder);
    // Only the general connection message is expected, not a rights message.
    EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczenia});
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
    // Gives the owner the write right back, leaving the folder writable again.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// A database behind a folder the user may not search cannot be reached,
// whether it is there or not, nor can one a link leads to behind it: the message names that folder and the right
// missing, nothing is built beside it, and the report names the database's
// own file. Folders of root's are made by root for the user run again.
TEST_F(UmowyTest, ADatabaseBehindAFolderTheUserMayNotSearchNamesTheFolder)
{
    // Runs on root's side: it builds a root-owned folder 0700 with a database, a user's folder
    // 0600 with a database, and a user's folder 0600 without one.
    const auto przygotuj = [](const QString &folder) {
        const struct
        {
            const char *Nazwa;
            uid_t Wlasciciel;
            mode_t Prawa;
            bool ZBaza;
        } foldery[] = {{"roota", 0, 0700, true}, {"wlasny", AnotherUser, 0600, true},
                       {"wlasny-pusty", AnotherUser, 0600, false}};
        for (const auto &f : foldery) {
            const QString sciezka = folder + u'/' + QLatin1String(f.Nazwa);
            ASSERT_TRUE(QDir().mkpath(sciezka));
            if (f.ZBaza) {
                const QString baza = sciezka + QStringLiteral("/Frq.fdb");
                ASSERT_TRUE(QFile::copy(DbTest::CopyOfSample(ProgramDatabase::Contracts), baza));
                // The database file belongs to the user, so only the folder's missing search right
                // keeps it out of reach.
                ASSERT_EQ(::chown(QFile::encodeName(baza).constData(), AnotherUser, AnotherUser), 0);
            }
            // Owner and mode are set only after the folder's content is in place.
            ASSERT_EQ(::chown(QFile::encodeName(sciezka).constData(), f.Wlasciciel, f.Wlasciciel), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(sciezka).constData(), f.Prawa), 0);
        }
        // The user's own folder, with a link to the database in root's.
        const QString dowiazanie = folder + QStringLiteral("/dowiazanie");
        ASSERT_TRUE(QDir().mkpath(dowiazanie));
        // A link in the user's own folder leads into root's folder; lchown gives the link itself
        // to the user, not its target.
        ASSERT_TRUE(QFile::link(folder + QStringLiteral("/roota/Frq.fdb"), dowiazanie + QStringLiteral("/Frq.fdb")));
        ASSERT_EQ(::lchown(QFile::encodeName(dowiazanie + QStringLiteral("/Frq.fdb")).constData(), AnotherUser,
                           AnotherUser), 0);
        ASSERT_EQ(::chown(QFile::encodeName(dowiazanie).constData(), AnotherUser, AnotherUser), 0);
    };
    if (RunAgainAsAnotherUser(przygotuj))
        return;
    // An empty path means root prepared nothing for this run, and the test is skipped.
    const QString przygotowany = FolderPreparedByRoot();
    if (przygotowany.isEmpty())
        GTEST_SKIP() << "a folder of another user's is made by root";
    const QString roota = przygotowany + QStringLiteral("/roota");
    const QString wlasny = przygotowany + QStringLiteral("/wlasny");
    const QString pusty = przygotowany + QStringLiteral("/wlasny-pusty");
    const QString dowiazanie = przygotowany + QStringLiteral("/dowiazanie");
    // Each file is paired with the folder the message must name. The link's target lies in root's
    // folder, so root's folder is named for it. A new file under wlasny/Pelmor names wlasny, and
    // the missing file in the empty folder names that folder.
    for (const auto &[plik, folder] : {std::pair{roota + QStringLiteral("/Frq.fdb"), roota},
                                       std::pair{dowiazanie + QStringLiteral("/Frq.fdb"), roota},
                                       std::pair{wlasny + QStringLiteral("/Frq.fdb"), wlasny},
                                       std::pair{wlasny + QStringLiteral("/Pelmor/Frq.fdb"), wlasny},
                                       std::pair{pusty + QStringLiteral("/Frq.fdb"), pusty}}) {
        SCOPED_TRACE(plik.toStdString());
        // m_okna is made fresh for each start with SPrzyciskRaport; exactly one report is then
        // expected, and it must name the database's own file through the engine's no-access text.
        m_okna = std::make_unique<OknaModalne>(ContractsTexts::SPrzyciskRaport);
        Uruchom(plik);
        EXPECT_EQ(m_okna->Teksty().value(0),
                  ContractsTexts::SBladPolaczeniaPrzyczyna.arg(DatabasesTexts::SFolderBezPrawaPrzeszukiwania.arg(
                      QDir::toNativeSeparators(plik), QDir::toNativeSeparators(folder))));
        ASSERT_EQ(m_okna->Raporty().size(), 1);
        EXPECT_TRUE(m_okna->Raporty().first().contains(FbTexts::SNoAccessToFile.arg(QDir::toNativeSeparators(plik))))
            << m_okna->Raporty().first().toStdString();
        EXPECT_FALSE(Umowy().adcSesja()->Connected());
        ZakonczModuly();
    }
    // The user's folders get read, write and search back so their contents can be listed.
    for (const QString &folder : {wlasny, pusty})
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner));
    // Listing shows nothing was built beside the databases: no Pelmor folder in wlasny, no
    // database in the empty folder, and only the link in dowiazanie.
    EXPECT_EQ(QDir(wlasny).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList(QStringLiteral("Frq.fdb")));
    EXPECT_EQ(QDir(pusty).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(dowiazanie).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList(QStringLiteral("Frq.fdb")));
}

// A new database whose path holds ':' is refused as the path of an existing
// one is: the connection message, whose report holds the refusal in Polish,
// and no folder is made.
TEST_F(UmowyTest, ANewDatabaseWhosePathHoldsAColonIsRefusedAndMakesNoFolder)
{
    // The colon sits in a folder that does not exist yet, so the path is one for a new database.
    m_okna = std::make_unique<OknaModalne>(ContractsTexts::SPrzyciskRaport);
    const QString folder = TempPath(QStringLiteral("dwukropek"));
    const QString plik = folder + QStringLiteral("/nowy:folder/Frq.fdb");
    Uruchom(plik);
    EXPECT_EQ(m_okna->Teksty().value(0), ContractsTexts::SBladPolaczenia);
    ASSERT_EQ(m_okna->Raporty().size(), 1);
    EXPECT_TRUE(m_okna->Raporty().first().contains(
        DatabasesTexts::SDwukropekWNowejSciezce.arg(QDir::toNativeSeparators(plik))))
        << m_okna->Raporty().first().toStdString();
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
    // The refusal happens before anything is made, not even the temporary folder above the colon.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A full disk while a template is saved is said in Polish with its folder,
// and nothing the database held is lost.
TEST_F(UmowyTest, AFullDiskWhileSavingATemplateIsSaidAndLosesNothing)
{
    // The sample is copied onto a file system of its own, so filling that file system affects only
    // this database.
    const QString folder = NaWlasnymSystemiePlikow(
        TempPath(QStringLiteral("pelny-przy-zapisie")),
        QStringLiteral("cp '%1' \"$0/Frq.fdb\"").arg(DbTest::SamplePath(ProgramDatabase::Contracts)));
    if (folder.isEmpty())
        return;
    const QString baza = folder + QStringLiteral("/Frq.fdb");
    Uruchom(baza);
    const int szablonow = Umowy().adqSzablony()->RecordCount();
    QFile wypelnienie(folder + QStringLiteral("/wypelnienie"));
    ASSERT_TRUE(wypelnienie.open(QIODevice::WriteOnly));
    // Writes 64 KiB blocks until a write or flush fails, leaving the file system with no free
    // room.
    while (wypelnienie.write(QByteArray(65536, 'x')) > 0 && wypelnienie.flush()) {
    }
    wypelnienie.close();

    // Positions enough for the database to need new pages.
    MemTable pozycje;
    pozycje.GetFieldDefs().Add(QStringLiteral("Opis"), ftString, 200);
    pozycje.CreateDataSet();
    for (int i = 0; i < 20000; ++i) {
        pozycje.Append();
        pozycje.FieldByName(QStringLiteral("Opis"))->SetAsString(QStringLiteral("pozycja %1 ").arg(i).repeated(12));
        pozycje.Post();
    }
    // The template data takes adqSzablony as its source and the table as its rows, and the save
    // runs through TDaneSzablonyZapis.
    const IntfPtr<IFRQ_DaneSzablonyObsluga> szablony(new TDaneSzablony());
    szablony->SetZrodlo(Umowy().adqSzablony());
    szablony->SetDane(&pozycje);
    const IntfPtr<TDaneSzablonyZapis> zapis(new TDaneSzablonyZapis);
    zapis->SetDane(szablony);
    // The save must throw the no-space message naming the database's folder.
    EXPECT_EQ(Komunikat([&] { zapis->Wykonaj({true, QString(), QStringLiteral("Duży")}); }),
              FbTexts::SNoSpaceLeft.arg(QDir::toNativeSeparators(folder)));

    // After removing the filler and restarting, the template count equals the one before the
    // failed save.
    ZakonczModuly();
    ASSERT_TRUE(QFile::remove(wypelnienie.fileName()));
    Uruchom(baza);
    EXPECT_EQ(Umowy().adqSzablony()->RecordCount(), szablonow);
}

// The module ends quietly on connections the database has already ended
// (shut down by the engine or by an administrator): nothing is thrown out
// of its destructor, which ended the program in std::terminate.
TEST_F(UmowyTest, EndsQuietlyOnConnectionsTheDatabaseEnded)
{
    Uruchom();
    Umowy().UmowyOdczytaj();
    ASSERT_TRUE(Umowy().adcSesja()->Connected());
    {
        // The administrator's connection deletes every other attachment from mon$attachments,
        // which ends the module's own connections from the database side; the block closes that
        // connection again before shutdown.
        auto administrator = DbTest::ConnectAsProgram(ProgramDatabase::Contracts, SciezkaBazy());
        Fb::Statement(*administrator, QStringLiteral("delete from mon$attachments where mon$attachment_id <> "
                                                     "current_connection")).Execute();
    }
    // The test passes only if ending the modules on those dead connections throws nothing.
    ZakonczModuly();
}

TEST_F(UmowyTest, AMissingDatabaseIsCreatedFromTheProgramsScripts)
{
    // None of the folders on this path exists, yet the start creates them and the database without
    // any message.
    const QString nowa = TempPath(QStringLiteral("wspolne/Pelmor/FrachtomatTT/Frq.fdb"));
    Uruchom(nowa);
    EXPECT_TRUE(m_okna->Teksty().isEmpty());
    EXPECT_TRUE(QFile::exists(nowa));
    EXPECT_TRUE(Umowy().adqPrzewoznicy()->Active());
    // The new database holds the reference data from the scripts, six units among them.
    EXPECT_EQ(Umowy().adqJednostki()->RecordCount(), 6);
}

TEST_F(UmowyTest, ADatabaseThatCannotBeCreatedGivesTheConnectionMessage)
{
    const QString plik = TempPath(QStringLiteral("plik"));
    // A regular file is made where the database's folder would have to be, so no folder and no
    // database can be created under it.
    QFile(plik).open(QIODevice::WriteOnly);
    Uruchom(plik + QStringLiteral("/Frq.fdb"));
    EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczenia});
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
}
