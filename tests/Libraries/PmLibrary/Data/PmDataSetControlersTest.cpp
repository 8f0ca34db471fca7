/*
 * Tests how TPmStandardDataSetControler hooks into a MemTable's events and filter, and how its
 * notify groups order and stop their delegates. Attaching a controller chains its delegates with
 * the dataset's own handlers. Detaching it, destroying it or replacing it with a second controller
 * puts back exactly the dataset's own handlers, and only the last attached controller is found for
 * a dataset. Tests record what ran through the shared TestLog and read it back with TakeLog, which
 * is also called before each action to drop earlier entries.
 */
#include "Data/PmDataSetControlers.h"
#include "TableCases.h"

#include "ControlerTestClasses.h"
#include "Core/PmDelegates.h"
#include "Db/Field.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Gives gtest the case name as the parameter suffix of each generated test.
std::string CaseName(const char *name)
{
    return name;
}

// How a controller stops controlling a dataset.
enum class Leave { Detach, Destroy, Replaced };

struct LeaveCase
{
    const char *name;
    Leave leave;
};

class ControlerLeaveTest : public ::testing::TestWithParam<LeaveCase>
{
};

// The dataset's own handlers on the even events and the filter; none on the odd ones.
void InstallOwnHandlers(DataSet &dataSet)
{
    // Only even slots get handlers, so after the controller leaves, the test can see both that set
    // handlers come back and that empty ones stay empty.
    for (int event = 0; event < DataSet::EventCount; event += 2)
        dataSet.EventAt(event) = [event](DataSet &) { TestLog() << QStringLiteral("own %1").arg(event); };
    dataSet.OnFilterRecord = [](DataSet &, bool &) { TestLog() << QStringLiteral("own filter"); };
}

TEST_P(ControlerLeaveTest, LeavesTheDataSetsOwnHandlersAsTheyWere)
{
    std::unique_ptr<MemTable> table = MakeTable();
    InstallOwnHandlers(*table);
    auto *controler = new TPmStandardDataSetControler;
    controler->SetDataSet(table.get());
    EXPECT_EQ(DataSetControlerFind(table.get()), controler);
    // While attached, every event slot is filled, odd ones included, because the controller
    // installs its own hooks.
    for (int event = 0; event < DataSet::EventCount; ++event)
        EXPECT_TRUE(table->EventAt(event)) << event;

    QPointer<TPmStandardDataSetControler> replacement;
    switch (GetParam().leave) {
    case Leave::Detach:
        controler->SetDataSet(nullptr);
        EXPECT_EQ(controler->GetDataSet(), nullptr);
        delete controler;
        break;
    case Leave::Destroy:
        delete controler;
        break;
    case Leave::Replaced:
        replacement = new TPmStandardDataSetControler;
        replacement->SetDataSet(table.get());
        // Attaching the replacement cuts the first controller off from the table before either is
        // deleted.
        EXPECT_EQ(controler->GetDataSet(), nullptr);
        delete controler;
        delete replacement;
        break;
    }
    // Whichever way the controller left, no controller is found for the table any more.
    EXPECT_EQ(DataSetControlerFind(table.get()), nullptr);

    TakeLog();
    for (int event = 0; event < DataSet::EventCount; ++event) {
        if (event % 2 == 1) {
            EXPECT_FALSE(table->EventAt(event)) << event;
            continue;
        }
        // Calling a restored handler logs only the own entry, so no controller hook is still
        // chained in front of it.
        table->EventAt(event)(*table);
        EXPECT_EQ(TakeLog(), QStringList{QStringLiteral("own %1").arg(event)});
    }
    bool accept = true;
    table->OnFilterRecord(*table, accept);
    EXPECT_EQ(TakeLog(), QStringList{QStringLiteral("own filter")});
}

INSTANTIATE_TEST_SUITE_P(Ways, ControlerLeaveTest,
                         ::testing::Values(LeaveCase{"Detached", Leave::Detach}, LeaveCase{"Destroyed", Leave::Destroy},
                                           LeaveCase{"ReplacedBySecondControler", Leave::Replaced}),
                         [](const auto &info) { return CaseName(info.param.name); });

TEST(StandardDataSetControler, RunsTheDelegateThenTheOwnHandlerOncePerEvent)
{
    std::unique_ptr<MemTable> table = MakeTable();
    FillTable(*table);
    table->AfterPost = [](DataSet &) { TestLog() << QStringLiteral("own"); };
    TPmStandardDataSetControler controler;
    controler.DataSetEventDelegateAddProc([](DataSet *) { TestLog() << QStringLiteral("delegate"); }, sdeAfterPost);
    controler.SetDataSet(table.get());
    TakeLog();

    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Iza"));
    table->Post();
    // The controller's delegate runs first and the dataset's own AfterPost second, each exactly
    // once per Post.
    EXPECT_EQ(TakeLog(), (QStringList{"delegate", "own"}));
}

TEST(StandardDataSetControler, SecondControlerTakesOverAndIsFreedWithTheDataSet)
{
    std::unique_ptr<MemTable> table = MakeTable();
    FillTable(*table);
    QPointer<TPmStandardDataSetControler> first = new TPmStandardDataSetControler;
    QPointer<TPmStandardDataSetControler> second = new TPmStandardDataSetControler;
    first->DataSetEventDelegateAddProc([](DataSet *) { TestLog() << QStringLiteral("first"); }, sdeAfterPost);
    second->DataSetEventDelegateAddProc([](DataSet *) { TestLog() << QStringLiteral("second"); }, sdeAfterPost);
    first->SetDataSet(table.get());
    second->SetDataSet(table.get());
    // Attaching the second controller detaches the first, so only the second's delegate runs on
    // Post.
    EXPECT_EQ(first->GetDataSet(), nullptr);
    EXPECT_EQ(DataSetControlerFind(table.get()), second.data());
    TakeLog();

    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Iza"));
    table->Post();
    EXPECT_EQ(TakeLog(), QStringList{"second"});

    // Destroying the table also deletes the controller attached to it, which nulls the second
    // QPointer; the detached first controller survives and the test must delete it.
    table.reset();
    EXPECT_TRUE(second.isNull());
    ASSERT_FALSE(first.isNull());
    delete first;
}

// Three procedures on the delete event, the own handler after them.
struct GroupCase
{
    const char *name;
    // The procedure (1..3) that raises; 0 for none.
    int raiser;
    // When the raiser fires, true throws EPmDelegateGroupAbort and false throws a plain Exception.
    bool groupAbort;
    // Whether Delete is expected to let an exception out.
    bool passesOn;
    // The expected log, in order.
    QStringList ran;
};

class DataSetGroupTest : public ::testing::TestWithParam<GroupCase>
{
};

TEST_P(DataSetGroupTest, RunsInTheOrderAddedAndStopsOnAnAbort)
{
    const GroupCase &c = GetParam();
    std::unique_ptr<MemTable> table = MakeTable();
    FillTable(*table);
    table->AfterDelete = [](DataSet &) { TestLog() << QStringLiteral("own"); };
    TPmStandardDataSetControler controler;
    controler.SetDataSet(table.get());
    // All three procedures go on the same event; once there is more than one, the event delegate
    // is a TPmDataSetNotifyGroupDelegate, as asserted below.
    for (int number = 1; number <= 3; ++number) {
        controler.DataSetEventDelegateAddProc(
            [number, &c](DataSet *) {
                TestLog() << QString::number(number);
                if (number != c.raiser)
                    return;
                if (c.groupAbort)
                    throw EPmDelegateGroupAbort(QStringLiteral("stop"));
                throw Exception(QStringLiteral("błąd"));
            },
            sdeAfterDelete);
    }
    ASSERT_TRUE(qobject_cast<TPmDataSetNotifyGroupDelegate *>(controler.DataSetEventDelegate(sdeAfterDelete)));
    TakeLog();

    if (c.passesOn)
        EXPECT_THROW(table->Delete(), Exception);
    else
        EXPECT_NO_THROW(table->Delete());
    EXPECT_EQ(TakeLog(), c.ran);
}

// A group abort stops the procedures after the raiser but is swallowed, so the own handler still
// runs; for SecondAborts the log is 1, 2, own. A plain exception leaves Delete and the own handler
// never runs, so SecondFails logs only 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetGroupTest,
    ::testing::Values(GroupCase{"AllRun", 0, false, false, {"1", "2", "3", "own"}},
                      GroupCase{"SecondAborts", 2, true, false, {"1", "2", "own"}},
                      GroupCase{"FirstAborts", 1, true, false, {"1", "own"}},
                      GroupCase{"SecondFails", 2, false, true, {"1", "2"}}),
    [](const auto &info) { return CaseName(info.param.name); });

TEST(DataSetNotifyGroupDelegate, SkipsInactiveItemsAndTheDecoratorReplacesTheDelegate)
{
    TPmStandardDataSetControler controler;
    auto *first = new TTestLogNotify;
    first->SetMark(QStringLiteral("first"));
    auto *second = new TTestLogNotify;
    second->SetMark(QStringLiteral("second"));
    controler.DataSetEventDelegateAdd(first, sdeBeforePost);
    controler.DataSetEventDelegateAdd(second, sdeBeforePost);
    auto *group = qobject_cast<TPmDataSetNotifyGroupDelegate *>(controler.DataSetEventDelegate(sdeBeforePost));
    ASSERT_TRUE(group);
    // Deactivating the first item makes Execute skip it, so only "second" is logged.
    group->Group()->Items(0)->SetActive(false);
    TakeLog();
    group->Execute(nullptr);
    EXPECT_EQ(TakeLog(), QStringList{"second"});

    TPmDataSetNotifyDelegate *received = nullptr;
    // The decorator receives the current event delegate, the group above, and what it returns
    // becomes the new delegate for that event.
    controler.DataSetEventDelegateAddDecorator(
        [&received](TPmDataSetNotifyDelegate *current) {
            received = current;
            auto *wrapper = new TPmDataSetNotifyGroupDelegate;
            // The wrapper keeps the old group as its first item and adds a new logging delegate
            // after it.
            wrapper->Group()->Add()->SetDelegateRef(current);
            wrapper->Group()->Add()->SetDelegateRef(new TTestLogNotify);
            return wrapper;
        },
        sdeBeforePost);
    EXPECT_EQ(received, group);
    EXPECT_NE(controler.DataSetEventDelegate(sdeBeforePost), group);
}

// Each mark becomes one TTestFieldNotify that logs the mark and the field's value; the value
// logged here is "Ala".
struct FieldGroupCase
{
    const char *name;
    QStringList marks;
    bool passesOn;
    QStringList ran;
};

class FieldNotifyGroupTest : public ::testing::TestWithParam<FieldGroupCase>
{
};

TEST_P(FieldNotifyGroupTest, RunsInOrderAndLetsEveryExceptionPass)
{
    const FieldGroupCase &c = GetParam();
    std::unique_ptr<MemTable> table = MakeTable();
    FillTable(*table);
    QList<TPmFieldNotifyDelegate *> delegates;
    for (const QString &mark : c.marks) {
        auto *delegate = new TTestFieldNotify;
        delegate->SetMark(mark);
        delegates << delegate;
    }
    // Notify runs the delegates in list order.
    TPmFieldNotifyGroupDelegate group(delegates);
    TakeLog();
    if (c.passesOn)
        EXPECT_THROW(group.Notify(table->FieldByName(QStringLiteral("Name"))), Exception);
    else
        EXPECT_NO_THROW(group.Notify(table->FieldByName(QStringLiteral("Name"))));
    EXPECT_EQ(TakeLog(), c.ran);
}

// In AbortPassesOn the delegate marked abort raises, the exception leaves Notify, and delegate 3
// never runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldNotifyGroupTest,
    ::testing::Values(FieldGroupCase{"AllRun", {"1", "2", "3"}, false, {"1:Ala", "2:Ala", "3:Ala"}},
                      FieldGroupCase{"AbortPassesOn", {"1", "abort", "3"}, true, {"1:Ala", "abort:Ala"}}),
    [](const auto &info) { return CaseName(info.param.name); });

TEST(StandardDataSetControler, FilterRunsTheOwnHandlerFirstThenTheDelegateWithTheSameAccept)
{
    std::unique_ptr<MemTable> table = MakeTable();
    FillTable(*table);
    // The own handler rejects Id 2 and the delegate, seeing the same accept flag, rejects Id 3.
    // Row 1 logs own:1 and delegate:1:1 and is kept; row 2 logs own:0 and delegate:2:0; row 3 logs
    // own:1 and then is rejected by the delegate, which leaves one record with Id 1.
    table->OnFilterRecord = [](DataSet &dataSet, bool &accept) {
        accept = dataSet.FieldByName(QStringLiteral("Id"))->AsInteger() != 2;
        TestLog() << QStringLiteral("own:%1").arg(accept);
    };
    TPmStandardDataSetControler controler;
    auto *delegate = new TTestRejectRecord;
    delegate->RejectId = 3;
    controler.SetFilterRecordDelegateRef(delegate);
    controler.SetDataSet(table.get());
    TakeLog();

    table->SetFiltered(true);
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Id"))->AsInteger(), 1);
    EXPECT_EQ(TakeLog(),
              (QStringList{"own:1", "delegate:1:1", "own:0", "delegate:2:0", "own:1", "delegate:3:1"}));
}

} // namespace
