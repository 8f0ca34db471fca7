/*
 * Exercises TPmClassHelper, TPmPersistentHelper, TPmComponentHelper and TPmInterfaceOwner. Most
 * tests keep a TManagersInstalled alive for their whole body. Its recorded calls are read through
 * NamedCalls as strings built from object names, and each test compares them with the exact
 * expected order. One test runs with no managers installed, to show which operations raise
 * EFactoryNotFound and which return quietly. The component tests rely on Qt parent ownership and
 * on deletion, not on the managers.
 */
#include "RecordingManagers.h"

#include "Core/PmClasses.h"
#include "Core/PmObjectFactory.h"

#include <gtest/gtest.h>

namespace {

// Sets the name that NamedCalls prints and returns the same pointer, so a fresh `new` can be named
// inside an IntfPtr constructor call.
template <class T>
T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// One row of the ReplaceReference table: byName turns current, newValue and after into objects,
// and calls is the manager log expected from that one call.
struct ReplaceCase
{
    const char *name;
    const char *current;   // "A", "B" or "" for nil
    const char *newValue;
    // When false, nullptr is passed as the notified object, and the NothingToNotify row shows the
    // reference is then left as it was and false is returned.
    bool notified;
    bool replaced;
    const char *after;
    QStringList calls;
};

class ReplaceReference : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceReference, MovesTheFreeNotification)
{
    const ReplaceCase &c = GetParam();
    TManagersInstalled installed;
    TComponent a;
    TComponent b;
    a.SetName(QStringLiteral("A"));
    b.SetName(QStringLiteral("B"));
    const auto byName = [&](const char *name) -> TComponent * {
        // Only the first character is read, so an empty string hits its terminating zero and maps
        // to nullptr.
        return *name == 'A' ? &a : *name == 'B' ? &b : nullptr;
    };
    TPmFreeNotifiedImplementor watcher(nullptr);
    watcher.setObjectName(QStringLiteral("W"));

    // ReplaceReference takes this variable by reference and may overwrite it, and the check after
    // the call reads the value it holds then.
    TComponent *reference = byName(c.current);
    const bool replaced =
        TPmClassHelper::ReplaceReference(reference, byName(c.newValue), c.notified ? &watcher : nullptr);
    EXPECT_EQ(replaced, c.replaced);
    EXPECT_EQ(reference, byName(c.after));
    EXPECT_EQ(installed.Managers->NamedCalls(), c.calls);
}

// Row ToAnother traced: reference A, new value B, watcher W given, so the log is Remove(A, W) then
// Add(B, W), the result is true and reference ends as B. The last lambda names each instance after
// its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceReference,
    ::testing::Values(ReplaceCase{"SameValue", "A", "A", true, false, "A", {}},
                      ReplaceCase{"NothingToNotify", "A", "B", false, false, "A", {}},
                      ReplaceCase{"FromNil", "", "A", true, true, "A", {"Add(A, W)"}},
                      ReplaceCase{"ToAnother", "A", "B", true, true, "B", {"Remove(A, W)", "Add(B, W)"}},
                      ReplaceCase{"ToNil", "A", "", true, true, "", {"Remove(A, W)"}}),
    [](const ::testing::TestParamInfo<ReplaceCase> &info) { return std::string(info.param.name); });

// No TManagersInstalled here, so the operations that register something need a manager and raise
// EFactoryNotFound, while removals and notifications return without error.
TEST(ClassHelper, WithoutManagersRegisteringRaisesAndRemovingDoesNot)
{
    TComponent self;
    TComponent other;
    TPmFreeNotifiedImplementor watcher(nullptr);
    // Returns the EFactoryNotFound message, or an empty string when nothing was thrown; any other
    // exception type escapes and fails the test.
    const auto message = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const EFactoryNotFound &error) {
            return error.Message();
        }
        return QString();
    };
    const QString noFreeNotify = QStringLiteral("FreeNotifyManager not found.");
    const QString noObserver = QStringLiteral("ObserverManager not found.");
    EXPECT_EQ(message([&] { TPmClassHelper::FreeNotify(&self, true); }), noFreeNotify);
    // Without the flag, FreeNotify does not raise, unlike the call with true just above.
    EXPECT_EQ(message([&] { TPmClassHelper::FreeNotify(&self); }), QString());
    EXPECT_EQ(message([&] { TPmClassHelper::FreeNotifyListenerAdd(&self, &watcher); }), noFreeNotify);
    EXPECT_EQ(message([&] { TPmClassHelper::FreeNotifyListenerRemove(&self, &watcher); }), QString());
    EXPECT_EQ(message([&] { TPmPersistentHelper::FreeNotificationAdd(&self, &watcher); }), noFreeNotify);
    EXPECT_EQ(message([&] { TPmClassHelper::ObserverListenerAdd(&self, &other); }), noObserver);
    // For the three Observer...Remove calls the flag decides: true raises the observer error,
    // false returns quietly.
    for (bool flag : {true, false}) {
        const QString expected = flag ? noObserver : QString();
        EXPECT_EQ(message([&] { TPmClassHelper::ObserverListenerRemove(&self, flag); }), expected);
        EXPECT_EQ(message([&] { TPmClassHelper::ObserverNotifierRemove(&self, flag); }), expected);
        EXPECT_EQ(message([&] { TPmClassHelper::ObserverObservableRemove(&self, flag); }), expected);
    }
    EXPECT_EQ(message([&] { TPmClassHelper::ObserverNotify(&self, QStringLiteral("WynikiChanged")); }), QString());

    // Moving the reference to self with a watcher has to register on self and so throws, leaving
    // other in place; moving it to nullptr only removes, so it succeeds.
    QObject *reference = &other;
    EXPECT_THROW(TPmClassHelper::ReplaceReference(reference, &self, &watcher), EFactoryNotFound);
    EXPECT_EQ(reference, &other) << "nothing changed before the error";
    EXPECT_TRUE(TPmClassHelper::ReplaceReference(reference, nullptr, &watcher));
}

// Each call maps to one log entry: FreeNotifyListenerRemove with no listener logs
// FreeListenerRequest, ObserverListenerRemove logs Unlink, and ObserverObservableRemove with true
// logs both ListenerUnRegister and NotifierUnRegister.
TEST(ClassHelper, OperationsReachTheManagers)
{
    TManagersInstalled installed;
    TComponent self;
    self.SetName(QStringLiteral("S"));
    TComponent other;
    other.SetName(QStringLiteral("O"));
    TPmFreeNotifiedImplementor watcher(nullptr);
    watcher.setObjectName(QStringLiteral("W"));
    IntfPtr<IPmObserverListener> listener(Named(new TPmObserverNotifierImplementor(nullptr), "L"));
    IntfPtr<IInterface> data(Named(new TPmIdGetterValue(7), "D"));

    TPmClassHelper::FreeNotify(&self, true);
    TPmClassHelper::FreeNotifyListenerAdd(&self, &watcher);
    TPmClassHelper::FreeNotifyListenerAdd(&self, &other);
    TPmClassHelper::FreeNotifyListenerRemove(&self, &watcher);
    TPmClassHelper::FreeNotifyListenerRemove(&self);
    TPmPersistentHelper::FreeNotificationAdd(&self, &other);
    TPmPersistentHelper::FreeNotificationRemove(&self, &other);
    TPmClassHelper::ObserverListenerAdd(&self, listener.get());
    TPmClassHelper::ObserverNotify(&self, QStringLiteral("ParametryZmienione"), data);
    TPmClassHelper::ObserverListenerRemove(&self, listener.get());
    TPmClassHelper::ObserverListenerRemove(&self, &other);
    TPmClassHelper::ObserverObservableRemove(&self, true);
    EXPECT_EQ(installed.Managers->NamedCalls(),
              (QStringList{"FreeNotify(S)", "Add(S, W)", "Add(S, O)", "Remove(S, W)", "FreeListenerRequest(S)",
                           "Add(S, O)", "Remove(S, O)", "Link(S, L)", "Notify(S, ParametryZmienione, D)",
                           "Unlink(S, L)", "Unlink(S, O)", "ListenerUnRegister(S)", "NotifierUnRegister(S)"}));

    // The log is cleared so that only the calls caused by freeing the listener remain.
    installed.Managers->Calls.clear();
    listener.reset();
    EXPECT_EQ(installed.Managers->NamedCalls(), QStringList{"ListenerUnRegister(L)"})
        << "a listener leaves the observer manager when it is freed";
}

// IsAs sets reference to the object when it is an instance of the class or a descendant, and to
// nullptr otherwise; a null object gives false.
TEST(ClassHelper, IsAsChecksTheClassAndItsDescendants)
{
    TPmOwnedPersistent owned;
    QObject *reference = &owned;
    EXPECT_TRUE(TPmClassHelper::IsAs(&owned, &TPmPersistent::staticMetaObject, reference));
    EXPECT_EQ(reference, &owned);
    EXPECT_FALSE(TPmClassHelper::IsAs(&owned, &TComponent::staticMetaObject, reference));
    EXPECT_EQ(reference, nullptr);
    EXPECT_FALSE(TPmClassHelper::IsAs(nullptr, &QObject::staticMetaObject, reference));
    // The typed overload takes its class from the pointer's type and fills the pointer on success.
    TPmOwnedPersistent *typed = nullptr;
    EXPECT_TRUE(TPmClassHelper::IsAs(&owned, typed));
    EXPECT_EQ(typed, &owned);
}

// FindOwnerComponent walks owners from leaf upward to the first TComponent, and Designing follows
// that component's state.
TEST(PersistentHelper, OwnerComponentUpTheChain)
{
    TComponent component;
    TPmOwnedPersistent middle(&component);
    TPmOwnedPersistent leaf(&middle);
    EXPECT_EQ(TPmPersistentHelper::FindOwnerComponent(&leaf), &component);
    EXPECT_FALSE(TPmPersistentHelper::Designing(&leaf));
    component.SetComponentState(TComponent::csDesigning);
    EXPECT_TRUE(TPmPersistentHelper::Designing(&leaf));
    // Clearing middle's owner cuts the chain orphan → leaf → middle before any component, so no
    // owner is found and Designing is false.
    TPmOwnedPersistent orphan(&leaf);
    middle.SetOwner(nullptr);
    EXPECT_EQ(TPmPersistentHelper::FindOwnerComponent(&orphan), nullptr);
    EXPECT_FALSE(TPmPersistentHelper::Designing(&orphan));

    // Assigning an object to itself, and from a named object, must simply not throw.
    TPmOwnedPersistent copy;
    middle.setObjectName(QStringLiteral("x"));
    TPmPersistentHelper::AssignValues(&copy, &copy);
    TPmPersistentHelper::AssignValues(&copy, &middle);
}

// Forgets Watched when told it is being removed, so tests can see which component
// ReplaceComponentReference made this one watch.
class TWatchingComponent : public TComponent
{
    Q_OBJECT

public:
    // Only opRemove for the current Watched clears it; every other notification is ignored.
    void Notification(QObject *component, TOperation operation) override
    {
        if (operation == TOperation::opRemove && component == Watched)
            Watched = nullptr;
    }
    bool SetWatched(QObject *value) { return TPmComponentHelper::ReplaceComponentReference(this, Watched, value); }

    QObject *Watched = nullptr;
};

// The owner's children are first, a plain QObject and second. The QObject is skipped because it is
// no TComponent. The index form starts at -1, continues after the last match on each call, and
// ends by returning nullptr with index back at -1.
TEST(ComponentHelper, OwnedComponentsByClass)
{
    TComponent owner;
    auto *first = new TWatchingComponent;
    first->setParent(&owner);
    new QObject(&owner);
    auto *second = new TWatchingComponent;
    second->setParent(&owner);
    EXPECT_EQ(TPmComponentHelper::FindComponentByClass(&owner, &TWatchingComponent::staticMetaObject), first);
    int index = -1;
    QObjectList found;
    while (QObject *component = TPmComponentHelper::FindComponentByClass(&owner, &TComponent::staticMetaObject, index))
        found.append(component);
    EXPECT_EQ(found, (QObjectList{first, second}));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(TPmComponentHelper::FindInterfaceOwner(&owner), nullptr);
    EXPECT_FALSE(TPmComponentHelper::Loading(&owner));
    owner.SetComponentState(TComponent::csLoading);
    EXPECT_TRUE(TPmComponentHelper::Loading(&owner));

    // Removes both TWatchingComponent children, leaving only the plain QObject.
    TPmComponentHelper::RemoveComponents(&owner, &TWatchingComponent::staticMetaObject);
    EXPECT_EQ(owner.children().size(), 1);
}

// After switching to second, deleting first must leave Watched alone, which shows the old
// reference was dropped; deleting second then clears Watched through Notification.
TEST(ComponentHelper, ReplaceComponentReferenceWatchesTheNewComponent)
{
    TWatchingComponent self;
    auto *first = new QObject;
    auto *second = new TComponent;
    EXPECT_TRUE(self.SetWatched(first));
    EXPECT_FALSE(self.SetWatched(first));
    EXPECT_TRUE(self.SetWatched(second));
    delete first;
    EXPECT_EQ(self.Watched, second) << "the old component is no longer watched";
    delete second;
    EXPECT_EQ(self.Watched, nullptr);
}

// The second RemoveFromObserverOnFree adds no further child, and nothing is logged until the owner
// is destroyed at the end of the block, when it unregisters as listener and then as notifier.
TEST(ComponentHelper, ObserverFreeRemoverActsWhenTheOwnerGoes)
{
    TManagersInstalled installed;
    {
        TComponent owner;
        owner.SetName(QStringLiteral("Okno"));
        TPmComponentHelper::RemoveFromObserverOnFree(&owner);
        TPmComponentHelper::RemoveFromObserverOnFree(&owner);
        EXPECT_EQ(owner.children().size(), 1);
        EXPECT_TRUE(installed.Managers->NamedCalls().isEmpty());
    }
    EXPECT_EQ(installed.Managers->NamedCalls(),
              (QStringList{"ListenerUnRegister(Okno)", "NotifierUnRegister(Okno)"}));
}

// The TPmInterfaceOwner child holds its own counted reference, so the object outlives the local
// IntfPtr and goes only when deleting the owner deletes that child.
TEST(InterfaceOwner, KeepsInterfacesAliveWithItsOwner)
{
    bool destroyed = false;
    auto *owner = new TComponent;
    {
        IntfPtr<IInterface> counted(new TPmIdGetterValue(1));
        QObject::connect(InterfaceObject(counted.get()), &QObject::destroyed, [&destroyed] { destroyed = true; });
        new TPmInterfaceOwner(owner, counted);
    }
    EXPECT_FALSE(destroyed);
    EXPECT_NE(TPmComponentHelper::FindInterfaceOwner(owner), nullptr);
    delete owner;
    EXPECT_TRUE(destroyed);
}

} // namespace

#include "PmHelpersTest.moc"
