// The contracts, carriers and tariffs windows over a copy of the sample
// contracts database, driven as a user would: the edit windows are filled
// and confirmed, the questions answered; a second copy of the data layer
// runs in its own process on the same database.

#include "UmowyTestSupport.h"

#include "DatabasesTestSupport.h"
#include "StationsTestSupport.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uFPrzewoznicy.h"
#include "Contracts/uFPrzewoznicyEdycja.h"
#include "Contracts/uPanelTytulowy.h"
#include "Contracts/uFrGridUmowy.h"
#include "Contracts/uFTaryfy.h"
#include "Contracts/uFUmowy.h"
#include "Contracts/uFUmowyEdycja.h"
#include "Contracts/uFUmowyPozycjeEdycja.h"
#include "Contracts/uFUmowyWarunkiEdycja.h"
#include "ProgramSettings/uDMMain.h"
#include "Stations/uFStacjeWybor.h"

#include "Browse/PmFlowPanel.h"
#include "Browse/uFiltry.h"
#include "Browse/uFrFiltrDanych.h"
#include "Core/PmExcept.h"
#include "Db/DbTexts.h"
#include "Db/Field.h"
#include "DbWidgets/DbCheckBox.h"
#include "DbWidgets/DbDateEdit.h"
#include "DbWidgets/DbEdit.h"
#include "DbWidgets/DbLookupComboBox.h"
#include "DbWidgets/DbNumberEdit.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/ErrorReport/PmErrorForm.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhExport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// A user at the modal windows: the next edit window is handed to the filler,
// which answers whether to press "OK" (else "Anuluj"); a window that stays
// open after "OK" is given up with "Anuluj". Message boxes are answered with
// the given button and their texts kept, as are the errors the program's
// reporter would show.
class Uzytkownik : public QObject
{
public:
    using Wypelniacz = std::function<bool(TfSzablonEdycja &okno)>;

    Uzytkownik()
    {
        m_zegar.setInterval(5);
        connect(&m_zegar, &QTimer::timeout, this, &Uzytkownik::Obsluz);
        m_zegar.start();
    }

    Wypelniacz Wypelnij;
    QMessageBox::StandardButton Odpowiedz = QMessageBox::Ok;
    QStringList Komunikaty;
    // What the user looks at while each message is on the screen, and what
    // it showed then.
    std::function<QString()> Podglad;
    QStringList Podgladniete;

private:
    void Obsluz()
    {
        QWidget *okno = QApplication::activeModalWidget();
        if (auto *komunikat = qobject_cast<QMessageBox *>(okno)) {
            Komunikaty.append(komunikat->text());
            if (Podglad)
                Podgladniete.append(Podglad());
            QAbstractButton *przycisk = komunikat->button(Odpowiedz);
            (przycisk ? przycisk : static_cast<QAbstractButton *>(komunikat->defaultButton()))->click();
            return;
        }
        auto *edycja = qobject_cast<TfSzablonEdycja *>(okno);
        if (!edycja || m_wypelnianie)
            return;
        if (edycja == m_obsluzone || !Wypelnij) {
            edycja->reject();
            return;
        }
        m_obsluzone = edycja;
        m_wypelnianie = true;
        // Apart from the timer, whose next ticks answer the messages the
        // filling brings.
        QMetaObject::invokeMethod(
            this, [this, edycja, wypelnij = std::exchange(Wypelnij, {})] {
                try {
                    if (wypelnij(*edycja))
                        edycja->btnOK()->click();
                    else
                        edycja->reject();
                } catch (const EAbort &) {
                } catch (const Exception &blad) {
                    Komunikaty.append(blad.Message());
                }
                m_wypelnianie = false;
            },
            Qt::QueuedConnection);
    }

    QTimer m_zegar;
    QPointer<TfSzablonEdycja> m_obsluzone;
    bool m_wypelnianie = false;
};

void Wpisz(QLineEdit *pole, const QString &tekst)
{
    pole->setFocus();
    pole->selectAll();
    QTest::keyClick(pole, Qt::Key_Backspace);
    QTest::keyClicks(pole, tekst);
}

// Chooses the item as a user would.
void Wybierz(DbLookupComboBox *lista, const QString &tekst)
{
    const int indeks = lista->findText(tekst);
    ASSERT_GE(indeks, 0) << qPrintable(tekst);
    lista->setCurrentIndex(indeks);
    Q_EMIT lista->activated(indeks);
}

// Types the text key by key, each character as an input method sends it:
// a key the test's keyboard lacks, carrying its text.
void Pisz(QWidget *pole, const QString &tekst)
{
    for (const QChar znak : tekst) {
        QKeyEvent klawisz(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(pole, &klawisz);
    }
}

// The program's reporter as its event loop calls it: every error is shown
// as a plain message for the user to answer, and the kind the program
// would show it as is kept.
class Zglaszanie
{
public:
    Zglaszanie() : m_poprzedni(ApplicationExceptionHandler())
    {
        SetApplicationExceptionHandler([this](QObject *, const std::exception &ABlad) {
            Rodzaje << DMMain->ExceptionControl()->ExceptionShowKind(ABlad);
            ShowStandardException(ABlad);
        });
    }
    ~Zglaszanie() { SetApplicationExceptionHandler(m_poprzedni); }
    Zglaszanie(const Zglaszanie &) = delete;
    Zglaszanie &operator=(const Zglaszanie &) = delete;

    QList<TPmExceptionAction> Rodzaje;

private:
    TApplicationExceptionHandler m_poprzedni;
};

// "OK" clicked as a mouse does and as the program's event loop runs it: the
// press takes the focus from the control the user was in, the release saves;
// what either raises goes to the program's reporter, and what they leave for
// the event loop is done.
void Zatwierdz(TfSzablonEdycja &okno)
{
    RunGuarded(&okno, [&okno] { QTest::mouseClick(okno.btnOK(), Qt::LeftButton); });
    QCoreApplication::sendPostedEvents();
}

// "OK" by Enter in the control the user is in.
void ZatwierdzEnterem(QWidget *pole)
{
    RunGuarded(pole, [pole] { QTest::keyClick(pole, Qt::Key_Return); });
    QCoreApplication::sendPostedEvents();
}

// Types at the end of what the edit holds, as the event loop delivers keys.
void DopiszNaKoncu(QLineEdit *pole, const QString &tekst)
{
    RunGuarded(pole, [pole, &tekst] {
        QTest::keyClick(pole, Qt::Key_End);
        QTest::keyClicks(pole, tekst);
    });
}

// An edit of an edit window.
using PoleOknaEdycji = std::function<QLineEdit *(TfSzablonEdycja &)>;

template <class T>
T &Okno(TfSzablonEdycja &okno)
{
    auto *wlasciwe = qobject_cast<T *>(&okno);
    if (!wlasciwe)
        throw std::runtime_error("another edit window");
    return *wlasciwe;
}

QLineEdit *SymbolPrzewoznika(TfSzablonEdycja &okno) { return Okno<TfPrzewoznicyEdycja>(okno).eSymbol(); }
QLineEdit *NazwaPrzewoznika(TfSzablonEdycja &okno) { return Okno<TfPrzewoznicyEdycja>(okno).eNazwa(); }
QLineEdit *NumerUmowy(TfSzablonEdycja &okno) { return Okno<TfUmowyEdycja>(okno).eNumer(); }
QLineEdit *SymbolPozycji(TfSzablonEdycja &okno) { return Okno<TfUmowyPozycjeEdycja>(okno).eSymbol(); }
QLineEdit *ZnizkaPozycji(TfSzablonEdycja &okno) { return Okno<TfUmowyPozycjeEdycja>(okno).eZnizka(); }
QLineEdit *CzynnikWarunku(TfSzablonEdycja &okno) { return Okno<TfUmowyWarunkiEdycja>(okno).eCzynnik2(); }

class OknaUmow : public UmowyTest
{
protected:
    void SetUp() override
    {
        UmowyTest::SetUp();
        m_okna.reset();
        Uruchom(Baza());
        m_okno = std::make_unique<TfUmowy>();
        m_okno->resize(1100, 600);
        m_okno->show();
        m_okno->DaneOdczytaj();
        m_okno->PrzygotujWidok();
    }

    void TearDown() override
    {
        m_uzytkownik.reset();
        m_okno.reset();
        UmowyTest::TearDown();
    }

    virtual QString Baza() { return QString(); }

    int Liczba(const QString &tabela, const QString &warunek = QStringLiteral("1 = 1")) const
    {
        return Wartosc(QStringLiteral("select count(*) from %1 where %2").arg(tabela, warunek)).ToInt();
    }

    // Runs the frame's action with the user filling the edit window.
    void Edytuj(TPmAction *akcja, const Uzytkownik::Wypelniacz &wypelnij)
    {
        m_uzytkownik->Wypelnij = wypelnij;
        akcja->Execute();
        EXPECT_FALSE(m_uzytkownik->Wypelnij) << "no edit window opened";
    }

    std::unique_ptr<Uzytkownik> m_uzytkownik = std::make_unique<Uzytkownik>();
    std::unique_ptr<TfUmowy> m_okno;
};

class OknaUmowDwieKopie : public OknaUmow
{
protected:
    QString Baza() override
    {
        m_sciezkaWspolna = DrugaKopia::BazaWspolna();
        return m_sciezkaWspolna;
    }
    void SetUp() override
    {
        OknaUmow::SetUp();
        m_kopia = std::make_unique<DrugaKopia>(m_sciezkaWspolna);
    }
    void TearDown() override
    {
        m_kopia.reset();
        OknaUmow::TearDown();
    }

    QString m_sciezkaWspolna;
    std::unique_ptr<DrugaKopia> m_kopia;
};

} // namespace

// A contract is added with its carrier, then a position with its rate and a
// condition of the position, each in its edit window; the other copy sees
// each through the change register. While this copy edits the contract the
// other is refused, and it sees the change once it is saved.
TEST_F(OknaUmowDwieKopie, AContractWithItsPositionAndConditionReachesTheOtherCopy)
{
    Edytuj(m_okno->frUmowy()->aDodaj(), [](TfSzablonEdycja &okno) {
        auto &umowa = Okno<TfUmowyEdycja>(okno);
        EXPECT_EQ(umowa.windowTitle(), ContractsTexts::SEdycjaDodaj);
        Wpisz(umowa.eNumer(), QStringLiteral("U/TEST/1"));
        Wybierz(umowa.lcbPrzewoznik(), QStringLiteral("LHS"));
        return true;
    });
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy"), QStringLiteral("u_nazwa = 'U/TEST/1' and u_pwz_pwz_id = 2")), 1);
    EXPECT_EQ(m_kopia->Polecenie(QStringLiteral("czekaj|umowy|U_NAZWA|U/TEST/1")), QStringLiteral("OK"));
    // The new contract is current and has no positions yet.
    for (TfrGridUmowySzablon *ramka : {static_cast<TfrGridUmowySzablon *>(m_okno->frPozycje()),
                                       static_cast<TfrGridUmowySzablon *>(m_okno->frWarunki())})
        ramka->AkcjeUaktualnij();
    EXPECT_TRUE(m_okno->frPozycje()->aDodaj()->isEnabled());
    EXPECT_FALSE(m_okno->frWarunki()->aDodaj()->isEnabled());

    Edytuj(m_okno->frPozycje()->aDodaj(), [](TfSzablonEdycja &okno) {
        auto &pozycja = Okno<TfUmowyPozycjeEdycja>(okno);
        Wpisz(pozycja.eSymbol(), QStringLiteral("Poz A"));
        Wpisz(pozycja.eStawka(), QStringLiteral("12,5"));
        Wybierz(pozycja.lcbWaluta(), QStringLiteral("EUR"));
        Wybierz(pozycja.lcbJednostka(), QStringLiteral("tona"));
        return true;
    });
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy_pozycje up join t_umowy u on u.u_id = up.up_u_id"),
                     QStringLiteral("u.u_nazwa = 'U/TEST/1' and up.up_symbol = 'Poz A' and up.up_stawka = 12.5 "
                                    "and up.up_stawka_wlt_symbol = 'EUR' and up.up_stawka_jdn_symbol = 'tona'")),
              1);
    EXPECT_EQ(m_kopia->Polecenie(QStringLiteral("czekaj|pozycje|UP_SYMBOL|Poz A")), QStringLiteral("OK"));

    m_okno->frWarunki()->AkcjeUaktualnij();
    EXPECT_TRUE(m_okno->frWarunki()->aDodaj()->isEnabled());
    Edytuj(m_okno->frWarunki()->aDodaj(), [](TfSzablonEdycja &okno) {
        auto &warunek = Okno<TfUmowyWarunkiEdycja>(okno);
        Wybierz(warunek.lcbCzynnik1(), QStringLiteral("Liczba wagonów"));
        Wybierz(warunek.lcbOperator(), QStringLiteral(">="));
        Wpisz(warunek.eCzynnik2(), QStringLiteral("20"));
        return true;
    });
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy_pozycje_warunki upw join t_umowy_pozycje up on up.up_id = upw.upw_up_id"),
                     QStringLiteral("up.up_symbol = 'Poz A' and upw.upw_podst_wrc_id = 4 and upw.upw_relacja = '>=' "
                                    "and upw.upw_wartosc = '20' and upw.upw_aktywny = 1")),
              1);
    EXPECT_EQ(m_kopia->Polecenie(QStringLiteral("czekaj|warunki|UPW_WARTOSC|20")), QStringLiteral("OK"));

    const int id = m_okno->frUmowy()->Dane()->FieldByName(QStringLiteral("U_ID"))->AsInteger();
    QString odpowiedzKopii;
    Edytuj(m_okno->frUmowy()->aZmien(), [&](TfSzablonEdycja &okno) {
        auto &umowa = Okno<TfUmowyEdycja>(okno);
        EXPECT_EQ(umowa.windowTitle(), ContractsTexts::SEdycjaZmien);
        Wpisz(umowa.eNumer(), QStringLiteral("U/TEST/1a"));
        odpowiedzKopii = m_kopia->Polecenie(QStringLiteral("zmien-umowe|%1|DRUGA").arg(id));
        return true;
    });
    EXPECT_EQ(odpowiedzKopii, QStringLiteral("BLAD ") + ContractsTexts::SRekordZablokowany);
    EXPECT_EQ(Wartosc(QStringLiteral("select u_nazwa from t_umowy where u_id = %1").arg(id)).ToString(),
              QStringLiteral("U/TEST/1a"));
    EXPECT_EQ(m_kopia->Polecenie(QStringLiteral("czekaj|umowy|U_NAZWA|U/TEST/1a")), QStringLiteral("OK"));
    EXPECT_TRUE(m_uzytkownik->Komunikaty.isEmpty()) << qPrintable(m_uzytkownik->Komunikaty.join(u'\n'));
}

// What the contracts module refuses is told in Polish, the edit window is
// given up and the database keeps what it had.
TEST_F(OknaUmow, BadContractsAreRefusedAndChangeNothing)
{
    const struct
    {
        const char *numer;
        const char *przewoznik;
        QString komunikat;
    } przypadki[] = {
        {"C/2019/001", "CARGO", ContractsTexts::SUmowaIstnieje.arg(QStringLiteral("C/2019/001"))},
        {"", "CARGO", ContractsTexts::SUmowaBrakNazwy},
        {"U/BEZ/PRZEWOZNIKA", "< Brak >", ContractsTexts::SUmowaBrakPrzewoznika},
    };
    for (const auto &przypadek : przypadki) {
        m_uzytkownik->Komunikaty.clear();
        Edytuj(m_okno->frUmowy()->aDodaj(), [&przypadek](TfSzablonEdycja &okno) {
            auto &umowa = Okno<TfUmowyEdycja>(okno);
            Wpisz(umowa.eNumer(), QString::fromUtf8(przypadek.numer));
            Wybierz(umowa.lcbPrzewoznik(), QString::fromUtf8(przypadek.przewoznik));
            return true;
        });
        EXPECT_EQ(m_uzytkownik->Komunikaty, QStringList{przypadek.komunikat}) << przypadek.numer;
        EXPECT_EQ(Liczba(QStringLiteral("t_umowy")), 5) << przypadek.numer;
        EXPECT_EQ(m_okno->frUmowy()->Dane()->RecordCount(), 5) << przypadek.numer;
    }
}

// Each frame asks its own question before deleting; "Nie" keeps the record,
// "Tak" deletes it, and a carrier that a contract uses is kept with a message.
TEST_F(OknaUmow, DeletionsAskTheirQuestions)
{
    TfPrzewoznicy przewoznicy;
    przewoznicy.DaneOdczytaj();
    przewoznicy.PrzygotujWidok();
    Fb::Query *umowy = Umowy().adqUmowy();
    ASSERT_TRUE(umowy->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));

    const struct
    {
        TfrGridUmowySzablon *ramka;
        QString pytanie;
        QString tabela;
        int przed;
    } przypadki[] = {
        {m_okno->frUmowy(), ContractsTexts::SUsunUmowe, QStringLiteral("t_umowy"), 5},
        {m_okno->frPozycje(), ContractsTexts::SUsunPozycjeUmowy, QStringLiteral("t_umowy_pozycje"), 10},
        {m_okno->frWarunki(), ContractsTexts::SUsunWarunek, QStringLiteral("t_umowy_pozycje_warunki"), 12},
        {przewoznicy.frPrzewoznicy(), ContractsTexts::SUsunPrzewoznika, QStringLiteral("t_przewoznicy"), 5},
    };
    for (const auto &przypadek : przypadki) {
        QString zadane;
        przypadek.ramka->Potwierdz = [&zadane](QWidget *, const QString &pytanie) {
            zadane = pytanie;
            return false;
        };
        przypadek.ramka->aUsun()->Execute();
        EXPECT_EQ(zadane, przypadek.pytanie);
        EXPECT_EQ(Liczba(przypadek.tabela), przypadek.przed) << qPrintable(przypadek.tabela);
        przypadek.ramka->Potwierdz = [](QWidget *, const QString &) { return true; };
    }

    m_okno->frWarunki()->aUsun()->Execute();
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy_pozycje_warunki")), 11);
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy_pozycje_warunki"), QStringLiteral("upw_up_id = 1")), 2);

    Fb::Query *przewoznicyDane = Umowy().adqPrzewoznicy();
    ASSERT_TRUE(przewoznicyDane->Locate(QStringLiteral("PWZ_SYMBOL"), Variant(QStringLiteral("CARGO"))));
    przewoznicy.frPrzewoznicy()->aUsun()->Execute();
    EXPECT_EQ(m_uzytkownik->Komunikaty, QStringList{ContractsTexts::SPrzewoznikPowiazany.arg(QStringLiteral("CARGO"))});
    EXPECT_EQ(Liczba(QStringLiteral("t_przewoznicy")), 5);
    EXPECT_EQ(przewoznicyDane->RecordCount(), 5);

    ASSERT_TRUE(przewoznicyDane->Locate(QStringLiteral("PWZ_SYMBOL"), Variant(QStringLiteral("ZACHÓD"))));
    przewoznicy.frPrzewoznicy()->aUsun()->Execute();
    EXPECT_EQ(Liczba(QStringLiteral("t_przewoznicy")), 4);
}

// Positions may be added only under a contract, conditions only under a
// position; the filter by number or carrier decides what is current.
TEST_F(OknaUmow, AddingDetailsNeedsTheirMasters)
{
    QLineEdit *filtr = qobject_cast<TfrFiltrDanych *>(m_okno->FiltrTekstu()->Kontrolka())->beFiltr();
    const struct
    {
        const char *tekst;
        int umowy;
        bool pozycje;
        bool warunki;
    } przypadki[] = {
        {"nie ma takiej", 0, false, false},
        {"LHS", 1, true, true},
        {"", 5, true, true},
    };
    for (const auto &przypadek : przypadki) {
        Wpisz(filtr, QString::fromUtf8(przypadek.tekst));
        EXPECT_EQ(m_okno->frUmowy()->Dane()->RecordCount(), przypadek.umowy) << przypadek.tekst;
        m_okno->frPozycje()->AkcjeUaktualnij();
        m_okno->frWarunki()->AkcjeUaktualnij();
        EXPECT_EQ(m_okno->frPozycje()->aDodaj()->isEnabled(), przypadek.pozycje) << przypadek.tekst;
        EXPECT_EQ(m_okno->frWarunki()->aDodaj()->isEnabled(), przypadek.warunki) << przypadek.tekst;
    }
}

// The rate, its currency and its unit are open only while no tariff
// discount is given; typing one closes them at once.
TEST_F(OknaUmow, ATariffDiscountClosesTheRate)
{
    const auto stawkaOtwarta = [](TfUmowyPozycjeEdycja &pozycja) {
        const bool otwarta = pozycja.eStawka()->isEnabled();
        EXPECT_EQ(pozycja.lcbWaluta()->isEnabled(), otwarta);
        EXPECT_EQ(pozycja.lcbJednostka()->isEnabled(), otwarta);
        return otwarta;
    };
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    Edytuj(m_okno->frPozycje()->aZmien(), [&](TfSzablonEdycja &okno) {
        auto &pozycja = Okno<TfUmowyPozycjeEdycja>(okno);
        EXPECT_TRUE(stawkaOtwarta(pozycja));
        Wpisz(pozycja.eZnizka(), QStringLiteral("-"));
        EXPECT_FALSE(stawkaOtwarta(pozycja));
        Wpisz(pozycja.eZnizka(), QString());
        EXPECT_TRUE(stawkaOtwarta(pozycja));
        return false;
    });
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(3)));
    Edytuj(m_okno->frPozycje()->aZmien(), [&](TfSzablonEdycja &okno) {
        EXPECT_FALSE(stawkaOtwarta(Okno<TfUmowyPozycjeEdycja>(okno)));
        return false;
    });
}

// A discount the calculation cannot read would be charged as no discount
// without a word: it is refused and the position keeps its discount.
TEST_F(OknaUmow, ADiscountTheCalculationCannotReadIsRefused)
{
    for (const QString &znizka : {QStringLiteral("abc%%+"), QStringLiteral("-10/0")}) {
        m_uzytkownik->Komunikaty.clear();
        ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(3)));
        Edytuj(m_okno->frPozycje()->aZmien(), [&znizka](TfSzablonEdycja &okno) {
            Wpisz(Okno<TfUmowyPozycjeEdycja>(okno).eZnizka(), znizka);
            return true;
        });
        ASSERT_EQ(m_uzytkownik->Komunikaty.size(), 1) << qPrintable(znizka);
        const QString &komunikat = m_uzytkownik->Komunikaty[0];
        EXPECT_TRUE(komunikat.startsWith(QStringLiteral("Zniżka taryfowa musi być formułą obliczeń")))
            << qPrintable(komunikat);
        EXPECT_FALSE(komunikat.contains(QStringLiteral("()"))) << qPrintable(komunikat);
        EXPECT_EQ(Wartosc(QStringLiteral("select up_znizka_taryfowa from t_umowy_pozycje where up_id = 3")).ToString(),
                  QStringLiteral("-12%"));
    }
}

// The station button belongs to the station factors; a factor the user
// chooses brings its type, by which the value is checked. A condition
// without a factor is refused by the factor's caption.
TEST_F(OknaUmow, TheConditionFollowsItsFactor)
{
    const Zglaszanie zglaszanie;
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    Edytuj(m_okno->frWarunki()->aDodaj(), [](TfSzablonEdycja &okno) {
        auto &warunek = Okno<TfUmowyWarunkiEdycja>(okno);
        Zatwierdz(okno);
        EXPECT_TRUE(okno.isVisible());
        for (const auto &[czynnik, stacja] : {std::pair{"Numer stacji nadania", true},
                                              std::pair{"Numer stacji przeznaczenia", true},
                                              std::pair{"Liczba osi", false}, std::pair{"Numer NHM towaru", false}}) {
            Wybierz(warunek.lcbCzynnik1(), QString::fromUtf8(czynnik));
            EXPECT_EQ(warunek.btnStacja()->isVisibleTo(&warunek), stacja) << czynnik;
        }
        Wybierz(warunek.lcbCzynnik1(), QStringLiteral("Liczba osi"));
        Wpisz(warunek.eCzynnik2(), QStringLiteral("wiele"));
        return true;
    });
    EXPECT_EQ(m_uzytkownik->Komunikaty, (QStringList{DbTexts::SFieldRequired.arg(QStringLiteral("Czynnik 1")),
                                                     ContractsTexts::SWarunekLiczbaCalkowita}));
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy_pozycje_warunki")), 12);
}

// An inactive contract is drawn in the inactive colour, its focused cell in
// the colour for it; an active one in neither.
TEST_F(OknaUmow, InactiveContractsInTheirColours)
{
    TPmDBGridEh *grid = m_okno->frUmowy()->dbg();
    Fb::Query *umowy = Umowy().adqUmowy();
    const auto kolor = [&](int id) {
        EXPECT_TRUE(umowy->Locate(QStringLiteral("U_ID"), Variant(id)));
        TColCellParamsEh parametry;
        grid->DataCellParams(grid->model()->index(umowy->RecNo() - 1, grid->currentIndex().column()), parametry);
        return parametry.FontColor;
    };
    const QColor nieaktywna = DMMain->ColorUmowyNieaktywnaFont();
    const QColor wybrana = DMMain->ColorUmowyNieaktywnaWybranyFont();
    ASSERT_NE(nieaktywna, wybrana);
    EXPECT_EQ(kolor(5), nieaktywna);
    const QColor aktywna = kolor(1);
    EXPECT_NE(aktywna, nieaktywna);
    EXPECT_NE(aktywna, wybrana);

    m_okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_okno.get()));
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }));
    EXPECT_EQ(kolor(5), wybrana);
    EXPECT_NE(kolor(1), nieaktywna);
    EXPECT_NE(kolor(1), wybrana);
}

// The tariffs window only shows the tariffs.
TEST_F(OknaUmow, TheTariffsWindowOffersNoEditing)
{
    TfTaryfy taryfy;
    TfrGridTaryfy *ramka = taryfy.frTaryfy();
    ramka->AkcjeUaktualnij();
    EXPECT_EQ(ramka->Dane()->RecordCount(), 4);
    EXPECT_FALSE(ramka->fpPrzyciski()->isVisibleTo(&taryfy));
    for (TPmAction *akcja : {ramka->aDodaj(), ramka->aZmien(), ramka->aUsun(), ramka->aWybierz()}) {
        EXPECT_FALSE(akcja->isVisible()) << qPrintable(akcja->Caption());
        EXPECT_FALSE(akcja->isEnabled()) << qPrintable(akcja->Caption());
    }
    EXPECT_TRUE(ramka->aOdswiez()->isEnabled());
    QTest::mouseDClick(ramka->dbg()->viewport(), Qt::LeftButton, {},
                       ramka->dbg()->visualRect(ramka->dbg()->model()->index(0, 0)).center());
    EXPECT_EQ(Liczba(QStringLiteral("t_taryfy")), 4);
}

// For a station factor the choice opens on the distance module's stations
// of the day and its station's number becomes the value.
TEST_F(OknaUmow, TheStationChoiceGivesTheValue)
{
    const std::unique_ptr<TDMWOT> odleglosci = StationsTest::ModulNaProbce();
    odleglosci->ReadWOTData(StationsTest::Dzien(2020, 6, 1));
    const TWOTStationData *tczew = odleglosci->Stations().FindById(StationsTest::Id(*odleglosci, "Tczew"));
    ASSERT_NE(tczew, nullptr);
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    ASSERT_TRUE(Umowy().adqWarunki()->Locate(QStringLiteral("UPW_ID"), Variant(2)));

    const auto pokaz = std::exchange(TfUmowyWarunkiEdycja::StacjaWyborPokaz, [&](TFStacjaWybor &wybor) {
        EXPECT_EQ(wybor.FrStacjeGrid()->StationsList(), &odleglosci->Stations());
        wybor.SetSelectedId(tczew->Id());
        return int(QDialog::Accepted);
    });
    const auto przywroc = qScopeGuard([&pokaz] { TfUmowyWarunkiEdycja::StacjaWyborPokaz = pokaz; });
    Edytuj(m_okno->frWarunki()->aZmien(), [&](TfSzablonEdycja &okno) {
        auto &warunek = Okno<TfUmowyWarunkiEdycja>(okno);
        EXPECT_TRUE(warunek.btnStacja()->isVisibleTo(&warunek));
        warunek.btnStacja()->click();
        EXPECT_EQ(warunek.eCzynnik2()->text(), tczew->NumerAsString());
        EXPECT_EQ(warunek.StacjaWybranaId(), tczew->Id());
        return true;
    });
    EXPECT_EQ(Wartosc(QStringLiteral("select upw_wartosc from t_umowy_pozycje_warunki where upw_id = 2")).ToString(),
              tczew->NumerAsString());
}

// A carrier is added in its edit window, valid from today with an open end.
TEST_F(OknaUmow, ACarrierIsAddedInItsEditWindow)
{
    TfPrzewoznicy przewoznicy;
    przewoznicy.DaneOdczytaj();
    przewoznicy.PrzygotujWidok();
    Edytuj(przewoznicy.frPrzewoznicy()->aDodaj(), [](TfSzablonEdycja &okno) {
        auto &przewoznik = Okno<TfPrzewoznicyEdycja>(okno);
        Wpisz(przewoznik.eSymbol(), QStringLiteral("NOWY"));
        Wpisz(przewoznik.eNazwa(), QStringLiteral("Nowy Przewoznik S.A."));
        return true;
    });
    EXPECT_EQ(Liczba(QStringLiteral("t_przewoznicy"),
                     QStringLiteral("pwz_symbol = 'NOWY' and pwz_nazwa = 'Nowy Przewoznik S.A.' "
                                    "and pwz_data_od = current_date and pwz_data_do = '5000-01-01'")),
              1);
    EXPECT_TRUE(m_uzytkownik->Komunikaty.isEmpty()) << qPrintable(m_uzytkownik->Komunikaty.join(u'\n'));
}

// A text the database's character set cannot hold is the user's to change:
// the field refuses it in a plain message, not as a fault to send to the
// producer, naming the field by its caption and the characters, once for
// each "OK" whether clicked (the edit left for the button) or pressed as
// Enter; the edit window goes on with what was typed in the edit, and the
// corrected text saves.
TEST_F(OknaUmow, ATextTheDatabaseCannotHoldIsNamedAndTheWindowGoesOn)
{
    Zglaszanie zglaszanie;
    TfPrzewoznicy przewoznicy;
    przewoznicy.DaneOdczytaj();
    przewoznicy.PrzygotujWidok();
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    ASSERT_TRUE(Umowy().adqWarunki()->Locate(QStringLiteral("UPW_ID"), Variant(1)));
    const QString odmowa = QStringLiteral("Tekst dla pola '%1' zawiera znaki, których baza danych nie może zapisać: %2");
    const struct
    {
        TPmAction *akcja;
        PoleOknaEdycji pole;
        QString wpisany;
        QString komunikat;
        QString poprawny;
        QString tabela;
        QString warunek;
    } przypadki[] = {
        {przewoznicy.frPrzewoznicy()->aZmien(), NazwaPrzewoznika, QStringLiteral("Kolej Ω"),
         odmowa.arg(QStringLiteral("Nazwa"), QStringLiteral("Ω")), QStringLiteral("Kolej Nowa"),
         QStringLiteral("t_przewoznicy"), QStringLiteral("pwz_symbol = 'CARGO' and pwz_nazwa = 'Kolej Nowa'")},
        {m_okno->frPozycje()->aZmien(), SymbolPozycji, QStringLiteral("Węgiel Ω"),
         odmowa.arg(QStringLiteral("Pozycja"), QStringLiteral("Ω")), QStringLiteral("Wegiel Omega"),
         QStringLiteral("t_umowy_pozycje"), QStringLiteral("up_id = 1 and up_symbol = 'Wegiel Omega'")},
        {m_okno->frWarunki()->aZmien(), CzynnikWarunku, QStringLiteral("27Ω"),
         odmowa.arg(QStringLiteral("Czynnik 2"), QStringLiteral("Ω")), QStringLiteral("2702"),
         QStringLiteral("t_umowy_pozycje_warunki"), QStringLiteral("upw_id = 1 and upw_wartosc = '2702'")},
        {m_okno->frUmowy()->aDodaj(), NumerUmowy, QStringLiteral("U/Ω/中/Ω"),
         odmowa.arg(QStringLiteral("Numer"), QStringLiteral("Ω, 中")), QStringLiteral("U/OMEGA"),
         QStringLiteral("t_umowy"), QStringLiteral("u_nazwa = 'U/OMEGA'")},
    };
    for (const auto &przypadek : przypadki) {
        m_uzytkownik->Komunikaty.clear();
        zglaszanie.Rodzaje.clear();
        Edytuj(przypadek.akcja, [this, &przypadek](TfSzablonEdycja &okno) {
            QLineEdit *pole = przypadek.pole(okno);
            Wpisz(pole, QString());
            Pisz(pole, przypadek.wpisany);
            Zatwierdz(okno);
            EXPECT_EQ(m_uzytkownik->Komunikaty, QStringList{przypadek.komunikat}) << "clicked";
            EXPECT_TRUE(okno.isVisible());
            EXPECT_EQ(okno.focusWidget(), pole);
            EXPECT_EQ(pole->text(), przypadek.wpisany);
            DopiszNaKoncu(pole, QStringLiteral("1"));
            EXPECT_EQ(pole->text(), przypadek.wpisany + u'1');
            ZatwierdzEnterem(pole);
            EXPECT_EQ(m_uzytkownik->Komunikaty, QStringList(2, przypadek.komunikat)) << "clicked, then Enter";
            EXPECT_TRUE(okno.isVisible());
            EXPECT_EQ(pole->text(), przypadek.wpisany + u'1');
            Wpisz(pole, przypadek.poprawny);
            return true;
        });
        EXPECT_EQ(m_uzytkownik->Komunikaty, QStringList(2, przypadek.komunikat)) << qPrintable(przypadek.wpisany);
        EXPECT_EQ(zglaszanie.Rodzaje, QList<TPmExceptionAction>{eaStandard}) << qPrintable(przypadek.wpisany);
        EXPECT_EQ(Liczba(przypadek.tabela, przypadek.warunek), 1) << qPrintable(przypadek.warunek);
    }
}

// Text longer than its column is never cut without a word: typing stops at
// the column's length and says so, and a longer text pasted in stays in the
// edit, refused by the field with its caption and limit once when "OK" is
// clicked; nothing is saved.
TEST_F(OknaUmow, ATextLongerThanItsColumnIsNeverCutSilently)
{
    TfPrzewoznicy przewoznicy;
    przewoznicy.DaneOdczytaj();
    przewoznicy.PrzygotujWidok();
    const struct
    {
        TPmAction *akcja;
        PoleOknaEdycji pole;
        QString podpis;
        int miesci;
    } przypadki[] = {
        {przewoznicy.frPrzewoznicy()->aZmien(), SymbolPrzewoznika, QStringLiteral("Symbol"), 20},
        {przewoznicy.frPrzewoznicy()->aDodaj(), NazwaPrzewoznika, QStringLiteral("Nazwa"), 120},
        {m_okno->frPozycje()->aZmien(), SymbolPozycji, QStringLiteral("Pozycja"), 60},
        {m_okno->frWarunki()->aZmien(), CzynnikWarunku, QStringLiteral("Czynnik 2"), 100},
        {m_okno->frPozycje()->aDodaj(), ZnizkaPozycji, QStringLiteral("Zniżka"), 100},
        {m_okno->frUmowy()->aDodaj(), NumerUmowy, QStringLiteral("Numer"), 60},
    };
    const QString wklejony(300, u'W');
    for (const auto &przypadek : przypadki) {
        m_uzytkownik->Komunikaty.clear();
        Edytuj(przypadek.akcja, [&](TfSzablonEdycja &okno) {
            QLineEdit *pole = przypadek.pole(okno);
            Wpisz(pole, QString(przypadek.miesci + 5, u'T'));
            EXPECT_EQ(pole->text(), QString(przypadek.miesci, u'T'));
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QStringLiteral("Pole '%1' nie przyjmie więcej znaków: mieści najwyżej %2.")
                                            .arg(przypadek.podpis)
                                            .arg(przypadek.miesci));
            QToolTip::hideText();
            QApplication::clipboard()->setText(wklejony);
            pole->selectAll();
            QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(pole->text(), wklejony);
            Zatwierdz(okno);
            EXPECT_TRUE(okno.isVisible());
            EXPECT_EQ(okno.focusWidget(), pole);
            EXPECT_EQ(pole->text(), wklejony);
            return false;
        });
        EXPECT_EQ(m_uzytkownik->Komunikaty,
                  QStringList{QStringLiteral("Tekst dla pola '%1' ma 300 znaków, a pole mieści najwyżej %2")
                                  .arg(przypadek.podpis)
                                  .arg(przypadek.miesci)});
    }
    EXPECT_EQ(Liczba(QStringLiteral("t_przewoznicy")), 5);
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy")), 5);
    EXPECT_EQ(Liczba(QStringLiteral("t_umowy_pozycje")), 10);
    for (const auto &[tabela, warunek] : {std::pair{"t_przewoznicy", "pwz_symbol || pwz_nazwa like '%TTT%'"},
                                          std::pair{"t_umowy_pozycje", "up_symbol like '%TTT%'"},
                                          std::pair{"t_umowy_pozycje_warunki", "upw_wartosc like '%TTT%'"}})
        EXPECT_EQ(Liczba(QLatin1String(tabela), QLatin1String(warunek)), 0) << tabela;
}

// After a refused save, whether the record was refused before the database
// (a contract without a number, a carrier without a symbol, told by its
// field's caption) or by the database (a contract number it has), the user
// reads a plain message rather than the error report, the validity's open
// end shows empty while the message is read and after it; the window goes
// on with what was typed, and the corrected record saves with the open end.
TEST_F(OknaUmow, ARefusedSaveLeavesTheOpenEndEmptyAndTheWindowGoingOn)
{
    const Zglaszanie zglaszanie;
    TfPrzewoznicy przewoznicy;
    przewoznicy.DaneOdczytaj();
    przewoznicy.PrzygotujWidok();
    const auto stawka = [](TfSzablonEdycja &okno) {
        auto &pozycja = Okno<TfUmowyPozycjeEdycja>(okno);
        Wpisz(pozycja.eStawka(), QStringLiteral("10"));
        Wybierz(pozycja.lcbWaluta(), QStringLiteral("PLN"));
        Wybierz(pozycja.lcbJednostka(), QStringLiteral("tona"));
    };
    const struct
    {
        TPmAction *akcja;
        std::function<void(TfSzablonEdycja &)> przygotuj;
        PoleOknaEdycji pole;
        QString odrzucony;
        QString komunikat;
        QString poprawny;
        const char *koniec;
        QString tabela;
        QString warunek;
    } przypadki[] = {
        {m_okno->frUmowy()->aDodaj(), {}, NumerUmowy, QString(), ContractsTexts::SUmowaBrakNazwy,
         QStringLiteral("U/NOWA/1"), "U_OBOWIAZUJE_DO", QStringLiteral("t_umowy"), QStringLiteral("u_nazwa = 'U/NOWA/1'")},
        {m_okno->frUmowy()->aDodaj(), {}, NumerUmowy, QStringLiteral("C/2019/001"),
         ContractsTexts::SUmowaIstnieje.arg(QStringLiteral("C/2019/001")), QStringLiteral("U/NOWA/2"),
         "U_OBOWIAZUJE_DO", QStringLiteral("t_umowy"), QStringLiteral("u_nazwa = 'U/NOWA/2'")},
        {m_okno->frUmowy()->aZmien(), {}, NumerUmowy, QStringLiteral("C/2019/001"),
         ContractsTexts::SUmowaIstnieje.arg(QStringLiteral("C/2019/001")), QStringLiteral("U/NOWA/3"),
         "U_OBOWIAZUJE_DO", QStringLiteral("t_umowy"), QStringLiteral("u_nazwa = 'U/NOWA/3'")},
        {m_okno->frPozycje()->aDodaj(), stawka, SymbolPozycji, QString(), ContractsTexts::SPozycjaBrakSymbolu,
         QStringLiteral("Poz N"), "UP_OBOWIAZUJE_DO", QStringLiteral("t_umowy_pozycje"), QStringLiteral("up_symbol = 'Poz N'")},
        {m_okno->frPozycje()->aZmien(), {}, SymbolPozycji, QString(), ContractsTexts::SPozycjaBrakSymbolu,
         QStringLiteral("Poz M"), "UP_OBOWIAZUJE_DO", QStringLiteral("t_umowy_pozycje"), QStringLiteral("up_symbol = 'Poz M'")},
        {przewoznicy.frPrzewoznicy()->aDodaj(), {}, SymbolPrzewoznika, QString(),
         DbTexts::SFieldRequired.arg(QStringLiteral("Symbol")), QStringLiteral("NOWY"), "PWZ_DATA_DO",
         QStringLiteral("t_przewoznicy"), QStringLiteral("pwz_symbol = 'NOWY'")},
        {przewoznicy.frPrzewoznicy()->aZmien(), {}, SymbolPrzewoznika, QString(),
         DbTexts::SFieldRequired.arg(QStringLiteral("Symbol")), QStringLiteral("ZMIENIONY"), "PWZ_DATA_DO",
         QStringLiteral("t_przewoznicy"), QStringLiteral("pwz_symbol = 'ZMIENIONY'")},
    };
    for (const auto &przypadek : przypadki) {
        m_uzytkownik->Komunikaty.clear();
        m_uzytkownik->Podgladniete.clear();
        Edytuj(przypadek.akcja, [this, &przypadek](TfSzablonEdycja &okno) {
            if (przypadek.przygotuj)
                przypadek.przygotuj(okno);
            const QPointer koniec = okno.findChild<DbDateEdit *>(QLatin1String(przypadek.koniec));
            m_uzytkownik->Podglad = [koniec] { return koniec ? koniec->text().trimmed() : QStringLiteral("?"); };
            QLineEdit *pole = przypadek.pole(okno);
            Wpisz(pole, przypadek.odrzucony);
            Zatwierdz(okno);
            EXPECT_TRUE(okno.isVisible());
            EXPECT_TRUE(koniec && koniec->Value().isNull()) << qPrintable(koniec ? koniec->text() : QString());
            DopiszNaKoncu(pole, QStringLiteral("1"));
            EXPECT_EQ(pole->text(), przypadek.odrzucony + u'1');
            Wpisz(pole, przypadek.poprawny);
            return true;
        });
        m_uzytkownik->Podglad = {};
        EXPECT_EQ(m_uzytkownik->Komunikaty, QStringList{przypadek.komunikat});
        EXPECT_EQ(m_uzytkownik->Podgladniete, QStringList{QString()}) << "the open end behind the message";
        const QString koniec = QString::fromLatin1(przypadek.koniec);
        EXPECT_EQ(Liczba(przypadek.tabela, przypadek.warunek + QStringLiteral(" and %1 = '5000-01-01'").arg(koniec)), 1)
            << qPrintable(przypadek.warunek);
    }
    EXPECT_FALSE(zglaszanie.Rodzaje.contains(eaExtended)) << "a refusal went to the error report";
}

// The width of the contracts and the height of the conditions are kept for
// the user's next window in the main window's work area.
TEST_F(OknaUmow, TheWindowKeepsItsPanelSizes)
{
    m_okno.reset();
    QMdiArea obszar;
    obszar.resize(1100, 600);
    obszar.show();
    const auto otworz = [&obszar] {
        auto *okno = new TfUmowy();
        obszar.addSubWindow(okno)->showMaximized();
        okno->DaneOdczytaj();
        okno->PrzygotujWidok();
        return okno;
    };
    TfUmowy *pierwsze = otworz();
    pierwsze->pUmowy()->SetWidth(300);
    pierwsze->pPozycjeWarunki()->SetHeight(200);
    ASSERT_EQ(pierwsze->pUmowy()->Width(), 300);
    delete pierwsze->parentWidget();

    TfUmowy *nastepne = otworz();
    EXPECT_EQ(nastepne->pUmowy()->Width(), 300);
    EXPECT_EQ(nastepne->pPozycjeWarunki()->Height(), 200);
}

// The lists show each date in the format its column names ("dd-mm-yyyy" for
// the carriers' start and the tariffs' dates), the others in the program's
// one form, an open end as "odwołania" and flags as the platform's Polish
// words; the export's text keeps an open end as the grid shows it, and its
// spreadsheet cells take every date, the open end too, as yyyy-mm-dd.
TEST_F(OknaUmow, ListsShowDatesInTheirColumnsFormsAndFlagsInPolishAndExportWhatTheyShow)
{
    const auto teksty = [](TPmDBGridEh *AGrid, int AKolumna) {
        QStringList wynik;
        for (int wiersz = 0; wiersz < AGrid->model()->rowCount(); ++wiersz)
            wynik << AGrid->model()->index(wiersz, AKolumna).data().toString();
        return wynik;
    };
    const auto kolumna = [](TPmDBGridEh *AGrid, const QString &APole) {
        for (int i = 0; i < AGrid->Columns()->Count(); ++i)
            if (AGrid->Columns()->Items(i)->FieldName().compare(APole, Qt::CaseInsensitive) == 0)
                return i;
        ADD_FAILURE() << qPrintable(APole);
        return -1;
    };
    const QRegularExpression dzienNazwany(QStringLiteral("^\\d\\d-\\d\\d-\\d{4}$"));
    const QRegularExpression dzienProgramu(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d|odwołania)$"));

    TfPrzewoznicy przewoznicy;
    przewoznicy.show();
    przewoznicy.DaneOdczytaj();
    przewoznicy.PrzygotujWidok();
    TPmDBGridEh *grid = przewoznicy.frPrzewoznicy()->dbg();
    const QStringList od = teksty(grid, kolumna(grid, QStringLiteral("PWZ_DATA_OD")));
    const QStringList doDnia = teksty(grid, kolumna(grid, QStringLiteral("PWZ_DATA_DO")));
    ASSERT_EQ(doDnia.size(), 5);
    for (const QString &data : od)
        EXPECT_TRUE(dzienNazwany.match(data).hasMatch()) << qPrintable(data);
    for (const QString &data : doDnia)
        EXPECT_TRUE(dzienProgramu.match(data).hasMatch()) << qPrintable(data);
    EXPECT_TRUE(doDnia.contains(QStringLiteral("2016-12-31")));
    EXPECT_TRUE(doDnia.contains(QStringLiteral("odwołania")));

    TfTaryfy taryfy;
    taryfy.show();
    grid = taryfy.frTaryfy()->dbg();
    for (const QString &data : teksty(grid, kolumna(grid, QStringLiteral("t_obowiazuje_od"))))
        EXPECT_TRUE(dzienNazwany.match(data).hasMatch()) << qPrintable(data);
    const QStringList taryfyDo = teksty(grid, kolumna(grid, QStringLiteral("t_obowiazuje_do")));
    EXPECT_EQ(taryfyDo.last(), QStringLiteral("odwołania"));
    for (const QString &data : taryfyDo)
        EXPECT_TRUE(dzienNazwany.match(data).hasMatch() || data == QStringLiteral("odwołania")) << qPrintable(data);

    grid = m_okno->frWarunki()->dbg();
    EXPECT_EQ(teksty(grid, kolumna(grid, QStringLiteral("UPW_AKTYWNY"))).value(0), QStringLiteral("Tak"));

    grid = m_okno->frUmowy()->dbg();
    const TGridExportTable tabela = GridExportTable(*grid, false);
    const int koniec = int(tabela.Titles.indexOf(QStringLiteral("Obowiązuje do")));
    ASSERT_GE(koniec, 0) << qPrintable(tabela.Titles.join(QLatin1Char('|')));
    // The spreadsheet takes every date in one form, the open end too.
    EXPECT_EQ(tabela.DisplayRows.at(0).at(koniec), QStringLiteral("odwołania"));
    EXPECT_EQ(tabela.SheetRows.at(0).at(koniec).Kind, TGridExportCell::ckText);
    EXPECT_EQ(tabela.SheetRows.at(0).at(koniec).Text, QStringLiteral("5000-01-01"));
    EXPECT_EQ(tabela.SheetRows.at(1).at(koniec).Text, QStringLiteral("2018-12-31"));
}

// The fields the edit window only shows (the validity dates, "Aktywny")
// look so: the dates on the window's background, the box greyed.
TEST_F(OknaUmow, ReadOnlyFieldsOfTheEditWindowLookReadOnly)
{
    int sprawdzone = 0;
    Edytuj(m_okno->frUmowy()->aZmien(), [&](TfSzablonEdycja &okno) {
        for (DbDateEdit *data : okno.findChildren<DbDateEdit *>()) {
            EXPECT_TRUE(data->isReadOnly());
            EXPECT_EQ(data->palette().color(QPalette::Base), data->palette().color(QPalette::Window));
            ++sprawdzone;
        }
        for (DbCheckBox *aktywny : okno.findChildren<DbCheckBox *>()) {
            EXPECT_FALSE(aktywny->isEnabled());
            ++sprawdzone;
        }
        EXPECT_NE(Okno<TfUmowyEdycja>(okno).eNumer()->palette().color(QPalette::Base),
                  okno.palette().color(QPalette::Window));
        return false;
    });
    EXPECT_EQ(sprawdzone, 3);
}
