#include "AppTestEnvironment.h"
#include "OknaModalne.h"

#include "Start/FrachtomatTT.h"
#include "Start/uAbout.h"
#include "ProgramSettings/uDMMain.h"
#include "Start/uIntro.h"
#include "Start/uMainForm.h"
#include "Automation/ComServer.h"
#include "engine/EngineFolders.h"
#include "Ui/Application/AppHelp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

namespace {

class ProgramTest : public AppTest
{
protected:
    // The calculation window opens with the main window: the shipped editions.
    void SetUp() override
    {
        AppTest::SetUp();
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    }
    void TearDown() override
    {
        ComServer().Initialize({});
        AppTest::TearDown();
    }
};

// What the program looked like once its message loop ran.
struct TStanProgramu
{
    bool dmMain = false;
    bool mainFormVisible = false;
    bool introShown = false;
    QString title;
    QStringList menus;
    QString helpFile;
    QString przyciskAnuluj;
    bool serwerAutomatyzacji = false;
};

// Runs the main block; once its message loop runs, notes the state and
// closes the main window (or, when it is hidden, ends the loop).
TStanProgramu UruchomIZamknij()
{
    TStanProgramu stan;
    // The user answers "Tak" to the question whether to end the work.
    OknaModalne okna(QMessageBox::Yes);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&stan, &timer] {
        if (!fMainForm || QThread::currentThread()->loopLevel() != 1)
            return;
        timer.stop();
        stan.dmMain = DMMain != nullptr;
        stan.introShown = !Intro.isNull();
        stan.mainFormVisible = fMainForm->isVisible();
        stan.title = fMainForm->windowTitle();
        stan.helpFile = ApplicationHelpFile();
        stan.przyciskAnuluj = QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text();
        stan.serwerAutomatyzacji = QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("FrachtomatTT.FrachtomatTTIntf"));
        for (const QAction *menu : fMainForm->menuBar()->actions())
            stan.menus.append(menu->text());
        if (stan.mainFormVisible)
            fMainForm->close();
        else
            QApplication::quit();
    });
    timer.start(10);
    EXPECT_EQ(ProgramUruchom(), 0);
    return stan;
}

TEST_F(ProgramTest, UserStartShowsTheMainWindowUntilItIsClosed)
{
    ComServer().Initialize({QStringLiteral("FrachtomatTT")});
    const TStanProgramu stan = UruchomIZamknij();
    EXPECT_TRUE(stan.dmMain);
    EXPECT_TRUE(stan.mainFormVisible);
    // The first show of the main window closed the splash.
    EXPECT_FALSE(stan.introShown);
    EXPECT_EQ(stan.title, QStringLiteral("Frachtomat taryfowy ") + QCoreApplication::applicationVersion());
    // The calculation window opened with it and brought its menu.
    EXPECT_EQ(stan.menus, QStringList({"&Akcje", "&Pomoc", "&Operacje", "Zamknij i &zapisz"}));
    // Qt's own buttons speak Polish too.
    EXPECT_EQ(stan.przyciskAnuluj, QStringLiteral("Anuluj"));
    EXPECT_EQ(stan.helpFile, EngineProgramFolder() + QStringLiteral("/Pomoc/index.html"));
    // Clients reach a program the user started as well.
    EXPECT_TRUE(stan.serwerAutomatyzacji);
    EXPECT_EQ(ApplicationHelpFile(), QString());
    EXPECT_EQ(DMMain, nullptr);
    EXPECT_EQ(fMainForm, nullptr);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Frachtomat taryfowy"));
}

TEST_F(ProgramTest, AutomationStartKeepsTheMainWindowHidden)
{
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")});
    const TStanProgramu stan = UruchomIZamknij();
    EXPECT_TRUE(stan.dmMain);
    EXPECT_FALSE(stan.mainFormVisible);
    EXPECT_FALSE(stan.introShown);
    EXPECT_TRUE(stan.serwerAutomatyzacji);
}

TEST_F(ProgramTest, InformationDialogNamesVersionAuthorsAndDate)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    TFAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O programie..."));
    const auto label = [&about](const char *name) {
        return about.findChild<QLabel *>(QString::fromUtf8(name))->text();
    };
    EXPECT_EQ(label("lblWersja"), QStringLiteral("Wersja: 1.0.0"));
    EXPECT_EQ(label("lblAutorzy"), QStringLiteral("Autorzy: Pelmor"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Data: \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(label("lblData"))
                    .hasMatch())
        << label("lblData").toStdString();
}

} // namespace
