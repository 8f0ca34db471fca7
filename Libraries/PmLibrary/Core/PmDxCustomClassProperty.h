#pragma once

#include "Rtl/Lists.h"
#include "Rtl/PropertyEditors.h"

// The inspector's editor for an object property whose class is chosen by
// name from a registered class list: the value is the display name of the
// object's class, and choosing another writes its class name into the
// class-name property that goes with the object property (whose setter
// recreates the object).
class TcxCustomSelectedClassProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    // Empty without object; with a list the display name of the object's
    // class (or of the class the class-name property names), else that
    // class name; without a list the class-name property's value.
    QString GetValue() const override;
    // The display names of the list, sorted.
    QStringList GetValues() const override;
    // A display name, a class name of the list or, for a text outside the
    // list, the text itself goes into the class-name property of every
    // edited object. Raises Exception when no class-name property is
    // registered for the property.
    void SetValue(const QString &text) override;

    // The list registered for the edited class and property; nullptr when none.
    virtual const TStringList *GetClassNames() const;
    virtual bool HasObject() const { return false; }

protected:
    QObject *ObjectOf(QObject *edited) const;

private:
    QString ClassNamePropertyName() const;
    void WriteClassName(const QString &className) const;
};

class TcxSelectedClassProperty : public TcxCustomSelectedClassProperty
{
public:
    using TcxCustomSelectedClassProperty::TcxCustomSelectedClassProperty;

    // Whether every edited object has its object property assigned.
    bool HasObject() const override;
    // A sorted value list, revertable, never read-only; sub-properties only
    // with an object.
    TPropertyAttributes GetAttributes() const override;
};

// For the class: hides the class-name property from the inspector, edits
// the object property (of the declared object class) with the editor class
// (TcxSelectedClassProperty when none is given), and ties the two
// properties to the list in the selectable-class registry.
void RegisterSelectedClassPropertyEditor(const QMetaObject *cls, const QString &classNameProperty,
                                         const QString &objectProperty, const TPropertyEditorClass &editorClass,
                                         const TStringList *classNames, const QMetaObject *objectPropertyClass);
// Removes the registration that carries the list.
void UnregisterSelectedClassPropertyEditor(const TStringList *classNames);
