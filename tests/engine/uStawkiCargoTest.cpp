/*
 * Tests the reading of cargo rate sets. For each edition, a TStawki subclass built from its
 * meta-object reads the files of a named edition folder, and the tests check that each field comes
 * from the right entry of DANE.VAL and the other files. The program folder is global engine state:
 * SetUp points it at the shipped data, Kopia points it at a temporary copy with a file left out or
 * shortened, and TearDown clears it. Further cases cover the 2008 and later layouts, DANE.VAL
 * minimums taking precedence over DANE1.VAL, missing files, and damaged files whose message must
 * name the file and the line.
 */
#include "FolderEdycji.h"
#include "TestValues.h"

#include "engine/EngineFolders.h"
#include "engine/uStCargo201901.h"

#include "Rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shipped rate files are the program's own: the sample values of
// data/Dane, read from there.
class CargoRates : public ::testing::Test
{
protected:
    void SetUp() override { SetEngineProgramFolder(QStringLiteral(ENGINE_SHIPPED_DATA)); }
    void TearDown() override { SetEngineProgramFolder(QString()); }

    // Create builds an object of the class described by T's meta-object, and Odczytaj reads the
    // named edition from the current program folder. The object is then handed to a unique_ptr of
    // type T; if reading throws, stawki still frees it.
    template <class T>
    static std::unique_ptr<T> Czytaj(const char *symbol)
    {
        std::unique_ptr<TStawki> stawki = TStawki::Create(&T::staticMetaObject);
        stawki->Odczytaj(QLatin1String(symbol));
        return std::unique_ptr<T>(static_cast<T *>(stawki.release()));
    }

    // A program folder holding a copy of the edition's files, with one file
    // left out or cut short.
    QString Kopia(const char *symbol, const QString &pominiety, int wierszeDanych = -1)
    {
        // PlikiStawekKopiuj copies the edition's shipped files into the temporary folder, leaving
        // out the file named by pominiety, and yields the edition's folder in the copy.
        const QString cel = PlikiStawekKopiuj(QStringLiteral(ENGINE_SHIPPED_DATA), program.path(), QLatin1String(symbol), pominiety);
        // When wierszeDanych is 0 or more, DANE.VAL is rewritten with only its first lines: split
        // at line feeds, cut, and joined again. The default -1 keeps it whole.
        if (wierszeDanych >= 0) {
            QFile dane(cel + QStringLiteral("/DANE.VAL"));
            dane.open(QIODevice::ReadOnly);
            const QList<QByteArray> wiersze = dane.readAll().split('\n').mid(0, wierszeDanych);
            dane.close();
            dane.open(QIODevice::WriteOnly | QIODevice::Truncate);
            dane.write(wiersze.join('\n'));
        }
        SetEngineProgramFolder(program.path());
        return cel;
    }

    // gtest builds a new fixture for each test, so every test gets its own empty folder, removed
    // when the fixture is destroyed.
    QTemporaryDir program;
};

// One checked field: its name labels a failure, next to the value read and the value expected.
struct Pole
{
    const char *nazwa;
    Currency wartosc;
    Currency oczekiwana;
};

void SprawdzPola(std::initializer_list<Pole> pola)
{
    for (const Pole &pole : pola)
        EXPECT_EQ(pole.wartosc, pole.oczekiwana) << pole.nazwa;
}

TEST_F(CargoRates, FirstEditionTakesEachValueFromItsPlace)
{
    const auto s = Czytaj<TStawkiCargo>("CGO_2006_01");
    // The first edition's DANE.VAL holds 84 entries; the 2008 layout holds 102.
    EXPECT_EQ(s->Dane.Count(), 84);
    // DANE.VAL 0-5: RID 1.50/1.25/1.10 less one, private wagon 1 less 0.85,
    // special wagon 1.20 less one; 14-15; 29, 31; 47-52; 78-83.
    SprawdzPola({{"RID0", s->RID[0], C(1)},         {"RID1", s->RID[1], C(0.5)},
                 {"RID2", s->RID[2], C(0.25)},      {"RID3", s->RID[3], C(0.1)},
                 {"UpustPLN", s->UpustPLN, C(0)},   {"WagonPryw", s->WagonPryw, C(0.15)},
                 {"WagonSpec", s->WagonSpec, C(0.2)}, {"UTI40", s->UTI40, C(1)},
                 {"UTI60", s->UTI60, C(1.5)},       {"MycieWag", s->MycieWag, C(150)},
                 {"Odkazanie", s->Odkazanie, C(250)}, {"Tabor", s->Tabor, C(1.5)},
                 {"Lokomotywy", s->Lokomotywy, C(12)}, {"WagTarowe", s->WagTarowe, C(1)},
                 {"AgregatCh", s->AgregatCh, C(1.6)}, {"Sprzegowy", s->Sprzegowy, C(2.5)},
                 {"Budowlane", s->Budowlane, C(1.4)}, {"EuTabor", s->EuTabor, C(0.4)},
                 {"EuLokomotywy", s->EuLokomotywy, C(3)}, {"EuWagTarowe", s->EuWagTarowe, C(0.25)},
                 {"EuAgregatCh", s->EuAgregatCh, C(0.4)}, {"EuSprzegowy", s->EuSprzegowy, C(0.6)},
                 {"EuBudowlane", s->EuBudowlane, C(0.35)}});
    // Whole train: 16, 17, then three thresholds and three multipliers.
    EXPECT_EQ(s->CLPIloscOsi, 80);
    EXPECT_EQ(s->CLPMasaMin, 1000);
    // The thresholds and the multipliers are read in the same order, and CLPMasaMin equals the
    // first threshold.
    EXPECT_EQ(s->CLPMasa, (QList<int>{1000, 1500, 2000}));
    EXPECT_EQ(s->CLPZnizka, (QList<Currency>{C(0.95), C(0.9), C(0.85)}));
    // TARB2.VAL rows with two values, KONT.VAL rows with three, YSTAD.VAL 4-9.
    EXPECT_EQ(s->SAM[0], (std::array<Currency, 2>{C(1), C(0.5)}));
    EXPECT_EQ(s->SAM[2], (std::array<Currency, 2>{C(1.8), C(0.9)}));
    EXPECT_EQ(s->SAM[5], (std::array<Currency, 2>{C(3), C(1.5)}));
    EXPECT_EQ(s->UTI[0], (std::array<Currency, 3>{C(0.6), C(0.8), C(0.3)}));
    EXPECT_EQ(s->UTI[6], (std::array<Currency, 3>{C(1.2), C(1.4), C(0.6)}));
    SprawdzPola({{"YstadWagon2Osie", s->YstadWagon2Osie, C(30)}, {"YstadWagon4Osie", s->YstadWagon4Osie, C(60)},
                 {"YstadTabor2Osie", s->YstadTabor2Osie, C(20)}, {"YstadTabor4Osie", s->YstadTabor4Osie, C(40)},
                 {"Ystad1", s->Ystad1, C(0.6)},                 {"Ystad2", s->Ystad2, C(1)}});
    // The band tables, by distance and column.
    EXPECT_EQ(s->Tara123.OdczytajStawke(51, 1), C(360));
    EXPECT_EQ(s->Tara123.OdczytajStawke(51, 2), C(90));
    EXPECT_EQ(s->Tare1A.OdczytajStawke(150, 3), C(210));
    EXPECT_EQ(s->Tara4.OdczytajWskaznik(25, 2), C(1));
}

TEST_F(CargoRates, SecondEditionReadsFiveBandsShiftedValuesAndMinimums)
{
    // The second edition extends thresholds and multipliers to five and adds the minimum charges,
    // the Og fields.
    const auto s = Czytaj<TStawkiCargo200602>("CGO_2006_02");
    EXPECT_EQ(s->CLPMasa, (QList<int>{1000, 1500, 2000, 2500, 3000}));
    EXPECT_EQ(s->CLPZnizka, (QList<Currency>{C(0.95), C(0.9), C(0.85), C(0.8), C(0.75)}));
    // DANE.VAL 32, 34, 51-56, 82-87; DANE1.VAL 0-9.
    SprawdzPola({{"WagonPryw", s->WagonPryw, C(0.15)},     {"MycieWag", s->MycieWag, C(153)},
                 {"Odkazanie", s->Odkazanie, C(255)},     {"Tabor", s->Tabor, C(1.53)},
                 {"Budowlane", s->Budowlane, C(1.43)},    {"EuTabor", s->EuTabor, C(0.41)},
                 {"EuBudowlane", s->EuBudowlane, C(0.36)}, {"OgAgregatCh", s->OgAgregatCh, C(204)},
                 {"OgSprzegowy", s->OgSprzegowy, C(153)}, {"OgTabor", s->OgTabor, C(204)},
                 {"OgLokomotywy", s->OgLokomotywy, C(306)}, {"OgBudowlane", s->OgBudowlane, C(204)},
                 {"OgEuAgregatCh", s->OgEuAgregatCh, C(51)}, {"OgEuSprzegowy", s->OgEuSprzegowy, C(40.8)},
                 {"OgEuTabor", s->OgEuTabor, C(51)},      {"OgEuLokomotywy", s->OgEuLokomotywy, C(76.5)},
                 {"OgEuBudowlane", s->OgEuBudowlane, C(51)}});
}

// The rate sets of 2008 on read "DANE.VAL" of the 2008 layout, minimums
// included; from 2009 also the minimum charges of loaded wagons. Every
// later set reads as that of 2009. The values are those of the shipped
// files (the base values times the edition's yearly factor).
struct ZestawStawek
{
    // The edition folder to read, and the class whose meta-object Create builds for it.
    const char *symbol;
    const QMetaObject *klasa;
    // DANE.VAL 34, 36; 53-58; 90-95; 59, 60, 62-64; 96, 97, 99-101; 30-33 (none before 2009).
    double mycie, odkazanie;
    // Ordered Tabor, Lokomotywy, WagTarowe, AgregatCh, Sprzegowy, Budowlane, matching the order in
    // which the test gathers the fields.
    double pln[6], eur[6];
    // Ordered Tabor, Lokomotywy, AgregatCh, Sprzegowy, Budowlane; tare wagons have no minimum.
    double minimaPln[5], minimaEur[5];
    // Compared only for classes accepted as TStawkiCargo200901, so the zeros of the 2008 row are
    // never checked.
    double minimaLadownych[4];
};

const ZestawStawek ZestawyStawek[] = {
    // Factor 1.08: 150 * 1.08 = 162.00, 250 * 1.08 = 270.00; 1.50 * 1.08 = 1.62, 12.00 * 1.08 = 12.96 ...;
    // minimums 200 * 1.08 = 216.00, 300 * 1.08 = 324.00, 150 * 1.08 = 162.00, in EUR 54.00, 81.00, 43.20.
    {"CGO_2008_01", &TStawkiCargo200801::staticMetaObject, 162, 270,
     {1.62, 12.96, 1.08, 1.73, 2.70, 1.51}, {0.43, 3.24, 0.27, 0.43, 0.65, 0.38},
     {216, 324, 216, 162, 216}, {54, 81, 54, 43.20, 54}, {0, 0, 0, 0}},
    // Factor 1.12; the minimums of loaded wagons 400/600/100/150 * 1.12.
    {"CGO_2009_01", &TStawkiCargo200901::staticMetaObject, 168, 280,
     {1.68, 13.44, 1.12, 1.79, 2.80, 1.57}, {0.45, 3.36, 0.28, 0.45, 0.67, 0.39},
     {224, 336, 224, 168, 224}, {56, 84, 56, 44.80, 56}, {448, 672, 112, 168}},
    // Factor 1.40.
    {"CGO_2020_01", &TStawkiCargo201901::staticMetaObject, 210, 350,
     {2.10, 16.80, 1.40, 2.24, 3.50, 1.96}, {0.56, 4.20, 0.35, 0.56, 0.84, 0.49},
     {280, 420, 280, 210, 280}, {70, 105, 70, 56, 70}, {560, 840, 140, 210}},
};

class CargoRates2008 : public CargoRates, public ::testing::WithParamInterface<ZestawStawek>
{
};

TEST_P(CargoRates2008, TakeEachValueFromItsPlace)
{
    const ZestawStawek &z = GetParam();
    std::unique_ptr<TStawki> stawki = TStawki::Create(z.klasa);
    stawki->Odczytaj(QLatin1String(z.symbol));
    // qobject_cast yields null unless the object is a TStawkiCargo200801 or derives from it. The
    // assertion therefore stops a row whose class lacks the 2008 fields before they are read.
    const auto *s = qobject_cast<TStawkiCargo200801 *>(stawki.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Dane.Count(), 102);
    SprawdzPola({{"RID0", s->RID[0], C(1)},           {"RID1", s->RID[1], C(0.5)},
                 {"RID3", s->RID[3], C(0.1)},         {"WagonPryw", s->WagonPryw, C(0.15)},
                 {"WagonSpec", s->WagonSpec, C(0.2)}, {"MinMasa2Os", s->MinMasa2Os, C(15)},
                 {"MinMasa4Os", s->MinMasa4Os, C(30)}, {"MycieWag", s->MycieWag, C(z.mycie)},
                 {"Odkazanie", s->Odkazanie, C(z.odkazanie)},
                 // The 2008 layout keeps no values of intermodal units.
                 {"UTI40", s->UTI40, C(0)},            {"UTI60", s->UTI60, C(0)}});
    const Currency pln[] = {s->Tabor, s->Lokomotywy, s->WagTarowe, s->AgregatCh, s->Sprzegowy, s->Budowlane};
    const Currency eur[] = {s->EuTabor, s->EuLokomotywy, s->EuWagTarowe, s->EuAgregatCh, s->EuSprzegowy, s->EuBudowlane};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pln[i], C(z.pln[i])) << i;
        EXPECT_EQ(eur[i], C(z.eur[i])) << i;
    }
    const Currency minimaPln[] = {s->OgTabor, s->OgLokomotywy, s->OgAgregatCh, s->OgSprzegowy, s->OgBudowlane};
    const Currency minimaEur[] = {s->OgEuTabor, s->OgEuLokomotywy, s->OgEuAgregatCh, s->OgEuSprzegowy, s->OgEuBudowlane};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(minimaPln[i], C(z.minimaPln[i])) << i;
        EXPECT_EQ(minimaEur[i], C(z.minimaEur[i])) << i;
    }
    // Only a class that qobject_cast accepts as TStawkiCargo200901 has the loaded-wagon minimums;
    // for CGO_2008_01 this block is skipped.
    if (const auto *s2009 = qobject_cast<const TStawkiCargo200901 *>(s)) {
        const Currency ladowne[] = {s2009->OgTabA12Os, s2009->OgTabA14Os, s2009->OgTabA22Os, s2009->OgTabA24Os};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ladowne[i], C(z.minimaLadownych[i])) << i;
    }
    // These values are the same for every edition in the table.
    EXPECT_EQ(s->CLPIloscOsi, 80);
    EXPECT_EQ(s->CLPMasaMin, 1000);
    EXPECT_EQ(s->CLPMasa, (QList<int>{1000, 1500, 2000, 2500, 3000}));
    EXPECT_EQ(s->CLPZnizka, (QList<Currency>{C(0.95), C(0.9), C(0.85), C(0.8), C(0.75)}));
    EXPECT_EQ(s->SAM[2], (std::array<Currency, 2>{C(1.8), C(0.9)}));
    EXPECT_EQ(s->UTI[6], (std::array<Currency, 3>{C(1.2), C(1.4), C(0.6)}));
    EXPECT_EQ(s->Ystad2, C(1));
}

INSTANTIATE_TEST_SUITE_P(Layouts, CargoRates2008, ::testing::ValuesIn(ZestawyStawek),
                         [](const auto &info) { return std::string(info.param.symbol); });

TEST_F(CargoRates, From2008TheMinimumsComeFromDaneEvenBesideDane1)
{
    // The 2008 edition is copied whole, and the second edition's DANE1.VAL is added beside it, so
    // both sources of minimums are present.
    const QString folder = Kopia("CGO_2008_01", QString());
    QFile::copy(QStringLiteral(ENGINE_SHIPPED_DATA "/Dane/CGO_2006_02/DANE1.VAL"), folder + QStringLiteral("/DANE1.VAL"));
    const auto s = Czytaj<TStawkiCargo200801>("CGO_2008_01");
    EXPECT_EQ(s->Dane1.Count(), 10) << "read, as in 2006-02";
    EXPECT_EQ(s->OgLokomotywy, C(324)) << "DANE.VAL 60, not DANE1.VAL 3 (306.00)";
}

TEST_F(CargoRates, MissingFilesFailTheReading)
{
    // The two failures differ in kind. Without DANE1.VAL, the second edition raises EListError; a
    // missing KONT.VAL stops the first edition with EFOpenError.
    Kopia("CGO_2006_02", QStringLiteral("DANE1.VAL"));
    EXPECT_THROW(Czytaj<TStawkiCargo200602>("CGO_2006_02"), EListError) << "no minimum charges";
    Kopia("CGO_2006_01", QStringLiteral("KONT.VAL"));
    EXPECT_THROW(Czytaj<TStawkiCargo>("CGO_2006_01"), EFOpenError);
}

// A rate file cut short or with a value that is no number fails the reading
// with the file, the line and what was expected there: an entry that a cut
// file lacks gave "List index out of bounds", a damaged value its bytes
// without the file.
struct UszkodzonyPlik
{
    // nazwa names the test, symbol the edition copied, and plik the file damaged inside it.
    const char *nazwa;
    const char *symbol;
    const char *plik;
    // The file keeps its first lines; -1 keeps all.
    int wiersze;
    // The line replaced by "\"Upust PLN\"  1\x01\x02zz" (1-based; 0 for none).
    int zepsutyWiersz;
    // The expected message, with %1 standing for the damaged file's native path.
    const char *komunikat;
};

const UszkodzonyPlik UszkodzonePliki[] = {
    {"DaneCutShort", "CGO_2006_01", "DANE.VAL", 83, 0,
     "Błąd w pliku stawek \"%1\", wiersz 84: oczekiwano pozycji 84, a plik się skończył."},
    {"DaneOf2008LayoutCutShort", "CGO_2009_01", "DANE.VAL", 101, 0,
     "Błąd w pliku stawek \"%1\", wiersz 102: oczekiwano pozycji 102, a plik się skończył."},
    {"KontEmpty", "CGO_2006_01", "KONT.VAL", 0, 0,
     "Błąd w pliku stawek \"%1\", wiersz 1: oczekiwano pozycji 1, a plik się skończył."},
    {"DaneValueGarbled", "CGO_2006_01", "DANE.VAL", -1, 4,
     "Błąd w pliku stawek \"%1\", wiersz 4: oczekiwano wartości 1 pozycji (liczby), a jest \"1\\x01\\x02zz\"."},
};

class CargoRatesDamaged : public CargoRates, public ::testing::WithParamInterface<UszkodzonyPlik>
{
};

TEST_P(CargoRatesDamaged, NameTheFileAndTheLine)
{
    const UszkodzonyPlik &u = GetParam();
    const QString plik = Kopia(u.symbol, QString()) + QLatin1Char('/') + QLatin1String(u.plik);
    QFile dane(plik);
    ASSERT_TRUE(dane.open(QIODevice::ReadOnly));
    // zepsutyWiersz is 1-based, hence the index one lower; any cut is applied before the
    // replacement.
    QList<QByteArray> wiersze = dane.readAll().split('\n');
    dane.close();
    if (u.wiersze >= 0)
        wiersze = wiersze.mid(0, u.wiersze);
    if (u.zepsutyWiersz > 0)
        wiersze[u.zepsutyWiersz - 1] = "\"Upust PLN\"  1\x01\x02zz";
    ASSERT_TRUE(dane.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dane.write(wiersze.join('\n'));
    dane.close();
    try {
        // CGO_2009_01 is read with the 2009 class, which expects the 102-entry layout; every other
        // row uses the first-edition class.
        if (QLatin1String(u.symbol) == u"CGO_2009_01")
            Czytaj<TStawkiCargo200901>(u.symbol);
        else
            Czytaj<TStawkiCargo>(u.symbol);
        // Reaching this point means the damaged file was read without error. Only EConvertError is
        // caught; any other exception escapes and fails the test.
        FAIL() << "read";
    } catch (const EConvertError &e) {
        // The message carries the path in native separators, so the expected text is built the
        // same way.
        EXPECT_EQ(e.Message(), QString::fromUtf8(u.komunikat).arg(QDir::toNativeSeparators(plik)));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CargoRatesDamaged, ::testing::ValuesIn(UszkodzonePliki),
                         [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
