/*
 * Implements the core persistent, list, collection, lock and interface-container types, plus
 * helpers that route free and observer notifications through the default managers. Objects
 * register with the free-notify manager and tell it when they are destroyed; reference setters
 * drop the old registration before adding one for the new object. List types suppress per-item
 * change events during bulk operations and raise one afterwards, and can free the objects they
 * hold. A process-wide selectable-class registry keeps lists of classes by id and links
 * "Class.Property" keys to those lists. Lookups walk up the superclass chain while the property is
 * still published.
 */
#include "Core/PmClasses.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmMacrosUtils.h"
#include "Core/PmObjectFactory.h"
#include "Core/PmProcesses.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/RtlTexts.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStringEncoder>

#include <algorithm>
#include <utility>

// Registers the core classes with the class factory. It also creates the selectable lists: the
// current-date macro generator goes under its display name, and the persistent-process list gets
// TPmPersistentProcess as its base class.
void RegisterPmCoreClasses()
{
    RegisterClass<TPmPersistent>();
    RegisterClass<TPmOwnedPersistent>();
    RegisterClass<TPmInterfacedPersistent>();
    RegisterClass<TPmOwnedInterfacedPersistent>();
    RegisterSelectableClass<TPmMacroValueCurrentDate>(PM_MACROS_GENERATORS_LIST_ID, QStringLiteral("Bieżąca data"));
    RegisterClass<TPmProcessSelector>();
    RegisterSelectableClassList(PM_PERSISTENT_PROCESS_ID, &TPmPersistentProcess::staticMetaObject);
}

// TPmPersistent

TPmPersistent::TPmPersistent(QObject *)
{
}

// Lets the free-notify manager tell listeners that this object is going away. This does nothing
// when no manager is registered.
TPmPersistent::~TPmPersistent()
{
    FreeNotifyObject(this);
}

// Copies properties directly when either class inherits the other, so assignment works both down
// and up the hierarchy. Unrelated classes go to the base TPersistent::AssignTo.
void TPmPersistent::AssignTo(TPersistent *dest) const
{
    const QMetaObject *own = metaObject();
    const QMetaObject *other = dest->metaObject();
    if (other->inherits(own) || own->inherits(other))
        AssignProperties(this, dest);
    else
        TPersistent::AssignTo(dest);
}

// Creates an instance of this object's own dynamic class and copies this object into it. If Assign
// throws, the half-built clone is deleted before the exception is rethrown, so the caller never
// receives or leaks it.
TPmPersistent *TPmPersistent::CloneWithOwner(QObject *owner) const
{
    auto *clone = CreateInstance<TPmPersistent>(metaObject(), owner);
    try {
        clone->Assign(this);
    } catch (...) {
        delete clone;
        throw;
    }
    return clone;
}

// TPmOwnedPersistent

TPmOwnedPersistent::TPmOwnedPersistent(QObject *owner)
{
    SetOwner(owner);
}

void TPmOwnedPersistent::SetOwner(QObject *owner)
{
    m_owner = owner;
}

// The static_cast holds because CloneWithOwner builds an object of the same dynamic class as this.
TPmOwnedPersistent *TPmOwnedPersistent::CreateClone(QObject *owner) const
{
    return static_cast<TPmOwnedPersistent *>(CloneWithOwner(owner));
}

// TPmInterfacedPersistent

TPmInterfacedPersistent::TPmInterfacedPersistent(QObject *owner)
    : TPmPersistent(owner)
{
}

// Debug builds assert that no interface references remain when the object is freed.
TPmInterfacedPersistent::~TPmInterfacedPersistent()
{
    Q_ASSERT_X(m_refCount <= 0, "~TPmInterfacedPersistent", "freed while interface references remain");
}

int TPmInterfacedPersistent::QueryInterface(const QUuid &iid, void **obj)
{
    return QueryObjectInterface(this, iid, obj);
}

int TPmInterfacedPersistent::_AddRef()
{
    return ++m_refCount;
}

// The release callback runs after the decrement, and it sees the new count. The object deletes
// itself only when the count reaches zero and counting is on. With counting off, the caller's
// owner keeps it alive. The returned count was read before any deletion.
int TPmInterfacedPersistent::_Release()
{
    const int count = --m_refCount;
    DoReleaseExecute();
    if (count == 0 && m_refCountOn)
        delete this;
    return count;
}

// Setting the current state again does nothing. Otherwise the counting is restored or removed.
void TPmInterfacedPersistent::SetCounted(bool value)
{
    if (value == m_refCountOn)
        return;
    if (value)
        RestoreReferenceCount();
    else
        RemoveReferenceCount();
}

void TPmInterfacedPersistent::DoReleaseExecute()
{
    if (m_onReleaseExecute)
        m_onReleaseExecute(this, m_refCount);
}

// TPmOwnedInterfacedPersistent

TPmOwnedInterfacedPersistent::TPmOwnedInterfacedPersistent(QObject *owner)
    : TPmInterfacedPersistent(owner)
{
    // Turns reference counting off, as SetCounted(false) would, so that releasing the last
    // interface reference never deletes an object whose owner holds it.
    RemoveReferenceCount();
    m_owner = owner;
}

void TPmOwnedInterfacedPersistent::SetOwner(QObject *owner)
{
    m_owner = owner;
}

// Free notification routines

void FreeNotifyObject(QObject *object)
{
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->FreeNotify(object);
}

void ReleaseFreeNotifyListener(QObject *object)
{
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->FreeListenerRequest(object);
}

// TPmList

TPmList::~TPmList()
{
    // OnDestroy runs before Clear, while the items are still in the list.
    if (m_onDestroy)
        m_onDestroy(this);
    Clear();
}

void TPmList::Delete(int index, bool withFree)
{
    // Sets m_freeOnDelete for this one deletion only, so Notify frees the item only when withFree
    // is set. The previous setting comes back on return, even if the base throws.
    const QScopedValueRollback<bool> freeOnDelete(m_freeOnDelete, withFree);
    TList::Delete(index);
}

void TPmList::SetItems(int index, TObject *item)
{
    ChangedOnce([&] { TList::SetItems(index, item); });
}

void TPmList::Clear()
{
    ChangedOnce([this] { TList::Clear(); });
}

void TPmList::Exchange(int index1, int index2)
{
    ChangedOnce([&] { TList::Exchange(index1, index2); });
}

void TPmList::Move(int curIndex, int newIndex)
{
    ChangedOnce([&] { TList::Move(curIndex, newIndex); });
}

void TPmList::Pack()
{
    ChangedOnce([this] { TList::Pack(); });
}

void TPmList::Sort(const TCompare &compare)
{
    ChangedOnce([&] { TList::Sort(compare); });
}

// The base is notified first. The item is then deleted only when it is being removed, is not null,
// and freeing is on. A change event follows unless a bulk operation has silenced it.
void TPmList::Notify(TObject *item, TListNotification action)
{
    TList::Notify(item, action);
    if (action == TListNotification::lnDeleted && item && m_freeOnDelete)
        delete item;
    if (m_changedEnabled)
        DoChanged();
}

// Silences the change event that Notify raises for each item while the bulk operation runs, then
// raises exactly one. If work throws, the flag is still restored, but no change event is raised.
void TPmList::ChangedOnce(const std::function<void()> &work)
{
    {
        const QScopedValueRollback<bool> silent(m_changedEnabled, false);
        work();
    }
    DoChanged();
}

void TPmList::DoChanged()
{
    if (m_onChanged)
        m_onChanged(this);
}

// TPmListEnumeratorTemplate

bool TPmListEnumeratorTemplate::MoveNext()
{
    // Steps first and then checks the range, so an index starting before the first item reaches
    // item 0 on the first call. Once past the end, it keeps returning false.
    ++m_index;
    return m_index >= 0 && m_index < m_list->Count();
}

// TPmStringList

// Clear and Delete name the objects to free; Changing frees them after the
// user's OnChanging.

void TPmStringList::Clear()
{
    // Marks every object for freeing, or nothing, for the duration of the base Clear. The mark
    // reverts afterwards whether or not Changing used it.
    const QScopedValueRollback<int> toFree(m_objectsToFree, m_objectsFree ? FreeAll : NothingToFree);
    TStringList::Clear();
}

void TPmStringList::Delete(int index)
{
    // The index is checked before the object is marked, so an invalid index never leaves a pending
    // free.
    CheckIndex(index);
    const QScopedValueRollback<int> toFree(m_objectsToFree, m_objectsFree ? index : NothingToFree);
    TStringList::Delete(index);
}

void TPmStringList::Changing()
{
    TStringList::Changing();
    // Takes the mark and resets it, so a further Changing within the same operation frees nothing.
    // FreeAll frees every object from the last entry to the first; an index of 0 or more frees
    // only that one entry's object.
    const int which = std::exchange(m_objectsToFree, NothingToFree);
    if (which == FreeAll) {
        for (int i = Count() - 1; i >= 0; --i)
            delete TakeObject(i);
    } else if (which >= 0) {
        delete TakeObject(which);
    }
}

// Returns the first entry equal to text, ignoring case whatever the list's own case setting.
// Returns -1 when there is none.
int TPmStringList::IndexOfText(const QString &text) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Strings(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TPmStringList::IndexOfValue(const QString &value) const
{
    return StringsIndexOfValue(this, value);
}

int TPmStringList::LengthOf(int index) const
{
    return int(Strings(index).size());
}

void TPmStringList::NilObjects()
{
    // Clears each object pointer without freeing the object. The caller keeps ownership.
    for (int i = Count() - 1; i >= 0; --i)
        SetObjects(i, nullptr);
}

// String list routines

void StringsAssignOrClear(TStringList *dest, const TStringList *source)
{
    // A null source clears dest, and assigning a list to itself does nothing.
    if (!source)
        dest->Clear();
    else if (source != dest)
        dest->Assign(source);
}

bool StringsContainsAny(const TStringList *strings, const QStringList &texts)
{
    // Uses IndexOf, so matching follows the list's own comparison rules. An empty texts list gives
    // false.
    return std::any_of(texts.cbegin(), texts.cend(), [strings](const QString &text) { return strings->IndexOf(text) >= 0; });
}

bool StringsContainsAnyOf(const TStringList *strings, const TStringList *others)
{
    return StringsContainsAny(strings, others->ToStringList());
}

void StringsFreeObjects(TStringList *strings)
{
    // Detaches each object from its entry before deleting it, so the list never holds a freed
    // pointer.
    for (int i = strings->Count() - 1; i >= 0; --i) {
        TObject *object = strings->Objects(i);
        strings->SetObjects(i, nullptr);
        delete object;
    }
}

int StringsIndexOfValue(const TStringList *strings, const QString &value)
{
    for (int i = 0; i < strings->Count(); ++i) {
        const QString text = strings->Strings(i);
        // The value is the text after the first separator. For example, with '=' as separator,
        // "Size=10=x" has the value "10=x". It is compared with the list's own CompareStrings, and
        // entries without a separator never match.
        const qsizetype separator = text.indexOf(strings->NameValueSeparator());
        if (separator >= 0 && strings->CompareStrings(text.mid(separator + 1), value) == 0)
            return i;
    }
    return -1;
}

namespace {

// Deletes the entries that match, all of them or only the first; returns how many.
int DeleteMatching(TStringList *strings, bool firstOnly, const std::function<bool(int)> &matches)
{
    int deleted = 0;
    for (int i = 0; i < strings->Count();) {
        if (!matches(i)) {
            ++i;
            continue;
        }
        // The index does not advance after a deletion, because the next entry moves into position
        // i. Deleting "a" from a, a, b checks index 0 twice and returns 2.
        strings->Delete(i);
        ++deleted;
        if (firstOnly)
            break;
    }
    return deleted;
}

} // namespace

int StringsDeleteAll(TStringList *strings, const QString &text, bool firstOnly)
{
    return DeleteMatching(strings, firstOnly,
                          [strings, &text](int i) { return strings->CompareStrings(strings->Strings(i), text) == 0; });
}

int StringsDeleteNames(TStringList *strings, const QString &name, bool all)
{
    // all=false deletes only the first entry whose name matches.
    return DeleteMatching(strings, !all, [strings, &name](int i) {
        const QString text = strings->Strings(i);
        const qsizetype separator = text.indexOf(strings->NameValueSeparator());
        return separator >= 0 && strings->CompareStrings(text.left(separator), name) == 0;
    });
}

void StringsAssignValues(TStringList *dest, const TStringList *source)
{
    if (!source) {
        dest->Clear();
        return;
    }
    // dest is not cleared first. Only source entries that contain the separator are copied, each
    // set by name in dest.
    for (int i = 0; i < source->Count(); ++i) {
        if (source->Strings(i).contains(source->NameValueSeparator()))
            dest->SetValues(source->Names(i), source->ValueFromIndex(i));
    }
}

// Streams

namespace {

void WriteBytes(QIODevice *stream, const QByteArray &bytes)
{
    // A short write raises EWriteError rather than returning a partial count.
    if (stream->write(bytes) != bytes.size())
        throw EWriteError(RtlTexts::SWriteError);
}

} // namespace

void WriteLineToStream(QIODevice *stream, const QString &text)
{
    // Empty text writes nothing, not even the line break.
    if (text.isEmpty())
        return;
    // Each line goes out as UTF-16 little-endian followed by CR LF.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    WriteBytes(stream, encoder.encode(text + QStringLiteral("\r\n")));
}

void WriteStringToStream(QIODevice *stream, const QString &text, const char *encoding)
{
    if (text.isEmpty())
        return;
    // A null encoding means UTF-8. A name QStringEncoder does not know raises EConvertError before
    // any byte is written.
    QStringEncoder encoder(encoding ? encoding : "UTF-8");
    if (!encoder.isValid())
        throw EConvertError(PmCoreTexts::SUnknownEncoding.arg(QString::fromLatin1(encoding)));
    WriteBytes(stream, encoder.encode(text));
}

// TPmClassToClassList

TPmClassToClassList::~TPmClassToClassList()
{
    Clear();
}

int TPmClassToClassList::Add(const QMetaObject *cls, const QMetaObject *toClass)
{
    // The list owns the new record. Notify frees it when it is deleted, and the destructor's Clear
    // frees the rest.
    return TList::Add(new TPmClassToClass(cls, toClass));
}

void TPmClassToClassList::SetItems(int index, const TPmClassToClass &value)
{
    // Overwrites the fields of the existing record in place rather than replacing the pointer the
    // list holds.
    TPmClassToClass *record = Items(index);
    record->Class = value.Class;
    record->ToClass = value.ToClass;
}

int TPmClassToClassList::IndexOfClass(const QMetaObject *cls) const
{
    // Searches from the last entry, so the most recently added mapping for a class wins.
    for (int i = Count() - 1; i >= 0; --i) {
        if (Items(i)->Class == cls)
            return i;
    }
    return -1;
}

int TPmClassToClassList::IndexOfInheritedClass(const QMetaObject *cls) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        // Finds the newest entry whose Class is cls or an ancestor of cls.
        if (InheritsFrom(cls, Items(i)->Class))
            return i;
    }
    return -1;
}

void TPmClassToClassList::Notify(TObject *item, TListNotification action)
{
    if (action == TListNotification::lnDeleted)
        delete item;
}

// TPmCollectionItem

TPmCollectionItem::TPmCollectionItem(QObject *collection)
    : TCollectionItem(collection)
{
}

TPmCollectionItem::~TPmCollectionItem()
{
    FreeNotifyObject(this);
}

void TPmCollectionItem::Notification(QObject *, TOperation)
{
}

QObject *TPmCollectionItem::OwnerComponent() const
{
    // Raises when the item has no collection, or when the collection's owner is not a component.
    QObject *owner = Collection() ? Collection()->GetOwner() : nullptr;
    if (!IsComponent(owner))
        throw Exception(PmCoreTexts::SCollectionOwnerNotComponent);
    return owner;
}

// TPmCollectionItemID

TPmCollectionItemID::TPmCollectionItemID(QObject *collection)
    : TCollectionItem(collection), m_itemId(QUuid::createUuid())
{
}

TPmCollectionItemID::~TPmCollectionItemID()
{
    FreeNotifyObject(this);
}

void TPmCollectionItemID::DefineProperties(TFiler *filer)
{
    TCollectionItem::DefineProperties(filer);
    // The ItemID is stored as 32 hex digits. Reading replaces the fresh UUID the constructor made,
    // so a loaded item keeps its saved identity.
    filer->DefineProperty(
        QStringLiteral("ItemID"), [this](TReader &reader) { m_itemId = HexDigitsToGuid(reader.ReadString()); },
        [this](TWriter &writer) { writer.WriteString(GuidToHexDigits(m_itemId)); }, true);
}

void TPmCollectionItemID::AssignTo(TPersistent *dest) const
{
    auto *item = qobject_cast<TPmCollectionItemID *>(dest);
    if (!item) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    // A target that is in the middle of its own update keeps its ID and level.
    if (item->m_itemUpdating)
        return;
    // Only the identity and level are copied, so the target takes on the same ItemID as the
    // source.
    item->m_itemId = m_itemId;
    item->m_itemLevel = m_itemLevel;
}

// Collection routines

int CollectionUpdateCount(const TCollection *collection)
{
    return collection->UpdateCount();
}

bool CollectionValidIndex(const TCollection *collection, int index)
{
    return index >= 0 && index < collection->Count();
}

void CollectionItemsNotification(const TCollection *collection, QObject *component, TOperation operation)
{
    for (TCollectionItem *item : *collection) {
        if (auto *pmItem = qobject_cast<TPmCollectionItem *>(item))
            pmItem->Notification(component, operation);
    }
}

// TPmCollectionBase

TPmCollectionBase::TPmCollectionBase(QObject *owner, const QMetaObject *itemClass, const QMetaObject *baseItemClass)
    : TOwnedCollection(owner, itemClass)
{
    // Raises when the item class does not descend from the base item class.
    if (!InheritsFrom(itemClass, baseItemClass))
        throw Exception(PmCoreTexts::SClassNotInheritedAfter.arg(QString::fromLatin1(itemClass->className()),
                                                                 QString::fromLatin1(baseItemClass->className())));
}

int TPmCollectionBase::IndexOfItem(const TPredicate &predicate) const
{
    // Returns the first item in index order that satisfies the predicate, or -1.
    for (int i = 0; i < Count(); ++i) {
        if (predicate(Items(i)))
            return i;
    }
    return -1;
}

TCollectionItem *TPmCollectionBase::FindItem(const TPredicate &predicate) const
{
    const int index = IndexOfItem(predicate);
    return index < 0 ? nullptr : Items(index);
}

TCollectionItem *TPmCollectionBase::GetItem(const TPredicate &predicate) const
{
    TCollectionItem *item = FindItem(predicate);
    // Unlike FindItem, a missing item raises EItemNotFound instead of returning null.
    if (!item)
        throw EItemNotFound(PmCoreTexts::SItemNotFound);
    return item;
}

void TPmCollectionBase::Update(TCollectionItem *item)
{
    TOwnedCollection::Update(item);
    // The handler runs after the base update, with the item passed to Update.
    if (m_onChanged)
        m_onChanged(this, item);
}

// TPmLockCounter

void TPmLockCounter::Disable()
{
    const bool wasEnabled = Enabled();
    // In one-step mode a second Disable raises. OnDisable fires only on the first Disable from the
    // enabled state, so nested Disables add to the count silently.
    if (!wasEnabled && m_oneStepOnly)
        throw Exception(PmCoreTexts::SLockAlreadySet);
    ++m_count;
    if (wasEnabled && m_onDisable)
        m_onDisable(this);
}

void TPmLockCounter::Enable()
{
    // Enable without a matching Disable raises, naming the class. OnEnable fires only when the
    // count returns to zero.
    if (m_count <= 0)
        throw Exception(PmCoreTexts::SLockNotSet.arg(QString::fromLatin1(metaObject()->className())));
    --m_count;
    if (m_count == 0 && m_onEnable)
        m_onEnable(this);
}

void TPmLockCounter::SetOneStepOnly(bool value)
{
    if (value == m_oneStepOnly)
        return;
    // One-step mode cannot be turned on while the lock is already nested, for example with a count
    // of 2.
    if (value && m_count > 1)
        throw Exception(PmCoreTexts::SOneStepOnlyLockCount.arg(m_count));
    m_oneStepOnly = value;
}

// TPmInterfaceContainer

TPmInterfaceContainer::TPmInterfaceContainer(QObject *)
    : m_list(new TInterfaceList)
{
}

int TPmInterfaceContainer::QueryInterface(const QUuid &iid, void **obj)
{
    // The container's own interfaces are tried first. Its contents follow, from the last added to
    // the first, so a later item shadows an earlier one with the same interface.
    if (QueryObjectInterface(this, iid, obj) == S_OK)
        return S_OK;
    for (int i = m_list->Count() - 1; i >= 0; --i) {
        const IntfPtr<IInterface> item = m_list->Get(i);
        if (item && item->QueryInterface(iid, obj) == S_OK)
            return S_OK;
    }
    return E_NOINTERFACE;
}

bool TPmInterfaceContainer::Supports(const QUuid &iid, void **obj)
{
    return QueryInterface(iid, obj) == S_OK;
}

bool SupportsWithContainer(IInterface *instance, const QUuid &iid, void **obj)
{
    *obj = nullptr;
    // A container answers for itself and its contents. Any other non-null instance is asked
    // directly, and a null instance gives false.
    IntfPtr<IPmInterfaceContainer> container;
    if (Supports(instance, container))
        return container->Supports(iid, obj);
    return instance && instance->QueryInterface(iid, obj) == S_OK;
}

bool SupportsMultiData(IInterface *instance, const QUuid &iid, void **obj, bool raiseIfMissing)
{
    const bool supported = SupportsWithContainer(instance, iid, obj);
    // With raiseIfMissing, a missing interface raises EIntfNotSupported naming the GUID instead of
    // returning false.
    if (!supported && raiseIfMissing)
        throw EIntfNotSupported(PmCoreTexts::SIntfNotSupportedMultiData.arg(GUIDToString(iid)));
    return supported;
}

// Adapters

TPmInterfaceOwner::TPmInterfaceOwner(QObject *owner, const IntfPtr<IInterface> &first)
    : TComponent(owner)
{
    Add(first);
}

TPmObserverFreeRemover::TPmObserverFreeRemover(QObject *owner)
    : TComponent(owner)
{
    // When the owner is destroyed, it is removed from the observer manager as both listener and
    // notifier. This never raises if no manager is registered.
    if (owner)
        connect(owner, &QObject::destroyed, this,
                [](QObject *freed) { TPmClassHelper::ObserverObservableRemove(freed, false); });
}

TPmCustomObserverNotifierImplementor::~TPmCustomObserverNotifierImplementor()
{
    // Unregisters this object as a listener on destruction, when an observer manager exists.
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverListenerUnRegister(this);
}

void TPmCustomObserverNotifierImplementor::ObserverNotification(QObject *notifier, const QString &message,
                                                                const IntfPtr<IInterface> &data)
{
    DoNotify(notifier, message, data);
}

void TPmObserverNotifierImplementor::DoNotify(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data)
{
    if (m_onNotify)
        m_onNotify(this, notifier, message, data);
}

void TPmFreeNotifiedImplementor::FreeNotify(QObject *object)
{
    if (m_onFreeNotify)
        m_onFreeNotify(this, object);
}

void TPmCustomOptionsContainer::ReleaseOwner(QObject *owner)
{
    if (owner == m_ownerObj)
        m_ownerObj = nullptr;
}

// GUID text

QString GuidToHexDigits(const QUuid &id)
{
    // Writes 32 lowercase hex digits with no braces or hyphens: data1 as 8 digits, data2 and data3
    // as 4 each, then the 8 bytes as 2 each.
    return QString::asprintf("%.8x%.4x%.4x%.2x%.2x%.2x%.2x%.2x%.2x%.2x%.2x", id.data1, id.data2, id.data3, id.data4[0],
                             id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
}

QUuid HexDigitsToGuid(const QString &digits)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    // Accepts exactly 32 hex digits in either case. Anything else, including the braced form,
    // raises EConvertError.
    if (!hexDigits.match(digits).hasMatch())
        throw EConvertError(RtlTexts::SInvalidInteger.arg(digits));
    // Takes the text apart in the layout GuidToHexDigits writes. For example,
    // "00112233445566778899aabbccddeeff" gives data1 0x00112233, data2 0x4455, data3 0x6677 and
    // data4 88 99 aa bb cc dd ee ff.
    const auto part = [&digits](int from, int length) { return digits.mid(from, length).toUInt(nullptr, 16); };
    return QUuid(part(0, 8), ushort(part(8, 4)), ushort(part(12, 4)), uchar(part(16, 2)), uchar(part(18, 2)),
                 uchar(part(20, 2)), uchar(part(22, 2)), uchar(part(24, 2)), uchar(part(26, 2)), uchar(part(28, 2)),
                 uchar(part(30, 2)));
}

// Class helpers

namespace {

IntfPtr<IPmFreeNotifyManager> RequiredFreeNotifyManager()
{
    IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager();
    if (!manager)
        throw EFactoryNotFound(PmCoreTexts::SFreeNotifyManagerNotFound);
    return manager;
}

IntfPtr<IPmObserverManager> ObserverManagerOrRaise(bool raiseIfNotFound)
{
    IntfPtr<IPmObserverManager> manager = DefaultObserverManager();
    if (!manager && raiseIfNotFound)
        throw EFactoryNotFound(PmCoreTexts::SObserverManagerNotFound);
    return manager;
}

} // namespace

namespace TPmClassHelper {

void FreeNotify(QObject *self, bool raiseIfFreeNotifyManagerNotFound)
{
    // By default a missing manager is ignored. Callers that need the notification can ask for
    // EFactoryNotFound instead.
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->FreeNotify(self);
    else if (raiseIfFreeNotifyManagerNotFound)
        throw EFactoryNotFound(PmCoreTexts::SFreeNotifyManagerNotFound);
}

void FreeNotifyListenerAdd(QObject *self, TPmObjectRef listener)
{
    RequiredFreeNotifyManager()->AddFreeNotification(self, listener.Object());
}

void FreeNotifyListenerRemove(QObject *self)
{
    ReleaseFreeNotifyListener(self);
}

void FreeNotifyListenerRemove(QObject *self, IPmFreeNotified *listener)
{
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->RemoveFreeNotification(self, listener);
}

bool IsAs(QObject *self, const QMetaObject *cls, QObject *&reference)
{
    // The reference is set to self when self is non-null and inherits cls, and to null otherwise.
    // The return value reports which.
    reference = self && self->metaObject()->inherits(cls) ? self : nullptr;
    return reference != nullptr;
}

void ObserverListenerAdd(QObject *self, TPmObjectRef listener)
{
    ObserverManagerOrRaise(true)->ObserverLinkRegister(self, listener.Object());
}

void ObserverListenerRemove(QObject *self, bool raiseIfObserverManagerNotFound)
{
    if (const IntfPtr<IPmObserverManager> manager = ObserverManagerOrRaise(raiseIfObserverManagerNotFound))
        manager->ObserverListenerUnRegister(self);
}

void ObserverListenerRemove(QObject *self, TPmObjectRef listener)
{
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverLinkUnRegister(self, listener.Object());
}

void ObserverNotifierRemove(QObject *self, bool raiseIfObserverManagerNotFound)
{
    if (const IntfPtr<IPmObserverManager> manager = ObserverManagerOrRaise(raiseIfObserverManagerNotFound))
        manager->ObserverNotifierUnRegister(self);
}

void ObserverNotify(QObject *self, const QString &notifyMessage, const IntfPtr<IInterface> &data)
{
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverNotify(self, notifyMessage, data);
}

void ObserverObservableRemove(QObject *self, bool raiseIfObserverManagerNotFound)
{
    if (const IntfPtr<IPmObserverManager> manager = ObserverManagerOrRaise(raiseIfObserverManagerNotFound)) {
        manager->ObserverListenerUnRegister(self);
        manager->ObserverNotifierUnRegister(self);
    }
}

bool ReplaceReference(QObject *&current, QObject *newValue, IPmFreeNotified *notified)
{
    // An unchanged value or a null listener changes nothing and returns false.
    if (newValue == current || !notified)
        return false;
    // A manager is required only when a new object must be registered. The lookup raises before
    // current is touched, so a missing manager leaves the old reference intact.
    const IntfPtr<IPmFreeNotifyManager> manager = newValue ? RequiredFreeNotifyManager() : DefaultFreeNotifyManager();
    // The old registration is dropped before current changes, so the listener is not told when an
    // object it no longer references is freed.
    if (current && manager)
        manager->RemoveFreeNotification(current, notified);
    current = newValue;
    if (newValue)
        manager->AddFreeNotification(newValue, notified);
    return true;
}

} // namespace TPmClassHelper

namespace TPmPersistentHelper {

void AssignValues(TPersistent *self, const TPersistent *value)
{
    if (value != self)
        self->Assign(value);
}

QObject *FindOwnerComponent(const TPersistent *self)
{
    QObject *owner = self->GetOwner();
    // Walks up the owner chain to the first component. Every owner that is not a component must be
    // a TPersistent, because of the static_cast.
    while (owner && !IsComponent(owner))
        owner = static_cast<TPersistent *>(owner)->GetOwner();
    return owner;
}

bool Designing(const TPersistent *self)
{
    const auto *component = qobject_cast<const TComponent *>(FindOwnerComponent(self));
    // True only when the owning component exists and has csDesigning set.
    return component && component->ComponentState().testFlag(TComponent::csDesigning);
}

void FreeNotificationAdd(QObject *self, TPmObjectRef notified)
{
    TPmClassHelper::FreeNotifyListenerAdd(self, notified);
}

void FreeNotificationRemove(QObject *self, TPmObjectRef notified)
{
    if (const IntfPtr<IPmFreeNotifyManager> manager = DefaultFreeNotifyManager())
        manager->RemoveFreeNotification(self, notified.Object());
}

bool ReplacePersistentReference(QObject *&current, QObject *newValue, IPmFreeNotified *notified)
{
    return TPmClassHelper::ReplaceReference(current, newValue, notified);
}

bool ReplacePersistentReference(QObject *self, QObject *&current, QObject *newValue)
{
    // self takes part only if it implements IPmFreeNotified. Otherwise ReplaceReference returns
    // false without changing current.
    return TPmClassHelper::ReplaceReference(current, newValue, qobject_cast<IPmFreeNotified *>(self));
}

} // namespace TPmPersistentHelper

namespace TPmComponentHelper {

QObject *FindComponentByClass(const QObject *self, const QMetaObject *cls)
{
    int index = -1;
    return FindComponentByClass(self, cls, index);
}

QObject *FindComponentByClass(const QObject *self, const QMetaObject *cls, int &index)
{
    const QObjectList &children = self->children();
    // The search resumes after index, so passing back the returned index yields the next match in
    // children order. Start with -1. When nothing more is found, index goes back to -1.
    for (int i = index + 1; i < children.size(); ++i) {
        if (children.at(i)->metaObject()->inherits(cls)) {
            index = i;
            return children.at(i);
        }
    }
    index = -1;
    return nullptr;
}

TPmInterfaceOwner *FindInterfaceOwner(const QObject *self)
{
    return FindComponentByClass<TPmInterfaceOwner>(self);
}

bool Loading(const QObject *self)
{
    const auto *component = qobject_cast<const TComponent *>(self);
    // Only self's own state counts, not its owner's, and a non-component gives false.
    return component && component->ComponentState().testFlag(TComponent::csLoading);
}

void RemoveComponents(QObject *self, const QMetaObject *cls)
{
    // Each deleted child leaves children, so every new search from the start finds the next one
    // until none remain.
    while (QObject *component = FindComponentByClass(self, cls))
        delete component;
}

void RemoveFromObserverOnFree(QObject *self)
{
    // Creates at most one remover per object. The remover becomes self's child and is freed with
    // it.
    if (!FindComponentByClass<TPmObserverFreeRemover>(self))
        new TPmObserverFreeRemover(self);
}

bool ReplaceComponentReference(TComponent *self, QObject *&current, QObject *newValue)
{
    if (newValue == current)
        return false;
    // Ends the free notification self had from the old object, then asks the new one for it, so
    // self hears only when the object it currently holds is destroyed.
    if (current)
        RemoveFreeNotification(current, self);
    current = newValue;
    if (newValue)
        FreeNotification(newValue, self);
    return true;
}

} // namespace TPmComponentHelper

// Class lists

namespace {

bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString PropertyKey(const QString &className, const QString &propertyName)
{
    return QStringLiteral("%1.%2").arg(className, propertyName);
}

QString ClassNameOf(const QMetaObject *cls)
{
    return QString::fromLatin1(cls->className());
}

const TPublishedProperty &RequirePublishedProperty(const QMetaObject *cls, const QString &name)
{
    const TPublishedProperty *property = FindPublishedProperty(cls, name);
    if (!property)
        throw Exception(PmCoreTexts::SPublishedPropertyNotFound.arg(name, ClassNameOf(cls)));
    return *property;
}

// The list of the base class offered for an object property without a list
// of its own.
const TStringList *ClassNamesOfObjectProperty(const TPublishedProperty &property)
{
    if (property.Kind() != TPropertyKind::Object)
        return nullptr;
    // A property whose object class does not descend from TPersistent raises here.
    CheckClassInherits(property.ObjectClass(), &TPersistent::staticMetaObject);
    // Only a list whose base class is exactly the property's class is found. Ancestors are not
    // searched, and when there is no such list the result is null.
    return SelectableClassRegistry().SelectedClass().ClassList().ListByClass(property.ObjectClass(), false);
}

} // namespace

void CheckClassInherits(const QMetaObject *cls, const QMetaObject *baseClass)
{
    if (!InheritsFrom(cls, baseClass))
        throw Exception(PmCoreTexts::SClassNotDescendant.arg(ClassNameOf(cls), ClassNameOf(baseClass)));
}

TPmClassList::TPmClassList(const QString &id, const QMetaObject *baseClassInfo)
    : m_id(id), m_baseClassInfo(baseClassInfo)
{
}

TPmClassList *TPmClassListRegistry::Find(const QString &id) const
{
    // Ids match regardless of case, and the first list added with a matching id wins.
    for (const std::unique_ptr<TPmClassList> &list : m_lists)
        if (SameText(list->Id(), id))
            return list.get();
    return nullptr;
}

TPmClassList *TPmClassListRegistry::Add(const QString &id, const QMetaObject *baseClassInfo)
{
    // Adds without checking for a duplicate id. Callers first check with Find, as
    // RegisterSelectableClassList does.
    return m_lists.emplace_back(std::make_unique<TPmClassList>(id, baseClassInfo)).get();
}

void TPmClassListRegistry::Remove(const TPmClassList *list)
{
    // Destroys the list, so any TStringList pointer taken from it is left dangling. See
    // DetachClassNames.
    std::erase_if(m_lists, [list](const std::unique_ptr<TPmClassList> &item) { return item.get() == list; });
}

const TStringList *TPmClassListRegistry::ListById(const QString &id) const
{
    const TPmClassList *list = Find(id);
    if (!list)
        throw Exception(PmCoreTexts::SSelectableClassesNotFoundForId.arg(id));
    return &list->SelectClassList();
}

const TStringList *TPmClassListRegistry::ListByClass(const QMetaObject *baseClass, bool required) const
{
    // The base class must be the exact one, compared by pointer. A descendant's list is not used.
    for (const std::unique_ptr<TPmClassList> &list : m_lists)
        if (list->BaseClassInfo() == baseClass)
            return &list->SelectClassList();
    if (required)
        throw Exception(PmCoreTexts::SSelectableClassesNotFoundForClass.arg(ClassNameOf(baseClass)));
    return nullptr;
}

TPmClassList *TPmSelectedClassRegistry::GetClassList(const QString &id) const
{
    TPmClassList *list = m_classList.Find(id);
    if (!list)
        throw Exception(PmCoreTexts::SClassListNotFound.arg(id));
    return list;
}

qsizetype TPmSelectableClassRegistry::IndexOfProperty(const QString &key) const
{
    // Keys have the form "Class.Property" and are compared regardless of case.
    for (qsizetype i = 0; i < m_registry.size(); ++i)
        if (SameText(m_registry[i].Key, key))
            return i;
    return -1;
}

const TPmSelectableClassProperty *TPmSelectableClassRegistry::FindProperty(const QString &key) const
{
    const qsizetype index = IndexOfProperty(key);
    return index < 0 ? nullptr : &m_registry[index];
}

const TStringList *TPmSelectableClassRegistry::FindClassNames(const QString &className,
                                                              const QString &propertyName) const
{
    const TPmSelectableClassProperty *entry = FindProperty(PropertyKey(className, propertyName));
    return entry ? entry->ClassNames : nullptr;
}

const TStringList *TPmSelectableClassRegistry::FindClassNames(const QMetaObject *cls,
                                                              const QString &propertyName) const
{
    // Walks up the superclasses while the property is still published. A list registered for
    // TBase.Items therefore also serves TDerived.Items, unless TDerived has its own. The walk
    // stops at the first class that lacks the property.
    for (; cls && FindPublishedProperty(cls, propertyName); cls = cls->superClass())
        if (const TStringList *classNames = FindClassNames(ClassNameOf(cls), propertyName))
            return classNames;
    return nullptr;
}

QString TPmSelectableClassRegistry::FindPropClassName(const QString &className, const QString &propertyName) const
{
    const TPmSelectableClassProperty *entry = FindProperty(PropertyKey(className, propertyName));
    return entry ? entry->ClassNameProperty : QString();
}

QString TPmSelectableClassRegistry::FindPropClassName(const QMetaObject *cls, const QString &propertyName) const
{
    // An entry with an empty class-name property is treated as missing, and the search goes on to
    // the superclass.
    for (; cls && FindPublishedProperty(cls, propertyName); cls = cls->superClass()) {
        const QString classNameProperty = FindPropClassName(ClassNameOf(cls), propertyName);
        if (!classNameProperty.isEmpty())
            return classNameProperty;
    }
    return QString();
}

void TPmSelectableClassRegistry::SetProperty(const QString &key, const QString &classNameProperty,
                                             const TStringList *classNames)
{
    // Re-registering a key replaces only its list. The class-name property of the first
    // registration stays.
    if (const qsizetype index = IndexOfProperty(key); index >= 0)
        m_registry[index].ClassNames = classNames;
    else
        m_registry.append({key, classNameProperty, classNames});
}

void TPmSelectableClassRegistry::RemoveProperty(const TStringList *classNames)
{
    // Removes only the first entry that uses this list.
    for (qsizetype i = 0; i < m_registry.size(); ++i)
        if (m_registry[i].ClassNames == classNames) {
            m_registry.removeAt(i);
            return;
        }
}

void TPmSelectableClassRegistry::DetachClassNames(const TStringList *classNames)
{
    // Clears every entry's pointer to a list that is about to be destroyed, so none is left
    // pointing at freed memory.
    for (TPmSelectableClassProperty &entry : m_registry)
        if (entry.ClassNames == classNames)
            entry.ClassNames = nullptr;
}

TPmSelectableClassRegistry &SelectableClassRegistry()
{
    // Created on first use and shared by the whole process.
    static TPmSelectableClassRegistry registry;
    return registry;
}

void RegisterSelectableClassList(const QString &id, const QMetaObject *baseClass)
{
    TPmClassListRegistry &lists = SelectableClassRegistry().SelectedClass().ClassList();
    TPmClassList *list = lists.Find(id);
    // A new id gets a new list. For an existing id, a null base class keeps the one it already
    // has.
    if (!list)
        list = lists.Add(id, baseClass);
    else if (baseClass)
        list->SetBaseClassInfo(baseClass);
}

void UnregisterSelectableClassList(const QString &id)
{
    TPmSelectableClassRegistry &registry = SelectableClassRegistry();
    if (const TPmClassList *list = registry.SelectedClass().ClassList().Find(id)) {
        registry.DetachClassNames(&list->SelectClassList());
        registry.SelectedClass().ClassList().Remove(list);
    }
}

void RegisterSelectableClassName(const QString &id, const QString &className, const QString &displayName)
{
    RegisterSelectableClassList(id);
    TStringList &entries = SelectableClassRegistry().SelectedClass().GetClassList(id)->SelectClassList();
    // With a display name the entry is written as a name=value pair keyed by the class name;
    // without one the entry is the plain class name.
    if (displayName.isEmpty())
        entries.Add(className);
    else
        entries.SetValues(className, displayName);
}

void RegisterSelectableClass(const QString &id, const QMetaObject *cls, const QString &displayName)
{
    RegisterClass(cls);
    RegisterSelectableClassName(id, ClassNameOf(cls), displayName);
}

void UnregisterSelectableClassName(const QString &id, const QString &className)
{
    TPmClassList *list = SelectableClassRegistry().SelectedClass().ClassList().Find(id);
    if (!list)
        return;
    TStringList &entries = list->SelectClassList();
    // Removes both a named entry and a plain entry for the class, one of each, since registration
    // may have written either form.
    if (const int named = entries.IndexOfName(className); named >= 0)
        entries.Delete(named);
    if (const int plain = entries.IndexOf(className); plain >= 0)
        entries.Delete(plain);
}

void UnregisterSelectableClass(const QString &id, const QMetaObject *cls)
{
    // The entry is removed from the selectable list before the class is unregistered from the
    // factory.
    UnregisterSelectableClassName(id, ClassNameOf(cls));
    UnregisterClass(cls);
}

void RegisterSelectableClassProperty(const QMetaObject *cls, const QString &propertyName,
                                     const QString &classNameProperty, const TStringList *classNames)
{
    // Both the property and its class-name property must be published by cls; otherwise an
    // exception is raised.
    const TPublishedProperty &property = RequirePublishedProperty(cls, propertyName);
    RequirePublishedProperty(cls, classNameProperty);
    // Without an explicit list, the list registered for the object property's own class is used.
    // That list may be null.
    if (!classNames)
        classNames = ClassNamesOfObjectProperty(property);
    SelectableClassRegistry().SetProperty(PropertyKey(ClassNameOf(cls), propertyName), classNameProperty, classNames);
}

void UnregisterSelectableClassProperty(const TStringList *classNames)
{
    SelectableClassRegistry().RemoveProperty(classNames);
}
