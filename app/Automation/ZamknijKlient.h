#pragma once

#include "Automation/AutomationClient.h"
#include "Browse/uFrachtomatIntf.h"

#include <QList>

// The close handlers the clients set, as the one handler of the main window,
// called over the bus: a call goes to every client's handler, in the order
// they were set, and answers 0 when any client took it; when every one
// failed or did not answer in time, it raises EOleException with the first
// failure, so that the user decides.
class TZamknijKlienci : public TInterfacedObject, public IFrachtomatZamknijCallbackIntf
{
    Q_OBJECT
    Q_INTERFACES(IFrachtomatZamknijCallbackIntf)

public:
    explicit TZamknijKlienci(const QDBusConnection &AConnection);

    // The client's handler in place of the one it set before.
    void Ustaw(const QString &AKlient, const TAutomationClientObject &AObiekt, int ATimeoutMs);
    void Usun(const QString &AKlient);
    bool IsEmpty() const { return m_klienci.isEmpty(); }

    int ZamknijIZapisz() override { return Wywolaj("ZamknijIZapisz"); }
    int Zamknij() override { return Wywolaj("Zamknij"); }

private:
    struct Klient
    {
        QString Nazwa;
        TAutomationClientObject Obiekt;
        int TimeoutMs;
    };

    int Wywolaj(const char *AMetoda);
    bool Ustawiony(const Klient &AKlient) const;

    QDBusConnection m_connection;
    QList<Klient> m_klienci;
};
