#pragma once

#include <QStringList>

#include <vector>

class DataSet;
class Field;

// Fields of a dataset found by name once: later look-ups take them from
// here until another dataset is asked or the dataset's fields change.
class PreparedFields
{
public:
    explicit PreparedFields(QStringList names);

    // The field of the index-th name; raises as DataSet::FieldByName when
    // the dataset has no such field.
    Field *At(const DataSet &dataSet, int index);

private:
    QStringList m_names;
    std::vector<Field *> m_fields;
    const DataSet *m_dataSet = nullptr;
    quint64 m_fieldsGeneration = 0;
};
