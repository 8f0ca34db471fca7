/*
 * Checks how the program reads its command line. ProgramPolecenieUstal sorts an argument list, led
 * by the program name, into a run, help, version or error command, each with the text to print.
 * The built program, started without a display, must print that text and end with the expected
 * exit code.
 */
#include "Start/ProgramPrzelaczniki.h"

#include <QProcess>

#include <gtest/gtest.h>

TEST(ProgramPrzelaczniki, HelpVersionAndUnknownSwitchesAreAnsweredBeforeAnyWindow)
{
    struct Przypadek
    {
        QStringList argumenty;
        TProgramPolecenie::TRodzaj rodzaj;
        const char *poczatekTekstu;
    };
    // Switches the program or Qt knows, such as -ADMIN, /log, -Embedding or -platform with its
    // value, lead to a run with no text. Help comes from --help, /? or -h, even after -admin.
    // Version texts carry the version passed in, here 2.5.1. Any other word, a file name, or a Qt
    // switch written with a slash is refused by name.
    const QList<Przypadek> przypadki = {
        {{}, TProgramPolecenie::Uruchom, ""},
        {{"-ADMIN", "/log", "-Embedding", "--automation"}, TProgramPolecenie::Uruchom, ""},
        {{"-platform", "offscreen", "-style", "Fusion", "-reverse"}, TProgramPolecenie::Uruchom, ""},
        {{"--help"}, TProgramPolecenie::Pomoc, "Użycie: FrachtomatTT [przełączniki]"},
        {{"-admin", "/?"}, TProgramPolecenie::Pomoc, "Użycie: FrachtomatTT"},
        {{"-h"}, TProgramPolecenie::Pomoc, "Użycie:"},
        {{"--version"}, TProgramPolecenie::Wersja, "Frachtomat taryfowy 2.5.1"},
        {{"-V"}, TProgramPolecenie::Wersja, "Frachtomat taryfowy 2.5.1"},
        {{"--helpme"}, TProgramPolecenie::Blad, "Nieznany przełącznik: --helpme\nOpis przełączników: FrachtomatTT --help"},
        {{"plik.txt"}, TProgramPolecenie::Blad, "Nieznany przełącznik: plik.txt"},
        {{"/platform"}, TProgramPolecenie::Blad, "Nieznany przełącznik: /platform"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(qPrintable(p.argumenty.join(u' ')));
        const TProgramPolecenie polecenie =
            ProgramPolecenieUstal(QStringList{QStringLiteral("FrachtomatTT")} + p.argumenty, QStringLiteral("2.5.1"));
        EXPECT_EQ(polecenie.Rodzaj, p.rodzaj);
        const QString poczatek = QString::fromUtf8(p.poczatekTekstu);
        // Only the start of the text is compared, so an empty expected start accepts any text.
        EXPECT_EQ(polecenie.Tekst.left(poczatek.size()), poczatek);
    }
}

// The program answers on the terminal and ends, without a display.
TEST(ProgramPrzelaczniki, TheProgramPrintsItsVersionAndRefusesAnUnknownSwitch)
{
    const auto uruchom = [](const QStringList &argumenty, QString &wyjscie, QString &bledy) {
        QProcess program;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        // The display variables and QT_QPA_PLATFORM are removed, so the answers come from a
        // process with no display to open.
        srodowisko.remove(QStringLiteral("DISPLAY"));
        srodowisko.remove(QStringLiteral("WAYLAND_DISPLAY"));
        srodowisko.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(srodowisko);
        program.start(QStringLiteral(PM_FRACHTOMAT), argumenty);
        // The wait is bounded at 20 seconds; the output read afterwards is whatever the process
        // wrote by then.
        EXPECT_TRUE(program.waitForFinished(20000));
        wyjscie = QString::fromLocal8Bit(program.readAllStandardOutput());
        bledy = QString::fromLocal8Bit(program.readAllStandardError());
        return program.exitCode();
    };
    QString wyjscie;
    QString bledy;
    EXPECT_EQ(uruchom({QStringLiteral("--version")}, wyjscie, bledy), 0);
    EXPECT_TRUE(wyjscie.startsWith(QStringLiteral("Frachtomat taryfowy "))) << qPrintable(wyjscie);
    EXPECT_EQ(uruchom({QStringLiteral("--help")}, wyjscie, bledy), 0);
    EXPECT_TRUE(wyjscie.contains(QStringLiteral("--version"))) << qPrintable(wyjscie);
    // An unknown switch ends with exit code 2, leaving standard output empty and putting its
    // message on standard error.
    EXPECT_EQ(uruchom({QStringLiteral("-nieznany")}, wyjscie, bledy), 2);
    EXPECT_TRUE(wyjscie.isEmpty());
    EXPECT_TRUE(bledy.startsWith(QStringLiteral("Nieznany przełącznik: -nieznany"))) << qPrintable(bledy);
}
