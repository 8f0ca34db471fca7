/*
 * Checks the rate files shipped for each edition and the tool that writes them. Per-family tables
 * of FileNeed list each file, its kind, its minimum size and the positions or columns read. A
 * parameterized test resolves each file as the engine does and dispatches by kind to the
 * named-value, band or indicator check. It also requires the folder to hold exactly those files
 * and to match a fresh regeneration byte for byte. Further tests read back chosen entries and
 * lookups, and cover the tool's name encoding and its errors.
 */
#include "RateFiles/RateFileWriter.h"

#include "engine/uStawki.h"
#include "Rtl/Currency.h"
#include "Rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// The engine's lookup of a rate file below the program folder.
class TStawkiPliki : public TStawki
{
public:
    // Re-exports the engine's PlikStawek, so the tests resolve paths exactly as the engine does.
    static QString Plik(const QString &katalog, const QString &nazwa) { return PlikStawek(katalog, nazwa); }
};

namespace {

// ---------------------------------------------------------------------------
// What each family of editions reads: its files, and in each the entries,
// rows or columns that its rate set takes.

enum class Kind { OneValue, TwoValues, Bands, Indicators };

// Both ends are inclusive: {16, 20} covers five positions.
struct Span
{
    int first;
    int last;
};

struct FileNeed
{
    // The file name as shipped; case varies between editions (TarLHS1a.val against TARLHS4.VAL).
    const char *name;
    Kind kind;
    int minimumCount;           // entries or rows
    std::vector<Span> read;     // named values: positions; bands and indicators: columns
    std::vector<Span> integers; // named-value positions read as integers
};

using FamilyNeeds = std::vector<FileNeed>;

// Tables common to every cargo family; Cargo appends them after the family's own files.
const std::vector<FileNeed> CargoTables = {
    {"TARB2.VAL", Kind::TwoValues, 6, {{0, 5}}, {}},
    {"YSTAD.VAL", Kind::OneValue, 10, {{4, 9}}, {}},
    {"TARA123.VAL", Kind::Bands, 1, {{1, 2}}, {}},
    {"TARB1.VAL", Kind::Bands, 1, {{2, 2}}, {}},
    {"TARC.VAL", Kind::Bands, 1, {{2, 2}}, {}},
    {"TARD1.VAL", Kind::Bands, 1, {{1, 2}}, {}},
    {"TARE1A.VAL", Kind::Bands, 1, {{1, 3}}, {}},
    {"TARE1B.VAL", Kind::Bands, 1, {{1, 3}}, {}},
    {"TARE2A.VAL", Kind::Bands, 1, {{1, 2}}, {}},
    {"TARE2B.VAL", Kind::Bands, 1, {{1, 2}}, {}},
    {"TARA4.VAL", Kind::Indicators, 1, {{1, 2}}, {}},
    {"KONT.VAL", Kind::Indicators, 7, {{1, 3}}, {}},
};

// Takes the family's own files by value and appends the shared tables, so the own files come
// first.
FamilyNeeds Cargo(std::vector<FileNeed> own)
{
    own.insert(own.end(), CargoTables.begin(), CargoTables.end());
    return own;
}

const FamilyNeeds C0 = Cargo({
    {"DANE.VAL", Kind::OneValue, 84, {{0, 5}, {14, 23}, {29, 29}, {31, 31}, {47, 52}, {78, 83}}, {{16, 20}}}});
const FamilyNeeds C1 = Cargo({
    {"DANE1.VAL", Kind::OneValue, 10, {{0, 9}}, {}},
    {"DANE.VAL", Kind::OneValue, 88, {{0, 5}, {14, 27}, {32, 32}, {34, 34}, {51, 56}, {82, 87}}, {{16, 22}}}});
const FamilyNeeds C2 = Cargo({
    {"DANE.VAL", Kind::OneValue, 102, {{0, 5}, {16, 29}, {34, 34}, {36, 36}, {53, 60}, {62, 64}, {90, 97}, {99, 101}}, {{16, 22}}}});
const FamilyNeeds C3 = Cargo({
    {"DANE.VAL", Kind::OneValue, 102, {{0, 5}, {16, 34}, {36, 36}, {53, 60}, {62, 64}, {90, 97}, {99, 101}}, {{16, 22}}}});

// The shared DANELHS.VAL of the later LHS families: 8 entries, of which position 1 is not read.
const FileNeed LhsDane2008 = {"DANELHS.VAL", Kind::OneValue, 8, {{0, 0}, {2, 7}}, {}};

const FamilyNeeds L0 = {
    {"DANELHS.VAL", Kind::OneValue, 34, {{1, 6}, {26, 33}}, {{26, 30}}},
    {"TARLHS1A.VAL", Kind::Bands, 1, {{1, 1}}, {}},
    {"TARLHS1B.VAL", Kind::Indicators, 1, {{1, 1}}, {}},
    {"TARLHS2A.VAL", Kind::Bands, 1, {{1, 1}}, {}},
    // Row 3 is copied but never used.
    {"TARLHS2B.VAL", Kind::TwoValues, 6, {{0, 2}, {4, 5}}, {}},
    {"TARLHS3A.VAL", Kind::Bands, 1, {{1, 1}}, {}},
    {"TARLHS4.VAL", Kind::Bands, 1, {{1, 2}}, {}},
    {"KONTLHS.VAL", Kind::Indicators, 3, {{1, 2}}, {}},
};
// L0 with its first need replaced; this only works while DANELHS.VAL stays first in L0.
const FamilyNeeds L1 = [] {
    FamilyNeeds needs = L0;
    needs.front() = LhsDane2008;
    return needs;
}();
const FamilyNeeds L2 = {
    LhsDane2008,
    {"TARLHS1A.VAL", Kind::Bands, 1, {{1, 2}}, {}},
    {"TARLHS1B.VAL", Kind::Indicators, 1, {{1, 1}}, {}},
    {"TARLHS2A.VAL", Kind::Bands, 1, {{1, 1}}, {}},
    {"TARLHS2B.VAL", Kind::TwoValues, 6, {{0, 2}, {4, 5}}, {}},
    {"TARLHS3A.VAL", Kind::Bands, 1, {{1, 3}}, {}},
    {"TARLHS4.VAL", Kind::Bands, 1, {{1, 3}}, {}},
    {"KONTLHS.VAL", Kind::Indicators, 3, {{1, 2}}, {}},
    {"TarLHS3b.val", Kind::Bands, 1, {{1, 3}}, {}},
};
const FamilyNeeds L3 = {
    LhsDane2008,
    {"TarLHS1a.val", Kind::Bands, 1, {{1, 4}}, {}},
    {"TarLHS1b.val", Kind::Indicators, 1, {{1, 1}}, {}},
    {"TarLHS3a.val", Kind::Bands, 1, {{1, 3}}, {}},
    {"TarLHS3aPW.val", Kind::Bands, 1, {{1, 3}}, {}},
    {"TarLHS3b.val", Kind::Bands, 1, {{1, 3}}, {}},
    {"TarLHS3bPW.val", Kind::Bands, 1, {{1, 3}}, {}},
    {"TARLHS4.VAL", Kind::Bands, 1, {{1, 4}}, {}},
};

struct EditionCase
{
    const char *symbol;
    const FamilyNeeds *needs;
};

void PrintTo(const EditionCase &c, std::ostream *os)
{
    *os << c.symbol;
}

const EditionCase Editions[] = {
    {"CGO_2006_01", &C0}, {"CGO_2006_02", &C1}, {"CGO_2007_01", &C1}, {"CGO_2007_07", &C1},
    {"CGO_2008_01", &C2}, {"CGO_2008_09", &C2}, {"CGO_2009_01", &C3}, {"CGO_2010_01", &C3},
    {"CGO_2011_01", &C3}, {"CGO_2012_01", &C3}, {"CGO_2013_01", &C3}, {"CGO_2015_01", &C3},
    {"CGO_2016_01", &C3}, {"CGO_2017_01", &C3}, {"CGO_2018_01", &C3}, {"CGO_2019_01", &C3},
    {"CGO_2020_01", &C3},
    {"LHS_2006_01", &L0}, {"LHS_2006_02", &L0}, {"LHS_2007_02", &L0}, {"LHS_2008_02", &L1},
    {"LHS_2009_02", &L1}, {"LHS_2010_01", &L1}, {"LHS_2011_01", &L1}, {"LHS_2012_01", &L1},
    {"LHS_2013_01", &L1}, {"LHS_2014_01", &L1}, {"LHS_2015_01", &L1}, {"LHS_2016_01", &L1},
    {"LHS_2017_01", &L1}, {"LHS_2018_01", &L2}, {"LHS_2019_01", &L2}, {"LHS_2020_01", &L3},
};

// Names each instance by its edition symbol.
std::string CaseName(const ::testing::TestParamInfo<EditionCase> &info)
{
    return info.param.symbol;
}

QString Symbol(const char *symbol)
{
    return QLatin1String(symbol);
}

// The file as the program finds it: the folder "Dane" beside the executable.
QString ShippedFile(const char *symbol, const QString &name)
{
    return TStawkiPliki::Plik(Symbol(symbol), name);
}

// Calls check for every index of every span, ends included.
template <class Check>
void ForEachIn(const std::vector<Span> &spans, Check check)
{
    for (const Span &span : spans) {
        for (int i = span.first; i <= span.last; ++i)
            check(i);
    }
}

// Whether i lies in any span; used to pick integer over currency parsing.
bool Within(const std::vector<Span> &spans, int i)
{
    for (const Span &span : spans) {
        if (span.first <= i && i <= span.last)
            return true;
    }
    return false;
}

// Every position read is a named entry whose value converts as the rate set
// converts it; a two-value file is copied whole, both values of every row.
void CheckNamedValues(const QString &path, const FileNeed &need)
{
    TLDane entries;
    // Two-value files are read with both values per row.
    entries.OdczytajZPliku(path, need.kind == Kind::TwoValues);
    // An ASSERT here returns only from this helper; the caller goes on to the next file.
    ASSERT_GE(entries.Count(), need.minimumCount);
    Currency value;
    ForEachIn(need.read, [&](int position) {
        const TDane &entry = entries.Get(position);
        // Names are stored with their quotes, hence the quoted "Rezerwa"; a position that is read
        // must not be a reserve slot.
        EXPECT_NE(entry.Name, QStringLiteral("\"Rezerwa\"")) << "position " << position;
        int whole = 0;
        // For example, C0 position 18 must pass TryStrToInt, while position 0 must pass
        // TryStrToCurr.
        EXPECT_TRUE(Within(need.integers, position) ? TryStrToInt(entry.Value1, whole) : TryStrToCurr(entry.Value1, value))
            << "position " << position << ": " << entry.Value1.toStdString();
    });
    // Two-value files are checked row by row up to minimumCount, including rows outside the read
    // spans, such as row 3 of TARLHS2B.VAL.
    for (int row = 0; need.kind == Kind::TwoValues && row < need.minimumCount; ++row) {
        EXPECT_TRUE(TryStrToCurr(entries.Get(row).Value1, value)) << "row " << row;
        EXPECT_TRUE(TryStrToCurr(entries.Get(row).Value2, value)) << "row " << row;
    }
}

// Bands follow one another from kilometre 1, and each rate read grows with
// the distance.
void CheckBands(const QString &path, const FileNeed &need)
{
    TLTabela bands;
    bands.OdczytajZPliku(path);
    ASSERT_GE(bands.Count(), need.minimumCount);
    for (int i = 0; i < bands.Count(); ++i) {
        const TTabela &band = bands.Get(i);
        // Band 0 starts at kilometre 1, and each later band starts one past the end of the one
        // before. With a first band ending at 50, the second must start at 51.
        EXPECT_EQ(band.Odl1, i == 0 ? 1 : bands.Get(i - 1).Odl2 + 1) << "band " << i;
        EXPECT_LE(band.Odl1, band.Odl2) << "band " << i;
        ForEachIn(need.read, [&](int column) {
            // Columns are numbered from 1 but Value is indexed from 0. The first band is compared
            // with a zero Currency, so its rates must be positive.
            const Currency previous = i == 0 ? Currency() : bands.Get(i - 1).Value[column - 1];
            EXPECT_GT(band.Value[column - 1], previous) << "band " << i << ", column " << column;
        });
    }
}

void CheckIndicators(const QString &path, const FileNeed &need)
{
    TLWskazniki rows;
    rows.OdczytajZPliku(path);
    ASSERT_GE(rows.Count(), need.minimumCount);
    for (int i = 0; i < rows.Count(); ++i)
        ForEachIn(need.read, [&](int column) { EXPECT_GT(rows.Get(i).Value[column - 1], Currency()) << "row " << i << ", column " << column; });
}

class ShippedEditions : public ::testing::TestWithParam<EditionCase>
{
};

TEST_P(ShippedEditions, ReadByTheEngineBesideTheProgram)
{
    const EditionCase &c = GetParam();
    QStringList expected;
    for (const FileNeed &need : *c.needs) {
        SCOPED_TRACE(need.name);
        const QString path = ShippedFile(c.symbol, QLatin1String(need.name));
        // Upper-cased so that the folder listing is compared without regard to case.
        expected.append(QString::fromLatin1(need.name).toUpper());
        switch (need.kind) {
        case Kind::OneValue:
        case Kind::TwoValues: CheckNamedValues(path, need); break;
        case Kind::Bands: CheckBands(path, need); break;
        case Kind::Indicators: CheckIndicators(path, need); break;
        }
    }
    // No rate file that no rate set of the family reads.
    QStringList shipped = QDir(QFileInfo(ShippedFile(c.symbol, QStringLiteral("README.md"))).path())
                              .entryList({QStringLiteral("*.val")}, QDir::Files);
    // The folder is found from the path resolved for README.md, and its *.val names are
    // upper-cased to match expected.
    for (QString &name : shipped)
        name = name.toUpper();
    // Both lists are sorted, so only the set of names counts, not their order.
    shipped.sort();
    expected.sort();
    EXPECT_EQ(shipped, expected);
}

// The committed files are what the tool writes now, byte for byte, and the
// folder holds no rate file or README of another origin.
TEST_P(ShippedEditions, EqualWhatTheToolWrites)
{
    const QString symbol = Symbol(GetParam().symbol);
    // Regeneration goes to a temporary folder that is removed with the object.
    QTemporaryDir regenerated;
    ASSERT_TRUE(regenerated.isValid());
    WriteEditions(regenerated.path(), {symbol});

    const QDir fresh(regenerated.filePath(symbol));
    const QDir committed(QStringLiteral(SHIPPED_DANE_FOLDER "/") + symbol);
    // The committed folder is filtered to rate files and README.md, so other committed files do
    // not take part in the comparison.
    const QStringList generatedKinds = {QStringLiteral("*.val"), QStringLiteral("README.md")};
    const QStringList written = fresh.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(written.isEmpty());
    // The file names written must match the committed ones exactly.
    EXPECT_EQ(committed.entryList(generatedKinds, QDir::Files, QDir::Name), written);
    for (const QString &name : written) {
        QFile freshFile(fresh.filePath(name));
        QFile committedFile(committed.filePath(name));
        ASSERT_TRUE(freshFile.open(QIODevice::ReadOnly));
        ASSERT_TRUE(committedFile.open(QIODevice::ReadOnly)) << name.toStdString();
        // The whole contents are compared, so any change in encoding or line endings fails.
        EXPECT_TRUE(freshFile.readAll() == committedFile.readAll()) << name.toStdString() << " differs; regenerate with MakeRateFiles";
    }
}

INSTANTIATE_TEST_SUITE_P(All, ShippedEditions, ::testing::ValuesIn(Editions), CaseName);

// ---------------------------------------------------------------------------
// Entries read back as the rate sets read them: names with their Polish
// letters, published figures in their places, charges times the yearly factor.

struct NamedEntryCase
{
    const char *symbol;
    const char *file;
    int position;
    const char *name;
    const char *value1;
    const char *value2;
};

// Positions are counted from 0. For example, CGO_2009_01 position 61 is "Rezerwa" and lies outside
// C3's read spans 53–60 and 62–64; row 3 of TARLHS2B.VAL is likewise outside {0–2, 4–5}.
const NamedEntryCase NamedEntries[] = {
    {"CGO_2006_01", "DANE.VAL", 4, "Wagon prywatny - mnożnik", "0,85", ""},
    {"CGO_2006_01", "DANE.VAL", 31, "Odkażanie wagonu", "250,00", ""},
    {"CGO_2006_01", "TARB2.VAL", 2, "Wagon 3-4-osiowy ponad 23,4 m do 27 m", "1,80", "0,90"},
    {"CGO_2006_02", "DANE1.VAL", 3, "Opłata minimalna - Lokomotywy PLN", "306,00", ""},
    {"CGO_2008_01", "DANE.VAL", 28, "Masa minimalna wagonu 2-osiowego", "15", ""},
    {"CGO_2020_01", "DANE.VAL", 29, "Masa minimalna wagonu wieloosiowego", "30", ""},
    {"CGO_2009_01", "DANE.VAL", 53, "Tabor na własnych kołach - PLN za oś-km", "1,68", ""},
    {"CGO_2009_01", "DANE.VAL", 61, "Rezerwa", "0", ""},
    {"LHS_2006_01", "DANELHS.VAL", 27, "Przesyłka całopociągowa - masa minimalna", "1000", ""},
    {"LHS_2017_01", "DANELHS.VAL", 4, "Wagony tarowe i dźwigowe - PLN za oś-km", "1,44", ""},
    {"LHS_2018_01", "DANELHS.VAL", 0, "Minimalna masa taryfowa wagonu", "35", ""},
    {"LHS_2019_01", "DANELHS.VAL", 0, "Minimalna masa taryfowa wagonu", "35", ""},
    {"LHS_2019_01", "DANELHS.VAL", 2, "Tabor na własnych kołach - PLN za oś-km", "2,20", ""},
    {"LHS_2019_01", "TARLHS2B.VAL", 3, "Rezerwa", "0", "0"},
};

TEST(ShippedEntries, ReadBackAsWritten)
{
    for (const NamedEntryCase &c : NamedEntries) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.file + " " + std::to_string(c.position));
        TLDane entries;
        // A non-empty value2 marks a two-value file and selects the two-value read.
        entries.OdczytajZPliku(ShippedFile(c.symbol, QLatin1String(c.file)), QByteArray(c.value2).size() > 0);
        const TDane &entry = entries.Get(c.position);
        // The stored name keeps its surrounding quotes, so they are added to the expected UTF-8
        // text.
        EXPECT_EQ(entry.Name, QLatin1Char('"') + QString::fromUtf8(c.name) + QLatin1Char('"'));
        // Values are compared as the raw strings in the file, with a comma as the decimal mark.
        EXPECT_EQ(entry.Value1, QString::fromUtf8(c.value1));
        EXPECT_EQ(entry.Value2, QString::fromUtf8(c.value2));
    }
}

// Band n (from 0) holds first + n x step, both times the yearly factor and
// rounded half up to the cent; indicator codes missing from a table take
// its last row.
struct LookupCase
{
    const char *symbol;
    const char *file;
    int kmOrCode;
    int column;
    const char *rate;
};

// For example, in CGO_2006_01 TARA123.VAL, km 50 gives 300.00 and km 51 gives 360.00 in column 1,
// and km 1001 gives 0.
const LookupCase BandLookups[] = {
    {"CGO_2006_01", "TARA123.VAL", 50, 1, "300.00"},
    {"CGO_2006_01", "TARA123.VAL", 51, 1, "360.00"},
    {"CGO_2006_01", "TARA123.VAL", 1000, 2, "360.00"},
    {"CGO_2006_01", "TARA123.VAL", 1001, 1, "0"},
    {"CGO_2006_02", "TARA123.VAL", 151, 1, "489.60"},
    {"CGO_2007_07", "TARE1B.VAL", 1, 3, "39.38"},
    {"LHS_2019_01", "TARLHS4.VAL", 400, 3, "393.12"},
    {"LHS_2020_01", "TarLHS1a.val", 50, 4, "8.77"},
    {"LHS_2020_01", "TARLHS4.VAL", 501, 1, "0"},
};

const LookupCase IndicatorLookups[] = {
    {"CGO_2006_01", "TARA4.VAL", 25, 1, "1.000"},
    {"CGO_2006_01", "TARA4.VAL", 65, 2, "2.120"},
    {"CGO_2006_01", "TARA4.VAL", 66, 2, "0.032"},
    {"CGO_2020_01", "TARA4.VAL", 1000, 2, "0.029"},
    {"CGO_2006_01", "KONT.VAL", 4, 3, "0.45"},
    {"LHS_2006_01", "TARLHS1B.VAL", 50, 1, "1.000"},
    {"LHS_2006_01", "TARLHS1B.VAL", 81, 1, "0.017"},
    {"LHS_2017_01", "TARLHS1B.VAL", 3000, 1, "0.015"},
    {"LHS_2020_01", "TarLHS1b.val", 6, 1, "1.40"},
    {"LHS_2020_01", "TarLHS1b.val", 16, 1, "2.60"},
};

TEST(ShippedEntries, BandAndIndicatorLookups)
{
    for (const LookupCase &c : BandLookups) {
        TLTabela bands;
        bands.OdczytajZPliku(ShippedFile(c.symbol, QLatin1String(c.file)));
        // The expected rates are written with a dot and parsed by StrToCurr.
        EXPECT_EQ(bands.OdczytajStawke(c.kmOrCode, c.column), StrToCurr(QLatin1String(c.rate)))
            << c.symbol << " " << c.file << " km " << c.kmOrCode << ", column " << c.column;
    }
    for (const LookupCase &c : IndicatorLookups) {
        TLWskazniki rows;
        rows.OdczytajZPliku(ShippedFile(c.symbol, QLatin1String(c.file)));
        EXPECT_EQ(rows.OdczytajWskaznik(c.kmOrCode, c.column), StrToCurr(QLatin1String(c.rate)))
            << c.symbol << " " << c.file << " code " << c.kmOrCode << ", column " << c.column;
    }
}

// ---------------------------------------------------------------------------
// The tool itself.

TEST(RateFileNames, EveryPolishLetterReadsBack)
{
    // Every Polish letter in both cases, together with § and a decimal comma, must survive a round
    // trip through a rate file.
    const QString name = QStringLiteral("§ ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ 1-2,5 m");
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("NAZWY.VAL")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Coefficient 1.25 must read back as the string "1,25".
    file.write(NamedValueLine(name, {Coefficient(1.25)}, 0));
    file.close();
    TLDane entries;
    entries.OdczytajZPliku(file.fileName(), false);
    ASSERT_EQ(entries.Count(), 1);
    EXPECT_EQ(entries.Get(0).Name, QLatin1Char('"') + name + QLatin1Char('"'));
    // The value must read back as "1,25", with a comma.
    EXPECT_EQ(entries.Get(0).Value1, QStringLiteral("1,25"));
}

TEST(RateFileNames, CharacterOutsideTheCodePageIsRefused)
{
    // The euro sign, the en dash and é must each be refused with the code-page message.
    for (const QString &name : {QStringLiteral("Opłata €"), QStringLiteral("Wagon – długi"), QStringLiteral("Café")}) {
        try {
            EncodeRateName(name);
            ADD_FAILURE() << name.toStdString() << " was accepted";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nazwy pozycji w pliku stawek nie można zapisać"))) << e.Message().toStdString();
        }
    }
}

TEST(RateFileTool, UnknownEditionWritesNothing)
{
    QTemporaryDir folder;
    try {
        WriteEditions(folder.path(), {QStringLiteral("CGO_2006_01"), QStringLiteral("CGO_2014_01")});
        ADD_FAILURE() << "an unknown edition was accepted";
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nieznany symbol edycji: CGO_2014_01. Znane symbole: CGO_2006_01, ")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(RateFileTool, FolderThatCannotBeMadeIsReported)
{
    QTemporaryDir folder;
    // A plain file named "Dane" is created and then passed as the output path, so creating the
    // edition folders inside it fails.
    QFile blocker(folder.filePath(QStringLiteral("Dane")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(WriteEditions(blocker.fileName(), {QStringLiteral("lhs_2020_01")}), EFCreateError);
}

} // namespace
