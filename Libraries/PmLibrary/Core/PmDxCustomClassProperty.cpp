/*
 * Implements the inspector editor for an object property whose class is picked by name from a list
 * in the selectable-class registry, together with the helpers that register and unregister it.
 * List entries are plain class names or ClassName=DisplayName pairs, and the helpers in the
 * anonymous namespace read both forms. GetValue maps the class of the held object to a display
 * name, and GetValues offers every display name. SetValue maps the chosen text back to a class
 * name and writes it to the companion class-name property of each edited object. GetClassNames and
 * ClassNamePropertyName look up what RegisterSelectedClassPropertyEditor put into the registry.
 */
#include "Core/PmDxCustomClassProperty.h"

#include "Core/PmClasses.h"
#include "Core/PmCoreTexts.h"
#include "Core/PmPackageManager.h"
#include "Rtl/Exceptions.h"

#include <algorithm>

namespace {

// An entry has a display name only when it contains the list's separator; a plain "TFoo" serves as
// both class name and display name.
bool HasDisplayName(const TStringList &list, int index)
{
    return list.Strings(index).contains(list.NameValueSeparator());
}

QString EntryClassName(const TStringList &list, int index)
{
    return HasDisplayName(list, index) ? list.Names(index) : list.Strings(index);
}

QString EntryDisplayName(const TStringList &list, int index)
{
    return HasDisplayName(list, index) ? list.ValueFromIndex(index) : list.Strings(index);
}

int IndexOfClassName(const TStringList &list, const QString &className)
{
    for (int i = 0; i < list.Count(); ++i) {
        // Uses the list's own comparison, so case handling follows the list's settings.
        if (list.CompareStrings(EntryClassName(list, i), className) == 0)
            return i;
    }
    return -1;
}

int IndexOfDisplayName(const TStringList &list, const QString &displayName)
{
    for (int i = 0; i < list.Count(); ++i) {
        // Plain entries are skipped here; IndexOfChoice reaches them through IndexOf.
        if (HasDisplayName(list, i) && list.CompareStrings(list.ValueFromIndex(i), displayName) == 0)
            return i;
    }
    return -1;
}

// By display name, else by the name of a ClassName=DisplayName entry, else
// as a plain entry.
int IndexOfChoice(const TStringList &list, const QString &text)
{
    int index = IndexOfDisplayName(list, text);
    // Display names are tried first. With entries "TA=B" and "B", the text "B" selects the first
    // entry, not the second.
    if (index < 0)
        index = list.IndexOfName(text);
    if (index < 0)
        index = list.IndexOf(text);
    return index;
}

QString ReadText(QObject *object, const QString &propertyName)
{
    const TPublishedProperty *property = FindPublishedProperty(object->metaObject(), propertyName);
    return property ? property->Read(object).toString() : QString();
}

} // namespace

QObject *TcxCustomSelectedClassProperty::ObjectOf(QObject *edited) const
{
    return Property().Read(edited).value<QObject *>();
}

const TStringList *TcxCustomSelectedClassProperty::GetClassNames() const
{
    // Only the first edited object's class is looked up in the registry.
    if (Objects().isEmpty())
        return nullptr;
    return SelectableClassRegistry().FindClassNames(Objects().first()->metaObject(), Property().Name());
}

QString TcxCustomSelectedClassProperty::ClassNamePropertyName() const
{
    if (Objects().isEmpty())
        return QString();
    return SelectableClassRegistry().FindPropClassName(Objects().first()->metaObject(), Property().Name());
}

QString TcxCustomSelectedClassProperty::GetValue() const
{
    QObject *edited = Objects().isEmpty() ? nullptr : Objects().first();
    QObject *object = edited ? ObjectOf(edited) : nullptr;
    if (!object)
        return QString();
    const TStringList *list = GetClassNames();
    // This is read before the list check because, without a list, the stored class name is the
    // value itself.
    const QString storedName = ReadText(edited, ClassNamePropertyName());
    if (!list)
        return storedName;
    const QString className = TPmPackageManager::ObjectToClassName(object);
    int index = IndexOfClassName(*list, className);
    // If the object's real class is not listed, the class named by the class-name property is
    // tried instead. That lookup is skipped when both names compare equal, because it would fail
    // the same way.
    if (index < 0 && list->CompareStrings(storedName, className) != 0)
        index = IndexOfClassName(*list, storedName);
    // If neither class is listed, the raw class name is shown.
    return index < 0 ? className : EntryDisplayName(*list, index);
}

QStringList TcxCustomSelectedClassProperty::GetValues() const
{
    QStringList values;
    if (const TStringList *list = GetClassNames()) {
        for (int i = 0; i < list->Count(); ++i)
            values.append(EntryDisplayName(*list, i));
    }
    // Sorting ignores case and does not depend on the list's order.
    std::sort(values.begin(), values.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return values;
}

void TcxCustomSelectedClassProperty::SetValue(const QString &text)
{
    const TStringList *list = GetClassNames();
    if (!list) {
        WriteClassName(text);
        return;
    }
    // For example, given "TA=Alpha", the texts "Alpha" and "TA" both store "TA".
    const int index = IndexOfChoice(*list, text);
    if (index >= 0)
        WriteClassName(EntryClassName(*list, index));
    else if (!text.isEmpty() && !GetAttributes().testFlag(TPropertyAttribute::paReadOnly))
        WriteClassName(text);
}

void TcxCustomSelectedClassProperty::WriteClassName(const QString &className) const
{
    const QString propertyName = ClassNamePropertyName();
    // When no class-name property is registered, an empty name is silently ignored but any other
    // name raises.
    if (propertyName.isEmpty()) {
        if (className.isEmpty())
            return;
        throw Exception(PmCoreTexts::SClassPropertyNotFound.arg(Property().Name()));
    }
    for (QObject *edited : Objects())
        FindPublishedProperty(edited->metaObject(), propertyName)->Write(edited, className);
}

bool TcxSelectedClassProperty::HasObject() const
{
    // False for an empty selection. A single edited object without an object also makes it false.
    return !Objects().isEmpty()
        && std::all_of(Objects().cbegin(), Objects().cend(), [this](QObject *edited) { return ObjectOf(edited); });
}

TPropertyAttributes TcxSelectedClassProperty::GetAttributes() const
{
    TPropertyAttributes attributes = TPropertyAttribute::paValueList | TPropertyAttribute::paSortList
                                   | TPropertyAttribute::paRevertable;
    if (HasObject())
        attributes |= TPropertyAttribute::paSubProperties;
    return attributes;
}

void RegisterSelectedClassPropertyEditor(const QMetaObject *cls, const QString &classNameProperty,
                                         const QString &objectProperty, const TPropertyEditorClass &editorClass,
                                         const TStringList *classNames, const QMetaObject *objectPropertyClass)
{
    // Each registration carries the classNames pointer, and UnregisterSelectedClassPropertyEditor
    // uses that pointer alone to remove them.
    RegisterSelectableClassProperty(cls, objectProperty, classNameProperty, classNames);
    HideProperty(cls, classNameProperty, classNames);
    // The default editor factory, used when the caller passes no editor class.
    const TPropertyEditorClass selectedClassProperty = [](const QList<QObject *> &objects,
                                                          const TPublishedProperty &property) {
        return std::unique_ptr<TPropertyEditor>(std::make_unique<TcxSelectedClassProperty>(objects, property));
    };
    RegisterPropertyEditor(objectPropertyClass, cls, objectProperty,
                           editorClass ? editorClass : selectedClassProperty, classNames);
}

void UnregisterSelectedClassPropertyEditor(const TStringList *classNames)
{
    UnregisterPropertyEditors(classNames);
    UnregisterSelectableClassProperty(classNames);
}
