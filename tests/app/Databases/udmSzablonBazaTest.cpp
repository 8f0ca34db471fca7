/*
 * Tests TdmSzablonBaza through a subclass that only sets the protected default file name. The
 * tests cover the fixed session parameters and how PrepareDatabase picks a local file in the
 * engine's program folder or a TCP server. They also check that file, server and password are
 * refused while the session is connected and that the refresh lock counts. The last test covers
 * which connection failures are explained without pointing at the settings. Each test reads the
 * parameters back from adcSesja, so it checks what the module wrote into the session and not only
 * its own properties.
 */
#include "DatabasesTestSupport.h"

#include "Databases/udmSzablonBaza.h"
#include "engine/EngineFolders.h"
#include "Firebird/Connection.h"
#include "Firebird/FbError.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace DbTest;

namespace {

// Compared word for word with the message thrown when a setting changes on a connected session.
const QString AktywnePolaczenie = QStringLiteral("Istnieje aktywne połączenie z bazą danych.");

// A module with a default file, as the contracts and distances modules have.
class ModulBazy : public TdmSzablonBaza
{
public:
    // PrepareDatabase falls back to this name only when neither a server nor a file has been set.
    explicit ModulBazy(const QString &ADomyslny) { m_dbNazwaPlikuDomyslna = ADomyslny; }
};

// Sets the engine's program folder for one test and clears it when the scope ends, so later tests
// do not resolve files against it.
class ProgramFolderScope
{
public:
    explicit ProgramFolderScope(const QString &folder) { SetEngineProgramFolder(folder); }
    ~ProgramFolderScope() { SetEngineProgramFolder(QString()); }
};

QString Parametr(const TdmSzablonBaza &modul, const QString &nazwa)
{
    // Reads the value as the session holds it, after the module has copied its settings there.
    return modul.adcSesja()->Params().Value(nazwa);
}

} // namespace

TEST(TdmSzablonBaza, ConnectsAsTheAdministratorWithThePasswordSetting)
{
    ModulBazy modul(QStringLiteral("Baza.fdb"));
    EXPECT_EQ(Parametr(modul, QStringLiteral("User_Name")), QStringLiteral("sysdba"));
    EXPECT_EQ(Parametr(modul, QStringLiteral("CharacterSet")), QStringLiteral("WIN1250"));
    // SetDBHaslo writes straight into the session's Password parameter; no PrepareDatabase call is
    // needed for it to show.
    EXPECT_EQ(modul.DBHaslo(), QStringLiteral("pondquilt"));
    modul.SetDBHaslo(QStringLiteral("inne"));
    EXPECT_EQ(Parametr(modul, QStringLiteral("Password")), QStringLiteral("inne"));
}

TEST(TdmSzablonBaza, WithoutServerAndFileTakesTheDefaultFileInTheProgramFolder)
{
    const ProgramFolderScope folder(QStringLiteral("/opt/frachtomat"));
    ModulBazy modul(QStringLiteral("Frq.fdb"));
    // With no server and no file, the file becomes folder plus default name: "/opt/frachtomat" and
    // "Frq.fdb" give "/opt/frachtomat/Frq.fdb", with the local protocol and an empty server.
    modul.PrepareDatabase();
    EXPECT_EQ(modul.DBNazwaPliku(), QStringLiteral("/opt/frachtomat/Frq.fdb"));
    EXPECT_EQ(Parametr(modul, QStringLiteral("Protocol")), QStringLiteral("local"));
    EXPECT_EQ(Parametr(modul, QStringLiteral("Server")), QString());
    EXPECT_EQ(Parametr(modul, QStringLiteral("Database")), QStringLiteral("/opt/frachtomat/Frq.fdb"));
}

TEST(TdmSzablonBaza, AServerIsReachedOverTcpAndKeepsTheGivenFile)
{
    ModulBazy modul(QStringLiteral("Frq.fdb"));
    modul.SetDBSerwer(QStringLiteral("serwer"));
    modul.PrepareDatabase();
    // Once a server is set, the default name is not filled in, so the file name stays empty and
    // the protocol is TCPIP.
    EXPECT_EQ(modul.DBNazwaPliku(), QString());
    EXPECT_EQ(Parametr(modul, QStringLiteral("Protocol")), QStringLiteral("TCPIP"));
    EXPECT_EQ(Parametr(modul, QStringLiteral("Server")), QStringLiteral("serwer"));
}

TEST(TdmSzablonBaza, ConnectsOnceAndRefusesAnotherDatabaseWhileConnected)
{
    ModulBazy modul(QStringLiteral("Frq.fdb"));
    const QString path = CopyOfSample(ProgramDatabase::Contracts);
    modul.SetDBNazwaPliku(path);
    modul.PrepareDatabase();
    modul.ConnectWithDatabase();
    // A second call on a session that is already connected does not throw.
    modul.ConnectWithDatabase();
    ASSERT_TRUE(modul.adcSesja()->Connected());

    // The same name in other letters is no change.
    modul.SetDBNazwaPliku(path.toUpper());
    // The stored name keeps its original letters and is not replaced by the upper-case copy.
    EXPECT_EQ(modul.DBNazwaPliku(), path);
    try {
        modul.SetDBNazwaPliku(path + QStringLiteral(".inny"));
        FAIL() << "a new file was taken while connected";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), AktywnePolaczenie);
    }
    // Server and password are guarded the same way as the file name while connected, and the
    // failed attempts leave the file name unchanged.
    EXPECT_THROW(modul.SetDBSerwer(QStringLiteral("serwer")), Exception);
    EXPECT_THROW(modul.SetDBHaslo(QStringLiteral("inne")), Exception);
    EXPECT_EQ(modul.DBNazwaPliku(), path);

    // After the session closes, the same server change is accepted.
    modul.adcSesja()->Close();
    modul.SetDBSerwer(QStringLiteral("serwer"));
    EXPECT_EQ(modul.DBSerwer(), QStringLiteral("serwer"));
}

TEST(TdmSzablonBaza, TheRefreshLockNests)
{
    ModulBazy modul(QStringLiteral("Frq.fdb"));
    // The lock counts: two Disable calls need two Enable calls before it reads Enabled again.
    EXPECT_TRUE(modul.DbOdswiezanie().Enabled());
    modul.DbOdswiezanie().Disable();
    modul.DbOdswiezanie().Disable();
    modul.DbOdswiezanie().Enable();
    EXPECT_TRUE(modul.DbOdswiezanie().Disabled());
    modul.DbOdswiezanie().Enable();
    EXPECT_TRUE(modul.DbOdswiezanie().Enabled());
}

// What the user is told at once when a connection fails for a reason no
// connection setting explains: a refused engine folder, a full device where
// the engine wrote; nothing for other failures.
TEST(TdmSzablonBaza, NamesTheCausesOutsideTheConnectionSettings)
{
    ModulBazy modul(QStringLiteral("Frq.fdb"));
    modul.SetDBNazwaPliku(TempFolder() + QStringLiteral("/Frq.fdb"));
    const QString odmowa = QStringLiteral("Folder środowiska Firebird /tmp/x nie jest folderem bieżącego użytkownika.");
    // An engine environment error is passed through with its own message unchanged.
    EXPECT_EQ(modul.PrzyczynaPozaUstawieniami(Fb::EFbEnvironmentError(odmowa)), odmowa);

    Fb::EFbError pelny(QStringLiteral("I/O error during \"write\" operation"), {335544344, 335544737});
    pelny.SetSystemError(ENOSPC, QStringLiteral("/srv/bazy/.Frq.fdb.1234"));
    // The folder named is the folder of the file the engine was writing, not the file itself:
    // "/srv/bazy/.Frq.fdb.1234" gives "/srv/bazy".
    EXPECT_EQ(modul.PrzyczynaPozaUstawieniami(pelny), QStringLiteral("Brak miejsca na dysku w folderze /srv/bazy."));

    Fb::EFbError inny(QStringLiteral("I/O error during \"open\" operation"), {335544344});
    inny.SetSystemError(EACCES, QStringLiteral("/srv/bazy/Frq.fdb"));
    // An access error while opening and a plain Exception both give an empty string.
    EXPECT_EQ(modul.PrzyczynaPozaUstawieniami(inny), QString());
    EXPECT_EQ(modul.PrzyczynaPozaUstawieniami(Exception(QStringLiteral("inny błąd"))), QString());
}
