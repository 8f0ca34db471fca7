// The window of the stored calculation templates over the sample contracts
// database.

#include "UmowyTestSupport.h"

#include "Templates/uFSzablony.h"
#include "Browse/uFrachtomatFabryka.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "DbWidgets/DbEdit.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/ErrorReport/ExceptionTracking.h"
#include "Ui/Grid/PmDBGridEh.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

// The templates window of the main window: renaming and deactivating in the
// edit window, deleting after the question; adding is not offered.
TEST_F(UmowyTest, TheTemplatesWindowRenamesDeactivatesAndDeletes)
{
    Uruchom();
    m_okna.reset();
    std::unique_ptr<QWidget> widget(OknoUtworz(QStringLiteral("FRQ_SZABLONY"), nullptr));
    auto *okno = qobject_cast<TfSzablony *>(widget.get());
    ASSERT_TRUE(okno);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Szablony"));
    std::unique_ptr<QWidget> wybor(OknoUtworz(QStringLiteral("FRQ_SZABLONY_WYBOR"), nullptr));
    EXPECT_STREQ(wybor->metaObject()->className(), "TfDaneSzablonyWybor");
    okno->DaneOdczytaj();
    okno->PrzygotujWidok();
    okno->show();
    TfrGridSzablony *ramka = okno->frGridSzablony();
    EXPECT_FALSE(ramka->aDodaj()->isEnabled());
    EXPECT_EQ(ramka->Dane()->RecordCount(), 1);

    QTimer::singleShot(0, [] {
        auto *edycja = qobject_cast<TfSzablonyEdycja *>(QApplication::activeModalWidget());
        ASSERT_TRUE(edycja);
        edycja->edNazwa()->setFocus();
        edycja->edNazwa()->selectAll();
        QTest::keyClicks(edycja->edNazwa(), QStringLiteral("Wegiel - stary"));
        EXPECT_TRUE(edycja->cbAktywny()->isChecked());
        edycja->cbAktywny()->click();
        edycja->btnOK()->click();
    });
    ramka->Zmien();
    EXPECT_EQ(Wartosc(QStringLiteral("select sz_nazwa || '/' || sz_aktywny from t_szablony")).ToString(),
              QStringLiteral("Wegiel - stary/0"));

    QStringList pytania;
    ramka->Potwierdz = [&](QWidget *, const QString &APytanie) {
        pytania << APytanie;
        return true;
    };
    ramka->Usun();
    EXPECT_EQ(pytania, QStringList(QStringLiteral("Usunąć wybraną pozycję?")));
    EXPECT_EQ(Wartosc(QStringLiteral("select count(*) from t_szablony")).ToInt(), 0);
}

// A name the database cannot hold, longer than its column or left empty is
// told by the field's caption in the templates' edit window, which goes on
// with what was typed; the corrected name saves.
TEST_F(UmowyTest, TheTemplatesEditWindowTellsWhatANameCannotBe)
{
    Uruchom();
    m_okna.reset();
    QStringList komunikaty;
    const TApplicationExceptionHandler poprzedni = ApplicationExceptionHandler();
    SetApplicationExceptionHandler(
        [&komunikaty](QObject *, const std::exception &ABlad) { komunikaty << ExceptionMessage(ABlad); });
    const auto przywroc = qScopeGuard([&poprzedni] { SetApplicationExceptionHandler(poprzedni); });
    std::unique_ptr<QWidget> widget(OknoUtworz(QStringLiteral("FRQ_SZABLONY"), nullptr));
    auto *okno = qobject_cast<TfSzablony *>(widget.get());
    ASSERT_TRUE(okno);
    okno->DaneOdczytaj();
    okno->PrzygotujWidok();
    okno->show();

    QString podpowiedz;
    QString poOdmowie;
    QTimer::singleShot(0, [&] {
        auto *edycja = qobject_cast<TfSzablonyEdycja *>(QApplication::activeModalWidget());
        ASSERT_TRUE(edycja);
        DbEdit *nazwa = edycja->edNazwa();
        nazwa->setFocus();
        nazwa->selectAll();
        QTest::keyClicks(nazwa, QString(105, u'N'));
        podpowiedz = QToolTip::text();
        QToolTip::hideText();
        nazwa->selectAll();
        QTest::keyClicks(nazwa, QStringLiteral("Wegiel "));
        // A key the test's keyboard lacks, as a system's input method types it.
        QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ω"));
        QApplication::sendEvent(nazwa, &omega);
        // "OK" and the next key as the program's event loop runs them.
        RunGuarded(edycja, [edycja] { edycja->btnOK()->click(); });
        RunGuarded(nazwa, [nazwa] {
            QTest::keyClick(nazwa, Qt::Key_End);
            QTest::keyClick(nazwa, Qt::Key_1);
        });
        poOdmowie = nazwa->text();
        nazwa->selectAll();
        QTest::keyClick(nazwa, Qt::Key_Backspace);
        RunGuarded(edycja, [edycja] { edycja->btnOK()->click(); });
        QTest::keyClicks(nazwa, QStringLiteral("Wegiel Omega"));
        edycja->btnOK()->click();
    });
    okno->frGridSzablony()->Zmien();
    EXPECT_EQ(podpowiedz, QStringLiteral("Pole 'Nazwa' nie przyjmie więcej znaków: mieści najwyżej 100."));
    EXPECT_EQ(komunikaty,
              (QStringList{QStringLiteral("Tekst dla pola 'Nazwa' zawiera znaki, których baza danych nie może zapisać: Ω"),
                           QStringLiteral("Pole: Nazwa nie może być puste")}));
    EXPECT_EQ(poOdmowie, QStringLiteral("Wegiel Ω1"));
    EXPECT_EQ(Wartosc(QStringLiteral("select sz_nazwa from t_szablony")).ToString(), QStringLiteral("Wegiel Omega"));
}

// The grid's layout is kept for the user between openings of the window.
TEST_F(UmowyTest, TheTemplatesWindowKeepsItsGridLayout)
{
    Uruchom();
    const auto otworz = [] {
        std::unique_ptr<QWidget> okno(OknoUtworz(QStringLiteral("FRQ_SZABLONY"), nullptr));
        static_cast<TfSzablony *>(okno.get())->PrzygotujWidok();
        return okno;
    };
    const auto kolumna = [](QWidget &AOkno) {
        return static_cast<TfSzablony &>(AOkno).frGridSzablony()->dbg()->Columns()->Items(1);
    };
    {
        std::unique_ptr<QWidget> okno = otworz();
        kolumna(*okno)->SetWidth(140);
    }
    std::unique_ptr<QWidget> ponownie = otworz();
    EXPECT_EQ(kolumna(*ponownie)->Width(), 140);
}
