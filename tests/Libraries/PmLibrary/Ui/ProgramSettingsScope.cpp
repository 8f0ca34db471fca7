/*
 * Lets a test hand its own settings storage to whatever asks the global container for
 * IPmAppStorageSource. The constructor sets the static pointer, then registers and builds, so the
 * source is ready at once. The destructor clears the pointer.
 */
#include "ProgramSettingsScope.h"

#include "Core/PmContainer.h"
#include "Ui/Storage/PmAppStorage.h"

#include <QPointer>

namespace {

// Hands out the settings storage a test sets.
class TestAppStorageSource : public TInterfacedObject, public IPmAppStorageSource
{
    Q_OBJECT
    Q_INTERFACES(IPmAppStorageSource)

public:
    TPmAppIniFileStorage *GetAppStorage() override { return Settings; }

    // A guarded pointer: if the storage object is destroyed while still set, it becomes null here.
    static inline QPointer<TPmAppIniFileStorage> Settings;
};

} // namespace

ProgramSettingsScope::ProgramSettingsScope(TPmAppIniFileStorage *settings)
{
    TestAppStorageSource::Settings = settings;
    GlobalContainer().RegisterType<IPmAppStorageSource, TestAppStorageSource>();
    GlobalContainer().Build();
}

ProgramSettingsScope::~ProgramSettingsScope()
{
    TestAppStorageSource::Settings = nullptr;
}

#include "ProgramSettingsScope.moc"
