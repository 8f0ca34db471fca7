#pragma once

#include "Rtl/Interfaces.h"

#include <QString>

class DataSet;
class IFRQ_DrukowanieDane;

// The printing service: it holds the print data and the template file for
// the next printouts.
class IFRQDrukowanieObsluga : public virtual IInterface
{
public:
    virtual IntfPtr<IFRQ_DrukowanieDane> DrukowanieDane() = 0;
    virtual QString PlikRaportu() = 0;
    virtual void SetDrukowanieDane(IntfPtr<IFRQ_DrukowanieDane> ADane) = 0;
    virtual void SetPlikRaportu(const QString &APlik) = 0;
    // Prepares the printout and prints it.
    virtual void Drukuj() = 0;
    // Prepares the printout and shows it in the preview.
    virtual void Podglad() = 0;
    // As Podglad.
    virtual void Wykonaj() = 0;
};
Q_DECLARE_INTERFACE(IFRQDrukowanieObsluga, "{9E8DD119-68F0-47D8-BAD8-3B5415272989}")

// Asks the user for the parameters of a printout, edited in the dataset
// (which is in edit state); true when the user confirmed.
class IFRQ_WydrukiParametry : public virtual IInterface
{
public:
    virtual DataSet *Dane() = 0;
    virtual void SetDane(DataSet *ADane) = 0;
    virtual bool Wykonaj() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_WydrukiParametry, "{51A1F08B-BCFB-41F9-ABC5-1F0583FC0E5E}")

// How the railway time functions of the printouts show times.
class IFRxFunkcjeKolejoweParametry : public virtual IInterface
{
public:
    virtual bool CzasDoMinuty() = 0;
    virtual bool CzasPodstawienia() = 0;
    virtual bool CzasZdania() = 0;
    virtual QString FormatCzasu() = 0;
};
Q_DECLARE_INTERFACE(IFRxFunkcjeKolejoweParametry, "{45D58E0D-0906-48DF-9C8C-047EC634DB05}")
