#pragma once

#include "Rtl/Interfaces.h"

#include <QString>

class DataSet;
class MemTable;
class QWidget;
class TDMWagonyDane;

// The templates of a calculation: the list of stored templates (a cursor of
// its own over the contracts module's templates, active ones only while
// filtered, by name) and the positions that are saved as a template or
// read from one.
class IFRQ_DaneSzablonyObsluga : public virtual IInterface
{
public:
    virtual MemTable *Dane() = 0;
    virtual void SetDane(MemTable *ADane) = 0;
    virtual MemTable *Szablony() = 0;
    // The stored templates the list is a cursor over; none leaves the list as it is.
    virtual DataSet *Zrodlo() = 0;
    virtual void SetZrodlo(DataSet *AZrodlo) = 0;
    virtual bool Filtered() = 0;
    virtual void SetFiltered(bool AValue) = 0;
    virtual int Ilosc() = 0;
    // Looked up ignoring case among all templates, inactive ones included.
    virtual bool IstniejeWgNazwy(const QString &ANazwa) = 0;
    // The identifier of the template of that name (as above); empty when none.
    virtual QString IdWgNazwy(const QString &ANazwa) = 0;
    // Moves the list to the template; raises when the list does not hold it.
    virtual void Ustaw(const QString &AId) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DaneSzablonyObsluga, "{DDD982D9-6034-460A-8694-AE52C11A31CF}")

// The template chooser over a calculation, which the positions grid opens
// without knowing the window: reading a template into the calculation or
// saving its positions as one. Whether the chooser ended with OK.
class IFRQ_SzablonyWybor : public virtual IInterface
{
public:
    virtual bool Odczytaj(QWidget *AOwner, TDMWagonyDane &ADane) = 0;
    virtual bool Zapisz(QWidget *AOwner, TDMWagonyDane &ADane) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_SzablonyWybor, "{22AF6152-2D15-4DE1-8C8A-5837F794894E}")
