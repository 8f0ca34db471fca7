/*
 * Tests the goods data services resolved from the global container, each test running on its own
 * goods database, with the sample goods unless the test sets another first. The tests cover making
 * a missing database, how NHM fields display, and how the list is read. They also cover
 * date-dependent descriptions of NHM markings and hint text, both RID lists, and the TWR class
 * lookup over a table of cases. The TWR tests check that the lookup changes only after the list is
 * read again and that everything is empty on a database with the schema alone.
 */
#include "GoodsTestSupport.h"

#include "Core/PmContainer.h"
#include "Core/PmObjectFactory.h"
#include "Db/Field.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Firebird/Statement.h"
#include "Firebird/Transaction.h"
#include "Goods/uDMTowaryNHM.h"
#include "Goods/uDMTowaryRID.h"
#include "Goods/uDMTowaryTWR.h"
#include "Goods/uTowaryPodpowiedzi.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace GoodsTest;

namespace {

// Detaching from the Qt parent leaves the unique_ptr as the table's only owner, so it is deleted
// once.
std::unique_ptr<MemTable> Towary()
{
    const auto dane = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
    dane->DaneOdczytaj();
    std::unique_ptr<MemTable> towary(dane->PrzygotujDaneNHM());
    towary->setParent(nullptr);
    return towary;
}

} // namespace

TEST(TFRQ_DaneTowaryNHM, AMissingEmbeddedDatabaseIsMadeWithTheSampleGoods)
{
    // Brak sets up the connection but no file, so the read below is what creates the database.
    BazaTowarowUstaw(BazaTowarow::Brak);
    ASSERT_FALSE(QFileInfo::exists(SciezkaBazyTowarow()));
    const auto towary = Towary();
    EXPECT_TRUE(QFileInfo::exists(SciezkaBazyTowarow()));
    // Present in the sample goods, which proves the new database got them and not just the schema.
    EXPECT_TRUE(towary->Locate(QStringLiteral("nhm_numer"), QStringLiteral("270112")));
    EXPECT_EQ(towary->FieldByName(QStringLiteral("nhm_nazwa"))->AsString(),
              QStringLiteral("Węgiel bitumiczny, nawet sproszkowany, ale nieaglomerowany"));
}

TEST(TFRQ_DaneTowaryNHM, TheOpenEndShowsAsUntilRevokedAndTheNumberGrouped)
{
    const auto towary = Towary();
    ASSERT_TRUE(towary->Locate(QStringLiteral("nhm_numer"), QStringLiteral("270112")));
    const Field *doDnia = towary->FieldByName(QStringLiteral("nhm_data_do"));
    // An empty end date displays as "odwołania" while its raw text stays empty.
    EXPECT_EQ(doDnia->DisplayText(), QStringLiteral("odwołania"));
    EXPECT_EQ(doDnia->Text(), QString());
    EXPECT_EQ(doDnia->DisplayLabel(), QStringLiteral("Obowiązuje do"));
    ASSERT_TRUE(towary->Locate(QStringLiteral("nhm_numer"), QStringLiteral("440110")));
    // A real end date displays in year-month-day form, and the number displays differently from
    // its stored digits.
    EXPECT_EQ(doDnia->DisplayText(), QStringLiteral("2017-12-31"));
    EXPECT_NE(towary->FieldByName(QStringLiteral("nhm_numer"))->DisplayText(), QStringLiteral("440110"));
}

// The list is read by rowsets of 5000, between which a long reading can be
// cancelled; once read, no reading is watched any more.
TEST(TFRQ_DaneTowaryNHM, TheListIsReadByRowsetsAndWatchedOnlyWhileRead)
{
    const auto dane = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
    auto *lista = qobject_cast<Fb::Query *>(dane->TowaryNHM());
    ASSERT_NE(lista, nullptr);
    // Rowsets of 5000 are set before any read.
    EXPECT_EQ(lista->RowsetSize(), 5000);
    dane->DaneOdczytaj();
    EXPECT_TRUE(lista->Active());
    // After the read, no fetch progress handler is left on the query.
    EXPECT_FALSE(lista->OnFetchProgress);
}

TEST(TFRQ_TowaryNHMOznaczenia, DescribesTheSymbolsValidOnTheDate)
{
    TFRQ_TowaryNHMOznaczenia oznaczenia(GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>());
    // Asking before any date is set throws instead of returning an empty description.
    EXPECT_THROW(oznaczenia.Opis(QStringLiteral("R")), EArgumentException);
    oznaczenia.SetData(Dzien(2018, 6, 1));
    // The lower-case "z" matches, and the description depends on the date: 2018-06-01 and
    // 2019-01-01 give different texts for the same symbol.
    EXPECT_EQ(oznaczenia.Opis(QStringLiteral("z")), QStringLiteral("Przewóz wymaga zezwolenia"));
    oznaczenia.SetData(Dzien(2019, 1, 1));
    EXPECT_EQ(oznaczenia.Opis(QStringLiteral("Z")), QStringLiteral("Przewóz wymaga zezwolenia właściwego organu"));
    // An unknown symbol gives an empty string, not an exception.
    EXPECT_EQ(oznaczenia.Opis(QStringLiteral("Q")), QString());
}

TEST(TNHMOznaczeniaDataHintShowDelegate, OneLinePerSymbolAndAnUnknownOneWithoutDescription)
{
    TFRQ_TowaryNHMOznaczenia oznaczenia(GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>());
    oznaczenia.SetData(Dzien(2020, 1, 1));
    // "R, Q" is split into two symbols and the lines are joined with a carriage return. The
    // unknown Q still gets a line, with nothing after "Q: ".
    EXPECT_EQ(TNHMOznaczeniaDataHintShowDelegate::Podpowiedz(oznaczenia, QStringLiteral("R, Q")),
              QStringLiteral("R: Towar niebezpieczny - podlega przepisom RID\rQ: "));
    EXPECT_EQ(TNHMOznaczeniaDataHintShowDelegate::Podpowiedz(oznaczenia, QString()), QString());
}

TEST(TFRQDaneTowaryRID, ReadsBothListsWithTheirCriteria)
{
    const auto rid = GlobalContainer().Resolve<IFRQ_DaneTowaryRID>();
    rid->DaneOdczytaj();
    // The sample has ten rows in each RID list.
    EXPECT_EQ(rid->RIDAlfabetyczne()->RecordCount(), 10);
    EXPECT_EQ(rid->RIDNumeryczne()->RecordCount(), 10);
    std::unique_ptr<MemTable> num(rid->PrzygotujDaneNum());
    EXPECT_EQ(num->FieldByName(QStringLiteral("rsn_numer_un"))->DisplayLabel(), QStringLiteral("Numer UN"));
    // Reading again keeps the lists.
    rid->DaneOdczytaj();
    // num was prepared before the second read and still counts ten rows.
    EXPECT_EQ(num->RecordCount(), 10);
}

// One TWR case: nazwa names the test instance, the other fields are Klasa's arguments and its
// expected answer.
struct KlasaTWR
{
    const char *nazwa;
    const char *numerUN;
    const char *klasa;
    QDate dzien;
    bool oczekiwana;
};

// Printing only the name keeps gtest's output to the case name instead of the struct's bytes.
void PrintTo(const KlasaTWR &p, std::ostream *out)
{
    *out << p.nazwa;
}

class TFRQ_TowaryTWRKlasa : public ::testing::TestWithParam<KlasaTWR>
{
};

TEST_P(TFRQ_TowaryTWRKlasa, Answers)
{
    const auto towary = GlobalContainer().Resolve<IFRQ_TowaryTWR>();
    const KlasaTWR &p = GetParam();
    EXPECT_EQ(towary->Klasa(QString::fromUtf8(p.numerUN), QString::fromUtf8(p.klasa), TDateTime::FromDate(p.dzien)),
              p.oczekiwana);
}

// The dated cases show both ends of a validity range count: 1017 class 2 matches on 2019-01-01 and
// on 2018-12-31. The "105" case shows the number must match whole, not as a prefix of "1051".
const KlasaTWR KlasyTWR[] = {
    {"SameCase", "1017", "2", QDate(2020, 1, 1), true},
    {"OtherLetterCase", "1051", "6.1", QDate(2020, 1, 1), true},
    {"StartDateCounts", "1017", "2", QDate(2019, 1, 1), true},
    {"EndDateCounts", "1017", "2", QDate(2018, 12, 31), true},
    {"EndedTheDayBefore", "0081", "1", QDate(2009, 12, 31), false},
    {"SecondClassOfOneNumber", "1051", "3", QDate(2020, 1, 1), true},
    {"ClassTheNumberLacks", "1051", "8", QDate(2020, 1, 1), false},
    {"UnknownNumber", "9999", "2", QDate(2020, 1, 1), false},
    {"NumberMatchedWhole", "105", "6.1", QDate(2020, 1, 1), false},
};

// The generator names each instance after nazwa, for example
// Przypadki/TFRQ_TowaryTWRKlasa.Answers/SameCase.
INSTANTIATE_TEST_SUITE_P(Przypadki, TFRQ_TowaryTWRKlasa, ::testing::ValuesIn(KlasyTWR),
                         [](const ::testing::TestParamInfo<KlasaTWR> &info) { return std::string(info.param.nazwa); });

TEST(TFRQ_TowaryTWR, TheMapFollowsTheListReadAgainFromTheDatabase)
{
    const auto towary = GlobalContainer().Resolve<IFRQ_TowaryTWR>();
    // In the sample, 1829 has no class 2 entry yet.
    EXPECT_FALSE(towary->Klasa(QStringLiteral("1829"), QStringLiteral("2"), Dzien(2020, 1, 1)));
    {
        Fb::ConnectionParams parametry;
        parametry.SetValue(Fb::ConnectionParams::Database, SciezkaBazyTowarow());
        parametry.SetValue(Fb::ConnectionParams::UserName, QStringLiteral("SYSDBA"));
        parametry.SetValue(Fb::ConnectionParams::CharacterSet, QStringLiteral("UTF8"));
        // A separate connection changes the table directly, then commits and closes at the end of
        // the block, so the service sees only the committed data.
        Fb::Connection wlasciciel;
        wlasciciel.SetParams(parametry);
        wlasciciel.Open();
        Fb::Transaction transakcja(&wlasciciel);
        transakcja.StartTransaction();
        Fb::Statement(wlasciciel, QStringLiteral("update t_twr_pozycje set wrp_klasa = '2' where wrp_numer_un = '1829'"),
                      &transakcja)
            .Execute();
        transakcja.Commit();
    }
    // The map stays until the list is read again (the TWR window reads it when it opens).
    EXPECT_FALSE(towary->Klasa(QStringLiteral("1829"), QStringLiteral("2"), Dzien(2020, 1, 1)));
    // DaneOdswiez on a new object from the factory re-reads the list, and the instance resolved
    // above answers from it afterwards.
    FactoryCreateInterface<IFRQ_DaneTowaryTWR>()->DaneOdswiez();
    EXPECT_TRUE(towary->Klasa(QStringLiteral("1829"), QStringLiteral("2"), Dzien(2020, 1, 1)));
}

TEST(EmptyGoodsDatabase, ListsAreEmptyAndNoClassMatches)
{
    // Schemat gives tables with no rows, so every lookup below runs on empty lists.
    BazaTowarowUstaw(BazaTowarow::Schemat);
    EXPECT_EQ(Towary()->RecordCount(), 0);
    EXPECT_FALSE(GlobalContainer().Resolve<IFRQ_TowaryTWR>()->Klasa(QStringLiteral("1005"), QStringLiteral("2"),
                                                                     Dzien(2020, 1, 1)));
    TFRQ_TowaryNHMOznaczenia oznaczenia(GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>());
    oznaczenia.SetData(Dzien(2020, 1, 1));
    // "R", described in the sample, gives an empty string here; with the date set, there is no
    // exception either.
    EXPECT_EQ(oznaczenia.Opis(QStringLiteral("R")), QString());
}
