// What the clerk types is what the calculation window calculates: a key of
// the window never edits the input that has the focus, the wheel turns only
// the list the clerk gave the focus, every action takes what was typed
// first, and a point is the decimal separator.

#include "OknaModalne.h"
#include "OknoObliczenTest.h"
#include "WheelNotch.h"

#include "Calculation/uFrWynikiPozycji.h"
#include "Calculation/ufObliczeniaWyniki.h"
#include "DbWidgets/DbWidgetsTexts.h"
#include "Rtl/RtlTexts.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Controls/PmNmEd.h"
#include "Ui/PmUiTexts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

class OknoWpisowTest : public OknoObliczenTest
{
protected:
    // The window on 2019-06-15, Cargo, with a position of 48 t from
    // Pyskowice to Kraków.
    TfObliczenia &OknoZPozycja()
    {
        TfObliczenia &okno = OknoNaDzien(Dzien(2019, 6, 15));
        okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
        Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
        Wpisz("eStacja2Numer", StacjaNumer("Kraków Główny Towarowy"));
        Wpisz("NEMasa", QStringLiteral("48"));
        return okno;
    }

    // Types the text over the input's own and stays in the input.
    QWidget *Wpisuj(const char *ANazwa, const QString &ATekst)
    {
        auto *kontrolka = Kontrolka<QWidget>(ANazwa);
        kontrolka->setFocus();
        if (auto *linia = qobject_cast<QLineEdit *>(kontrolka))
            linia->selectAll();
        else if (auto *tekst = qobject_cast<QPlainTextEdit *>(kontrolka))
            tekst->selectAll();
        else if (auto *data = qobject_cast<QAbstractSpinBox *>(kontrolka))
            data->selectAll();
        QTest::keyClicks(kontrolka, ATekst);
        return kontrolka;
    }

    // The text the input shows.
    QString Tekst(const char *ANazwa)
    {
        auto *kontrolka = Kontrolka<QWidget>(ANazwa);
        if (auto *tekst = qobject_cast<QPlainTextEdit *>(kontrolka))
            return tekst->toPlainText();
        if (auto *data = qobject_cast<QDateEdit *>(kontrolka))
            return data->text();
        return qobject_cast<QLineEdit *>(kontrolka)->text();
    }

    void Opusc() { Kontrolka<QWidget>("eStawkaNalez")->setFocus(); }

    // The focus moves only in the active window, and a message box closed
    // last may have left none active.
    void OknoAktywuj()
    {
        if (!Okno().isActiveWindow()) {
            Okno().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Okno()));
        }
    }

    static void Wcisnij(QKeyCombination AKlawisz)
    {
        QTest::keyClick(QApplication::focusWidget(), AKlawisz.key(), AKlawisz.keyboardModifiers());
    }

    // The caret at the position, or the whole text selected.
    static void Kursor(QWidget &AKontrolka, int APozycja, bool ACalosc)
    {
        if (auto *tekst = qobject_cast<QPlainTextEdit *>(&AKontrolka)) {
            QTextCursor kursor = tekst->textCursor();
            kursor.setPosition(ACalosc ? 0 : APozycja);
            if (ACalosc)
                kursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            tekst->setTextCursor(kursor);
        } else if (auto *linia = qobject_cast<QLineEdit *>(&AKontrolka)) {
            if (ACalosc)
                linia->selectAll();
            else
                linia->setCursorPosition(APozycja);
        }
    }

    // Chooses the item of the input's own context menu, opened by the right
    // button; APozycja: Qt's source text of the item.
    static void ZMenuKontekstowego(QWidget &AKontrolka, const char *APozycja)
    {
        const char *kontekst = qobject_cast<QPlainTextEdit *>(&AKontrolka) ? "QWidgetTextControl" : "QLineEdit";
        const QString tekst = QCoreApplication::translate(kontekst, APozycja);
        bool wybrana = false;
        QTimer zegar;
        zegar.setInterval(10);
        QObject::connect(&zegar, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            zegar.stop();
            for (QAction *pozycja : menu->actions()) {
                if (pozycja->text().section(u'\t', 0, 0) == tekst && pozycja->isEnabled()) {
                    menu->close();
                    pozycja->trigger();
                    wybrana = true;
                }
            }
            menu->close();
        });
        zegar.start();
        QWidget *obszar = &AKontrolka;
        if (auto *tekst = qobject_cast<QPlainTextEdit *>(&AKontrolka))
            obszar = tekst->viewport();
        QContextMenuEvent zdarzenie(QContextMenuEvent::Mouse, obszar->rect().center(),
                                    obszar->mapToGlobal(obszar->rect().center()));
        QApplication::sendEvent(obszar, &zdarzenie);
        EXPECT_TRUE(QTest::qWaitFor([&wybrana] { return wybrana; })) << APozycja;
    }

    // Chooses the action in the window's menu as a clerk does: the menu
    // opens, the focus stays in the input, and the item is clicked.
    static void ZMenu(QMenu &AMenu, const char *AAkcja)
    {
        QAction *akcja = nullptr;
        for (QAction *pozycja : AMenu.actions())
            if (pozycja->objectName() == QLatin1String(AAkcja))
                akcja = pozycja;
        ASSERT_NE(akcja, nullptr) << AAkcja;
        AMenu.popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitFor([&AMenu] { return AMenu.isVisible(); }));
        QTest::mouseClick(&AMenu, Qt::LeftButton, {}, AMenu.actionGeometry(akcja).center());
    }
};

// Ctrl+U is "Wybór umowy...", whichever input has the focus: the contract
// is chosen again and what was typed stays, taken by the calculation. (Under
// X11 a line edit, a spin or date edit would empty its line on Ctrl+U.)
TEST_F(OknoWpisowTest, CtrlUChoosesTheContractInEveryKindOfInputAndKeepsWhatWasTyped)
{
    TfObliczenia &okno = OknoZPozycja();
    const QString krakow = StacjaNumer("Kraków Główny Towarowy");
    const auto pole = [this](const char *APole) { return [this, APole] { return Pole(APole)->AsString(); }; };
    struct Przypadek
    {
        const char *kontrolka;
        QString tekst;
        std::function<QString()> zapisane;
        QString oczekiwane;
    };
    const Przypadek przypadki[] = {
        {"neIlosc", QStringLiteral("2"), pole("Ilosc"), QStringLiteral("2")},
        {"NEMasa", QStringLiteral("45"), pole("Masa"), QStringLiteral("45")},
        {"eStacja1Numer", krakow, pole("StacjaNadaniaNr"), krakow},
        {"eZnizkaAkwizycyjna", QStringLiteral("+5%"), pole("ZnizkaAkwizycyjna"), QStringLiteral("+5%")},
        {"mTowarNazwa", QStringLiteral("Koks"), pole("TowarNazwa"), QStringLiteral("Koks")},
        {"NEKursWaluty", QStringLiteral("4,5"), [&okno] { return okno.DMWagony()->WalutaKursEuro().ToString(); },
         QStringLiteral("4,5")},
        {"DEData", QString(), [&okno] { return okno.DMWagony()->DataBiezaca().ToDate().toString(Qt::ISODate); },
         QStringLiteral("2019-06-15")},
    };
    QSignalSpy wybory(okno.Akcja(QStringLiteral("aUmowaWybor")), &QAction::triggered);
    for (const Przypadek &p : przypadki) {
        if (p.tekst.isEmpty())
            Kontrolka<QWidget>(p.kontrolka)->setFocus();
        else
            Wpisuj(p.kontrolka, p.tekst);
        const QString wpisane = Tekst(p.kontrolka);
        wybory.clear();
        Wcisnij(Qt::CTRL | Qt::Key_U);
        EXPECT_EQ(wybory.count(), 1) << p.kontrolka;
        EXPECT_EQ(Tekst(p.kontrolka), wpisane) << p.kontrolka;
        EXPECT_EQ(p.zapisane(), p.oczekiwane) << p.kontrolka;
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << p.kontrolka;
    }
    // The dispatch station typed after Ctrl+U is taken as any other.
    Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
    EXPECT_EQ(Pole("StacjaNadaniaNr")->AsString(), StacjaNumer("Pyskowice"));
}

// One notch of the wheel over a closed list or the date, with the focus
// elsewhere, changes nothing: neither the value nor the focus nor the
// results; the form scrolls instead. A list the clerk gave the focus turns.
TEST_F(OknoWpisowTest, AWheelNotchOverAListOrTheDateWithoutTheFocusChangesNothingAndScrollsTheForm)
{
    UmowyOtworz();
    TfObliczenia &okno = OknoZPozycja();
    // An intermodal kind: the list of codes is open to a choice.
    Ustaw({{"RodzajPrzewozu", 5}});
    const auto wartosc = [](QWidget *AKontrolka) {
        if (auto *data = qobject_cast<QDateEdit *>(AKontrolka))
            return data->date().toString(Qt::ISODate);
        return static_cast<QComboBox *>(AKontrolka)->currentText();
    };
    // Toward an item there is.
    const auto kierunek = [](QWidget *AKontrolka) {
        auto *lista = qobject_cast<QComboBox *>(AKontrolka);
        return lista && lista->currentIndex() == lista->count() - 1 ? 1 : -1;
    };
    auto *forma = okno.findChild<QScrollArea *>(QStringLiteral("sbDane"));
    auto *masa = Kontrolka<QWidget>("NEMasa");
    for (const char *nazwa :
         {"CBRodzajPrzewozu", "CBObliczenia", "lcbPrzewoznik", "lcbWagony", "cbKodUTI", "CBWynikiRodzaje", "DEData"}) {
        auto *kontrolka = Kontrolka<QWidget>(nazwa);
        ASSERT_TRUE(kontrolka->isEnabled()) << nazwa;
        if (auto *lista = qobject_cast<QComboBox *>(kontrolka)) {
            ASSERT_GT(lista->count(), 1) << nazwa;
        }
        forma->ensureWidgetVisible(kontrolka);
        masa->setFocus();
        const QString przed = wartosc(kontrolka);
        const QStringList wyniki = PozycjeWyniki();
        WheelNotch(*kontrolka, kierunek(kontrolka));
        EXPECT_EQ(wartosc(kontrolka), przed) << nazwa;
        EXPECT_EQ(QApplication::focusWidget(), masa) << nazwa;
        EXPECT_EQ(PozycjeWyniki(), wyniki) << nazwa;
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << nazwa;
    }

    okno.resize(okno.width(), 400);
    QScrollBar *pasek = forma->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([pasek] { return pasek->maximum() > 0; }));
    pasek->setValue(0);
    auto *przewoznik = Kontrolka<QComboBox>("lcbPrzewoznik");
    const QString przewoznikPrzed = przewoznik->currentText();
    WheelNotch(*przewoznik, kierunek(przewoznik));
    EXPECT_GT(pasek->value(), 0) << "the form scrolls";
    EXPECT_EQ(przewoznik->currentText(), przewoznikPrzed);

    auto *obliczenia = Kontrolka<QComboBox>("CBObliczenia");
    forma->ensureWidgetVisible(obliczenia);
    obliczenia->setFocus();
    const int indeks = obliczenia->currentIndex();
    WheelNotch(*obliczenia, kierunek(obliczenia));
    EXPECT_NE(obliczenia->currentIndex(), indeks) << "a list with the focus turns";
}

// Typing left in an input (49 over 48) goes into the calculation before any
// action of the window runs, however it is chosen: from the menu, by its
// key, by its button. What the window shows afterwards is what it holds,
// and its results are of that.
TEST_F(OknoWpisowTest, EveryActionOfTheWindowTakesWhatIsTypedFirst)
{
    TfObliczenia &okno = OknoZPozycja();
    const QString krakow = StacjaNumer("Kraków Główny Towarowy");
    const auto masa = [this] { return Pole("Masa")->AsString(); };
    struct Przypadek
    {
        const char *nazwa;
        std::function<void()> uruchom;
        const char *kontrolka = "NEMasa";
        std::function<QString()> zapisane = {};
        QString tekst = QStringLiteral("49");
    };
    const auto stacja = [this] { return Pole("StacjaNadaniaNr")->AsString(); };
    const auto data = [&okno] { return okno.DMWagony()->DataBiezaca().ToDate().toString(Qt::ISODate); };
    const QString marzec = QStringLiteral("2019-03-01");
    const auto zMenu = [&okno](const char *AAkcja) { return [&okno, AAkcja] { ZMenu(*okno.mOperacje(), AAkcja); }; };
    const auto klawisz = [](QKeyCombination AKlawisz) { return [AKlawisz] { Wcisnij(AKlawisz); }; };
    const auto zamykajac = [](const std::function<void()> &AUruchom, bool APrzyjmij) {
        return [AUruchom, APrzyjmij] {
            GdyModalne([APrzyjmij](QWidget &AOkno) {
                if (auto *dialog = qobject_cast<QDialog *>(&AOkno); dialog && APrzyjmij)
                    dialog->accept();
                else
                    AOkno.close();
            });
            AUruchom();
        };
    };
    const Przypadek przypadki[] = {
        {"Taryfa LHS", zMenu("ATaryfaLHS")},
        {"Taryfa CARGO", zMenu("ATaryfaCargo")},
        {"Wybór taryfy, OK", zamykajac(klawisz(Qt::CTRL | Qt::Key_T), true)},
        {"Wybór taryfy z menu, Anuluj", zamykajac(zMenu("aTaryfaWybor"), false)},
        {"Wybór umowy", zMenu("aUmowaWybor")},
        {"Drukuj", zamykajac(klawisz(Qt::CTRL | Qt::Key_P), false)},
        {"Drukuj z menu", zamykajac(zMenu("aDrukuj"), false)},
        {"Taryfa...", zMenu("ATaryfaTresc")},
        {"Taryfa - edycja",
         [&] {
             TCustomAction *edycja = okno.Akcja(QStringLiteral("aTaryfaEdycja"));
             edycja->OnUpdate = nullptr;
             edycja->SetEnabled(true);
             zamykajac(zMenu("aTaryfaEdycja"), false)();
         }},
        {"Odwróć relację",
         [this] { QTest::mouseClick(Kontrolka<QPushButton>("btnStacjeZamien"), Qt::LeftButton); }},
        {"Wybierz stację", zamykajac(klawisz(Qt::ALT | Qt::Key_Down), false), "eStacja1Numer", stacja, krakow},
        {"Wybór umowy po dacie", klawisz(Qt::CTRL | Qt::Key_U), "DEData", data, marzec},
        {"Taryfa CARGO po dacie", zMenu("ATaryfaCargo"), "DEData", data, marzec},
        {"Następna kontrolka", klawisz(QKeyCombination(Qt::Key_Return))},
        {"Idź do daty", klawisz(QKeyCombination(Qt::Key_F2))},
        {"Idź do stacji", klawisz(QKeyCombination(Qt::Key_F3))},
        {"Idź do towaru", klawisz(QKeyCombination(Qt::Key_F4))},
        {"Idź do danych wagonu", klawisz(QKeyCombination(Qt::Key_F5))},
        {"Idź do pozycji", klawisz(Qt::CTRL | Qt::Key_F5)},
        {"Idź do tabel opłat", klawisz(QKeyCombination(Qt::Key_F6))},
        {"Idź do podwyższeń", klawisz(QKeyCombination(Qt::Key_F7))},
        {"Idź do wyników", klawisz(QKeyCombination(Qt::Key_F8))},
        {"Idź do rodzaju wyników", klawisz(Qt::CTRL | Qt::Key_F8)},
        {"Idź do sum", klawisz(QKeyCombination(Qt::Key_F9))},
    };
    OknaModalne okna(QMessageBox::No);
    for (const Przypadek &p : przypadki) {
        okno.SetDataPrzewozu(Dzien(2019, 6, 15));
        okno.Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
        Wpisz("eStacja1Numer", StacjaNumer("Pyskowice"));
        Wpisz("NEMasa", QStringLiteral("48"));
        OknoAktywuj();
        Wpisuj(p.kontrolka, p.tekst);
        p.uruchom();
        QApplication::processEvents();
        EXPECT_EQ((p.zapisane ? p.zapisane : masa)(), p.tekst) << p.nazwa;
        EXPECT_EQ(Tekst(p.kontrolka), p.tekst) << p.nazwa;
        EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << p.nazwa;
    }
}

// "Aktualne" says that the results are those of what the inputs show: not
// while typing waits in an input, whatever calculates meanwhile (the window
// made active again, another kind of results).
TEST_F(OknoWpisowTest, TheResultsAreCurrentOnlyWhileTheyAreOfWhatTheInputsShow)
{
    TfObliczenia &okno = OknoZPozycja();
    Wpisuj("NEMasa", QStringLiteral("43"));
    ASSERT_EQ(Stan(), QStringLiteral("Nieaktualne"));

    QWidget inne;
    inne.show();
    inne.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    EXPECT_EQ(Tekst("NEMasa"), QStringLiteral("43"));
    EXPECT_EQ(Pole("Masa")->AsString(), QStringLiteral("48"));
    EXPECT_EQ(Stan(), QStringLiteral("Nieaktualne")) << "back in the window";

    QAction *zmiana = okno.Wyniki()->FrWynikiPozycji()->ARodzajWynikowChange();
    ASSERT_NE(zmiana->menu(), nullptr);
    zmiana->menu()->actions().at(1)->trigger();
    EXPECT_EQ(Stan(), QStringLiteral("Nieaktualne")) << "another kind of results";

    Opusc();
    EXPECT_EQ(Pole("Masa")->AsString(), QStringLiteral("43"));
    EXPECT_EQ(Stan(), QStringLiteral("Aktualne"));
}

// In an input with decimals a point, and the keypad's decimal key whatever
// it types, is the decimal separator; a key an input refuses (a comma in
// a whole number) is said in a tip at the input.
TEST_F(OknoWpisowTest, APointIsTheDecimalSeparatorAndAKeyRefusedIsSaidAtTheInput)
{
    TfObliczenia &okno = OknoZPozycja();
    Ustaw({{"DrogaUstalona", 1}, {"DrogaKm", 624}});
    const auto pole = [this](const char *APole) { return [this, APole] { return Pole(APole)->AsFloat(); }; };
    struct Przypadek
    {
        const char *kontrolka;
        const char *klawisze;
        bool numeryczna;
        const char *pokazane;
        std::function<double()> zapisane;
        double oczekiwane;
        QString odmowa;
    };
    const auto calkowita = [](const char *APole, const char *AZnak) {
        return DbWidgetsTexts::SEditWholeNumber.arg(QLatin1String(APole), QLatin1String(AZnak));
    };
    const auto kurs = [&okno] { return okno.DMWagony()->WalutaKursEuro().ToDouble(); };
    const Przypadek przypadki[] = {
        {"NEMasa", "25.5", false, "25,5", pole("Masa"), 25.5, {}},
        {"NEMasa", "26.5", true, "26,5", pole("Masa"), 26.5, {}},
        {"NEMasa", "27,5", true, "27,5", pole("Masa"), 27.5, {}},
        {"NEDlugosc", "14.5", false, "14,5", pole("Dlugosc"), 14.5, {}},
        {"NEKursWaluty", "4.25", false, "4,25", kurs, 4.25, {}},
        {"NEKursWaluty", "4.35", true, "4,35", kurs, 4.35, {}},
        {"neIlosc", "2,5", false, "25", pole("Ilosc"), 25, calkowita("Ilosc", ",")},
        {"neIlosc", "3.5", true, "35", pole("Ilosc"), 35, calkowita("Ilosc", ".")},
        {"NEDrogaKm", "500,5", false, "5005", pole("DrogaKm"), 5005, calkowita("DrogaKm", ",")},
    };
    for (const Przypadek &p : przypadki) {
        const std::string nazwa = std::string(p.kontrolka) + " " + p.klawisze + (p.numeryczna ? " (numeryczna)" : "");
        QWidget *kontrolka = Wpisuj(p.kontrolka, QString());
        for (const char znak : std::string_view(p.klawisze)) {
            if (p.numeryczna && (znak == '.' || znak == ','))
                QTest::keyClick(kontrolka, znak == '.' ? Qt::Key_Period : Qt::Key_Comma, Qt::KeypadModifier);
            else
                QTest::keyClick(kontrolka, znak);
            if ((znak == '.' || znak == ',') && !p.odmowa.isEmpty()) {
                EXPECT_TRUE(QToolTip::isVisible()) << nazwa;
                EXPECT_EQ(QToolTip::text(), p.odmowa) << nazwa;
            }
        }
        EXPECT_EQ(Tekst(p.kontrolka), QLatin1String(p.pokazane)) << nazwa;
        Opusc();
        EXPECT_EQ(p.zapisane(), p.oczekiwane) << nazwa;
    }
    QToolTip::hideText();
}


// Whichever way the clerk changes an input's text, besides typing: the keys
// that delete a word or the rest of the line, cut, the context menu's
// "Wklej" and "Usuń", the middle button's paste (X11). What the input
// shows goes into the calculation when it is left, without a word.
TEST_F(OknoWpisowTest, EveryWayOfChangingAnInputsTextGoesIntoTheCalculation)
{
    OknoZPozycja();
    const QString pyskowice = StacjaNumer("Pyskowice");
    struct Kontrolka
    {
        const char *nazwa;
        const char *pole;
        QString tekst;
        QString wklejany;
    };
    const Kontrolka kontrolki[] = {
        {"eStacja1Numer", "StacjaNadaniaNr", pyskowice, StacjaNumer("Kraków Główny Towarowy")},
        {"NEMasa", "Masa", QStringLiteral("48"), QStringLiteral("45")},
        {"eZnizkaAkwizycyjna", "ZnizkaAkwizycyjna", QStringLiteral("+5%+10%"), QStringLiteral("+7%")},
        {"mTowarNazwa", "TowarNazwa", QStringLiteral("Koks hutniczy"), QStringLiteral("Koks")},
    };
    struct Sposob
    {
        const char *nazwa;
        std::function<void(QWidget &)> zmien;
        // What the way does depends on the platform's key scheme or clipboard.
        bool mozeNicNieZmienic = false;
        // The input starts empty: the middle button pastes at the pointer.
        bool zPustego = false;
    };
    const auto klawisz = [](QKeyCombination AKlawisz) {
        return [AKlawisz](QWidget &AKontrolka) {
            QTest::keyClick(&AKontrolka, AKlawisz.key(), AKlawisz.keyboardModifiers());
        };
    };
    const auto zMenu = [](const char *APozycja) {
        return [APozycja](QWidget &AKontrolka) { ZMenuKontekstowego(AKontrolka, APozycja); };
    };
    const Sposob sposoby[] = {
        {"Ctrl+Backspace", klawisz(Qt::CTRL | Qt::Key_Backspace)},
        {"Ctrl+Delete", [](QWidget &AKontrolka) {
             Kursor(AKontrolka, 0, false);
             QTest::keyClick(&AKontrolka, Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"Ctrl+K", [](QWidget &AKontrolka) {
             Kursor(AKontrolka, 0, false);
             QTest::keyClick(&AKontrolka, Qt::Key_K, Qt::ControlModifier);
         }, true},
        {"Shift+Delete", [](QWidget &AKontrolka) {
             Kursor(AKontrolka, 0, true);
             QTest::keyClick(&AKontrolka, Qt::Key_Delete, Qt::ShiftModifier);
         }},
        {"Wklej", [zMenu](QWidget &AKontrolka) {
             Kursor(AKontrolka, 0, true);
             zMenu("&Paste")(AKontrolka);
         }},
        {"Usuń", [zMenu](QWidget &AKontrolka) {
             Kursor(AKontrolka, 0, true);
             zMenu("Delete")(AKontrolka);
         }},
        {"środkowy przycisk", [](QWidget &AKontrolka) {
             QWidget *obszar = &AKontrolka;
             if (auto *tekst = qobject_cast<QPlainTextEdit *>(&AKontrolka))
                 obszar = tekst->viewport();
             QTest::mouseClick(obszar, Qt::MiddleButton, {}, obszar->rect().center());
         }, true, true},
    };
    for (const Kontrolka &k : kontrolki) {
        for (const Sposob &sposob : sposoby) {
            const std::string nazwa = std::string(k.nazwa) + ", " + sposob.nazwa;
            const QString przed = sposob.zPustego ? QString() : k.tekst;
            Ustaw({{k.pole, przed}});
            QApplication::clipboard()->setText(k.wklejany);
            if (QApplication::clipboard()->supportsSelection())
                QApplication::clipboard()->setText(k.wklejany, QClipboard::Selection);
            OknaModalne okna(QMessageBox::Ok);
            QWidget *kontrolka = Wpisuj(k.nazwa, QString());
            Kursor(*kontrolka, int(przed.size()), false);
            sposob.zmien(*kontrolka);
            const QString pokazany = Tekst(k.nazwa);
            if (!sposob.mozeNicNieZmienic) {
                EXPECT_NE(pokazany, przed) << nazwa;
            }
            Opusc();
            QApplication::processEvents();
            EXPECT_EQ(okna.Teksty(), QStringList()) << nazwa;
            EXPECT_EQ(Pole(k.pole)->AsString(), pokazany) << nazwa;
            EXPECT_EQ(Tekst(k.nazwa), pokazany) << nazwa;
            EXPECT_EQ(Stan(), QStringLiteral("Aktualne")) << nazwa;
        }
    }
}



// A date pasted into the date edit, whichever way and wherever the caret
// stands, is the date pasted, and its edition is used; a text that makes
// no date is refused in words naming it, and the date stays.
TEST_F(OknoWpisowTest, ADatePastedIsTheDatePastedWhicheverWay)
{
    TfObliczenia &okno = OknoZPozycja();
    const auto data = [&okno] { return okno.DMWagony()->DataBiezaca().ToDate().toString(Qt::ISODate); };
    const std::pair<const char *, std::function<void(QWidget &)>> sposoby[] = {
        {"Ctrl+V", [](QWidget &AData) { QTest::keyClick(&AData, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget &AData) { QTest::keyClick(&AData, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Wklej", [](QWidget &AData) { ZMenuKontekstowego(AData, "&Paste"); }},
        {"środkowy przycisk", [](QWidget &AData) {
             QWidget *linia = AData.findChild<QLineEdit *>();
             QTest::mouseClick(linia, Qt::MiddleButton, {}, linia->rect().center());
         }},
    };
    struct Wklejany
    {
        QString tekst;
        QString data;
        QStringList teksty = {};
    };
    const Wklejany wklejane[] = {
        {QStringLiteral("2019-03-01"), QStringLiteral("2019-03-01")},
        {QStringLiteral(" 20180301\n"), QStringLiteral("2018-03-01")},
        {QStringLiteral("2019.3.1"), QStringLiteral("2019-03-01")},
        {QStringLiteral("1 marca"), QStringLiteral("2019-06-15"), {RtlTexts::SInvalidDate.arg(QStringLiteral("1 marca"))}},
    };
    for (const auto &[sposob, wklej] : sposoby) {
        if (sposob == std::string_view("środkowy przycisk") && !QApplication::clipboard()->supportsSelection())
            continue;
        for (const Wklejany &w : wklejane) {
            for (const bool calosc : {true, false}) {
                const std::string nazwa = std::string(sposob) + " " + w.tekst.toStdString() + (calosc ? "" : " (dzień)");
                okno.SetDataPrzewozu(Dzien(2019, 6, 15));
                OknoAktywuj();
                QApplication::clipboard()->setText(w.tekst);
                if (QApplication::clipboard()->supportsSelection())
                    QApplication::clipboard()->setText(w.tekst, QClipboard::Selection);
                auto *edycja = Kontrolka<QDateEdit>("DEData");
                edycja->setFocus();
                if (calosc)
                    edycja->selectAll();
                else
                    edycja->setSelectedSection(QDateTimeEdit::DaySection);
                OknaModalne okna(QMessageBox::Ok);
                wklej(*edycja);
                Opusc();
                QApplication::processEvents();
                EXPECT_EQ(okna.Teksty(), w.teksty) << nazwa;
                EXPECT_EQ(data(), w.data) << nazwa;
                EXPECT_EQ(edycja->date().toString(Qt::ISODate), w.data) << nazwa;
            }
        }
    }
}



// The euro rate takes a paste the same whichever way it comes, the keys or
// the context menu: a number as it is, and a text that is none refused in
// words, the rate staying as it was.
TEST_F(OknoWpisowTest, APasteIntoTheEuroRateIsCheckedWhicheverWay)
{
    TfObliczenia &okno = OknoZPozycja();
    const std::pair<const char *, std::function<void(QWidget &)>> sposoby[] = {
        {"Ctrl+V", [](QWidget &AKurs) { QTest::keyClick(&AKurs, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget &AKurs) { QTest::keyClick(&AKurs, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Wklej", [](QWidget &AKurs) { ZMenuKontekstowego(AKurs, "&Paste"); }},
    };
    struct Wklejany
    {
        const char *tekst;
        const char *kurs;
        QStringList teksty = {};
    };
    const Wklejany wklejane[] = {
        {"4,35", "4,35"},
        {"4.25", "4,1", {PmUiTexts::SClipboardValueBadFormat}},
        {"abc", "4,1", {PmUiTexts::SClipboardValueBadFormat}},
    };
    for (const auto &[sposob, wklej] : sposoby) {
        for (const Wklejany &w : wklejane) {
            const std::string nazwa = std::string(sposob) + " " + w.tekst;
            OknoAktywuj();
            Wpisuj("NEKursWaluty", QStringLiteral("4,1"));
            Opusc();
            QApplication::clipboard()->setText(QLatin1String(w.tekst));
            OknaModalne okna(QMessageBox::Ok);
            wklej(*Wpisuj("NEKursWaluty", QString()));
            Opusc();
            QApplication::processEvents();
            EXPECT_EQ(okna.Teksty(), w.teksty) << nazwa;
            EXPECT_EQ(okno.DMWagony()->WalutaKursEuro().ToString(), QLatin1String(w.kurs)) << nazwa;
        }
    }
}

} // namespace
