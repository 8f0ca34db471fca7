// Calculation templates stored in the contracts database: a calculation
// saved and read back, overwriting by name through the chooser, a damaged
// template, and a second copy of the data layer in another process.

#include "PozycjeSzablonu.h"
#include "UmowyTestSupport.h"
#include "WagonyDaneFixture.h"

#include "DatabasesTestSupport.h"

#include "Templates/TemplatesTexts.h"
#include "Calculation/uDMWagonyDane.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Templates/uDaneSzablony.h"
#include "Templates/uFDaneSzablonyWybor.h"
#include "Core/PmContainer.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"
#include "Firebird/Connection.h"
#include "Firebird/Query.h"
#include "Firebird/Statement.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString SzablonWzorcowy = QStringLiteral("Węgiel z Gliwic do portów");
const QString SzablonWzorcowyId = QStringLiteral("{6F1C2A4E-3B7D-4C59-9E21-8A0D5B7F3C11}");

class SzablonyBaza : public UmowyTest
{
protected:
    void SetUp() override
    {
        UmowyTest::SetUp();
        Uruchom(DrugaKopia::BazaWspolna());
        SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
        m_manager = std::make_unique<TManagerTaryf>();
        m_manager->TaryfaWybierz(TDate(TDateTime::Encode(2005, 10, 3)), rtCargo);
        m_dane = Obliczenia();
        Zatwierdz({{"DrogaUstalona", 1}, {"DrogaKm", 120}});
        Zatwierdz({{"Ilosc", 3}, {"Masa", 60.0}, {"TowarNr", QStringLiteral("270112")}});
        m_dane->DaneDodaj(1);
        Zatwierdz({{"Ilosc", 5}, {"Osie", 6}, {"Masa", 42.5}});
    }

    void TearDown() override
    {
        m_dane.reset();
        m_manager.reset();
        UmowyTest::TearDown();
    }

    // The chooser for saving this calculation, shown; it answers its
    // overwrite question with AOdpowiedz and notes the questions asked.
    std::unique_ptr<TfDaneSzablonyWybor> OknoZapisu(QMessageBox::StandardButton AOdpowiedz, QStringList &APytania)
    {
        const IntfPtr<IFRQ_DaneSzablonyZapis> zapis = GlobalContainer().Resolve<IFRQ_DaneSzablonyZapis>();
        zapis->SetDane(m_dane->SzablonyObsluga());
        auto okno = std::make_unique<TfDaneSzablonyWybor>();
        okno->SetDaneSzablony(m_dane->SzablonyObsluga());
        okno->SetOperacja(zapis);
        okno->SetWybor(false);
        okno->show();
        okno->PytanieNadpisz = [&APytania, AOdpowiedz](QWidget *, const QString &APytanie) {
            APytania << APytanie;
            return AOdpowiedz;
        };
        return okno;
    }

    // A calculation whose templates are those of the contracts module.
    std::unique_ptr<TDMWagonyDane> Obliczenia()
    {
        auto dane = std::make_unique<TDMWagonyDane>(nullptr, m_manager.get());
        if (dane->SzablonyObsluga())
            dane->SzablonyObsluga()->SetZrodlo(Umowy().adqSzablony());
        return dane;
    }

    void Zatwierdz(std::initializer_list<std::pair<const char *, Variant>> AWartosci)
    {
        MemTable *edycja = m_dane->admDaneEdycja();
        edycja->Edit();
        for (const auto &[nazwa, wartosc] : AWartosci)
            edycja->FieldByName(QLatin1String(nazwa))->SetValue(wartosc);
        edycja->Post();
    }

    IFRQ_DaneSzablonyObsluga &Szablony() const { return *m_dane->SzablonyObsluga(); }

    void Zapisz(const QString &AId, const QString &ANazwa)
    {
        const IntfPtr<TDaneSzablonyZapis> zapis(new TDaneSzablonyZapis);
        zapis->SetDane(m_dane->SzablonyObsluga());
        zapis->Wykonaj({true, AId, ANazwa});
    }

    Variant Baza(const QString &ASql) const { return Wartosc(ASql); }
    // Changes the database on a connection of its own, then reads the
    // templates again.
    void Zmien(const QString &ASql, const QByteArray &ADane = QByteArray())
    {
        {
            auto polaczenie = DbTest::ConnectAsProgram(ProgramDatabase::Contracts, SciezkaBazy());
            Fb::Statement zmiana(*polaczenie, ASql);
            if (!ADane.isNull())
                zmiana.Params().ParamByName(QStringLiteral("dane")).Value = Variant(ADane);
            zmiana.Execute();
        }
        Umowy().adqSzablony()->Close();
        Umowy().adqSzablony()->Open();
        Szablony().SetZrodlo(Umowy().adqSzablony());
    }
    int IloscONazwie(const QString &ANazwa) const
    {
        return Baza(QStringLiteral("select count(*) from t_szablony where upper(sz_nazwa) = upper('%1')").arg(ANazwa))
            .ToInt();
    }

    // What the user does in the chooser once it shows.
    static void przyOtwarciu(const std::function<void(TfDaneSzablonyWybor &)> &ADzialanie)
    {
        QTimer::singleShot(0, [ADzialanie] {
            auto *okno = qobject_cast<TfDaneSzablonyWybor *>(QApplication::activeModalWidget());
            ASSERT_TRUE(okno);
            ADzialanie(*okno);
        });
    }
    // The user saves under the name in the chooser of the owner.
    static void ZapiszJako(const QString &ANazwa, QWidget *AWlasciciel = nullptr)
    {
        przyOtwarciu([ANazwa, AWlasciciel](TfDaneSzablonyWybor &AOkno) {
            EXPECT_EQ(AOkno.parentWidget(), AWlasciciel);
            EXPECT_EQ(AOkno.windowTitle(), QStringLiteral("Szablony - wybór do zapisu"));
            AOkno.leNazwaSzablonu()->setText(ANazwa);
            AOkno.btnOK()->click();
        });
    }
    // The user reads the template of the name, added to the positions or
    // in their place.
    void Odczytaj(const QString &ANazwa, bool ADodaj)
    {
        przyOtwarciu([this, ANazwa, ADodaj](TfDaneSzablonyWybor &AOkno) {
            EXPECT_EQ(AOkno.windowTitle(), QStringLiteral("Szablony - wybór do odczytu"));
            ASSERT_TRUE(Szablony().Szablony()->Locate(QStringLiteral("sz_nazwa"), Variant(ANazwa)));
            AOkno.cbDodaj()->setChecked(ADodaj);
            AOkno.btnOK()->click();
        });
    }

    std::unique_ptr<TManagerTaryf> m_manager;
    std::unique_ptr<TDMWagonyDane> m_dane;
};

} // namespace

TEST_F(SzablonyBaza, ACalculationSavedInTheDatabaseReadsBackEqualFieldByField)
{
    ASSERT_TRUE(m_dane->SzablonyObsluga());
    const TPozycjeWartosci zapisane = PozycjeWartosci(*m_dane->mtWagony());
    Zapisz(QString(), QStringLiteral("Gdynia – węgiel"));
    ASSERT_EQ(IloscONazwie(QStringLiteral("Gdynia – węgiel")), 1);
    const QString id =
        Baza(QStringLiteral("select sz_id from t_szablony where sz_nazwa = 'Gdynia – węgiel'")).ToString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(Baza(QStringLiteral("select sz_aktywny from t_szablony where sz_id = '%1'").arg(id)).ToInt(), 1);

    // Another calculation reads it from the database, replacing its position.
    Umowy().adqSzablony()->Close();
    Umowy().adqSzablony()->Open();
    std::unique_ptr<TDMWagonyDane> kopia = Obliczenia();
    const IntfPtr<IFRQ_DaneSzablonyOdczyt> odczyt = GlobalContainer().Resolve<IFRQ_DaneSzablonyOdczyt>();
    odczyt->SetDane(kopia->SzablonyObsluga());
    odczyt->SetTaryfaObsluga(kopia.get());
    dynamic_cast<TDaneSzablonyOdczyt &>(*odczyt).Wykonaj({false, id, QStringLiteral("Gdynia – węgiel")});
    PozycjeRowne(PozycjeWartosci(*kopia->mtWagony()), zapisane);
}

// The chooser for saving lists every template; a name that exists, in any
// case and also inactive, asks first: Yes overwrites that very template
// (one row, active again), No stays in the chooser, Cancel closes it; the
// list keeps its filter switched off throughout.
TEST_F(SzablonyBaza, SavingUnderAnExistingNameOverwritesThatTemplate)
{
    Zmien(QStringLiteral("update t_szablony set sz_aktywny = 0 where sz_id = '%1'").arg(SzablonWzorcowyId));
    Zapisz(QString(), QStringLiteral("Inny"));
    const QByteArray wzorcowy =
        Baza(QStringLiteral("select sz_dane from t_szablony where sz_id = '%1'").arg(SzablonWzorcowyId)).ToBytes();

    struct Przypadek
    {
        QMessageBox::StandardButton odpowiedz;
        int wynik;
        bool otwarte;
        bool nadpisany;
    };
    for (const Przypadek &p : {Przypadek{QMessageBox::No, -1, true, false},
                               Przypadek{QMessageBox::Cancel, QDialog::Rejected, false, false},
                               Przypadek{QMessageBox::Yes, QDialog::Accepted, false, true}}) {
        Szablony().SetFiltered(false);
        QStringList pytania;
        const std::unique_ptr<TfDaneSzablonyWybor> okno = OknoZapisu(p.odpowiedz, pytania);
        ASSERT_EQ(Szablony().Ilosc(), 2);
        // The grid's current template is the other one.
        ASSERT_TRUE(Szablony().Szablony()->Locate(QStringLiteral("sz_nazwa"), Variant(QStringLiteral("Inny"))));
        okno->leNazwaSzablonu()->setText(SzablonWzorcowy.toUpper());
        okno->setResult(-1);
        okno->Zatwierdz();

        EXPECT_EQ(pytania, QStringList(TemplatesTexts::SSzablonNadpisac.arg(SzablonWzorcowy.toUpper())));
        EXPECT_EQ(okno->isVisible(), p.otwarte) << p.odpowiedz;
        EXPECT_EQ(okno->result(), p.wynik) << p.odpowiedz;
        EXPECT_FALSE(Szablony().Filtered());
        EXPECT_EQ(IloscONazwie(SzablonWzorcowy), 1);
        const auto wiersz = DbTest::Select(
            *DbTest::ConnectAsProgram(ProgramDatabase::Contracts, SciezkaBazy()),
            QStringLiteral("select sz_id, sz_nazwa, sz_aktywny, sz_dane from t_szablony where upper(sz_nazwa) = "
                           "upper('%1')")
                .arg(SzablonWzorcowy));
        ASSERT_EQ(wiersz.size(), 1);
        EXPECT_EQ(wiersz[0].value(0).ToString(), SzablonWzorcowyId);
        EXPECT_EQ(wiersz[0].value(1).ToString(), p.nadpisany ? SzablonWzorcowy.toUpper() : SzablonWzorcowy);
        EXPECT_EQ(wiersz[0].value(2).ToInt(), p.nadpisany ? 1 : 0);
        EXPECT_EQ(wiersz[0].value(3).ToBytes() != wzorcowy, p.nadpisany);
    }
}

// Reading keeps the filter on when it looks a name up.
TEST_F(SzablonyBaza, LookingANameUpRestoresTheFilter)
{
    for (const bool filtr : {true, false}) {
        Szablony().SetFiltered(filtr);
        EXPECT_TRUE(Szablony().IstniejeWgNazwy(SzablonWzorcowy.toLower()));
        EXPECT_FALSE(Szablony().IstniejeWgNazwy(QStringLiteral("Brak")));
        EXPECT_EQ(Szablony().Filtered(), filtr);
    }
    EXPECT_EQ(Komunikat([&] { Szablony().Ustaw(QStringLiteral("{00000000-0000-0000-0000-000000000000}")); }),
              TemplatesTexts::SSzablonNieZnaleziony.arg(QStringLiteral("{00000000-0000-0000-0000-000000000000}")));
}

// A damaged template in the database: a Polish message, the positions and
// the database as they were.
TEST_F(SzablonyBaza, ADamagedTemplateChangesNothing)
{
    Zmien(QStringLiteral("update t_szablony set sz_dane = :dane where sz_id = '%1'").arg(SzablonWzorcowyId),
          QByteArray("PMMT\x01\x00zepsute", 12));
    const TPozycjeWartosci przed = PozycjeWartosci(*m_dane->mtWagony());
    const IntfPtr<TDaneSzablonyOdczyt> odczyt(new TDaneSzablonyOdczyt(nullptr));
    odczyt->SetDane(m_dane->SzablonyObsluga());
    odczyt->SetTaryfaObsluga(m_dane.get());
    EXPECT_EQ(Komunikat([&] { odczyt->Wykonaj({false, SzablonWzorcowyId, SzablonWzorcowy}); }),
              QStringLiteral("Dane nie są zapisem tabeli w pamięci lub są uszkodzone"));
    EXPECT_EQ(PozycjeWartosci(*m_dane->mtWagony()), przed);
    EXPECT_EQ(Baza(QStringLiteral("select count(*) from t_szablony")).ToInt(), 1);
    EXPECT_EQ(Baza(QStringLiteral("select octet_length(sz_dane) from t_szablony")).ToInt(), 12);
}

// A template saved here reaches the other copy through the change register;
// the other copy's overwrite by name reaches this one, and the database
// keeps one template of the name.
TEST_F(SzablonyBaza, AnotherCopySeesASavedTemplateAndOverwritesItByName)
{
    DrugaKopia kopia(SciezkaBazy());
    Zapisz(QString(), QStringLiteral("Wspólny"));
    EXPECT_EQ(kopia.Polecenie(QStringLiteral("czekaj-szablon|WSPÓLNY")), QStringLiteral("OK"));
    EXPECT_EQ(kopia.Polecenie(QStringLiteral("zapisz-szablon|WSPÓLNY")), QStringLiteral("OK"));
    EXPECT_TRUE(DbTest::RunUntil([&] {
        const QString id = Szablony().IdWgNazwy(QStringLiteral("wspólny"));
        return !id.isEmpty()
               && Szablony().Szablony()->FieldByName(QStringLiteral("sz_nazwa"))->AsString() == u"WSPÓLNY";
    }));
    EXPECT_EQ(IloscONazwie(QStringLiteral("Wspólny")), 1);
}

// Two copies saving a new template under one name at the same moment: the
// database keeps one template of a name whatever its letter case, and the
// copy that comes second is asked as if the name had been there before;
// Yes overwrites the other copy's template.
TEST_F(SzablonyBaza, ANameAnotherCopySavedMeanwhileBringsTheQuestion)
{
    DrugaKopia kopia(SciezkaBazy());
    // This copy has not heard of the other's template when it saves.
    Umowy().OdswiezanieBlokuj();
    ASSERT_EQ(kopia.Polecenie(QStringLiteral("zapisz-szablon|Wspólny")), QStringLiteral("OK"));
    ASSERT_FALSE(Szablony().IstniejeWgNazwy(QStringLiteral("Wspólny")));

    QStringList pytania;
    const std::unique_ptr<TfDaneSzablonyWybor> okno = OknoZapisu(QMessageBox::Yes, pytania);
    okno->leNazwaSzablonu()->setText(QStringLiteral("WSPÓLNY"));
    okno->Zatwierdz();
    Umowy().OdswiezanieOdblokuj();

    EXPECT_EQ(pytania, QStringList(TemplatesTexts::SSzablonNadpisac.arg(QStringLiteral("WSPÓLNY"))));
    EXPECT_EQ(okno->result(), QDialog::Accepted);
    EXPECT_EQ(IloscONazwie(QStringLiteral("Wspólny")), 1);
    EXPECT_EQ(Baza(QStringLiteral("select sz_nazwa from t_szablony where upper(sz_nazwa) = 'WSPÓLNY'")).ToString(),
              QStringLiteral("WSPÓLNY"));
}

// A name the database cannot hold or longer than its column is refused in
// the chooser by the field's caption: the chooser stays with the name, and
// nothing is saved until the name is corrected.
TEST_F(SzablonyBaza, TheChooserTellsWhatANameCannotBe)
{
    const struct
    {
        QString nazwa;
        QString komunikat;
    } przypadki[] = {
        {QStringLiteral("Węgiel Ω"),
         QStringLiteral("Tekst dla pola 'Nazwa' zawiera znaki, których baza danych nie może zapisać: Ω")},
        {QString(300, u'N'), QStringLiteral("Tekst dla pola 'Nazwa' ma 300 znaków, a pole mieści najwyżej 100")},
    };
    for (const auto &przypadek : przypadki) {
        m_okna = std::make_unique<OknaModalne>();
        QStringList pytania;
        const std::unique_ptr<TfDaneSzablonyWybor> okno = OknoZapisu(QMessageBox::Yes, pytania);
        okno->leNazwaSzablonu()->setText(przypadek.nazwa);
        okno->Zatwierdz();
        EXPECT_EQ(m_okna->Teksty(), QStringList{przypadek.komunikat});
        EXPECT_TRUE(okno->isVisible());
        EXPECT_EQ(okno->leNazwaSzablonu()->text(), przypadek.nazwa);
        EXPECT_EQ(Baza(QStringLiteral("select count(*) from t_szablony")).ToInt(), 1);

        okno->leNazwaSzablonu()->setText(QStringLiteral("Węgiel Omega"));
        okno->Zatwierdz();
        EXPECT_EQ(okno->result(), QDialog::Accepted);
        EXPECT_EQ(IloscONazwie(QStringLiteral("Węgiel Omega")), 1);
        Zmien(QStringLiteral("delete from t_szablony where sz_nazwa = 'Węgiel Omega'"));
    }
}

// The positions grid's two commands: the chooser of its window id saves
// the calculation under a typed name, then reads it back in place of the
// positions, through the operations the program's container gives.
TEST_F(SzablonyBaza, TheChooserSavesAndReadsTheCalculation)
{
    m_okna.reset();
    TFrWagonyGrid grid;
    grid.SetDMWagony(m_dane.get());
    const TPozycjeWartosci zapisane = PozycjeWartosci(*m_dane->mtWagony());
    ZapiszJako(QStringLiteral("Mój szablon"), &grid);
    grid.ASzablonyZapisz()->trigger();
    EXPECT_EQ(IloscONazwie(QStringLiteral("Mój szablon")), 1);
    EXPECT_FALSE(Szablony().Filtered());

    m_dane->DaneDodaj(2);
    Odczytaj(QStringLiteral("Mój szablon"), false);
    grid.ASzablonyOdczytaj()->trigger();
    EXPECT_TRUE(Szablony().Filtered());
    PozycjeRowne(PozycjeWartosci(*m_dane->mtWagony()), zapisane);
}

// The positions grid reaches the chooser through the templates module: its
// commands and buttons name what they do; a template read into the
// positions shows in the footer sums at once.
TEST_F(SzablonyBaza, TheGridsTemplateCommandsOpenTheChooserAndSumTheReadPositions)
{
    m_okna.reset();
    TFrWagonyGrid grid;
    grid.SetDMWagony(m_dane.get());
    const auto stopka = [&grid](const QString &APole) {
        for (int i = 0; i < grid.DBG()->Columns()->Count(); ++i)
            if (grid.DBG()->Columns()->Items(i)->FieldName() == APole)
                return grid.DBG()->Columns()->Items(i)->Footer().Value();
        return QStringLiteral("?");
    };
    struct Akcja
    {
        QAction *akcja;
        const char *tytul;
        const char *podpowiedz;
        const char *przycisk;
        const char *menu;
    };
    for (const Akcja &a : {Akcja{grid.ASzablonyZapisz(), "Zapisz jako szablon", "Zapisanie danych obliczeń jako szablonu.",
                                 "Zapisz", "Zapisz jako szablon"},
                           Akcja{grid.ASzablonyOdczytaj(), "Szablon", "Odczytanie szablonu z danymi do obliczeń",
                                 "Odczytaj", "Ustaw szablon"}}) {
        EXPECT_EQ(a.akcja->text(), QString::fromUtf8(a.tytul));
        EXPECT_EQ(a.akcja->statusTip(), QString::fromUtf8(a.podpowiedz));
        const QList<QPushButton *> przyciski = grid.findChildren<QPushButton *>();
        EXPECT_TRUE(std::any_of(przyciski.begin(), przyciski.end(),
                                [&](QPushButton *p) { return p->text() == QString::fromUtf8(a.przycisk); }));
        const QList<QAction *> menu = grid.DBG()->actions();
        EXPECT_TRUE(std::any_of(menu.begin(), menu.end(),
                                [&](QAction *m) { return m->text() == QString::fromUtf8(a.menu); }));
    }
    ASSERT_EQ(stopka(QStringLiteral("Ilosc")), QStringLiteral("8"));

    ZapiszJako(QStringLiteral("Z siatki"), &grid);
    grid.ASzablonyZapisz()->trigger();
    EXPECT_EQ(IloscONazwie(QStringLiteral("Z siatki")), 1);

    // Added to the current positions: every sum doubles.
    Odczytaj(QStringLiteral("Z siatki"), true);
    grid.ASzablonyOdczytaj()->trigger();
    EXPECT_EQ(m_dane->DaneIlosc(), 4);
    EXPECT_EQ(stopka(QStringLiteral("Ilosc")), QStringLiteral("16"));

    // Given up in the chooser: nothing read.
    przyOtwarciu([](TfDaneSzablonyWybor &AOkno) { AOkno.btnAnuluj()->click(); });
    grid.ASzablonyOdczytaj()->trigger();
    EXPECT_EQ(m_dane->DaneIlosc(), 4);
}
