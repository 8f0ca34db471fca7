/*
 * Gives QObjects interface lookup and reference counting: QueryObjectInterface asks qt_metacast
 * for the braced upper-case text of an interface id, and counts a reference when the object
 * implements IInterface. TInterfacedObject deletes itself when _Release brings its count to zero,
 * and TInterfaceList keeps IntfPtr references in order.
 */
#include "Rtl/Interfaces.h"

#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

QString GUIDToString(const QUuid &id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

int QueryObjectInterface(QObject *object, const QUuid &iid, void **obj)
{
    *obj = nullptr;
    if (!object)
        return E_NOINTERFACE;
    // The same text GUIDToString gives.
    const QByteArray key = iid.toByteArray(QUuid::WithBraces).toUpper();
    void *found = object->qt_metacast(key.constData());
    if (!found)
        return E_NOINTERFACE;
    if (auto *unknown = dynamic_cast<IInterface *>(object))
        unknown->_AddRef();
    *obj = found;
    return S_OK;
}

int TNoRefCountInterface::QueryInterface(const QUuid &iid, void **obj)
{
    return QueryObjectInterface(dynamic_cast<QObject *>(this), iid, obj);
}

TInterfacedObject::~TInterfacedObject()
{
    // Checked in debug builds only.
    Q_ASSERT_X(m_refCount <= 0, "~TInterfacedObject", "freed while interface references remain");
}

int TInterfacedObject::QueryInterface(const QUuid &iid, void **obj)
{
    return QueryObjectInterface(this, iid, obj);
}

int TInterfacedObject::_AddRef()
{
    return ++m_refCount;
}

int TInterfacedObject::_Release()
{
    const int count = --m_refCount;
    // The object frees itself; after this call the pointer must not be used.
    if (count == 0)
        delete this;
    return count;
}

IntfPtr<IInterface> TInterfaceList::Get(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw EListError(RtlTexts::SListIndexError.arg(index));
    return m_items.at(index);
}

int TInterfaceList::Add(const IntfPtr<IInterface> &item)
{
    m_items.append(item);
    return int(m_items.size()) - 1;
}

int TInterfaceList::IndexOf(const IntfPtr<IInterface> &item) const
{
    return int(m_items.indexOf(item));
}

int TInterfaceList::Remove(const IntfPtr<IInterface> &item)
{
    const int index = IndexOf(item);
    // Only the first matching entry is removed; -1 means none was found.
    if (index >= 0)
        m_items.removeAt(index);
    return index;
}
