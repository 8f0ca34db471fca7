// The change register and row locks between two copies of the data layer:
// this process and a second one (UmowyKopia) on the same database.

#include "TestoweOknoEdycji.h"
#include "UmowyTestSupport.h"

#include "DatabasesTestSupport.h"

#include "Contracts/ContractsTexts.h"
#include "Db/Field.h"
#include "Firebird/Query.h"
#include "Firebird/Connection.h"

#include <gtest/gtest.h>

namespace {

const QString SzablonId = QStringLiteral("{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}");

bool ZawieraWpis(const QList<QStringList> &listy, const QString &koncowka)
{
    for (const QStringList &lista : listy)
        for (const QString &linia : lista)
            if (linia.endsWith(koncowka))
                return true;
    return false;
}

class ZmianyTest : public UmowyTest
{
protected:
    void SetUp() override
    {
        UmowyTest::SetUp();
        const QString path = DrugaKopia::BazaWspolna();
        Uruchom(path);
        m_sluchacz = IntfPtr<SluchaczZmian>(new SluchaczZmian);
        Umowy().ModulRejestruj(m_sluchacz.get());
        Umowy().UmowyOdczytaj();
        m_kopia = std::make_unique<DrugaKopia>(path);
    }

    void TearDown() override
    {
        m_kopia.reset();
        Umowy().ModulWyrejestruj(m_sluchacz.get());
        UmowyTest::TearDown();
    }

    bool CzekajNaWpis(const QString &koncowka)
    {
        return DbTest::RunUntil([&] { return ZawieraWpis(m_sluchacz->Listy, koncowka); });
    }

    IntfPtr<SluchaczZmian> m_sluchacz;
    std::unique_ptr<DrugaKopia> m_kopia;
};

} // namespace

// The own connection's changes reach the listeners and are dropped without
// refreshing anything.
TEST_F(ZmianyTest, OwnChangesAreDroppedWithoutRefresh)
{
    ASSERT_TRUE(Umowy().adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(2)));
    TestoweOknoEdycji::Wypelnij = [](DataSet &d) { Pole(&d, "u_nazwa")->SetAsString(QStringLiteral("C/2015/014a")); };
    Umowy().EdycjaZmien(Umowy().adqUmowy(), &TestoweOknoEdycji::staticMetaObject);
    ASSERT_TRUE(CzekajNaWpis(QStringLiteral("|T_UMOWY=2:1")));
    EXPECT_TRUE(Umowy().ZmianyDane().isEmpty());
    EXPECT_EQ(m_sluchacz->Obsluga, nullptr);
}

// Another copy's insert, change and delete reach the open dataset, and the
// user's current record stays where it was.
TEST_F(ZmianyTest, AnotherCopysChangesReachTheOpenDataset)
{
    Fb::Query *umowy = Umowy().adqUmowy();
    ASSERT_TRUE(umowy->Locate(QStringLiteral("U_ID"), Variant(3)));

    ASSERT_EQ(m_kopia->Polecenie(QStringLiteral("dodaj-umowe|Z/DRUGIEJ/1|2")), QStringLiteral("OK"));
    ASSERT_TRUE(DbTest::RunUntil([umowy] { return umowy->RecordCount() == 6; }));
    EXPECT_EQ(Pole(umowy, "U_ID")->AsInteger(), 3);
    EXPECT_FALSE(umowy->UpdatesPending());
    EXPECT_EQ(umowy->Lookup(QStringLiteral("U_NAZWA"), {Variant(QStringLiteral("Z/DRUGIEJ/1"))}, QStringLiteral("PWZ_SYMBOL"))
                  .ToString(),
              QStringLiteral("LHS"));

    ASSERT_EQ(m_kopia->Polecenie(QStringLiteral("zmien-umowe|1|C/2019/001-zm")), QStringLiteral("OK"));
    ASSERT_TRUE(DbTest::RunUntil([umowy] {
        return umowy->Lookup(QStringLiteral("U_ID"), {Variant(1)}, QStringLiteral("U_NAZWA")).ToString()
               == QStringLiteral("C/2019/001-zm");
    }));
    EXPECT_EQ(Pole(umowy, "U_ID")->AsInteger(), 3);

    ASSERT_EQ(m_kopia->Polecenie(QStringLiteral("usun-umowe|2")), QStringLiteral("OK"));
    ASSERT_TRUE(DbTest::RunUntil([umowy] { return umowy->RecordCount() == 5; }));
    EXPECT_TRUE(umowy->Lookup(QStringLiteral("U_ID"), {Variant(2)}, QStringLiteral("U_ID")).IsNull());
    EXPECT_EQ(Pole(umowy, "U_ID")->AsInteger(), 3);
    EXPECT_TRUE(DbTest::RunUntil([this] { return Umowy().ZmianyDane().isEmpty(); }));
    EXPECT_TRUE(ZawieraWpis(m_sluchacz->Listy, QStringLiteral("|T_UMOWY=2:0")));
}

// A change to a table whose dataset is closed waits in the list and is
// worked off once the dataset is open and the refresh runs.
TEST_F(ZmianyTest, AClosedDatasetKeepsItsEntry)
{
    Umowy().adqSzablony()->Close();
    ASSERT_EQ(m_kopia->Polecenie(QStringLiteral("zmien-szablon|%1|Nowa nazwa").arg(SzablonId)), QStringLiteral("OK"));
    ASSERT_TRUE(CzekajNaWpis(QStringLiteral("|T_SZABLONY=%1:0").arg(SzablonId)));
    EXPECT_EQ(Umowy().ZmianyDane().size(), 1);

    Umowy().adqSzablony()->Open();
    Umowy().OdswiezanieBlokuj();
    Umowy().OdswiezanieOdblokuj();
    EXPECT_TRUE(Umowy().ZmianyDane().isEmpty());
    EXPECT_EQ(Pole(Umowy().adqSzablony(), "SZ_NAZWA")->AsString(), QStringLiteral("Nowa nazwa"));
}

// A condition another copy adds to another position does not come into the
// conditions of the position the user looks at.
TEST_F(ZmianyTest, AConditionOfAnotherPositionStaysOutOfTheDetail)
{
    Fb::Query *warunki = Umowy().adqWarunki();
    ASSERT_TRUE(Umowy().adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    ASSERT_EQ(warunki->RecordCount(), 3);

    ASSERT_EQ(m_kopia->Polecenie(QStringLiteral("dodaj-warunek|2|106592")), QStringLiteral("OK"));
    ASSERT_TRUE(CzekajNaWpis(QStringLiteral(":0")));
    ASSERT_TRUE(DbTest::RunUntil([this] { return Umowy().ZmianyDane().isEmpty(); }));
    EXPECT_EQ(warunki->RecordCount(), 3);

    ASSERT_EQ(m_kopia->Polecenie(QStringLiteral("dodaj-warunek|1|2702")), QStringLiteral("OK"));
    EXPECT_TRUE(DbTest::RunUntil([warunki] { return warunki->RecordCount() == 4; }));
}

// While this copy edits a contract, or a condition (which locks its
// contract), the other is refused with a message after the lock wait;
// nothing of either edit is lost.
namespace {

struct EdycjaDrugiejKopii
{
    const char *nazwa;
    const char *zbior;
    const char *klucz;
    const char *pole;
    const char *polecenie;
    const char *wartoscTutaj;
    const char *wartoscKopii;
};

const EdycjaDrugiejKopii EdycjeDrugiejKopii[] = {
    {"Contract", "umowy", "u_id", "u_nazwa", "zmien-umowe|1|", "PIERWSZA", "DRUGA"},
    {"Condition", "warunki", "upw_id", "upw_wartosc", "zmien-warunek|1|", "111", "222"},
};

class DrugaKopiaEdycjaTest : public ZmianyTest, public ::testing::WithParamInterface<EdycjaDrugiejKopii>
{
};

} // namespace

TEST_P(DrugaKopiaEdycjaTest, TheSecondCopyEditingTheSameRecordIsRefused)
{
    const EdycjaDrugiejKopii &e = GetParam();
    ASSERT_TRUE(Umowy().adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    Fb::Query *zbior = QLatin1String(e.zbior) == u"umowy" ? Umowy().adqUmowy() : Umowy().adqWarunki();
    ASSERT_TRUE(zbior->Locate(QLatin1String(e.klucz), Variant(1)));
    const QString wartosc = QStringLiteral("select %1 from %2 where %3 = 1")
                                .arg(QLatin1String(e.pole),
                                     QLatin1String(e.zbior) == u"umowy" ? QStringLiteral("t_umowy")
                                                                        : QStringLiteral("t_umowy_pozycje_warunki"),
                                     QLatin1String(e.klucz));
    const QString polecenie = QLatin1String(e.polecenie) + QLatin1String(e.wartoscKopii);
    QString odpowiedz;
    TestoweOknoEdycji::Wypelnij = [&](DataSet &d) {
        Pole(&d, e.pole)->SetAsString(QLatin1String(e.wartoscTutaj));
        odpowiedz = m_kopia->Polecenie(polecenie);
    };
    Umowy().EdycjaZmien(zbior, &TestoweOknoEdycji::staticMetaObject);
    EXPECT_EQ(odpowiedz, QStringLiteral("BLAD ") + ContractsTexts::SRekordZablokowany);
    EXPECT_EQ(Wartosc(wartosc).ToString(), QLatin1String(e.wartoscTutaj));

    // Once the lock is gone the other copy edits the current record.
    EXPECT_EQ(m_kopia->Polecenie(polecenie), QStringLiteral("OK"));
    EXPECT_EQ(Wartosc(wartosc).ToString(), QLatin1String(e.wartoscKopii));
    EXPECT_TRUE(DbTest::RunUntil([&] { return Pole(zbior, e.pole)->AsString() == QLatin1String(e.wartoscKopii); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrugaKopiaEdycjaTest, ::testing::ValuesIn(EdycjeDrugiejKopii),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// Another copy's committed change to a position or a condition survives an
// edit of the same row here that began before this copy heard of it: the
// edit starts from the row as the database holds it once the lock is
// granted, not from the row read before.
namespace {

struct ZmianaWiersza
{
    const char *nazwa;
    const char *zbior;
    const char *tabela;
    const char *klucz;
    const char *poleKopii;
    const char *wartoscKopii;
    const char *poleTutaj;
    const char *wartoscTutaj;
};

const ZmianaWiersza ZmianyWierszy[] = {
    {"Position", "pozycje", "t_umowy_pozycje", "up_id", "up_stawka_jdn_symbol", "wagon", "up_symbol", "Tutaj"},
    {"Condition", "warunki", "t_umowy_pozycje_warunki", "upw_id", "upw_wartosc", "2702", "upw_relacja", "zawiera"},
};

class ZmianaWierszaTest : public ZmianyTest, public ::testing::WithParamInterface<ZmianaWiersza>
{
};

} // namespace

TEST_P(ZmianaWierszaTest, AnEditKeepsTheOtherCopysChangeOfTheRow)
{
    const ZmianaWiersza &z = GetParam();
    ASSERT_TRUE(Umowy().adqUmowy()->Locate(QStringLiteral("U_ID"), Variant(1)));
    ASSERT_TRUE(Umowy().adqPozycje()->Locate(QStringLiteral("UP_ID"), Variant(1)));
    Fb::Query *zbior = QLatin1String(z.zbior) == u"pozycje" ? Umowy().adqPozycje() : Umowy().adqWarunki();
    ASSERT_TRUE(zbior->Locate(QLatin1String(z.klucz), Variant(1)));
    const QString wiersz = QStringLiteral(" from %1 where %2 = 1").arg(QLatin1String(z.tabela), QLatin1String(z.klucz));

    // This copy has not heard of the change when its edit begins.
    Umowy().OdswiezanieBlokuj();
    ASSERT_EQ(m_kopia->Polecenie(QStringLiteral("sql|update %1 set %2 = '%3' where %4 = 1")
                                     .arg(QLatin1String(z.tabela), QLatin1String(z.poleKopii),
                                          QString::fromUtf8(z.wartoscKopii), QLatin1String(z.klucz))),
              QStringLiteral("OK"));
    TestoweOknoEdycji::Wypelnij = [&z](DataSet &d) { Pole(&d, z.poleTutaj)->SetAsString(QString::fromUtf8(z.wartoscTutaj)); };
    Umowy().EdycjaZmien(zbior, &TestoweOknoEdycji::staticMetaObject);
    Umowy().OdswiezanieOdblokuj();

    EXPECT_EQ(Wartosc(QStringLiteral("select ") + QLatin1String(z.poleKopii) + wiersz).ToString(), QString::fromUtf8(z.wartoscKopii));
    EXPECT_EQ(Wartosc(QStringLiteral("select ") + QLatin1String(z.poleTutaj) + wiersz).ToString(), QString::fromUtf8(z.wartoscTutaj));
    EXPECT_EQ(Pole(zbior, z.poleKopii)->AsString(), QString::fromUtf8(z.wartoscKopii));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZmianaWierszaTest, ::testing::ValuesIn(ZmianyWierszy),
                         [](const auto &info) { return std::string(info.param.nazwa); });
