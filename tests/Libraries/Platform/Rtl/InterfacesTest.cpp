/*
 * Tests the reference counting and interface queries behind IntfPtr, Supports and TInterfaceList.
 * IShape, INamed and IColoured are small interfaces that get their identifiers from
 * Q_DECLARE_INTERFACE. TSquare is a counted object that implements two of them and sets a flag the
 * test owns when it is destroyed, so each test can see exactly when the last release frees it.
 * TNamedComponent implements INamed on a TComponent, whose lifetime follows its Qt parent instead
 * of a count.
 */
#include "Rtl/Exceptions.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"

#include <gtest/gtest.h>

namespace {

// IInterface is a virtual base, so an object implementing several of these interfaces holds one
// IInterface, and the identity check in the Supports test depends on that.
class IShape : public virtual IInterface
{
public:
    virtual int Corners() const = 0;
};

class INamed : public virtual IInterface
{
public:
    virtual QString Label() const = 0;
};

class IColoured : public virtual IInterface
{
public:
    virtual QString Colour() const = 0;
};

} // namespace

// Each identifier declared here is what InterfaceId<T>() returns, and the text-form test compares
// against the IShape string.
Q_DECLARE_INTERFACE(IShape, "{E929392F-9E1D-4230-AF86-7BFACC4FC65D}")
Q_DECLARE_INTERFACE(INamed, "{8901D4B0-DF52-4F6B-AF72-900C71EB537B}")
Q_DECLARE_INTERFACE(IColoured, "{925BF70B-7203-425C-99D8-D62F6E37F11F}")

namespace {

// Q_INTERFACES lists only IShape and INamed, so a query for IColoured on a TSquare fails even
// though IColoured is declared.
class TSquare : public TInterfacedObject, public IShape, public INamed
{
    Q_OBJECT
    Q_INTERFACES(IShape INamed)

public:
    explicit TSquare(bool *destroyed) : m_destroyed(destroyed) {}
    // The flag must outlive the object; every test passes a local bool declared before the
    // pointers that own the square.
    ~TSquare() override { *m_destroyed = true; }
    int Corners() const override { return 4; }
    QString Label() const override { return QStringLiteral("kwadrat"); }

private:
    // Borrowed pointer to the test's flag; the square never owns or frees it.
    bool *m_destroyed;
};

class TNamedComponent : public TComponent, public INamed
{
    Q_OBJECT
    Q_INTERFACES(INamed)

public:
    // Returns the component's name, so Label shows whatever SetName last stored.
    QString Label() const override { return Name(); }
};

TEST(Interfaces, LastReleaseFreesACountedObject)
{
    bool destroyed = false;
    IntfPtr<IShape> shape(new TSquare(&destroyed));
    // The new object starts at zero references, as the Supports test shows, so this 1 is the
    // single reference taken by shape.
    EXPECT_EQ(static_cast<TSquare *>(shape.get())->RefCount(), 1);
    {
        IntfPtr<IShape> copy = shape;
        // The move hands copy's reference to moved without counting, so the count stays at 2 and
        // copy becomes empty.
        IntfPtr<IShape> moved = std::move(copy);
        EXPECT_EQ(static_cast<TSquare *>(shape.get())->RefCount(), 2);
        EXPECT_FALSE(copy);
    }
    // After the inner scope released moved, the count is back to 1, and self-assignment must leave
    // it there.
    shape = shape; // self-assignment keeps the object
    EXPECT_EQ(static_cast<TSquare *>(shape.get())->RefCount(), 1);
    shape.reset();
    EXPECT_TRUE(destroyed);
}

TEST(Interfaces, SupportsFindsEveryInterfaceOfTheObjectAndNoOther)
{
    bool destroyed = false;
    auto *square = new TSquare(&destroyed);
    EXPECT_TRUE(Supports<INamed>(square));
    EXPECT_FALSE(Supports<IColoured>(square));
    // Supports<T>(object) only checks the class, so the fresh square still has no owner at this
    // point.
    EXPECT_EQ(square->RefCount(), 0) << "the class check takes no reference";

    IntfPtr<IShape> shape;
    // The out-parameter form takes a reference for each filled pointer: 1 after shape, 2 after
    // named.
    ASSERT_TRUE(Supports(square, shape));
    IntfPtr<INamed> named;
    ASSERT_TRUE(Supports(shape, named));
    EXPECT_EQ(named->Label(), QStringLiteral("kwadrat"));
    EXPECT_EQ(static_cast<IInterface *>(named.get()), static_cast<IInterface *>(shape.get()))
        << "every interface of one object is one identity";
    EXPECT_EQ(InterfaceObject(named.get()), square);

    // A failed query leaves the pointer empty and the count unchanged at 2.
    IntfPtr<IColoured> coloured(nullptr);
    EXPECT_FALSE(Supports(shape, coloured));
    EXPECT_FALSE(coloured);
    EXPECT_EQ(square->RefCount(), 2);

    void *raw = nullptr;
    EXPECT_EQ(square->QueryInterface(InterfaceId<IColoured>(), &raw), E_NOINTERFACE);
    EXPECT_EQ(raw, nullptr);
    // A raw successful query raises the count to 3, so the manual _Release below brings it back to
    // 2.
    EXPECT_EQ(square->QueryInterface(InterfaceId<IShape>(), &raw), S_OK);
    EXPECT_EQ(static_cast<IShape *>(raw)->Corners(), 4);
    EXPECT_EQ(square->RefCount(), 3) << "a successful query counts a reference";
    static_cast<IShape *>(raw)->_Release();

    // Dropping the last two counted pointers takes the count to 0 and frees the square.
    shape.reset();
    named.reset();
    EXPECT_TRUE(destroyed);
}

// The component is owned by owner through setParent; the child lookup after the inner scope shows
// that releasing the interface did not delete it.
TEST(Interfaces, ComponentsDoNotCount)
{
    TComponent owner;
    auto *component = new TNamedComponent;
    component->setParent(&owner);
    component->SetName(QStringLiteral("Pierwszy"));
    {
        IntfPtr<INamed> named;
        ASSERT_TRUE(Supports(component, named));
        EXPECT_EQ(named->Label(), QStringLiteral("Pierwszy"));
    }
    EXPECT_EQ(owner.findChild<TNamedComponent *>(QStringLiteral("Pierwszy")), component);
}

TEST(Interfaces, InterfaceIdentifiersAsText)
{
    EXPECT_EQ(GUIDToString(InterfaceId<IShape>()), QStringLiteral("{E929392F-9E1D-4230-AF86-7BFACC4FC65D}"));
    // Both sides are QUuid values, so the letter case of the hex text does not matter.
    EXPECT_EQ(InterfaceId<IInterface>(), QUuid(QStringLiteral("{00000000-0000-0000-c000-000000000046}")));
}

TEST(Interfaces, InterfaceListKeepsReferencesInOrder)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    IntfPtr<IInterfaceList> list(new TInterfaceList);
    IntfPtr<IInterface> first(static_cast<IShape *>(new TSquare(&firstDestroyed)));
    IntfPtr<IInterface> second(static_cast<IShape *>(new TSquare(&secondDestroyed)));
    // Add returns the new item's index; the list takes its own reference, so the squares outlive
    // the caller's reset.
    EXPECT_EQ(list->Add(first), 0);
    EXPECT_EQ(list->Add(second), 1);
    EXPECT_EQ(list->IndexOf(second), 1);
    first.reset();
    second.reset();
    EXPECT_FALSE(firstDestroyed) << "the list holds a reference";
    // Remove returns the index the item had, 0, and releasing the list's reference frees the first
    // square, leaving one item.
    EXPECT_EQ(list->Remove(list->Get(0)), 0);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(list->Count(), 1);
    try {
        // With Count 1, index 1 is out of range, and the error message carries that index.
        list->Get(1);
        FAIL() << "no error for an index out of bounds";
    } catch (const EListError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("List index out of bounds (1)"));
    }
    // Releasing the list releases the references it still holds, which frees the second square.
    list.reset();
    EXPECT_TRUE(secondDestroyed);
}

} // namespace

#include "InterfacesTest.moc"
