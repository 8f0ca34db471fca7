#pragma once

#include "Rtl/PropertyEditors.h"
#include "Rtl/PublishedProperties.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QStringList>

#include <memory>

// The rows of the property grid: an object's published properties (hidden
// ones left out) with their values as texts; below an object property the
// value's own properties, below a collection its items, below a set its
// members as check boxes. Values are written through the properties'
// setters, or through the editor class registered for the property.
class TPmPropertyModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum TColumn { ColName, ColValue };
    // How a value cell is edited.
    enum class TEditKind { None, Text, Choice, Check };
    enum TRole {
        EditKindRole = Qt::UserRole + 1, // TEditKind as int
        ValuesRole,                      // QStringList: the choices
        MaxLengthRole,                   // int, 0 for no limit
        DialogRole,                      // bool: EditDialog does something
        ObjectRole                       // QObject *: the row's object (value or item)
    };

    explicit TPmPropertyModel(QObject *parent = nullptr);
    ~TPmPropertyModel() override;

    QObject *Object() const { return m_object; }
    void SetObject(QObject *object);
    // Reads the object again from the start.
    void Refresh();
    // The context handed to the property editors (the grid that shows them).
    QObject *Inspector() const { return m_inspector; }
    void SetInspector(QObject *inspector) { m_inspector = inspector; }

    // The row (column 0) of a path of property names, item numbers and set
    // members joined by ".": "Part.Limit", "Rules.1.Text", "Options.foVat".
    QModelIndex IndexOfPath(const QString &path) const;
    QString PathOf(const QModelIndex &index) const;
    // The property editor's dialog (a collection's editor).
    void EditDialog(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A value that cannot be written leaves the object as it was, returns
    // false and reports the message through ErrorOccurred.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void ErrorOccurred(const QString &message);
    // A written value replaced objects below the row (a class chosen by name).
    void ObjectsReplaced();

private:
    struct TNode;

    TNode *NodeOf(const QModelIndex &index) const;
    QModelIndex IndexOf(const TNode *node, int column = ColName) const;
    void BuildChildren(TNode *node);
    void AddProperties(TNode *node, QObject *object);
    void AddItems(TNode *node, QObject *collection);
    void AddSetMembers(TNode *node);
    void RebuildChildren(TNode *node);
    void WriteValue(TNode *node, const QVariant &value, int role);
    void ValuesChanged(const TNode *node);
    QString DisplayText(const TNode *node) const;
    TEditKind EditKind(const TNode *node) const;

    QPointer<QObject> m_object;
    QObject *m_inspector = nullptr;
    std::unique_ptr<TNode> m_root;
};
