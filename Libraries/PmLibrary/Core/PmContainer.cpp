#include "Core/PmContainer.h"

#include "Core/PmCoreTexts.h"

void TPmContainer::RegisterService(const QUuid &iid, TCreator creator, TPmServiceLifetime lifetime)
{
    m_pending.append({iid, TService{std::move(creator), lifetime, nullptr}});
}

void TPmContainer::Build()
{
    // Later registrations overwrite earlier ones of the same interface.
    for (const auto &[iid, service] : std::as_const(m_pending))
        m_services.insert(iid, service);
    m_pending.clear();
}

IntfPtr<IInterface> TPmContainer::Resolve(const QUuid &iid)
{
    const auto found = m_services.find(iid);
    if (found == m_services.end())
        throw EPmContainerError(PmCoreTexts::SServiceNotRegistered.arg(GUIDToString(iid)));
    if (found->Lifetime == TPmServiceLifetime::Transient)
        return found->Creator();
    if (found->Instance)
        return found->Instance;
    // The creator may use the container: the entry is looked up again.
    const IntfPtr<IInterface> created = found->Creator();
    if (const auto again = m_services.find(iid); again != m_services.end())
        again->Instance = created;
    return created;
}

void TPmContainer::Clear()
{
    m_pending.clear();
    // Moved out first, so that a singleton freed here finds the container
    // consistent.
    const QHash<QUuid, TService> services = std::exchange(m_services, {});
}

TPmContainer &GlobalContainer()
{
    static TPmContainer container;
    return container;
}
