#pragma once

#include "engine/uStLHS200902.h"

// The rate set of the 2018 and 2019 editions: the files of the earlier ones
// and the table of empty intermodal units, "TarLHS3b.val".
class TStawkiLHS_2018_01 : public TStawkiLHS_2009_02
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiLHS_2018_01() = default;

    TLTabela Tar3b;

    void Odczytaj(const QString &AKatalog) override;
};
