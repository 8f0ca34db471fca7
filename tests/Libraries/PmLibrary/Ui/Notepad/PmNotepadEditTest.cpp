#include "Db/MemTable.h"
#include "Rtl/Exceptions.h"
#include "Ui/Notepad/PmNotepadEdit.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The calculation window's goods edits over its edit record: the goods
// number with select and delete buttons and the mappings of the goods
// choice, and the RID class that takes no typed selection.
class NotepadEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"TowarNr", "TowarNazwa", "TowarOznaczenia", "TowarRIDKlasa", "TowarRIDNumerUN"})
            record.GetFieldDefs().Add(QString::fromLatin1(name), ftString, 20);
        record.CreateDataSet();
        record.Append();
        for (const auto &[name, value] : {std::pair{"TowarNr", "251110"}, {"TowarNazwa", "Węgiel"},
                                          {"TowarOznaczenia", "W"}, {"TowarRIDKlasa", "3"},
                                          {"TowarRIDNumerUN", "1202"}})
            record.FieldByName(QString::fromLatin1(name))->SetAsString(QString::fromLatin1(value));
        record.Post();
        source.SetDataSet(&record);

        auto *layout = new QVBoxLayout(&window);
        towar = new TPmDbNotepadEdit(&window);
        towar->setObjectName(QStringLiteral("edTowarNr"));
        towar->SetDataSource(&source);
        towar->SetFieldName(QStringLiteral("TowarNr"));
        towar->SetDataFieldId(QStringLiteral("TowarNr"));
        towar->SetNotepadCanSelect(true);
        towar->SetNotepadCanDelete(true);
        towar->SetNotepadFieldKey(QStringLiteral("nhm_numer"));
        towar->SetNotepadFieldValue(QStringLiteral("nhm_numer"));
        TPmNotepadEditFieldsMappings &mappings = *towar->NotepadFieldValuesMapping();
        mappings.Add(QStringLiteral("TowarNazwa"), QStringLiteral("nhm_nazwa"), fmoSet | fmoClear, fmskUseText);
        mappings.Add(QStringLiteral("TowarOznaczenia"), QStringLiteral("nhm_oznaczenia"), fmoSet | fmoClear, fmskUseText);
        for (const char *name : {"TowarRIDKlasa", "TowarRIDNumerUN"})
            mappings.Add(QString::fromLatin1(name), QString(), fmoSet | fmoClear, fmskUseText)->SetAction(fmaClear);
        towar->OnSelectButton = [this](TPmCustomDbNotepadEdit &sender, bool &) {
            searches.append(sender.NotepadTypeSelectSearchText());
        };
        towar->OnDeleteData = [this](TPmCustomDbNotepadEdit &) { deletedWith = record.FieldByName(QStringLiteral("TowarNazwa"))->AsString() + QLatin1Char('|'); };

        klasa = new TPmDbNotepadEdit(&window);
        klasa->SetDataSource(&source);
        klasa->SetFieldName(QStringLiteral("TowarRIDKlasa"));
        klasa->SetDataFieldId(QStringLiteral("TowarRIDKlasa"));
        klasa->SetNotepadCanSelect(true);
        klasa->SetNotepadTypeSelect(false);
        klasa->OnSelectButton = [this](TPmCustomDbNotepadEdit &, bool &) { searches.append(QStringLiteral("klasa")); };
        layout->addWidget(towar);
        layout->addWidget(klasa);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    MemTable record;
    DataSource source;
    QWidget window;
    TPmDbNotepadEdit *towar = nullptr;
    TPmDbNotepadEdit *klasa = nullptr;
    QStringList searches;
    QString deletedWith;
};

TEST_F(NotepadEditTest, ALetterStartsTheSelectionWithItAsSearchTextAndStaysOutOfTheEdit)
{
    towar->setFocus();
    QTest::keyClick(towar, Qt::Key_K);
    EXPECT_EQ(searches, QStringList{QStringLiteral("k")});
    EXPECT_EQ(towar->text(), QStringLiteral("251110"));
    EXPECT_EQ(record.State(), dsBrowse);
}

TEST_F(NotepadEditTest, TheRidClassIgnoresTypedCharactersButItsButtonSelects)
{
    klasa->setFocus();
    QTest::keyClicks(klasa, QStringLiteral("2a"));
    EXPECT_TRUE(searches.isEmpty());
    EXPECT_EQ(klasa->text(), QStringLiteral("3"));
    klasa->FindButton(bkSelect)->Button()->trigger();
    EXPECT_EQ(searches, QStringList{QStringLiteral("klasa")});
}

TEST_F(NotepadEditTest, DeleteClearsTheNumberAndTheMappedFieldsThenTellsTheWindow)
{
    towar->FindButton(bkDelete)->Button()->trigger();
    EXPECT_EQ(deletedWith, QStringLiteral("|"));
    record.Post();
    for (const char *name : {"TowarNr", "TowarNazwa", "TowarOznaczenia", "TowarRIDKlasa", "TowarRIDNumerUN"})
        EXPECT_TRUE(record.FieldByName(QString::fromLatin1(name))->IsNull()) << name;
    EXPECT_TRUE(towar->NotepadIdValue().IsNull());
}

TEST_F(NotepadEditTest, ANullIdShowsTheEmptyText)
{
    towar->SetNotepadEmptyText(QStringLiteral("<brak towaru>"));
    EXPECT_EQ(towar->text(), QStringLiteral("251110"));
    towar->Clear();
    EXPECT_EQ(towar->text(), QStringLiteral("<brak towaru>"));
    record.Cancel();
    EXPECT_EQ(towar->text(), QStringLiteral("251110"));
}

TEST_F(NotepadEditTest, ButtonsFollowTheirActionsTheirKindsAndTheEditsState)
{
    QAction choice;
    int chosen = 0;
    QObject::connect(&choice, &QAction::triggered, [&chosen] { ++chosen; });
    towar->FindButton(bkSelect)->SetAction(&choice);
    towar->FindButton(bkSelect)->Button()->trigger();
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(searches.isEmpty());
    EXPECT_EQ(towar->FindButton(bkSelect)->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    EXPECT_EQ(towar->FindButton(bkDelete)->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    try {
        towar->AddButton(bkDelete);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Przycisk o podanego typu (Integer(1)) istnieje w notatniku."));
    }
    EXPECT_EQ(towar->Buttons().size(), 2);

    EXPECT_TRUE(towar->FindButton(bkDelete)->Button()->isVisible());
    towar->SetReadOnly(true);
    towar->SetNotepadButtonsOnlyOnEdit(false);
    EXPECT_FALSE(towar->FindButton(bkDelete)->Button()->isVisible());
    towar->SetReadOnly(false);
    towar->SetNotepadButtonsOnlyOnEdit(true);
    EXPECT_FALSE(towar->FindButton(bkDelete)->Button()->isVisible());
    record.Edit();
    EXPECT_TRUE(towar->FindButton(bkDelete)->Button()->isVisible());

    towar->SetNotepadCanSelect(false);
    EXPECT_FALSE(towar->NotepadCanDelete());
}

TEST_F(NotepadEditTest, TextReadOnlyAndTypeSelectAreCoupled)
{
    towar->SetNotepadTextReadOnly(false);
    EXPECT_FALSE(towar->NotepadTypeSelect());
    towar->SetNotepadTypeSelect(true);
    EXPECT_TRUE(towar->NotepadTextReadOnly());
}

TEST(TPmNotepadEditFieldsMappings, SearchesByTheDataFieldAndTagsSwitchItems)
{
    TPmNotepadEditFieldsMappings mappings(nullptr);
    mappings.Add(QStringLiteral("TowarNazwa"), QStringLiteral("nhm_nazwa"), fmoSet | fmoClear, fmskUseText)->SetTag(1);
    mappings.Add(QStringLiteral("TowarRIDKlasa"), QString(), fmoClear, fmskUseValue)->SetAction(fmaClear);
    EXPECT_EQ(mappings.Items(0)->DisplayName(), QStringLiteral("nhm_nazwa -> TowarNazwa"));
    EXPECT_EQ(mappings.FindByDestFieldName(QStringLiteral("towarnazwa"), true), mappings.Items(0));
    EXPECT_EQ(mappings.FindByDestFieldName(QStringLiteral("TowarRIDKlasa"), true, {fmaSet}), nullptr);
    mappings.ActivateByTag(1, false, true);
    EXPECT_FALSE(mappings.Items(0)->Active());
    EXPECT_TRUE(mappings.Items(1)->Active());
    EXPECT_EQ(mappings.FindByDestFieldName(QStringLiteral("TowarNazwa"), true), nullptr);
    try {
        mappings.GetByDestFieldName(QStringLiteral("TowarNazwa"), true);
        ADD_FAILURE() << "no refusal";
    } catch (const EFieldMappingNotFound &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Nie znaleziono mapowania dla pola o nazwie: TowarNazwa i określonych warunkach."));
    }
}

} // namespace
