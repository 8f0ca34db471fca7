/*
 * Copies option values between options objects and keeps one program-wide object per kind, made on
 * first use, as the parent for others.
 */
#include "Data/PmADOptions.h"

#include "Db/DataSet.h"

void TPmADOptionsBase::Assign(const TPersistent *source)
{
    const auto *options = qobject_cast<const TPmADOptionsBase *>(source);
    // Only the very same class copies directly, and only its set values; the parent is kept.
    if (!options || options->metaObject() != metaObject()) {
        TPersistent::Assign(source);
        return;
    }
    m_values = options->m_values;
}

TPmADFetchOptions &TPmADFetchOptions::Global()
{
    static TPmADFetchOptions global;
    return global;
}

TPmADFormatOptions &TPmADFormatOptions::Global()
{
    static TPmADFormatOptions global;
    return global;
}

TPmADResourceOptions &TPmADResourceOptions::Global()
{
    static TPmADResourceOptions global;
    return global;
}

TPmADUpdateOptions &TPmADUpdateOptions::Global()
{
    static TPmADUpdateOptions global;
    return global;
}

void TPmADUpdateOptions::ApplyTo(DataSet *dataSet) const
{
    dataSet->SetCheckRequired(CheckRequired());
}
