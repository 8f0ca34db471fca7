/*
 * Builds a shown grid over an in-memory table for tests, and a scope that puts a test's settings
 * storage in place of the program's. ShownPmGrid sets its table on the data source, adds three
 * columns by field name, attaches the source and shows the grid. ProgramSettingsScope puts the
 * storage in a static guarded pointer, registers TestAppStorageSource in the global container and
 * rebuilds it. Its destructor clears the pointer, so from then on the source hands out null.
 */
#include "PmGridTestSupport.h"

#include "Core/PmContainer.h"
#include "Ui/PmAppStorage.h"

#include <QPointer>

ShownPmGrid::ShownPmGrid(int count)
    : table(MakeGridTable(count))
{
    source.SetDataSet(table.get());
    grid.setObjectName(QStringLiteral("dbg"));
    grid.resize(500, 300);
    for (const char *name : {"Nr", "Nazwa", "Kwota"})
        grid.Columns()->Add()->SetFieldName(QString::fromLatin1(name));
    grid.SetDataSource(&source);
    grid.show();
}

namespace {

// Hands out the settings storage a test sets.
class TestAppStorageSource : public TInterfacedObject, public IPmAppStorageSource
{
    Q_OBJECT
    Q_INTERFACES(IPmAppStorageSource)

public:
    TPmAppIniFileStorage *GetAppStorage() override { return Settings; }

    // QPointer turns null on its own if the storage is destroyed first, so GetAppStorage never
    // returns a dangling pointer.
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

#include "PmGridTestSupport.moc"
