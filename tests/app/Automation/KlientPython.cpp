/*
 * Runs the Python client scripts as child processes and waits for them on a local event loop, so
 * that the server in this process can answer their calls meanwhile. Uruchom reads the script's
 * output line by line and lets a callback claim control lines; the last line left unclaimed is
 * parsed as the JSON answer. Klient claims "gotowy" and runs a ready action after it. Strony
 * claims each "krok", runs the next test step, then writes a newline so the script goes on.
 */
#include "KlientPython.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the script with the command. ASygnal is told each line the script
// prints and answers whether it was a signal to the test rather than the
// script's answer; the answer is the last other line, as JSON.
QJsonObject Uruchom(const char *ASkrypt, const QStringList &APolecenie,
                    const std::function<bool(QProcess &, const QByteArray &)> &ASygnal)
{
    QProcess klient;
    // Only standard output is read; the script's errors appear in the test's own output.
    klient.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop petla;
    QByteArray wyjscie;
    QByteArray odpowiedz;
    QObject::connect(&klient, &QProcess::readyReadStandardOutput, [&] {
        wyjscie += klient.readAllStandardOutput();
        // Output may arrive in pieces, so an unfinished line stays in wyjscie until its newline
        // comes. For example, "krok\n{\"A\"" handles krok and keeps {"A".
        for (qsizetype koniec = wyjscie.indexOf('\n'); koniec >= 0; koniec = wyjscie.indexOf('\n')) {
            const QByteArray wiersz = wyjscie.left(koniec);
            wyjscie.remove(0, koniec + 1);
            // Each unclaimed line overwrites the previous one, so the answer is the last one.
            if (!ASygnal(klient, wiersz))
                odpowiedz = wiersz;
        }
    });
    QObject::connect(&klient, &QProcess::finished, &petla, &QEventLoop::quit);
    // The loop ends when the script exits, or after 90 s at most.
    QTimer::singleShot(90000, &petla, &QEventLoop::quit);
    klient.start(QStringLiteral(PM_PYTHON), QStringList{QLatin1String(ASkrypt)} + APolecenie);
    // The event loop must run here: the server's answers and the posted steps are processed only
    // while it runs.
    petla.exec();
    EXPECT_EQ(klient.state(), QProcess::NotRunning) << "the client did not end in time";
    EXPECT_EQ(klient.exitCode(), 0);
    // Without any answer line the document is empty and so is the returned object.
    return QJsonDocument::fromJson(odpowiedz.trimmed()).object();
}

} // namespace

QJsonObject Klient(const QStringList &APolecenie, const std::function<void()> &AGotowy)
{
    return Uruchom(PM_KLIENT, APolecenie, [&AGotowy](QProcess &, const QByteArray &AWiersz) {
        if (AWiersz != "gotowy")
            return false;
        if (AGotowy)
            QTimer::singleShot(0, AGotowy);
        return true;
    });
}

QJsonObject Strony(const QStringList &APolecenie, const QList<std::function<void()>> &AKroki)
{
    qsizetype nastepny = 0;
    return Uruchom(PM_STRONY, APolecenie, [&](QProcess &AKlient, const QByteArray &AWiersz) {
        if (AWiersz != "krok")
            return false;
        EXPECT_LT(nastepny, AKroki.size()) << "the clients asked for more steps than the test has";
        // An extra "krok" gets an empty step, so the script still receives its newline and is not
        // left waiting.
        const std::function<void()> krok = AKroki.value(nastepny++);
        // The step is copied because it runs later; the timer is bound to the process object.
        QTimer::singleShot(0, &AKlient, [&AKlient, krok] {
            if (krok)
                krok();
            AKlient.write("\n");
        });
        return true;
    });
}
