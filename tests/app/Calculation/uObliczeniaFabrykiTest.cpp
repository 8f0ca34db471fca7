/*
 * Checks what the global container gives for the engine's services. The unit-length service is one
 * shared object that maps unit codes to their lengths and gives 0 for an unknown or empty code.
 * The line, tariff, discount and calculation editing services each resolve to a single object,
 * while every resolve of the contract chooser gives a new TUmowyObliczeniaWybor.
 */
#include "Calculation/uUmowyObliczeniaWybor.h"
#include "Core/PmContainer.h"
#include "engine/uKorektorZnizek.h"
#include "engine/uManagerTaryf.h"
#include "engine/uOblicz.h"
#include "engine/uObliczLHS.h"

#include <gtest/gtest.h>

namespace {

TEST(ObliczeniaFabryki, UnitLengthsAreOneObjectWithTheSixLengths)
{
    const auto uti = GlobalContainer().Resolve<IObliczeniaUTI>();
    ASSERT_TRUE(uti);
    EXPECT_EQ(GlobalContainer().Resolve<IObliczeniaUTI>().get(), uti.get());
    const struct
    {
        const char *jednostka;
        int dlugosc;
    } cases[] = {{"10 20ft", 20}, {"20 25ft", 25}, {"30 30ft", 30}, {"50 40ft", 40},
                 {"60 >45ft", 46}, {"70 naczepa", 45}, {"70 NACZEPA", 45}, {"40 35ft", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(uti->Dlugosc(QString::fromUtf8(c.jednostka)), c.dlugosc) << c.jednostka;
}

TEST(ObliczeniaFabryki, EngineServicesAreSingleObjects)
{
    // Fails when the first resolve gives nothing; otherwise a second resolve must return the very
    // same object.
    const auto sameTwice = [](auto resolve) {
        const auto first = resolve();
        return first && resolve().get() == first.get();
    };
    EXPECT_TRUE(sameTwice([] { return GlobalContainer().Resolve<ILiniaLHS>(); }));
    EXPECT_TRUE(sameTwice([] { return GlobalContainer().Resolve<IFRQ_TaryfaRodzajPrzewozuUTI>(); }));
    EXPECT_TRUE(sameTwice([] { return GlobalContainer().Resolve<IFRQ_KorektorZnizek>(); }));
    EXPECT_TRUE(sameTwice([] { return GlobalContainer().Resolve<IFRQ_DaneObliczeniaEdycja>(); }));
}

TEST(ObliczeniaFabryki, EveryContractEvaluationGetsItsOwnChooser)
{
    const auto pierwszy = GlobalContainer().Resolve<IFRQ_UmowyObliczeniaWybor>();
    ASSERT_NE(dynamic_cast<TUmowyObliczeniaWybor *>(pierwszy.get()), nullptr);
    // Each resolve gives a separate object, so each evaluation keeps its own choice.
    EXPECT_NE(GlobalContainer().Resolve<IFRQ_UmowyObliczeniaWybor>().get(), pierwszy.get());
}

} // namespace
