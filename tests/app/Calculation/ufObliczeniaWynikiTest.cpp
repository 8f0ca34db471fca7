/*
 * Tests the calculation results window and its remarks list. Each fixture test opens a
 * calculation, confirms a route, binds the window to the data and then confirms positions. It
 * calls WynikiOdswiez and reads the position and sums grids row by row, looking rows up by their
 * descriptions. Further tests cover the currency columns and row colours, the splitters that
 * collapse the sums and remarks panes, and the remarks list. Remarks styles come from a settings
 * file under the engine program folder; that folder is set before the list is built and cleared
 * right after. Remark buttons run actions attached to their remarks.
 */
#include "NotRegularFiles.h"
#include "WagonyDaneFixture.h"
#include "TestScreenShots.h"
#include "TestValues.h"

#include "Calculation/ufListaUwag.h"
#include "Calculation/ufObliczeniaWyniki.h"

#include "engine/EngineFolders.h"

#include "Core/PmCurrUtils.h"
#include "Core/PmCoreTexts.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Rtl/PropertyEditors.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/FormatUtils.h"
#include "Ui/Lists/PmStringGrid.h"

#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QSplitterHandle>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Route values every WynikiTest confirms before its positions, so each position has a DrogaKm of
// 120.
const TWartosciPol Trasa120 = {{"DrogaUstalona", 1}, {"DrogaKm", 120}};
// The grids format their amounts with this pattern, so expected strings built with it match the
// cell text exactly.
const QString FormatKwoty = QStringLiteral("###,###,##0.00");

// The results pane over a Cargo calculation of 2005, where kind 0 is
// charged in PLN and kind 1 in EUR.
class WynikiTest : public WagonyDaneTest
{
protected:
    // The calculation is opened and the route confirmed before the window is bound to the data, so
    // each test starts on a routed calculation. The window is also sized before binding, which is
    // enough for both grids.
    void SetUp() override
    {
        WagonyDaneTest::SetUp();
        Otworz(rtCargo, Dzien(2005, 10, 3));
        Zatwierdz(Trasa120);
        m_okno.resize(500, 800);
        m_okno.SetDMWagony(m_dane.get());
    }
    // Confirms the current position's kind with a mass of 40; a non-zero mass is what brings the
    // per-tonne block (see NoMassGivesNoPerTonneBlock).
    void Pozycja(int ARodzaj)
    {
        Zatwierdz({{"RodzajPrzewozu", ARodzaj}, {"Masa", 40.0}});
    }
    // The descriptions of the rows, from the first data row.
    static QStringList Opisy(TPmStringGrid *AGrid)
    {
        // The loop starts at row 0, so the list also holds the header text "Opis" that the first
        // test expects first.
        QStringList opisy;
        for (int wiersz = 0; wiersz < AGrid->RowCount(); ++wiersz)
            opisy.append(AGrid->Cells(0, wiersz));
        return opisy;
    }
    static int Wiersz(TPmStringGrid *AGrid, const QString &AOpis, int AOd = 0)
    {
        // Gives -1 when no row has the description; AOd lets a caller look past an earlier
        // duplicate such as the first "Należność za przewóz:".
        return int(Opisy(AGrid).indexOf(AOpis, AOd));
    }
    // This name hides WagonyDaneTest::Kwota, so the tests call the base one with its class name to
    // get the raw amount.
    static QString Kwota(Currency AKwota) { return FormatCurr(FormatKwoty, AKwota); }

    // The window under test, kept as a member so the sizing and binding done in SetUp hold for the
    // test body.
    TfObliczeniaWyniki m_okno;
};

// A PLN position with no rate shows only its own currency: the amount in column 1 and the unit in
// column 2.
TEST_F(WynikiTest, PositionRowsComeInTheirOrderInPlnWithoutTheOtherCurrency)
{
    Pozycja(0);
    m_okno.WynikiOdswiez();
    TPmStringGrid *sg = m_okno.FrWynikiPozycji()->SG();
    const QStringList oczekiwane = {
        "Opis", "Lp.", "Odległość taryfowa:", "Masa netto:", "Wagon:", "Masa taryfowa:", "Opłata podstawowa:",
        "Współczynnik korygujący:", "Opłata taryfowa:", "Opłata taryfowa (+/-):", "Ilość wagonów:",
        "Przewoźne taryfowe:", "Przewoźne ze zniżką akwizycyjną:", "Należność za przewóz:", "VAT:",
        "Przewoźne brutto:", "Należność za przewóz brutto:", "Przewoźne ze zniżką sprzedażną:",
        "Należność za przewóz:", "VAT:", "Przewoźne brutto:", "Należność za przewóz brutto:",
        "Wyniki na tonę ze zniżką akwizycyjną:", "Przewoźne:", "Należność za przewóz:", "Przewoźne brutto:",
        "Należność za przewóz brutto:", "Wyniki na tonę ze zniżką sprzedażną:", "Przewoźne:",
        "Należność za przewóz:", "Przewoźne brutto:", "Należność za przewóz brutto:"};
    EXPECT_EQ(Opisy(sg), oczekiwane);
    // Rows are found by description rather than by index, so the test stays valid if rows above it
    // change.
    const int przewozne = Wiersz(sg, "Przewoźne taryfowe:");
    EXPECT_EQ(sg->Cells(1, przewozne), Kwota(WagonyDaneTest::Kwota("PrzewozneTaryfowe")));
    // The unit cell carries a leading space before the currency code.
    EXPECT_EQ(sg->Cells(2, przewozne), " PLN");
    // Columns 3 and 4 hold the amount and unit in the other currency; with no rate they stay
    // hidden.
    EXPECT_FALSE(sg->GetColumnVisible(3));
    EXPECT_FALSE(sg->GetColumnVisible(4));
    EXPECT_TRUE(m_okno.FrWynikiPozycji()->WierszPogrubiony(przewozne));
    EXPECT_EQ(m_okno.FrWynikiPozycji()->PAktualne()->text(), "Aktualne");
    // The sums of one position in one currency.
    TPmStringGrid *sumy = m_okno.FrWynikiSuma()->SG();
    EXPECT_EQ(sumy->Cells(0, 0), "Przewoźne taryfowe:");
    EXPECT_EQ(sumy->Cells(1, 0), Kwota(WagonyDaneTest::Kwota("PrzewozneTaryfowe")));
}

// A EUR position with a rate shows PLN in columns 3 and 4, multiplied and rounded to two places;
// e.g. 100.00 EUR at 4.5 gives 450.00 PLN.
TEST_F(WynikiTest, EuroAmountsAreConvertedToPlnAtTheRate)
{
    Pozycja(1);
    m_dane->SetWalutaKursEuro(C(4.5));
    m_okno.WynikiOdswiez();
    TPmStringGrid *sg = m_okno.FrWynikiPozycji()->SG();
    EXPECT_TRUE(sg->GetColumnVisible(3));
    EXPECT_TRUE(sg->GetColumnVisible(4));
    const Currency eur = WagonyDaneTest::Kwota("PrzewozneTaryfowe");
    const int wiersz = Wiersz(sg, "Przewoźne taryfowe:");
    EXPECT_EQ(sg->Cells(1, wiersz), Kwota(eur));
    EXPECT_EQ(sg->Cells(2, wiersz), " EUR");
    EXPECT_EQ(sg->Cells(3, wiersz), Kwota(CurrRoundTo2(eur * C(4.5))));
    EXPECT_EQ(sg->Cells(4, wiersz), " PLN");
    // Per tonne: the unit has its suffix.
    EXPECT_EQ(sg->Cells(2, Wiersz(sg, "Przewoźne:")), " EUR/t");
}

// The other direction divides by the rate; e.g. 1000.00 PLN at 4.0 gives 250.00 EUR.
TEST_F(WynikiTest, PlnAmountsAreConvertedToEuroByDividing)
{
    Pozycja(0);
    m_dane->SetWalutaKursEuro(C(4.0));
    m_okno.WynikiOdswiez();
    TPmStringGrid *sg = m_okno.FrWynikiPozycji()->SG();
    const Currency pln = WagonyDaneTest::Kwota("PrzewozneTaryfowe");
    const int wiersz = Wiersz(sg, "Przewoźne taryfowe:");
    EXPECT_EQ(sg->Cells(1, wiersz), Kwota(pln));
    EXPECT_EQ(sg->Cells(3, wiersz), Kwota(CurrRoundTo2(pln / C(4.0))));
    EXPECT_EQ(sg->Cells(4, wiersz), " EUR");
}

// A PLN and a EUR position with no rate cannot be added together. The sums pane is minimised, its
// grid left empty, and a critical remark asks for the rate.
TEST_F(WynikiTest, MixedCurrenciesWithoutARateGiveNoSumsButACriticalRemark)
{
    Pozycja(0);
    // Adds a second position and makes it current, so the next Pozycja confirms it in EUR.
    m_dane->DaneDodaj(1);
    Pozycja(1);
    bool zminimalizowane = false;
    // The callback is installed before the refresh so that it records the minimise the refresh
    // triggers.
    m_okno.FrWynikiSuma()->SetOnMinimize([&](TFrWynikiSzablon *, bool AMin) { zminimalizowane = AMin; });
    m_okno.WynikiOdswiez();
    EXPECT_TRUE(zminimalizowane);
    EXPECT_TRUE(m_okno.FrWynikiSuma()->SG()->Cells(0, 0).isEmpty());
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    // The remark is found by its fixed code, not by its text.
    TUwaga *uwaga = uwagi->FindByCode(QStringLiteral("{FDB294FB-2D87-448E-A596-9A7D7CB02D83}"));
    ASSERT_NE(uwaga, nullptr);
    EXPECT_EQ(uwaga->Tresc(), "Podaj kurs Euro aby uzyskać sumę wyników.");
    EXPECT_EQ(uwaga->Typ(), utBladKrytyczny);
}

// With a rate, the PLN and EUR positions are summed.
TEST_F(WynikiTest, MixedCurrenciesWithARateAreSummedInTheCurrencyOfTheSums)
{
    Pozycja(0);
    const Currency pln = WagonyDaneTest::Kwota("PrzewozneTaryfowe");
    m_dane->DaneDodaj(1);
    Pozycja(1);
    const Currency eur = WagonyDaneTest::Kwota("PrzewozneTaryfowe");
    m_dane->SetWalutaKursEuro(C(4.5));
    // Starts as true so that a false afterwards shows the refresh really called the callback to
    // un-minimise.
    bool zminimalizowane = true;
    m_okno.FrWynikiSuma()->SetOnMinimize([&](TFrWynikiSzablon *, bool AMin) { zminimalizowane = AMin; });
    m_okno.WynikiOdswiez();
    EXPECT_FALSE(zminimalizowane);
    TPmStringGrid *sumy = m_okno.FrWynikiSuma()->SG();
    // The current position is in EUR, so EUR goes first; the sum is in PLN.
    const Currency suma = pln + eur * C(4.5);
    EXPECT_EQ(sumy->Cells(3, 0), Kwota(suma));
    EXPECT_EQ(sumy->Cells(4, 0), " PLN");
    EXPECT_EQ(sumy->Cells(1, 0), Kwota(CurrRoundTo2(suma / C(4.5))));
    EXPECT_EQ(sumy->Cells(2, 0), " EUR");
}

// Choosing sales results removes the acquisition rows from both grids, and the per-tonne precision
// follows the manager's setting.
TEST_F(WynikiTest, SalesResultsShowNoAcquisitionRowsAndTakeThePrecisionSetting)
{
    Pozycja(0);
    m_dane->SetWynikiRodzaje(wrSprzedazne);
    m_manager->SetWynikiSprzedazDokl(wsd2Miejsca);
    m_okno.WynikiOdswiez();
    for (TPmStringGrid *sg : {m_okno.FrWynikiPozycji()->SG(), m_okno.FrWynikiSuma()->SG()}) {
        EXPECT_EQ(Wiersz(sg, "Przewoźne ze zniżką akwizycyjną:"), -1);
        EXPECT_EQ(Wiersz(sg, "Wyniki na tonę ze zniżką akwizycyjną:"), -1);
        EXPECT_NE(Wiersz(sg, "Przewoźne ze zniżką sprzedażną:"), -1);
    }
    TPmStringGrid *sg = m_okno.FrWynikiPozycji()->SG();
    const int naTone = Wiersz(sg, "Przewoźne:");
    // The expected amount comes from the tariff itself, so only the format differs between the two
    // checks.
    const Currency przewozne = m_manager->Taryfa()->SprzedazNaTonePrzewozne();
    EXPECT_EQ(sg->Cells(1, naTone), FormatCurr(FormatKwoty, przewozne));
    m_manager->SetWynikiSprzedazDokl(wsd4Miejsca);
    // The same row index is reused after the refresh because changing precision keeps the row
    // layout.
    m_okno.WynikiOdswiez();
    // Four places show as two decimals, a space and two more digits.
    EXPECT_EQ(sg->Cells(1, naTone), FormatCurr(QStringLiteral("###,##0.00 00"), przewozne));
    // The result-kind combo box follows the data's setting, its index being the enum value.
    EXPECT_EQ(m_okno.FrWynikiPozycji()->CBWynikiRodzaje()->currentIndex(), int(wrSprzedazne));
}

// A mass of zero leaves out every "Wyniki na tonę" title; the description is printed when the
// check fails.
TEST_F(WynikiTest, NoMassGivesNoPerTonneBlock)
{
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 0.0}});
    m_okno.WynikiOdswiez();
    for (TPmStringGrid *sg : {m_okno.FrWynikiPozycji()->SG(), m_okno.FrWynikiSuma()->SG()})
        for (const QString &opis : Opisy(sg))
            EXPECT_FALSE(opis.startsWith("Wyniki na tonę")) << opis.toStdString();
}

// Each section paints its own background: acquisition and sales discount rows, the tariff
// correction row and per-tonne titles. Plain rows use the description, value and unit colours by
// column.
TEST_F(WynikiTest, RowsTakeTheColoursOfTheirSection)
{
    Pozycja(0);
    m_okno.WynikiOdswiez();
    TFrWynikiPozycji *fr = m_okno.FrWynikiPozycji();
    TPmStringGrid *sg = fr->SG();
    const int akwizycyjne = Wiersz(sg, "Przewoźne ze zniżką akwizycyjną:");
    const int sprzedazne = Wiersz(sg, "Przewoźne ze zniżką sprzedażną:");
    const int taryfowa = Wiersz(sg, "Opłata taryfowa (+/-):");
    const int tytul = Wiersz(sg, "Wyniki na tonę ze zniżką akwizycyjną:");
    const int zwykly = Wiersz(sg, "Przewoźne taryfowe:");
    // Colours are compared with the frame's own palette, so the test does not depend on the
    // defaults, apart from the check below.
    EXPECT_EQ(fr->KomorkaTlo(1, akwizycyjne), fr->Kolor(TFrWynikiSzablon::kZnizkaAkwizycyjnaTlo));
    EXPECT_EQ(fr->KomorkaTlo(1, sprzedazne), fr->Kolor(TFrWynikiSzablon::kZnizkaSprzedaznaTlo));
    EXPECT_EQ(fr->KomorkaTlo(0, taryfowa), fr->Kolor(TFrWynikiSzablon::kZnizkaTaryfowaTlo));
    EXPECT_EQ(fr->KomorkaTlo(3, tytul), fr->Kolor(TFrWynikiSzablon::kNaToneTytulTlo));
    EXPECT_EQ(fr->KomorkaFont(0, tytul), fr->Kolor(TFrWynikiSzablon::kNaToneTytulFont));
    EXPECT_EQ(fr->KomorkaTlo(0, zwykly), fr->Kolor(TFrWynikiSzablon::kOpisyTlo));
    EXPECT_EQ(fr->KomorkaTlo(1, zwykly), fr->Kolor(TFrWynikiSzablon::kWartosciTlo));
    EXPECT_EQ(fr->KomorkaTlo(2, zwykly), fr->Kolor(TFrWynikiSzablon::kJednostkiTlo));
    // The default acquisition colour is $D7FFFF (0x00BBGGRR).
    EXPECT_EQ(fr->Kolor(TFrWynikiSzablon::kZnizkaAkwizycyjnaTlo), QColor(0xFF, 0xFF, 0xD7));
    // The tariff carriage row is bold.
    EXPECT_TRUE(fr->WierszPogrubiony(zwykly));
}

// A list of many text rows, the last ones in the sales section.
class DlugaLista : public TFrWynikiSzablon
{
public:
    // A results frame with no data, used only to fill rows by hand.
    DlugaLista() : TFrWynikiSzablon(QStringLiteral("Lista")) {}
    // Clears, adds AIlosc text rows, marks the rows from AIlosc - ASprzedazne on as sales and
    // bolds the last one. WierszeZakoncz then applies those marks. E.g. 300 and 10 give sales rows
    // 290 to 299 and bold row 299.
    void Wypelnij(int AIlosc, int ASprzedazne)
    {
        WierszeCzysc();
        for (int i = 0; i < AIlosc; ++i)
            WierszTekst(QString::number(i), QString(), QString());
        LinieOznacz(m_linieZnSprzedaz, AIlosc - ASprzedazne);
        m_linieBold.insert(AIlosc - 1);
        WierszeZakoncz();
    }
};

// Mixed currencies without a rate minimise the sums and lock their
// splitter; a rate brings them back. In between the user minimises and
// maximises them with the splitter's buttons.
TEST_F(WynikiTest, TheSumsSplitterMinimisesAndMaximisesTheSums)
{
    // The window is shown so the layout gives the panes real heights.
    m_okno.show();
    Pozycja(0);
    m_okno.WynikiOdswiez();
    TPmSplitter *splitter = m_okno.SWynikiGrid();
    ASSERT_GT(m_okno.FrWynikiSuma()->height(), 0);
    // Maximising collapses the positions pane.
    splitter->MaximizeButton()->click();
    EXPECT_EQ(m_okno.FrWynikiPozycji()->height(), 0);
    // From the maximised state, minimise collapses the sums; a second minimise brings them back to
    // a non-zero height.
    splitter->MinimizeButton()->click();
    EXPECT_EQ(m_okno.FrWynikiSuma()->height(), 0);
    splitter->MinimizeButton()->click();
    // Kept to check that restoring after the rate returns the sums to the same height.
    const int wysokosc = m_okno.FrWynikiSuma()->height();
    EXPECT_GT(wysokosc, 0);

    m_dane->DaneDodaj(1);
    Pozycja(1);
    m_okno.WynikiOdswiez();
    // The minimised sums keep their splitter handle disabled, so the user cannot drag them open
    // while no sum can be made.
    EXPECT_EQ(splitter->State(), TPmSplitter::ssMinimized);
    EXPECT_EQ(m_okno.FrWynikiSuma()->height(), 0);
    EXPECT_FALSE(splitter->handle(1)->isEnabled());
    // Giving a rate lets the refresh add the currencies, so the splitter returns to normal.
    m_dane->SetWalutaKursEuro(C(4.0));
    m_okno.WynikiOdswiez();
    EXPECT_EQ(splitter->State(), TPmSplitter::ssNormal);
    EXPECT_TRUE(splitter->handle(1)->isEnabled());
    EXPECT_EQ(m_okno.FrWynikiSuma()->height(), wysokosc);
}

// The result kinds' items take the backgrounds of their rows: the
// program's colours of the acquisition and sales discounts, white for all.
TEST(WynikiPozycji, TheResultKindsTakeTheColoursOfTheirRows)
{
    // Built with no calculation bound; the combo box colours follow SetKolor.
    TFrWynikiPozycji pozycji;
    pozycji.SetKolor(TFrWynikiSzablon::kZnizkaAkwizycyjnaTlo, QColor(0x11, 0x22, 0x33));
    pozycji.SetKolor(TFrWynikiSzablon::kZnizkaSprzedaznaTlo, QColor(0x44, 0x55, 0x66));
    QComboBox *rodzaje = pozycji.CBWynikiRodzaje();
    const QList<std::pair<QString, QColor>> pozycje = {{QStringLiteral("Akwizycyjne"), QColor(0x11, 0x22, 0x33)},
                                                       {QStringLiteral("Sprzedażne"), QColor(0x44, 0x55, 0x66)},
                                                       {QStringLiteral("Wszystkie"), QColor(Qt::white)}};
    // Three items are expected: acquisition, sales, then all, the last always white.
    ASSERT_EQ(rodzaje->count(), pozycje.size());
    for (int i = 0; i < pozycje.size(); ++i) {
        EXPECT_EQ(rodzaje->itemText(i), pozycje[i].first) << i;
        EXPECT_EQ(rodzaje->itemData(i, Qt::BackgroundRole).value<QColor>(), pozycje[i].second) << i;
    }
}

// With 300 rows and 10 sales rows, row 295 has the sales colour and row 280 the plain value
// colour. Row 299 stays bold, so marks hold for row numbers above 255.
TEST(WynikiDlugie, RowsPast255KeepTheirColourAndBold)
{
    DlugaLista lista;
    lista.Wypelnij(300, 10);
    EXPECT_EQ(lista.SG()->RowCount(), 300);
    EXPECT_EQ(lista.KomorkaTlo(1, 295), lista.Kolor(TFrWynikiSzablon::kZnizkaSprzedaznaTlo));
    EXPECT_EQ(lista.KomorkaTlo(1, 280), lista.Kolor(TFrWynikiSzablon::kWartosciTlo));
    EXPECT_TRUE(lista.WierszPogrubiony(299));
}

// With no remarks there is no list window and the remarks panel is hidden; adding remarks makes
// both appear.
TEST_F(WynikiTest, RemarksOfThePositionAreListedInTheStyleOfTheirType)
{
    Pozycja(0);
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    // Empties the remarks store, so the first refresh sees none.
    uwagi->CurrentClear();
    m_okno.WynikiOdswiez();
    EXPECT_EQ(m_okno.ListaUwag(), nullptr);
    EXPECT_TRUE(m_okno.PWynikiBledy()->isHidden());
    uwagi->Add(utPodpowiedz, QStringLiteral("P"), QStringLiteral("Podpowiedź"), false, -1);
    uwagi->Add(utOstrzezenie, QStringLiteral("O"), QStringLiteral("Ostrzeżenie"), true, -1);
    uwagi->Add(utBladKrytyczny, QStringLiteral("B"), QStringLiteral("Błąd"), true, -1);
    m_okno.WynikiOdswiez();
    TfListaUwag *lista = m_okno.ListaUwag();
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(m_okno.PWynikiBledy()->isHidden());
    // The list reads the window's remark store directly rather than a separate copy.
    EXPECT_EQ(lista->Uwagi().get(), dynamic_cast<IFRQ_ListaUwag *>(uwagi.get()));
    // The store's next change refreshes the list through the observer link.
    uwagi->Add(utPodpowiedz, QStringLiteral("Q"), QStringLiteral("Druga podpowiedź"), false, -1);
    QTableWidget *wiersze = lista->cxvgUwagi();
    // Four rows: three from before the refresh plus one added through the observer link.
    ASSERT_EQ(wiersze->rowCount(), 4);
    // The header counts the rows.
    EXPECT_EQ(lista->ghUwagi()->text(), "Uwagi (4): ");
    struct Styl
    {
        QString tresc;
        QColor kolor;
        bool pogrubiona;
    };
    // Hints are green and plain, warnings navy and bold, critical errors red and bold.
    const QList<Styl> style = {{"Podpowiedź", QColor(0, 0x80, 0), false},
                               {"Ostrzeżenie", QColor(0, 0, 0x80), true},
                               {"Błąd", QColor(0xFF, 0, 0), true},
                               {"Druga podpowiedź", QColor(0, 0x80, 0), false}};
    for (int i = 0; i < style.size(); ++i) {
        QTableWidgetItem *pozycja = wiersze->item(i, 0);
        EXPECT_EQ(pozycja->text(), style[i].tresc);
        EXPECT_EQ(pozycja->foreground().color(), style[i].kolor) << i;
        EXPECT_EQ(pozycja->font().bold(), style[i].pogrubiona) << i;
        // Row headers count from 1.
        EXPECT_EQ(wiersze->verticalHeaderItem(i)->text(), QString::number(i + 1));
    }
    // The focused row stays; when the list gets shorter the first one is focused.
    wiersze->setCurrentCell(3, 0);
    uwagi->Add(utPodpowiedz, QStringLiteral("R"), QStringLiteral("Trzecia"), false, -1);
    EXPECT_EQ(wiersze->currentRow(), 3);
    uwagi->CurrentClear();
    uwagi->Add(utPodpowiedz, QStringLiteral("S"), QStringLiteral("Jedyna"), false, -1);
    EXPECT_EQ(wiersze->currentRow(), 0);
}

// The remarks window hidden goes with its panel; the next refresh with
// remarks brings a new one, and its splitter minimised comes back with it.
TEST_F(WynikiTest, TheRemarksWindowHiddenGoesWithItsPanel)
{
    // Hiding the remarks list detaches it from the window and hides the panel. The list is deleted
    // later, and the next refresh with remarks builds a new one.
    m_okno.show();
    Pozycja(0);
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    uwagi->Add(utPodpowiedz, QStringLiteral("P"), QStringLiteral("Podpowiedź"), false, -1);
    m_okno.WynikiOdswiez();
    QPointer<TfListaUwag> lista = m_okno.ListaUwag();
    ASSERT_NE(lista, nullptr);
    lista->hide();
    EXPECT_EQ(m_okno.ListaUwag(), nullptr);
    EXPECT_TRUE(m_okno.PWynikiBledy()->isHidden());
    // Runs the pending deleteLater, after which the guarded pointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lista.isNull());
    // Without a list the splitter stays as it is.
    m_okno.SWynikiBledy()->Minimize();
    m_okno.SWynikiBledy()->Restore();
    EXPECT_EQ(m_okno.SWynikiBledy()->State(), TPmSplitter::ssMinimized);

    // The refresh that rebuilds the list also restores its splitter, so the panel gets a height
    // again.
    m_okno.WynikiOdswiez();
    ASSERT_NE(m_okno.ListaUwag(), nullptr);
    EXPECT_FALSE(m_okno.PWynikiBledy()->isHidden());
    EXPECT_EQ(m_okno.SWynikiBledy()->State(), TPmSplitter::ssNormal);
    EXPECT_GT(m_okno.PWynikiBledy()->height(), 0);
}

// A remark action that counts its calls.
class LicznikAkcji : public TInterfacedObject, public IFRQ_UwagiObsluga
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UwagiObsluga)

public:
    // Counts the times the remark's button or key runs the action.
    void Wykonaj() override { ++Wykonania; }
    int Wykonania = 0;
};

// Style codes match remark codes without regard to case, so "korekta_x" styles the "KOREKTA_X"
// remark. A style naming an editor that is not in the repository gives no editor.
TEST(ListaUwag, TheStylesGiveARemarkAButtonThatPerformsItsAction)
{
    IntfPtr<TObliczeniaUwagi> uwagi{new TObliczeniaUwagi};
    IntfPtr<LicznikAkcji> akcja{new LicznikAkcji};
    uwagi->Add(utOstrzezenie, QStringLiteral("KOREKTA_X"), QStringLiteral("Korekta wyłączona"), false, -1);
    // The action is attached to the first remark only; the second has none.
    uwagi->GetItems(0)->SetObsluga(IntfPtr<IFRQ_UwagiObsluga>(akcja.get()));
    uwagi->Add(utOstrzezenie, QStringLiteral("korekta_y"), QStringLiteral("Bez akcji"), false, -1);
    TfListaUwag lista;
    lista.Ustawienia()->Dodaj(QStringLiteral("korekta_x"), TUwagiUstawienia::EdytorPrzyciskWlacz);
    lista.Ustawienia()->Dodaj(QStringLiteral("KOREKTA_Y"), TUwagiUstawienia::EdytorPrzyciskWylacz);
    lista.Ustawienia()->Dodaj(QStringLiteral("KOREKTA_Z"), QStringLiteral("cxNieMaTakiego"));
    EXPECT_EQ(lista.Ustawienia()->EdytorUwagi(QStringLiteral("KOREKTA_Z")), nullptr);
    EXPECT_EQ(lista.Ustawienia()->EdytorUwagi(QStringLiteral("korekta_x")),
              lista.cxerEdytory()->ItemByName(TUwagiUstawienia::EdytorPrzyciskWlacz));
    lista.SetUwagi(IntfPtr<IFRQ_ListaUwag>(uwagi.get()));
    lista.Odswiez();
    // Looks up the button in column 0 of a row.
    const auto przycisk = [&](int AWiersz) { return lista.WierszPrzycisk(AWiersz, 0); };
    ASSERT_NE(przycisk(0), nullptr);
    EXPECT_EQ(przycisk(0)->text(), "Włącz");
    // Each row has its own copy of the editor; one controller, for the row
    // with an action, hooks it.
    ASSERT_NE(lista.WierszEdytor(0), nullptr);
    // Each row gets its own copy of the editor, not the repository item.
    EXPECT_NE(lista.WierszEdytor(0), lista.cxerEdytory()->ItemByName(TUwagiUstawienia::EdytorPrzyciskWlacz));
    // Only one action controller exists, because only one row has an action.
    ASSERT_EQ(lista.KontroleryAkcji().size(), 1u);
    EXPECT_EQ(lista.KontroleryAkcji().front()->EditProperties(), lista.WierszEdytor(0));
    przycisk(0)->click();
    EXPECT_EQ(akcja->Wykonania, 1);
    // The click key on the focused row presses its button, the keypad's
    // Enter as well; another key does not.
    lista.cxvgUwagi()->setCurrentCell(0, 0);
    QTest::keyRelease(lista.cxvgUwagi(), Qt::Key_Return);
    EXPECT_EQ(akcja->Wykonania, 2);
    QTest::keyRelease(lista.cxvgUwagi(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(akcja->Wykonania, 3);
    QTest::keyRelease(lista.cxvgUwagi(), Qt::Key_Space);
    QTest::keyRelease(lista.cxvgUwagi(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(akcja->Wykonania, 3);
    // Without an action the button does nothing; rows of unknown editors
    // are text.
    EXPECT_EQ(przycisk(1)->text(), "Wyłącz");
    przycisk(1)->click();
    lista.cxvgUwagi()->setCurrentCell(1, 0);
    QTest::keyRelease(lista.cxvgUwagi(), Qt::Key_Return);
    EXPECT_EQ(akcja->Wykonania, 3);
    EXPECT_FALSE(lista.aEdytujStyle()->isEnabled());
    // A refresh makes the rows and their controllers anew.
    lista.Odswiez();
    ASSERT_EQ(lista.KontroleryAkcji().size(), 1u);
    przycisk(0)->click();
    EXPECT_EQ(akcja->Wykonania, 4);
}

// The inspector offers a styles item the editors of the window's repository.
TEST(ListaUwag, TheInspectorOffersTheEditorsOfTheRepository)
{
    // The inspector's editor for a style's EditItem lists the repository's editor names in order:
    // text, switch on, switch off.
    TfListaUwag lista;
    lista.Ustawienia()->Dodaj(QStringLiteral("KOREKTA_X"), QString());
    const TPublishedProperty *wlasnosc =
        FindPublishedProperty(&TUwagaObslugaItem::staticMetaObject, QStringView(u"EditItem"));
    ASSERT_NE(wlasnosc, nullptr);
    const TPropertyEditorClass klasa = FindPropertyEditor(&TUwagaObslugaItem::staticMetaObject, *wlasnosc);
    ASSERT_TRUE(klasa);
    EXPECT_EQ(klasa({lista.Ustawienia()->Obsluga()->Items(0)}, *wlasnosc)->GetValues(),
              (QStringList{TUwagiUstawienia::EdytorText, TUwagiUstawienia::EdytorPrzyciskWlacz,
                           TUwagiUstawienia::EdytorPrzyciskWylacz}));
    // Settings of no window have no repository to offer.
    TUwagiUstawienia bezOkna;
    bezOkna.Dodaj(QStringLiteral("KOREKTA_X"), QString());
    EXPECT_TRUE(klasa({bezOkna.Obsluga()->Items(0)}, *wlasnosc)->GetValues().isEmpty());
    EXPECT_EQ(bezOkna.EdytorUwagi(QStringLiteral("KOREKTA_X")), nullptr);
}

// The styles shipped with the program give the remarks of the LHS unloading
// station fee their buttons: "Włącz" puts the fee in, after which the
// remark that takes it out offers "Wyłącz".
TEST_F(WagonyDaneTest, TheShippedStylesSwitchTheUnloadingStationFeeOnAndOff)
{
    // An LHS calculation with two wagons, set up so the unloading station fee remark appears with
    // the "Włącz" button.
    Otworz(rtLHS, Dzien(2020, 6, 1));
    Zatwierdz({{"RodzajPrzewozu", 104}, {"Wagony", QStringLiteral("FRQ_WR_PRZEWOZNIKA")}, {"DrogaUstalona", 1},
               {"DrogaKm", 230}, {"Ilosc", 2}});
    TfObliczeniaWyniki wyniki;
    wyniki.SetDMWagony(m_dane.get());
    wyniki.WynikiOdswiez();
    TfListaUwag *lista = wyniki.ListaUwag();
    ASSERT_NE(lista, nullptr);
    // Searches every row's cell widget for a push button with the given text, or returns null.
    const auto przycisk = [lista](const QString &ATekst) -> QPushButton * {
        for (int wiersz = 0; wiersz < lista->cxvgUwagi()->rowCount(); ++wiersz)
            if (QWidget *komorka = lista->cxvgUwagi()->cellWidget(wiersz, 0))
                if (auto *p = komorka->findChild<QPushButton *>(); p && p->text() == ATekst)
                    return p;
        return nullptr;
    };
    ASSERT_NE(przycisk(QStringLiteral("Włącz")), nullptr);
    EXPECT_EQ(przycisk(QStringLiteral("Wyłącz")), nullptr);
    // Beside the button the text keeps the warning's navy.
    const QLabel *tekst = przycisk(QStringLiteral("Włącz"))->parentWidget()->findChild<QLabel *>();
    ASSERT_NE(tekst, nullptr);
    // The label beside the button keeps the warning's navy foreground.
    EXPECT_EQ(tekst->palette().color(tekst->foregroundRole()), QColor(0, 0, 0x80));
    wyniki.resize(500, 800);
    TestScreenShot(wyniki, "wyniki-uwagi-wlacz.png");
    // Clicking "Włącz" writes the fee formula into the position's field.
    przycisk(QStringLiteral("Włącz"))->click();
    EXPECT_EQ(Pole("OplataWagonStacjaWylad")->AsString(), QStringLiteral("+(2*10)"));
    // The refresh brings the remark that offers "Wyłącz" in place of "Włącz"; clicking it empties
    // the field again.
    wyniki.WynikiOdswiez();
    EXPECT_EQ(przycisk(QStringLiteral("Włącz")), nullptr);
    ASSERT_NE(przycisk(QStringLiteral("Wyłącz")), nullptr);
    TestScreenShot(wyniki, "wyniki-uwagi-wylacz.png");
    przycisk(QStringLiteral("Wyłącz"))->click();
    EXPECT_EQ(Pole("OplataWagonStacjaWylad")->AsString(), QString());
}

// The list reads its styles when it is built, so the program folder is set just before
// construction and cleared right after. This keeps other tests from seeing the file.
TEST(ListaUwag, TheStylesAreReadFromTheFileBesideTheProgramsData)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("DANE"));
    TUwagiUstawienia zapisane;
    zapisane.Dodaj(QStringLiteral("KOREKTA_X"), TUwagiUstawienia::EdytorPrzyciskWylacz);
    TPmXMLSerializer::ObjectSerialize(&zapisane, folder.path() + QStringLiteral("/DANE/Uwagi.XML"));
    SetEngineProgramFolder(folder.path());
    TfListaUwag lista;
    SetEngineProgramFolder(QString());
    // The file is found as saved, "DANE/Uwagi.XML", and the list reports that path.
    EXPECT_EQ(lista.UstawieniaPlik(), folder.path() + QStringLiteral("/DANE/Uwagi.XML"));
    EXPECT_EQ(lista.Ustawienia()->EdytorUwagi(QStringLiteral("korekta_x")),
              lista.cxerEdytory()->ItemByName(TUwagiUstawienia::EdytorPrzyciskWylacz));
    // A style's display name joins the code and the editor with "=>".
    EXPECT_EQ(lista.Ustawienia()->Obsluga()->Items(0)->DisplayName(), "KOREKTA_X=>cxebEdytorPrzyciskWylacz");
}

// An empty styles file is reported as a damaged one is, naming it; what is
// no regular file is reported unread (a link to /dev/zero was read until the
// memory ran out).
TEST(ListaUwag, AStylesFileThatIsNoneIsReportedNamingIt)
{
    // Each case makes a file at the styles path, then checks the message thrown when the list is
    // built.
    struct Przypadek
    {
        const char *name;
        bool (*make)(const QString &path);
        QString komunikat;
    };
    std::vector<Przypadek> przypadki = {
        {"empty", [](const QString &path) { return QFile(path).open(QIODevice::WriteOnly); },
         PmCoreTexts::SXmlFileInvalid.arg(QStringLiteral("%1"), PmCoreTexts::SXmlNoRootElement, QStringLiteral("0"))},
    };
    // Each kind of non-regular file is refused with a read error rather than parsed.
    for (const NotRegularFile &kind : NotRegularFiles)
        przypadki.push_back({kind.name, kind.make, RtlTexts::SFReadError.arg(QStringLiteral("%1"), RtlTexts::SNotAFile)});
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.name);
        QTemporaryDir folder;
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Dane")));
        const QString plik = folder.filePath(QStringLiteral("Dane/uwagi.xml"));
        ASSERT_TRUE(p.make(plik));
        SetEngineProgramFolder(folder.path());
        QString komunikat;
        // The list is built only to trigger reading the file; the exception's message is kept.
        try {
            TfListaUwag lista;
        } catch (const Exception &blad) {
            komunikat = blad.Message();
        }
        SetEngineProgramFolder(QString());
        // The expected message names the exact file path.
        EXPECT_EQ(komunikat, p.komunikat.arg(plik));
    }
}

// With no styles file, the list has no styles and reports the default path, spelled
// "Dane/uwagi.xml".
TEST(ListaUwag, WithoutTheStylesFileEveryRowIsText)
{
    QTemporaryDir folder;
    SetEngineProgramFolder(folder.path());
    TfListaUwag lista;
    SetEngineProgramFolder(QString());
    EXPECT_EQ(lista.Ustawienia()->Obsluga()->Count(), 0);
    EXPECT_EQ(lista.UstawieniaPlik(), folder.path() + QStringLiteral("/Dane/uwagi.xml"));
}

// A sums frame without DMWagony and a positions frame without Calcul each raise their own message
// instead of displaying.
TEST(WynikiBezDanych, SumsRequireTheCalculationData)
{
    TFrWynikiSuma sumy;
    EXPECT_EQ(Komunikat([&] { sumy.WynikiSumy(); }), "Nie zainicjalizowano własności DMWagony.");
    TFrWynikiPozycji pozycji;
    EXPECT_EQ(Komunikat([&] { pozycji.WynikiWyswietl(); }), "Własność Calcul nie została zainicjalizowana.");
}

} // namespace

#include "ufObliczeniaWynikiTest.moc"
