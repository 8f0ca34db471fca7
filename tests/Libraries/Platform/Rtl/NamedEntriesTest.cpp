#include "Rtl/NamedEntries.h"

#include <gtest/gtest.h>

namespace {

// A name that counts the comparisons its folded form takes part in: what a
// lookup looks at, whatever way it looks.
qint64 Comparisons = 0;

struct CountedFold
{
    QString Text;
};

bool operator==(const CountedFold &left, const CountedFold &right)
{
    ++Comparisons;
    return left.Text == right.Text;
}

size_t qHash(const CountedFold &fold, size_t seed)
{
    return qHash(fold.Text, seed);
}

struct CountedName
{
    QString Text;
};

CountedFold FoldedName(const CountedName &name)
{
    return {name.Text.toCaseFolded()};
}

CountedName Named(const char *pattern, int number)
{
    return {QString::fromLatin1(pattern).arg(number)};
}

// Every key of a large section is looked up, as the program reads a section
// it lists (a grid's stored layout can grow to 20,000 keys): a lookup
// compares a few names, not the section's names, which made reading such
// a section take 46 s. Of two equal names the first is found, and erasing a
// name keeps the others found in order.
TEST(NamedEntries, ALookupComparesAFewNamesWhateverTheirNumber)
{
    constexpr int count = 2000;
    NamedEntries<int, CountedName> entries;
    for (int i = 0; i < count; ++i)
        entries.Append(Named("Kolumna%1", i), i);
    entries.Append(Named("KOLUMNA%1", 7), -7);
    Comparisons = 0;
    for (int i = 0; i < count; ++i) {
        const int *found = entries.Find(Named("kolumna%1", i));
        ASSERT_TRUE(found) << i;
        ASSERT_EQ(*found, i);
    }
    EXPECT_LT(Comparisons, 5 * count);
    EXPECT_EQ(entries.Find(Named("Kolumna%1", count)), nullptr);

    entries.Erase(Named("kolumna%1", 7));
    EXPECT_EQ(entries.Items().size(), std::size_t(count - 1));
    EXPECT_EQ(entries.Find(Named("Kolumna%1", 7)), nullptr);
    EXPECT_EQ(*entries.Find(Named("Kolumna%1", 8)), 8);
    EXPECT_EQ(entries.Items()[7].first.Text, QStringLiteral("Kolumna8"));
}

} // namespace
