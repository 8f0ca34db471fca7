#include "TestoweOknoEdycji.h"
#include "UmowyTestSupport.h"

#include "ProgramSettings/uDMMain.h"

#include "DatabasesTestSupport.h"

#include "Contracts/ContractsTexts.h"
#include "Databases/DatabasesTexts.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Firebird/Connection.h"
#include "Firebird/EventAlerter.h"
#include "Firebird/Query.h"
#include "Firebird/Statement.h"
#include "Rtl/DateTime.h"
#include "Core/PmExcept.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

TDateTime Dzisiaj()
{
    return TDateTime::FromDate(QDate::currentDate());
}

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

TEST_F(UmowyTest, OpensTheReferenceDataAndListsTheOperators)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    for (DataSet *zbior : {static_cast<DataSet *>(umowy.adqPrzewoznicy()), static_cast<DataSet *>(umowy.adqJednostki()),
                           static_cast<DataSet *>(umowy.adqWaluty()), static_cast<DataSet *>(umowy.adqCzynniki()),
                           static_cast<DataSet *>(umowy.adqTaryfy()), static_cast<DataSet *>(umowy.adqSzablony())})
        EXPECT_TRUE(zbior->Active()) << qPrintable(zbior->objectName());
    EXPECT_FALSE(umowy.adqUmowy()->Active());
    EXPECT_TRUE(umowy.adeZmiany()->Active());
    EXPECT_GT(umowy.ZmianySesjaId(), 0);
    EXPECT_EQ(DMMain->PrzewoznikDomyslnyId(), 1);

    QStringList operatory;
    MemTable *vt = umowy.vtOperatory();
    for (vt->First(); !vt->Eof(); vt->Next())
        operatory << Pole(vt, "Symbol")->AsString() + u'/' + Pole(vt, "Opis")->AsString();
    EXPECT_EQ(operatory, (QStringList{QStringLiteral("=/równe"), QStringLiteral("<>/różne"),
                                      QStringLiteral(">/większe"), QStringLiteral(">=/większe lub równe"),
                                      QStringLiteral("</mniejsze"), QStringLiteral("=</mniejsze lub równe"),
                                      QStringLiteral("zaczyna się od/zaczyna się od"),
                                      QStringLiteral("zawiera/zawiera")}));
    EXPECT_TRUE(m_okna->Teksty().isEmpty());
}

TEST_F(UmowyTest, NewRecordsTakeTheirDefaults)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    umowy.UmowyOdczytaj();
    ASSERT_TRUE(umowy.adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(umowy.adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(2)));

    umowy.adqUmowy()->Append();
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_obowiazuje_od")->AsDateTime(), Dzisiaj());
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_aktywny")->AsInteger(), 1);
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_pwz_pwz_id")->AsInteger(), 1);
    EXPECT_GT(Pole(umowy.adqUmowy(), "u_id")->AsInteger(), 4);
    umowy.adqUmowy()->Cancel();
    ASSERT_TRUE(umowy.adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(umowy.adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(2)));

    umowy.adqPozycje()->Append();
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_obowiazuje_od")->AsDateTime(), Dzisiaj());
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_aktywna")->AsInteger(), 1);
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_u_id")->AsInteger(), 1);
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_stawka_jdn_symbol")->AsString(), QStringLiteral("tona i km"));
    EXPECT_EQ(Pole(umowy.adqPozycje(), "up_stawka_wlt_symbol")->AsString(), QStringLiteral("PLN"));
    umowy.adqPozycje()->Cancel();
    ASSERT_TRUE(umowy.adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(2)));

    umowy.adqWarunki()->Append();
    EXPECT_EQ(Pole(umowy.adqWarunki(), "upw_up_id")->AsInteger(), 2);
    EXPECT_EQ(Pole(umowy.adqWarunki(), "upw_relacja")->AsString(), QStringLiteral("="));
    EXPECT_EQ(Pole(umowy.adqWarunki(), "upw_aktywny")->AsInteger(), 1);
    umowy.adqWarunki()->Cancel();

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
    struct Przypadek
    {
        Fb::Query *zbior;
        std::function<void(DataSet &)> poprawny;
        std::function<void(DataSet &)> zmiana;
        QString komunikat;
    };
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
             Pole(&d, "wrc_podst_typ")->SetAsString(QStringLiteral("integer"));
             Pole(&d, "upw_wartosc")->SetAsString(QStringLiteral("12,5"));
         },
         ContractsTexts::SWarunekLiczbaCalkowita},
        {umowy.adqWarunki(), warunek,
         [](DataSet &d) {
             Pole(&d, "wrc_podst_typ")->SetAsString(QStringLiteral("float"));
             Pole(&d, "upw_wartosc")->SetAsString(QStringLiteral("dużo"));
         },
         ContractsTexts::SWarunekLiczbaRzeczywista},
    };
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
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_umowy")).ToInt(), 5);
}

// A discount position needs no rate, currency or unit; a contract without
// an end date is stored with the open end and shows "odwołania".
TEST_F(UmowyTest, OpenEndAndDiscountPositionsAreStored)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    umowy.UmowyOdczytaj();
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) {
        Pole(&d, "u_nazwa")->SetAsString(QStringLiteral("N/2024/1"));
        Pole(&d, "u_pwz_pwz_id")->SetAsInteger(2);
    };
    umowy.EdycjaDodaj(umowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject, false);
    EXPECT_EQ(TestoweOknoEdycji::OstatniTytul, QStringLiteral("Dodaj"));
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_nazwa")->AsString(), QStringLiteral("N/2024/1"));
    EXPECT_EQ(Pole(umowy.adqUmowy(), "pwz_symbol")->AsString(), QStringLiteral("LHS"));
    EXPECT_EQ(Pole(umowy.adqUmowy(), "u_obowiazuje_do")->DisplayText(), QStringLiteral("odwołania"));
    const int id = Pole(umowy.adqUmowy(), "u_id")->AsInteger();
    EXPECT_EQ(Wartosc(QStringLiteral("select u_obowiazuje_do from t_umowy where u_id = %1").arg(id)).ToDateTime(),
              OpenEndDate());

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
    umowy.EdycjaZmien(umowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject);
    EXPECT_EQ(TestoweOknoEdycji::OstatniTytul, QStringLiteral("Zmień"));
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
    umowy.EdycjaDodaj(umowy.adqUmowy(), &TestoweOknoEdycji::staticMetaObject, false);
    EXPECT_EQ(m_okna->Teksty(), QStringList{QStringLiteral("Umowa o numerze: C/2019/001 jest już wpisana do bazy danych.")});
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
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) {
        Pole(&d, "sz_id")->SetAsString(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        Pole(&d, "sz_nazwa")->SetAsString(QStringLiteral("Drugi"));
        Pole(&d, "sz_aktywny")->SetAsInteger(1);
    };
    umowy.EdycjaDodaj(umowy.adqSzablony(), &TestoweOknoEdycji::staticMetaObject, false);
    ASSERT_EQ(Wartosc(QStringLiteral("select count(*) from t_szablony")).ToInt(), 2);
    const QString nazwa = Wartosc(QStringLiteral("select sz_nazwa from t_szablony where sz_nazwa <> 'Drugi'")).ToString();

    ASSERT_TRUE(umowy.adqSzablony()->Locate(QStringLiteral("sz_nazwa"), Variant(QStringLiteral("Drugi"))));
    TestoweOknoEdycji::Wypelnij = [nazwa](DataSet &d) { Pole(&d, "sz_nazwa")->SetAsString(nazwa.toUpper()); };
    try {
        umowy.EdycjaZmien(umowy.adqSzablony(), &TestoweOknoEdycji::staticMetaObject);
        FAIL() << "renamed";
    } catch (const ESzablonNazwaIstnieje &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Szablon o nazwie: %1 już istnieje.").arg(nazwa.toUpper()));
    }
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_szablony where sz_nazwa = 'Drugi'")).ToInt(), 1);
    EXPECT_FALSE(umowy.adqSzablony()->UpdatesPending());
}

TEST_F(UmowyTest, ACarrierWithContractsIsNotDeleted)
{
    Uruchom();
    TdmUmowy &umowy = Umowy();
    ASSERT_TRUE(umowy.adqPrzewoznicy()->Locate(QStringLiteral("PWZ_PWZ_ID"), Variant(1)));
    umowy.EdycjaUsun(umowy.adqPrzewoznicy());
    EXPECT_EQ(m_okna->Teksty(),
              QStringList{QStringLiteral("Przewoźnik: CARGO jest już powiązany z umową. Nie można usunąć przewoźnika.")});
    EXPECT_TRUE(umowy.adqPrzewoznicy()->Locate(QStringLiteral("PWZ_PWZ_ID"), Variant(1)));
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_przewoznicy")).ToInt(), 5);

    // A carrier without contracts goes.
    ASSERT_TRUE(umowy.adqPrzewoznicy()->Locate(QStringLiteral("PWZ_PWZ_ID"), Variant(5)));
    umowy.EdycjaUsun(umowy.adqPrzewoznicy());
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_przewoznicy")).ToInt(), 4);
}

TEST_F(UmowyTest, ADamagedDatabaseGivesTheConnectionMessageAndTheModuleStaysEmpty)
{
    const QString uszkodzona = TempPath(QStringLiteral("Frq.fdb"));
    QFile plik(uszkodzona);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(QByteArray(20000, 'x'));
    plik.close();
    Uruchom(uszkodzona);
    EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczenia});
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
    EXPECT_FALSE(Umowy().adqPrzewoznicy()->Active());
    EXPECT_EQ(DMMain->PrzewoznikDomyslnyId(), 0);
}

// A disk without room at start: the message names the cause and the folder,
// not the connection's settings. The test runs again in a process of its
// own in which a file system filled to the brim is mounted; a machine that
// lets no process mount one skips it. The child runs this case alone, chosen
// by the case's own name, and must pass it: a crash, a skip or no case run
// at all is a failure.
TEST_F(UmowyTest, AFullDiskAtStartNamesTheCauseAndTheFolder)
{
    const QString pelny = qEnvironmentVariable("PM_PELNY_DYSK");
    if (pelny.isEmpty()) {
        const QString folder = TempPath(QStringLiteral("pelny"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QStringList przestrzen{QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")};
        const QString montuj = QStringLiteral("mount -t tmpfs -o size=512k tmpfs \"$0\"");
        if (QProcess::execute(QStringLiteral("unshare"), przestrzen + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                                                                  montuj, folder}) != 0)
            GTEST_SKIP() << "no file system can be mounted here";
        const ::testing::TestInfo *przypadek = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString filtr = QStringLiteral("--gtest_filter=%1.%2")
                                  .arg(QLatin1String(przypadek->test_suite_name()), QLatin1String(przypadek->name()));
        QProcess proces;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("PM_PELNY_DYSK"), folder);
        srodowisko.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        srodowisko.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        proces.setProcessEnvironment(srodowisko);
        proces.setProcessChannelMode(QProcess::MergedChannels);
        proces.start(QStringLiteral("unshare"),
                     przestrzen + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                              montuj + QStringLiteral(" && dd if=/dev/zero of=\"$0/wypelnienie\" bs=4k "
                                                                      "2>/dev/null; exec \"$@\""),
                                              folder, QCoreApplication::applicationFilePath(), filtr});
        ASSERT_TRUE(proces.waitForFinished(90000));
        const QString wyjscie = QString::fromLocal8Bit(proces.readAll());
        EXPECT_EQ(proces.exitStatus(), QProcess::NormalExit) << qPrintable(wyjscie);
        EXPECT_EQ(proces.exitCode(), 0) << qPrintable(wyjscie);
        EXPECT_TRUE(wyjscie.contains(QStringLiteral("[  PASSED  ] 1 test."))) << qPrintable(wyjscie);
        return;
    }
    const QString folderBazy = pelny + QStringLiteral("/Pelmor/FrachtomatTT");
    Uruchom(folderBazy + QStringLiteral("/Frq.fdb"));
    EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczeniaPrzyczyna.arg(
                                    DatabasesTexts::SBrakMiejsca.arg(QDir::toNativeSeparators(folderBazy)))});
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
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
        auto administrator = DbTest::ConnectAsProgram(ProgramDatabase::Contracts, SciezkaBazy());
        Fb::Statement(*administrator, QStringLiteral("delete from mon$attachments where mon$attachment_id <> "
                                                     "current_connection")).Execute();
    }
    ZakonczModuly();
}

TEST_F(UmowyTest, AMissingDatabaseIsCreatedFromTheProgramsScripts)
{
    const QString nowa = TempPath(QStringLiteral("wspolne/Pelmor/FrachtomatTT/Frq.fdb"));
    Uruchom(nowa);
    EXPECT_TRUE(m_okna->Teksty().isEmpty());
    EXPECT_TRUE(QFile::exists(nowa));
    EXPECT_TRUE(Umowy().adqPrzewoznicy()->Active());
    EXPECT_EQ(Umowy().adqJednostki()->RecordCount(), 6);
}

TEST_F(UmowyTest, ADatabaseThatCannotBeCreatedGivesTheConnectionMessage)
{
    const QString plik = TempPath(QStringLiteral("plik"));
    QFile(plik).open(QIODevice::WriteOnly);
    Uruchom(plik + QStringLiteral("/Frq.fdb"));
    EXPECT_EQ(m_okna->Teksty(), QStringList{ContractsTexts::SBladPolaczenia});
    EXPECT_FALSE(Umowy().adcSesja()->Connected());
}
