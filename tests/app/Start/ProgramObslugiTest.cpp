/*
 * Tests the program's start-up services without a running main window. The start-up must have
 * installed the sound-signal player and the exception display. The tests also trace how each
 * signal kind and alias becomes a sound command, and check that the report preview's page setup
 * names papers and units in Polish. Finally, every help-context constant in the sources must have
 * a page listed in the help contents, shown in the program's own help window. The help tests read
 * pages from PM_POMOC_DIR and sources from PM_APP_DIR.
 */
#include "Start/ProgramObslugi.h"
#include "Start/ufPomoc.h"
#include "Core/PmExcept.h"
#include "Report/ReportPreview.h"
#include "Rtl/Exceptions.h"
#include "Ui/Application/AppHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPageLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

// The program's start-up installs what the libraries leave to it.
TEST(ProgramObslugi, TheStartUpInstallsTheSignalPlayerAndTheExceptionDisplay)
{
    using Odtwarzacz = void (*)(TWykonawcaSygnalRodzaj, const QString &);
    using Wyswietlacz = void (*)(std::exception_ptr);
    // Both functions are checked for a target before target<>() is dereferenced below; it gives
    // null for an empty function or one holding another type.
    ASSERT_TRUE(SygnalOdtwarzacz());
    ASSERT_TRUE(ApplicationExceptionDisplay());
    EXPECT_EQ(*SygnalOdtwarzacz().target<Odtwarzacz>(), &SygnalOdtwarzaj);
    EXPECT_EQ(*ApplicationExceptionDisplay().target<Wyswietlacz>(), &WyjatekPokaz);
}

// System sounds go to the desktop's sound theme, a wave file named by an
// alias to a sound player; without either the desktop's beep sounds.
TEST(ProgramObslugi, SignalsMapToTheDesktopsSounds)
{
    // The wave file is created empty; the cases below contrast this existing file with a missing
    // path.
    QTemporaryDir folder;
    const QString wav = folder.filePath(QStringLiteral("dzwonek.wav"));
    QFile(wav).open(QIODevice::WriteOnly);
    // Each lookup maps a program name to a path: wszystkie finds every program under /usr/bin,
    // bezCanberry only aplay, zadnego none.
    const auto wszystkie = [](const QString &program) { return QStringLiteral("/usr/bin/") + program; };
    const auto bezCanberry = [](const QString &program) {
        return program == u"aplay" ? QStringLiteral("/usr/bin/aplay") : QString();
    };
    const auto zadnego = [](const QString &) { return QString(); };
    struct Przypadek
    {
        TWykonawcaSygnalRodzaj rodzaj;
        QString alias;
        std::function<QString(const QString &)> programy;
        QStringList polecenie;
    };
    const QString canberra = QStringLiteral("/usr/bin/canberra-gtk-play");
    // A named kind plays its themed sound through canberra-gtk-play, so wsrHand gives "-i
    // dialog-error", and the alias systemhand maps the same way. An unknown alias or a missing
    // file falls back to bell. An existing wave file goes to paplay, or to aplay when canberra is
    // absent. With no program, or with an alias only canberra could play, the command is empty.
    const QList<Przypadek> przypadki = {
        {wsrExclamation, QString(), wszystkie, {canberra, QStringLiteral("-i"), QStringLiteral("dialog-warning")}},
        {wsrQuestion, QString(), wszystkie, {canberra, QStringLiteral("-i"), QStringLiteral("dialog-question")}},
        {wsrAsteriks, QString(), wszystkie, {canberra, QStringLiteral("-i"), QStringLiteral("dialog-information")}},
        {wsrHand, QString(), wszystkie, {canberra, QStringLiteral("-i"), QStringLiteral("dialog-error")}},
        {wsrAlias, QStringLiteral("systemhand"), wszystkie, {canberra, QStringLiteral("-i"), QStringLiteral("dialog-error")}},
        {wsrAlias, QStringLiteral("MailBeep"), wszystkie, {canberra, QStringLiteral("-i"), QStringLiteral("bell")}},
        {wsrAlias, QStringLiteral("/nie/ma/takiego.wav"), wszystkie,
         {canberra, QStringLiteral("-i"), QStringLiteral("bell")}},
        {wsrAlias, wav, wszystkie, {QStringLiteral("/usr/bin/paplay"), wav}},
        {wsrAlias, wav, bezCanberry, {QStringLiteral("/usr/bin/aplay"), wav}},
        {wsrExclamation, QString(), zadnego, {}},
        {wsrAlias, QStringLiteral("SystemQuestion"), bezCanberry, {}},
    };
    for (const Przypadek &p : przypadki) {
        // The trace joins the alias and the kind's number, so a failure names its case.
        SCOPED_TRACE(qPrintable(p.alias + QString::number(p.rodzaj)));
        EXPECT_EQ(SygnalPolecenie(p.rodzaj, p.alias, p.programy), p.polecenie);
    }
}

// The preview's page setup names the papers in Polish, as Qt's own words
// in it are: the program installs both at start.
TEST(ProgramObslugi, ThePageSetupNamesThePapersInPolish)
{
    QStringList papiery;
    QStringList jednostki;
    // SetUpPage runs the dialog modally, so the inspection is queued on a zero timer that fires
    // inside that loop, and closing the window ends it.
    QTimer::singleShot(0, [&] {
        QWidget *okno = QApplication::activeModalWidget();
        ASSERT_NE(okno, nullptr);
        // Both combo boxes are found by object name; a missing combo leaves its list empty, so the
        // checks below fail.
        for (const auto &[nazwa, teksty] : {std::pair{"pageSizeCombo", &papiery}, std::pair{"unitCombo", &jednostki}}) {
            const auto *lista = okno->findChild<QComboBox *>(QLatin1String(nazwa));
            for (int i = 0; lista && i < lista->count(); ++i)
                teksty->append(lista->itemText(i));
        }
        okno->close();
    });
    QPageLayout uklad(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // The dialog is closed, not accepted, so SetUpPage is expected to report false.
    EXPECT_FALSE(ReportPreviewEnvironment::Default().SetUpPage(nullptr, uklad));
    for (const char *papier : {"Koperta C5", "Koperta DL", "Koperta US 10", "Kierowniczy (7,5 × 10 cali)",
                               "Kierowniczy (7,25 × 10,5 cala)", "Pocztówka podwójna", "Składanka niemiecka (8,5 × 12 cali)",
                               "Architektoniczny A", "A4", "7 × 9 cali", "List amerykański / ANSI A",
                               "A4 z mniejszym polem druku", "Chiński 32K duży"})
        EXPECT_TRUE(papiery.contains(QString::fromUtf8(papier))) << papier;
    // filter matches substrings case-sensitively, so one fragment such as "Envelope" rules out
    // every paper name that contains it.
    for (const char *angielskie : {"Envelope", " in)", "Postcard", "Fan-fold", "Architect", "Letter", "Legal",
                                   "Executive", "Folio", "Ledger", "Tabloid", "Extra", "Small", " in"})
        EXPECT_TRUE(papiery.filter(QLatin1String(angielskie)).isEmpty()) << angielskie;
    EXPECT_TRUE(jednostki.contains(QStringLiteral("Milimetry (mm)"))) << jednostki.join(u'|').toStdString();
}

// The help topics the program names: the constants of help contexts in its
// sources, by name.
QMap<QString, int> NamedHelpTopics()
{
    QMap<QString, int> topics;
    // Matches an identifier containing HelpContext or KontekstPomocy followed by "= number;", so
    // "const int AboutHelpContext = 12;" gives AboutHelpContext and 12.
    const QRegularExpression constant(QStringLiteral(R"(\b(\w*(?:HelpContext|KontekstPomocy)\w*)\s*=\s*(\d+)\s*;)"));
    QDirIterator files(QStringLiteral(PM_APP_DIR), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : constant.globalMatch(source))
            topics.insert(QFileInfo(file).fileName() + u':' + match.captured(1), match.captured(2).toInt());
    }
    return topics;
}

// Every help topic the program names has its page, which the contents list;
// the contents are the page of their own topic and stand in for a topic
// without a page.
TEST(ProgramObslugi, EveryHelpTopicTheProgramNamesHasItsPage)
{
    const QString spis = QStringLiteral(PM_POMOC_DIR "/index.html");
    QFile spisPlik(spis);
    ASSERT_TRUE(spisPlik.open(QIODevice::ReadOnly));
    const QString spisTresc = QString::fromUtf8(spisPlik.readAll());
    const QMap<QString, int> tematy = NamedHelpTopics();
    ASSERT_FALSE(tematy.isEmpty());
    for (auto temat = tematy.cbegin(); temat != tematy.cend(); ++temat) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 = %2").arg(temat.key()).arg(temat.value())));
        // Constants whose names hold SpisTresci must resolve to the contents page itself and need
        // no page of their own.
        if (temat.key().contains(QStringLiteral("SpisTresci"))) {
            EXPECT_EQ(PomocStrona(spis, temat.value()), spis);
            continue;
        }
        // Any other context n needs temat-n.html, so 105 gives temat-105.html, which must hold a
        // heading and be linked from the contents.
        const QString strona = QStringLiteral("temat-%1.html").arg(temat.value());
        EXPECT_EQ(PomocStrona(spis, temat.value()), QStringLiteral(PM_POMOC_DIR "/") + strona);
        QFile plik(QStringLiteral(PM_POMOC_DIR "/") + strona);
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(plik.readAll()).contains(QStringLiteral("<h1>")));
        EXPECT_TRUE(spisTresc.contains(QStringLiteral("href=\"%1\"").arg(strona)));
    }
    // A context without a page, here 999, must resolve to the contents page.
    EXPECT_EQ(PomocStrona(spis, 999), spis);
}

// The help shows in a window of the program, without a web browser: the
// topic's page, the contents for a topic without one, a message when the
// help cannot be found; over a modal window it is that window's child, so
// that the modal window does not block it.
TEST(ProgramObslugi, TheHelpShowsInAWindowOfItsOwn)
{
    const QString spis = QStringLiteral(PM_POMOC_DIR "/index.html");
    SetApplicationHelpFile(spis);
    // Returns the visible help window among the top-level widgets (the last such one listed), or
    // null when none is showing.
    const auto okno = [] {
        TfPomoc *znalezione = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *pomoc = qobject_cast<TfPomoc *>(w); pomoc && pomoc->isVisible())
                znalezione = pomoc;
        return znalezione;
    };
    struct Przypadek
    {
        int kontekst;
        const char *strona;
    };
    // Context 105 opens its topic page and 999 opens the contents; both pages show the words "Spis
    // treści".
    for (const Przypadek &p : {Przypadek{105, "temat-105.html"}, Przypadek{999, "index.html"}}) {
        ASSERT_TRUE(ApplicationHelpContext(p.kontekst));
        TfPomoc *pomoc = okno();
        ASSERT_NE(pomoc, nullptr);
        EXPECT_EQ(pomoc->Przegladarka()->source().fileName(), QLatin1String(p.strona));
        EXPECT_TRUE(pomoc->Przegladarka()->toPlainText().contains(QStringLiteral("Spis treści")));
    }
    // Its links lead on and back.
    TfPomoc *pomoc = okno();
    // The relative link resolves against the current page, index.html from the last case, so
    // backward returns there.
    pomoc->Przegladarka()->setSource(QUrl(QStringLiteral("temat-23.html")));
    EXPECT_EQ(pomoc->Przegladarka()->source().fileName(), QStringLiteral("temat-23.html"));
    pomoc->Przegladarka()->backward();
    EXPECT_EQ(pomoc->Przegladarka()->source().fileName(), QStringLiteral("index.html"));

    // A help file that does not exist still opens the window, which shows a message in place of a
    // page.
    SetApplicationHelpFile(QStringLiteral("/brak/Pomoc/index.html"));
    ASSERT_TRUE(ApplicationHelpContext(105));
    EXPECT_TRUE(okno()->Przegladarka()->toPlainText().startsWith(QStringLiteral("Nie znaleziono pliku pomocy programu")));
    okno()->close();

    SetApplicationHelpFile(spis);
    QDialog modalne;
    TfPomoc *nadModalnym = nullptr;
    // exec() blocks, so the help is requested from a zero timer inside the modal loop, where the
    // help window becomes the dialog's child; reject then ends exec.
    QTimer::singleShot(0, &modalne, [&] {
        ApplicationHelpContext(202);
        nadModalnym = modalne.findChild<TfPomoc *>();
        modalne.reject();
    });
    modalne.exec();
    ASSERT_NE(nadModalnym, nullptr);
    EXPECT_EQ(nadModalnym->Przegladarka()->source().fileName(), QStringLiteral("temat-202.html"));
    // Clearing the help file keeps it from reaching later tests.
    SetApplicationHelpFile(QString());
}
