/*
 * Keeps items in an ordered list owned by their collection; each item holds a back-pointer to it
 * and an ID that is never reused. An item joins through InsertItem and leaves through RemoveItem,
 * which keep the list, the back-pointer and the Notify calls in step. Every change then reaches
 * Changed, which calls Update only while no BeginUpdate is open. Bulk operations run inside
 * WithinUpdate so their many changes end in a single Update.
 */
#include "Rtl/Collections.h"

#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

// TCollectionItem

TCollectionItem::TCollectionItem(QObject *collection)
{
    // The class cannot be checked yet: metaObject() is this base's until the
    // item is built. Add creates items of the item class anyway.
    if (auto *owner = qobject_cast<TCollection *>(collection))
        owner->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
    // A collection clears its items' back-pointers before deleting them, so this does nothing
    // then; otherwise it takes the item out of its collection's list.
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection *collection)
{
    if (collection == m_collection)
        return;
    // An item whose class is outside the collection's item class is refused before it leaves its
    // present collection, so a failed move leaves it where it was.
    if (collection && !metaObject()->inherits(collection->m_itemClass))
        throw EListError(RtlTexts::SInvalidProperty);
    if (m_collection)
        m_collection->RemoveItem(this);
    if (collection)
        collection->InsertItem(this);
}

int TCollectionItem::Index() const
{
    return m_collection ? int(m_collection->m_items.indexOf(this)) : -1;
}

void TCollectionItem::SetIndex(int index)
{
    const int current = Index();
    if (current < 0 || index == current)
        return;
    m_collection->CheckIndex(index);
    m_collection->m_items.move(current, index);
    // A move shifts every item between the two positions, hence an Update for the whole
    // collection.
    Changed(true);
}

QObject *TCollectionItem::GetOwner() const
{
    return m_collection;
}

void TCollectionItem::Changed(bool allItems)
{
    // While an update is open an item's change is not reported on its own; the outermost EndUpdate
    // reports the whole collection instead.
    if (m_collection && m_collection->UpdateCount() == 0)
        m_collection->Update(allItems ? nullptr : this);
}

// TCollection

TCollection::TCollection(const QMetaObject *itemClass)
    : m_itemClass(itemClass)
{
}

TCollection::~TCollection()
{
    m_updateCount = 1; // no Update calls into a collection being destroyed
    while (!m_items.isEmpty()) {
        TCollectionItem *item = m_items.takeLast();
        // Cleared before the delete so the item's destructor does not call RemoveItem on the list
        // being emptied.
        item->m_collection = nullptr;
        delete item;
    }
}

void TCollection::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(RtlTexts::SListIndexError.arg(index));
}

TCollectionItem *TCollection::Items(int index) const
{
    CheckIndex(index);
    return m_items.at(index);
}

void TCollection::SetItems(int index, const TCollectionItem *value)
{
    Items(index)->Assign(value);
}

TCollectionItem *TCollection::Add()
{
    // The item joins from its base constructor; Update must see it whole.
    TCollectionItem *item = nullptr;
    WithinUpdate([this, &item] { item = CreateInstance<TCollectionItem>(m_itemClass, this); });
    return item;
}

TCollectionItem *TCollection::Insert(int index)
{
    if (index < 0 || index > Count())
        throw EListError(RtlTexts::SListIndexError.arg(index));
    TCollectionItem *item = Add();
    // Add appended the item at the old count, and index is at most that, so the move stays in
    // range. For example, with three items Insert(1) appends at 3 and then moves to 1.
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index)
{
    TCollectionItem *item = Items(index);
    // cnDeleting goes out while the item is still in the list, before RemoveItem's cnExtracting.
    Notify(item, TCollectionNotification::cnDeleting);
    RemoveItem(item);
    delete item;
}

void TCollection::Clear()
{
    if (m_items.isEmpty())
        return;
    WithinUpdate([this] {
        while (!m_items.isEmpty()) {
            // Items are taken from the end. Each RemoveItem's Changed is held by the open update.
            TCollectionItem *item = m_items.last();
            RemoveItem(item);
            delete item;
        }
    });
}

void TCollection::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    m_items.swapItemsAt(index1, index2);
    Changed();
}

void TCollection::Move(int curIndex, int newIndex)
{
    Items(curIndex)->SetIndex(newIndex);
}

TCollectionItem *TCollection::FindItemID(int id) const
{
    for (TCollectionItem *item : m_items) {
        if (item->ID() == id)
            return item;
    }
    return nullptr;
}

void TCollection::EndUpdate()
{
    if (--m_updateCount == 0)
        Changed();
}

void TCollection::Assign(const TPersistent *source)
{
    const auto *collection = qobject_cast<const TCollection *>(source);
    if (!collection) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning a collection to itself would clear the very items being copied, so it is left as
    // is.
    if (collection == this)
        return;
    WithinUpdate([this, collection] {
        Clear();
        for (const TCollectionItem *item : collection->m_items)
            Add()->Assign(item);
    });
}

void TCollection::WithinUpdate(const std::function<void()> &work)
{
    BeginUpdate();
    try {
        work();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::Update(TCollectionItem *)
{
}

void TCollection::Notify(TCollectionItem *, TCollectionNotification)
{
}

void TCollection::Changed()
{
    if (m_updateCount == 0)
        Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem *item)
{
    m_items.append(item);
    item->m_collection = this;
    item->m_id = m_nextId++;
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem *item)
{
    Notify(item, TCollectionNotification::cnExtracting);
    m_items.removeOne(item);
    item->m_collection = nullptr;
    Changed();
}

// TOwnedCollection

TOwnedCollection::TOwnedCollection(QObject *owner, const QMetaObject *itemClass)
    : TCollection(itemClass), m_owner(owner)
{
}
