/*
 * Tests WotCrypt, which scrambles integers with a per-record key built from two ids and a database
 * key, and scrambles texts into ASCII with the database key alone. Shipped is built without a key
 * and OtherDatabase with an explicit one, so each test can show that a value comes back only with
 * the key it was scrambled with. Other tests pin values already stored, check that damaged texts
 * raise EConvertError naming the text, and read the database key from a registry value redirected
 * to a temporary folder.
 */
#include "Data/PmWotCrypt.h"

#include "Rtl/Exceptions.h"
#include "Rtl/Registry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// Default-constructed; the stored values in ReadsWhatWasStored are read back with it, so they also
// pin its key.
const WotCrypt Shipped;
const WotCrypt OtherDatabase(0x0123456789ABCDEFULL);

struct IntCase
{
    const char *name;
    qint32 plain;
    qint32 id1;
    qint32 id2;
};

class WotScrambledInts : public ::testing::TestWithParam<IntCase>
{
};

// A number comes back from its scrambled form only with the key of the
// record it was scrambled with, in the database it was scrambled for.
TEST_P(WotScrambledInts, ComeBackWithTheirKeyAndOnlyWithIt)
{
    const IntCase &c = GetParam();
    // RecordKey combines this object's database key with both ids in order; the static integer
    // helpers then take only that combined key.
    const qint64 key = Shipped.RecordKey(c.id1, c.id2);
    const qint32 scrambled = WotCrypt::ScrambledInt(c.plain, key);
    EXPECT_EQ(WotCrypt::PlainInt(scrambled, key), c.plain);
    // Zero is among the cases, so even 0 must scramble to something other than itself.
    EXPECT_NE(scrambled, c.plain);
    EXPECT_NE(WotCrypt::PlainInt(scrambled, Shipped.RecordKey(c.id2, c.id1)), c.plain)
        << "the order of the ids is part of the key";
    EXPECT_NE(WotCrypt::PlainInt(scrambled, Shipped.RecordKey(c.id1, c.id2 + 1)), c.plain);
    EXPECT_NE(WotCrypt::PlainInt(scrambled, OtherDatabase.RecordKey(c.id1, c.id2)), c.plain);
}

// The cases reach both ends of the qint32 range and include a negative value and zero or negative
// ids, so scrambling must lose no bit anywhere.
const IntCase IntCases[] = {
    {"StationNumber", 65904, 5, 105},
    {"NumberOfSixDigitsBeginningWithZero", 33209, 1, 2},
    {"DistanceOfARecord", 535, 12, 5},
    {"Zero", 0, 7, 19},
    {"Negative", -1, 3, 4},
    {"Largest", std::numeric_limits<qint32>::max(), 100000, 2},
    {"Smallest", std::numeric_limits<qint32>::min(), -5, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, WotScrambledInts, ::testing::ValuesIn(IntCases),
                         [](const auto &info) { return std::string(info.param.name); });

class WotScrambledTexts : public ::testing::TestWithParam<const char *>
{
};

// A scrambled text is plain ASCII that shows nothing of the name, and comes
// back whole, Polish letters included; another database's key does not
// read it.
TEST_P(WotScrambledTexts, AreAsciiAndComeBackWholeWithTheirDatabaseKey)
{
    const QString plain = QString::fromUtf8(GetParam());
    const QString scrambled = Shipped.ScrambledText(plain);
    // Every character must be below 128, so Polish letters have to travel in encoded form.
    for (const QChar c : scrambled)
        EXPECT_LT(c.unicode(), 128) << scrambled.toStdString();
    // Only texts of three or more characters are checked for a readable three-character prefix.
    if (plain.size() > 2) {
        EXPECT_FALSE(scrambled.contains(plain.left(3)));
    }
    EXPECT_EQ(Shipped.PlainText(scrambled), plain);
    // The empty text is skipped, as it may scramble alike under any key.
    if (!plain.isEmpty()) {
        EXPECT_NE(OtherDatabase.ScrambledText(plain), scrambled);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, WotScrambledTexts,
                         ::testing::Values("", "A", "Katowice Towarowa", "Łódź Olechów", "Hrubieszów Towarowy LHS/Izow",
                                           "Zażółć gęślą jaźń 'ŹŻĆŃĄŚŁĘÓ'", "całą dobę"));

// Texts that share their beginning do not share it scrambled.
TEST(WotScrambledText, DependsOnTheWholeText)
{
    // Both texts share their first fifteen characters, yet the first eight scrambled characters
    // must differ.
    EXPECT_NE(Shipped.ScrambledText(QStringLiteral("Kraków Prokocim")).left(8),
              Shipped.ScrambledText(QStringLiteral("Kraków Prokocim Towarowy")).left(8));
}

// What is stored in a shipped database must stay readable: these values
// were written by the routine and are read back as they were.
TEST(WotScrambled, ReadsWhatWasStored)
{
    EXPECT_EQ(Shipped.PlainText(QStringLiteral("UzWqlxmRHfIClit/hmdX7g==")), QStringLiteral("Łódź Olechów"));
    EXPECT_EQ(WotCrypt::PlainInt(1257742155, Shipped.RecordKey(3, 3)), 40303);
}

class WotDamagedTexts : public ::testing::TestWithParam<const char *>
{
};

TEST_P(WotDamagedTexts, RaiseAConversionErrorNamingTheText)
{
    const QString damaged = QString::fromUtf8(GetParam());
    try {
        Shipped.PlainText(damaged);
        FAIL() << "no error for " << GetParam();
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message().contains(damaged)) << e.Message().toStdString();
    }
}

// Non-ASCII text, a character outside the scrambled alphabet, a line break inside the text and a
// single character must all be refused rather than read as something else.
INSTANTIATE_TEST_SUITE_P(Texts, WotDamagedTexts, ::testing::Values("Łódź Olechów", "abc$def", "QUJD\nRA==", "A"));

// ---------------------------------------------------------------------------

struct KeySettingCase
{
    const char *name;
    const char *value; // null: no value
    std::optional<quint64> key; // empty: the value is refused
};

class WotKeySettings : public ::testing::TestWithParam<KeySettingCase>
{
protected:
    // Registry reads and writes go to this case's temporary folder; TearDown clears the override
    // again after each case.
    void SetUp() override { Registry::SetFolderOverride(m_folder.path()); }
    void TearDown() override { Registry::SetFolderOverride(QString()); }

private:
    QTemporaryDir m_folder;
};

TEST_P(WotKeySettings, GiveTheDatabaseKey)
{
    const KeySettingCase &c = GetParam();
    Registry registry(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Pelmor\\FrachtomatTT"), true));
    // WynikiSprzedazDokl is written in every case, so the key holds some value whether or not
    // DBWotKlucz is set.
    registry.WriteInteger(QStringLiteral("WynikiSprzedazDokl"), 0);
    if (c.value)
        registry.WriteString(QStringLiteral("DBWotKlucz"), QString::fromLatin1(c.value));
    registry.CloseKey();
    if (c.key) {
        EXPECT_EQ(WotCrypt::KeyFromSettings(), *c.key);
    } else {
        try {
            WotCrypt::KeyFromSettings();
            FAIL() << "the key " << c.value << " was taken";
        } catch (const EConvertError &e) {
            // The refused value must appear in the message so the wrong setting can be found.
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.value))) << e.Message().toStdString();
        }
    }
}

// A missing or blank value falls back to DefaultKey. Otherwise the value is trimmed and read as
// hexadecimal, so " 7F " gives 0x7F. Seventeen hex digits exceed 64 bits and, like non-hex text,
// raise EConvertError.
const KeySettingCase KeySettingCases[] = {
    {"NoValue", nullptr, WotCrypt::DefaultKey},
    {"BlankValue", "  ", WotCrypt::DefaultKey},
    {"OwnKey", "0123456789abcdef", 0x0123456789ABCDEFULL},
    {"ShortKeyWithBlanks", " 7F ", 0x7FULL},
    {"NotHexadecimal", "tajne-haslo", std::nullopt},
    {"TooLong", "10000000000000000", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Values, WotKeySettings, ::testing::ValuesIn(KeySettingCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
