/*
 * Keeps local-sort adapter factories keyed by dataset class. Add keeps at most one entry per class
 * and replaces the factory of an existing entry. Find walks the dataset's class chain upward from
 * its own class and returns the first registered factory.
 */
#include "Data/PmDataSetLocalSort.h"

#include "Db/DataSet.h"

#include <algorithm>

void TPmDataSetLocalSortAdaptersRegistry::Add(const QMetaObject *dataSetClass,
                                              const IntfPtr<IPmDataSetLocalSortAdapterFactory> &factory)
{
    const auto found = std::find_if(m_factories.begin(), m_factories.end(),
                                    [dataSetClass](const Entry &entry) { return entry.DataSetClass == dataSetClass; });
    // Replacing in place keeps the class unique in the list, so Find never sees two factories for
    // one class.
    if (found != m_factories.end())
        found->Factory = factory;
    else
        m_factories.append({dataSetClass, factory});
}

IntfPtr<IPmDataSetLocalSortAdapterFactory> TPmDataSetLocalSortAdaptersRegistry::Find(const DataSet *dataSet)
{
    if (!dataSet)
        return nullptr;
    // Several registered ancestors may match: the one closest to the
    // dataset's class knows it best.
    for (const QMetaObject *cls = dataSet->metaObject(); cls; cls = cls->superClass()) {
        // The scan is linear for each ancestor, so a lookup costs the number of ancestors times
        // the number of entries.
        for (const Entry &entry : std::as_const(m_factories)) {
            if (entry.DataSetClass == cls)
                return entry.Factory;
        }
    }
    return nullptr;
}
