/*
 * Checks the program's Polish texts: PrepareMessageBox's button labels, captions and icons,
 * MessageDlg's result when a button is clicked, and the boolean words and conversion error message
 * of the string helpers. MessageDlg blocks in a modal loop, so a repeating timer answers the box
 * from inside that loop.
 */
#include "CoreGui/PmDialogs.h"
#include "TestTexts.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(PolishTexts, MessageBoxButtonsAndCaptions)
{
    // Each standard button with the label expected on it; & marks the next letter as the keyboard
    // mnemonic.
    const struct { QMessageBox::StandardButton button; const char *text; } buttons[] = {
        {QMessageBox::Yes, "&Tak"}, {QMessageBox::No, "&Nie"}, {QMessageBox::Cancel, "Anuluj"},
        {QMessageBox::Help, "&Pomoc"}, {QMessageBox::Close, "&Zamknij"}, {QMessageBox::Ignore, "&Ignoruj"},
        {QMessageBox::Retry, "&Powtórz"}, {QMessageBox::Abort, "Prze&rwij"},
        {QMessageBox::YesToAll, "T&ak na wszystko"}, {QMessageBox::NoToAll, "Nie na wszystk&o"},
    };
    // All of them are combined so that one box shows every button.
    QMessageBox::StandardButtons all;
    for (const auto &b : buttons)
        all |= b.button;
    QMessageBox box;
    // Ok is added beside the table's buttons; its label stays OK.
    PrepareMessageBox(box, u("Usunąć rekord?"), mtConfirmation, all | QMessageBox::Ok);
    for (const auto &b : buttons)
        EXPECT_EQ(box.button(b.button)->text(), u(b.text)) << b.text;
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), u("OK"));
    EXPECT_EQ(box.text(), u("Usunąć rekord?"));

    const struct { TMsgDlgType type; const char *caption; QMessageBox::Icon icon; } kinds[] = {
        {mtWarning, "Ostrzeżenie", QMessageBox::Warning}, {mtError, "Błąd", QMessageBox::Critical},
        {mtInformation, "Informacja", QMessageBox::Information}, {mtConfirmation, "Potwierdzenie", QMessageBox::Question},
    };
    for (const auto &k : kinds) {
        QMessageBox kindBox;
        // With empty text, only the caption and icon chosen by the message type are checked.
        PrepareMessageBox(kindBox, QString(), k.type, QMessageBox::Ok);
        EXPECT_EQ(kindBox.windowTitle(), u(k.caption));
        EXPECT_EQ(kindBox.icon(), k.icon);
    }
}

TEST(PolishTexts, MessageDlgReturnsTheChosenButton)
{
    // Answers the box once it is shown; a box that never shows fails the
    // test instead of leaving it waiting.
    QTimer answer;
    // Counts 10 ms ticks with no visible box; 500 ticks is about five seconds.
    int tries = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible()) {
                EXPECT_EQ(box->button(QMessageBox::No)->text(), u("&Nie"));
                EXPECT_EQ(box->windowTitle(), u("Błąd"));
                // Clicking No closes the box and becomes MessageDlg's return value.
                box->button(QMessageBox::No)->click();
                return;
            }
        }
        if (++tries == 500) {
            ADD_FAILURE() << "no message box shown";
            // Closing the modal widget lets MessageDlg return, so the test ends with its failure
            // instead of hanging.
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    // Started before MessageDlg because that call blocks; the timer then fires inside its modal
    // loop.
    answer.start(10);
    EXPECT_EQ(MessageDlg(u("Zakończyć?"), mtError, QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
}

TEST(PolishTexts, BooleanWordsAndConversionErrors)
{
    // Polish and English words are both accepted, in the letter cases shown.
    for (const char *yes : {"tak", "TRUE", "Tak", "true"})
        EXPECT_TRUE(StrToBool(u(yes))) << yes;
    for (const char *no : {"nie", "FALSE"})
        EXPECT_FALSE(StrToBool(u(no))) << no;
    EXPECT_EQ(BoolToStr(true), u("Tak"));
    EXPECT_EQ(BoolToStr(false), u("Nie"));
    try {
        // The trailing letter makes the text no integer; the expected message quotes the input.
        StrToInt(u("12a"));
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), u("'12a' nie jest prawidłową wartością typu liczbowego"));
    }
}

} // namespace
