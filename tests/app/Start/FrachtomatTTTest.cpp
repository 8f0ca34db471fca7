#include "AppTestEnvironment.h"
#include "OknaModalne.h"
#include "TekstyDrukowania.h"

#include "Start/FrachtomatTT.h"
#include "Start/SlowaQt.h"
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
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <optional>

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

// Every text a user reads in the print and page-setup dialogs of the
// running program is Polish: none holds a word of those the dialogs show
// without the program's words, whichever of Qt's catalogues the program
// loads. The symbols of units and a Japanese name of envelopes are no
// English.
TEST_F(ProgramTest, ThePrintAndPageSetupDialogsHoldNoEnglishWord)
{
    SlowaQtOdinstaluj();
    QStringList angielskie;
    {
        const auto przywroc = qScopeGuard([] { SlowaQtInstaluj(); });
        angielskie = TekstyDrukowania();
    }
    ComServer().Initialize({QStringLiteral("FrachtomatTT")});
    QStringList polskie;
    // The messages of the start are answered, then of the end: the user
    // answers "Tak" to the question whether to end the work.
    std::optional<OknaModalne> okna(QMessageBox::Yes);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!fMainForm || !fMainForm->isVisible() || QThread::currentThread()->loopLevel() != 1)
            return;
        timer.stop();
        okna.reset();
        polskie = TekstyDrukowania();
        okna.emplace(QMessageBox::Yes);
        fMainForm->close();
    });
    timer.start(10);
    EXPECT_EQ(ProgramUruchom(), 0);

    ASSERT_FALSE(angielskie.isEmpty());
    // The same texts were read, in the other language.
    EXPECT_EQ(polskie.size(), angielskie.size());
    QSet<QString> slowaAngielskie = SlowaTekstow(angielskie);
    for (const char *nieAngielskie : {"mm", "pt", "in", "kaku"})
        slowaAngielskie.remove(QLatin1String(nieAngielskie));
    for (const QString &tekst : polskie) {
        for (const QString &slowo : SlowaTekstow({tekst}))
            EXPECT_FALSE(slowaAngielskie.contains(slowo)) << tekst.toStdString();
    }
    for (const char *tekst : {"Strony", "Drukowanie dwustronne", "Wyłączone", "Zszycie wzdłuż dłuższej krawędzi",
                              "Zszycie wzdłuż krótszej krawędzi", "Zaawansowane", "List amerykański / ANSI A",
                              "Urzędowy amerykański", "Koperta C5", "Koperta DL", "Koperta US 10",
                              "Kancelaryjny (8,27 × 13 cali)", "Księgowy / ANSI B", "Gazetowy / ANSI B",
                              "A4 powiększony", "Punkty Didota (DD)"})
        EXPECT_TRUE(polskie.contains(QString::fromUtf8(tekst))) << tekst;
}

} // namespace
