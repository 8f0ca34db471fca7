/*
 * Checks how TPmInterfaceContainer answers interface queries and how the Supports,
 * SupportsWithContainer and SupportsMultiData helpers behave with and without a container.
 * IPmTestLabel and TTestLabel add a second interface next to IPmIDGetter, so a test can tell which
 * item answered by its label. The last test checks that the adapter implementors forward to their
 * callbacks, passing themselves as sender.
 */
#include "Core/PmClasses.h"

#include <gtest/gtest.h>

namespace {

// Test-only interface registered with Q_DECLARE_INTERFACE; its registered id is the one the
// MultiData error message names.
class IPmTestLabel : public virtual IInterface
{
public:
    virtual QString Label() const = 0;
};

} // namespace

Q_DECLARE_INTERFACE(IPmTestLabel, "{81365CBF-D345-4C63-B4ED-E35319ED4113}")

namespace {

// Counted object that returns the label it was built with, so items in a container can be told
// apart.
class TTestLabel : public TInterfacedObject, public IPmTestLabel
{
    Q_OBJECT
    Q_INTERFACES(IPmTestLabel)

public:
    explicit TTestLabel(const char *label) : m_label(QLatin1String(label)) {}
    QString Label() const override { return m_label; }

private:
    QString m_label;
};

// Items are added as first, id, second. A label query returns the last added item that supports
// it. A query for the container's own interface returns the container itself before any item is
// asked.
TEST(PmInterfaceContainer, AsksItselfThenTheItemsFromTheLastAdded)
{
    IntfPtr<IPmInterfaceContainer> container(new TPmInterfaceContainer);
    IntfPtr<IPmTestLabel> label;
    EXPECT_FALSE(Supports(container, label));

    IntfPtr<IInterface> first(static_cast<IPmTestLabel *>(new TTestLabel("pierwszy")));
    IntfPtr<IInterface> second(static_cast<IPmTestLabel *>(new TTestLabel("drugi")));
    IntfPtr<IInterface> id(new TPmIdGetterValue(42));
    container->Add(first);
    container->Add(id);
    container->Add(second);
    EXPECT_EQ(container->GetCount(), 3);

    ASSERT_TRUE(Supports(container, label));
    EXPECT_EQ(label->Label(), QStringLiteral("drugi"));
    IntfPtr<IPmIDGetter> getter;
    // Only the id item has IPmIDGetter, so it answers even though it is not the last one added.
    ASSERT_TRUE(SupportsWithContainer(container.get(), getter));
    EXPECT_EQ(getter->GetId(), 42);
    IntfPtr<IPmInterfaceContainer> itself;
    ASSERT_TRUE(Supports(container, itself));
    EXPECT_EQ(itself, container) << "the container answers for itself first";

    container->Remove(second);
    // With the raise flag set, the search still succeeds through first once second has been
    // removed.
    ASSERT_TRUE(SupportsMultiData(container.get(), label, true));
    EXPECT_EQ(label->Label(), QStringLiteral("pierwszy"));

    IntfPtr<IPmProcessDataList> data;
    ASSERT_TRUE(Supports(container, data));
    // The data list keeps insertion order, so the items are first and id after second was removed.
    const IntfPtr<IInterfaceList> list = data->GetDataList();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Get(0), first);
    EXPECT_EQ(list->Get(1), id);

    container->Clear();
    // With the flag false a failed search returns false instead of raising, and label is reset to
    // empty.
    EXPECT_FALSE(SupportsMultiData(container.get(), label, false));
    EXPECT_FALSE(label);
}

// An object that is no container answers for itself. SupportsMultiData with the raise flag throws
// EIntfNotSupported naming the missing interface, and a null object gives false.
TEST(PmInterfaceContainer, MultiDataNamesTheMissingInterface)
{
    IntfPtr<IInterface> plain(new TPmIdGetterValue(1));
    IntfPtr<IPmIDGetter> getter;
    EXPECT_TRUE(SupportsWithContainer(plain.get(), getter)) << "an ordinary object answers for itself";
    IntfPtr<IPmTestLabel> label;
    try {
        SupportsMultiData(plain.get(), label, true);
        FAIL() << "no error for a missing interface";
    } catch (const EIntfNotSupported &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Interfejs nie obsługuje interfejsu: "
                                                  "{81365CBF-D345-4C63-B4ED-E35319ED4113} w trybie MultiData."));
    }
    EXPECT_FALSE(SupportsWithContainer(static_cast<IInterface *>(nullptr), label));
}

// Each adapter calls its callback with itself as sender. For notifications, data without
// IPmIDGetter, here nullptr, records -1.
TEST(Adapters, CallTheirEventsWithThemselves)
{
    QObject watched;
    QStringList calls;
    TObject *implementor = nullptr;
    IntfPtr<IPmFreeNotified> freeNotified(new TPmFreeNotifiedImplementor([&](TObject *sender, QObject *object) {
        implementor = sender;
        calls.append(object == &watched ? QStringLiteral("freed") : QStringLiteral("other"));
    }));
    freeNotified->FreeNotify(&watched);
    EXPECT_EQ(implementor, dynamic_cast<TObject *>(freeNotified.get()));

    IntfPtr<IPmObserverListener> listener(new TPmObserverNotifierImplementor(
        [&](TObject *, QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) {
            IntfPtr<IPmIDGetter> id;
            // The bool result of the comparison converts to an integer, so a matching notifier
            // prints 1.
            calls.append(QStringLiteral("%1 %2 %3").arg(notifier == &watched).arg(message).arg(
                Supports(data, id) ? id->GetId() : -1));
        }));
    listener->ObserverNotification(&watched, QStringLiteral("TaryfaData"), IntfPtr<IInterface>(new TPmIdGetterValue(5)));
    listener->ObserverNotification(&watched, QStringLiteral("TaryfaNazwa"), nullptr);
    EXPECT_EQ(calls, (QStringList{"freed", "1 TaryfaData 5", "1 TaryfaNazwa -1"}));

    // ReleaseOwner clears the owner only when it is given the current owner; another object leaves
    // it unchanged.
    IntfPtr<IPmCustomOptionsBase> options(new TPmCustomOptionsContainer(&watched));
    auto *container = static_cast<TPmCustomOptionsContainer *>(options.get());
    QObject other;
    options->ReleaseOwner(&other);
    EXPECT_EQ(container->OwnerObj(), &watched);
    options->ReleaseOwner(&watched);
    EXPECT_EQ(container->OwnerObj(), nullptr);
}

} // namespace

#include "PmInterfaceContainerTest.moc"
