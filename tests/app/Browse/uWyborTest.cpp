/*
 * Runs a whole selection through TKlientWyboru. A factory for ITestOknoWyboru creates
 * TestOknoWyboru, whose UtworzOkno builds a TestChooser dialog over Rows and whose Pokaz wires the
 * client, the date filters, the client's filters and the executor before showing the dialog
 * modally. PokazModalnie blocks Wykonaj, so each test's user acts from a polling timer once the
 * dialog is visible. TestWykonawca first finds the host's goods number in the chooser's table, and
 * on select copies the number and name into the host's record. The fixture's host holds "2002" and
 * the working date 2026-06-01, and the client gets the parameter "20" on nhm_numer and the
 * constant filter length(nhm_numer)>2.
 */
#include "BrowseTestSupport.h"

#include "Browse/uFiltry.h"
#include "Browse/uFrSzablonGrid.h"
#include "Browse/uWybor.h"
#include "Core/PmObjectFactory.h"
#include "CoreGui/PmScreenCursor.h"
#include "Db/Field.h"
#include "Ui/Actions/PmActions.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

// The window object of the tests is created by this identifier.
class ITestOknoWyboru : public virtual IFRQ_OknoWyboru
{
};
// Registers the interface with Qt's interface machinery, so Q_INTERFACES and qobject_cast can use
// it.
Q_DECLARE_INTERFACE(ITestOknoWyboru, "{6A3D0C55-9E07-4C8B-8E59-2C1E0B7D4F11}")

namespace {

// The chooser of the tests: a dialog with a goods text filter, a date
// filter and a browse frame.
class TestChooser : public QDialog, public TNoRefCountInterface, public IFRQ_OknoFiltry
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_OknoFiltry)

public:
    // The manager is bound to the table before PrzygotujKontrolki builds the two filters' frames
    // into the widget above the grid. The grid frame gets stretch 1 and takes the remaining
    // height.
    explicit TestChooser(const QStringList &rows)
        : towary(MakeTowary(rows))
        , frame(new TfrSzablonGrid(this))
    {
        auto *layout = new QVBoxLayout(this);
        auto *filters = new QWidget(this);
        new QVBoxLayout(filters);
        layout->addWidget(filters);
        layout->addWidget(frame, 1);
        auto *tekst = new TFiltrDanych();
        tekst->Pola()->Add(QStringLiteral("nhm_numer"), QStringLiteral("Numer"), true);
        auto *data = new TFiltrDaty();
        data->SetWyrazenie(QStringLiteral("%s between od and do"));
        manager.Filtry()->Filters()->Add()->SetFilter(tekst);
        manager.Filtry()->Filters()->Add()->SetFilter(data);
        manager.SetDataSet(towary.get());
        manager.PrzygotujKontrolki(filters);
        frame->SetDane(towary.get());
    }

    IntfPtr<IFRQ_FiltrManager> FiltrManager() const override
    {
        // The override is const, while the interface pointer needs a non-const manager.
        return IntfPtr<IFRQ_FiltrManager>(const_cast<TFiltrManager *>(&manager));
    }

    std::unique_ptr<MemTable> towary;
    TFiltrManager manager;
    TfrSzablonGrid *frame;
};

// Copies the chosen goods into the host's record.
class TestWykonawca : public TInterfacedObject, public IFRQ_WykonawcaWyboru, public IFRQ_WykonawcaWyboruHost
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_WykonawcaWyboru IFRQ_WykonawcaWyboruHost)

public:
    void SetHost(const IntfPtr<IFRQ_HostWyboru> &host) override { m_host = host; }
    void Przygotuj() override
    {
        // Positions the chooser's table on the host's current number, so the dialog opens on
        // "2002".
        towary->Locate(QStringLiteral("nhm_numer"), m_host->DaneDoWypelnienia()->FieldValues(QStringLiteral("TowarNr")));
    }
    void Wykonaj() override
    {
        DataSet *dane = m_host->DaneDoWypelnienia();
        // The host's record is edited and posted in one step, so a cancelled selection never
        // touches it.
        dane->Edit();
        dane->SetFieldValues(QStringLiteral("TowarNr"), towary->FieldValues(QStringLiteral("nhm_numer")));
        dane->SetFieldValues(QStringLiteral("TowarNazwa"), towary->FieldValues(QStringLiteral("nhm_nazwa")));
        dane->Post();
    }

    DataSet *towary = nullptr;

private:
    IntfPtr<IFRQ_HostWyboru> m_host;
};

// The window object of the tests: its Pokaz puts the framework's steps
// together as the goods choosers do, and then runs the test's user.
class TestOknoWyboru : public TOknoWyboru, public ITestOknoWyboru
{
    Q_OBJECT
    Q_INTERFACES(ITestOknoWyboru)

public:
    static inline QStringList Rows;
    static inline QPointer<TestChooser> LastWindow;

    // The client goes to the frame first, so select and cancel reach it. The host's working date,
    // 2026-06-01, is set in the date filters before the manager refreshes. The client is taken off
    // the frame again once the modal dialog returns.
    bool Pokaz() override
    {
        auto *chooser = static_cast<TestChooser *>(Okno());
        chooser->frame->SetKlientWyboru(KlientWyboru());
        FiltryDatyUstaw(KlientWyboru()->Host()->DataRobocza());
        FiltryDodaj(0);
        chooser->manager.Odswiez();
        auto *wykonawca = dynamic_cast<TestWykonawca *>(KlientWyboru()->Wykonawca().get());
        wykonawca->towary = chooser->towary.get();
        wykonawca->Przygotuj();
        const bool wynik = PokazModalnie();
        chooser->frame->SetKlientWyboru(nullptr);
        return wynik;
    }

protected:
    QWidget *UtworzOkno() override
    {
        // The QPointer goes null when the dialog is deleted, which the first test checks after the
        // selection.
        LastWindow = new TestChooser(Rows);
        return LastWindow;
    }
};

class TestHost : public TInterfacedObject, public IFRQ_HostWyboru
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_HostWyboru)

public:
    // One record: TowarNr "2002" and an empty TowarNazwa.
    TestHost()
    {
        dane.GetFieldDefs().Add(QStringLiteral("TowarNr"), ftString, 12);
        dane.GetFieldDefs().Add(QStringLiteral("TowarNazwa"), ftString, 40);
        dane.CreateDataSet();
        dane.Append();
        dane.FieldByName(QStringLiteral("TowarNr"))->SetAsString(QStringLiteral("2002"));
        dane.Post();
    }
    TDateTime DataRobocza() const override { return TDateTime::FromDate(QDate(2026, 6, 1)); }
    DataSet *DaneDoWypelnienia() const override { return const_cast<MemTable *>(&dane); }

    MemTable dane;
};

class SelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestOknoWyboru::Rows = {QStringLiteral("1001|Węgiel||2020-01-01|2030-12-31"),
                                QStringLiteral("2001|Koks||2020-01-01|2024-12-31"),
                                QStringLiteral("2002|Koks drobny||2020-01-01|2030-12-31"),
                                QStringLiteral("2003|Koks gruby||2020-01-01|2030-12-31"),
                                QStringLiteral("20|Krótki numer||2020-01-01|2030-12-31")};
        // Each request builds a new window object; the factory is deleted in TearDown, so no test
        // reuses another's.
        factory = new TPmMethodFactory<ITestOknoWyboru>(
            [](QObject *) { return IntfPtr<ITestOknoWyboru>(new TestOknoWyboru()); });
        mainWindow.resize(1000, 800);
        mainWindow.show();
        client = IntfPtr<TKlientWyboru>(new TKlientWyboru(InterfaceId<ITestOknoWyboru>()));
        host = IntfPtr<TestHost>(new TestHost());
        wykonawca = IntfPtr<TestWykonawca>(new TestWykonawca());
        client->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
        client->SetWykonawca(IntfPtr<IFRQ_WykonawcaWyboru>(wykonawca.get()));
        // Only numbers matching "20" pass: 2001, 2002, 2003 and 20. The constant filter then drops
        // "20", which has only two characters.
        client->SetFiltrParametry({{QStringLiteral("nhm_numer"), QStringLiteral("20")}});
        auto *stala = new TFilterConstant(QStringLiteral("length(nhm_numer)>2"));
        client->FiltrDodaj(stala);
    }
    void TearDown() override { delete factory; }

    // Runs the selection with the user's steps inside the shown chooser.
    // The user acts once the chooser shows.
    bool Run(const std::function<void(TestChooser &chooser)> &user)
    {
        // client->Wykonaj does not return until the modal dialog closes, so a 10 ms timer waits
        // for the dialog and stops before calling the user, which makes the user run once.
        QTimer waiting;
        waiting.setInterval(10);
        QObject::connect(&waiting, &QTimer::timeout, &waiting, [&waiting, user] {
            if (TestOknoWyboru::LastWindow && TestOknoWyboru::LastWindow->isVisible()) {
                waiting.stop();
                user(*TestOknoWyboru::LastWindow);
            }
        });
        waiting.start();
        return client->Wykonaj();
    }

    TPmAbstractFactory *factory = nullptr;
    QMainWindow mainWindow;
    IntfPtr<TKlientWyboru> client;
    IntfPtr<TestHost> host;
    IntfPtr<TestWykonawca> wykonawca;
};

TEST_F(SelectionTest, TheChoiceGoesIntoTheHostThroughTheExecutor)
{
    // The wait cursor level is 0 inside the chooser and 1 again after it, so the chooser lifts the
    // caller's wait cursor only while it is shown.
    BeginWaitCursor();
    QStringList shown;
    QString current;
    QSize size;
    int cursorLevel = -1;
    const bool chosen = Run([&](TestChooser &chooser) {
        shown = DataSetColumn(*chooser.towary, QStringLiteral("nhm_numer"));
        current = chooser.towary->FieldByName(QStringLiteral("nhm_numer"))->AsString();
        size = chooser.size();
        cursorLevel = ScreenCursorLevel();
        chooser.towary->Next();
        chooser.frame->AkcjeUaktualnij();
        chooser.frame->aWybierz()->Execute();
    });
    EXPECT_TRUE(chosen);
    // 2001 ends on 2024-12-31, before the working date, so only 2002 and 2003 remain. The dialog
    // is 800x640, 80% of the 1000x800 main window.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("2002"), QStringLiteral("2003")}));
    EXPECT_EQ(current, QStringLiteral("2002"));
    EXPECT_EQ(size, QSize(800, 640));
    EXPECT_EQ(cursorLevel, 0);
    EXPECT_EQ(ScreenCursorLevel(), 1);
    EndWaitCursor();
    // Next moved from 2002 to 2003, so the executor copied 2003 and "Koks gruby" into the host.
    EXPECT_EQ(host->dane.FieldByName(QStringLiteral("TowarNr"))->AsString(), QStringLiteral("2003"));
    EXPECT_EQ(host->dane.FieldByName(QStringLiteral("TowarNazwa"))->AsString(), QStringLiteral("Koks gruby"));
    EXPECT_TRUE(TestOknoWyboru::LastWindow.isNull());
}

TEST_F(SelectionTest, CancelLeavesTheHostAsItWas)
{
    // Cancel returns false and skips the executor, so the host keeps "2002" and an empty name.
    const bool chosen = Run([](TestChooser &chooser) {
        chooser.frame->AkcjeUaktualnij();
        chooser.frame->aAnuluj()->Execute();
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(host->dane.FieldByName(QStringLiteral("TowarNr"))->AsString(), QStringLiteral("2002"));
    EXPECT_EQ(host->dane.FieldByName(QStringLiteral("TowarNazwa"))->AsString(), QString());
}

TEST_F(SelectionTest, AChooserOverAnEmptyListOffersCancelButNotSelect)
{
    // "9999" matches no row, so the chooser opens over an empty list. Select is disabled while
    // cancel is enabled and visible, and running both still ends with no choice.
    client->SetFiltrParametry({{QStringLiteral("nhm_numer"), QStringLiteral("9999")}});
    bool selectEnabled = true;
    bool cancelEnabled = false;
    const bool chosen = Run([&](TestChooser &chooser) {
        chooser.frame->AkcjeUaktualnij();
        selectEnabled = chooser.frame->aWybierz()->Enabled();
        cancelEnabled = chooser.frame->aAnuluj()->Enabled() && chooser.frame->aAnuluj()->Visible();
        chooser.frame->aWybierz()->Execute();
        chooser.frame->aAnuluj()->Execute();
    });
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(selectEnabled);
    EXPECT_TRUE(cancelEnabled);
}

} // namespace

#include "uWyborTest.moc"
