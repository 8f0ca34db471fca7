#include "Automation/ZamknijKlient.h"

#include "Automation/uFrachtomatTT_COM.h"
#include "Browse/uFrachtomatIntf.h"

namespace {

class TZamknijKlient : public TInterfacedObject, public IFrachtomatZamknijCallbackIntf
{
    Q_OBJECT
    Q_INTERFACES(IFrachtomatZamknijCallbackIntf)

public:
    TZamknijKlient(const QDBusConnection &AConnection, const TAutomationClientObject &AObiekt, int ATimeoutMs)
        : m_connection(AConnection), m_obiekt(AObiekt), m_timeoutMs(ATimeoutMs)
    {}
    int ZamknijIZapisz() override { return Wywolaj("ZamknijIZapisz"); }
    int Zamknij() override { return Wywolaj("Zamknij"); }

private:
    int Wywolaj(const char *AMetoda)
    {
        AutomationClientCall(m_connection, m_obiekt, FrachtomatTTNazwy::Interfejs("IFrachtomatZamknijCallbackIntf"),
                             QLatin1String(AMetoda), {}, m_timeoutMs);
        return 0;
    }

    QDBusConnection m_connection;
    TAutomationClientObject m_obiekt;
    int m_timeoutMs;
};

} // namespace

IFrachtomatZamknijCallbackIntf *ZamknijKlientUtworz(const QDBusConnection &AConnection,
                                                    const TAutomationClientObject &AObiekt, int ATimeoutMs)
{
    return new TZamknijKlient(AConnection, AObiekt, ATimeoutMs);
}

#include "ZamknijKlient.moc"
