/*
 * Tests for the main data module TDMMain. Each test builds one instance in the AppTest environment
 * and checks what its constructor sets up: the per-user settings and error-log paths, default and
 * derived colours, database locations, and the goods database connection. Other tests drive its
 * later calls: rereading settings with ParametryOdczytaj and announcing the change to observers,
 * classifying exceptions, reporting memory exhaustion, and the services it registers in the global
 * container. OknaModalne collects the texts of modal messages shown while it lives. Tests that
 * check messages create it before the module's scope closes.
 */
#include "AppTestEnvironment.h"
#include "OknaModalne.h"

#include "ProgramSettings/SettingsTexts.h"
#include "ProgramSettings/uDMMain.h"
#include "Printing/udmWydruki.h"
#include "Core/PmContainer.h"
#include "Core/PmObserver.h"
#include "Data/PmADMemTable.h"
#include "Db/DbTexts.h"
#include "Firebird/Connection.h"
#include "Firebird/FbError.h"
#include "Rtl/RtlTexts.h"
#include "Ui/Application/PmApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>

#include <map>
#include <new>
#include <memory>

namespace {

using DMMainTest = AppTest;

TEST_F(DMMainTest, SettingsAndErrorLogLiveInTheUsersFolder)
{
    TDMMain dmMain;
    const QString folder = ConfigFolder() + QStringLiteral("/Pelmor/FrachtomatTT/");
    // Building the module makes the global DMMain point at it, so code that reaches the module
    // through that global sees this instance.
    EXPECT_EQ(DMMain, &dmMain);
    EXPECT_EQ(dmMain.AppIniFileStorage()->FileName(), folder + QStringLiteral("FrachtomatTT.ini"));
    EXPECT_EQ(dmMain.ExceptionControl()->LogFileName(), folder + QStringLiteral("FrahtomatTT.log"));
    EXPECT_EQ(dmMain.ExceptionControl()->ScreenShotsOptions()->SavePath(), folder + QStringLiteral("Log"));
    // The constructor also creates the screenshot folder, not just its path.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("Log")).isDir());
    EXPECT_TRUE(dmMain.ExceptionControl()->Enabled());
    EXPECT_EQ(dmMain.ExceptionControl()->UserName(), QStringLiteral("FrachtomatTT"));
    EXPECT_EQ(dmMain.ExceptionControl()->SMTPServerPort(), QStringLiteral("smtp"));
}

// A per-user folder that cannot be made or used (a file in its way, a home
// folder that does not exist) keeps no settings and no log anywhere else,
// and the user is told.
TEST_F(DMMainTest, AnUnusableUserFolderKeepsNothingElsewhereAndSaysSo)
{
    // A plain file created at the config folder's own path stops the per-user folder from being
    // made as a directory below it.
    QFile blocker(ConfigFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray home = qgetenv("HOME");
    const QString brakDomu = TempPath(QStringLiteral("nie-ma-domu"));
    // The first pass keeps that blocking file. The second pass also drops XDG_CONFIG_HOME and
    // points HOME at a path that was never created, so neither location can be used.
    for (const bool bezDomu : {false, true}) {
        SCOPED_TRACE(bezDomu ? "no home folder" : "a file in the way");
        if (bezDomu) {
            qunsetenv("XDG_CONFIG_HOME");
            qputenv("HOME", QFile::encodeName(brakDomu));
        }
        // A fresh collector on each pass, so the count below is per pass.
        OknaModalne okna;
        {
            TDMMain dmMain;
            // Empty names show that no fallback location was chosen for the settings, the log or
            // the screenshots.
            EXPECT_EQ(dmMain.AppIniFileStorage()->FileName(), QString());
            EXPECT_EQ(dmMain.ExceptionControl()->LogFileName(), QString());
            EXPECT_EQ(dmMain.ExceptionControl()->ScreenShotsOptions()->SavePath(), QString());
        }
        // Exactly one message is expected per pass, even though three paths went unset.
        ASSERT_EQ(okna.Teksty().size(), 1);
        EXPECT_TRUE(okna.Teksty().first().startsWith(QStringLiteral("Nie można użyć folderu ustawień użytkownika")));
        // The module must not create the missing home folder just to get a settings folder.
        EXPECT_FALSE(QFileInfo::exists(brakDomu));
    }
    qputenv("HOME", home);
}

// A settings file that cannot be read whole is named once, at start.
TEST_F(DMMainTest, ADamagedSettingsFileIsNamedOnce)
{
    const QString plikUzytkownika = ConfigFolder() + QStringLiteral("/Pelmor/FrachtomatTT/FrachtomatTT.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(plikUzytkownika).path()));
    QFile uzytkownika(plikUzytkownika);
    ASSERT_TRUE(uzytkownika.open(QIODevice::WriteOnly));
    // The per-user file is written with bytes that cannot be read as settings. The program-folder
    // file is written empty on the next line, and both are expected to be named, in that order.
    uzytkownika.write("[Okna]\n\x01\x02\xff\x00garbage");
    uzytkownika.close();
    WriteProgramIni(QString());
    OknaModalne okna;
    {
        TDMMain dmMain;
        // Damage is recorded on the storage object as well as shown to the user.
        EXPECT_TRUE(dmMain.AppIniFileStorage()->Damaged());
    }
    EXPECT_EQ(okna.Teksty(),
              QStringList({SettingsTexts::SPlikUstawienUszkodzony.arg(QDir::toNativeSeparators(plikUzytkownika)),
                           SettingsTexts::SPlikProgramuUszkodzony.arg(
                               QDir::toNativeSeparators(ProgramFolder() + QStringLiteral("/FrachtomatTT.ini")))}));
}

TEST_F(DMMainTest, ThePrintingServiceIsMadeOnceAndFindsTheTemplateUnderTheProgramsFolder)
{
    TDMMain dmMain;
    const IntfPtr<IFRQDrukowanieObsluga> wydruki = dmMain.WydrukiIntf();
    ASSERT_TRUE(wydruki);
    // A second call returns the same object, so the service is made once per module.
    EXPECT_EQ(dmMain.WydrukiIntf().get(), wydruki.get());
    wydruki->SetPlikRaportu(dmMain.WydrukiPlikRaportu());
    // The report name is kept as stored, with a backslash. PlikSzablonu turns it into a path under
    // the program folder with forward slashes.
    EXPECT_EQ(dmMain.WydrukiIntf()->PlikRaportu(), QStringLiteral("Wydruki\\Wyniki.xml"));
    EXPECT_EQ(TdmWydruki::PlikSzablonu(wydruki->PlikRaportu()), ProgramFolder() + QStringLiteral("/Wydruki/Wyniki.xml"));
}

TEST_F(DMMainTest, DefaultsAndShiftedColours)
{
    TDMMain dmMain;
    EXPECT_TRUE(dmMain.ListaBledowPokazuj());
    EXPECT_TRUE(dmMain.WyborStacjiUstawOdlegMin());
    EXPECT_EQ(dmMain.WynikiSprzedazDokl(), wsd4Miejsca);
    EXPECT_EQ(dmMain.WydrukiPlikRaportu(), QStringLiteral("Wydruki\\Wyniki.xml"));
    // These defaults are read through Qt's property system, so the test also checks that they are
    // published under these names.
    EXPECT_EQ(dmMain.property("JednostkaDomyslna").toString(), QStringLiteral("tona i km"));
    EXPECT_EQ(dmMain.property("WalutaDomyslna").toString(), QStringLiteral("PLN"));
    EXPECT_EQ(dmMain.property("PrzewoznikDomyslnyId").toInt(), 0);
    // White is light, so it darkens; the dark selection colour lightens.
    EXPECT_EQ(dmMain.property("ColorGridZaznaczFont").value<QColor>(), QColor(51, 51, 51));
    EXPECT_EQ(dmMain.property("ColorGridZaznaczTlo").value<QColor>(), QColor(214, 240, 255));
    // The tariff-discount background matches the grid selection background after shifting.
    EXPECT_EQ(dmMain.ColorZnizkaTaryfowaTlo(), QColor(214, 240, 255));
    EXPECT_EQ(dmMain.property("ColorBledyOstrzezenieZaznFont").value<QColor>(), QColor(0, 255, 255));
    EXPECT_EQ(dmMain.property("ColorWynikiPozycjeNaToneTlo").value<QColor>(), QColor(230, 254, 255));
    // Two colours are read directly, not published.
    EXPECT_EQ(dmMain.metaObject()->indexOfProperty("ColorUmowyNieaktywnaFont"), -1);
    EXPECT_EQ(dmMain.metaObject()->indexOfProperty("ColorZnizkaTaryfowaTlo"), -1);
}

// One row of the location table. registry holds machine values written before the module is built,
// and goods is the expected DBTowaryParametry list.
struct DBLocationsCase
{
    const char *name;
    std::map<QString, QString> registry;
    const char *ini; // nullptr: no settings file next to the program
    const char *server;
    const char *wot; // "<program>" stands for the program's folder
    const char *umowy;
    QStringList goods;
};

class DBLocations : public AppTest, public ::testing::WithParamInterface<DBLocationsCase>
{
};

// Each location comes from a non-blank machine value first, then from the settings file beside the
// program, then from the built-in default.
TEST_P(DBLocations, RegistryThenIniNextToTheProgramThenDefault)
{
    const DBLocationsCase &c = GetParam();
    for (const auto &[name, value] : c.registry)
        WriteMachineValue(name, value);
    if (c.ini)
        WriteProgramIni(QString::fromUtf8(c.ini));
    TDMMain dmMain;
    EXPECT_EQ(dmMain.DBSerwer(), QString::fromUtf8(c.server));
    // The placeholder lets one row describe the default path wherever the program folder is.
    EXPECT_EQ(dmMain.DBNazwaPlikuWot(), QString::fromUtf8(c.wot).replace(QStringLiteral("<program>"), ProgramFolder()));
    EXPECT_EQ(dmMain.DBNazwaPlikuUmowy(), QString::fromUtf8(c.umowy));
    EXPECT_EQ(dmMain.DBTowaryParametry(), c.goods);
}

const char *const IniWithBoth = "[DB]\nDBSerwer=ini-serwer\nDBWotNazwaPliku=/ini/wok.fdb\n"
                                "[DBTowary]\nServer=towary-serwer\n";

// RegistryWins ignores the ini completely, including its DBTowary section. In the second case a
// blank registry distance file brings in both the ini's file and its server, while the contracts
// file still comes from the registry. With nothing given, the server and contracts file are empty
// and only the distance file has a default.
INSTANTIATE_TEST_SUITE_P(
    DMMain, DBLocations,
    ::testing::Values(
        DBLocationsCase{"RegistryWins",
                        {{"DBSerwer", "reg-serwer"}, {"DBWotNazwaPliku", "/reg/wok.fdb"}, {"DBUmowyNazwaPliku", "/reg/frq.fdb"}},
                        IniWithBoth, "reg-serwer", "/reg/wok.fdb", "/reg/frq.fdb", {}},
        DBLocationsCase{"BlankRegistryDistanceFileGivesWayToIni",
                        {{"DBSerwer", "reg-serwer"}, {"DBWotNazwaPliku", "  "}, {"DBUmowyNazwaPliku", "/reg/frq.fdb"}},
                        IniWithBoth, "ini-serwer", "/ini/wok.fdb", "/reg/frq.fdb", {"Server=towary-serwer"}},
        DBLocationsCase{"IniWithGoodsOnlyKeepsDefaultDistanceFile",
                        {},
                        "[DBTowary]\nProtocol=TCPIP\nServer=towary\n", "", "<program>/Dane/Wok.dat", "",
                        {"Protocol=TCPIP", "Server=towary"}},
        DBLocationsCase{"NothingGivesDefault", {}, nullptr, "", "<program>/Dane/Wok.dat", "", {}},
        DBLocationsCase{"RegistryWithoutDistanceFileKeepsItsServer",
                        {{"DBSerwer", "reg-serwer"}}, nullptr, "reg-serwer", "<program>/Dane/Wok.dat", "", {}}),
    [](const ::testing::TestParamInfo<DBLocationsCase> &info) { return std::string(info.param.name); });

TEST_F(DMMainTest, GoodsConnectionIsPreparedOnceWithItsParameters)
{
    TDMMain dmMain;
    // Repeated calls return the same connection. The module is its Qt parent and so owns it.
    // Preparing a connection does not open it.
    Fb::Connection *connection = dmMain.PrepareConnectionDbTowary();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(dmMain.PrepareConnectionDbTowary(), connection);
    EXPECT_EQ(connection->parent(), &dmMain);
    EXPECT_FALSE(connection->Connected());
    const Fb::ConnectionParams &params = connection->Params();
    EXPECT_EQ(params.Value(QStringLiteral("DriverID")), QStringLiteral("IB"));
    // With no DBTowary section the connection is embedded and points at Dane/Towary.dat in the
    // program folder.
    EXPECT_EQ(params.Value(Fb::ConnectionParams::Database), ProgramFolder() + QStringLiteral("/Dane/Towary.dat"));
    EXPECT_EQ(params.Value(Fb::ConnectionParams::UserName), QStringLiteral("frachtomat"));
    EXPECT_EQ(params.Value(Fb::ConnectionParams::RoleName), QStringLiteral("R_TOWARY"));
    EXPECT_EQ(params.Value(Fb::ConnectionParams::CharacterSet), QStringLiteral("UTF8"));
    EXPECT_TRUE(params.IsEmbedded());
}

TEST_F(DMMainTest, GoodsSectionTurnsTheConnectionToTcpIp)
{
    // Protocol=TCPIP makes the connection remote. Keys given in the section replace the defaults,
    // and keys left out keep them.
    WriteProgramIni(QStringLiteral("[DBTowary]\nProtocol=TCPIP\nServer=towary.pelmor.pl\n"
                                   "Database=/bazy/towary.fdb\nUser_Name=czytelnik\n"));
    TDMMain dmMain;
    const Fb::ConnectionParams &params = dmMain.PrepareConnectionDbTowary()->Params();
    EXPECT_FALSE(params.IsEmbedded());
    // The attach target joins server and database with a colon.
    EXPECT_EQ(params.AttachTarget(), QStringLiteral("towary.pelmor.pl:/bazy/towary.fdb"));
    EXPECT_EQ(params.Value(Fb::ConnectionParams::UserName), QStringLiteral("czytelnik"));
    // RoleName is not in the section, so the default role survives.
    EXPECT_EQ(params.Value(Fb::ConnectionParams::RoleName), QStringLiteral("R_TOWARY"));
}

// A switch counts only when it is the whole word "admin", in any case, led by a hyphen or slash.
// The first argument is never examined.
TEST(DMMainAdministrator, SwitchAfterHyphenOrSlashInAnyCase)
{
    const struct
    {
        QStringList arguments;
        bool administrator;
    } cases[] = {
        {{"frachtomat", "-ADMIN"}, true},        {{"frachtomat", "/admin"}, true},
        {{"frachtomat", "-x", "-Admin"}, true},  {{"frachtomat", "admin"}, false},
        {{"frachtomat", "-administrator"}, false}, {{"frachtomat"}, false},
        {{"-admin"}, false}, // the program's own name is no switch
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDMMain::TrybAdministratoraUstal(c.arguments), c.administrator) << c.arguments.join(' ').toStdString();
}

// Records the messages the main data module sends.
class TParametryListener : public QObject, public TNoRefCountInterface, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)

public:
    // Keeps only the message text and ignores the sender and payload.
    void ObserverNotification(QObject *, const QString &message, const IntfPtr<IInterface> &) override
    {
        Messages.append(message);
    }
    QStringList Messages;
};

TEST_F(DMMainTest, RegistrySettingsAreReadAgainAndAnnounced)
{
    TDMMain dmMain;
    TParametryListener listener;
    // The listener is linked to this module only, so Messages holds its announcements alone.
    DefaultObserverManager()->ObserverLinkRegister(&dmMain, &listener);

    WriteMachineValue(QStringLiteral("WynikiSprzedazDokl"), QStringLiteral("0"));
    WriteMachineValue(QStringLiteral("WydrukPlikRaportu"), QStringLiteral("Wydruki\\Inny.fr3"));
    dmMain.ParametryOdczytaj();
    // The stored value 0 is read as two decimal places.
    EXPECT_EQ(dmMain.WynikiSprzedazDokl(), wsd2Miejsca);
    EXPECT_EQ(dmMain.WydrukiPlikRaportu(), QStringLiteral("Wydruki\\Inny.fr3"));

    // A value that is no precision keeps the one read before.
    WriteMachineValue(QStringLiteral("WynikiSprzedazDokl"), QStringLiteral("dwa"));
    dmMain.ParametryOdczytaj();
    EXPECT_EQ(dmMain.WynikiSprzedazDokl(), wsd2Miejsca);
    // Both reads are announced, including the one whose value was rejected.
    EXPECT_EQ(listener.Messages, QStringList({"ParametryZmienione", "ParametryZmienione"}));
    // Unregistering before the listener goes out of scope keeps the manager from holding a
    // dangling pointer.
    DefaultObserverManager()->ObserverListenerUnRegister(&listener);
}

TEST_F(DMMainTest, MissingKeyChangesNothingButIsStillAnnounced)
{
    TDMMain dmMain;
    TParametryListener listener;
    DefaultObserverManager()->ObserverLinkRegister(&dmMain, &listener);
    // With no machine value written, the default of four places stays.
    dmMain.ParametryOdczytaj();
    EXPECT_EQ(dmMain.WynikiSprzedazDokl(), wsd4Miejsca);
    EXPECT_EQ(listener.Messages, QStringList({"ParametryZmienione"}));
    DefaultObserverManager()->ObserverListenerUnRegister(&listener);
}

TEST_F(DMMainTest, DatasetAndCodeFiveErrorsGetThePlainBox)
{
    TDMMain dmMain;
    // Each row pairs an exception with the action the classifier should pick. Database dataset
    // errors and access errors with code 5 get the plain box, and everything else gets the
    // extended one.
    const struct
    {
        const char *name;
        std::shared_ptr<std::exception> exception;
        TPmExceptionAction action;
    } cases[] = {
        {"dataset", std::make_shared<DatabaseError>(QStringLiteral("Brak pola")), eaStandard},
        {"access code 5", std::make_shared<Fb::EFbError>(QStringLiteral("Błąd"), QList<qint64>{}, 0, 5), eaStandard},
        {"other access code", std::make_shared<Fb::EFbError>(QStringLiteral("Błąd"), QList<qint64>{}, 0, 4), eaExtended},
        {"other exception", std::make_shared<Exception>(QStringLiteral("Błąd")), eaExtended},
    };
    for (const auto &c : cases) {
        // The action starts as eaExtended, so rows expecting eaStandard show the classifier
        // changed it.
        TPmExceptionAction action = eaExtended;
        dmMain.ExceptionControlClassifyException(nullptr, *c.exception, action);
        EXPECT_EQ(action, c.action) << c.name;
    }
}

// Memory that runs out while the program works is reported in Polish with
// what to do; the library's exception only names the kind of error.
TEST_F(DMMainTest, MemoryThatRunsOutIsReportedInPolish)
{
    TDMMain dmMain;
    OknaModalne okna;
    // RunGuarded catches the exception and reports it. The report begins with the library's text,
    // then a "--" separator, then the Polish explanation.
    RunGuarded(nullptr, [] { throw std::bad_alloc(); });
    ASSERT_EQ(okna.Raporty().size(), 1);
    EXPECT_TRUE(okna.Raporty().first().startsWith(QStringLiteral("std::bad_alloc\n--\n") + RtlTexts::SOutOfMemoryStopped))
        << okna.Raporty().first().toStdString();
}

TEST_F(DMMainTest, ContainerGivesTheStorageAndNewMemoryTables)
{
    TDMMain dmMain;
    const auto source = GlobalContainer().Resolve<IPmAppStorageSource>();
    ASSERT_TRUE(source);
    // The storage source hands out the module's own ini storage.
    EXPECT_EQ(source->GetAppStorage(), dmMain.AppIniFileStorage());
    // Resolving again gives the same source object.
    EXPECT_EQ(GlobalContainer().Resolve<IPmAppStorageSource>().get(), source.get());
    const auto creator = GlobalContainer().Resolve<IPmDefaultMemoryDataSet>();
    ASSERT_TRUE(creator);
    // Each resolve gives a new creator object.
    EXPECT_NE(GlobalContainer().Resolve<IPmDefaultMemoryDataSet>().get(), creator.get());
    // The caller owns the created table. Here unique_ptr frees it.
    std::unique_ptr<DataSet> table(creator->CreateDataSet(nullptr));
    EXPECT_NE(table, nullptr);
}

} // namespace

#include "uDMMainTest.moc"
