#pragma once

#include "Automation/GrupyKlientow.h"

#include "Automation/AutomationClient.h"
#include "Automation/AutomationObject.h"
#include "Automation/AutomationRoot.h"
#include "Rtl/Interfaces.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>

class IFrachtomatZamknijCallbackIntf;
class IOknoObliczen;
class TDaneWagonu;
class TDMWagonyDane;
class TFrWagonyGrid;
class TZamknijKlienci;

// The server's names on the session bus.
namespace FrachtomatTTNazwy {
inline const QString Usluga = QStringLiteral("FrachtomatTT.FrachtomatTTIntf");
inline const QString Bledy = QStringLiteral("FrachtomatTT.Error");
inline const QString Fabryka = QStringLiteral("/");
inline const QString Obiekty = QStringLiteral("/FrachtomatTTIntf/");
inline const QString GrupyWagonow = QStringLiteral("/GrupyWagonow");
// The calling client's position; each client's own is at a path below it.
inline const QString Grupa = QStringLiteral("/GrupyWagonow/Element");
inline const QString ZmianaDanych = QStringLiteral("/ZmianaDanych/");
inline QString Interfejs(const char *ANazwa)
{
    return QStringLiteral("FrachtomatTT.") + QLatin1String(ANazwa);
}
} // namespace FrachtomatTTNazwy

// What the automation server needs of the program around it.
class IFrachtomatTTHost
{
public:
    virtual ~IFrachtomatTTHost() = default;
    // The calculation window, opened when none is; raises when the program
    // cannot open it.
    virtual IOknoObliczen &OknoObliczen() = 0;
    virtual void Wyswietl() = 0;
    virtual void Schowaj() = 0;
    // The close handler of the main window; nullptr removes it.
    virtual void SetZamknijCallback(IFrachtomatZamknijCallbackIntf *ACallback) = 0;
};

// The automation server on a bus connection: the class factory ("/",
// CreateInstance and Release) hands each client its own automation object,
// all of which act on the one calculation window of the program; the
// positions ("/GrupyWagonow"), and the position each client reads and edits
// through an object of its own (TGrupyKlientow), handed out by Dodaj, Zmien
// and Pobierz and let go with Release; "/GrupyWagonow/Element" is the
// calling client's. What the user typed in the calculation window is
// committed before a client's call changes the positions. Each client may
// set a close handler of its own. A client's objects, edit and handler go
// when it leaves the bus. The automation objects and the positions serve
// only the clients that hold an automation object.
class TFrachtomatTTSerwer : public QObject
{
    Q_OBJECT

public:
    TFrachtomatTTSerwer(IFrachtomatTTHost &AHost, const QDBusConnection &AConnection, QObject *parent = nullptr);
    ~TFrachtomatTTSerwer() override;

    // Exports the objects and takes the service's name; false when another
    // process holds the name.
    bool Rejestruj();
    // The automation objects clients hold.
    int Instancje() const { return int(m_instancje.size()); }
    void SetCallbackTimeout(int AMs) { m_callbackTimeout = AMs; }

Q_SIGNALS:
    // No client holds an automation object any more.
    void KlienciOdeszli();

private:
    struct Instancja
    {
        QString Sciezka;
        QString Klient;
        TAutomationObject *Obiekt;
    };
    struct Element
    {
        QString Sciezka;
        TAutomationObject *Obiekt = nullptr;
    };

    TAutomationObject *Utworz(const QString &AInterfejs);
    // An object that serves only the clients holding an automation object
    // of this server: a call of a client whose server has ended, which
    // started this one anew, has no calculation here to be answered from.
    TAutomationObject *ObiektKlientow(const QString &AInterfejs);
    TAutomationObject *ObiektFabryki();
    TAutomationObject *ObiektGlowny();
    TAutomationObject *ObiektGrup();
    QString InstancjaUtworz(const QString &AKlient);
    void Zwolnij(const QString &ASciezka, const QString &AKlient);
    void KlientObserwuj(const QString &AKlient);
    void KlientOdszedl(const QString &AKlient);
    void InstancjaUsun(qsizetype AIndeks);
    // The path of the client's position object, made when it has none.
    QString ElementSciezka(const QString &AKlient);
    void ElementZwolnij(const QString &AKlient);
    void ZamknijCallbackUstaw(const QString &AKlient, const TAutomationClientObject &AObiekt);
    TFrWagonyGrid &Grupy();
    TDMWagonyDane &Obliczenia();
    // The calculation window once what the user typed there is committed,
    // for a call of the client that changes the positions; raises when a
    // store under way holds the call off.
    IOknoObliczen &OknoPoWpisie(const QString &AKlient);
    TAutomationClientObject Klient(const QVariant &ASciezka, const QDBusMessage &AMessage) const;

    IFrachtomatTTHost &m_host;
    QDBusConnection m_connection;
    QDBusServiceWatcher m_watcher;
    TAutomationRoot m_obiekty;
    QList<Instancja> m_instancje;
    int m_ostatniaInstancja = 0;
    TGrupyKlientow m_grupyKlientow;
    // Each client's position object.
    QHash<QString, Element> m_elementy;
    int m_ostatniElement = 0;
    IntfPtr<TZamknijKlienci> m_zamykanie;
    int m_callbackTimeout = AutomationCallbackTimeoutMs;
    bool m_zarejestrowany = false;
};

// The position a client reads and writes, as a D-Bus object over a bag (the
// one ADane gives the calling client, or raises for it): each member reads
// or writes one property of the bag, and a write marks the property changed
// so that storing the position takes it over. A value the calculation
// (AObliczenia) cannot use is refused, and the bag keeps the one it had.
TAutomationObject *GrupaWagonowObiekt(std::function<TDaneWagonu &(const QString &AKlient)> ADane,
                                      std::function<TDMWagonyDane &()> AObliczenia, QObject *AParent);
