#pragma once

#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"

#include <QString>

// What the contract evaluation and the contract chooser tell each other.

class DataSet;

// The data the chooser reads while the evaluation collects candidates: the
// calculation's positions on the position being calculated, the contract
// positions on the candidate, the candidate's charge and the contracts on
// the candidate's contract.
class IFRQ_UmowyObliczeniaDane : public virtual IInterface
{
public:
    virtual DataSet *DaneObliczen() = 0;
    virtual Currency Oplata() = 0;
    virtual DataSet *Pozycje() = 0;
    virtual DataSet *Umowy() = 0;
    virtual void SetDaneObliczen(DataSet *AValue) = 0;
    virtual void SetOplata(Currency AValue) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_UmowyObliczeniaDane, "{8BC2EE6A-7EA8-4A11-9040-21BD6DDFB575}")

// The candidate the chooser chose.
class IFRQ_UmowyObliczeniaWybrana : public virtual IInterface
{
public:
    virtual int IdPozycji() = 0;
    virtual TDate ObowiazujeOd() = 0;
    virtual Currency Oplata() = 0;
    virtual Currency Stawka() = 0;
    virtual QString Umowa() = 0;
    virtual QString Pozycja() = 0;
    virtual QString Waluta() = 0;
    // Empty for a position that gives a rate.
    virtual QString ZnizkaTaryfowa() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_UmowyObliczeniaWybrana, "{B4175BCF-5E55-4FD0-9B7D-7BBFCD17967C}")

// The contract chooser: collects the candidates the evaluation finds and
// chooses among them (asking the user when it decides to).
class IFRQ_UmowyObliczeniaWybor : public virtual IInterface
{
public:
    // Nothing when the user chose to calculate by the tariff.
    virtual IntfPtr<IFRQ_UmowyObliczeniaWybrana> Wybrana() = 0;
    virtual int WynikiIlosc() = 0;
    // Forgets the candidates collected before and keeps ADane.
    virtual void Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane) = 0;
    // Records the candidate ADane shows now.
    virtual void PozycjaZnaleziona() = 0;
    // True when a choice was made, False when there was nothing to choose.
    virtual bool Wybierz() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_UmowyObliczeniaWybor, "{3EC19486-88FA-44BA-AF2C-337366F21FC9}")
