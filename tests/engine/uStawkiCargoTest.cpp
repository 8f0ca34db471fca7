#include "FolderEdycji.h"

#include "engine/EngineFolders.h"
#include "engine/uStawkiCargo.h"

#include "Rtl/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Currency C(double value)
{
    return Currency::FromDouble(value);
}

// The shipped rate files are the program's own: the sample values of
// data/Dane, read from there.
class CargoRates : public ::testing::Test
{
protected:
    void SetUp() override { SetEngineProgramFolder(QStringLiteral(ENGINE_SHIPPED_DATA)); }
    void TearDown() override { SetEngineProgramFolder(QString()); }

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
        const QString cel = PlikiStawekKopiuj(QStringLiteral(ENGINE_SHIPPED_DATA), program.path(), QLatin1String(symbol), pominiety);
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

    QTemporaryDir program;
};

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

TEST_F(CargoRates, MissingOrShortFilesFailTheReading)
{
    Kopia("CGO_2006_02", QStringLiteral("DANE1.VAL"));
    EXPECT_THROW(Czytaj<TStawkiCargo200602>("CGO_2006_02"), EListError) << "no minimum charges";
    Kopia("CGO_2006_01", QStringLiteral("KONT.VAL"));
    EXPECT_THROW(Czytaj<TStawkiCargo>("CGO_2006_01"), EFOpenError);
    Kopia("CGO_2006_01", QString(), 83);
    EXPECT_THROW(Czytaj<TStawkiCargo>("CGO_2006_01"), EListError) << "DANE.VAL needs 84 entries";
}

} // namespace
