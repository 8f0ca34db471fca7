/*
 * Keeps a registry of factories and creates objects or interfaces by interface id through them.
 * Each factory adds itself to the single manager when constructed and removes itself when
 * destroyed. Lookups search from the end, so the factory registered last for an id wins. Before an
 * object is handed out, its class is checked with qt_metacast against the braced upper-case id. A
 * singleton decorator caches the decorated factory's object. Preparators create and hold a
 * module's factories, one per preparator type. At finalize, preparators are released first, then
 * the manager and the factories still registered.
 */
#include "Core/PmObjectFactory.h"

#include "Core/PmClasses.h"
#include "Core/PmCoreTexts.h"
#include "Core/PmPackageManager.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Persistent.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {

// A function-local static, so the manager is built on first use by FactoryManager and emptied
// again by PmObjectFactoryFinalize.
std::unique_ptr<TPmFactoryManager> &FactoryManagerInstance()
{
    static std::unique_ptr<TPmFactoryManager> manager;
    return manager;
}

bool ClassImplements(QObject *object, const QUuid &classId)
{
    // Matches the interface string given in Q_DECLARE_INTERFACE, which is written braced and in
    // upper case.
    return object->qt_metacast(classId.toByteArray(QUuid::WithBraces).toUpper().constData()) != nullptr;
}

// Frees a new object whose class lacks the interface and says so.
[[noreturn]] void RejectObject(QObject *object, const QUuid &classId, bool asInterfaceRequest)
{
    // The class name is read before the delete, while the object still exists.
    const QString message = PmCoreTexts::SClassNotImplementInterface.arg(
        QString::fromLatin1(object->metaObject()->className()), GUIDToString(classId));
    delete object;
    if (asInterfaceRequest)
        throw EIntfNotSupported(message);
    throw Exception(message);
}

QObject *RequireObject(QObject *object, const QUuid &classId)
{
    // Reached, for example, through a TPmMethodFactory, whose CreateObject gives nullptr, so
    // object requests for its interface raise.
    if (!object)
        throw EFactoryNotFound(PmCoreTexts::SFactoryCreatesNoObject.arg(GUIDToString(classId)));
    return object;
}

// Classes whose objects a parent owns: components, windows and other
// QObjects, but neither plain persistents nor counted objects.
bool IsParentOwnedClass(const QMetaObject *cls)
{
    // A component always takes the owner. Other classes take it only if they are neither
    // persistents nor counted objects.
    if (InheritsFrom(cls, &TComponent::staticMetaObject))
        return true;
    return !InheritsFrom(cls, &TPersistent::staticMetaObject) && !InheritsFrom(cls, &TInterfacedObject::staticMetaObject);
}

// Whether dropping the last interface reference frees the object.
bool LivesByReferences(QObject *object)
{
    // A TInterfacedObject always does. Other classes do only if they report counting through
    // IPmInterfaceReferences.
    if (qobject_cast<TInterfacedObject *>(object))
        return true;
    if (auto *references = qobject_cast<IPmInterfaceReferences *>(object))
        return references->GetCounted();
    return false;
}

} // namespace

// TPmAbstractFactory

TPmAbstractFactory::TPmAbstractFactory()
{
    FactoryManager().AddFactory(this);
}

TPmAbstractFactory::~TPmAbstractFactory()
{
    // The check keeps a factory destroyed after finalize from building a new manager just to
    // unregister.
    if (FactoryManagerExists())
        FactoryManager().RemoveFactory(this);
}

IntfPtr<IInterface> TPmAbstractFactory::CreateInterface(QObject *owner)
{
    QObject *object = CreateObject(owner);
    RequireObject(object, ClassID());
    if (!ClassImplements(object, ClassID()))
        RejectObject(object, ClassID(), true);
    // The reference is taken before ObjectCreated, so when that raises, intf's destructor drops
    // it.
    IntfPtr<IInterface> intf(dynamic_cast<IInterface *>(object));
    ObjectCreated(object);
    return intf;
}

void TPmAbstractFactory::FactoryRemoved(TPmAbstractFactory *)
{
}

void TPmAbstractFactory::ObjectCreated(QObject *)
{
}

int TPmAbstractFactory::FactoryIndex() const
{
    return FactoryManagerExists() ? FactoryManager().Find(this) : -1;
}

// TPmObjectFactory

QObject *TPmObjectFactory::CreateObject(QObject *owner)
{
    // Objects of other classes get no parent, so whoever receives them must free them.
    return CreateInstance(m_class, IsParentOwnedClass(m_class) ? owner : nullptr);
}

// TPmPackageManagerFactory

QObject *TPmPackageManagerFactory::CreateObject(QObject *owner)
{
    return TPmPackageManager::CreateObject(m_className, owner, m_defaultOwner);
}

// TPmSingletonFactoryDecorator

TPmSingletonFactoryDecorator::TPmSingletonFactoryDecorator(TPmAbstractFactory *factory, bool ownObject)
    : m_factory(factory)
    , m_ownObject(ownObject)
{
    // The base constructor has already appended the decorator. The swap happens only when the
    // decorator stands before the factory, so the backward search reaches the decorator first.
    FactoryManager().Prioritize(factory, this);
}

TPmSingletonFactoryDecorator::~TPmSingletonFactoryDecorator()
{
    // The pointer is cleared first, so the FactoryRemoved notice caused by this delete does not
    // compare against a freed factory.
    delete std::exchange(m_factory, nullptr);
    ReleaseObject();
}

QObject *TPmSingletonFactoryDecorator::CreateObject(QObject *owner)
{
    // Once cached, the object is returned even after the decorated factory is gone, and later
    // owners are ignored.
    if (m_object)
        return m_object;
    if (!m_factory)
        throw EFactoryNotFound(PmCoreTexts::SSingletonFactoryNotExists);
    CacheCreatedObject(owner);
    return m_object;
}

IntfPtr<IInterface> TPmSingletonFactoryDecorator::CreateInterface(QObject *owner)
{
    CreateObject(owner);
    return m_objectIntf;
}

void TPmSingletonFactoryDecorator::CacheCreatedObject(QObject *owner)
{
    if (QObject *object = m_factory->CreateObject(owner)) {
        // Checked here rather than by each request, so that a rejected
        // object is never cached.
        if (!ClassImplements(object, ClassID()))
            RejectObject(object, ClassID(), true);
        m_object = object;
        m_objectIntf = IntfPtr<IInterface>(dynamic_cast<IInterface *>(object));
        return;
    }
    // Used for factories that create no object, such as TPmMethodFactory.
    m_objectIntf = m_factory->CreateInterface(owner);
    m_object = InterfaceObject(m_objectIntf.get());
}

void TPmSingletonFactoryDecorator::FactoryRemoved(TPmAbstractFactory *factory)
{
    // Afterwards ClassID is empty, and CreateObject raises unless an object is already cached.
    if (factory == m_factory)
        m_factory = nullptr;
}

QUuid TPmSingletonFactoryDecorator::ClassID() const
{
    return m_factory ? m_factory->ClassID() : QUuid();
}

// An owned object that does not live by its references (a component, an
// object with counting off, an object without interfaces) is freed here.
void TPmSingletonFactoryDecorator::ReleaseObject()
{
    QObject *object = std::exchange(m_object, nullptr);
    // Decided before the reset, because dropping the last reference may already free a counted
    // object. A component is deleted here, while a TInterfacedObject held by m_objectIntf is not.
    const bool freeExplicitly = m_ownObject && object && !(m_objectIntf && LivesByReferences(object));
    m_objectIntf.reset();
    if (freeExplicitly)
        delete object;
}

// TPmFactoryManager

TPmFactoryManager::~TPmFactoryManager()
{
    // Each factory unregisters itself as it goes.
    while (TPmAbstractFactory *factory = LastFactory())
        delete factory;
}

// Read under the lock but deleted outside it, because each delete re-enters RemoveFactory, which
// takes the write lock.
TPmAbstractFactory *TPmFactoryManager::LastFactory() const
{
    QReadLocker locker(&m_lock);
    return m_factories.isEmpty() ? nullptr : m_factories.last();
}

void TPmFactoryManager::AddFactory(TPmAbstractFactory *factory)
{
    QWriteLocker locker(&m_lock);
    m_factories.append(factory);
}

void TPmFactoryManager::RemoveFactory(TPmAbstractFactory *factory)
{
    QList<TPmAbstractFactory *> remaining;
    {
        QWriteLocker locker(&m_lock);
        m_factories.removeOne(factory);
        // The notices go to a copy made outside the lock, so a factory reacting to the notice may
        // use the registry.
        remaining = m_factories;
    }
    for (TPmAbstractFactory *other : std::as_const(remaining))
        other->FactoryRemoved(factory);
}

int TPmFactoryManager::Count() const
{
    QReadLocker locker(&m_lock);
    return int(m_factories.size());
}

int TPmFactoryManager::Find(const TPmAbstractFactory *factory) const
{
    QReadLocker locker(&m_lock);
    return int(m_factories.lastIndexOf(const_cast<TPmAbstractFactory *>(factory)));
}

int TPmFactoryManager::Find(const QUuid &classId, int startIndex) const
{
    QReadLocker locker(&m_lock);
    const int last = int(m_factories.size()) - 1;
    // With 5 factories, startIndex -1 or 10 starts at 4, while startIndex 2 checks 2, 1 and 0.
    // Passing FactoryIndex() - 1 finds an older factory for the same id.
    for (int index = startIndex < 0 ? last : qMin(startIndex, last); index >= 0; --index) {
        if (m_factories.at(index)->ClassID() == classId)
            return index;
    }
    return -1;
}

void TPmFactoryManager::Prioritize(TPmAbstractFactory *factory, TPmAbstractFactory *decorator)
{
    QWriteLocker locker(&m_lock);
    const qsizetype factoryIndex = m_factories.indexOf(factory);
    const qsizetype decoratorIndex = m_factories.indexOf(decorator);
    if (decoratorIndex >= 0 && decoratorIndex < factoryIndex)
        m_factories.swapItemsAt(decoratorIndex, factoryIndex);
}

TPmAbstractFactory *TPmFactoryManager::FindFactory(const QUuid &classId, int startIndex, bool required) const
{
    TPmAbstractFactory *factory = nullptr;
    {
        QReadLocker locker(&m_lock);
        // The recursive lock lets Find lock again inside this read lock.
        const int index = Find(classId, startIndex);
        factory = index < 0 ? nullptr : m_factories.at(index);
    }
    if (!factory && required)
        throw EFactoryNotFound(PmCoreTexts::SFactoryNotFound.arg(GUIDToString(classId)));
    return factory;
}

IntfPtr<IInterface> TPmFactoryManager::CreateInterface(const QUuid &classId, QObject *owner, int startIndex,
                                                       bool required)
{
    TPmAbstractFactory *factory = FindFactory(classId, startIndex, required);
    return factory ? factory->CreateInterface(owner) : nullptr;
}

QObject *TPmFactoryManager::CreateObject(const QUuid &classId, QObject *owner, int startIndex, bool required)
{
    TPmAbstractFactory *factory = FindFactory(classId, startIndex, required);
    if (!factory)
        return nullptr;
    QObject *object = RequireObject(factory->CreateObject(owner), classId);
    if (!ClassImplements(object, classId))
        RejectObject(object, classId, false);
    try {
        // The object has passed the class check, but it is still freed here if the factory's hook
        // raises.
        factory->ObjectCreated(object);
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}

TPmFactoryManager &FactoryManager()
{
    std::unique_ptr<TPmFactoryManager> &manager = FactoryManagerInstance();
    // A call after finalize builds a new, empty manager.
    if (!manager)
        manager = std::make_unique<TPmFactoryManager>();
    return *manager;
}

bool FactoryManagerExists()
{
    return FactoryManagerInstance() != nullptr;
}

IntfPtr<IInterface> FactoryCreateInterface(const QUuid &classId, bool required, int startIndex)
{
    return FactoryManager().CreateInterface(classId, nullptr, startIndex, required);
}

IntfPtr<IInterface> FactoryCreateInterface(const QUuid &classId, QObject *owner, int startIndex, bool required)
{
    return FactoryManager().CreateInterface(classId, owner, startIndex, required);
}

QObject *FactoryCreateObject(const QUuid &classId, QObject *owner, int startIndex, bool required)
{
    return FactoryManager().CreateObject(classId, owner, startIndex, required);
}

void *ObjectFactoryDetail::QueryRequired(const IntfPtr<IInterface> &intf, const QUuid &iid)
{
    if (!intf)
        return nullptr;
    void *found = nullptr;
    // When the interface is missing, the message names the object's class, or leaves it empty when
    // no object stands behind the interface.
    if (intf->QueryInterface(iid, &found) != S_OK) {
        QObject *object = InterfaceObject(intf.get());
        throw EIntfNotSupported(PmCoreTexts::SClassNotImplementInterface.arg(
            object ? QString::fromLatin1(object->metaObject()->className()) : QString(), GUIDToString(iid)));
    }
    return found;
}

// TPmFactoriesList

TPmFactoriesList::~TPmFactoriesList()
{
    // Each delete also unregisters the factory from the manager.
    while (!m_factories.isEmpty())
        delete m_factories.takeLast();
}

// Preparators

namespace {

struct TPreparedEntry
{
    std::type_index Class;
    IntfPtr<IPmFactoriesPreparator> Preparator;
};

// Entries stand in order of preparation, which UnprepareAll reverses.
QList<TPreparedEntry> &PreparatorTable()
{
    static QList<TPreparedEntry> table;
    return table;
}

qsizetype PreparatorIndex(std::type_index cls)
{
    const QList<TPreparedEntry> &table = PreparatorTable();
    for (qsizetype index = 0; index < table.size(); ++index) {
        if (table.at(index).Class == cls)
            return index;
    }
    return -1;
}

void ReleasePreparator(qsizetype index)
{
    // The entry leaves the table before UnPrepare runs, while the local reference keeps the
    // preparator alive through the call.
    const IntfPtr<IPmFactoriesPreparator> preparator = PreparatorTable().takeAt(index).Preparator;
    preparator->UnPrepare();
}

} // namespace

void TPmFactoriesPreparator::PrepareFactories(std::type_index cls,
                                              const std::function<IntfPtr<IPmFactoriesPreparator>()> &create)
{
    // A type already prepared is left as it is, and create is not called.
    if (PreparatorIndex(cls) >= 0)
        return;
    // When create or Prepare raises, nothing is added to the table.
    IntfPtr<IPmFactoriesPreparator> preparator = create();
    PreparatorTable().append({cls, preparator});
}

void TPmFactoriesPreparator::UnprepareFactories(std::type_index cls)
{
    const qsizetype index = PreparatorIndex(cls);
    if (index >= 0)
        ReleasePreparator(index);
}

void TPmFactoriesPreparator::UnprepareAll()
{
    while (!PreparatorTable().isEmpty())
        ReleasePreparator(PreparatorTable().size() - 1);
}

void PmObjectFactoryInitialize()
{
    // Builds the manager now rather than on first use.
    FactoryManager();
}

void PmObjectFactoryFinalize()
{
    TPmFactoriesPreparator::UnprepareAll();
    // The pointer stays set while the manager goes, so that its factories
    // unregister themselves.
    std::unique_ptr<TPmFactoryManager> &manager = FactoryManagerInstance();
    // The pointer stays set during the delete and is then released, so the unique_ptr cannot free
    // the manager a second time at exit.
    delete manager.get();
    manager.release();
}
