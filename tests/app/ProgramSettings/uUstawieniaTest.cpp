/*
 * Exercises the program-settings dialog against the per-test registry and folders that AppTest
 * sets up. The tests check its Polish labels and its precision radio buttons, and that OK writes
 * the machine-wide value WynikiSprzedazDokl while Cancel writes nothing. They also check that Help
 * hands a context to the installed help viewer, and that a registry which cannot be written brings
 * up a message box while the dialog still ends accepted. Every test builds a TDMMain before the
 * dialog, and that module only sees a stored change after ParametryOdczytaj.
 */
#include "AppTestEnvironment.h"

#include "ProgramSettings/uDMMain.h"
#include "ProgramSettings/uUstawienia.h"
#include "Rtl/Registry.h"
#include "Ui/Application/AppHelp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class UstawieniaTest : public AppTest
{
protected:
    // Finds a radio button of the dialog by its object name; findChild gives null when no child
    // has that name.
    QRadioButton *Radio(TFUstawienia &dialog, const char *name)
    {
        return dialog.findChild<QRadioButton *>(QString::fromUtf8(name));
    }
};

TEST_F(UstawieniaTest, ShowsTheCurrentPrecisionAndWritesTheChosenOne)
{
    TDMMain dmMain;
    TFUstawienia dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ustawienia programu"));
    EXPECT_EQ(dialog.findChild<QGroupBox *>()->title(), QStringLiteral(" Wyniki stawek sprzedażnych: "));
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Help)->text(), QStringLiteral("Pomoc"));
    dialog.show();
    // The registry override is a fresh folder for each test, so with no stored value the dialog
    // starts with rbWyniki4Miejsca checked.
    EXPECT_TRUE(Radio(dialog, "rbWyniki4Miejsca")->isChecked());

    Radio(dialog, "rbWyniki2Miejsca")->setChecked(true);
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Choosing rbWyniki2Miejsca is stored as the string "0" under the machine-wide settings key.
    EXPECT_EQ(ReadMachineValue(QStringLiteral("WynikiSprzedazDokl")), QStringLiteral("0"));
    // The new value takes effect when the caller rereads the settings.
    EXPECT_EQ(dmMain.WynikiSprzedazDokl(), wsd4Miejsca);
    dmMain.ParametryOdczytaj();
    EXPECT_EQ(dmMain.WynikiSprzedazDokl(), wsd2Miejsca);
}

TEST_F(UstawieniaTest, CancelWritesNothing)
{
    TDMMain dmMain;
    TFUstawienia dialog;
    dialog.show();
    Radio(dialog, "rbWyniki2Miejsca")->setChecked(true);
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // An empty QString from ReadMachineValue means the key or value is absent, so Cancel left the
    // registry untouched.
    EXPECT_EQ(ReadMachineValue(QStringLiteral("WynikiSprzedazDokl")), QString());
}

TEST_F(UstawieniaTest, HelpButtonShowsTheDialogsTopic)
{
    TDMMain dmMain;
    QString shownFile;
    int shownContext = 0;
    // The viewer lambda captures locals by reference, so it is reset to nullptr below, while they
    // still live, and the help file is cleared so neither setting reaches later tests.
    SetHelpViewer([&](const QString &helpFile, int context) {
        shownFile = helpFile;
        shownContext = context;
    });
    SetApplicationHelpFile(QStringLiteral("/program/FrachtomatTT.chm"));
    TFUstawienia dialog;
    dialog.show();
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Help)->click();
    SetHelpViewer(nullptr);
    SetApplicationHelpFile(QString());
    EXPECT_EQ(shownFile, QStringLiteral("/program/FrachtomatTT.chm"));
    // The Help button hands the dialog's own context number, 153, together with the application
    // help file, and the dialog stays open.
    EXPECT_EQ(shownContext, 153);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(UstawieniaTest, KeyThatCannotBeWrittenIsReportedAndTheDialogStillCloses)
{
    TDMMain dmMain;
    // A registry folder that cannot be made stands for a key without rights.
    QFile blocker(TempPath(QStringLiteral("zablokowany")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The override names a plain file, so the registry write that accept performs cannot succeed.
    Registry::SetFolderOverride(blocker.fileName());
    TFUstawienia dialog;
    dialog.show();
    QString message;
    // accept() shows the error box modally and blocks, so the answer is queued first: the zero
    // timer fires inside the box's event loop, keeps its text and accepts it.
    QTimer::singleShot(0, [&message] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only the start of the message is compared; the streamed text prints the whole message when
    // the check fails.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Nie można zapisać ustawień programu"))) << message.toStdString();
}

} // namespace
