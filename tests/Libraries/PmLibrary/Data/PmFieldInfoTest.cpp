/*
 * Tests how the field settings kept in a TPmFieldInfoCollection reach the fields of a dataset once
 * a TPmStandardDataSetControler is given that dataset. Settings are copied either when the dataset
 * opens or when the controler is attached to a dataset that is already open. Delegates and the own
 * handlers of the dataset and its fields run in a fixed order, and closing the dataset restores
 * the own handlers. Further tests cover delegate class names, label storage and copies, merging
 * into field definitions, and creating calculated and lookup fields, including the errors that
 * stop that creation part way.
 */
#include "Data/PmFieldInfo.h"

#include "ControlerTestClasses.h"
#include "Data/PmDataSetControlers.h"
#include "Db/Field.h"
#include "Db/FieldDefs.h"

#include <gtest/gtest.h>

namespace {

// One display case: the field and the width and format given to its settings, and what the field
// must show afterwards. A width of 0 or a format the field cannot use must leave the field's own
// value in place.
struct DisplayCase
{
    // Case name, printed by PrintTo and used in the generated test name.
    const char *name;
    QString fieldName;
    int width;
    QString format;
    int expectedWidth;
    QString expectedFormat;
    QString expectedText;
};

// gtest calls this overload to print a parameter in failure messages, so a failing case shows its
// name instead of a byte dump of the struct.
void PrintTo(const DisplayCase &displayCase, std::ostream *os)
{
    *os << displayCase.name;
}

// Whether the table is filled and opened after the controler is attached (BeforeOpen) or before it
// (ToOpenDataSet), so both paths that copy settings are tested.
enum class Attach { BeforeOpen, ToOpenDataSet };

class FieldDisplayTest : public ::testing::TestWithParam<std::tuple<DisplayCase, Attach>>
{
};

// Every setting, not only width and format, is checked in both orders, so neither path can drop
// one of them.
TEST_P(FieldDisplayTest, AppliesTheDisplaySettingsThatAreSet)
{
    // The tuple from Combine is unpacked into the case and the attach order.
    const auto &[c, attach] = GetParam();
    std::unique_ptr<MemTable> table = MakeTable();
    TPmStandardDataSetControler controler;
    TPmFieldInfoItem *item = controler.FieldsInfo()->Add(c.fieldName);
    item->SetDisplayWidth(c.width);
    item->SetDisplayFormat(c.format);
    item->SetEditFormat(c.format);
    item->SetDisplayLabel(QStringLiteral("Etykieta"));
    item->SetAlignment(taCenter);
    item->SetVisible(false);
    // The two ifs put FillTable on either side of SetDataSet; exactly one of them runs.
    if (attach == Attach::ToOpenDataSet)
        FillTable(*table);
    controler.SetDataSet(table.get());
    if (attach == Attach::BeforeOpen)
        FillTable(*table);

    // The expected widths 20 and 10 are the widths that the tables from MakeTable already give
    // Name and Amount.
    const Field *field = table->FieldByName(c.fieldName);
    EXPECT_EQ(field->DisplayWidth(), c.expectedWidth);
    EXPECT_EQ(field->DisplayFormat(), c.expectedFormat);
    EXPECT_EQ(field->EditFormat(), c.expectedFormat);
    EXPECT_EQ(field->DisplayText(), c.expectedText);
    EXPECT_EQ(field->DisplayLabel(), QStringLiteral("Etykieta"));
    EXPECT_EQ(field->Alignment(), taCenter);
    EXPECT_FALSE(field->Visible());
}

// Combine makes 4 cases times 2 orders, so 8 tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldDisplayTest,
    ::testing::Combine(
        ::testing::Values(DisplayCase{"ZeroWidthKeepsTheFieldsWidth", "Name", 0, "", 20, "", "Ala"},
                          DisplayCase{"WidthIsSet", "Amount", 7, "", 7, "", "12,5"},
                          DisplayCase{"FormatOnANumber", "Amount", 0, "0.00", 10, "0.00", "12,50"},
                          DisplayCase{"NoFormatOnText", "Name", 0, "0.00", 20, "", "Ala"}),
        ::testing::Values(Attach::BeforeOpen, Attach::ToOpenDataSet)),
    [](const auto &info) {
        // The name joins the case and the order, e.g. "WidthIsSet" with BeforeOpen gives
        // "WidthIsSet_AtOpen".
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Attach::BeforeOpen ? "_AtOpen" : "_OnAttach");
    });

// With SetFieldsSetProperties(false), opening leaves the field as it was (width 20, editable).
// Attaching to a table that is already open still applies width 5 and read-only.
TEST(FieldInfo, PropertiesAtOpenOnlyWhenAskedButAlwaysOnAttachToAnOpenDataSet)
{
    std::unique_ptr<MemTable> table = MakeTable();
    TPmStandardDataSetControler controler;
    TPmFieldInfoItem *item = controler.FieldsInfo()->Add(QStringLiteral("Name"));
    item->SetDisplayWidth(5);
    item->SetReadOnly(true);
    // This switch is turned off before attaching, so the open in FillTable is the step it affects.
    controler.SetFieldsSetProperties(false);
    controler.SetDataSet(table.get());
    FillTable(*table);
    const Field *field = table->FieldByName(QStringLiteral("Name"));
    EXPECT_EQ(field->DisplayWidth(), 20);
    EXPECT_FALSE(field->ReadOnly());

    // Detaching and attaching again while the table is open takes the attach path, which applies
    // the settings despite the switch.
    controler.SetDataSet(nullptr);
    controler.SetDataSet(table.get());
    EXPECT_EQ(field->DisplayWidth(), 5);
    EXPECT_TRUE(field->ReadOnly());
}

// The default value object fills Name before the table's own OnNewRecord runs, so the own handler
// already sees "nowy". Turning the defaults off leaves Name empty for that handler.
TEST(FieldInfo, NewRecordGetsTheDefaultValuesBeforeTheOwnHandler)
{
    std::unique_ptr<MemTable> table = MakeTable();
    FillTable(*table);
    // The own handler logs the Name it sees, which shows whether the default was set before it
    // ran.
    table->OnNewRecord = [](DataSet &dataSet) {
        TestLog() << QStringLiteral("own:") + dataSet.FieldByName(QStringLiteral("Name"))->AsString();
    };
    TPmStandardDataSetControler controler;
    TPmFieldInfoItem *item = controler.FieldsInfo()->Add(QStringLiteral("Name"));
    // The default value class is chosen by name; the object it creates is then set up through its
    // "Text" property.
    item->SetDefaultValueClassName(QStringLiteral("TTestDefaultValue"));
    item->DefaultValue()->setProperty("Text", QStringLiteral("nowy"));
    controler.SetDataSet(table.get());
    // Drops whatever attaching and filling logged, so the next check sees only what Append logs.
    TakeLog();

    table->Append();
    // "default" comes from the default value object, and it must come before the own handler's
    // entry.
    EXPECT_EQ(TakeLog(), (QStringList{"default", "own:nowy"}));
    // Cancel ends the pending insert so the second Append starts a new record.
    table->Cancel();

    controler.SetFieldsSetDefaultValues(false);
    table->Append();
    EXPECT_EQ(TakeLog(), QStringList{"own:"});
}

// Whether the field has its own OnGetText, whether a suffix delegate is attached, and the text
// expected from both.
struct GetTextCase
{
    const char *name;
    bool ownHandler;
    bool delegate;
    QString text;
};

class FieldGetTextTest : public ::testing::TestWithParam<GetTextCase>
{
};

// With both present, the own handler's text goes to the delegate: "Ala" becomes "[Ala]" and then
// "[Ala]!". Close unhooks the item and puts back only what the field had before.
TEST_P(FieldGetTextTest, TheDelegateSeesTheTextBeforeItAndTheOwnHandlerComesBackAtClose)
{
    const GetTextCase &c = GetParam();
    std::unique_ptr<MemTable> table = MakeTable();
    Field *field = table->FieldByName(QStringLiteral("Name"));
    if (c.ownHandler)
        field->OnGetText = [](Field &sender, QString &text, bool) { text = '[' + sender.AsString() + ']'; };
    TPmStandardDataSetControler controler;
    TPmFieldInfoItem *item = controler.FieldsInfo()->Add(QStringLiteral("Name"));
    if (c.delegate) {
        // The delegate is built here and handed to the item by reference; its suffix is what marks
        // its share of the text.
        auto *delegate = new TTestSuffixText;
        delegate->SetSuffix(QStringLiteral("!"));
        item->SetDelegateGetTextRef(delegate);
    }
    controler.SetDataSet(table.get());
    FillTable(*table);
    // The item is hooked to the field only while the dataset is open.
    EXPECT_EQ(item->HookedField(), field);
    EXPECT_EQ(field->DisplayText(), c.text);
    // Text and DisplayText must agree, so the delegate is used for both.
    EXPECT_EQ(field->Text(), c.text);

    // On close the item must unhook itself. OnGetText is back exactly when the field had one, and
    // the other three handlers stay empty because the field never had them.
    table->Close();
    EXPECT_EQ(item->HookedField(), nullptr);
    EXPECT_EQ(bool(field->OnGetText), c.ownHandler);
    EXPECT_FALSE(field->OnChange);
    EXPECT_FALSE(field->OnValidate);
    EXPECT_FALSE(field->OnSetText);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldGetTextTest,
                         ::testing::Values(GetTextCase{"NeitherShowsTheFieldsText", false, false, "Ala"},
                                           GetTextCase{"DelegateAlone", false, true, "Ala!"},
                                           GetTextCase{"OwnHandlerAlone", true, false, "[Ala]"},
                                           GetTextCase{"OwnHandlerThenDelegate", true, true, "[Ala]!"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Name's text goes through the TTestUpperText delegate ("iza" is stored as "IZA"). Amount has
// settings but no delegate, so its text "7,5" goes through the field's own conversion and is
// stored as 7.5.
TEST(FieldInfo, SetTextGoesThroughTheDelegateOrTheFieldsOwnConversion)
{
    std::unique_ptr<MemTable> table = MakeTable();
    TPmStandardDataSetControler controler;
    controler.FieldsInfo()->Add(QStringLiteral("Name"))->SetDelegateSetTextClassName(QStringLiteral("TTestUpperText"));
    controler.FieldsInfo()->Add(QStringLiteral("Amount"));
    controler.SetDataSet(table.get());
    FillTable(*table);

    // SetText needs the record in edit state.
    table->Edit();
    table->FieldByName(QStringLiteral("Name"))->SetText(QStringLiteral("iza"));
    table->FieldByName(QStringLiteral("Amount"))->SetText(QStringLiteral("7,5"));
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("IZA"));
    EXPECT_EQ(table->FieldByName(QStringLiteral("Amount"))->AsFloat(), 7.5);
}

// For each change the field's own OnValidate runs first, then the validate delegate, then its own
// OnChange, then the change delegate. A delegate that refuses the value throws and leaves the old
// value.
TEST(FieldInfo, ValidateAndChangeRunAfterTheOwnHandlersAndValidateCanRefuse)
{
    std::unique_ptr<MemTable> table = MakeTable();
    Field *field = table->FieldByName(QStringLiteral("Name"));
    field->OnValidate = [](Field &sender) { TestLog() << QStringLiteral("own validate:") + sender.AsString(); };
    field->OnChange = [](Field &sender) { TestLog() << QStringLiteral("own change:") + sender.AsString(); };
    TPmStandardDataSetControler controler;
    // The setting is added as "name" while the field is "Name", so the item is matched to the
    // field without regard to case.
    TPmFieldInfoItem *item = controler.FieldsInfo()->Add(QStringLiteral("name"));
    item->SetDelegateValidateClassName(QStringLiteral("TTestFieldNotify"));
    // Both delegates are the same test class; the "Mark" property tells their log lines apart.
    item->DelegateValidate()->setProperty("Mark", QStringLiteral("validate"));
    item->SetDelegateChangeClassName(QStringLiteral("TTestFieldNotify"));
    item->DelegateChange()->setProperty("Mark", QStringLiteral("change"));
    controler.SetDataSet(table.get());
    FillTable(*table);
    // Clears the log of anything filling logged, so the next check starts empty.
    TakeLog();

    table->Edit();
    field->SetAsString(QStringLiteral("Iza"));
    EXPECT_EQ(TakeLog(), (QStringList{"own validate:Iza", "validate:Iza", "own change:Iza", "change:Iza"}));
    // The validate delegate refuses this text by throwing; because validation runs before the
    // value is kept, the field still holds "Iza".
    EXPECT_THROW(field->SetAsString(QStringLiteral("zły")), Exception);
    EXPECT_EQ(field->AsString(), QStringLiteral("Iza"));
}

// A GetText delegate class name must name a class that is registered and belongs to the GetText
// family. A wrong family throws Exception, an unknown name throws EClassNotFound, and an empty
// name clears the delegate.
TEST(FieldInfo, DelegateClassNamesMustNameAClassOfTheFamily)
{
    TPmFieldInfoCollection fieldsInfo;
    TPmFieldInfoItem *item = fieldsInfo.Add(QStringLiteral("Name"));
    // TTestUpperText is the SetText delegate used above, so it is refused here and no delegate is
    // created.
    EXPECT_THROW(item->SetDelegateGetTextClassName(QStringLiteral("TTestUpperText")), Exception);
    EXPECT_EQ(item->DelegateGetText(), nullptr);
    try {
        item->SetDelegateGetTextClassName(QStringLiteral("TNoSuchDelegate"));
        FAIL() << "an unknown class name was taken";
    } catch (const EClassNotFound &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Class TNoSuchDelegate not found"));
    }
    item->SetDelegateGetTextClassName(QStringLiteral("TTestSuffixText"));
    EXPECT_EQ(item->DelegateGetTextClassName(), QStringLiteral("TTestSuffixText"));
    // An empty class name removes the delegate again.
    item->SetDelegateGetTextClassName(QString());
    EXPECT_EQ(item->DelegateGetText(), nullptr);
}

// The label follows the name, and is not stored, until a label is set; after that it stays through
// renames and is stored. LookupResultField is stored only for lookup items. Find and FindOrAdd
// ignore case. Assign copies the delegates as new objects.
TEST(FieldInfo, NameLabelStorageAndCopies)
{
    TPmFieldInfoCollection fieldsInfo;
    TPmFieldInfoItem *item = fieldsInfo.Add(QStringLiteral("Masa"));
    EXPECT_EQ(item->DisplayLabel(), QStringLiteral("Masa"));
    // IsStored is false while the label only follows the name, so it is not saved.
    EXPECT_FALSE(FindPublishedProperty(item->metaObject(), u"DisplayLabel")->IsStored(item));
    item->SetName(QStringLiteral("MasaNetto"));
    EXPECT_EQ(item->DisplayLabel(), QStringLiteral("MasaNetto"));
    item->SetDisplayLabel(QStringLiteral("Masa netto"));
    // Renaming after an explicit label keeps "Masa netto".
    item->SetName(QStringLiteral("Netto"));
    EXPECT_EQ(item->DisplayLabel(), QStringLiteral("Masa netto"));
    EXPECT_TRUE(FindPublishedProperty(item->metaObject(), u"DisplayLabel")->IsStored(item));

    EXPECT_FALSE(FindPublishedProperty(item->metaObject(), u"LookupResultField")->IsStored(item));
    // Switching the kind to fkLookup makes LookupResultField stored.
    item->SetFieldKind(fkLookup);
    EXPECT_TRUE(FindPublishedProperty(item->metaObject(), u"LookupResultField")->IsStored(item));

    EXPECT_EQ(fieldsInfo.Find(QStringLiteral("NETTO")), item);
    // FindOrAdd returns the existing "Netto" item for "netto"; only "Brutto" adds one, so Count is
    // 2.
    EXPECT_EQ(fieldsInfo.FindOrAdd(QStringLiteral("netto")), item);
    EXPECT_EQ(fieldsInfo.FindOrAdd(QStringLiteral("Brutto"))->Name(), QStringLiteral("Brutto"));
    EXPECT_EQ(fieldsInfo.Count(), 2);

    auto *suffix = new TTestSuffixText;
    suffix->SetSuffix(QStringLiteral(" t"));
    // The delegate set here checks that Assign copies delegates too.
    item->SetDelegateGetTextRef(suffix);
    TPmFieldInfoCollection copy;
    copy.Assign(&fieldsInfo);
    TPmFieldInfoItem *copied = copy.Find(QStringLiteral("Netto"));
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->DisplayLabel(), QStringLiteral("Masa netto"));
    EXPECT_EQ(copied->FieldKind(), fkLookup);
    ASSERT_TRUE(copied->DelegateGetText());
    // The copy has its own delegate object with the same Suffix, not the original's pointer.
    EXPECT_NE(copied->DelegateGetText(), suffix);
    EXPECT_EQ(copied->DelegateGetText()->property("Suffix").toString(), QStringLiteral(" t"));
}

// Whether FieldDefsApply skips definitions that already exist, and the type and size then expected
// for Name.
struct FieldDefCase
{
    const char *name;
    bool skipIfFieldDefExist;
    TFieldType expectedNameType;
    int expectedNameSize;
};

class FieldDefApplyTest : public ::testing::TestWithParam<FieldDefCase>
{
};

// The "NAME" item matches the "Name" definition without regard to case; it is updated to
// ftWideString 60 or skipped, leaving ftString 20. "Masa" has no definition, so it is appended
// with its type and Required. The calculated "Opis" makes no definition, so the count stays 2.
TEST_P(FieldDefApplyTest, AddsMissingDefinitionsAndUpdatesOrSkipsExistingOnes)
{
    const FieldDefCase &c = GetParam();
    FieldDefs fieldDefs;
    fieldDefs.Add(QStringLiteral("Name"), ftString, 20);
    TPmFieldInfoCollection fieldsInfo;
    TPmFieldInfoItem *name = fieldsInfo.Add(QStringLiteral("NAME"));
    name->SetDataType(ftWideString);
    name->SetSize(60);
    TPmFieldInfoItem *mass = fieldsInfo.Add(QStringLiteral("Masa"));
    mass->SetDataType(ftCurrency);
    mass->SetRequired(true);
    TPmFieldInfoItem *calculated = fieldsInfo.Add(QStringLiteral("Opis"));
    calculated->SetFieldKind(fkCalculated);
    calculated->SetDataType(ftString);

    fieldsInfo.FieldDefsApply(fieldDefs, c.skipIfFieldDefExist);
    ASSERT_EQ(fieldDefs.Count(), 2);
    EXPECT_EQ(fieldDefs.Items(0).DataType, c.expectedNameType);
    EXPECT_EQ(fieldDefs.Items(0).Size, c.expectedNameSize);
    EXPECT_EQ(fieldDefs.Items(1).Name, QStringLiteral("Masa"));
    EXPECT_EQ(fieldDefs.Items(1).DataType, ftCurrency);
    EXPECT_TRUE(fieldDefs.Items(1).Required);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldDefApplyTest,
                         ::testing::Values(FieldDefCase{"Update", false, ftWideString, 60},
                                           FieldDefCase{"Skip", true, ftString, 20}),
                         [](const auto &info) { return std::string(info.param.name); });

// A closed table of kinds (Id, Label) and a table of goods with KindId.
struct LookupTables
{
    TTestDataSetContainer container;
    MemTable *kinds;
    MemTable *goods;

    LookupTables()
    {
        kinds = new MemTable(&container);
        // The lookup test names its table by this object name.
        kinds->setObjectName(QStringLiteral("Rodzaje"));
        kinds->GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
        kinds->GetFieldDefs().Add(QStringLiteral("Label"), ftString, 20);
        // Kinds is opened and holds one record, Id 7. A goods record with KindId 7 is used to look
        // up its Label.
        kinds->CreateDataSet();
        kinds->Append();
        kinds->FieldByName(QStringLiteral("Id"))->SetAsInteger(7);
        kinds->FieldByName(QStringLiteral("Label"))->SetAsString(QStringLiteral("węgiel"));
        kinds->Post();
        // Goods has only the KindId definition and stays closed, so FieldsCreate adds its fields
        // before it opens.
        goods = new MemTable(&container);
        goods->GetFieldDefs().Add(QStringLiteral("KindId"), ftInteger);
    }
};

// FieldsCreate adds a data field for Name, a calculated one for Upper and a lookup one for
// KindLabel next to KindId, so there are 4. Opening and posting a record then fills Upper from
// OnCalcFields and KindLabel from the kinds table.
TEST(FieldInfo, FieldsCreateMakesDataCalculatedAndLookupFields)
{
    LookupTables tables;
    TPmStandardDataSetControler controler;
    TPmFieldInfoCollection *fieldsInfo = controler.FieldsInfo();
    fieldsInfo->Add(QStringLiteral("Name"))->SetDataType(ftString);
    fieldsInfo->Items(0)->SetSize(10);
    TPmFieldInfoItem *calculated = fieldsInfo->Add(QStringLiteral("Upper"));
    calculated->SetFieldKind(fkCalculated);
    calculated->SetDataType(ftString);
    calculated->SetSize(10);
    calculated->SetDisplayLabel(QStringLiteral("Wielkimi"));
    TPmFieldInfoItem *lookup = fieldsInfo->Add(QStringLiteral("KindLabel"));
    lookup->SetFieldKind(fkLookup);
    lookup->SetDataType(ftString);
    lookup->SetSize(20);
    lookup->SetLookupDataSetName(QStringLiteral("Rodzaje"));
    lookup->SetLookupLocalKeyFields(QStringLiteral("KindId"));
    lookup->SetLookupKeyFields(QStringLiteral("Id"));
    lookup->SetLookupResultField(QStringLiteral("Label"));
    controler.SetDataSet(tables.goods);
    controler.FieldsCreate(false);

    MemTable &goods = *tables.goods;
    ASSERT_EQ(goods.FieldCount(), 4);
    EXPECT_EQ(goods.FieldByName(QStringLiteral("Upper"))->FieldKind(), fkCalculated);
    // Settings such as the label are copied onto the fields that FieldsCreate makes.
    EXPECT_EQ(goods.FieldByName(QStringLiteral("Upper"))->DisplayLabel(), QStringLiteral("Wielkimi"));
    // The calculation is set after the fields exist and before the dataset opens; it upper-cases
    // Name.
    goods.OnCalcFields = [](DataSet &dataSet) {
        dataSet.FieldByName(QStringLiteral("Upper"))
            ->SetAsString(dataSet.FieldByName(QStringLiteral("Name"))->AsString().toUpper());
    };
    goods.CreateDataSet();
    goods.Append();
    goods.FieldByName(QStringLiteral("KindId"))->SetAsInteger(7);
    goods.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("koks"));
    goods.Post();
    EXPECT_EQ(goods.FieldByName(QStringLiteral("Upper"))->AsString(), QStringLiteral("KOKS"));
    // KindId 7 matches Id 7 in the kinds table, so the lookup returns that record's Label.
    EXPECT_EQ(goods.FieldByName(QStringLiteral("KindLabel"))->AsString(), QStringLiteral("węgiel"));
}

// A field item that cannot become a field: its kind and type, whether the dataset sits in a
// container, and the expected error text.
struct NoDataFieldErrorCase
{
    const char *name;
    TFieldKind kind;
    TFieldType type;
    bool inContainer;
    QString message;
};

class NoDataFieldErrorTest : public ::testing::TestWithParam<NoDataFieldErrorCase>
{
};

// PrepareNoDataFields stops at the failing item and does not roll back. The calculated field made
// before it stays, and the failing one is not added, so the count rises by exactly one.
TEST_P(NoDataFieldErrorTest, FailsWithTheMessageAndKeepsTheFieldsMadeBefore)
{
    const NoDataFieldErrorCase &c = GetParam();
    LookupTables tables;
    std::unique_ptr<MemTable> alone = MakeTable();
    // The dataset is either goods, which is in a container, or a standalone table from MakeTable.
    DataSet *dataSet = c.inContainer ? static_cast<DataSet *>(tables.goods) : alone.get();
    // KindId is made directly so the lookup item's local key field exists.
    dataSet->CreateField(QStringLiteral("KindId"), ftInteger);
    TPmFieldInfoCollection fieldsInfo;
    // A valid calculated item placed before the failing one shows that earlier fields are kept.
    TPmFieldInfoItem *good = fieldsInfo.Add(QStringLiteral("Before"));
    good->SetFieldKind(fkCalculated);
    good->SetDataType(ftInteger);
    TPmFieldInfoItem *bad = fieldsInfo.Add(QStringLiteral("Bad"));
    bad->SetFieldKind(c.kind);
    bad->SetDataType(c.type);
    bad->SetLookupLocalKeyFields(QStringLiteral("KindId"));
    // Counted after KindId is created, so only the fields added by PrepareNoDataFields are
    // counted.
    const int fieldsBefore = dataSet->FieldCount();

    try {
        fieldsInfo.PrepareNoDataFields(dataSet);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), c.message);
    }
    EXPECT_EQ(dataSet->FieldCount(), fieldsBefore + 1);
    EXPECT_TRUE(dataSet->FindField(QStringLiteral("Before")));
    EXPECT_FALSE(dataSet->FindField(QStringLiteral("Bad")));
}

// ftUnknown has no field class. A lookup needs the container that holds its table, which the
// standalone table lacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoDataFieldErrorTest,
    ::testing::Values(
        NoDataFieldErrorCase{"UnknownType", fkCalculated, ftUnknown, true,
                             "Field class for data type: ftUnknown not found."},
        NoDataFieldErrorCase{"LookupWithoutContainer", fkLookup, ftString, false,
                             "Nie znaleziono kontenera zbiorów danych."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
