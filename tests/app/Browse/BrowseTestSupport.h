#pragma once

#include "Db/MemTable.h"

#include <QStringList>

#include <memory>

// Goods as a browse window lists them: nhm_numer (String 12), nhm_nazwa
// (String 40), nhm_opis (Memo), od and do (Date), one record per line of
// "numer|nazwa|opis|od|do" (dates "yyyy-mm-dd", empty for none).
std::unique_ptr<MemTable> MakeTowary(const QStringList &rows);

// The values of a field over the records the cursor shows, in its order.
QStringList Column(DataSet &dataSet, const QString &fieldName);
