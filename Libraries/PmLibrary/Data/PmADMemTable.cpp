/*
 * Wraps a memory table with four owned option sets, each falling back to the program-wide options
 * of its kind. It also holds a scheme that sets up fields on open and fills defaults on each new
 * record before the base handlers run.
 */
#include "Data/PmADMemTable.h"

namespace {

template <class T>
std::unique_ptr<T> OptionsUnderGlobal()
{
    auto options = std::make_unique<T>();
    options->SetParent(&T::Global());
    return options;
}

} // namespace

TCustomPmADMemTable::TCustomPmADMemTable(QObject *owner)
    : MemTable(owner)
    , m_fetchOptions(OptionsUnderGlobal<TPmADFetchOptions>())
    , m_formatOptions(OptionsUnderGlobal<TPmADFormatOptions>())
    , m_resourceOptions(OptionsUnderGlobal<TPmADResourceOptions>())
    , m_updateOptions(OptionsUnderGlobal<TPmADUpdateOptions>())
    , m_scheme(new TPmDataSetSchemeCriteria(this))
{
    m_scheme->SetDataSet(this);
    // Applied here so the program-wide CheckRequired reaches the table before any options are
    // assigned.
    m_updateOptions->ApplyTo(this);
}

void TCustomPmADMemTable::SetUpdateOptions(const TPmADUpdateOptions *value)
{
    m_updateOptions->Assign(value);
    // Assign changes only the options object; the table keeps its own setting for the check, so
    // the options must be applied again.
    m_updateOptions->ApplyTo(this);
}

TCustomPmADMemTable::~TCustomPmADMemTable()
{
    // The scheme is held by a raw pointer and freed here; the option sets go with their unique
    // pointers.
    delete m_scheme;
}

void TCustomPmADMemTable::SetScheme(TPmCustomDataSetScheme *value)
{
    // Copies into the existing scheme, so the pointer returned by Scheme() stays valid.
    m_scheme->Assign(value);
}

TPmDaneKryteriow *TCustomPmADMemTable::GetFieldScheme()
{
    return m_scheme->FieldScheme();
}

void TCustomPmADMemTable::CreateFields()
{
    if (BeforeCreateFields)
        BeforeCreateFields(*this);
    MemTable::CreateFields();
    if (AfterCreateFields)
        AfterCreateFields(*this);
}

void TCustomPmADMemTable::DoAfterOpen()
{
    m_scheme->AfterOpen();
    MemTable::DoAfterOpen();
}

void TCustomPmADMemTable::DoOnNewRecord()
{
    m_scheme->NewRecord();
    MemTable::DoOnNewRecord();
}

void TCustomPmADMemTable::DataEvent(TDataEvent event, qintptr info)
{
    if (event != deUpdateState || !ControlsDisabled()) {
        MemTable::DataEvent(event, info);
        return;
    }
    // Views hear only that the table came or went, once per change of the
    // pending refresh, instead of every state it passes through.
    if (!Active() && PendingEnableEvent() == deDataSetChange) {
        SetPendingEnableEvent(deLayoutChange);
        NotifyDataSources(deDisabledStateChange, 0);
    } else if (Active() && PendingEnableEvent() == deLayoutChange) {
        NotifyDataSources(deDisabledStateChange, 1);
    }
}

DataSet *TPmFDDefaultMemoryDataSetCreator::CreateDataSet(QObject *owner)
{
    return new MemTable(owner);
}
