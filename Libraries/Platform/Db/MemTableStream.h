#pragma once

#include "Db/RecordStore.h"

#include <memory>

class QIODevice;

// The memory table's own stream format: a header ("PMMT", version), the
// columns (name, type and kind by name, size, precision, required) and the
// records, each value tagged Null or present and written by column type.
// Records deleted in a change log are not written; loaded records are unmodified.
void WriteRecordStore(QIODevice &device, const RecordStore &store);
// Raises DatabaseError on data that is not such a stream or is damaged.
std::shared_ptr<RecordStore> ReadRecordStore(QIODevice &device);
