#pragma once

#include "Rtl/Exceptions.h"
#include "Rtl/Interfaces.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>

// A service asked of the container is not registered (or not built yet).
PM_DECLARE_EXCEPTION(EPmContainerError, Exception);

enum class TPmServiceLifetime {
    Transient, // every request gets a new object
    Singleton  // the first request's object is kept for every later one
};

// The dependency-injection container: one implementation per interface,
// the newest registration winning. Registrations take effect when the
// container is built, which start-up does after each group of module
// registrations; services are resolved after start-up.
class TPmContainer
{
public:
    using TCreator = std::function<IntfPtr<IInterface>()>;

    void RegisterService(const QUuid &iid, TCreator creator, TPmServiceLifetime lifetime);

    // The class C, created with its parameterless constructor, implements I.
    template <class I, class C>
    void RegisterType(TPmServiceLifetime lifetime = TPmServiceLifetime::Transient)
    {
        RegisterService(InterfaceId<I>(), [] { return IntfPtr<IInterface>(static_cast<I *>(new C)); }, lifetime);
    }

    // I is delegated to a function (an existing program-wide object ...).
    template <class I>
    void RegisterDelegate(std::function<IntfPtr<I>()> creator,
                          TPmServiceLifetime lifetime = TPmServiceLifetime::Transient)
    {
        RegisterService(InterfaceId<I>(), [creator] { return IntfPtr<IInterface>(creator().get()); }, lifetime);
    }

    // Makes the registrations since the last build resolvable. A singleton
    // already created keeps its object unless a newer registration replaces it.
    void Build();

    bool IsRegistered(const QUuid &iid) const { return m_services.contains(iid); }
    // Raises EPmContainerError when the interface has no built registration.
    IntfPtr<IInterface> Resolve(const QUuid &iid);
    template <class I>
    IntfPtr<I> Resolve()
    {
        return IntfPtr<I>(dynamic_cast<I *>(Resolve(InterfaceId<I>()).get()));
    }

    // Drops every registration and every singleton object.
    void Clear();

private:
    struct TService
    {
        TCreator Creator;
        TPmServiceLifetime Lifetime;
        IntfPtr<IInterface> Instance;
    };

    QList<QPair<QUuid, TService>> m_pending;
    QHash<QUuid, TService> m_services;
};

// The program's container.
TPmContainer &GlobalContainer();
