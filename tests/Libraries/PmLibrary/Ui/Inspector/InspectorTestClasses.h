/*
 * Defines the object model that the property inspector tests inspect. TInspectedSettings is the
 * root. It publishes a property of each simple kind, an owned part whose setter copies into the
 * existing part, a finder created by class name through the package manager, a rule collection and
 * a non-owning Self pointer. The finders form a small hierarchy, so a class can be chosen among
 * subclasses, and TInspectedNote gives the collection a second item class. TInspectedModule is a
 * component that owns a settings object, for the object tree.
 */
#pragma once

#include "Core/PmClasses.h"
#include "Core/PmPackageManager.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Lists.h"
#include "Rtl/PublishedProperties.h"

// A class tree for the property inspector: a property of every kind, an
// owned part, a finder chosen by class name, a collection and a reference
// back to the root.

class TInspectedPart : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Label MEMBER m_label)
    Q_PROPERTY(int Size MEMBER m_size)

public:
    // Q_INVOKABLE constructors let the meta-object system create each class from its class name.
    Q_INVOKABLE explicit TInspectedPart(QObject *owner = nullptr) : TPmPersistent(owner) {}

    QString m_label;
    int m_size = 0;
};

// The finders the settings choose by class name.
class TInspectedFinder : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Limit MEMBER m_limit)

public:
    Q_INVOKABLE explicit TInspectedFinder(QObject *owner = nullptr) : TPmPersistent(owner) {}

    int m_limit = 0;
};

class TFastFinder : public TInspectedFinder
{
    Q_OBJECT
    Q_PROPERTY(double Speed MEMBER m_speed)

public:
    Q_INVOKABLE explicit TFastFinder(QObject *owner = nullptr) : TInspectedFinder(owner) {}

    double m_speed = 0;
};

class TSlowFinder : public TInspectedFinder
{
    Q_OBJECT
    Q_PROPERTY(QString Patience MEMBER m_patience)

public:
    Q_INVOKABLE explicit TSlowFinder(QObject *owner = nullptr) : TInspectedFinder(owner) {}

    QString m_patience;
};

class TInspectedRule : public TPmCollectionItemID
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER m_text)
    PM_MAX_LENGTH(Text, 12)
    Q_PROPERTY(Currency Amount MEMBER m_amount)

public:
    Q_INVOKABLE explicit TInspectedRule(QObject *collection = nullptr) : TPmCollectionItemID(collection) {}

    // Falls back to the class name when the text is empty, so a new rule still has a label.
    QString DisplayName() const override { return m_text.isEmpty() ? ClassName() : m_text; }

protected:
    void AssignTo(TPersistent *dest) const override
    {
        // Copies the base item state first, then the published properties of this class onto dest.
        TPmCollectionItemID::AssignTo(dest);
        AssignProperties(this, dest);
    }

public:
    QString m_text;
    Currency m_amount;
};

class TInspectedRules : public TPmCollectionGeneric<TInspectedRule>
{
    Q_OBJECT

public:
    explicit TInspectedRules(QObject *owner) : TPmCollectionGeneric<TInspectedRule>(owner) {}
};

// Another item class, whose copies do not fit the rules.
class TInspectedNote : public TPmCollectionItemID
{
    Q_OBJECT
    Q_PROPERTY(QString Note MEMBER m_note)

public:
    Q_INVOKABLE explicit TInspectedNote(QObject *collection = nullptr) : TPmCollectionItemID(collection) {}

    QString m_note;
};

class TInspectedSettings : public TPmPersistent
{
    Q_OBJECT

public:
    enum TShade { shLight, shDark, shNone };
    Q_ENUM(TShade)
    enum TFeature { ftRound = 1, ftVat = 2, ftDiscount = 4 };
    Q_DECLARE_FLAGS(TFeatures, TFeature)
    Q_FLAG(TFeatures)

    Q_PROPERTY(int Count MEMBER m_count)
    Q_PROPERTY(qint64 Big MEMBER m_big)
    Q_PROPERTY(QChar Mark MEMBER m_mark)
    Q_PROPERTY(bool Enabled MEMBER m_enabled)
    Q_PROPERTY(TShade Shade MEMBER m_shade)
    Q_PROPERTY(TFeatures Features READ Features WRITE SetFeatures)
    Q_PROPERTY(double Ratio MEMBER m_ratio)
    Q_PROPERTY(Currency Price MEMBER m_price)
    Q_PROPERTY(TDate ValidFrom MEMBER m_validFrom)
    Q_PROPERTY(TTime Closing MEMBER m_closing)
    Q_PROPERTY(TDateTime Changed MEMBER m_changed)
    Q_PROPERTY(QString Title MEMBER m_title)
    PM_MAX_LENGTH(Title, 8)
    Q_PROPERTY(QString Secret MEMBER m_secret)
    PM_HIDDEN(Secret)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(TInspectedPart *Part READ Part WRITE SetPart)
    Q_PROPERTY(QString FinderClassName READ FinderClassName WRITE SetFinderClassName)
    Q_PROPERTY(TInspectedFinder *Finder READ Finder WRITE SetFinder)
    Q_PROPERTY(TInspectedRules *Rules READ Rules WRITE SetRules)
    Q_PROPERTY(TInspectedSettings *Self READ Self WRITE SetSelf)

public:
    // The part is created without an owner and the rules with this as owner; the destructor
    // deletes the part, the finder and the rules itself.
    Q_INVOKABLE explicit TInspectedSettings(QObject *owner = nullptr)
        : TPmPersistent(owner), m_part(new TInspectedPart), m_rules(new TInspectedRules(this))
    {
    }
    ~TInspectedSettings() override
    {
        delete m_part;
        delete m_finder;
        delete m_rules;
    }

    TFeatures Features() const { return m_features; }
    void SetFeatures(TFeatures features) { m_features = features; }
    // Read-only, because the property has no WRITE accessor.
    QString Version() const { return QStringLiteral("1.0"); }
    TInspectedPart *Part() const { return m_part; }
    // Copies into the existing part and keeps the owned pointer; the argument stays with the
    // caller.
    void SetPart(TInspectedPart *part) { m_part->Assign(part); }
    // Empty when no finder has been created.
    QString FinderClassName() const { return m_finder ? m_finder->ClassName() : QString(); }
    // Creates a finder of the class (none for an empty name).
    void SetFinderClassName(const QString &name)
    {
        // The new finder is built before the old one is deleted, so naming the current class
        // yields a fresh object of that class.
        TInspectedFinder *finder = name.isEmpty() ? nullptr : TPmPackageManager::CreateObject<TInspectedFinder>(name);
        delete m_finder;
        m_finder = finder;
    }
    TInspectedFinder *Finder() const { return m_finder; }
    void SetFinder(TInspectedFinder *finder)
    {
        // Replaces the finder with a fresh object of the argument's class, then copies the
        // argument's properties into it; a null argument clears the finder.
        SetFinderClassName(finder ? finder->ClassName() : QString());
        if (finder)
            m_finder->Assign(finder);
    }
    TInspectedRules *Rules() const { return m_rules; }
    // Copies the items into the owned collection instead of adopting the argument.
    void SetRules(TInspectedRules *rules) { m_rules->Assign(rules); }
    TInspectedSettings *Self() const { return m_self; }
    // Not owned, so the destructor leaves it alone; a settings object may point at itself.
    void SetSelf(TInspectedSettings *self) { m_self = self; }

    int m_count = 0;
    qint64 m_big = 0;
    QChar m_mark;
    bool m_enabled = false;
    TShade m_shade = shLight;
    TFeatures m_features;
    double m_ratio = 0;
    Currency m_price;
    TDate m_validFrom;
    TTime m_closing;
    TDateTime m_changed;
    QString m_title;
    QString m_secret;

private:
    TInspectedPart *m_part;
    TInspectedFinder *m_finder = nullptr;
    TInspectedRules *m_rules;
    TInspectedSettings *m_self = nullptr;
};
// Makes ftRound | ftDiscount yield TFeatures rather than int.
Q_DECLARE_OPERATORS_FOR_FLAGS(TInspectedSettings::TFeatures)

// A component owning named components, for the object tree.
class TInspectedModule : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TInspectedSettings *Settings READ Settings)

public:
    // The settings object is created without an owner and deleted by the destructor; with no WRITE
    // accessor, the property cannot replace the pointer.
    Q_INVOKABLE explicit TInspectedModule(QObject *owner = nullptr) : TComponent(owner), m_settings(new TInspectedSettings) {}
    ~TInspectedModule() override { delete m_settings; }

    TInspectedSettings *Settings() const { return m_settings; }

private:
    TInspectedSettings *m_settings;
};
