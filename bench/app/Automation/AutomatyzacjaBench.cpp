// The program as an automation client drives it: the real program started
// for a private session bus of the benchmark's own (a folder of its own as
// HOME), and a client on that bus entering 10,000 positions, 1,000 at a
// time, and calculating them. Each batch: every position added and
// calculated (Dodaj, its kind, mass and wagons, Zapisz), then the batch
// selected (Zaznacz) and its route set on the main object (DrogaUstalona,
// DrogaKm), which commits the route into the selected positions and
// calculates each, then the last position alone selected. Reported: the
// program's processor time of the last batch against the first
// ("last_to_first"), and the client's waiting time likewise
// ("wall_last_to_first"); after the first batch and after the last, all
// positions selected (ZaznaczWszystkie), changes of the carriage date and
// Obliczaj, each the program's processor time per position at 10,000
// against 1,000 ("..._10k_to_1k"), and the client's wait for one date change
// over 10,000 positions; and the results read back (Pobierz,
// StawkaTaryfowa) of the last thousand positions against the first; the
// memory the program holds at start and with the 10,000 positions.
#include "BenchIterations.h"
#include "PrivateFolders.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace {

const QString Usluga = QStringLiteral("FrachtomatTT.FrachtomatTTIntf");
constexpr int CzasWywolania = 600000;

QString Interfejs(const char *ANazwa)
{
    return QStringLiteral("FrachtomatTT.") + QLatin1String(ANazwa);
}

// A figure of the program's memory in /proc/<pid>/status (VmRSS, RssAnon,
// ...), in megabytes.
double PamiecProgramu(qint64 APid, const QByteArray &APozycja)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(APid));
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program is gone");
    for (const QByteArray &wiersz : status.readAll().split('\n')) {
        if (wiersz.startsWith(APozycja + ':'))
            return wiersz.mid(APozycja.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// The program's processor time so far, in seconds.
double CzasProgramu(qint64 APid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(APid));
    if (!stat.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program is gone");
    // The fields after the command's name: utime and stime are the 12th and 13th.
    const QList<QByteArray> pola = stat.readAll().split(')').last().trimmed().split(' ');
    return double(pola.at(11).toLongLong() + pola.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// A session bus of its own, the program started on it as a client would
// start it, and the client's connection.
class Serwer
{
public:
    Serwer()
    {
        m_magistrala.start(QStringLiteral("dbus-daemon"),
                           {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_magistrala.waitForReadyRead(30000))
            throw std::runtime_error("dbus-daemon did not start");
        const QString adres = QString::fromUtf8(m_magistrala.readLine()).trimmed();
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adres);
        srodowisko.insert(QStringLiteral("HOME"), m_dom.path());
        srodowisko.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dom.filePath(QStringLiteral("config")));
        srodowisko.insert(QStringLiteral("XDG_DATA_HOME"), m_dom.filePath(QStringLiteral("data")));
        srodowisko.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dom.path());
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_program.setProcessEnvironment(srodowisko);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/FrachtomatTT"),
                        {QStringLiteral("-automation")});
        if (!m_program.waitForStarted(30000))
            throw std::runtime_error("the program did not start");
        m_polaczenie = QDBusConnection::connectToBus(adres, QStringLiteral("klient"));
        QElapsedTimer zegar;
        zegar.start();
        while (!m_polaczenie.interface()->isServiceRegistered(Usluga)) {
            if (zegar.elapsed() > 60000 || m_program.state() != QProcess::Running)
                throw std::runtime_error("the program did not register its service");
            QThread::msleep(50);
        }
        m_glowny = Wywolaj(QStringLiteral("/"), "ClassFactory", "CreateInstance").value<QDBusObjectPath>().path();
        m_grupy = Wlasciwosc(m_glowny, "IFrachtomatTTIntf", "GrupyWagonow").value<QDBusObjectPath>().path();
    }

    ~Serwer()
    {
        Wywolaj(QStringLiteral("/"), "ClassFactory", "Release", {QVariant::fromValue(QDBusObjectPath(m_glowny))});
        if (!m_program.waitForFinished(60000))
            m_program.kill();
        QDBusConnection::disconnectFromBus(QStringLiteral("klient"));
        m_magistrala.terminate();
        m_magistrala.waitForFinished(30000);
    }

    QVariant Wywolaj(const QString &ASciezka, const char *AInterfejs, const char *AMetoda,
                     const QVariantList &AArgumenty = {})
    {
        QDBusMessage wywolanie =
            QDBusMessage::createMethodCall(Usluga, ASciezka, Interfejs(AInterfejs), QLatin1String(AMetoda));
        wywolanie.setArguments(AArgumenty);
        const QDBusMessage odpowiedz = m_polaczenie.call(wywolanie, QDBus::Block, CzasWywolania);
        if (odpowiedz.type() == QDBusMessage::ErrorMessage)
            throw std::runtime_error((QLatin1String(AMetoda) + QStringLiteral(": ") + odpowiedz.errorMessage()).toStdString());
        return odpowiedz.arguments().value(0);
    }

    QVariant Wlasciwosc(const QString &ASciezka, const char *AInterfejs, const char *ANazwa)
    {
        QDBusMessage wywolanie = QDBusMessage::createMethodCall(Usluga, ASciezka,
                                                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                                                QStringLiteral("Get"));
        wywolanie.setArguments({Interfejs(AInterfejs), QLatin1String(ANazwa)});
        const QDBusMessage odpowiedz = m_polaczenie.call(wywolanie, QDBus::Block, CzasWywolania);
        if (odpowiedz.type() == QDBusMessage::ErrorMessage)
            throw std::runtime_error(odpowiedz.errorMessage().toStdString());
        return odpowiedz.arguments().value(0).value<QDBusVariant>().variant();
    }

    void Ustaw(const QString &ASciezka, const char *AInterfejs, const char *ANazwa, const QVariant &AWartosc)
    {
        QDBusMessage wywolanie = QDBusMessage::createMethodCall(Usluga, ASciezka,
                                                                QStringLiteral("org.freedesktop.DBus.Properties"),
                                                                QStringLiteral("Set"));
        wywolanie.setArguments({Interfejs(AInterfejs), QLatin1String(ANazwa), QVariant::fromValue(QDBusVariant(AWartosc))});
        const QDBusMessage odpowiedz = m_polaczenie.call(wywolanie, QDBus::Block, CzasWywolania);
        if (odpowiedz.type() == QDBusMessage::ErrorMessage)
            throw std::runtime_error((QLatin1String(ANazwa) + QStringLiteral(": ") + odpowiedz.errorMessage()).toStdString());
    }

    const QString &Glowny() const { return m_glowny; }
    const QString &Grupy() const { return m_grupy; }
    double Czas() const { return CzasProgramu(m_program.processId()); }
    double Pamiec(const char *APozycja) const { return PamiecProgramu(m_program.processId(), APozycja); }

private:
    QTemporaryDir m_dom;
    QProcess m_magistrala;
    QProcess m_program;
    QDBusConnection m_polaczenie{QString()};
    QString m_glowny;
    QString m_grupy;
};

// One batch: its positions added, selected, their route set.
void Paczka(Serwer &ASerwer, int AOd, int AIlosc)
{
    for (int i = 0; i < AIlosc; ++i) {
        const QString grupa = ASerwer.Wywolaj(ASerwer.Grupy(), "IGrupyWagonowIntf", "Dodaj").value<QDBusObjectPath>().path();
        ASerwer.Ustaw(grupa, "IGrupaWagonowIntf", "RodzajPrzewozu", 0);
        ASerwer.Ustaw(grupa, "IGrupaWagonowIntf", "MasaNetto", 20.0 + (AOd + i) % 40);
        ASerwer.Ustaw(grupa, "IGrupaWagonowIntf", "IloscWagonow", 1 + (AOd + i) % 3);
        ASerwer.Wywolaj(ASerwer.Grupy(), "IGrupyWagonowIntf", "Zapisz", {false});
    }
    const int ostatnia = AOd + AIlosc - 1;
    ASerwer.Wywolaj(ASerwer.Grupy(), "IGrupyWagonowIntf", "Zaznacz", {AOd, ostatnia, 0});
    ASerwer.Ustaw(ASerwer.Glowny(), "IFrachtomatTTIntf", "DrogaUstalona", true);
    ASerwer.Ustaw(ASerwer.Glowny(), "IFrachtomatTTIntf", "DrogaKm", 100 + AOd % 300);
    ASerwer.Wywolaj(ASerwer.Grupy(), "IGrupyWagonowIntf", "Zaznacz", {ostatnia, ostatnia, 0});
}

// The results of the positions AOd.. read back; the client's waiting time.
double Odczyt(Serwer &ASerwer, int AOd, int AIlosc)
{
    QElapsedTimer zegar;
    zegar.start();
    for (int numer = AOd; numer < AOd + AIlosc; ++numer) {
        const QString grupa =
            ASerwer.Wywolaj(ASerwer.Grupy(), "IGrupyWagonowIntf", "Pobierz", {numer}).value<QDBusObjectPath>().path();
        benchmark::DoNotOptimize(ASerwer.Wlasciwosc(grupa, "IGrupaWagonowIntf", "StawkaTaryfowa"));
    }
    return double(zegar.nsecsElapsed()) / 1e9;
}

// The operations over every position, each the program's processor time
// per position.
struct Wszystkie
{
    int pozycje;
    double zaznaczenie;
    double zmianaDaty;
    double obliczaj;
};

// The date changes go to the other day and back.
Wszystkie OperacjeNaWszystkich(Serwer &ASerwer, double ADataPrzewozu, double AInnaData)
{
    const int ilosc = ASerwer.Wlasciwosc(ASerwer.Grupy(), "IGrupyWagonowIntf", "Ilosc").toInt();
    // The program's time is counted in ticks of 10 ms: a quick operation is
    // repeated until it takes several.
    const auto czas = [&](int APowtorzenia, const std::function<void()> &AOperacja) {
        const double start = ASerwer.Czas();
        for (int i = 0; i < APowtorzenia; ++i)
            AOperacja();
        return (ASerwer.Czas() - start) / (double(ilosc) * APowtorzenia);
    };
    Wszystkie wynik;
    wynik.pozycje = ilosc;
    wynik.zaznaczenie =
        czas(50, [&] { ASerwer.Wywolaj(ASerwer.Grupy(), "IGrupyWagonowIntf", "ZaznaczWszystkie", {0}); });
    bool inna = false;
    wynik.zmianaDaty = czas(4, [&] {
        inna = !inna;
        ASerwer.Ustaw(ASerwer.Glowny(), "IFrachtomatTTIntf", "DataPrzewozu", inna ? AInnaData : ADataPrzewozu);
    });
    wynik.obliczaj = czas(4, [&] { ASerwer.Wywolaj(ASerwer.Glowny(), "IFrachtomatTTIntf", "Obliczaj"); });
    return wynik;
}

void WprowadzanieIObliczanie(benchmark::State &AStan)
{
    const int Paczka1000 = BenchAmount(1000, 5);
    constexpr int Paczki = 10;
    for (auto _ : AStan) {
        Serwer serwer;
        serwer.Ustaw(serwer.Glowny(), "IFrachtomatTTIntf", "DataPrzewozu", 43983.0); // 2020-06-01
        AStan.counters["program_start_mb"] = serwer.Pamiec("VmRSS");
        std::vector<double> programu;
        std::vector<double> klienta;
        Wszystkie przy1000{};
        for (int paczka = 0; paczka < Paczki; ++paczka) {
            const int od = serwer.Wlasciwosc(serwer.Grupy(), "IGrupyWagonowIntf", "Ilosc").toInt() + 1;
            QElapsedTimer zegar;
            zegar.start();
            const double start = serwer.Czas();
            Paczka(serwer, od, Paczka1000);
            programu.push_back(serwer.Czas() - start);
            klienta.push_back(double(zegar.nsecsElapsed()) / 1e9);
            if (paczka == 0)
                przy1000 = OperacjeNaWszystkich(serwer, 43983.0, 43984.0); // 2020-06-01, 2020-06-02
        }
        AStan.counters["positions"] = serwer.Wlasciwosc(serwer.Grupy(), "IGrupyWagonowIntf", "Ilosc").toInt();
        AStan.counters["first_1000_cpu_s"] = programu.front();
        AStan.counters["last_1000_cpu_s"] = programu.back();
        AStan.counters["last_to_first"] = programu.back() / programu.front();
        AStan.counters["wall_last_to_first"] = klienta.back() / klienta.front();

        const Wszystkie przy10000 = OperacjeNaWszystkich(serwer, 43983.0, 43984.0);
        QElapsedTimer zegar;
        zegar.start();
        serwer.Ustaw(serwer.Glowny(), "IFrachtomatTTIntf", "DataPrzewozu", 43984.0);
        AStan.counters["date_change_10k_wall_s"] = double(zegar.nsecsElapsed()) / 1e9;
        AStan.counters["date_change_10k_cpu_s"] = przy10000.zmianaDaty * przy10000.pozycje;
        AStan.counters["obliczaj_10k_cpu_s"] = przy10000.obliczaj * przy10000.pozycje;
        AStan.counters["select_all_10k_to_1k"] = przy10000.zaznaczenie / przy1000.zaznaczenie;
        AStan.counters["date_change_10k_to_1k"] = przy10000.zmianaDaty / przy1000.zmianaDaty;
        AStan.counters["obliczaj_10k_to_1k"] = przy10000.obliczaj / przy1000.obliczaj;
        AStan.counters["program_10k_mb"] = serwer.Pamiec("VmRSS");
        AStan.counters["program_10k_anon_mb"] = serwer.Pamiec("RssAnon");
        AStan.counters["program_10k_file_mb"] = serwer.Pamiec("RssFile");
        const int ilosc = serwer.Wlasciwosc(serwer.Grupy(), "IGrupyWagonowIntf", "Ilosc").toInt();
        AStan.counters["read_last_to_first"] = Odczyt(serwer, ilosc - Paczka1000 + 1, Paczka1000) / Odczyt(serwer, 1, Paczka1000);
    }
}
BENCHMARK(WprowadzanieIObliczanie)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    const PrivateFolders folders;
    QCoreApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
