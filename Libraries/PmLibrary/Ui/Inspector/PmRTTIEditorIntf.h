#pragma once

#include "Core/PmClasses.h"
#include "Rtl/Interfaces.h"

#include <QFlags>
#include <QObject>
#include <QWidget>

namespace PmRTTIEditorEnums {
Q_NAMESPACE

// The areas of the inspector's container that get a panel.
enum TContainerAvailableElement { caeObjectTree = 1, caeObjectEditor = 2, caeControlView = 4 };
Q_DECLARE_FLAGS(TContainerAvailableElements, TContainerAvailableElement)
Q_FLAG_NS(TContainerAvailableElements)

// What the object tree shows below an object.
enum TTreeBuildOption { tboComponents = 1, tboProperties = 2, tboCollections = 4 };
Q_DECLARE_FLAGS(TTreeBuildOptions, TTreeBuildOption)
Q_FLAG_NS(TTreeBuildOptions)

// What the collection editor may do with the items.
enum TPmRTTIColOption { coAdd = 1, coDelete = 2, coCopy = 4, coMove = 8 };
Q_DECLARE_FLAGS(TPmRTTIColOptions, TPmRTTIColOption)
Q_FLAG_NS(TPmRTTIColOptions)

} // namespace PmRTTIEditorEnums
Q_DECLARE_OPERATORS_FOR_FLAGS(PmRTTIEditorEnums::TContainerAvailableElements)
Q_DECLARE_OPERATORS_FOR_FLAGS(PmRTTIEditorEnums::TTreeBuildOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(PmRTTIEditorEnums::TPmRTTIColOptions)
using namespace PmRTTIEditorEnums;

class TObjectTreeBuilderOptions : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(PmRTTIEditorEnums::TTreeBuildOptions BuildOptions READ BuildOptions WRITE SetBuildOptions)

public:
    Q_INVOKABLE explicit TObjectTreeBuilderOptions(QObject *owner = nullptr)
        : TPmPersistent(owner), m_buildOptions(tboComponents | tboProperties | tboCollections)
    {
    }

    TTreeBuildOptions BuildOptions() const { return m_buildOptions; }
    void SetBuildOptions(TTreeBuildOptions options) { m_buildOptions = options; }

private:
    TTreeBuildOptions m_buildOptions;
};

class IRTTIContainer;

// Every panel of the inspector.
class IRTTIEditor : public virtual IInterface
{
public:
    virtual IRTTIContainer *GetContainer() const = 0;
    virtual void SetContainer(IRTTIContainer *container) = 0;
    virtual void SetOptions(const TObjectTreeBuilderOptions *options) = 0;
    // Reads the shown object again.
    virtual void RefreshEditor() = 0;
};
Q_DECLARE_INTERFACE(IRTTIEditor, "{7EB8C1A8-95C0-4B5E-92ED-11CCFB1E16CD}")

// The container the panels are embedded into and talk through.
class IRTTIContainer : public virtual IInterface
{
public:
    virtual void RefreshEditors() = 0;
    virtual void RegisterEditor(QObject *editor) = 0;
    // Makes the object the current one.
    virtual void SelectObject(QObject *object) = 0;
    // Docks the form into the class-editor area.
    virtual void ShowClassEditor(QWidget *form) = 0;
    virtual void UnregisterEditor(QObject *editor) = 0;
};
Q_DECLARE_INTERFACE(IRTTIContainer, "{A6F0A872-4F9A-480B-9E40-F87B8826B1FA}")

// The property grid.
class ICurrentObjectEditor : public virtual IInterface
{
public:
    virtual void ShowCurrentObject(QObject *object) = 0;
};
Q_DECLARE_INTERFACE(ICurrentObjectEditor, "{BEFA3FC0-4D87-4175-BD1A-CC69F0312720}")

// The object tree.
class IInspectedObjectEditor : public virtual IInterface
{
public:
    virtual void SetInspectedObject(QObject *object) = 0;
};
Q_DECLARE_INTERFACE(IInspectedObjectEditor, "{06272AA8-82DA-4F8F-96A0-5C41341580DA}")

// The interface of a panel, or nullptr when its class does not implement it.
template <class T>
T *PanelInterface(QObject *panel)
{
    return panel ? qobject_cast<T *>(panel) : nullptr;
}

// Unregisters the panel from the container it is attached to and registers
// it with the new one, which becomes the attached one.
void AttachPanel(QObject *panel, IRTTIContainer *&attached, IRTTIContainer *container);

// "name: class name" for a component, "display name: class name" for a
// collection item, otherwise the text given; empty for none.
QString ObjectCaption(const QObject *object, const QString &otherwise);
