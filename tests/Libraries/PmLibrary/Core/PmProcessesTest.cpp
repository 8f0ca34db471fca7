/*
 * Tests TPmProcessSelector, which owns one TPmPersistentProcess that it builds from a class name,
 * copies from a given process or adopts outright. Naming the same class again keeps the existing
 * object and its settings, naming another class destroys it and builds a new one, and a name that
 * is unknown or not derived from TPmPersistentProcess is refused while the current operation
 * stays. The selector's name, operation and prepare callback move together through Assign and
 * through an XML round trip. The later tests cover the process classes themselves: lifetime by
 * interface reference, custom process data and two small helper objects.
 */
#include "ExceptionMessages.h"
#include "TestTexts.h"
#include "RouteFinders.h"
#include "RouteProcesses.h"

#include "Core/PmProcesses.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

class ProcessSelector : public ::testing::Test
{
protected:
    // Runs before every test of the fixture so that the class names the tests pass as text can be
    // found.
    void SetUp() override { RegisterRouteProcessClasses(); }
};

TEST_F(ProcessSelector, TheSameClassKeepsTheOperationAnotherReplacesIt)
{
    // The instance counter is shared by every test in the run, so the test compares against its
    // value at the start rather than against zero.
    const int instances = TRouteCheckProcess::Instances;
    {
        TPmProcessSelector selector;
        selector.SetOperationClassName(u("TRouteCheckProcess"));
        auto *first = qobject_cast<TRouteCheckProcess *>(selector.Operation());
        ASSERT_NE(first, nullptr);
        // An operation the selector creates has the selector as its owner.
        EXPECT_EQ(first->GetOwner(), &selector);
        first->m_threshold = 5;

        // A lower-case name with a "Routes::" prefix still resolves to TRouteCheckProcess, so the
        // object and its threshold of 5 survive; only the stored name text changes to the text as
        // given.
        selector.SetOperationClassName(u("Routes::troutecheckprocess"));
        EXPECT_EQ(selector.Operation(), first);
        EXPECT_EQ(first->m_threshold, 5);
        EXPECT_EQ(selector.OperationClassName(), u("Routes::troutecheckprocess"));

        selector.SetOperationClassName(u("TRouteReportProcess"));
        // Switching to another class destroys the check process, so its counter is back to the
        // starting value.
        EXPECT_EQ(TRouteCheckProcess::Instances, instances);
        EXPECT_EQ(selector.OperationClass(), &TRouteReportProcess::staticMetaObject);

        // An empty name frees the operation, and the report counter falling to 0 shows the object
        // was destroyed, not just detached.
        selector.SetOperationClassName(QString());
        EXPECT_EQ(selector.Operation(), nullptr);
        EXPECT_EQ(selector.OperationClassName(), QString());
        EXPECT_EQ(TRouteReportProcess::Instances, 0);
        // Choosing the class by meta object stores the bare class name without any prefix.
        selector.SetOperationClass(&TRouteCheckProcess::staticMetaObject);
        EXPECT_EQ(selector.OperationClassName(), u("TRouteCheckProcess"));
    }
    // Leaving the scope destroys the selector, and the operation it owns goes with it.
    EXPECT_EQ(TRouteCheckProcess::Instances, instances);
}

TEST_F(ProcessSelector, NamesOfOtherClassesAreRefusedAndTheOperationStays)
{
    TPmProcessSelector selector;
    selector.SetOperationClassName(u("TRouteCheckProcess"));
    TPmPersistentProcess *operation = selector.Operation();
    // The counter lets the test show that a refused class leaves no stray instance behind.
    const int notes = TTariffNote::Instances;
    // There are two refusals: a class that exists but does not derive from TPmPersistentProcess,
    // and a class that is not found. The "not found" text names the class without its namespace
    // prefix.
    const struct
    {
        const char *name;
        const char *message;
    } cases[] = {
        {"TTariffNote", "Klasa: TTariffNote nie dziedziczy po klasie TPmPersistentProcess"},
        {"TRouteDelegate", "Klasa: TRouteDelegate nie dziedziczy po klasie TPmPersistentProcess"},
        {"Routes::TNoSuchProcess", "Class TNoSuchProcess not found"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each refusal must raise with exactly this text and must leave both the operation pointer
        // and the stored name unchanged.
        EXPECT_EQ(MessageOf([&] { selector.SetOperationClassName(u(c.name)); }), u(c.message));
        EXPECT_EQ(selector.Operation(), operation);
        EXPECT_EQ(selector.OperationClassName(), u("TRouteCheckProcess"));
    }
    EXPECT_EQ(TTariffNote::Instances, notes);
}

TEST_F(ProcessSelector, OperationCopiesOperationRefAdoptsExtractHandsOver)
{
    TPmProcessSelector selector;
    IntfPtr<TRouteCheckProcess> given(new TRouteCheckProcess);
    given->m_threshold = 3;

    // SetOperation does not keep the given object. It builds a selector-owned object of the same
    // class and copies the values in, so the threshold of 3 appears on a different pointer.
    selector.SetOperation(given.get());
    auto *copy = qobject_cast<TRouteCheckProcess *>(selector.Operation());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, given.get());
    EXPECT_EQ(copy->m_threshold, 3);
    given->m_threshold = 4;
    // With the class unchanged, the second call copies into the existing copy instead of replacing
    // it.
    selector.SetOperation(given.get());
    EXPECT_EQ(selector.Operation(), copy);
    EXPECT_EQ(copy->m_threshold, 4);

    // The QPointer turns null when its object is destroyed, which shows that adopting `given` by
    // reference frees the earlier copy.
    QPointer<QObject> previous = copy;
    selector.SetOperationRef(given.get());
    EXPECT_TRUE(previous.isNull());
    EXPECT_EQ(selector.OperationRef(), given.get());
    EXPECT_EQ(selector.OperationClassName(), u("TRouteCheckProcess"));

    // ExtractOperation returns the adopted object in a reference-counted pointer and leaves the
    // selector with no operation, no class and no name.
    IntfPtr<TPmPersistentProcess> extracted = selector.ExtractOperation();
    EXPECT_EQ(extracted.get(), given.get());
    EXPECT_EQ(selector.Operation(), nullptr);
    EXPECT_EQ(selector.OperationClass(), nullptr);
    EXPECT_EQ(selector.OperationClassName(), QString());

    // Passing null while the selector is already empty leaves it empty without raising.
    selector.SetOperation(nullptr);
    EXPECT_EQ(selector.Operation(), nullptr);
}

TEST_F(ProcessSelector, OutsideReferencesNeitherFreeTheOperationNorDangle)
{
    IntfPtr<IPmProcess> outside;
    QPointer<QObject> operation;
    {
        TPmProcessSelector selector;
        selector.SetOperationClassName(u("TRouteCheckProcess"));
        operation = selector.Operation();
        {
            IntfPtr<IPmProcess> borrowed;
            // A reference taken and dropped inside this scope must not free the operation, even
            // though the selector still owns it.
            ASSERT_TRUE(Supports(selector.Operation(), borrowed));
        }
        ASSERT_FALSE(operation.isNull());
        // The outside reference is still held when the selector is destroyed. The operation must
        // then outlive the selector with its owner cleared, and it is freed only when `outside` is
        // reset.
        ASSERT_TRUE(Supports(selector.Operation(), outside));
    }
    ASSERT_FALSE(operation.isNull());
    EXPECT_EQ(qobject_cast<TPmPersistentProcess *>(operation)->GetOwner(), nullptr);
    outside.reset();
    EXPECT_TRUE(operation.isNull());
}

TEST_F(ProcessSelector, PrepareRunsBeforeTheOperationOnlyWhenThereIsOne)
{
    TPmProcessSelector selector;
    QList<TPmPersistentProcess *> prepared;
    selector.SetOnPrepare([&prepared](TPmPersistentProcess *process) { prepared.append(process); });

    // With no operation, Available is false and Execute does nothing. The prepare callback is not
    // run unless RaiseIfEmpty is set, and then Execute raises EProcessNotSet.
    EXPECT_FALSE(selector.Available());
    selector.Execute();
    EXPECT_TRUE(prepared.isEmpty());
    selector.SetRaiseIfEmpty(true);
    EXPECT_EQ(MessageOf<EProcessNotSet>([&] { selector.Execute(); }), u("Process is not defined."));

    selector.SetOperationClassName(u("TRouteCheckProcess"));
    auto *operation = qobject_cast<TRouteCheckProcess *>(selector.Operation());
    // A freshly built TRouteCheckProcess reports itself unavailable until its threshold is set.
    EXPECT_FALSE(selector.Available());
    operation->m_threshold = 1;
    EXPECT_TRUE(selector.Available());
    selector.Execute();
    EXPECT_EQ(operation->m_executed, 1);
    // The callback is given the same operation every time it runs, and nothing was recorded while
    // the selector was empty.
    EXPECT_EQ(prepared, (QList<TPmPersistentProcess *>{operation, operation, operation}));
}

TEST_F(ProcessSelector, PrepareMayReplaceTheOperationItRunsFor)
{
    TPmProcessSelector selector;
    selector.SetOperationClassName(u("TRouteCheckProcess"));
    QPointer<TRouteCheckProcess> first = qobject_cast<TRouteCheckProcess *>(selector.Operation());
    // The prepare callback replaces the very operation Execute is running for. The first object
    // must be freed, and the new class must remain selected afterwards.
    selector.SetOnPrepare([&selector](TPmPersistentProcess *) { selector.SetOperationClassName(u("TRouteReportProcess")); });
    selector.Execute();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(selector.OperationClass(), &TRouteReportProcess::staticMetaObject);
}

TEST_F(ProcessSelector, AssignCopiesNameOperationAndSettings)
{
    TPmProcessSelector source;
    // The lower-case name is stored as given and reappears unchanged in the destination after
    // Assign.
    source.SetOperationClassName(u("troutecheckprocess"));
    qobject_cast<TRouteCheckProcess *>(source.Operation())->m_threshold = 8;
    source.SetRaiseIfEmpty(true);
    int prepared = 0;
    source.SetOnPrepare([&prepared](TPmPersistentProcess *) { ++prepared; });

    TPmProcessSelector dest;
    dest.SetOperationClassName(u("TRouteReportProcess"));
    // Assign replaces the destination's report process with its own copy of the source's check
    // process. It also takes over the name text, RaiseIfEmpty and the prepare callback, so
    // executing the destination increments the counter captured by the source's callback.
    dest.Assign(&source);
    auto *operation = qobject_cast<TRouteCheckProcess *>(dest.Operation());
    ASSERT_NE(operation, nullptr);
    EXPECT_NE(operation, source.Operation());
    EXPECT_EQ(operation->m_threshold, 8);
    EXPECT_EQ(dest.OperationClassName(), u("troutecheckprocess"));
    EXPECT_TRUE(dest.RaiseIfEmpty());
    dest.Execute();
    EXPECT_EQ(prepared, 1);

    TPmProcessSelector empty;
    // Assigning from an empty selector clears the destination's operation.
    dest.Assign(&empty);
    EXPECT_EQ(dest.Operation(), nullptr);
}

TEST_F(ProcessSelector, StoredSelectorsNameTheClassBeforeTheOperation)
{
    QStringList names;
    // The class name must be published before the operation, so that a reader creates the right
    // class before it reads that class's settings.
    for (const TPublishedProperty &property : PublishedProperties(&TPmProcessSelector::staticMetaObject))
        names.append(property.Name());
    EXPECT_LT(names.indexOf(u("OperationClassName")), names.indexOf(u("Operation")));

    RegisterSelectableClassProperty(&TPmProcessSelector::staticMetaObject, u("Operation"), u("OperationClassName"));
    const TStringList *choices = SelectableClassRegistry().FindClassNames(u("TPmProcessSelector"), u("Operation"));
    ASSERT_NE(choices, nullptr);
    // The choices hold "Name=Caption" entries. Matching the name lookup against the full entry
    // checks both the class name and its displayed caption.
    EXPECT_EQ(choices->IndexOfName(u("TRouteCheckProcess")), choices->IndexOf(u("TRouteCheckProcess=Sprawdzenie trasy")));
    EXPECT_GE(choices->IndexOfName(u("TRouteReportProcess")), 0);
    // The registration is undone so it does not carry over into later tests.
    UnregisterSelectableClassProperty(choices);
}

TEST_F(ProcessSelector, AStoredSelectorCreatesItsOperationAndReadsItsSettings)
{
    TPmProcessSelector written;
    written.SetOperationClassName(u("TRouteCheckProcess"));
    qobject_cast<TRouteCheckProcess *>(written.Operation())->m_threshold = 5;
    written.SetRaiseIfEmpty(true);
    const QByteArray document = TPmXMLSerializer::ObjectSerialize(&written)->data();

    TPmProcessSelector read;
    // The reader starts with a different class, so the test shows that deserialising replaces the
    // operation rather than filling in the old one.
    read.SetOperationClassName(u("TRouteReportProcess"));
    TPmProcessSelector *target = &read;
    QBuffer stream;
    stream.setData(document);
    stream.open(QIODevice::ReadOnly);
    TPmXMLSerializer::ObjectDeserialize(target, stream);
    auto *operation = qobject_cast<TRouteCheckProcess *>(read.Operation());
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->m_threshold, 5);
    // The operation built while reading is owned by the selector it was read into.
    EXPECT_EQ(operation->GetOwner(), &read);
    EXPECT_TRUE(read.RaiseIfEmpty());

    QBuffer foreign;
    // Swapping the quoted class name for a class not derived from TPmPersistentProcess makes the
    // stored document invalid. The check on the next line makes sure the replacement actually
    // happened.
    foreign.setData(QByteArray(document).replace("\"TRouteCheckProcess\"", "\"TTariffNote\""));
    ASSERT_NE(foreign.data(), document);
    foreign.open(QIODevice::ReadOnly);
    EXPECT_EQ(MessageOf([&] { TPmXMLSerializer::ObjectDeserialize(target, foreign); }),
              u("Klasa: TTariffNote nie dziedziczy po klasie TPmPersistentProcess"));
    // A refused read keeps the operation that was already there.
    EXPECT_EQ(read.Operation(), operation);
}

TEST(Processes, LiveByTheirReferencesWhileDelegatesDoNot)
{
    // A process is freed when its last interface reference goes. A TRouteDelegate on the stack
    // only counts references, and its count returns to 0 without freeing it.
    QPointer<QObject> process = new TRouteCheckProcess;
    {
        IntfPtr<IPmAsceticProcess> reference;
        ASSERT_TRUE(Supports(process.data(), reference));
    }
    EXPECT_TRUE(process.isNull());

    TRouteDelegate delegate;
    {
        IntfPtr<IInterface> reference;
        ASSERT_TRUE(Supports(&delegate, reference));
    }
    EXPECT_EQ(delegate.RefCount(), 0);
}

TEST(Processes, CustomDataIsMadeOnceAndGathered)
{
    IntfPtr<TRouteCheckProcess> checking(new TRouteCheckProcess);
    IntfPtr<TRouteReportProcess> reporting(new TRouteReportProcess);
    const IntfPtr<IInterfaceList> list(new TInterfaceList);
    const IntfPtr<IPmInterfaceContainer> container(new TPmInterfaceContainer);

    // Each process is given both the interface list and the container. The list overload goes
    // through the IPmProcess interface, and the container overload through TPmPersistentProcess.
    for (IPmProcess *process : {static_cast<IPmProcess *>(checking.get()), static_cast<IPmProcess *>(reporting.get())}) {
        process->PrepareProcessData(list);
        static_cast<TPmPersistentProcess *>(process)->PrepareProcessData(container);
    }
    // Only the check process adds data, one item to each target. Its custom data is created only
    // once even though two preparations asked for it.
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(container->GetCount(), 1);
    EXPECT_EQ(list->Get(0), checking->GetCustomData());
    EXPECT_EQ(checking->m_dataCreated, 1);
    IntfPtr<IPmProcessResult> result;
    EXPECT_TRUE(Supports(list->Get(0), result));

    // Once the report process is given custom data explicitly, it appends that same object to the
    // list at index 1.
    const IntfPtr<IInterface> data(new TPmProcessResult(true));
    reporting->SetCustomData(data);
    reporting->PrepareProcessData(list);
    EXPECT_EQ(list->Get(1), data);
}

TEST(Processes, SmallProcessObjects)
{
    int runs = 0;
    // The procedure wrapper runs the lambda once for each Execute call.
    IntfPtr<IPmAsceticProcess> procedure(new TPmProcedureExecuteAsceticProcess([&runs] { ++runs; }));
    procedure->Execute();
    EXPECT_EQ(runs, 1);

    TCollection collection(&TCollectionItem::staticMetaObject);
    // A process data collection starts with no collection and returns exactly the pointer it was
    // given.
    IntfPtr<IPmProcessDataCollection> data(new TPmProcessDataCollection);
    EXPECT_EQ(data->GetCollection(), nullptr);
    data->SetCollection(&collection);
    EXPECT_EQ(data->GetCollection(), &collection);
}

} // namespace
