/*
 * Turns the published properties of components into text and back, and moves that text through a
 * storage's read, write and erase callbacks under section and key names. TPmCompList holds
 * "path.property" entries tied to the components they name, and TPropsStorage walks those entries,
 * reading each property by kind into text on store and parsing stored text back into it on load.
 * String lists, collections and nested persistent objects are spread over sub-sections and
 * recursive storages made by NestedStorage, which share the owner and callbacks. TPropInfoList
 * gathers a class's properties with same-named duplicates hidden and sorted by name.
 */
#include "Ui/Storage/PmProps.h"

#include "Rtl/Collections.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Lists.h"
#include "Rtl/SysUtils.h"
#include "Rtl/Variant.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// Written for a reference that holds no component; ReferenceFromText turns this exact text back
// into nullptr.
const QString NullReference = QStringLiteral("(null)");
const QString CountKey = QStringLiteral("Count");
const QString ItemKey = QStringLiteral("Item");

// Property, component and form names are all compared ignoring letter case through this.
bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What an object-valued property holds, by its declared class.
enum class TObjectKind { StringList, Collection, Persistent, Reference };

// The first matching test wins, so a string list or collection is never taken as a plain
// persistent even when it also derives from TPersistent; components and classes with no meta
// object are stored as references by name.
TObjectKind ObjectKindOf(const TPublishedProperty &property)
{
    const QMetaObject *cls = property.ObjectClass();
    if (cls && cls->inherits(&TStringList::staticMetaObject))
        return TObjectKind::StringList;
    if (cls && cls->inherits(&TCollection::staticMetaObject))
        return TObjectKind::Collection;
    if (cls && cls->inherits(&TPersistent::staticMetaObject) && !cls->inherits(&TComponent::staticMetaObject))
        return TObjectKind::Persistent;
    return TObjectKind::Reference;
}

// For any other kind an empty text means nothing to store, and LoadAnyProperty skips a property
// whose current text is empty.
bool KeepsEmptyText(TPropertyKind kind)
{
    return kind == TPropertyKind::String || kind == TPropertyKind::Char;
}

// Converts to the property's own type before writing, e.g. the qint64 parsed for an Integer
// property becomes the int the property expects.
QVariant Typed(const TPublishedProperty &property, QVariant value)
{
    value.convert(property.Meta().metaType());
    return value;
}

// Stored numbers always use a point, whatever separator the formatter gave: "3,5" becomes "3.5".
QString PointDecimal(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// The reverse of PointDecimal before parsing: "3.5" is handed to StrToFloat as "3,5".
double FloatFromText(const QString &text)
{
    QString local = text;
    return StrToFloat(local.replace(QLatin1Char('.'), QLatin1Char(',')));
}

// A set is written as its member names in brackets, e.g. members A and C give "[A,C]".
QString SetText(const QMetaEnum &flags, qint64 value)
{
    return QLatin1Char('[') + SetMemberNames(flags, value).join(QLatin1Char(',')) + QLatin1Char(']');
}

// Booleans are the enumeration False, True.
std::optional<int> OrdinalFromName(const TPublishedProperty &property, const QString &name)
{
    // An unknown name gives no ordinal, and ApplyText then leaves the property as it is.
    if (property.Kind() != TPropertyKind::Boolean) {
        const std::optional<qint64> value = IdentifierValue(property.Meta().enumerator(), name);
        return value ? std::optional<int>(int(*value)) : std::nullopt;
    }
    if (SameText(name, QStringLiteral("True")))
        return 1;
    if (SameText(name, QStringLiteral("False")))
        return 0;
    return std::nullopt;
}

// Splitting on spaces, commas and brackets makes "[A, C]" and "A C" both give A|C; unknown words
// add nothing and an empty text gives 0.
qint64 SetFromText(const QMetaEnum &flags, const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,\\[\\]]+"));
    qint64 value = 0;
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        value |= IdentifierValue(flags, word).value_or(0);
    }
    return value;
}

// The name of a referenced component: qualified by its owner's name when
// the owner is not the one the storage resolves against.
QString ReferenceText(const QObject *component, const QObject *owner)
{
    // The owner here is the QObject parent: component "Edit1" under form "Main" with another
    // storage owner gives "Main.Edit1"; an unnamed parent of class TFoo gives "Foo.Edit1".
    if (!component)
        return NullReference;
    const QObject *componentOwner = component->parent();
    if (!componentOwner || componentOwner == owner)
        return component->objectName();
    QString ownerName = componentOwner->objectName();
    if (ownerName.isEmpty()) {
        ownerName = QString::fromLatin1(componentOwner->metaObject()->className());
        if (ownerName.startsWith(QLatin1Char('T')))
            ownerName.remove(0, 1);
    }
    return ownerName + QLatin1Char('.') + component->objectName();
}

// The application's window named so: a stored reference names its form
// before the point (data modules have no registry here).
QObject *FindForm(const QString &name)
{
    // A widget matches only if it is a window or sits directly in a QMdiSubWindow; the first match
    // in allWidgets order wins.
    const QWidgetList widgets = QApplication::allWidgets();
    const auto found = std::find_if(widgets.cbegin(), widgets.cend(), [&](const QWidget *widget) {
        return SameText(widget->objectName(), name)
               && (widget->isWindow() || widget->parentWidget()->inherits("QMdiSubWindow"));
    });
    return found == widgets.cend() ? nullptr : *found;
}

// Only the first point splits the text, so "Main.Edit1" finds form Main and then Edit1 anywhere
// below it; without a point the name is searched under the owner.
QObject *ReferenceFromText(const QString &text, const QObject *owner)
{
    if (text == NullReference)
        return nullptr;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return owner ? FindComponentByName(owner, text) : nullptr;
    const QObject *form = FindForm(text.left(point));
    return form ? FindComponentByName(form, text.mid(point + 1)) : nullptr;
}

} // namespace

// Direct children are checked before any deeper level, so a direct child beats a deeper one of the
// same name; the root itself never matches.
QObject *FindComponentByName(const QObject *root, const QString &name)
{
    for (QObject *child : root->children()) {
        if (SameText(child->objectName(), name))
            return child;
    }
    for (QObject *child : root->children()) {
        if (QObject *found = FindComponentByName(child, name))
            return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

TPropInfoList::TPropInfoList(const QObject *object)
{
    // A class's property hides a base class's one of the same name in any
    // letter case (a published "Height" over the widget's own "height").
    const QList<TPublishedProperty> &properties = PublishedProperties(object->metaObject());
    // A property is kept only when no later entry has the same name in any case, so of duplicates
    // the last listed one stays; the kept ones are then sorted by name ignoring case.
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const auto hiding = std::find_if(properties.cbegin() + i + 1, properties.cend(), [&](const TPublishedProperty &later) {
            return SameText(later.Name(), properties[i].Name());
        });
        if (hiding == properties.cend())
            m_items.append(&properties[i]);
    }
    std::stable_sort(m_items.begin(), m_items.end(), [](const TPublishedProperty *a, const TPublishedProperty *b) {
        return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
    });
}

// Returns the first property whose name matches ignoring case, or nullptr.
const TPublishedProperty *TPropInfoList::Find(const QString &name) const
{
    const auto found = std::find_if(m_items.cbegin(), m_items.cend(),
                                    [&](const TPublishedProperty *property) { return SameText(property->Name(), name); });
    return found == m_items.cend() ? nullptr : *found;
}

// Both the value type and the name must match, so a same-named property of another type does not
// count.
bool TPropInfoList::Contains(const TPublishedProperty *property) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&](const TPublishedProperty *item) {
        return item->Meta().metaType() == property->Meta().metaType() && SameText(item->Name(), property->Name());
    });
}

// What remains is the properties both lists share by name and type, in this list's order.
void TPropInfoList::Intersect(const TPropInfoList &other)
{
    m_items.removeIf([&](const TPublishedProperty *property) { return !other.Contains(property); });
}

// ---------------------------------------------------------------------------

int TPmCompList::Add(const QString &text, QObject *component)
{
    // Returns the new entry's index, e.g. 0 for the first entry added.
    m_entries.append({text, component});
    return Count() - 1;
}

QStringList TPmCompList::Texts() const
{
    QStringList texts;
    for (const TEntry &entry : m_entries)
        texts.append(entry.Text);
    return texts;
}

// Every old entry goes; the new ones carry Add's default component until Resolve ties them to
// components.
void TPmCompList::SetTexts(const QStringList &texts)
{
    m_entries.clear();
    for (const QString &text : texts)
        Add(text);
}

// Everything before the last point: "Panel1.Edit1.Text" gives "Panel1.Edit1"; for a text with no
// point, left(-1) returns the whole text.
QString TPmCompList::GetCompName(int index) const
{
    const QString &text = m_entries.at(index).Text;
    return text.left(text.lastIndexOf(QLatin1Char('.')));
}

// Each name before the last point is looked up inside the component found for the one before it,
// so "Panel1.Edit1.Text" finds Panel1 under root and Edit1 under Panel1; entries without a point
// or with a name not found are removed.
void TPmCompList::Resolve(const QObject *root)
{
    for (TEntry &entry : m_entries) {
        const qsizetype point = entry.Text.lastIndexOf(QLatin1Char('.'));
        const QObject *found = point < 0 ? nullptr : root;
        const QStringList path = entry.Text.left(std::max<qsizetype>(point, 0)).split(QLatin1Char('.'));
        for (const QString &name : path) {
            if (found)
                found = FindComponentByName(found, name.trimmed());
        }
        entry.Component = const_cast<QObject *>(found);
    }
    m_entries.removeIf([](const TEntry &entry) { return entry.Component.isNull(); });
}

// Entries with no component, or with the last point first or last, are dropped; the rest get
// trimmed path names and the component's real name as the last one, so " panel1 . edit1.Text"
// becomes "panel1.Edit1.Text" for a component named Edit1.
void TPmCompList::Normalize()
{
    m_entries.removeIf([](const TEntry &entry) {
        const qsizetype point = entry.Text.lastIndexOf(QLatin1Char('.'));
        return entry.Component.isNull() || point <= 0 || point == entry.Text.size() - 1;
    });
    for (TEntry &entry : m_entries) {
        const qsizetype point = entry.Text.lastIndexOf(QLatin1Char('.'));
        QStringList path = entry.Text.left(point).split(QLatin1Char('.'));
        for (QString &name : path)
            name = name.trimmed();
        path.last() = entry.Component->objectName();
        entry.Text = path.join(QLatin1Char('.')) + entry.Text.mid(point);
    }
}

// Another TPmCompList gives its entries with their components; a string list gives only texts,
// which need Resolve before use.
void TPmCompList::Assign(const TPersistent *source)
{
    if (const auto *list = qobject_cast<const TPmCompList *>(source)) {
        m_entries = list->m_entries;
        return;
    }
    if (const auto *strings = qobject_cast<const TStringList *>(source)) {
        SetTexts(strings->ToStringList());
        return;
    }
    TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------

QString TPropsStorage::ReadString(const QString &section, const QString &item, const QString &defaultValue)
{
    // Without a read callback this gives an empty string rather than the default.
    return m_onReadString ? m_onReadString(section, item, defaultValue) : QString();
}

void TPropsStorage::WriteString(const QString &section, const QString &item, const QString &value)
{
    if (m_onWriteString)
        m_onWriteString(section, item, value);
}

void TPropsStorage::EraseSection(const QString &section)
{
    if (m_onEraseSection)
        m_onEraseSection(section);
}

// The nested storage keeps the owner and all three callbacks, so a nested object's values land in
// the same store, under its own object, section and prefix.
std::unique_ptr<TPropsStorage> TPropsStorage::NestedStorage(QObject *object, const QString &section,
                                                            const QString &prefix) const
{
    std::unique_ptr<TPropsStorage> storage = CreateStorage();
    storage->m_object = object;
    storage->m_owner = m_owner;
    storage->m_section = section;
    storage->m_prefix = prefix;
    storage->m_onReadString = m_onReadString;
    storage->m_onWriteString = m_onWriteString;
    storage->m_onEraseSection = m_onEraseSection;
    return storage;
}

// Floats keep 7 significant digits for a float and 15 for a double; dates and times are written as
// their numeric value. Object properties other than references give an empty text, since
// StoreObjectProperty writes those itself.
QString TPropsStorage::PropertyText(const TPublishedProperty &property) const
{
    using K = TPropertyKind;
    const QVariant value = property.Read(m_object);
    switch (property.Kind()) {
    case K::Integer:
    case K::Int64:
        return QString::number(OrdinalOf(value));
    case K::Char:
        return value.toChar().isNull() ? QString() : QString(value.toChar());
    case K::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case K::Enumeration:
        return QString::fromLatin1(property.Meta().enumerator().valueToKey(int(OrdinalOf(value))));
    case K::Set:
        return SetText(property.Meta().enumerator(), OrdinalOf(value));
    case K::Float:
        return PointDecimal(FloatToStrGeneral(value.toDouble(), property.Meta().metaType().id() == QMetaType::Float ? 7 : 15));
    case K::Currency:
        return PointDecimal(value.value<Currency>().ToString());
    case K::Date:
        return PointDecimal(FloatToStr(value.value<TDate>().Value));
    case K::Time:
        return PointDecimal(FloatToStr(value.value<TTime>().Value));
    case K::DateTime:
        return PointDecimal(FloatToStr(value.value<TDateTime>().Value));
    case K::String:
        return value.toString();
    case K::Variant:
        return VarToStr(value.value<Variant>());
    case K::Object:
        if (ObjectKindOf(property) == TObjectKind::Reference)
            return ReferenceText(value.value<QObject *>(), m_owner);
        return QString();
    case K::Unknown:
        break;
    }
    return QString();
}

// An integer text that does not parse becomes 0, while an empty char text or an unknown enum name
// returns quietly. The read-only check comes after the conversion, so only a text that converted
// raises it; LoadAnyProperty catches the exception.
void TPropsStorage::ApplyText(const TPublishedProperty &property, const QString &text)
{
    using K = TPropertyKind;
    QVariant value;
    switch (property.Kind()) {
    case K::Integer:
    case K::Int64: {
        qint64 number = 0;
        value = TryStrToInt64(text, number) ? number : 0;
        break;
    }
    case K::Char:
        if (text.isEmpty())
            return;
        value = text.at(0);
        break;
    case K::Boolean:
    case K::Enumeration: {
        const std::optional<int> ordinal = OrdinalFromName(property, text);
        if (!ordinal)
            return;
        value = *ordinal;
        break;
    }
    case K::Set:
        value = SetFromText(property.Meta().enumerator(), text);
        break;
    case K::Float:
        value = FloatFromText(text);
        break;
    case K::Currency:
        value = QVariant::fromValue(StrToCurr(text));
        break;
    case K::Date:
        value = QVariant::fromValue(TDate(FloatFromText(text)));
        break;
    case K::Time:
        value = QVariant::fromValue(TTime(FloatFromText(text)));
        break;
    case K::DateTime:
        value = QVariant::fromValue(TDateTime(FloatFromText(text)));
        break;
    case K::String:
        value = text;
        break;
    case K::Variant:
        value = QVariant::fromValue(Variant(text));
        break;
    default:
        return;
    }
    if (property.IsReadOnly())
        throw Exception(PmUiTexts::SPropertyReadOnly);
    property.Write(m_object, Typed(property, value));
}

// With section S and key K, a string list goes to section "S.K" as Count and Item0, Item1 and so
// on; a collection writes "K.Count" in S and each item's properties in "S.K" behind the prefix
// "Item<n>.". Erasing "S.K" first leaves no stale items from a longer earlier list.
void TPropsStorage::StoreObjectProperty(const TPublishedProperty &property)
{
    const QString key = GetItemName(property.Name());
    QObject *value = property.Read(m_object).value<QObject *>();
    const QString listSection = m_section + QLatin1Char('.') + key;
    switch (ObjectKindOf(property)) {
    case TObjectKind::StringList: {
        const auto *list = qobject_cast<const TStringList *>(value);
        if (!list)
            return;
        EraseSection(listSection);
        WriteString(listSection, CountKey, QString::number(list->Count()));
        for (int i = 0; i < list->Count(); ++i)
            WriteString(listSection, ItemKey + QString::number(i), list->Strings(i).trimmed());
        return;
    }
    case TObjectKind::Collection: {
        const auto *collection = qobject_cast<const TCollection *>(value);
        if (!collection)
            return;
        EraseSection(listSection);
        WriteString(m_section, key + QLatin1Char('.') + CountKey, QString::number(collection->Count()));
        for (int i = 0; i < collection->Count(); ++i)
            NestedStorage(collection->Items(i), listSection, ItemKey + QString::number(i) + QLatin1Char('.'))->StoreAllProperties();
        return;
    }
    case TObjectKind::Persistent:
        if (value)
            NestedStorage(value, m_section, key)->StoreAllProperties();
        return;
    case TObjectKind::Reference:
        WriteString(m_section, key, PropertyText(property));
        return;
    }
}

// The string-list count is 0 when the property holds no list, which is why the list is never
// touched then; a missing or zero count keeps the list unchanged. A collection count that is no
// integer raises from StrToInt, and the collection is rebuilt only when the count differs;
// otherwise its items are loaded in place.
void TPropsStorage::LoadObjectProperty(const TPublishedProperty &property, const QString &text)
{
    const QString key = GetItemName(property.Name());
    QObject *value = property.Read(m_object).value<QObject *>();
    const QString listSection = m_section + QLatin1Char('.') + key;
    switch (ObjectKindOf(property)) {
    case TObjectKind::StringList: {
        auto *list = qobject_cast<TStringList *>(value);
        const int count = list ? ReadString(listSection, CountKey, QStringLiteral("0")).trimmed().toInt() : 0;
        if (count <= 0)
            return;
        list->BeginUpdate();
        list->Clear();
        for (int i = 0; i < count; ++i)
            list->Add(ReadString(listSection, ItemKey + QString::number(i), QString()).trimmed());
        list->EndUpdate();
        return;
    }
    case TObjectKind::Collection: {
        auto *collection = qobject_cast<TCollection *>(value);
        if (!collection)
            return;
        const QString current = QString::number(collection->Count());
        const int count = StrToInt(ReadString(m_section, key + QLatin1Char('.') + CountKey, current).trimmed());
        if (count != collection->Count()) {
            collection->BeginUpdate();
            collection->Clear();
            for (int i = 0; i < count; ++i)
                collection->Add();
            collection->EndUpdate();
        }
        for (int i = 0; i < collection->Count(); ++i)
            NestedStorage(collection->Items(i), listSection, ItemKey + QString::number(i) + QLatin1Char('.'))->LoadAllProperties();
        return;
    }
    case TObjectKind::Persistent:
        if (value)
            NestedStorage(value, m_section, key)->LoadAllProperties();
        return;
    case TObjectKind::Reference:
        property.Write(m_object, QVariant::fromValue(ReferenceFromText(text, m_owner)));
        return;
    }
}

// Text is trimmed before writing, and only string and char properties write an empty value.
void TPropsStorage::StoreAnyProperty(const TPublishedProperty *property)
{
    if (!property || !m_object)
        return;
    if (property->Kind() == TPropertyKind::Object) {
        StoreObjectProperty(*property);
        return;
    }
    const QString text = PropertyText(*property).trimmed();
    if (!text.isEmpty() || KeepsEmptyText(property->Kind()))
        WriteString(m_section, GetItemName(property->Name()), text);
}

// The current value's text is the read default, so a missing key writes back the same value.
// Lists, collections and nested objects read their own keys in LoadObjectProperty, so no key is
// read for them here.
void TPropsStorage::LoadAnyProperty(const TPublishedProperty *property)
{
    if (!property || !m_object)
        return;
    try {
        const QString current = PropertyText(*property).trimmed();
        const TPropertyKind kind = property->Kind();
        if (current.isEmpty() && kind != TPropertyKind::Object && !KeepsEmptyText(kind))
            return;
        const bool ownKey = kind != TPropertyKind::Object || ObjectKindOf(*property) == TObjectKind::Reference;
        const QString text = ownKey ? ReadString(m_section, GetItemName(property->Name()), current).trimmed() : QString();
        if (kind == TPropertyKind::Object)
            LoadObjectProperty(*property, text);
        else
            ApplyText(*property, text);
    } catch (const std::exception &error) {
        // A stored text that does not fit leaves the property as it was;
        // reading goes on with the next one, but the failure is told.
        qWarning("%s", qUtf8Printable(PmUiTexts::SPropertyNotRestored.arg(
                           property->Name(), m_object->objectName(), QString::fromUtf8(error.what()))));
    }
}

// A name with no published property gives nullptr, which StoreAnyProperty ignores.
void TPropsStorage::StoreProperties(const QStringList &names)
{
    if (!m_object)
        return;
    for (const QString &name : names)
        StoreAnyProperty(FindPublishedProperty(m_object->metaObject(), name));
}

// Names not found are skipped in the same way by LoadAnyProperty.
void TPropsStorage::LoadProperties(const QStringList &names)
{
    if (!m_object)
        return;
    for (const QString &name : names)
        LoadAnyProperty(FindPublishedProperty(m_object->metaObject(), name));
}

// Expects m_object to be set; it is dereferenced without a check.
void TPropsStorage::StoreAllProperties()
{
    for (const TPublishedProperty &property : PublishedProperties(m_object->metaObject()))
        StoreAnyProperty(&property);
}

void TPropsStorage::LoadAllProperties()
{
    for (const TPublishedProperty &property : PublishedProperties(m_object->metaObject()))
        LoadAnyProperty(&property);
}

// Normalize drops entries with no component first, and the owner is set so reference texts resolve
// against the given component. "Panel1.Edit1.Text" gives object Edit1, prefix "Panel1.Edit1." and
// property name "Text"; the owner is cleared again at the end.
void TPropsStorage::WithObjectsProps(QObject *component, TPmCompList *storedList, bool store)
{
    storedList->Normalize();
    m_owner = component;
    for (int i = 0; i < storedList->Count(); ++i) {
        const QString path = storedList->GetCompName(i);
        m_object = storedList->Components(i);
        m_prefix = path + QLatin1Char('.');
        const QString name = storedList->Strings(i).mid(path.size() + 1);
        if (store)
            StoreProperties({name});
        else
            LoadProperties({name});
    }
    m_owner = nullptr;
}

void TPropsStorage::StoreObjectsProps(QObject *component, TPmCompList *storedList)
{
    WithObjectsProps(component, storedList, true);
}

void TPropsStorage::LoadObjectsProps(QObject *component, TPmCompList *storedList)
{
    WithObjectsProps(component, storedList, false);
}
