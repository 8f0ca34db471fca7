// The signals that ask the program to end (a desktop session's log-out,
// Ctrl+C, a closed terminal) end the real program as closing its main window
// does: it ends at once with its code 0, nothing aborts on the way (the
// databases are closed, no destructor throws), and an automation client that
// holds an instance is told by the error its next call gets.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString Usluga = QStringLiteral("FrachtomatTT.FrachtomatTTIntf");

struct SygnalKonca
{
    const char *nazwa;
    int numer;
};

const SygnalKonca Sygnaly[] = {{"Sigterm", SIGTERM}, {"Sigint", SIGINT}, {"Sighup", SIGHUP}};

class SygnalyKonca : public ::testing::TestWithParam<SygnalKonca>
{
protected:
    // The program in folders of its own, as a user starts it.
    void Uruchom()
    {
        ASSERT_TRUE(m_folder.isValid());
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        for (const char *nazwa : {"FIREBIRD", "FIREBIRD_LOCK", "XDG_RUNTIME_DIR"})
            srodowisko.remove(QLatin1String(nazwa));
        const QString dom = m_folder.path();
        srodowisko.insert(QStringLiteral("HOME"), dom);
        srodowisko.insert(QStringLiteral("XDG_CONFIG_HOME"), dom + QStringLiteral("/.config"));
        srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), dom + QStringLiteral("/.local/share"));
        srodowisko.insert(QStringLiteral("XDG_CACHE_HOME"), dom + QStringLiteral("/.cache"));
        srodowisko.insert(QStringLiteral("XDG_DATA_DIRS"), dom + QStringLiteral("/wspolne"));
        srodowisko.insert(QStringLiteral("TMPDIR"), dom);
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_program.setProcessEnvironment(srodowisko);
        m_program.start(QStringLiteral(PM_FRACHTOMAT), QStringList());
        ASSERT_TRUE(m_program.waitForStarted(10000));
        // The program serves clients once its modules and main window are made.
        QElapsedTimer zegar;
        zegar.start();
        while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(Usluga)) {
            ASSERT_LT(zegar.elapsed(), 60000) << "the program did not start";
            ASSERT_EQ(m_program.state(), QProcess::Running) << qPrintable(m_program.readAllStandardError());
            QThread::msleep(100);
        }
    }

    void TearDown() override
    {
        for (QProcess *proces : {&m_program, &m_klient}) {
            if (proces->state() != QProcess::NotRunning) {
                proces->kill();
                proces->waitForFinished();
            }
        }
    }

    QTemporaryDir m_folder;
    QProcess m_program;
    QProcess m_klient;
};

TEST_P(SygnalyKonca, EndTheProgramAsClosingItsMainWindowDoes)
{
    Uruchom();
    m_klient.start(QStringLiteral(PM_PYTHON), {QStringLiteral(PM_KLIENT_SYGNAL)});
    ASSERT_TRUE(m_klient.waitForReadyRead(60000));
    ASSERT_EQ(m_klient.readLine().trimmed(), QByteArray("GOTOWY")) << qPrintable(m_klient.readAllStandardError());

    ::kill(pid_t(m_program.processId()), GetParam().numer);
    ASSERT_TRUE(m_program.waitForFinished(30000)) << "the program runs on after the signal";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
    const QString bledy = QString::fromLocal8Bit(m_program.readAllStandardError());
    EXPECT_FALSE(bledy.contains(QStringLiteral("terminate"))) << qPrintable(bledy);

    m_klient.write("\n");
    ASSERT_TRUE(m_klient.waitForFinished(30000));
    EXPECT_TRUE(m_klient.readAll().trimmed().startsWith("org.freedesktop.DBus.Error."));
}

INSTANTIATE_TEST_SUITE_P(Signals, SygnalyKonca, ::testing::ValuesIn(Sygnaly),
                         [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
