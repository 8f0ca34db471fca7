#include "AppTestEnvironment.h"
#include "KlientPython.h"
#include "WagonyDaneFixture.h"

#include "Automation/uFrachtomatTT_COM.h"
#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Calculation/uOknoObliczenIntf.h"
#include "Db/Field.h"
#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace {

// The calculation window as the server sees it, over a real calculation of
// the shipped Cargo editions and its positions grid. A write reaches the
// calculation as the window's commit would.
class OknoObliczenTestowe : public IOknoObliczen
{
public:
    explicit OknoObliczenTestowe(TDate ADzien)
    {
        m_manager.TaryfaWybierz(ADzien, rtCargo);
        m_dane = std::make_unique<TDMWagonyDane>(nullptr, &m_manager);
        m_manager.SetTaryfaUwagi(m_dane->ObliczeniaUwagi());
        m_manager.SetTaryfaObsluga(IntfPtr<IFRQ_TaryfaObsluga>(m_dane.get()));
        m_grid.SetDMWagony(m_dane.get());
    }
    ~OknoObliczenTestowe() override { m_manager.SetTaryfaObsluga(nullptr); }

    QString StacjaNadaniaNr() const override { return QStringLiteral("11"); }
    QString StacjaNadaniaNazwa() const override { return QStringLiteral("Nadawcza"); }
    QString StacjaPrzeznNr() const override { return QStringLiteral("22"); }
    QString StacjaPrzeznNazwa() const override { return QStringLiteral("Odbiorcza"); }
    bool DrogaUstalona() const override { return m_drogaUstalona; }
    void SetDrogaUstalona(bool AValue) override { m_drogaUstalona = AValue; }
    int DrogaKm() const override { return Pole("DrogaKm")->AsInteger(); }
    void SetDrogaKm(int AValue) override { Zatwierdz("DrogaKm", AValue); }
    TDate DataPrzewozu() const override { return m_dane->DataBiezaca(); }
    void SetDataPrzewozu(TDate AValue) override { m_dane->SetDataBiezaca(AValue); }
    Currency KursEuro() const override { return m_dane->WalutaKursEuro(); }
    void SetKursEuro(Currency AValue) override { m_dane->SetWalutaKursEuro(AValue); }
    TFrWagonyGrid *GrupyWagonow() const override { return &m_grid; }

    TDMWagonyDane &Dane() const { return *m_dane; }

private:
    Field *Pole(const char *ANazwa) const { return m_dane->admDaneEdycja()->FieldByName(QLatin1String(ANazwa)); }
    void Zatwierdz(const char *ANazwa, const Variant &AWartosc)
    {
        m_dane->admDaneEdycja()->Edit();
        Pole(ANazwa)->SetValue(AWartosc);
        m_dane->admDaneEdycja()->Post();
    }

    TManagerTaryf m_manager;
    std::unique_ptr<TDMWagonyDane> m_dane;
    mutable TFrWagonyGrid m_grid;
    bool m_drogaUstalona = false;
};

// The program's side of the server: the test's calculation window and a
// main window that only notes what it is asked.
class HostTestowy : public IFrachtomatTTHost
{
public:
    explicit HostTestowy(IOknoObliczen &AOkno) : m_okno(AOkno) {}
    IOknoObliczen &OknoObliczen() override { return m_okno; }
    void Wyswietl() override {}
    void Schowaj() override {}
    void SetZamknijCallback(IFrachtomatZamknijCallbackIntf *) override {}

private:
    IOknoObliczen &m_okno;
};

class SerwerTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
        m_okno = std::make_unique<OknoObliczenTestowe>(Dzien(2005, 10, 3));
        m_host = std::make_unique<HostTestowy>(*m_okno);
        m_serwer = std::make_unique<TFrachtomatTTSerwer>(*m_host, QDBusConnection::sessionBus());
        ASSERT_TRUE(m_serwer->Rejestruj());
    }
    void TearDown() override
    {
        m_serwer.reset();
        m_host.reset();
        m_okno.reset();
        AppTest::TearDown();
    }
    // A field of the calculation's position.
    Field *Pole(int APozycja, const char *ANazwa) const
    {
        m_okno->Dane().mtWagony()->SetRecNo(APozycja);
        return m_okno->Dane().mtWagony()->FieldByName(QLatin1String(ANazwa));
    }

    std::unique_ptr<OknoObliczenTestowe> m_okno;
    std::unique_ptr<HostTestowy> m_host;
    std::unique_ptr<TFrachtomatTTSerwer> m_serwer;
};

TEST_F(SerwerTest, AClientEntersTwoPositionsAndReadsTheChargesTheCalculationHolds)
{
    const QJsonObject wynik = Klient({QStringLiteral("pozycje")});
    // The date without its time of day; a non-zero Boolean is true; the
    // station ids have nothing behind them.
    EXPECT_EQ(wynik[u"DataPrzewozu"].toDouble(), 38628.0);
    EXPECT_EQ(wynik[u"DrogaUstalona"].toBool(), true);
    EXPECT_EQ(wynik[u"DrogaKm"].toInt(), 250);
    EXPECT_EQ(wynik[u"KursEuro"].toInteger(), 43210);
    EXPECT_EQ(m_okno->Dane().WalutaKursEuro(), Currency::FromRaw(43210));
    EXPECT_EQ(wynik[u"StacjaNadaniaId"].toInt(), 0);
    ASSERT_EQ(wynik[u"Ilosc"].toInt(), 2);
    const QJsonArray pozycje = wynik[u"Pozycje"].toArray();
    ASSERT_EQ(pozycje.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject pozycja = pozycje[i].toObject();
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pozycja[u"MasaNetto"].toDouble(), Pole(i + 1, "Masa")->AsFloat());
        EXPECT_GT(pozycja[u"NaleznoscTaryfowa"].toInteger(), 0);
        for (const char *kwota : {"StawkaTaryfowa", "PrzewozneTaryfowe", "NaleznoscTaryfowa", "NaleznoscSprzedazna"})
            EXPECT_EQ(pozycja[QLatin1String(kwota)].toInteger(), Pole(i + 1, kwota)->AsCurrency().Raw()) << kwota;
    }
    EXPECT_EQ(Pole(2, "Ilosc")->AsInteger(), 2);
    EXPECT_EQ(Pole(2, "Wagony")->AsString(), QStringLiteral("FRQ_WR_PRYWATNE"));
    EXPECT_EQ(pozycje[1].toObject()[u"Wagony"].toString(), QStringLiteral("FRQ_WR_PRYWATNE"));
}

TEST_F(SerwerTest, CallsThatCannotBeServedGetPolishErrorsAndTheServerGoesOn)
{
    const QJsonObject wynik = Klient({QStringLiteral("bledy")});
    const auto blad = [](const char *ANazwa, const char *ATekst) {
        return QJsonArray{QStringLiteral("FrachtomatTT.Error.") + QLatin1String(ANazwa), QString::fromUtf8(ATekst)};
    };
    const std::pair<const char *, QJsonArray> oczekiwane[] = {
        {"ZmienBrak", blad("Failed", "Nie ma grupy wagonów o numerze 99 (grup na liście: 1).")},
        {"GrupaPrzedPobraniem",
         blad("Failed", "Nie pobrano grupy wagonów: najpierw wywołaj Dodaj, Zmien lub Pobierz.")},
        {"ZlyTyp", blad("InvalidArgs", "Nieprawidłowa wartość dla DrogaKm: oczekiwano liczby całkowitej.")},
        {"ZaDuzaLiczba", blad("InvalidArgs", "Nieprawidłowa wartość dla DrogaKm: oczekiwano liczby całkowitej.")},
        {"NieznanaWlasnosc", blad("UnknownMember", "Obiekt /FrachtomatTTIntf/1 nie ma własności Odleglosc.")},
        {"NieznanaMetoda", blad("UnknownMember", "Obiekt /FrachtomatTTIntf/1 nie ma metody Drukuj.")},
        {"TylkoDoOdczytu", blad("ReadOnly", "Własność StacjaNadaniaNazwa jest tylko do odczytu.")},
        {"ObcyObiekt", blad("Failed", "Obiekt /FrachtomatTTIntf/999 nie został utworzony przez ten program-klient.")},
        {"WynikTylkoDoOdczytu", blad("ReadOnly", "Własność NaleznoscTaryfowa jest tylko do odczytu.")},
        {"ZmienPodczasDodawania", blad("Failed", "Nie można zmieniać danych podczas dodawania.")},
    };
    for (const auto &[przypadek, odpowiedz] : oczekiwane)
        EXPECT_EQ(wynik[QLatin1String(przypadek)].toArray(), odpowiedz) << przypadek;
    EXPECT_EQ(wynik[u"Ilosc"].toInt(), 2);
    // Any non-zero Boolean is true, stored as 1 in the byte field, which
    // its readers take as "greater than 0".
    EXPECT_TRUE(wynik[u"PrzesylkaCalopoc"].toBool());
    EXPECT_EQ(Pole(2, "PrzesylkaCalopoc")->AsInteger(), 1);
    EXPECT_EQ(Pole(2, "PrzesylkaCalopocSymbol")->AsString(), QStringLiteral("C"));
}

// The user adds a position, or commits an edit of the current one: the
// client sees the position once, before it is stored, and its change is kept.
struct ZmianaUzytkownika
{
    const char *nazwa;
    std::function<void(OknoObliczenTestowe &)> wykonaj;
    int pozycja;
    int iloscPozycji;
    int iloscWagonow;
};

class ZmianyUzytkownika : public SerwerTest, public ::testing::WithParamInterface<ZmianaUzytkownika>
{
};

TEST_P(ZmianyUzytkownika, TheChangeCallbackSeesThePositionOnceBeforeItIsStoredAndItsChangesAreKept)
{
    const ZmianaUzytkownika &p = GetParam();
    QString blad = QStringLiteral("?");
    const QJsonObject wynik = Klient({QStringLiteral("zmiana"), QStringLiteral("0")}, [&] {
        blad = Komunikat([&] { p.wykonaj(*m_okno); });
    });
    EXPECT_EQ(blad, QString());
    const QJsonArray odczyty = wynik[u"Odczyty"].toArray();
    ASSERT_EQ(odczyty.size(), 1);
    EXPECT_TRUE(odczyty[0].toObject()[u"Sciezka"].toString().startsWith(u"/ZmianaDanych/"));
    EXPECT_EQ(odczyty[0].toObject()[u"IloscWagonow"].toInt(), p.iloscWagonow);
    ASSERT_EQ(m_okno->Dane().DaneIlosc(), p.iloscPozycji);
    EXPECT_EQ(Pole(p.pozycja, "ZnizkaSprzedaz")->AsString(), QStringLiteral("S-5"));
    EXPECT_EQ(Pole(p.pozycja, "Ilosc")->AsInteger(), p.iloscWagonow);
    if (p.iloscPozycji > 1) {
        EXPECT_EQ(Pole(1, "ZnizkaSprzedaz")->AsString(), QString());
    }
}

const ZmianaUzytkownika ZmianyUzytkownikow[] = {
    {"UserAddsAPosition", [](OknoObliczenTestowe &AOkno) { AOkno.GrupyWagonow()->DaneDodaj(); }, 2, 2, 1},
    {"UserCommitsAnEdit",
     [](OknoObliczenTestowe &AOkno) {
         MemTable *edycja = AOkno.Dane().admDaneEdycja();
         edycja->Edit();
         edycja->FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(3);
         edycja->Post();
     },
     1, 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, ZmianyUzytkownika, ::testing::ValuesIn(ZmianyUzytkownikow),
                         [](const auto &info) { return std::string(info.param.nazwa); });

TEST_F(SerwerTest, AClientThatDoesNotAnswerInTimeFailsTheCallback)
{
    m_serwer->SetCallbackTimeout(300);
    QString blad;
    Klient({QStringLiteral("zmiana"), QStringLiteral("2")},
           [&] { blad = Komunikat([&] { m_okno->GrupyWagonow()->DaneDodaj(); }); });
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Program-klient nie odpowiedział na wywołanie ZmianaDanych: ")))
        << blad.toStdString();
    EXPECT_EQ(m_okno->Dane().DaneIlosc(), 1);
}

} // namespace
