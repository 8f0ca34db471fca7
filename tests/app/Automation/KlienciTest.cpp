/*
 * Runs the Python client scripts against this process's automation server through Strony and
 * checks how several clients share the groups. Three parameterised suites cover two clients
 * working in their own and each other's groups, a change attempted while a store waits on another
 * client's change callback, and closing the main window while clients have close handlers set.
 * Each case compares the answers it names in the script's final JSON with the expected ones. It
 * also checks the net masses, where given, both as the script reports them and as Masy() reads
 * them from the server, and expects that no message window appeared.
 */
#include "SerwerTest.h"

#include "KlientPython.h"

#include "Automation/ComServer.h"
#include "Automation/FrachtomatTTTexts.h"
#include "Automation/AutomationTexts.h"
#include "Ui/Actions/PmActions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QJsonDocument>

#include <functional>
#include <vector>

namespace {

// The clients' names on the bus and the path of A's group, as the client
// script reports them.
struct NazwyKlientow
{
    QString A;
    QString B;
    QString SciezkaA;
};

// Two clients play a case over the groups of 30, 25 and 40 t (strony.py):
// what each call answered, and the groups' net masses afterwards.
struct DwajKlienci
{
    // The case's suffix in the test name, so it must be unique and a valid gtest name.
    const char *nazwa;
    // The first word of the script's command, selecting the scenario in strony.py.
    const char *przypadek;
    // The optional second word of the command; nullptr means none is passed.
    const char *argument;
    // Built from the names because the expected errors contain a client's bus name or A's path,
    // which are known only after the run.
    std::function<std::vector<std::pair<const char *, QJsonValue>>(const NazwyKlientow &)> odpowiedzi;
    // The groups' net masses in their order, e.g. {30, 25, 40, 20} when B adds a fourth group of
    // 20 t.
    QList<double> masy;
};

class Klienci : public SerwerTest, public ::testing::WithParamInterface<DwajKlienci>
{
};

// The refusal another client gets while A's edit is open.
QJsonArray EdytujeA(const NazwyKlientow &AN)
{
    return Blad("Failed", FrachtomatTTTexts::SEdycjaKlienta.arg(AN.A));
}

// The refusal a client gets when it uses A's group object by its path.
QJsonArray ObcyObiektA(const NazwyKlientow &AN)
{
    return Blad("Failed", FrachtomatTTTexts::SObiektObcy.arg(AN.SciezkaA));
}

TEST_P(Klienci, EachClientWorksThroughItsOwnGroupAndOneEditsAtATime)
{
    const DwajKlienci &p = GetParam();
    QStringList polecenie{QLatin1String(p.przypadek)};
    if (p.argument)
        polecenie << QLatin1String(p.argument);
    const QJsonObject wynik = Strony(polecenie);
    const NazwyKlientow nazwy{wynik[u"A"].toString(), wynik[u"B"].toString(), wynik[u"SciezkaA"].toString()};
    // Distinct names are required, otherwise the messages that name A could not tell the clients
    // apart.
    ASSERT_NE(nazwy.A, nazwy.B);
    // Only the answers the case lists are compared; the key is streamed so that a failure shows
    // which call it was.
    for (const auto &[odpowiedz, oczekiwana] : p.odpowiedzi(nazwy))
        EXPECT_EQ(Json(wynik[QLatin1String(odpowiedz)]), Json(oczekiwana)) << odpowiedz;
    QList<double> masy;
    for (const QJsonValue &masa : wynik[u"Masy"].toArray())
        masy << masa.toDouble();
    EXPECT_EQ(masy, p.masy);
    // The server's own masses must agree with what the script read through the bus.
    EXPECT_EQ(Masy(), p.masy);
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// A default QJsonValue is null, which is what the cases expect from a call that succeeded.
const QJsonValue Ok;

const DwajKlienci PrzypadkiDwochKlientow[] = {
    {"ASharedGroup", "wspolny_element", nullptr,
     [](const NazwyKlientow &AN) -> std::vector<std::pair<const char *, QJsonValue>> {
         return {{"A1", 30.0},
                 {"B3", 40.0},
                 {"Cudze", 0},
                 {"BCzytaA", ObcyObiektA(AN)},
                 {"BPiszeA", ObcyObiektA(AN)},
                 {"ElementA", 30.0},
                 {"ElementB", 40.0}};
     },
     {30, 25, 40}},
    {"WritesThroughAnothersEdit", "zapis_przez_edycje", nullptr,
     [](const NazwyKlientow &AN) -> std::vector<std::pair<const char *, QJsonValue>> {
         return {{"BPiszeSwoja", Ok},
                 {"BPiszeA", ObcyObiektA(AN)},
                 {"BPiszeElement", Ok},
                 {"BZwalniaA", ObcyObiektA(AN)},
                 {"BGetAll", 98.0},
                 {"A", 20.0},
                 {"Zapisz", Ok}};
     },
     {30, 20, 40}},
    {"ASecondZmien", "druga_zmiana", nullptr,
     [](const NazwyKlientow &AN) -> std::vector<std::pair<const char *, QJsonValue>> {
         return {{"ZmienB", EdytujeA(AN)}, {"Zapisz", Ok}, {"ZmienBPotem", Ok}};
     },
     {20, 25, 40}},
    {"ASecondDodaj", "drugie_dodanie", nullptr,
     [](const NazwyKlientow &AN) -> std::vector<std::pair<const char *, QJsonValue>> {
         return {{"DodajB", EdytujeA(AN)}, {"Zapisz", Ok}, {"DodajBPotem", Ok}};
     },
     {30, 25, 40, 20}},
    {"ZapiszWithoutAnEdit", "zapis_bez_edycji", nullptr,
     [](const NazwyKlientow &AN) -> std::vector<std::pair<const char *, QJsonValue>> {
         return {{"ZapiszB", EdytujeA(AN)},
                 {"Zapisz", Ok},
                 {"ZapiszBPotem", Blad("Failed", FrachtomatTTTexts::SBrakEdycjiGrupy)}};
     },
     {30, 22, 40}},
    {"AfterARefusedZapisz", "po_odmowie", nullptr,
     [](const NazwyKlientow &AN) -> std::vector<std::pair<const char *, QJsonValue>> {
         return {{"Odmowa", Blad("Failed", "Masa nie może być ujemna.")},
                 {"DodajB", EdytujeA(AN)},
                 {"PobierzB", Ok},
                 {"MasaB", 25.0},
                 {"UsunB", EdytujeA(AN)},
                 {"WyczyscB", EdytujeA(AN)},
                 {"Poprawiona", Ok}};
     },
     {30, 20, 40}},
    {"AClientLeavesTheBusMidEdit", "odejscie", "odchodzi",
     [](const NazwyKlientow &) -> std::vector<std::pair<const char *, QJsonValue>> {
         // The same scenario as the next case, with B's edit left open. Once B leaves the bus, its
         // edit no longer holds: a store finds no edit, a change passes, and the masses stay
         // unchanged.
         return {{"PobierzB", Ok},
                 {"MasaB", 25.0},
                 {"ZapiszB", Blad("Failed", FrachtomatTTTexts::SBrakEdycjiGrupy)},
                 {"ZmienB", Ok}};
     },
     {30, 25, 40}},
    {"AClientReleasesItsGroupMidEdit", "odejscie", "zwalnia",
     [](const NazwyKlientow &AN) -> std::vector<std::pair<const char *, QJsonValue>> {
         // Once B releases its group, A's path names an unknown object. The rest matches the case
         // of a client leaving the bus.
         return {{"PoZwolnieniu", Blad("UnknownObject", AutomationTexts::SNieznanyObiekt.arg(AN.SciezkaA))},
                 {"PobierzB", Ok},
                 {"MasaB", 25.0},
                 {"ZapiszB", Blad("Failed", FrachtomatTTTexts::SBrakEdycjiGrupy)},
                 {"ZmienB", Ok}};
     },
     {30, 25, 40}},
};

// Each case is named by its nazwa field.
INSTANTIATE_TEST_SUITE_P(DwajKlienci, Klienci, ::testing::ValuesIn(PrzypadkiDwochKlientow),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// Client C checks each store in its change callback; while it does, for
// A's store of 20 t into the second group, client B calls a member that
// would change the positions, and is refused; or B removes the callback,
// which answers still. A's store is the only change.
struct WSprawdzaniu
{
    const char *nazwa;
    // Whether B's call is expected to be refused with SZmianaKlienta naming A; false only where B
    // removes the callback instead.
    bool odmowa;
};

class SprawdzanieZapisu : public SerwerTest, public ::testing::WithParamInterface<WSprawdzaniu>
{
};

TEST_P(SprawdzanieZapisu, AChangeMeanwhileAStoreWaitsOnACallbackIsRefused)
{
    const WSprawdzaniu &p = GetParam();
    const QJsonObject wynik = Strony({QStringLiteral("sprawdzanie"), QLatin1String(p.nazwa)});
    // B's answer is either that refusal or null, and A's store succeeds in every case.
    Odpowiedzi(wynik,
               {{"B", p.odmowa ? QJsonValue(Blad("Failed", FrachtomatTTTexts::SZmianaKlienta.arg(wynik[u"A"].toString())))
                               : QJsonValue()},
                {"Zapisz", QJsonValue()}});
    // Only A's store of 20 t into the second group took effect; the refused call changed nothing.
    EXPECT_EQ(Masy(), (QList<double>{30, 20, 40}));
    EXPECT_EQ(Pole(1, "Ilosc")->AsInteger(), 1);
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// BezSprawdzania is the only case where B removes the callback, so nothing is refused.
const WSprawdzaniu WywolaniaWSprawdzaniu[] = {
    {"DrogaKm", true}, {"DataPrzewozu", true}, {"Obliczaj", true}, {"BezSprawdzania", false}};

INSTANTIATE_TEST_SUITE_P(Wywolania, SprawdzanieZapisu, ::testing::ValuesIn(WywolaniaWSprawdzaniu),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// Clients A and B each set a close handler answering as the case says, or
// B leaves the bus or removes its handler after it set it; A entered three
// groups. The user closes the main window and chooses "Zamknij i zapisz".
struct Zamykanie
{
    const char *nazwa;
    // Maps each client to what its close handler does. "ok" answers, "blad" fails, "odchodzi"
    // leaves the bus, and "usuwa" removes the handler.
    const char *odpowiedzi;
    // The calls each client's handler got.
    QStringList wywolaniaA;
    QStringList wywolaniaB;
    // Whether the user was asked, and the server made non-interactive.
    bool pytanie;
};

class ZamykanieKlientow : public SerwerTest, public ::testing::WithParamInterface<Zamykanie>
{
protected:
    // The close event is sent synchronously, so whether the window accepted it is known on return.
    bool Zamknij()
    {
        QCloseEvent zdarzenie;
        QApplication::sendEvent(m_mainForm.get(), &zdarzenie);
        return zdarzenie.isAccepted();
    }
};

TEST_P(ZamykanieKlientow, EveryClientThatSetAHandlerIsCalledAndOneThatLeftIsNot)
{
    const Zamykanie &p = GetParam();
    bool zamkniete = true;
    // This is the single step, run when the script prints "krok". It tries a plain close first,
    // then runs the close-and-save action.
    const QJsonObject wynik = Strony({QStringLiteral("zamykanie"), QLatin1String(p.odpowiedzi)}, {[&] {
                                         zamkniete = Zamknij();
                                         m_mainForm->Akcja(QStringLiteral("AZamknijIZapisz"))->Execute();
                                     }});
    const QJsonObject wywolania = wynik[u"Wywolania"].toObject();
    EXPECT_EQ(wywolania[u"A"].toVariant().toStringList(), p.wywolaniaA);
    EXPECT_EQ(wywolania[u"B"].toVariant().toStringList(), p.wywolaniaB);
    // The plain close is refused in every case.
    EXPECT_FALSE(zamkniete);
    // A question is answered No (by Escape).
    EXPECT_EQ(m_okna.Teksty(), p.pytanie ? QStringList{QStringLiteral("Zakończyć pracę z programem?")} : QStringList());
    EXPECT_EQ(ComServer().UIInteractive(), !p.pytanie);
    // A's calculation stays.
    EXPECT_EQ(wynik[u"Ilosc"].toInt(), 3);
}

// A handler that stays set is called twice: once for the plain close and once for close-and-save.
const QStringList ZamknijIZapisz{QStringLiteral("Zamknij"), QStringLiteral("ZamknijIZapisz")};

// The user is asked only when A's handler fails and B is gone. When B answers, as in
// AFailsBAnswers, no question appears.
const Zamykanie PrzypadkiZamykania[] = {
    {"BothAnswer", R"({"A": "ok", "B": "ok"})", ZamknijIZapisz, ZamknijIZapisz, false},
    {"BLeft", R"({"A": "ok", "B": "odchodzi"})", ZamknijIZapisz, {}, false},
    {"BRemovedItsHandler", R"({"A": "ok", "B": "usuwa"})", ZamknijIZapisz, {}, false},
    {"AFailsBAnswers", R"({"A": "blad", "B": "ok"})", ZamknijIZapisz, ZamknijIZapisz, false},
    {"AFailsBLeft", R"({"A": "blad", "B": "odchodzi"})", ZamknijIZapisz, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Zamykanie, ZamykanieKlientow, ::testing::ValuesIn(PrzypadkiZamykania),
                         [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
