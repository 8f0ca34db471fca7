/*
 * Tests the client groups over the positions grid of a Cargo calculation. The fixture opens the
 * calculation, binds a grid to the fixture's data, and builds a TGrupyKlientow that reaches that
 * grid through a callback. One test drives a single client through add, store, change and removal,
 * checking which of its own calls are refused and with which message. A table test checks
 * OperacjaZakazana against pairs of the operation under way and the new one, for the same client
 * and for another.
 */
#include "WagonyDaneFixture.h"

#include "Automation/FrachtomatTTTexts.h"
#include "Automation/GrupyKlientow.h"
#include "Calculation/uFrWagonyGrid.h"

#include "engine/uDaneWagonu.h"

namespace {

// The clients' positions over the positions grid of a Cargo calculation of
// 2005, the clients called as the server calls the model, by their names.
class GrupyKlientowTest : public WagonyDaneTest
{
protected:
    void SetUp() override
    {
        WagonyDaneTest::SetUp();
        // The calculation is opened before the grid is created and bound to m_dane.
        Otworz(rtCargo, Dzien(2005, 10, 3));
        m_grid = std::make_unique<TFrWagonyGrid>();
        m_grid->SetDMWagony(m_dane.get());
        // The groups reach the grid through a lambda that captures this, so they see whatever
        // m_grid holds at the time of the call. For the same reason m_grupy must not outlive
        // m_grid.
        m_grupy = std::make_unique<TGrupyKlientow>([this]() -> TFrWagonyGrid & { return *m_grid; });
    }
    void TearDown() override
    {
        // The groups go first because their lambda refers to m_grid. The grid goes before the base
        // teardown because it is bound to the base's data.
        m_grupy.reset();
        m_grid.reset();
        WagonyDaneTest::TearDown();
    }

    std::unique_ptr<TFrWagonyGrid> m_grid;
    std::unique_ptr<TGrupyKlientow> m_grupy;
};

const QString A = QStringLiteral(":1.1");

TEST_F(GrupyKlientowTest, AClientsOwnOperationsRefuseConflictingOnes)
{
    // One position is committed, so the store below brings the count to 2: the existing one plus
    // the added one.
    Zatwierdz({{"RodzajPrzewozu", 0}, {"Masa", 10.0}});
    m_grupy->Dodaj(A);
    // While A's add is open, A's own change, read and clear are refused, each with the message of
    // that conflict.
    EXPECT_EQ(Komunikat([&] { m_grupy->Zmien(A, 1); }), "Nie można zmieniać danych podczas dodawania.");
    EXPECT_EQ(Komunikat([&] { m_grupy->Pobierz(A, 1); }), "Nie można odczytywać danych podczas edycji danych");
    EXPECT_EQ(Komunikat([&] { m_grupy->Wyczysc(A); }), "Nie można wykonać czyszczenia ani usuwania gdy trwa edycja.");
    m_grupy->Zapisz(A, false);
    EXPECT_EQ(m_dane->DaneIlosc(), 2);
    // With no edit open, a second store is refused.
    EXPECT_EQ(Komunikat([&] { m_grupy->Zapisz(A, false); }), FrachtomatTTTexts::SBrakEdycjiGrupy);
    EXPECT_EQ(Komunikat([&] { m_grupy->Zmien(A, 1); }), QString());
    m_grupy->Zapisz(A, false);
    // Position 2 is removed. Removing position 1 is then refused because it is the last one, and
    // that refusal leaves nothing under way, so the read after it passes.
    m_grupy->Usun(A, 2);
    EXPECT_EQ(Komunikat([&] { m_grupy->Usun(A, 1); }), "Ostatni element z listy wagonów nie może być usuwany.");
    EXPECT_EQ(Komunikat([&] { m_grupy->Pobierz(A, 1); }), QString());
}

TEST(OperacjeKlientow, EachConflictHasItsMessage)
{
    struct Przypadek
    {
        TAutoOperacje biezaca;
        TAutoOperacje nowa;
        // The client whose operation is under way; empty for the same client.
        QString inny;
        QString komunikat;
    };
    const QString B = QStringLiteral(":1.2");
    // Within one client, only a read during a change, a read during a store and a clear during a
    // removal pass. With another client editing, the others may only read, except during its
    // removal. A change during its store names it with SZmianaKlienta, and a read during its
    // removal names it with SUsuwanieKlienta.
    const Przypadek przypadki[] = {
        {aoZmiana, aoOdczyt, {}, QStringLiteral("Nie można odczytywać danych podczas edycji danych")},
        {aoCzyszczenie, aoOdczyt, {}, QStringLiteral("Nie można odczytywać danych podczas czyszczenia lub usuwania")},
        {aoZmiana, aoDodanie, {}, QStringLiteral("Nie można dodawać danych podczas zmiany.")},
        {aoZapis, aoDodanie, {}, QStringLiteral("Nie można dodawać danych podczas zapisu.")},
        {aoUsuwanie, aoDodanie, {}, QStringLiteral("Nie można dodawać danych podczas czyszczenia i usuwania.")},
        {aoDodanie, aoZmiana, {}, QStringLiteral("Nie można zmieniać danych podczas dodawania.")},
        {aoZapis, aoZmiana, {}, QStringLiteral("Nie można zmieniać danych podczas zapisu.")},
        {aoCzyszczenie, aoZmiana, {}, QStringLiteral("Nie można zmieniać danych podczas czyszczenia i usuwania.")},
        {aoDodanie, aoCzyszczenie, {}, QStringLiteral("Nie można wykonać czyszczenia ani usuwania gdy trwa edycja.")},
        {aoZapis, aoUsuwanie, {}, QStringLiteral("Nie można wykonać czyszczenia ani usuwania gdy trwa zapis.")},
        {aoOdczyt, aoZmiana, {}, QString()},
        {aoZapis, aoOdczyt, {}, QString()},
        {aoUsuwanie, aoCzyszczenie, {}, QString()},
        // Another client edits: the others only read.
        {aoZmiana, aoOdczyt, B, QString()},
        {aoZmiana, aoZmiana, B, FrachtomatTTTexts::SEdycjaKlienta.arg(B)},
        {aoDodanie, aoDodanie, B, FrachtomatTTTexts::SEdycjaKlienta.arg(B)},
        {aoDodanie, aoZapis, B, FrachtomatTTTexts::SEdycjaKlienta.arg(B)},
        {aoZmiana, aoUsuwanie, B, FrachtomatTTTexts::SEdycjaKlienta.arg(B)},
        {aoZmiana, aoCzyszczenie, B, FrachtomatTTTexts::SEdycjaKlienta.arg(B)},
        {aoZapis, aoZmiana, B, FrachtomatTTTexts::SZmianaKlienta.arg(B)},
        {aoUsuwanie, aoOdczyt, B, FrachtomatTTTexts::SUsuwanieKlienta.arg(B)},
        {aoZapis, aoOdczyt, B, QString()},
        {aoOdczyt, aoZmiana, B, QString()}};
    // The pair and the other client are streamed so that a failing row can be told from the
    // others.
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(OperacjaZakazana(p.biezaca, p.nowa, p.inny), p.komunikat)
            << p.biezaca << " -> " << p.nowa << " " << p.inny.toStdString();
}

} // namespace
