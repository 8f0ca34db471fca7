#pragma once

#include "Ui/Inspector/PmRTTIEditorIntf.h"
#include "Ui/Inspector/fRTTIContainer.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

// The dialog "Edytor własności": the inspector's container with the
// buttons OK, Anuluj and Pomoc. The object is edited in place.
class TfRTTIEditor : public QDialog
{
    Q_OBJECT

public:
    explicit TfRTTIEditor(QWidget *parent = nullptr);

    // Shows the object in a new dialog, modally. True when it closed with
    // OK; when it closed otherwise the object is put back as it was.
    static bool Execute(QObject *AObject, TContainerAvailableElements elements = caeObjectEditor,
                        TTreeBuildOptions treeOptions = tboComponents | tboProperties | tboCollections);

    TContainerAvailableElements AvailableElements() const { return m_availableElements; }
    void SetAvailableElements(TContainerAvailableElements elements) { m_availableElements = elements; }
    const TObjectTreeBuilderOptions *ObjectTreeOptions() const { return m_objectTreeOptions; }
    void SetObjectTreeOptions(const TObjectTreeBuilderOptions *options);
    QObject *InspectedObject() const { return m_inspectedObject; }
    void SetInspectedObject(QObject *object);
    // Hands the container its elements and tree options and lets it create
    // its panels (once; showing the dialog does it too). Raises what the
    // container raises.
    void PrepareEditor();

    TfRTTIContainer *Editor() const { return m_editor; }
    QWidget *pEdytor() const { return m_panel; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }
    QPushButton *btnHelp() const { return m_help; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TContainerAvailableElements m_availableElements = caeObjectEditor;
    TObjectTreeBuilderOptions *m_objectTreeOptions;
    QPointer<QObject> m_inspectedObject;
    QWidget *m_panel;
    TfRTTIContainer *m_editor;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_help;
};

// The published state of an object, kept to put it back: the object's XML
// form, written again into the object only when it differs from it.
class TPmObjectSnapshot
{
public:
    explicit TPmObjectSnapshot(const QObject *object);
    // True when the object had changed and was put back.
    bool Restore(QObject *object) const;

private:
    QByteArray m_state;
};
