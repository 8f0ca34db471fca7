/*
 * Supplies the fixtures for the contracts tests. UmowyTest points the per-machine setting at a
 * database copy and creates the main and contracts modules, with a modal-window closer living from
 * SetUp to TearDown. The own-file-system helpers run the current case again under unshare with a
 * tmpfs at a folder, and the variable they set tells the run that it is the repeated one.
 * DrugaKopia starts the copy process on a shared database that it finds through the XDG folders,
 * and exchanges one line per command with it.
 */
#include "UmowyTestSupport.h"

#include "DatabasesTestSupport.h"
#include "RunAgain.h"

#include "ProgramSettings/SettingsTexts.h"
#include "ProgramSettings/uDMMain.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

QString FolderWlasnegoSystemuPlikow()
{
    return qEnvironmentVariable("PM_WLASNY_SYSTEM_PLIKOW");
}

bool PowtorzNaWlasnymSystemiePlikow(const QString &AFolder, const QString &APrzygotowanie)
{
    QDir().mkpath(AFolder);
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("PM_WLASNY_SYSTEM_PLIKOW"), AFolder);
    // The folder reaches the script as $0 and the test's own command as $@. Exit code 77 marks a
    // mount that failed, before the preparation runs.
    const QString skrypt = QStringLiteral("mount -t tmpfs -o size=16m tmpfs \"$0\" || exit 77; %1; exec \"$@\"")
                               .arg(APrzygotowanie);
    return RunCaseAgain({QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                         QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), skrypt, AFolder},
                        srodowisko);
}

QString NaWlasnymSystemiePlikow(const QString &AFolder, const QString &APrzygotowanie)
{
    const QString folder = FolderWlasnegoSystemuPlikow();
    if (folder.isEmpty() && !PowtorzNaWlasnymSystemiePlikow(AFolder, APrzygotowanie))
        [] { GTEST_SKIP() << "no file system can be mounted here"; }();
    return folder;
}

UmowyTest::UmowyTest() = default;
UmowyTest::~UmowyTest() = default;

void UmowyTest::SetUp()
{
    AppTest::SetUp();
    m_okna = std::make_unique<OknaModalne>();
}

void UmowyTest::TearDown()
{
    ZakonczModuly();
    m_okna.reset();
    AppTest::TearDown();
}

void UmowyTest::ZakonczModuly()
{
    // This is the reverse of the order in which Uruchom creates them.
    m_umowy.reset();
    m_dmMain.reset();
}

void UmowyTest::Uruchom(const QString &path)
{
    m_sciezka = path.isEmpty() ? DbTest::CopyOfSample(ProgramDatabase::Contracts) : path;
    // The setting is written before the modules exist, so the modules created next find this copy.
    WriteMachineValue(SettingsTexts::SDBUmowyNazwaPliku, m_sciezka);
    m_dmMain = std::make_unique<TDMMain>();
    m_umowy = std::make_unique<TdmUmowy>();
}

Variant UmowyTest::Wartosc(const QString &sql) const
{
    auto polaczenie = DbTest::ConnectAsProgram(ProgramDatabase::Contracts, m_sciezka);
    return DbTest::SelectValue(*polaczenie, sql);
}

QString DrugaKopia::BazaWspolna()
{
    // Each call gets a folder of its own. The database lands two levels down, which the
    // constructor climbs back out of.
    const QString folder = DbTest::TempFolder() + QStringLiteral("/wspolne-")
                           + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("/Pelmor/FrachtomatTT");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Frq.fdb");
    if (!QFile::copy(DbTest::SamplePath(ProgramDatabase::Contracts), path))
        throw std::runtime_error("cannot copy the sample database");
    return path;
}

// The copy finds the database in the per-machine data folder, as the
// program does when no setting names one.
DrugaKopia::DrugaKopia(const QString &path)
{
    QDir folder = QFileInfo(path).dir();
    // For .../wspolne-<id>/Pelmor/FrachtomatTT/Frq.fdb this leaves .../wspolne-<id>, which also
    // holds the config and data folders.
    folder.cdUp();
    folder.cdUp();
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("XDG_DATA_DIRS"), folder.path());
    srodowisko.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    m_proces.setProcessEnvironment(srodowisko);
    m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proces.start(QStringLiteral(PM_UMOWY_KOPIA), {Fb::Environment::RootFolder(), Fb::Environment::LockFolder()});
    if (czytajLinie() != u"GOTOWA")
        throw std::runtime_error("the second copy did not start");
}

DrugaKopia::~DrugaKopia()
{
    m_proces.write("koniec\n");
    m_proces.closeWriteChannel();
    // The copy gets ten seconds to exit after "koniec"; if it is still running after that, it is
    // killed.
    if (!m_proces.waitForFinished(10000))
        m_proces.kill();
}

QString DrugaKopia::Polecenie(const QString &linia)
{
    m_proces.write((linia + QLatin1Char('\n')).toUtf8());
    return czytajLinie();
}

QString DrugaKopia::czytajLinie()
{
    QElapsedTimer zegar;
    zegar.start();
    while (!m_proces.canReadLine()) {
        // It returns an empty string after 30 s or once the process has ended, so a dead copy
        // fails the caller's comparison instead of hanging.
        if (zegar.elapsed() > 30000 || m_proces.state() == QProcess::NotRunning)
            return QString();
        m_proces.waitForReadyRead(100);
    }
    return QString::fromUtf8(m_proces.readLine()).trimmed();
}
