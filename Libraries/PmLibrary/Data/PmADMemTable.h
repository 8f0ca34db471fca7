#pragma once

#include "Data/PmADOptions.h"
#include "Data/PmDataSetSchemes.h"
#include "Db/MemTable.h"
#include "Rtl/Interfaces.h"

#include <memory>

// A memory table that carries a scheme: the scheme gives the fields their
// captions, formats and text handlers as soon as the table opens and puts
// default values into each new record, both before the table's own
// handlers run. While its controls are disabled, state changes reach the
// attached data sources only as the disabled-state-change event.
class TCustomPmADMemTable : public MemTable, public TNoRefCountInterface, public IPmSchemeDataset
{
    Q_OBJECT
    Q_INTERFACES(IInterface IPmSchemeDataset)
    Q_PROPERTY(TPmADFetchOptions *FetchOptions READ FetchOptions WRITE SetFetchOptions)
    Q_PROPERTY(TPmADFormatOptions *FormatOptions READ FormatOptions WRITE SetFormatOptions)
    Q_PROPERTY(TPmADResourceOptions *ResourceOptions READ ResourceOptions WRITE SetResourceOptions)
    Q_PROPERTY(TPmADUpdateOptions *UpdateOptions READ UpdateOptions WRITE SetUpdateOptions)
    Q_PROPERTY(TPmCustomDataSetScheme *Scheme READ Scheme WRITE SetScheme)

public:
    explicit TCustomPmADMemTable(QObject *owner = nullptr);
    ~TCustomPmADMemTable() override;

    // Owned; unset values are the program-wide options'.
    TPmADFetchOptions *FetchOptions() const { return m_fetchOptions.get(); }
    void SetFetchOptions(const TPmADFetchOptions *value) { m_fetchOptions->Assign(value); }
    TPmADFormatOptions *FormatOptions() const { return m_formatOptions.get(); }
    void SetFormatOptions(const TPmADFormatOptions *value) { m_formatOptions->Assign(value); }
    TPmADResourceOptions *ResourceOptions() const { return m_resourceOptions.get(); }
    void SetResourceOptions(const TPmADResourceOptions *value) { m_resourceOptions->Assign(value); }
    TPmADUpdateOptions *UpdateOptions() const { return m_updateOptions.get(); }
    // The table takes the required-field check from them.
    void SetUpdateOptions(const TPmADUpdateOptions *value);

    // Owned; a criteria scheme is there from the start.
    TPmCustomDataSetScheme *Scheme() const { return m_scheme; }
    // Copies the given scheme into the table's own.
    void SetScheme(TPmCustomDataSetScheme *value);

    // The field scheme of the table's scheme.
    TPmDaneKryteriow *GetFieldScheme() override;

    NotifyEvent BeforeCreateFields;
    NotifyEvent AfterCreateFields;

protected:
    void CreateFields() override;
    void DoAfterOpen() override;
    void DoOnNewRecord() override;
    void DataEvent(TDataEvent event, qintptr info = 0) override;

private:
    std::unique_ptr<TPmADFetchOptions> m_fetchOptions;
    std::unique_ptr<TPmADFormatOptions> m_formatOptions;
    std::unique_ptr<TPmADResourceOptions> m_resourceOptions;
    std::unique_ptr<TPmADUpdateOptions> m_updateOptions;
    TPmCustomDataSetScheme *m_scheme;
};

class TPmADMemTable : public TCustomPmADMemTable
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmADMemTable(QObject *owner = nullptr) : TCustomPmADMemTable(owner) {}
};

// Gives the object-to-dataset mapping an empty memory table.
class IPmDefaultMemoryDataSet : public virtual IInterface
{
public:
    virtual DataSet *CreateDataSet(QObject *owner) = 0;
};
Q_DECLARE_INTERFACE(IPmDefaultMemoryDataSet, "{45BDF2DF-0EE2-4B16-BB4F-70725E2443A9}")

class TPmFDDefaultMemoryDataSetCreator : public TInterfacedObject, public IPmDefaultMemoryDataSet
{
    Q_OBJECT
    Q_INTERFACES(IPmDefaultMemoryDataSet)

public:
    TPmFDDefaultMemoryDataSetCreator() = default;

    // A plain memory table owned by the owner.
    DataSet *CreateDataSet(QObject *owner) override;
};
