// The template chooser and the two questions of reading a template, over a
// list of templates in memory.

#include "TestScreenShots.h"
#include "Templates/TemplatesTexts.h"
#include "Templates/uFDaneSzablonyWybor.h"
#include "Templates/uFSzablonyPytania.h"

#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Does what the user does to the modal window that opens next.
void PrzyOtwarciu(const std::function<void(QDialog &)> &ADzialanie)
{
    QTimer::singleShot(0, [ADzialanie] {
        if (auto *okno = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            ADzialanie(*okno);
    });
}

// The program's question about kinds the edition does not know.
int Odczyt(int APozycjeIlosc, bool APozycjeDodaj)
{
    TSzablonOdczytOperacja pytanie;
    pytanie.SetPozycjeIlosc(APozycjeIlosc);
    pytanie.SetPozycjeDodaj(APozycjeDodaj);
    return pytanie.Wybor();
}

// Records what it was asked to do.
class OperacjaTestowa : public TDaneSzablonyOperacja
{
public:
    using TDaneSzablonyOperacja::Wykonaj;
    void Wykonaj(const TSzablonParametry &AParametry) override { Wykonane.append(AParametry); }
    QList<TSzablonParametry> Wykonane;
};

// Three templates, the middle one inactive, as the contracts module lists them.
class Wybor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &pola = m_zrodlo.GetFieldDefs();
        pola.Add(QStringLiteral("SZ_ID"), ftString, 38);
        pola.Add(QStringLiteral("SZ_NAZWA"), ftString, 100);
        pola.Add(QStringLiteral("SZ_AKTYWNY"), ftInteger);
        pola.Add(QStringLiteral("SZ_DANE"), ftBlob);
        m_zrodlo.CreateDataSet();
        for (const auto &[id, nazwa, aktywny] : {std::tuple{"{A}", "Cement", 1}, std::tuple{"{B}", "Beton", 0},
                                                 std::tuple{"{C}", "Węgiel", 1}}) {
            m_zrodlo.Append();
            m_zrodlo.FieldByName(QStringLiteral("SZ_ID"))->SetAsString(QLatin1String(id));
            m_zrodlo.FieldByName(QStringLiteral("SZ_NAZWA"))->SetAsString(QString::fromUtf8(nazwa));
            m_zrodlo.FieldByName(QStringLiteral("SZ_AKTYWNY"))->SetAsInteger(aktywny);
            m_zrodlo.Post();
        }
        m_szablony = IntfPtr<IFRQ_DaneSzablonyObsluga>(new TDaneSzablony());
        m_szablony->SetZrodlo(&m_zrodlo);
    }

    // The chooser as the positions grid opens it.
    std::unique_ptr<TfDaneSzablonyWybor> Okno(bool AWybor)
    {
        m_szablony->SetFiltered(AWybor);
        auto okno = std::make_unique<TfDaneSzablonyWybor>();
        okno->SetDaneSzablony(m_szablony);
        okno->SetOperacja(m_operacja);
        okno->SetWybor(AWybor);
        okno->show();
        return okno;
    }

    MemTable m_zrodlo;
    IntfPtr<IFRQ_DaneSzablonyObsluga> m_szablony;
    IntfPtr<OperacjaTestowa> m_operacja{new OperacjaTestowa};
};

} // namespace

// Reading: active templates only, by name; the name follows the grid and
// cannot be typed; a double click is OK and hands over the template and
// the check box.
TEST_F(Wybor, ReadingListsActiveTemplatesAndFollowsTheGrid)
{
    auto okno = Okno(true);
    EXPECT_EQ(m_szablony->Ilosc(), 2);
    EXPECT_EQ(okno->leNazwaSzablonu()->text(), QStringLiteral("Cement"));
    EXPECT_TRUE(okno->leNazwaSzablonu()->isReadOnly());
    EXPECT_EQ(okno->leNazwaSzablonu()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(okno->cbDodaj()->isVisible());
    EXPECT_TRUE(okno->cbDodaj()->isChecked());
    EXPECT_EQ(okno->cbDodaj()->toolTip(), TemplatesTexts::SDodajDoPozycjiPodpowiedz);
    TestScreenShot(*okno, "szablony-odczyt.png");

    m_szablony->Szablony()->Last();
    EXPECT_EQ(okno->leNazwaSzablonu()->text(), QStringLiteral("Węgiel"));
    okno->cbDodaj()->setChecked(false);
    QWidget *wiersze = okno->dbgSzablony()->viewport();
    const QRect komorka = okno->dbgSzablony()->visualRect(okno->dbgSzablony()->currentIndex());
    QTest::mouseDClick(wiersze, Qt::LeftButton, {}, komorka.center());
    ASSERT_EQ(m_operacja->Wykonane.size(), 1);
    EXPECT_FALSE(m_operacja->Wykonane[0].PozycjeDodaj);
    EXPECT_EQ(m_operacja->Wykonane[0].SzablonId, QStringLiteral("{C}"));
    EXPECT_EQ(m_operacja->Wykonane[0].SzablonNazwa, QStringLiteral("Węgiel"));
    EXPECT_EQ(okno->result(), QDialog::Accepted);
}

// Saving: every template; the name is typed (OK only with a name that is not
// blank), the check box is hidden; a new name has no identifier, a known
// one in any case the identifier of its template, inactive ones included.
TEST_F(Wybor, SavingTakesATypedNameAndFindsItsTemplateByName)
{
    auto okno = Okno(false);
    EXPECT_EQ(m_szablony->Ilosc(), 3);
    EXPECT_FALSE(okno->leNazwaSzablonu()->isReadOnly());
    EXPECT_FALSE(okno->cbDodaj()->isVisible());
    EXPECT_FALSE(okno->btnOK()->isEnabled());
    struct Przypadek
    {
        const char *nazwa;
        bool ok;
        const char *id;
    };
    for (const Przypadek &p : {Przypadek{"   ", false, ""}, Przypadek{"Nowy", true, ""},
                               Przypadek{"beton", true, "{B}"}, Przypadek{" WĘGIEL ", true, "{C}"}}) {
        okno->leNazwaSzablonu()->setText(QString::fromUtf8(p.nazwa));
        EXPECT_EQ(okno->btnOK()->isEnabled(), p.ok) << p.nazwa;
        if (!p.ok) {
            TestScreenShot(*okno, "szablony-zapis-bez-nazwy.png");
        }
        EXPECT_EQ(okno->SzablonId(), QLatin1String(p.id)) << p.nazwa;
        EXPECT_FALSE(m_szablony->Filtered());
    }
}

// Each button answers with its number; closing the window any other way is
// "Anuluj".
TEST(SzablonPytania, EachButtonAnswersAndClosingTheWindowCancels)
{
    for (int przycisk = 0; przycisk < 4; ++przycisk) {
        PrzyOtwarciu([przycisk](QDialog &okno) {
            static_cast<TfPytanieWyboru &>(okno).Przycisk(przycisk)->click();
        });
        EXPECT_EQ(Odczyt(2, true), TSzablonOdczytOdpowiedz(przycisk));
    }
    for (int przycisk = 0; przycisk < 3; ++przycisk) {
        PrzyOtwarciu([przycisk](QDialog &okno) {
            static_cast<TfPytanieWyboru &>(okno).Przycisk(przycisk)->click();
        });
        EXPECT_EQ(TSzablonRodzajPrzewozuWylaczonyAkcja().Wykonaj(7, 2, QStringLiteral("wycofany"), 2),
                  TRodzajWylaczonyOdpowiedz(przycisk));
    }
    for (const auto &zamknij : {std::function<void(QDialog &)>([](QDialog &okno) { okno.close(); }),
                                std::function<void(QDialog &)>([](QDialog &okno) { QTest::keyClick(&okno, Qt::Key_Escape); })}) {
        PrzyOtwarciu(zamknij);
        EXPECT_EQ(Odczyt(2, true), soAnuluj);
        PrzyOtwarciu(zamknij);
        EXPECT_EQ(TSzablonRodzajPrzewozuWylaczonyAkcja().Wykonaj(7, 2, QStringLiteral("wycofany"), 2), rwAnuluj);
    }
}

TEST(SzablonPytania, TextsAndTheReplacingChoiceOnlyWhenItRemovesSomething)
{
    TfSzablonRodzajPrzewozuWylaczonyAkcja wylaczony(nullptr, 3, QStringLiteral("wycofany"));
    EXPECT_EQ(wylaczony.windowTitle(), QStringLiteral("Sposób obsługi wyłączonego rodzaju przewozu"));
    EXPECT_EQ(wylaczony.lblTekst()->text(),
              QStringLiteral("Szablon zawiera pozycje (3) z rodzajem przewozu (wycofany) wyłączonym w aktualnej "
                             "taryfie.\r\n\r\nWybierz sposób postępowania:"));
    EXPECT_EQ(wylaczony.Przycisk(1)->text(), QStringLiteral("Pomiń pozycje z wyłączonym rodzajem przewozu"));

    struct Przypadek
    {
        int pozycje;
        bool dodaj;
        bool dostepny;
    };
    for (const Przypadek &p : {Przypadek{0, true, false}, Przypadek{3, false, false}, Przypadek{3, true, true}}) {
        TfSzablonOdczytAkcja odczyt(nullptr, p.pozycje, p.dodaj);
        EXPECT_EQ(odczyt.Przycisk(soZmienTaryfeUsunPozycje)->isEnabled(), p.dostepny) << p.pozycje << p.dodaj;
        EXPECT_EQ(odczyt.Przycisk(soZmienTaryfeUsunPozycje)->text(), QStringLiteral("Zmień taryfę i usuń pozycje"));
    }
}
