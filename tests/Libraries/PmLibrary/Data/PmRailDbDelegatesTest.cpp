/*
 * Checks the rail field delegates against a one-row in-memory wagon table. The truck-number text
 * delegate shows the stored number through the mask of its kind. The NHM delegates group digits
 * for display only. The truck-number validator, attached to a field by class name through a data
 * set controller, writes into a result field whether the check digit is wrong. MakeWagons builds
 * and posts the single row that every test reads or edits, and the last test checks which delegate
 * classes the registry offers by name.
 */
#include "Data/PmRailDbDelegates.h"

#include "Data/PmDataSetControlers.h"
#include "Db/DbTexts.h"
#include "Db/Field.h"
#include "Db/MemTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The parts joined by non-breaking spaces.
QString Grouped(const QStringList &parts)
{
    // The expected NHM display texts put U+00A0 between groups, so joining with a plain space here
    // would make those comparisons fail.
    return parts.join(QChar(0x00A0));
}

// Wagon (String 20), Checked (Integer), Foreign (Integer), Nhm (String 40).
std::unique_ptr<MemTable> MakeWagons()
{
    // The row is posted with Checked at -1, so a test can tell a result the validator wrote (0 or
    // 1) from one it left untouched.
    auto table = std::make_unique<MemTable>();
    table->GetFieldDefs().Add(QStringLiteral("Wagon"), ftString, 20);
    table->GetFieldDefs().Add(QStringLiteral("Checked"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Foreign"), ftInteger);
    table->GetFieldDefs().Add(QStringLiteral("Nhm"), ftString, 40);
    table->CreateDataSet();
    table->Append();
    // The stored number has blanks and a dash inside it; the truck cases expect them dropped when
    // clearText is set and kept otherwise.
    table->FieldByName(QStringLiteral("Wagon"))->SetAsString(QStringLiteral("31 51 3320045-3"));
    table->FieldByName(QStringLiteral("Checked"))->SetAsInteger(-1);
    table->FieldByName(QStringLiteral("Foreign"))->SetAsInteger(0);
    table->Post();
    return table;
}

// One formatting case: the delegate's kind, user mask and clear-text flag, and the single text
// expected for both display and edit.
struct TruckTextCase
{
    const char *name;
    TTruckNumKind kind;
    QString userFormat;
    bool clearText;
    QString text;
};

class TruckNumberTextTest : public ::testing::TestWithParam<TruckTextCase>
{
};

TEST_P(TruckNumberTextTest, ShowsTheNumberThroughTheMaskOfItsKindAlsoForEditing)
{
    const TruckTextCase &c = GetParam();
    std::unique_ptr<MemTable> table = MakeWagons();
    Field *wagon = table->FieldByName(QStringLiteral("Wagon"));
    TPmFieldGetTextFormatTruckNumber delegate;
    delegate.SetKind(c.kind);
    delegate.SetUserFormat(c.userFormat);
    delegate.SetClearText(c.clearText);
    // The same text is expected whether GetText is asked for the display text or the edit text, so
    // the mask applies to both.
    for (const bool displayText : {true, false}) {
        QString text;
        delegate.GetText(wagon, text, displayText);
        EXPECT_EQ(text, c.text) << displayText;
    }
}

// With clearText the digits 315133200453 are laid into the kind's mask; for example the User mask
// "## ## ### #### #" takes 2, 2, 3, 4 and 1 digits, giving "31 51 332 0045 3". In the last case
// the mask runs over the text as stored, blanks and dash included, so its separators fall between
// those characters.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TruckNumberTextTest,
    ::testing::Values(TruckTextCase{"Pkp", nkPKP, "", true, "31-51-3320045-3"},
                      TruckTextCase{"Cim1", nkCIM1, "", true, "3151-332-0045-3"},
                      TruckTextCase{"Cim2", nkCIM2, "", true, "3151-3320045-3"},
                      TruckTextCase{"User", nkUser, "## ## ### #### #", true, "31 51 332 0045 3"},
                      TruckTextCase{"WithoutClearingTheTextAsWritten", nkCIM2, "", false, "31 5-1 33200-45-3"}),
    [](const auto &info) { return std::string(info.param.name); });

// stored is written to Nhm; display is the expected display text, while the edit text must come
// back equal to stored.
struct NhmCase
{
    const char *name;
    bool multi;
    QString stored;
    QString display;
};

class NhmNumberTextTest : public ::testing::TestWithParam<NhmCase>
{
};

TEST_P(NhmNumberTextTest, GroupsForDisplayAndLeavesTheEditTextAsStored)
{
    const NhmCase &c = GetParam();
    std::unique_ptr<MemTable> table = MakeWagons();
    Field *nhm = table->FieldByName(QStringLiteral("Nhm"));
    // Puts the posted row back into edit state so that Nhm can be written.
    table->Edit();
    nhm->SetAsString(c.stored);
    std::unique_ptr<TPmFieldGetTextDelegate> delegate;
    if (c.multi)
        delegate = std::make_unique<TPmFieldGetTextFormatNHMNumberMulti>();
    else
        delegate = std::make_unique<TPmFieldGetTextFormatNHMNumber>();
    QString text;
    delegate->GetText(nhm, text, true);
    EXPECT_EQ(text, c.display);
    // The edit text stays as stored, so the group separators never reach the value being edited.
    delegate->GetText(nhm, text, false);
    EXPECT_EQ(text, c.stored);
}

// Eight digits group as 4, 2, 2 ("8471", "30", "00"); four digits stay whole. The multi delegate
// groups each blank-separated number by itself and keeps the blank, so "84713000 270112" yields
// groups "8471", "30", "00 2701", "12".
INSTANTIATE_TEST_SUITE_P(
    Cases, NhmNumberTextTest,
    ::testing::Values(NhmCase{"EightDigits", false, "84713000", Grouped({"8471", "30", "00"})},
                      NhmCase{"FourDigitsStay", false, "8471", "8471"},
                      NhmCase{"MultiFormatsEveryNumber", true, "84713000 270112",
                              Grouped({"8471", "30", "00 2701", "12"})},
                      NhmCase{"MultiEmptyStaysEmpty", true, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// condition is the validator's ConditionExpr, foreign the Foreign value set before the number,
// wagon the number typed in, and checked the value expected in the result field afterwards.
struct ValidateCase
{
    const char *name;
    QString condition;
    int foreign;
    QString wagon;
    int checked;
};

class TruckNumberValidateTest : public ::testing::TestWithParam<ValidateCase>
{
};

// Through a field definition, as the program configures it: the result
// field tells whether the check digit of the number being set is wrong.
TEST_P(TruckNumberValidateTest, WritesWhetherTheCheckDigitIsWrongWhereTheConditionHolds)
{
    const ValidateCase &c = GetParam();
    std::unique_ptr<MemTable> table = MakeWagons();
    TPmStandardDataSetControler controler;
    // The validator is picked by class name and configured through setProperty, as a stored field
    // definition would be; SetDataSet is called only once the item is configured.
    TPmFieldInfoItem *item = controler.FieldsInfo()->Add(QStringLiteral("Wagon"));
    item->SetDelegateValidateClassName(QStringLiteral("TPmFieldValidateTruckNumberToField"));
    item->DelegateValidate()->setProperty("ConditionExpr", c.condition);
    item->DelegateValidate()->setProperty("FieldNameResult", QStringLiteral("Checked"));
    controler.SetDataSet(table.get());

    table->Edit();
    // Foreign is set before Wagon because the condition is evaluated when the number is written.
    table->FieldByName(QStringLiteral("Foreign"))->SetAsInteger(c.foreign);
    table->FieldByName(QStringLiteral("Wagon"))->SetAsString(c.wagon);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Checked"))->AsInteger(), c.checked);
}

// The number ending in check digit 3 is right (0) and the one ending in 4 is wrong (1); eleven
// digits give 0, so a number without its check digit is not flagged. A false condition leaves
// Checked at the -1 MakeWagons posted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruckNumberValidateTest,
    ::testing::Values(ValidateCase{"RightCheckDigit", "", 0, "315133200453", 0},
                      ValidateCase{"WrongCheckDigit", "", 0, "315133200454", 1},
                      ValidateCase{"ElevenDigitsAreNotWrong", "", 0, "31513320045", 0},
                      ValidateCase{"ConditionHolds", "Foreign = 0", 0, "315133200454", 1},
                      ValidateCase{"ConditionFalseKeepsTheResult", "Foreign = 0", 1, "315133200454", -1}),
    [](const auto &info) { return std::string(info.param.name); });

// Notify is called directly, without a controller; an unknown result field name surfaces as the
// database's field-not-found error naming that field.
TEST(TruckNumberValidate, AMissingResultFieldRaisesTheFieldNotFoundError)
{
    std::unique_ptr<MemTable> table = MakeWagons();
    TPmFieldValidateTruckNumberToField delegate;
    delegate.SetFieldNameResult(QStringLiteral("Brak"));
    try {
        delegate.Notify(table->FieldByName(QStringLiteral("Wagon")));
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        EXPECT_EQ(error.Message(), DbTexts::SFieldNotFound.arg(QStringLiteral("Brak")));
    }
}

// The truck and single NHM delegates are listed with their captions, while the multi NHM delegate
// is absent from the selectable list (IndexOfName gives -1).
TEST(RailDbDelegates, StartUpOffersThemByNameInTheFieldDelegateLists)
{
    const TStringList &getText =
        SelectableClassRegistry().SelectedClass().GetClassList(PM_GET_FIELD_TEXT_DELEGATE_ID)->SelectClassList();
    EXPECT_EQ(getText.Values(QStringLiteral("TPmFieldGetTextFormatTruckNumber")), QStringLiteral("Format truck number"));
    EXPECT_EQ(getText.Values(QStringLiteral("TPmFieldGetTextFormatNHMNumber")), QStringLiteral("Format NHM number"));
    EXPECT_EQ(getText.IndexOfName(QStringLiteral("TPmFieldGetTextFormatNHMNumberMulti")), -1);
    const TStringList &validate =
        SelectableClassRegistry().SelectedClass().GetClassList(PM_VALIDATE_FIELD_DELEGATE_ID)->SelectClassList();
    EXPECT_EQ(validate.Values(QStringLiteral("TPmFieldValidateTruckNumberToField")),
              QStringLiteral("Truck number validate to field"));
}

} // namespace
