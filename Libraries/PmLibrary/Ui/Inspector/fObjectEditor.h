#pragma once

#include "Ui/Inspector/PmPropertyModel.h"
#include "Ui/Inspector/PmRTTIEditorIntf.h"

#include <QLineEdit>
#include <QPointer>
#include <QTreeView>
#include <QWidget>

// The inspector's property grid: a header naming the current object and the
// grid of its published properties.
class TfObjectEditor : public QWidget, public TNoRefCountInterface, public IRTTIEditor, public ICurrentObjectEditor
{
    Q_OBJECT
    Q_INTERFACES(IInterface IRTTIEditor ICurrentObjectEditor)

public:
    Q_INVOKABLE explicit TfObjectEditor(QObject *owner = nullptr);
    ~TfObjectEditor() override;

    IRTTIContainer *GetContainer() const override { return m_container; }
    // Leaves the former container and registers with the new one.
    void SetContainer(IRTTIContainer *container) override;
    void SetOptions(const TObjectTreeBuilderOptions *) override {}
    // Reads the values and the header again; expanded rows stay expanded.
    void RefreshEditor() override;
    void ShowCurrentObject(QObject *object) override;

    QObject *CurrentObject() const { return m_currentObject; }
    QLineEdit *teName() const { return m_name; }
    QTreeView *riInspector() const { return m_inspector; }
    TPmPropertyModel *Model() const { return m_model; }

private:
    void UpdateHeader();
    QStringList ExpandedPaths() const;
    void Expand(const QStringList &paths);

    IRTTIContainer *m_container = nullptr;
    QPointer<QObject> m_currentObject;
    QLineEdit *m_name;
    QTreeView *m_inspector;
    TPmPropertyModel *m_model;
};

// Start-up: the class is created by name and is the container's default grid.
void ObjectEditorRegister();
void ObjectEditorUnregister();
