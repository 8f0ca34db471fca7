/*
 * Holds the close handlers set by clients and forwards each close request of the main window to
 * them over the bus. Ustaw replaces a client's earlier handler and Usun drops it. Wywolaj calls
 * the handlers in the order they were set, answers 0 when at least one took the call, and rethrows
 * the first failure when none did.
 */
#include "Automation/ZamknijKlient.h"

#include "Automation/ComServer.h"
#include "Automation/uFrachtomatTT_COM.h"

#include <optional>

TZamknijKlienci::TZamknijKlienci(const QDBusConnection &AConnection) : m_connection(AConnection)
{}

void TZamknijKlienci::Ustaw(const QString &AKlient, const TAutomationClientObject &AObiekt, int ATimeoutMs)
{
    // Removing first keeps one entry per client, so a handler set again moves to the end of the
    // calling order.
    Usun(AKlient);
    m_klienci.append({AKlient, AObiekt, ATimeoutMs});
}

void TZamknijKlienci::Usun(const QString &AKlient)
{
    m_klienci.removeIf([&AKlient](const Klient &AKlientZamykania) { return AKlientZamykania.Nazwa == AKlient; });
}

bool TZamknijKlienci::Ustawiony(const Klient &AKlient) const
{
    for (const Klient &klient : m_klienci)
        if (klient.Nazwa == AKlient.Nazwa && klient.Obiekt.Path == AKlient.Obiekt.Path)
            return true;
    return false;
}

int TZamknijKlienci::Wywolaj(const char *AMetoda)
{
    // Each call waits for its client, while the others may come and go.
    const QList<Klient> klienci = m_klienci;
    std::optional<EOleException> pierwszyBlad;
    bool przyjety = false;
    for (const Klient &klient : klienci) {
        // Skips a handler that its client removed or replaced while an earlier client's call was
        // waiting; the path comparison catches a replaced one.
        if (!Ustawiony(klient))
            continue;
        try {
            AutomationClientCall(m_connection, klient.Obiekt,
                                 FrachtomatTTNazwy::Interfejs("IFrachtomatZamknijCallbackIntf"),
                                 QLatin1String(AMetoda), {}, klient.TimeoutMs);
            przyjety = true;
        } catch (const EOleException &e) {
            if (!pierwszyBlad)
                pierwszyBlad = e;
        }
    }
    // With no handler set, or every one skipped, nothing is called and 0 is returned.
    if (!przyjety && pierwszyBlad)
        throw *pierwszyBlad;
    return 0;
}
