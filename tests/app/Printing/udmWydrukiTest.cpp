/*
 * Tests the printouts of a calculation, from the prepared report to the files exported from it.
 * The fixture opens the printout module over the calculation's data, and each test follows the
 * same steps. It sets fields with Zatwierdz, adds positions with DaneDodaj and names a template
 * with SetPlikRaportu. It then prepares the report with Przygotuj, opens the preview with Wykonaj,
 * or prints with Drukuj. Results are checked by reading the written files back through the export
 * readers. Preview tests replace the ChooseFile and Ask hooks of
 * ReportPreviewEnvironment::Current() and restore the saved environment afterwards, since that
 * environment outlives the test. They drive the modal window through the callback given to
 * PrzyOknieModalnym.
 */
#include "WydrukiFixture.h"

#include "ExportReaders.h"

#include "Printing/ZestawienieXls.h"
#include "Printing/uWydrukiEksport.h"
#include "Printing/uWydrukiParametry.h"

#include "Calculation/uObliczeniaUwagiDane.h"
#include "Core/PmCurrUtils.h"
#include "Core/PmObjectFactory.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "engine/uManagerTaryf.h"
#include "engine/uOblicz.h"
#include "Report/PreparedReport.h"
#include "Report/PreparedReportFile.h"
#include "Report/ReportOutput.h"
#include "Report/ReportPreview.h"
#include "Rtl/FormatUtils.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>

namespace {

// The cell of the first position under the title in a sheet read back
// (row 0 holds the sheet's name, row 1 the titles).
QVariant Komorka(const QList<QVariantList> &AWiersze, const char *ATytul)
{
    // indexOf gives -1 for a title that is absent, and QList::value gives a default for a missing
    // row, so an absent title or a short sheet yields an empty QVariant rather than a crash. For
    // titles {"Lp.", "NHM"} and "NHM", the column is 1 and the result is row 2's second cell.
    const qsizetype kolumna = AWiersze.value(1).indexOf(QString::fromUtf8(ATytul));
    return kolumna < 0 ? QVariant() : AWiersze.value(2).value(kolumna);
}

// Short form for the euro rates and divisors the tests pass, e.g. C(4.25) for a rate printed as
// "4,2500".
Currency C(double AWartosc)
{
    return Currency::FromDouble(AWartosc);
}

// A fixed route of 120 km that the tests assert as "120 km" on the page and as 120 in the sheets.
const TWartosciPol Trasa120 = {{"DrogaUstalona", 1}, {"DrogaKm", 120}};
// Passed as it stands to SetPlikRaportu; the test of summed currencies instead names the shipped
// file by SHIPPED_DATA.
const QString DomyslnySzablon = QStringLiteral("Wydruki\\Wyniki.xml");

// The print-parameters dialog as a user answers it: the currency chosen, or
// cancelled; counts its calls.
class ParametryTestowe : public TInterfacedObject, public IFRQ_WydrukiParametry
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_WydrukiParametry)

public:
    // Static because the factory makes a new object for each request, so the count must live
    // outside the instances; SetUp resets it, as statics persist between tests.
    static inline int Wywolania = 0;
    // An empty value stands for the user cancelling: Wykonaj then returns false and writes
    // nothing.
    static inline QString Waluta;

    // The parameters table is only pointed to, never owned; SetDane must come before Wykonaj,
    // which writes through it.
    DataSet *Dane() override { return m_dane; }
    void SetDane(DataSet *ADane) override { m_dane = ADane; }
    // Writes WalutaSymbol only on confirmation, so a cancelled dialog leaves the previously set
    // currency in place, as the mixed-currency test checks with PLN.
    bool Wykonaj() override
    {
        ++Wywolania;
        if (Waluta.isEmpty())
            return false;
        m_dane->FieldByName(QStringLiteral("WalutaSymbol"))->SetAsString(Waluta);
        return true;
    }

private:
    DataSet *m_dane = nullptr;
};

// Adds a replacement for the print-parameters dialog, so that the currency choice is answered by
// ParametryTestowe instead of a window.
class WydrukiParametryTest : public WydrukiTest
{
protected:
    void SetUp() override
    {
        WydrukiTest::SetUp();
        // Both statics must be cleared here; otherwise a count or a currency left by an earlier
        // test would leak into this one.
        ParametryTestowe::Wywolania = 0;
        ParametryTestowe::Waluta.clear();
        // The list owns the registered factory; the dialog test resets it to drop the replacement
        // and get the program's own window.
        m_fabryki = std::make_unique<TPmFactoriesList>();
        // The lambda ignores its QObject argument and returns a fresh ParametryTestowe for each
        // request.
        m_fabryki->Add(new TPmMethodFactory<IFRQ_WydrukiParametry>(
            [](QObject *) { return IntfPtr<IFRQ_WydrukiParametry>(new ParametryTestowe()); }));
    }

    // A position in PLN and one in EUR, 40 t each.
    void DwieWaluty()
    {
        OtworzWydruki();
        Zatwierdz(Trasa120);
        Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 40.0}});
        // DaneDodaj(1) adds a second position; the following Zatwierdz changes only that
        // position's kind.
        m_dane->DaneDodaj(1);
        Zatwierdz({{"RodzajPrzewozu", 1}});
        // The second kind of carriage switches the currency to 1, which the one-currency test
        // shows as EUR, so the two positions differ in currency.
        ASSERT_EQ(Pole("Waluta")->AsInteger(), 1);
    }
    // Reads what the printout put into its parameter table, as text, e.g. "1" for WalutaJednolita.
    QString Parametr(const char *APole) const
    {
        return m_wydruki->admParametry()->FieldByName(QLatin1String(APole))->AsString();
    }

    std::unique_ptr<TPmFactoriesList> m_fabryki;
};

TEST_F(WydrukiTest, TheDefaultTemplatePrintsACalculationToPdf)
{
    OtworzWydruki();
    // The euro rate must appear on the page as "4,2500", which the list of expected texts checks.
    m_dane->SetWalutaKursEuro(C(4.25));
    Zatwierdz(Trasa120);
    Zatwierdz({{"StacjaNadaniaNr", QStringLiteral("123456")}, {"StacjaNadaniaNazwa", QStringLiteral("GDYNIA PORT")},
               {"StacjaPrzeznaczNr", QStringLiteral("654321")}, {"StacjaPrzeznaczNazwa", QStringLiteral("KATOWICE")}});
    // A whole train: its symbol follows the kind of carriage.
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Ilosc", 2}, {"Masa", 40.0}, {"TowarNr", QStringLiteral("2701")},
               {"PrzesylkaCalopoc", 1}});
    // The second position takes 1 wagon of 30 t, against the first position's 2 wagons of 40 t.
    m_dane->DaneDodaj(1);
    Zatwierdz({{"Ilosc", 1}, {"Masa", 30.0}});
    // A warning attached to position id "1" with its text, which must then be printed among the
    // position's notes.
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_dane->ObliczeniaUwagi();
    uwagi->SetCurrentId(QStringLiteral("1"));
    uwagi->Add(utOstrzezenie, QStringLiteral("T1"), QStringLiteral("Sprawdź masę ładunku"), true, -1);

    MemTable *wagony = m_dane->mtWagonyObl();
    Currency brutto;
    // Records are numbered from 1 through RecordCount; the gross amounts are summed so the
    // formatted total can be searched for on the page.
    for (int rekord = 1; rekord <= wagony->RecordCount(); ++rekord)
        brutto = brutto + wagony->ValueAt(rekord, *wagony->FieldByName(QStringLiteral("NaleznoscSprzedaznaBr"))).ToCurrency();
    // A zero total would make the later search for it meaningless, so the test stops here if
    // nothing was charged.
    ASSERT_GT(brutto, Currency());

    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const QString pdf = QDir(m_folder.path()).filePath(QStringLiteral("wydruk.pdf"));
    ReportOutput::ExportPdf(*m_wydruki->Przygotuj(), pdf);
    // Setting PM_PRINTOUT_KEEP to a path copies the PDF there, to keep the printout for
    // inspection.
    if (qEnvironmentVariableIsSet("PM_PRINTOUT_KEEP"))
        QFile::copy(pdf, qEnvironmentVariable("PM_PRINTOUT_KEEP"));
    // Formatted amounts carry non-breaking spaces, while the expected texts use plain ones; both
    // sides are normalised the same way.
    const QString tekst = TekstPdf(pdf).replace(QChar(0xA0), QLatin1Char(' '));
    for (const QString &oczekiwany :
         {QStringLiteral("Obliczenie należności przewozowych"), QStringLiteral("2005-10-03"),
          m_manager->Taryfa()->TaryfaNazwa(), QStringLiteral("Pozycji: 2"), QStringLiteral("NHM 2701"),
          QStringLiteral("120 km"), QStringLiteral("123456 GDYNIA PORT"), QStringLiteral("654321 KATOWICE"),
          QStringLiteral("osi: 8"), QStringLiteral("osi: 4"), QStringLiteral("A-1 C"), QStringLiteral("Masa [t]"),
          QStringLiteral("Sprawdź masę ładunku"), QStringLiteral("Razem w PLN"),
          QStringLiteral("4,2500"), FormatCurr(QStringLiteral("###,###,##0.00"), brutto).replace(QChar(0xA0), QLatin1Char(' ')),
          QStringLiteral("Strona 1 z 1")}) {
        EXPECT_TRUE(tekst.contains(oczekiwany)) << oczekiwany.toStdString() << "\n" << tekst.toStdString();
    }
    // The printout leaves the positions where they were.
    EXPECT_FALSE(wagony->ControlsDisabled());
}

TEST_F(WydrukiParametryTest, OneCurrencyNeedsNoDialog)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    Zatwierdz({{"RodzajPrzewozu", 1}});
    // The second kind of carriage alone gives a single currency, EUR, so the printout needs no
    // choice.
    ASSERT_EQ(Pole("WalutaSymbol")->AsString(), QStringLiteral("EUR"));
    // Preparing the printout with a one-line template must not open the dialog, and must fill the
    // parameters with EUR and the uniform flag.
    TekstWydruku(Szablon(QStringLiteral("w.xml"), "<report><title><p>[WalutaWydruku]</p></title></report>"));
    EXPECT_EQ(ParametryTestowe::Wywolania, 0);
    EXPECT_EQ(Parametr("WalutaSymbol"), QStringLiteral("EUR"));
    EXPECT_EQ(Parametr("WalutaJednolita"), QStringLiteral("1"));
}

TEST_F(WydrukiParametryTest, MixedCurrenciesNeedTheEuroRateAndTheUsersChoice)
{
    DwieWaluty();
    const QString szablon = Szablon(QStringLiteral("w.xml"), "<report><title><p>[WalutaWydruku]/[WalutaJednolita]</p></title></report>");
    m_wydruki->SetPlikRaportu(szablon);
    // With two currencies and no euro rate, preparing fails with this message before the dialog is
    // asked.
    EXPECT_EQ(Komunikat([&] { m_wydruki->Przygotuj(); }),
              QStringLiteral("Brak kursu euro. Nie można wykonać wydruku pozycji w różnych walutach bez podania kursu euro."));
    EXPECT_EQ(ParametryTestowe::Wywolania, 0);
    // After the failure the parameter table must be back in browse state, with the uniform flag
    // untouched.
    EXPECT_EQ(m_wydruki->admParametry()->State(), dsBrowse);
    EXPECT_EQ(Parametr("WalutaJednolita"), QStringLiteral("1"));

    // Once a rate is set the dialog is called; Waluta is still empty, so it cancels, and preparing
    // ends with EAbort.
    m_dane->SetWalutaKursEuro(C(4.5));
    EXPECT_THROW(m_wydruki->Przygotuj(), EAbort);
    EXPECT_EQ(ParametryTestowe::Wywolania, 1);
    // The cancelled dialog wrote nothing, so the currency stays PLN.
    EXPECT_EQ(Parametr("WalutaSymbol"), QStringLiteral("PLN"));

    ParametryTestowe::Waluta = QStringLiteral("EUR");
    // Confirming EUR prints the chosen currency, and the flag 0 marks the positions as not in one
    // currency.
    EXPECT_EQ(TekstWydruku(szablon), QStringLiteral("EUR/0"));
}

TEST_F(WydrukiParametryTest, TheDefaultTemplateSumsMixedCurrenciesInTheChosenOne)
{
    DwieWaluty();
    m_dane->SetWalutaKursEuro(C(4.0));
    MemTable *wagony = m_dane->mtWagonyObl();
    const Field &pole = *wagony->FieldByName(QStringLiteral("NaleznoscTaryfowa"));
    // Record 1 is the position in PLN and record 2 the one in EUR, as set by DwieWaluty.
    const Currency pln = wagony->ValueAt(1, pole).ToCurrency();
    const Currency eur = wagony->ValueAt(2, pole).ToCurrency();
    // The page's text shows the amounts' non-breaking spaces as spaces.
    const auto kwota = [](Currency AKwota) {
        return FormatCurr(QStringLiteral("###,###,##0.00"), AKwota).replace(QChar(0xA0), QLatin1Char(' '));
    };
    // The shipped template is named by its full path under SHIPPED_DATA.
    const QString szablon = QString(SHIPPED_DATA) + QStringLiteral("/Wydruki/Wyniki.xml");
    ParametryTestowe::Waluta = QStringLiteral("PLN");
    // In PLN the EUR amount is multiplied by the rate and added; e.g. 1000 PLN and 250 EUR at 4.0
    // give 2 000,00.
    EXPECT_TRUE(TekstWydruku(szablon).contains(kwota(pln + eur * C(4.0))));
    ParametryTestowe::Waluta = QStringLiteral("EUR");
    const QString tekst = TekstWydruku(szablon);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Razem w EUR")));
    // In EUR the PLN amount is divided by the rate and rounded to two places before the EUR amount
    // is added; e.g. 1001 PLN gives 250,25, plus 250 EUR is 500,25.
    EXPECT_TRUE(tekst.contains(kwota(CurrRoundTo2(pln / C(4.0)) + eur))) << tekst.toStdString();
}

TEST_F(WydrukiParametryTest, TheDialogWritesTheChosenCurrencyOnlyWhenConfirmed)
{
    // Dropping the replacement factory makes FactoryCreateInterface give the program's own dialog,
    // whose title is checked below.
    m_fabryki.reset();
    OtworzWydruki();
    MemTable *parametry = m_wydruki->admParametry();
    // Edits the parameters, answers the modal dialog by picking a radio button and a push button
    // by object name, and posts whatever the dialog left. The return value is whether the dialog
    // was confirmed.
    const auto wybierz = [&](const char *AWaluta, const char *APrzycisk) {
        parametry->Edit();
        PrzyOknieModalnym([=](QWidget *AOkno) {
            EXPECT_EQ(AOkno->windowTitle(), QStringLiteral("Parametry wydruku"));
            AOkno->findChild<QRadioButton *>(QLatin1String(AWaluta))->setChecked(true);
            AOkno->findChild<QPushButton *>(QLatin1String(APrzycisk))->click();
        });
        const auto okno = FactoryCreateInterface<IFRQ_WydrukiParametry>();
        okno->SetDane(parametry);
        const bool zatwierdzone = okno->Wykonaj();
        parametry->Post();
        return zatwierdzone;
    };
    // Cancel after choosing EUR must leave PLN in the table, even though Post runs in both cases.
    EXPECT_FALSE(wybierz("rbEUR", "btnAnuluj"));
    EXPECT_EQ(parametry->FieldByName(QStringLiteral("WalutaSymbol"))->AsString(), QStringLiteral("PLN"));
    EXPECT_TRUE(wybierz("rbEUR", "btnOK"));
    EXPECT_EQ(parametry->FieldByName(QStringLiteral("WalutaSymbol"))->AsString(), QStringLiteral("EUR"));
}

// In a printout of many pages no position is split between two: its
// number, its charges and its VAT line are on one page.
TEST_F(WydrukiTest, EachPositionOfALongPrintoutKeepsItsLinesOnOnePage)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    // A null VAT rate prints "bez stawki VAT" on each position, which gives every position a line
    // to count.
    Zatwierdz({{"Masa", 40.0}, {"StawkaVAT", Variant::Null()}});
    // 59 added to the first make 60 positions, enough for several pages.
    m_dane->DaneDodaj(59);
    ASSERT_EQ(m_dane->mtWagonyObl()->RecordCount(), 60);
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const QString pdf = QDir(m_folder.path()).filePath(QStringLiteral("pozycje.pdf"));
    ReportOutput::ExportPdf(*m_wydruki->Przygotuj(), pdf);
    // pdftotext ends each page with a form feed.
    const QStringList strony = TekstPdf(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // More than three pages, so page breaks fall between positions many times.
    ASSERT_GT(strony.size(), 3);
    // A position's number opens its first line.
    const QRegularExpression numer(QStringLiteral("^ *\\d+\\. "), QRegularExpression::MultilineOption);
    int pozycje = 0;
    for (const QString &strona : strony) {
        int poczatki = 0;
        for (auto znalezione = numer.globalMatch(strona); znalezione.hasNext(); znalezione.next())
            ++poczatki;
        pozycje += poczatki;
        // A position split over two pages would leave one page with more number lines than VAT or
        // tariff lines, so all three counts must match on every page.
        EXPECT_EQ(int(strona.count(QStringLiteral("bez stawki VAT"))), poczatki) << strona.toStdString();
        EXPECT_EQ(int(strona.count(QStringLiteral("taryf. "))), poczatki) << strona.toStdString();
    }
    // Every position must be found once in all, so none is lost at a break.
    EXPECT_EQ(pozycje, 60);
}

// The numbers of the positions print whole, from 1 to past a thousand.
TEST_F(WydrukiTest, ThePositionsNumbersPrintWhole)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}});
    // 1000 added to the first make 1001, so the numbers reach four digits.
    m_dane->DaneDodaj(1000);
    ASSERT_EQ(m_dane->mtWagonyObl()->RecordCount(), 1001);
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    QStringList zawiniete;
    int numery = 0;
    // Matches only blocks that hold a position's number alone, e.g. "1001.".
    static const QRegularExpression numer(QStringLiteral("^\\d+\\.$"));
    for (QTextBlock blok = wydruk->Body().begin(); blok.isValid(); blok = blok.next()) {
        if (!numer.match(blok.text()).hasMatch())
            continue;
        ++numery;
        // A layout with more than one line means the number wrapped in its cell.
        if (blok.layout()->lineCount() != 1)
            zawiniete << blok.text();
    }
    EXPECT_EQ(numery, 1001);
    // On failure, the count and the first five wrapped numbers are shown.
    EXPECT_TRUE(zawiniete.isEmpty()) << zawiniete.size() << ": " << zawiniete.mid(0, 5).join(QStringLiteral(", ")).toStdString();
}

// The bounds of the printouts' layout leave the shipped template's pages as
// they were: a calculation of 1,001 positions prints on the 101 pages it
// printed on before them, and opens from its saved file on the same pages.
TEST_F(WydrukiTest, TheShippedTemplatesPrintoutKeepsItsPagesAndOpensOnThemFromItsFile)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}});
    m_dane->DaneDodaj(1000);
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    // 1001 positions must fill exactly 101 pages.
    EXPECT_EQ(wydruk->PageCount(), 101);
    const QString plik = QDir(m_folder.path()).filePath(QStringLiteral("pozycje.fpw"));
    // The page count is also checked after saving the prepared report and loading it again.
    PreparedReportFile::Save(*wydruk, plik);
    EXPECT_EQ(PreparedReportFile::Load(plik)->PageCount(), 101);
}

TEST_F(WydrukiTest, TheTemplateIsReadOnceUntilAnotherFileIsNamed)
{
    OtworzWydruki();
    const QString pierwszy = Szablon(QStringLiteral("a.xml"), "<report><title><p>A</p></title></report>");
    const QString drugi = Szablon(QStringLiteral("b.xml"), "<report><title><p>B</p></title></report>");
    // Preparing twice from the same file must read the template once, as the counter shows.
    EXPECT_EQ(TekstWydruku(pierwszy), QStringLiteral("A"));
    EXPECT_EQ(TekstWydruku(pierwszy), QStringLiteral("A"));
    EXPECT_EQ(m_wydruki->WczytaniaSzablonu(), 1);
    // Naming another file makes the next printout read again, so the counter rises to 2.
    EXPECT_EQ(TekstWydruku(drugi), QStringLiteral("B"));
    EXPECT_EQ(m_wydruki->WczytaniaSzablonu(), 2);
}

TEST_F(WydrukiTest, ABadTemplateIsReportedAndNothingIsPrinted)
{
    OtworzWydruki();
    const QString folder = m_folder.path();
    // Each case pairs a template with the message expected: a missing file, an unsupported *.fr3
    // file, broken XML, an unknown function, an unknown dataset and an unknown field.
    const struct
    {
        QString Plik;
        QString Komunikat;
    } przypadki[] = {
        {folder + QStringLiteral("/brak.xml"), QStringLiteral("Nie znaleziono pliku wydruku: %1/brak.xml").arg(folder)},
        {folder + QStringLiteral("/Wyniki.fr3"),
         QStringLiteral("Plik wydruku %1/Wyniki.fr3 jest zapisany w formacie, którego program nie obsługuje (*.fr3). "
                        "Wskaż w ustawieniach szablon wydruku programu (*.xml), np. %2/Wydruki/Wyniki.xml.")
             .arg(folder, QStringLiteral(SHIPPED_DATA))},
        {Szablon(QStringLiteral("zly.xml"), "<report><title>"),
         QStringLiteral("Plik wydruku %1/zly.xml jest uszkodzony").arg(folder)},
        {Szablon(QStringLiteral("funkcja.xml"), "<report><title><p>[Nieznana(1)]</p></title></report>"),
         QStringLiteral("Nieznana")},
        {Szablon(QStringLiteral("zbior.xml"), "<report><masterData dataset=\"Towary\"><record><p>x</p></record></masterData></report>"),
         QStringLiteral("Szablon wydruku używa zbioru danych \"Towary\", którego program nie udostępnia.")},
        {Szablon(QStringLiteral("pole.xml"), "<report><masterData dataset=\"Wagony\"><record><p>[Masa] [Nieznane]</p></record></masterData></report>"),
         QStringLiteral("Wystąpił błąd podczas pobierania wartości: Nieznane")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Plik.toStdString());
        m_wydruki->SetPlikRaportu(p.Plik);
        const QString komunikat = Komunikat([&] { m_wydruki->Przygotuj(); });
        // The messages for an unknown function or field carry more text around the name, so a
        // contained text is enough.
        EXPECT_TRUE(komunikat.startsWith(p.Komunikat) || komunikat.contains(p.Komunikat)) << komunikat.toStdString();
        // After each failed printout the positions' controls must be enabled again.
        EXPECT_FALSE(m_dane->mtWagonyObl()->ControlsDisabled());
    }
}

TEST_F(WydrukiTest, TheKindsOfWagonNumberAreNamesOfThePrintout)
{
    OtworzWydruki();
    // nkPKP and nkUser print as their values 0 and 3. KolFormatNrWagonu gives the same result with
    // the kind named or quoted, so the comparison prints "Tak".
    EXPECT_EQ(TekstWydruku(Szablon(QStringLiteral("k.xml"),
                                   "<report><title><p>[nkPKP]/[nkUser]/"
                                   "[KolFormatNrWagonu('315133201234', nkCIM2) = KolFormatNrWagonu('315133201234', 'nkCIM2')]"
                                   "</p></title></report>")),
              QStringLiteral("0/3/Tak"));
}

TEST_F(WydrukiTest, UniformRelationReadsThePositionsWithoutMovingOrFilteringThem)
{
    OtworzWydruki();
    const QString szablon = Szablon(QStringLiteral("r.xml"),
        "<report><masterData dataset=\"Wagony\"><record><p>[iif(RelacjaJednolita(), 'T', 'N')]</p></record>"
        "</masterData></report>");
    Zatwierdz(Trasa120);
    // One position has a uniform relation by itself.
    EXPECT_EQ(TekstWydruku(szablon), QStringLiteral("T"));
    m_dane->DaneDodaj(1);
    EXPECT_EQ(TekstWydruku(szablon), QStringLiteral("T\nT"));
    // Only the current, second position changes its distance, so both positions print N.
    Zatwierdz({{"DrogaKm", 130}});
    EXPECT_EQ(TekstWydruku(szablon), QStringLiteral("N\nN"));
    // A station number with an apostrophe still differs from the first position's, so both stay N;
    // it also checks that the quote does not break the expression.
    Zatwierdz({{"DrogaKm", 120}, {"StacjaNadaniaNr", QStringLiteral("O'Neil")}});
    EXPECT_EQ(TekstWydruku(szablon), QStringLiteral("N\nN"));
    // Clearing the number again makes the relations equal, so T returns for both.
    Zatwierdz({{"StacjaNadaniaNr", Variant::Null()}});
    EXPECT_EQ(TekstWydruku(szablon), QStringLiteral("T\nT"));

    MemTable *wagony = m_dane->mtWagonyObl();
    // The current record and the absence of a filter must survive the printout, which reads the
    // positions.
    wagony->SetRecNo(2);
    EXPECT_EQ(wagony->RecNo(), 2);
    TekstWydruku(szablon);
    EXPECT_EQ(wagony->RecNo(), 2);
    EXPECT_TRUE(wagony->Filter().isEmpty());
    EXPECT_FALSE(wagony->Filtered());
}

TEST_F(WydrukiTest, ThePreviewOpensAndExportsThePositionsSpreadsheet)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}, {"TowarNr", QStringLiteral("2701")}});
    const QString xlsx = QDir(m_folder.path()).filePath(QStringLiteral("pozycje"));
    // The environment is global, so it is saved here and restored after the preview closes.
    const ReportPreviewEnvironment zachowane = ReportPreviewEnvironment::Current();
    QStringList filtry;
    // Records the offered filters, picks the XLSX filter and returns a name without extension,
    // which the preview is expected to complete.
    ReportPreviewEnvironment::Current().ChooseFile = [&](QWidget *, const QString &, const QStringList &AFiltry, int &AFiltr, bool) {
        filtry = AFiltry;
        AFiltr = weXlsx;
        return xlsx;
    };
    QString tytul;
    PrzyOknieModalnym([&](QWidget *AOkno) {
        tytul = AOkno->windowTitle();
        // Exports from the preview if the action exists, then closes the window so Wykonaj
        // returns.
        if (auto *eksport = AOkno->findChild<QAction *>(QStringLiteral("actEksport")))
            eksport->trigger();
        AOkno->close();
    });
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    m_wydruki->Wykonaj();
    ReportPreviewEnvironment::Current() = zachowane;
    EXPECT_EQ(tytul, QStringLiteral("Podgląd wydruku"));
    EXPECT_EQ(filtry, WydrukEksportFiltry());
    // Reading the name with ".xlsx" added shows the extension was appended.
    const QList<QVariantList> wiersze = SheetRowsOf(xlsx + QStringLiteral(".xlsx"));
    // Three rows: the sheet's name, the titles and the single position.
    ASSERT_EQ(wiersze.size(), 3);
    EXPECT_EQ(Komorka(wiersze, "Masa netto wagonu [t]"), QVariant(40.0));
    EXPECT_EQ(Komorka(wiersze, "NHM"), QVariant(QStringLiteral("2701")));
}

// What a file holds, by its first bytes: a signature at the start, or, in
// a ZIP archive, the name of its first member.
QString Zawartosc(const QString &APlik)
{
    QFile plik(APlik);
    // A missing file gives a word instead of bytes, so the comparison shows it plainly.
    if (!plik.open(QIODevice::ReadOnly))
        return QStringLiteral("brak pliku");
    // 256 bytes cover the longest signature checked, including those at offset 30.
    const QByteArray poczatek = plik.read(256);
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A ZIP local file header is 30 bytes long, so the first member's name starts at this offset.
    constexpr qsizetype PierwszyWZip = 30;
    const struct
    {
        const char *Rodzaj;
        qsizetype Miejsce;
        QByteArray Sygnatura;
    } sygnatury[] = {
        {"PDF", 0, "%PDF-"},
        {"HTML", 0, "<!DOCTYPE html"},
        {"RTF", 0, "{\\rtf"},
        {"PNG", 0, "\x89PNG"},
        {"BMP", 0, "BM"},
        {"JPEG", 0, "\xFF\xD8\xFF"},
        {"TIFF", 0, QByteArray("II*\0", 4)},
        {"GIF", 0, "GIF8"},
        {"XLS", 0, "\xD0\xCF\x11\xE0"},
        {"XML", 0, xml + "<?mso-application progid=\"Excel.Sheet\"?>"},
        {"CSV", 0, "\xEF\xBB\xBFLp.,"},
        {"FPW", 0, xml + "<preparedReport"},
        {"ODT", PierwszyWZip, "mimetypeapplication/vnd.oasis.opendocument.text"},
        {"ODS", PierwszyWZip, "mimetypeapplication/vnd.oasis.opendocument.spreadsheet"},
        {"XLSX", PierwszyWZip, "[Content_Types].xml"},
    };
    // Entries at offset 30 match only in a ZIP archive, so text that happens to hold such a name
    // elsewhere is not taken for one.
    for (const auto &s : sygnatury) {
        if (poczatek.mid(s.Miejsce).startsWith(s.Sygnatura)
            && (s.Miejsce == 0 || poczatek.startsWith("PK\x03\x04")))
            return QLatin1String(s.Rodzaj);
    }
    // Unknown content is shown as hex; e.g. the bytes "stary" give the text compared with a kept
    // file in the replacement test.
    return QString::fromLatin1(poczatek.toHex());
}

// A typed extension chooses its format in each of its common spellings (the
// cases name every one), whatever format the dialog's filter names; a name
// with any other gets the chosen format's own after it, so that the name
// says what the file holds.
TEST_F(WydrukiTest, AnExportedFilesNameSaysWhatItHolds)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const QDir folder(m_folder.path());
    const struct
    {
        const char *Wpisany;
        TWydrukEksport Filtr;
        const char *Zapisany;
        const char *Zawartosc;
    } przypadki[] = {
        {"w1.xyz", wePdf, "w1.xyz.pdf", "PDF"},       {"w2.txt", weCsv, "w2.txt.csv", "CSV"},
        {"w3.jpeg", wePdf, "w3-1.jpeg", "JPEG"},      {"w4.JPG", weTiff, "w4-1.JPG", "JPEG"},
        {"w5.tif", wePdf, "w5-1.tif", "TIFF"},        {"w6.tiff", wePdf, "w6-1.tiff", "TIFF"},
        {"w7.htm", wePdf, "w7.htm", "HTML"},          {"w8", weXlsx, "w8.xlsx", "XLSX"},
        {"w9.Pdf", weJpeg, "w9.Pdf", "PDF"},          {"s1.html", wePdf, "s1.html", "HTML"},
        {"s2.rtf", wePdf, "s2.rtf", "RTF"},           {"s3.odt", wePdf, "s3.odt", "ODT"},
        {"s4.png", wePdf, "s4-1.png", "PNG"},         {"s5.bmp", wePdf, "s5-1.bmp", "BMP"},
        {"s6.dib", wePdf, "s6-1.dib", "BMP"},         {"s7.jpe", wePdf, "s7-1.jpe", "JPEG"},
        {"s8.jfif", wePdf, "s8-1.jfif", "JPEG"},      {"s9.gif", wePdf, "s9-1.gif", "GIF"},
        {"s10.ods", wePdf, "s10.ods", "ODS"},         {"s11.xls", wePdf, "s11.xls", "XLS"},
        {"s12.xml", wePdf, "s12.xml", "XML"},         {"s13.xlsx", wePdf, "s13.xlsx", "XLSX"},
        {"s14.csv", wePdf, "s14.csv", "CSV"},
    };
    const ReportPreviewEnvironment zachowane = ReportPreviewEnvironment::Current();
    // Walks the cases: ChooseFile reads the current case, and the modal callback advances it after
    // each export.
    const auto *biezacy = std::begin(przypadki);
    ReportPreviewEnvironment::Current().ChooseFile = [&](QWidget *, const QString &, const QStringList &, int &AFiltr, bool) {
        AFiltr = biezacy->Filtr;
        return folder.filePath(QLatin1String(biezacy->Wpisany));
    };
    PrzyOknieModalnym([&](QWidget *AOkno) {
        for (; biezacy != std::end(przypadki); ++biezacy)
            AOkno->findChild<QAction *>(QStringLiteral("actEksport"))->trigger();
        AOkno->close();
    });
    m_wydruki->Wykonaj();
    ReportPreviewEnvironment::Current() = zachowane;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Wpisany);
        EXPECT_EQ(Zawartosc(folder.filePath(QLatin1String(p.Zapisany))), QLatin1String(p.Zawartosc));
    }
    // One file per case: no export writes a second file or leaves another name behind.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), std::size(przypadki));
}

// The save dialog asks before it replaces the file of the name typed; the
// preview asks before it replaces the file of a name that it completed with
// the format's extension: "No" keeps the file and opens the dialog again,
// "Yes" replaces it.
TEST_F(WydrukiTest, AFileOfANameThePreviewCompletedIsReplacedOnlyWhenTheUserSaysSo)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const QDir folder(m_folder.path());
    const struct
    {
        const char *Akcja;
        const char *Wpisany;
        const char *Zapisany;
        const char *Tytul;
    } przypadki[] = {
        {"actEksport", "w1.xyz", "w1.xyz.pdf", "Eksport wydruku"},
        {"actZapisz", "zestaw", "zestaw.fpw", "Zapisanie wydruku"},
    };
    // Each name the preview will write already exists, holding "stary", so both actions must ask
    // before replacing it.
    for (const auto &p : przypadki) {
        QFile plik(folder.filePath(QLatin1String(p.Zapisany)));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write("stary");
    }
    const ReportPreviewEnvironment zachowane = ReportPreviewEnvironment::Current();
    QStringList wpisane;
    int okienPlikow = 0;
    ReportPreviewEnvironment::Current().ChooseFile = [&](QWidget *, const QString &, const QStringList &, int &AFiltr, bool) {
        ++okienPlikow;
        AFiltr = wePdf;
        // Returns the name typed once, then an empty string, which ends the dialog loop; answering
        // "No" therefore shows two file dialogs.
        return wpisane.isEmpty() ? QString() : folder.filePath(wpisane.takeFirst());
    };
    QStringList pytania;
    bool odpowiedz = false;
    // Records each question with its title and answers with the current choice.
    ReportPreviewEnvironment::Current().Ask = [&](QWidget *, const QString &ATytul, const QString &APytanie) {
        pytania.append(QStringLiteral("%1: %2").arg(ATytul, APytanie));
        return odpowiedz;
    };
    QStringList przebieg;
    PrzyOknieModalnym([&](QWidget *AOkno) {
        for (const auto &p : przypadki) {
            for (const bool zastapic : {false, true}) {
                wpisane = QStringList{QLatin1String(p.Wpisany)};
                okienPlikow = 0;
                // Each action runs once with "No", then once with "Yes", so a kept file is seen
                // before it is replaced.
                odpowiedz = zastapic;
                AOkno->findChild<QAction *>(QLatin1String(p.Akcja))->trigger();
                przebieg.append(QStringLiteral("%1 %2: %3 okna, %4")
                                    .arg(zastapic ? QStringLiteral("tak") : QStringLiteral("nie"), QLatin1String(p.Zapisany))
                                    .arg(okienPlikow)
                                    .arg(Zawartosc(folder.filePath(QLatin1String(p.Zapisany)))));
            }
        }
        AOkno->close();
    });
    m_wydruki->Wykonaj();
    ReportPreviewEnvironment::Current() = zachowane;
    const QString stary = QString::fromLatin1(QByteArray("stary").toHex());
    // "No" keeps the old bytes and opens the file dialog twice; "Yes" writes a PDF or FPW after
    // one dialog.
    EXPECT_EQ(przebieg, (QStringList{QStringLiteral("nie w1.xyz.pdf: 2 okna, ") + stary, QStringLiteral("tak w1.xyz.pdf: 1 okna, PDF"),
                                     QStringLiteral("nie zestaw.fpw: 2 okna, ") + stary, QStringLiteral("tak zestaw.fpw: 1 okna, FPW")}));
    QStringList oczekiwane;
    for (const auto &p : przypadki) {
        const QString pytanie = QStringLiteral("%1: %2 już istnieje.\nCzy chcesz go zastąpić?").arg(QString::fromUtf8(p.Tytul),
                                                                                                     QLatin1String(p.Zapisany));
        // Each action asks the same question twice, once for each answer.
        oczekiwane << pytanie << pytanie;
    }
    EXPECT_EQ(pytania, oczekiwane);
    // No other file was written beside the two names.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), std::size(przypadki));
}

// A printout saved in its file and opened again exports its positions as
// the printout itself did.
TEST_F(WydrukiTest, APrintoutOpenedFromItsFileExportsThePositionsSpreadsheet)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}, {"TowarNr", QStringLiteral("2701")}, {"StawkaVAT", 23}});
    m_dane->DaneDodaj(1);
    Zatwierdz({{"RazemMasa", 25.5}, {"StawkaVAT", Variant::Null()}, {"ZnizkaSprzedaz", QStringLiteral("-10%")}});
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const QDir folder(m_folder.path());
    const QString przygotowany = folder.filePath(QStringLiteral("przygotowany.xlsx"));
    // The export of the freshly prepared report, to compare with the one from the reopened file.
    WydrukEksportuj(*m_wydruki->Przygotuj(), weXlsx, przygotowany);

    const ReportPreviewEnvironment zachowane = ReportPreviewEnvironment::Current();
    // Answers in order: save as wydruk.fpw, open it again, then export to otwarty.xlsx.
    QStringList odpowiedzi = {folder.filePath(QStringLiteral("wydruk.fpw")), folder.filePath(QStringLiteral("wydruk.fpw")),
                              folder.filePath(QStringLiteral("otwarty.xlsx"))};
    ReportPreviewEnvironment::Current().ChooseFile = [&](QWidget *, const QString &, const QStringList &, int &AFiltr, bool) {
        // The filter index is 0, so the xlsx extension typed decides the format.
        AFiltr = 0;
        return odpowiedzi.takeFirst();
    };
    bool wczytany = false;
    PrzyOknieModalnym([&](QWidget *AOkno) {
        for (const char *akcja : {"actZapisz", "actOtworz", "actEksport"})
            AOkno->findChild<QAction *>(QLatin1String(akcja))->trigger();
        // The window must report that it now shows a report loaded from its file.
        wczytany = static_cast<ReportPreview *>(AOkno)->IsLoaded();
        AOkno->close();
    });
    m_wydruki->Wykonaj();
    ReportPreviewEnvironment::Current() = zachowane;
    EXPECT_TRUE(wczytany);
    // All three answers were used, so each action asked for a file.
    EXPECT_TRUE(odpowiedzi.isEmpty());
    const QList<QVariantList> wiersze = SheetRowsOf(przygotowany);
    ASSERT_EQ(wiersze.size(), 4);
    const QList<QVariantList> otwarte = SheetRowsOf(folder.filePath(QStringLiteral("otwarty.xlsx")));
    const auto teksty = [](const QList<QVariantList> &AWiersze) {
        QStringList wynik;
        for (const QVariantList &wiersz : AWiersze)
            wynik << QVariant(wiersz).toStringList().join(QLatin1Char('|'));
        return wynik;
    };
    // The text comparison gives a readable difference; the next one also checks the types, so
    // numbers stay numbers.
    EXPECT_EQ(teksty(otwarte), teksty(wiersze));
    // Numbers stay numbers.
    EXPECT_TRUE(otwarte == wiersze);
}

TEST_F(WydrukiTest, PrintingWithoutAPrinterSaysSoInsteadOfPrintingNowhere)
{
    // With a default printer the program would really print, so the test runs only without one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    OtworzWydruki();
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    EXPECT_EQ(Komunikat([&] { m_wydruki->Drukuj(); }),
              QStringLiteral("Nie można wydrukować: w systemie nie ma drukarki domyślnej. Zapisz wydruk do pliku w podglądzie."));
}

TEST_F(WydrukiTest, ThePagesAndThePositionsAreExportedToEveryFormatAndReadBackByOthers)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    Zatwierdz({{"Masa", 40.0}, {"TowarNr", QStringLiteral("2701")}});
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const QDir folder(m_folder.path());
    const QStringList strony = {QStringLiteral("NHM 2701"), QStringLiteral("120 km"), QStringLiteral("Pozycji: 1")};
    const struct
    {
        TWydrukEksport Format;
        const char *Plik;
        std::function<QString(const QString &)> Czytnik;
        QStringList Oczekiwane;
    } strony_przypadki[] = {
        {wePdf, "w.pdf", PdfTextOf, strony},
        {weHtml, "w.html", HtmlTextOf, strony},
        {weRtf, "w.rtf", RtfTextOf, strony},
        {weOdt, "w.odt", OdfTextOf, strony},
        {wePng, "w.png", PictureTextOf, {QStringLiteral("PNG 1754x1241"), QStringLiteral("NHM 2701")}},
        {weBmp, "w.bmp", PictureTextOf, {QStringLiteral("BMP 1754x1241"), QStringLiteral("NHM 2701")}},
        {weJpeg, "w.jpg", PictureTextOf, {QStringLiteral("JPEG 1754x1241"), QStringLiteral("NHM 2701")}},
        {weTiff, "w.tif", PictureTextOf, {QStringLiteral("TIFF 1754x1241"), QStringLiteral("NHM 2701")}},
        {weGif, "w.gif", PictureTextOf, {QStringLiteral("GIF 1754x1241"), QStringLiteral("NHM 2701")}},
    };
    for (const auto &p : strony_przypadki) {
        SCOPED_TRACE(p.Plik);
        // Each export returns the files it wrote; a one-page report gives one file even for
        // picture formats.
        const QStringList zapisane = WydrukEksportuj(*wydruk, p.Format, folder.filePath(QLatin1String(p.Plik)));
        ASSERT_EQ(zapisane.size(), 1);
        const QString tekst = p.Czytnik(zapisane.first()).replace(QChar(0xA0), QLatin1Char(' '));
        for (const QString &oczekiwany : p.Oczekiwane)
            EXPECT_TRUE(tekst.contains(oczekiwany)) << oczekiwany.toStdString() << "\n" << tekst.toStdString();
    }
    const QString pdf = folder.filePath(QStringLiteral("w.pdf"));
    // The PDF's metadata and permissions are read back from the file.
    EXPECT_TRUE(PdfInfoOf(pdf).contains(QStringLiteral("Subject:         Eksport do pliku PDF")));
    const QString szyfrowanie = PdfEncryptionOf(pdf);
    for (const char *uprawnienie : {"print high resolution: allowed", "modify anything: allowed",
                                    "extract for any purpose: allowed", "modify annotations: allowed"})
        EXPECT_TRUE(szyfrowanie.contains(QLatin1String(uprawnienie))) << uprawnienie << "\n" << szyfrowanie.toStdString();

    // Each picture format with its own setting: a page of PNG compressed,
    // a TIFF compressed without loss.
    const qint64 png = QFileInfo(folder.filePath(QStringLiteral("w-1.png"))).size();
    // The size of the PNG page is recorded in the test's report and must stay under 1,000,000
    // bytes.
    RecordProperty("PngPageBytes", int(png));
    EXPECT_LT(png, 1000000);
    // Python's PIL reads the TIFF's compression, which must be LZW.
    EXPECT_EQ(PythonOutput(QStringLiteral("import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).info.get('compression'))"),
                           {folder.filePath(QStringLiteral("w-1.tif"))}).trimmed(),
              QStringLiteral("tiff_lzw"));
}

TEST_F(WydrukiTest, TheSpreadsheetsCarryThePrintoutsColumnsUnderItsTitlesWithNumbersAsNumbers)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    Zatwierdz({{"StacjaNadaniaNr", QStringLiteral("065706")}, {"StacjaNadaniaNazwa", QStringLiteral("GDYNIA PORT")},
               {"StacjaPrzeznaczNr", QStringLiteral("051003")}, {"StacjaPrzeznaczNazwa", QStringLiteral("KATOWICE")}});
    // A net mass of a wagon and the total of another position.
    Zatwierdz({{"Ilosc", 2}, {"Masa", 40.0}, {"TowarNr", QStringLiteral("2701")},
               {"TowarNazwa", QStringLiteral("Węgiel kamienny")}, {"StawkaVAT", 23}});
    m_dane->DaneDodaj(1);
    Zatwierdz({{"Ilosc", 1}, {"RazemMasa", 25.5}, {"StawkaVAT", Variant::Null()}, {"ZnizkaSprzedaz", QStringLiteral("-10%")}});
    m_wydruki->SetPlikRaportu(DomyslnySzablon);
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const QString strony = wydruk->Body().toPlainText().replace(QChar(0xA0), QLatin1Char(' '));

    // In the sheet's column order, matching the values built by pozycja one to one.
    const QStringList tytuly = {
        "Lp.", "Stacja nadania", "Stacja nadania - nazwa", "Stacja przeznaczenia", "Stacja przeznaczenia - nazwa",
        "Odległość taryfowa [km]", "Droga ustalona [km]", "NHM", "Towar", "Ilość wagonów", "Wagony", "Osie", "Masa [t]",
        "Masa netto wagonu [t]", "Masa taryfowa [t]", "Rodzaj", "Stawka za tonę - taryfowa", "Stawka za tonę - sprzedażna",
        "Zniżki", "Należność taryfowa", "Należność sprzedażna", "Należność akwizycyjna", "Waluta", "Stawka VAT [%]"};
    // Each position's values as the page shows them: a number in the
    // printout's form and as a spreadsheet keeps it, a text, or nothing.
    MemTable &wagony = *m_dane->mtWagonyObl();
    struct Wartosc
    {
        QVariant Arkusz;
        QString Wydruk;
    };
    // Builds a position's expected row: numbers as doubles for sheets and as the printout's
    // formatted text for CSV, texts as they are, and empty strings for nulls.
    const auto pozycja = [&](int ARekord) {
        const auto pole = [&](const char *ANazwa) { return wagony.ValueAt(ARekord, *wagony.FieldByName(QLatin1String(ANazwa))); };
        const auto liczba = [&](const char *ANazwa, const char *AFormat) {
            const Variant wartosc = pole(ANazwa);
            return wartosc.IsEmptyOrNull() ? Wartosc{QString(), QString()}
                                           : Wartosc{wartosc.ToDouble(), FormatFloat(QLatin1String(AFormat), wartosc.ToDouble())};
        };
        const auto tekst = [&](const char *ANazwa) { return Wartosc{VarToStr(pole(ANazwa)), VarToStr(pole(ANazwa))}; };
        return std::vector<Wartosc>{
            {double(ARekord), QString::number(ARekord)}, tekst("StacjaNadaniaNr"), tekst("StacjaNadaniaNazwa"),
            tekst("StacjaPrzeznaczNr"), tekst("StacjaPrzeznaczNazwa"), liczba("DrogaKmTaryfowa", "0"), {120.0, "120"},
            tekst("TowarNr"), tekst("TowarNazwa"), liczba("Ilosc", "0"), tekst("WagonyOpis"), liczba("SumaOsi", "0"),
            liczba("RazemMasa", "0.00"), liczba("Masa", "0.00"), liczba("MasaTaryfowa", "0.00"), tekst("RodzajPrzewozuSymbol"),
            liczba("StawkaTaryfowa", "0.00"), liczba("StawkaSprzedazna", "0.00"),
            ARekord == 2 ? Wartosc{"sprz. -10% ", "sprz. -10% "} : Wartosc{QString(), QString()},
            liczba("NaleznoscTaryfowa", "0.00"), liczba("NaleznoscSprzedazna", "0.00"), liczba("NaleznoscAkwizycyjna", "0.00"),
            tekst("WalutaSymbol"), liczba("StawkaVAT", "0")};
    };
    const std::vector<Wartosc> pierwsza = pozycja(1);
    const std::vector<Wartosc> druga = pozycja(2);
    // What the page shows of them.
    for (const char *napis : {"065706 GDYNIA PORT", "051003 KATOWICE", "NHM 2701", "Węgiel kamienny", "2 × przewoźnika",
                              "80,00", "netto/wag. 40,00", "25,50", "netto/wag. 25,50", "VAT 23%", "bez stawki VAT", "sprz. -10%"})
        EXPECT_TRUE(strony.contains(QString::fromUtf8(napis))) << napis << "\n" << strony.toStdString();
    // The first position's mass is 2 wagons × 40 t = 80; the second's net mass per wagon is its
    // 25.5 t.
    ASSERT_EQ(pierwsza[12].Arkusz, QVariant(80.0));
    ASSERT_EQ(druga[13].Arkusz, QVariant(25.5));

    const QDir folder(m_folder.path());
    for (const auto &[format, plik] :
         {std::pair{weOds, "w.ods"}, {weXls, "w.xls"}, {weXml, "w.xml"}, {weXlsx, "w.xlsx"}, {weCsv, "w.csv"}}) {
        SCOPED_TRACE(plik);
        WydrukEksportuj(*wydruk, format, folder.filePath(QLatin1String(plik)));
        const bool csv = format == weCsv;
        const QList<QVariantList> wiersze = SheetRowsOf(folder.filePath(QLatin1String(plik)));
        ASSERT_EQ(wiersze.size(), 4);
        // Row 0 holds the sheet's name, which a CSV file has none of, so it reads as an empty
        // text.
        EXPECT_EQ(wiersze[0], QVariantList{csv ? QString() : QStringLiteral("Pozycje")});
        EXPECT_EQ(wiersze[1], QVariant(tytuly).toList());
        for (const auto &[wiersz, oczekiwane] : {std::pair{2, pierwsza}, {3, druga}}) {
            for (size_t kolumna = 0; kolumna < oczekiwane.size(); ++kolumna) {
                // A cell missing from the row reads as an empty string, which matches the expected
                // empty values.
                const QVariant przeczytana = wiersze[wiersz].value(qsizetype(kolumna), QString());
                EXPECT_EQ(przeczytana, csv ? QVariant(oczekiwane[kolumna].Wydruk) : oczekiwane[kolumna].Arkusz)
                    << "row " << wiersz << ", " << tytuly[qsizetype(kolumna)].toStdString();
            }
        }
    }
}

// A date of a sheet (the shipped one has none) is a text of the day in the
// program's form in every spreadsheet and in the CSV file, not a number of
// days; a date with a time of day too.
TEST_F(WydrukiTest, TheSpreadsheetsWriteADateAsTheDaysText)
{
    OtworzWydruki();
    Zatwierdz(Trasa120);
    // The template's sheet adds a date, the tariff's start date and the date plus 0.75 of a day
    // (18:00).
    m_wydruki->SetPlikRaportu(Szablon(
        QStringLiteral("daty.xml"),
        "<report><masterData dataset=\"Wagony\"><record><p>[Data] [TaryfaObowiazujeOd]</p></record><sheet>"
        "<column title=\"Lp.\" value=\"Line\"/><column title=\"Data\" value=\"Data\"/>"
        "<column title=\"Obowiązuje od\" value=\"TaryfaObowiazujeOd\"/>"
        "<column title=\"Wieczorem\" value=\"Data + 0.75\"/></sheet></masterData></report>"));
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const QString obowiazujeOd = m_dane->ManagerTaryf()->Taryfa()->TaryfaObowiazujeOd().ToDate().toString(Qt::ISODate);
    // The page shows both dates in ISO form, separated by a space.
    ASSERT_EQ(wydruk->Body().toPlainText(), QStringLiteral("2005-10-03 ") + obowiazujeOd);

    const QDir folder(m_folder.path());
    for (const auto &[format, plik] :
         {std::pair{weOds, "d.ods"}, {weXls, "d.xls"}, {weXml, "d.xml"}, {weXlsx, "d.xlsx"}, {weCsv, "d.csv"}}) {
        SCOPED_TRACE(plik);
        WydrukEksportuj(*wydruk, format, folder.filePath(QLatin1String(plik)));
        const QList<QVariantList> wiersze = SheetRowsOf(folder.filePath(QLatin1String(plik)));
        ASSERT_EQ(wiersze.size(), 3);
        // Each date cell with the type it was read as.
        QStringList daty;
        // Skips the line number; the other cells must be texts of the day only.
        for (const QVariant &komorka : wiersze[2].mid(1))
            daty.append(QLatin1String(komorka.typeName()) + QLatin1Char(' ') + komorka.toString());
        EXPECT_EQ(daty, (QStringList{QStringLiteral("QString 2005-10-03"), QStringLiteral("QString ") + obowiazujeOd,
                                     QStringLiteral("QString 2005-10-03")}));
    }
}

TEST_F(WydrukiTest, AnXlsWorkbookTakesLongTextsThroughItsContinuedStringTable)
{
    TGridExportTable tabela;
    tabela.Titles = {QStringLiteral("Tekst"), QStringLiteral("Liczba")};
    // 400 texts of some 220 characters each, including non-Latin-1 letters, are more than one
    // string-table record holds, so the table continues into further records.
    for (int wiersz = 0; wiersz < 400; ++wiersz) {
        const QString tekst = QStringLiteral("Uwaga %1: ").arg(wiersz) + QStringLiteral("źdźbło ").repeated(30);
        tabela.SheetRows.append({TGridExportCell{TGridExportCell::ckText, tekst}, TGridExportCell{TGridExportCell::ckNumber, QString(), wiersz + 0.5}});
    }
    const QString xls = QDir(m_folder.path()).filePath(QStringLiteral("dlugie.xls"));
    QFile plik(xls);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(ZestawienieXls(tabela));
    plik.close();
    const QList<QVariantList> wiersze = SheetRowsOf(xls);
    ASSERT_EQ(wiersze.size(), 402);
    // Samples every 37th row, with the sheet name and titles taking rows 0 and 1.
    for (int wiersz = 0; wiersz < 400; wiersz += 37) {
        EXPECT_EQ(wiersze[wiersz + 2][0], tabela.SheetRows[wiersz][0].Text);
        EXPECT_EQ(wiersze[wiersz + 2][1], QVariant(wiersz + 0.5));
    }
    // 257 columns exceed the format's 256, so the message names 401 rows: 400 positions plus the
    // titles.
    tabela.Titles = QStringList(257, QStringLiteral("k"));
    EXPECT_EQ(Komunikat([&] { ZestawienieXls(tabela); }),
              QStringLiteral("Arkusz \"Pozycje\" (401 wierszy, 257 kolumn) nie mieści się w skoroszycie programu Excel 97-2003 "
                             "(najwyżej 65536 wierszy i 256 kolumn)."));
}

} // namespace

#include "udmWydrukiTest.moc"
