#include "AppTestEnvironment.h"
#include "KlientPython.h"
#include "OknaModalne.h"

#include "Automation/FrachtomatTTAutomatyzacja.h"
#include "ProgramSettings/uDMMain.h"
#include "Start/uMainForm.h"
#include "Automation/ComServer.h"
#include "engine/EngineFolders.h"
#include "Ui/Actions/PmActions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QJsonArray>

namespace {

// The program's own server over its main window in an automation start.
class ZamkniecieTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Showing the main window opens the calculation window over the shipped editions.
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
        ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-automation")});
        m_dmMain = std::make_unique<TDMMain>();
        m_mainForm = std::make_unique<TfMainForm>();
        m_automatyzacja = std::make_unique<TAutomatyzacja>(*m_mainForm, QDBusConnection::sessionBus(), true);
        ASSERT_TRUE(m_automatyzacja->Uruchom());
    }
    void TearDown() override
    {
        m_automatyzacja.reset();
        m_mainForm.reset();
        m_dmMain.reset();
        ComServer().Initialize({});
        AppTest::TearDown();
    }
    // Closes the main window as the user would; whether it closed.
    bool Zamknij()
    {
        QCloseEvent zdarzenie;
        QApplication::sendEvent(m_mainForm.get(), &zdarzenie);
        return zdarzenie.isAccepted();
    }

    std::unique_ptr<TDMMain> m_dmMain;
    std::unique_ptr<TfMainForm> m_mainForm;
    std::unique_ptr<TAutomatyzacja> m_automatyzacja;
};

TEST_F(ZamkniecieTest, TheClientsCloseHandlerIsAskedAndItsAnswerDecides)
{
    // The client takes the close over: the window stays and nobody is asked;
    // "Zamknij i zapisz" goes to the client as well.
    OknaModalne okna(QMessageBox::No);
    bool zamkniete = true;
    QJsonObject wynik = Klient({QStringLiteral("zamknij"), QStringLiteral("ok")}, [&] {
        zamkniete = Zamknij();
        m_mainForm->Akcja(QStringLiteral("AZamknijIZapisz"))->Execute();
    });
    EXPECT_EQ(wynik[u"Wywolania"].toArray(), (QJsonArray{QStringLiteral("Zamknij"), QStringLiteral("ZamknijIZapisz")}));
    EXPECT_FALSE(zamkniete);
    EXPECT_TRUE(okna.Teksty().isEmpty());
    EXPECT_TRUE(ComServer().UIInteractive());

    // The client fails the call: the user decides, here to go on working.
    zamkniete = true;
    wynik = Klient({QStringLiteral("zamknij"), QStringLiteral("blad")}, [&] { zamkniete = Zamknij(); });
    EXPECT_EQ(wynik[u"Wywolania"].toArray(), QJsonArray{QStringLiteral("Zamknij")});
    EXPECT_FALSE(zamkniete);
    EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Zakończyć pracę z programem?")});
    EXPECT_FALSE(ComServer().UIInteractive());
}

// Notes whether the watched widget is visible each time it shows or hides.
class Widocznosc : public QObject
{
public:
    const QList<bool> &Stany() const { return m_stany; }

protected:
    bool eventFilter(QObject *AObiekt, QEvent *AZdarzenie) override
    {
        if (AZdarzenie->type() == QEvent::Show || AZdarzenie->type() == QEvent::Hide)
            m_stany.append(static_cast<QWidget *>(AObiekt)->isVisible());
        return false;
    }

private:
    QList<bool> m_stany;
};

TEST_F(ZamkniecieTest, TheClientShowsTheMainWindowAndHidesItAgain)
{
    ASSERT_FALSE(m_mainForm->isVisible());
    Widocznosc widocznosc;
    m_mainForm->installEventFilter(&widocznosc);
    Klient({QStringLiteral("okno")});
    EXPECT_EQ(widocznosc.Stany(), (QList<bool>{true, false}));
    EXPECT_FALSE(m_mainForm->isVisible());
}

} // namespace
