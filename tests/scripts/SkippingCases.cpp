#include <gtest/gtest.h>

// Not a test of its own: the cases whose results a run's folder holds for
// the test of scripts/skipped-cases.
namespace {

TEST(Maszyna, Przechodzi)
{
    SUCCEED();
}

TEST(Maszyna, BezDrukarki)
{
    GTEST_SKIP() << "a default printer is set here";
}

TEST(Maszyna, BezPowodu)
{
    GTEST_SKIP() << "nothing of the machine stops it";
}

} // namespace
