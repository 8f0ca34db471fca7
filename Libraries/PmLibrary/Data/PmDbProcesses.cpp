/*
 * Defines a process that copies a dataset's records into a collection through a reader, and
 * registers it for creation by name. The reader is built on the first Execute and kept while the
 * mapping stays unchanged.
 */
#include "Data/PmDbProcesses.h"

#include "Data/PmDataSetUtils.h"

TPmProcessReadCollectionFromDataSet::TPmProcessReadCollectionFromDataSet(QObject *owner)
    : TPmPersistentProcess(owner)
    , m_mapping(std::make_unique<TStringList>())
{
    // Any edit of the mapping discards the reader, so the next Execute builds one with the current
    // mapping.
    m_mapping->SetOnChange([this](TObject *) { m_reader.reset(); });
}

TPmProcessReadCollectionFromDataSet::~TPmProcessReadCollectionFromDataSet()
{
    // Detaches the handler, because it captures this and must not run once the object is being
    // destroyed.
    m_mapping->SetOnChange(nullptr);
}

void TPmProcessReadCollectionFromDataSet::SetMapping(const TStringList *value)
{
    StringsAssignOrClear(m_mapping.get(), value);
}

IntfPtr<IInterface> TPmProcessReadCollectionFromDataSet::CreateCustomData()
{
    IntfPtr<IPmInterfaceContainer> container(new TPmInterfaceContainer);
    container->Add(IntfPtr<IInterface>(static_cast<IPmProcessDataCollection *>(new TPmProcessDataCollection)));
    container->Add(IntfPtr<IInterface>(static_cast<IPmProcessDataDataSet *>(new TPmProcessDataDataSet)));
    return container;
}

void TPmProcessReadCollectionFromDataSet::Execute()
{
    const IntfPtr<IInterface> data = GetCustomData();
    IntfPtr<IPmProcessDataDataSet> dataSet;
    SupportsMultiData(data.get(), dataSet, true);
    IntfPtr<IPmProcessDataCollection> collection;
    SupportsMultiData(data.get(), collection, true);
    if (!m_reader) {
        m_reader = new TPmCollectionReaderFromDataSet;
        m_reader->SetFieldsMapping(m_mapping.get());
    }
    // Dataset and collection are set again on each run, since the custom data may hold different
    // ones each time; only the mapping stays with the reader.
    m_reader->SetDataSet(dataSet->GetDataSet());
    m_reader->SetCollection(collection->GetCollection());
    m_reader->Execute(m_clearCollection);
}

void PmDbProcessesInitialize()
{
    RegisterSelectableClass<TPmProcessReadCollectionFromDataSet>(PM_PERSISTENT_PROCESS_ID,
                                                                 QStringLiteral("DataSet=>Collection"));
}

void PmDbProcessesFinalize()
{
    UnregisterSelectableClass(PM_PERSISTENT_PROCESS_ID, &TPmProcessReadCollectionFromDataSet::staticMetaObject);
}
