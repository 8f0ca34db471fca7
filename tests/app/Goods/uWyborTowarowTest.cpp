/*
 * Tests the executors that write a chosen NHM goods or RID entry into a position held by a
 * TestHost. Each fixture reads the data from the container and keeps its own copies of the
 * datasets. Its Wybierz helper locates the record, hands the executor the datasets and the host,
 * then calls Wykonaj. When a choice among several entries is needed, a modal chooser opens and the
 * test's handler acts in it. Cancelling there throws EWyborPrzerwany and leaves the host
 * unchanged. WarunekNHM, the filter text behind the NHM lookup, is tested on its own at the end.
 */
#include "GoodsTestSupport.h"

#include "Core/PmContainer.h"
#include "Db/Field.h"
#include "Goods/uFTowaryNHM.h"
#include "Goods/uFTowaryRID.h"
#include "Goods/uWyborTowarow.h"
#include "Ui/Actions/PmActions.h"

#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace GoodsTest;

namespace {

// The RID fields of a position in the order the executors write them.
QStringList PolaRID(const TestHost &host)
{
    // Name, UN number, class, classification and packing group, in that order.
    return {host.Pole(QStringLiteral("TowarNazwa")), host.Pole(QStringLiteral("TowarRIDNumerUN")),
            host.Pole(QStringLiteral("TowarRIDKlasa")), host.Pole(QStringLiteral("TowarRIDKlasyfikacja")),
            host.Pole(QStringLiteral("TowarRIDGrupaPakowania"))};
}

class WykonawcaNHM : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto dane = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
        dane->DaneOdczytaj();
        towary.reset(dane->PrzygotujDaneNHM());
        // Detached from its Qt parent so the parent does not also delete what the unique_ptr owns.
        towary->setParent(nullptr);
        mainWindow.resize(1000, 700);
        mainWindow.show();
    }

    // Chooses the goods through the executor.
    void Wybierz(const QString &numer)
    {
        // A failed ASSERT returns from this helper only, so Wykonaj is not called on an unlocated
        // record.
        ASSERT_TRUE(towary->Locate(QStringLiteral("nhm_numer"), numer));
        wykonawca->SetDane(towary.get());
        wykonawca->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
        wykonawca->Wykonaj();
    }

    QMainWindow mainWindow;
    std::unique_ptr<MemTable> towary;
    // Working date 2020-03-01, goods 010229, name BENZYNA and 1203; the cancel test checks that
    // number and name survive.
    IntfPtr<TestHost> host{new TestHost(Dzien(2020, 3, 1), QStringLiteral("010229"), QStringLiteral("BENZYNA"),
                                        QStringLiteral("1203"))};
    IntfPtr<TWykonawcaWyboruNHM> wykonawca{new TWykonawcaWyboruNHM()};
};

TEST_F(WykonawcaNHM, PrepareFindsThePositionsGoods)
{
    wykonawca->SetDane(towary.get());
    wykonawca->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    wykonawca->Przygotuj();
    // Przygotuj moves the list to the host's goods 010229.
    EXPECT_EQ(towary->FieldByName(QStringLiteral("nhm_nazwa"))->AsString(), QStringLiteral("Bydło domowe żywe, pozostałe"));
}

TEST_F(WykonawcaNHM, GoodsWithoutRIDEntryTakeTheirNameAndClearTheRIDFields)
{
    Wybierz(QStringLiteral("100199"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("100199"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarOznaczenia")), QStringLiteral("M"));
    // Goods with no RID entry take their own name, and the four RID fields are cleared.
    EXPECT_EQ(PolaRID(*host), (QStringList{QStringLiteral("Pszenica pozostała i meslin"), "", "", "", ""}));
}

TEST_F(WykonawcaNHM, OneRIDEntryFillsTheRIDFieldsWithoutAsking)
{
    Wybierz(QStringLiteral("271112"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("271112"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarOznaczenia")), QStringLiteral("R, Z"));
    // A single RID entry fills the fields with no chooser shown.
    EXPECT_EQ(PolaRID(*host), (QStringList{"PROPAN", "1978", "2", "2F", ""}));
}

TEST_F(WykonawcaNHM, SeveralRIDEntriesAreChosenAmongInTheRIDChooser)
{
    QStringList oferowane;
    GdyOknoModalne([&](QWidget &okno) {
        auto &rid = dynamic_cast<TfTowaryRIDAlfabetyczne &>(okno);
        oferowane = Kolumna(*rid.FDaneAlfa(), QStringLiteral("rsa_numer_un"));
        rid.FDaneAlfa()->Locate(QStringLiteral("rsa_numer_un"), QStringLiteral("2672"));
        rid.frGora()->aWybierz()->Execute();
    });
    // 281410 has two RID entries, 1005 and 2672, so the RID chooser opens and the handler picks
    // 2672.
    Wybierz(QStringLiteral("281410"));
    oferowane.sort();
    EXPECT_EQ(oferowane, (QStringList{"1005", "2672"}));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("281410"));
    EXPECT_EQ(PolaRID(*host), (QStringList{QStringLiteral("AMONIAK, ROZTWÓR WODNY o zawartości amoniaku poniżej 10%"),
                                           "2672", "8", "C5", "III"}));
}

TEST_F(WykonawcaNHM, ACancelledRIDChoiceEndsTheSelectionWithoutAChange)
{
    GdyOknoModalne([](QWidget &okno) { dynamic_cast<TfTowaryRIDAlfabetyczne &>(okno).frGora()->aAnuluj()->Execute(); });
    // Cancel makes Wykonaj throw EWyborPrzerwany. The host's number and name stay unchanged, and
    // its data is not left in dsEdit.
    EXPECT_THROW(Wybierz(QStringLiteral("271019")), EWyborPrzerwany);
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("010229"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNazwa")), QStringLiteral("BENZYNA"));
    EXPECT_NE(host->DaneDoWypelnienia()->State(), dsEdit);
}

// ---------------------------------------------------------------- RID executor

class WykonawcaRID : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.resize(1000, 700);
        mainWindow.show();
        const auto rid = GlobalContainer().Resolve<IFRQ_DaneTowaryRID>();
        rid->DaneOdczytaj();
        alfa.reset(rid->PrzygotujDaneAlfa());
        alfa->setParent(nullptr);
        num.reset(rid->PrzygotujDaneNum());
        num->setParent(nullptr);
    }

    // Chooses the RID entry of the name (with the numerical entry of its
    // UN number valid on the working date) through the executor.
    void Wybierz(::DataSet &alfabetyczne, const QString &nazwa)
    {
        ASSERT_TRUE(alfabetyczne.Locate(QStringLiteral("rsa_nazwa"), nazwa));
        // The numerical list follows the UN number of the chosen alphabetical entry, as the RID
        // window shows them together.
        num->Locate(QStringLiteral("rsn_numer_un"), alfabetyczne.FieldValues(QStringLiteral("rsa_numer_un")));
        wykonawca->SetDaneAlfa(&alfabetyczne);
        wykonawca->SetDaneNum(num.get());
        wykonawca->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
        wykonawca->Wykonaj();
    }

    // An alphabetical entry of the test's own, falling under the NHM prefixes.
    ::DataSet &Wpis(const QString &numeryNHM)
    {
        // Each call replaces wlasne and frees the previous table, so a reference from an earlier
        // call must not be used after the next call. The entry has UN number 1005.
        wlasne = std::make_unique<MemTable>();
        wlasne->GetFieldDefs().Add(QStringLiteral("rsa_nazwa"), ftString, 100);
        wlasne->GetFieldDefs().Add(QStringLiteral("rsa_numer_un"), ftString, 4);
        wlasne->GetFieldDefs().Add(QStringLiteral("rsa_numery_nhm"), ftString, 100);
        wlasne->CreateDataSet();
        wlasne->Append();
        wlasne->SetFieldValues(QStringLiteral("rsa_nazwa"), QStringLiteral("WPIS"));
        wlasne->SetFieldValues(QStringLiteral("rsa_numer_un"), QStringLiteral("1005"));
        wlasne->SetFieldValues(QStringLiteral("rsa_numery_nhm"), numeryNHM);
        wlasne->Post();
        return *wlasne;
    }

    QMainWindow mainWindow;
    std::unique_ptr<MemTable> alfa;
    std::unique_ptr<MemTable> num;
    std::unique_ptr<MemTable> wlasne;
    IntfPtr<TestHost> host{new TestHost(Dzien(2020, 3, 1), QStringLiteral("010229"))};
    IntfPtr<TWykonawcaWyboruRID> wykonawca{new TWykonawcaWyboruRID()};
};

TEST_F(WykonawcaRID, PrepareFindsThePositionsNameAndNumber)
{
    // The host is replaced before Przygotuj, which finds record 7 for OLEJ OPAŁOWY LEKKI.
    host = IntfPtr<TestHost>(new TestHost(Dzien(2020, 3, 1), QString(), QStringLiteral("OLEJ OPAŁOWY LEKKI"),
                                          QStringLiteral("1202")));
    wykonawca->SetDaneAlfa(alfa.get());
    wykonawca->SetHost(IntfPtr<IFRQ_HostWyboru>(host.get()));
    wykonawca->Przygotuj();
    EXPECT_EQ(alfa->FieldByName(QStringLiteral("rsa_id"))->AsInteger(), 7);
}

TEST_F(WykonawcaRID, OneNHMGoodsFillTheNumberAndMarkings)
{
    Wybierz(*alfa, QStringLiteral("AMONIAK BEZWODNY"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("281410"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarOznaczenia")), QStringLiteral("R, Z"));
    EXPECT_EQ(PolaRID(*host), (QStringList{"AMONIAK BEZWODNY", "1005", "2", "2TC", ""}));
}

TEST_F(WykonawcaRID, NoNHMGoodsOnTheDateWriteTheWholeList)
{
    Wybierz(*alfa, QStringLiteral("CYJANOWODÓR STABILIZOWANY"));
    // With no NHM goods valid on the date, TowarNr gets the prefix list 2811 as text and the
    // markings stay empty.
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("2811"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarOznaczenia")), QString());
    EXPECT_EQ(PolaRID(*host), (QStringList{QStringLiteral("CYJANOWODÓR STABILIZOWANY"), "1051", "6.1", "TF1", "I"}));
}

struct DataNHM
{
    const char *nazwa;
    QDate dzien;
    const char *numer;
};

void PrintTo(const DataNHM &p, std::ostream *out)
{
    *out << p.nazwa;
}

class WykonawcaRIDData : public WykonawcaRID, public ::testing::WithParamInterface<DataNHM>
{
};

TEST_P(WykonawcaRIDData, TheNHMGoodsAreThoseValidOnTheWorkingDate)
{
    // Prefix 4401 gives 440110 up to 2017-12-31 and 440111 from 2018-01-01. On 2009-12-31, with
    // neither valid, it gives the bare text 4401.
    host = IntfPtr<TestHost>(new TestHost(TDateTime::FromDate(GetParam().dzien)));
    Wybierz(Wpis(QStringLiteral("4401")), QStringLiteral("WPIS"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QString::fromUtf8(GetParam().numer));
}

const DataNHM DatyNHM[] = {
    {"BeforeTheChange", QDate(2017, 12, 31), "440110"},
    {"AfterTheChange", QDate(2018, 1, 1), "440111"},
    {"BeforeEither", QDate(2009, 12, 31), "4401"},
};

INSTANTIATE_TEST_SUITE_P(Daty, WykonawcaRIDData, ::testing::ValuesIn(DatyNHM),
                         [](const ::testing::TestParamInfo<DataNHM> &info) { return std::string(info.param.nazwa); });

TEST_F(WykonawcaRID, SeveralNHMGoodsAreChosenAmongInTheNHMChooser)
{
    QStringList oferowane;
    GdyOknoModalne([&](QWidget &okno) {
        auto &nhm = dynamic_cast<TfTowaryNHM &>(okno);
        oferowane = Kolumna(*nhm.FDaneNHM(), QStringLiteral("nhm_numer"));
        nhm.FDaneNHM()->Locate(QStringLiteral("nhm_numer"), QStringLiteral("270119"));
        nhm.frGrid()->aWybierz()->Execute();
    });
    // Prefix 2701 matches two goods, so the NHM chooser opens. The name written is the entry's
    // own, WPIS.
    Wybierz(Wpis(QStringLiteral("2701")), QStringLiteral("WPIS"));
    oferowane.sort();
    // The heading of four digits is not offered.
    EXPECT_EQ(oferowane, (QStringList{"270112", "270119"}));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("270119"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNazwa")), QStringLiteral("WPIS"));
}

TEST_F(WykonawcaRID, ACancelledNHMChoiceEndsTheSelectionWithoutAChange)
{
    GdyOknoModalne([](QWidget &okno) { dynamic_cast<TfTowaryNHM &>(okno).frGrid()->aAnuluj()->Execute(); });
    EXPECT_THROW(Wybierz(Wpis(QStringLiteral("2701")), QStringLiteral("WPIS")), EWyborPrzerwany);
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("010229"));
}

TEST_F(WykonawcaRID, PrefixesWithQuotesOrNoneAreTakenAsText)
{
    // A prefix with a quote and % goes into TowarNr as it stands, and an empty prefix gives an
    // empty number.
    Wybierz(Wpis(QStringLiteral("27'01 x%")), QStringLiteral("WPIS"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QStringLiteral("27'01 x%"));
    Wybierz(Wpis(QString()), QStringLiteral("WPIS"));
    EXPECT_EQ(host->Pole(QStringLiteral("TowarNr")), QString());
}

TEST(TWykonawcaWyboruRID, NHMConditionOfOneAndOfSeveralPrefixes)
{
    // One prefix gives one like clause. Several prefixes, separated by any run of spaces, are
    // OR-ed in parentheses. A quote is doubled, and the date is written as yyyy-MM-dd.
    EXPECT_EQ(TWykonawcaWyboruRID::WarunekNHM(QStringLiteral("2814"), Dzien(2020, 1, 2)),
              QStringLiteral("nhm_numer like '2814%' and '2020-01-02' between nhm_data_od and nhm_data_do"));
    EXPECT_EQ(TWykonawcaWyboruRID::WarunekNHM(QStringLiteral("2207  2208"), Dzien(2020, 1, 2)),
              QStringLiteral("(nhm_numer like '2207%' or nhm_numer like '2208%') and '2020-01-02' between nhm_data_od "
                             "and nhm_data_do"));
    EXPECT_EQ(TWykonawcaWyboruRID::WarunekNHM(QStringLiteral("27'0"), Dzien(2020, 1, 2)),
              QStringLiteral("nhm_numer like '27''0%' and '2020-01-02' between nhm_data_od and nhm_data_do"));
}

} // namespace
