#pragma once

#include "Rtl/Persistent.h"

#include <QList>
#include <QMetaObject>

#include <functional>

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection;

// An item of a collection. Its class declares the invokable owner
// constructor; created with a collection as owner it joins that collection
// at its end (while the item is still being built, so the collection's
// Notify sees only a TCollectionItem then). It has no QObject parent: the
// collection owns it.
class TCollectionItem : public TPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCollectionItem(QObject *collection = nullptr);
    // Leaves its collection. A collection takes its items out before it
    // frees them, so that Notify sees them whole.
    ~TCollectionItem() override;

    TCollection *Collection() const { return m_collection; }
    // Moves the item into another collection (at its end), or out of any.
    // Raises EListError when the item's class is not the collection's.
    void SetCollection(TCollection *collection);
    // The item's number in its collection, unique there and never reused.
    int ID() const { return m_id; }
    int Index() const;
    // Moves the item to another position of its collection.
    void SetIndex(int index);
    // The class name unless a descendant names its items otherwise.
    virtual QString DisplayName() const { return ClassName(); }
    QObject *GetOwner() const override;

protected:
    // Tells the collection that this item (or every item) changed.
    void Changed(bool allItems);

private:
    friend class TCollection;

    TCollection *m_collection = nullptr;
    int m_id = 0;
};

// An ordered collection that owns its items, all of one item class (or a
// descendant). Changes end in Update: with the item that changed, or
// nullptr when the collection as a whole did; between BeginUpdate and
// EndUpdate they wait for the outermost EndUpdate.
class TCollection : public TPersistent
{
    Q_OBJECT

public:
    explicit TCollection(const QMetaObject *itemClass);
    ~TCollection() override;

    const QMetaObject *ItemClass() const { return m_itemClass; }
    int Count() const { return int(m_items.size()); }
    // Raise EListError "List index out of bounds (%d)" for a bad index.
    TCollectionItem *Items(int index) const;
    // Assigns the value's content into the item at the index.
    void SetItems(int index, const TCollectionItem *value);
    // A new item of the item class at the end, or at the index.
    TCollectionItem *Add();
    TCollectionItem *Insert(int index);
    void Delete(int index);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    // The item with the ID, nullptr when none.
    TCollectionItem *FindItemID(int id) const;

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // From another collection: its items' copies replace this one's.
    void Assign(const TPersistent *source) override;

    QList<TCollectionItem *>::const_iterator begin() const { return m_items.cbegin(); }
    QList<TCollectionItem *>::const_iterator end() const { return m_items.cend(); }

protected:
    virtual void Update(TCollectionItem *item);
    virtual void Notify(TCollectionItem *item, TCollectionNotification action);
    void Changed();

private:
    friend class TCollectionItem;

    void InsertItem(TCollectionItem *item);
    void RemoveItem(TCollectionItem *item);
    void CheckIndex(int index) const;
    // Runs the work between BeginUpdate and EndUpdate, also when it raises.
    void WithinUpdate(const std::function<void()> &work);

    QList<TCollectionItem *> m_items;
    const QMetaObject *m_itemClass;
    int m_nextId = 0;
    int m_updateCount = 0;
};

// A collection that names its owner (a back-pointer: the owner frees the
// collection, not the other way round).
class TOwnedCollection : public TCollection
{
    Q_OBJECT

public:
    TOwnedCollection(QObject *owner, const QMetaObject *itemClass);

    QObject *GetOwner() const override { return m_owner; }

private:
    QObject *m_owner;
};
