#include "AppTestEnvironment.h"

#include "ProgramSettings/uDMMain.h"
#include "Core/PmContainer.h"
#include "Db/DataSet.h"
#include "Db/Expression.h"
#include "Db/ExprFunctions.h"
#include "Db/ExprVariableSource.h"
#include "Goods/uTowaryIntf.h"

#include <QFileInfo>

namespace {

class NoVariables : public Expr::VariableSource
{
public:
    int VariableIndex(const QString &) override { return -1; }
    Expr::DataType VariableType(int) const override { return Expr::DataType::Unknown; }
    Variant VariableValue(int) const override { return Variant(); }
    int RowNumber() const override { return 1; }
};

using GoodsStartTest = AppTest;

// The program's start-up gives conditions their goods functions, and the
// goods services reach the goods database through the main data module,
// which makes the missing embedded database with the sample goods.
TEST_F(GoodsStartTest, GoodsFunctionsAndTheGoodsDatabaseThroughTheMainDataModule)
{
    for (const char *funkcja : {"NHMNUMMATCH", "STACJANRMATCH", "MasaRound", "RIDGazTrujacy", "RIDGazZapalny", "TWRKlasa",
                                "UTIDlugosc"})
        EXPECT_TRUE(Expr::FunctionRegistry::Instance().Find(QString::fromLatin1(funkcja))) << funkcja;

    TDMMain dmMain;
    const QString plik = ProgramFolder() + QStringLiteral("/Dane/Towary.dat");
    ASSERT_FALSE(QFileInfo::exists(plik));
    NoVariables zmienne;
    Expr::Expression wyrazenie(QStringLiteral("TWRKlasa(EncodeDate(2020, 1, 1), '1005', '2') and UTIDlugosc('10 20ft') = 20"));
    wyrazenie.Prepare(zmienne);
    EXPECT_TRUE(wyrazenie.Evaluate().ToBool());
    EXPECT_TRUE(QFileInfo::exists(plik));
    const auto nhm = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
    nhm->DaneOdczytaj();
    EXPECT_GT(nhm->TowaryNHM()->RecordCount(), 0);
}

} // namespace
