// The signals that ask the program to end (a desktop session's log-out,
// Ctrl+C, a closed terminal) end the real program as closing its main window
// does, at any moment: it ends at once with its code 0, nothing aborts on the
// way (the databases are closed, no destructor throws, no window is freed
// under a message box), the settings are written, and an automation client
// that holds an instance is told by the error its next call gets.

#include "ProgramZBazami.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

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
    void Uruchom(const QString &program = QStringLiteral(PM_FRACHTOMAT))
    {
        ASSERT_TRUE(m_folder->isValid());
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        for (const char *nazwa : {"FIREBIRD", "FIREBIRD_LOCK", "XDG_RUNTIME_DIR"})
            srodowisko.remove(QLatin1String(nazwa));
        const QString dom = m_folder->path();
        srodowisko.insert(QStringLiteral("HOME"), dom);
        srodowisko.insert(QStringLiteral("XDG_CONFIG_HOME"), dom + QStringLiteral("/.config"));
        srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), dom + QStringLiteral("/.local/share"));
        srodowisko.insert(QStringLiteral("XDG_CACHE_HOME"), dom + QStringLiteral("/.cache"));
        srodowisko.insert(QStringLiteral("XDG_DATA_DIRS"), dom + QStringLiteral("/wspolne"));
        srodowisko.insert(QStringLiteral("TMPDIR"), dom);
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_program.setProcessEnvironment(srodowisko);
        m_program.start(program, QStringList());
        ASSERT_TRUE(m_program.waitForStarted(10000));
    }

    // Whether the condition came true within a minute while the program ran.
    bool Czekaj(const std::function<bool()> &warunek)
    {
        QElapsedTimer zegar;
        zegar.start();
        while (!warunek()) {
            if (zegar.elapsed() > 60000 || m_program.state() != QProcess::Running)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // The program serves clients once its modules and main window are made.
    bool Uruchomiony()
    {
        return Czekaj([] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(Usluga).value(); });
    }

    // The program has taken the end signals: it has begun its start.
    bool SygnalyPrzejete()
    {
        return Czekaj([this] { return ProgramLapieSighup(); });
    }

    // A copy of the program in a folder of its own, with the shipped data
    // and the remark styles file damaged.
    QString ProgramZUszkodzonymiUwagami()
    {
        const QString folder = m_folder->filePath(QStringLiteral("program"));
        ProgramZBazamiPrzygotuj(folder);
        const QString program = folder + QStringLiteral("/FrachtomatTT");
        EXPECT_TRUE(QFile::copy(QStringLiteral(PM_FRACHTOMAT), program));
        const QString uwagi = folder + QStringLiteral("/Dane/uwagi.xml");
        EXPECT_TRUE(QFile::remove(uwagi));
        QFile plik(uwagi);
        EXPECT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write("<DynamiContent><Object ClassName=\"TUwagiUstawienia\"");
        return program;
    }

    QString PlikUstawien(const QString &nazwa) const
    {
        return m_folder->filePath(QStringLiteral(".config/Pelmor/FrachtomatTT/") + nazwa);
    }

    // The contracts database in the folder of all users, and the files of
    // its builds beside it.
    QString BazaUmow() const { return m_folder->filePath(QStringLiteral("wspolne/Pelmor/FrachtomatTT/Frq.fdb")); }
    QStringList BudowaneBazy() const
    {
        return QFileInfo(BazaUmow()).dir().entryList({QStringLiteral(".Frq.fdb.*")}, QDir::Files | QDir::Hidden);
    }

    static QByteArray Zawartosc(const QString &plik)
    {
        QFile czytany(plik);
        return czytany.open(QIODevice::ReadOnly) ? czytany.readAll() : QByteArray();
    }

    // The signal ends the program with its code 0, nothing aborts, and the
    // main window's placement is written as at its close.
    void ZakonczSygnalem()
    {
        ::kill(pid_t(m_program.processId()), GetParam().numer);
        ASSERT_TRUE(m_program.waitForFinished(30000)) << "the program runs on after the signal";
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_program.exitCode(), 0);
        const QString bledy = QString::fromLocal8Bit(m_program.readAllStandardError());
        EXPECT_FALSE(bledy.contains(QStringLiteral("terminate")) || bledy.contains(QStringLiteral("double free")))
            << qPrintable(bledy);
        EXPECT_TRUE(Zawartosc(PlikUstawien(QStringLiteral("FrachtomatTT.ini"))).contains("[TfMainForm]"));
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

    std::unique_ptr<QTemporaryDir> m_folder = std::make_unique<QTemporaryDir>();
    QProcess m_program;
    QProcess m_klient;

private:
    // Whether the process catches SIGHUP, which only the program's end
    // signals take.
    bool ProgramLapieSighup() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_program.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &wiersz : status.readAll().split('\n')) {
            if (wiersz.startsWith("SigCgt:"))
                return wiersz.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGHUP - 1));
        }
        return false;
    }
};

TEST_P(SygnalyKonca, EndTheProgramAsClosingItsMainWindowDoes)
{
    Uruchom();
    ASSERT_TRUE(Uruchomiony()) << "the program did not start " << qPrintable(m_program.readAllStandardError());
    m_klient.start(QStringLiteral(PM_PYTHON), {QStringLiteral(PM_KLIENT_SYGNAL)});
    ASSERT_TRUE(m_klient.waitForReadyRead(60000));
    ASSERT_EQ(m_klient.readLine().trimmed(), QByteArray("GOTOWY")) << qPrintable(m_klient.readAllStandardError());

    ZakonczSygnalem();

    m_klient.write("\n");
    ASSERT_TRUE(m_klient.waitForFinished(30000));
    EXPECT_TRUE(m_klient.readAll().trimmed().startsWith("org.freedesktop.DBus.Error."));
}

// A signal that comes while the program starts (it opens its databases,
// then its windows) is taken once a loop runs, as the calculation window
// opens and queues its message about the date: the working windows were
// closed and then freed inside that message box's loop, which freed the box
// with them.
TEST_P(SygnalyKonca, EndTheProgramDuringItsStart)
{
    for (const int poPrzejeciu : {300, 1000}) {
        SCOPED_TRACE(poPrzejeciu);
        m_folder = std::make_unique<QTemporaryDir>();
        Uruchom();
        ASSERT_TRUE(SygnalyPrzejete()) << "the program did not start " << qPrintable(m_program.readAllStandardError());
        QThread::msleep(poPrzejeciu);
        ZakonczSygnalem();
    }
}

// A signal that comes while the first start builds the contracts database
// ends the program without a half-built database left beside its place.
TEST_P(SygnalyKonca, EndTheProgramWhileItBuildsItsContractsDatabase)
{
    Uruchom();
    ASSERT_TRUE(Czekaj([this] { return !BudowaneBazy().isEmpty(); }))
        << "no build " << qPrintable(m_program.readAllStandardError());
    ::kill(pid_t(m_program.processId()), GetParam().numer);
    ASSERT_TRUE(m_program.waitForFinished(30000)) << "the program runs on after the signal";
    EXPECT_EQ(BudowaneBazy(), QStringList());
}

// A half-built contracts database that a killed first start left goes at
// the next start, which builds the database.
TEST_F(SygnalyKonca, AHalfBuiltDatabaseOfAKilledStartGoesAtTheNext)
{
    Uruchom();
    ASSERT_TRUE(Czekaj([this] { return !BudowaneBazy().isEmpty(); }))
        << "no build " << qPrintable(m_program.readAllStandardError());
    m_program.kill();
    ASSERT_TRUE(m_program.waitForFinished(30000));
    ASSERT_EQ(BudowaneBazy().size(), 1);
    Uruchom();
    ASSERT_TRUE(Czekaj([this] { return QFileInfo::exists(BazaUmow()); }))
        << "no database " << qPrintable(m_program.readAllStandardError());
    EXPECT_EQ(BudowaneBazy(), QStringList());
}

// The error about a damaged remark styles file is open as the signal comes:
// the dialog closes, and the message box that the calculation window queued
// meanwhile is not shown over windows being freed.
TEST_P(SygnalyKonca, EndTheProgramWithAnErrorDialogOpen)
{
    Uruchom(ProgramZUszkodzonymiUwagami());
    // The error is written into the log just before its dialog opens.
    const QString log = PlikUstawien(QStringLiteral("FrahtomatTT.log"));
    ASSERT_TRUE(Czekaj([&] { return QFile::exists(log); })) << "no error " << qPrintable(m_program.readAllStandardError());
    QThread::msleep(300);
    ZakonczSygnalem();
    const QByteArray zapis = Zawartosc(log);
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(zapis.constData()), zapis.size() / 2)
                    .contains(QStringLiteral("uwagi.xml")));
}

INSTANTIATE_TEST_SUITE_P(Signals, SygnalyKonca, ::testing::ValuesIn(Sygnaly),
                         [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
