/*
 * Drives the calculation window as a user would, over a main data module made under an embedded
 * automation server and, when a test asks, a copy of the sample contracts. The suite loads the
 * sample distance network once. Each test makes the main module in SetUp, and Okno() makes the
 * window on first use and waits until it is active. Wpisz, Ustaw and PozycjeWpisz feed it input;
 * PozycjeWyniki, Uwagi, Stan and WydrukTekst read back what it shows. TearDown drops the window
 * before the modules it was made over.
 */
#include "OknoObliczenTest.h"

#include "DatabasesTestSupport.h"
#include "StationsTestSupport.h"

#include "ProgramSettings/SettingsTexts.h"
#include "Automation/ComServer.h"
#include "Calculation/uFrWagonyGrid.h"
#include "Calculation/ufObliczeniaWyniki.h"
#include "engine/EngineFolders.h"

#include "Printing/uWydrukiEksport.h"
#include "Report/ReportPreview.h"
#include "Ui/Actions/PmActions.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

// The zero-delay timer fires only once an event loop runs, which is the loop of the modal window
// itself. The handler must therefore be armed before the call that opens the window. If no modal
// window is active when it fires, the assertion fails and the handler does not run.
void GdyModalne(std::function<void(QWidget &)> AObsluga)
{
    QTimer::singleShot(0, [obsluga = std::move(AObsluga)] {
        QWidget *okno = QApplication::activeModalWidget();
        ASSERT_NE(okno, nullptr);
        obsluga(*okno);
    });
}

void OknoObliczenTest::SetUpTestSuite()
{
    // One distance module serves every test of the suite; it is kept in a static so that it
    // outlives each fixture object.
    s_wot = StationsTest::ModulNaProbce();
}

void OknoObliczenTest::TearDownTestSuite()
{
    s_wot.reset();
}

void OknoObliczenTest::SetUp()
{
    AppTest::SetUp();
    // The folder and the server's arguments are set before the main module is made, so that it
    // starts in that environment.
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    ComServer().Initialize({QStringLiteral("FrachtomatTT"), QStringLiteral("-Embedding")});
    m_dmMain = std::make_unique<TDMMain>();
}

void OknoObliczenTest::TearDown()
{
    // The window goes first, since it works over the contracts and main modules that are reset
    // after it.
    m_okno.reset();
    m_umowy.reset();
    m_dmMain.reset();
    // Initializing with no arguments keeps the next test from starting as an embedded server.
    ComServer().Initialize({});
    AppTest::TearDown();
}

void OknoObliczenTest::UmowyOtworz(const std::function<void(Fb::Connection &)> &AZmiana)
{
    // The test works on a copy, so AZmiana's changes never reach the sample. AZmiana runs on a
    // connection as SYSDBA with UTF8 before any module opens the copy.
    const QString baza = DbTest::CopyOfSample(ProgramDatabase::Contracts);
    if (AZmiana)
        AZmiana(*DbTest::Connect(baza, QStringLiteral("SYSDBA"), QStringLiteral("UTF8")));
    UmowyOtworz(baza);
}

void OknoObliczenTest::UmowyOtworz(const QString &ABaza)
{
    // The path is written before the modules are made, so that they open this database.
    WriteMachineValue(SettingsTexts::SDBUmowyNazwaPliku, ABaza);
    // One main data module at a time: each takes over the error display.
    m_dmMain.reset();
    m_dmMain = std::make_unique<TDMMain>();
    m_umowy = std::make_unique<TdmUmowy>();
}

TfObliczenia &OknoObliczenTest::Okno()
{
    // The window is made only once per test and stays until TearDown. EXPECT rather than ASSERT
    // lets a window that never becomes active carry on, so the test fails on later checks instead.
    if (!m_okno) {
        m_okno = std::make_unique<TfObliczenia>();
        m_okno->resize(1200, 850);
        m_okno->show();
        // No window manager gives the focus to a new window (under Xvfb).
        m_okno->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_okno.get()));
    }
    return *m_okno;
}

TfObliczenia &OknoObliczenTest::OknoNaDzien(TDate ADzien)
{
    // Changing the date goes through the window, as a user's change of date does.
    Okno().DataZmien(ADzien);
    return *m_okno;
}

void OknoObliczenTest::Wpisz(const char *ANazwa, const QString &ATekst)
{
    // Focus moves only in the active window: a message box closed last may
    // have left none active.
    if (!Okno().isActiveWindow()) {
        m_okno->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_okno.get()));
    }
    auto *edycja = Kontrolka<QLineEdit>(ANazwa);
    edycja->setFocus();
    // Selecting everything first makes the typed text replace the control's value instead of being
    // inserted into it.
    edycja->selectAll();
    QTest::keyClicks(edycja, ATekst);
    // Moving the focus to another control makes the edited one lose it, which is when a user's
    // typing takes effect. processEvents lets the handlers queued by that run before the test
    // reads results.
    Kontrolka<QWidget>("eStawkaNalez")->setFocus();
    QApplication::processEvents();
}

void OknoObliczenTest::Ustaw(std::initializer_list<std::pair<const char *, Variant>> AWartosci)
{
    MemTable *edycja = Okno().DMWagony()->admDaneEdycja();
    // All values go in one edit and one Post, so they are committed together.
    edycja->Edit();
    for (const auto &[pole, wartosc] : AWartosci)
        edycja->FieldByName(QLatin1String(pole))->SetValue(wartosc);
    edycja->Post();
    QApplication::processEvents();
}

void OknoObliczenTest::PozycjeWpisz(TDate ADzien, const QList<int> &ARodzaje, int AKm)
{
    // Clearing leaves a single position, which takes the first kind. Each further kind first gets
    // a position added from the current one and then overwrites its values. For kinds {0, 1} the
    // result is two positions of 40 t each, both with the fixed route of AKm.
    Okno().Wagony()->DaneCzysc();
    m_okno->DataZmien(ADzien);
    for (int i = 0; i < ARodzaje.size(); ++i) {
        if (i > 0)
            m_okno->Wagony()->DaneDodaj();
        Ustaw({{"RodzajPrzewozu", ARodzaje[i]}, {"Masa", 40.0}, {"DrogaUstalona", 1}, {"DrogaKm", AKm}});
    }
}

QStringList OknoObliczenTest::PozycjeWyniki() const
{
    QStringList wyniki;
    MemTable *wagony = m_okno->DMWagony()->mtWagonyObl();
    // The walk leaves the calculation table's cursor past its last record.
    for (wagony->First(); !wagony->Eof(); wagony->Next()) {
        QStringList pozycja;
        for (const char *pole : {"RodzajPrzewozu", "Waluta", "OplataPodstawowa", "StawkaTaryfowa", "PrzewozneTaryfowe",
                                 "NaleznoscTaryfowa", "NaleznoscSprzedazna", "NaleznoscSprzedaznaBr"})
            pozycja << wagony->FieldByName(QLatin1String(pole))->AsString();
        wyniki << pozycja.join(u';');
    }
    return wyniki;
}

QString OknoObliczenTest::StacjaNumer(const char *ANazwa) const
{
    return s_wot->Stations().FindByName(QString::fromUtf8(ANazwa))->NumerAsString();
}

QStringList OknoObliczenTest::Uwagi() const
{
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = m_okno->DMWagony()->ObliczeniaUwagi();
    QStringList teksty;
    // Remarks of every type count, but only those whose id is the current one.
    for (int i = 0; i < uwagi->Count(); ++i)
        if (uwagi->GetItems(i)->Id() == uwagi->CurrentId())
            teksty << uwagi->GetItems(i)->Tresc();
    return teksty;
}

QString OknoObliczenTest::Stan() const
{
    return m_okno->Wyniki()->FrWynikiPozycji()->PAktualne()->text();
}

QString OknoObliczenTest::WydrukTekst(QString *ATytul)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("obliczenia.pdf"));
    // The preview environment is saved and restored around the print, so that the file chooser's
    // replacement stays within this call.
    const ReportPreviewEnvironment zachowane = ReportPreviewEnvironment::Current();
    ReportPreviewEnvironment::Current().ChooseFile = [&](QWidget *, const QString &, const QStringList &, int &AFiltr, bool) {
        // The chooser answers without a dialog: the PDF filter, and a path inside the temporary
        // folder.
        AFiltr = wePdf;
        return pdf;
    };
    // The handler is armed before aDrukuj, because the preview opens as a modal window and Execute
    // returns only after it closes. If the preview has no export action, no PDF is written and the
    // text read back is empty.
    GdyModalne([&](QWidget &APodglad) {
        if (ATytul)
            *ATytul = APodglad.windowTitle();
        if (auto *eksport = APodglad.findChild<QAction *>(QStringLiteral("actEksport")))
            eksport->trigger();
        APodglad.close();
    });
    Okno().Akcja(QStringLiteral("aDrukuj"))->Execute();
    ReportPreviewEnvironment::Current() = zachowane;
    QProcess pdftotext;
    // With -layout and "-", pdftotext writes the text to standard output in its page layout. The
    // PDF is read before the temporary folder removes it on return.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
