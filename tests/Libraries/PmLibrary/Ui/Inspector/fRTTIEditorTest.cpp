/*
 * Tests the inspector's larger pieces: the object tree builder, the container that assembles tree
 * and grid panels, and the modal editing dialog. The tree builder fills a QStandardItemModel from
 * an object according to build options, and building again updates the nodes in place. The
 * container creates the panels named by its available elements, passes a tree selection to the
 * grid, docks the collection editor and empties its panels when the inspected object is freed. The
 * dialog tests run Execute with a zero-delay timer that acts on the dialog once its modal loop is
 * running, then closes it with OK or Cancel.
 */
#include "Inspector/InspectorEnvironment.h"
#include "UiTestSupport.h"

#include "Rtl/Exceptions.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Inspector/PmRTTICollectionEditor.h"
#include "Ui/Inspector/fObjectEditor.h"
#include "Ui/Inspector/fObjectTree.h"
#include "Ui/Inspector/fRTTIContainer.h"
#include "Ui/Inspector/fRTTIEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Components, properties and collections together, as the dialog test passes to Execute.
const TTreeBuildOptions AllTreeOptions = tboComponents | tboProperties | tboCollections;

// The node texts, two spaces deeper per level.
QStringList TreeTexts(const QStandardItemModel &items, const QModelIndex &parent = QModelIndex(), int depth = 0)
{
    QStringList texts;
    // Depth first: each node's text comes right before the texts of its children.
    for (int row = 0; row < items.rowCount(parent); ++row) {
        const QModelIndex index = items.index(row, 0, parent);
        texts.append(QString(depth * 2, QLatin1Char(' ')) + index.data().toString());
        texts.append(TreeTexts(items, index, depth + 1));
    }
    return texts;
}

// Returns the first registered editor of type T. A QPointer whose object is gone yields null,
// which qobject_cast passes through, so such an entry is skipped.
template <class T>
T *PanelOf(const TfRTTIContainer &container)
{
    for (const QPointer<QObject> &editor : container.Editors()) {
        if (auto *panel = qobject_cast<T *>(editor.data()))
            return panel;
    }
    return nullptr;
}

TEST(ObjectTreeBuilder, ShowsWhatTheOptionsAsk)
{
    TInspectedSettings settings;
    FillSettings(settings);
    settings.SetSelf(&settings);
    struct TCase
    {
        const char *Name;
        TTreeBuildOptions Options;
        QStringList Texts;
    };
    // Without options only the root appears. Properties add object-valued properties but no plain
    // values, and collections add item nodes named by display name. Self points back at the root,
    // so it appears but is not expanded.
    const TCase cases[] = {
        {"Nothing", {}, {"<Root>: TInspectedSettings"}},
        {"Properties",
         tboProperties,
         {"<Root>: TInspectedSettings", "  Part: TInspectedPart", "  Finder: TFastFinder", "  Rules: TInspectedRules",
          "  Self: TInspectedSettings"}},
        {"PropertiesAndCollections",
         tboProperties | tboCollections,
         {"<Root>: TInspectedSettings", "  Part: TInspectedPart", "  Finder: TFastFinder", "  Rules: TInspectedRules",
          "    Pierwsza", "    TInspectedRule", "  Self: TInspectedSettings"}},
    };
    for (const TCase &c : cases) {
        QStandardItemModel items;
        TObjectTreeBuilderOptions options;
        options.SetBuildOptions(c.Options);
        TObjectTreeBuilder(&items, &options).Build(&settings);
        EXPECT_EQ(TreeTexts(items), c.Texts) << c.Name;
    }
}

// Default options include owned components that have a name. A named child shows only its name,
// without the class, and its own Settings subtree follows.
TEST(ObjectTreeBuilder, ShowsOwnedNamedComponents)
{
    TInspectedModule module;
    module.setObjectName(QStringLiteral("Modul"));
    auto *named = new TInspectedModule(&module);
    named->setObjectName(QStringLiteral("Wewnetrzny"));
    new TInspectedModule(&module); // without a name: not shown
    QStandardItemModel items;
    TObjectTreeBuilderOptions options;
    TObjectTreeBuilder(&items, &options).Build(&module);
    EXPECT_EQ(TreeTexts(items), QStringList({"Modul: TInspectedModule", "  Settings: TInspectedSettings",
                                             "    Part: TInspectedPart", "    Rules: TInspectedRules", "  Wewnetrzny",
                                             "    Settings: TInspectedSettings", "      Part: TInspectedPart",
                                             "      Rules: TInspectedRules"}));
}

// Building again on a filled model reuses the QStandardItem of each node that still exists. The
// root, the Rules node and the former second rule keep their pointers while texts change. Nodes
// whose objects are gone are removed, so Rules moves from row 2 to row 1. Build(nullptr) empties
// the model.
TEST(ObjectTreeBuilder, RebuildingReusesNodesAndDropsTheGoneOnes)
{
    TInspectedSettings settings;
    FillSettings(settings);
    QStandardItemModel items;
    TObjectTreeBuilderOptions options;
    TObjectTreeBuilder(&items, &options).Build(&settings);
    QStandardItem *root = items.item(0);
    QStandardItem *rules = root->child(2);
    ASSERT_EQ(rules->text(), QStringLiteral("Rules: TInspectedRules"));
    QStandardItem *second = rules->child(1);

    settings.Rules()->Items(1)->m_text = QStringLiteral("Druga");
    settings.Rules()->Delete(0);
    settings.SetFinderClassName(QString());
    TObjectTreeBuilder(&items, &options).Build(&settings);
    EXPECT_EQ(items.item(0), root);
    EXPECT_EQ(root->child(1), rules);
    EXPECT_EQ(rules->child(0), second);
    EXPECT_EQ(TreeTexts(items), QStringList({"<Root>: TInspectedSettings", "  Part: TInspectedPart",
                                             "  Rules: TInspectedRules", "    Druga"}));
    TObjectTreeBuilder(&items, &options).Build(nullptr);
    EXPECT_EQ(items.rowCount(), 0);
}

// m_container is declared after m_settings, so it is destroyed before the object it inspects.
class Container : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillSettings(m_settings);
        m_container.SetInspectedObject(&m_settings);
    }

    TInspectedSettings m_settings;
    TfRTTIContainer m_container;
};

TEST_F(Container, PreparesThePanelsOfTheAvailableElements)
{
    struct TCase
    {
        const char *Name;
        TContainerAvailableElements Elements;
        bool Tree;
        bool Grid;
    };
    // Each flag decides whether the tree or the grid panel is created and registered as an editor,
    // and the tree area is hidden when no tree is wanted. The grid starts on the inspected object
    // and names it by class, while the tree's name field shows the root node's text.
    const TCase cases[] = {
        {"TariffSettings", caeObjectTree | caeObjectEditor, true, true},
        {"RemarkStyles", caeObjectEditor, false, true},
        {"TreeOnly", caeObjectTree, true, false},
    };
    for (const TCase &c : cases) {
        TfRTTIContainer container;
        container.SetAvailableElements(c.Elements);
        container.SetInspectedObject(&m_settings);
        container.Prepare();
        EXPECT_TRUE(container.Prepared()) << c.Name;
        EXPECT_EQ(PanelOf<TfObjectTree>(container) != nullptr, c.Tree) << c.Name;
        EXPECT_EQ(container.pObjectsTree()->isVisibleTo(&container), c.Tree) << c.Name;
        EXPECT_EQ(PanelOf<TfObjectEditor>(container) != nullptr, c.Grid) << c.Name;
        EXPECT_EQ(container.Editors().size(), int(c.Tree) + int(c.Grid)) << c.Name;
        if (auto *grid = PanelOf<TfObjectEditor>(container)) {
            EXPECT_EQ(grid->CurrentObject(), &m_settings) << c.Name;
            EXPECT_EQ(grid->teName()->text(), QStringLiteral("TInspectedSettings")) << c.Name;
        }
        if (auto *tree = PanelOf<TfObjectTree>(container)) {
            EXPECT_EQ(tree->teName()->text(), QStringLiteral("<Root>: TInspectedSettings")) << c.Name;
        }
    }
}

TEST_F(Container, RefusesAPanelClassWithoutTheEditorInterface)
{
    // Prepare throws when the configured panel class lacks IRTTIEditor, and the container stays
    // unprepared.
    m_container.SetClassNameObjectEditor(QStringLiteral("TInspectedPart"));
    try {
        m_container.Prepare();
        ADD_FAILURE() << "prepared";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Klasa: TInspectedPart nie obsługuje interfejsu: IRTTIEditor"));
    }
    EXPECT_FALSE(m_container.Prepared());
}

TEST_F(Container, AClickInTheTreeShowsTheNodesObjectInTheGrid)
{
    m_container.Prepare();
    auto *tree = PanelOf<TfObjectTree>(m_container);
    auto *grid = PanelOf<TfObjectEditor>(m_container);
    ASSERT_TRUE(tree && grid);
    // The root's third child is Rules, because Part and Finder come first; its first child is the
    // first rule.
    QStandardItem *first = tree->Items()->item(0)->child(2)->child(0);
    // Selecting the node makes the grid inspect that rule and name it by display name and class,
    // and the grid's rows now belong to the rule.
    tree->SelectNode(first->index());
    EXPECT_EQ(grid->CurrentObject(), m_settings.Rules()->Items(0));
    EXPECT_EQ(grid->teName()->text(), QStringLiteral("Pierwsza: TInspectedRule"));
    EXPECT_EQ(grid->Model()->IndexOfPath("Text").siblingAtColumn(1).data().toString(), QStringLiteral("Pierwsza"));
}

TEST_F(Container, CollectionEditorDocksAndDeletingTheLastItemLeavesTheGridEmpty)
{
    // Only one rule is left, so the later deletion empties the collection.
    m_settings.Rules()->Delete(1);
    m_container.Prepare();
    auto *grid = PanelOf<TfObjectEditor>(m_container);
    auto *tree = PanelOf<TfObjectTree>(m_container);
    ASSERT_TRUE(grid && tree);
    // Opening the Rules dialog from the grid docks the collection editor in the container's
    // class-editor area and gives it the container.
    grid->Model()->EditDialog(grid->Model()->IndexOfPath("Rules").siblingAtColumn(1));
    TPmRTTICollectionEditor *editor = TPmRTTICollectionEditor::EditorOf(grid->riInspector());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->parentWidget(), m_container.pClassEditor());
    EXPECT_TRUE(m_container.pClassEditor()->isVisibleTo(&m_container));
    EXPECT_EQ(editor->GetContainer(), &m_container);

    editor->SelectIndexes({0});
    // Deleting the last item leaves the grid with no object, name or rows, and the tree drops the
    // item's node.
    editor->DeleteItems();
    EXPECT_EQ(m_settings.Rules()->Count(), 0);
    EXPECT_EQ(grid->CurrentObject(), nullptr);
    EXPECT_EQ(grid->teName()->text(), QString());
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    EXPECT_EQ(TreeTexts(*tree->Items()).filter(QStringLiteral("Pierwsza")), QStringList());
}

TEST_F(Container, AFreedInspectedComponentLeavesNothingShown)
{
    auto module = std::make_unique<TInspectedModule>();
    m_container.SetInspectedObject(module.get());
    m_container.Prepare();
    auto *grid = PanelOf<TfObjectEditor>(m_container);
    auto *tree = PanelOf<TfObjectTree>(m_container);
    ASSERT_GT(grid->Model()->rowCount(), 0);
    ASSERT_GT(tree->Items()->rowCount(), 0);
    // Freeing the module outside the container clears InspectedObject and empties both panels and
    // their name fields without any further call.
    module.reset();
    EXPECT_EQ(m_container.InspectedObject(), nullptr);
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    EXPECT_EQ(grid->teName()->text(), QString());
    EXPECT_EQ(tree->Items()->rowCount(), 0);
    EXPECT_EQ(tree->teName()->text(), QString());
}

// Runs the dialog that Execute opens: the action works on it once it is
// shown, then the button given closes it.
void WhenDialogShown(const std::function<void(TfRTTIEditor &)> &action, bool ok)
{
    // The single shot runs only once Execute's modal loop processes events, so by then the active
    // modal widget is the dialog.
    QTimer::singleShot(0, [action, ok] {
        auto *dialog = qobject_cast<TfRTTIEditor *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        action(*dialog);
        (ok ? dialog->btnOK() : dialog->btnCancel())->click();
    });
}

// Makes four kinds of change inside the dialog: a plain value, a new Finder class, a collection
// item's text, and a rule added through the docked collection editor.
void EditInDialog(TfRTTIEditor &dialog)
{
    TfRTTIContainer *container = dialog.Editor();
    TPmPropertyModel *model = PanelOf<TfObjectEditor>(*container)->Model();
    model->setData(model->IndexOfPath("Count").siblingAtColumn(1), QStringLiteral("77"));
    model->setData(model->IndexOfPath("Finder").siblingAtColumn(1), QStringLiteral("Wolny"));
    model->setData(model->IndexOfPath("Rules.0.Text").siblingAtColumn(1), QStringLiteral("Zmieniona"));
    model->EditDialog(model->IndexOfPath("Rules").siblingAtColumn(1));
    TPmRTTICollectionEditor::EditorOf(PanelOf<TfObjectEditor>(*container)->riInspector())->AddItem();
}

TEST(RTTIEditorDialog, OkKeepsTheEditsAndCancelPutsTheObjectBack)
{
    // Each pass uses a fresh settings object. Execute returns true for OK and false for Cancel.
    for (const bool ok : {true, false}) {
        TInspectedSettings settings;
        FillSettings(settings);
        const QByteArray before = StateOf(&settings);
        WhenDialogShown(EditInDialog, ok);
        EXPECT_EQ(TfRTTIEditor::Execute(&settings, caeObjectTree | caeObjectEditor, AllTreeOptions), ok);
        if (ok) {
            EXPECT_EQ(settings.m_count, 77);
            EXPECT_TRUE(qobject_cast<TSlowFinder *>(settings.Finder()));
            EXPECT_EQ(settings.Rules()->Count(), 3);
            EXPECT_EQ(settings.Rules()->Items(0)->m_text, QStringLiteral("Zmieniona"));
        } else {
            // Cancel restores the serialized state, the TFastFinder class and the count of two
            // rules, undoing all four edits.
            EXPECT_EQ(StateOf(&settings), before);
            EXPECT_TRUE(qobject_cast<TFastFinder *>(settings.Finder()));
            EXPECT_EQ(settings.Rules()->Count(), 2);
        }
    }
}

// Its help is the dialog's topic, also while the focus of the program is
// still in the window it was opened from.
TEST(RTTIEditorDialog, ShowsTheRemarkStylesWithTheGridOnly)
{
    // The opener's line edit holds the focus with help context 3, so the test shows that the
    // dialog's own context, 7, is used instead.
    TInspectedSettings settings;
    QWidget opener;
    auto *edit = new QLineEdit(&opener);
    SetControlHelpContext(edit, 3);
    ShowActive(opener);
    edit->setFocus();
    bool shown = false;
    WhenDialogShown(
        [&](TfRTTIEditor &dialog) {
            shown = true;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edytor własności"));
            EXPECT_EQ(dialog.btnOK()->text(), QStringLiteral("OK"));
            EXPECT_TRUE(dialog.btnOK()->isDefault());
            EXPECT_EQ(dialog.btnCancel()->toolTip(), QStringLiteral("Zamknięcie okienka i anulowanie wykonanych zmian."));
            // With the grid only, no tree panel exists at all, not even as a hidden child widget.
            EXPECT_EQ(PanelOf<TfObjectTree>(*dialog.Editor()), nullptr);
            EXPECT_EQ(dialog.findChildren<TfObjectTree *>().size(), 0);
            EXPECT_NE(PanelOf<TfObjectEditor>(*dialog.Editor()), nullptr);
            SetControlHelpContext(&dialog, 7);
            dialog.btnHelp()->click();
        },
        true);
    QList<std::pair<QString, int>> helpShown;
    SetApplicationHelpFile(QStringLiteral("FrachtomatTT.chm"));
    // The help viewer is replaced by a recorder, and both settings are reset afterwards so later
    // tests see no help file or viewer.
    SetHelpViewer([&helpShown](const QString &file, int context) { helpShown.append({file, context}); });
    EXPECT_TRUE(TfRTTIEditor::Execute(&settings, caeObjectEditor, tboComponents | tboProperties));
    EXPECT_TRUE(shown);
    // Pressing Help asks for exactly one topic: the application help file with the dialog's
    // context.
    EXPECT_EQ(helpShown, (QList<std::pair<QString, int>>{{QStringLiteral("FrachtomatTT.chm"), 7}}));
    SetHelpViewer(nullptr);
    SetApplicationHelpFile(QString());
}

} // namespace
