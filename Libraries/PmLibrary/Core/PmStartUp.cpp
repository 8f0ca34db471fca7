/*
 * Starts the registered modules group by group, records each one started, and builds the global
 * container after each group. Shut-down empties the container and undoes the modules in reverse.
 */
#include "Core/PmStartUp.h"

#include "Core/PmContainer.h"

#include <QtGlobal>

namespace {

void StartModule(const TPmModuleGroup &group, const TPmModule &module)
{
    try {
        module.Initialize();
    } catch (...) {
        qCritical("Start-up of %s/%s failed", qUtf8Printable(group.Name), qUtf8Printable(module.Name));
        throw;
    }
}

} // namespace

void TPmStartUp::Initialize()
{
    if (m_initialized)
        return;
    // This is set before the loop because Finalize, called on failure, returns at once while it is
    // false.
    m_initialized = true;
    try {
        for (const TPmModuleGroup &group : std::as_const(m_groups)) {
            for (const TPmModule &module : group.Modules) {
                StartModule(group, module);
                // A module is recorded only after its start-up returns, so a module that fails is
                // never finalized.
                m_started.append(module);
            }
            GlobalContainer().Build();
        }
    } catch (...) {
        Finalize();
        throw;
    }
}

void TPmStartUp::Finalize()
{
    if (!m_initialized)
        return;
    GlobalContainer().Clear();
    while (!m_started.isEmpty())
        m_started.takeLast().Finalize();
    m_initialized = false;
}
