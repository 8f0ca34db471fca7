#pragma once

#include "Rtl/PublishedProperties.h"

#include <QFlags>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the property inspector offers for a property whose editing a class
// of its own takes over.
enum class TPropertyAttribute {
    paValueList = 1,     // a list of values to choose from (GetValues)
    paSortList = 2,      // the list sorted
    paSubProperties = 4, // the value's own properties shown below it
    paDialog = 8,        // a button that runs Edit
    paReadOnly = 16,     // the value text cannot be edited
    paRevertable = 32
};
Q_DECLARE_FLAGS(TPropertyAttributes, TPropertyAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPropertyAttributes)

// Edits one published property of the objects an inspector shows (all of
// one class) through texts. The inspector that created it is its context.
class TPropertyEditor
{
public:
    TPropertyEditor(const QList<QObject *> &objects, const TPublishedProperty &property);
    virtual ~TPropertyEditor();
    TPropertyEditor(const TPropertyEditor &) = delete;
    TPropertyEditor &operator=(const TPropertyEditor &) = delete;

    const QList<QObject *> &Objects() const { return m_objects; }
    const TPublishedProperty &Property() const { return m_property; }
    QObject *Inspector() const { return m_inspector; }
    void SetInspector(QObject *inspector) { m_inspector = inspector; }

    virtual TPropertyAttributes GetAttributes() const { return TPropertyAttribute::paReadOnly; }
    virtual QString GetValue() const = 0;
    virtual QStringList GetValues() const { return {}; }
    // Raises Exception when the text cannot be taken.
    virtual void SetValue(const QString &text) {}
    virtual void Edit() {}

private:
    QList<QObject *> m_objects;
    TPublishedProperty m_property;
    QObject *m_inspector = nullptr;
};

using TPropertyEditorClass =
    std::function<std::unique_ptr<TPropertyEditor>(const QList<QObject *> &objects, const TPublishedProperty &property)>;

// The inspector's table of editor classes. A registration applies to the
// properties of an owner class (or any, nullptr) and its descendants, of a
// name (or any, empty, compared ignoring case), and for object properties
// of a declared class (or any, nullptr) and its descendants; the newest
// registration that applies wins. The tag groups registrations for
// unregistering.
void RegisterPropertyEditor(const QMetaObject *propertyClass, const QMetaObject *ownerClass,
                            const QString &propertyName, const TPropertyEditorClass &editorClass,
                            const void *tag = nullptr);
// The editor class for the property of an object of the owner class; an
// empty function when none is registered.
TPropertyEditorClass FindPropertyEditor(const QMetaObject *ownerClass, const TPublishedProperty &property);

// Hides the property of the class (and its descendants) from the inspector.
void HideProperty(const QMetaObject *ownerClass, const QString &propertyName, const void *tag = nullptr);
// Whether the inspector leaves the property out: declared hidden
// (PM_HIDDEN) or hidden by HideProperty.
bool IsPropertyHidden(const QMetaObject *ownerClass, const TPublishedProperty &property);

// Removes every registration and hiding made with the tag.
void UnregisterPropertyEditors(const void *tag);
