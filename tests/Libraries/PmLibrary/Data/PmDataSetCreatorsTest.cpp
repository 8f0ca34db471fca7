/*
 * Checks that a dataset creator with a standard controller creator attaches a controller to each
 * dataset it creates, and that creators and controllers copy their settings on Assign. MakeCreator
 * builds the shared setup: the controller creator is chosen by class name, given an after-post
 * delegate marked by a dynamic property, and given a narrowed Name definition. The parameterised
 * test runs that setup under three option sets. It compares the controller's flags, its own copies
 * of the field definitions and delegate, and the delegate firing on post. Further tests cover a
 * creator with no controller creator, the published property layout of the controller creator and
 * which properties it stores, and controller Assign.
 */
#include "Data/PmDataSetCreators.h"

#include "ControlerTestClasses.h"
#include "Db/Field.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Options = TPmCustomStandardDataSetCreator::TPmFieldsOptions;

// A creator of the test table whose controller runs a logging delegate
// after post and whose field definition narrows Name.
std::unique_ptr<TTestTableCreator> MakeCreator(Options options)
{
    auto creator = std::make_unique<TTestTableCreator>();
    creator->SetControlerClassName(QStringLiteral("TPmStandardDataSetControlerCreator"));
    // Controler() returns the object made from the class name set just above, so the cast to the
    // standard controller creator yields it.
    auto *controlerCreator = qobject_cast<TPmStandardDataSetControlerCreator *>(creator->Controler());
    controlerCreator->SetAfterPostClassName(QStringLiteral("TTestLogNotify"));
    // Mark is a dynamic property; the delegate appends it to TestLog when it runs, and a copied
    // delegate is recognised by carrying the same Mark.
    controlerCreator->AfterPost()->setProperty("Mark", QStringLiteral("after post"));
    // Width 5 differs from the field's own 20, so the width seen on the table shows whether the
    // definition's properties were applied.
    creator->FieldsInfo()->Add(QStringLiteral("Name"))->SetDisplayWidth(5);
    creator->SetFieldsOptions(options);
    return creator;
}

// One option set with the three flags the controller is expected to report; name becomes the
// test's suffix.
struct OptionsCase
{
    const char *name;
    Options options;
    bool events;
    bool properties;
    bool defaultValues;
};

class ControledCreatorTest : public ::testing::TestWithParam<OptionsCase>
{
};

TEST_P(ControledCreatorTest, AttachesAControlerWithCopiesOfTheSettings)
{
    const OptionsCase &c = GetParam();
    std::unique_ptr<TTestTableCreator> creator = MakeCreator(c.options);
    // No owner is passed, so the unique_ptr alone deletes the dataset.
    std::unique_ptr<DataSet> table(creator->CreateDataSet(nullptr));

    auto *controler = qobject_cast<TPmStandardDataSetControler *>(DataSetControlerFind(table.get()));
    ASSERT_TRUE(controler);
    EXPECT_EQ(controler->FieldsSetEvents(), c.events);
    EXPECT_EQ(controler->FieldsSetProperties(), c.properties);
    EXPECT_EQ(controler->FieldsSetDefaultValues(), c.defaultValues);
    ASSERT_EQ(controler->FieldsInfo()->Count(), 1);
    // Different pointers: the controller holds its own copy of the definitions, not the creator's.
    EXPECT_NE(controler->FieldsInfo(), creator->FieldsInfo());
    TPmDataSetNotifyDelegate *afterPost = controler->DataSetEventDelegate(sdeAfterPost);
    ASSERT_TRUE(afterPost);
    // The delegate is likewise a separate object; only its Mark shows it came from the creator.
    EXPECT_NE(afterPost, creator->Controler()->property("AfterPost").value<TPmDataSetNotifyDelegate *>());
    EXPECT_EQ(afterPost->property("Mark").toString(), QStringLiteral("after post"));

    FillTable(static_cast<MemTable &>(*table));
    // 5 only when foSetProperties applied the definition; otherwise the field keeps its own width
    // of 20.
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->DisplayWidth(), c.properties ? 5 : 20);
    TestLog().clear();
    // The after-post delegate fires even in the None case, so the field options do not switch it
    // off.
    table->Edit();
    table->Post();
    EXPECT_EQ(TestLog(), QStringList{"after post"});
}

// All starts from an Options value so that | combines the three flags into one set.
INSTANTIATE_TEST_SUITE_P(
    Options, ControledCreatorTest,
    ::testing::Values(
        OptionsCase{"All", Options(TPmCustomStandardDataSetCreator::foSetEvents)
                               | TPmCustomStandardDataSetCreator::foSetProperties
                               | TPmCustomStandardDataSetCreator::foSetDefaultValues,
                    true, true, true},
        OptionsCase{"DefaultValuesOnly", Options(TPmCustomStandardDataSetCreator::foSetDefaultValues), false, false,
                    true},
        OptionsCase{"None", Options(), false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// No controller class name is set, so no controller is found for the dataset.
TEST(ControledCreator, WithoutAControlerCreatorTheDataSetHasNoControler)
{
    TTestTableCreator creator;
    std::unique_ptr<DataSet> table(creator.CreateDataSet(nullptr));
    EXPECT_EQ(DataSetControlerFind(table.get()), nullptr);
}

// Besides the controller creator, Assign carries the filter, Filtered, AutoCalcFields, the field
// options and the field definitions.
TEST(ControledCreator, AssignCopiesTheControlerCreatorAndTheSettings)
{
    std::unique_ptr<TTestTableCreator> source = MakeCreator(Options(TPmCustomStandardDataSetCreator::foSetEvents));
    source->SetFilter(QStringLiteral("Id > 1"));
    source->SetFiltered(true);
    source->SetAutoCalcFields(false);
    TTestTableCreator copy;
    copy.Assign(source.get());

    ASSERT_TRUE(copy.Controler());
    // The copy owns a new controller creator, and the delegate arrives in it with the same Mark.
    EXPECT_NE(copy.Controler(), source->Controler());
    auto *controlerCreator = qobject_cast<TPmStandardDataSetControlerCreator *>(copy.Controler());
    ASSERT_TRUE(controlerCreator);
    ASSERT_TRUE(controlerCreator->AfterPost());
    EXPECT_EQ(controlerCreator->AfterPost()->property("Mark").toString(), QStringLiteral("after post"));
    EXPECT_EQ(copy.Filter(), QStringLiteral("Id > 1"));
    EXPECT_TRUE(copy.Filtered());
    EXPECT_FALSE(copy.AutoCalcFields());
    EXPECT_EQ(copy.FieldsOptions(), Options(TPmCustomStandardDataSetCreator::foSetEvents));
    ASSERT_EQ(copy.FieldsInfo()->Count(), 1);
    EXPECT_EQ(copy.FieldsInfo()->Items(0)->DisplayWidth(), 5);
}

// Published properties come in pairs, a class name followed by its delegate: event e sits at 2e
// and 2e+1, so the first event at 0 and 1, and the refresh service pair closes the list, giving 2
// * EventCount + 2.
TEST(StandardDataSetControlerCreator, PublishesAClassNameAndADelegatePerEventStoredWhenSet)
{
    TPmStandardDataSetControlerCreator creator;
    const QList<TPublishedProperty> &properties = PublishedProperties(creator.metaObject());
    ASSERT_EQ(properties.size(), 2 * DataSet::EventCount + 2);
    for (int event = 0; event < DataSet::EventCount; ++event) {
        const QString &name = DataSet::EventNames()[event];
        EXPECT_EQ(properties[2 * event].Name(), name + QStringLiteral("ClassName"));
        EXPECT_EQ(properties[2 * event + 1].Name(), name);
    }
    EXPECT_EQ(properties[2 * DataSet::EventCount].Name(), QStringLiteral("RefreshServiceClassName"));
    EXPECT_EQ(properties[2 * DataSet::EventCount + 1].Name(), QStringLiteral("RefreshService"));
    // A delegate is stored only once a class has been set for it; then its class name and the
    // delegate both become stored.
    EXPECT_FALSE(FindPublishedProperty(creator.metaObject(), u"RefreshService")->IsStored(&creator));
    creator.SetOnNewRecordClassName(QStringLiteral("TTestLogNotify"));
    EXPECT_TRUE(FindPublishedProperty(creator.metaObject(), u"OnNewRecord")->IsStored(&creator));
    EXPECT_TRUE(FindPublishedProperty(creator.metaObject(), u"OnNewRecordClassName")->IsStored(&creator));
    EXPECT_FALSE(FindPublishedProperty(creator.metaObject(), u"AfterCancel")->IsStored(&creator));
    // The class name of an unsuitable class throws and leaves the delegate unset.
    EXPECT_THROW(creator.SetAfterCancelClassName(QStringLiteral("TTestSuffixText")), Exception);
    EXPECT_EQ(creator.AfterCancel(), nullptr);
}

// Assign copies the delegates as new objects, the field definitions and the option flags;
// FieldsSetEvents was never changed and stays true on the copy.
TEST(StandardDataSetControler, AssignCopiesDelegatesFieldDefinitionsAndOptions)
{
    TPmStandardDataSetControler source;
    source.DataSetEventDelegateAdd(new TTestLogNotify, sdeBeforeDelete);
    source.FieldsInfo()->Add(QStringLiteral("Name"));
    source.SetFieldsSetDefaultValues(false);
    TPmStandardDataSetControler copy;
    copy.Assign(&source);

    ASSERT_TRUE(copy.DataSetEventDelegate(sdeBeforeDelete));
    EXPECT_NE(copy.DataSetEventDelegate(sdeBeforeDelete), source.DataSetEventDelegate(sdeBeforeDelete));
    EXPECT_EQ(copy.FieldsInfo()->Count(), 1);
    EXPECT_FALSE(copy.FieldsSetDefaultValues());
    EXPECT_TRUE(copy.FieldsSetEvents());
}

} // namespace
