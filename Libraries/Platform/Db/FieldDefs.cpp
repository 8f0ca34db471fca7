/*
 * Turns field definitions into data fields, finds them by name without regard to case, and fills
 * the list through the installed reader once until it is marked stale.
 */
#include "Db/FieldDefs.h"

#include "Db/DataSet.h"
#include "Db/Field.h"

Field *FieldDef::CreateField(DataSet &dataSet) const
{
    // Always creates a data field, whatever kind the definition came from.
    Field *field = dataSet.CreateField(Name, DataType, Size, fkData);
    field->SetRequired(Required);
    field->SetPrecision(Precision);
    return field;
}

FieldDef &FieldDefs::Add(const QString &name, TFieldType dataType, int size, bool required)
{
    FieldDef &def = AddFieldDef();
    def = FieldDef(name, dataType, size, required);
    return def;
}

FieldDef &FieldDefs::AddFieldDef()
{
    m_items.emplace_back();
    return m_items.back();
}

int FieldDefs::IndexOf(const QString &name) const
{
    // The first match wins, so "ID" and "id" find the same entry.
    for (int i = 0; i < Count(); ++i) {
        if (m_items[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

FieldDef *FieldDefs::Find(const QString &name)
{
    const int index = IndexOf(name);
    // The pointer points into the vector and lasts only until the next Add or Delete.
    return index < 0 ? nullptr : &m_items[size_t(index)];
}

void FieldDefs::Delete(int index)
{
    m_items.erase(m_items.begin() + index);
}

void FieldDefs::Clear()
{
    m_items.clear();
}

void FieldDefs::Update()
{
    // If the reader throws, the list stays marked as not updated.
    if (m_updated || !m_reader)
        return;
    m_reader(*this);
    m_updated = true;
}
