/*
 * Tests the readers of the three rate-file shapes: named-value lists (TLDane), distance-band
 * tables (TLTabela) and indicator tables (TLWskazniki), along with how rate sets are created and
 * read. Each test reads a fixture from ENGINE_TEST_DATA or a file it writes into a temporary
 * folder. It then checks the entries, the lookups by kilometre or code, and the exact error text.
 * Several tests fill the lists first, so they also check that a refused file leaves the entries
 * already read in place. TStawkiProbne is a minimal rate set used to test creation from a
 * meta-object and case-insensitive lookup below the program folder. That folder is global state
 * set by SetEngineProgramFolder, and every test that sets it resets it to an empty path.
 */
#include "NotRegularFiles.h"

#include "engine/uStawki.h"
#include "engine/EngineFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>


#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A rate set of the shape the editions have: files named in the case the
// edition writes them, found in the folder whatever their case on disk.
class TStawkiProbne : public TStawkiCalopociagowe
{
    Q_OBJECT

public:
    // Invokable so the class can be built from its QMetaObject alone, which is how TStawki::Create
    // is called in the tests below.
    Q_INVOKABLE TStawkiProbne() = default;

    // Three mass bands. The creation test expects CLPMasa and CLPZnizka to come out of Create with
    // exactly this many slots.
    int CLPIloscProgow() const override { return 3; }
    // The names are written in the edition's case ("dane.val" lower, "TARLHS3B.VAL" upper), while
    // the folder test stores them as DANE.VAL and TarLHS3b.val. Reading therefore succeeds only if
    // PlikStawek finds the file whatever its case on disk. The false argument reads one value per
    // named entry.
    void Odczytaj(const QString &AKatalog) override
    {
        Dane.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("dane.val")), false);
        Tar3b.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("TARLHS3B.VAL")));
    }

    TLDane Dane;
    TLTabela Tar3b;
};

namespace {

// ENGINE_TEST_DATA is a string literal, so the folder and the separating slash are joined at
// compile time before the fixture name is appended.
QString Fixture(const char *name)
{
    return QStringLiteral(ENGINE_TEST_DATA "/") + QLatin1String(name);
}

// Parses an expected amount from the literal as written. Unlike the readers' input, it does not
// pass through FixDecimalSeparator first.
Currency CzTekstu(const char *text)
{
    return StrToCurr(QLatin1String(text));
}

// Expected text of one entry, given in UTF-8. An empty string means the reader left that field
// empty.
struct NamedValue
{
    const char *name;
    const char *value1;
    const char *value2;
};

// twoValues is passed straight to OdczytajZPliku, so one case tests one reading mode.
struct NamedValueFileCase
{
    const char *fixture;
    bool twoValues;
    std::vector<NamedValue> entries;
};

void PrintTo(const NamedValueFileCase &c, std::ostream *os)
{
    *os << c.fixture;
}

class NamedValueFiles : public ::testing::TestWithParam<NamedValueFileCase>
{
};

// The count is checked with ASSERT, so the loop never indexes an expected entry that does not
// exist.
TEST_P(NamedValueFiles, AreReadEntryByEntry)
{
    const NamedValueFileCase &c = GetParam();
    TLDane list;
    list.OdczytajZPliku(Fixture(c.fixture), c.twoValues);
    ASSERT_EQ(list.Count(), int(c.entries.size()));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.Get(i).Name, QString::fromUtf8(c.entries[i].name)) << "entry " << i;
        EXPECT_EQ(list.Get(i).Value1, QString::fromUtf8(c.entries[i].value1)) << "entry " << i;
        EXPECT_EQ(list.Get(i).Value2, QString::fromUtf8(c.entries[i].value2)) << "entry " << i;
    }
}

// The expected strings are the stored text, not numbers: quoted names keep their quotes, and
// values keep the program's comma.
const NamedValueFileCase NamedValueFileCases[] = {
    // A quoted name with its value on the same line: Mazovia letters
    // repaired, "." turned into ",", the rest of the line trimmed; a line
    // without a closing quote has no name and its value keeps its letters.
    {"DANE.VAL", false, {{"\"Opłata tarowa\"", "12,50", ""},
                         {"\"Żółty wagon\"", "0,15", ""},
                         {"\"§ 12 ust. 3\"", "100", ""},
                         {"", "bez cudzys\u2019owu 5,5", ""},
                         {"\"Naładunek\"", "1,75", ""}}},
    // Two values split at the first double blank; the second is at most the
    // ten characters after it; without a double blank only the second is set.
    {"TARB2.VAL", true, {{"\"SAM 4 osie ładowny\"", "1,25", "3,75"},
                         {"\"SAM 6 osi\"", "2,5", "4"},
                         {"\"Bez drugiej\"", "", "7,00"},
                         {"\"Długi\"", "12,345678", "123456789"}}},
    // An unquoted first line means a name line and a value line per entry.
    {"YSTAD.VAL", false, {{"MinMasa", "35", ""}, {"Ystad ą", "0,5", ""}}},
    {"MAZOVIA.VAL", false, {{"\"§ąćĄĘęłĆŚŁśŹŻóÓńŃźż\"", "1", ""}}},
    // A byte-order mark chooses the encoding.
    {"UTF8BOM.VAL", false, {{"\"Opłata za wagon\"", "2,5", ""}}},
};

// Test names may hold only letters, digits and underscores, so the fixture name is cut at its
// first dot ("DANE.VAL" gives "DANE").
INSTANTIATE_TEST_SUITE_P(Fixtures, NamedValueFiles, ::testing::ValuesIn(NamedValueFileCases),
                         [](const auto &info) { return QString::fromLatin1(info.param.fixture).section(QLatin1Char('.'), 0, 0).toStdString(); });

// Each listed character is replaced by one letter in place, and the other characters are kept.
// Text without any of them comes back unchanged.
TEST(NamedValueFile, NameRepairMapsSingleCharacters)
{
    EXPECT_EQ(ConvertRateName(QStringLiteral("\u2020")), QStringLiteral("ą"));
    EXPECT_EQ(ConvertRateName(QStringLiteral("\u0015 5 \u00A7")), QStringLiteral("§ 5 ż"));
    EXPECT_EQ(ConvertRateName(QStringLiteral("Kod 5")), QStringLiteral("Kod 5"));
}

// YSTAD.VAL gives two entries and UTF8BOM.VAL one, so index 2 is the single entry of the second
// file. An index past the end of a filled list raises EConvertError, while any index on a list
// that was never read raises EListError.
TEST(NamedValueFile, ReadingAppends)
{
    TLDane list;
    list.OdczytajZPliku(Fixture("YSTAD.VAL"), false);
    list.OdczytajZPliku(Fixture("UTF8BOM.VAL"), false);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(2).Value1, QStringLiteral("2,5"));
    // An entry past the end is missing from the file read last.
    EXPECT_THROW(list.Get(3), EConvertError);
    EXPECT_THROW(TLDane().Get(0), EListError) << "no file read";
}

// Four bands. Band 1 covers km 51 to 100 inclusive. A row with only two rates holds zero Currency
// in its last two columns.
TEST(DistanceBandFile, BandsAreReadExactly)
{
    TLTabela table;
    table.OdczytajZPliku(Fixture("TARA123.VAL"));
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.Get(1).Odl1, 51);
    EXPECT_EQ(table.Get(1).Odl2, 100);
    const std::array<Currency, 4> second = {CzTekstu("150.5"), CzTekstu("35.25"), CzTekstu("1.5"), CzTekstu("0.0001")};
    EXPECT_EQ(table.Get(1).Value, second);
    const std::array<Currency, 4> third = {CzTekstu("180"), CzTekstu("40"), Currency(), Currency()};
    EXPECT_EQ(table.Get(2).Value, third);
    EXPECT_EQ(table.Get(3).Value[1], CzTekstu("45.10"));
}

// The table has four bands running from km 1 to km 300. Km 200 gives 180 and km 201 gives 200.75,
// so both ends of a band belong to it. Km 0 and km 301 fall outside every band and give zero, as
// any lookup in an empty table does. Column 5 is beyond the four rate columns and raises
// EListError instead.
TEST(DistanceBandFile, RateOfTheFirstBandContainingTheDistance)
{
    TLTabela table;
    table.OdczytajZPliku(Fixture("TARA123.VAL"));
    struct { int km; int column; const char *rate; } cases[] = {
        {1, 1, "120"}, {50, 2, "30"}, {75, 4, "0.0001"}, {200, 1, "180"}, {201, 1, "200.75"},
        {300, 2, "45.1"}, {301, 1, "0"}, {0, 1, "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(table.OdczytajStawke(c.km, c.column), CzTekstu(c.rate)) << c.km << " km, column " << c.column;
    EXPECT_EQ(TLTabela().OdczytajStawke(10, 1), Currency());
    EXPECT_THROW(table.OdczytajStawke(10, 5), EListError);
}

// Each row holds an integer code and up to three values. A missing third value reads as zero.
TEST(IndicatorFile, RowsAreReadExactly)
{
    TLWskazniki table;
    table.OdczytajZPliku(Fixture("TARA4.VAL"));
    ASSERT_EQ(table.Count(), 4);
    struct { int row; int code; const char *v1; const char *v2; const char *v3; } rows[] = {
        {0, 65, "1", "1", "0"}, {1, 66, "0.016", "0.015", "0.014"},
        {2, 70, "0.03", "0.02", "0"}, {3, 80, "0.028", "0.019", "0"}};
    for (const auto &r : rows) {
        EXPECT_EQ(table.Get(r.row).Wskaz, r.code);
        const std::array<Currency, 3> values = {CzTekstu(r.v1), CzTekstu(r.v2), CzTekstu(r.v3)};
        EXPECT_EQ(table.Get(r.row).Value, values) << "row " << r.row;
    }
}

// An exact code returns its own row. Codes 99 and 64 are not in the file, and both return values
// from the last row (code 80), whether the unknown code is larger or smaller than the known ones.
// An empty table has no last row and raises EListError.
TEST(IndicatorFile, UnknownCodeGivesTheLastRow)
{
    TLWskazniki table;
    table.OdczytajZPliku(Fixture("TARA4.VAL"));
    EXPECT_EQ(table.OdczytajWskaznik(70, 2), CzTekstu("0.02"));
    EXPECT_EQ(table.OdczytajWskaznik(66, 3), CzTekstu("0.014"));
    EXPECT_EQ(table.OdczytajWskaznik(99, 1), CzTekstu("0.028"));
    EXPECT_EQ(table.OdczytajWskaznik(64, 2), CzTekstu("0.019"));
    EXPECT_THROW(TLWskazniki().OdczytajWskaznik(70, 1), EListError);
}

// Every point is replaced, not only the first, and no check is made that the result is a number.
TEST(RateFiles, DecimalPointBecomesTheProgramsSeparator)
{
    EXPECT_EQ(FixDecimalSeparator(QStringLiteral("12.50")), QStringLiteral("12,50"));
    EXPECT_EQ(FixDecimalSeparator(QStringLiteral("1.2.3")), QStringLiteral("1,2,3"));
}

// A bad file names itself, the line and what was expected, and leaves the
// list as it was.
struct BadFileCase
{
    const char *name;
    // Selects which of the three readers gets the file; "values" reads with two values per entry.
    const char *kind; // "bands", "indicators" or "values"
    const char *content;
    // The expected text after the common prefix that names the file.
    const char *message; // after the file name
};

void PrintTo(const BadFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadRateFiles : public ::testing::TestWithParam<BadFileCase>
{
};

// The bad content is written byte for byte into a temporary file. Each list is then filled from a
// good fixture first: 4 bands, 4 indicators and 2 named values. Seeing those counts unchanged
// after the error shows that a refused file is neither half appended nor clears what was there.
TEST_P(BadRateFiles, AreRejectedWhole)
{
    const BadFileCase &c = GetParam();
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("ZLY.VAL"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    file.close();

    TLTabela bands;
    bands.OdczytajZPliku(Fixture("TARA123.VAL"));
    TLWskazniki indicators;
    indicators.OdczytajZPliku(Fixture("TARA4.VAL"));
    TLDane values;
    values.OdczytajZPliku(Fixture("YSTAD.VAL"), false);
    // Any kind other than "bands" or "indicators" is treated as "values".
    const std::function<void()> read = QByteArray(c.kind) == "bands" ? std::function<void()>([&] { bands.OdczytajZPliku(fileName); })
        : QByteArray(c.kind) == "indicators" ? std::function<void()>([&] { indicators.OdczytajZPliku(fileName); })
                                             : std::function<void()>([&] { values.OdczytajZPliku(fileName, true); });
    try {
        read();
        // Reached only when the read returns without throwing.
        ADD_FAILURE() << "the file was accepted";
    } catch (const EConvertError &e) {
        // The message prefix is built with the same file path the reader was given, so the reader
        // must quote the path exactly.
        EXPECT_EQ(e.Message(), QStringLiteral("Błąd w pliku stawek \"%1\", ").arg(fileName) + QString::fromUtf8(c.message));
    }
    EXPECT_EQ(bands.Count(), 4);
    EXPECT_EQ(indicators.Count(), 4);
    EXPECT_EQ(values.Count(), 2);
}

// Numbers too large or too small for an amount are reported with the same "liczby" message as text
// that is no number at all. The line counted in each message is the line of the failing content,
// starting from 1.
const BadFileCase BadFiles[] = {
    {"BandWithSemicolon", "bands", "1 50 120.00\r\n51 100 150;50\r\n",
     "wiersz 2: oczekiwano stawki w kolumnie 1 (liczby), a jest \"51 100 150;50\"."},
    {"BandWithThousandsSeparator", "bands", "1 50 20\r\n51 100 30 1,234.50\r\n",
     "wiersz 2: oczekiwano stawki w kolumnie 2 (liczby), a jest \"51 100 30 1,234.50\"."},
    {"BandWithLetterForDigit", "bands", "1 50 1O.5\r\n",
     "wiersz 1: oczekiwano stawki w kolumnie 1 (liczby), a jest \"1 50 1O.5\"."},
    {"BandWithFractionalKilometre", "bands", "1.5 50 1\r\n",
     "wiersz 1: oczekiwano kilometra początkowego (liczby całkowitej), a jest \"1.5 50 1\"."},
    {"BandCutAfterFirstKilometre", "bands", "1 50 12.5\r\n51",
     "wiersz 2: oczekiwano kilometra końcowego (liczby całkowitej), a jest \"51\"."},
    {"BandWithoutRate", "bands", "1 50 12.5\r\n51 100\r\n",
     "wiersz 2: oczekiwano stawki w kolumnie 1 (liczby), a jest \"51 100\"."},
    {"BandWithFiveRates", "bands", "1 50 1 2 3 4 5\r\n",
     "wiersz 1: oczekiwano najwyżej czterech stawek po kilometrach, a jest \"1 50 1 2 3 4 5\"."},
    {"IndicatorEmptyLine", "indicators", "65  1.0\r\n\r\n70  2.0\r\n",
     "wiersz 2: oczekiwano kodu wskaźnika (liczby całkowitej) i dwóch spacji, a jest \"\"."},
    {"IndicatorSingleBlank", "indicators", "65  1.0\r\n70 2.0\r\n",
     "wiersz 2: oczekiwano kodu wskaźnika (liczby całkowitej) i dwóch spacji, a jest \"70 2.0\"."},
    {"IndicatorCutAfterCode", "indicators", "65  1.0\r\n70",
     "wiersz 2: oczekiwano kodu wskaźnika (liczby całkowitej) i dwóch spacji, a jest \"70\"."},
    {"IndicatorBadCode", "indicators", "6x5  1.0\r\n",
     "wiersz 1: oczekiwano kodu wskaźnika (liczby całkowitej) i dwóch spacji, a jest \"6x5  1.0\"."},
    {"IndicatorWithSemicolon", "indicators", "65  1;0\r\n",
     "wiersz 1: oczekiwano wartości wskaźnika w kolumnie 1 (liczby), a jest \"65  1;0\"."},
    {"IndicatorSecondValueNotANumber", "indicators", "65  1.0  abc\r\n",
     "wiersz 1: oczekiwano wartości wskaźnika w kolumnie 2 (liczby), a jest \"65  1.0  abc\"."},
    {"IndicatorFourValues", "indicators", "65  1.0  2.0  3  4\r\n",
     "wiersz 1: oczekiwano najwyżej trzech wartości wskaźnika, a jest \"65  1.0  2.0  3  4\"."},
    {"IndicatorBeyondAnAmount", "indicators", "65  1.0\r\n70  1.0  1e300\r\n",
     "wiersz 2: oczekiwano wartości wskaźnika w kolumnie 2 (liczby), a jest \"70  1.0  1e300\"."},
    {"IndicatorBelowAnAmount", "indicators", "65  -922337203685478  1.0\r\n",
     "wiersz 1: oczekiwano wartości wskaźnika w kolumnie 1 (liczby), a jest \"65  -922337203685478  1.0\"."},
    {"NamedValueWithoutValueLine", "values", "\"A\"\r\n1  2\r\n\"B\"\r\n",
     "wiersz 4: oczekiwano wiersza z wartością pozycji \"B\", a plik się skończył."},
    // What the message quotes: control characters by their codes, a long line cut short.
    {"BandWithControlCharacters", "bands", "1 50 12\x01\x1b" "5\r\n",
     "wiersz 1: oczekiwano stawki w kolumnie 1 (liczby), a jest \"1 50 12\\x01\\x1B5\"."},
    {"BandLongerThanQuoted", "bands", "1 50 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxyyyyyyyyyyyyyyyyyyyy\r\n",
     "wiersz 1: oczekiwano stawki w kolumnie 1 (liczby), a jest \"1 50 xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\"."},
    {"NamedValueWithControlCharacters", "values", "\"A\"\r\n1  2\r\n\"B\x7f\x02\"\r\n",
     "wiersz 4: oczekiwano wiersza z wartością pozycji \"B\\x7F\\x02\", a plik się skończył."},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadRateFiles, ::testing::ValuesIn(BadFiles),
                         [](const auto &info) { return std::string(info.param.name); });

// A file of line breaks read as a rate file (200 MB of them took 10 GB): a
// file larger than any rate file is refused whole, naming the file, one of
// the largest size allowed is read, and blank lines below the size take
// nothing of their own.
TEST(RateFiles, AFileLargerThanAnyRateFileIsRefused)
{
    // The lambda's checks use EXPECT, because ASSERT can only return from a void function. The
    // QFile closes when the lambda returns, so the bytes are on disk before any reader opens the
    // file.
    QTemporaryDir folder;
    const auto written = [&](const QString &name, const QByteArray &content) {
        const QString fileName = folder.filePath(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return fileName;
    };
    constexpr int BlankLines = 500000;
    const QString blanks = written(QStringLiteral("PUSTE.VAL"), QByteArray(BlankLines, '\n') + "1 50 12.5\r\n51 100\r\n");
    TLTabela bands;
    try {
        bands.OdczytajZPliku(blanks);
        ADD_FAILURE() << "the file was accepted";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Błąd w pliku stawek \"%1\", wiersz %2: oczekiwano stawki w kolumnie 1 (liczby), a jest \"51 100\".")
                                   .arg(blanks).arg(BlankLines + 2));
    }

    // The file is exactly 1048576 bytes: blank lines up to the last 11 bytes, then one band. A
    // file at the limit is accepted and yields one band.
    constexpr qint64 Largest = 1024 * 1024;
    const QByteArray band = "1 50 12.5\r\n";
    const QString largest = written(QStringLiteral("NAJWIEKSZY.VAL"), QByteArray(Largest - band.size(), '\n') + band);
    TLTabela largestBands;
    largestBands.OdczytajZPliku(largest);
    EXPECT_EQ(largestBands.Count(), 1);

    // One byte over the limit, made of line breaks only. The message gives the size, 1048577, and
    // the limit, 1048576, computed here as TooLarge - 1.
    constexpr qint64 TooLarge = Largest + 1;
    const QString large = written(QStringLiteral("DUZY.VAL"), QByteArray(TooLarge, '\n'));
    const QString expected = QStringLiteral("Plik stawek \"%1\" jest za duży: ma %2 bajtów, a plik stawek może mieć najwyżej %3 bajtów.")
                                 .arg(large).arg(TooLarge).arg(TooLarge - 1);
    TLWskazniki indicators;
    TLDane values;
    // Both reading modes of TLDane are included, so the size check cannot depend on the mode.
    const std::function<void()> reads[] = {
        [&] { bands.OdczytajZPliku(large); },
        [&] { indicators.OdczytajZPliku(large); },
        [&] { values.OdczytajZPliku(large, false); },
        [&] { values.OdczytajZPliku(large, true); },
    };
    for (const auto &read : reads) {
        try {
            read();
            ADD_FAILURE() << "the file was accepted";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), expected);
        }
    }
    // A zero sum means no reader took even one entry from the refused file.
    EXPECT_EQ(bands.Count() + indicators.Count() + values.Count(), 0);
}

TEST(RateFiles, MissingFileIsAnOpenError)
{
    TLTabela table;
    const QString missing = Fixture("BRAK.VAL");
    try {
        table.OdczytajZPliku(missing);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EFOpenError &e) {
        // A missing file raises EFOpenError rather than the EConvertError used for bad content,
        // and the table stays empty.
        EXPECT_EQ(e.Message(), QStringLiteral("Nie można otworzyć pliku: ") + missing);
    }
    EXPECT_EQ(table.Count(), 0);
}

// What stands where a rate file should is refused unread when it is no
// regular file: a link to /dev/zero said it was empty and was read until
// the memory ran out.
TEST(RateFiles, WhatIsNoRegularFileIsRefusedUnread)
{
    // Each kind of non-regular file is created under a rate-file name. Every reader must refuse it
    // with EFOpenError before taking any entry.
    for (const NotRegularFile &kind : NotRegularFiles) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("TARA123.VAL"));
        ASSERT_TRUE(kind.make(fileName));
        TLTabela bands;
        TLWskazniki indicators;
        TLDane values;
        const std::function<void()> reads[] = {
            [&] { bands.OdczytajZPliku(fileName); },
            [&] { indicators.OdczytajZPliku(fileName); },
            [&] { values.OdczytajZPliku(fileName, false); },
        };
        for (const auto &read : reads) {
            try {
                read();
                ADD_FAILURE() << "the file was read";
            } catch (const EFOpenError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Nie można odczytać pliku %1: to nie jest zwykły plik").arg(fileName));
            }
        }
        EXPECT_EQ(bands.Count() + indicators.Count() + values.Count(), 0);
    }
}

// An empty regular file is no error: each reader returns with no entries.
TEST(RateFiles, EmptyFileGivesNoEntries)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("PUSTY.VAL"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TLDane values;
    values.OdczytajZPliku(fileName, false);
    TLTabela bands;
    bands.OdczytajZPliku(fileName);
    TLWskazniki indicators;
    indicators.OdczytajZPliku(fileName);
    EXPECT_EQ(values.Count() + bands.Count() + indicators.Count(), 0);
}

void WriteRateFile(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    // Truncate makes a shorter rewrite replace the old bytes rather than leave their tail behind.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Uses a new table on each call, so any reuse of an earlier read must come from the reader and not
// from this object.
Currency FirstRate(const QString &fileName)
{
    TLTabela bands;
    bands.OdczytajZPliku(fileName);
    return bands.OdczytajStawke(1, 1);
}

// A file read before is taken as it was read while it stays unchanged on
// disk; a new size or a new modification time makes it read again.
TEST(RateFiles, ChangedFileIsReadAgain)
{
    // "1.50" and "12.50" differ in size, so the second write is read again on size alone. "17.50"
    // has the same size as "12.50", and it may be written within the same second, so its
    // modification time is moved ten seconds forward. That leaves the time as the only change the
    // reader can see.
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("TAR.VAL"));
    WriteRateFile(fileName, "1 100 1.50\r\n");
    EXPECT_EQ(FirstRate(fileName), CzTekstu("1,5"));
    EXPECT_EQ(FirstRate(fileName), CzTekstu("1,5"));

    WriteRateFile(fileName, "1 100 12.50\r\n");
    EXPECT_EQ(FirstRate(fileName), CzTekstu("12,5"));

    const QDateTime modified = QFileInfo(fileName).lastModified();
    WriteRateFile(fileName, "1 100 17.50\r\n");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified.addSecs(10), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(FirstRate(fileName), CzTekstu("17,5"));
}

// Create returns the concrete class, and the three band slots exist before any file is read. The
// base TStawki can be created directly, but creating TStawkiCalopociagowe itself must throw.
TEST(RateSet, CreatedByClassAndSizedForItsBands)
{
    const std::unique_ptr<TStawki> stawki = TStawki::Create(&TStawkiProbne::staticMetaObject);
    const auto *probne = qobject_cast<TStawkiProbne *>(stawki.get());
    ASSERT_NE(probne, nullptr);
    EXPECT_EQ(probne->CLPMasa.size(), 3);
    EXPECT_EQ(probne->CLPZnizka.size(), 3);
    EXPECT_EQ(probne->CLPIloscOsi, 0);
    EXPECT_EQ(probne->CLPMasaMinTabeli(), 0);
    EXPECT_NE(TStawki::Create(&TStawki::staticMetaObject), nullptr);
    EXPECT_THROW(TStawki::Create(&TStawkiCalopociagowe::staticMetaObject), Exception);
}

// The folder "Lhs_Test" holds files of mixed case and is asked for as "LHS_TEST", so both the
// edition folder and the file names are matched ignoring case. An edition with no folder raises
// EFOpenError.
TEST(RateSet, ReadsItsFolderBelowTheProgramFolderIgnoringCase)
{
    // A program folder of the test's own: other tests read the build's.
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString edition = program.filePath(QStringLiteral("Dane/Lhs_Test"));
    ASSERT_TRUE(QDir().mkpath(edition));
    ASSERT_TRUE(QFile::copy(Fixture("YSTAD.VAL"), edition + QStringLiteral("/DANE.VAL")));
    ASSERT_TRUE(QFile::copy(Fixture("TARA123.VAL"), edition + QStringLiteral("/TarLHS3b.val")));
    SetEngineProgramFolder(program.path());
    // The guard resets the global program folder on every exit, including a failed ASSERT further
    // on.
    const auto restoreFolder = qScopeGuard([] { SetEngineProgramFolder(QString()); });

    const std::unique_ptr<TStawki> stawki = TStawki::Create(&TStawkiProbne::staticMetaObject);
    stawki->Odczytaj(QStringLiteral("LHS_TEST"));
    const auto *probne = qobject_cast<TStawkiProbne *>(stawki.get());
    EXPECT_EQ(probne->Dane.Count(), 2);
    EXPECT_EQ(probne->Tar3b.Count(), 4);

    EXPECT_THROW(stawki->Odczytaj(QStringLiteral("BRAK_EDYCJI")), EFOpenError);
}

} // namespace

#include "uStawkiTest.moc"
