/*
 * Implements TList and TStringList. TList keeps raw TObject pointers and routes every addition,
 * deletion and extraction through the virtual Notify, so a descendant that owns its items can free
 * them there; the base Notify does nothing. TStringList keeps text and object pairs and brackets
 * each change with Changing and Changed, which fire the events only while no BeginUpdate is open.
 * Every indexed access is range-checked and raises EListError carrying the bad index.
 */
#include "Rtl/Lists.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <algorithm>

namespace {

[[noreturn]] void ListIndexError(int index)
{
    throw EListError(RtlTexts::SListIndexError.arg(index));
}

} // namespace

// TList

void TList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
}

TObject *TList::Items(int index) const
{
    CheckIndex(index);
    return m_items.at(index);
}

void TList::SetItems(int index, TObject *item)
{
    CheckIndex(index);
    TObject *old = m_items.at(index);
    // Storing the same pointer again sends no notifications, so an owning descendant does not free
    // an item that stays in the list.
    if (old == item)
        return;
    // The slot already holds the new item when Notify runs for the old one.
    m_items[index] = item;
    if (old)
        Notify(old, TListNotification::lnDeleted);
    if (item)
        Notify(item, TListNotification::lnAdded);
}

int TList::Add(TObject *item)
{
    // Appending through Insert keeps the range check and the lnAdded notification in one place;
    // with 3 items the new one lands at index 3, which is returned.
    Insert(Count(), item);
    return Count() - 1;
}

void TList::Insert(int index, TObject *item)
{
    // Unlike CheckIndex, index == Count is allowed here, meaning append.
    if (index < 0 || index > Count())
        ListIndexError(index);
    m_items.insert(index, item);
    if (item)
        Notify(item, TListNotification::lnAdded);
}

void TList::Delete(int index)
{
    CheckIndex(index);
    // The item leaves the list before Notify, so a descendant that frees it leaves no dangling
    // pointer behind.
    TObject *item = m_items.takeAt(index);
    if (item)
        Notify(item, TListNotification::lnDeleted);
}

int TList::Remove(TObject *item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

TObject *TList::Extract(TObject *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    m_items.removeAt(index);
    // lnExtracted rather than lnDeleted tells an owning descendant to give the item up without
    // freeing it.
    Notify(item, TListNotification::lnExtracted);
    return item;
}

void TList::Clear()
{
    // Deleting from the end means no item shifts, so each index stays valid.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

void TList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    m_items.swapItemsAt(index1, index2);
}

void TList::Move(int curIndex, int newIndex)
{
    // This returns before the range checks, so moving an index onto itself never raises, even when
    // the index is out of range.
    if (curIndex == newIndex)
        return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    m_items.move(curIndex, newIndex);
}

void TList::Pack()
{
    // Nil items were never notified on insert, so dropping them sends no notifications.
    m_items.removeAll(nullptr);
}

void TList::Sort(const TCompare &compare)
{
    // A stable sort with "compare < 0" as the ordering keeps equal items in their original order.
    std::stable_sort(m_items.begin(), m_items.end(), [&compare](TObject *a, TObject *b) { return compare(a, b) < 0; });
}

int TList::IndexOf(const TObject *item) const
{
    return int(m_items.indexOf(item));
}

void TList::Notify(TObject *, TListNotification)
{
}

// TStringList

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
}

QString TStringList::Strings(int index) const
{
    CheckIndex(index);
    return m_items.at(index).Text;
}

void TStringList::SetStrings(int index, const QString &text)
{
    CheckIndex(index);
    // Both events fire even when the text does not change.
    Changing();
    m_items[index].Text = text;
    Changed();
}

TObject *TStringList::Objects(int index) const
{
    CheckIndex(index);
    return m_items.at(index).Object;
}

void TStringList::SetObjects(int index, TObject *object)
{
    CheckIndex(index);
    Changing();
    m_items[index].Object = object;
    Changed();
}

int TStringList::AddObject(const QString &text, TObject *object)
{
    InsertObject(Count(), text, object);
    return Count() - 1;
}

void TStringList::InsertObject(int index, const QString &text, TObject *object)
{
    if (index < 0 || index > Count())
        ListIndexError(index);
    Changing();
    m_items.insert(index, TEntry{text, object});
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    Changing();
    m_items.removeAt(index);
    Changed();
}

void TStringList::Clear()
{
    // An empty list is left alone and fires no events.
    if (m_items.isEmpty())
        return;
    Changing();
    m_items.clear();
    Changed();
}

void TStringList::AddStrings(const TStringList *strings)
{
    // The update bracket silences the per-item events: OnChanging fires once from BeginUpdate and
    // OnChange once from EndUpdate.
    BeginUpdate();
    for (const TEntry &entry : strings->m_items)
        AddObject(entry.Text, entry.Object);
    EndUpdate();
}

QStringList TStringList::ToStringList() const
{
    QStringList texts;
    for (const TEntry &entry : m_items)
        texts.append(entry.Text);
    return texts;
}

int TStringList::CompareStrings(const QString &a, const QString &b) const
{
    return a.compare(b, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

int TStringList::IndexOf(const QString &text) const
{
    for (int i = 0; i < Count(); ++i) {
        if (CompareStrings(m_items.at(i).Text, text) == 0)
            return i;
    }
    return -1;
}

int TStringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &text = m_items.at(i).Text;
        // Only the first separator splits an entry: "a=b=c" has the name "a" and the value "b=c".
        const qsizetype separator = text.indexOf(m_separator);
        if (separator >= 0 && CompareStrings(text.left(separator), name) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Names(int index) const
{
    const QString text = Strings(index);
    const qsizetype separator = text.indexOf(m_separator);
    return separator < 0 ? QString() : text.left(separator);
}

QString TStringList::ValueFromIndex(int index) const
{
    const QString text = Strings(index);
    const qsizetype separator = text.indexOf(m_separator);
    return separator < 0 ? QString() : text.mid(separator + 1);
}

QString TStringList::Values(const QString &name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void TStringList::SetValues(const QString &name, const QString &value)
{
    int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    if (index < 0)
        index = Add(QString());
    SetStrings(index, name + m_separator + value);
}

void TStringList::BeginUpdate()
{
    // The outermost BeginUpdate fires OnChanging while the count is still 0. Nested calls only
    // count.
    if (m_updateCount == 0)
        Changing();
    ++m_updateCount;
}

void TStringList::EndUpdate()
{
    // The count drops before the test, so only the outermost EndUpdate fires OnChange.
    if (--m_updateCount == 0)
        Changed();
}

void TStringList::Changing()
{
    if (m_updateCount == 0 && m_onChanging)
        m_onChanging(this);
}

void TStringList::Changed()
{
    if (m_updateCount == 0 && m_onChange)
        m_onChange(this);
}

void TStringList::Assign(const TPersistent *source)
{
    const auto *strings = qobject_cast<const TStringList *>(source);
    // For any other source, the base Assign hands the work to the source's AssignTo, which raises
    // EConvertError when it cannot assign.
    if (!strings) {
        TPersistent::Assign(source);
        return;
    }
    // Without this check, Clear would empty the source before it was copied.
    if (strings == this)
        return;
    BeginUpdate();
    Clear();
    AddStrings(strings);
    EndUpdate();
}
