/*
 * Puts the logger manager and the general logger into the factory registry as singleton factories,
 * each wrapping an object factory that builds its class from the meta-object. The initialize and
 * finalize functions pass the preparator type to the registry's prepare and unprepare calls.
 */
#include "Core/PmCodeSiteFactories.h"

#include "Core/PmCodeSiteUtils.h"
#include "Core/PmObjectFactory.h"

namespace {

class TPmCodeSiteFactoriesPreparator : public TPmFactoriesPreparator
{
public:
    void Prepare() override
    {
        // Both entries are keyed by interface id, so asking for IPmLogger yields a
        // TPmLoggerCodeSite.
        AddSingleton(InterfaceId<ICodeSiteLoggerManager>(), &TPmCodeSiteManager::staticMetaObject);
        AddSingleton(InterfaceId<IPmLogger>(), &TPmLoggerCodeSite::staticMetaObject);
    }

private:
    void AddSingleton(const QUuid &classId, const QMetaObject *cls)
    {
        Factories().Add(new TPmSingletonFactoryDecorator(new TPmObjectFactory(classId, cls), true));
    }
};

} // namespace

void PmCodeSiteFactoriesInitialize()
{
    TPmFactoriesPreparator::PrepareFactories<TPmCodeSiteFactoriesPreparator>();
}

void PmCodeSiteFactoriesFinalize()
{
    TPmFactoriesPreparator::UnprepareFactories<TPmCodeSiteFactoriesPreparator>();
}
