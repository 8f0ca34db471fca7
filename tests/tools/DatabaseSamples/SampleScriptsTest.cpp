#include "DatabaseSamples/SampleScripts.h"
#include "DatabaseSamples/SampleTemplate.h"
#include "DatabaseSamples/WokSample.h"

#include "Rtl/Exceptions.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString Shipped(const char *name)
{
    QFile file(QStringLiteral(DATABASE_SCRIPTS "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing script ") + name);
    return QString::fromUtf8(file.readAll());
}

// The generated parts of the shipped sample scripts are what the generator
// writes now: a change of the sample network, of the template or of the
// scrambling that was not written out fails here. MakeSampleScripts
// data/Bazy writes them anew.
TEST(SampleScripts, ShippedAsTheGeneratorWritesThem)
{
    EXPECT_TRUE(Shipped("Wok_dane.sql") == WokSampleScript());
    const QString contracts = Shipped("Frq_dane.sql");
    EXPECT_TRUE(contracts == WithSampleTemplate(contracts, QStringLiteral("Frq_dane.sql")));
}

// A generated network has the stations asked for, a twentieth of them (at
// least four) computed from, with a distance for each pair of those.
TEST(SampleScripts, NetworkOfAGivenSize)
{
    for (const auto &[stations, junctions] : {std::pair{60, 4}, std::pair{400, 20}}) {
        const QString script = WokNetworkScript(stations);
        EXPECT_EQ(script.count(QStringLiteral("INSERT INTO T_STACJE (")), stations);
        EXPECT_EQ(script.count(QStringLiteral("INSERT INTO T_ODLEGLOSCI (")), junctions * (junctions + 1) / 2);
        EXPECT_EQ(WokNetworkScript(stations), script);
    }
}

TEST(SampleScripts, NetworkSizeMustBeANumberOfStations)
{
    for (const char *size : {"0", "-3", "duzo"})
        EXPECT_THROW(WriteNetworkScript(QString::fromLatin1(size), QStringLiteral("/nonexistent/wok.sql")), Exception);
}

class TemplateStatements : public ::testing::TestWithParam<const char *>
{
};

// The template statement is written over only when there is exactly one.
TEST_P(TemplateStatements, MustBeExactlyOne)
{
    EXPECT_THROW(WithSampleTemplate(QString::fromUtf8(GetParam()), QStringLiteral("Frq_dane.sql")), Exception);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TemplateStatements,
                         ::testing::Values("INSERT INTO T_TARYFY (T_ID) VALUES (1);",
                                           "INSERT INTO T_SZABLONY (SZ_ID) VALUES ('a');\n"
                                           "INSERT INTO T_SZABLONY (SZ_ID) VALUES ('b');"));

} // namespace
