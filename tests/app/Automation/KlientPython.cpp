#include "KlientPython.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

QJsonObject Klient(const QStringList &APolecenie, const std::function<void()> &AGotowy)
{
    QProcess klient;
    klient.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop petla;
    QByteArray wyjscie;
    QObject::connect(&klient, &QProcess::readyReadStandardOutput, [&] {
        wyjscie += klient.readAllStandardOutput();
        if (AGotowy && wyjscie.startsWith("gotowy\n")) {
            wyjscie.remove(0, 7);
            QTimer::singleShot(0, AGotowy);
        }
    });
    QObject::connect(&klient, &QProcess::finished, &petla, &QEventLoop::quit);
    QTimer::singleShot(90000, &petla, &QEventLoop::quit);
    klient.start(QStringLiteral(PM_PYTHON), QStringList{QStringLiteral(PM_KLIENT)} + APolecenie);
    petla.exec();
    EXPECT_EQ(klient.state(), QProcess::NotRunning) << "the client did not end in time";
    EXPECT_EQ(klient.exitCode(), 0);
    return QJsonDocument::fromJson(wyjscie.trimmed().split('\n').last()).object();
}

