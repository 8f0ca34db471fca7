#pragma once

#include "GridTestTable.h"

#include <QStringList>

#include <memory>

// Goods as a browse window lists them: nhm_numer (String 12), nhm_nazwa
// (String 40), nhm_opis (Memo), od and do (Date), one record per line of
// "numer|nazwa|opis|od|do" (dates "yyyy-mm-dd", empty for none).
std::unique_ptr<MemTable> MakeTowary(const QStringList &rows);
