#include "SerwerTest.h"

#include "KlientPython.h"

#include "Automation/FrachtomatTTTexts.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Calculation/uFrWynikiPozycji.h"
#include "Calculation/uFrWynikiSuma.h"
#include "Calculation/ufObliczeniaWyniki.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Lists/PmStringGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

// A client and the user at the calculation window, shown and active, over
// the groups of 30, 25 and 40 t the client enters (strony.py).
class KlientIUzytkownik : public SerwerTest
{
protected:
    // The user clicks the position and presses the keys in the grid.
    void KlawiszeWPozycjach(int APozycja, Qt::Key AKlawisz, Qt::KeyboardModifiers AModyfikatory = {})
    {
        Dane().SetDanePozycjaAktywna(APozycja);
        TPmDBGridEh *grid = Okno().Wagony()->DBG();
        grid->setFocus();
        QTest::keyClick(grid, AKlawisz, AModyfikatory);
    }
    // The user clicks the position and types into the field, staying there.
    void Wpisz(int APozycja, const char *APole, const QString &ATekst)
    {
        Dane().SetDanePozycjaAktywna(APozycja);
        auto *pole = Okno().findChild<QLineEdit *>(QLatin1String(APole));
        pole->setFocus();
        pole->selectAll();
        QTest::keyClicks(pole, ATekst);
    }
    void MasaWpisz(int APozycja, const QString &AMasa) { Wpisz(APozycja, "NEMasa", AMasa); }
    // The user moves on to another field.
    void PoleOpusc()
    {
        Okno().findChild<QWidget *>(QStringLiteral("eStawkaNalez"))->setFocus();
        QApplication::processEvents();
    }
};

// The client's change of the second group is open while the user deletes a
// position or all: its store goes into the position it read, or is refused
// when that position is gone, and nothing else is overwritten.
struct Usuniecie
{
    const char *nazwa;
    int pozycja;
    Qt::KeyboardModifiers modyfikatory;
    bool odmowa;
    QList<double> masy;
};

class UsuniecieUzytkownika : public KlientIUzytkownik, public ::testing::WithParamInterface<Usuniecie>
{
};

TEST_P(UsuniecieUzytkownika, AnEditIsHeldByItsPositionNotItsNumber)
{
    const Usuniecie &p = GetParam();
    OknoPokaz();
    const QJsonObject wynik = Strony({QStringLiteral("pozycja_edycji")},
                                     {[&] { KlawiszeWPozycjach(p.pozycja, Qt::Key_Delete, p.modyfikatory); }});
    Odpowiedzi(wynik, {{"Zapisz", p.odmowa ? QJsonValue(Blad("Failed", FrachtomatTTTexts::SGrupaUsunieta.arg(2)))
                                           : QJsonValue()},
                       {"ZmienPotem", QJsonValue()}});
    EXPECT_EQ(Masy(), p.masy);
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

const Usuniecie Usuniecia[] = {
    {"FirstRowDeleted", 1, {}, false, {20, 40}},
    {"EditedRowDeleted", 2, {}, true, {30, 40}},
    {"AllCleared", 2, Qt::ControlModifier | Qt::ShiftModifier, true, {0}},
};

INSTANTIATE_TEST_SUITE_P(Usuniecia, UsuniecieUzytkownika, ::testing::ValuesIn(Usuniecia),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// The client's change of the second group writes some members, or none;
// meanwhile the user enters 33 t into that group and leaves the field. The
// client's store takes only the members it wrote.
struct ZmianaCzesciowa
{
    const char *nazwa;
    const char *wartosci;
    QJsonObject grupa;
};

class ZmianyCzesciowe : public KlientIUzytkownik, public ::testing::WithParamInterface<ZmianaCzesciowa>
{
};

TEST_P(ZmianyCzesciowe, OnlyWhatTheClientWroteIsSaved)
{
    const ZmianaCzesciowa &p = GetParam();
    OknoPokaz();
    const QJsonObject wynik = Strony({QStringLiteral("caly_wiersz"), QLatin1String(p.wartosci)}, {[&] {
                                         MasaWpisz(2, QStringLiteral("33"));
                                         PoleOpusc();
                                         ASSERT_EQ(Masy(), (QList<double>{30, 33, 40}));
                                     }});
    Odpowiedzi(wynik, {{"Zapisz", QJsonValue()}, {"Grupa", p.grupa}});
    EXPECT_EQ(Masy(), (QList<double>{30, 33, 40}));
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

QJsonObject Grupa(double ARazemMasa, int AIlosc, const char *AOplaty)
{
    return {{QStringLiteral("MasaNetto"), 33.0},
            {QStringLiteral("RazemMasa"), ARazemMasa},
            {QStringLiteral("IloscWagonow"), AIlosc},
            {QStringLiteral("OpDodatkowe"), QLatin1String(AOplaty)}};
}

const ZmianaCzesciowa ZmianyCzesciowePrzypadki[] = {
    {"Nothing", "{}", Grupa(33, 1, "")},
    {"OpDodatkowe", R"({"OpDodatkowe": "+10"})", Grupa(33, 1, "+10")},
    {"IloscWagonow", R"({"IloscWagonow": 2})", Grupa(66, 2, "")},
};

INSTANTIATE_TEST_SUITE_P(Zmiany, ZmianyCzesciowe, ::testing::ValuesIn(ZmianyCzesciowePrzypadki),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// The user types 33 t into the first group and stays in the field; a
// client's call comes, and the user then leaves the field: the typing goes
// into the position, before the call when the call changes the positions,
// and the call is served.
struct WywolanieKlienta
{
    const char *nazwa;
    QList<double> masy;
};

class WpisUzytkownika : public KlientIUzytkownik, public ::testing::WithParamInterface<WywolanieKlienta>
{
};

TEST_P(WpisUzytkownika, TheUsersTypingIsCommittedBeforeAClientsCall)
{
    const WywolanieKlienta &p = GetParam();
    OknoPokaz();
    const QJsonObject wynik =
        Strony({QStringLiteral("wpis_uzytkownika"), QLatin1String(p.nazwa)},
               {[&] { MasaWpisz(1, QStringLiteral("33")); }, [&] { PoleOpusc(); }});
    Odpowiedzi(wynik, {{"Odpowiedz", QJsonValue()}});
    EXPECT_EQ(Masy(), p.masy);
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

const WywolanieKlienta WywolaniaKlienta[] = {
    {"ZapiszAnotherGroup", {33, 20, 40}},
    {"ZapiszTheUsersGroup", {33, 25, 40}},
    {"Dodaj", {33, 25, 40}},
    {"DodajZapisz", {33, 25, 40, 10}},
    {"Usun", {33, 25}},
    {"Zaznacz", {33, 25, 40}},
    {"ZaznaczWszystkie", {33, 25, 40}},
    {"Obliczaj", {33, 25, 40}},
    {"DataPrzewozu", {33, 25, 40}},
};

INSTANTIATE_TEST_SUITE_P(Wywolania, WpisUzytkownika, ::testing::ValuesIn(WywolaniaKlienta),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// The user's typing that the positions refuse refuses a client's call that
// would change them, and stays for the user to correct; corrected and
// committed, the client's call is served.
TEST_F(KlientIUzytkownik, TypingThePositionsRefuseRefusesTheCallAndStays)
{
    OknoPokaz();
    QLineEdit *vat = Okno().findChild<QLineEdit *>(QStringLiteral("NEStawkaVAT"));
    QString wpisany;
    const QJsonObject wynik = Strony({QStringLiteral("wpis_odrzucony")}, {[&] { Wpisz(1, "NEStawkaVAT", "150"); },
                                                                         [&] {
                                                                             wpisany = vat->text();
                                                                             Wpisz(1, "NEStawkaVAT", "22");
                                                                             PoleOpusc();
                                                                         }});
    const QString odmowa = QStringLiteral("Stawka VAT musi mieścić się w zakresie od 0 do 100.");
    Odpowiedzi(wynik, {{"Odmowa", Blad("Failed", FrachtomatTTTexts::SWpisUzytkownika.arg(odmowa))},
                       {"Zapisz", QJsonValue()}});
    EXPECT_EQ(wpisany, QStringLiteral("150"));
    EXPECT_EQ(Masy(), (QList<double>{30, 20, 40}));
    EXPECT_EQ(Pole(1, "StawkaVAT")->AsCurrency(), Currency(22));
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// Client C checks each store in its change callback; while it does, for
// the user's 33 t typed into the second group and committed by leaving the
// field, client B calls a member that would change the positions, and is
// refused, naming C; or B removes the callback, which answers still. The
// user's typing is the only change.
struct WSprawdzaniuWpisu
{
    const char *nazwa;
    bool odmowa;
};

class SprawdzanieWpisu : public KlientIUzytkownik, public ::testing::WithParamInterface<WSprawdzaniuWpisu>
{
};

TEST_P(SprawdzanieWpisu, AChangeMeanwhileTheUsersStoreWaitsOnACallbackIsRefused)
{
    const WSprawdzaniuWpisu &p = GetParam();
    OknoPokaz();
    const QJsonObject wynik =
        Strony({QStringLiteral("sprawdzanie"), QLatin1String(p.nazwa) + QStringLiteral(",uzytkownik")}, {[&] {
                   MasaWpisz(2, QStringLiteral("33"));
                   PoleOpusc();
               }});
    Odpowiedzi(wynik, {{"B", p.odmowa ? QJsonValue(Blad("Failed", FrachtomatTTTexts::SZmianaKlienta.arg(
                                                                      wynik[u"C"].toString())))
                                      : QJsonValue()}});
    EXPECT_EQ(Masy(), (QList<double>{30, 33, 40}));
    EXPECT_EQ(Pole(1, "Ilosc")->AsInteger(), 1);
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

const WSprawdzaniuWpisu WywolaniaWSprawdzaniuWpisu[] = {
    {"DrogaKm", true}, {"Obliczaj", true}, {"Zmien", true}, {"BezSprawdzania", false}};

INSTANTIATE_TEST_SUITE_P(Wywolania, SprawdzanieWpisu, ::testing::ValuesIn(WywolaniaWSprawdzaniuWpisu),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// What the results pane shows: its labels and every cell of both lists.
QStringList Pokazane(const TfObliczeniaWyniki &AWyniki)
{
    QStringList pokazane;
    for (const QLabel *etykieta : AWyniki.findChildren<QLabel *>())
        pokazane << etykieta->text();
    for (const TPmStringGrid *lista : {AWyniki.FrWynikiPozycji()->SG(), AWyniki.FrWynikiSuma()->SG()})
        for (int wiersz = 0; wiersz < lista->RowCount(); ++wiersz)
            for (int kolumna = 0; kolumna < lista->ColCount(); ++kolumna)
                pokazane << lista->Cells(kolumna, wiersz);
    return pokazane;
}

// The positions cleared by the client, or by the user's Ctrl+Shift+Del: the
// results pane shows the one position left and its sums, as a refresh
// shows them.
TEST_F(KlientIUzytkownik, TheResultsFollowThePositionsWhenTheyAreCleared)
{
    const std::pair<const char *, std::function<void()>> czyszczenia[] = {
        {"wyczysc", [] {}},
        {"pozycje", [this] { KlawiszeWPozycjach(2, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier); }},
    };
    OknoPokaz();
    for (const auto &[polecenie, uzytkownik] : czyszczenia) {
        SCOPED_TRACE(polecenie);
        Strony({QLatin1String(polecenie)});
        uzytkownik();
        ASSERT_EQ(Masy(), QList<double>{0});
        TfObliczeniaWyniki &wyniki = *Okno().Wyniki();
        const QStringList pokazane = Pokazane(wyniki);
        EXPECT_TRUE(pokazane.contains(QStringLiteral("SUMY WYNIKÓW dla pozycji od 1 do 1")))
            << pokazane.join(u'|').toStdString();
        EXPECT_TRUE(wyniki.Aktualne());
        wyniki.WynikiOdswiez();
        EXPECT_EQ(pokazane, Pokazane(wyniki));
    }
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

} // namespace
