/*
 * Tests the tariff-edition choice dialog against a manager built from a three-edition table: the
 * base fixed-rate Cargo edition, a Cargo one valid until 2099 and an LHS one of 2020. The fixture
 * opens the dialog as the calculation window does. Its helpers read the listed and current symbols
 * from the dialog's memory table and press keys in the grid. The checks cover ordering, narrowing
 * to one kind, the starting row, bold and shaded rows, and the stored grid layout. A parameterised
 * suite closes the window five ways and feeds the choice back to the manager.
 */
#include "Contracts/uFTaryfaWybor.h"

#include "TaryfaStalychOplat.h"

#include "Db/Field.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "DbWidgets/DataSetTableModel.h"
#include "Rtl/Lists.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Storage/PmAppStorage.h"
#include "Ui/Storage/PmFormStorage.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "TestScreenShots.h"

#include <gtest/gtest.h>

namespace {

// Editions of fixed rates under other symbols and periods: a Cargo edition
// still valid today and an LHS one.
class TCargoDoDzis : public TTaryfaStalychOplat
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "STALE_2021_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2021-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2099-12-31")

public:
    Q_INVOKABLE explicit TCargoDoDzis(QObject *owner = nullptr) : TTaryfaStalychOplat(owner) {}
};

class TLHS2020 : public TTaryfaStalychOplat
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "LHS_2020_06")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2020-06-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2020-12-31")

public:
    Q_INVOKABLE explicit TLHS2020(QObject *owner = nullptr) : TTaryfaStalychOplat(owner) {}
};

// The table order is not the listed order: the dialog shows newest first, STALE_2021_01,
// LHS_2020_06, STALE_2020_01.
const TTabelaTaryf TabelaTestowa = {
    {rtCargo, &TTaryfaStalychOplat::staticMetaObject},
    {rtCargo, &TCargoDoDzis::staticMetaObject},
    {rtLHS, &TLHS2020::staticMetaObject},
};

TDate Dzien(int rok, int miesiac, int dzien)
{
    return TDate::FromDate(QDate(rok, miesiac, dzien));
}

// The dialog as the calculation window opens it: created, filled from the
// manager, set on the edition in use and shown.
class TariffChoice : public ::testing::Test
{
public:
    void Otworz()
    {
        // Each call creates a fresh dialog, so tests that change the manager's choice and call
        // Otworz again replace the earlier window.
        okno = std::make_unique<TfTaryfaWybor>();
        okno->TaryfyOdczytaj(manager.get());
        okno->TaryfaWybranaUstaw(manager.get());
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    }

    void RodzajWybierz(TTaryfyRodzaje rodzaj) const
    {
        // The kind is picked by its value in the combo's item data, not by its position.
        okno->lcbRodzaje()->setCurrentIndex(okno->lcbRodzaje()->findData(int(rodzaj)));
    }

    // The symbols listed, in order; the dataset's cursor does not move.
    QStringList Symbole() const
    {
        QStringList symbole;
        MemTable *taryfy = okno->dmTaryfaWybor()->mtTaryfy();
        const int recNo = taryfy->RecNo();
        for (taryfy->First(); !taryfy->Eof(); taryfy->Next())
            symbole << taryfy->FieldByName(QStringLiteral("Symbol"))->AsString();
        // A record number of zero or less is not restored, so an empty table stays where the loop
        // left it.
        if (recNo > 0)
            taryfy->SetRecNo(recNo);
        return symbole;
    }

    QString Wybrana() const
    {
        return okno->dmTaryfaWybor()->mtTaryfy()->FieldByName(QStringLiteral("Symbol"))->AsString();
    }

    void Klawisz(Qt::Key klawisz) const { QTest::keyClick(okno->dbgTaryfy(), klawisz); }

    // The manager is built for each test from the three-edition table; a test may replace it
    // before calling Otworz.
    std::unique_ptr<TManagerTaryf> manager = std::make_unique<TManagerTaryf>(TabelaTestowa);
    std::unique_ptr<TfTaryfaWybor> okno;
};

TEST_F(TariffChoice, ListsEveryKindNewestFirstAndNarrowsToOneKind)
{
    Otworz();
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Wybór taryfy"));
    EXPECT_EQ(okno->lcbRodzaje()->currentText(), QStringLiteral("Wszystkie"));
    EXPECT_EQ(Symbole(), QStringList({"STALE_2021_01", "LHS_2020_06", "STALE_2020_01"}));
    TestScreenShot(*okno, "wybor-taryfy.png");

    RodzajWybierz(rtLHS);
    EXPECT_EQ(okno->lcbRodzaje()->currentText(), QStringLiteral("PKP LHS"));
    EXPECT_EQ(Symbole(), QStringList({"LHS_2020_06"}));
    // Narrowing is done by the memory table's filter, not by reloading rows. Choosing all kinds
    // switches the filter off again.
    EXPECT_EQ(okno->dmTaryfaWybor()->mtTaryfy()->Filter(), QStringLiteral("Rodzaj = 2"));
    EXPECT_TRUE(okno->dmTaryfaWybor()->mtTaryfy()->Filtered());

    RodzajWybierz(rtCargo);
    EXPECT_EQ(Symbole(), QStringList({"STALE_2021_01", "STALE_2020_01"}));
    RodzajWybierz(rtWszystkie);
    EXPECT_FALSE(okno->dmTaryfaWybor()->mtTaryfy()->Filtered());
    EXPECT_EQ(Symbole().size(), 3);
}

TEST_F(TariffChoice, AKindWithoutEditionsDisablesOK)
{
    manager.reset();
    // With only one Cargo edition, choosing LHS leaves the list empty.
    manager = std::make_unique<TManagerTaryf>(TTabelaTaryf{{rtCargo, &TTaryfaStalychOplat::staticMetaObject}});
    Otworz();
    EXPECT_TRUE(okno->btnOK()->isEnabled());
    RodzajWybierz(rtLHS);
    EXPECT_FALSE(okno->btnOK()->isEnabled());
    // With OK disabled, Return must not accept, so the dialog stays open.
    Klawisz(Qt::Key_Return);
    EXPECT_TRUE(okno->isVisible());
    RodzajWybierz(rtWszystkie);
    EXPECT_TRUE(okno->btnOK()->isEnabled());
}

TEST_F(TariffChoice, StartsOnTheEditionInUse)
{
    Otworz();
    EXPECT_EQ(Wybrana(), QStringLiteral("STALE_2021_01")) << "no edition in use: the newest";

    // 15 July 2020 lies within LHS_2020_06's range of 2020-06-01 to 2020-12-31, so that edition
    // becomes the one in use.
    manager->TaryfaWybierz(Dzien(2020, 7, 15), rtLHS);
    Otworz();
    EXPECT_EQ(Wybrana(), QStringLiteral("LHS_2020_06"));

    // 1 March 2020 is before STALE_2021_01 starts, so the base Cargo edition is in use. As the
    // oldest, it sits on the last grid row.
    manager->TaryfaWybierz(Dzien(2020, 3, 1), rtCargo);
    Otworz();
    EXPECT_EQ(Wybrana(), QStringLiteral("STALE_2020_01"));
    EXPECT_EQ(okno->dbgTaryfy()->CurrentRow(), okno->dbgTaryfy()->Model()->rowCount() - 1);
}

TEST_F(TariffChoice, DrawsTheEditionsValidTodayInBold)
{
    Otworz();
    TPmDBGridEh *grid = okno->dbgTaryfy();
    QStringList pogrubione;
    for (int wiersz = 0; wiersz < grid->Model()->rowCount(); ++wiersz) {
        TColCellParamsEh params;
        params.Font = grid->font();
        // The grid adjusts the font passed in for the last column of each row; only STALE_2021_01
        // must come back bold.
        grid->DataCellParams(grid->Model()->index(wiersz, grid->Model()->columnCount() - 1), params);
        if (params.Font.bold())
            pogrubione << Symbole().at(wiersz);
    }
    EXPECT_EQ(pogrubione, QStringList({"STALE_2021_01"}));
}

// With the program's settings the grid's stored layout comes, its sort
// markers too: the editions stay newest first, and the layout goes back
// under the grid's own section.
TEST_F(TariffChoice, TheEditionsStayNewestFirstWhenTheStoredLayoutComes)
{
    Otworz();
    TPmAppIniFileStorage ustawienia;
    okno->FormStorage()->SetAppStorage(&ustawienia);
    // Loading the stored layout, sort markers included, must not reorder the rows.
    okno->dbgTaryfy()->LoadColumns();
    EXPECT_EQ(Symbole(), QStringList({"STALE_2021_01", "LHS_2020_06", "STALE_2020_01"}));

    // Clicking column 0's title really sorts by symbol. Clearing the markers and announcing the
    // change brings back newest first.
    okno->dbgTaryfy()->TitleClicked(0, Qt::NoModifier);
    EXPECT_EQ(Symbole(), QStringList({"LHS_2020_06", "STALE_2020_01", "STALE_2021_01"})) << "sorted by the symbol";
    okno->dbgTaryfy()->SortMarkersClear();
    okno->dbgTaryfy()->SortMarkedColumnsChanged();
    EXPECT_EQ(Symbole(), QStringList({"STALE_2021_01", "LHS_2020_06", "STALE_2020_01"}));

    // Destroying the dialog writes the grid layout into the storage, where it is read back under
    // the grid's key.
    okno.reset();
    TStringList uklad;
    ustawienia.ReadStringList(QStringLiteral("fTaryfaWybor\\dbgTaryfy"), &uklad);
    EXPECT_EQ(uklad.Count(), 4) << "a line per column and one of the rows";
}

// Even rows a shade off the odd ones, which the grid's style leaves as
// they are; columns fitted into no less than 20 pixels.
TEST_F(TariffChoice, EvenRowsAreAShadeOffTheOddOnes)
{
    Otworz();
    TPmDBGridEh *grid = okno->dbgTaryfy();
    EXPECT_EQ(grid->MinAutoFitWidth(), 20);
    EXPECT_EQ(grid->EvenRowColor(), ColorShiftByIntensity(grid->OddRowColor(), 3));
    EXPECT_NE(grid->EvenRowColor(), grid->OddRowColor());
    const auto tlo = [grid](int wiersz) {
        TColCellParamsEh params;
        grid->DataCellParams(grid->Model()->index(wiersz, grid->Model()->columnCount() - 1), params);
        return params.Background;
    };
    // Row 0 is current, so rows 1 and 2 are used to compare the plain even and odd colours.
    ASSERT_EQ(grid->CurrentRow(), 0);
    EXPECT_EQ(tlo(1), grid->EvenRowColor());
    EXPECT_EQ(tlo(2), grid->OddRowColor());
}

// How the window is closed and the edition it leaves chosen.
struct Zamkniecie
{
    const char *nazwa;
    std::function<void(TariffChoice &)> zamknij;
    QDialog::DialogCode wynik;
    TTaryfyRodzaje rodzaj;
    // This field is read only when the dialog is accepted; the rejecting cases carry an empty
    // date.
    TDate data;
};

class TariffChoiceClosing : public TariffChoice, public ::testing::WithParamInterface<Zamkniecie>
{
};

TEST_P(TariffChoiceClosing, LeavesTheChosenEditionForTheManager)
{
    Otworz();
    // One row down from the starting STALE_2021_01 is LHS_2020_06, which every accepting case
    // expects.
    Klawisz(Qt::Key_Down);
    GetParam().zamknij(*this);
    EXPECT_FALSE(okno->isVisible());
    ASSERT_EQ(okno->result(), GetParam().wynik);
    if (okno->result() != QDialog::Accepted)
        return;
    EXPECT_EQ(okno->TaryfaWybranaRodzaj(), GetParam().rodzaj);
    EXPECT_EQ(okno->TaryfaWybranaData(), GetParam().data);
    // Feeding back the chosen kind and start date makes the manager select TLHS2020's class.
    manager->TaryfaWybierz(okno->TaryfaWybranaData(), okno->TaryfaWybranaRodzaj());
    EXPECT_EQ(manager->RodzajTaryfy(), GetParam().rodzaj);
    EXPECT_EQ(manager->KlasaBiezaca(), &TLHS2020::staticMetaObject);
}

// Of the five ways of closing, three accept and two reject, and each case is named by its nazwa
// field.
INSTANTIATE_TEST_SUITE_P(
    Keys, TariffChoiceClosing,
    ::testing::Values(
        Zamkniecie{"Enter", [](TariffChoice &t) { t.Klawisz(Qt::Key_Return); }, QDialog::Accepted, rtLHS,
                   Dzien(2020, 6, 1)},
        Zamkniecie{"OK", [](TariffChoice &t) { t.okno->btnOK()->click(); }, QDialog::Accepted, rtLHS,
                   Dzien(2020, 6, 1)},
        Zamkniecie{"DoubleClick",
                   [](TariffChoice &t) {
                       TPmDBGridEh *grid = t.okno->dbgTaryfy();
                       // The double-click goes to the centre of the current cell, in viewport
                       // coordinates, as a mouse would.
                       const QRect komorka = grid->visualRect(grid->currentIndex());
                       QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, komorka.center());
                   },
                   QDialog::Accepted, rtLHS, Dzien(2020, 6, 1)},
        Zamkniecie{"Esc", [](TariffChoice &t) { t.Klawisz(Qt::Key_Escape); }, QDialog::Rejected, rtLHS, TDate()},
        Zamkniecie{"Anuluj",
                   [](TariffChoice &t) { t.okno->findChild<QPushButton *>(QStringLiteral("btnAnuluj"))->click(); },
                   QDialog::Rejected, rtLHS, TDate()}),
    [](const ::testing::TestParamInfo<Zamkniecie> &info) { return std::string(info.param.nazwa); });

} // namespace

#include "uFTaryfaWyborTest.moc"
