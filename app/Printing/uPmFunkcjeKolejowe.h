#pragma once

#include "Browse/uWydrukiIntf.h"

#include "Report/ReportFunctions.h"

#include <optional>

// The settings of the railway time functions: the provider's when one is
// installed, else the defaults (times not to the minute, the next full hour
// for placing and for handing over, the program's short date and time).
class TPmFunkcjeKolejoweParametry
{
public:
    static TPmFunkcjeKolejoweParametry &Instance();

    void SetDostawca(IntfPtr<IFRxFunkcjeKolejoweParametry> ADostawca) { m_dostawca = std::move(ADostawca); }

    bool CzasDoMinuty() const;
    bool CzasPodstawienia() const;
    bool CzasZdania() const;
    QString FormatCzasu() const;

private:
    IntfPtr<IFRxFunkcjeKolejoweParametry> m_dostawca;
};

// The report functions of railway times and numbers ("Kolejowe"). The kinds
// of wagon number are the names nkPKP, nkCIM1, nkCIM2 and nkUser, given as
// text or as their numbers 0 to 3.
class TPmFunkcjeKolejowe : public ReportFunctionGroup
{
public:
    TPmFunkcjeKolejowe();

    // The number of a kind of wagon number given by its name.
    static std::optional<int> RodzajNumeruWagonu(const QString &ANazwa);
};
