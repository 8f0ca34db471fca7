#pragma once

#include "GridTestTable.h"
#include "ProgramSettingsScope.h"

#include "Ui/Grid/PmDBGridEh.h"

#include <QStringList>

#include <memory>

// A shown program grid named "dbg" over a table of `count` records (see
// MakeGridTable), with the columns Nr, Nazwa and Kwota.
struct ShownPmGrid
{
    explicit ShownPmGrid(int count);

    std::unique_ptr<MemTable> table;
    DataSource source;
    TPmDBGridEh grid;
};
