/*
 * Checks the tariff-edition engine, TCalcul, through a small edition that reads its rate file and
 * optional settings file from an edition folder below the engine's program folder. Covered here
 * are construction, writing and reading back the settings, carriage-kind lists and lookups,
 * wagon-kind descriptions, the position row setters, clearing of results, edit corrections and the
 * calculation log, along with the command-line switch parser and unit lengths. The Edition fixture
 * points the engine at the fixture data before each test and resets it afterwards. Tests that
 * write settings first copy the rate file into a temporary program folder and repoint the engine
 * there. Before any calculation, a position from a table of test rows is posted, put in edit and
 * handed to the edition. Test executors record each run in a shared trace, which SetUp clears.
 */
#include "FrqTestDoubles.h"
#include "TestValues.h"
#include "KorektyTestowe.h"

#include "engine/EngineFolders.h"
#include "engine/uOblicz.h"

#include "Core/PmClasses.h"
#include "Core/PmCodeSiteUtils.h"
#include "Core/PmXMLSerializerCore.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Rtl/Exceptions.h"
#include "Rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reads the named values of the edition folder's "DANE.VAL".
class TStawkiTestowe : public TStawki
{
    Q_OBJECT

public:
    // Being Q_INVOKABLE, the engine can build the class from the meta-object that StawkiKlasa
    // hands out, through QMetaObject::newInstance.
    Q_INVOKABLE TStawkiTestowe() = default;

    // Name/value pairs of the rate file; the construction test expects two of them, the second
    // valued "7,25".
    TLDane Dane;

    // Asks PlikStawek for the upper-case name "DANE.VAL", but the fixture file is "Dane.val" in
    // folder "Dane". The construction test passing shows that the path lookup does not depend on
    // case.
    void Odczytaj(const QString &AKatalog) override { Dane.OdczytajZPliku(PlikStawek(AKatalog, QStringLiteral("DANE.VAL")), false); }
};

// An edition for tests: a base charge of 2.00 per km looked up, as the
// editions' distance bands are, only for a positive tariff distance; one
// correction of its own, run before the calculation.
class TTaryfaTestowa : public TCalcul
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TEST_2020_01")
    Q_CLASSINFO("TaryfaNazwa", "Taryfa testowa")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2020-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2020-12-31")

public:
    // Q_INVOKABLE with an owner argument, so TCalcul::Create can build this class and its
    // subclasses from their static meta-objects.
    Q_INVOKABLE explicit TTaryfaTestowa(QObject *owner = nullptr) : TCalcul(owner) {}

    // Both discount hooks give an empty string whatever their arguments.
    QString PrzesylkaCalopocZnizka(int, int) override { return QString(); }
    QString WagonyRodzajeZnizka(int, TWagonyRodzaje) override { return QString(); }
    // Reports the document file name as stored only when it differs, ignoring case, from the
    // default that Utworz sets. The construction test expects false for the default, and the 2021
    // edition expects true for the name its settings file gives.
    bool DokumentNazwaPlikuStored() const override
    {
        return DokumentNazwaPliku().compare(PlikEdycji(QStringLiteral("TT_TEST.pdf")), Qt::CaseInsensitive) != 0;
    }

    // The charge is set only for a positive tariff distance. At a distance of 0 nothing is written
    // here, which lets the results test see whether values from an earlier position remain.
    void ObliczeniaTaryfowe() override
    {
        if (DrogaKmTaryfowa() > 0) {
            // For example, 100 km gives 2 × 100 = 200.
            SetOplataPodstawowa(Currency(2) * DrogaKmTaryfowa());
            // The factor and the due sale amount go through WynikiZmien; the due amount is set
            // equal to the base charge just computed.
            WynikiZmien().WspKorygujacy = Currency::FromDouble(1.5);
            WynikiZmien().SprzedazNaleznosc = OplataPodstawowa();
        }
        // The base class's step runs after the edition's own, whatever the distance.
        TCalcul::ObliczeniaTaryfowe();
    }

protected:
    // The construction test casts Stawki() to TStawkiTestowe, so the rates object comes from this
    // meta-object.
    const QMetaObject *StawkiKlasa() const override { return &TStawkiTestowe::staticMetaObject; }
    // After the base set-up, both file names are set through PlikEdycji, inside the edition's
    // folder. The construction test expects the settings file under "Dane/TEST_2020_01" of the
    // fixture program folder.
    void Utworz() override
    {
        TCalcul::Utworz();
        SetTaryfaUstawieniaPlik(PlikEdycji(QStringLiteral("tt_test.xml")));
        SetDokumentNazwaPliku(PlikEdycji(QStringLiteral("TT_TEST.pdf")));
    }
    // Adds the one correction the edition brings itself: it runs before the calculations and has a
    // single test executor. Tests expect it to follow the corrections read from a settings file
    // and never to be written into that file.
    void KorektyPredefiniowaneDodaj() override
    {
        TKorektaObliczenItem *korekta = KorektyObliczen()->Add();
        // Gives the element the description "Predefiniowana", which the tests compare Opis()
        // against.
        korekta->Element()->InitAlways(QStringLiteral("Predefiniowana"));
        korekta->SetZdarzenia(TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami));
        // This executor's trace entries read "Predefiniowana:11" in the tests.
        DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("Predefiniowana"));
    }
};

// The next edition, whose folder holds a settings file written by hand.
class TTaryfaTestowa2021 : public TTaryfaTestowa
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "TEST_2021_01")
    Q_CLASSINFO("TaryfaObowiazujeOd", "2021-01-01")
    Q_CLASSINFO("TaryfaObowiazujeDo", "2021-12-31")

public:
    // Differs from the base edition only in symbol and validity. Its symbol leads to a fixture
    // folder whose settings file was written by hand.
    Q_INVOKABLE explicit TTaryfaTestowa2021(QObject *owner = nullptr) : TTaryfaTestowa(owner) {}
};

// A class that names no edition symbol.
class TTaryfaBezSymbolu : public TTaryfaTestowa
{
    Q_OBJECT
    Q_CLASSINFO("TaryfaSymbol", "")

public:
    // Create throws Exception for this class, so an empty symbol is refused at construction.
    Q_INVOKABLE explicit TTaryfaBezSymbolu(QObject *owner = nullptr) : TTaryfaTestowa(owner) {}
};

// ENGINE_TEST_DATA is a string macro naming the test-data folder; the result is its "Program"
// subfolder.
QString Fixtures()
{
    return QStringLiteral(ENGINE_TEST_DATA "/Program");
}

// The editions of these tests read their data below a program folder of
// their own: the fixture folder, or a temporary copy of it where they write.
class Edition : public ::testing::Test
{
protected:
    // The trace is shared by every test executor, so it is cleared to keep entries of an earlier
    // test from counting. The program folder is set before any edition is built, because
    // construction reads it.
    void SetUp() override
    {
        TWykonawcaTestowy::Slad().clear();
        SetEngineProgramFolder(Fixtures());
    }
    // Reset to empty so no later test inherits this test's folder.
    void TearDown() override { SetEngineProgramFolder(QString()); }

    // Builds the 2020 test edition; construction throws when the rate file can't be read.
    std::unique_ptr<TCalcul> Utworz() { return TCalcul::Create(&TTaryfaTestowa::staticMetaObject); }

    // The position: posted, then in edit, as the calculation finds it.
    void Pozycja(TCalcul &taryfa)
    {
        // The row is posted and then put back in edit, so the setters' later writes show up in
        // Modified().
        pozycje->Post();
        pozycje->Edit();
        taryfa.SetDane(pozycje.get());
        // A current day inside the edition's validity.
        taryfa.SetDataBiezaca(Dzien(2020, 6, 1));
    }
    // A program folder of its own, with the edition's rate file, for a test
    // that writes the settings file: the edition's folder, empty on failure.
    QString FolderEdycjiDoZapisu()
    {
        // The edition folder inside the fixture's temporary program folder.
        const QString folder = program.filePath(QStringLiteral("DANE/TEST_2020_01"));
        // Any failure gives an empty string, and callers ASSERT on it: the temporary folder
        // invalid, mkpath failing, or the copy failing (QFile::copy does not overwrite an existing
        // target).
        if (!program.isValid() || !QDir().mkpath(folder)
            || !QFile::copy(Fixtures() + QStringLiteral("/Dane/TEST_2020_01/Dane.val"), folder + QStringLiteral("/DANE.VAL")))
            return QString();
        // The engine is repointed only after the copy has succeeded. The edition then reads the
        // copied rate file and writes its settings beside it.
        SetEngineProgramFolder(program.path());
        return folder;
    }
    Field *Pole(const char *nazwa) const { return pozycje->FieldByName(QLatin1String(nazwa)); }

    // Appends one kind to the edition; kinds keep the order in which they are added, which the
    // list tests rely on.
    static void DodajRodzaj(TCalcul &taryfa, int id, const char *symbol, const char *opis, TWaluta waluta,
                            TRodzajePrzewozuSet kategorie)
    {
        TPrzewozyRodzajItem *rodzaj = taryfa.PrzewozyRodzaje()->Add();
        rodzaj->SetId(id);
        rodzaj->SetSymbol(QString::fromUtf8(symbol));
        rodzaj->SetOpis(QString::fromUtf8(opis));
        rodzaj->SetWaluta(waluta);
        rodzaj->SetKategorie(kategorie);
    }
    // Kinds 100 (PLN, tables, domestic), 102 (EUR, tables, transit), 105
    // (PLN, per km, transit); 101 and 103 lie inside the range of ids
    // without being kinds of the edition.
    static void DodajRodzaje(TCalcul &taryfa)
    {
        DodajRodzaj(taryfa, 100, "A", "wagon z ładunkiem", wlPLN, TRodzajePrzewozuSet(rpTabeleOplat) | rpKraj);
        DodajRodzaj(taryfa, 102, "B", "tranzyt", wlEUR, TRodzajePrzewozuSet(rpTabeleOplat) | rpTranzyt);
        // The non-ASCII symbol checks that the settings file keeps UTF-8 text: the round-trip test
        // reads this symbol back.
        DodajRodzaj(taryfa, 105, "§12", "za km", wlPLN, TRodzajePrzewozuSet(rpStawkiZaKm) | rpTranzyt);
    }

    // gtest builds a new fixture per test, so each test gets a fresh table of test positions.
    std::unique_ptr<MemTable> pozycje = PozycjeTestowe();
    // Removed with the fixture; only the tests that write settings use it, through
    // FolderEdycjiDoZapisu.
    QTemporaryDir program;
};

// ---------------------------------------------------------------- construction

TEST_F(Edition, ConstructionGivesTheDefaultsAndReadsTheEditionFolder)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    // Defaults expected of a new edition: one wagon, results to four places, PLN, and the symbol
    // from the class info.
    EXPECT_EQ(taryfa->IlWagon(), 1);
    EXPECT_EQ(taryfa->WynikiSprzedazDokl(), wsd4Miejsca);
    EXPECT_EQ(taryfa->Waluta(), wlPLN);
    EXPECT_EQ(taryfa->TaryfaSymbol(), QStringLiteral("TEST_2020_01"));

    // The cast confirms that the rates object was made from StawkiKlasa and read the fixture's
    // rate file.
    const auto *stawki = qobject_cast<TStawkiTestowe *>(taryfa->Stawki());
    ASSERT_NE(stawki, nullptr);
    ASSERT_EQ(stawki->Dane.Count(), 2);
    EXPECT_EQ(stawki->Dane.Get(1).Value1, QStringLiteral("7,25"));

    // The folder is "Dane" and the file "Dane.val": found whatever the case.
    EXPECT_EQ(taryfa->TaryfaUstawieniaPlik(), Fixtures() + QStringLiteral("/Dane/TEST_2020_01/tt_test.xml"));
    // The document name is still the default that Utworz set, so it is not reported as stored.
    EXPECT_FALSE(taryfa->DokumentNazwaPlikuStored());

    // No settings file: only the edition's own correction.
    ASSERT_EQ(taryfa->KorektyObliczen()->Count(), 1);
    EXPECT_EQ(taryfa->KorektyObliczen()->Items(0)->Element()->Opis(), QStringLiteral("Predefiniowana"));
    EXPECT_EQ(taryfa->KorektyEdycji()->Count(), 0);
    EXPECT_EQ(taryfa->PrzewozyRodzaje()->Count(), 0);
    // The executor of the edition's own correction points back to the edition that owns it.
    EXPECT_EQ(taryfa->KorektyObliczen()->Items(0)->Modyfikacje()->Items(0)->Wykonawca()->Taryfa(), taryfa.get());
}

TEST_F(Edition, MissingRateFileFailsTheConstruction)
{
    // A program folder that doesn't exist, so reading the rate file during construction throws
    // EFOpenError.
    SetEngineProgramFolder(QDir::tempPath() + QStringLiteral("/brak-folderu-programu"));
    EXPECT_THROW(Utworz(), EFOpenError);
}

// Symbol, name and validity come from the class info alone, without building an edition.
TEST_F(Edition, ClassIdentityIsReadWithoutAnInstance)
{
    const QMetaObject *klasa = &TTaryfaTestowa::staticMetaObject;
    EXPECT_EQ(TCalcul::TaryfaSymbol(klasa), QStringLiteral("TEST_2020_01"));
    EXPECT_EQ(TCalcul::TaryfaNazwa(klasa), QStringLiteral("Taryfa testowa"));
    EXPECT_EQ(TCalcul::TaryfaObowiazujeOd(klasa), Dzien(2020, 1, 1));
    EXPECT_EQ(TCalcul::TaryfaObowiazujeDo(klasa), Dzien(2020, 12, 31));
    // Days on either side of each bound: both the first and the last day of validity count as
    // covered.
    const struct
    {
        TDate data;
        bool obsluguje;
    } przypadki[] = {{Dzien(2019, 12, 31), false},
                     {Dzien(2020, 1, 1), true},
                     {Dzien(2020, 12, 31), true},
                     {Dzien(2021, 1, 1), false}};
    for (const auto &p : przypadki)
        EXPECT_EQ(TCalcul::ObslugujeDate(klasa, p.data), p.obsluguje) << DateToStr(p.data).toStdString();

    // An empty symbol is refused with Exception.
    EXPECT_THROW(TCalcul::Create(&TTaryfaBezSymbolu::staticMetaObject), Exception);
    // A meta-object of a class that is not an edition is refused with EConvertError.
    EXPECT_THROW(TCalcul::Create(&TStawkiTestowe::staticMetaObject), EConvertError);
}

TEST_F(Edition, FreeingTheEditionClearsTheRemarksOfTheCurrentPosition)
{
    // Held through IntfPtr, so the store outlives the edition reset below.
    const IntfPtr<TUwagiMagazynTestowy> uwagi(new TUwagiMagazynTestowy);
    uwagi->SetCurrentId(QStringLiteral("1"));
    std::unique_ptr<TCalcul> taryfa = Utworz();
    // Added before any store is set, so this warning does not reach the store: the count below
    // stays 1.
    taryfa->BledyDodaj(utOstrzezenie, QStringLiteral("bez magazynu"), QStringLiteral("FRQ_A"), false);
    taryfa->SetUwagi(uwagi);
    // With the last argument true, the remark is expected to be marked as distinguished.
    taryfa->BledyDodaj(utOstrzezenie, QStringLiteral("uwaga"), QStringLiteral("FRQ_A"), true);
    ASSERT_EQ(uwagi->CurrentCount(), 1);
    EXPECT_EQ(uwagi->GetItems(0)->Tresc(), QStringLiteral("uwaga"));
    EXPECT_TRUE(uwagi->GetItems(0)->Wyrozniona());

    // Destroying the edition is expected to empty the remarks of the store's current id.
    taryfa.reset();
    EXPECT_TRUE(uwagi->CurrentIsEmpty());
}

TEST_F(Edition, RecalculationIsAskedOfTheOwnerWithoutCorrections)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    // No owner is set yet, so this call leaves no record; it must not fail either.
    taryfa->ZmianaObliczen(true);
    const IntfPtr<TTaryfaObslugaTestowa> obsluga(new TTaryfaObslugaTestowa);
    taryfa->SetTaryfaObsluga(obsluga);
    taryfa->ZmianaObliczen(true);
    taryfa->ZmianaObliczen(false);
    // Each call reaches the owner with its flag, paired with false.
    EXPECT_EQ(obsluga->Wywolania, (QList<QPair<bool, bool>>{{true, false}, {false, false}}));
}

// ---------------------------------------------------------------- settings file

// Everything the settings file holds, with a correction of each kind.
void UstawUstawienia(TCalcul &taryfa)
{
    taryfa.SetDokumentURL(QStringLiteral("https://example.org/taryfa.pdf"));
    taryfa.KodyUTI()->Add(QStringLiteral("10 20ft"));
    taryfa.KodyUTI()->Add(QStringLiteral("50 40ft"));
    taryfa.PrzewozyKategorie()->Add(QStringLiteral("Wszystkie"));
    taryfa.PrzewozyKategorie()->Add(QStringLiteral("Tabele opłat podstawowych"));
    taryfa.OplatyDane()->Dodaj(zrTaryfowa, QStringLiteral("ZnizkaCalopoc"));
    taryfa.OplatyDane()->Dodaj(zrSprzedazna, QStringLiteral("WagonyRodzajeZnizka"));
    // Kind 101 is withdrawn in favour of kind 105.
    TPrzewozRodzajWylaczony *wylaczony = taryfa.PrzewozyRodzajeWylaczone()->Add();
    wylaczony->SetIdWylaczony(101);
    wylaczony->SetIdZastepczy(105);
    wylaczony->SetOpis(QStringLiteral("wycofany w 2020"));

    TKorektaEdycjiItem *edycji = taryfa.KorektyEdycji()->Add();
    edycji->Element()->SetOpis(QStringLiteral("Symbol rodzaju"));
    edycji->Element()->SetObowiazujeOd(Dzien(2020, 3, 1));
    edycji->PolaZmienione()->Add(QStringLiteral("RodzajPrzewozu"));
    edycji->SetPominGdyPoprzedniaWprowadzona(true);
    // This executor's condition control is set to mwkLokalna; the round trip expects it back.
    TWykonawcaTestowy *wykonawca = DodajWykonawce(edycji->Modyfikacje(), QStringLiteral("E"), mwkLokalna);
    wykonawca->SetPoleWartosci(QStringLiteral("Slad"));
    wykonawca->SetWartosc(12.5);
    wykonawca->SetWarunek(QStringLiteral("Masa > 0"));

    TKorektaObliczenItem *obliczen = taryfa.KorektyObliczen()->Add();
    obliczen->Element()->SetOpis(QStringLiteral("Masa taryfowa"));
    // An inactive correction with two events combined, an AND operator and internal control off;
    // all four must survive the round trip.
    obliczen->Element()->SetAktywny(false);
    obliczen->SetZdarzenia(TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami) | kozPoOblTaryfowych);
    obliczen->SetWarunkiOperator(woAND);
    obliczen->SetWarunkiKontrolaWewn(false);
    obliczen->Warunki()->Add()->SetWyrazenie(QStringLiteral("Masa > 0"));
    // The condition's end date sits on its element and is checked after reading.
    obliczen->Warunki()->Items(0)->Element()->SetObowiazujeDo(Dzien(2020, 12, 31));
    DodajWykonawce(obliczen->Modyfikacje(), QStringLiteral("O"));
    // The opposite modifications get an executor too, so their count of one can be checked after
    // reading.
    DodajWykonawce(obliczen->ModyfikacjePrzeciwne(), QStringLiteral("P"));
}

// Gives an empty array both for a file that can't be opened and for an empty one.
QByteArray Plik(const QString &nazwa)
{
    QFile plik(nazwa);
    return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
}

TEST_F(Edition, SettingsAreWrittenAndReadBackUnchanged)
{
    const QString folder = FolderEdycjiDoZapisu();
    ASSERT_FALSE(folder.isEmpty());
    const QString plik = folder + QStringLiteral("/tt_test.xml");

    const std::unique_ptr<TCalcul> zapisana = Utworz();
    DodajRodzaje(*zapisana);
    UstawUstawienia(*zapisana);
    // Written into the copied edition folder, since FolderEdycjiDoZapisu repointed the program
    // folder.
    zapisana->UstawieniaZapisz();
    const QByteArray zapis = Plik(plik);
    ASSERT_FALSE(zapis.isEmpty());
    // The edition's own correction stays with it and out of the file.
    EXPECT_EQ(zapisana->KorektyObliczen()->Count(), 2);
    EXPECT_EQ(zapisana->KorektyObliczen()->Items(0)->Element()->Opis(), QStringLiteral("Predefiniowana"));
    // The edition's own correction stays in memory but is not written.
    EXPECT_FALSE(zapis.contains("Predefiniowana"));

    // A second edition reads the file during construction and writes it again. Byte-for-byte equal
    // output means nothing read was lost or changed.
    const std::unique_ptr<TCalcul> odczytana = Utworz();
    odczytana->UstawieniaZapisz();
    EXPECT_EQ(QString::fromUtf8(Plik(plik)), QString::fromUtf8(zapis));

    ASSERT_EQ(odczytana->KorektyObliczen()->Count(), 2);
    // Read corrections come first, with the edition's own correction after them.
    EXPECT_EQ(odczytana->KorektyObliczen()->Items(0)->Element()->Opis(), QStringLiteral("Masa taryfowa"));
    EXPECT_EQ(odczytana->KorektyObliczen()->Items(1)->Element()->Opis(), QStringLiteral("Predefiniowana"));
    EXPECT_EQ(odczytana->DokumentURL(), QStringLiteral("https://example.org/taryfa.pdf"));
    EXPECT_EQ(odczytana->KodyUTI()->ToStringList(), QStringList({"10 20ft", "50 40ft"}));
    EXPECT_EQ(odczytana->PrzewozyRodzaje()->Items(2)->Symbol(), QStringLiteral("§12"));
    EXPECT_EQ(odczytana->PrzewozyRodzaje()->Items(1)->Kategorie(), TRodzajePrzewozuSet(rpTabeleOplat) | rpTranzyt);
    EXPECT_EQ(odczytana->PrzewozyRodzaje()->Items(1)->Waluta(), wlEUR);
    EXPECT_EQ(odczytana->PrzewozyRodzajeWylaczone()->Items(0)->IdZastepczy(), 105);
    // The name lookup ignores case: the lower-case name still finds index 1.
    EXPECT_EQ(odczytana->OplatyDane()->IndexOf(zrSprzedazna, QStringLiteral("wagonyrodzajeznizka")), 1);

    const TKorektaEdycjiItem *edycji = odczytana->KorektyEdycji()->Items(0);
    EXPECT_EQ(edycji->Element()->ObowiazujeOd(), Dzien(2020, 3, 1));
    EXPECT_TRUE(edycji->PominGdyPoprzedniaWprowadzona());
    const auto *wykonawca = qobject_cast<TWykonawcaTestowy *>(edycji->Modyfikacje()->Items(0)->Wykonawca());
    ASSERT_NE(wykonawca, nullptr);
    EXPECT_EQ(wykonawca->WarunkiKontrola(), mwkLokalna);
    EXPECT_EQ(wykonawca->Wartosc(), Variant(12.5));
    // After reading, the executor is bound to the edition that read it, not to the one that wrote
    // it.
    EXPECT_EQ(wykonawca->Taryfa(), odczytana.get());
    const TKorektaObliczenItem *obliczen = odczytana->KorektyObliczen()->Items(0);
    EXPECT_FALSE(obliczen->Element()->Aktywny());
    EXPECT_EQ(obliczen->Zdarzenia(), TKorektyObliczenZdarzeniaSet(kozPrzedObliczeniami) | kozPoOblTaryfowych);
    EXPECT_EQ(obliczen->Warunki()->Items(0)->Element()->ObowiazujeDo(), Dzien(2020, 12, 31));
    EXPECT_EQ(obliczen->ModyfikacjePrzeciwne()->Count(), 1);
}

TEST_F(Edition, SettingsFileWrittenByHandGivesKindsAndCorrectionsBeforeTheEditionsOwn)
{
    const std::unique_ptr<TCalcul> taryfa = TCalcul::Create(&TTaryfaTestowa2021::staticMetaObject);
    EXPECT_EQ(taryfa->DokumentNazwaPliku(), QStringLiteral("/srv/taryfy/taryfa-2021.pdf"));
    EXPECT_TRUE(taryfa->DokumentNazwaPlikuStored());
    TStringList lista;
    // Only the two kinds of the hand-written file are listed.
    taryfa->ListaRodzajowPrzewozu(&lista, rpAll);
    EXPECT_EQ(lista.ToStringList(), QStringList({"A;PLN;wagon z ładunkiem", "B;EUR;tranzyt"}));
    // Frees the info objects that the list holds.
    StringsFreeObjects(&lista);
    ASSERT_EQ(taryfa->KorektyObliczen()->Count(), 2);
    // The file's correction has a modification that applies only from its start day, so the cases
    // below fall either side of that day.
    EXPECT_EQ(taryfa->KorektyObliczen()->Items(0)->Modyfikacje()->Items(0)->Element()->ObowiazujeOd(),
              Dzien(2021, 2, 1));

    Pozycja(*taryfa);
    // Kind 101, which the file maps to 102: the last check expects 102 on both days.
    Pole("RodzajPrzewozu")->SetAsInteger(101);
    const struct
    {
        TDate data;
        QStringList slad;
        int masaTaryfowa;
    } przypadki[] = {{Dzien(2021, 1, 31), {"Predefiniowana:11"}, 0},
                     {Dzien(2021, 2, 1), {"Z pliku:11", "Predefiniowana:11"}, 61}};
    for (const auto &p : przypadki) {
        // The trace and the mass are reset for each case so the first case can't satisfy the
        // second.
        TWykonawcaTestowy::Slad().clear();
        Pole("MasaTaryfowa")->SetAsInteger(0);
        taryfa->SetDataBiezaca(p.data);
        taryfa->ObliczeniaPrzygotuj();
        EXPECT_EQ(TWykonawcaTestowy::Slad(), p.slad) << DateToStr(p.data).toStdString();
        EXPECT_EQ(taryfa->MasaTaryfowa(), p.masaTaryfowa) << DateToStr(p.data).toStdString();
        EXPECT_EQ(taryfa->RodzajPrzewozu(), 102);
    }
}

TEST_F(Edition, SettingsNamingAnExecutorOutsideTheRegisteredOnesFailTheConstruction)
{
    const QString folder = FolderEdycjiDoZapisu();
    ASSERT_FALSE(folder.isEmpty());
    {
        const std::unique_ptr<TCalcul> taryfa = Utworz();
        DodajWykonawce(taryfa->KorektyEdycji()->Add()->Modyfikacje(), QStringLiteral("E"));
        taryfa->UstawieniaZapisz();
    }
    QFile plik(folder + QStringLiteral("/tt_test.xml"));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    QByteArray tekst = plik.readAll();
    plik.close();
    // Ensures the class name is there to replace, so the edit actually changes the file.
    ASSERT_TRUE(tekst.contains("TWykonawcaTestowy"));
    tekst.replace("TWykonawcaTestowy", "TWykonawcaSpozaListy");
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plik.write(tekst);
    plik.close();

    // Construction must throw EClassNotFound with a message naming the unregistered class.
    try {
        Utworz();
        FAIL() << "an edition was made";
    } catch (const EClassNotFound &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Klasa TWykonawcaSpozaListy nie należy do zarejestrowanych wykonawców modyfikacji."));
    }
}

// A settings file cut down to nothing is damaged, not missing: the edition
// would run without its corrections, silently.
TEST_F(Edition, AnEmptySettingsFileIsDamagedAndNamed)
{
    const QString folder = FolderEdycjiDoZapisu();
    ASSERT_FALSE(folder.isEmpty());
    QFile plik(folder + QStringLiteral("/tt_test.xml"));
    // Opening for writing and closing at once leaves a file of zero length.
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();
    try {
        Utworz();
        FAIL() << "an edition was made";
    } catch (const ESerializationError &e) {
        // The message names the file in native separators.
        EXPECT_EQ(e.Message(), QStringLiteral("Plik ustawień taryfy %1 jest uszkodzony: jest pusty.")
                                   .arg(QDir::toNativeSeparators(plik.fileName())));
    }
}

// A correction's modifications are read as modifications, whatever their
// elements are named: a correction inside a modification inside a
// correction ... a hundred thousand deep overflowed the stack. The file
// goes as deep as a settings file of the largest size allows.
TEST_F(Edition, CorrectionsNestedInModificationsAreReadAsModifications)
{
    const QString folder = FolderEdycjiDoZapisu();
    ASSERT_FALSE(folder.isEmpty());
    // Each level nests an edit correction inside the modifications of the one around it.
    constexpr int Poziomy = 15000;
    QFile plik(folder + QStringLiteral("/tt_test.xml"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("<DynamiContent><Object ClassName=\"TTaryfaTestowa\"><Properties type=\"TTaryfaTestowa\">"
               "<KorektyEdycji type=\"TKorektyEdycjiColl\">");
    plik.write(QByteArray("<TKorektaEdycjiItem><Modyfikacje>").repeated(Poziomy));
    plik.write(QByteArray("</Modyfikacje></TKorektaEdycjiItem>").repeated(Poziomy));
    plik.write("</KorektyEdycji></Properties></Object></DynamiContent>");
    plik.close();
    // The test passes only if reading this depth does not exhaust the stack.
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    // Only the outermost item becomes an edit correction, and it holds a single modification.
    ASSERT_EQ(taryfa->KorektyEdycji()->Count(), 1);
    EXPECT_EQ(taryfa->KorektyEdycji()->Items(0)->Modyfikacje()->Count(), 1);
}

// ---------------------------------------------------------------- kinds of carriage

TEST_F(Edition, KindListsHoldTheKindsOfTheCategoryInOrder)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    DodajRodzaje(*taryfa);
    // The display name joins id, symbol and description with " - ".
    EXPECT_EQ(taryfa->PrzewozyRodzaje()->Items(0)->DisplayName(), QStringLiteral("100 - A - wagon z ładunkiem"));

    // Per category: the kinds in the order they were added, with an id, a transit flag and a
    // currency for each. rpAll lists all three, and rpEksportImport none, which gives an empty
    // list.
    const struct
    {
        TRodzajePrzewozu rodzaj;
        QStringList linie;
        QList<int> id;
        QList<bool> tranzyt;
    } przypadki[] = {
        {rpAll, {"A;PLN;wagon z ładunkiem", "B;EUR;tranzyt", "§12;PLN;za km"}, {100, 102, 105}, {false, true, true}},
        {rpTranzyt, {"B;EUR;tranzyt", "§12;PLN;za km"}, {102, 105}, {true, true}},
        {rpKraj, {"A;PLN;wagon z ładunkiem"}, {100}, {false}},
        {rpStawkiZaKm, {"§12;PLN;za km"}, {105}, {true}},
        {rpEksportImport, {}, {}, {}},
    };
    TStringList lista;
    // A stale line with its object; after each call only the category's kinds remain, so the list
    // is replaced rather than appended to.
    lista.AddObject(QStringLiteral("stara linia"), new TRodzajPrzewozuInfo(1, false, wlPLN));
    for (const auto &p : przypadki) {
        taryfa->ListaRodzajowPrzewozu(&lista, p.rodzaj);
        EXPECT_EQ(lista.ToStringList(), p.linie);
        ASSERT_EQ(lista.Count(), p.id.size());
        for (int i = 0; i < lista.Count(); ++i) {
            // Each line's object is a TRodzajPrzewozuInfo. Its transit flag is true exactly for
            // the kinds in the rpTranzyt category.
            const auto *info = static_cast<const TRodzajPrzewozuInfo *>(lista.Objects(i));
            EXPECT_EQ(info->Id, p.id[i]);
            EXPECT_EQ(info->Tranzyt, p.tranzyt[i]);
            // The currency symbol matches the second field of the line.
            EXPECT_EQ(CurrencySymbol(info->Waluta), p.linie[i].section(QLatin1Char(';'), 1, 1));
        }
    }
    StringsFreeObjects(&lista);
}

TEST_F(Edition, KindIdsOutsideTheRangeGiveTheFirstKind)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    DodajRodzaje(*taryfa);
    const struct
    {
        int id;
        int poprawny;
        int indeks;
        const char *nazwa;
    } przypadki[] = {{99, 100, -1, ""},  {100, 100, 0, "A"},   {101, 101, -1, ""},
                     {102, 102, 1, "B"}, {105, 105, 2, "§12"}, {106, 100, -1, ""}};
    for (const auto &p : przypadki) {
        EXPECT_EQ(taryfa->RodzajPrzewozuPoprawny(p.id), p.poprawny) << p.id;
        EXPECT_EQ(taryfa->RodzajPrzewozuIndeks(p.id), p.indeks) << p.id;
        EXPECT_EQ(taryfa->NazwaRodzajuPrzewozu(p.id), QString::fromUtf8(p.nazwa)) << p.id;
    }
    // The default kind is the first one added.
    EXPECT_EQ(taryfa->RodzajPrzewozuDomyslny(), 100);
}

// A kind inside the range that the edition does not have used to be read at
// index -1; it gives PLN instead (the calculation says the edition lacks it).
TEST_F(Edition, CurrencyOfAKindTheEditionDoesNotHaveIsPln)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    // With no kinds at all, PLN.
    EXPECT_EQ(taryfa->RodzajPrzewozuWaluta(100), wlPLN);
    DodajRodzaje(*taryfa);
    EXPECT_EQ(taryfa->RodzajPrzewozuWaluta(102), wlEUR);
    // 200 lies outside the range and 103 inside it but is not a kind; both give PLN.
    EXPECT_EQ(taryfa->RodzajPrzewozuWaluta(200), wlPLN);
    EXPECT_EQ(taryfa->RodzajPrzewozuWaluta(103), wlPLN);
}

TEST_F(Edition, WithdrawnKindOfTheRowIsReplacedBeforeTheCalculation)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    DodajRodzaje(*taryfa);
    // 101 is withdrawn to 105 and 102 to 100; 102 is one of the edition's kinds.
    for (const auto &[wylaczony, zastepczy] : {std::pair{101, 105}, std::pair{102, 100}}) {
        TPrzewozRodzajWylaczony *item = taryfa->PrzewozyRodzajeWylaczone()->Add();
        item->SetIdWylaczony(wylaczony);
        item->SetIdZastepczy(zastepczy);
        item->SetOpis(QStringLiteral("wycofany"));
    }
    int zastepczy = 0;
    QString opis = QStringLiteral("x");
    // Not found: the result is false and the description is cleared.
    EXPECT_FALSE(taryfa->PrzewozyRodzajeWylaczone()->Odszukaj(104, zastepczy, opis));
    EXPECT_EQ(opis, QString());
    EXPECT_TRUE(taryfa->PrzewozyRodzajeWylaczone()->Odszukaj(101, zastepczy, opis));
    EXPECT_EQ(zastepczy, 105);
    EXPECT_EQ(opis, QStringLiteral("wycofany"));

    Pozycja(*taryfa);
    const struct
    {
        int rodzaj;
        int poObliczeniach;
    } przypadki[] = {{101, 105}, {102, 102}, {104, 104}};
    for (const auto &p : przypadki) {
        Pole("RodzajPrzewozu")->SetAsInteger(p.rodzaj);
        EXPECT_TRUE(taryfa->ObliczeniaPrzygotuj());
        EXPECT_EQ(taryfa->RodzajPrzewozu(), p.poObliczeniach) << p.rodzaj;
    }
    // The edition's correction ran before each calculation.
    EXPECT_EQ(TWykonawcaTestowy::Slad().size(), 3);
}

TEST_F(Edition, KindsOfCalculationAndUnitCodesComeFromTheSettings)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    UstawUstawienia(*taryfa);
    TStringList lista;
    // A stale line that the call replaces.
    lista.AddObject(QStringLiteral("stara"), new TRodzajPrzewozuInfo(1, false, wlPLN));
    taryfa->ListaRodzajowObliczen(&lista);
    EXPECT_EQ(lista.ToStringList(), QStringList({"Wszystkie", "Tabele opłat podstawowych"}));
    // The same list is reused; the result holds only the unit codes.
    taryfa->ListaKodowUTI(&lista);
    EXPECT_EQ(lista.ToStringList(), QStringList({"10 20ft", "50 40ft"}));

    // Setting a null list empties the categories.
    taryfa->SetPrzewozyKategorie(nullptr);
    EXPECT_EQ(taryfa->PrzewozyKategorie()->Count(), 0);
    // Assigning the list to itself keeps its one item.
    taryfa->SetPrzewozyRodzajeWylaczone(taryfa->PrzewozyRodzajeWylaczone());
    EXPECT_EQ(taryfa->PrzewozyRodzajeWylaczone()->Count(), 1);
}

// ---------------------------------------------------------------- wagon kinds

TEST_F(Edition, WagonKindsAreRegisteredAndListedByTheirIds)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    IWagonyRodzajeOpisy *opisy = taryfa->WagonyRodzajeOpisy();
    // The strings come sorted by name; the data set below follows another order.
    EXPECT_EQ(opisy->CreateStrings()->ToStringList(),
              QStringList({"interfrigo", "prywatne (dostarczone przez klienta)", "przewoźnika"}));
    EXPECT_EQ(opisy->NameOf(QStringLiteral("FRQ_WR_PRYWATNE")), QStringLiteral("prywatne (dostarczone przez klienta)"));
    // The name lookup ignores case, Polish letters included.
    EXPECT_EQ(opisy->ValueByName(QStringLiteral("PRZEWOŹNIKA")), QStringLiteral("FRQ_WR_PRZEWOZNIKA"));

    // The unique_ptr owns the data set that CreateStrings' sibling hands out.
    const std::unique_ptr<DataSet> zbior(opisy->CreateDataSet(nullptr));
    QStringList wiersze;
    for (zbior->First(); !zbior->Eof(); zbior->Next())
        wiersze.append(zbior->FieldByName(QStringLiteral("IdValue"))->AsString() + QLatin1Char('=')
                       + zbior->FieldByName(QStringLiteral("Name"))->AsString());
    EXPECT_EQ(wiersze, QStringList({"FRQ_WR_PRZEWOZNIKA=przewoźnika", "FRQ_WR_PRYWATNE=prywatne (dostarczone przez klienta)",
                                    "FRQ_WR_INTERFRIGO=interfrigo"}));
}

TEST(WagonKinds, IdsKeepTheirCaseNamesAndSynonymsDoNot)
{
    TWagonyRodzajeOpisy opisy;
    opisy.AddOrUpdate(QStringLiteral("B"), QStringLiteral("beta"));
    opisy.AddOrUpdate(QStringLiteral("A"), QStringLiteral("alfa"));
    // AddOrUpdate with an existing id replaces its name.
    opisy.AddOrUpdate(QStringLiteral("B"), QStringLiteral("Beta"));
    opisy.AddOrUpdate(QStringLiteral("A"), QStringLiteral("Alfa"));
    // Ids are case-sensitive, so "a" is a third id next to "A".
    opisy.AddOrUpdate(QStringLiteral("a"), QStringLiteral("małe a"));
    TStringList lista;
    lista.Add(QStringLiteral("przed"));
    // Appended after the existing line, sorted by name.
    opisy.FillStrings(&lista);
    EXPECT_EQ(lista.ToStringList(), QStringList({"przed", "Alfa", "Beta", "małe a"}));

    opisy.AddSynonym(QStringLiteral("pierwsza"), QStringLiteral("A"));
    // A synonym that is already taken throws EListError.
    EXPECT_THROW(opisy.AddSynonym(QStringLiteral("pierwsza"), QStringLiteral("B")), EListError);
    TFrqWagonRodzajId id;
    EXPECT_TRUE(opisy.FindValueByName(QStringLiteral("pierwsza"), id));
    EXPECT_EQ(id, QStringLiteral("A"));
    // Names and synonyms are found whatever their case.
    EXPECT_TRUE(opisy.FindValueByName(QStringLiteral("MAŁE A"), id));
    EXPECT_EQ(id, QStringLiteral("a"));
    EXPECT_FALSE(opisy.FindValueByName(QStringLiteral("gamma"), id));
    EXPECT_EQ(opisy.ValueByNameDef(QStringLiteral("gamma"), QStringLiteral("X")), QStringLiteral("X"));
    // No id "b" exists, since ids keep their case, so the default is returned.
    EXPECT_EQ(opisy.NameOfDef(QStringLiteral("b"), QStringLiteral("brak")), QStringLiteral("brak"));
    // The throwing lookups raise EItemNotFound, with a message naming the id or the name.
    try {
        opisy.NameOf(QStringLiteral("b"));
        FAIL();
    } catch (const EItemNotFound &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono elementu o identyfikatorze: b"));
    }
    try {
        opisy.ValueByName(QStringLiteral("gamma"));
        FAIL();
    } catch (const EItemNotFound &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono elementu o nazwie: gamma"));
    }
}

// ---------------------------------------------------------------- the row

TEST_F(Edition, RowSettersWriteOnlyChangesAndAlwaysRunTheirCorrections)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    const struct
    {
        const char *pole;
        std::function<void(TCalcul &, int)> ustaw;
        std::function<Variant(const TCalcul &)> czytaj;
    } przypadki[] = {
        {"DrogaKmTaryfowa", [](TCalcul &t, int v) { t.SetDrogaKmTaryfowa(v); }, [](const TCalcul &t) { return Variant(t.DrogaKmTaryfowa()); }},
        {"DrogaKm", [](TCalcul &t, int v) { t.SetDrogaKm(v); }, [](const TCalcul &t) { return Variant(t.DrogaKm()); }},
        {"MasaTaryfowa", [](TCalcul &t, int v) { t.SetMasaTaryfowa(v); }, [](const TCalcul &t) { return Variant(t.MasaTaryfowa()); }},
        {"OplataTaryfowa", [](TCalcul &t, int v) { t.SetOplataTaryfowa(Currency(v)); }, [](const TCalcul &t) { return Variant(t.OplataTaryfowa()); }},
        {"OplataNalezna", [](TCalcul &t, int v) { t.SetOplataNalezna(Currency(v)); }, [](const TCalcul &t) { return Variant(t.OplataNalezna()); }},
        {"PrzewozneTaryfowe", [](TCalcul &t, int v) { t.SetPrzewozneTaryfowe(Currency(v)); }, [](const TCalcul &t) { return Variant(t.PrzewozneTaryfowe()); }},
    };
    // One calculation correction per field, triggered by a change of that field, whose executor is
    // named after the field.
    for (const auto &p : przypadki) {
        TKorektaObliczenItem *korekta = taryfa->KorektyObliczen()->Add();
        korekta->PolaZmienione()->Add(QString::fromLatin1(p.pole));
        DodajWykonawce(korekta->Modyfikacje(), QString::fromLatin1(p.pole));
    }
    Pozycja(*taryfa);
    for (const auto &p : przypadki) {
        // The field already holds 7 and is posted, so the row starts unmodified.
        Pole(p.pole)->SetAsInteger(7);
        pozycje->Post();
        pozycje->Edit();
        TWykonawcaTestowy::Slad().clear();
        // Writing the same value leaves the row unmodified.
        p.ustaw(*taryfa, 7);
        EXPECT_FALSE(pozycje->Modified()) << p.pole;
        p.ustaw(*taryfa, 9);
        EXPECT_TRUE(pozycje->Modified()) << p.pole;
        EXPECT_EQ(p.czytaj(*taryfa), Variant(9)) << p.pole;
        const QString slad = QString::fromLatin1(p.pole) + QStringLiteral(":11");
        // Two entries, one from each setter call, the unchanged one included.
        EXPECT_EQ(TWykonawcaTestowy::Slad(), QStringList({slad, slad})) << p.pole;
    }
    EXPECT_EQ(taryfa->WagonyRodzaje(), QString());
    // The test row's mass, read through the edition.
    EXPECT_EQ(taryfa->Masa(), Currency(60));
    // The flag reads true for 1 and false for 0 in the field.
    Pole("DrogaUstalona")->SetAsInteger(1);
    EXPECT_TRUE(taryfa->DrogaUstalona());
    Pole("DrogaUstalona")->SetAsInteger(0);
    EXPECT_FALSE(taryfa->DrogaUstalona());
}

// Results were cleared only at construction, so a charge that a position
// does not compute (no lookup for a distance of 0) kept the value of the
// position before.
TEST_F(Edition, ResultsOfOnePositionDoNotReachTheNext)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    Pozycja(*taryfa);
    // Sets the per-position inputs, prepares, copies the distance into the tariff distance and
    // runs the tariff step.
    const auto oblicz = [&](int km) {
        taryfa->SetFormulaZnizkaPodstaw(QStringLiteral("-10%"));
        taryfa->SetMasaRazem(Currency(60));
        Pole("DrogaKm")->SetAsInteger(km);
        taryfa->ObliczeniaPrzygotuj();
        taryfa->SetDrogaKmTaryfowa(taryfa->DrogaKm());
        taryfa->ObliczeniaTaryfowe();
    };
    // 100 km: 2 × 100 = 200, a factor of 1.5, and a due sale amount of 200.
    oblicz(100);
    EXPECT_EQ(taryfa->OplataPodstawowa(), Currency(200));
    EXPECT_EQ(taryfa->WspKorygujacy(), Currency::FromDouble(1.5));
    EXPECT_EQ(taryfa->SprzedazNaleznosc(), Currency(200));

    // At 0 km the edition writes nothing, so these zeros show that the results of the 100 km
    // position were cleared before this calculation.
    oblicz(0);
    EXPECT_EQ(taryfa->OplataPodstawowa(), Currency());
    EXPECT_EQ(taryfa->WspKorygujacy(), Currency());
    EXPECT_EQ(taryfa->SprzedazNaleznosc(), Currency());
    // The inputs the caller set for the position stay.
    EXPECT_EQ(taryfa->FormulaZnizkaPodstaw(), QStringLiteral("-10%"));
    EXPECT_EQ(taryfa->MasaRazem(), Currency(60));
}

TEST_F(Edition, ClearEmptiesResultsAndPerPositionInputs)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    Pozycja(*taryfa);
    taryfa->SetFormulaOplatyDodat(QStringLiteral("+5%"));
    taryfa->SetPrzesylkaCalopoc(true);
    taryfa->SetPrzesylkaCalopocLiczWagon(true);
    taryfa->SetWagonDlugosc(24.5);
    taryfa->SetSprzedazNaToneNaleznoscUzyt(Currency(50));
    // The axle count is the one input Clear is expected to keep.
    taryfa->SetIloscOsi(4);
    taryfa->SetDrogaKmTaryfowa(100);
    // Calculated first, so Clear has results to empty.
    taryfa->ObliczeniaTaryfowe();
    taryfa->Clear();
    EXPECT_EQ(taryfa->FormulaOplatyDodat(), QString());
    EXPECT_FALSE(taryfa->PrzesylkaCalopoc());
    EXPECT_FALSE(taryfa->PrzesylkaCalopocLiczWagon());
    EXPECT_EQ(taryfa->WagonDlugosc(), 0);
    EXPECT_EQ(taryfa->SprzedazNaToneNaleznoscUzyt(), Currency());
    EXPECT_EQ(taryfa->WspKorygujacy(), Currency());
    EXPECT_EQ(taryfa->SprzedazNaleznosc(), Currency());
    EXPECT_EQ(taryfa->IloscOsi(), 4);
}

TEST_F(Edition, EditCorrectionsAddTheFieldsTheyChangeToTheCallersList)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    TKorektaEdycjiItem *korekta = taryfa->KorektyEdycji()->Add();
    korekta->PolaZmienione()->Add(QStringLiteral("Masa"));
    // The executor writes its value into the "Wagony" field.
    TWykonawcaTestowy *wykonawca = DodajWykonawce(korekta->Modyfikacje(), QStringLiteral("E"));
    wykonawca->SetPoleWartosci(QStringLiteral("Wagony"));
    wykonawca->SetWartosc(QStringLiteral("FRQ_WR_PRYWATNE"));
    Pozycja(*taryfa);

    QStringList pola{QStringLiteral("DrogaKm")};
    // With false, the correction watches "Masa", which the list does not name, so it doesn't run
    // and the list stays as it was.
    taryfa->KorektyEdycjiWykonaj(pozycje.get(), Dzien(2020, 6, 1), pola, false);
    EXPECT_EQ(pola, QStringList{"DrogaKm"});
    // With true, the changed fields are ignored, as the log test's messages show, so the
    // correction runs and appends the field it set.
    taryfa->KorektyEdycjiWykonaj(pozycje.get(), Dzien(2020, 6, 1), pola, true);
    EXPECT_EQ(pola, QStringList({"DrogaKm", "Wagony"}));
    // The executor's value reached the edition's wagon kind.
    EXPECT_EQ(taryfa->WagonyRodzaje(), QStringLiteral("FRQ_WR_PRYWATNE"));
}

// ---------------------------------------------------------------- the log

TEST(CommandLine, SwitchIsANameAfterAHyphenOrASlashInAnyCase)
{
    const struct
    {
        QStringList argumenty;
        bool jest;
    } przypadki[] = {{{"frq", "-log"}, true},     {{"frq", "/LOG"}, true},  {{"frq", "-admin", "-Log"}, true},
                     {{"frq", "log"}, false},     {{"frq", "--log"}, false}, {{"frq", "-logi"}, false},
                     {{"-log"}, false},           {{}, false}};
    for (const auto &p : przypadki)
        EXPECT_EQ(FindCmdLineSwitch(QStringLiteral("log"), p.argumenty), p.jest) << p.argumenty.join(' ').toStdString();
}

TEST_F(Edition, CalculationLogIsOffWithoutTheSwitchAndTellsWhatTheCorrectionsDid)
{
    const std::unique_ptr<TCalcul> taryfa = Utworz();
    TPmCategoryLogger *logger = taryfa->Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->Category(), QStringLiteral("Taryfa"));
    // Off when the test process was started without the switch.
    EXPECT_FALSE(logger->Enabled());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The logger's folder is restored afterwards so no other test writes into this temporary one.
    const QString poprzedni = logger->Folder();
    logger->SetFolder(folder.path());
    // Taken after the folder is set, so it names the file inside the temporary folder.
    const QString plikLogu = logger->FileName();
    logger->SetEnabled(true);
    TKorektaEdycjiItem *korekta = taryfa->KorektyEdycji()->Add();
    korekta->Element()->SetOpis(QStringLiteral("Korekta drogi"));
    // A condition that the test row does not meet, which the log expects to report as not met.
    korekta->Warunki()->Add()->SetWyrazenie(QStringLiteral("DrogaKm > 500"));
    Pozycja(*taryfa);
    QStringList pola{QStringLiteral("DrogaKm")};
    // With true, the changed fields are ignored; the log expects a message saying so.
    taryfa->KorektyEdycjiWykonaj(pozycje.get(), Dzien(2020, 6, 1), pola, true);
    // Runs the edition's own correction before the calculations, which the log expects to name.
    taryfa->ObliczeniaPrzygotuj();
    // Logging is switched off before the folder is restored.
    logger->SetEnabled(false);
    logger->SetFolder(poprzedni);

    QFile plik(plikLogu);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(plik.readAll());
    for (const char *tekst : {"Korekty edycji", "PolaZmienione", "DrogaKm", "Włączono ignorowanie pól zmienionych.",
                              "Korekta drogi", "Sprawdzanie warunków z operatorem OR", "Wyrażenie: DrogaKm > 500",
                              "Warunki niezgodne",
                              "Warunki korektora nie spełnione - wykonanie modyfikacji na podstawie warunków wewnętrznych",
                              "KorektyObliczenWykonaj: kozPrzedObliczeniami", "Predefiniowana"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(tekst))) << tekst;
}

TEST(InterModalUnits, LengthsAreFoundWhateverTheCase)
{
    const IntfPtr<TObliczeniaUTI> uti(new TObliczeniaUTI);
    uti->Dodaj(QStringLiteral("20 25ft"), 7);
    uti->Dodaj(QStringLiteral("60 >45ft"), 14);
    // Same code in another case: lookups ignore case and the later length, 8, replaces 7.
    uti->Dodaj(QStringLiteral("20 25FT"), 8);
    EXPECT_EQ(uti->Dlugosc(QStringLiteral("20 25Ft")), 8);
    EXPECT_EQ(uti->Dlugosc(QStringLiteral("60 >45FT")), 14);
    // An unknown code gives 0.
    EXPECT_EQ(uti->Dlugosc(QStringLiteral("70 naczepa")), 0);
}

} // namespace

#include "uObliczTest.moc"
