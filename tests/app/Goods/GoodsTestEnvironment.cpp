#include "Browse/BrowseModules.h"
#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"
#include "engine/uOblicz.h"
#include "Goods/GoodsModules.h"
#include "Ui/PmAppStorage.h"
#include "Ui/PmUiModules.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The windows' and grids' settings of the run, in a temporary folder.
class GoodsAppStorageSource : public TInterfacedObject, public IPmAppStorageSource
{
    Q_OBJECT
    Q_INTERFACES(IPmAppStorageSource)

public:
    TPmAppIniFileStorage *GetAppStorage() override { return Settings; }

    static inline QPointer<TPmAppIniFileStorage> Settings;
};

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
        GlobalContainer().RegisterDelegate<IObliczeniaUTI>(
            [] {
                auto *uti = new TObliczeniaUTI;
                uti->Dodaj(QStringLiteral("10 20ft"), 20);
                uti->Dodaj(QStringLiteral("70 naczepa"), 45);
                return IntfPtr<IObliczeniaUTI>(uti);
            },
            TPmServiceLifetime::Singleton);
        m_settings.SetFileName(m_settingsFolder.filePath(QStringLiteral("Frachtomat.ini")));
        GoodsAppStorageSource::Settings = &m_settings;
        GlobalContainer().RegisterType<IPmAppStorageSource, GoodsAppStorageSource>();
        GlobalContainer().Build();
    }
    void TearDown() override { m_startUp.Finalize(); }

private:
    TPmStartUp m_startUp;
    QTemporaryDir m_settingsFolder;
    TPmAppIniFileStorage m_settings;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GoodsEnvironment);

} // namespace

#include "GoodsTestEnvironment.moc"
