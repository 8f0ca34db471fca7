#include "GoodsTestSupport.h"
#include "ProgramSettingsScope.h"

#include "Browse/BrowseModules.h"
#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"
#include "Databases/ProgramDatabases.h"
#include "engine/uOblicz.h"
#include "Firebird/Connection.h"
#include "Firebird/FbEnvironment.h"
#include "Goods/GoodsModules.h"
#include "Goods/uDMTowary.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/PmUiModules.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The engine of the test process in folders of its own, beside the sample
// goods database that the tests' databases are copies of.
std::unique_ptr<QTemporaryDir> FolderProcesu;
// The running test's goods database and the connection to it.
std::unique_ptr<QTemporaryDir> FolderBazy;
std::unique_ptr<Fb::Connection> Polaczenie;

class EngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FolderProcesu = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(FolderProcesu->isValid());
        Fb::Environment::Prepare(FolderProcesu->filePath(QStringLiteral("root")),
                                 FolderProcesu->filePath(QStringLiteral("lock")));
        TowaryPolaczenieZrodloUstaw([] { return Polaczenie.get(); });
    }

    void TearDown() override
    {
        TowaryPolaczenieZrodloUstaw({});
        FolderProcesu.reset();
    }
};

// Made by the program's scripts once in the process, as the program makes a
// missing database.
QString WzorBazyTowarow()
{
    const QString wzor = FolderProcesu->filePath(QStringLiteral("wzor/Towary.dat"));
    EnsureProgramDatabase(ProgramDatabase::Goods, wzor, DatabaseContent::SchemaAndSample);
    return wzor;
}

// A modal window that stays open long fails the test and is closed, so
// that a test which leaves one open ends instead of waiting for a user.
class OknoModalneOgraniczone
{
public:
    static constexpr int LimitMs = 30000;

    OknoModalneOgraniczone()
    {
        QObject::connect(&m_zegar, &QTimer::timeout, [this] { Sprawdz(); });
        m_zegar.start(100);
    }

private:
    void Sprawdz()
    {
        QWidget *okno = QApplication::activeModalWidget();
        if (okno != m_okno) {
            m_okno = okno;
            m_otwarte.start();
            return;
        }
        if (!okno || !m_otwarte.hasExpired(LimitMs))
            return;
        ADD_FAILURE() << "the modal window " << okno->metaObject()->className() << " \""
                      << okno->windowTitle().toStdString() << "\" stayed open";
        okno->close();
        m_otwarte.start();
    }

    QTimer m_zegar;
    QPointer<QWidget> m_okno;
    QElapsedTimer m_otwarte;
};

// What each test runs in: the start-up registrations of the libraries the
// goods stand on and their own, the intermodal units' lengths that
// UTIDlugosc asks for, and windows' settings and a goods database of its
// own, so that no test meets the settings, the lists read or the database
// that another test left.
class ProgramTowarow
{
public:
    ProgramTowarow()
    {
        m_startUp.AddGroup(PmCoreModules());
        m_startUp.AddGroup(PmDataModules());
        m_startUp.AddGroup(PmUiModules());
        m_startUp.AddGroup(BrowseModules());
        m_startUp.AddGroup(GoodsModules());
        m_startUp.Initialize();
        // The NHM services as the main window's factory registers them.
        TowaryNHMKontenerRejestruj(GlobalContainer());
        GlobalContainer().RegisterDelegate<IObliczeniaUTI>(
            [] {
                auto *uti = new TObliczeniaUTI;
                uti->Dodaj(QStringLiteral("10 20ft"), 20);
                uti->Dodaj(QStringLiteral("70 naczepa"), 45);
                return IntfPtr<IObliczeniaUTI>(uti);
            },
            TPmServiceLifetime::Singleton);
        // The scope builds the container.
        m_settings.SetFileName(m_settingsFolder.filePath(QStringLiteral("Frachtomat.ini")));
        m_settingsScope = std::make_unique<ProgramSettingsScope>(&m_settings);
        GoodsTest::BazaTowarowUstaw(GoodsTest::BazaTowarow::Przyklady);
    }

    ~ProgramTowarow()
    {
        TowaryNHMZwolnij();
        m_settingsScope.reset();
        m_startUp.Finalize();
        Polaczenie.reset();
        FolderBazy.reset();
    }

private:
    TPmStartUp m_startUp;
    QTemporaryDir m_settingsFolder;
    TPmAppIniFileStorage m_settings;
    std::unique_ptr<ProgramSettingsScope> m_settingsScope;
    OknoModalneOgraniczone m_oknoModalne;
};

// Each test gets a program of its own, which goes after the test's fixture.
class ProgramKazdegoTestu : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { m_program = std::make_unique<ProgramTowarow>(); }
    void OnTestEnd(const ::testing::TestInfo &) override { m_program.reset(); }

    std::unique_ptr<ProgramTowarow> m_program;
};

const auto *const Registered = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);
const auto *const ListenerAppended = [] {
    auto *listener = new ProgramKazdegoTestu;
    ::testing::UnitTest::GetInstance()->listeners().Append(listener);
    return listener;
}();

} // namespace

namespace GoodsTest {

void BazaTowarowUstaw(BazaTowarow baza)
{
    Polaczenie.reset();
    FolderBazy = std::make_unique<QTemporaryDir>(FolderProcesu->filePath(QStringLiteral("baza-XXXXXX")));
    ASSERT_TRUE(FolderBazy->isValid());
    const QString sciezka = SciezkaBazyTowarow();
    Fb::ConnectionParams parametry;
    parametry.SetValue(Fb::ConnectionParams::Database, sciezka);
    parametry.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("FRACHTOMAT"));
    parametry.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("UTF8"));
    parametry.SetValue(Fb::ConnectionParams::RoleName, QStringLiteral("R_TOWARY"));
    Polaczenie = std::make_unique<Fb::Connection>();
    Polaczenie->SetParams(parametry);
    if (baza == BazaTowarow::Brak)
        return;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sciezka).path()));
    if (baza == BazaTowarow::Schemat)
        CreateProgramDatabase(ProgramDatabase::Goods, sciezka, DatabaseContent::Schema);
    else
        ASSERT_TRUE(QFile::copy(WzorBazyTowarow(), sciezka));
}

QString SciezkaBazyTowarow()
{
    return FolderBazy->filePath(QStringLiteral("Dane/Towary.dat"));
}

} // namespace GoodsTest
