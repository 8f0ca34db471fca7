#pragma once

#include "Ui/Inspector/PmRTTIEditorIntf.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSplitter>
#include <QWidget>

// The inspector's container: the panels, created by class name, side by
// side (object tree, property grid, class editor, control view) and talking
// through it. It prepares its panels once, when it is first shown.
class TfRTTIContainer : public QWidget, public TNoRefCountInterface, public IRTTIContainer
{
    Q_OBJECT
    Q_INTERFACES(IInterface IRTTIContainer)

public:
    Q_INVOKABLE explicit TfRTTIContainer(QObject *owner = nullptr);
    // Every panel is detached first.
    ~TfRTTIContainer() override;

    // The panel classes new containers create; set by the panels' units.
    static void SetDefaultClassNameObjectTree(const QString &className);
    static void SetDefaultClassNameObjectEditor(const QString &className);

    TContainerAvailableElements AvailableElements() const { return m_availableElements; }
    void SetAvailableElements(TContainerAvailableElements elements) { m_availableElements = elements; }
    const TObjectTreeBuilderOptions *ObjectTreeOptions() const { return m_objectTreeOptions; }
    void SetObjectTreeOptions(const TObjectTreeBuilderOptions *options);
    const QString &ClassNameObjectTree() const { return m_classNameObjectTree; }
    void SetClassNameObjectTree(const QString &className) { m_classNameObjectTree = className; }
    const QString &ClassNameObjectEditor() const { return m_classNameObjectEditor; }
    void SetClassNameObjectEditor(const QString &className) { m_classNameObjectEditor = className; }

    QObject *InspectedObject() const { return m_inspectedObject; }
    // The root object: given to the tree and made the current object. A
    // component is watched, so that its freeing leaves none.
    void SetInspectedObject(QObject *object);
    QObject *CurrentObject() const { return m_currentObject; }
    bool Prepared() const { return m_prepared; }
    // Creates the panels of the available elements (once). Raises Exception
    // for a panel class without IRTTIEditor.
    void Prepare();

    void RefreshEditors() override;
    void RegisterEditor(QObject *editor) override;
    void SelectObject(QObject *object) override;
    void ShowClassEditor(QWidget *form) override;
    void UnregisterEditor(QObject *editor) override;

    const QList<QPointer<QObject>> &Editors() const { return m_editors; }
    QWidget *pObjectsTree() const { return m_objectsTree; }
    QWidget *pObjectProperties() const { return m_objectProperties; }
    QWidget *pClassEditor() const { return m_classEditor; }
    QWidget *pControlView() const { return m_controlView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *AddArea();
    void CreatePanel(const QString &className, QWidget *area, const TObjectTreeBuilderOptions *options);
    template <class T, class F>
    void ForEachPanel(F &&call);

    QList<QPointer<QObject>> m_editors;
    TContainerAvailableElements m_availableElements;
    TObjectTreeBuilderOptions *m_objectTreeOptions;
    QString m_classNameObjectTree;
    QString m_classNameObjectEditor;
    QPointer<QObject> m_inspectedObject;
    QMetaObject::Connection m_inspectedWatch;
    QPointer<QObject> m_currentObject;
    bool m_prepared = false;
    QSplitter *m_splitter;
    QWidget *m_objectsTree;
    QWidget *m_objectProperties;
    QWidget *m_classEditor;
    QWidget *m_controlView;
};
