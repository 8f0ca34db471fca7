/*
 * Runs a modal property editor over a QObject: the inspector container sits in a panel above the
 * OK, Cancel and Help buttons. Execute snapshots the object's serialized XML form, builds and
 * prepares a dialog, runs it, and writes the snapshot back when the dialog did not end with OK.
 * The container gets its elements and tree options once, through PrepareEditor, either explicitly
 * or when the dialog is first shown. TPmObjectSnapshot holds the serialized bytes and rewrites the
 * object only when its current form differs.
 */
#include "Ui/Inspector/fRTTIEditor.h"

#include "Core/PmXMLSerializerOXml.h"
#include "Ui/Actions/PmDialogActions.h"
#include "Ui/PmUiTexts.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

TfRTTIEditor::TfRTTIEditor(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_objectTreeOptions(new TObjectTreeBuilderOptions(this)),
      m_panel(new QWidget(this)),
      m_editor(new TfRTTIContainer(m_panel)),
      m_ok(new QPushButton(PmUiTexts::SRTTIEditorOK, this)),
      m_cancel(new QPushButton(PmUiTexts::SRTTIEditorCancel, this)),
      m_help(new QPushButton(PmUiTexts::SRTTIEditorHelp, this))
{
    setWindowTitle(PmUiTexts::SRTTIEditorCaption);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_editor);
    m_ok->setDefault(true);
    m_ok->setToolTip(PmUiTexts::SRTTIEditorOKHint);
    m_cancel->setToolTip(PmUiTexts::SRTTIEditorCancelHint);
    // The buttons must not take Enter from the grid's editors.
    m_cancel->setAutoDefault(false);
    m_help->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *help = new TPmHelpContextAction(this);
    help->SetCaption(PmUiTexts::SRTTIEditorHelp);
    // Without a focused control the topic is the dialog's own.
    addAction(help);
    // The Help button fires the context-help action instead of showing help itself, so both routes
    // reach the same topic.
    connect(m_help, &QPushButton::clicked, help, &QAction::trigger);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

bool TfRTTIEditor::Execute(QObject *AObject, TContainerAvailableElements elements, TTreeBuildOptions treeOptions)
{
    // The snapshot is taken before the dialog touches the object, so Cancel returns it to its
    // state at the call.
    const TPmObjectSnapshot before(AObject);
    // The guarded pointer becomes null if the object is deleted during editing, and the restore is
    // then skipped.
    const QPointer<QObject> object(AObject);
    auto dialog = std::make_unique<TfRTTIEditor>();
    dialog->SetAvailableElements(elements);
    TObjectTreeBuilderOptions options;
    options.SetBuildOptions(treeOptions);
    dialog->SetObjectTreeOptions(&options);
    dialog->SetInspectedObject(AObject);
    dialog->PrepareEditor();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The dialog is destroyed before the restore, so the container no longer exists when the
    // object's state is written back.
    dialog.reset();
    if (!accepted && object)
        before.Restore(object);
    return accepted;
}

void TfRTTIEditor::SetObjectTreeOptions(const TObjectTreeBuilderOptions *options)
{
    if (options)
        m_objectTreeOptions->Assign(options);
}

void TfRTTIEditor::SetInspectedObject(QObject *object)
{
    // Setting the same object again does nothing, so the container is not pointed at it a second
    // time.
    if (object == m_inspectedObject)
        return;
    m_inspectedObject = object;
    m_editor->SetInspectedObject(object);
}

void TfRTTIEditor::PrepareEditor()
{
    // Once the container is prepared, later calls do nothing; Execute and the first showEvent can
    // both call this safely.
    if (m_editor->Prepared())
        return;
    m_editor->SetAvailableElements(m_availableElements);
    m_editor->SetObjectTreeOptions(m_objectTreeOptions);
    m_editor->Prepare();
}

void TfRTTIEditor::showEvent(QShowEvent *event)
{
    PrepareEditor();
    QDialog::showEvent(event);
}

// TPmObjectSnapshot

namespace {

QByteArray StateOf(const QObject *object)
{
    // A null object gives an empty array, so its snapshot holds no state.
    return object ? TPmXMLSerializer::ObjectSerialize(object)->data() : QByteArray();
}

} // namespace

TPmObjectSnapshot::TPmObjectSnapshot(const QObject *object) : m_state(StateOf(object))
{
}

bool TPmObjectSnapshot::Restore(QObject *object) const
{
    // Returns false without writing when there is no object or its current XML equals the
    // snapshot, so an unchanged object is never deserialized.
    if (!object || StateOf(object) == m_state)
        return false;
    // The method is const, but QBuffer needs a modifiable array, so it reads from a local copy.
    QByteArray state = m_state;
    QBuffer stream(&state);
    stream.open(QIODevice::ReadOnly);
    TPmXMLSerializer::ObjectDeserialize(object, stream);
    return true;
}
