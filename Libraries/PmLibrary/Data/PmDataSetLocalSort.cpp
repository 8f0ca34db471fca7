#include "Data/PmDataSetLocalSort.h"

#include "Db/DataSet.h"

#include <algorithm>

void TPmDataSetLocalSortAdaptersRegistry::Add(const QMetaObject *dataSetClass,
                                              const IntfPtr<IPmDataSetLocalSortAdapterFactory> &factory)
{
    const auto found = std::find_if(FFactories.begin(), FFactories.end(),
                                    [dataSetClass](const Entry &entry) { return entry.DataSetClass == dataSetClass; });
    if (found != FFactories.end())
        found->Factory = factory;
    else
        FFactories.append({dataSetClass, factory});
}

IntfPtr<IPmDataSetLocalSortAdapterFactory> TPmDataSetLocalSortAdaptersRegistry::Find(const DataSet *dataSet)
{
    if (!dataSet)
        return nullptr;
    // Several registered ancestors may match: the one closest to the
    // dataset's class knows it best.
    for (const QMetaObject *cls = dataSet->metaObject(); cls; cls = cls->superClass()) {
        for (const Entry &entry : std::as_const(FFactories)) {
            if (entry.DataSetClass == cls)
                return entry.Factory;
        }
    }
    return nullptr;
}
