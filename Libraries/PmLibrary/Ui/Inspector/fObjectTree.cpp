/*
 * Builds and shows the inspector's object tree. TfObjectTree owns its options, item model and
 * view; SetInspectedObject and the refresh action both run Rebuild, which makes a short-lived
 * TObjectTreeBuilder over the same items. The builder walks the object depth-first, reusing a
 * matching node from the previous build or appending a new one. It records every node it touches
 * and then removes the rest. A click hands the node's object to the container as its current
 * object.
 */
#include "Ui/Inspector/fObjectTree.h"

#include "Rtl/ClassRegistry.h"
#include "Rtl/Collections.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Ui/PmUiTexts.h"
#include "Ui/Inspector/fRTTIContainer.h"

#include <QAction>
#include <QVBoxLayout>

// TObjectTreeBuilder

TObjectTreeBuilder::TObjectTreeBuilder(QStandardItemModel *items, const TObjectTreeBuilderOptions *options)
    : m_items(items), m_options(options)
{
}

QString TObjectTreeBuilder::RootText(const QObject *object)
{
    return ObjectCaption(object, object ? PmUiTexts::SRootCaption.arg(QString::fromLatin1(object->metaObject()->className()))
                                        : QString());
}

QObject *TObjectTreeBuilder::ObjectOf(const QStandardItem *node)
{
    // The node's object is stored as a QVariant under ObjectRole; a null node gives null.
    return node ? node->data(ObjectRole).value<QObject *>() : nullptr;
}

void TObjectTreeBuilder::Build(QObject *inspectedObject)
{
    // Both sets describe a single build: m_objects holds the objects already expanded, m_nodes the
    // nodes kept.
    m_objects.clear();
    m_nodes.clear();
    if (!inspectedObject) {
        m_items->clear();
        return;
    }
    // Every kept node must be recorded before the sweep, because the sweep deletes all others
    // under the invisible root.
    QStandardItem *root = AddObject(m_items->invisibleRootItem(), inspectedObject, RootText(inspectedObject));
    AddChildren(root, inspectedObject);
    RemoveUnrecorded(m_items->invisibleRootItem());
}

QStandardItem *TObjectTreeBuilder::AddObject(QStandardItem *parent, QObject *object, const QString &text)
{
    QStandardItem *node = nullptr;
    // At the top only row 0 is tried, so a new inspected object gets a new root and the old root
    // is swept away. Below the top, any row holding the object that is not yet used in this build
    // is reused, so an object reached by two properties gets two nodes.
    const int candidates = parent == m_items->invisibleRootItem() ? std::min(parent->rowCount(), 1) : parent->rowCount();
    for (int row = 0; row < candidates && !node; ++row) {
        if (ObjectOf(parent->child(row)) == object && !m_nodes.contains(parent->child(row)))
            node = parent->child(row);
    }
    if (node) {
        // A reused item keeps its children and its expanded state; only its text is renewed.
        node->setText(text);
    } else {
        node = new QStandardItem(text);
        node->setEditable(false);
        node->setData(QVariant::fromValue(object), ObjectRole);
        parent->appendRow(node);
    }
    m_nodes.insert(node);
    return node;
}

void TObjectTreeBuilder::AddChildren(QStandardItem *node, QObject *object)
{
    // An object met before stops here, which ends cycles. Its node was still recorded but its
    // former children were not, so the sweep removes them.
    if (m_objects.contains(object))
        return;
    m_objects.insert(object);
    const TTreeBuildOptions options = m_options->BuildOptions();
    if (options.testFlag(tboProperties)) {
        for (const TPublishedProperty &property : PublishedProperties(object->metaObject())) {
            if (property.Kind() != TPropertyKind::Object)
                continue;
            // Only TPersistent values get nodes; a null value or any other kind of QObject is
            // skipped.
            auto *value = qobject_cast<TPersistent *>(property.Read(object).value<QObject *>());
            if (!value)
                continue;
            const QString text = PmUiTexts::SObjectCaption.arg(property.Name(), QString::fromLatin1(value->metaObject()->className()));
            AddChildren(AddObject(node, value, text), value);
        }
    }
    if (auto *collection = qobject_cast<TCollection *>(object); collection && options.testFlag(tboCollections)) {
        for (TCollectionItem *item : *collection)
            AddChildren(AddObject(node, item, item->DisplayName()), item);
    }
    if (IsComponent(object) && options.testFlag(tboComponents)) {
        for (QObject *child : object->children()) {
            // Unnamed components are left out.
            if (IsComponent(child) && !child->objectName().isEmpty())
                AddChildren(AddObject(node, child, child->objectName()), child);
        }
    }
}

void TObjectTreeBuilder::RemoveUnrecorded(QStandardItem *parent)
{
    // Going from the last row down keeps the rows still to visit in place as rows are removed; a
    // removed row takes its whole subtree with it.
    for (int row = parent->rowCount() - 1; row >= 0; --row) {
        if (!m_nodes.contains(parent->child(row)))
            parent->removeRow(row);
        else
            RemoveUnrecorded(parent->child(row));
    }
}

// TfObjectTree

TfObjectTree::TfObjectTree(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner)),
      m_options(new TObjectTreeBuilderOptions(this)),
      m_name(new QLineEdit(this)),
      m_tree(new QTreeView(this)),
      m_items(new QStandardItemModel(this))
{
    m_name->setReadOnly(true);
    m_tree->setModel(m_items);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_name);
    layout->addWidget(m_tree);

    auto *refresh = new QAction(PmUiTexts::STreeRefresh, m_tree);
    refresh->setToolTip(PmUiTexts::STreeRefreshHint);
    refresh->setStatusTip(PmUiTexts::STreeRefreshHint);
    connect(refresh, &QAction::triggered, this, &TfObjectTree::Rebuild);
    auto *separator = new QAction(m_tree);
    separator->setSeparator(true);
    auto *expandAll = new QAction(PmUiTexts::STreeExpandAll, m_tree);
    // With no current node the index is invalid, and ExpandAll does nothing.
    connect(expandAll, &QAction::triggered, this, [this] { ExpandAll(m_tree->currentIndex(), true); });
    auto *collapseAll = new QAction(PmUiTexts::STreeCollapseAll, m_tree);
    connect(collapseAll, &QAction::triggered, this, [this] { ExpandAll(m_tree->currentIndex(), false); });
    m_tree->addActions({refresh, separator, expandAll, collapseAll});
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_tree, &QTreeView::clicked, this, &TfObjectTree::SelectNode);
}

TfObjectTree::~TfObjectTree()
{
    SetContainer(nullptr);
}

void TfObjectTree::SetContainer(IRTTIContainer *container)
{
    AttachPanel(this, m_container, container);
}

void TfObjectTree::SetOptions(const TObjectTreeBuilderOptions *options)
{
    // A null options object is ignored; the tree keeps its own options object and takes the values
    // through Assign.
    if (options)
        m_options->Assign(options);
}

void TfObjectTree::SetInspectedObject(QObject *object)
{
    // A freed object has already left the guarded pointer: none is a change
    // whenever something is still shown.
    if (object && object == m_inspectedObject)
        return;
    m_inspectedObject = object;
    Rebuild();
}

void TfObjectTree::Rebuild()
{
    // Repaints are held off while items are added and removed.
    m_tree->setUpdatesEnabled(false);
    TObjectTreeBuilder(m_items, m_options).Build(m_inspectedObject);
    m_tree->setUpdatesEnabled(true);
    m_name->setText(TObjectTreeBuilder::RootText(m_inspectedObject));
}

void TfObjectTree::SelectNode(const QModelIndex &index)
{
    QObject *object = TObjectTreeBuilder::ObjectOf(m_items->itemFromIndex(index));
    // Nothing is selected without a container, or for a node whose object is not a TPersistent,
    // such as a plain QObject root.
    if (m_container && qobject_cast<TPersistent *>(object))
        m_container->SelectObject(object);
}

void TfObjectTree::ExpandAll(const QModelIndex &index, bool expand)
{
    if (!index.isValid())
        return;
    if (expand) {
        m_tree->expandRecursively(index);
        return;
    }
    // Collapsing goes bottom-up: each child branch is closed before the node itself, so reopening
    // the node later shows its children closed.
    for (int row = 0; row < m_items->rowCount(index); ++row)
        ExpandAll(m_items->index(row, 0, index), false);
    m_tree->collapse(index);
}

void ObjectTreeRegister()
{
    RegisterClass<TfObjectTree>();
    // Containers copy this default when they are constructed, so only later containers use it.
    TfRTTIContainer::SetDefaultClassNameObjectTree(QStringLiteral("TfObjectTree"));
}

void ObjectTreeUnregister()
{
    UnregisterClass(&TfObjectTree::staticMetaObject);
}
