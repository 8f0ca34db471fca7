#include "Start/ProgramObslugi.h"
#include "Core/PmExcept.h"
#include "Rtl/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's start-up installs what the libraries leave to it.
TEST(ProgramObslugi, TheStartUpInstallsTheSignalPlayerAndTheExceptionDisplay)
{
    using Odtwarzacz = void (*)(TWykonawcaSygnalRodzaj, const QString &);
    using Wyswietlacz = void (*)(std::exception_ptr);
    ASSERT_TRUE(SygnalOdtwarzacz());
    ASSERT_TRUE(ApplicationExceptionDisplay());
    EXPECT_EQ(*SygnalOdtwarzacz().target<Odtwarzacz>(), &SygnalOdtwarzaj);
    EXPECT_EQ(*ApplicationExceptionDisplay().target<Wyswietlacz>(), &WyjatekPokaz);
}

// System sounds go to the desktop's sound theme, a wave file named by an
// alias to a sound player; without either the desktop's beep sounds.
TEST(ProgramObslugi, SignalsMapToTheDesktopsSounds)
{
    QTemporaryDir folder;
    const QString wav = folder.filePath(QStringLiteral("dzwonek.wav"));
    QFile(wav).open(QIODevice::WriteOnly);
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
        SCOPED_TRACE(qPrintable(p.alias + QString::number(p.rodzaj)));
        EXPECT_EQ(SygnalPolecenie(p.rodzaj, p.alias, p.programy), p.polecenie);
    }
}

// Every help topic of the program has its page; the contents stand in for
// a topic without one.
TEST(ProgramObslugi, EveryHelpTopicHasItsPage)
{
    const QString spis = QStringLiteral(PM_POMOC_DIR "/index.html");
    ASSERT_TRUE(QFile::exists(spis));
    for (int kontekst : {3, 6, 10, 16, 17, 18, 19, 23, 60, 82, 105, 110, 112, 153, 159, 202}) {
        const QString strona = PomocStrona(spis, kontekst);
        EXPECT_EQ(strona, QStringLiteral(PM_POMOC_DIR "/temat-%1.html").arg(kontekst));
        QFile plik(strona);
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << kontekst;
        EXPECT_TRUE(QString::fromUtf8(plik.readAll()).contains(QStringLiteral("<h1>"))) << kontekst;
    }
    EXPECT_EQ(PomocStrona(spis, 1), spis);
    EXPECT_EQ(PomocStrona(spis, 999), spis);
}
