#pragma once

#include "GridTestTable.h"

#include "Ui/PmDBGridEh.h"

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

class TPmAppIniFileStorage;

// Makes the settings storage the program's while it lives (the start-up of
// the application registers its own source).
class ProgramSettingsScope
{
public:
    explicit ProgramSettingsScope(TPmAppIniFileStorage *settings);
    ~ProgramSettingsScope();
};
