#pragma once

#include "Rtl/Object.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <atomic>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

// Results of QueryInterface.
inline constexpr int S_OK = 0;
inline constexpr int E_NOINTERFACE = int(0x80004002u);

// The root of every interface. QueryInterface hands out the interface with
// the given identifier holding a counted reference; _AddRef and _Release
// count references, and what happens at zero is the implementing class's
// choice.
//
// An interface derives virtually from IInterface and is declared with
// Q_DECLARE_INTERFACE and its identifier in braced upper-case form; an
// implementing QObject lists it, and the interfaces it extends, in
// Q_INTERFACES. Since IInterface is a virtual base, every interface pointer
// of one object converts to the same IInterface pointer: that pointer is
// the object's identity.
class IInterface
{
public:
    virtual int QueryInterface(const QUuid &iid, void **obj) = 0;
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;

protected:
    virtual ~IInterface() = default;
};
Q_DECLARE_INTERFACE(IInterface, "{00000000-0000-0000-C000-000000000046}")

namespace InterfacesDetail {
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits: the form
// QueryObjectInterface builds from a QUuid, so moc's lookup must see it too.
consteval bool IsCanonicalIid(const char *text)
{
    for (int i = 0; i < 38; ++i) {
        const char c = text[i];
        const bool brace = (i == 0 && c == '{') || (i == 37 && c == '}');
        const bool dash = (i == 9 || i == 14 || i == 19 || i == 24) && c == '-';
        const bool digit = i != 0 && i != 37 && i != 9 && i != 14 && i != 19 && i != 24
            && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
        if (!brace && !dash && !digit)
            return false;
    }
    return text[38] == '\0';
}
} // namespace InterfacesDetail

// The identifier of an interface type.
template <class T>
const QUuid &InterfaceId()
{
    static_assert(InterfacesDetail::IsCanonicalIid(qobject_interface_iid<T *>()),
                  "declare the interface identifier braced and in upper case");
    static const QUuid id = QUuid::fromString(QLatin1StringView(qobject_interface_iid<T *>()));
    return id;
}

// A GUID as text: braced, upper case ("{4EF5724A-A6C5-46FD-9B57-73A3E99423C9}").
QString GUIDToString(const QUuid &id);

// QueryInterface over the interfaces that an object's class lists in
// Q_INTERFACES: on success *obj points to the interface and a reference has
// been counted.
int QueryObjectInterface(QObject *object, const QUuid &iid, void **obj);

// A counted reference to an interface: copying adds a reference, dropping
// releases it.
template <class T>
class IntfPtr
{
public:
    IntfPtr() = default;
    IntfPtr(std::nullptr_t) {}
    IntfPtr(T *intf) : m_intf(intf) { AddRef(); }
    IntfPtr(const IntfPtr &other) : IntfPtr(other.m_intf) {}
    IntfPtr(IntfPtr &&other) noexcept : m_intf(std::exchange(other.m_intf, nullptr)) {}
    template <class U>
        requires std::convertible_to<U *, T *>
    IntfPtr(const IntfPtr<U> &other) : IntfPtr(other.get())
    {
    }
    ~IntfPtr() { reset(); }

    IntfPtr &operator=(IntfPtr other) noexcept
    {
        std::swap(m_intf, other.m_intf);
        return *this;
    }

    // Takes over a reference that is already counted (QueryInterface's result).
    static IntfPtr Adopt(T *intf)
    {
        IntfPtr result;
        result.m_intf = intf;
        return result;
    }

    T *get() const { return m_intf; }
    T *operator->() const { return m_intf; }
    T &operator*() const { return *m_intf; }
    explicit operator bool() const { return m_intf != nullptr; }

    void reset()
    {
        if (T *intf = std::exchange(m_intf, nullptr))
            intf->_Release();
    }

    friend bool operator==(const IntfPtr &a, const IntfPtr &b) { return a.m_intf == b.m_intf; }
    friend bool operator==(const IntfPtr &a, std::nullptr_t) { return a.m_intf == nullptr; }

private:
    void AddRef()
    {
        if (m_intf)
            m_intf->_AddRef();
    }

    T *m_intf = nullptr;
};

// The object behind an interface (nullptr for nullptr).
inline QObject *InterfaceObject(IInterface *intf)
{
    return dynamic_cast<QObject *>(intf);
}

// Asks an interface, or an object, for an interface through its
// QueryInterface. The reference taken is the caller's: dropping it may free
// an object that counts.
// An interface or an object as IInterface (nullptr for an object that
// implements no interface).
template <class Source>
IInterface *AsIInterface(Source *source)
{
    if constexpr (std::is_convertible_v<Source *, IInterface *>)
        return source;
    else
        return dynamic_cast<IInterface *>(source);
}

template <class T, class Source>
bool Supports(Source *source, IntfPtr<T> &out)
{
    IInterface *intf = AsIInterface(source);
    void *found = nullptr;
    if (intf && intf->QueryInterface(InterfaceId<T>(), &found) == S_OK) {
        out = IntfPtr<T>::Adopt(static_cast<T *>(found));
        return true;
    }
    out.reset();
    return false;
}

template <class T, class U>
bool Supports(const IntfPtr<U> &intf, IntfPtr<T> &out)
{
    return Supports(intf.get(), out);
}

// Whether the object's class implements the interface; takes no reference,
// so it is safe on an object that no reference holds yet.
template <class T>
bool Supports(const QObject *object)
{
    return object && const_cast<QObject *>(object)->qt_metacast(qobject_interface_iid<T *>());
}

// Adds interface support without reference counting to a QObject class
// (components and windows, which their owner frees).
class TNoRefCountInterface : public virtual IInterface
{
public:
    int QueryInterface(const QUuid &iid, void **obj) override;
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }
};

// An ordered list of interface references.
class IInterfaceList : public virtual IInterface
{
public:
    virtual int Count() const = 0;
    // Raises EListError for an index outside 0 .. Count-1.
    virtual IntfPtr<IInterface> Get(int index) const = 0;
    virtual int Add(const IntfPtr<IInterface> &item) = 0;
    virtual int IndexOf(const IntfPtr<IInterface> &item) const = 0;
    // Removes the first occurrence; returns its index, -1 when absent.
    virtual int Remove(const IntfPtr<IInterface> &item) = 0;
    virtual void Clear() = 0;
};
Q_DECLARE_INTERFACE(IInterfaceList, "{6B0D3E0C-54C1-4C4B-9B8E-2F31A67C0D15}")

// Base of the objects that live by their interface references: freed when
// the last reference goes. Such an object never has a QObject parent.
class TInterfacedObject : public QObject, public TObject, public virtual IInterface
{
    Q_OBJECT
    Q_INTERFACES(IInterface)

public:
    TInterfacedObject() = default;
    // Freeing it explicitly while references remain is a caller's error.
    ~TInterfacedObject() override;

    int RefCount() const { return m_refCount; }

    int QueryInterface(const QUuid &iid, void **obj) override;
    int _AddRef() override;
    int _Release() override;

private:
    std::atomic<int> m_refCount = 0;
};

class TInterfaceList : public TInterfacedObject, public IInterfaceList
{
    Q_OBJECT
    Q_INTERFACES(IInterfaceList)

public:
    int Count() const override { return int(m_items.size()); }
    IntfPtr<IInterface> Get(int index) const override;
    int Add(const IntfPtr<IInterface> &item) override;
    int IndexOf(const IntfPtr<IInterface> &item) const override;
    int Remove(const IntfPtr<IInterface> &item) override;
    void Clear() override { m_items.clear(); }

private:
    QList<IntfPtr<IInterface>> m_items;
};
