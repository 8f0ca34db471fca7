#include "SerwerTest.h"

#include "DatabasesTestSupport.h"
#include "KlientPython.h"
#include "WagonyDaneFixture.h"

#include "Automation/ComServer.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Db/BookmarkList.h"
#include "Db/MemTable.h"
#include "Db/Field.h"
#include "engine/EngineFolders.h"
#include "engine/EngineTexts.h"
#include "engine/uManagerTaryf.h"
#include "engine/uOblicz.h"
#include "engine/uUwagi.h"
#include "engine/uWagonyRodzaje.h"
#include "ProgramSettings/SettingsTexts.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTest>

#include <array>
#include <functional>

QString Json(const QJsonValue &AWartosc)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{AWartosc}).toJson(QJsonDocument::Compact));
}

QJsonArray Blad(const char *ARodzaj, const QString &ATekst)
{
    return QJsonArray{QStringLiteral("FrachtomatTT.Error.") + QLatin1String(ARodzaj), ATekst};
}

QJsonArray Blad(const char *ARodzaj, const char *ATekst)
{
    return Blad(ARodzaj, QString::fromUtf8(ATekst));
}

void Odpowiedzi(const QJsonObject &AWynik, std::initializer_list<std::pair<const char *, QJsonValue>> AOczekiwane)
{
    for (const auto &[przypadek, odpowiedz] : AOczekiwane)
        EXPECT_EQ(Json(AWynik[QLatin1String(przypadek)]), Json(odpowiedz)) << przypadek;
}

void SerwerTest::SetUpTestSuite()
{
    s_wot = StationsTest::ModulNaProbce();
}

void SerwerTest::TearDownTestSuite()
{
    s_wot.reset();
}

void SerwerTest::SetUp()
{
    AppTest::SetUp();
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-automation")});
    const QString baza = DbTest::CopyOfSample(ProgramDatabase::Contracts);
    UmowyDodaj(*DbTest::ConnectAsProgram(ProgramDatabase::Contracts, baza));
    WriteMachineValue(SettingsTexts::SDBUmowyNazwaPliku, baza);
    m_dmMain = std::make_unique<TDMMain>();
    m_umowy = std::make_unique<TdmUmowy>();
    m_mainForm = std::make_unique<TfMainForm>();
    m_automatyzacja = std::make_unique<TAutomatyzacja>(*m_mainForm, QDBusConnection::sessionBus(), true);
    ASSERT_TRUE(m_automatyzacja->Uruchom());
}

void SerwerTest::TearDown()
{
    m_automatyzacja.reset();
    m_mainForm.reset();
    m_umowy.reset();
    m_dmMain.reset();
    ComServer().Initialize({});
    AppTest::TearDown();
}

TfObliczenia &SerwerTest::Okno()
{
    TfObliczenia *okno = TfObliczenia::Okno();
    if (!okno)
        throw std::runtime_error("the calculation window is not open");
    return *okno;
}

Field *SerwerTest::Pole(int APozycja, const char *ANazwa)
{
    Dane().mtWagony()->SetRecNo(APozycja);
    return Dane().mtWagony()->FieldByName(QLatin1String(ANazwa));
}

QList<double> SerwerTest::Masy()
{
    MemTable &pozycje = *Dane().mtWagonyObl();
    QList<double> masy;
    for (int i = 1; i <= pozycje.RecordCount(); ++i) {
        const DataSet::RecordScope pozycja(pozycje, i);
        masy.append(pozycje.FieldByName(QStringLiteral("Masa"))->AsFloat());
    }
    return masy;
}

void SerwerTest::OknoPokaz()
{
    m_mainForm->OknoOtworz(OknaId::Obliczenia);
    m_mainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_mainForm.get()));
    QApplication::processEvents();
}

namespace {

TEST_F(SerwerTest, AClientEntersTwoPositionsAndReadsTheChargesTheCalculationHolds)
{
    const QJsonObject wynik = Klient({QStringLiteral("pozycje")});
    // The date without its time of day; a non-zero Boolean is true; the
    // station ids have nothing behind them.
    EXPECT_EQ(wynik[u"DataPrzewozu"].toDouble(), 38628.0);
    EXPECT_EQ(wynik[u"DrogaUstalona"].toBool(), true);
    EXPECT_TRUE(Okno().findChild<QCheckBox *>(QStringLiteral("cbDrogaUstalona"))->isChecked());
    EXPECT_EQ(wynik[u"DrogaKm"].toInt(), 250);
    EXPECT_EQ(wynik[u"KursEuro"].toInteger(), 43210);
    EXPECT_EQ(Dane().WalutaKursEuro(), Currency::FromRaw(43210));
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
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

TEST_F(SerwerTest, CallsThatCannotBeServedGetPolishErrorsAndTheServerGoesOn)
{
    const QJsonObject wynik = Klient({QStringLiteral("bledy")});
    Odpowiedzi(wynik, {
        {"ZmienBrak", Blad("Failed", "Nie ma grupy wagonów o numerze 99 (grup na liście: 1).")},
        {"GrupaPrzedPobraniem",
         Blad("Failed", "Nie pobrano grupy wagonów: najpierw wywołaj Dodaj, Zmien lub Pobierz.")},
        {"ZlyTyp", Blad("InvalidArgs", "Nieprawidłowa wartość dla DrogaKm: oczekiwano liczby całkowitej.")},
        {"ZaDuzaLiczba", Blad("InvalidArgs", "Nieprawidłowa wartość dla DrogaKm: oczekiwano liczby całkowitej.")},
        {"NieznanaWlasnosc", Blad("UnknownMember", "Obiekt /FrachtomatTTIntf/1 nie ma własności Odleglosc.")},
        {"NieznanaMetoda", Blad("UnknownMember", "Obiekt /FrachtomatTTIntf/1 nie ma metody Drukuj.")},
        {"TylkoDoOdczytu", Blad("ReadOnly", "Własność StacjaNadaniaNazwa jest tylko do odczytu.")},
        {"ObcyObiekt", Blad("Failed", "Obiekt /FrachtomatTTIntf/999 nie został utworzony przez ten program-klient.")},
        {"NieznanyObiekt", Blad("UnknownObject", "Obiekt /nie/ma nie istnieje.")},
        {"NieznanyObiektWlasnosc", Blad("UnknownObject", "Obiekt /nie/ma nie istnieje.")},
        {"WynikTylkoDoOdczytu", Blad("ReadOnly", "Własność NaleznoscTaryfowa jest tylko do odczytu.")},
        {"ZmienPodczasDodawania", Blad("Failed", "Nie można zmieniać danych podczas dodawania.")},
        {"NieznanyInterfejsWlasnosci",
         Blad("UnknownMember", "Obiekt /FrachtomatTTIntf/1 nie ma interfejsu FrachtomatTT.NieMa.")},
        {"NieznanyInterfejsMetody",
         Blad("UnknownMember", "Obiekt /FrachtomatTTIntf/1 nie ma interfejsu FrachtomatTT.NieMa.")},
        {"IntrospectZArgumentem", Blad("InvalidArgs", "Metoda Introspect nie przyjmuje argumentów.")},
        {"NieznanyInterfejsMagistrali",
         Blad("UnknownMember", "Obiekt /FrachtomatTTIntf/1 nie ma interfejsu org.freedesktop.DBus.NieMa.")},
        {"CreateInstanceZArgumentem", Blad("InvalidArgs", "Metoda CreateInstance nie przyjmuje argumentów.")},
        {"Introspekcja", true},
        {"SetBezWartosci", Blad("InvalidArgs", "Metoda Set oczekuje argumentów ssv.")},
        {"GetBezNazwy", Blad("InvalidArgs", "Metoda Get oczekuje argumentów ss.")},
    });
    // A name of any length comes back as its first 100 characters.
    const struct
    {
        const char *przypadek;
        const char *rodzaj;
        QString tekst;
    } dlugie[] = {
        {"DlugaWlasnosc", "UnknownMember",
         QStringLiteral("Obiekt /FrachtomatTTIntf/1 nie ma własności %1….").arg(QString(100, u'x'))},
        {"DlugiInterfejs", "UnknownMember",
         QStringLiteral("Obiekt /FrachtomatTTIntf/1 nie ma interfejsu FrachtomatTT.%1….").arg(QString(87, u'y'))},
        {"DlugaSciezka", "UnknownObject", QStringLiteral("Obiekt /%1… nie istnieje.").arg(QString(99, u'z'))},
    };
    for (const auto &d : dlugie) {
        const QJsonArray blad = wynik[QLatin1String(d.przypadek)].toArray();
        EXPECT_EQ(blad.at(0).toString(), QLatin1String("FrachtomatTT.Error.") + QLatin1String(d.rodzaj))
            << d.przypadek;
        // Compared in part: a failure is not to print a megabyte.
        EXPECT_EQ(blad.at(1).toString().left(d.tekst.size() + 20), d.tekst) << d.przypadek;
    }
    EXPECT_EQ(wynik[u"Ilosc"].toInt(), 2);
    // Any non-zero Boolean is true, stored as 1 in the byte field, which
    // its readers take as "greater than 0".
    EXPECT_TRUE(wynik[u"PrzesylkaCalopoc"].toBool());
    EXPECT_EQ(Pole(2, "PrzesylkaCalopoc")->AsInteger(), 1);
    EXPECT_EQ(Pole(2, "PrzesylkaCalopocSymbol")->AsString(), QStringLiteral("C"));
}

// The fresh calculation starts on the last day of the shipped editions,
// where the sample contract "Węgiel do portów" asks whether the goods
// number starts with "2701": positions without one are calculated by the
// tariff, and moving the date over them recalculates them in its edition.
TEST_F(SerwerTest, AClientMovesTheDateOverPositionsWithoutGoodsAndGetsTheNewEditionsCharges)
{
    const QJsonObject wynik = Klient({QStringLiteral("edycja")});
    Odpowiedzi(wynik, {{"Wyczysc", QJsonValue()}, {"Zmiana", QJsonValue()}, {"DataPrzewozu", 43466.0}});
    EXPECT_EQ(Okno().ManagerTaryf()->DataBiezaca(), Dzien(2019, 1, 1));
    const QJsonArray przed = wynik[u"Przed"].toArray();
    const QJsonArray po = wynik[u"Po"].toArray();
    ASSERT_EQ(po.size(), Dane().DaneIlosc());
    ASSERT_EQ(przed.size(), po.size());
    for (int i = 0; i < po.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QJsonObject pozycja = po[i].toObject();
        EXPECT_NE(pozycja, przed[i].toObject());
        EXPECT_GT(pozycja[u"NaleznoscTaryfowa"].toInteger(), 0);
        EXPECT_EQ(pozycja[u"NaleznoscTaryfowa"].toInteger(), Pole(i + 1, "NaleznoscTaryfowa")->AsCurrency().Raw());
        EXPECT_EQ(Pole(i + 1, "Data")->AsDateTime(), TDateTime(Dzien(2019, 1, 1)));
        EXPECT_TRUE(Pole(i + 1, "UmowaId")->IsNull());
    }
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// A selected position deleted: the others stay selected, and the client
// goes on adding and deleting.
TEST_F(SerwerTest, ADeletedPositionLeavesTheSelectionAndTheClientGoesOn)
{
    const QJsonObject wynik = Klient({QStringLiteral("usun")});
    Odpowiedzi(wynik, {
        {"UsunZaznaczona", QJsonValue()},
        {"IloscPoUsunieciu", 3},
        {"DodajPoUsunieciu", QJsonValue()},
        {"UsunPoUsunieciu", QJsonValue()},
        {"UsunZeWszystkich", QJsonValue()},
        {"DodajNaKoniec", QJsonValue()},
        {"IloscNaKoniec", 3},
    });
    // The calculation's selection and the grid's, which it is copied from.
    for (const BookmarkList *wybrane : {Dane().PozycjeWybrane(), &Okno().Wagony()->DBG()->SelectedRows()}) {
        EXPECT_EQ(wybrane->Count(), 2);
        for (int i = 0; i < wybrane->Count(); ++i)
            EXPECT_TRUE(Dane().mtWagony()->BookmarkValid(wybrane->Items(i))) << i;
    }
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// A group of private wagons saved on 2009-06-15: its amounts have the
// discount for private wagons at once, as after Obliczaj (15 % off 134,40).
TEST_F(SerwerTest, AGroupIsSavedWithTheCorrectionsOfTheFieldsTheClientChanged)
{
    const QJsonObject wynik = Klient({QStringLiteral("korekty")});
    EXPECT_EQ(Json(wynik[u"Zapisane"]), Json(wynik[u"Obliczone"]));
    EXPECT_EQ(wynik[u"Zapisane"].toObject()[u"NaleznoscTaryfowa"].toInteger(), 1142400);
    EXPECT_EQ(Pole(1, "WagonyRodzajeZnizka")->AsString(), QStringLiteral("-15%"));
}

// The route is the consignment's: groups added after it was written take
// it, and are charged as the first position for the same inputs.
TEST_F(SerwerTest, GroupsAddedAfterTheRouteWasWrittenTakeIt)
{
    const QJsonObject wynik = Klient({QStringLiteral("droga")});
    EXPECT_EQ(wynik[u"DrogaUstalona"].toBool(), true);
    EXPECT_EQ(wynik[u"DrogaKm"].toInt(), 100);
    const QJsonArray pozycje = wynik[u"Pozycje"].toArray();
    ASSERT_EQ(pozycje.size(), 3);
    EXPECT_GT(pozycje[0].toObject()[u"NaleznoscTaryfowa"].toInteger(), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Json(pozycje[i - 1]), Json(pozycje[0])) << i;
        EXPECT_EQ(Pole(i, "DrogaKm")->AsInteger(), 100) << i;
    }
}

// Groups of 40 t of three kinds over a fixed route of 100 km, the date moved
// over them with every group selected, or the first two: each group keeps
// its kind, or takes the one the new edition replaces it with, and has the
// currency and amounts the same move gives with no selection.
struct ZmianaDatyZaznaczonych
{
    const char *nazwa;
    const char *przypadek;
    // After the move, each group's kind, currency and tariff due charge.
    std::array<int, 3> rodzaje;
    std::array<int, 3> waluty;
    std::array<qint64, 3> naleznosci;
};

class DataZaznaczonych : public SerwerTest, public ::testing::WithParamInterface<ZmianaDatyZaznaczonych>
{
};

TEST_P(DataZaznaczonych, TheSelectedGroupsKeepTheirKindsAndAreChargedAsWithoutASelection)
{
    const ZmianaDatyZaznaczonych &p = GetParam();
    const QJsonObject wynik = Klient({QStringLiteral("zaznaczenie"), QString::fromUtf8(p.przypadek)});
    const QJsonArray bezZaznaczenia = wynik[u"null"].toArray();
    ASSERT_EQ(bezZaznaczenia.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject pozycja = bezZaznaczenia[i].toObject();
        EXPECT_EQ(pozycja[u"RodzajPrzewozu"].toInt(), p.rodzaje[i]) << i + 1;
        EXPECT_EQ(pozycja[u"Waluta"].toInt(), p.waluty[i]) << i + 1;
        EXPECT_EQ(pozycja[u"NaleznoscTaryfowa"].toInteger(), p.naleznosci[i]) << i + 1;
    }
    for (const QString &zaznaczenie : {QStringLiteral("\"wszystkie\""), QStringLiteral("[1, 2]")})
        EXPECT_EQ(Json(wynik[zaznaczenie]), Json(bezZaznaczenia)) << zaznaczenie.toStdString();
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

const ZmianaDatyZaznaczonych ZmianyDatyZaznaczonych[] = {
    {"InsideAnEdition",
     R"({"data": [2012, 6, 15], "nowa": [2012, 7, 15], "rodzaje": [1, 2, 9], "zaznacz": ["wszystkie", [1, 2]]})",
     {1, 2, 9}, {1, 1, 0}, {1546400, 1960200, 1161600}},
    // E-1A and E-1B are withdrawn from 2010 on and charged as E-1 and E-2.
    {"AcrossEditions",
     R"({"data": [2009, 6, 15], "nowa": [2020, 6, 15], "rodzaje": [7, 8, 1], "zaznacz": ["wszystkie", [1, 2]]})",
     {9, 10, 1}, {0, 1, 1}, {1344000, 336000, 1789200}},
};

INSTANTIATE_TEST_SUITE_P(Zaznaczone, DataZaznaczonych, ::testing::ValuesIn(ZmianyDatyZaznaczonych),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// A client writes every kind of carriage of the Cargo tables on a date of
// 2009, when the edition has them all, and of 2010 and 2020, when E-1A,
// E-1B and the construction wagons are withdrawn (and "C" too in 2020): a
// withdrawn kind is taken as the kind that replaces it and charged as that
// kind; only a kind the edition neither has nor replaces is refused.
TEST_F(SerwerTest, AWithdrawnKindIsTakenAsTheKindThatReplacesIt)
{
    struct Data
    {
        const char *dzien;
        QMap<int, int> zastepcze;
        QList<int> odrzucone;
    };
    const QMap<int, int> wycofane = {{7, 9}, {8, 10}, {15, 13}, {16, 14}};
    const Data daty[] = {
        {"2009-6-15", {}, {999}},
        {"2010-6-15", wycofane, {999}},
        {"2020-6-15", wycofane, {4, 999}},
    };
    const QJsonObject wynik =
        Klient({QStringLiteral("wycofane"), QStringLiteral("[[2009, 6, 15], [2010, 6, 15], [2020, 6, 15]]")});
    for (const Data &d : daty) {
        const QJsonObject rodzaje = wynik[QLatin1String(d.dzien)].toObject();
        ASSERT_EQ(rodzaje.size(), 22) << d.dzien;
        int zapisany = 0;
        for (int rodzaj = 0; rodzaj <= 21; ++rodzaj) {
            const int wpisany = rodzaj == 21 ? 999 : rodzaj;
            SCOPED_TRACE(testing::Message() << d.dzien << ", " << wpisany);
            const QJsonObject r = rodzaje[QString::number(wpisany)].toObject();
            if (d.odrzucone.contains(wpisany)) {
                EXPECT_TRUE(r[u"Odpowiedz"].toArray()[1].toString().startsWith(
                    QStringLiteral("RodzajPrzewozu musi być jednym z rodzajów przewozu taryfy: ")))
                    << Json(r[u"Odpowiedz"]).toStdString();
                EXPECT_EQ(r[u"RodzajPrzewozu"].toInt(), zapisany);
                continue;
            }
            zapisany = d.zastepcze.value(wpisany, wpisany);
            EXPECT_EQ(Json(r[u"Odpowiedz"]), Json(QJsonValue()));
            EXPECT_EQ(r[u"Grupa"].toInt(), zapisany);
            EXPECT_EQ(r[u"RodzajPrzewozu"].toInt(), zapisany);
            EXPECT_EQ(r[u"NaleznoscTaryfowa"].toInteger(),
                      rodzaje[QString::number(zapisany)].toObject()[u"NaleznoscTaryfowa"].toInteger());
        }
        for (int rodzaj : wycofane.keys())
            EXPECT_GT(rodzaje[QString::number(rodzaj)].toObject()[u"NaleznoscTaryfowa"].toInteger(), 0)
                << d.dzien << ", " << rodzaj;
    }
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// Groups of 40 t of a kind the new edition neither has nor replaces (Cargo
// "C" from 2019, LHS 109 from 2018) and of a kind it has, over a fixed route
// of 300 km, the date then moved into the new edition, the first group the
// current position: whether the lacking kind's position is the current one
// or not, it keeps its kind, is charged nothing (also after Obliczaj and
// another route) and its remark names the kind and the edition; the other
// group is charged by the new edition.
struct RodzajBrakujacy
{
    const char *nazwa;
    TRodzajTaryfy taryfa;
    const char *przypadek;
    // The lacking kind and its position.
    int rodzaj;
    int pozycja;
    const char *uwaga;
    // The other group's tariff due charge after the move.
    qint64 naleznosc;
};

class RodzajeBrakujace : public SerwerTest, public ::testing::WithParamInterface<RodzajBrakujacy>
{
};

TEST_P(RodzajeBrakujace, APositionOfAKindTheNewEditionLacksKeepsItAndIsChargedNothing)
{
    const RodzajBrakujacy &p = GetParam();
    if (p.taryfa == rtLHS) {
        m_mainForm->OknoOtworz(OknaId::Obliczenia);
        Okno().Akcja(QStringLiteral("ATaryfaLHS"))->Execute();
    }
    const QJsonObject wynik = Klient({QStringLiteral("brakujacy"), QString::fromUtf8(p.przypadek)});
    ASSERT_EQ(Dane().DanePozycjaAktywna(), 1);
    const auto pozycja = [&](const char *AEtap, int APozycja) {
        return wynik[QLatin1String(AEtap)].toArray()[APozycja - 1].toObject();
    };
    EXPECT_GT(pozycja("Przed", p.pozycja)[u"NaleznoscTaryfowa"].toInteger(), 0);
    const int inna = 3 - p.pozycja;
    for (const char *etap : {"Po", "Obliczaj", "DrogaKm"}) {
        const QJsonObject brakujaca = pozycja(etap, p.pozycja);
        EXPECT_EQ(brakujaca[u"RodzajPrzewozu"].toInt(), p.rodzaj) << etap;
        EXPECT_EQ(brakujaca[u"Waluta"].toInt(), 0) << etap;
        for (auto kwota = brakujaca.begin(); kwota != brakujaca.end(); ++kwota) {
            if (kwota.key() != u"RodzajPrzewozu" && kwota.key() != u"Waluta")
                EXPECT_EQ(kwota.value().toInteger(), 0) << etap << ", " << kwota.key().toStdString();
        }
    }
    for (const char *etap : {"Po", "Obliczaj"})
        EXPECT_EQ(pozycja(etap, inna)[u"NaleznoscTaryfowa"].toInteger(), p.naleznosc) << etap;
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = Dane().ObliczeniaUwagi();
    const QString id = [&] {
        const DataSet::RecordScope rekord(*Dane().mtWagonyObl(), p.pozycja);
        return Dane().mtWagonyObl()->FieldByName(QStringLiteral("Id"))->AsString();
    }();
    QStringList uwagiPozycji;
    for (int i = 0; i < uwagi->Count(); ++i) {
        if (uwagi->GetItems(i)->Id() == id)
            uwagiPozycji << uwagi->GetItems(i)->Tresc();
    }
    EXPECT_TRUE(uwagiPozycji.contains(QString::fromUtf8(p.uwaga))) << uwagiPozycji.join(u'|').toStdString();
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

const char *const UwagaBrakC = "Edycja taryfy TT PKP CARGO od: 2019-01-01 nie zna rodzaju przewozu C - opłata nie "
                               "została wyliczona, wybierz inny rodzaj przewozu.";
const char *const UwagaBrak109 = "Edycja taryfy TT PKP LHS od: 2018-01-01 nie zna rodzaju przewozu §20 - opłata nie "
                                 "została wyliczona, wybierz inny rodzaj przewozu.";

const RodzajBrakujacy RodzajeBrakujacePrzypadki[] = {
    {"CargoCCurrent", rtCargo, R"({"data": [2018, 6, 15], "nowa": [2019, 6, 15], "rodzaje": [4, 9]})", 4, 1,
     UwagaBrakC, 2176000},
    {"CargoCNotCurrent", rtCargo, R"({"data": [2018, 6, 15], "nowa": [2019, 6, 15], "rodzaje": [9, 4]})", 4, 2,
     UwagaBrakC, 2176000},
    {"Lhs109Current", rtLHS, R"({"data": [2017, 6, 15], "nowa": [2018, 6, 15], "rodzaje": [109, 100]})", 109, 1,
     UwagaBrak109, 7876000},
    {"Lhs109NotCurrent", rtLHS, R"({"data": [2017, 6, 15], "nowa": [2018, 6, 15], "rodzaje": [100, 109]})", 109, 2,
     UwagaBrak109, 7876000},
};

INSTANTIATE_TEST_SUITE_P(Brakujace, RodzajeBrakujace, ::testing::ValuesIn(RodzajeBrakujacePrzypadki),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// Groups A-2, A-1 and E-1 of 40 t on 2019-06-15 over a fixed route of 300 km,
// entered by a client; in the window, whichever position is current, Taryfa
// LHS and back to Taryfa CARGO: another client reads every position's kind
// and amounts as the first read them, also after Obliczaj.
TEST_F(SerwerTest, ATariffSwitchedThereAndBackInTheWindowLeavesEveryPositionAsItWas)
{
    for (int biezaca = 1; biezaca <= 3; ++biezaca) {
        SCOPED_TRACE("position " + std::to_string(biezaca) + " current");
        const QJsonObject przed =
            Klient({QStringLiteral("na_trasie"), QStringLiteral(R"({"data": [2019, 6, 15], "rodzaje": [1, 0, 9]})")});
        ASSERT_EQ(przed[u"Pozycje"].toArray().size(), 3);
        Dane().SetDanePozycjaAktywna(biezaca);
        Okno().Akcja(QStringLiteral("ATaryfaLHS"))->Execute();
        Okno().Akcja(QStringLiteral("ATaryfaCargo"))->Execute();
        const QJsonObject po = Klient({QStringLiteral("odczyt")});
        EXPECT_EQ(Json(po[u"Pozycje"]), Json(przed[u"Pozycje"]));
        EXPECT_EQ(Json(po[u"Obliczaj"]), Json(przed[u"Pozycje"]));
    }
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// A contract of June 2019 whose rate unit the program does not know: every
// calculation of that month fails.
class SerwerAwariaTest : public SerwerTest
{
protected:
    void UmowyDodaj(Fb::Connection &ABaza) override
    {
        DbTest::Execute(ABaza, QStringLiteral("insert into t_umowy (u_id, u_nazwa, u_pwz_pwz_id, u_obowiazuje_od, "
                                              "u_obowiazuje_do, u_aktywny) values (90, 'C/2019/090', 1, '2019-06-01', "
                                              "'2019-06-30', 1)"));
        DbTest::Execute(ABaza, QStringLiteral("insert into t_umowy_pozycje (up_id, up_u_id, up_symbol, up_stawka, "
                                              "up_stawka_jdn_symbol, up_stawka_wlt_symbol, up_aktywna, "
                                              "up_obowiazuje_od, up_obowiazuje_do) values (90, 90, 'Furmanki', 10, "
                                              "'furmanka', 'PLN', 1, '2019-06-01', '2019-06-30')"));
    }
};

TEST_F(SerwerAwariaTest, AnErrorInsideACallReachesTheClientInTimeAndNothingIsStoredHalf)
{
    const QJsonObject wynik = Klient({QStringLiteral("awaria")});
    const QJsonArray furmanka = Blad("Failed", "Nie można rozpoznać jednostki stawki dla wartości: furmanka");
    Odpowiedzi(wynik, {
        {"Data", furmanka},
        {"DataPrzewozu", 43626.0},
        // Beginning a position calculates nothing; storing it fails and
        // stores nothing.
        {"Dodaj", QJsonValue()},
        {"Zapisz", furmanka},
        {"Ilosc", 2},
    });
    EXPECT_EQ(Dane().DaneIlosc(), 2);
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

TEST_F(SerwerTest, RefusedValuesKeepWhatWasThereAndARefusedPositionCanBeCorrectedOrGivenUp)
{
    const QJsonObject wynik = Klient({QStringLiteral("odmowa")});
    const QJsonArray ujemna = Blad("Failed", "Masa nie może być ujemna.");
    Odpowiedzi(wynik, {
        // Corrected in the refused position and saved again.
        {"Ujemna", ujemna},
        {"MasaWEdycji", -5.0},
        {"Poprawiona", QJsonValue()},
        {"MasaPoprawiona", 30.0},
        // Given up by reading the position anew.
        {"ZnowuUjemna", ujemna},
        {"MasaOdczytanaPonownie", 30.0},
        {"Porzucona", QJsonValue()},
        {"MasaPorzucona", 30.0},
        // An added position is added once, when it is right.
        {"DodanaUjemna", ujemna},
        {"IloscPoOdmowie", 1},
        {"DodanaPoprawiona", QJsonValue()},
        {"IloscPoDodaniu", 2},
        {"ZapiszBezEdycji",
         Blad("Failed", "Nie rozpoczęto dodawania ani zmiany grupy wagonów: najpierw wywołaj Dodaj lub Zmien.")},
        {"IloscNaKoniec", 2},
        // What the calculation window's fields cannot hold.
        {"KursEuroUjemny", Blad("Failed", "Kurs euro musi mieścić się w zakresie od 0,0000 do 999,9999.")},
        {"KursEuroNajwiekszy", Blad("Failed", "Kurs euro musi mieścić się w zakresie od 0,0000 do 999,9999.")},
        {"KursEuroZaDuzy", Blad("Failed", "Kurs euro musi mieścić się w zakresie od 0,0000 do 999,9999.")},
        {"DrogaKmUjemna", Blad("Failed", "Odległość musi mieścić się w zakresie od 0 do 9999.")},
        {"DrogaKmZaDuza", Blad("Failed", "Odległość musi mieścić się w zakresie od 0 do 9999.")},
        {"DataNieLiczba", Blad("InvalidArgs", "Nieprawidłowa wartość dla DataPrzewozu: oczekiwano liczby.")},
        {"DataZaPozna",
         Blad("Failed", "Data przewozu musi mieścić się w zakresie od 1752-09-14 do 9999-12-31.")},
        {"DataZaWczesna",
         Blad("Failed", "Data przewozu musi mieścić się w zakresie od 1752-09-14 do 9999-12-31.")},
        {"KursEuro", 45000},
        {"DrogaKm", 120},
        {"DataBezZmian", true},
        // What the position's members cannot hold.
        {"MasaNieLiczba", Blad("InvalidArgs", "Nieprawidłowa wartość dla MasaNetto: oczekiwano liczby.")},
        {"RazemMasaNieskonczona", Blad("InvalidArgs", "Nieprawidłowa wartość dla RazemMasa: oczekiwano liczby.")},
        {"RodzajZmianyMasy", Blad("Failed", "RodzajZmianyMasy musi mieścić się w zakresie od 0 do 2.")},
        {"Waluta", Blad("Failed", "Waluta musi mieścić się w zakresie od 0 do 1.")},
        {"RodzajGrupyPrzewozu", Blad("Failed", "RodzajGrupyPrzewozu musi mieścić się w zakresie od 0 do 5.")},
        // What the calculation cannot use is refused, and the group keeps its value.
        {"RodzajPrzewozuNieznany", Blad("Failed", "RodzajPrzewozu musi być jednym z rodzajów przewozu taryfy: "
                                     "0, 1, 2, 3, 5, 6, 9, 10, 11, 12, 13, 14, 19, 20, 17, 18.")},
        {"WagonyNieznane", Blad("Failed", "Wagony musi być jednym z rodzajów wagonów taryfy: "
                                     "FRQ_WR_PRZEWOZNIKA, FRQ_WR_PRYWATNE, FRQ_WR_INTERFRIGO.")},
        {"FormulaBledna", Blad("Failed", "ZnAkwizycyjna musi być formułą obliczeń, np. +12%+10%-50 (Nieprawidłowe wyrażenie: abc).")},
        {"FormulaDodatkowaBledna", Blad("Failed", "OpDodatkowe musi być formułą obliczeń, np. +12%+10%-50 (Nieprawidłowy znak: x).")},
        {"FormulaBezWyniku", Blad("Failed", "Wyniku formuły ZnPodstawowa nie można obliczyć: dzielenie przez zero "
                                            "lub działanie bez wyniku.")},
        {"WagonyPrywatne", QJsonValue()},
        {"FormulaPoprawna", QJsonValue()},
        {"MasaNettoPozycji", 30.0},
        {"RodzajPrzewozuPozycji", 0},
        {"WagonyPozycji", QStringLiteral("FRQ_WR_PRYWATNE")},
        {"ZnAkwizycyjnaPozycji", QString()},
        {"OpDodatkowePozycji", QString()},
        {"ZnPodstawowaPozycji", QString()},
        {"ZapisPozycji", QJsonValue()},
        {"KolumnaZaznacz", Blad("Failed", "AKolumna metody Zaznacz musi mieścić się w zakresie od 0 do 12.")},
        {"KolumnaZaznaczWszystkie",
         Blad("Failed", "AKolumna metody ZaznaczWszystkie musi mieścić się w zakresie od 0 do 12.")},
        {"DomyslnaFormula", Blad("Failed", "DomZnAkwizycyjna musi być formułą obliczeń, np. +12%+10%-50 (Nieprawidłowe wyrażenie: abc).")},
    });
    EXPECT_EQ(Pole(1, "ZnizkaSprzedaz")->AsString(), QStringLiteral("-10%+5"));
    EXPECT_EQ(Pole(1, "Masa")->AsFloat(), 30.0);
    EXPECT_EQ(Pole(2, "Masa")->AsFloat(), 10.0);
    EXPECT_EQ(Dane().WalutaKursEuro(), Currency::FromRaw(45000));
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// A formula member refuses a number that no amount of the calculation
// holds, naming itself and the range, and keeps its value; a store the
// position refuses leaves the edit for correction but holds its client up in
// nothing: the client reads (also through another object of its own), and
// clears.
TEST_F(SerwerTest, FormulasBeyondTheAmountsAreRefusedAndARefusedStoreHoldsNothingUp)
{
    const QJsonObject wynik = Klient({QStringLiteral("zakres")});
    for (const char *czlon : {"ZnPodstawowa", "ZnAkwizycyjna", "ZnSprzedazna", "OpDodatkowe", "ZnCalopociagowa"}) {
        const QString odmowa =
            QStringLiteral("Liczby formuły %1 muszą mieścić się w zakresie od 0 do 999\u00A0999\u00A0999,99.")
                .arg(QLatin1String(czlon));
        QJsonArray odmowy;
        for (int i = 0; i < 5; ++i)
            odmowy.append(QJsonArray{QStringLiteral("FrachtomatTT.Error.Failed"), odmowa});
        EXPECT_EQ(Json(wynik[QLatin1String(czlon)]), Json(odmowy)) << czlon;
        EXPECT_EQ(wynik[QLatin1String(czlon) + QLatin1String("Pozycji")].toString(), QString()) << czlon;
    }
    // A formula whose result no amount holds is taken, and its store refused,
    // naming the formula by its name in the calculation, and the formula by
    // at most its first 100 characters; corrected, it is stored.
    const auto wynikOdmowa = [](const char *ANazwa, const QString &ACytat) {
        const QString odmowa =
            QStringLiteral("Błąd w formule: %1: Wynik formuły \"%2\" przekracza zakres wartości walutowej.")
                .arg(QString::fromUtf8(ANazwa), ACytat);
        return QJsonArray{QJsonValue(), QJsonArray{QStringLiteral("FrachtomatTT.Error.Failed"), odmowa}, QJsonValue()};
    };
    const QString poZakresem = QStringLiteral("+999999999*999999999");
    Odpowiedzi(wynik, {
        {"ZnPodstawowaWynik", wynikOdmowa("Taryfowa opłata podstawowa", poZakresem)},
        {"ZnAkwizycyjnaWynik", wynikOdmowa("Zniżka akwizycyjna", poZakresem)},
        {"ZnSprzedaznaWynik", wynikOdmowa("Zniżka sprzedażna", poZakresem)},
        {"OpDodatkoweWynik", wynikOdmowa("Opłaty dodatkowe", poZakresem)},
        {"DlugaWynik", wynikOdmowa("Zniżka akwizycyjna",
                                   poZakresem + QStringLiteral("+1").repeated(40) + QStringLiteral("…"))},
    });
    const QJsonArray ujemna = Blad("Failed", "Masa nie może być ujemna.");
    Odpowiedzi(wynik, {
        // A formula no position holds is refused as the member, not as the field.
        {"Dluga", Blad("Failed", "ZnPodstawowa może mieć najwyżej 500 znaków; podany tekst ma 10000.")},
        {"DlugaPozycji", 0},
        {"DlugaDomyslna", Blad("Failed", "DomZnPodstawowa może mieć najwyżej 500 znaków; podany tekst ma 10000.")},
        {"Najwieksza", QJsonValue()},
        {"ZapiszNajwieksza", QJsonValue()},
        {"ZnSprzedaznaZapisana", QStringLiteral("-10%+999999999,99")},
        {"ZmienOdmowa", ujemna},
        {"ZmienOdmowaBezZaznaczenia", ujemna},
        {"Pobierz", QJsonValue()},
        {"MasaPobrana", 0.0},
        {"ZapiszPoPobraniu",
         Blad("Failed", "Nie rozpoczęto dodawania ani zmiany grupy wagonów: najpierw wywołaj Dodaj lub Zmien.")},
        {"DodajOdmowa", ujemna},
        {"PobierzDrugiej", QJsonValue()},
        {"DodajOdmowaPonownie", ujemna},
        {"Wyczysc", QJsonValue()},
        {"Ilosc", 1},
    });
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// A store refused for its calculation leaves the stored position as it was,
// its inputs, amounts and remarks: the client and a second one read it so,
// and the calculation goes on over it.
TEST_F(SerwerTest, ARefusedStoreLeavesTheStoredPositionAsItWas)
{
    const QJsonObject przed = QJsonObject{
        {QStringLiteral("ZnPodstawowa"), QString()},
        {QStringLiteral("NaleznoscTaryfowa"), 7156800},
        {QStringLiteral("StawkaUzytNaToneNalezSprzed"), 100},
    };
    const QJsonObject wynik = Klient({QStringLiteral("odrzucona")});
    Odpowiedzi(wynik, {
        {"Przed", przed},
        {"Zapisz", Blad("Failed", "Błąd w formule: Taryfowa opłata podstawowa: Wynik formuły "
                                  "\"+999999999*999999999\" przekracza zakres wartości walutowej.")},
        {"Pobierz", przed},
    });
    {
        // What the calculation noted of the position stays too; read where
        // the window's cursor does not move.
        MemTable &pozycje = *Dane().mtWagonyObl();
        const DataSet::RecordScope pierwsza(pozycje, 1);
        EXPECT_EQ(UwagiPozycji(Dane(), pozycje.FieldByName(QStringLiteral("Id"))->AsString()),
                  QStringList{EngineTexts::SObliczSprzedazPonizejAkwizycji});
        EXPECT_EQ(pozycje.FieldByName(QStringLiteral("ZnizkaPodstawowa"))->AsString(), QString());
        EXPECT_EQ(pozycje.FieldByName(QStringLiteral("NaleznoscTaryfowa"))->AsCurrency(),
                  Currency::FromRaw(7156800));
    }

    const QJsonObject drugi = Klient({QStringLiteral("po_odrzuceniu")});
    Odpowiedzi(drugi, {
        {"Pobierz", przed},
        {"Zmien", przed},
        {"ZapiszBezZmian", QJsonValue()},
        {"Obliczaj", QJsonValue()},
        {"Data", QJsonValue()},
        {"DataPrzewozu", 43631.0},
    });
    const QJsonArray po = drugi[u"Po"].toArray();
    ASSERT_EQ(po.size(), 2);
    EXPECT_EQ(po[0].toObject()[u"ZnPodstawowa"].toString(), QString());
    for (const QJsonValue &pozycja : po)
        EXPECT_GT(pozycja.toObject()[u"NaleznoscTaryfowa"].toInteger(), 0) << Json(pozycja).toStdString();
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

// The user adds a position, or commits an edit of the current one: the
// client sees the position once, before it is stored, and its change is kept.
struct ZmianaUzytkownika
{
    const char *nazwa;
    std::function<void(TfObliczenia &)> wykonaj;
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
        blad = Komunikat([&] { p.wykonaj(Okno()); });
    });
    EXPECT_EQ(blad, QString());
    const QJsonArray odczyty = wynik[u"Odczyty"].toArray();
    ASSERT_EQ(odczyty.size(), 1);
    EXPECT_TRUE(odczyty[0].toObject()[u"Sciezka"].toString().startsWith(u"/ZmianaDanych/"));
    EXPECT_EQ(odczyty[0].toObject()[u"IloscWagonow"].toInt(), p.iloscWagonow);
    ASSERT_EQ(Dane().DaneIlosc(), p.iloscPozycji);
    EXPECT_EQ(Pole(p.pozycja, "ZnizkaSprzedaz")->AsString(), QStringLiteral("-5%"));
    EXPECT_EQ(Pole(p.pozycja, "Ilosc")->AsInteger(), p.iloscWagonow);
    if (p.iloscPozycji > 1) {
        EXPECT_EQ(Pole(1, "ZnizkaSprzedaz")->AsString(), QString());
    }
}

const ZmianaUzytkownika ZmianyUzytkownikow[] = {
    {"UserAddsAPosition", [](TfObliczenia &AOkno) { AOkno.Wagony()->DaneDodaj(); }, 2, 2, 1},
    {"UserCommitsAnEdit",
     [](TfObliczenia &AOkno) {
         MemTable *edycja = AOkno.DMWagony()->admDaneEdycja();
         edycja->Edit();
         edycja->FieldByName(QStringLiteral("Ilosc"))->SetAsInteger(3);
         edycja->Post();
     },
     1, 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, ZmianyUzytkownika, ::testing::ValuesIn(ZmianyUzytkownikow),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// The callback's path names no object of the client: the bus library's
// English answer is told in Polish.
TEST_F(SerwerTest, ACallbackToAPathWithoutAnObjectFailsInPolish)
{
    QString blad = QStringLiteral("?");
    Klient({QStringLiteral("brakobiektu")}, [&] { blad = Komunikat([&] { Okno().Wagony()->DaneDodaj(); }); });
    EXPECT_EQ(blad, QStringLiteral("Program-klient nie udostępnia obiektu /nie/ma z metodą ZmianaDanych."));
    EXPECT_EQ(Dane().DaneIlosc(), 1);
}

TEST_F(SerwerTest, AClientThatDoesNotAnswerInTimeFailsTheCallback)
{
    m_automatyzacja->Serwer().SetCallbackTimeout(300);
    QString blad;
    Klient({QStringLiteral("zmiana"), QStringLiteral("2")},
           [&] { blad = Komunikat([&] { Okno().Wagony()->DaneDodaj(); }); });
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Program-klient nie odpowiedział na wywołanie ZmianaDanych: ")))
        << blad.toStdString();
    EXPECT_EQ(Dane().DaneIlosc(), 1);
}

// An edition and a relation of the sample network that it charges.
struct RelacjaEdycji
{
    const char *nazwa;
    const char *akcja;
    const char *nadania;
    const char *przeznaczenia;
};

// Every kind of carriage with every kind of wagons of the edition on
// 2009-06-15, as a client adds the groups after the route was given in the
// window: the amounts read after Zapisz(True) are those after Obliczaj, and
// those of the window when a user enters the same in it.
class KazdyRodzaj : public SerwerTest, public ::testing::WithParamInterface<RelacjaEdycji>
{
protected:
    // Writes the fields of the edit record and commits them, as the window's
    // controls bound to them do.
    static void Zatwierdz(const QList<std::pair<QString, Variant>> &AWartosci)
    {
        MemTable *edycja = Dane().admDaneEdycja();
        edycja->Edit();
        for (const auto &[pole, wartosc] : AWartosci)
            edycja->FieldByName(pole)->SetValue(wartosc);
        edycja->Post();
        QApplication::processEvents();
    }
    // The station of the name, as the window's station choice writes it.
    static void StacjaWybierz(const QString &APola, const char *ANazwa)
    {
        const TWOTStationData *stacja = s_wot->Stations().FindByName(QString::fromUtf8(ANazwa));
        ASSERT_NE(stacja, nullptr) << ANazwa;
        Zatwierdz({{APola + QLatin1String("Nr"), stacja->NumerAsString()},
                   {APola + QLatin1String("Nazwa"), stacja->Nazwa()},
                   {APola + QLatin1String("Status"), stacja->Czynnosci().Count() > 0 ? 1 : 0},
                   {APola + QLatin1String("Id"), stacja->Id()}});
    }
    // Each kind of carriage of the edition with each kind of wagons.
    static QJsonArray Przypadki()
    {
        const TCalcul &taryfa = *Okno().ManagerTaryf()->Taryfa();
        const std::unique_ptr<DataSet> wagony(taryfa.WagonyRodzajeOpisy()->CreateDataSet(nullptr));
        QJsonArray przypadki;
        TRodzajePrzewozuDane rodzaj;
        for (int i = taryfa.RodzajPrzewozuPierwszy(); i <= taryfa.RodzajPrzewozuOstatni(); ++i) {
            taryfa.RodzajPrzewozuDane(i, rodzaj);
            for (wagony->First(); !wagony->Eof(); wagony->Next())
                przypadki.append(QJsonArray{rodzaj.Wartosc, wagony->FieldByName(QStringLiteral("IdValue"))->AsString()});
        }
        return przypadki;
    }
    // The route of the position: each of its fields as name=value.
    static QStringList Trasa(int APozycja)
    {
        QStringList trasa;
        for (const char *pole : {"DrogaUstalona", "DrogaKm", "StacjaNadaniaId", "StacjaNadaniaNr", "StacjaNadaniaNazwa",
                                 "StacjaNadaniaTyp", "StacjaNadaniaStatus", "StacjaPrzeznaczId", "StacjaPrzeznaczNr",
                                 "StacjaPrzeznaczNazwa", "StacjaPrzeznaczTyp", "StacjaPrzeznaczStatus"})
            trasa.append(QLatin1String(pole) + QLatin1Char('=') + Pole(APozycja, pole)->AsString());
        return trasa;
    }
    // The amounts of the window's current position, by the client's names.
    static QJsonObject WynikiOkna()
    {
        QJsonObject wyniki;
        for (const char *kwota : {"StawkaTaryfowa", "StawkaAkwizycyjna", "StawkaSprzedazna", "PrzewozneTaryfowe",
                                  "PrzewozneAkwizycyjne", "PrzewozneSprzedazne", "NaleznoscTaryfowa",
                                  "NaleznoscAkwizycyjna", "NaleznoscSprzedazna"})
            wyniki.insert(QLatin1String(kwota),
                          Dane().mtWagony()->FieldByName(QLatin1String(kwota))->AsCurrency().Raw());
        return wyniki;
    }
};

TEST_P(KazdyRodzaj, AmountsSavedByAClientAreThoseOfObliczajAndOfTheWindow)
{
    const RelacjaEdycji &p = GetParam();
    TfObliczenia &okno = dynamic_cast<TfObliczenia &>(static_cast<IFrachtomatTTHost &>(*m_automatyzacja).OknoObliczen());
    okno.Akcja(QLatin1String(p.akcja))->Execute();
    okno.DataZmien(Dzien(2009, 6, 15));
    StacjaWybierz(QStringLiteral("StacjaNadania"), p.nadania);
    StacjaWybierz(QStringLiteral("StacjaPrzeznacz"), p.przeznaczenia);
    ASSERT_GT(Pole(1, "DrogaKm")->AsInteger(), 0);
    const QJsonArray przypadki = Przypadki();
    const QJsonObject wynik =
        Klient({QStringLiteral("rodzaje"), QString::fromUtf8(QJsonDocument(przypadki).toJson(QJsonDocument::Compact))});
    const QJsonArray zapisane = wynik[u"Zapisane"].toArray();
    const QJsonArray obliczone = wynik[u"Obliczone"].toArray();
    ASSERT_EQ(zapisane.size(), przypadki.size());
    ASSERT_EQ(obliczone.size(), przypadki.size() + 1);
    // Each group the client added has the route whole: its stations too,
    // which the window and the printout show.
    const QStringList trasa = Trasa(1);
    ASSERT_TRUE(trasa.contains(QStringLiteral("StacjaNadaniaNazwa=") + QString::fromUtf8(p.nadania)))
        << trasa.join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(trasa.contains(QStringLiteral("StacjaPrzeznaczNazwa=") + QString::fromUtf8(p.przeznaczenia)))
        << trasa.join(QStringLiteral(", ")).toStdString();
    for (int i = 2; i <= przypadki.size() + 1; ++i)
        EXPECT_EQ(Trasa(i), trasa) << "position " << i;
    int naleznosci = 0;
    for (int i = 0; i < przypadki.size(); ++i) {
        const QJsonArray przypadek = przypadki[i].toArray();
        SCOPED_TRACE(Json(przypadek).toStdString());
        // The user adds each position from the one the route was given on.
        Dane().SetDanePozycjaAktywna(1);
        okno.Wagony()->DaneDodaj();
        Zatwierdz({{QStringLiteral("RodzajPrzewozu"), przypadek[0].toInt()}});
        Zatwierdz({{QStringLiteral("Wagony"), przypadek[1].toString()}});
        Zatwierdz({{QStringLiteral("Masa"), 40.0}});
        EXPECT_EQ(Json(zapisane[i]), Json(obliczone[i + 1]));
        EXPECT_EQ(Json(zapisane[i]), Json(WynikiOkna()));
        naleznosci += zapisane[i].toObject()[u"NaleznoscTaryfowa"].toInteger() > 0;
    }
    // Most kinds charge the relation: the comparison is of amounts.
    EXPECT_GT(naleznosci, przypadki.size() / 2);
    EXPECT_EQ(m_okna.Teksty(), QStringList());
}

const RelacjaEdycji RelacjeEdycji[] = {
    {"Cargo", "ATaryfaCargo", "Pyskowice", "Kraków Główny Towarowy"},
    {"LHS", "ATaryfaLHS", "Hrubieszów Towarowy LHS", "Sławków Południowy LHS"},
};

INSTANTIATE_TEST_SUITE_P(Edycje, KazdyRodzaj, ::testing::ValuesIn(RelacjeEdycji),
                         [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
