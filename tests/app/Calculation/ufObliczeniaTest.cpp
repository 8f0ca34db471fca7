#include "DateTypings.h"
#include "OknaModalne.h"
#include "OknoObliczenTest.h"
#include "DatabasesTestSupport.h"
#include "ProgramZBazami.h"
#include "TestScreenShots.h"

#include "Calculation/ufObliczenia.h"
#include "ProgramSettings/SettingsTexts.h"
#include "ProgramSettings/uDMMain.h"
#include "Printing/uWydrukiEksport.h"
#include "Report/ReportPreview.h"
#include "Automation/ComServer.h"
#include "Browse/uFrFiltrDanych.h"
#include "Calculation/CalculationTexts.h"
#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Calculation/ufObliczeniaWyniki.h"
#include "Calculation/uFrWynikiPozycji.h"
#include "Calculation/uFrWynikiSuma.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Contracts/udmUmowy.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbNumberEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "engine/EngineFolders.h"
#include "engine/EngineTexts.h"
#include "engine/uManagerTaryf.h"
#include "engine/uParserTaryfowy.h"
#include "Firebird/FbTexts.h"
#include "Firebird/LockTableClaim.h"
#include "Goods/uFTowaryNHM.h"
#include "Stations/uFStacjeWybor.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Lists/PmStringGrid.h"
#include "Ui/Notepad/PmNotepadEdit.h"
#include "Ui/Controls/PmNmEd.h"

#include <QTemporaryDir>
#include <QProcess>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

TEST_F(OknoObliczenTest, IsCreatedOverTheProgramsTariffManagerAndCalculation)
{
    EXPECT_EQ(TfObliczenia::Okno(), nullptr);
    TfObliczenia &okno = Okno();
    EXPECT_EQ(TfObliczenia::OknoObliczen(), &okno);
    EXPECT_EQ(TManagerTaryf::Program(), okno.ManagerTaryf());
    EXPECT_EQ(okno.ManagerTaryf()->TaryfaObsluga().get(), static_cast<IFRQ_TaryfaObsluga *>(okno.DMWagony()));
    EXPECT_EQ(okno.Wagony()->DMWagony(), okno.DMWagony());
    EXPECT_EQ(okno.dsObliczenia()->GetDataSet(), okno.DMWagony()->admDaneEdycja());
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Obliczenia"));
    EXPECT_GT(okno.CBObliczenia()->count(), 0);
    EXPECT_GT(okno.CBRodzajPrzewozu()->count(), 0);
    // The kind of carriage of the new position is the one the list shows.
    EXPECT_EQ(okno.CBRodzajPrzewozu()->currentData(TRodzajePrzewozuDelegat::RolaId).toInt(),
              okno.DMWagony()->admDaneEdycja()->FieldByName(QStringLiteral("RodzajPrzewozu"))->AsInteger());
    QStringList menu;
    for (QAction *akcja : okno.mOperacje()->actions())
        menu << (akcja->isSeparator() ? QStringLiteral("-") : akcja->text());
    EXPECT_EQ(menu, (QStringList{"Taryfa CARGO", "Taryfa LHS", "-", "Wybór taryfy...", "Wybór umowy...", "-", "Drukuj",
                                 "-", "Taryfa...", "Taryfa - edycja"}));
    EXPECT_EQ(okno.mOperacje()->title(), QStringLiteral("&Operacje"));
    EXPECT_TRUE(okno.Akcja(QStringLiteral("aDrukuj"))->isEnabled());
    EXPECT_EQ(okno.Akcja(QStringLiteral("aTaryfaWybor"))->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(okno.Akcja(QStringLiteral("AZaznaczWynikiSumy"))->ShortCut(), QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(okno.Akcja(QStringLiteral("ATaryfaCargo"))->isChecked());
    m_okno.reset();
    EXPECT_EQ(TfObliczenia::Okno(), nullptr);
    EXPECT_EQ(TManagerTaryf::Program(), nullptr);
}

// Today lies after the last shipped edition: the date moves to the end of
// the latest one, and a user (not an automation client) is told once.
TEST_F(OknoObliczenTest, ADateWithoutAnEditionAtStartMovesAndIsToldOnceInAUserStart)
{
    struct Przypadek
    {
        QStringList argumenty;
        int komunikaty;
    };
    for (const Przypadek &p : {Przypadek{{QStringLiteral("FrachtomatTT")}, 1},
                               Przypadek{{QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")}, 0}}) {
        ComServer().Initialize(p.argumenty);
        OknaModalne okna;
        m_okno = std::make_unique<TfObliczenia>();
        TfObliczenia &okno = *m_okno;
        okno.show();
        EXPECT_TRUE(okno.DEData()->date() < QDate::currentDate());
        EXPECT_EQ(TDate::FromDate(okno.DEData()->date()), okno.ManagerTaryf()->DataBiezaca());
        // The message is posted when the window shows: what is posted runs
        // here, and the message (when there is one) is waited for.
        QCoreApplication::sendPostedEvents();
        okno.hide();
        okno.show();
        QCoreApplication::sendPostedEvents();
        if (p.komunikaty) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return okna.Teksty().size() >= p.komunikaty; }));
        }
        EXPECT_EQ(okna.Teksty().size(), p.komunikaty) << okna.Teksty().join(QLatin1Char('|')).toStdString();
        if (p.komunikaty) {
            EXPECT_EQ(okna.Teksty().first(),
                      QStringLiteral("Program nie obsługuje wybranego rodzaju taryfy dla bieżącej daty komputera.\r\n\r\n"
                                     "Data zostanie zmieniona"));
        }
        m_okno.reset();
    }
}

// A contracts database that lost a template: the window opens and works
// without the templates.
TEST_F(OknoObliczenTest, OpensWithoutTheTemplatesOfADamagedDatabase)
{
    const QString baza = DbTest::CopyOfSample(ProgramDatabase::Contracts);
    ASSERT_TRUE(DbTest::AddLostTemplate(baza));
    OknaModalne okna;
    UmowyOtworz(baza);
    EXPECT_EQ(okna.Teksty().size(), 1);
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.DMWagony()->SzablonyObsluga()->Ilosc(), 0);
    Wpisz("NEMasa", QStringLiteral("40"));
    EXPECT_EQ(Pole("Masa")->AsFloat(), 40.0);
}

TEST_F(OknoObliczenTest, ATypedDateWithoutAnEditionIsRefusedAndTheDateRestored)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    OknaModalne okna;
    okno.DEData()->setFocus();
    okno.DEData()->setDate(QDate(1990, 1, 1));
    Q_EMIT okno.DEData()->editingFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !okna.Teksty().isEmpty(); }));
    EXPECT_EQ(okna.Teksty(), QStringList{QStringLiteral("Program nie obsługuje taryf dla podanej daty.")});
    EXPECT_EQ(okno.DEData()->date(), QDate(2020, 6, 1));
    EXPECT_EQ(okno.ManagerTaryf()->DataBiezaca(), Dzien(2020, 6, 1));
    // The window keeps working: another date is taken.
    okno.DataZmien(Dzien(2019, 6, 1));
    EXPECT_EQ(okno.DataPrzewozu(), Dzien(2019, 6, 1));
}

// A month or day that does not exist, typed in the date edit, is refused
// with the date message, at the key that makes it or, when it only makes
// the day kept from before impossible, at Return; the date the window had
// stays, in the edit, the calculation and the position.
TEST_F(OknoObliczenTest, ATypedDateThatDoesNotExistIsRefusedAndTheDateStays)
{
    struct Przypadek
    {
        QDate dzien;
        QDateTimeEdit::Section czesc;
        const char *klawisze;
        const char *wpisana;
    };
    const Przypadek przypadki[] = {
        {QDate(2020, 12, 31), QDateTimeEdit::MonthSection, "13", "2020-13-31"},
        {QDate(2020, 1, 31), QDateTimeEdit::DaySection, "32", "2020-01-32"},
        {QDate(2019, 2, 1), QDateTimeEdit::DaySection, "29", "2019-02-29"},
        {QDate(2020, 2, 29), QDateTimeEdit::YearSection, "2019", "2019-02-29"},
        {QDate(2020, 12, 31), QDateTimeEdit::YearSection, "201206", "2012-06-31"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.wpisana);
        TfObliczenia &okno = OknoNaDzien(TDate::FromDate(p.dzien));
        const QString pozycja = Pole("Data")->AsString();
        OknaModalne okna;
        QDateEdit *data = okno.DEData();
        data->setFocus();
        data->setSelectedSection(p.czesc);
        QTest::keyClicks(data, QString::fromLatin1(p.klawisze));
        // A refusal at the key is shown once the key has been handled.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        EXPECT_EQ(QApplication::focusWidget(), data);
        QTest::keyClick(data, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !okna.Teksty().isEmpty() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(okna.Teksty(),
                  QStringList{QStringLiteral("'%1' nie jest prawidłową wartością daty").arg(QLatin1String(p.wpisana))});
        const QString dzien = p.dzien.toString(Qt::ISODate);
        EXPECT_EQ(data->date().toString(Qt::ISODate), dzien);
        EXPECT_EQ(okno.ManagerTaryf()->DataBiezaca().ToDate().toString(Qt::ISODate), dzien);
        EXPECT_EQ(Pole("Data")->AsString(), pozycja);
    }
}

// A date typed over a position gives the position that date, the edition
// of that date and its amounts, as the date set directly does, with no
// message: year, month and day typed in their order over a day that the
// month typed lacks; the date typed as the window shows it, separators and
// all.
TEST_F(OknoObliczenTest, ADateTypedOverAPositionIsCalculatedAsTheDateSetDirectly)
{
    struct Przypadek
    {
        QDate dzien;
        const char *klawisze;
        QDate wpisana;
    };
    const Przypadek przypadki[] = {
        {QDate(2020, 12, 31), "20120615", QDate(2012, 6, 15)},
        {QDate(2020, 1, 31), "2019-03-01", QDate(2019, 3, 1)},
    };
    const auto edycja = [this] { return QLatin1String(m_okno->ManagerTaryf()->Taryfa()->metaObject()->className()); };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.klawisze);
        TfObliczenia &okno = OknoNaDzien(TDate::FromDate(p.wpisana));
        Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
        Wpisz("eStacja2Numer", StacjaNumer("Kraków Główny Towarowy"));
        Wpisz("NEMasa", QStringLiteral("40"));
        const QString edycjaWpisanej = edycja();
        const Currency przewozne = Pole("PrzewozneTaryfowe")->AsCurrency();
        const Currency naleznosc = Pole("NaleznoscTaryfowa")->AsCurrency();
        ASSERT_GT(przewozne, Currency());
        okno.DataZmien(TDate::FromDate(p.dzien));
        ASSERT_EQ(okno.DEData()->date(), p.dzien);
        ASSERT_NE(edycja(), edycjaWpisanej);
        ASSERT_NE(Pole("PrzewozneTaryfowe")->AsCurrency(), przewozne);

        OknaModalne okna;
        QDateEdit *data = okno.DEData();
        data->setFocus();
        data->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(data, QLatin1String(p.klawisze));
        QTest::keyClick(data, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(okna.Teksty(), QStringList());
        const QString wpisana = p.wpisana.toString(Qt::ISODate);
        EXPECT_EQ(data->date().toString(Qt::ISODate), wpisana);
        EXPECT_EQ(okno.ManagerTaryf()->DataBiezaca().ToDate().toString(Qt::ISODate), wpisana);
        EXPECT_EQ(edycja(), edycjaWpisanej);
        EXPECT_EQ(Pole("Data")->AsDateTime().ToDate().toString(Qt::ISODate), wpisana);
        EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency().ToString(), przewozne.ToString());
        EXPECT_EQ(Pole("NaleznoscTaryfowa")->AsCurrency().ToString(), naleznosc.ToString());
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne"));
        m_okno.reset();
    }
}

// A whole date typed, ended with Return, is the date the window calculates
// on, with no message, however the typing starts; the digits of one section
// go into the section it starts in; a date that does not exist is refused
// by the name typed, and the window's date stays.
TEST_F(OknoObliczenTest, ADateTypedAsItIsShownIsTheWindowsDate)
{
    for (const DateTyping &typing : DateTypings()) {
        SCOPED_TRACE(typing.name);
        TfObliczenia &okno = OknoNaDzien(TDate::FromDate(DateTypingFrom));
        ASSERT_EQ(okno.DEData()->date(), DateTypingFrom);
        OknaModalne okna;
        okno.DEData()->setFocus();
        DateTypingType(*okno.DEData(), typing);
        QTest::keyClick(okno.DEData(), Qt::Key_Return);
        DateTypingSettle(okno);
        EXPECT_EQ(okna.Teksty(), typing.messages);
        const QString typed = typing.result.toString(Qt::ISODate);
        EXPECT_EQ(okno.DEData()->date().toString(Qt::ISODate), typed);
        EXPECT_EQ(okno.ManagerTaryf()->DataBiezaca().ToDate().toString(Qt::ISODate), typed);
    }
}

// A date typed after one click into the year (the caret before, within or
// after its digits), ended by Tab, is the window's date: the position gets
// that date, its edition and its amounts, as the date set directly gives.
TEST_F(OknoObliczenTest, ADateTypedAfterOneClickGivesThePositionItsDateEditionAndAmounts)
{
    const auto edycja = [this] { return QLatin1String(m_okno->ManagerTaryf()->Taryfa()->metaObject()->className()); };
    const QDate wpisana(2019, 3, 1);
    TfObliczenia &okno = OknoNaDzien(TDate::FromDate(wpisana));
    Wpisz("eStacja1Numer", QStringLiteral("051307"));
    Wpisz("eStacja2Numer", QStringLiteral("065706"));
    Wpisz("NEMasa", QStringLiteral("40"));
    const QString edycjaWpisanej = edycja();
    const QString przewozne = Pole("PrzewozneTaryfowe")->AsCurrency().ToString();
    const QString naleznosc = Pole("NaleznoscTaryfowa")->AsCurrency().ToString();
    EXPECT_EQ(przewozne, QStringLiteral("1969,82"));
    for (const DateTypingStart &start : DateTypingStarts) {
        if (start.how != DateTypingStart::Click || start.section != QDateTimeEdit::YearSection)
            continue;
        SCOPED_TRACE(start.name);
        okno.DataZmien(TDate::FromDate(DateTypingFrom));
        ASSERT_NE(edycja(), edycjaWpisanej);
        ASSERT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency().ToString(), QStringLiteral("2027,76"));

        OknaModalne okna;
        QDateEdit *data = okno.DEData();
        data->setFocus();
        DateTypingType(*data, {start.name, start, QStringLiteral("2019-03-01"), wpisana, {}});
        QTest::keyClick(data, Qt::Key_Tab);
        DateTypingSettle(okno);
        EXPECT_NE(QApplication::focusWidget(), data);
        EXPECT_EQ(okna.Teksty(), QStringList());
        EXPECT_EQ(data->date().toString(Qt::ISODate), wpisana.toString(Qt::ISODate));
        EXPECT_EQ(okno.ManagerTaryf()->DataBiezaca().ToDate().toString(Qt::ISODate), wpisana.toString(Qt::ISODate));
        EXPECT_EQ(edycja(), edycjaWpisanej);
        EXPECT_EQ(Pole("Data")->AsDateTime().ToDate().toString(Qt::ISODate), wpisana.toString(Qt::ISODate));
        EXPECT_EQ(Pole("PrzewozneTaryfowe")->AsCurrency().ToString(), przewozne);
        EXPECT_EQ(Pole("NaleznoscTaryfowa")->AsCurrency().ToString(), naleznosc);
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne"));
    }
}

// A day clicked (or taken with Enter) in the drop-down moves the
// calculation at once; one only passed over waits for the user to leave the
// edit. The drop-down's own signals stand for the clicks: a popup shown
// offscreen takes the window's focus away, which applies the date anyway.
TEST_F(OknoObliczenTest, ADayAcceptedInTheDropDownAppliesAtOnce)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    QDateEdit *data = okno.DEData();
    data->setFocus();
    QCalendarWidget *kalendarz = data->calendarWidget();
    struct Przypadek
    {
        QDate dzien;
        void (QCalendarWidget::*wybor)(QDate);
    };
    for (const Przypadek &p : {Przypadek{QDate(2019, 6, 3), &QCalendarWidget::clicked},
                               Przypadek{QDate(2018, 6, 4), &QCalendarWidget::activated}}) {
        const TDate roboczy = okno.ManagerTaryf()->DataBiezaca();
        kalendarz->setSelectedDate(p.dzien);
        QCoreApplication::processEvents();
        EXPECT_EQ(data->date(), p.dzien);
        EXPECT_EQ(okno.ManagerTaryf()->DataBiezaca(), roboczy);
        Q_EMIT(kalendarz->*p.wybor)(p.dzien);
        EXPECT_TRUE(QTest::qWaitFor([&] { return okno.ManagerTaryf()->DataBiezaca() == TDate::FromDate(p.dzien); }))
            << p.dzien.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), data);
    }
}

// Enter leaves the date edit for the next control, as in the other edits,
// and the date typed applies.
TEST_F(OknoObliczenTest, EnterInTheDateEditMovesOn)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    okno.DEData()->setFocus();
    okno.DEData()->setDate(QDate(2019, 6, 3));
    QTest::keyClick(okno.DEData(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(okno.NEKursWaluty()));
    EXPECT_EQ(okno.ManagerTaryf()->DataBiezaca(), Dzien(2019, 6, 3));
}

// The window freed while a date typed in it waits to apply goes without
// touching the calculation it freed.
TEST_F(OknoObliczenTest, TheWindowFreedWithATypedDateGoesQuietly)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    okno.DEData()->setFocus();
    okno.DEData()->setDate(QDate(2019, 6, 3));
    ASSERT_EQ(QApplication::focusWidget(), okno.DEData());
    m_okno.reset();
    EXPECT_EQ(TManagerTaryf::Program(), nullptr);
}

// The intermodal mass and count show in their formats outside the focus.
TEST_F(OknoObliczenTest, TheIntermodalMassAndCountShowInTheirFormats)
{
    OknoNaDzien(Dzien(2020, 6, 1));
    Ustaw({{"BruttoUTI", 1234.5}, {"IloscUTI", 12}});
    EXPECT_EQ(Kontrolka<QLineEdit>("NEBruttoUTI")->text(), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(Kontrolka<QLineEdit>("NEIloscUTI")->text(), QStringLiteral("12"));
    // A count is at most 999: its format shows no thousands.
    EXPECT_EQ(Kontrolka<DbNumberEdit>("NEIloscUTI")->DisplayFormat(), QStringLiteral(",0"));
}

// The widths of the discount bases and results are kept with the window
// (in a user's start: an automation client's start keeps none).
TEST_F(OknoObliczenTest, TheDiscountPanesKeepTheirWidths)
{
    ComServer().Initialize({QStringLiteral("FrachtomatTT")});
    // The date moved to the last edition is told: the box takes the
    // activation, the window is not waited for.
    OknaModalne okna;
    const auto pokaz = [this] {
        m_okno = std::make_unique<TfObliczenia>();
        m_okno->resize(1200, 850);
        m_okno->show();
    };
    pokaz();
    const auto szerokosci = [this] {
        return QList<int>{Kontrolka<QWidget>("PWagonZnizkiDla")->width(),
                          Kontrolka<QWidget>("PWagonZnizkiWyniki")->width()};
    };
    auto *panele = Kontrolka<QSplitter>("sWagonZnizki");
    QList<int> rozmiary = panele->sizes();
    ASSERT_EQ(rozmiary.size(), 3);
    rozmiary = {rozmiary[0] + rozmiary[1] + rozmiary[2] - 250, 113, 137};
    panele->setSizes(rozmiary);
    ASSERT_EQ(szerokosci(), (QList<int>{113, 137}));
    m_okno.reset();
    pokaz();
    EXPECT_EQ(szerokosci(), (QList<int>{113, 137}));
}

TEST(FormulaPodglad, ShowsTheValueOnTheBaseAnErrorOrNothing)
{
    TParserTaryfowy parser;
    struct Przypadek
    {
        const char *formula;
        const char *tekst;
        bool blad;
    };
    const Przypadek przypadki[] = {
        {"+10%", "1 100,00", false}, {"-50", "950,00", false},           {"", "1 000,00", false},
        {"+12%+(", "Błąd", true},     {"Różne wartości", "", false},
    };
    for (const Przypadek &p : przypadki) {
        const TFormulaPodglad podglad = FormulaPodglad(parser, QString::fromUtf8(p.formula), Currency::FromDouble(1000));
        EXPECT_EQ(QString(podglad.Tekst).replace(QChar(0xA0), QLatin1Char(' ')), QString::fromUtf8(p.tekst)) << p.formula;
        EXPECT_EQ(podglad.Blad, p.blad) << p.formula;
        EXPECT_EQ(podglad.Podpowiedz.isEmpty(), !p.blad) << p.formula;
    }
}

TEST(RodzajPrzewozuKolumny, SplitsTheThreeParts)
{
    const TRodzajPrzewozuKolumny kolumny = RodzajPrzewozuKolumny(QStringLiteral("K1;PLN;Krajowy; pełny"));
    EXPECT_EQ(kolumny.Symbol, QStringLiteral("K1"));
    EXPECT_EQ(kolumny.Waluta, QStringLiteral("PLN"));
    EXPECT_EQ(kolumny.Opis, QStringLiteral("Krajowy; pełny"));
}

TEST_F(OknoObliczenTest, AFormulaThatDoesNotParseShowsErrorWithTheParsersMessage)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    Wpisz("eZnizkaAkwizycyjna", QStringLiteral("+12%+"));
    auto *razem = Kontrolka<QLabel>("MZnizkaAkwizycyjnaWynik");
    EXPECT_EQ(razem->text(), QStringLiteral("Błąd"));
    TParserTaryfowy parser;
    parser.SetParseString(QStringLiteral("+12%+"));
    parser.Parse();
    ASSERT_TRUE(parser.ParseError());
    EXPECT_EQ(razem->toolTip(), parser.ErrorMessage());
    EXPECT_TRUE(razem->alignment() & Qt::AlignLeft);
    EXPECT_EQ(okno.DMWagony()->mtWagony()->FieldByName(QStringLiteral("ZnizkaAkwizycyjna"))->AsString(),
              QStringLiteral("+12%+"));
    Wpisz("eZnizkaAkwizycyjna", QStringLiteral("-10%"));
    EXPECT_NE(razem->text(), QStringLiteral("Błąd"));
    EXPECT_TRUE(razem->toolTip().isEmpty());
}

// A formula of numbers in range whose result no amount holds leaves the
// position not calculated, told once in a plain message (the user's to
// change, not a fault for the error report) and by a remark, both naming
// the formula and quoting it; corrected, the position is calculated again.
TEST_F(OknoObliczenTest, AFormulaWhoseResultNoAmountHoldsIsNamedWhenThePositionIsNotCalculated)
{
    OknoNaDzien(Dzien(2020, 6, 1));
    ASSERT_EQ(Stan(), QStringLiteral("Aktualne"));
    const QString formula = QStringLiteral("+999999999*999999999");
    const std::pair<const char *, const char *> formuly[] = {
        {"eZnizkaPodstawowa", "Taryfowa opłata podstawowa"},
        {"eOplatyDodatkowe", "Opłaty dodatkowe"},
        {"eZnizkaAkwizycyjna", "Zniżka akwizycyjna"},
        {"eZnizkaSprzedazna", "Zniżka sprzedażna"},
    };
    for (const auto &[edycja, nazwa] : formuly) {
        OknaModalne okna;
        Wpisz(edycja, formula);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !okna.Teksty().isEmpty(); })) << edycja;
        const QString blad = QStringLiteral("Błąd w formule: %1: Wynik formuły \"%2\" przekracza zakres wartości walutowej.")
                                 .arg(QString::fromUtf8(nazwa), formula);
        EXPECT_EQ(okna.Teksty(), QStringList{blad}) << edycja;
        EXPECT_EQ(Stan(), QStringLiteral("Nieaktualne")) << edycja;
        EXPECT_EQ(Uwagi(), QStringList{QStringLiteral("Pozycja nie została obliczona: ") + blad}) << edycja;
        Wpisz(edycja, QStringLiteral("+0"));
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << edycja;
        EXPECT_EQ(okna.Teksty().size(), 1) << edycja;
    }
}

TEST_F(OknoObliczenTest, AnAmpersandInTheSalesDiscountCommitsItAndMovesToTheNextPosition)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    okno.DMWagony()->DaneDodaj(1);
    okno.DMWagony()->SetDanePozycjaAktywna(1);
    auto *edycja = Kontrolka<QLineEdit>("eZnizkaSprzedazna");
    edycja->setFocus();
    QTest::keyClicks(edycja, QStringLiteral("-5%&"));
    EXPECT_EQ(okno.DMWagony()->DanePozycjaAktywna(), 2);
    EXPECT_EQ(edycja->selectedText(), edycja->text());
    okno.DMWagony()->SetDanePozycjaAktywna(1);
    EXPECT_EQ(Pole("ZnizkaSprzedaz")->AsString(), QStringLiteral("-5%"));
    EXPECT_FALSE(edycja->text().contains(QLatin1Char('&')));
}

TEST_F(OknoObliczenTest, StationNumbersTypedFindTheirStationsOrShowNone)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
    EXPECT_EQ(Pole("StacjaNadaniaNazwa")->AsString(), QStringLiteral("Pyskowice"));
    EXPECT_EQ(okno.StacjaNadaniaNazwa(), QStringLiteral("Pyskowice"));
    Wpisz("eStacja1Numer", QStringLiteral("999999"));
    EXPECT_TRUE(Pole("StacjaNadaniaId")->IsNull());
    EXPECT_TRUE(Pole("StacjaNadaniaNazwa")->AsString().isEmpty());
    EXPECT_EQ(Kontrolka<QLineEdit>("eStacja1Numer")->palette().color(QPalette::Text), QColor(Qt::red));
    // The window keeps working.
    Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
    EXPECT_EQ(Pole("StacjaNadaniaNazwa")->AsString(), QStringLiteral("Pyskowice"));
}

TEST_F(OknoObliczenTest, ChoosingTheSameStationAgainLeavesThePositionUnchanged)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
    Wpisz("eStacja2Numer", StacjaNumer("Kraków Główny Towarowy"));
    const auto wiersz = [&okno] {
        QStringList wartosci;
        for (const Field *pole : okno.DMWagony()->mtWagony()->Fields())
            wartosci << pole->FieldName() + QLatin1Char('=') + pole->AsString();
        return wartosci;
    };
    const QStringList przed = wiersz();
    Kontrolka<QLineEdit>("eStacja2Numer")->setFocus();
    GdyModalne([](QWidget &okienko) {
        auto &wybor = static_cast<TFStacjaWybor &>(okienko);
        // The choice shows the program's grid colours.
        const TFrStacjeGrid &ramka = *wybor.FrStacjeGrid();
        EXPECT_EQ(ramka.ColorNormalBack(), DMMain->ColorGridNormalnyTlo());
        EXPECT_EQ(ramka.ColorNormalFont(), DMMain->ColorGridNormalnyFont());
        EXPECT_EQ(ramka.ColorHighBack(), DMMain->ColorGridWybranyTlo());
        EXPECT_EQ(ramka.ColorHighFont(), DMMain->ColorGridWybranyFont());
        EXPECT_EQ(ramka.ColorSelectedBack(), DMMain->ColorGridZaznaczTlo());
        EXPECT_EQ(ramka.ColorSelectedFont(), DMMain->ColorGridZaznaczFont());
        wybor.accept();
    });
    okno.Akcja(QStringLiteral("AStacjaWybierz"))->Execute();
    EXPECT_EQ(wiersz(), przed);
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 115);
}

// "Odwróć relację" swaps whole stations, each with its five fields, in the
// stored position; pressed again it restores the relation. The printout
// names every number with its own station.
TEST_F(OknoObliczenTest, ReversingTheRelationSwapsWholeStationsAndTwiceRestoresIt)
{
    struct Przypadek
    {
        const char *nadania;
        const char *przeznaczenia;
        // Stations that differ in every field, their type and status too.
        bool rozneWszystkie;
        const char *wydruk[2];
    };
    const Przypadek przypadki[] = {
        {"Gdynia Port",
         "Gliwice",
         false,
         {"Stacja nadania: 065706 Gliwice", "Stacja przeznaczenia: 051307 Gdynia Port"}},
        {"Gdynia Port", "Rogów Wąskotorowy", true, {}},
    };
    const auto stacja = [this](const char *APola) {
        QStringList wartosci;
        for (const char *czesc : {"Id", "Nr", "Nazwa", "Typ", "Status"})
            wartosci << Pole((QByteArray(APola) + czesc).constData())->AsString();
        return wartosci;
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.przeznaczenia);
        TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
        Wpisz("eStacja1Numer", StacjaNumer(p.nadania));
        Wpisz("eStacja2Numer", StacjaNumer(p.przeznaczenia));
        const QStringList nadania = stacja("StacjaNadania");
        const QStringList przeznaczenia = stacja("StacjaPrzeznacz");
        ASSERT_EQ(nadania[2], QString::fromUtf8(p.nadania));
        ASSERT_EQ(przeznaczenia[2], QString::fromUtf8(p.przeznaczenia));
        for (int i = 0; p.rozneWszystkie && i < nadania.size(); ++i)
            ASSERT_NE(nadania[i], przeznaczenia[i]) << i;
        auto *odwroc = Kontrolka<QPushButton>("btnStacjeZamien");

        odwroc->click();
        EXPECT_EQ(stacja("StacjaNadania"), przeznaczenia);
        EXPECT_EQ(stacja("StacjaPrzeznacz"), nadania);
        // The window shows the stations it stores.
        EXPECT_EQ(QStringList({okno.StacjaNadaniaNr(), okno.StacjaNadaniaNazwa()}), przeznaczenia.mid(1, 2));
        EXPECT_EQ(QStringList({okno.StacjaPrzeznNr(), okno.StacjaPrzeznNazwa()}), nadania.mid(1, 2));
        if (p.wydruk[0]) {
            const QString tekst = WydrukTekst().simplified();
            for (const char *wiersz : p.wydruk)
                EXPECT_TRUE(tekst.contains(QString::fromUtf8(wiersz))) << wiersz << "\n" << tekst.toStdString();
            // The preview closed, the user comes back to the window.
            okno.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        }

        odwroc->click();
        EXPECT_EQ(stacja("StacjaNadania"), nadania);
        EXPECT_EQ(stacja("StacjaPrzeznacz"), przeznaczenia);
        m_okno.reset();
    }
}

// "Odwróć relację" over the selected positions reverses the relation they
// share. Over positions of different relations, also of relations that
// share one station, the clerk is told why nothing changed, and every
// position keeps its stations.
TEST_F(OknoObliczenTest, ReversingSelectedPositionsOfDifferentRelationsIsRefusedWithItsReason)
{
    struct Przypadek
    {
        const char *nazwa;
        const char *relacje[2][2];
        bool odwrocone;
    };
    const Przypadek przypadki[] = {
        {"different relations", {{"Gdynia Port", "Gliwice"}, {"Pyskowice", "Kraków Główny Towarowy"}}, false},
        {"one station shared", {{"Gdynia Port", "Gliwice"}, {"Gdynia Port", "Kraków Główny Towarowy"}}, false},
        {"one relation", {{"Gdynia Port", "Gliwice"}, {"Gdynia Port", "Gliwice"}}, true},
    };
    // Each position's stations, with their five fields.
    const auto relacje = [this] {
        QStringList wyniki;
        MemTable *wagony = m_okno->DMWagony()->mtWagony();
        for (wagony->First(); !wagony->Eof(); wagony->Next()) {
            QStringList pozycja;
            for (const char *stacja : {"StacjaNadania", "StacjaPrzeznacz"})
                for (const char *czesc : {"Id", "Nr", "Nazwa", "Typ", "Status"})
                    pozycja << wagony->FieldByName(QLatin1String(stacja) + QLatin1String(czesc))->AsString();
            wyniki << pozycja.join(u';');
        }
        return wyniki;
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
        QStringList odwrocone;
        for (int i = 0; i < 2; ++i) {
            if (i > 0)
                okno.Wagony()->DaneDodaj();
            Wpisz("eStacja1Numer", StacjaNumer(p.relacje[i][1]));
            Wpisz("eStacja2Numer", StacjaNumer(p.relacje[i][0]));
            odwrocone << relacje().at(i);
            Wpisz("eStacja1Numer", StacjaNumer(p.relacje[i][0]));
            Wpisz("eStacja2Numer", StacjaNumer(p.relacje[i][1]));
        }
        const QStringList przed = relacje();
        ASSERT_NE(przed, odwrocone);
        TDBGridEh &grid = *okno.Wagony()->DBG();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(grid.SelectedRows().Count(), 2);

        OknaModalne okna;
        Kontrolka<QPushButton>("btnStacjeZamien")->click();
        EXPECT_EQ(okna.Teksty(), p.odwrocone ? QStringList() : QStringList{CalculationTexts::SRelacjeRozne});
        EXPECT_EQ(relacje(), p.odwrocone ? odwrocone : przed);
        m_okno.reset();
    }
}

// A consignment entered field by field is charged as the engine charges the
// same inputs with the route's kilometres given by hand.
TEST_F(OknoObliczenTest, APositionEnteredFieldByFieldIsChargedAsTheEngineCharges)
{
    struct Przypadek
    {
        const char *nazwa;
        TRodzajTaryfy rodzaj;
        const char *nadania;
        const char *przeznaczenia;
        int km;
        int rodzajPrzewozu;
        const char *osie;
        const char *ilosc;
        const char *masa;
    };
    const Przypadek przypadki[] = {
        {"Cargo", rtCargo, "Pyskowice", "Kraków Główny Towarowy", 115, 0, "4", "2", "40"},
        {"LHS", rtLHS, "Hrubieszów Towarowy LHS/Izow", "Sławków Południowy LHS/Sławków Towarowy", 395, 100, "6", "2",
         "40,55"},
    };
    for (const Przypadek &p : przypadki) {
        TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
        okno.Akcja(p.rodzaj == rtCargo ? QStringLiteral("ATaryfaCargo") : QStringLiteral("ATaryfaLHS"))->Execute();
        ASSERT_EQ(okno.ManagerTaryf()->RodzajTaryfy(), p.rodzaj);
        Wpisz("eStacja1Numer", StacjaNumer(p.nadania));
        Wpisz("eStacja2Numer", StacjaNumer(p.przeznaczenia));
        const int indeks = okno.CBRodzajPrzewozu()->findData(p.rodzajPrzewozu, TRodzajePrzewozuDelegat::RolaId);
        ASSERT_GE(indeks, 0) << p.nazwa;
        okno.CBRodzajPrzewozu()->setCurrentIndex(indeks);
        Q_EMIT okno.CBRodzajPrzewozu()->activated(indeks);
        Wpisz("NEOsie", QString::fromUtf8(p.osie));
        Wpisz("neIlosc", QString::fromUtf8(p.ilosc));
        Wpisz("NEMasa", QString::fromUtf8(p.masa));
        EXPECT_EQ(Pole("DrogaKm")->AsInteger(), p.km) << p.nazwa;
        const Currency okna = Pole("PrzewozneTaryfowe")->AsCurrency();
        EXPECT_GT(okna, Currency()) << p.nazwa;

        TManagerTaryf manager;
        manager.TaryfaWybierz(Dzien(2020, 6, 1), p.rodzaj);
        TDMWagonyDane dane(nullptr, &manager);
        manager.SetTaryfaUwagi(dane.ObliczeniaUwagi());
        manager.SetTaryfaObsluga(IntfPtr<IFRQ_TaryfaObsluga>(&dane));
        MemTable *edycja = dane.admDaneEdycja();
        edycja->Edit();
        edycja->FieldByName(QStringLiteral("RodzajPrzewozu"))->SetAsInteger(p.rodzajPrzewozu);
        edycja->FieldByName(QStringLiteral("Osie"))->SetAsInteger(QString::fromUtf8(p.osie).toInt());
        edycja->FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(QString::fromUtf8(p.ilosc).toInt());
        edycja->FieldByName(QStringLiteral("Masa"))->SetAsFloat(QString::fromUtf8(p.masa).replace(',', '.').toDouble());
        edycja->FieldByName(QStringLiteral("DrogaUstalona"))->SetAsInteger(1);
        edycja->FieldByName(QStringLiteral("DrogaKm"))->SetAsInteger(p.km);
        edycja->Post();
        EXPECT_EQ(okna, dane.mtWagony()->FieldByName(QStringLiteral("PrzewozneTaryfowe"))->AsCurrency()) << p.nazwa;
        EXPECT_EQ(Pole("NaleznoscTaryfowa")->AsCurrency(),
                  dane.mtWagony()->FieldByName(QStringLiteral("NaleznoscTaryfowa"))->AsCurrency())
            << p.nazwa;
        manager.SetTaryfaObsluga(nullptr);
        manager.SetTaryfaUwagi(nullptr);
        m_okno.reset();
    }
}

// Check boxes commit as they are clicked, without the focus leaving them;
// setting the route flag moves on to the kilometres.
TEST_F(OknoObliczenTest, CheckBoxesCommitAtOnceAndTheRouteFlagMovesToTheKilometres)
{
    // Cargo of 2006 offers whole trains, that of 2008 whole trains counted by
    // wagons; the sample distance network has no stations for those days,
    // which is told.
    OknaModalne okna;
    struct Przypadek
    {
        TDate dzien;
        const char *kontrolka;
        const char *pole;
    };
    for (const Przypadek &p : {Przypadek{Dzien(2005, 10, 3), "CBPrzesylkaCalopoc", "PrzesylkaCalopoc"},
                               Przypadek{Dzien(2008, 6, 1), "cbCalopocLiczonaWagonami", "PrzesylkaCalopocWagonami"},
                               Przypadek{Dzien(2008, 6, 1), "cbDrogaUstalona", "DrogaUstalona"}}) {
        TfObliczenia &okno = OknoNaDzien(p.dzien);
        okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
        // The message boxes took the focus away.
        okno.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
        // A loaded wagon, once calculated, is offered the whole-train flags.
        MemTable *edycja = okno.DMWagony()->admDaneEdycja();
        edycja->Edit();
        edycja->FieldByName(QStringLiteral("RodzajPrzewozu"))->SetAsInteger(0);
        edycja->FieldByName(QStringLiteral("Masa"))->SetAsFloat(40);
        edycja->Post();
        auto *pole = Kontrolka<QCheckBox>(p.kontrolka);
        ASSERT_TRUE(pole->isEnabled()) << p.kontrolka;
        EXPECT_EQ(Pole(p.pole)->AsInteger(), 0) << p.kontrolka;
        pole->setFocus();
        QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(8, pole->height() / 2));
        EXPECT_EQ(Pole(p.pole)->AsInteger(), 1) << p.kontrolka;
        EXPECT_EQ(okno.DMWagony()->mtWagony()->FieldByName(QLatin1String(p.pole))->AsInteger(), 1) << p.kontrolka;
    }
    EXPECT_EQ(QApplication::focusWidget(), Kontrolka<QWidget>("NEDrogaKm"));
    TestScreenShot(*m_okno, "droga-ustalona.png");
    // Cleared, the flag stays where it is.
    auto *droga = Kontrolka<QCheckBox>("cbDrogaUstalona");
    droga->setFocus();
    QTest::keyClick(droga, Qt::Key_Space);
    EXPECT_EQ(Pole("DrogaUstalona")->AsInteger(), 0);
    EXPECT_EQ(QApplication::focusWidget(), droga);
}

// The wagon and carrier look-ups commit a choice at once.
TEST_F(OknoObliczenTest, LookUpsCommitTheirChoiceAtOnce)
{
    TdmUmowy umowy;
    TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 1));
    okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
    struct Przypadek
    {
        const char *kontrolka;
        const char *pole;
    };
    for (const Przypadek &p : {Przypadek{"lcbWagony", "Wagony"}, Przypadek{"lcbPrzewoznik", "PrzewoznikId"}}) {
        auto *lista = Kontrolka<DbLookupComboBox>(p.kontrolka);
        ASSERT_GT(lista->count(), 1) << p.kontrolka;
        const int indeks = lista->currentIndex() == lista->count() - 1 ? 0 : lista->count() - 1;
        lista->setFocus();
        lista->setCurrentIndex(indeks);
        Q_EMIT lista->activated(indeks);
        EXPECT_EQ(Pole(p.pole)->Value(), lista->KeyValue()) << p.kontrolka;
        EXPECT_EQ(QApplication::focusWidget(), lista) << p.kontrolka;
    }
    // The carrier of a new position is the default one of its time.
    okno.DMWagony()->DaneCzysc();
    EXPECT_EQ(Pole("PrzewoznikId")->AsInteger(), DMMain->PrzewoznikDomyslnyId());
}

// The first position and every added one start with the default carrier,
// and the carrier box shows it.
TEST_F(OknoObliczenTest, NewPositionsShowTheDefaultCarrier)
{
    TdmUmowy umowy;
    ASSERT_NE(DMMain->PrzewoznikDomyslnyId(), 0);
    Okno();
    auto *przewoznik = Kontrolka<DbLookupComboBox>("lcbPrzewoznik");
    EXPECT_EQ(Pole("PrzewoznikId")->AsInteger(), DMMain->PrzewoznikDomyslnyId());
    EXPECT_EQ(przewoznik->currentText(), QStringLiteral("CARGO"));
    Okno().DMWagony()->DaneDodaj(1);
    EXPECT_EQ(Pole("PrzewoznikId")->AsInteger(), DMMain->PrzewoznikDomyslnyId());
    EXPECT_EQ(przewoznik->currentText(), QStringLiteral("CARGO"));
}

// Typing into an input makes the shown results stale at once; the
// calculation of the commit makes them current again.
TEST_F(OknoObliczenTest, TypingMakesTheResultsStaleUntilTheyAreCalculated)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    QLabel *stan = okno.Wyniki()->FrWynikiPozycji()->PAktualne();
    EXPECT_EQ(stan->text(), QStringLiteral("Aktualne"));
    auto *masa = Kontrolka<QLineEdit>("NEMasa");
    masa->setFocus();
    QTest::keyClicks(masa, QStringLiteral("4"));
    EXPECT_EQ(stan->text(), QStringLiteral("Nieaktualne"));
    EXPECT_EQ(stan->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    Kontrolka<QWidget>("eStawkaNalez")->setFocus();
    EXPECT_EQ(stan->text(), QStringLiteral("Aktualne"));
    EXPECT_EQ(stan->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
}

// So does a date typed into the date edit, before the edit is left; typed
// back to the working date, the results are current again.
TEST_F(OknoObliczenTest, TypingADateMakesTheResultsStaleAtOnce)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    QLabel *stan = okno.Wyniki()->FrWynikiPozycji()->PAktualne();
    auto *data = Kontrolka<QDateEdit>("DEData");
    const auto dzien = [data](const char *ADzien) {
        data->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(data, QLatin1String(ADzien));
    };
    data->setFocus();
    ASSERT_EQ(stan->text(), QStringLiteral("Aktualne"));
    dzien("02");
    EXPECT_EQ(data->date(), QDate(2020, 6, 2));
    EXPECT_EQ(stan->text(), QStringLiteral("Nieaktualne"));
    EXPECT_EQ(okno.DMWagony()->DataBiezaca(), Dzien(2020, 6, 1)) << "the date applies when the edit is left";
    dzien("01");
    EXPECT_EQ(stan->text(), QStringLiteral("Aktualne"));
    dzien("02");
    Kontrolka<QWidget>("eStawkaNalez")->setFocus();
    EXPECT_EQ(okno.DMWagony()->DataBiezaca(), Dzien(2020, 6, 2));
    EXPECT_EQ(stan->text(), QStringLiteral("Aktualne"));
}

// A goods number typed at a clerk's pace: the first digit opens the NHM
// choice, and the digits typed while it is being made wait for the window
// they were typed in; they go into the choice's filter after the first.
TEST_F(OknoObliczenTest, AGoodsNumberTypedBeforeTheChoiceOpensGoesWholeIntoItsFilter)
{
    ProgramZBazamiPrzygotuj(ProgramFolder());
    SetEngineProgramFolder(ProgramFolder());
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    auto *numer = Kontrolka<TPmDbNotepadEdit>("neTowarNr");
    numer->setFocus();
    QWindow *wpisywane = okno.windowHandle();
    ASSERT_NE(wpisywane, nullptr);
    for (const char cyfra : {'7', '0', '1'})
        QTimer::singleShot(0, wpisywane, [wpisywane, cyfra] { QTest::keyClick(wpisywane, cyfra); });
    QString filtr;
    QTimer zegar;
    zegar.setInterval(20);
    QObject::connect(&zegar, &QTimer::timeout, &zegar, [&] {
        auto *wybor = qobject_cast<TfTowaryNHM *>(QApplication::activeModalWidget());
        if (!wybor)
            return;
        zegar.stop();
        filtr = qobject_cast<TfrFiltrDanych *>(wybor->FiltrTekstu()->Kontrolka())->beFiltr()->text();
        wybor->frGrid()->aAnuluj()->Execute();
    });
    zegar.start();
    QTest::keyClick(wpisywane, '2');
    EXPECT_EQ(filtr, QStringLiteral("2701"));
}

TEST_F(OknoObliczenTest, PrintShowsTheEnteredPositionInThePreview)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
    Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
    Wpisz("eStacja2Numer", StacjaNumer("Kraków Główny Towarowy"));
    Wpisz("NEMasa", QStringLiteral("40"));
    QString tytul;
    const QString tekst = WydrukTekst(&tytul);
    EXPECT_EQ(tytul, QStringLiteral("Podgląd wydruku"));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Pyskowice"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Kraków Główny Towarowy"))) << tekst.toStdString();
}

namespace {

// The goods of the current position as a goods choice leaves them.
void TowarUstaw(TfObliczenia &AOkno)
{
    MemTable &edycja = *AOkno.DMWagony()->admDaneEdycja();
    edycja.Edit();
    for (const auto &[pole, wartosc] : {std::pair{"TowarNr", "251110"}, {"TowarNazwa", "Węgiel kamienny"},
                                       {"TowarOznaczenia", "W"}, {"TowarRIDKlasa", "4.1"}, {"TowarRIDNumerUN", "1361"}})
        edycja.FieldByName(QLatin1String(pole))->SetAsString(QString::fromUtf8(wartosc));
    edycja.Post();
}

// Counts the runs of the window's action in place of its work (a choice
// window of its own).
std::shared_ptr<int> Uruchomienia(TfObliczenia &AOkno, const QString &AAkcja)
{
    auto licznik = std::make_shared<int>(0);
    AOkno.Akcja(AAkcja)->OnExecute = [licznik](TCustomAction *) { ++*licznik; };
    return licznik;
}

} // namespace

TEST_F(OknoObliczenTest, DeletingTheGoodsNumberClearsItWithItsGoodsAndStoresThePosition)
{
    struct Przypadek
    {
        const char *nazwa;
        std::function<void(TPmDbNotepadEdit &)> usun;
    };
    const Przypadek przypadki[] = {
        {"Alt+Del", [](TPmDbNotepadEdit &AEdycja) { QTest::keyClick(&AEdycja, Qt::Key_Delete, Qt::AltModifier); }},
        {"przycisk", [](TPmDbNotepadEdit &AEdycja) { AEdycja.FindButton(bkDelete)->Button()->trigger(); }},
    };
    for (const Przypadek &p : przypadki) {
        TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
        okno.DMWagony()->DaneDodaj(1);
        okno.DMWagony()->SetDanePozycjaAktywna(1);
        TowarUstaw(okno);
        auto *numer = Kontrolka<TPmDbNotepadEdit>("neTowarNr");
        EXPECT_EQ(numer->text(), QStringLiteral("251110")) << p.nazwa;
        TestScreenShot(*Kontrolka<QWidget>("gbTowar"), "towar-przed.png");
        numer->setFocus();
        p.usun(*numer);
        TestScreenShot(*Kontrolka<QWidget>("gbTowar"), "towar-po.png");
        EXPECT_EQ(okno.DMWagony()->admDaneEdycja()->State(), dsBrowse) << p.nazwa << ": stored at once";
        for (const char *pole : {"TowarNr", "TowarNazwa", "TowarOznaczenia", "TowarRIDKlasa", "TowarRIDNumerUN"})
            EXPECT_TRUE(Pole(pole)->AsString().isEmpty()) << p.nazwa << ": " << pole;
        EXPECT_TRUE(numer->text().isEmpty()) << p.nazwa;
        // Another position and back: the number does not come back.
        okno.DMWagony()->SetDanePozycjaAktywna(2);
        okno.DMWagony()->SetDanePozycjaAktywna(1);
        EXPECT_TRUE(Pole("TowarNr")->AsString().isEmpty()) << p.nazwa;
        EXPECT_TRUE(numer->text().isEmpty()) << p.nazwa;
        m_okno.reset();
    }
}

TEST_F(OknoObliczenTest, TypingInTheRidClassOrUnNumberDoesNothingWhileTypingInTheGoodsNumberStartsTheChoice)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    TowarUstaw(okno);
    const std::shared_ptr<int> wyboryRID = Uruchomienia(okno, QStringLiteral("aTowarRIDWybierz"));
    const std::shared_ptr<int> wyboryTowaru = Uruchomienia(okno, QStringLiteral("aTowarWybierz"));
    auto *klasa = Kontrolka<TPmDbNotepadEdit>("eTowarKlasaRID");
    klasa->setFocus();
    QTest::keyClicks(klasa, QStringLiteral("2a"));
    EXPECT_EQ(*wyboryRID, 0);
    EXPECT_EQ(klasa->text(), QStringLiteral("4.1"));
    EXPECT_EQ(Pole("TowarRIDKlasa")->AsString(), QStringLiteral("4.1"));
    EXPECT_EQ(okno.DMWagony()->admDaneEdycja()->State(), dsBrowse);
    klasa->FindButton(bkSelect)->Button()->trigger();
    EXPECT_EQ(*wyboryRID, 1) << "its button still chooses";

    auto *un = Kontrolka<TPmDbNotepadEdit>("neTowarRIDNumerUN");
    EXPECT_EQ(un->FindButton(bkSelect), nullptr);
    EXPECT_EQ(un->FindButton(bkDelete), nullptr);
    un->setFocus();
    QTest::keyClicks(un, QStringLiteral("99"));
    QTest::keyClick(un, Qt::Key_Backspace);
    EXPECT_EQ(un->text(), QStringLiteral("1361"));
    EXPECT_EQ(Pole("TowarRIDNumerUN")->AsString(), QStringLiteral("1361"));
    EXPECT_EQ(okno.DMWagony()->admDaneEdycja()->State(), dsBrowse);
    EXPECT_EQ(*wyboryRID, 1);

    auto *numer = Kontrolka<TPmDbNotepadEdit>("neTowarNr");
    numer->setFocus();
    QTest::keyClick(numer, Qt::Key_2);
    EXPECT_EQ(*wyboryTowaru, 1);
    EXPECT_EQ(numer->NotepadTypeSelectSearchText(), QStringLiteral("2"));
    EXPECT_EQ(Pole("TowarNr")->AsString(), QStringLiteral("251110")) << "the letter stays out of the edit";
}

TEST_F(OknoObliczenTest, TheAutomationInterfaceWritesAtOnce)
{
    IOknoObliczen &okno = OknoNaDzien(Dzien(2020, 6, 1));
    okno.SetDrogaUstalona(true);
    okno.SetDrogaKm(250);
    EXPECT_TRUE(okno.DrogaUstalona());
    EXPECT_EQ(okno.DrogaKm(), 250);
    EXPECT_EQ(Pole("DrogaKm")->AsInteger(), 250);
    okno.SetKursEuro(Currency::FromDouble(4.25));
    EXPECT_EQ(m_okno->DMWagony()->WalutaKursEuro(), Currency::FromDouble(4.25));
    okno.SetDataPrzewozu(Dzien(2019, 3, 1));
    EXPECT_EQ(m_okno->ManagerTaryf()->DataBiezaca(), Dzien(2019, 3, 1));
    EXPECT_EQ(okno.GrupyWagonow(), m_okno->Wagony());
    try {
        okno.SetDataPrzewozu(Dzien(1990, 1, 1));
        ADD_FAILURE() << "a date without an edition was taken";
    } catch (const Exception &blad) {
        EXPECT_EQ(blad.Message(), QStringLiteral("Program nie obsługuje taryf dla podanej daty."));
    }
    EXPECT_EQ(okno.DataPrzewozu(), Dzien(2019, 3, 1));
}

// Edited edition settings go to the user's folder, which is read before the
// shipped file from then on.
TEST_F(OknoObliczenTest, EditedTariffSettingsAreWrittenToTheUsersFolderAndReadFirst)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    TCalcul *taryfa = okno.ManagerTaryf()->Taryfa();
    const QString plik = taryfa->TaryfaUstawieniaPlikUzytkownika();
    ASSERT_TRUE(plik.startsWith(ConfigFolder())) << plik.toStdString();
    taryfa->SetDokumentURL(QStringLiteral("https://example.invalid/taryfa"));
    GdyModalne([](QWidget &edytor) { static_cast<QDialog &>(edytor).accept(); });
    okno.Akcja(QStringLiteral("aTaryfaEdycja"))->SetEnabled(true);
    okno.Akcja(QStringLiteral("aTaryfaEdycja"))->OnUpdate = nullptr;
    okno.Akcja(QStringLiteral("aTaryfaEdycja"))->Execute();
    ASSERT_TRUE(QFileInfo::exists(plik));
    const std::unique_ptr<TCalcul> ponownie = TCalcul::Create(taryfa->metaObject());
    EXPECT_EQ(ponownie->DokumentURL(), QStringLiteral("https://example.invalid/taryfa"));
}

namespace {

// No distance module of the sample network: the window makes its own.
class OknoObliczenBezOdleglosci : public OknoObliczenTest
{
protected:
    static void SetUpTestSuite() {}
};

} // namespace

// The distance database cannot be read (here it is missing): the message
// says what failed, the window works without the station list. A client
// that started the program hidden gets no message box it could not answer.
TEST_F(OknoObliczenBezOdleglosci, ADistanceDatabaseThatCannotBeReadIsReportedAndTheWindowWorks)
{
    ASSERT_EQ(DMWOT, nullptr);
    TDMWOT wot;
    for (const bool klient : {false, true}) {
        ComServer().Initialize(klient ? QStringList{QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")}
                                      : QStringList{QStringLiteral("FrachtomatTT")});
        OknaModalne okna;
        m_okno = std::make_unique<TfObliczenia>();
        const QStringList teksty = okna.Teksty();
        if (klient) {
            EXPECT_TRUE(teksty.isEmpty()) << teksty.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(teksty.size(), 1) << teksty.join(QLatin1Char('|')).toStdString();
            const QString tekst = teksty.first();
            EXPECT_TRUE(tekst.startsWith(QStringLiteral("Wystąpił błąd podczas odczytu listy stacji:\n"))) << tekst.toStdString();
            EXPECT_TRUE(tekst.endsWith(QStringLiteral("\n\nLista stacji WOT nie będzie dostępna.")))
                << tekst.toStdString();
            // The cause stands between the two.
            EXPECT_GT(tekst.size(), QStringLiteral("Wystąpił błąd podczas odczytu listy stacji:\n\n\nLista stacji "
                                                   "WOT nie będzie dostępna.").size());
        }
        m_okno->DMWagony()->DaneDodaj(1);
        EXPECT_EQ(m_okno->DMWagony()->DaneIlosc(), 2);
        m_okno.reset();
    }
}

// The hint at a running copy comes only where what another holds is the
// cause: a distance database that another copy has open through another
// lock table gets it; one that is missing, or a file that is no database,
// does not.
TEST_F(OknoObliczenBezOdleglosci, TheHintAtARunningCopyComesOnlyWhereTheDatabaseIsHeldElsewhere)
{
    ASSERT_EQ(DMWOT, nullptr);
    TDMWOT wot;
    ComServer().Initialize({QStringLiteral("FrachtomatTT")});
    const QString trzymana = DbTest::CopyOfSample(ProgramDatabase::Distances);
    QTemporaryDir innaBlokada;
    const Fb::LockTableClaim innaKopia(trzymana, innaBlokada.path());
    const QString zadna = TempPath(QStringLiteral("zadna.dat"));
    QFile plik(zadna);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(QByteArray(16384, 'x'));
    plik.close();
    for (const auto &[baza, podpowiedz] : {std::pair{trzymana, true}, std::pair{zadna, false},
                                           std::pair{TempPath(QStringLiteral("brak.dat")), false}}) {
        SCOPED_TRACE(baza.toStdString());
        WriteMachineValue(SettingsTexts::SDBWotNazwaPliku, baza);
        m_dmMain.reset();
        m_dmMain = std::make_unique<TDMMain>();
        OknaModalne okna;
        m_okno = std::make_unique<TfObliczenia>();
        const QStringList teksty = okna.Teksty();
        ASSERT_EQ(teksty.size(), 1) << teksty.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(teksty.first().contains(CalculationTexts::SProgramUruchomiony), podpowiedz)
            << teksty.first().toStdString();
        if (podpowiedz) {
            EXPECT_EQ(teksty.first(), CalculationTexts::SBladListyStacji.arg(
                                          FbTexts::SDatabaseInUseElsewhere.arg(QDir::toNativeSeparators(trzymana)),
                                          CalculationTexts::SProgramUruchomiony));
        }
        m_okno.reset();
    }
}

// At 1,600 pixels the results pane shows its descriptions, amounts and
// units whole, keeps its width when the results go stale, and the positions
// grid wraps its titles onto several lines between their words.
TEST_F(OknoObliczenTest, AtSixteenHundredPixelsTheResultsAndTheGridTitlesShowWhole)
{
    TfObliczenia &okno = OknoNaDzien(Dzien(2020, 6, 1));
    okno.resize(1600, 900);
    Wpisz("NEMasa", QStringLiteral("40"));
    QTest::qWait(50);
    TestScreenShot(okno, "obliczenia-1600.png");
    for (TFrWynikiSzablon *lista : {static_cast<TFrWynikiSzablon *>(okno.Wyniki()->FrWynikiPozycji()),
                                    static_cast<TFrWynikiSzablon *>(okno.Wyniki()->FrWynikiSuma())}) {
        TPmStringGrid &sg = *lista->SG();
        EXPECT_EQ(sg.horizontalScrollBar()->maximum(), 0) << "every column in view";
        QFont pogrubiona = sg.font();
        pogrubiona.setBold(true);
        const QFontMetrics miara(pogrubiona);
        for (int wiersz = 0; wiersz < sg.RowCount(); ++wiersz) {
            // A title across the columns has them all.
            if (sg.Cells(1, wiersz).isEmpty() && sg.Cells(2, wiersz).isEmpty())
                continue;
            for (int kolumna = 0; kolumna < sg.ColCount(); ++kolumna) {
                if (sg.GetColumnVisible(kolumna)) {
                    EXPECT_LE(miara.horizontalAdvance(sg.Cells(kolumna, wiersz)) + 4, sg.ColWidths(kolumna))
                        << sg.Cells(kolumna, wiersz).toStdString();
                }
            }
        }
    }
    auto *plansza = Kontrolka<QWidget>("PWyniki");
    const int szerokosc = plansza->width();
    QLabel *stan = okno.Wyniki()->FrWynikiPozycji()->PAktualne();
    const auto etykieta = [stan] { return std::max(stan->minimumWidth(), stan->sizeHint().width()); };
    const int szerokoscEtykiety = etykieta();
    auto *masa = Kontrolka<QLineEdit>("NEMasa");
    masa->setFocus();
    QTest::keyClicks(masa, QStringLiteral("4"));
    ASSERT_EQ(stan->text(), QStringLiteral("Nieaktualne"));
    QApplication::processEvents();
    EXPECT_EQ(plansza->width(), szerokosc) << "the pane keeps its width";
    EXPECT_EQ(etykieta(), szerokoscEtykiety) << "the label asks no more room";

    TPmDBGridEh &siatka = *okno.Wagony()->DBG();
    QHeaderView &tytuly = *siatka.horizontalHeader();
    const QFontMetrics miara(tytuly.font());
    for (int sekcja = 0; sekcja < tytuly.count(); ++sekcja) {
        const TColumnEh *kolumna = siatka.ColumnOfSection(sekcja);
        if (tytuly.isSectionHidden(sekcja) || !kolumna)
            continue;
        const QString tytul = kolumna->Title().Caption().section(QLatin1Char('|'), -1);
        // Room for the margins and the sort marker.
        const int miejsce = tytuly.sectionSize(sekcja) - 14;
        for (const QString &slowo : tytul.split(QLatin1Char(' ')))
            EXPECT_LE(miara.horizontalAdvance(slowo), miejsce) << tytul.toStdString();
        EXPECT_LE(miara.boundingRect(QRect(0, 0, miejsce, 1000), Qt::TextWordWrap, tytul).height(), tytuly.height())
            << tytul.toStdString();
    }
}
