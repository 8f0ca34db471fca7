#pragma once

#include "Rtl/Exceptions.h"
#include "Rtl/Interfaces.h"

#include <QList>
#include <QMetaObject>
#include <QReadWriteLock>
#include <QString>
#include <QUuid>

#include <functional>
#include <typeindex>
#include <utility>

// A service or manager that the program needs is not registered.
PM_DECLARE_EXCEPTION(EFactoryNotFound, Exception);

// Creates the objects of one interface. A factory registers itself with the
// factory manager when created and unregisters when freed; the newest
// factory of an interface answers its requests.
class TPmAbstractFactory : public TObject
{
public:
    TPmAbstractFactory();
    ~TPmAbstractFactory() override;
    TPmAbstractFactory(const TPmAbstractFactory &) = delete;
    TPmAbstractFactory &operator=(const TPmAbstractFactory &) = delete;

    // A new object; nullptr from factories that serve interface requests only.
    virtual QObject *CreateObject(QObject *owner) = 0;
    // The ClassID interface of a new object (as the object's IInterface).
    // Raises EIntfNotSupported, freeing the object, when its class lacks the
    // interface; when ObjectCreated raises, the reference is dropped.
    virtual IntfPtr<IInterface> CreateInterface(QObject *owner);
    // Another factory has left the registry.
    virtual void FactoryRemoved(TPmAbstractFactory *factory);
    virtual void ObjectCreated(QObject *object);
    virtual QUuid ClassID() const = 0;

    // The factory's position in the manager's list, -1 when absent.
    int FactoryIndex() const;
};

class TPmBaseFactory : public TPmAbstractFactory
{
public:
    explicit TPmBaseFactory(const QUuid &classId) : m_classId(classId) {}
    QUuid ClassID() const override { return m_classId; }

private:
    QUuid m_classId;
};

// Creates instances of a class: a component class gets the owner as its
// QObject parent, any other class is created without owner.
class TPmObjectFactory : public TPmBaseFactory
{
public:
    TPmObjectFactory(const QUuid &classId, const QMetaObject *cls) : TPmBaseFactory(classId), m_class(cls) {}

    const QMetaObject *Class() const { return m_class; }
    QObject *CreateObject(QObject *owner) override;

private:
    const QMetaObject *m_class;
};

// Creates objects of a class named by text through the package manager.
class TPmPackageManagerFactory : public TPmBaseFactory
{
public:
    TPmPackageManagerFactory(const QUuid &classId, bool defaultOwner, const QString &className)
        : TPmBaseFactory(classId)
        , m_className(className)
        , m_defaultOwner(defaultOwner)
    {
    }

    const QString &ClassName() const { return m_className; }
    bool DefaultOwner() const { return m_defaultOwner; }
    QObject *CreateObject(QObject *owner) override;

private:
    QString m_className;
    bool m_defaultOwner;
};

// Serves requests for the interface T from a function; creates no objects.
template <class T>
class TPmMethodFactory : public TPmBaseFactory
{
public:
    using TCreate = std::function<IntfPtr<T>(QObject *owner)>;
    using TCreateWithFactory = std::function<IntfPtr<T>(TPmAbstractFactory *factory, QObject *owner)>;

    explicit TPmMethodFactory(TCreate create) : TPmBaseFactory(InterfaceId<T>()), m_create(std::move(create)) {}
    explicit TPmMethodFactory(TCreateWithFactory create)
        : TPmBaseFactory(InterfaceId<T>()), m_createWithFactory(std::move(create))
    {
    }

    QObject *CreateObject(QObject *) override { return nullptr; }
    IntfPtr<IInterface> CreateInterface(QObject *owner) override
    {
        const IntfPtr<T> created = m_create ? m_create(owner) : m_createWithFactory(this, owner);
        return IntfPtr<IInterface>(created.get());
    }

private:
    TCreate m_create;
    TCreateWithFactory m_createWithFactory;
};

// Makes the decorated factory's object a singleton: it is created on the
// first request and every later request gets the same one. The decorator
// stands after the factory it decorates, so it is found first.
class TPmSingletonFactoryDecorator : public TPmAbstractFactory
{
public:
    // Takes the factory over. With ownObject the object goes with the
    // decorator; without, it is only forgotten.
    TPmSingletonFactoryDecorator(TPmAbstractFactory *factory, bool ownObject);
    ~TPmSingletonFactoryDecorator() override;

    TPmAbstractFactory *Factory() const { return m_factory; }
    bool OwnObject() const { return m_ownObject; }
    QObject *Object() const { return m_object; }

    // The cached object, created on the first call. Raises EFactoryNotFound
    // "Factory not exists for singleton." when there is neither.
    QObject *CreateObject(QObject *owner) override;
    // The cached object's interface.
    IntfPtr<IInterface> CreateInterface(QObject *owner) override;
    void FactoryRemoved(TPmAbstractFactory *factory) override;
    // The decorated factory's, empty without one.
    QUuid ClassID() const override;

private:
    void CacheCreatedObject(QObject *owner);
    void ReleaseObject();

    TPmAbstractFactory *m_factory;
    bool m_ownObject;
    QObject *m_object = nullptr;
    IntfPtr<IInterface> m_objectIntf;
};

// The registry of factories, in order of registration. It does not own
// them, except that it frees those still registered when it goes. No
// factory code runs under its lock, so factories may use the registry.
class TPmFactoryManager : public TObject
{
public:
    TPmFactoryManager() = default;
    // Frees the remaining factories from the last to the first.
    ~TPmFactoryManager() override;
    TPmFactoryManager(const TPmFactoryManager &) = delete;
    TPmFactoryManager &operator=(const TPmFactoryManager &) = delete;

    void AddFactory(TPmAbstractFactory *factory);
    // Then tells the remaining factories, in list order.
    void RemoveFactory(TPmAbstractFactory *factory);
    int Count() const;
    // The factory's index, -1 when absent.
    int Find(const TPmAbstractFactory *factory) const;
    // The index of the newest factory of the interface at or below
    // startIndex (clamped to the last; -1 means the last), -1 when none.
    int Find(const QUuid &classId, int startIndex = -1) const;
    // Puts the decorator after the factory when it stands before it.
    void Prioritize(TPmAbstractFactory *factory, TPmAbstractFactory *decorator);

    // nullptr when no factory serves the interface and it is not required;
    // EFactoryNotFound when it is.
    IntfPtr<IInterface> CreateInterface(const QUuid &classId, QObject *owner, int startIndex, bool required);
    // As CreateInterface, through the factory's CreateObject: the object's
    // class must implement the interface (else Exception, the object freed),
    // then ObjectCreated runs (the object is freed when it raises).
    QObject *CreateObject(const QUuid &classId, QObject *owner, int startIndex, bool required);

private:
    TPmAbstractFactory *FindFactory(const QUuid &classId, int startIndex, bool required) const;
    TPmAbstractFactory *LastFactory() const;

    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QList<TPmAbstractFactory *> m_factories;
};

// The one factory manager, created on first need.
TPmFactoryManager &FactoryManager();
bool FactoryManagerExists();

IntfPtr<IInterface> FactoryCreateInterface(const QUuid &classId, bool required = true, int startIndex = -1);
IntfPtr<IInterface> FactoryCreateInterface(const QUuid &classId, QObject *owner, int startIndex = -1,
                                           bool required = true);
QObject *FactoryCreateObject(const QUuid &classId, QObject *owner = nullptr, int startIndex = -1,
                             bool required = true);

namespace ObjectFactoryDetail {
// The interface iid of an object's IInterface holding a reference of its
// own; nullptr for nullptr. Raises EIntfNotSupported when it is missing.
void *QueryRequired(const IntfPtr<IInterface> &intf, const QUuid &iid);
} // namespace ObjectFactoryDetail

template <class T>
IntfPtr<T> FactoryCreateInterface(bool required = true, int startIndex = -1)
{
    const IntfPtr<IInterface> intf = FactoryCreateInterface(InterfaceId<T>(), required, startIndex);
    return IntfPtr<T>::Adopt(static_cast<T *>(ObjectFactoryDetail::QueryRequired(intf, InterfaceId<T>())));
}

template <class T>
IntfPtr<T> FactoryCreateInterface(QObject *owner, int startIndex = -1, bool required = true)
{
    const IntfPtr<IInterface> intf = FactoryCreateInterface(InterfaceId<T>(), owner, startIndex, required);
    return IntfPtr<T>::Adopt(static_cast<T *>(ObjectFactoryDetail::QueryRequired(intf, InterfaceId<T>())));
}

// A list that owns factories and frees them, the last first.
class TPmFactoriesList : public TObject
{
public:
    TPmFactoriesList() = default;
    ~TPmFactoriesList() override;
    TPmFactoriesList(const TPmFactoriesList &) = delete;
    TPmFactoriesList &operator=(const TPmFactoriesList &) = delete;

    void Add(TPmAbstractFactory *factory) { m_factories.append(factory); }
    int Count() const { return int(m_factories.size()); }

private:
    QList<TPmAbstractFactory *> m_factories;
};

class IPmFactoriesPreparator : public virtual IInterface
{
public:
    virtual void Prepare() = 0;
    virtual void UnPrepare() = 0;
};
Q_DECLARE_INTERFACE(IPmFactoriesPreparator, "{0770909B-1E4C-4329-AE91-883EAE7EF749}")

// Creates and owns the factories of one registering module. One instance
// per preparator class exists between PrepareFactories and
// UnprepareFactories; its factories go with it.
class TPmFactoriesPreparator : public TInterfacedObject, public IPmFactoriesPreparator
{
    Q_OBJECT
    Q_INTERFACES(IPmFactoriesPreparator)

public:
    TPmFactoriesPreparator() = default;

    // A descendant creates its factories and adds them to Factories.
    void Prepare() override = 0;
    void UnPrepare() override {}

    TPmFactoriesList &Factories() { return m_factories; }

    // Creates and prepares the class's instance unless it has one.
    template <class P>
    static void PrepareFactories()
    {
        PrepareFactories(typeid(P), [] { return CreateAndPrepare<P>(); });
    }
    // Releases the class's instance: UnPrepare, then its factories are freed.
    template <class P>
    static void UnprepareFactories()
    {
        UnprepareFactories(typeid(P));
    }
    // Releases every instance, the last prepared first.
    static void UnprepareAll();

private:
    template <class P>
    static IntfPtr<IPmFactoriesPreparator> CreateAndPrepare()
    {
        IntfPtr<IPmFactoriesPreparator> preparator(new P);
        preparator->Prepare();
        return preparator;
    }
    static void PrepareFactories(std::type_index cls, const std::function<IntfPtr<IPmFactoriesPreparator>()> &create);
    static void UnprepareFactories(std::type_index cls);

    TPmFactoriesList m_factories;
};

// Start-up and shut-down of the registry: at shut-down the preparators
// still prepared are released, then the manager with the factories left.
void PmObjectFactoryInitialize();
void PmObjectFactoryFinalize();
