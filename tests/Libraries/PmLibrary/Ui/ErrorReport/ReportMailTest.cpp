#include "Ui/ErrorReport/PmErrorForm.h"
#include "TestTexts.h"

#include "Core/PmExcept.h"
#include "CoreGui/PmScreenCursor.h"
#include "ErrorReport/FakeSmtpServer.h"
#include "ExportReaders.h"
#include "UiTestSupport.h"
#include "Ui/ErrorReport/SmtpClient.h"
#include "Ui/Application/VersionInfo.h"
#include "Ui/ErrorReport/XdgEmail.h"
#include "Ui/PmUiTexts.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Turns windows-1250 bytes into text with Qt's string decoder; it is the last step in reading back
// a Q-encoded header word.
QString fromWindows1250(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

// Soft line breaks ("=\r\n") are dropped before the scan so an escape split across lines is
// rejoined. Each remaining "=XX" then becomes the byte with hex value XX, and every other byte is
// copied, e.g. "_=3A_" gives "_:_".
QByteArray decodeQuotedPrintable(QByteArray text)
{
    text.replace("=\r\n", "");
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The text of a header made of Q-encoded words in windows-1250.
QString decodeHeaderWords(const QByteArray &header)
{
    // The capture is the payload between "=?windows-1250?Q?" and "?="; the whitespace between
    // words on folded lines is never captured, so the words' decoded texts are joined directly.
    static const QRegularExpression word(u(R"(=\?windows-1250\?Q\?([^?]*)\?=)"));
    QString text;
    for (const QRegularExpressionMatch &m : word.globalMatch(QString::fromLatin1(header))) {
        QByteArray encoded = m.captured(1).toLatin1();
        // In Q encoding '_' stands for a space. It is replaced before hex decoding, so a literal
        // underscore sent as "=5F" still comes out as '_'.
        encoded.replace('_', ' ');
        text += fromWindows1250(decodeQuotedPrintable(encoded));
    }
    return text;
}

// The mail as received, read by Python's email module (ExportReaders.h).
QJsonObject readMail(const QByteArray &message, const QTemporaryDir &folder)
{
    // Each call overwrites the same file in the folder; MailOf then parses that file.
    QFile file(folder.filePath(u("poczta.eml")));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(message);
    file.close();
    return MailOf(file.fileName());
}

// A value that is not an array gives an empty list, and non-string elements become empty strings.
QStringList jsonTexts(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &text : value.toArray())
        texts.append(text.toString());
    return texts;
}

// The third case has no exact expected header; it is long enough to need folding, so it exercises
// only the line-length, continuation and round-trip checks.
TEST(SmtpHeaders, SubjectAndSenderAreQEncodedInWindows1250AndFoldedAt80Columns)
{
    struct Case
    {
        const char *name;
        QByteArray header;
        const char *text;
        QByteArray expected; // empty: only the folding rules are checked
    };
    // In the first case the space becomes "_" and the colon becomes "=3A", as Q encoding requires.
    const Case cases[] = {
        {"subject", "Subject", "Raport błędu: Frachtomat",
         "Subject: =?windows-1250?Q?Raport_b=B3=EAdu=3A_Frachtomat?="},
        {"sender name", "From", "FrachtomatTT", "From: =?windows-1250?Q?FrachtomatTT?="},
        {"long subject", "Subject",
         "Raport błędu: Frachtomat taryfowy — wydanie dla przewoźników kolejowych, wagony własne i obce, "
         "zażółć gęślą jaźń",
         ""},
    };
    for (const Case &c : cases) {
        const QByteArray header = EncodedHeader(c.header, u(c.text), "windows-1250");
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(header, c.expected) << c.name;
        }
        const QList<QByteArray> lines = header.split('\n');
        // trimmed() drops the trailing '\r' and also the single folding space at the start of a
        // continuation line, so that space is counted back in before comparing with 80.
        for (const QByteArray &line : lines)
            EXPECT_LE(line.trimmed().size() + (line.startsWith(' ') ? 1 : 0), 80) << c.name << ": " << line.constData();
        // Every continuation line must open a new encoded word, so folds fall only between words
        // and never split an escape.
        for (qsizetype i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(" =?windows-1250?Q?")) << c.name;
        // Decoding all words back must give the original text, so no character is lost or doubled
        // at a fold.
        EXPECT_EQ(decodeHeaderWords(header), u(c.text)) << c.name;
    }
}

// Accepts both decimal port numbers and service names; "smtp" resolves to 25 and "submission" to
// 587.
TEST(SmtpPort, NumbersAndServiceNames)
{
    EXPECT_EQ(ResolveSmtpPort(u("2525")), 2525);
    EXPECT_EQ(ResolveSmtpPort(u("smtp")), 25);
    EXPECT_EQ(ResolveSmtpPort(u("submission")), 587);
    // An unknown name, zero, a number above 65535 and the empty string must each throw a
    // PmException whose message ends with the rejected text. ADD_FAILURE is reached only when
    // nothing is thrown.
    for (const char *bad : {"nieznany", "0", "70000", ""}) {
        try {
            ResolveSmtpPort(u(bad));
            ADD_FAILURE() << bad;
        } catch (const PmException &e) {
            EXPECT_EQ(e.Message(), u("Nieznany port serwera SMTP: ") + u(bad));
        }
    }
}

class ReportMailTest : public ::testing::Test
{
protected:
    // The folder is checked first because both the screenshot save path and the screenshot file
    // below depend on it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_control.SetEmailAddress(u("serwis@producent.test"));
        m_control.SetUserName(u("FrachtomatTT"));
        m_control.ScreenShotsOptions()->SetSavePath(m_dir.path());
        m_control.SetSendKind(skSMTP);
        m_control.SetSMTPServerAddress(u("127.0.0.1"));
        // The fixture's server is a member and is already listening, so its port is known here.
        m_control.SetSMTPServerPort(QString::number(m_server.Port()));
        m_control.SetSMTPFromAddress(u("raporty@firma.test"));
        // A real 3x2 red PNG is written so the attachment can be compared byte for byte with the
        // file.
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(ScreenShot(), "PNG");
    }

    // A fixed name, so tests can check the attachment's filename and the body's attachment line
    // against it.
    QString ScreenShot() const { return m_dir.filePath(u("FrachtomatTT-20240131-142530.png")); }

    TestProgramIdentity m_identity;
    QTemporaryDir m_dir;
    FakeSmtpServer m_server;
    // Declared last, so the control is destroyed before the server and the folder it points to.
    TPmExceptionControl m_control;
};

TEST_F(ReportMailTest, SmtpSendsTheReportWithScreenshotAndVersionWithoutAuthentication)
{
    ModalAnswers noBoxes(QList<ModalAnswers::TAnswer>{});
    // The report holds a lone "--" line, Polish letters and a line starting with '.'. A line like
    // that must be dot-stuffed in SMTP DATA, and the readback proves each line arrives unchanged.
    const QString report = u("EConvertError\n--\nŁódź — zażółć\n.kropka na początku");
    m_control.SendReport(report, ScreenShot());
    // SendReport has finished sending by the time it returns.
    EXPECT_FALSE(m_control.SMTPSending());

    // EHLO carries a varying host name, so only its prefix is checked. The remaining commands
    // contain no AUTH, since no login was configured.
    ASSERT_GE(m_server.Commands().size(), 5);
    EXPECT_TRUE(m_server.Commands()[0].startsWith("EHLO "));
    const QList<QByteArray> rest = m_server.Commands().mid(1);
    EXPECT_EQ(rest, (QList<QByteArray>{"MAIL FROM:<raporty@firma.test>", "RCPT TO:<serwis@producent.test>", "DATA",
                                       "QUIT"}));

    const QJsonObject mail = readMail(m_server.Message(), m_dir);
    // An empty defect list means Python's parser found nothing malformed in the message structure.
    EXPECT_EQ(jsonTexts(mail[u("defects")]), QStringList());
    EXPECT_EQ(mail[u("from")].toString(), u("FrachtomatTT <raporty@firma.test>"));
    EXPECT_EQ(mail[u("to")].toString(), u("serwis@producent.test"));
    EXPECT_EQ(mail[u("subject")].toString(), u("Raport błędu: Frachtomat"));
    const QJsonArray parts = mail[u("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    const QJsonObject text = parts[0].toObject();
    EXPECT_EQ(text[u("type")].toString(), u("text/plain"));
    EXPECT_EQ(text[u("charset")].toString(), u("windows-1250"));
    EXPECT_EQ(text[u("encoding")].toString(), u("quoted-printable"));
    // Expected body: the report's lines, then the attachment line with the screenshot's full path,
    // then the version items.
    QStringList expectedBody = report.split(QChar(u'\n'));
    expectedBody << u("Załącznik: ") + ScreenShot() << ReadVersionInfo().Items;
    EXPECT_EQ(jsonTexts(text[u("lines")]), expectedBody);
    EXPECT_TRUE(ReadVersionInfo().Items.contains(u("CompanyName=Kolej Testowa")));
    EXPECT_TRUE(ReadVersionInfo().Items.contains(u("ProductVersion=1.2.3")));

    const QJsonObject attachment = parts[1].toObject();
    EXPECT_EQ(attachment[u("type")].toString(), u("image/png"));
    EXPECT_EQ(attachment[u("filename")].toString(), u("FrachtomatTT-20240131-142530.png"));
    QFile shot(ScreenShot());
    ASSERT_TRUE(shot.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(attachment[u("base64")].toString().toLatin1()), shot.readAll());
}

// ShowException opens TFExceptionDlg modally. The callback records the memo, clicks send, and
// checks the dialog is enabled again with the sending label hidden, the close action enabled and
// the screen cursor level back at 0, before accepting it.
TEST_F(ReportMailTest, DialogSendsTheShownReportWithItsScreenshotAndComesBackUsable)
{
    QStringList memo;
    ModalAnswers answers{[&](QWidget *modal) {
        auto *dialog = qobject_cast<TFExceptionDlg *>(modal);
        ASSERT_TRUE(dialog);
        memo = dialog->MDesc()->toPlainText().split(u'\n');
        dialog->findChild<QPushButton *>(u("BWyslij"))->click();
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_FALSE(dialog->findChild<QLabel *>(u("PSending"))->isVisible());
        EXPECT_TRUE(dialog->findChild<QAction *>(u("AZamknij"))->isEnabled());
        EXPECT_EQ(ScreenCursorLevel(), 0);
        dialog->accept();
    }};
    try {
        // A real exception is thrown and caught so ShowException gets a std::exception to
        // describe.
        throw std::runtime_error("awaria napędu");
    } catch (const std::exception &e) {
        m_control.ShowException(e);
    }
    const QJsonArray parts = readMail(m_server.Message(), m_dir)[u("parts")].toArray();
    ASSERT_EQ(parts.size(), 2);
    const QStringList body = jsonTexts(parts[0].toObject()[u("lines")]);
    // The body holds the memo's lines, then the attachment line, then more lines, so it must be
    // longer than the memo.
    ASSERT_GT(body.size(), memo.size());
    EXPECT_EQ(body.mid(0, memo.size()), memo);
    EXPECT_EQ(body[memo.size()], u("Załącznik: ") + m_control.ScreenFileName());
    // The dialog takes its own JPEG screenshot and does not reuse the PNG written in SetUp.
    EXPECT_TRUE(m_control.ScreenFileName().endsWith(u(".jpg")));
    EXPECT_EQ(parts[1].toObject()[u("type")].toString(), u("image/jpeg"));
}

// The fake server offers no TLS, so with PLAIN login configured the client must stop before AUTH
// and before MAIL and show the error box.
TEST_F(ReportMailTest, APasswordIsNeverSentWithoutTls)
{
    m_control.SetSMTPServerAuthType(smtpAuthPlain);
    m_control.SetSMTPUserName(u("jan"));
    m_control.SetSMTPUserPassword(u("sekret"));
    QString shown;
    ModalAnswers answers{[&](QWidget *box) {
        shown = MessageBoxText(box);
        ClickButton(box, QMessageBox::Ok);
    }};
    m_control.SendReport(u("raport"), QString());
    EXPECT_EQ(shown, u("Podczas komunikacji z serwerem SMTP wystąpił błąd:\r Serwer SMTP nie zapewnia szyfrowanego "
                       "połączenia (TLS); dane logowania nie zostały wysłane.\r\rTransmisja raportu błędu nie została "
                       "poprawnie zakończona."));
    for (const QByteArray &command : m_server.Commands())
        EXPECT_FALSE(command.startsWith("AUTH") || command.startsWith("MAIL")) << command.constData();
    EXPECT_FALSE(m_server.Received().contains("sekret"));
    // This is the PLAIN credential blob, NUL, user, NUL, password, in base64. The explicit length
    // of 11 is needed because the text contains NUL bytes.
    EXPECT_FALSE(m_server.Received().contains(QByteArray("\0jan\0sekret", 11).toBase64()));
    EXPECT_TRUE(m_server.Message().isEmpty());
}

struct FailureCase
{
    const char *name;
    QByteArray verb;  // refused command; empty: none
    QByteArray reply; // the server's refusal
    bool closedPort;
    // Seconds allowed for the send; the "no wait" case passes 0, which appears as "0 s" in the
    // message.
    int maxSendTime;
    const char *expected;
    const char *details; // the server's or libcurl's words, shown only on request
};

// Each cause in Polish after the step's prefix; the server's refusal and
// libcurl's words only among the box's details.
TEST_F(ReportMailTest, EachFailedStepIsReportedWithItsOwnPrefix)
{
    // "data not asked for" has the server answer DATA with 250 instead of the expected go-ahead.
    // The client treats that as a protocol failure and takes its details from libcurl.
    const FailureCase cases[] = {
        {"greeting", "CONNECT", "554 5.3.2 zajęty", false, 120,
         "Podczas łączenia z serwerem SMTP wystąpił błąd:\r Serwer SMTP odmówił obsługi połączenia.", "554 5.3.2 zajęty"},
        {"busy", "CONNECT", "421 4.3.2 Service not available", false, 120,
         "Podczas łączenia z serwerem SMTP wystąpił błąd:\r Serwer SMTP chwilowo nie przyjmuje poczty; spróbuj "
         "ponownie później.",
         "421 4.3.2 Service not available"},
        {"sender", "MAIL", "550 5.7.1 nadawca odrzucony", false, 120,
         "Podczas komunikacji z serwerem SMTP wystąpił błąd:\r Serwer SMTP odrzucił adres nadawcy.",
         "550 5.7.1 nadawca odrzucony"},
        {"login required", "MAIL", "530 5.7.0 Authentication required", false, 120,
         "Podczas komunikacji z serwerem SMTP wystąpił błąd:\r Serwer SMTP przyjmuje pocztę tylko od zalogowanych "
         "użytkowników: podaj nazwę użytkownika i hasło.",
         "530 5.7.0 Authentication required"},
        {"recipient", "RCPT", "550 5.1.1 brak adresata", false, 120,
         "Podczas komunikacji z serwerem SMTP wystąpił błąd:\r Serwer SMTP odrzucił adres odbiorcy.",
         "550 5.1.1 brak adresata"},
        {"data", "DATA", "554 5.6.0 nie teraz", false, 120,
         "Podczas przesyłania danych do serwera SMTP wystąpił błąd:\r Serwer SMTP nie przyjął wiadomości.",
         "554 5.6.0 nie teraz"},
        // Not asked for the message: libcurl's own words are the details.
        {"data not asked for", "DATA", "250 OK", false, 120,
         "Podczas przesyłania danych do serwera SMTP wystąpił błąd:\r Wymiana z serwerem SMTP nie powiodła się: "
         "serwer odpowiedział niezgodnie z protokołem albo przerwał połączenie.",
         "DATA failed: 250"},
        {"no wait", "", "", false, 0,
         "Podczas łączenia z serwerem SMTP wystąpił błąd:\r Serwer SMTP nie odpowiedział w ciągu 0 s.", ""},
    };
    for (const FailureCase &c : cases) {
        // A fresh server per case, so one case's refusal cannot affect the next.
        FakeSmtpServer server;
        if (!c.verb.isEmpty())
            server.Refuse(c.verb, c.reply);
        m_control.SetSMTPServerPort(QString::number(server.Port()));
        m_control.SetSMTPMaxSendTime(c.maxSendTime);
        const ShownMessage shown = MessageBoxShownBy([&] { m_control.SendReport(u("raport"), QString()); });
        // Every box text is the step's prefix and cause, then "\r\r" and the same closing
        // sentence.
        EXPECT_EQ(shown.text, QString::fromUtf8(c.expected) +
                                  u("\r\rTransmisja raportu błędu nie została poprawnie zakończona."))
            << c.name;
        EXPECT_EQ(shown.details, QString::fromUtf8(c.details)) << c.name;
        EXPECT_FALSE(m_control.SMTPSending()) << c.name;
        // No case may leave a delivered message on the server.
        EXPECT_TRUE(server.Message().isEmpty()) << c.name;
    }
}

// A refusal of each step is named in Polish by the step and the kind of
// the reply: the server's words are English more often than not. A login
// refused (535) needs TLS, which no local server here can offer trusted.
TEST(SmtpRefusal, EachStepsRefusalIsNamedInPolish)
{
    // The same request maps to different causes by reply code: for AUTH 535 means the login was
    // denied while 454 means try later, and for RCPT 550 is a refusal while 450 is try later.
    const struct
    {
        TSmtpRequest request;
        const char *reply;
        const QString &cause;
    } cases[] = {
        {smtpConnect, "554 5.3.2 No SMTP service here", PmUiTexts::SSmtpRefusedConnection},
        {smtpEhlo, "501 5.5.4 Syntax error in parameters", PmUiTexts::SSmtpRefusedGreeting},
        {smtpHelo, "502 5.5.2 Command not recognized", PmUiTexts::SSmtpRefusedGreeting},
        {smtpAuth, "535 5.7.8 Authentication credentials invalid", PmUiTexts::SSmtpLoginDenied},
        {smtpAuth, "454 4.7.0 Temporary authentication failure", PmUiTexts::SSmtpTryLater},
        {smtpMailFrom, "530 5.7.0 Authentication required", PmUiTexts::SSmtpLoginRequired},
        {smtpMailFrom, "553 5.7.1 Sender address rejected", PmUiTexts::SSmtpRefusedSender},
        {smtpRcptTo, "550 5.1.1 User unknown", PmUiTexts::SSmtpRefusedRecipient},
        {smtpRcptTo, "450 4.2.0 Greylisted, try again later", PmUiTexts::SSmtpTryLater},
        {smtpData, "552 5.3.4 Message size exceeds fixed limit", PmUiTexts::SSmtpRefusedMessage},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SmtpRefusalCause(c.request, c.reply), c.cause) << c.reply;
}

// A message cut short stays unsent: aborted in the middle of the message
// (the server takes nothing more after DATA until told), the client closes
// the connection instead of ending the message as if it were whole.
TEST(SmtpClient, AnAbortInTheMiddleOfTheMessageDeliversNoMail)
{
    FakeSmtpServer server;
    // The server stops reading after DATA, so the client's writes back up once the socket buffers
    // fill.
    server.StallAfterData();
    TSmtpSettings settings;
    settings.Host = u("127.0.0.1");
    settings.Port = QString::number(server.Port());
    // Far more than the connection's buffers hold.
    const QByteArray message =
        "Subject: raport\r\n\r\n" + QByteArray("wiersz raportu, który nie dojdzie do końca\r\n").repeated(1 << 20);
    TSmtpClient client;
    client.Connect(settings, u("raporty@firma.test"), {u("serwis@producent.test")}, message, 60);
    const QDeadlineTimer deadline(60000);
    // The client is pumped in 10 ms steps until the server reports the stall, or until 60 s pass.
    while (!server.Stalled() && !deadline.hasExpired())
        client.Process(10);
    ASSERT_TRUE(server.Stalled());
    // The server reads again before the abort so it can see whether the client closes the
    // connection or ends the message normally.
    server.Resume();
    client.Abort();
    while (!server.Closed() && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(server.Closed());
    // Some of the message arrived, but not all of it, and the server recorded no delivered mail.
    EXPECT_TRUE(server.Received().contains("wiersz raportu"));
    EXPECT_LT(server.Received().size(), message.size());
    EXPECT_TRUE(server.Message().isEmpty());
}

// Letters beyond ASCII before the "@" need a server that offers SMTPUTF8:
// another is never given the address, nor any envelope.
TEST(SmtpClient, AnAddressOnlyAServerWithSmtputf8TakesIsNotGivenToAnother)
{
    FakeSmtpServer server;
    TSmtpSettings settings;
    settings.Host = u("127.0.0.1");
    settings.Port = QString::number(server.Port());
    TSmtpClient client;
    int error = 0;
    // Records the code of the last finished request; a non-zero code marks the failure checked
    // below.
    client.SetOnRequestDone([&](TSmtpRequest, int code) { error = code; });
    client.Connect(settings, u("raporty@firma.test"), {u("serwis@producent.test"), u("żółw@przykład.pl")},
                   "Subject: raport\r\n\r\nraport\r\n", 60);
    const QDeadlineTimer deadline(60000);
    while (client.Connected() && !deadline.hasExpired())
        client.Process(10);
    EXPECT_NE(error, 0);
    EXPECT_EQ(client.ErrorMessage(), u("Serwer SMTP nie przyjmuje adresów ze znakami spoza ASCII (np. polskimi "
                                       "literami) przed znakiem @; podaj adres bez nich lub inny serwer: "
                                       "żółw@przykład.pl"));
    // All recipients are checked before the envelope starts, so even the plain ASCII recipient
    // never reaches MAIL or RCPT.
    for (const QByteArray &command : server.Commands())
        EXPECT_FALSE(command.startsWith("MAIL") || command.startsWith("RCPT")) << command.constData();
    EXPECT_FALSE(server.Received().contains(u("żółw").toUtf8()));
}

// A report still being sent when the time runs out is said to be so, not
// the server to be silent.
TEST_F(ReportMailTest, AReportStillBeingSentWhenTheTimeRunsOutIsSaidSo)
{
    // With the server stalled after DATA and one second allowed, the time runs out during the data
    // transfer. The message must name that step and not report a silent server.
    m_server.StallAfterData();
    m_control.SetSMTPMaxSendTime(1);
    QString shown;
    ModalAnswers answers{[&](QWidget *box) {
        shown = MessageBoxText(box);
        ClickButton(box, QMessageBox::Ok);
    }};
    // Far more than the connection's buffers hold.
    m_control.SendReport(u("wiersz raportu, który nie dojdzie do końca\n").repeated(1 << 19), QString());
    EXPECT_EQ(shown, u("Podczas przesyłania danych do serwera SMTP wystąpił błąd:\r Wysyłanie wiadomości do serwera SMTP "
                       "nie zakończyło się w ciągu 1 s.\r\rTransmisja raportu błędu nie została poprawnie zakończona."));
    EXPECT_TRUE(m_server.Stalled());
    EXPECT_TRUE(m_server.Message().isEmpty());
}

// An address of only spaces counts as blank: the server sees no command and no box is answered.
TEST_F(ReportMailTest, ABlankAddressSendsNothing)
{
    m_control.SetEmailAddress(u("  "));
    ModalAnswers noBoxes(QList<ModalAnswers::TAnswer>{});
    m_control.SendReport(u("raport"), ScreenShot());
    EXPECT_TRUE(m_server.Commands().isEmpty());
}

// A stand-in for xdg-email on the PATH that keeps its arguments.
class FakeXdgEmail
{
public:
    // The previous PATH is saved so the destructor can restore it. The script writes each argument
    // followed by a NUL to a temporary file, then renames it, so a reader never sees a
    // half-written list.
    FakeXdgEmail() : m_path(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(XdgEmailProgram);
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder is prepended so this script is found before any other program of the same
        // name.
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_path);
    }
    ~FakeXdgEmail() { qputenv("PATH", m_path); }

    // The arguments of the next start; empty when none came.
    QStringList TakeArguments()
    {
        const QString argsFile = m_dir.filePath(XdgEmailProgram + u(".args"));
        QDeadlineTimer deadline(10000);
        // Waits up to 10 s for the script to finish writing.
        while (!QFile::exists(argsFile) && !deadline.hasExpired())
            QThread::msleep(10);
        QFile file(argsFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
        // Every argument is followed by a NUL, so splitting leaves one empty string at the end. It
        // is dropped here, and an empty file gives an empty list.
        arguments.removeLast();
        // Removed so the next call waits for the next start and does not reread this one.
        file.remove();
        return arguments;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

TEST_F(ReportMailTest, MailProgramGetsSubjectBodyAttachmentAndAddressAsArguments)
{
    FakeXdgEmail mailProgram;
    m_control.SetSendKind(skMailApi);
    m_control.SetSMTPUserName(u("jan"));
    m_control.SetSMTPUserPassword(u("sekret"));
    // SendTest puts the control's settings into the body. The password appears only as "exist",
    // never as its text.
    m_control.SendTest();
    const QStringList arguments = mailProgram.TakeArguments();
    // Eight arguments: --utf8, subject, body, --attach with the file, and the mailto address.
    // Index 6 is the freshly taken JPEG screenshot.
    ASSERT_EQ(arguments.size(), 8) << arguments.join(QChar(u'|')).toStdString();
    const QString shot = arguments[6];
    EXPECT_TRUE(shot.startsWith(m_dir.path() + u("/FrachtomatTT-"))) << shot.toStdString();
    EXPECT_TRUE(shot.endsWith(u(".jpg")));
    QStringList body{u("E-mail address: serwis@producent.test"),
                     u("Send kind: skMailApi"),
                     u("From address: raporty@firma.test"),
                     u("Max send time: 120"),
                     u("SMTP address: 127.0.0.1"),
                     u("SMTP auth type: smtpAuthAutoSelect"),
                     u("SMTP port: ") + QString::number(m_server.Port()),
                     u("SMTP username: jan"),
                     u("SMTP user password: exist"),
                     u("Załącznik: ") + shot};
    body << ReadVersionInfo().Items;
    EXPECT_EQ(arguments, (QStringList{u("--utf8"), u("--subject"), u("Raport błędu: Frachtomat"), u("--body"),
                                      body.join(QChar(u'\n')), u("--attach"), shot, u("mailto:serwis@producent.test")}));

    // Without attaching, neither the attachment line nor the file go along.
    m_control.ScreenShotsOptions()->SetAttachToMessage(false);
    m_control.SendReport(u("raport"), ScreenShot());
    // Six arguments: the body ends with the version items, and there is no --attach.
    EXPECT_EQ(mailProgram.TakeArguments(),
              (QStringList{u("--utf8"), u("--subject"), u("Raport błędu: Frachtomat"), u("--body"),
                           (QStringList{u("raport")} << ReadVersionInfo().Items).join(QChar(u'\n')),
                           u("mailto:serwis@producent.test")}));
}

TEST(XdgEmailArguments, AnAddressCannotPassForAnOptionAndMissingFilesAreNotAttached)
{
    // The arguments are address, subject, body and file. The file does not exist, so no --attach
    // is produced.
    const QStringList arguments =
        XdgEmailArguments({u("--attach=/etc/passwd x@y"), u("Temat"), u("Treść"), u("/brak/pliku.jpg")});
    // The address is percent-encoded into a mailto URI ('=' as %3D, '/' as %2F, space as %20), so
    // it cannot be taken as an option.
    EXPECT_EQ(arguments, (QStringList{u("--utf8"), u("--subject"), u("Temat"), u("--body"), u("Treść"),
                                      u("mailto:--attach%3D%2Fetc%2Fpasswd%20x@y")}));
}

} // namespace
