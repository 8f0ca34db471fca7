#pragma once

#include "Rtl/Collections.h"
#include "Rtl/PropertyEditors.h"
#include "Ui/Inspector/PmRTTIEditorIntf.h"

#include <QAbstractListModel>
#include <QAction>
#include <QList>
#include <QListView>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

// The items of a collection as list rows "index - display name"; an item
// dragged onto another moves to that one's position.
class TPmCollectionListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TPmCollectionListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    TCollection *Collection() const { return m_collection; }
    void SetCollection(TCollection *collection);
    // Reads the collection again.
    void Refresh();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

Q_SIGNALS:
    void ItemMoved(int newIndex);

private:
    QPointer<TCollection> m_collection;
};

// The editor of a collection's items: add, duplicate, delete, move, copy to
// and paste from the clipboard (as the XML object format). One editor per
// property grid, docked into the inspector's container when the grid has one.
class TPmRTTICollectionEditor : public QWidget, public TNoRefCountInterface, public IRTTIEditor
{
    Q_OBJECT
    Q_INTERFACES(IInterface IRTTIEditor)

public:
    Q_INVOKABLE explicit TPmRTTICollectionEditor(QObject *owner = nullptr);
    ~TPmRTTICollectionEditor() override;

    // The grid's editor, made when it has none, showing the collection:
    // docked into the container of the grid's panel when there is one, else
    // shown as a window and brought to the front.
    static TPmRTTICollectionEditor *ShowEditor(QObject *inspector, TCollection *collection,
                                               const QString &collectionName, TPmRTTIColOptions options);
    // The editor opened from the grid; nullptr when none is open.
    static TPmRTTICollectionEditor *EditorOf(const QObject *inspector);

    TCollection *Collection() const { return m_listModel->Collection(); }
    const QString &CollectionName() const { return m_collectionName; }
    // Refills the list when the collection changed; the last item is
    // selected when the former selected position still exists.
    void SetCollection(TCollection *collection, const QString &collectionName);
    TPmRTTIColOptions OptionsAction() const { return m_optionsAction; }
    void SetOptionsAction(TPmRTTIColOptions options);
    QObject *Inspector() const { return m_inspector; }

    IRTTIContainer *GetContainer() const override { return m_container; }
    void SetContainer(IRTTIContainer *container) override { m_container = container; }
    void SetOptions(const TObjectTreeBuilderOptions *) override {}
    void RefreshEditor() override;

    // The positions of the selected items, ascending; selecting positions.
    QList<int> SelectedIndexes() const;
    void SelectIndexes(const QList<int> &indexes);
    void UpdateActions();

    // The operations behind the actions; they raise what the collection or
    // the XML reader raises.
    void AddItem();
    void DuplicateItem();
    void DeleteItems();
    void MoveUp();
    void MoveDown();
    void CopyItem();
    void PasteItem();

    QListView *lvCollection() const { return m_list; }
    QAction *aAdd() const { return m_add; }
    QAction *aDuplicate() const { return m_duplicate; }
    QAction *aDelete() const { return m_delete; }
    QAction *aMoveUp() const { return m_moveUp; }
    QAction *aMoveDown() const { return m_moveDown; }
    QAction *aCopy() const { return m_copy; }
    QAction *aPaste() const { return m_paste; }
    QAction *aSelectAll() const { return m_selectAll; }
    QAction *aTextLabels() const { return m_textLabels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *AddAction(const QString &text, const QKeySequence &shortcut, const QString &hint,
                       void (TPmRTTICollectionEditor::*operation)());
    void BuildToolBar();
    void SetTextLabels(bool on);
    void ItemsChanged();
    // Updates the actions and makes the selected item the container's
    // current object: on a new selection and when the list gets the focus.
    void ShowCurrentItem();
    void SelectInContainer(QObject *object);
    // The selected items' positions after the items were moved, by ID.
    void MoveSelected(bool up);
    int CurrentIndex() const;

    QPointer<QObject> m_inspector;
    IRTTIContainer *m_container = nullptr;
    TPmRTTIColOptions m_optionsAction;
    QString m_collectionName;
    QList<int> m_selectedItems; // item IDs kept across a move
    TPmCollectionListModel *m_listModel;
    QListView *m_list;
    QToolBar *m_toolBar;
    QAction *m_add = nullptr;
    QAction *m_duplicate = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_moveUp = nullptr;
    QAction *m_moveDown = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_textLabels = nullptr;
};

// The grid's editor for every collection property: its items below it, and
// a dialog button that opens the collection editor with every option.
class TPmRTTICollectionProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void Edit() override;
};

// Start-up: TPmRTTICollectionProperty edits every collection property.
void PmRTTICollectionEditorRegister();
void PmRTTICollectionEditorUnregister();
