/*
 * Checks the field-decorated exceptions. PmException::Create wraps a new exception of the
 * requested class in a PmFieldExceptionDecorator whose message is the field name and whose inner
 * exception keeps the text and class. CreateFmt substitutes each argument once: "%1" becomes the
 * literal "%2", which is not substituted again, and "%3", which has no argument, stays as it is.
 */
#include "Core/PmExcept.h"

#include <gtest/gtest.h>

namespace {

PM_DECLARE_EXCEPTION(ETestError, PmException);

TEST(PmExcept, FieldDecoratorNamesTheFieldAndKeepsTheError)
{
    try {
        throw PmException::Create<ETestError>(QStringLiteral("Masa musi być dodatnia"), QStringLiteral("Masa"));
    } catch (const PmFieldExceptionDecorator &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Masa"));
        EXPECT_EQ(e.InnerException().Message(), QStringLiteral("Masa musi być dodatnia"));
        EXPECT_EQ(e.InnerException().ClassName(), QStringLiteral("ETestError"));
        EXPECT_NE(dynamic_cast<const PmException *>(&e.InnerException()), nullptr);
    }
    const auto formatted = PmException::CreateFmt(QStringLiteral("%1 z %2 (%3%)"), {QStringLiteral("%2"), QStringLiteral("5")}, QStringLiteral("Pole"));
    EXPECT_EQ(formatted.InnerException().Message(), QStringLiteral("%2 z 5 (%3%)"));
    EXPECT_EQ(formatted.InnerException().ClassName(), QStringLiteral("PmException"));
}

} // namespace
