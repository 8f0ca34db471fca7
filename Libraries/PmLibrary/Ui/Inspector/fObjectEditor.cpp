/*
 * Implements the property grid panel: a read-only caption line above a tree view over a
 * TPmPropertyModel. The container calls ShowCurrentObject, which loads the object into the model
 * and sets the caption. A TPropertyDelegate picks each cell's editor from the roles the model
 * reports and writes changes back through setData. When the model reports that objects below a row
 * were replaced, the grid asks its container to refresh every panel. RefreshEditor reloads the
 * model and keeps expanded rows expanded by recording their paths first.
 */
#include "Ui/Inspector/fObjectEditor.h"

#include "Rtl/ClassRegistry.h"
#include "Ui/PmUiTexts.h"
#include "Ui/Inspector/fRTTIContainer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixel width of the name column; the value column stretches over the rest.
constexpr int RowHeaderWidth = 146;

using TEditKind = TPmPropertyModel::TEditKind;

TEditKind EditKindOf(const QModelIndex &index)
{
    return TEditKind(index.data(TPmPropertyModel::EditKindRole).toInt());
}

// A value text with the button of the property's dialog.
class TDialogValueEditor : public QWidget
{
public:
    // The text is read-only, and setModelData matches neither of its casts for this widget, so the
    // value changes only through what onButton does.
    TDialogValueEditor(QWidget *parent, const std::function<void()> &onButton) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Text->setReadOnly(true);
        layout->addWidget(Text);
        auto *button = new QToolButton(this);
        button->setText(QStringLiteral("…"));
        layout->addWidget(button);
        setFocusProxy(Text);
        QObject::connect(button, &QToolButton::clicked, this, onButton);
    }

    // Default member initializers run before the constructor body, so Text already exists when the
    // layout adds it.
    QLineEdit *Text = new QLineEdit(this);
};

// Value editors by the kind of the cell: texts, choice lists, dialogs.
class TPropertyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        if (EditKindOf(index) == TEditKind::Choice) {
            auto *combo = new QComboBox(parent);
            combo->addItems(index.data(TPmPropertyModel::ValuesRole).toStringList());
            return combo;
        }
        // The persistent index follows its row if rows move and turns invalid if the row is
        // removed, in which case a click does nothing; the cast takes the view's model to be a
        // TPmPropertyModel.
        if (index.data(TPmPropertyModel::DialogRole).toBool()) {
            const QPersistentModelIndex target(index);
            auto *model = const_cast<TPmPropertyModel *>(static_cast<const TPmPropertyModel *>(index.model()));
            return new TDialogValueEditor(parent, [model, target] {
                if (target.isValid())
                    model->EditDialog(target);
            });
        }
        // A MaxLengthRole of zero, or none at all, keeps QLineEdit's own limit.
        auto *edit = new QLineEdit(parent);
        if (const int maxLength = index.data(TPmPropertyModel::MaxLengthRole).toInt(); maxLength > 0)
            edit->setMaxLength(maxLength);
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        // findText gives -1 for a text that is not among the choices, which leaves the combo with
        // no selection.
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(combo->findText(text));
        else if (auto *dialogValue = dynamic_cast<TDialogValueEditor *>(editor))
            dialogValue->Text->setText(text);
        else if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Only a changed choice or typed-in text is written, so closing an untouched editor sets
        // nothing on the object.
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            if (combo->currentText() != index.data(Qt::EditRole).toString())
                model->setData(index, combo->currentText());
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            if (edit->isModified())
                model->setData(index, edit->text());
        }
    }
};

// Walks depth-first through expanded name-column rows only. If A is expanded and its child B is
// expanded, paths gets A's path and then B's, so Expand later opens parents before children.
void CollectExpanded(const QTreeView *view, const TPmPropertyModel *model, const QModelIndex &parent, QStringList &paths)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, TPmPropertyModel::ColName, parent);
        if (!view->isExpanded(index))
            continue;
        paths.append(model->PathOf(index));
        CollectExpanded(view, model, index, paths);
    }
}

} // namespace

TfObjectEditor::TfObjectEditor(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner)),
      m_name(new QLineEdit(this)),
      m_inspector(new QTreeView(this)),
      m_model(new TPmPropertyModel(this))
{
    m_name->setReadOnly(true);
    m_model->SetInspector(m_inspector);
    m_inspector->setModel(m_model);
    m_inspector->setItemDelegate(new TPropertyDelegate(m_inspector));
    m_inspector->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_inspector->setAlternatingRowColors(true);
    m_inspector->header()->resizeSection(TPmPropertyModel::ColName, RowHeaderWidth);
    m_inspector->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_name);
    layout->addWidget(m_inspector);
    connect(m_model, &TPmPropertyModel::ErrorOccurred, this,
            [this](const QString &message) { QMessageBox::warning(this, QString(), message); });
    // Objects below a row were replaced: the other panels (the tree) read
    // them again once the edit that replaced them has ended.
    connect(m_model, &TPmPropertyModel::ObjectsReplaced, this, [this] {
        // The lambda runs with this as its context, so it is dropped if the grid is destroyed
        // first. The container is read when the lambda runs, not when it is queued.
        QMetaObject::invokeMethod(
            this, [this] {
                if (m_container)
                    m_container->RefreshEditors();
            },
            Qt::QueuedConnection);
    });
}

TfObjectEditor::~TfObjectEditor()
{
    // Removes this panel from the container's list of editors before the widget goes away.
    SetContainer(nullptr);
}

void TfObjectEditor::SetContainer(IRTTIContainer *container)
{
    AttachPanel(this, m_container, container);
}

void TfObjectEditor::ShowCurrentObject(QObject *object)
{
    // A null object always reloads, so a freed object, which the guarded pointer has already
    // turned into null, empties the grid.
    if (object && object == m_currentObject)
        return;
    m_currentObject = object;
    m_model->SetObject(object);
    UpdateHeader();
}

void TfObjectEditor::RefreshEditor()
{
    // SetObject rebuilds the rows and loses their expansion, so paths are taken before and applied
    // after; paths that are no longer found are skipped.
    const QStringList expanded = ExpandedPaths();
    m_model->SetObject(m_currentObject);
    Expand(expanded);
    UpdateHeader();
}

void TfObjectEditor::UpdateHeader()
{
    const QObject *object = m_currentObject;
    // A plain object is named by its bare class name; no object gives an empty header.
    m_name->setText(ObjectCaption(object, object ? QString::fromLatin1(object->metaObject()->className()) : QString()));
}

QStringList TfObjectEditor::ExpandedPaths() const
{
    QStringList paths;
    CollectExpanded(m_inspector, m_model, QModelIndex(), paths);
    return paths;
}

void TfObjectEditor::Expand(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (const QModelIndex index = m_model->IndexOfPath(path); index.isValid())
            m_inspector->expand(index);
    }
}

void ObjectEditorRegister()
{
    RegisterClass<TfObjectEditor>();
    // A container copies the default name when it is constructed, so only containers made after
    // this call use this grid.
    TfRTTIContainer::SetDefaultClassNameObjectEditor(QStringLiteral("TfObjectEditor"));
}

void ObjectEditorUnregister()
{
    UnregisterClass(&TfObjectEditor::staticMetaObject);
}
