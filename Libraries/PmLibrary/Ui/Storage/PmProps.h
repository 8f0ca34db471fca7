#pragma once

#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Stored-property entries: each a component path (component names joined
// by "."), "." and a property name, with the component the path denotes.
class TPmCompList : public TPersistent
{
    Q_OBJECT

public:
    TPmCompList() = default;

    int Count() const { return int(m_entries.size()); }
    QString Strings(int index) const { return m_entries.at(index).Text; }
    QObject *Components(int index) const { return m_entries.at(index).Component; }
    void SetComponents(int index, QObject *component) { m_entries[index].Component = component; }
    int Add(const QString &text, QObject *component = nullptr);
    void Delete(int index) { m_entries.removeAt(index); }
    void Clear() { m_entries.clear(); }
    QStringList Texts() const;
    void SetTexts(const QStringList &texts);
    // The entry's text up to its last ".".
    QString GetCompName(int index) const;

    // Finds each entry's component inside the root, one path name after the
    // other; entries without "." or whose path does not resolve are removed.
    void Resolve(const QObject *root);
    // Keeps the entries that are a path, "." and a property name (both
    // non-empty, each path name trimmed) and have a component, spelling the
    // component's name as the component does.
    void Normalize();

    // Texts (and components) from another entry list, or texts from a
    // string list.
    void Assign(const TPersistent *source) override;

private:
    struct TEntry
    {
        QString Text;
        QPointer<QObject> Component;
    };

    QList<TEntry> m_entries;
};

// The published properties of one object, sorted by name.
class TPropInfoList
{
public:
    explicit TPropInfoList(const QObject *object);

    int Count() const { return int(m_items.size()); }
    const TPublishedProperty *Get(int index) const { return m_items.at(index); }
    // By name ignoring case; nullptr when the object has no such property.
    const TPublishedProperty *Find(const QString &name) const;
    // Whether a property of the same type and (ignoring case) name is listed.
    bool Contains(const TPublishedProperty *property) const;
    void Delete(int index) { m_items.removeAt(index); }
    // Keeps only the properties that the other list contains too.
    void Intersect(const TPropInfoList &other);

private:
    QList<const TPublishedProperty *> m_items;
};

using TReadStrEvent = std::function<QString(const QString &section, const QString &item, const QString &defaultValue)>;
using TWriteStrEvent = std::function<void(const QString &section, const QString &item, const QString &value)>;
using TEraseSectEvent = std::function<void(const QString &section)>;

// Turns published properties of an object into texts under a section and
// keys of a section-and-key store, and back, through three callbacks; the
// key of a property is the prefix followed by its name. Texts are trimmed
// both ways; floats use "." whatever the locale. Reading never fails: a
// text that does not fit leaves the property as it was.
class TPropsStorage
{
public:
    TPropsStorage() = default;
    virtual ~TPropsStorage() = default;

    QObject *AObject() const { return m_object; }
    void SetAObject(QObject *object) { m_object = object; }
    const QString &Prefix() const { return m_prefix; }
    void SetPrefix(const QString &prefix) { m_prefix = prefix; }
    const QString &Section() const { return m_section; }
    void SetSection(const QString &section) { m_section = section; }

    void SetOnReadString(const TReadStrEvent &handler) { m_onReadString = handler; }
    void SetOnWriteString(const TWriteStrEvent &handler) { m_onWriteString = handler; }
    void SetOnEraseSection(const TEraseSectEvent &handler) { m_onEraseSection = handler; }

    // One property of AObject; nullptr does nothing.
    void StoreAnyProperty(const TPublishedProperty *property);
    void LoadAnyProperty(const TPublishedProperty *property);
    // The named properties of AObject; names it lacks are passed over.
    void StoreProperties(const QStringList &names);
    void LoadProperties(const QStringList &names);
    // The entries ("component path.property") relative to the component;
    // the list is normalised first (see TPmCompList::Normalize).
    void StoreObjectsProps(QObject *component, TPmCompList *storedList);
    void LoadObjectsProps(QObject *component, TPmCompList *storedList);

protected:
    virtual QString ReadString(const QString &section, const QString &item, const QString &defaultValue);
    virtual void WriteString(const QString &section, const QString &item, const QString &value);
    virtual void EraseSection(const QString &section);
    virtual QString GetItemName(const QString &propertyName) const { return m_prefix + propertyName; }
    virtual std::unique_ptr<TPropsStorage> CreateStorage() const { return std::make_unique<TPropsStorage>(); }

private:
    // A storage of the same kind with the same callbacks, for the object
    // under the section and prefix given.
    std::unique_ptr<TPropsStorage> NestedStorage(QObject *object, const QString &section, const QString &prefix) const;
    void StoreAllProperties();
    void LoadAllProperties();
    QString PropertyText(const TPublishedProperty &property) const;
    void ApplyText(const TPublishedProperty &property, const QString &text);
    void StoreObjectProperty(const TPublishedProperty &property);
    void LoadObjectProperty(const TPublishedProperty &property, const QString &text);
    void WithObjectsProps(QObject *component, TPmCompList *storedList, bool store);

    QPointer<QObject> m_object;
    QObject *m_owner = nullptr;
    QString m_prefix;
    QString m_section;
    TReadStrEvent m_onReadString;
    TWriteStrEvent m_onWriteString;
    TEraseSectEvent m_onEraseSection;
};

// The component named so inside the root, searched through all its
// descendants ignoring case (stored names are a form's component names,
// and here the components are nested widgets); nullptr when none.
QObject *FindComponentByName(const QObject *root, const QString &name);
