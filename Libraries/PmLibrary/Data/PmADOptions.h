#pragma once

#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"

#include <QHash>
#include <QVariant>

class DataSet;

// Options a dataset creator keeps for the datasets it makes. A value not
// set on an options object is its parent's (the program-wide options of
// the same kind, which in turn fall back to the built-in default), so a
// stored creator carries only what it sets itself.
class TPmADOptionsBase : public TPersistent
{
    Q_OBJECT

public:
    TPmADOptionsBase() = default;

    const TPmADOptionsBase *Parent() const { return m_parent; }
    void SetParent(const TPmADOptionsBase *parent) { m_parent = parent; }
    bool IsAssigned(const char *name) const { return m_values.contains(QLatin1String(name)); }
    // Every value goes back to the parent's.
    void RestoreDefaults() { m_values.clear(); }

    // Copies the values set on another options object of the same kind.
    void Assign(const TPersistent *source) override;

protected:
    template <class T>
    T Value(const char *name, T defaultValue) const
    {
        const auto found = m_values.constFind(QLatin1String(name));
        if (found != m_values.cend())
            return found->value<T>();
        return m_parent ? m_parent->Value<T>(name, defaultValue) : defaultValue;
    }
    void SetValue(const char *name, const QVariant &value) { m_values.insert(QLatin1String(name), value); }

private:
    const TPmADOptionsBase *m_parent = nullptr;
    QHash<QString, QVariant> m_values;
};

// One option: the published property, its accessors and the rule that it
// is stored only when set on this object.
#define PM_AD_OPTION(Type, Name, Default)                                                  \
    Q_PROPERTY(Type Name READ Name WRITE Set##Name)                                       \
    PM_STORED(Name, Is##Name##Stored)                                                     \
                                                                                          \
public:                                                                                   \
    Type Name() const { return Value<Type>(#Name, Default); }                             \
    void Set##Name(Type value) { SetValue(#Name, QVariant::fromValue(value)); }          \
    Q_INVOKABLE bool Is##Name##Stored() const { return IsAssigned(#Name); }

// How the rows of a query are read. The dataset layer reads every row when
// a dataset opens, whatever is set here.
class TPmADFetchOptions : public TPmADOptionsBase
{
    Q_OBJECT

public:
    enum TFetchMode { fmManual, fmOnDemand, fmAll };
    Q_ENUM(TFetchMode)

private:
    PM_AD_OPTION(TFetchMode, Mode, fmOnDemand)
    PM_AD_OPTION(int, RowsetSize, 50)
    PM_AD_OPTION(bool, AutoClose, true)

public:
    Q_INVOKABLE explicit TPmADFetchOptions(QObject * = nullptr) {}
    static TPmADFetchOptions &Global();
};

// How values of the database map to field values.
class TPmADFormatOptions : public TPmADOptionsBase
{
    Q_OBJECT
    PM_AD_OPTION(bool, StrsTrim, true)
    PM_AD_OPTION(bool, StrsEmpty2Null, false)

public:
    Q_INVOKABLE explicit TPmADFormatOptions(QObject * = nullptr) {}
    static TPmADFormatOptions &Global();
};

// What a dataset does around its work. The persistent file's name may hold
// file-name macros; a creator resolves them for the dataset it makes.
class TPmADResourceOptions : public TPmADOptionsBase
{
    Q_OBJECT
    PM_AD_OPTION(bool, SilentMode, false)
    PM_AD_OPTION(QString, PersistentFileName, QString())

public:
    Q_INVOKABLE explicit TPmADResourceOptions(QObject * = nullptr) {}
    static TPmADResourceOptions &Global();
};

// How a dataset's changes are checked and carried: CheckRequired is the
// dataset's required-field check.
class TPmADUpdateOptions : public TPmADOptionsBase
{
    Q_OBJECT
    PM_AD_OPTION(bool, CheckRequired, true)
    PM_AD_OPTION(bool, EnableInsert, true)
    PM_AD_OPTION(bool, EnableUpdate, true)
    PM_AD_OPTION(bool, EnableDelete, true)
    PM_AD_OPTION(bool, LockWait, false)

public:
    Q_INVOKABLE explicit TPmADUpdateOptions(QObject * = nullptr) {}
    static TPmADUpdateOptions &Global();

    // Gives the dataset the settings it has a place for.
    void ApplyTo(DataSet *dataSet) const;
};

#undef PM_AD_OPTION
