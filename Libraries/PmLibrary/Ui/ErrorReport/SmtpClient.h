#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Sending one mail by SMTP (libcurl). The exchange runs on a thread of its
// own, since libcurl waits for some of the server's replies without
// returning; the caller's wait loop takes its end, so that the program keeps
// processing its events meanwhile.

namespace Smtp {
Q_NAMESPACE

// Authentication methods, in this order.
enum TSmtpAuthType {
    smtpAuthNone,
    smtpAuthPlain,
    smtpAuthLogin,
    smtpAuthCramMD5,
    smtpAuthCramSha1,
    smtpAuthNtlm,
    smtpAuthAutoSelect
};
Q_ENUM_NS(TSmtpAuthType)

// The steps of an exchange with the server.
enum TSmtpRequest { smtpConnect, smtpHelo, smtpEhlo, smtpAuth, smtpMailFrom, smtpRcptTo, smtpData, smtpQuit };
Q_ENUM_NS(TSmtpRequest)

} // namespace Smtp

using Smtp::TSmtpAuthType;
using Smtp::TSmtpRequest;
using enum Smtp::TSmtpAuthType;
using enum Smtp::TSmtpRequest;

struct TSmtpSettings
{
    TSmtpAuthType AuthType = smtpAuthAutoSelect;
    QString Host;
    QString Port = QStringLiteral("smtp"); // number or service name
    QString UserName;
    QString Password;
};

// The port number of a number or service name; PmException when unknown.
int ResolveSmtpPort(const QString &port);

// The cause in Polish of the server's refusal ("550 5.1.1 …") of the step.
QString SmtpRefusalCause(TSmtpRequest request, const QByteArray &reply);

// A mail as the error report sends it.
struct TSmtpMail
{
    QString FromName; // display name of the From header; none when empty
    QString FromAddress;
    QString ToAddress;
    QString Subject;
    QStringList BodyLines;
    QStringList Attachments; // names that are no existing file are skipped
    QByteArray Charset = "windows-1250";
};

// The header "Name: text" with the text as RFC 2047 encoded words (Q
// encoding) in the character set, folded so that no line passes 80 columns.
QByteArray EncodedHeader(const QByteArray &name, const QString &text, const QByteArray &charset);
// The whole message: headers, the body as quoted-printable text in the
// mail's character set, attachments in base64; lines end in CR LF.
QByteArray ComposeMail(const TSmtpMail &mail);

class TSmtpClient
{
public:
    // Called once when the exchange ends: error 0 after QUIT, otherwise the
    // failed step and a non-zero code; ErrorMessage then says what happened.
    using TRequestDone = std::function<void(TSmtpRequest request, int error)>;

    TSmtpClient();
    ~TSmtpClient();
    TSmtpClient(const TSmtpClient &) = delete;
    TSmtpClient &operator=(const TSmtpClient &) = delete;

    void SetOnRequestDone(const TRequestDone &handler) { m_onRequestDone = handler; }

    // Starts sending the message from the sender to the recipients. Raises
    // PmException for settings that cannot work. Credentials are only ever
    // sent over TLS: with them, a server that offers no TLS is refused. An
    // address with more than ASCII before the "@" goes only to a server that
    // offers SMTPUTF8; another is refused before the envelope. A limit above
    // 0 bounds each wait for the server's reply, in seconds.
    void Connect(const TSmtpSettings &settings, const QString &sender, const QStringList &recipients,
                 const QByteArray &message, int replyLimitSeconds);
    // Whether an exchange is under way.
    bool Connected() const { return m_transfer != nullptr; }
    // Waits at most that long for the exchange to end; when it has, calls
    // the handler.
    void Process(int waitMilliseconds);
    // Ends the exchange at once, closing the connection: what was not sent
    // is not completed.
    void Abort();
    // What a limit running out now means: the message still being sent,
    // the server not answering, or not confirming a message it may hold.
    QString LimitMessage(int limitSeconds) const;
    // Whether the whole message has gone to the server, which may then hold
    // it although the exchange has not ended.
    bool WholeMessageSent() const;
    // The step under way, or the one that failed.
    TSmtpRequest Request() const;
    // The cause in Polish of the failed exchange.
    QString ErrorMessage() const { return m_errorMessage; }
    // The server's refusal or libcurl's own words for it, for whoever looks
    // further.
    QString ErrorDetail() const { return m_errorDetail; }

private:
    struct TTransfer;

    void Finish();
    void NoteFailure(const TTransfer &transfer);

    std::unique_ptr<TTransfer> m_transfer;
    TRequestDone m_onRequestDone;
    TSmtpRequest m_request = smtpConnect;
    QString m_errorMessage;
    QString m_errorDetail;
};
