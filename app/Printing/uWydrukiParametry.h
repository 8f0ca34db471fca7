#pragma once

#include "Browse/uWydrukiIntf.h"

#include "Rtl/Interfaces.h"

// Asks for the currency of a printout in the print-parameters window.
class TWydrukiParametry : public TInterfacedObject, public IFRQ_WydrukiParametry
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_WydrukiParametry)

public:
    DataSet *Dane() override { return m_dane; }
    void SetDane(DataSet *ADane) override { m_dane = ADane; }
    // Shows the window over the dataset; true when closed with "OK".
    bool Wykonaj() override;

private:
    DataSet *m_dane = nullptr;
};
