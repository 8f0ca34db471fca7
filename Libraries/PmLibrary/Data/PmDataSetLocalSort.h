#pragma once

#include "Rtl/Interfaces.h"

#include <QList>
#include <QMetaObject>
#include <QString>

class DataSet;

// Sorting a dataset on the client, for datasets whose own order cannot be
// changed without asking their source again.
class IPmDataSetLocalSortAdapter : public virtual IInterface
{
public:
    virtual QString GetIndexFieldNames() = 0;
    virtual void SetIndexFieldNames(const QString &names) = 0;
    virtual void Add(const QString &fieldName, bool descending, bool caseSensitive) = 0;
    virtual void Clear() = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetLocalSortAdapter, "{EEDCA7FD-4554-4518-B4A9-2501E67B7E11}")

class IPmDataSetLocalSortAdapterFactory : public virtual IInterface
{
public:
    virtual IntfPtr<IPmDataSetLocalSortAdapter> CreateSupport(DataSet *dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetLocalSortAdapterFactory, "{D9012DAF-7D72-4001-BA61-20450DBEF71D}")

class IPmDataSetLocalSortAdaptersRegistry : public virtual IInterface
{
public:
    virtual void Add(const QMetaObject *dataSetClass, const IntfPtr<IPmDataSetLocalSortAdapterFactory> &factory) = 0;
    virtual IntfPtr<IPmDataSetLocalSortAdapterFactory> Find(const DataSet *dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetLocalSortAdaptersRegistry, "{8E2FD178-F7E8-4514-A712-E8DD28B4A0F8}")

// The adapter factories by dataset class.
class TPmDataSetLocalSortAdaptersRegistry : public TInterfacedObject, public IPmDataSetLocalSortAdaptersRegistry
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetLocalSortAdaptersRegistry)

public:
    TPmDataSetLocalSortAdaptersRegistry() = default;

    // Sets, or replaces, the factory of the class.
    void Add(const QMetaObject *dataSetClass, const IntfPtr<IPmDataSetLocalSortAdapterFactory> &factory) override;
    // The factory of the nearest registered ancestor of the dataset's class
    // (the class itself first); nullptr when none is registered.
    IntfPtr<IPmDataSetLocalSortAdapterFactory> Find(const DataSet *dataSet) override;

private:
    struct Entry
    {
        const QMetaObject *DataSetClass;
        IntfPtr<IPmDataSetLocalSortAdapterFactory> Factory;
    };
    QList<Entry> m_factories;
};
