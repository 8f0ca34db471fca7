#pragma once

#include "Automation/AutomationClient.h"

class IFrachtomatZamknijCallbackIntf;

// The client's close handler of the main window, called over the bus: a
// call answers 0, or raises EOleException when the client failed it or did
// not answer in time.
IFrachtomatZamknijCallbackIntf *ZamknijKlientUtworz(const QDBusConnection &AConnection,
                                                    const TAutomationClientObject &AObiekt, int ATimeoutMs);
