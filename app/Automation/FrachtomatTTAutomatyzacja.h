#pragma once

#include "Automation/uFrachtomatTT_COM.h"

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

class IFRQ_OknoGlowne;
class QWidget;

// The registration switches: writes (ARejestruj) or removes the session
// bus's activation file of the server in the user's folder. The process's
// exit code; a failure is told on the error output.
int AutomatyzacjaRejestruj(bool ARejestruj);

// The automation server of the running program over its main window. The
// server is exported in every start. In an automation start the clients
// decide when the program ends: it ends once no client holds an automation
// object, whether a client showed the main window or not (closing that
// window only hides it), when no client came within a while of the start,
// and when its bus connection is lost, so that no program is left behind
// that nobody can reach.
class TAutomatyzacja : public QObject, public IFrachtomatTTHost
{
    Q_OBJECT

public:
    static constexpr int CzasNaKlientaMs = 30000;

    // The main window must be the program's (IFRQ_OknoGlowne).
    TAutomatyzacja(QWidget &AMainForm, const QDBusConnection &AConnection, bool AStartKlienta);
    // False when the server cannot serve: no session bus, or another
    // process holds its name.
    bool Uruchom();
    TFrachtomatTTSerwer &Serwer() { return m_serwer; }

private Q_SLOTS:
    void MagistralaUtracona();

private:
    IOknoObliczen &OknoObliczen() override;
    void Wyswietl() override;
    void Schowaj() override;
    void SetZamknijCallback(IFrachtomatZamknijCallbackIntf *ACallback) override;
    void KoniecSprawdz();

    QWidget &m_mainForm;
    IFRQ_OknoGlowne &m_oknoGlowne;
    QDBusConnection m_connection;
    TFrachtomatTTSerwer m_serwer;
    bool m_startKlienta;
    QTimer m_czasNaKlienta;
};
