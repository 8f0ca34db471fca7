#include "ProgramSettingsScope.h"

#include "Browse/BrowseModules.h"
#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"
#include "engine/uOblicz.h"
#include "Goods/GoodsModules.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/PmUiModules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The start-up registrations of the libraries the goods stand on, their
// own, and the intermodal units' lengths that UTIDlugosc asks for.
class GoodsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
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
        // The windows' and grids' settings of the run, in a temporary
        // folder; the scope builds the container.
        m_settings.SetFileName(m_settingsFolder.filePath(QStringLiteral("Frachtomat.ini")));
        m_settingsScope = std::make_unique<ProgramSettingsScope>(&m_settings);
    }
    void TearDown() override
    {
        TowaryNHMZwolnij();
        m_settingsScope.reset();
        m_startUp.Finalize();
    }

private:
    TPmStartUp m_startUp;
    QTemporaryDir m_settingsFolder;
    TPmAppIniFileStorage m_settings;
    std::unique_ptr<ProgramSettingsScope> m_settingsScope;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GoodsEnvironment);

} // namespace
