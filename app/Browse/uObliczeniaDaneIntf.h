#pragma once

#include "Rtl/Interfaces.h"
#include "Rtl/Variant.h"

#include <QString>

// The interfaces through which the printouts and the automation client
// reach the data of a calculation (the selection windows reach it through
// the browse framework's selection host).

class DataSet;
class TDaneWagonu;

// What a printout of the calculation reads: the remarks, the positions and
// the named parameters ("Data", "KursEuro" ...).
class IFRQ_DrukowanieDane : public virtual IInterface
{
public:
    virtual DataSet *UwagiDane() = 0;
    virtual DataSet *WagonyDane() = 0;
    // True when the name was answered; AValue stays empty otherwise.
    virtual bool Parametr(const QString &ANazwa, Variant &AValue) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_DrukowanieDane, "{0AD7582C-DBA2-41A8-A5C5-AA564C68E373}")

// The automation client's callback, called with a position before it is
// stored; the client may change the position's properties. A result other
// than 0 refuses the change.
class IGrWagZmianaDanychCallBackIntf : public virtual IInterface
{
public:
    virtual int ZmianaDanych(TDaneWagonu &ADanePozycji) = 0;
};
Q_DECLARE_INTERFACE(IGrWagZmianaDanychCallBackIntf, "{BF655DB9-1EE0-4FEA-BF19-9659078C3CFE}")
