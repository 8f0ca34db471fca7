#pragma once

#include "Core/PmProcesses.h"
#include "Data/PmObjectDataSet.h"
#include "Rtl/PublishedProperties.h"

#include <memory>

// Reads a dataset into a collection: one item per record. Its data holds
// the dataset (IPmProcessDataDataSet) and the collection
// (IPmProcessDataCollection).
class TPmProcessReadCollectionFromDataSet : public TPmPersistentProcess
{
    Q_OBJECT
    Q_PROPERTY(bool ClearCollection READ ClearCollection WRITE SetClearCollection)
    PM_DEFAULT(ClearCollection, "True")
    Q_PROPERTY(TStringList *Mapping READ Mapping WRITE SetMapping)

public:
    Q_INVOKABLE explicit TPmProcessReadCollectionFromDataSet(QObject *owner = nullptr);
    ~TPmProcessReadCollectionFromDataSet() override;

    bool ClearCollection() const { return m_clearCollection; }
    void SetClearCollection(bool value) { m_clearCollection = value; }
    TStringList *Mapping() const { return m_mapping.get(); }
    void SetMapping(const TStringList *value);

    // Raises EIntfNotSupported when the data lacks the dataset or the collection.
    void Execute() override;

protected:
    IntfPtr<IInterface> CreateCustomData() override;

private:
    bool m_clearCollection = true;
    std::unique_ptr<TStringList> m_mapping;
    // Made on first use with a copy of the mapping; a changed mapping drops it.
    IntfPtr<ICollectionReaderFromDataSet> m_reader;
};

// Start-up: the process for creation by name and in the process list as
// "DataSet=>Collection"; program end undoes it.
void PmDbProcessesInitialize();
void PmDbProcessesFinalize();
