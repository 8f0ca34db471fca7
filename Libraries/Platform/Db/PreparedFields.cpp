/*
 * Caches one Field pointer per name. At clears every cached pointer when it is asked about a
 * different dataset or a new fields generation, so FieldByName runs again only for names asked
 * after that.
 */
#include "Db/PreparedFields.h"

#include "Db/DataSet.h"

#include <algorithm>

PreparedFields::PreparedFields(QStringList names) : m_names(std::move(names)), m_fields(size_t(m_names.size())) {}

Field *PreparedFields::At(const DataSet &dataSet, int index)
{
    if (&dataSet != m_dataSet || dataSet.FieldsGeneration() != m_fieldsGeneration) {
        std::fill(m_fields.begin(), m_fields.end(), nullptr);
        m_dataSet = &dataSet;
        m_fieldsGeneration = dataSet.FieldsGeneration();
    }
    Field *&field = m_fields[size_t(index)];
    if (!field)
        field = dataSet.FieldByName(m_names[index]);
    return field;
}
