/*
 * Tests reading calculation templates from a memory-table stream into a calculation's positions,
 * with TDaneSzablonyOdczyt wired to a test object that answers its two questions. The fixture
 * builds each stream by saving real positions and then overwriting each row's kind, because the
 * calculation would not keep a kind its edition excludes. Each read records its questions in
 * pytania and takes the answers set through odpowiedzWylaczony and odpowiedzObce, which both start
 * as cancel. The tests check each position's Ilosc in order, the kinds, the chosen tariff and
 * whether the read succeeded.
 */
#include "PozycjeSzablonu.h"
#include "WagonyDaneFixture.h"

#include "Templates/uDaneSzablony.h"

#include "DatabaseSamples/SampleTemplate.h"
#include "TaryfaStalychOplat.h"

#include "Db/Field.h"
#include "Db/MemTable.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Committed before each position's other fields in the tests and in SzablonRodzajow.
const TWartosciPol Trasa120 = {{"DrogaUstalona", 1}, {"DrogaKm", 120}};

// The LHS edition of fixed rates, for reading a template the Cargo one does
// not know.
class TStaleLHS : public TTaryfaStalychOplat
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "STALE_LHS_2020_01")

public:
    // Registered under rtLHS in OtworzStale, so the manager has an edition to load when the user
    // chooses to change the tariff.
    Q_INVOKABLE explicit TStaleLHS(QObject *owner = nullptr) : TTaryfaStalychOplat(owner) {}
};

QList<int> Rodzaje(MemTable &APozycje)
{
    QList<int> rodzaje;
    // Collects kinds in table order, e.g. {2, 1, 2}, and leaves the cursor at the end of the
    // table.
    for (APozycje.First(); !APozycje.Eof(); APozycje.Next())
        rodzaje.append(APozycje.FieldByName(QStringLiteral("RodzajPrzewozu"))->AsInteger());
    return rodzaje;
}

// The two questions of reading a template: records each and gives the
// answer set.
class PytaniaTestowe : public TInterfacedObject,
                       public IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja,
                       public IFRQ_SzablonOdczytAkcja
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja IFRQ_SzablonOdczytAkcja)

public:
    int Wykonaj(int AId, int AZastepczy, const QString &AOpis, int AIlosc) override
    {
        // Records kind, substitute, description and count, e.g. "wyłączony 7→2 wycofany ×2" for
        // two positions of kind 7 whose substitute is 2.
        Pytania << QStringLiteral("wyłączony %1→%2 %3 ×%4").arg(AId).arg(AZastepczy).arg(AOpis).arg(AIlosc);
        return OdpowiedzWylaczony;
    }
    bool PozycjeDodaj() const override { return m_pozycjeDodaj; }
    void SetPozycjeDodaj(bool AValue) override { m_pozycjeDodaj = AValue; }
    int PozycjeIlosc() const override { return m_pozycjeIlosc; }
    void SetPozycjeIlosc(int AValue) override { m_pozycjeIlosc = AValue; }
    int Wybor() override
    {
        // Records the existing position count and the add flag as the reader set them before
        // asking, e.g. "obce 1 1".
        Pytania << QStringLiteral("obce %1 %2").arg(m_pozycjeIlosc).arg(m_pozycjeDodaj);
        return OdpowiedzObce;
    }

    QStringList Pytania;
    // With both answers at cancel, a test that sets neither expects the read to fail and change
    // nothing.
    TRodzajWylaczonyOdpowiedz OdpowiedzWylaczony = rwAnuluj;
    TSzablonOdczytOdpowiedz OdpowiedzObce = soAnuluj;

private:
    bool m_pozycjeDodaj = true;
    int m_pozycjeIlosc = 0;
};

class Szablony : public WagonyDaneTest
{
protected:
    // A calculation on the Cargo edition of fixed rates.
    void OtworzStale()
    {
        m_manager = std::make_unique<TManagerTaryf>(TTabelaTaryf{
            {rtCargo, &TTaryfaStalychOplat::staticMetaObject}, {rtLHS, &TStaleLHS::staticMetaObject}});
        m_manager->TaryfaWybierz(Dzien(2020, 3, 1), rtCargo);
        // The data module is built on the manager, and the manager then takes the module's remarks
        // and service, so this order must stay.
        m_dane = std::make_unique<TDMWagonyDane>(nullptr, m_manager.get());
        m_manager->SetTaryfaUwagi(m_dane->ObliczeniaUwagi());
        m_manager->SetTaryfaObsluga(IntfPtr<IFRQ_TaryfaObsluga>(m_dane.get()));
    }

    // A template of positions of the kinds, each with its own number of
    // wagons. The kinds are set in the stream: the calculation itself
    // would not keep a kind its edition excludes.
    QByteArray SzablonRodzajow(std::initializer_list<int> ARodzaje)
    {
        // Position n gets Ilosc n, so {7, 1, 7} yields three positions with Ilosc 1, 2, 3; a
        // position is added only after the first, which the calculation already has.
        for (int ilosc = 1; ilosc <= int(ARodzaje.size()); ++ilosc) {
            if (ilosc > 1)
                m_dane->DaneDodaj(1);
            Zatwierdz(Trasa120);
            Zatwierdz({{"Ilosc", ilosc}});
        }
        QByteArray strumien = SzablonZapisz(*m_dane->mtWagony());
        // Clearing leaves one position for the test to fill, as with Ilosc 9 in each test below.
        m_dane->DaneCzysc();
        QBuffer bufor(&strumien);
        bufor.open(QIODevice::ReadOnly);
        MemTable szablon;
        szablon.LoadFromStream(bufor);
        szablon.First();
        // Kinds are written row by row in stream order, one kind per saved position.
        for (const int rodzaj : ARodzaje) {
            szablon.Edit();
            szablon.FieldByName(QStringLiteral("RodzajPrzewozu"))->SetAsInteger(rodzaj);
            szablon.Post();
            szablon.Next();
        }
        return SzablonZapisz(szablon);
    }

    QList<int> Ilosci() const
    {
        QList<int> ilosci;
        for (m_dane->mtWagony()->First(); !m_dane->mtWagony()->Eof(); m_dane->mtWagony()->Next())
            ilosci.append(Pole("Ilosc")->AsInteger());
        return ilosci;
    }

    // The questions asked, and the answers they get.
    IntfPtr<TDaneSzablonyOdczyt> Odczyt()
    {
        // Both interfaces point at the same m_pytania, so answers set between reads apply to the
        // next reader, and its questions keep adding to pytania.
        return IntfPtr<TDaneSzablonyOdczyt>(
            new TDaneSzablonyOdczyt(IntfPtr<IFRQ_SzablonOdczytRodzajPrzewozuWylaczonyAkcja>(m_pytania.get()),
                                    IntfPtr<IFRQ_SzablonOdczytAkcja>(m_pytania.get())));
    }

    IntfPtr<PytaniaTestowe> m_pytania{new PytaniaTestowe};
    // These references bind to the object m_pytania holds, so m_pytania must stay declared above
    // them.
    QStringList &pytania = m_pytania->Pytania;
    TRodzajWylaczonyOdpowiedz &odpowiedzWylaczony = m_pytania->OdpowiedzWylaczony;
    TSzablonOdczytOdpowiedz &odpowiedzObce = m_pytania->OdpowiedzObce;
};

TEST_F(Szablony, ACalculationSavedAndReadBackIsEqualFieldByField)
{
    Otworz(rtCargo, Dzien(2005, 10, 3));
    Zatwierdz(Trasa120);
    Zatwierdz({{"Ilosc", 3}, {"Masa", 60.0}, {"TowarNr", QStringLiteral("270112")}});
    m_dane->DaneDodaj(1);
    Zatwierdz({{"Ilosc", 5}, {"Osie", 6}, {"Masa", 42.5}});
    const TPozycjeWartosci zapisane = PozycjeWartosci(*m_dane->mtWagony());
    const QByteArray szablon = SzablonZapisz(*m_dane->mtWagony());

    TDMWagonyDane kopia(nullptr, m_manager.get());
    // false replaces the copy's positions; the copy uses the same manager and so the same edition.
    ASSERT_TRUE(Odczyt()->Wykonaj(szablon, kopia, false));
    PozycjeRowne(PozycjeWartosci(*kopia.mtWagony()), zapisane);
    EXPECT_TRUE(pytania.isEmpty());
}

// The template the sample contracts database ships with.
TEST_F(Szablony, TheSampleTemplateOfTheDatabaseReads)
{
    Otworz(rtCargo, Dzien(2020, 6, 1));
    ASSERT_TRUE(Odczyt()->Wykonaj(SampleTemplateStream(), *m_dane, false));
    EXPECT_EQ(Ilosci(), QList<int>({20, 10}));
    EXPECT_EQ(Pole("StacjaPrzeznaczNazwa")->AsString(), QStringLiteral("Gdynia Port"));
    EXPECT_TRUE(pytania.isEmpty());
}

TEST_F(Szablony, AddsToThePositionsOrReplacesThem)
{
    OtworzStale();
    const QByteArray szablon = SzablonRodzajow({1, 2});
    Zatwierdz({{"Ilosc", 9}});
    ASSERT_TRUE(Odczyt()->Wykonaj(szablon, *m_dane, true));
    // true appends the template's positions after the existing one: 9, then 1 and 2.
    EXPECT_EQ(Ilosci(), QList<int>({9, 1, 2}));
    ASSERT_TRUE(Odczyt()->Wykonaj(szablon, *m_dane, false));
    EXPECT_EQ(Ilosci(), QList<int>({1, 2}));
}

// A damaged stream and one of another version: a Polish message, the
// positions as they were.
TEST_F(Szablony, AStreamThatIsNotATemplateChangesNothing)
{
    OtworzStale();
    const QByteArray szablon = SzablonRodzajow({1, 2});
    Zatwierdz({{"Ilosc", 9}});
    QByteArray innaWersja = szablon;
    // Changes one byte at offset 5; this stream, the halved stream and an XML text must each fail
    // with the same message and leave {9}.
    innaWersja[5] = char(innaWersja[5] + 1);
    for (const QByteArray &zly : {szablon.left(szablon.size() / 2), innaWersja, QByteArray("<xml/>")}) {
        EXPECT_EQ(Komunikat([&] { Odczyt()->Wykonaj(zly, *m_dane, false); }),
                  QStringLiteral("Dane nie są zapisem tabeli w pamięci lub są uszkodzone"));
        EXPECT_EQ(Ilosci(), QList<int>({9}));
    }
}

TEST_F(Szablony, ExcludedKindsTakeTheirSubstituteOrAreSkippedOrStopTheReading)
{
    OtworzStale();
    const QByteArray szablon = SzablonRodzajow({7, 1, 7});
    Zatwierdz({{"Ilosc", 9}});

    // Kind 7 appears twice, hence ×2; with the default cancel the read fails and only the 9 stays.
    ASSERT_FALSE(Odczyt()->Wykonaj(szablon, *m_dane, true));
    EXPECT_EQ(Ilosci(), QList<int>({9}));
    EXPECT_EQ(pytania, QStringList({"wyłączony 7→2 wycofany ×2"}));

    odpowiedzWylaczony = rwPomin;
    ASSERT_TRUE(Odczyt()->Wykonaj(szablon, *m_dane, true));
    // Skipping drops both kind-7 positions and keeps the kind-1 one, whose Ilosc is 2.
    EXPECT_EQ(Ilosci(), QList<int>({9, 2}));

    odpowiedzWylaczony = rwZastap;
    ASSERT_TRUE(Odczyt()->Wykonaj(szablon, *m_dane, false));
    EXPECT_EQ(Ilosci(), QList<int>({1, 2, 3}));
    // Replacing turns each 7 into its substitute 2, while kind 1 stays.
    EXPECT_EQ(Rodzaje(*m_dane->mtWagony()), QList<int>({2, 1, 2}));
}

TEST_F(Szablony, KindsTheEditionDoesNotKnowAskWhetherToSwitchTheTariff)
{
    OtworzStale();
    const QByteArray szablon = SzablonRodzajow({3, 1});
    Zatwierdz({{"Ilosc", 9}});

    ASSERT_FALSE(Odczyt()->Wykonaj(szablon, *m_dane, true));
    EXPECT_EQ(Ilosci(), QList<int>({9}));
    // One existing position with adding on gives "obce 1 1".
    EXPECT_EQ(pytania, QStringList({"obce 1 1"}));

    odpowiedzObce = soDodaj;
    ASSERT_TRUE(Odczyt()->Wykonaj(szablon, *m_dane, true));
    EXPECT_EQ(Ilosci(), QList<int>({9, 1, 2}));
    // Adding keeps the current edition and also the unknown kind's position, whose Ilosc is 1.
    EXPECT_EQ(m_manager->RodzajTaryfy(), rtCargo);

    odpowiedzObce = soZmienTaryfeUsunPozycje;
    ASSERT_TRUE(Odczyt()->Wykonaj(szablon, *m_dane, true));
    // Changing the tariff removes the 9 even though adding was asked, then reads both positions
    // under LHS.
    EXPECT_EQ(Ilosci(), QList<int>({1, 2}));
    EXPECT_EQ(m_manager->RodzajTaryfy(), rtLHS);
}

} // namespace

#include "uDaneSzablonyTest.moc"
