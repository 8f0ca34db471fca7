/*
 * Tests the collection editor over the Rules collection of a TInspectedSettings object. A
 * recording container stands in for the inspector so that refreshes and selections can be counted.
 * The fixture adds four rules, A to D, then gives the editor the collection and the container, and
 * each test drives the editor's actions directly. The actions are moving, deleting, adding,
 * duplicating, copying and pasting through the clipboard, dragging, and enabling actions. Order()
 * reads the collection and ListTexts() reads the list view, so the object and the shown list are
 * checked apart.
 */
#include "Inspector/InspectorEnvironment.h"

#include "Rtl/Exceptions.h"
#include "Ui/Inspector/PmRTTICollectionEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A container that records what the collection editor asks of it.
class TRecordingContainer : public QObject, public TNoRefCountInterface, public IRTTIContainer
{
    Q_OBJECT
    Q_INTERFACES(IInterface IRTTIContainer)

public:
    // Counts each refresh request so tests can check that an action refreshed exactly once.
    void RefreshEditors() override { ++Refreshes; }
    void RegisterEditor(QObject *) override {}
    // Keeps the last selected object and counts the calls. A null object is recorded as well,
    // which the delete test relies on.
    void SelectObject(QObject *object) override
    {
        Selected = object;
        ++Selections;
    }
    void ShowClassEditor(QWidget *) override {}
    void UnregisterEditor(QObject *) override {}

    int Refreshes = 0;
    int Selections = 0;
    QObject *Selected = nullptr;
};

// The editor is held by unique_ptr and declared last, so it is destroyed before the container and
// the settings it points into.
class CollectionEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rules exist before SetCollection, so the editor lists all four when it receives the
        // collection.
        for (const char *text : {"A", "B", "C", "D"})
            m_settings.Rules()->Add()->m_text = QString::fromLatin1(text);
        m_editor->SetCollection(m_settings.Rules(), QStringLiteral("Rules"));
        m_editor->SetContainer(&m_container);
    }

    QString Order() const
    {
        QString order;
        // Concatenates each rule's text in collection order. Empty texts add nothing.
        for (TInspectedRule *rule : *m_settings.Rules())
            order += rule->m_text;
        return order;
    }
    QStringList ListTexts() const
    {
        QStringList texts;
        // Reads column 0 of the list view's model, whose rows show the index and the item's text.
        QAbstractItemModel *model = m_editor->lvCollection()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }

    TInspectedSettings m_settings;
    TRecordingContainer m_container;
    std::unique_ptr<TPmRTTICollectionEditor> m_editor = std::make_unique<TPmRTTICollectionEditor>();
};

TEST_F(CollectionEditor, ListsItemsWithTheLastSelected)
{
    // After SetCollection the last item is selected.
    EXPECT_EQ(ListTexts(), QStringList({"0 - A", "1 - B", "2 - C", "3 - D"}));
    EXPECT_EQ(m_editor->SelectedIndexes(), QList<int>({3}));
}

struct TMoveCase
{
    const char *Name;
    QList<int> Selected;
    bool Up;
    const char *Order;
    QList<int> SelectedAfter;
};

class CollectionEditorMove : public CollectionEditor, public ::testing::WithParamInterface<TMoveCase>
{
};

// Checking the first list row shows that the list was rebuilt and numbered again after the move.
TEST_P(CollectionEditorMove, MovesTheSelectionAndKeepsItSelected)
{
    const TMoveCase &c = GetParam();
    m_editor->SelectIndexes(c.Selected);
    if (c.Up)
        m_editor->MoveUp();
    else
        m_editor->MoveDown();
    EXPECT_EQ(Order(), QString::fromLatin1(c.Order));
    EXPECT_EQ(m_editor->SelectedIndexes(), c.SelectedAfter);
    EXPECT_EQ(ListTexts().first(), QStringLiteral("0 - ") + QChar::fromLatin1(c.Order[0]));
}

// Selected items are gathered into one block. Moving up puts the block one place above the first
// selected item, moving down ends it one place below the last, and the other items keep their
// order. For example, B and D at 1 and 3 moved up give BDAC with 0 and 1 selected. A block already
// at the edge stays where it is.
const TMoveCase MoveCases[] = {
    {"FirstUpStaysFirst", {0}, true, "ABCD", {0}},
    {"LastDownStaysLast", {3}, false, "ABCD", {3}},
    {"OneUp", {2}, true, "ACBD", {1}},
    {"OneDown", {1}, false, "ACBD", {2}},
    {"TwoApartUp", {1, 3}, true, "BDAC", {0, 1}},
    {"TwoApartDown", {0, 2}, false, "BDAC", {2, 3}},
    {"NeighboursUp", {2, 3}, true, "ACDB", {1, 2}},
    {"EverythingStays", {0, 1, 2, 3}, true, "ABCD", {0, 1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Selections, CollectionEditorMove, ::testing::ValuesIn(MoveCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The cases run in turn on the same shrinking collection. After a deletion, the item that took the
// first deleted place is selected, or the new last item when the end was deleted. Nothing is
// selected when the collection is empty, and each deletion refreshes the container once.
TEST_F(CollectionEditor, DeletesTheSelectionAndSelectsTheNextItem)
{
    struct TCase
    {
        QList<int> Selected;
        const char *Order;
        const char *SelectedText; // nullptr: none
    };
    const TCase cases[] = {
        {{1, 2}, "AD", "D"},
        {{1}, "A", "A"},
        {{0}, "", nullptr},
    };
    for (const TCase &c : cases) {
        const int refreshes = m_container.Refreshes;
        m_editor->SelectIndexes(c.Selected);
        m_editor->DeleteItems();
        EXPECT_EQ(Order(), QString::fromLatin1(c.Order));
        EXPECT_EQ(m_container.Refreshes, refreshes + 1);
        if (c.SelectedText) {
            ASSERT_TRUE(m_container.Selected);
            EXPECT_EQ(static_cast<TInspectedRule *>(m_container.Selected)->m_text, QString::fromLatin1(c.SelectedText));
        } else {
            EXPECT_EQ(m_container.Selected, nullptr);
        }
    }
    EXPECT_TRUE(ListTexts().isEmpty());
}

// Duplicating appends a copy of item 1's properties with its own ItemId and selects it. AddItem
// appends an empty item and selects that; its empty text leaves Order as ABCDB. Each action
// refreshes once, giving 2.
TEST_F(CollectionEditor, AddsAndDuplicatesKeepingIdentifiersApart)
{
    m_settings.Rules()->Items(1)->m_amount = Currency(7);
    m_editor->SelectIndexes({1});
    m_editor->DuplicateItem();
    ASSERT_EQ(m_settings.Rules()->Count(), 5);
    TInspectedRule *copy = m_settings.Rules()->Items(4);
    EXPECT_EQ(copy->m_text, QStringLiteral("B"));
    EXPECT_EQ(copy->m_amount, Currency(7));
    EXPECT_NE(copy->ItemId(), m_settings.Rules()->Items(1)->ItemId());
    EXPECT_EQ(m_editor->SelectedIndexes(), QList<int>({4}));
    m_editor->AddItem();
    EXPECT_EQ(Order(), QStringLiteral("ABCDB"));
    EXPECT_EQ(m_settings.Rules()->Count(), 6);
    EXPECT_EQ(m_editor->SelectedIndexes(), QList<int>({5}));
    EXPECT_EQ(m_container.Refreshes, 2);
}

TEST_F(CollectionEditor, CopiesAndPastesAnItemThroughTheClipboard)
{
    // With four decimals, a raw value of 12500 is 1,25.
    m_settings.Rules()->Items(0)->m_amount = Currency::FromRaw(12500);
    m_editor->SelectIndexes({0});
    // Copying writes the item as XML naming its class to the clipboard, which enables Paste.
    m_editor->CopyItem();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("ClassName=\"TInspectedRule\"")));
    EXPECT_TRUE(m_editor->aPaste()->isEnabled());

    m_editor->SelectIndexes({2});
    const QUuid pastedInto = m_settings.Rules()->Items(2)->ItemId();
    // Pasting overwrites the selected item's properties in place but keeps its ItemId. Item 2
    // takes A's text and amount without moving, and only the paste refreshes the container.
    m_editor->PasteItem();
    TInspectedRule *pasted = m_settings.Rules()->Items(2);
    EXPECT_EQ(pasted->m_text, QStringLiteral("A"));
    EXPECT_EQ(pasted->m_amount, Currency::FromRaw(12500));
    EXPECT_EQ(pasted->ItemId(), pastedInto);
    EXPECT_EQ(ListTexts().at(2), QStringLiteral("2 - A"));
    EXPECT_EQ(m_container.Refreshes, 1);
}

TEST_F(CollectionEditor, RefusesToPasteWhatIsNoItemOfTheClass)
{
    TInspectedNote note;
    note.m_note = QStringLiteral("Obca");
    TInspectedRule rule;
    rule.m_text = QStringLiteral("Obca");
    rule.m_amount = Currency(5);
    // StateOf gives the object's XML; the U+FEFF byte order mark is removed so the result is plain
    // text for the clipboard.
    const auto xmlOf = [](const QObject &object) { return QString::fromUtf8(StateOf(&object)).remove(QChar(0xFEFF)); };
    // Text comes before Amount: the item keeps its own text too.
    const QString badAmount = xmlOf(rule).replace(QStringLiteral("<Amount>5</Amount>"), QStringLiteral("<Amount>abc</Amount>"));
    // Ensures the replacement matched, so the third case really carries an unreadable Amount.
    ASSERT_TRUE(badAmount.contains(QStringLiteral("abc")));
    const QList<std::pair<QString, QString>> refused = {
        {xmlOf(note), "Schowek zawiera obiekt klasy TInspectedNote, a nie TInspectedRule."},
        {QStringLiteral("zwykły tekst"), "Nieprawidłowy dokument XML: brak elementu głównego (bajt 13)."},
        {badAmount, "'abc' nie jest prawidłową wartością typu rzeczywistego"},
    };
    m_editor->SelectIndexes({1});
    const QByteArray before = StateOf(&m_settings);
    // Each refused text makes PasteItem throw an Exception carrying the message. The unchanged
    // state afterwards shows that a partly read paste leaves no trace.
    for (const auto &[text, message] : refused) {
        QGuiApplication::clipboard()->setText(text);
        try {
            m_editor->PasteItem();
            ADD_FAILURE() << "pasted " << text.toStdString();
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    EXPECT_EQ(StateOf(&m_settings), before);
}

TEST_F(CollectionEditor, EnablesActionsByOptionsItemsAndSelection)
{
    struct TCase
    {
        const char *Name;
        TPmRTTIColOptions Options;
        int Items;
        QList<int> Selected;
        bool ClipboardText;
        // Dodaj, Powiel, Usuń, w górę, w dół, Kopiuj, Wklej
        QList<bool> Enabled;
    };
    const TPmRTTIColOptions all = coAdd | coDelete | coCopy | coMove;
    const TCase cases[] = {
        {"Empty", all, 0, {}, true, {true, false, false, false, false, false, false}},
        {"FirstSelected", all, 4, {0}, true, {true, true, true, false, true, true, true}},
        {"MiddleSelected", all, 4, {1}, false, {true, true, true, true, true, true, false}},
        {"LastSelected", all, 4, {3}, true, {true, true, true, true, false, true, true}},
        {"NothingSelected", all, 4, {}, true, {true, false, true, false, false, false, false}},
        {"OneItem", all, 1, {0}, true, {true, true, true, false, false, true, true}},
        {"NoMove", coAdd | coDelete | coCopy, 4, {1}, true, {true, true, true, false, false, true, true}},
        {"NoAdd", coDelete | coCopy | coMove, 4, {1}, true, {false, true, true, true, true, false, true}},
        {"NoCopyNoDelete", coAdd | coMove, 4, {1}, true, {true, false, false, true, true, true, true}},
    };
    // The cases share one collection: each trims or grows it to the wanted count, refreshes the
    // list, then sets the options and the selection. The clipboard is set or cleared before
    // UpdateActions because Paste depends on its content. Select all stays disabled in every case.
    for (const TCase &c : cases) {
        while (m_settings.Rules()->Count() > c.Items)
            m_settings.Rules()->Delete(0);
        while (m_settings.Rules()->Count() < c.Items)
            m_settings.Rules()->Add();
        m_editor->RefreshEditor();
        m_editor->SetOptionsAction(c.Options);
        m_editor->SelectIndexes(c.Selected);
        if (c.ClipboardText)
            QGuiApplication::clipboard()->setText(QStringLiteral("<DynamiContent/>"));
        else
            QGuiApplication::clipboard()->clear();
        m_editor->UpdateActions();
        const QList<bool> enabled = {m_editor->aAdd()->isEnabled(),    m_editor->aDuplicate()->isEnabled(),
                                     m_editor->aDelete()->isEnabled(), m_editor->aMoveUp()->isEnabled(),
                                     m_editor->aMoveDown()->isEnabled(), m_editor->aCopy()->isEnabled(),
                                     m_editor->aPaste()->isEnabled()};
        EXPECT_EQ(enabled, c.Enabled) << c.Name;
        EXPECT_FALSE(m_editor->aSelectAll()->isEnabled()) << c.Name;
    }
}

TEST_F(CollectionEditor, ComingBackToTheListShowsItsItemAgain)
{
    // Another object is selected in the container first, so the check shows that focus returning
    // to the list selects the list's current item again.
    m_editor->SelectIndexes({2});
    m_container.SelectObject(&m_settings);
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(m_editor->lvCollection(), &focusIn);
    EXPECT_EQ(m_container.Selected, m_settings.Rules()->Items(2));
}

TEST_F(CollectionEditor, DraggingAnItemOntoAnotherMovesIt)
{
    QAbstractItemModel *model = m_editor->lvCollection()->model();
    // The dragged row is packed into mime data by the list's own model, just as a real drag would
    // be.
    std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(0, 0)}));
    // Dropping item 0 onto row 2 puts A at index 2 (BCAD), keeps it selected there and refreshes
    // the container once.
    ASSERT_TRUE(model->dropMimeData(dragged.get(), Qt::CopyAction, -1, -1, model->index(2, 0)));
    EXPECT_EQ(Order(), QStringLiteral("BCAD"));
    EXPECT_EQ(m_editor->SelectedIndexes(), QList<int>({2}));
    EXPECT_EQ(m_container.Refreshes, 1);
}

TEST(CollectionEditorShow, OneEditorPerGridClosedWithTheGrid)
{
    TInspectedSettings settings;
    TInspectedSettings other;
    auto grid = std::make_unique<QWidget>();
    // ShowEditor keeps one editor per grid widget. A second call for the same grid returns the
    // same editor, switched to the new collection and title.
    TPmRTTICollectionEditor *editor =
        TPmRTTICollectionEditor::ShowEditor(grid.get(), settings.Rules(), QStringLiteral("Rules"), coAdd | coMove);
    EXPECT_EQ(TPmRTTICollectionEditor::EditorOf(grid.get()), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->OptionsAction(), coAdd | coMove);
    EXPECT_EQ(TPmRTTICollectionEditor::ShowEditor(grid.get(), other.Rules(), QStringLiteral("Inne"), coAdd), editor);
    EXPECT_EQ(editor->Collection(), other.Rules());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Inne"));
    // QPointer notices the editor's deletion without touching a dangling pointer.
    QPointer<TPmRTTICollectionEditor> watched(editor);
    grid.reset();
    // Destroying the grid schedules the editor's deletion, which is carried out only when deferred
    // deletes are processed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

} // namespace

#include "PmRTTICollectionEditorTest.moc"
