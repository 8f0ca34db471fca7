#include "Automation/ZamknijKlient.h"

#include "Automation/uFrachtomatTT_COM.h"
#include "Browse/uFrachtomatIntf.h"

namespace {

class TZamknijKlient : public TInterfacedObject,
                       public IFrachtomatZamknijCallbackIntf,
                       private TAutomationClientCaller
{
    Q_OBJECT
    Q_INTERFACES(IFrachtomatZamknijCallbackIntf)

public:
    using TAutomationClientCaller::TAutomationClientCaller;
    int ZamknijIZapisz() override { return Wywolaj("ZamknijIZapisz"); }
    int Zamknij() override { return Wywolaj("Zamknij"); }

private:
    int Wywolaj(const char *AMetoda)
    {
        Call(FrachtomatTTNazwy::Interfejs("IFrachtomatZamknijCallbackIntf"), QLatin1String(AMetoda));
        return 0;
    }
};

} // namespace

IFrachtomatZamknijCallbackIntf *ZamknijKlientUtworz(const QDBusConnection &AConnection,
                                                    const TAutomationClientObject &AObiekt, int ATimeoutMs)
{
    return new TZamknijKlient(AConnection, AObiekt, ATimeoutMs);
}

#include "ZamknijKlient.moc"
