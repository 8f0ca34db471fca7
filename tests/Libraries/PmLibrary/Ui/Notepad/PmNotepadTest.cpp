#include "FakeLockServer.h"
#include "GridTestTable.h"

#include "Core/PmExcept.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Notepad/PmNotepad.h"
#include "Ui/PmUiTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A notepad over three goods (Nr is the key) that locks through a manager
// of the fake lock server.
struct NotepadFixture
{
    NotepadFixture() : table(MakeGridTable(3))
    {
        manager.SetHostName(QStringLiteral("127.0.0.1"));
        manager.SetPortNumber(server.Port());
        manager.SetUser({QStringLiteral("anna"), QStringLiteral("PC1"), QString(), QString()});
        manager.SetServerTimeout(5000);
        manager.SetActive(true);
        notepad.setObjectName(QStringLiteral("NotatnikTowarow"));
        notepad.Columns()->Add(QStringLiteral("Nr"), QStringLiteral("Numer"), PmNotepadEnums::fkFieldID, 60);
        notepad.Columns()->Add(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), PmNotepadEnums::fkData, 150);
        notepad.SetModyfikacja(true);
        notepad.SetWindowTitle(QStringLiteral("Towary"));
        notepad.DataOptions()->SetDataSet(table.get());
        notepad.DataOptions()->LockProperties()->SetManager(&manager);
        notepad.DataOptions()->LockProperties()->SetTableName(QStringLiteral("TOWARY"));
        notepad.DataOptions()->LockProperties()->SetFieldIdName(QStringLiteral("Nr"));
    }

    TFNotatnik &Opened()
    {
        notepad.Execute();
        return *notepad.Form();
    }

    FakeLockServer server;
    TDBLockManager manager;
    std::unique_ptr<MemTable> table;
    TPmNotepad notepad;
};

bool Enabled(TFNotatnik &form, const char *name)
{
    form.UpdateActions();
    return form.ActionByName(QString::fromLatin1(name))->isEnabled();
}

QList<QKeySequence> ShortcutsOf(TFNotatnik &form, const char *name)
{
    return form.ActionByName(QString::fromLatin1(name))->shortcuts();
}

} // namespace

TEST(PmNotepad, OpensBrowsingWithAddEditAndDeleteAllowed)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Notatnik: Towary"));
    EXPECT_EQ(form.State(), sBrowse);
    EXPECT_EQ(form.ButtonPages()->currentIndex(), 0);
    EXPECT_EQ(form.DBG()->Columns()->Count(), 2);
    EXPECT_EQ(form.DBG()->Columns()->Items(0)->Title().Caption(), QStringLiteral("Numer"));
    // The rights start with everything allowed, so the buttons work.
    EXPECT_TRUE(Enabled(form, "aDataAdd"));
    EXPECT_TRUE(Enabled(form, "aDataEdit"));
    EXPECT_TRUE(Enabled(form, "aDataDelete"));
    EXPECT_FALSE(Enabled(form, "aWybierz"));
    f.notepad.SetRights(PmNotepadEnums::nrEdit);
    EXPECT_FALSE(Enabled(form, "aDataAdd"));
    EXPECT_TRUE(Enabled(form, "aDataEdit"));
    EXPECT_FALSE(Enabled(form, "aDataDelete"));
}

TEST(PmNotepad, WithoutALockManagerNothingCanBeChanged)
{
    NotepadFixture f;
    f.notepad.DataOptions()->LockProperties()->SetManager(nullptr);
    TFNotatnik &form = f.Opened();
    EXPECT_FALSE(Enabled(form, "aDataAdd"));
}

TEST(PmNotepad, EscAndEnterServeOnlyTheActionsOfTheShownButtons)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(ShortcutsOf(form, "AClose"), QList<QKeySequence>{QKeySequence(Qt::Key_Escape)});
    EXPECT_TRUE(ShortcutsOf(form, "aEditCancel").isEmpty());
    EXPECT_TRUE(ShortcutsOf(form, "aWybierz").isEmpty());
    EXPECT_TRUE(ShortcutsOf(form, "aDataEdit").contains(QKeySequence(Qt::Key_Return)));

    f.table->SetRecNo(2);
    form.ActionByName(QStringLiteral("aDataEdit"))->trigger();
    EXPECT_EQ(form.State(), sEdit);
    EXPECT_EQ(f.table->State(), dsEdit);
    EXPECT_EQ(form.ButtonPages()->currentIndex(), 2);
    EXPECT_TRUE(ShortcutsOf(form, "AClose").isEmpty());
    EXPECT_EQ(ShortcutsOf(form, "aEditCancel"), QList<QKeySequence>{QKeySequence(Qt::Key_Escape)});
    EXPECT_TRUE(f.manager.ActiveTransaction()) << "the record is locked while edited";

    QTest::keyClick(form.DBG(), Qt::Key_Escape);
    EXPECT_EQ(form.State(), sBrowse) << "Esc cancels the edit";
    EXPECT_TRUE(form.isVisible()) << "and does not close the window";
    EXPECT_FALSE(f.manager.ActiveTransaction());
}

TEST(PmNotepad, DeletingAsksFirst)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    QString asked;
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QTimer::singleShot(0, [&asked, answer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->button(answer)->click();
            }
        });
        form.ActionByName(QStringLiteral("aDataDelete"))->trigger();
    }
    EXPECT_EQ(asked, QStringLiteral("Potwierdzasz usunięcie wybranej pozycji?"));
    EXPECT_EQ(f.table->RecordCount(), 2);
    EXPECT_EQ(form.TrybEdycji(), reBrak);
}

TEST(PmNotepad, ChoosingInTheModalPickerGivesTheRecordsValues)
{
    NotepadFixture f;
    QTimer::singleShot(0, [&f] {
        TFNotatnik *form = f.notepad.Form();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->State(), sSelect);
        EXPECT_EQ(form->ButtonPages()->currentIndex(), 1);
        EXPECT_EQ(f.table->RecNo(), 3) << "positioned on the key";
        EXPECT_TRUE(Enabled(*form, "aWybierz"));
        form->ActionByName(QStringLiteral("aWybierz"))->trigger();
    });
    EXPECT_EQ(f.notepad.ExecuteModal(3, QStringLiteral("Nazwa"), true, QStringLiteral("Nr")), 1);
    EXPECT_EQ(f.notepad.Pobierz(QStringLiteral("Nazwa")).ToString(), QStringLiteral("Pozycja 3"));
    EXPECT_EQ(f.notepad.Form(), nullptr);
}

TEST(PmNotepad, ReadsARecordByAKeyThatHoldsQuotes)
{
    NotepadFixture f;
    f.notepad.Columns()->Items(0)->SetFieldKind(PmNotepadEnums::fkData);
    f.notepad.Columns()->Items(1)->SetFieldKind(PmNotepadEnums::fkFieldID);
    f.table->SetRecNo(2);
    f.table->Edit();
    f.table->FieldByName(QStringLiteral("Nazwa"))->SetAsString(QStringLiteral("O'Brien\" = x"));
    f.table->Post();
    f.table->First();
    EXPECT_TRUE(f.notepad.FieldValuesRead(QStringLiteral("O'Brien\" = x")));
    EXPECT_EQ(f.notepad.Pobierz(QStringLiteral("Nr")).ToInt(), 2);
    EXPECT_EQ(f.table->RecNo(), 1) << "the cursor stays";
    EXPECT_FALSE(f.notepad.FieldValuesRead(QStringLiteral("Pozycja 1' or '1'='1")));
    EXPECT_TRUE(f.notepad.Pobierz(QStringLiteral("Nr")).IsEmptyOrNull());
}

TEST(PmNotepad, RefusesWhatItCannotDo)
{
    TPmNotepad notepad;
    notepad.setObjectName(QStringLiteral("N1"));
    const auto messageOf = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const PmException &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf([&] { notepad.ColumnsDefine(PmNotepadEnums::cdkRecreate); }),
              QStringLiteral("Nie przypisano wartości dla własności ColumnsDef."));
    EXPECT_EQ(messageOf([&] { notepad.FieldValuesRead(1); }),
              QStringLiteral("Nie znaleziono pola z kluczem w notatniku: N1"));
    notepad.SetModyfikacja(true);
    EXPECT_FALSE(notepad.Modyfikacja()) << "no key column";
    EXPECT_EQ(messageOf([&] { notepad.ColumnValue(QStringLiteral("Brak")); }),
              QStringLiteral("Nie znaleziono kolumny dla pola: Brak"));
}

TEST(PmNotepad, ColumnsComeFromTheCriteriaMarkedForNotepads)
{
    TPmDaneKryteriow criteria;
    for (const char *field : {"Nr", "Nazwa", "Kwota"}) {
        TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();
        criterion->SetNazwaPola(QString::fromLatin1(field));
        criterion->SetNazwaKryterium(QString::fromLatin1(field).toUpper());
        criterion->SetExistInNotepads(criterion->NazwaPola() != QStringLiteral("Kwota"));
    }
    TPmNotepad notepad;
    notepad.Columns()->Add(QStringLiteral("Nr"), QString(), PmNotepadEnums::fkFieldID, 80);
    notepad.SetColumnsDef(&criteria);
    ASSERT_EQ(notepad.Columns()->Count(), 2);
    EXPECT_EQ(notepad.Columns()->Items(0)->Width(), 80);
    EXPECT_EQ(notepad.Columns()->Items(1)->FieldName(), QStringLiteral("Nazwa"));
    EXPECT_EQ(notepad.Columns()->Items(1)->Width(), 50);
    EXPECT_EQ(notepad.Columns()->Items(1)->Title(), QStringLiteral("NAZWA"));
    notepad.ColumnsDefine(PmNotepadEnums::cdkRecreate);
    EXPECT_EQ(notepad.Columns()->GetIdFieldNames(), QStringLiteral("Nr"));
}


TEST(PmNotepad, PrintsThroughItsHandlerOrShowsTheGridInThePreview)
{
    NotepadFixture f;
    TFNotatnik &form = f.Opened();
    bool previewed = false;
    QTimer::singleShot(0, [&previewed] {
        QWidget *preview = QApplication::activeModalWidget();
        previewed = preview && preview->objectName() == QStringLiteral("PrintPreview");
        if (preview)
            preview->close();
    });
    form.ActionByName(QStringLiteral("APrint"))->trigger();
    EXPECT_TRUE(previewed);
    int printed = 0;
    f.notepad.OnPrint = [&printed](TPmNotepad &) { ++printed; };
    form.ActionByName(QStringLiteral("APrint"))->trigger();
    EXPECT_EQ(printed, 1);
}
