#pragma once

#include "engine/uStawkiLHS201801.h"

// The rate set of the 2020 edition: its own eight files, with the tables of
// intermodal units on wagons other than the carrier's ("PW"); no tables of
// car-carrying wagons or unit coefficients, so SAM and UTI stay 0.
class TStawkiLHS_2020_01 : public TStawkiLHS_2018_01
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawkiLHS_2020_01() = default;

    TLTabela Tar3aPW;
    TLTabela Tar3bPW;

    void Odczytaj(const QString &AKatalog) override;

protected:
    void WartosciUstaw() override { StawkiUstaw2008(); }
};
