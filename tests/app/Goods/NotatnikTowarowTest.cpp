/*
 * Drives a TPmNotepad picker over the NHM goods list read from the container's goods data. SetUp
 * defines four columns with a hidden id column as the key and attaches a store host. The store
 * host keeps window geometry and column widths from one opening to the next. Wybierz queues the
 * user's part on a zero-delay timer, opens the picker modally and then destroys its form. Because
 * the form is destroyed, a second call builds a new one that must restore its layout from the
 * store. The test searches with F12 and typed keys, chooses with a double click, then reopens and
 * checks the layout.
 */
#include "GoodsTestSupport.h"
#include "TestScreenShots.h"

#include "Core/PmContainer.h"
#include "Db/Field.h"
#include "Goods/uTowaryIntf.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Notepad/PmNotepad.h"
#include "Ui/Storage/PmFormStore.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace GoodsTest;

namespace {

// A picker of NHM goods over the goods database's own list: the number,
// the name and the markings, the id as the key.
class NotatnikTowarow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto dane = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
        dane->DaneOdczytaj();
        towary = dane->TowaryNHM();
        // The columns and the title are set while the component is marked as loading; the state is
        // cleared before the dataset and colours are attached.
        notatnik.SetComponentState(TComponent::csLoading);
        notatnik.setObjectName(QStringLiteral("NotatnikNHM"));
        TNotatnikColumns &kolumny = *notatnik.Columns();
        // The fkFieldID column is the key; though hidden, its value is still returned by
        // Pobierz("nhm_id").
        kolumny.Add(QStringLiteral("nhm_id"), QStringLiteral("Id"), PmNotepadEnums::fkFieldID, 40)->SetVisible(false);
        kolumny.Add(QStringLiteral("nhm_numer"), QStringLiteral("Numer"), PmNotepadEnums::fkData, 90);
        kolumny.Add(QStringLiteral("nhm_nazwa"), QStringLiteral("Nazwa"), PmNotepadEnums::fkData, 350);
        kolumny.Add(QStringLiteral("nhm_oznaczenia"), QStringLiteral("Oznaczenia"), PmNotepadEnums::fkData, 90);
        notatnik.SetWindowTitle(QStringLiteral("Towary NHM"));
        notatnik.SetComponentState({});
        // The picker shows towary itself, so moving in the grid moves towary's current record,
        // which the test reads directly.
        notatnik.DataOptionsAs<TPmNotepadDataOptionsExternalDataSet>()->SetDataSet(towary);
        // magazyn is what carries geometry and column widths into the next form.
        notatnik.SetStoreHost(&magazyn);
        notatnik.SetColorUseDefaultStyle(false);
        notatnik.SetColorNormalBack(QColor(255, 255, 236));
    }

    // Opens the picker and runs the user's part once it shows.
    int Wybierz(const std::function<void(TFNotatnik &okno)> &uzytkownik)
    {
        // A zero-delay single shot runs only once ExecuteModal's event loop processes events, so
        // the form exists by then.
        QTimer::singleShot(0, [this, uzytkownik] {
            TFNotatnik *okno = notatnik.Form();
            ASSERT_NE(okno, nullptr);
            QApplication::setActiveWindow(okno);
            ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
            uzytkownik(*okno);
        });
        const int wynik = notatnik.ExecuteModal(Variant::Null(), QStringLiteral("nhm_numer"), true);
        // Flushing deferred deletes after FormRelease really destroys the form, so the next
        // Wybierz cannot reuse its geometry or widths.
        notatnik.FormRelease();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return wynik;
    }

    ::DataSet *towary = nullptr;
    TPmCustomStoreHost magazyn;
    TPmNotepad notatnik;
};

QRect Komorka(TFNotatnik &okno, int kolumna)
{
    // The cell of the current row in the given column, used to click on the row the search moved
    // to.
    return okno.DBG()->visualRect(okno.DBG()->model()->index(okno.DBG()->CurrentRow(), kolumna));
}

} // namespace

TEST_F(NotatnikTowarow, F12SearchesADoubleClickChoosesAndTheLayoutComesBack)
{
    QString widziany;
    const int wynik = Wybierz([this, &widziany](TFNotatnik &okno) {
        okno.setGeometry(60, 50, 760, 420);
        okno.DBG()->ColumnByFieldName(QStringLiteral("nhm_nazwa"))->SetWidth(300);
        okno.findChild<QWidget *>(QStringLiteral("pFiltr"))->setFocus();
        // F12 pressed while the filter has focus moves focus to the grid.
        QTest::keyClick(&okno, Qt::Key_F12);
        EXPECT_TRUE(okno.DBG()->hasFocus());
        // Keys typed into the grid search the number column, moving towary to a row whose number
        // starts with "4401".
        QTest::keyClicks(okno.DBG(), QStringLiteral("4401"));
        widziany = towary->FieldByName(QStringLiteral("nhm_numer"))->AsString();
        EXPECT_TRUE(widziany.startsWith(QStringLiteral("4401"))) << widziany.toStdString();
        TColCellParamsEh biezaca;
        okno.DBG()->DataCellParams(okno.DBG()->model()->index(okno.DBG()->CurrentRow(), 0), biezaca);
        // The row found is painted with the picker's highlight background.
        EXPECT_EQ(biezaca.Background, notatnik.ColorHighBack());
        TestScreenShot(okno, "notatnik-towary.png");
        const QPoint miejsce = Komorka(okno, 1).center();
        // A click, a double click and a release choose the current row and end the modal loop with
        // ModalOk.
        QTest::mouseClick(okno.DBG()->viewport(), Qt::LeftButton, {}, miejsce);
        QTest::mouseDClick(okno.DBG()->viewport(), Qt::LeftButton, {}, miejsce);
        QTest::mouseRelease(okno.DBG()->viewport(), Qt::LeftButton, {}, miejsce);
    });
    ASSERT_EQ(wynik, TPmNotepad::ModalOk);
    // Pobierz returns the chosen row's values: the number seen after the search, a non-empty name
    // and a positive id.
    EXPECT_EQ(notatnik.Pobierz(QStringLiteral("nhm_numer")).ToString(), widziany);
    EXPECT_FALSE(notatnik.Pobierz(QStringLiteral("nhm_nazwa")).ToString().isEmpty());
    EXPECT_GT(notatnik.Pobierz(QStringLiteral("nhm_id")).ToInt(), 0);

    EXPECT_EQ(Wybierz([](TFNotatnik &okno) {
                  // The new form comes back with the geometry and width set in the first opening.
                  EXPECT_EQ(okno.geometry(), QRect(60, 50, 760, 420));
                  EXPECT_EQ(okno.DBG()->ColumnByFieldName(QStringLiteral("nhm_nazwa"))->Width(), 300);
                  // Closing the window without choosing ends with ModalCancel.
                  okno.close();
              }),
              TPmNotepad::ModalCancel);
}
