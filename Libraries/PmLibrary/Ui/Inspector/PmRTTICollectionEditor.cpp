/*
 * Implements the collection editor behind a grid's collection properties: a flat list model over a
 * TCollection, the editor widget that hosts it with a toolbar, and the property editor that opens
 * it. A grid's Edit calls ShowEditor, which reuses the editor registered for that inspector in
 * OpenEditors or makes one, then either docks it into the panel's container or shows it as a
 * window. Each toolbar operation changes the collection, resets the list model, selects rows again
 * and calls ItemsChanged, which updates the actions and the container's editors. Selection changes
 * and focus returning to the list push the selected item into the container. Copy and paste carry
 * one item as XML text through the clipboard, and an item's identifier and level survive a paste
 * or duplicate.
 */
#include "Ui/Inspector/PmRTTICollectionEditor.h"

#include "Core/PmClasses.h"
#include "Core/PmPackageManager.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Rtl/Exceptions.h"
#include "Ui/PmUiTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHash>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Drags carry the dragged row as decimal text under this type, and dropMimeData refuses data
// without it.
const QString CollectionIndexMime = QStringLiteral("application/x-pm-collection-index");
// Icon size in pixels used while the toolbar shows icons only.
constexpr int ButtonSize = 24;

// The open editors, one per property grid.
QHash<const QObject *, QPointer<TPmRTTICollectionEditor>> &OpenEditors()
{
    // Keyed by inspector; the QPointer value reads null once its editor is deleted, so a leftover
    // entry yields no editor.
    static QHash<const QObject *, QPointer<TPmRTTICollectionEditor>> editors;
    return editors;
}

// Runs an action's operation; what it raises is shown, as the program shows
// any error of a user's action.
void RunReported(QWidget *window, const std::function<void()> &operation)
{
    // The program's Exception is caught first for its Message; other std exceptions show what();
    // anything else still propagates.
    try {
        operation();
    } catch (const Exception &error) {
        QMessageBox::critical(window, QString(), error.Message());
    } catch (const std::exception &error) {
        QMessageBox::critical(window, QString(), QString::fromUtf8(error.what()));
    }
}

QString ItemToXml(const TCollectionItem *item)
{
    // The serialized bytes are decoded as UTF-8.
    QString text = QString::fromUtf8(TPmXMLSerializer::ObjectSerialize(item)->data());
    // A leading byte order mark is dropped, so the clipboard text begins with the document itself.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The class an XML text describes; empty when the text is no such document.
QString XmlClassName(const QByteArray &xml)
{
    // Text that pugixml cannot parse yields an empty name rather than an error.
    pugi::xml_document document;
    if (!document.load_buffer(xml.constData(), size_t(xml.size())))
        return QString();
    // Missing nodes or attributes give pugixml's empty value, so this also returns empty when the
    // document has no such element.
    return QString::fromUtf8(document.document_element().child("Object").attribute("ClassName").value());
}

void XmlToItem(const QString &text, TCollectionItem *item)
{
    QByteArray xml = text.toUtf8();
    const QString className = XmlClassName(xml);
    const QString itemClassName = TPmPackageManager::ObjectToClassName(item);
    // An empty name skips the check and leaves rejection to the deserializer; the comparison
    // ignores case, so "TRule" matches "trule".
    if (!className.isEmpty() && className.compare(itemClassName, Qt::CaseInsensitive) != 0)
        throw Exception(PmUiTexts::SClipboardItemOfOtherClass.arg(className, itemClassName));
    // The buffer reads the local UTF-8 bytes in place, which live until the function returns.
    QBuffer stream(&xml);
    stream.open(QIODevice::ReadOnly);
    TPmXMLSerializer::ObjectDeserialize(item, stream);
}

// Runs the change of an item's content; an item with an identifier keeps
// its own, so that no two items share one.
void KeepingIdentity(TCollectionItem *item, const std::function<void()> &change)
{
    // Only TPmCollectionItemID items have an identity to keep; any other item just runs the
    // change.
    auto *identified = qobject_cast<TPmCollectionItemID *>(item);
    const QUuid itemId = identified ? identified->ItemId() : QUuid();
    const quint32 itemLevel = identified ? identified->ItemLevel() : 0;
    // Whatever the change writes into the identifier and level is replaced by the values read
    // before it.
    change();
    if (identified) {
        identified->SetItemId(itemId);
        identified->SetItemLevel(itemLevel);
    }
}

bool ClipboardHasText()
{
    // The clipboard may offer no MIME data at all, hence the null check.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

// TPmCollectionListModel

void TPmCollectionListModel::SetCollection(TCollection *collection)
{
    // m_collection is a QPointer, so once the collection is destroyed the model shows no rows.
    m_collection = collection;
    Refresh();
}

void TPmCollectionListModel::Refresh()
{
    // A reset with nothing between makes views re-read rowCount and data, which read the
    // collection live; it also clears the view's selection, so callers select again afterwards.
    beginResetModel();
    endResetModel();
}

int TPmCollectionListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() || !m_collection ? 0 : m_collection->Count();
}

QVariant TPmCollectionListModel::data(const QModelIndex &index, int role) const
{
    // Guards against a view asking for a row beyond the current count before it has been reset.
    if (role != Qt::DisplayRole || !m_collection || index.row() >= m_collection->Count())
        return QVariant();
    const TCollectionItem *item = m_collection->Items(index.row());
    // The caption's first placeholder gets the zero-based row, the second the item's display name.
    return PmUiTexts::SCollectionItemCaption.arg(index.row()).arg(item->DisplayName());
}

Qt::ItemFlags TPmCollectionListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    return index.isValid() ? flags | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled : flags;
}

QStringList TPmCollectionListModel::mimeTypes() const
{
    return {CollectionIndexMime};
}

QMimeData *TPmCollectionListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    // Only the first dragged index's row is carried, so dragging several rows moves one item.
    data->setData(CollectionIndexMime, QByteArray::number(indexes.first().row()));
    return data;
}

bool TPmCollectionListModel::dropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                                          const QModelIndex &parent)
{
    // A drop must land on an item; the row and column arguments are ignored, the target is the
    // item dropped on.
    if (!m_collection || !parent.isValid() || !data->hasFormat(CollectionIndexMime))
        return false;
    bool ok = false;
    const int source = data->data(CollectionIndexMime).toInt(&ok);
    // Rejects unreadable or out-of-range rows and a drop onto the item itself.
    if (!ok || source < 0 || source >= m_collection->Count() || source == parent.row())
        return false;
    // Dragging row 4 onto row 1 gives item 4 position 1, then ItemMoved(1) lets the editor select
    // it.
    m_collection->Items(source)->SetIndex(parent.row());
    Refresh();
    Q_EMIT ItemMoved(parent.row());
    return true;
}

// TPmRTTICollectionEditor

TPmRTTICollectionEditor::TPmRTTICollectionEditor(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner)),
      m_optionsAction(coAdd | coDelete | coCopy | coMove),
      m_listModel(new TPmCollectionListModel(this)),
      m_list(new QListView(this)),
      m_toolBar(new QToolBar(this))
{
    // Closing deletes the editor, whose destructor takes it out of OpenEditors.
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setModel(m_listModel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDropIndicatorShown(true);
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    // Drag and drop use CopyAction only, so the view never removes the source row itself; the move
    // is done by SetIndex.
    m_list->setDefaultDropAction(Qt::CopyAction);
    // The list's context menu is made of the actions AddAction adds to it.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    BuildToolBar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_list);
    // A selection change updates the actions and shows the selected item in the container.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TPmRTTICollectionEditor::ShowCurrentItem);
    m_list->installEventFilter(this);
    connect(m_listModel, &TPmCollectionListModel::ItemMoved, this, [this](int newIndex) {
        SelectIndexes({newIndex});
        ItemsChanged();
    });
    // Paste is enabled only while the clipboard holds text, so this rechecks on every clipboard
    // change.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TPmRTTICollectionEditor::UpdateActions);
    UpdateActions();
}

TPmRTTICollectionEditor::~TPmRTTICollectionEditor()
{
    // m_inspector reads null when the grid was destroyed first; then the entry is left in place.
    if (m_inspector)
        OpenEditors().remove(m_inspector);
}

QAction *TPmRTTICollectionEditor::AddAction(const QString &text, const QKeySequence &shortcut, const QString &hint,
                                            void (TPmRTTICollectionEditor::*operation)())
{
    auto *action = new QAction(text, this);
    action->setShortcut(shortcut);
    // The shortcuts work while the editor has the focus, so that the grid
    // keeps its own keys.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setToolTip(hint.isEmpty() ? text : hint);
    action->setStatusTip(hint);
    // A null operation gives an action with no handler, as for select all.
    if (operation)
        connect(action, &QAction::triggered, this, [this, operation] { RunReported(this, [&] { (this->*operation)(); }); });
    // Added to the widget for the shortcuts and to the list for its context menu.
    addAction(action);
    m_list->addAction(action);
    return action;
}

void TPmRTTICollectionEditor::BuildToolBar()
{
    QStyle *style = this->style();
    m_add = AddAction(PmUiTexts::SCollectionAdd, QKeySequence(Qt::Key_Insert), QString(), &TPmRTTICollectionEditor::AddItem);
    m_add->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    m_duplicate = AddAction(PmUiTexts::SCollectionDuplicate, QKeySequence(), QString(), &TPmRTTICollectionEditor::DuplicateItem);
    m_duplicate->setIcon(style->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_delete = AddAction(PmUiTexts::SCollectionDelete, QKeySequence(Qt::Key_Delete), QString(), &TPmRTTICollectionEditor::DeleteItems);
    m_delete->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
    m_moveUp = AddAction(PmUiTexts::SCollectionMoveUp, QKeySequence(Qt::CTRL | Qt::Key_Up), QString(), &TPmRTTICollectionEditor::MoveUp);
    m_moveUp->setIcon(style->standardIcon(QStyle::SP_ArrowUp));
    m_moveDown = AddAction(PmUiTexts::SCollectionMoveDown, QKeySequence(Qt::CTRL | Qt::Key_Down), QString(), &TPmRTTICollectionEditor::MoveDown);
    m_moveDown->setIcon(style->standardIcon(QStyle::SP_ArrowDown));
    m_copy = AddAction(PmUiTexts::SCollectionCopy, QKeySequence(Qt::CTRL | Qt::Key_C), PmUiTexts::SCollectionCopyHint, &TPmRTTICollectionEditor::CopyItem);
    m_copy->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    m_paste = AddAction(PmUiTexts::SCollectionPaste, QKeySequence(Qt::CTRL | Qt::Key_V), PmUiTexts::SCollectionPasteHint, &TPmRTTICollectionEditor::PasteItem);
    m_paste->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    m_selectAll = AddAction(PmUiTexts::SCollectionSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A), QString(), nullptr);
    // Not made by AddAction, so it has no shortcut and appears only in the toolbar's context menu.
    m_textLabels = new QAction(PmUiTexts::SCollectionTextLabels, this);
    m_textLabels->setCheckable(true);
    connect(m_textLabels, &QAction::toggled, this, &TPmRTTICollectionEditor::SetTextLabels);

    m_toolBar->addActions({m_add, m_duplicate, m_delete});
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_moveUp, m_moveDown});
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_copy, m_paste});
    m_toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_toolBar, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        QMenu menu;
        menu.addAction(m_textLabels);
        menu.exec(m_toolBar->mapToGlobal(position));
    });
    // The toolbar starts with icons only.
    SetTextLabels(false);
}

void TPmRTTICollectionEditor::SetTextLabels(bool on)
{
    m_toolBar->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    // The icon size is set only when labels are turned off; turning them on keeps it.
    if (!on)
        m_toolBar->setIconSize(QSize(ButtonSize, ButtonSize));
}

TPmRTTICollectionEditor *TPmRTTICollectionEditor::EditorOf(const QObject *inspector)
{
    // A missing inspector gives a null QPointer, returned as nullptr.
    return OpenEditors().value(inspector);
}

TPmRTTICollectionEditor *TPmRTTICollectionEditor::ShowEditor(QObject *inspector, TCollection *collection,
                                                             const QString &collectionName,
                                                             TPmRTTIColOptions options)
{
    TPmRTTICollectionEditor *editor = EditorOf(inspector);
    if (!editor) {
        // Held by unique_ptr so the editor is deleted if setup throws; with no owner it is a
        // top-level widget.
        auto created = std::make_unique<TPmRTTICollectionEditor>();
        created->SetOptionsAction(options);
        created->m_inspector = inspector;
        if (inspector) {
            // Closing on the grid's destruction deletes the editor through WA_DeleteOnClose.
            connect(inspector, &QObject::destroyed, created.get(), &QWidget::close);
            if (auto *view = qobject_cast<QAbstractItemView *>(inspector); view && view->model())
                connect(view->model(), &QAbstractItemModel::dataChanged, created.get(), &TPmRTTICollectionEditor::RefreshEditor);
            // Registered only with an inspector; a null inspector gets a fresh editor each call.
            OpenEditors().insert(inspector, created.get());
        }
        created->SetCollection(collection, collectionName);
        // From here the editor's life ends when it is closed.
        editor = created.release();
    } else {
        editor->SetCollection(collection, collectionName);
    }
    // A null inspector always gives a window, never the docked form.
    IRTTIEditor *panel = inspector ? PanelInterface<IRTTIEditor>(inspector->parent()) : nullptr;
    if (panel && panel->GetContainer()) {
        panel->GetContainer()->ShowClassEditor(editor);
        editor->RefreshEditor();
    } else {
        editor->show();
        editor->raise();
        editor->activateWindow();
    }
    return editor;
}

void TPmRTTICollectionEditor::SetOptionsAction(TPmRTTIColOptions options)
{
    m_optionsAction = options;
    UpdateActions();
}

void TPmRTTICollectionEditor::SetCollection(TCollection *collection, const QString &collectionName)
{
    // Name and title are updated even when the collection stays the same.
    m_collectionName = collectionName;
    setWindowTitle(collectionName);
    // The same collection keeps its list and selection as they are.
    if (collection == Collection())
        return;
    // Read before the reset clears the selection.
    const int selected = CurrentIndex();
    m_listModel->SetCollection(collection);
    const int count = collection ? collection->Count() : 0;
    // Selected row 2 with a new collection of 5 selects row 4; no selection (-1) also selects the
    // last row; former row 7 with 5 items selects none.
    if (count > 0 && selected < count)
        SelectIndexes({count - 1});
    UpdateActions();
}

void TPmRTTICollectionEditor::RefreshEditor()
{
    // Read before the reset clears the selection.
    const QList<int> selected = SelectedIndexes();
    m_listModel->Refresh();
    const int count = Collection() ? Collection()->Count() : 0;
    QList<int> still;
    // Selected {1, 4} after the collection shrank to 3 items keeps {1}.
    std::copy_if(selected.cbegin(), selected.cend(), std::back_inserter(still), [count](int index) { return index < count; });
    SelectIndexes(still);
    UpdateActions();
}

int TPmRTTICollectionEditor::CurrentIndex() const
{
    const QList<int> selected = SelectedIndexes();
    // The lowest selected row, not the view's current index.
    return selected.isEmpty() ? -1 : selected.first();
}

QList<int> TPmRTTICollectionEditor::SelectedIndexes() const
{
    QList<int> indexes;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        indexes.append(index.row());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void TPmRTTICollectionEditor::SelectIndexes(const QList<int> &indexes)
{
    QItemSelection selection;
    for (int row : indexes) {
        const QModelIndex index = m_listModel->index(row);
        selection.select(index, index);
    }
    QItemSelectionModel *selectionModel = m_list->selectionModel();
    // Replaces the whole selection; an empty list clears it, which triggers ShowCurrentItem
    // through selectionChanged.
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!indexes.isEmpty())
        selectionModel->setCurrentIndex(m_listModel->index(indexes.first()), QItemSelectionModel::NoUpdate);
}

void TPmRTTICollectionEditor::UpdateActions()
{
    // With 3 items and row 2 selected, Move Up is enabled and Move Down is not, since 2 is not
    // below 2.
    const int count = Collection() ? Collection()->Count() : 0;
    const int selected = CurrentIndex();
    const bool hasItems = count > 0;
    // Duplicating, copying and pasting work on the selected item: without
    // one they stay off rather than fail.
    const bool oneChosen = hasItems && selected >= 0;
    // Moving needs at least two items.
    const bool canMove = count >= 2 && m_optionsAction.testFlag(coMove);
    m_add->setEnabled(Collection() && m_optionsAction.testFlag(coAdd));
    m_delete->setEnabled(hasItems && m_optionsAction.testFlag(coDelete));
    m_duplicate->setEnabled(oneChosen && m_optionsAction.testFlag(coCopy));
    m_copy->setEnabled(oneChosen && m_optionsAction.testFlag(coAdd));
    m_moveUp->setEnabled(canMove && selected > 0);
    m_moveDown->setEnabled(canMove && selected >= 0 && selected < count - 1);
    m_paste->setEnabled(oneChosen && ClipboardHasText());
    // Select all stays disabled whatever the state.
    m_selectAll->setEnabled(false);
}

void TPmRTTICollectionEditor::ItemsChanged()
{
    UpdateActions();
    // The container refreshes its editors so the grid shows the changed collection.
    if (m_container)
        m_container->RefreshEditors();
}

bool TPmRTTICollectionEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Coming back to the list shows its item again, which the tree may have
    // replaced in the grid meanwhile.
    if (watched == m_list && event->type() == QEvent::FocusIn)
        ShowCurrentItem();
    // The event is observed, not consumed.
    return QWidget::eventFilter(watched, event);
}

void TPmRTTICollectionEditor::ShowCurrentItem()
{
    UpdateActions();
    const int index = CurrentIndex();
    if (index >= 0 && Collection())
        SelectInContainer(Collection()->Items(index));
}

void TPmRTTICollectionEditor::SelectInContainer(QObject *object)
{
    if (m_container)
        m_container->SelectObject(object);
}

void TPmRTTICollectionEditor::AddItem()
{
    if (!Collection())
        return;
    // The new item's position is read from the item, not assumed.
    const int index = Collection()->Add()->Index();
    // Refreshed before selecting, since the reset clears the selection.
    m_listModel->Refresh();
    SelectIndexes({index});
    ItemsChanged();
}

void TPmRTTICollectionEditor::DuplicateItem()
{
    const int selected = CurrentIndex();
    if (!Collection() || selected < 0)
        return;
    // The copy is added first and then takes the selected item's content, keeping its own
    // identity.
    TCollectionItem *copy = Collection()->Add();
    KeepingIdentity(copy, [&] { copy->Assign(Collection()->Items(selected)); });
    m_listModel->Refresh();
    SelectIndexes({copy->Index()});
    ItemsChanged();
}

void TPmRTTICollectionEditor::DeleteItems()
{
    const QList<int> selected = SelectedIndexes();
    if (!Collection() || selected.isEmpty())
        return;
    // Deleting from the highest position down keeps the lower positions valid: {1, 3} deletes 3,
    // then 1.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        Collection()->Delete(*it);
    m_listModel->Refresh();
    const int count = Collection()->Count();
    // With 5 items and {3, 4} deleted, count is 3 and next is min(3, 2) = 2; deleting every item
    // gives -1, so nothing is selected and the container gets nullptr.
    const int next = std::min(selected.first(), count - 1);
    if (next >= 0)
        SelectIndexes({next});
    SelectInContainer(next >= 0 ? Collection()->Items(next) : nullptr);
    ItemsChanged();
}

void TPmRTTICollectionEditor::MoveUp()
{
    MoveSelected(true);
}

void TPmRTTICollectionEditor::MoveDown()
{
    MoveSelected(false);
}

void TPmRTTICollectionEditor::MoveSelected(bool up)
{
    const QList<int> selected = SelectedIndexes();
    TCollection *collection = Collection();
    // With every item selected there is nowhere to move.
    if (!collection || selected.isEmpty() || selected.size() == collection->Count())
        return;
    // IDs are recorded because positions change while items move.
    m_selectedItems.clear();
    for (int index : selected)
        m_selectedItems.append(collection->Items(index)->ID());
    collection->BeginUpdate();
    // EndUpdate runs even when a move throws, and the exception goes on to RunReported.
    try {
        if (up) {
            // Up: the block starts one above the first selected row, clamped at 0, in ascending
            // order; {2, 4} targets 1, then 2.
            int target = std::max(selected.first() - 1, 0);
            for (int id : std::as_const(m_selectedItems))
                collection->FindItemID(id)->SetIndex(target++);
        } else {
            // Down: the last selected row's target is one below it, clamped at the last position,
            // walking the IDs backwards; {0, 2} of 5 targets 3, then 2.
            int target = std::min(selected.last() + 1, collection->Count() - 1);
            for (auto it = m_selectedItems.crbegin(); it != m_selectedItems.crend(); ++it)
                collection->FindItemID(*it)->SetIndex(target--);
        }
    } catch (...) {
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
    m_listModel->Refresh();
    QList<int> moved;
    // After the reset the new positions are found by ID and selected again.
    for (int id : std::as_const(m_selectedItems))
        moved.append(collection->FindItemID(id)->Index());
    std::sort(moved.begin(), moved.end());
    SelectIndexes(moved);
    ItemsChanged();
}

void TPmRTTICollectionEditor::CopyItem()
{
    const int selected = CurrentIndex();
    // Copies the lowest selected item only.
    if (Collection() && selected >= 0)
        QGuiApplication::clipboard()->setText(ItemToXml(Collection()->Items(selected)));
}

void TPmRTTICollectionEditor::PasteItem()
{
    const int selected = CurrentIndex();
    if (!Collection() || selected < 0)
        return;
    TCollectionItem *item = Collection()->Items(selected);
    // The clipboard text overwrites the selected item; text naming another class throws before
    // anything is read.
    KeepingIdentity(item, [&] { XmlToItem(QGuiApplication::clipboard()->text(), item); });
    m_listModel->Refresh();
    SelectIndexes({selected});
    ItemsChanged();
}

// TPmRTTICollectionProperty

TPropertyAttributes TPmRTTICollectionProperty::GetAttributes() const
{
    // The value cell is read-only; the items appear below it and the dialog button opens the
    // editor.
    return TPropertyAttribute::paSubProperties | TPropertyAttribute::paDialog | TPropertyAttribute::paReadOnly;
}

QString TPmRTTICollectionProperty::GetValue() const
{
    // Reads the first object only and shows the value's class name in parentheses; an empty text
    // when there is no object or value.
    const QObject *collection = Objects().isEmpty() ? nullptr : Property().Read(Objects().first()).value<QObject *>();
    return collection ? QStringLiteral("(%1)").arg(QString::fromLatin1(collection->metaObject()->className())) : QString();
}

void TPmRTTICollectionProperty::Edit()
{
    // A value that is not a TCollection opens nothing.
    auto *collection = Objects().isEmpty() ? nullptr : qobject_cast<TCollection *>(Property().Read(Objects().first()).value<QObject *>());
    if (collection)
        TPmRTTICollectionEditor::ShowEditor(Inspector(), collection, Property().Name(), coAdd | coDelete | coCopy | coMove);
}

namespace {
// The address tags this registration so it can be removed; the value plays no part.
const int CollectionPropertyTag = 0;
}

void PmRTTICollectionEditorRegister()
{
    RegisterPropertyEditor(
        &TCollection::staticMetaObject, nullptr, QString(),
        [](const QList<QObject *> &objects, const TPublishedProperty &property) {
            // A new property editor is made for each property shown.
            return std::unique_ptr<TPropertyEditor>(std::make_unique<TPmRTTICollectionProperty>(objects, property));
        },
        &CollectionPropertyTag);
}

void PmRTTICollectionEditorUnregister()
{
    // The registration is removed by its tag before the open editors are closed.
    UnregisterPropertyEditors(&CollectionPropertyTag);
    for (const QPointer<TPmRTTICollectionEditor> &editor : OpenEditors()) {
        if (editor)
            editor->close();
    }
}
