#pragma once

#include "Db/DataSet.h"

class QIODevice;

// A dataset whose records live only in memory: created from its field
// definitions, emptied, filled by copying, saved to and loaded from a
// stream, and cloned into further cursors over the same records.
class MemTable : public DataSet
{
    Q_OBJECT

public:
    explicit MemTable(QObject *owner = nullptr);

    // Opens a new empty table with the field definitions (or the persistent fields).
    void CreateDataSet();
    // Removes every record (and the change log); clones see the table empty.
    void EmptyDataSet();
    // coStructure: takes the source's stored fields as the structure and
    // opens empty; otherwise the table must be able to open. Without
    // coAppend the records go first. Records are copied by field name from
    // the source's first record (coRestart) or its current one, through
    // Append and Post; the source's cursor does not move.
    void CopyDataSet(DataSet &source, TCopyOptions options);
    // Makes this table a further cursor over source's records: it sees the
    // changes of every cursor over them and keeps its own position, filter
    // and order. Unless reset, it starts with the source's filter, order
    // and current record; keepSettings keeps this table's own filter and
    // order instead. Calculated fields of the source are not taken.
    void CloneCursor(DataSet &source, bool reset = false, bool keepSettings = false);

    // The structure and the records in a format of this program.
    void SaveToStream(QIODevice &device) const;
    // Replaces structure and records; the table is open afterwards.
    void LoadFromStream(QIODevice &device);

private:
    void adoptStructure(const DataSet &source);
    void copySettings(const DataSet &source);
    void copyRecord(DataSet &source, int recNo);
};
