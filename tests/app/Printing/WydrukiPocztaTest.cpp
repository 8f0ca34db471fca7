#include "WydrukiFixture.h"

#include "ExportReaders.h"

#include "Printing/PrintingTexts.h"
#include "Printing/uWydrukiEksport.h"
#include "Printing/uWydrukiPoczta.h"
#include "Ui/PmUiTexts.h"

#include "Report/PreparedReport.h"
#include "Report/ReportPreview.h"
#include "engine/EngineFolders.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

const TWartosciPol Trasa = {{"DrogaUstalona", 1}, {"DrogaKm", 120}};

// What the error the action raises says, and what it keeps for whoever
// looks further.
struct TBlad
{
    QString Komunikat;
    QString Szczegoly;
};

template <class F>
TBlad Blad(F &&ADzialanie)
{
    try {
        ADzialanie();
    } catch (const Exception &e) {
        return {e.Message(), e.Details()};
    }
    return {};
}

// Debian's aiosmtpd on the loopback, started for one test: the server that
// keeps what it receives, or another script of the fixtures with its mode.
class SerwerSmtp
{
public:
    explicit SerwerSmtp(const QString &AFolder, const char *ASkrypt = "SerwerSmtp.py", const QStringList &ATryb = {})
        : m_folder(AFolder)
    {
        m_proces.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral(PRINTING_FIXTURES "/") + QLatin1String(ASkrypt), AFolder} + ATryb);
        EXPECT_TRUE(m_proces.waitForReadyRead(30000)) << m_proces.readAllStandardError().toStdString();
        m_port = m_proces.readLine().trimmed().toInt();
    }
    ~SerwerSmtp()
    {
        m_proces.closeWriteChannel();
        if (!m_proces.waitForFinished(10000))
            m_proces.kill();
    }
    int Port() const { return m_port; }
    int Odebrane() const { return Znaczniki("mail-*.eml"); }
    // How many files of the pattern the server left in its folder.
    int Znaczniki(const char *AWzorzec) const
    {
        return int(QDir(m_folder).entryList({QLatin1String(AWzorzec)}).size());
    }
    // The n-th mail as received (1-based); its attachments are saved beside it.
    QJsonObject Poczta(int ANumer) const
    {
        const QString plik = QDir(m_folder).filePath(QStringLiteral("mail-%1.eml").arg(ANumer));
        const QString json = ReaderOutput(QStringLiteral("/usr/bin/python3"),
                                          {QStringLiteral(PRINTING_FIXTURES "/CzytnikPoczty.py"), plik});
        return QJsonDocument::fromJson(json.toUtf8()).object();
    }
    QJsonObject Koperta(int ANumer) const
    {
        QFile plik(QDir(m_folder).filePath(QStringLiteral("mail-%1.json").arg(ANumer)));
        EXPECT_TRUE(plik.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(plik.readAll()).object();
    }

private:
    QString m_folder;
    QProcess m_proces;
    int m_port = 0;
};

class WydrukiPocztaTest : public WydrukiTest
{
protected:
    void SetUp() override
    {
        WydrukiTest::SetUp();
        SetEngineUserFolder(m_uzytkownik.path());
        QDir().mkpath(m_odebrane);
        OtworzWydruki();
        Zatwierdz(Trasa);
        Zatwierdz({{"Masa", 40.0}, {"TowarNr", QStringLiteral("2701")}});
        m_wydruki->SetPlikRaportu(QStringLiteral("Wydruki\\Wyniki.xml"));
    }
    void TearDown() override
    {
        SetEngineUserFolder(QString());
        WydrukiTest::TearDown();
    }

    TWydrukPocztaWiadomosc Wiadomosc(int APort, const QString &AZalacznik) const
    {
        TWydrukPocztaWiadomosc wiadomosc;
        wiadomosc.Ustawienia.Serwer = QStringLiteral("127.0.0.1");
        wiadomosc.Ustawienia.Port = APort;
        wiadomosc.Ustawienia.NadawcaAdres = QStringLiteral("spedycja@example.com");
        wiadomosc.Ustawienia.Adresat = QStringLiteral("klient@example.com");
        wiadomosc.Ustawienia.Temat = QStringLiteral("Zestawienie");
        wiadomosc.Ustawienia.Zalacznik = AZalacznik;
        wiadomosc.Tresc = QStringLiteral("W załączeniu.");
        return wiadomosc;
    }

    QTemporaryDir m_uzytkownik;
    const QString m_odebrane = QDir(m_folder.path()).filePath(QStringLiteral("odebrane"));
};

TEST_F(WydrukiPocztaTest, TheDefaultsArePort25AndAMinuteAndTheSettingsLiveInTheReportLayersFile)
{
    EXPECT_EQ(WydrukiUstawieniaPlik(), QDir(m_uzytkownik.path()).filePath(QStringLiteral("Wydruki.ini")));
    const TWydrukPocztaUstawienia domyslne = WydrukPocztaOdczytaj(WydrukiUstawieniaPlik());
    EXPECT_EQ(domyslne.Port, 25);
    EXPECT_EQ(domyslne.LimitCzasu, 60);
    SetEngineUserFolder(QString());
    EXPECT_TRUE(WydrukiUstawieniaPlik().isEmpty());
}

TEST_F(WydrukiPocztaTest, ThePreviewSendsThePrintoutAttachedAndKeepsTheSettingsButNeverThePassword)
{
    const SerwerSmtp serwer(m_odebrane);
    ASSERT_GT(serwer.Port(), 0);
    PrzyOknieModalnym([&](QWidget *APodglad) {
        PrzyOknieModalnym([&](QWidget *AOkno) {
            EXPECT_EQ(AOkno->windowTitle(), QStringLiteral("Wysłanie wydruku pocztą"));
            EXPECT_EQ(AOkno->findChild<QSpinBox *>(QStringLiteral("sbPort"))->value(), 25);
            EXPECT_EQ(AOkno->findChild<QSpinBox *>(QStringLiteral("sbLimitCzasu"))->value(), 60);
            EXPECT_EQ(AOkno->findChild<QLineEdit *>(QStringLiteral("edHaslo"))->echoMode(), QLineEdit::Password);
            AOkno->findChild<QLineEdit *>(QStringLiteral("edAdresat"))->setText(QStringLiteral("klient@example.com; biuro@example.com"));
            AOkno->findChild<QLineEdit *>(QStringLiteral("edTemat"))->setText(QStringLiteral("Obliczenie należności"));
            AOkno->findChild<QPlainTextEdit *>(QStringLiteral("edTresc"))->setPlainText(QStringLiteral("Dzień dobry,\nprzesyłam wydruk."));
            AOkno->findChild<QComboBox *>(QStringLiteral("cbZalacznik"))->setCurrentText(PrintingTexts::SEksportPdf);
            AOkno->findChild<QLineEdit *>(QStringLiteral("edSerwer"))->setText(QStringLiteral("127.0.0.1"));
            AOkno->findChild<QSpinBox *>(QStringLiteral("sbPort"))->setValue(serwer.Port());
            AOkno->findChild<QLineEdit *>(QStringLiteral("edNadawcaAdres"))->setText(QStringLiteral("spedycja@example.com"));
            AOkno->findChild<QLineEdit *>(QStringLiteral("edNadawcaNazwa"))->setText(QStringLiteral("Dział spedycji"));
            AOkno->findChild<QPushButton *>(QStringLiteral("btnWyslij"))->click();
        });
        APodglad->findChild<QAction *>(QStringLiteral("actPoczta"))->trigger();
        APodglad->close();
    });
    m_wydruki->Wykonaj();

    ASSERT_EQ(serwer.Odebrane(), 1);
    const QJsonObject koperta = serwer.Koperta(1);
    EXPECT_EQ(koperta[QStringLiteral("from")].toString(), QStringLiteral("spedycja@example.com"));
    EXPECT_EQ(koperta[QStringLiteral("to")].toArray().toVariantList(),
              (QVariantList{QStringLiteral("klient@example.com"), QStringLiteral("biuro@example.com")}));
    const QJsonObject poczta = serwer.Poczta(1);
    EXPECT_EQ(poczta[QStringLiteral("subject")].toString(), QStringLiteral("Obliczenie należności"));
    EXPECT_EQ(poczta[QStringLiteral("from")].toString(), QStringLiteral("Dział spedycji <spedycja@example.com>"));
    EXPECT_TRUE(poczta[QStringLiteral("text")].toString().contains(QStringLiteral("przesyłam wydruk.")));
    const QJsonArray zalaczniki = poczta[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(zalaczniki.size(), 1);
    EXPECT_EQ(zalaczniki[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Wydruk.pdf"));
    EXPECT_EQ(zalaczniki[0].toObject()[QStringLiteral("type")].toString(), QStringLiteral("application/pdf"));
    const QString tekst = PdfTextOf(QDir(m_odebrane).filePath(QStringLiteral("Wydruk.pdf")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("NHM 2701"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("120 km"))) << tekst.toStdString();

    const TWydrukPocztaUstawienia zapamietane = WydrukPocztaOdczytaj(WydrukiUstawieniaPlik());
    EXPECT_EQ(zapamietane.Serwer, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(zapamietane.Port, serwer.Port());
    EXPECT_EQ(zapamietane.Adresat, QStringLiteral("klient@example.com; biuro@example.com"));
    EXPECT_EQ(zapamietane.Zalacznik, PrintingTexts::SEksportPdf);
    QFile ini(WydrukiUstawieniaPlik());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(ini.readAll()).contains(QStringLiteral("Has"), Qt::CaseInsensitive));
}

TEST_F(WydrukiPocztaTest, TheAttachmentTakesTheChosenFormatAndItsType)
{
    const SerwerSmtp serwer(m_odebrane);
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const struct
    {
        const QString &Format;
        const char *Plik;
        const char *Typ;
    } przypadki[] = {
        {PrintingTexts::SEksportXls, "Wydruk.xls", "application/vnd.ms-excel"},
        {PrintingTexts::SEksportOdt, "Wydruk.odt", "application/vnd.oasis.opendocument.text"},
        {PrintingTexts::SEksportCsv, "Wydruk.csv", "text/csv"},
        {PrintingTexts::SEksportXlsx, "Wydruk.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    };
    int numer = 0;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Plik);
        WydrukPocztaWyslij(Wiadomosc(serwer.Port(), p.Format), WydrukFormaty(), *wydruk);
        ASSERT_EQ(serwer.Odebrane(), ++numer);
        const QJsonArray zalaczniki = serwer.Poczta(numer)[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(zalaczniki.size(), 1);
        EXPECT_EQ(zalaczniki[0].toObject()[QStringLiteral("name")].toString(), QString::fromLatin1(p.Plik));
        EXPECT_EQ(zalaczniki[0].toObject()[QStringLiteral("type")].toString(), QString::fromLatin1(p.Typ));
    }
    const QList<QVariantList> wiersze = SheetRowsOf(QDir(m_odebrane).filePath(QStringLiteral("Wydruk.xls")));
    ASSERT_EQ(wiersze.size(), 3);
    EXPECT_EQ(wiersze[2].value(wiersze[1].indexOf(QStringLiteral("Masa netto wagonu [t]"))), QVariant(40.0));
}

TEST_F(WydrukiPocztaTest, AServerCertificateThatCannotBeTrustedIsNamedInPolish)
{
    const SerwerSmtp serwer(m_odebrane, "SerwerSmtpTls.py");
    ASSERT_GT(serwer.Port(), 0);
    TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(serwer.Port(), PrintingTexts::SEksportPdf);
    wiadomosc.Ustawienia.Uzytkownik = QStringLiteral("spedycja");
    wiadomosc.Haslo = QStringLiteral("tajne-haslo");
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const TBlad blad = Blad([&] { WydrukPocztaWyslij(wiadomosc, WydrukFormaty(), *wydruk); });
    EXPECT_EQ(blad.Komunikat, QStringLiteral("Nie wysłano wiadomości: ") + PmUiTexts::SSmtpCertificate);
    // libcurl's own words are left for whoever looks further.
    EXPECT_TRUE(blad.Szczegoly.contains(QStringLiteral("SSL certificate problem: self-signed certificate")))
        << blad.Szczegoly.toStdString();
}

TEST_F(WydrukiPocztaTest, APasswordIsNeverSentToAServerWithoutTls)
{
    const SerwerSmtp serwer(m_odebrane);
    TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(serwer.Port(), PrintingTexts::SEksportPdf);
    wiadomosc.Ustawienia.Uzytkownik = QStringLiteral("spedycja");
    wiadomosc.Haslo = QStringLiteral("tajne-haslo");
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const QString komunikat = Komunikat([&] { WydrukPocztaWyslij(wiadomosc, WydrukFormaty(), *wydruk); });
    EXPECT_TRUE(komunikat.startsWith(QStringLiteral("Nie wysłano wiadomości: "))) << komunikat.toStdString();
    EXPECT_TRUE(komunikat.contains(QStringLiteral("TLS"))) << komunikat.toStdString();
    EXPECT_EQ(serwer.Odebrane(), 0);
}

TEST_F(WydrukiPocztaTest, WhatIsMissingIsNamedAndASilentServerIsGivenUpAfterTheLimit)
{
    QTcpServer cichy;
    ASSERT_TRUE(cichy.listen(QHostAddress::LocalHost));
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const std::vector<ReportExportFormat> formaty = WydrukFormaty();
    const auto bez = [&](std::function<void(TWydrukPocztaUstawienia &)> AZmiana) {
        TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(cichy.serverPort(), PrintingTexts::SEksportPdf);
        AZmiana(wiadomosc.Ustawienia);
        return Komunikat([&] { WydrukPocztaWyslij(wiadomosc, formaty, *wydruk); });
    };
    EXPECT_EQ(bez([](TWydrukPocztaUstawienia &U) { U.Adresat = QStringLiteral(" ; "); }),
              QStringLiteral("Podaj adres odbiorcy wiadomości."));
    EXPECT_EQ(bez([](TWydrukPocztaUstawienia &U) { U.NadawcaAdres.clear(); }), QStringLiteral("Podaj adres nadawcy wiadomości."));
    EXPECT_EQ(bez([](TWydrukPocztaUstawienia &U) { U.Serwer = QStringLiteral("  "); }),
              QStringLiteral("Podaj serwer poczty wychodzącej (SMTP)."));
    EXPECT_EQ(bez([](TWydrukPocztaUstawienia &U) { U.Zalacznik = QStringLiteral("Nieznany (*.abc)"); }),
              QStringLiteral("Nieznany format załącznika: Nieznany (*.abc)"));
    EXPECT_EQ(bez([](TWydrukPocztaUstawienia &U) { U.LimitCzasu = 1; }),
              QStringLiteral("Nie wysłano wiadomości: Serwer SMTP nie odpowiedział w ciągu 1 s."));
}

TEST_F(WydrukiPocztaTest, AnAddressOfNoMailFormIsNamedBeforeAnyConnection)
{
    QTcpServer cichy;
    ASSERT_TRUE(cichy.listen(QHostAddress::LocalHost));
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const struct
    {
        const char *Adresat;
        const char *Nadawca;
        const char *Zly;
    } przypadki[] = {
        {"klient@example.com; to-nie-jest-adres", "spedycja@example.com", "to-nie-jest-adres"},
        {"klient@example.com, biuro@@example.com", "spedycja@example.com", "biuro@@example.com"},
        {"jan kowalski@example.com", "spedycja@example.com", "jan kowalski@example.com"},
        {"klient@example..com", "spedycja@example.com", "klient@example..com"},
        {"klient@example.com", "spedycja", "spedycja"},
        {"@example.com", "spedycja@example.com", "@example.com"},
        {"klient@example.com", "@example.com", "@example.com"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Adresat);
        TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(cichy.serverPort(), PrintingTexts::SEksportPdf);
        wiadomosc.Ustawienia.Adresat = QString::fromUtf8(p.Adresat);
        wiadomosc.Ustawienia.NadawcaAdres = QString::fromUtf8(p.Nadawca);
        // A server reached is given up soon.
        wiadomosc.Ustawienia.LimitCzasu = 1;
        EXPECT_EQ(Komunikat([&] { WydrukPocztaWyslij(wiadomosc, WydrukFormaty(), *wydruk); }),
                  QStringLiteral("Nieprawidłowy adres e-mail: ") + QString::fromUtf8(p.Zly));
    }
    // Nothing reached the server, neither taken in while the program waited
    // nor waiting to be.
    EXPECT_FALSE(cichy.hasPendingConnections() || cichy.waitForNewConnection(0));
}

// A temporary folder the attachment cannot be written in is named in
// Polish; the system's words are the details. Nothing is sent.
TEST_F(WydrukiPocztaTest, ATemporaryFolderThatTakesNoAttachmentIsNamedInPolish)
{
    QTcpServer cichy;
    ASSERT_TRUE(cichy.listen(QHostAddress::LocalHost));
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    // A file where the folder should be stops root as well as any user.
    const QString tymczasowy = QDir(m_folder.path()).filePath(QStringLiteral("nie-folder"));
    ASSERT_TRUE(QFile(tymczasowy).open(QIODevice::WriteOnly));
    TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(cichy.serverPort(), PrintingTexts::SEksportCsv);
    wiadomosc.Ustawienia.LimitCzasu = 1;
    const QByteArray poprzedni = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tymczasowy));
    const TBlad blad = Blad([&] { WydrukPocztaWyslij(wiadomosc, WydrukFormaty(), *wydruk); });
    qputenv("TMPDIR", poprzedni);
    EXPECT_EQ(blad.Komunikat, PrintingTexts::SPocztaBrakFolderu.arg(tymczasowy));
    EXPECT_FALSE(blad.Szczegoly.isEmpty());
    EXPECT_FALSE(cichy.hasPendingConnections() || cichy.waitForNewConnection(0));
}

// Letters beyond ASCII before the "@" go only to a server that offers
// SMTPUTF8; another is told nothing of the address and the user is told
// why. A domain of such letters reaches any server in its ASCII form.
TEST_F(WydrukiPocztaTest, AnAddressWithPolishLettersGoesOnlyToAServerThatTakesIt)
{
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const struct
    {
        const char *Adresat;
        bool Smtputf8;
        const char *Koperta; // the recipient the server was given; none when not sent
        const char *Komunikat;
    } przypadki[] = {
        {"żółw@przykład.pl", true, "żółw@xn--przykad-rjb.pl", ""},
        {"żółw@przykład.pl", false, nullptr,
         "Nie wysłano wiadomości: Serwer SMTP nie przyjmuje adresów ze znakami spoza ASCII (np. polskimi literami) "
         "przed znakiem @; podaj adres bez nich lub inny serwer: żółw@przykład.pl"},
        {"jan@przykład.pl", false, "jan@xn--przykad-rjb.pl", ""},
    };
    int numer = 0;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(std::string(p.Adresat) + (p.Smtputf8 ? " SMTPUTF8" : ""));
        const QString odebrane = QDir(m_odebrane).filePath(QString::number(++numer));
        ASSERT_TRUE(QDir().mkpath(odebrane));
        const SerwerSmtp serwer(odebrane, "SerwerSmtp.py",
                                p.Smtputf8 ? QStringList{QStringLiteral("smtputf8")} : QStringList());
        ASSERT_GT(serwer.Port(), 0);
        TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(serwer.Port(), PrintingTexts::SEksportCsv);
        wiadomosc.Ustawienia.Adresat = QString::fromUtf8(p.Adresat);
        EXPECT_EQ(Komunikat([&] { WydrukPocztaWyslij(wiadomosc, WydrukFormaty(), *wydruk); }),
                  QString::fromUtf8(p.Komunikat));
        ASSERT_EQ(serwer.Odebrane(), p.Koperta ? 1 : 0);
        if (p.Koperta) {
            EXPECT_EQ(serwer.Koperta(1)[QStringLiteral("to")].toArray().toVariantList(),
                      QVariantList{QString::fromUtf8(p.Koperta)});
            EXPECT_EQ(serwer.Poczta(1)[QStringLiteral("to")].toString(), QString::fromUtf8(p.Adresat));
        }
    }
}

// What went wrong comes in Polish, libcurl's words only as the details.
TEST_F(WydrukiPocztaTest, AServerThatStopsHalfWayIsDescribedInPolish)
{
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    const struct
    {
        const char *Tryb;
        const QString &Format;
        const char *Komunikat;
    } przypadki[] = {
        {"data-250", PrintingTexts::SEksportPdf,
         "Nie wysłano wiadomości: Wymiana z serwerem SMTP nie powiodła się: serwer odpowiedział niezgodnie z "
         "protokołem albo przerwał połączenie."},
        // A page as a bitmap: megabytes, far more than the connection holds.
        {"stall", PrintingTexts::SEksportBmp,
         "Nie wysłano wiadomości: Wysyłanie wiadomości do serwera SMTP nie zakończyło się w ciągu 2 s."},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Tryb);
        const SerwerSmtp serwer(m_odebrane, "SerwerSmtpNietypowy.py", {QLatin1String(p.Tryb)});
        ASSERT_GT(serwer.Port(), 0);
        TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(serwer.Port(), p.Format);
        wiadomosc.Ustawienia.LimitCzasu = 2;
        EXPECT_EQ(Komunikat([&] { WydrukPocztaWyslij(wiadomosc, WydrukFormaty(), *wydruk); }), QString::fromUtf8(p.Komunikat));
    }
}

// Fills the mail window for a sending to the server on the loopback.
void OknoWypelnij(QWidget *AOkno, int APort, int ALimit, const QString &AFormat)
{
    const auto pole = [AOkno](const char *ANazwa) { return AOkno->findChild<QLineEdit *>(QLatin1String(ANazwa)); };
    pole("edAdresat")->setText(QStringLiteral("klient@example.com"));
    pole("edSerwer")->setText(QStringLiteral("127.0.0.1"));
    pole("edNadawcaAdres")->setText(QStringLiteral("spedycja@example.com"));
    AOkno->findChild<QComboBox *>(QStringLiteral("cbZalacznik"))->setCurrentText(AFormat);
    AOkno->findChild<QSpinBox *>(QStringLiteral("sbPort"))->setValue(APort);
    AOkno->findChild<QSpinBox *>(QStringLiteral("sbLimitCzasu"))->setValue(ALimit);
}

// Sends from the mail window and gives the message the sending ended with.
// The window's own timer, which runs only while the window takes its
// events, answers each message and, at each tick while the server holds the
// sending, runs the action with the window that has the keys then.
QString WyslijZOkna(QWidget *AOkno, const SerwerSmtp &ASerwer, const std::function<void(QWidget *)> &AWZastoju)
{
    QString komunikat;
    QTimer zegar;
    zegar.setInterval(100);
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        QWidget *modalne = QApplication::activeModalWidget();
        if (auto *blad = qobject_cast<QMessageBox *>(modalne)) {
            komunikat = blad->text();
            blad->accept();
        } else if (komunikat.isEmpty() && ASerwer.Znaczniki("stalled-*") > 0) {
            AWZastoju(modalne);
        }
    });
    zegar.start();
    AOkno->findChild<QPushButton *>(QStringLiteral("btnWyslij"))->click();
    return komunikat;
}

// A click as the window system gives it, so that a window that a modal one
// blocks does not take it.
void KliknijJakUzytkownik(QWidget *AWidzet)
{
    QWidget *okno = AWidzet->window();
    QTest::mouseClick(okno->windowHandle(), Qt::LeftButton, {}, AWidzet->mapTo(okno, AWidzet->rect().center()));
}

// A server that stops answering after the message, or stops reading it,
// holds the sending no longer than the limit. Meanwhile the window answers
// and offers to stop, and keys and clicks given to the mail window start no
// second sending.
TEST_F(WydrukiPocztaTest, AStalledServerHoldsTheSendingNoLongerThanTheLimitWhileTheWindowAnswers)
{
    const struct
    {
        const char *Tryb;
        int Limit;
        bool Przerwij; // the user stops the sending
        const char *Komunikat;
    } przypadki[] = {
        // The whole message went out: the server may hold it.
        {"no-reply", 3, false,
         "Nie wiadomo, czy wiadomość wysłano: Cała wiadomość została wysłana do serwera SMTP, ale nie potwierdził on "
         "w ciągu 3 s jej przyjęcia; mógł ją jednak przyjąć. Sprawdź to, zanim wyślesz ją ponownie."},
        // The message fits in the connection's buffers.
        {"stall", 3, false,
         "Nie wiadomo, czy wiadomość wysłano: Cała wiadomość została wysłana do serwera SMTP, ale nie potwierdził on "
         "w ciągu 3 s jej przyjęcia; mógł ją jednak przyjąć. Sprawdź to, zanim wyślesz ją ponownie."},
        // Stopped, the sending says so and the window keeps what was typed.
        {"no-reply", 60, true,
         "Wysyłanie wiadomości przerwano, ale cała wiadomość została już wysłana do serwera SMTP, który mógł ją "
         "przyjąć. Sprawdź to, zanim wyślesz ją ponownie."},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Tryb + std::string(p.Przerwij ? " stopped" : ""));
        const QString odebrane = QDir(m_odebrane).filePath(QString::number(p.Limit) + QLatin1String(p.Tryb));
        ASSERT_TRUE(QDir().mkpath(odebrane));
        const SerwerSmtp serwer(odebrane, "SerwerSmtpNietypowy.py", {QLatin1String(p.Tryb)});
        ASSERT_GT(serwer.Port(), 0);
        QString komunikat;
        QString przerwij;
        int odpowiedziWZastoju = 0;
        qint64 wysylanie = -1;
        bool oknoZachowane = false;
        PrzyOknieModalnym([&](QWidget *APodglad) {
            PrzyOknieModalnym([&](QWidget *AOkno) {
                OknoWypelnij(AOkno, serwer.Port(), p.Limit, PrintingTexts::SEksportCsv);
                auto *wyslij = AOkno->findChild<QPushButton *>(QStringLiteral("btnWyslij"));
                QElapsedTimer czas;
                czas.start();
                komunikat = WyslijZOkna(AOkno, serwer, [&](QWidget *AModalne) {
                    ++odpowiedziWZastoju;
                    auto *postep = qobject_cast<QProgressDialog *>(AModalne);
                    if (odpowiedziWZastoju == 1) {
                        przerwij = postep ? postep->findChild<QPushButton *>()->text() : QString();
                        // Apart from the window's timer, which must go on
                        // answering should a second sending start.
                        QTimer::singleShot(0, AOkno, [AOkno, wyslij] {
                            QTest::keyClick(AOkno->windowHandle(), Qt::Key_Return);
                            KliknijJakUzytkownik(wyslij);
                        });
                    } else if (odpowiedziWZastoju == 5 && p.Przerwij && postep) {
                        KliknijJakUzytkownik(postep->findChild<QPushButton *>());
                    }
                });
                wysylanie = czas.elapsed();
                oknoZachowane = AOkno->isVisible()
                    && AOkno->findChild<QLineEdit *>(QStringLiteral("edAdresat"))->text() == QStringLiteral("klient@example.com");
                AOkno->close();
            });
            APodglad->findChild<QAction *>(QStringLiteral("actPoczta"))->trigger();
            APodglad->close();
        });
        m_wydruki->Wykonaj();

        EXPECT_EQ(komunikat, QString::fromUtf8(p.Komunikat));
        // The limit and a generous margin; a stopped sending ends long before its limit.
        EXPECT_LT(wysylanie, (p.Przerwij ? p.Limit : p.Limit + 30) * 1000LL);
        // The window's timer ran on while the server held the sending.
        EXPECT_GE(odpowiedziWZastoju, 5);
        EXPECT_EQ(przerwij, QStringLiteral("Przerwij"));
        EXPECT_TRUE(oknoZachowane);
        EXPECT_EQ(serwer.Znaczniki("data-*"), 1);
    }
}

// Each cause of a failed sending is said in Polish; libcurl's words, or the
// server's, are only its details.
TEST_F(WydrukiPocztaTest, EachFailureNamesItsCauseInPolishAndKeepsLibcurlsWordsAsItsDetails)
{
    const std::unique_ptr<PreparedReport> wydruk = m_wydruki->Przygotuj();
    // A port no server listens on: taken from the system, then given back.
    QTcpServer zwolniony;
    ASSERT_TRUE(zwolniony.listen(QHostAddress::LocalHost));
    const int zamkniety = zwolniony.serverPort();
    zwolniony.close();
    QTcpServer cichy;
    ASSERT_TRUE(cichy.listen(QHostAddress::LocalHost));
    const struct
    {
        const char *Tryb; // of SerwerSmtpNietypowy.py; none: the server and port given
        const char *Serwer;
        int Port;
        QString Przyczyna;
        const char *Szczegoly; // a piece of them; none: there are none
    } przypadki[] = {
        {nullptr, "127.0.0.1", zamkniety, PmUiTexts::SSmtpNoConnection, "Couldn't connect to server"},
        {nullptr, "nieistniejacy.invalid", 25, PmUiTexts::SSmtpHostUnknown, "Could not resolve host: nieistniejacy.invalid"},
        {nullptr, "127.0.0.1", cichy.serverPort(), QStringLiteral("Serwer SMTP nie odpowiedział w ciągu 2 s."), nullptr},
        {"busy", "127.0.0.1", 0, PmUiTexts::SSmtpTryLater, "421 4.3.2 Service not available"},
        {"drop", "127.0.0.1", 0, PmUiTexts::SSmtpConnectionLost, ""},
        {"tls-junk", "127.0.0.1", 0, PmUiTexts::SSmtpTlsFailed, "wrong version number"},
        {"login-required", "127.0.0.1", 0, PmUiTexts::SSmtpLoginRequired, "530 5.7.0 Authentication required"},
        {"data-250", "127.0.0.1", 0, PmUiTexts::SSmtpExchangeFailed, "DATA failed: 250"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Tryb ? p.Tryb : p.Serwer);
        std::optional<SerwerSmtp> serwer;
        if (p.Tryb)
            serwer.emplace(m_odebrane, "SerwerSmtpNietypowy.py", QStringList{QLatin1String(p.Tryb)});
        TWydrukPocztaWiadomosc wiadomosc = Wiadomosc(serwer ? serwer->Port() : p.Port, PrintingTexts::SEksportCsv);
        wiadomosc.Ustawienia.Serwer = QLatin1String(p.Serwer);
        wiadomosc.Ustawienia.LimitCzasu = 2;
        const TBlad blad = Blad([&] { WydrukPocztaWyslij(wiadomosc, WydrukFormaty(), *wydruk); });
        EXPECT_EQ(blad.Komunikat, QStringLiteral("Nie wysłano wiadomości: ") + p.Przyczyna);
        if (p.Szczegoly) {
            EXPECT_FALSE(blad.Szczegoly.isEmpty());
            EXPECT_TRUE(blad.Szczegoly.contains(QLatin1String(p.Szczegoly))) << blad.Szczegoly.toStdString();
        } else {
            EXPECT_EQ(blad.Szczegoly, QString());
        }
    }
}

// A key as the window system gives it: to the window that has the keys, the
// sending's own while it lasts.
void NacisnijJakUzytkownik(Qt::Key AKlawisz, Qt::KeyboardModifiers AModyfikatory = Qt::NoModifier)
{
    QTest::keyClick(QApplication::activeModalWidget()->windowHandle(), AKlawisz, AModyfikatory);
}

// Return, Enter or Space pressed while the message is sent neither stop the
// sending nor start another; Esc stops it, and the stop is said, with
// whether the server may hold the message already.
TEST_F(WydrukiPocztaTest, KeysGivenWhileSendingNeitherStopItNorSendAgain)
{
    const struct
    {
        const char *Tryb;
        const QString &Format;
        bool Esc; // the user stops the sending after the other keys
        int Odebrane; // whole messages the server received
        QString Komunikat;
    } przypadki[] = {
        // The final dot is never answered: the message may be there.
        {"no-reply", PrintingTexts::SEksportCsv, true, 1, PrintingTexts::SPocztaPrzerwanoPoWyslaniu},
        // Answered after 3 s: the one message is sent and the window closes.
        {"slow", PrintingTexts::SEksportCsv, false, 1, QString()},
        // A page as a bitmap, still going out when stopped: nothing was sent.
        {"stall", PrintingTexts::SEksportBmp, true, 0, PrintingTexts::SPocztaPrzerwano},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.Tryb);
        const QString odebrane = QDir(m_odebrane).filePath(QLatin1String(p.Tryb));
        ASSERT_TRUE(QDir().mkpath(odebrane));
        const SerwerSmtp serwer(odebrane, "SerwerSmtpNietypowy.py", {QLatin1String(p.Tryb)});
        ASSERT_GT(serwer.Port(), 0);
        QString komunikat;
        bool trwaPoKlawiszach = false;
        bool oknoOtwarte = false;
        PrzyOknieModalnym([&](QWidget *APodglad) {
            PrzyOknieModalnym([&](QWidget *AOkno) {
                OknoWypelnij(AOkno, serwer.Port(), 20, p.Format);
                bool klawiszeDane = false;
                komunikat = WyslijZOkna(AOkno, serwer, [&](QWidget *AModalne) {
                    if (std::exchange(klawiszeDane, true))
                        return;
                    auto *postep = qobject_cast<QProgressDialog *>(AModalne);
                    // Apart from the window's timer, which must go on
                    // answering should a second sending start.
                    QTimer::singleShot(0, AOkno, [&, postep] {
                        NacisnijJakUzytkownik(Qt::Key_Return);
                        NacisnijJakUzytkownik(Qt::Key_Return);
                        NacisnijJakUzytkownik(Qt::Key_Enter, Qt::KeypadModifier);
                        NacisnijJakUzytkownik(Qt::Key_Space);
                        trwaPoKlawiszach =
                            postep && QApplication::activeModalWidget() == postep && !postep->wasCanceled();
                        if (p.Esc)
                            NacisnijJakUzytkownik(Qt::Key_Escape);
                    });
                });
                oknoOtwarte = AOkno->isVisible();
                AOkno->close();
            });
            APodglad->findChild<QAction *>(QStringLiteral("actPoczta"))->trigger();
            APodglad->close();
        });
        m_wydruki->Wykonaj();

        EXPECT_TRUE(trwaPoKlawiszach);
        EXPECT_EQ(komunikat, p.Komunikat);
        EXPECT_EQ(serwer.Znaczniki("data-*"), 1);
        EXPECT_EQ(serwer.Znaczniki("received-*"), p.Odebrane);
        // A stopped sending leaves the window open with what was typed; a
        // finished one closes it.
        EXPECT_EQ(oknoOtwarte, p.Esc);
    }
}

} // namespace
