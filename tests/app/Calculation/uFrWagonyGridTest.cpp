/*
 * Tests the positions grid frame over the calculation data of a Cargo calculation dated 3 October
 * 2005. SetUp binds a fresh grid to the fixture's data module and replaces its deletion question
 * with a counter. The helpers fill positions, read their masses back in record order, find columns
 * and footers by field name, and select rows by bookmark. Odswiezenia counts viewport paints and
 * model row signals, so PracaNaWszystkich can run each whole-calculation operation at 20 and at 60
 * positions and compare how much the grid was told and repainted.
 */
#include "TestScreenShots.h"
#include "WagonyDaneFixture.h"

#include "Calculation/uFrWagonyGrid.h"

#include "Core/PmClasses.h"
#include "Core/PmObserver.h"
#include "Db/Field.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <tuple>

namespace {

// The positions grid over a Cargo calculation of 2005 (kind 5 requires an
// intermodal unit there).
class WagonyGridTest : public WagonyDaneTest
{
protected:
    void SetUp() override
    {
        WagonyDaneTest::SetUp();
        // The calculation is opened before the grid exists, so SetDMWagony binds the grid to data
        // that already holds the single starting position.
        Otworz(rtCargo, Dzien(2005, 10, 3));
        m_grid = std::make_unique<TFrWagonyGrid>();
        m_grid->resize(900, 300);
        m_grid->SetDMWagony(m_dane.get());
        // No dialog is shown; each question is counted in m_pytania and answered with m_odpowiedz,
        // which a test may change between deletions.
        m_grid->PytanieUsun = [this] {
            ++m_pytania;
            return m_odpowiedz;
        };
    }
    void TearDown() override
    {
        // The grid was bound to the fixture's data through SetDMWagony, so it is destroyed before
        // the base teardown runs on that data.
        m_grid.reset();
        WagonyDaneTest::TearDown();
    }
    // Positions of the given masses, each of kind 0.
    void Pozycje(std::initializer_list<double> AMasy)
    {
        // The first mass goes into the position the opened calculation already has, and only later
        // masses add a row: {10, 20, 30} makes two DaneDodaj calls and three Zatwierdz calls,
        // leaving three positions.
        bool pierwsza = true;
        for (double masa : AMasy) {
            if (!pierwsza)
                m_grid->DaneDodaj();
            pierwsza = false;
            Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", masa}});
        }
    }
    // Reads each position's mass by 1-based record number, then restores the record that was
    // current, so the grid's current row is unchanged after the check.
    QList<double> Masy() const
    {
        QList<double> masy;
        MemTable *wagony = m_dane->mtWagony();
        const int pozycja = wagony->RecNo();
        for (int i = 1; i <= wagony->RecordCount(); ++i) {
            wagony->SetRecNo(i);
            masy.append(wagony->FieldByName(QStringLiteral("Masa"))->AsFloat());
        }
        wagony->SetRecNo(pozycja);
        return masy;
    }
    // The grid's column of the field; -1 when none shows it.
    int Kolumna(const char *APole) const
    {
        for (int i = 0; i < m_grid->DBG()->Columns()->Count(); ++i)
            if (m_grid->DBG()->Columns()->Items(i)->FieldName() == QLatin1String(APole))
                return i;
        return -1;
    }
    QString Stopka(const char *APole) const
    {
        const int kolumna = Kolumna(APole);
        // A missing column gives "?" instead of an index of -1, so a failed expectation shows a
        // wrong footer rather than a bad column access.
        return kolumna < 0 ? QStringLiteral("?") : m_grid->DBG()->Columns()->Items(kolumna)->Footer().Value();
    }
    void Zaznacz(std::initializer_list<int> APozycje)
    {
        // Positions are 1-based record numbers turned into bookmarks: Zaznacz({1, 3}) marks the
        // first and third rows.
        BookmarkList &wybrane = m_grid->DBG()->SelectedRows();
        wybrane.Clear();
        for (int pozycja : APozycje)
            wybrane.SetSelected(m_dane->mtWagony()->BookmarkAt(pozycja), true);
        // The selection list is edited directly, so the grid is told of the change explicitly, as
        // it would be after a user's selection.
        m_grid->DBG()->SelectedRowsChanged();
    }

    std::unique_ptr<TFrWagonyGrid> m_grid;
    // How many times the grid asked before deleting several positions.
    int m_pytania = 0;
    // The answer each question gets; true means the deletion goes ahead.
    bool m_odpowiedz = true;
};

// A calculation keeps at least one position, so deleting is allowed only while there are two or
// more.
TEST_F(WagonyGridTest, DeleteIsDisabledForTheLastPosition)
{
    Pozycje({10});
    EXPECT_FALSE(m_grid->ADataDelete()->isEnabled());
    m_grid->DaneDodaj();
    EXPECT_TRUE(m_grid->ADataDelete()->isEnabled());
}

// A single selected row does not count as a selection to delete. The current position (2, mass 20)
// goes instead of the selected first one, with no question asked, and the selection is cleared.
TEST_F(WagonyGridTest, DeleteWithOneSelectedRowDeletesTheCurrentPosition)
{
    Pozycje({10, 20, 30});
    Zaznacz({1});
    m_dane->SetDanePozycjaAktywna(2);
    m_grid->DaneUsun();
    EXPECT_EQ(Masy(), (QList<double>{10, 30}));
    EXPECT_EQ(m_pytania, 0);
    EXPECT_EQ(m_grid->DBG()->SelectedRows().Count(), 0);
}

// Deleting with every row selected clears the calculation back to one position without asking, and
// that single position turns the delete action off again.
TEST_F(WagonyGridTest, DeleteWithEveryRowSelectedClearsWithoutAsking)
{
    Pozycje({10, 20, 30});
    m_grid->ZaznaczWszystkie();
    m_grid->DaneUsun();
    EXPECT_EQ(m_pytania, 0);
    EXPECT_EQ(m_dane->DaneIlosc(), 1);
    EXPECT_FALSE(m_grid->ADataDelete()->isEnabled());
}

// Rows 1 and 3 of three are selected. A refusal deletes nothing, and a yes removes the masses 10
// and 30, so the mass footer sums only the remaining 20.
TEST_F(WagonyGridTest, DeleteOfSomeSelectedRowsAsksFirst)
{
    Pozycje({10, 20, 30});
    Zaznacz({1, 3});
    m_odpowiedz = false;
    m_grid->DaneUsun();
    EXPECT_EQ(m_pytania, 1);
    EXPECT_EQ(Masy(), (QList<double>{10, 20, 30}));
    m_odpowiedz = true;
    m_grid->DaneUsun();
    EXPECT_EQ(Masy(), (QList<double>{20}));
    EXPECT_EQ(Stopka("Masa"), "20");
}

TEST_F(WagonyGridTest, FootersSumThePositionsAndTheUnitsOnlyWhereTheKindTakesThem)
{
    Pozycje({10, 25.5});
    EXPECT_EQ(Stopka("RodzajPrzewozu"), "Suma:");
    // 10 + 25.5 = 35.5, shown with a comma as the decimal separator.
    EXPECT_EQ(Stopka("Masa"), "35,5");
    EXPECT_EQ(Stopka("Ilosc"), "2");
    // A unit position: kind 5 with two units of 30 t gross.
    m_grid->DaneDodaj();
    Zatwierdz({{"RodzajPrzewozu", 5}, {"KodUTI", QStringLiteral("10 20ft")}, {"IloscUTI", 2}, {"BruttoUTI", 30.0}});
    // The same values typed into a position of a kind without units.
    m_grid->DaneDodaj();
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 1.0}});
    // Units are written straight into a kind-0 position, bypassing Zatwierdz, so that only the
    // footers' own kind check can keep them out of the sums.
    m_dane->mtWagony()->Edit();
    m_dane->mtWagony()->FieldByName(QStringLiteral("IloscUTI"))->SetValue(7);
    m_dane->mtWagony()->FieldByName(QStringLiteral("BruttoUTI"))->SetValue(70.0);
    m_dane->mtWagony()->Post();
    // Only the kind-5 position's 2 units and 30 t are summed; the 7 and 70 of the kind-0 position
    // are left out.
    EXPECT_EQ(Stopka("IloscUTI"), "2");
    EXPECT_EQ(Stopka("BruttoUTI"), "30");
    // Of the four positions (10, 25.5, the unit one and the last kind-0 one), the last one added
    // is current.
    EXPECT_EQ(m_dane->DanePozycjaAktywna(), 4);
}

// The paints of a grid, the changes of rows its model tells and the rows
// they tell of (a reset or a new layout tells of every row).
class Odswiezenia : public QObject
{
public:
    explicit Odswiezenia(QAbstractItemView &AWidok)
    {
        // Watches the viewport, where the view paints its rows.
        AWidok.viewport()->installEventFilter(this);
        const QAbstractItemModel *model = AWidok.model();
        // Each model signal adds one change and the number of rows it covers.
        const auto zmiana = [this](int AWiersze) {
            ++zmiany;
            wiersze += AWiersze;
        };
        // A reset or new layout counts every row present when the signal arrives; a reset over 60
        // rows adds 60.
        const auto wszystkie = [model, zmiana] { zmiana(model->rowCount()); };
        // Insert and remove ranges are inclusive: rows 3 to 5 add 3.
        const auto zakres = [zmiana](const QModelIndex &, int APierwszy, int AOstatni) { zmiana(AOstatni - APierwszy + 1); };
        connect(model, &QAbstractItemModel::dataChanged, this,
                [zmiana](const QModelIndex &AOd, const QModelIndex &ADo) { zmiana(ADo.row() - AOd.row() + 1); });
        connect(model, &QAbstractItemModel::modelReset, this, wszystkie);
        connect(model, &QAbstractItemModel::layoutChanged, this, wszystkie);
        connect(model, &QAbstractItemModel::rowsInserted, this, zakres);
        connect(model, &QAbstractItemModel::rowsRemoved, this, zakres);
    }

    bool eventFilter(QObject *, QEvent *AZdarzenie) override
    {
        if (AZdarzenie->type() == QEvent::Paint)
            ++malowania;
        // The filter only counts; returning false lets every paint still reach the viewport.
        return false;
    }

    int malowania = 0;
    int zmiany = 0;
    int wiersze = 0;
};

// An operation over every position, and whether it changes what the rows
// show (a selection changes only their marks).
struct OperacjaNaWszystkich
{
    const char *nazwa;
    // False only for a selection, which is why the row counts are not checked for it.
    bool zmieniaWiersze;
    std::function<void(TFrWagonyGrid &, TDMWagonyDane &)> wykonaj;
};

// Order matters: the two later dates move the calculation away from 3 October 2005, and DataPowrot
// returns it there. ZaznaczWszystkie leaves every row selected for the checks after both runs.
const OperacjaNaWszystkich OperacjeNaWszystkich[] = {
    {"ObliczajWszystkie", true, [](TFrWagonyGrid &, TDMWagonyDane &ADane) { ADane.DaneObliczajWszystkie(true); }},
    {"Data2005", true,
     [](TFrWagonyGrid &, TDMWagonyDane &ADane) { ADane.SetDataBiezaca(TDate(TDateTime::Encode(2005, 10, 4))); }},
    {"Data2020", true,
     [](TFrWagonyGrid &, TDMWagonyDane &ADane) { ADane.SetDataBiezaca(TDate(TDateTime::Encode(2020, 6, 1))); }},
    {"ZaznaczWszystkie", false, [](TFrWagonyGrid &AGrid, TDMWagonyDane &) { AGrid.ZaznaczWszystkie(); }},
    {"AutoObliczaj", true, [](TFrWagonyGrid &AGrid, TDMWagonyDane &) { AGrid.AutoObliczaj(); }},
    {"DataPowrot", true,
     [](TFrWagonyGrid &, TDMWagonyDane &ADane) { ADane.SetDataBiezaca(TDate(TDateTime::Encode(2005, 10, 3))); }},
};

// What each operation over every position gave the grid, over the given
// number of positions.
QList<std::tuple<int, int, int>> PracaNaWszystkich(TFrWagonyGrid &AGrid, TDMWagonyDane &ADane, int APozycje)
{
    {
        // The positions added and the grid shown are painted before the count.
        Odswiezenia pokazanie(*AGrid.DBG());
        // Adds only the difference, so the call with 60 adds 40 to the 20 positions of the first
        // call.
        ADane.DaneDodaj(APozycje - ADane.DaneIlosc());
        AGrid.show();
        // The counter lives only in this block, so the paints caused by adding positions and
        // showing the grid are excluded from every operation's count.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pokazanie.malowania > 0; }));
    }
    QList<std::tuple<int, int, int>> wynik;
    for (const OperacjaNaWszystkich &operacja : OperacjeNaWszystkich) {
        // A fresh counter for each operation, attached after the previous operation's paints have
        // been taken.
        Odswiezenia odswiezenia(*AGrid.DBG());
        operacja.wykonaj(AGrid, ADane);
        EXPECT_TRUE(QTest::qWaitFor([&] { return odswiezenia.malowania > 0; })) << operacja.nazwa;
        // A second paint the operation asked for would be due by now.
        QCoreApplication::processEvents();
        // Each entry holds changes, rows told and paints, in OperacjeNaWszystkich order.
        wynik.append({odswiezenia.zmiany, odswiezenia.wiersze, odswiezenia.malowania});
    }
    return wynik;
}

// Calculating all, date changes, selecting all and Obliczaj over many
// positions: the grid's model tells as many changes over 60 positions as
// over 20, not one per position, and of every row the operation changed,
// the rows told growing no faster than the positions; the grid is painted
// once, with the rows as they are now.
TEST_F(WagonyGridTest, OperationsOverEveryPositionRepaintTheGridOnce)
{
    // One kind-0 position of 10 t, which PracaNaWszystkich then grows to 20 and to 60 positions.
    Pozycje({10});
    const QList<std::tuple<int, int, int>> przy20 = PracaNaWszystkich(*m_grid, *m_dane, 20);
    const QList<std::tuple<int, int, int>> przy60 = PracaNaWszystkich(*m_grid, *m_dane, 60);
    for (int i = 0; i < przy60.size(); ++i) {
        const OperacjaNaWszystkich &operacja = OperacjeNaWszystkich[i];
        const auto [zmiany20, wiersze20, malowania20] = przy20[i];
        const auto [zmiany60, wiersze60, malowania60] = przy60[i];
        // The number of change signals must not depend on the position count, ruling out one
        // signal per position.
        EXPECT_EQ(zmiany60, zmiany20) << operacja.nazwa;
        EXPECT_EQ(malowania20, 1) << operacja.nazwa;
        EXPECT_EQ(malowania60, 1) << operacja.nazwa;
        if (operacja.zmieniaWiersze) {
            EXPECT_GE(wiersze20, 20) << operacja.nazwa;
            EXPECT_GE(wiersze60, 60) << operacja.nazwa;
            // Positions triple from 20 to 60, so the rows told may grow at most threefold.
            EXPECT_LE(wiersze60, 3 * wiersze20) << operacja.nazwa;
        }
    }
    EXPECT_EQ(m_dane->DaneIlosc(), 60);
    // The selection made by ZaznaczWszystkie outlives the later operations and the growth to 60
    // positions.
    EXPECT_EQ(m_grid->DBG()->SelectedRows().Count(), 60);
    // The grid holds every position and shows each with its present values.
    const QAbstractItemModel *model = m_grid->DBG()->model();
    ASSERT_EQ(model->rowCount(), 60);
    MemTable &pozycje = *m_dane->mtWagony();
    for (const char *pole : {"RodzajPrzewozu", "SumaOsi"}) {
        const int kolumna = Kolumna(pole);
        ASSERT_GE(kolumna, 0) << pole;
        for (const int wiersz : {0, 29, 59}) {
            // Makes record wiersz + 1 current, as model rows count from 0 and records from 1, then
            // compares what the model shows with the field's own display text.
            DataSet::RecordScope zakres(pozycje, wiersz + 1);
            EXPECT_EQ(model->index(wiersz, kolumna).data().toString(), pozycje.FieldByName(QLatin1String(pole))->DisplayText())
                << pole << " " << wiersz;
        }
    }
    TestScreenShot(*m_grid, "pozycje-60-wszystkie-obliczone.png");
}

TEST_F(WagonyGridTest, SelectionChangesAreToldToTheFramesListeners)
{
    Pozycje({10, 20});
    QStringList komunikaty;
    IntfPtr<TPmObserverNotifierImplementor> sluchacz{new TPmObserverNotifierImplementor(
        [&](TObject *, QObject *, const QString &AKomunikat, const IntfPtr<IInterface> &) { komunikaty.append(AKomunikat); })};
    // The listener's lambda holds komunikaty by reference, so it is unregistered before that list
    // goes out of scope.
    DefaultObserverManager()->ObserverLinkRegister(m_grid.get(), sluchacz.get());
    Zaznacz({1, 2});
    DefaultObserverManager()->ObserverListenerUnRegister(sluchacz.get());
    EXPECT_TRUE(komunikaty.contains("TFrWagonyGridSelectionChanged"));
    // The data module's chosen positions follow the grid's selection.
    EXPECT_EQ(m_dane->PozycjeWybrane()->Count(), 2);
}

TEST_F(WagonyGridTest, TheColumnLayoutIsKeptInTheUsersSettingsFile)
{
    // The settings file is written inside a temporary folder, which is removed with the folder.
    QTemporaryDir folder;
    const QString plik = folder.path() + QStringLiteral("/ustawienia.ini");
    m_grid->DBG()->Columns()->Items(2)->SetWidth(123);
    m_grid->DBG()->Columns()->Items(3)->SetVisible(false);
    m_grid->GridParamsSave(plik);
    // A second frame on the same data reads the file back. Column 4 stays visible, showing that
    // only column 3's change was carried over.
    TFrWagonyGrid drugi;
    drugi.SetDMWagony(m_dane.get());
    drugi.GridParamsLoad(plik);
    EXPECT_EQ(drugi.DBG()->Columns()->Items(2)->Width(), 123);
    EXPECT_FALSE(drugi.DBG()->Columns()->Items(3)->Visible());
    EXPECT_TRUE(drugi.DBG()->Columns()->Items(4)->Visible());
}

TEST_F(WagonyGridTest, KeypadPlusAddsAPosition)
{
    Pozycje({10});
    // The key release, not the press, is sent, and it adds one position to the single existing
    // one.
    QTest::keyRelease(m_grid->DBG(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(m_dane->DaneIlosc(), 2);
}

TEST_F(WagonyGridTest, TheAddedCountIsBounded)
{
    Pozycje({10});
    // The count question is answered with a million and accepted. The added count is capped at
    // IloscMaksymalna, and the dialog raises a negative count to 1.
    m_grid->PytanieIlosc = [](int &AIlosc) {
        AIlosc = 1000000;
        return true;
    };
    m_grid->DaneDodajIlosc();
    EXPECT_EQ(m_dane->DaneIlosc(), 1 + TFWagonyDodaj::IloscMaksymalna);
    TFWagonyDodaj dialog;
    dialog.SetIlosc(-5);
    EXPECT_EQ(dialog.Ilosc(), 1);
}

// Saving with the choice of the position: a position added becomes the
// current one, as a changed one does.
TEST_F(WagonyGridTest, SavingWithTheChoiceMakesTheSavedPositionCurrent)
{
    Pozycje({10, 20});
    m_dane->SetDanePozycjaAktywna(1);
    struct Przypadek
    {
        bool zaznacz;
        bool dodanie;
        int biezaca;
    };
    // Each case gives whether the saved position is selected, whether it is newly added, and which
    // position should be current afterwards. An added and selected position becomes position 3. An
    // added but unselected one leaves position 1 current. Position 2, read and saved selected,
    // becomes current. The two additions bring the count to 4.
    for (const Przypadek &p : {Przypadek{true, true, 3}, Przypadek{false, true, 1}, Przypadek{true, false, 2}}) {
        m_dane->SetDanePozycjaAktywna(1);
        TDaneWagonu grupa;
        // Stays an empty bookmark when a new position is saved.
        TBookmark pozycja;
        if (p.dodanie)
            m_grid->AutoOdczytajNowy(grupa);
        else
            pozycja = m_grid->AutoOdczytaj(2, grupa);
        m_grid->AutoZapisz(grupa, pozycja, p.zaznacz);
        EXPECT_EQ(m_dane->DanePozycjaAktywna(), p.biezaca) << p.zaznacz << p.dodanie;
    }
    EXPECT_EQ(m_dane->DaneIlosc(), 4);
}

// F1 in the positions grid shows the positions' help.
TEST_F(WagonyGridTest, TheGridsHelpIsItsOwn)
{
    EXPECT_EQ(ControlHelpContext(m_grid->DBG()), 110);
}

// The grid is never given the calculation data, so both operations fail with the message about the
// uninitialised DMWagony property instead of running.
TEST(WagonyGridBezDanych, OperationsRequireTheCalculationData)
{
    TFrWagonyGrid grid;
    EXPECT_EQ(Komunikat([&] { grid.DaneDodaj(); }), "Nie zainicjalizowano własności DMWagony.");
    EXPECT_EQ(Komunikat([&] { grid.DaneCzysc(); }), "Nie zainicjalizowano własności DMWagony.");
}

} // namespace
