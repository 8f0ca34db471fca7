#pragma once

#include "Db/DbTypes.h"

#include <QString>

#include <functional>
#include <vector>

class DataSet;
class Field;

// The description of one stored column; a field is created from it.
class FieldDef
{
public:
    FieldDef() = default;
    FieldDef(const QString &name, TFieldType dataType, int size = 0, bool required = false)
        : Name(name), DataType(dataType), Size(size), Required(required) {}

    // Creates the field of this definition in the dataset.
    Field *CreateField(DataSet &dataSet) const;

    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    int Precision = 0;
    bool Required = false;
};

// The field definitions of a dataset, found by name without regard to case.
class FieldDefs
{
public:
    // Read again from the dataset's source when the definitions are not up to date.
    using Reader = std::function<void(FieldDefs &)>;

    int Count() const { return int(m_items.size()); }
    FieldDef &Items(int index) { return m_items.at(size_t(index)); }
    const FieldDef &Items(int index) const { return m_items.at(size_t(index)); }
    const std::vector<FieldDef> &List() const { return m_items; }

    FieldDef &Add(const QString &name, TFieldType dataType, int size = 0, bool required = false);
    FieldDef &AddFieldDef();
    int IndexOf(const QString &name) const;
    FieldDef *Find(const QString &name);
    void Delete(int index);
    void Clear();

    // Whether the list reflects the dataset's source; cleared to ask for a re-read.
    bool Updated() const { return m_updated; }
    void SetUpdated(bool value) { m_updated = value; }
    // Re-reads the definitions through the dataset's reader, when it has one.
    void Update();
    void SetReader(Reader reader) { m_reader = std::move(reader); }

private:
    std::vector<FieldDef> m_items;
    Reader m_reader;
    bool m_updated = false;
};
