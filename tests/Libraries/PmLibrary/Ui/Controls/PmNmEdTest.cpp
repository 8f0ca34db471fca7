/*
 * Checks the numeric edit in two layers. TPmNumEditRules is driven without widgets through
 * parameterised tables: the key filter over a TPmEditText, precision and length derived from a
 * display format, the number read from a text, and the check of a clipboard text. TPmNumEdit is
 * then driven in a shown window, where focus moves between it and a plain line edit. There the
 * text switches between the grouped display form and the bare number, and value changes are
 * reported. Refused keys, pastes and settings explain themselves, and the read-outs and alignment
 * follow the settings.
 */
#include "UiTestSupport.h"
#include "Ui/Controls/PmNmEd.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tables list these in field order, so {2, 7} is two decimals in seven places, unsigned. {} is
// no decimals with a MaxLength of 0, which the paste table treats as no limit.
struct Settings
{
    int precision = 0;
    int maxLength = 0;
    bool signedNumber = false;
};

// Each setter returns an empty string on success and the refusal text otherwise, so a table entry
// that breaks the rules fails here. MaxLength goes first because a precision is refused when it is
// not below the MaxLength already set.
TPmNumEditRules RulesOf(const Settings &settings)
{
    TPmNumEditRules rules;
    EXPECT_EQ(rules.SetMaxLength(settings.maxLength), QString());
    EXPECT_EQ(rules.SetPrecision(settings.precision), QString());
    rules.SetSignedNumber(settings.signedNumber);
    return rules;
}

// Keys typed into an edit holding a text with a selection (or caret), and
// the text, caret and number of refused keys that follow.
struct TypingCase
{
    const char *name;
    Settings settings;
    const char *text;
    int selStart;
    int selLength;
    const char *keys;
    const char *typed;
    int caret;
    int refused;
};

class NumEditTypingTest : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P(NumEditTypingTest, FiltersEveryKey)
{
    const TypingCase &c = GetParam();
    const TPmNumEditRules rules = RulesOf(c.settings);
    TPmEditText edit{QString::fromUtf8(c.text), c.selStart, c.selLength};
    int refused = 0;
    // Every key goes through TypeChar on the same text. A refused key leaves the text as it was
    // for the next key, and refusals are counted rather than stopping the loop.
    for (const QChar key : QString::fromUtf8(c.keys))
        refused += rules.TypeChar(edit, key) ? 0 : 1;
    EXPECT_EQ(edit.Text, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.SelStart, c.caret);
    EXPECT_EQ(refused, c.refused);
}

// Integer places are MaxLength less the precision less one for the separator; with {2, 7} that
// leaves four. Typing 1234567 into an empty edit therefore gives 1234, the fifth digit brings the
// comma (1234,5), the sixth fills the decimals and the seventh is refused. A point is taken as the
// comma. A sign always goes in front and moves the caret one place right. A selection is replaced
// before the key is placed.
const TypingCase TypingCases[] = {
    {"DigitAfterTheLastIntegerPlaceBringsTheSeparator", {2, 6}, "123", 3, 0, "4", "123,4", 5, 0},
    {"WithoutDecimalsTheLengthLimitStopsTheDigit", {0, 3}, "123", 3, 0, "4", "123", 3, 0},
    {"NoDecimalBeyondThePrecision", {2, 7}, "1,23", 4, 0, "5", "1,23", 4, 1},
    {"NoDecimalRightAfterTheSeparatorWhenFull", {2, 7}, "1,23", 2, 0, "5", "1,23", 2, 1},
    {"IntegerDigitBeforeTheSeparator", {2, 7}, "1,23", 1, 0, "5", "15,23", 2, 0},
    {"NoIntegerDigitWhenTheIntegerPartIsFull", {2, 6}, "123,4", 1, 0, "5", "123,4", 1, 1},
    {"OneSeparatorOnly", {2, 7}, "1,2", 3, 0, ",", "1,2", 3, 1},
    {"NoSeparatorWithoutDecimals", {0, 5}, "12", 2, 0, ",", "12", 2, 1},
    {"LettersAndSpaces", {2, 7}, "1", 1, 0, "a b", "1", 1, 3},
    {"APointIsTheSeparator", {2, 7}, "1", 1, 0, ".5", "1,5", 3, 0},
    {"APointAfterTheSeparatorIsRefused", {2, 7}, "1,5", 3, 0, ".", "1,5", 3, 1},
    {"NoPointWithoutDecimals", {0, 5}, "12", 2, 0, ".", "12", 2, 1},
    {"MinusGoesInFrontWhereverTheCaretIs", {0, 5, true}, "12", 1, 0, "-", "-12", 2, 0},
    {"PlusReplacesTheMinus", {0, 5, true}, "-12", 3, 0, "+", "+12", 3, 0},
    {"NoSignWhenUnsigned", {0, 5}, "12", 2, 0, "-+", "12", 2, 2},
    {"TheSelectionGoesFirst", {0, 5}, "123", 0, 3, "7", "7", 1, 0},
    {"AWholeNumberTypedInSequence", {2, 7}, "", 0, 0, "1234567", "1234,56", 7, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumEditTypingTest, ::testing::ValuesIn(TypingCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct FormatCase
{
    const char *name;
    const char *format;
    bool signedNumber;
    int precision;
    int maxLength;
    // Integer places left once the decimals, the separator and any sign are counted.
    int numberLength;
};

class NumEditFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

// SetDisplayFormat comes before SetParamInDisplayFormat(true), and the derived values are read
// after both. While precision and MaxLength are derived, their setters still report success but
// change nothing.
TEST_P(NumEditFormatTest, DerivesPrecisionAndLengthFromTheDisplayFormat)
{
    const FormatCase &c = GetParam();
    TPmNumEditRules rules;
    rules.SetSignedNumber(c.signedNumber);
    rules.SetDisplayFormat(QString::fromUtf8(c.format));
    rules.SetParamInDisplayFormat(true);
    EXPECT_EQ(rules.Precision(), c.precision);
    EXPECT_EQ(rules.MaxLength(), c.maxLength);
    EXPECT_EQ(rules.NumberLength(), c.numberLength);
    EXPECT_EQ(rules.SetPrecision(9), QString()) << "ignored while derived";
    EXPECT_EQ(rules.SetMaxLength(1), QString());
    EXPECT_EQ(rules.Precision(), c.precision);
    EXPECT_EQ(rules.MaxLength(), c.maxLength);
}

// MaxLength counts digit placeholders plus one for the decimal point, and skips grouping commas.
// For example, #,##0.00 has six digits and the point, so seven; 7 - 2 - 1 leaves four integer
// places, or three when a sign must fit too. Only the first section counts and quoted text is
// skipped, so the last case measures 0.00 alone: four places, one of them an integer place.
const FormatCase FormatCases[] = {
    {"Grouped", "#,##0.00", false, 2, 7, 4},
    {"GroupedSigned", "#,##0.00", true, 2, 7, 3},
    {"WholeNumber", "#0", false, 0, 2, 2},
    {"FourDecimals", "##0.0000", false, 4, 8, 3},
    {"QuotedTextAndSections", "0.00 'zł.#0';-0.00 \"x#\"", false, 2, 4, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumEditFormatTest, ::testing::ValuesIn(FormatCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Exponent notation is refused with EBadDisplayFormat, and the format set before it stays. An E
// inside quotes is plain text and is accepted.
TEST(NumEditRules, AScientificDisplayFormatIsRefusedAndTheOldOneStays)
{
    TPmNumEditRules rules;
    rules.SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char *format : {"0.00E+00", "0.0e-3", "# E+0"}) {
        EXPECT_THROW(rules.SetDisplayFormat(QString::fromLatin1(format)), EBadDisplayFormat) << format;
        EXPECT_EQ(rules.DisplayFormat(), QStringLiteral("#,##0.00"));
    }
    rules.SetDisplayFormat(QStringLiteral("0 'E+'"));
    EXPECT_EQ(rules.DisplayFormat(), QStringLiteral("0 'E+'")) << "quoted text is not notation";
}

// Precision must stay below MaxLength. MaxLength must exceed the precision plus one for the
// separator, plus one more when signed. With two decimals, 3 is refused unsigned and 4 is refused
// signed, while 5 signed leaves one integer place. A refused value keeps the earlier one.
TEST(NumEditRules, PrecisionAndMaxLengthThatLeaveNoIntegerPlaceAreRefused)
{
    TPmNumEditRules rules = RulesOf({2, 7});
    EXPECT_EQ(rules.SetPrecision(7), QStringLiteral("Precision can't be more and equal than MaxLength."));
    EXPECT_EQ(rules.Precision(), 2);
    EXPECT_EQ(rules.SetMaxLength(3), QStringLiteral("MaxLength can't be less or equal than 3."));
    EXPECT_EQ(rules.MaxLength(), 7);
    rules.SetSignedNumber(true);
    EXPECT_EQ(rules.SetMaxLength(4), QStringLiteral("MaxLength can't be less or equal than 4."));
    EXPECT_EQ(rules.SetMaxLength(5), QString());
    EXPECT_EQ(rules.NumberLength(), 1);
}

struct ValueCase
{
    const char *name;
    Settings settings;
    const char *text;
    double value;
};

class NumEditValueTest : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(NumEditValueTest, ReadsTheNumberInTheText)
{
    const ValueCase &c = GetParam();
    EXPECT_DOUBLE_EQ(RulesOf(c.settings).ValueOfText(QString::fromUtf8(c.text)), c.value);
}

// Decimals beyond the precision are cut, not rounded, so 12,7 reads 12 without decimals. A minus
// counts only when the number is signed. Grouping spaces and trailing text are skipped, and a text
// with no digits, or no text at all, reads 0.
const ValueCase ValueCases[] = {
    {"Whole", {}, "12", 12},
    {"DecimalsDroppedWithoutPrecision", {}, "12,7", 12},
    {"Decimals", {2}, "12,7", 12.7},
    {"Negative", {2, 0, true}, "-2,7", -2.7},
    {"SignIgnoredWhenUnsigned", {}, "-5", 5},
    {"GroupingAndTextIgnored", {2}, "1\u00A0234,50 zł", 1234.5},
    {"NoNumber", {2}, "abc", 0},
    {"Empty", {}, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumEditValueTest, ::testing::ValuesIn(ValueCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct PasteCase
{
    const char *name;
    Settings settings;
    const char *clipboard;
    TPmNumEditRules::TPasteCheck check;
};

class NumEditPasteTest : public ::testing::TestWithParam<PasteCase>
{
};

TEST_P(NumEditPasteTest, TakesOnlyNumbersThatFit)
{
    const PasteCase &c = GetParam();
    double value = 0;
    EXPECT_EQ(RulesOf(c.settings).CheckPaste(QString::fromUtf8(c.clipboard), value), c.check);
}

using TPasteCheck = TPmNumEditRules::TPasteCheck;
// A paste must fit the integer places. 1000 needs four where {0, 3} allows three, and a signed
// -1000 with MaxLength 4 is too large because the sign takes a place. Surrounding blanks are
// trimmed. A minus pasted into an unsigned edit is reported as Negative rather than as a bad
// format, and a MaxLength of 0 sets no limit.
const PasteCase PasteCases[] = {
    {"Fits", {0, 3}, "999", TPasteCheck::Accepted},
    {"TooLarge", {0, 3}, "1000", TPasteCheck::TooLarge},
    {"NotANumber", {0, 3}, "abc", TPasteCheck::BadFormat},
    {"BlanksAround", {2, 6}, " 12,5\n", TPasteCheck::Accepted},
    {"NegativeIntoUnsigned", {0, 3}, "-5", TPasteCheck::Negative},
    {"NegativeIntoSigned", {0, 4, true}, "-5", TPasteCheck::Accepted},
    {"NegativeTooLarge", {0, 4, true}, "-1000", TPasteCheck::TooLarge},
    {"NoLimitWithoutMaxLength", {}, "123456789", TPasteCheck::Accepted},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumEditPasteTest, ::testing::ValuesIn(PasteCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A shown, active window with the numeric edit and another edit.
class NumEditWidgetTest : public ::testing::Test
{
protected:
    // Focus starts in the other edit, so the first Focus(edit) brings a real focus-in to a shown,
    // active window.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new TPmNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        ShowActive(window);
        other->setFocus();
    }

    void Focus(QWidget *widget)
    {
        widget->setFocus();
        // Processing events lets the edits handle focus-in and focus-out before the test checks
        // the text.
        QApplication::processEvents();
    }

    QWidget window;
    TPmNumEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(NumEditWidgetTest, ShowsTheBareNumberWhileFocusedAndReportsOnlyRealChanges)
{
    QList<std::pair<double, double>> changes;
    edit->OnValueChanged = [&](QObject *, double oldValue, double newValue) { changes.append({oldValue, newValue}); };
    edit->SetDisplayFormat(QStringLiteral("#,##0.00"));
    edit->SetParamInDisplayFormat(true);
    edit->SetValue(1234.5);
    // With the flag on, the format gives two decimals, and the unfocused text is grouped with a
    // no-break space.
    EXPECT_EQ(edit->text(), QStringLiteral("1\u00A0234,50"));

    Focus(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    // Focus selects the whole text, so the first 9 replaces it. 9876 fills the four integer
    // places, and the 5 brings the comma.
    QTest::keyClicks(edit, QStringLiteral("98765"));
    EXPECT_EQ(edit->text(), QStringLiteral("9876,5"));
    Focus(other);
    EXPECT_EQ(edit->text(), QStringLiteral("9\u00A0876,50"));

    // There is one entry per value change: the first SetValue from 0, then one per key.
    // Reformatting on focus in and out adds none, so 9876.5 appears once.
    EXPECT_EQ(changes, (QList<std::pair<double, double>>{{0, 1234.5}, {1234.5, 9}, {9, 98}, {98, 987}, {987, 9876},
                                                          {9876, 9876.5}}));
    EXPECT_FALSE(edit->IsClear());
    edit->Clear();
    EXPECT_TRUE(edit->IsClear());
}

TEST_F(NumEditWidgetTest, ASignTypedAnywhereLandsInFront)
{
    edit->SetSignedNumber(true);
    Focus(edit);
    QTest::keyClicks(edit, QStringLiteral("12"));
    // The caret sits between the two digits; the sign still goes in front, and the caret moves
    // with the digits.
    edit->setCursorPosition(1);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("-12"));
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClick(edit, '+');
    EXPECT_EQ(edit->text(), QStringLiteral("+12"));
    EXPECT_EQ(edit->Value(), 12);
    // Home and Delete are not filtered, so they remove the sign like any other character.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("12")) << "editing keys work as usual";
}

// The keypad's decimal key types a point or a comma, as the keyboard's
// layout has it: both are the separator. A key refused is told at the
// edit, with what the edit takes.
TEST_F(NumEditWidgetTest, TheKeypadsDecimalKeyIsTheSeparatorAndARefusedKeySaysWhy)
{
    // Derives three integer places and four decimals from the format.
    edit->SetDisplayFormat(QStringLiteral("##0.0000"));
    edit->SetParamInDisplayFormat(true);
    for (const Qt::Key decimalKey : {Qt::Key_Period, Qt::Key_Comma}) {
        // Focusing selects the whole text, so each round's 4 replaces the value left by the
        // previous round.
        Focus(edit);
        QTest::keyClick(edit, Qt::Key_4);
        QTest::keyClick(edit, decimalKey, Qt::KeypadModifier);
        QTest::keyClick(edit, Qt::Key_5);
        EXPECT_EQ(edit->text(), QStringLiteral("4,5"));
        QTest::keyClick(edit, decimalKey, Qt::KeypadModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("4,5"));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(),
                  QStringLiteral("Znaku ',' nie wpisano: pole przyjmuje liczbę o najwyżej 3 cyfrach przed przecinkiem "
                                 "i 4 po nim."));
        QToolTip::hideText();
        Focus(other);
        EXPECT_EQ(edit->Value(), 4.5);
    }
    // The flag is turned off first, since SetPrecision changes nothing while the precision is
    // derived from the format.
    edit->SetParamInDisplayFormat(false);
    edit->SetDisplayFormat(QStringLiteral("0"));
    edit->SetPrecision(0);
    Focus(edit);
    QTest::keyClicks(edit, QStringLiteral("2."));
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Znaku '.' nie wpisano: pole przyjmuje liczbę całkowitą."));
    QToolTip::hideText();
}

TEST_F(NumEditWidgetTest, PastingShowsWhyAClipboardTextIsRefusedAndKeepsTheText)
{
    edit->SetMaxLength(3);
    Focus(edit);
    QTest::keyClicks(edit, QStringLiteral("12"));
    for (const auto &[clipboard, message] :
         {std::pair{"1000", "Wartość liczbowa w schowku jest za duża."},
          std::pair{"abc", "Wartość w schowku ma nieprawidłowy format."},
          std::pair{"-4", "Wartość liczbowa w schowku nie może być ujemna."}}) {
        QApplication::clipboard()->setText(QString::fromLatin1(clipboard));
        EXPECT_EQ(MessageShownBy([&] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); }),
                  QString::fromUtf8(message))
            << clipboard;
        EXPECT_EQ(edit->text(), QStringLiteral("12")) << clipboard;
    }
    // An accepted paste replaces the whole text rather than inserting at the caret, which would
    // have made 12345.
    QApplication::clipboard()->setText(QStringLiteral("345"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("345"));
}

TEST_F(NumEditWidgetTest, RefusedSettingsAreReportedAndKept)
{
    edit->SetMaxLength(5);
    // The widget shows the refusal text instead of returning it, and precision keeps its value of
    // 0.
    EXPECT_EQ(MessageShownBy([&] { edit->SetPrecision(5); }),
              QStringLiteral("Precision can't be more and equal than MaxLength."));
    EXPECT_EQ(edit->Precision(), 0);

    edit->SetDisplayFormat(QStringLiteral("0.00"));
    EXPECT_THROW(edit->SetDisplayFormat(QStringLiteral("0.00E+00")), EBadDisplayFormat);
    EXPECT_EQ(edit->DisplayFormat(), QStringLiteral("0.00"));
    // The value 0 is shown with the kept format.
    EXPECT_EQ(edit->text(), QStringLiteral("0,00"));
}

TEST_F(NumEditWidgetTest, TheReadOutsTruncateRoundAndOutliveNothing)
{
    edit->SetPrecision(4);
    edit->SetSignedNumber(true);
    // AsInteger truncates toward zero, for negatives too.
    for (const auto &[value, whole] : {std::pair{2.7, 2}, std::pair{-2.7, -2}, std::pair{0.5, 0}}) {
        edit->SetValue(value);
        EXPECT_EQ(edit->AsInteger(), whole) << value;
    }
    edit->SetValue(1.23456);
    // AsCurrency rounds instead: the fifth decimal of 1.23456 lifts the fourth.
    EXPECT_EQ(edit->AsCurrency(), Currency::FromRaw(12346));
    edit->SetValue(41.9);
    // Every call returns the same interface object for this edit.
    const IntfPtr<IPmGetInteger> getter = edit->AsGetInteger();
    EXPECT_EQ(getter.get(), edit->AsGetInteger().get());
    EXPECT_EQ(getter->GetValue(), 41);
    delete edit;
    // Once the edit is freed, the getter answers 0 instead of reading the widget.
    EXPECT_EQ(getter->GetValue(), 0);
}

TEST_F(NumEditWidgetTest, AlignmentFollowsTheSetting)
{
    edit->SetAlignment(taRightJustify);
    EXPECT_EQ(edit->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    edit->SetAlignment(taCenter);
    EXPECT_EQ(edit->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

} // namespace
