/*
 * Tests the edit-window template. A subclass records the save steps in a shared list, and windows
 * are run modally through Execute. A zero-time timer drives the buttons once the window's own loop
 * is running. A second test checks that the Delete key on a lookup box given to DeleteWylacz
 * leaves both the box and its record unchanged.
 */
#include "BrowseTestSupport.h"

#include "Browse/uFSzablonEdycja.h"
#include "Db/DataSource.h"
#include "DbWidgets/DbLookupComboBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// An edit window that completes the record before it is saved.
class TestEdycja : public TfSzablonEdycja
{
    Q_OBJECT

public:
    // Invokable so that Execute can build the window from the meta-object it is given.
    Q_INVOKABLE explicit TestEdycja(QObject *owner = nullptr) : TfSzablonEdycja(owner) {}
    // Static because each Execute makes its own window; the test clears the list before the first
    // run.
    static inline QStringList Steps;

protected:
    void PrzedZapisem() override { Steps.append(QStringLiteral("PrzedZapisem")); }
};

TEST(TfSzablonEdycja, OkCompletesSavesAndClosesWithOkCancelClosesWithCancel)
{
    auto towary = MakeTowary({QStringLiteral("100|Węgiel||2020-01-01|")});
    TestEdycja::Steps.clear();
    const auto przygotuj = [&](TfSzablonEdycja &okno) {
        okno.dsDane()->SetDataSet(towary.get());
        okno.OnDaneZapisz = [](TfSzablonEdycja &, DataSet *dane) {
            TestEdycja::Steps.append(QStringLiteral("OnDaneZapisz ") + dane->FieldByName(QStringLiteral("nhm_numer"))->AsString());
        };
        // The timer fires only once the modal loop runs, so the checks see the shown window, and
        // the click is what ends the loop.
        QTimer::singleShot(0, &okno, [&okno] {
            EXPECT_EQ(okno.windowTitle(), QStringLiteral("Dodaj"));
            EXPECT_FALSE(okno.btnPomoc()->isVisible());
            EXPECT_TRUE(okno.btnOK()->isDefault());
            okno.btnOK()->click();
        });
    };
    EXPECT_TRUE(TfSzablonEdycja::Execute(&TestEdycja::staticMetaObject, nullptr, QStringLiteral("Dodaj"), przygotuj));
    // OK runs the subclass's PrzedZapisem before the OnDaneZapisz handler, and the handler sees
    // the record numbered 100.
    EXPECT_EQ(TestEdycja::Steps, (QStringList{QStringLiteral("PrzedZapisem"), QStringLiteral("OnDaneZapisz 100")}));

    const bool ok = TfSzablonEdycja::Execute(&TestEdycja::staticMetaObject, nullptr, QStringLiteral("Zmień"),
                                             [](TfSzablonEdycja &okno) {
                                                 QTimer::singleShot(0, &okno, [&okno] { okno.btnAnuluj()->click(); });
                                             });
    EXPECT_FALSE(ok);
    // Cancel adds no step: neither PrzedZapisem nor a save runs.
    EXPECT_EQ(TestEdycja::Steps.size(), 2);
}

TEST(TfSzablonEdycja, TheDeleteKeyOfALookupBoxIsSwallowed)
{
    MemTable lista;
    lista.GetFieldDefs().Add(QStringLiteral("Id"), ftInteger);
    lista.GetFieldDefs().Add(QStringLiteral("Symbol"), ftString, 3);
    lista.CreateDataSet();
    lista.Append();
    lista.FieldByName(QStringLiteral("Id"))->SetAsInteger(1);
    lista.FieldByName(QStringLiteral("Symbol"))->SetAsString(QStringLiteral("PLN"));
    lista.Post();
    DataSource listaSource;
    listaSource.SetDataSet(&lista);
    MemTable dane;
    dane.GetFieldDefs().Add(QStringLiteral("WalutaId"), ftInteger);
    dane.CreateDataSet();
    dane.Append();
    dane.FieldByName(QStringLiteral("WalutaId"))->SetAsInteger(1);
    dane.Post();

    TestEdycja okno;
    okno.dsDane()->SetDataSet(&dane);
    auto *waluta = new DbLookupComboBox(okno.Zawartosc());
    waluta->SetDataSource(okno.dsDane());
    waluta->SetFieldName(QStringLiteral("WalutaId"));
    waluta->SetListSource(&listaSource);
    waluta->SetKeyField(QStringLiteral("Id"));
    waluta->SetListField(QStringLiteral("Symbol"));
    okno.DeleteWylacz(waluta);
    QTest::keyClick(waluta, Qt::Key_Delete);
    EXPECT_EQ(waluta->currentText(), QStringLiteral("PLN"));
    // The record stays in dsBrowse, so the key did not start an edit to clear the field.
    EXPECT_EQ(dane.State(), dsBrowse);
}

} // namespace

#include "uFSzablonEdycjaTest.moc"
