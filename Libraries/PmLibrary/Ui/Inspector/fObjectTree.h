#pragma once

#include "Ui/Inspector/PmRTTIEditorIntf.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeView>
#include <QWidget>

// Builds the tree of an object's sub-objects into the items of a tree view:
// object-valued properties, collection items and owned components, as the
// options say. Nodes of an earlier build are reused (expanded branches stay
// expanded) and those no longer met are removed; an object met before in a
// build is shown again but not expanded again.
class TObjectTreeBuilder
{
public:
    // The item role holding a node's object.
    static constexpr int ObjectRole = Qt::UserRole + 1;

    TObjectTreeBuilder(QStandardItemModel *items, const TObjectTreeBuilderOptions *options);

    void Build(QObject *inspectedObject);
    // The root's text: its caption, "<Root>: class name" for a plain object.
    static QString RootText(const QObject *object);
    static QObject *ObjectOf(const QStandardItem *node);

private:
    QStandardItem *AddObject(QStandardItem *parent, QObject *object, const QString &text);
    void AddChildren(QStandardItem *node, QObject *object);
    void RemoveUnrecorded(QStandardItem *parent);

    QStandardItemModel *m_items;
    const TObjectTreeBuilderOptions *m_options;
    QSet<const QObject *> m_objects;
    QSet<const QStandardItem *> m_nodes;
};

// The inspector's object tree: a click on a node makes its object the
// container's current object.
class TfObjectTree : public QWidget, public TNoRefCountInterface, public IRTTIEditor, public IInspectedObjectEditor
{
    Q_OBJECT
    Q_INTERFACES(IInterface IRTTIEditor IInspectedObjectEditor)

public:
    Q_INVOKABLE explicit TfObjectTree(QObject *owner = nullptr);
    ~TfObjectTree() override;

    IRTTIContainer *GetContainer() const override { return m_container; }
    // Leaves the former container and registers with the new one.
    void SetContainer(IRTTIContainer *container) override;
    void SetOptions(const TObjectTreeBuilderOptions *options) override;
    // Builds the tree again.
    void RefreshEditor() override { Rebuild(); }
    void SetInspectedObject(QObject *object) override;

    QObject *InspectedObject() const { return m_inspectedObject; }
    const TObjectTreeBuilderOptions *Options() const { return m_options; }
    void Rebuild();
    // What a click on the node does.
    void SelectNode(const QModelIndex &index);
    // Expands or collapses the node and everything below it.
    void ExpandAll(const QModelIndex &index, bool expand);

    QLineEdit *teName() const { return m_name; }
    QTreeView *tTree() const { return m_tree; }
    QStandardItemModel *Items() const { return m_items; }

private:
    IRTTIContainer *m_container = nullptr;
    QPointer<QObject> m_inspectedObject;
    TObjectTreeBuilderOptions *m_options;
    QLineEdit *m_name;
    QTreeView *m_tree;
    QStandardItemModel *m_items;
};

// Start-up: the class is created by name and is the container's default tree.
void ObjectTreeRegister();
void ObjectTreeUnregister();
