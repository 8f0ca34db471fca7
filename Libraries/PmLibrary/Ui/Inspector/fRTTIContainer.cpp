/*
 * Implements the container that the inspector's panels live in. The constructor lays out four
 * areas in a horizontal splitter with only the property area visible. On first show, Prepare
 * creates the tree and the grid by class name into their areas, and each panel registers itself
 * through SetContainer. SetInspectedObject and SelectObject then pass objects to every registered
 * panel that implements the matching interface, and panels call back SelectObject and
 * RefreshEditors. Prepare reads the element flags, class names and tree options, so these take
 * effect only if set before the first show.
 */
#include "Ui/Inspector/fRTTIContainer.h"

#include "Core/PmPackageManager.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Persistent.h"
#include "Ui/PmUiTexts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

// A function-local static is created on its first call, so start-up code that sets the default
// finds it ready.
QString &DefaultClassNameObjectTree()
{
    static QString className = QStringLiteral("TfObjectTree");
    return className;
}

QString &DefaultClassNameObjectEditor()
{
    static QString className = QStringLiteral("TfObjectEditor");
    return className;
}

} // namespace

// The default class names are copied here, so changing a default later leaves this container
// unchanged.
TfRTTIContainer::TfRTTIContainer(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner)),
      m_availableElements(caeObjectTree | caeObjectEditor),
      m_objectTreeOptions(new TObjectTreeBuilderOptions(this)),
      m_classNameObjectTree(DefaultClassNameObjectTree()),
      m_classNameObjectEditor(DefaultClassNameObjectEditor()),
      m_splitter(new QSplitter(Qt::Horizontal, this))
{
    m_objectsTree = AddArea();
    m_objectProperties = AddArea();
    m_classEditor = AddArea();
    m_controlView = AddArea();
    // Index 1 is the property area, added second, which takes any extra width.
    m_splitter->setStretchFactor(1, 1);
    m_objectsTree->hide();
    m_classEditor->hide();
    m_controlView->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
}

TfRTTIContainer::~TfRTTIContainer()
{
    // A copy is walked because SetContainer(nullptr) unregisters the panel and so changes
    // m_editors.
    const QList<QPointer<QObject>> editors = m_editors;
    for (const QPointer<QObject> &editor : editors) {
        if (IRTTIEditor *panel = PanelInterface<IRTTIEditor>(editor))
            panel->SetContainer(nullptr);
    }
    disconnect(m_inspectedWatch);
}

void TfRTTIContainer::SetDefaultClassNameObjectTree(const QString &className)
{
    DefaultClassNameObjectTree() = className;
}

void TfRTTIContainer::SetDefaultClassNameObjectEditor(const QString &className)
{
    DefaultClassNameObjectEditor() = className;
}

QWidget *TfRTTIContainer::AddArea()
{
    auto *area = new QWidget(m_splitter);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter->addWidget(area);
    return area;
}

void TfRTTIContainer::SetObjectTreeOptions(const TObjectTreeBuilderOptions *options)
{
    if (options)
        m_objectTreeOptions->Assign(options);
}

template <class T, class F>
void TfRTTIContainer::ForEachPanel(F &&call)
{
    // A copy is walked here too, since a call may register or unregister panels; entries of freed
    // panels are null and are skipped.
    const QList<QPointer<QObject>> editors = m_editors;
    for (const QPointer<QObject> &editor : editors) {
        if (T *panel = PanelInterface<T>(editor))
            call(panel);
    }
}

void TfRTTIContainer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_prepared)
        Prepare();
}

void TfRTTIContainer::Prepare()
{
    if (m_prepared)
        return;
    // Only the tree gets the container's tree options; the grid gets null.
    if (m_availableElements.testFlag(caeObjectTree))
        CreatePanel(m_classNameObjectTree, m_objectsTree, m_objectTreeOptions);
    if (m_availableElements.testFlag(caeObjectEditor))
        CreatePanel(m_classNameObjectEditor, m_objectProperties, nullptr);
    // Objects set before Prepare are passed on now that the panels exist.
    ForEachPanel<IInspectedObjectEditor>([this](IInspectedObjectEditor *panel) { panel->SetInspectedObject(m_inspectedObject); });
    ForEachPanel<ICurrentObjectEditor>([this](ICurrentObjectEditor *panel) { panel->ShowCurrentObject(m_currentObject); });
    m_prepared = true;
}

void TfRTTIContainer::CreatePanel(const QString &className, QWidget *area, const TObjectTreeBuilderOptions *options)
{
    // The unique_ptr deletes an object of the wrong kind before the exception leaves; ownership is
    // released only once both checks pass.
    std::unique_ptr<QObject> created(TPmPackageManager::CreateObject(className, this));
    IRTTIEditor *panel = PanelInterface<IRTTIEditor>(created.get());
    auto *widget = qobject_cast<QWidget *>(created.get());
    if (!panel || !widget)
        throw Exception(PmUiTexts::SPanelWithoutRTTIEditor.arg(className));
    created.release();
    panel->SetContainer(this);
    area->layout()->addWidget(widget);
    area->show();
    panel->SetOptions(options);
}

void TfRTTIContainer::SetInspectedObject(QObject *object)
{
    // Only the current inspected component is watched.
    disconnect(m_inspectedWatch);
    m_inspectedObject = object;
    if (IsComponent(object))
        m_inspectedWatch = connect(object, &QObject::destroyed, this, [this] { SetInspectedObject(nullptr); });
    ForEachPanel<IInspectedObjectEditor>([object](IInspectedObjectEditor *panel) { panel->SetInspectedObject(object); });
    // The inspected object also becomes the current one.
    SelectObject(object);
}

void TfRTTIContainer::SelectObject(QObject *object)
{
    m_currentObject = object;
    ForEachPanel<ICurrentObjectEditor>([object](ICurrentObjectEditor *panel) { panel->ShowCurrentObject(object); });
}

void TfRTTIContainer::RefreshEditors()
{
    ForEachPanel<IRTTIEditor>([](IRTTIEditor *panel) { panel->RefreshEditor(); });
}

void TfRTTIContainer::RegisterEditor(QObject *editor)
{
    // Null and repeated registrations are ignored.
    if (editor && !m_editors.contains(editor))
        m_editors.append(editor);
}

void TfRTTIContainer::UnregisterEditor(QObject *editor)
{
    m_editors.removeAll(editor);
}

void TfRTTIContainer::ShowClassEditor(QWidget *form)
{
    // Only a form that sits elsewhere is reparented, so repeated calls never add it to the layout
    // twice.
    if (form->parentWidget() != m_classEditor) {
        form->setParent(m_classEditor, Qt::Widget);
        m_classEditor->layout()->addWidget(form);
    }
    form->show();
    form->raise();
    m_classEditor->show();
    if (IRTTIEditor *editor = PanelInterface<IRTTIEditor>(form))
        editor->SetContainer(this);
}
