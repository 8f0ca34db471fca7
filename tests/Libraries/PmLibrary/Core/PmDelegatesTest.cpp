/*
 * Tests TRouteDelegateItem, a collection item that holds a delegate object created from a class
 * name or set from an object. The item owns that delegate: it frees it on replacement, on clearing
 * and when the item itself goes. The fixture registers the route-process classes before each test,
 * so class names can be found, and keeps a collection with no owner for the items.
 */
#include "ExceptionMessages.h"
#include "TestTexts.h"
#include "RouteFinders.h"
#include "RouteProcesses.h"

#include "Core/PmDelegates.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

class DelegateItems : public ::testing::Test
{
protected:
    void SetUp() override { RegisterRouteProcessClasses(); }

    TPmCollectionGeneric<TRouteDelegateItem> m_items{nullptr};
};

// Each name set, even one for the same class, frees the old delegate, which QPointer observes, and
// creates a fresh one with m_weight 0. The lookup accepts a namespace prefix and other letter
// case, and the stored name becomes the class's own. An empty name clears both delegate and class.
TEST_F(DelegateItems, SettingAClassNameAlwaysMakesAFreshDelegate)
{
    TRouteDelegateItem *item = m_items.Add();
    EXPECT_TRUE(item->Active());
    EXPECT_EQ(item->DelegateClassName(), QString());

    item->SetDelegateClassName(u("TRouteDelegate"));
    QPointer<TRouteDelegate> first = item->Delegate();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->GetOwner(), item);
    first->m_weight = 9;

    item->SetDelegateClassName(u("Routes::troutedelegate"));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(item->Delegate()->m_weight, 0);
    EXPECT_EQ(item->DelegateClassName(), u("TRouteDelegate"));

    item->SetDelegateClassName(u("TRouteColourDelegate"));
    EXPECT_EQ(item->DelegateClass(), &TRouteColourDelegate::staticMetaObject);
    item->SetDelegateClassName(QString());
    EXPECT_EQ(item->Delegate(), nullptr);
    EXPECT_EQ(item->DelegateClass(), nullptr);
}

// A name whose class lies outside TRouteDelegate, or that is not found at all, is refused with its
// own message and leaves the current delegate in place; SetDelegate through the base class refuses
// a foreign object in the same way.
TEST_F(DelegateItems, ClassesOutsideTheDelegateClassAreRefused)
{
    TRouteDelegateItem *item = m_items.Add();
    item->SetDelegateClassName(u("TRouteColourDelegate"));
    TRouteDelegate *delegate = item->Delegate();
    const struct
    {
        const char *name;
        const char *message;
    } cases[] = {
        {"TStationDelegate", "Wrong class name (TRouteDelegate<>TStationDelegate)"},
        {"TTariffNote", "Wrong class name (TRouteDelegate<>TTariffNote)"},
        {"TNoSuchDelegate", "Class TNoSuchDelegate not found"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf([&] { item->SetDelegateClassName(u(c.name)); }), u(c.message));
        EXPECT_EQ(item->Delegate(), delegate);
    }
    TStationDelegate station;
    EXPECT_THROW(static_cast<TPmDelegateItemBase *>(item)->SetDelegate(&station), Exception);
    EXPECT_EQ(item->Delegate(), delegate);
}

// SetDelegate copies the given object into a new delegate of the same class. SetDelegateRef takes
// the given object itself and frees the earlier copy, and setting the same object again keeps it.
// SetDelegate(nullptr) then frees the adopted object.
TEST_F(DelegateItems, DelegateCopiesDelegateRefAdopts)
{
    TRouteDelegateItem *item = m_items.Add();
    TRouteColourDelegate given;
    given.m_weight = 4;
    item->SetDelegate(&given);
    ASSERT_NE(item->Delegate(), &given);
    EXPECT_EQ(item->DelegateClass(), &TRouteColourDelegate::staticMetaObject);
    EXPECT_EQ(item->Delegate()->m_weight, 4);

    QPointer<TRouteDelegate> copy = item->Delegate();
    auto *adopted = new TRouteDelegate;
    item->SetDelegateRef(adopted);
    EXPECT_TRUE(copy.isNull());
    item->SetDelegateRef(adopted);
    EXPECT_EQ(item->Delegate(), adopted);

    QPointer<TRouteDelegate> owned = adopted;
    item->SetDelegate(nullptr);
    EXPECT_TRUE(owned.isNull());
}

// The order of choice: the description, else the delegate's class name, else the item's own class
// name.
TEST_F(DelegateItems, DisplayNameFallsBackFromDescriptionToClassNames)
{
    TRouteDelegateItem *item = m_items.Add();
    EXPECT_EQ(item->DisplayName(), u("TRouteDelegateItem"));
    item->SetDelegateClassName(u("TRouteColourDelegate"));
    EXPECT_EQ(item->DisplayName(), u("TRouteColourDelegate"));
    item->SetDescription(u("Kolor trasy"));
    EXPECT_EQ(item->DisplayName(), u("Kolor trasy"));
}

// Assign copies Active, the description and the delegate's class and content into a new delegate
// owned by the destination. Assigning from an empty item clears the delegate and brings back
// Active as true.
TEST_F(DelegateItems, AssignCopiesSettingsAndTheDelegate)
{
    TRouteDelegateItem *source = m_items.Add();
    source->SetActive(false);
    source->SetDescription(u("Waga"));
    source->SetDelegateClassName(u("TRouteColourDelegate"));
    source->Delegate()->m_weight = 6;
    TRouteDelegateItem *dest = m_items.Add();
    dest->SetDelegateClassName(u("TRouteDelegate"));

    dest->Assign(source);
    EXPECT_FALSE(dest->Active());
    EXPECT_EQ(dest->Description(), u("Waga"));
    ASSERT_NE(dest->Delegate(), source->Delegate());
    EXPECT_EQ(dest->DelegateClass(), &TRouteColourDelegate::staticMetaObject);
    EXPECT_EQ(dest->Delegate()->m_weight, 6);
    EXPECT_EQ(dest->Delegate()->GetOwner(), dest);

    TRouteDelegateItem *empty = m_items.Add();
    dest->Assign(empty);
    EXPECT_EQ(dest->Delegate(), nullptr);
    EXPECT_TRUE(dest->Active());
}

// Deleting an item frees its delegate, and destroying the collection frees the rest, so the
// instance count returns to its starting value.
TEST_F(DelegateItems, TheCollectionFreesItemsWithTheirDelegates)
{
    const int instances = TRouteDelegate::Instances;
    {
        TPmCollectionGeneric<TRouteDelegateItem> items(nullptr);
        items.Add()->SetDelegateClassName(u("TRouteDelegate"));
        items.Add()->SetDelegateClassName(u("TRouteColourDelegate"));
        EXPECT_EQ(TRouteDelegate::Instances, instances + 2);
        items.Delete(0);
        EXPECT_EQ(TRouteDelegate::Instances, instances + 1);
    }
    EXPECT_EQ(TRouteDelegate::Instances, instances);
}

} // namespace
