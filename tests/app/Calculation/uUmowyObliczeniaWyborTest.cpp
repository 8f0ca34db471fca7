/*
 * Tests the contract chooser over a real Cargo position. DaneUmow stands in for the contract
 * evaluation: it keeps in-memory tables of candidate positions and of one contract, records each
 * candidate with its charge, then tells the chooser it was found. Ocen starts an evaluation, feeds
 * the candidates and asks for the choice. The dialog hook records the title, the rows and the
 * starting row, moves to the row in m_odpowiedz, and clicks "Wybierz" once exec runs. Wiersz
 * writes an earlier choice into the position's fields before an evaluation.
 */
#include "WagonyDaneFixture.h"
#include "TestScreenShots.h"

#include "Calculation/udmUmowyObliczeniaWybor.h"
#include "Calculation/uUmowyObliczeniaWybor.h"
#include "Calculation/ufUmowyObliczeniaWybor.h"

#include "Data/PmADMemTable.h"
#include "Data/PmDaneKryteriow.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QApplication>
#include <QTimer>

namespace {

// What the contract evaluation shows the chooser: the calculation's
// positions and the contracts, each on the row of the moment.
class DaneUmow : public TInterfacedObject, public IFRQ_UmowyObliczeniaDane
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaDane)

public:
    DaneUmow(DataSet *AWagony) : m_wagony(AWagony)
    {
        for (const char *pole : {"up_id", "up_obowiazuje_od", "up_obowiazuje_do", "up_stawka"})
            m_pozycje.CreateField(QLatin1String(pole), QByteArray(pole).startsWith("up_ob") ? ftDate
                                                                 : QByteArray(pole) == "up_id" ? ftInteger
                                                                                               : ftCurrency);
        for (const char *pole : {"up_symbol", "up_stawka_jdn_symbol", "up_stawka_wlt_symbol", "up_znizka_taryfowa"})
            m_pozycje.CreateField(QLatin1String(pole), ftString, 100);
        // The positions table starts empty; each Kandydat call appends one row.
        m_pozycje.CreateDataSet();
        m_umowy.CreateField(QStringLiteral("u_nazwa"), ftString, 100);
        m_umowy.CreateField(QStringLiteral("u_obowiazuje_od"), ftDate);
        m_umowy.CreateField(QStringLiteral("u_obowiazuje_do"), ftDate);
        m_umowy.CreateDataSet();
        // A single contract, "Umowa A", in force for the whole of 2005, whose name the chooser
        // shows before each position's symbol.
        m_umowy.Append();
        m_umowy.FieldByName(QStringLiteral("u_nazwa"))->SetAsString(QStringLiteral("Umowa A"));
        m_umowy.FieldByName(QStringLiteral("u_obowiazuje_od"))->SetValue(TDateTime(Dzien(2005, 1, 1)));
        m_umowy.FieldByName(QStringLiteral("u_obowiazuje_do"))->SetValue(TDateTime(Dzien(2005, 12, 31)));
        m_umowy.Post();
    }
    // A candidate position with its charge, as the evaluation records it.
    void Kandydat(IFRQ_UmowyObliczeniaWybor &AWybor, int AId, double AOplata)
    {
        m_pozycje.Append();
        m_pozycje.FieldByName(QStringLiteral("up_id"))->SetAsInteger(AId);
        m_pozycje.FieldByName(QStringLiteral("up_symbol"))->SetAsString(QStringLiteral("P%1").arg(AId));
        // The rate is a tenth of the charge, for example 500 gives 50 PLN, and the symbol is
        // "P<id>", such as P7.
        m_pozycje.FieldByName(QStringLiteral("up_stawka"))->SetValue(Currency::FromDouble(AOplata / 10));
        m_pozycje.FieldByName(QStringLiteral("up_stawka_wlt_symbol"))->SetAsString(QStringLiteral("PLN"));
        // The position is in force from 1 March 2005 to 30 June 2006, covering the calculation's
        // date of 3 October 2005.
        m_pozycje.FieldByName(QStringLiteral("up_obowiazuje_od"))->SetValue(TDateTime(Dzien(2005, 3, 1)));
        m_pozycje.FieldByName(QStringLiteral("up_obowiazuje_do"))->SetValue(TDateTime(Dzien(2006, 6, 30)));
        m_pozycje.Post();
        // The charge is stored before the chooser is told of the candidate, so Oplata() returns
        // this candidate's charge while the new row is the current one.
        m_oplata = Currency::FromDouble(AOplata);
        AWybor.PozycjaZnaleziona();
    }

    DataSet *DaneObliczen() override { return m_wagony; }
    Currency Oplata() override { return m_oplata; }
    DataSet *Pozycje() override { return &m_pozycje; }
    DataSet *Umowy() override { return &m_umowy; }
    void SetDaneObliczen(DataSet *AValue) override { m_wagony = AValue; }
    void SetOplata(Currency AValue) override { m_oplata = AValue; }

private:
    // The calculation's positions table, not owned here.
    DataSet *m_wagony;
    MemTable m_pozycje;
    MemTable m_umowy;
    Currency m_oplata;
};

// The chooser over a real calculation position and the dialog it shows,
// answered by the test as a user would: the row it picks, then "Wybierz".
class WyborUmowyTest : public WagonyDaneTest
{
protected:
    void SetUp() override
    {
        WagonyDaneTest::SetUp();
        Otworz(rtCargo, Dzien(2005, 10, 3));
        Zatwierdz({{"DrogaUstalona", 1}, {"DrogaKm", 120}, {"RodzajPrzewozu", 0}, {"Masa", 40.0}});
        // The evaluation's positions are the fixture's own positions table.
        m_dane_umow = IntfPtr<DaneUmow>(new DaneUmow(m_dane->mtWagony()));
        // Here the test answers as the user.
        TUmowyObliczeniaWybor::SetPytanieDozwolone(nullptr);
        TUmowyObliczeniaWybor::SetPokazDialog([this](TfUmowyObliczeniaWybor &ADialog) {
            ++m_dialogi;
            m_tytul = ADialog.windowTitle();
            // Records whether the grid fits its column widths to its own width.
            m_kolumnyDopasowane = ADialog.dbgUmowy()->AutoFitColWidths();
            DataSet *wiersze = ADialog.dbgUmowy()->GetDataSource()->GetDataSet();
            m_naStarcie = wiersze->FieldByName(QStringLiteral("Umowa"))->AsString();
            // The rows are walked by 1-based record number, then the starting row is restored, so
            // only Locate can move the dialog away from where the chooser opened it.
            const int start = wiersze->RecNo();
            m_wierszeDialogu.clear();
            for (int i = 1; i <= wiersze->RecordCount(); ++i) {
                wiersze->SetRecNo(i);
                m_wierszeDialogu.append(wiersze->FieldByName(QStringLiteral("Umowa"))->AsString());
            }
            wiersze->SetRecNo(start);
            // An empty answer leaves the dialog on the row it opened at.
            if (!m_odpowiedz.isEmpty())
                wiersze->Locate(QStringLiteral("Umowa"), m_odpowiedz);
            // A zero-delay timer fires only once exec has started its event loop, so the
            // screenshot shows the open dialog and the click on "Wybierz" ends exec.
            QTimer::singleShot(0, &ADialog, [&ADialog] {
                TestScreenShot(ADialog, "wybor-umowy.png");
                ADialog.bWybierz()->click();
            });
            ADialog.exec();
        });
    }
    void TearDown() override
    {
        // No dialog hook and no questions allowed, so later tests never open a real dialog.
        TUmowyObliczeniaWybor::SetPokazDialog(nullptr);
        TUmowyObliczeniaWybor::SetPytanieDozwolone([] { return false; });
        m_wybor.reset();
        // DaneUmow points into the fixture's positions table, so it and the chooser are released
        // before the base teardown.
        m_dane_umow.reset();
        WagonyDaneTest::TearDown();
    }
    void Wiersz(int AUmowaId, bool AWybrana, int AIlosc)
    {
        MemTable *wagony = m_dane->mtWagony();
        wagony->Edit();
        // Id 0 stores a null contract; -1 stands for an earlier choice of the tariff. The tests
        // set AIlosc to the number of candidates present when that choice was made.
        wagony->FieldByName(QStringLiteral("UmowaId"))->SetValue(AUmowaId == 0 ? Variant::Null() : Variant(AUmowaId));
        wagony->FieldByName(QStringLiteral("UmowaWybrana"))->SetAsBoolean(AWybrana);
        wagony->FieldByName(QStringLiteral("UmowaIlosc"))->SetAsInteger(AIlosc);
        wagony->Post();
    }
    // One evaluation: the candidates (id, charge), then the choice.
    bool Ocen(std::initializer_list<std::pair<int, double>> AKandydaci)
    {
        // Each evaluation starts by handing the chooser the same DaneUmow.
        m_wybor->Inicjalizuj(IntfPtr<IFRQ_UmowyObliczeniaDane>(m_dane_umow.get()));
        for (const auto &[id, oplata] : AKandydaci)
            m_dane_umow->Kandydat(*m_wybor, id, oplata);
        return m_wybor->Wybierz();
    }
    int Wybrany()
    {
        const IntfPtr<IFRQ_UmowyObliczeniaWybrana> wybrana = m_wybor->Wybrana();
        // -1 when nothing is chosen, for example after the tariff row is picked.
        return wybrana ? wybrana->IdPozycji() : -1;
    }

    IntfPtr<TUmowyObliczeniaWybor> m_wybor{new TUmowyObliczeniaWybor};
    IntfPtr<DaneUmow> m_dane_umow;
    int m_dialogi = 0;
    bool m_kolumnyDopasowane = false;
    QString m_odpowiedz;
    QString m_tytul;
    QString m_naStarcie;
    QStringList m_wierszeDialogu;
};

TEST_F(WyborUmowyTest, NothingToChooseWithoutCandidates)
{
    // With no candidates the choice fails without opening the dialog.
    EXPECT_FALSE(Ocen({}));
    EXPECT_EQ(m_dialogi, 0);
}

TEST_F(WyborUmowyTest, OneCandidateIsTakenWithoutADialog)
{
    // A single candidate is chosen on its own, with no question asked.
    EXPECT_TRUE(Ocen({{7, 500}}));
    EXPECT_EQ(m_dialogi, 0);
    EXPECT_EQ(Wybrany(), 7);
    EXPECT_EQ(m_wybor->WynikiIlosc(), 1);
    const IntfPtr<IFRQ_UmowyObliczeniaWybrana> wybrana = m_wybor->Wybrana();
    // The basis of the charge names the contract and its position apart.
    EXPECT_EQ(wybrana->Umowa(), "Umowa A");
    EXPECT_EQ(wybrana->Pozycja(), "P7");
    EXPECT_EQ(wybrana->ObowiazujeOd().Value, Dzien(2005, 3, 1).Value);
}

TEST_F(WyborUmowyTest, SeveralCandidatesAskTheUserFromTheLowestCharge)
{
    m_odpowiedz = QStringLiteral("Umowa A: P3");
    // The charges 900, 300 and 600 are listed from the lowest, as P2, P3, P1, alongside the tariff
    // row. The answer P3 chooses id 3.
    EXPECT_TRUE(Ocen({{1, 900}, {2, 300}, {3, 600}}));
    EXPECT_EQ(m_dialogi, 1);
    EXPECT_EQ(m_tytul, "Wybór umowy do obliczeń - pozycja: 1");
    // The columns share the grid's width.
    EXPECT_TRUE(m_kolumnyDopasowane);
    // The tariff row (with the row's own charge) is listed too, all by charge.
    const QString taryfa = QStringLiteral("Obliczenia wg taryfy przewoźnika");
    ASSERT_EQ(m_wierszeDialogu.size(), 4);
    EXPECT_TRUE(m_wierszeDialogu.contains(taryfa));
    QStringList umowy = m_wierszeDialogu;
    umowy.removeAll(taryfa);
    EXPECT_EQ(umowy, (QStringList{"Umowa A: P2", "Umowa A: P3", "Umowa A: P1"}));
    EXPECT_EQ(Wybrany(), 3);
    EXPECT_EQ(m_wybor->WynikiIlosc(), 3);
    // Choosing the tariff row leaves no chosen position.
    m_odpowiedz = taryfa;
    EXPECT_TRUE(Ocen({{1, 900}, {2, 300}, {3, 600}}));
    EXPECT_EQ(Wybrany(), -1);
}

TEST_F(WyborUmowyTest, AnEarlierChoiceIsKeptUntilANewCandidateAppears)
{
    Wiersz(2, true, 2);
    // The earlier choice of 2, made among two candidates, is kept for the same two. A third,
    // cheaper candidate opens the dialog again.
    EXPECT_TRUE(Ocen({{1, 900}, {2, 300}}));
    EXPECT_EQ(m_dialogi, 0);
    EXPECT_EQ(Wybrany(), 2);
    EXPECT_TRUE(Ocen({{1, 900}, {2, 300}, {3, 100}}));
    EXPECT_EQ(m_dialogi, 1);
}

TEST_F(WyborUmowyTest, TheTariffChosenEarlierOpensTheDialogOnTheTariffRow)
{
    // The tariff chosen earlier; the dialog opens on the tariff row, and with no answer set that
    // row is confirmed.
    Wiersz(-1, true, 1);
    EXPECT_TRUE(Ocen({{1, 900}, {2, 300}}));
    EXPECT_EQ(m_dialogi, 1);
    EXPECT_EQ(m_naStarcie, "Obliczenia wg taryfy przewoźnika");
    EXPECT_EQ(Wybrany(), -1);
}

TEST_F(WyborUmowyTest, NobodyToAskTakesTheCheapestPositionWithoutADialog)
{
    TUmowyObliczeniaWybor::SetPytanieDozwolone([] { return false; });
    // Without the dialog the cheapest charge, 300 for id 2, is taken and the skip is reported.
    EXPECT_TRUE(Ocen({{1, 900}, {2, 300}, {3, 600}}));
    EXPECT_EQ(m_dialogi, 0);
    EXPECT_TRUE(m_wybor->DialogPominiety());
    EXPECT_EQ(Wybrany(), 2);
    // An earlier choice stays.
    Wiersz(3, true, 2);
    EXPECT_TRUE(Ocen({{1, 900}, {2, 300}, {3, 600}}));
    EXPECT_EQ(m_dialogi, 0);
    EXPECT_EQ(Wybrany(), 3);
}

// The data module's criteria give the dialog's grid its columns: captions,
// widths, alignment and format, the dates and the tariff flag hidden; a new
// row is a contract position unless marked.
TEST_F(WyborUmowyTest, TheCriteriaOfTheDataModuleGiveTheGridItsColumns)
{
    TdmUmowyObliczeniaWybor *dm = m_wybor->dmWybor();
    EXPECT_EQ(dm->admWyniki()->GetFieldScheme(), dm->dkUmowy());
    EXPECT_EQ(m_wybor->admWyniki(), dm->admWyniki());
    TfUmowyObliczeniaWybor dialog;
    dialog.SetDataSet(dm->admWyniki());
    TPmDBGridEh *grid = dialog.dbgUmowy();
    EXPECT_EQ(grid->ColumnsDef(), dm->dkUmowy());
    struct Kolumna
    {
        const char *pole;
        const char *tytul;
        int szerokosc;
        bool widoczna;
        const char *format;
    };
    // Columns without a format are left-aligned; those with ",0.00" are right-aligned, as the
    // alignment check below derives from the format.
    const Kolumna kolumny[] = {
        {"Umowa", "Umowa, pozycja", 80, true, ""},      {"ZnizkaTaryfowa", "Zniżka taryfowa", 100, true, ""},
        {"Stawka", "Stawka", 60, true, ",0.00"},        {"Jednostka", "Jednostka", 60, true, ""},
        {"Oplata", "Opłata", 60, true, ",0.00"},        {"Waluta", "Waluta", 50, true, ""},
    };
    int widoczne = 0;
    for (int i = 0; i < grid->Columns()->Count(); ++i)
        widoczne += grid->Columns()->Items(i)->Visible() ? 1 : 0;
    // Six visible columns: the validity dates and WgTaryfy do not show.
    EXPECT_EQ(widoczne, int(std::size(kolumny)));
    for (const Kolumna &k : kolumny) {
        TColumnEh *kolumna = grid->ColumnByFieldName(QLatin1String(k.pole));
        ASSERT_NE(kolumna, nullptr) << k.pole;
        EXPECT_EQ(kolumna->Title().Caption(), QString::fromUtf8(k.tytul)) << k.pole;
        EXPECT_EQ(kolumna->Width(), k.szerokosc) << k.pole;
        EXPECT_EQ(kolumna->DisplayFormat(), QLatin1String(k.format)) << k.pole;
        EXPECT_EQ(kolumna->Alignment(), *k.format ? taRightJustify : taLeftJustify) << k.pole;
    }
    EXPECT_EQ(dm->dkUmowy()->FindByFieldName(QStringLiteral("ObowiazujeOd"))->TitleCaption(), "Obowiązuje|od");
    // The tariff flag cannot be selected in the grid.
    EXPECT_FALSE(dm->dkUmowy()->FindByFieldName(QStringLiteral("WgTaryfy"))->CanSelect());
    // A contract position collected comes in as such.
    Ocen({{7, 500}});
    // A collected candidate has WgTaryfy 0, marking it as a contract position and not the tariff
    // row.
    EXPECT_EQ(dm->admWyniki()->FieldByName(QStringLiteral("WgTaryfy"))->AsInteger(), 0);
    EXPECT_EQ(dm->admWyniki()->RecordCount(), 1);
}

TEST(WyborUmowyOkno, CannotBeClosedWithoutAChoice)
{
    TfUmowyObliczeniaWybor dialog;
    dialog.show();
    // Rejecting the dialog does not close it, and it has no close button, so only a choice ends
    // it.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

} // namespace

#include "uUmowyObliczeniaWyborTest.moc"
