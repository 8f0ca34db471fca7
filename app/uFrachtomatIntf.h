#pragma once

#include "Rtl/Interfaces.h"

#include <QString>

// The main window as the other windows and the automation server reach it.
class IFRQ_OknoGlowne : public virtual IInterface
{
public:
    // Opens the working window of the id, or brings it to the front.
    virtual void OknoOtworz(const QString &AOknoId) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoGlowne, "{634E852A-0E57-4A7E-90AA-21E0AB702A3B}")

// A working window that reads its data and builds its view once it is placed.
class IFRQ_OknoDanych : public virtual IInterface
{
public:
    virtual void DaneOdczytaj() = 0;
    virtual void PrzygotujWidok() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_OknoDanych, "{2E65928E-88C9-4B62-8479-5C1C1C7F7D16}")

// The automation client's handler of the main window's closing; each call
// gives the client's result, negative for a failure.
class IFrachtomatZamknijCallbackIntf : public virtual IInterface
{
public:
    virtual int ZamknijIZapisz() = 0;
    virtual int Zamknij() = 0;
};
Q_DECLARE_INTERFACE(IFrachtomatZamknijCallbackIntf, "{A9AE4F4D-2414-4E99-BF48-BE7F9C47F879}")
