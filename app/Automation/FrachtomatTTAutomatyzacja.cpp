/*
 * Implements the automation host over the main window, plus the switch that registers or removes
 * the server's activation file. For an automation start only, the constructor wires three end
 * triggers: the server's signal that all clients left, the bus's Disconnected signal, and a
 * single-shot timer that Uruchom starts once the server is registered. Losing the bus quits at
 * once. The other two triggers go through KoniecSprawdz.
 */
#include "Automation/FrachtomatTTAutomatyzacja.h"

#include "Automation/FrachtomatTTTexts.h"
#include "Automation/ServiceFile.h"
#include "Browse/uFrachtomatIntf.h"
#include "Calculation/uOknoObliczenIntf.h"

#include "Rtl/Exceptions.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

// Returns 0 on success. An Exception becomes exit code 1, with its message written to stderr in
// the local 8-bit encoding.
int AutomatyzacjaRejestruj(bool ARejestruj)
{
    try {
        if (ARejestruj)
            ServiceFileWrite(ServiceFileUserFolder(), FrachtomatTTNazwy::Usluga,
                             QCoreApplication::applicationFilePath());
        else
            ServiceFileRemove(ServiceFileUserFolder(), FrachtomatTTNazwy::Usluga);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// This is a cast to a reference, so a main window without IFRQ_OknoGlowne throws std::bad_cast
// here.
TAutomatyzacja::TAutomatyzacja(QWidget &AMainForm, const QDBusConnection &AConnection, bool AStartKlienta)
    : m_mainForm(AMainForm), m_oknoGlowne(dynamic_cast<IFRQ_OknoGlowne &>(AMainForm)), m_connection(AConnection),
      m_serwer(*this, AConnection), m_startKlienta(AStartKlienta)
{
    if (!m_startKlienta)
        return;
    connect(&m_serwer, &TFrachtomatTTSerwer::KlienciOdeszli, this, [this] {
        m_czasNaKlienta.stop();
        KoniecSprawdz();
    });
    // The bus tells its own end with this signal, delivered by the connection itself.
    m_connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                         QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                         SLOT(MagistralaUtracona()));
    m_czasNaKlienta.setSingleShot(true);
    m_czasNaKlienta.setInterval(CzasNaKlientaMs);
    connect(&m_czasNaKlienta, &QTimer::timeout, this, &TAutomatyzacja::KoniecSprawdz);
}

bool TAutomatyzacja::Uruchom()
{
    // Because of short-circuiting, the server is not registered at all when there is no bus
    // connection.
    if (!m_connection.isConnected() || !m_serwer.Rejestruj())
        return false;
    if (m_startKlienta)
        m_czasNaKlienta.start();
    return true;
}

void TAutomatyzacja::KoniecSprawdz()
{
    // When the last client leaves, the timer is stopped first, so this call can quit. A
    // single-shot timer is inactive by the time it fires, so a timeout with no instance held also
    // quits.
    if (m_serwer.Instancje() == 0 && !m_czasNaKlienta.isActive())
        QCoreApplication::quit();
}

void TAutomatyzacja::MagistralaUtracona()
{
    QCoreApplication::quit();
}

IOknoObliczen &TAutomatyzacja::OknoObliczen()
{
    // An open window is taken as it is, not brought to the front on every call.
    if (!m_oknoGlowne.Okno(OknaId::Obliczenia))
        m_oknoGlowne.OknoOtworz(OknaId::Obliczenia);
    // If the window is still missing after the open attempt, the client gets SBrakOknaObliczen as
    // an exception.
    auto *okno = dynamic_cast<IOknoObliczen *>(m_oknoGlowne.Okno(OknaId::Obliczenia));
    if (!okno)
        throw Exception(FrachtomatTTTexts::SBrakOknaObliczen);
    return *okno;
}

void TAutomatyzacja::Wyswietl()
{
    m_mainForm.show();
    m_mainForm.raise();
    m_mainForm.activateWindow();
}

void TAutomatyzacja::Schowaj()
{
    m_mainForm.hide();
}

void TAutomatyzacja::SetZamknijCallback(IFrachtomatZamknijCallbackIntf *ACallback)
{
    m_oknoGlowne.SetCloseCallBackIntf(ACallback);
}
