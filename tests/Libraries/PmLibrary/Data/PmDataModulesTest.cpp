/*
 * Checks that the data library's start-up registers the selectable class lists for field and
 * dataset delegates and the dataset creators, along with the classes and interfaces those lists
 * refer to. It also checks that the finalize functions take these registrations away and that the
 * initialize functions bring them back. ClassList looks up a list by id in the selected class
 * registry and gives null when no list has that id, so tests can assert both presence and absence.
 */
#include "Data/PmDataModules.h"

#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "Data/PmADDataSetCreators.h"
#include "Data/PmDBUtils.h"
#include "Data/PmDataSetCreators.h"
#include "Data/PmDataSetLocalSort.h"
#include "Data/PmDbProcesses.h"
#include "Data/PmDbExceptionHandlers.h"
#include "Data/PmRailDbDelegates.h"

#include <gtest/gtest.h>

namespace {

// The test environment has run the program's start-up.

const TStringList *ClassList(const QString &id)
{
    const TPmClassList *list = SelectableClassRegistry().SelectedClass().ClassList().Find(id);
    return list ? &list->SelectClassList() : nullptr;
}

TEST(DataStartUp, CreatesTheDelegateListsWithTheirGroups)
{
    const QString group = QStringLiteral("Grupa delegatów");
    // Each row pairs a list id with a group class whose value in that list must equal group; an
    // empty groupClass means only the list's existence is checked.
    const struct
    {
        const QString &id;
        QString groupClass;
    } lists[] = {{PM_GET_FIELD_TEXT_DELEGATE_ID, {}},
                 {PM_SET_FIELD_TEXT_DELEGATE_ID, {}},
                 {PM_CHANGE_FIELD_DELEGATE_ID, QStringLiteral("TPmFieldNotifyGroupDelegate")},
                 {PM_VALIDATE_FIELD_DELEGATE_ID, QStringLiteral("TPmFieldNotifyGroupDelegate")},
                 {PM_FIELD_DEFAULT_VALUE_DELEGATE_ID, {}},
                 {PM_DATASET_NOTIFY_DELEGATE_ID, QStringLiteral("TPmDataSetNotifyGroupDelegate")},
                 {PM_DATASET_CREATOR_ID, {}}};
    for (const auto &list : lists) {
        const TStringList *entries = ClassList(list.id);
        ASSERT_TRUE(entries) << list.id.toStdString();
        if (!list.groupClass.isEmpty()) {
            EXPECT_EQ(entries->Values(list.groupClass), group) << list.id.toStdString();
        }
    }
    EXPECT_TRUE(GetClass(u"TPmStandardDataSetControlerCreator"));
}

TEST(DataStartUp, ServesTheStoreTheErrorGroupAndOneSortRegistry)
{
    // The current-record store and the exception handler group must both be creatable through the
    // factory right after start-up.
    EXPECT_TRUE(FactoryCreateInterface<IPmDataSetCurrRecStore>());
    IntfPtr<IPmDbExceptionHandlerGroup> group = FactoryCreateInterface<IPmDbExceptionHandlerGroup>();
    ASSERT_TRUE(group);
    // A freshly created handler group holds no handlers yet.
    EXPECT_EQ(group->GetCount(), 0);
    IntfPtr<IPmDataSetLocalSortAdaptersRegistry> registry = GlobalContainer().Resolve<IPmDataSetLocalSortAdaptersRegistry>();
    ASSERT_TRUE(registry);
    // Resolving a second time yields the same pointer, so the container keeps one shared sort
    // registry instead of making one per call.
    EXPECT_EQ(GlobalContainer().Resolve<IPmDataSetLocalSortAdaptersRegistry>(), registry);
}

TEST(DataStartUp, ShutDownTakesTheListsAndClassesAway)
{
    // The modules that register into the utilities' lists go first, as at
    // shut-down, and come back after them, so that the later tests find
    // every registration again.
    PmRailDbDelegatesFinalize();
    PmDbProcessesFinalize();
    PmADDataSetCreatorsFinalize();
    PmDBUtilsFinalize();
    // With the utilities finalized, both delegate lists and the classes registered into them are
    // gone.
    EXPECT_FALSE(ClassList(PM_DATASET_NOTIFY_DELEGATE_ID));
    EXPECT_FALSE(ClassList(PM_GET_FIELD_TEXT_DELEGATE_ID));
    EXPECT_FALSE(GetClass(u"TPmDataSetNotifyGroupDelegate"));
    EXPECT_FALSE(GetClass(u"TPmFieldGetTextFormatTruckNumber"));
    EXPECT_FALSE(FactoryCreateInterface<IPmDbExceptionHandlerGroup>(false));

    // Initialization runs in the reverse order of the finalize calls above.
    PmDBUtilsInitialize();
    PmADDataSetCreatorsInitialize();
    PmDbProcessesInitialize();
    PmRailDbDelegatesInitialize();
    EXPECT_TRUE(ClassList(PM_DATASET_NOTIFY_DELEGATE_ID));
    EXPECT_TRUE(GetClass(u"TPmFieldGetTextFormatTruckNumber"));
}

} // namespace
