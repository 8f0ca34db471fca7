#include "Browse/BrowseModules.h"
#include "Core/PmContainer.h"
#include "Core/PmCoreModules.h"
#include "Core/PmStartUp.h"
#include "Data/PmDataModules.h"
#include "engine/uOblicz.h"
#include "Goods/GoodsModules.h"
#include "Ui/PmUiModules.h"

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
        GlobalContainer().RegisterDelegate<IObliczeniaUTI>(
            [] {
                auto *uti = new TObliczeniaUTI;
                uti->Dodaj(QStringLiteral("10 20ft"), 20);
                uti->Dodaj(QStringLiteral("70 naczepa"), 45);
                return IntfPtr<IObliczeniaUTI>(uti);
            },
            TPmServiceLifetime::Singleton);
        GlobalContainer().Build();
    }
    void TearDown() override { m_startUp.Finalize(); }

private:
    TPmStartUp m_startUp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GoodsEnvironment);

} // namespace
