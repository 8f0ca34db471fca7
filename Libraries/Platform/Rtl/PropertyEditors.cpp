/*
 * Keeps one process-wide list of editor registrations and property hidings, appended in call
 * order, and answers lookups by scanning it newest first. Registrations and hidings share the list
 * and are told apart by whether the editor function is empty. FindPropertyEditor and
 * IsPropertyHidden therefore each consider only their own kind, while unregistering by tag removes
 * both kinds.
 */
#include "Rtl/PropertyEditors.h"

#include <vector>

namespace {

struct TEditorRegistration
{
    const QMetaObject *PropertyClass;
    const QMetaObject *OwnerClass;
    QString PropertyName;
    TPropertyEditorClass EditorClass; // empty: the property is hidden
    const void *Tag;
};

std::vector<TEditorRegistration> &Registrations()
{
    static std::vector<TEditorRegistration> registrations;
    return registrations;
}

// A null base matches any class. A null class matches only a null base.
bool Inherits(const QMetaObject *cls, const QMetaObject *base)
{
    return !base || (cls && cls->inherits(base));
}

bool Applies(const TEditorRegistration &registration, const QMetaObject *ownerClass, const TPublishedProperty &property)
{
    if (!Inherits(ownerClass, registration.OwnerClass))
        return false;
    if (!registration.PropertyName.isEmpty()
        && registration.PropertyName.compare(property.Name(), Qt::CaseInsensitive) != 0)
        return false;
    return !registration.PropertyClass || Inherits(property.ObjectClass(), registration.PropertyClass);
}

const TEditorRegistration *NewestApplying(const QMetaObject *ownerClass, const TPublishedProperty &property,
                                          bool hidden)
{
    const auto &registrations = Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) {
        // Scanning from the back lets a later registration override an earlier one. The hidden
        // flag selects entries with an empty editor, so a hiding never shadows an editor and an
        // editor never shadows a hiding.
        if (bool(it->EditorClass) != hidden && Applies(*it, ownerClass, property))
            return &*it;
    }
    return nullptr;
}

} // namespace

TPropertyEditor::TPropertyEditor(const QList<QObject *> &objects, const TPublishedProperty &property)
    : m_objects(objects), m_property(property)
{
}

TPropertyEditor::~TPropertyEditor() = default;

void RegisterPropertyEditor(const QMetaObject *propertyClass, const QMetaObject *ownerClass,
                            const QString &propertyName, const TPropertyEditorClass &editorClass, const void *tag)
{
    // An empty editor function is dropped, because in the list an empty function marks a hiding.
    if (editorClass)
        Registrations().push_back({propertyClass, ownerClass, propertyName, editorClass, tag});
}

TPropertyEditorClass FindPropertyEditor(const QMetaObject *ownerClass, const TPublishedProperty &property)
{
    const TEditorRegistration *found = NewestApplying(ownerClass, property, false);
    return found ? found->EditorClass : TPropertyEditorClass();
}

void HideProperty(const QMetaObject *ownerClass, const QString &propertyName, const void *tag)
{
    Registrations().push_back({nullptr, ownerClass, propertyName, TPropertyEditorClass(), tag});
}

bool IsPropertyHidden(const QMetaObject *ownerClass, const TPublishedProperty &property)
{
    return property.IsHidden() || NewestApplying(ownerClass, property, true);
}

void UnregisterPropertyEditors(const void *tag)
{
    std::erase_if(Registrations(), [tag](const TEditorRegistration &registration) { return registration.Tag == tag; });
}
