#pragma once

#include "AppTestEnvironment.h"
#include "OknaModalne.h"
#include "StationsTestSupport.h"

#include "Automation/FrachtomatTTAutomatyzacja.h"
#include "Browse/uFrachtomatIntf.h"
#include "Calculation/uDMWagonyDane.h"
#include "Calculation/ufObliczenia.h"
#include "Contracts/udmUmowy.h"
#include "ProgramSettings/uDMMain.h"
#include "Start/uMainForm.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <initializer_list>
#include <memory>
#include <utility>

namespace Fb {
class Connection;
}

// A value of the client's answer as JSON text, for comparing and showing.
QString Json(const QJsonValue &AWartosc);
// An error reply as the client reads it: the error's name and its message.
QJsonArray Blad(const char *ARodzaj, const QString &ATekst);
QJsonArray Blad(const char *ARodzaj, const char *ATekst);
// Each named value of the client's answer (an error reply, or null for none).
void Odpowiedzi(const QJsonObject &AWynik, std::initializer_list<std::pair<const char *, QJsonValue>> AOczekiwane);

// The program's automation server as an automation start runs it, over the
// real calculation window: the main data module, the distance database of
// the sample network, a copy of the sample contracts database, the main
// window (hidden) and the server over it. The calculation window opens on
// the first call that needs it. No dialog may open: the modal windows are
// closed and their texts kept, for the tests to find none.
class SerwerTest : public AppTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Contracts a test adds to the sample ones.
    virtual void UmowyDodaj(Fb::Connection &) {}

    static TfObliczenia &Okno();
    static TDMWagonyDane &Dane() { return *Okno().DMWagony(); }
    // A field of the calculation's position, which becomes the current one.
    static Field *Pole(int APozycja, const char *ANazwa);
    // Each position's net mass, read where the window's cursor does not move.
    static QList<double> Masy();
    // Shows the main window with the calculation window, active, for the
    // user's keys.
    void OknoPokaz();

    static inline std::unique_ptr<TDMWOT> s_wot;
    OknaModalne m_okna;
    std::unique_ptr<TDMMain> m_dmMain;
    std::unique_ptr<TdmUmowy> m_umowy;
    std::unique_ptr<TfMainForm> m_mainForm;
    std::unique_ptr<TAutomatyzacja> m_automatyzacja;
};
