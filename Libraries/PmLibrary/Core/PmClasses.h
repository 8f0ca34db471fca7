#pragma once

#include "Core/PmFreeNotification.h"
#include "Core/PmObserver.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Collections.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Lists.h"
#include "Rtl/Object.h"
#include "Rtl/Persistent.h"

#include <QIODevice>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

PM_DECLARE_EXCEPTION(EIntfNotSupported, Exception);
PM_DECLARE_EXCEPTION(EItemNotFound, Exception);

// Registers the library's classes for creation by name.
void RegisterPmCoreClasses();

// Switches the reference counting of an object on and off.
class IPmInterfaceReferences : public virtual IInterface
{
public:
    virtual bool GetCounted() = 0;
    virtual void SetCounted(bool value) = 0;
};
Q_DECLARE_INTERFACE(IPmInterfaceReferences, "{4EF5724A-A6C5-46FD-9B57-73A3E99423C9}")

// Base of the library's persistent classes: any of them can be created from
// its class reference alone and cloned.
class TPmPersistent : public TPersistent
{
    Q_OBJECT

public:
    // The owner is ignored; the owned classes keep it.
    Q_INVOKABLE explicit TPmPersistent(QObject *owner = nullptr);
    // Tells the objects that watch this one that it goes; the manager also
    // stops it watching others.
    ~TPmPersistent() override;

    // A new instance of the object's own class with this object assigned to
    // it; the new instance is freed when the assignment raises.
    TPmPersistent *CreateClone() const { return CloneWithOwner(nullptr); }

protected:
    // Copies the published properties when the destination's class is this
    // object's class, a descendant or an ancestor of it; any other
    // destination raises the conversion error.
    void AssignTo(TPersistent *dest) const override;
    TPmPersistent *CloneWithOwner(QObject *owner) const;
};

// A persistent that knows its owner (without owning anything through it).
class TPmOwnedPersistent : public TPmPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmOwnedPersistent(QObject *owner = nullptr);

    QObject *Owner() const { return m_owner; }
    virtual void SetOwner(QObject *owner);
    QObject *GetOwner() const override { return m_owner; }

    using TPmPersistent::CreateClone;
    // A clone created with the given owner.
    TPmOwnedPersistent *CreateClone(QObject *owner) const;

private:
    QObject *m_owner = nullptr;
};

// A persistent that implements interfaces and lives by its references while
// counting is on (the default): the last _Release frees it. With counting
// off it lives until freed explicitly, however many references come and go.
// Freeing it while references remain is a caller's error.
class TPmInterfacedPersistent : public TPmPersistent, public IPmInterfaceReferences
{
    Q_OBJECT
    Q_INTERFACES(IInterface IPmInterfaceReferences)

public:
    using TReleaseExecuteNotify = std::function<void(TObject *sender, int refCount)>;

    Q_INVOKABLE explicit TPmInterfacedPersistent(QObject *owner = nullptr);
    ~TPmInterfacedPersistent() override;

    int RefCount() const { return m_refCount; }
    bool RefCountOn() const { return m_refCountOn; }
    // Called on every release with the count after it.
    const TReleaseExecuteNotify &OnReleaseExecute() const { return m_onReleaseExecute; }
    void SetOnReleaseExecute(const TReleaseExecuteNotify &handler) { m_onReleaseExecute = handler; }

    void RemoveReferenceCount() { m_refCountOn = false; }
    void RestoreReferenceCount() { m_refCountOn = true; }

    int QueryInterface(const QUuid &iid, void **obj) override;
    int _AddRef() override;
    int _Release() override;

    bool GetCounted() override { return m_refCountOn; }
    void SetCounted(bool value) override;

protected:
    virtual void DoReleaseExecute();

private:
    std::atomic<int> m_refCount = 0;
    bool m_refCountOn = true;
    TReleaseExecuteNotify m_onReleaseExecute;
};

// An interfaced persistent owned by its creator: counting is off until
// RestoreReferenceCount (or SetCounted (true)).
class TPmOwnedInterfacedPersistent : public TPmInterfacedPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmOwnedInterfacedPersistent(QObject *owner = nullptr);

    QObject *Owner() const { return m_owner; }
    virtual void SetOwner(QObject *owner);
    QObject *GetOwner() const override { return m_owner; }

private:
    QObject *m_owner = nullptr;
};

// A list that frees what it deletes (while FreeOnDelete is set) and reports
// its changes: OnChanged fires after every addition or deletion, and once
// for each bulk operation (Clear, Exchange, Move, Pack, Sort, SetItems).
class TPmList : public TList
{
public:
    TPmList() = default;
    // Fires OnDestroy, then clears (freeing the items while FreeOnDelete).
    ~TPmList() override;

    bool FreeOnDelete() const { return m_freeOnDelete; }
    void SetFreeOnDelete(bool value) { m_freeOnDelete = value; }
    const TNotifyEvent &OnChanged() const { return m_onChanged; }
    void SetOnChanged(const TNotifyEvent &handler) { m_onChanged = handler; }
    const TNotifyEvent &OnDestroy() const { return m_onDestroy; }
    void SetOnDestroy(const TNotifyEvent &handler) { m_onDestroy = handler; }

    using TList::Delete;
    // Deletes with FreeOnDelete set to withFree for this one call.
    void Delete(int index, bool withFree);
    void SetItems(int index, TObject *item) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    void Move(int curIndex, int newIndex) override;
    void Pack() override;
    void Sort(const TCompare &compare) override;

protected:
    void Notify(TObject *item, TListNotification action) override;

private:
    // Runs the work with OnChanged silent, then fires it once.
    void ChangedOnce(const std::function<void()> &work);
    void DoChanged();

    bool m_changedEnabled = true;
    bool m_freeOnDelete = true;
    TNotifyEvent m_onChanged;
    TNotifyEvent m_onDestroy;
};

// Walks a list from before its first item; descendants add a typed
// Current (Items of List at Index).
class TPmListEnumeratorTemplate : public TObject
{
public:
    explicit TPmListEnumeratorTemplate(const TList *list) : m_list(list) {}

    // Advances; true while the index is an item's.
    virtual bool MoveNext();

protected:
    const TList *List() const { return m_list; }
    int Index() const { return m_index; }

private:
    const TList *m_list;
    int m_index = -1;
};

// A string list that frees its entries' objects when it deletes or clears
// entries, unless ObjectsFree is switched off. Its own destruction frees
// nothing.
class TPmStringList : public TStringList
{
    Q_OBJECT

public:
    TPmStringList() = default;

    bool ObjectsFree() const { return m_objectsFree; }
    void SetObjectsFree(bool value) { m_objectsFree = value; }

    // Frees every object (last to first), then clears; the user's
    // OnChanging comes first.
    void Clear() override;
    // Frees the entry's object, then deletes the entry.
    void Delete(int index) override;
    // The first entry equal to the text ignoring case, -1 when none.
    int IndexOfText(const QString &text) const;
    // The first "name=value" entry whose value equals the given one.
    int IndexOfValue(const QString &value) const;
    // The length of an entry's text; EListError for a bad index.
    int LengthOf(int index) const;
    // Sets every object to nil (last to first) without freeing it.
    void NilObjects();

protected:
    void Changing() override;

private:
    static constexpr int NothingToFree = -2;
    static constexpr int FreeAll = -1;

    bool m_objectsFree = true;
    int m_objectsToFree = NothingToFree;
};

// Routines on string lists. Texts compare by the list's own comparison.

// Clears the destination for a nil source, else assigns the source unless it
// is the destination itself.
void StringsAssignOrClear(TStringList *dest, const TStringList *source);
bool StringsContainsAny(const TStringList *strings, const QStringList &texts);
bool StringsContainsAnyOf(const TStringList *strings, const TStringList *others);
// Frees and nils every object, last to first.
void StringsFreeObjects(TStringList *strings);
// The first entry whose text after its first "=" equals the value; entries
// without "=" are skipped; -1 when none.
int StringsIndexOfValue(const TStringList *strings, const QString &value);
// Deletes the entries equal to the text: only the first one when firstOnly
// is set, else all. Returns how many went.
int StringsDeleteAll(TStringList *strings, const QString &text, bool firstOnly);
// Deletes the entries whose name equals the name: all of them when all is
// set, else only the first. Returns how many went.
int StringsDeleteNames(TStringList *strings, const QString &name, bool all);
// Sets every name=value pair of the source into the destination by name;
// a nil source clears the destination.
void StringsAssignValues(TStringList *dest, const TStringList *source);

// Writes the text as UTF-16 little-endian code units and CR LF; nothing for
// an empty text. Raises EWriteError when the stream takes less.
void WriteLineToStream(QIODevice *stream, const QString &text);
// Writes the text's bytes in the named encoding (UTF-8 when none); nothing
// for an empty text. Raises EWriteError when the stream takes less.
void WriteStringToStream(QIODevice *stream, const QString &text, const char *encoding = nullptr);

// One class mapped to another.
class TPmClassToClass : public TObject
{
public:
    TPmClassToClass(const QMetaObject *cls, const QMetaObject *toClass) : Class(cls), ToClass(toClass) {}

    const QMetaObject *Class;
    const QMetaObject *ToClass;
};

// A list of class-to-class records that it owns.
class TPmClassToClassList : public TList
{
public:
    TPmClassToClassList() = default;
    ~TPmClassToClassList() override;

    int Add(const QMetaObject *cls, const QMetaObject *toClass);
    TPmClassToClass *Items(int index) const { return static_cast<TPmClassToClass *>(TList::Items(index)); }
    // Copies both classes into the record at the index.
    void SetItems(int index, const TPmClassToClass &value);
    // The last entry for exactly this class, -1 when none.
    int IndexOfClass(const QMetaObject *cls) const;
    // The last entry whose class is the given class or an ancestor of it,
    // -1 when none.
    int IndexOfInheritedClass(const QMetaObject *cls) const;

protected:
    void Notify(TObject *item, TListNotification action) override;
};

// A collection item that the library's components tell about components
// being inserted or removed.
class TPmCollectionItem : public TCollectionItem
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmCollectionItem(QObject *collection = nullptr);
    ~TPmCollectionItem() override;

    virtual void Notification(QObject *component, TOperation operation);
    // The collection's owner as a component; raises Exception "Właściciel
    // kolekcji nie dziedziczy po klasie TComponent." when it is none.
    QObject *OwnerComponent() const;
};

// A collection item with a persistent identifier: a new GUID for every new
// item, streamed as the defined property "ItemID" (32 hexadecimal digits).
class TPmCollectionItemID : public TCollectionItem
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmCollectionItemID(QObject *collection = nullptr);
    ~TPmCollectionItemID() override;

    QUuid ItemId() const { return m_itemId; }
    void SetItemId(const QUuid &id) { m_itemId = id; }
    quint32 ItemLevel() const { return m_itemLevel; }
    void SetItemLevel(quint32 level) { m_itemLevel = level; }
    // While set, assignments into this item leave ItemId and ItemLevel.
    bool ItemUpdating() const { return m_itemUpdating; }
    void SetItemUpdating(bool value) { m_itemUpdating = value; }

    void DefineProperties(TFiler *filer) override;

protected:
    // Copies ItemId and ItemLevel into another TPmCollectionItemID (unless it
    // is updating); the published properties are the descendants' to copy.
    // Any other destination raises the conversion error.
    void AssignTo(TPersistent *dest) const override;

private:
    QUuid m_itemId;
    quint32 m_itemLevel = 0;
    bool m_itemUpdating = false;
};

// The nesting of BeginUpdate of a collection.
int CollectionUpdateCount(const TCollection *collection);
// Whether 0 <= index < Count.
bool CollectionValidIndex(const TCollection *collection, int index);
// Notification (component, operation) on every item that is a TPmCollectionItem.
void CollectionItemsNotification(const TCollection *collection, QObject *component, TOperation operation);

// The untyped part of TPmCollectionGeneric<T>: an owned collection whose item
// class descends from a base item class, with predicate search and a
// change callback.
class TPmCollectionBase : public TOwnedCollection
{
    Q_OBJECT

public:
    using TChanged = std::function<void(TPmCollectionBase *collection, TCollectionItem *item)>;
    using TPredicate = std::function<bool(TCollectionItem *item)>;

    // Raises Exception "Class %s is not inherited after: %s" when the item
    // class does not descend from the base item class.
    TPmCollectionBase(QObject *owner, const QMetaObject *itemClass, const QMetaObject *baseItemClass);

    // Called after every Update with the item that changed (nullptr for the
    // whole collection).
    const TChanged &OnChanged() const { return m_onChanged; }
    void SetOnChanged(const TChanged &handler) { m_onChanged = handler; }

    // The first item, in order, for which the predicate holds: its index (-1
    // when none), the item (nullptr when none), or the item (EItemNotFound
    // "Nie znaleziono poszukiwanego elementu kolekcji." when none).
    int IndexOfItem(const TPredicate &predicate) const;
    TCollectionItem *FindItem(const TPredicate &predicate) const;
    TCollectionItem *GetItem(const TPredicate &predicate) const;

protected:
    void Update(TCollectionItem *item) override;

private:
    TChanged m_onChanged;
};

// A collection of T items (T a TCollectionItem class) with typed access.
template <class T>
class TPmCollectionGeneric : public TPmCollectionBase
{
public:
    using TItemPredicate = std::function<bool(T *item)>;
    using TItemChanged = std::function<void(TPmCollectionGeneric *collection, T *item)>;

    explicit TPmCollectionGeneric(QObject *owner)
        : TPmCollectionBase(owner, &T::staticMetaObject, &T::staticMetaObject)
    {
    }
    // Items of a descendant class of T.
    TPmCollectionGeneric(QObject *owner, const QMetaObject *itemClass)
        : TPmCollectionBase(owner, itemClass, &T::staticMetaObject)
    {
    }

    T *Add() { return static_cast<T *>(TCollection::Add()); }
    T *Insert(int index) { return static_cast<T *>(TCollection::Insert(index)); }
    T *Items(int index) const { return static_cast<T *>(TCollection::Items(index)); }
    // Assigns the value's content into the item at the index.
    void SetItems(int index, const T *value) { TCollection::SetItems(index, value); }
    T *FindItemID(int id) const { return static_cast<T *>(TCollection::FindItemID(id)); }

    int IndexOfItem(const TItemPredicate &predicate) const { return TPmCollectionBase::IndexOfItem(Untyped(predicate)); }
    T *FindItem(const TItemPredicate &predicate) const
    {
        return static_cast<T *>(TPmCollectionBase::FindItem(Untyped(predicate)));
    }
    T *GetItem(const TItemPredicate &predicate) const
    {
        return static_cast<T *>(TPmCollectionBase::GetItem(Untyped(predicate)));
    }

    void SetOnChanged(const TItemChanged &handler)
    {
        if (!handler) {
            TPmCollectionBase::SetOnChanged(nullptr);
            return;
        }
        TPmCollectionBase::SetOnChanged([handler](TPmCollectionBase *collection, TCollectionItem *item) {
            handler(static_cast<TPmCollectionGeneric *>(collection), static_cast<T *>(item));
        });
    }

    // Starts before the first item; MoveNext visits each item once, in order.
    class TEnumerator
    {
    public:
        explicit TEnumerator(const TPmCollectionGeneric *collection) : m_collection(collection) {}

        bool MoveNext()
        {
            if (m_index >= m_collection->Count())
                return false;
            return ++m_index < m_collection->Count();
        }
        T *Current() const { return m_collection->Items(m_index); }

    private:
        const TPmCollectionGeneric *m_collection;
        int m_index = -1;
    };

    TEnumerator GetEnumerator() const { return TEnumerator(this); }

    class const_iterator
    {
    public:
        const_iterator(const TPmCollectionGeneric *collection, int index) : m_collection(collection), m_index(index) {}
        T *operator*() const { return m_collection->Items(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        const TPmCollectionGeneric *m_collection;
        int m_index;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Count()); }

private:
    static TPredicate Untyped(const TItemPredicate &predicate)
    {
        return [&predicate](TCollectionItem *item) { return predicate(static_cast<T *>(item)); };
    }
};

// A nestable lock: Disable and Enable bracket bulk changes, and code that
// reacts to changes tests Disabled to skip its reactions meanwhile.
class IPmLockCounter : public virtual IInterface
{
public:
    virtual int GetCount() const = 0;
    virtual void Disable() = 0;
    virtual bool Disabled() const = 0;
    virtual void Enable() = 0;
    virtual bool Enabled() const = 0;
};
Q_DECLARE_INTERFACE(IPmLockCounter, "{CB4D510A-A482-43DE-8AB8-EAF97D84814B}")

class TPmLockCounter : public TInterfacedObject, public IPmLockCounter
{
    Q_OBJECT
    Q_INTERFACES(IPmLockCounter)

public:
    TPmLockCounter() = default;

    int GetCount() const override { return m_count; }
    // Raises "Blokada jest już założona." for a second lock with
    // OneStepOnly; fires OnDisable when the first lock is taken.
    void Disable() override;
    bool Disabled() const override { return m_count > 0; }
    // Raises "Blokada %s nie może zostać zdjęta, ..." without a lock; fires
    // OnEnable when the last lock goes.
    void Enable() override;
    bool Enabled() const override { return m_count == 0; }

    bool OneStepOnly() const { return m_oneStepOnly; }
    // Raises "Nie można ustawić własności OneStepOnly. ..." when switched on
    // while more than one lock is held.
    void SetOneStepOnly(bool value);
    const TNotifyEvent &OnDisable() const { return m_onDisable; }
    void SetOnDisable(const TNotifyEvent &handler) { m_onDisable = handler; }
    const TNotifyEvent &OnEnable() const { return m_onEnable; }
    void SetOnEnable(const TNotifyEvent &handler) { m_onEnable = handler; }

private:
    int m_count = 0;
    bool m_oneStepOnly = false;
    TNotifyEvent m_onDisable;
    TNotifyEvent m_onEnable;
};

// Several interfaces offered as one: a query asks the container itself, then
// the held interfaces from the last added to the first.
class IPmInterfaceContainer : public virtual IInterface
{
public:
    virtual int GetCount() const = 0;
    virtual void Add(const IntfPtr<IInterface> &item) = 0;
    virtual void Clear() = 0;
    virtual void Remove(const IntfPtr<IInterface> &item) = 0;
    // QueryInterface succeeding.
    virtual bool Supports(const QUuid &iid, void **obj) = 0;
};
Q_DECLARE_INTERFACE(IPmInterfaceContainer, "{C960C29E-027F-4741-A795-17CEE24F9DBF}")

// The data items of a process, in order.
class IPmProcessDataList : public virtual IInterface
{
public:
    virtual IntfPtr<IInterfaceList> GetDataList() = 0;
};
Q_DECLARE_INTERFACE(IPmProcessDataList, "{57306118-2450-4A76-9E09-69D18E113FA9}")

class TPmInterfaceContainer : public TInterfacedObject, public IPmInterfaceContainer, public IPmProcessDataList
{
    Q_OBJECT
    Q_INTERFACES(IPmInterfaceContainer IPmProcessDataList)

public:
    // Takes no owner: it lives by its references.
    Q_INVOKABLE explicit TPmInterfaceContainer(QObject * = nullptr);

    int QueryInterface(const QUuid &iid, void **obj) override;
    int GetCount() const override { return m_list->Count(); }
    void Add(const IntfPtr<IInterface> &item) override { m_list->Add(item); }
    void Clear() override { m_list->Clear(); }
    void Remove(const IntfPtr<IInterface> &item) override { m_list->Remove(item); }
    bool Supports(const QUuid &iid, void **obj) override;
    // The container's own list.
    IntfPtr<IInterfaceList> GetDataList() override { return m_list; }

private:
    IntfPtr<IInterfaceList> m_list;
};

// The interface with the identifier from an instance: through the
// container's Supports when the instance is an IPmInterfaceContainer, else
// its own QueryInterface. On success *obj holds a counted reference.
bool SupportsWithContainer(IInterface *instance, const QUuid &iid, void **obj);
// As SupportsWithContainer; when nothing is found and raiseIfMissing is set,
// raises EIntfNotSupported "Interfejs nie obsługuje interfejsu: %s w trybie
// MultiData." with the identifier.
bool SupportsMultiData(IInterface *instance, const QUuid &iid, void **obj, bool raiseIfMissing);

template <class T, class Source>
bool SupportsWithContainer(Source *instance, IntfPtr<T> &out)
{
    void *found = nullptr;
    const bool supported = SupportsWithContainer(AsIInterface(instance), InterfaceId<T>(), &found);
    out = IntfPtr<T>::Adopt(static_cast<T *>(found));
    return supported;
}

template <class T, class Source>
bool SupportsMultiData(Source *instance, IntfPtr<T> &out, bool raiseIfMissing)
{
    void *found = nullptr;
    const bool supported = SupportsMultiData(AsIInterface(instance), InterfaceId<T>(), &found, raiseIfMissing);
    out = IntfPtr<T>::Adopt(static_cast<T *>(found));
    return supported;
}

// Keeps interfaces alive as long as its owner component lives.
class TPmInterfaceOwner : public TComponent
{
    Q_OBJECT

public:
    TPmInterfaceOwner(QObject *owner, const IntfPtr<IInterface> &first);

    void Add(const IntfPtr<IInterface> &intf) { m_interfaces.append(intf); }

private:
    QList<IntfPtr<IInterface>> m_interfaces;
};

// A child component that takes its owner out of the observer manager (as
// notifier and listener) when the owner is freed.
class TPmObserverFreeRemover : public TComponent
{
    Q_OBJECT

public:
    explicit TPmObserverFreeRemover(QObject *owner);
};

// An observer listener that hands every message to DoNotify; it leaves the
// observer manager when it is freed.
class TPmCustomObserverNotifierImplementor : public TInterfacedObject, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)

public:
    TPmCustomObserverNotifierImplementor() = default;
    ~TPmCustomObserverNotifierImplementor() override;

    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

protected:
    virtual void DoNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) = 0;
};

using TPmObserverNotifyEvent =
    std::function<void(TObject *sender, QObject *notifier, const QString &message, const IntfPtr<IInterface> &data)>;

// An observer listener that calls its event with itself as sender.
class TPmObserverNotifierImplementor : public TPmCustomObserverNotifierImplementor
{
    Q_OBJECT

public:
    explicit TPmObserverNotifierImplementor(const TPmObserverNotifyEvent &onNotify) : m_onNotify(onNotify) {}

protected:
    void DoNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

private:
    TPmObserverNotifyEvent m_onNotify;
};

using TPmFreeNotifyEvent = std::function<void(TObject *sender, QObject *object)>;

// A free-notified object that calls its event with itself and the object
// being freed. Like every TPmPersistent it drops what it listens to when it
// is freed.
class TPmFreeNotifiedImplementor : public TPmInterfacedPersistent, public IPmFreeNotified
{
    Q_OBJECT
    Q_INTERFACES(IPmFreeNotified)

public:
    explicit TPmFreeNotifiedImplementor(const TPmFreeNotifyEvent &onFreeNotify) : m_onFreeNotify(onFreeNotify) {}

    void FreeNotify(QObject *object) override;

private:
    TPmFreeNotifyEvent m_onFreeNotify;
};

class IPmIDGetter : public virtual IInterface
{
public:
    virtual int GetId() const = 0;
};
Q_DECLARE_INTERFACE(IPmIDGetter, "{E6A1D175-8322-42B8-BC38-C4FFED5ACA41}")

// Hands out the id given to it.
class TPmIdGetterValue : public TInterfacedObject, public IPmIDGetter
{
    Q_OBJECT
    Q_INTERFACES(IPmIDGetter)

public:
    explicit TPmIdGetterValue(int id) : m_id(id) {}

    int GetId() const override { return m_id; }

private:
    int m_id;
};

// Hands out what the function gives each time it is asked.
class TPmIdGetterFunction : public TInterfacedObject, public IPmIDGetter
{
    Q_OBJECT
    Q_INTERFACES(IPmIDGetter)

public:
    explicit TPmIdGetterFunction(std::function<int()> getter) : m_getter(std::move(getter)) {}

    int GetId() const override { return m_getter(); }

private:
    std::function<int()> m_getter;
};

// Options that refer to the object they belong to until it lets them go.
class IPmCustomOptionsBase : public virtual IInterface
{
public:
    // Forgets the owner when it is the given object.
    virtual void ReleaseOwner(QObject *owner) = 0;
};
Q_DECLARE_INTERFACE(IPmCustomOptionsBase, "{02F52517-0CD9-415E-8FD5-BE046A5A934C}")

class TPmCustomOptionsContainer : public TInterfacedObject, public IPmCustomOptionsBase
{
    Q_OBJECT
    Q_INTERFACES(IPmCustomOptionsBase)

public:
    explicit TPmCustomOptionsContainer(QObject *ownerObj) : m_ownerObj(ownerObj) {}

    QObject *OwnerObj() const { return m_ownerObj; }
    void ReleaseOwner(QObject *owner) override;

private:
    QObject *m_ownerObj;
};

// Fills a collection from some source; implemented by the data-access layer.
class ICollectionReader : public virtual IInterface
{
public:
    virtual void SetCollection(TCollection *collection) = 0;
    virtual void Execute(bool clearFirst) = 0;
};
Q_DECLARE_INTERFACE(ICollectionReader, "{B1C16D9F-59D0-49CC-91B1-1B92F40886E0}")

// The 32 lower-case hexadecimal digits of a GUID (D1, D2, D3, then the
// eight bytes of D4), and back. HexDigitsToGuid raises EConvertError for a
// text that is not 32 hexadecimal digits.
QString GuidToHexDigits(const QUuid &id);
QUuid HexDigitsToGuid(const QString &digits);

// Free routines of free notification, as the library's destructors use them.

// The default manager's FreeNotify for the object: its watchers are told and
// it stops watching others (nothing without a manager).
void FreeNotifyObject(QObject *object);
// Drops every free notification that the object listens to (nothing
// without a manager).
void ReleaseFreeNotifyListener(QObject *object);

// An object given as itself or through one of its interfaces (the object
// behind the interface is meant).
class TPmObjectRef
{
public:
    TPmObjectRef(std::nullptr_t) {}
    template <class T>
    TPmObjectRef(T *object)
    {
        if constexpr (std::is_convertible_v<T *, QObject *>)
            m_object = object;
        else
            m_object = InterfaceObject(AsIInterface(object));
    }

    QObject *Object() const { return m_object; }

private:
    QObject *m_object = nullptr;
};

// Operations on every object, through the program's free-notification and
// observer managers. Registering with a manager that is not installed
// raises EFactoryNotFound (the registration would be lost); removing does
// nothing then, and the operations with a raise flag raise only when it
// is set.
namespace TPmClassHelper {

// The object is being freed: its watchers are told. Without a manager raises
// EFactoryNotFound "FreeNotifyManager not found." when the flag is set.
void FreeNotify(QObject *self, bool raiseIfFreeNotifyManagerNotFound = false);
// The listener is told when self is freed.
void FreeNotifyListenerAdd(QObject *self, TPmObjectRef listener);
// Self stops watching anything.
void FreeNotifyListenerRemove(QObject *self);
void FreeNotifyListenerRemove(QObject *self, IPmFreeNotified *listener);

// Whether self (not nil) is an instance of the class or a descendant; the
// reference is self then, else nullptr.
bool IsAs(QObject *self, const QMetaObject *cls, QObject *&reference);
template <class T>
bool IsAs(QObject *self, T *&reference)
{
    reference = qobject_cast<T *>(self);
    return reference != nullptr;
}

void ObserverListenerAdd(QObject *self, TPmObjectRef listener);
// Self stops listening to every notifier. Without a manager raises
// EFactoryNotFound "ObserverManager not found." when the flag is set.
void ObserverListenerRemove(QObject *self, bool raiseIfObserverManagerNotFound = false);
void ObserverListenerRemove(QObject *self, TPmObjectRef listener);
// Keeps a pointer from being taken for the flag.
template <class T>
void ObserverListenerRemove(QObject *self, T *listener)
{
    ObserverListenerRemove(self, TPmObjectRef(listener));
}
// Self's listeners are let go.
void ObserverNotifierRemove(QObject *self, bool raiseIfObserverManagerNotFound = false);
void ObserverNotify(QObject *self, const QString &notifyMessage, const IntfPtr<IInterface> &data = nullptr);
// Self leaves the observer manager as listener, then as notifier.
void ObserverObservableRemove(QObject *self, bool raiseIfObserverManagerNotFound = false);

// Replaces a reference and moves the notified object's free notification
// from the old object to the new one, so that the notified object is told
// (and clears the reference) when the referenced object is freed. False,
// and nothing changed, when the value is the current one or nothing is to be
// notified.
bool ReplaceReference(QObject *&current, QObject *newValue, IPmFreeNotified *notified);
template <class T>
bool ReplaceReference(T *&current, T *newValue, IPmFreeNotified *notified)
{
    QObject *reference = current;
    const bool replaced = ReplaceReference(reference, newValue, notified);
    if (replaced)
        current = newValue;
    return replaced;
}

} // namespace TPmClassHelper

// Operations on every persistent.
namespace TPmPersistentHelper {

// Assigns the value unless it is self.
void AssignValues(TPersistent *self, const TPersistent *value);
// The first component up the chain of owners; nullptr when the chain ends.
QObject *FindOwnerComponent(const TPersistent *self);
// Whether that component is being designed (never in this program's own run).
bool Designing(const TPersistent *self);
// The notified object is told when self is freed (or no longer).
void FreeNotificationAdd(QObject *self, TPmObjectRef notified);
void FreeNotificationRemove(QObject *self, TPmObjectRef notified);
// ReplaceReference; without a notified object self is notified (it must
// implement IPmFreeNotified).
bool ReplacePersistentReference(QObject *&current, QObject *newValue, IPmFreeNotified *notified);
bool ReplacePersistentReference(QObject *self, QObject *&current, QObject *newValue);
template <class T>
bool ReplacePersistentReference(QObject *self, T *&current, T *newValue)
{
    return TPmClassHelper::ReplaceReference(current, newValue, qobject_cast<IPmFreeNotified *>(self));
}

} // namespace TPmPersistentHelper

// Operations on every component; its owned components are its QObject children.
namespace TPmComponentHelper {

// The first owned component of the class, nullptr when none.
QObject *FindComponentByClass(const QObject *self, const QMetaObject *cls);
// The next one after the index (start with -1): the index moves to it, or
// to -1 with nullptr when there is none.
QObject *FindComponentByClass(const QObject *self, const QMetaObject *cls, int &index);
template <class T>
T *FindComponentByClass(const QObject *self)
{
    return static_cast<T *>(FindComponentByClass(self, &T::staticMetaObject));
}
TPmInterfaceOwner *FindInterfaceOwner(const QObject *self);
// Whether the component is being loaded from a stream.
bool Loading(const QObject *self);
// Frees every owned component of the class.
void RemoveComponents(QObject *self, const QMetaObject *cls);
// Adds, once, a TPmObserverFreeRemover child.
void RemoveFromObserverOnFree(QObject *self);
// Replaces a reference to a component and moves self's component free
// notification (Notification with opRemove) from the old one to the new one.
// False when the value is the current one.
bool ReplaceComponentReference(TComponent *self, QObject *&current, QObject *newValue);
template <class T>
bool ReplaceComponentReference(TComponent *self, T *&current, T *newValue)
{
    QObject *reference = current;
    const bool replaced = ReplaceComponentReference(self, reference, newValue);
    if (replaced)
        current = newValue;
    return replaced;
}

} // namespace TPmComponentHelper

// Class lists: the classes offered for choice under a text id, and the
// table that ties an object property of a class to its class-name property
// and to the list offered for it. Filled by start-up registrations and read
// on the main thread.

inline const QString PM_MACROS_GENERATORS_LIST_ID = QStringLiteral("PM_MACROS_GENERATORS_LIST_ID");
inline const QString PM_PERSISTENT_PROCESS_ID = QStringLiteral("PM_PERSISTENT_PROCESS_ID");

// Raises Exception "Klasa: %s nie dziedziczy po klasie %s" unless the class
// is the base class or descends from it.
void CheckClassInherits(const QMetaObject *cls, const QMetaObject *baseClass);

// The classes offered under one id: entries "ClassName=DisplayName", or the
// plain class name when no display name was given.
class TPmClassList : public TObject
{
public:
    TPmClassList(const QString &id, const QMetaObject *baseClassInfo);

    const QString &Id() const { return m_id; }
    // The class that every class of the list descends from; nullptr for
    // lists known only by id.
    const QMetaObject *BaseClassInfo() const { return m_baseClassInfo; }
    void SetBaseClassInfo(const QMetaObject *cls) { m_baseClassInfo = cls; }
    TStringList &SelectClassList() { return m_selectClassList; }
    const TStringList &SelectClassList() const { return m_selectClassList; }

private:
    QString m_id;
    const QMetaObject *m_baseClassInfo;
    TStringList m_selectClassList;
};

// The class lists, owned; ids compare ignoring case.
class TPmClassListRegistry : public TObject
{
public:
    // nullptr when no list has the id.
    TPmClassList *Find(const QString &id) const;
    TPmClassList *Add(const QString &id, const QMetaObject *baseClassInfo);
    void Remove(const TPmClassList *list);

    // The entries of the list; Exception "Nie znaleziono klas do wyboru dla
    // identyfikatora: %s" when absent.
    const TStringList *ListById(const QString &id) const;
    // The entries of the list with that base class; nullptr when none, or
    // Exception "Nie znaleziono klas do wyboru dla klasy: %s" when required.
    const TStringList *ListByClass(const QMetaObject *baseClass, bool required) const;

private:
    std::vector<std::unique_ptr<TPmClassList>> m_lists;
};

class TPmSelectedClassRegistry : public TObject
{
public:
    TPmClassListRegistry &ClassList() { return m_classList; }
    const TPmClassListRegistry &ClassList() const { return m_classList; }
    // Exception "Nie znaleziono listy klas o identyfikatorze: %s" when absent.
    TPmClassList *GetClassList(const QString &id) const;

private:
    TPmClassListRegistry m_classList;
};

// One entry of the property table: "Class.Property", the name of its
// class-name property and the class-name list offered (not owned; nullptr
// when none).
struct TPmSelectableClassProperty
{
    QString Key;
    QString ClassNameProperty;
    const TStringList *ClassNames;
};

class TPmSelectableClassRegistry : public TObject
{
public:
    const QList<TPmSelectableClassProperty> &Registry() const { return m_registry; }
    TPmSelectedClassRegistry &SelectedClass() { return m_selectedClass; }
    const TPmSelectedClassRegistry &SelectedClass() const { return m_selectedClass; }

    // The list registered for Class.Property; nullptr when none.
    const TStringList *FindClassNames(const QString &className, const QString &propertyName) const;
    // As above for the class and then its ancestors, as long as they have
    // the published property: the first list found.
    const TStringList *FindClassNames(const QMetaObject *cls, const QString &propertyName) const;
    // The class-name property registered for Class.Property; empty when none.
    QString FindPropClassName(const QString &className, const QString &propertyName) const;
    QString FindPropClassName(const QMetaObject *cls, const QString &propertyName) const;

    // A new key gets the class-name property and the list; a known key only
    // gets the new list.
    void SetProperty(const QString &key, const QString &classNameProperty, const TStringList *classNames);
    // Removes the first entry carrying the list.
    void RemoveProperty(const TStringList *classNames);
    // The list goes away: entries carrying it are left without list.
    void DetachClassNames(const TStringList *classNames);

private:
    qsizetype IndexOfProperty(const QString &key) const;
    const TPmSelectableClassProperty *FindProperty(const QString &key) const;

    QList<TPmSelectableClassProperty> m_registry;
    TPmSelectedClassRegistry m_selectedClass;
};

// The program's one registry, created on first use.
TPmSelectableClassRegistry &SelectableClassRegistry();

// Creates the list unless one has the id. A base class given is set on the
// list, so that ListByClass finds it.
void RegisterSelectableClassList(const QString &id, const QMetaObject *baseClass = nullptr);
void UnregisterSelectableClassList(const QString &id);
// Adds the class name to the list (created when missing): with a display
// name as ClassName=DisplayName, replacing the display name of an entry of
// that name; without one as a further plain entry.
void RegisterSelectableClassName(const QString &id, const QString &className, const QString &displayName = QString());
// Registers the class for creation by name as well.
void RegisterSelectableClass(const QString &id, const QMetaObject *cls, const QString &displayName = QString());
template <class T>
void RegisterSelectableClass(const QString &id, const QString &displayName = QString())
{
    RegisterSelectableClass(id, &T::staticMetaObject, displayName);
}
// Removes the first ClassName=... entry and the first plain entry of the name.
void UnregisterSelectableClassName(const QString &id, const QString &className);
// Unregisters the class from creation by name as well.
void UnregisterSelectableClass(const QString &id, const QMetaObject *cls);
// Ties the object property of the class to its class-name property and the
// list. Without a list, an object property gets the list whose base class is
// the property's declared class. Raises Exception when either property is
// not published, or the declared class is not a persistent.
void RegisterSelectableClassProperty(const QMetaObject *cls, const QString &propertyName,
                                     const QString &classNameProperty, const TStringList *classNames = nullptr);
void UnregisterSelectableClassProperty(const TStringList *classNames);
