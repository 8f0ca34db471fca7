#include "AppTestEnvironment.h"
#include "OknaModalne.h"

#include "ProgramSettings/uDMMain.h"
#include "Start/uFrachtomatFabryka.h"
#include "Start/uMainForm.h"
#include "Automation/ComServer.h"
#include "Core/PmObjectFactory.h"
#include "engine/EngineFolders.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Persistent.h"
#include "Stations/uDMWOT.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Storage/PmDSAStorage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBox>
#include <QTest>
#include <QToolButton>

// A working window the program does not create by name, standing in for the
// remarks list (the window factory finds classes regardless of letter case):
// it counts what the main window asks of it.
class TFListaUwag : public QWidget, public TNoRefCountInterface, public IFRQ_OknoDanych
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoDanych)

public:
    Q_INVOKABLE explicit TFListaUwag(QObject *owner = nullptr) : QWidget(qobject_cast<QWidget *>(owner)) {}
    void DaneOdczytaj() override { Wywolania << QStringLiteral("DaneOdczytaj"); }
    void PrzygotujWidok() override { Wywolania << QStringLiteral("PrzygotujWidok"); }

    static inline QStringList Wywolania;
};

namespace {

// The automation client's close handler, answering with the given result.
class KlientZamknij : public TInterfacedObject, public IFrachtomatZamknijCallbackIntf
{
    Q_OBJECT
    Q_INTERFACES(IFrachtomatZamknijCallbackIntf)

public:
    explicit KlientZamknij(int AWynik) : m_wynik(AWynik) {}
    int ZamknijIZapisz() override
    {
        Wywolania << QStringLiteral("ZamknijIZapisz");
        return m_wynik;
    }
    int Zamknij() override
    {
        Wywolania << QStringLiteral("Zamknij");
        return m_wynik;
    }
    QStringList Wywolania;

private:
    int m_wynik;
};

class MainFormTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The calculation window opens with the main window: the shipped editions.
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
        ComServer().Initialize({QStringLiteral("FrachtomatTT")});
        m_dmMain = std::make_unique<TDMMain>();
    }
    void TearDown() override
    {
        m_okno.reset();
        m_dmMain.reset();
        ComServer().Initialize({});
        UnregisterClass(&TFListaUwag::staticMetaObject);
        AppTest::TearDown();
    }
    TfMainForm &Okno()
    {
        if (!m_okno) {
            m_okno = std::make_unique<TfMainForm>();
            m_okno->resize(1000, 700);
        }
        return *m_okno;
    }
    // Whether the window accepted closing.
    bool Zamknij()
    {
        QCloseEvent zdarzenie;
        QApplication::sendEvent(&Okno(), &zdarzenie);
        return zdarzenie.isAccepted();
    }

    std::unique_ptr<TDMMain> m_dmMain;
    std::unique_ptr<TfMainForm> m_okno;
};

QStringList Teksty(const QList<QAction *> &akcje)
{
    QStringList teksty;
    for (const QAction *akcja : akcje)
        teksty << (akcja->isSeparator() ? QStringLiteral("-") : akcja->text());
    return teksty;
}

} // namespace

TEST_F(MainFormTest, NavigationAndMenusOfferTheWindows)
{
    const QStringList okna = {QStringLiteral("Obliczenia"),   QStringLiteral("Umowy"),
                              QStringLiteral("Przewoźnicy"),  QStringLiteral("Taryfy"),
                              QStringLiteral("Towary - NHM"), QStringLiteral("Towary - RID"),
                              QStringLiteral("Towary - TWR"), QStringLiteral("Szablony")};
    auto *nawigacja = Okno().findChild<QToolBox *>(QStringLiteral("dxnbOpcje"));
    ASSERT_EQ(nawigacja->count(), 1);
    EXPECT_EQ(nawigacja->itemText(0), QStringLiteral("Okna"));
    QStringList przyciski;
    for (const QToolButton *przycisk : nawigacja->widget(0)->findChildren<QToolButton *>())
        przyciski << przycisk->text();
    EXPECT_EQ(przyciski, okna);

    QMenuBar *menu = Okno().menuBar();
    EXPECT_EQ(Teksty(menu->actions()),
              (QStringList{QStringLiteral("&Akcje"), QStringLiteral("&Pomoc"), QStringLiteral("Zamknij i &zapisz")}));
    EXPECT_FALSE(menu->actions().last()->isVisible());
    EXPECT_EQ(Teksty(menu->actions()[0]->menu()->actions()),
              (okna + QStringList{QStringLiteral("-"), QStringLiteral("Ustawienia..."), QStringLiteral("-"),
                                  QStringLiteral("Zamknij i zapisz"), QStringLiteral("Zamknij")}));
    EXPECT_EQ(Teksty(menu->actions()[1]->menu()->actions()),
              (QStringList{QStringLiteral("&Spis treści"), QStringLiteral("Skróty klawiszowe"), QStringLiteral("-"),
                           QStringLiteral("O programie...")}));
    EXPECT_EQ(Okno().Akcja(QStringLiteral("AZamknij"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(Okno().Akcja(QStringLiteral("aOknoTaryfy"))->Hint(), QStringLiteral("Lista obsługiwanych taryf"));
    EXPECT_TRUE(qobject_cast<TPmPermissionAction *>(Okno().Akcja(QStringLiteral("aOknoTowaryRID"))));
}

// Every id of a window the program does not hold yet opens nothing and says so.
TEST_F(MainFormTest, WindowsNotYetInTheProgramOpenNothing)
{
    for (const QString &id : {OknaId::ObliczeniaListaUwag, QStringLiteral("nieznane")}) {
        Okno().OknoOtworz(id);
        EXPECT_TRUE(Okno().OknaId().isEmpty()) << qPrintable(id);
    }
    EXPECT_EQ(Okno().SBMain()->currentMessage(),
              QStringLiteral("Okno „nieznane” nie jest jeszcze dostępne w tej wersji programu."));
    std::unique_ptr<QWidget> memo(DetaleUtworz(QStringLiteral("memo"), nullptr));
    EXPECT_EQ(QString::fromLatin1(memo->metaObject()->className()), QStringLiteral("TfrDaneDetaleMemo"));
    EXPECT_EQ(DetaleUtworz(QStringLiteral("inne"), nullptr), nullptr);
    EXPECT_EQ(OknoKlasa(QStringLiteral("frq_taryfy")), QString());
    EXPECT_EQ(OknoKlasa(OknaId::ObliczeniaListaUwag), QStringLiteral("TfListaUwag"));
}

TEST_F(MainFormTest, AWindowOpensOnceAndAfresAfterItWasClosed)
{
    RegisterClass(&TFListaUwag::staticMetaObject);
    TFListaUwag::Wywolania.clear();
    Okno().OknoOtworz(OknaId::ObliczeniaListaUwag);
    QWidget *pierwsze = Okno().Okno(OknaId::ObliczeniaListaUwag);
    ASSERT_NE(pierwsze, nullptr);
    EXPECT_EQ(TFListaUwag::Wywolania, (QStringList{QStringLiteral("DaneOdczytaj"), QStringLiteral("PrzygotujWidok")}));
    EXPECT_TRUE(pierwsze->parentWidget()->isMaximized());

    Okno().OknoOtworz(OknaId::ObliczeniaListaUwag);
    EXPECT_EQ(Okno().OknaId(), QStringList{OknaId::ObliczeniaListaUwag});
    EXPECT_EQ(Okno().ObszarOkien()->subWindowList().size(), 1);
    EXPECT_EQ(TFListaUwag::Wywolania.size(), 2);

    Okno().ObszarOkien()->subWindowList().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Okno().OknaId().isEmpty());
    Okno().OknoOtworz(OknaId::ObliczeniaListaUwag);
    EXPECT_EQ(Okno().OknaId(), QStringList{OknaId::ObliczeniaListaUwag});
    EXPECT_EQ(TFListaUwag::Wywolania.size(), 4);
}

// The active window's own menu stands in the menu bar while it is active.
TEST_F(MainFormTest, TheCalculationWindowOpensWithTheMainWindowAndBringsItsMenu)
{
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")});
    RegisterClass(&TFListaUwag::staticMetaObject);
    Okno().show();
    QTest::qWait(100);
    ASSERT_NE(Okno().Okno(OknaId::Obliczenia), nullptr);
    const QStringList zObliczeniami = {QStringLiteral("&Akcje"), QStringLiteral("&Pomoc"), QStringLiteral("&Operacje"),
                                       QStringLiteral("Zamknij i &zapisz")};
    EXPECT_EQ(Teksty(Okno().menuBar()->actions()), zObliczeniami);
    Okno().OknoOtworz(OknaId::ObliczeniaListaUwag);
    EXPECT_EQ(Teksty(Okno().menuBar()->actions()),
              (QStringList{QStringLiteral("&Akcje"), QStringLiteral("&Pomoc"), QStringLiteral("Zamknij i &zapisz")}));
    Okno().OknoOtworz(OknaId::Obliczenia);
    EXPECT_EQ(Teksty(Okno().menuBar()->actions()), zObliczeniami);
}

TEST_F(MainFormTest, TheUserIsAskedBeforeTheProgramEnds)
{
    RegisterClass(&TFListaUwag::staticMetaObject);
    Okno().OknoOtworz(OknaId::ObliczeniaListaUwag);
    {
        OknaModalne okna(QMessageBox::No);
        EXPECT_FALSE(Zamknij());
        EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Zakończyć pracę z programem?")});
    }
    EXPECT_EQ(Okno().OknaId().size(), 1);
    OknaModalne okna(QMessageBox::Yes);
    EXPECT_TRUE(Zamknij());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Okno().OknaId().isEmpty());
}

// Started by automation the client decides: without its handler the window
// hides and the program goes on; a failing handler leaves it to the user.
TEST_F(MainFormTest, AutomationStartLeavesClosingToTheClient)
{
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("/Automation")});
    OknaModalne okna(QMessageBox::Yes);
    Okno().show();
    EXPECT_TRUE(Okno().Akcja(QStringLiteral("AZamknijIZapisz"))->isVisible());
    EXPECT_FALSE(Zamknij());
    EXPECT_FALSE(Okno().isVisible());
    EXPECT_TRUE(okna.Teksty().isEmpty());

    IntfPtr<KlientZamknij> klient(new KlientZamknij(0));
    Okno().SetCloseCallBackIntf(klient.get());
    EXPECT_FALSE(Zamknij());
    Okno().Akcja(QStringLiteral("AZamknijIZapisz"))->Execute();
    EXPECT_EQ(klient->Wywolania, (QStringList{QStringLiteral("Zamknij"), QStringLiteral("ZamknijIZapisz")}));
    EXPECT_TRUE(ComServer().UIInteractive());

    IntfPtr<KlientZamknij> blednyKlient(new KlientZamknij(-1));
    Okno().SetCloseCallBackIntf(blednyKlient.get());
    EXPECT_TRUE(Zamknij());
    EXPECT_FALSE(ComServer().UIInteractive());
    EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Zakończyć pracę z programem?")});
}

TEST_F(MainFormTest, CloseAndSaveWithoutTheClientsHandlerIsRefused)
{
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")});
    try {
        Okno().Akcja(QStringLiteral("AZamknijIZapisz"))->Execute();
        FAIL() << "closing with saving went on without the client's handler";
    } catch (const Exception &blad) {
        EXPECT_EQ(blad.Message(), QStringLiteral("Interfejs wywołań dla funkcji zwrotnych nie został przypisany."));
    }
}

TEST_F(MainFormTest, TheStatusBarShowsTheTariffAndToday)
{
    Okno().show();
    IFRQ_GlobalStatus *status = Okno().GlobalStatus();
    status->SetTaryfaInfo(QStringLiteral("Taryfa towarowa CARGO wydanie z bardzo długą nazwą"));
    status->SetTaryfaObowiazujeOd(TDateTime::FromDate(QDate(2024, 3, 1)));
    const TSBMain::Napis taryfa = Okno().SBMain()->PanelNapis(1);
    EXPECT_EQ(taryfa.Etykieta, QStringLiteral("Taryfa towarowa CARGO wydanie z bardzo długą nazwą od: "));
    EXPECT_EQ(taryfa.Wartosc, QStringLiteral("2024-03-01"));
    EXPECT_EQ(Okno().SBMain()->PanelNapis(3).Etykieta,
              QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Okno().SBMain()->grab();
    const int szeroki = Okno().SBMain()->Panele().Szerokosc(1);
    EXPECT_GT(szeroki, 250);
    EXPECT_EQ(Okno().SBMain()->Panele().Szerokosc(0) + szeroki + Okno().SBMain()->Panele().Szerokosc(2)
                  + Okno().SBMain()->Panele().Szerokosc(3),
              Okno().SBMain()->width());

    status->SetTaryfaInfo(QStringLiteral("LHS"));
    status->SetTaryfaObowiazujeOd(TDateTime());
    EXPECT_EQ(Okno().SBMain()->PanelNapis(1).Wartosc, QString());
    Okno().SBMain()->grab();
    EXPECT_EQ(Okno().SBMain()->Panele().Szerokosc(1), szeroki);

    // The distance network's period shows once the program holds its module;
    // nothing is read yet, so no date.
    EXPECT_EQ(Okno().SBMain()->PanelNapis(2).Etykieta, QString());
    TDMWOT dmWot;
    EXPECT_EQ(Okno().SBMain()->PanelNapis(2).Etykieta, QStringLiteral("WOT PKP od: "));
    EXPECT_EQ(Okno().SBMain()->PanelNapis(2).Wartosc, QString());
}

TEST(TSBMainPanele, OwnerDrawnPanelsOnlyGrowAndTheLastKeepsRoomForTheGrip)
{
    TSBMainPanele panele;
    EXPECT_FALSE(panele.Dopasuj(1, 30, 20));
    EXPECT_TRUE(panele.Dopasuj(1, 100, 20));
    EXPECT_EQ(panele.Szerokosc(1), 120);
    EXPECT_FALSE(panele.Dopasuj(1, 40, 20));
    EXPECT_TRUE(panele.Dopasuj(3, 100, 20));
    EXPECT_EQ(panele.Szerokosc(3), 140);
    panele.Rozloz(800);
    EXPECT_EQ(panele.Szerokosc(0), 800 - 120 - 50 - 140);
}

TEST_F(MainFormTest, TheDontShowAgainDialogIsRegistered)
{
    Okno();
    TPmDSAStorage &magazyn = TPmDSAStorage::Instance();
    EXPECT_EQ(magazyn.Key(), QStringLiteral("Software\\Pelmor\\FrachtomatTT\\DSA"));
    const TPmDSAStorage::Dialog *dialog = magazyn.FindDialog(QStringLiteral("TaryfaNiezgodneStacje"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Id, 1);
    EXPECT_EQ(dialog->Description, QStringLiteral("Rodzaj stacji niezgodny z taryfą"));
    EXPECT_THROW(magazyn.RegisterDialog({1, QStringLiteral("Inne"), QString(), 0}), Exception);
    EXPECT_FALSE(magazyn.DontShow(QStringLiteral("TaryfaNiezgodneStacje")));
    magazyn.SetDontShow(QStringLiteral("TaryfaNiezgodneStacje"), true);
    EXPECT_TRUE(magazyn.DontShow(QStringLiteral("TaryfaNiezgodneStacje")));
}

#include "uMainFormTest.moc"
