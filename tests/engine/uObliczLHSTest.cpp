#include "engine/uObliczLHS.h"

#include <gtest/gtest.h>

namespace {

struct TRelacja
{
    const char *nazwa;
    const char *nadanie;
    const char *przeznaczenie;
    TLHSKierunek kierunek;
};

void PrintTo(const TRelacja &c, std::ostream *os)
{
    *os << c.nadanie << " -> " << c.przeznaczenie;
}

// The line's stations from the border inland: 066126 (first) ... 074286 (last).
const TRelacja Relacje[] = {
    {"InlandLeavesTheBorder", "66126", "64329", lkOdGranicy},
    {"BackTowardsTheBorder", "64329", "66126", lkDoGranicy},
    {"LastToSecond", "074286", "065953", lkDoGranicy},
    {"NeighboursInland", "065953", "065946", lkOdGranicy},
    {"SameStationCountsAsTowards", "064188", "64188", lkDoGranicy},
    {"DispatchOffTheLine", "012345", "064329", lkNieokreslony},
    {"DestinationOffTheLine", "066126", "99999", lkNieokreslony},
    {"EmptyNumber", "", "066126", lkNieokreslony},
    {"LongerNumberIsNotCut", "0066126", "064329", lkNieokreslony},
};

class LiniaLHS : public ::testing::TestWithParam<TRelacja>
{
};

TEST_P(LiniaLHS, TellsTheDirectionByTheStationsOrder)
{
    TLiniaLHS linia;
    EXPECT_EQ(linia.KierunekRelacji(QString::fromLatin1(GetParam().nadanie),
                                    QString::fromLatin1(GetParam().przeznaczenie)),
              GetParam().kierunek);
}

INSTANTIATE_TEST_SUITE_P(Relacje, LiniaLHS, ::testing::ValuesIn(Relacje),
                         [](const ::testing::TestParamInfo<TRelacja> &info) { return std::string(info.param.nazwa); });

} // namespace
