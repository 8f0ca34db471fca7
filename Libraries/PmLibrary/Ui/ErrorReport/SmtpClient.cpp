/*
 * Composes mail as MIME text and sends it over SMTP with libcurl. ComposeMail builds the headers,
 * using Q-encoded words for the sender's name and the subject, and a quoted-printable text part.
 * When attached files exist, it adds them in base64 inside a multipart/mixed body.
 * TSmtpClient::Connect checks the settings and addresses, then runs one TTransfer on a thread of
 * its own. Process waits on that thread; when the thread ends, Finish turns the outcome into a
 * step, a Polish message and a detail, and calls the request-done handler. Abort and the
 * destructor cut the connection and wait for the thread.
 */
#include "Ui/ErrorReport/SmtpClient.h"

#include "Core/PmExcept.h"
#include "Ui/PmUiTexts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// A folded header line stays within 80 bytes, and a body line, quoted-printable or base64, within
// 76 characters.
constexpr int MaxHeaderLine = 80;
constexpr int MaxBodyLine = 76;
// This port selects the smtps scheme, with TLS from the start; any other port uses smtp, with
// STARTTLS as CURLOPT_USE_SSL asks.
constexpr int SmtpsPort = 465;

// Characters that stand for themselves in a Q-encoded word anywhere in a
// header (the narrowest set RFC 2047 allows, that of display names).
bool isPlainQChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("!*+-/", c);
}

QByteArray hexByte(uchar c)
{
    // Writes one byte as upper-case hex, padded to two digits: 0xE9 gives "=E9", and 0x0A gives
    // "=0A".
    return QByteArray(1, '=') + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
}

// Each character of the text as its Q-encoded piece, so that words are only
// ever cut between characters.
QList<QByteArray> qEncodedPieces(const QString &text, const QByteArray &charset)
{
    QStringEncoder encoder(charset.constData());
    QList<QByteArray> pieces;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one character, so the encoder never sees half of it; i
        // then skips the second half.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = encoder.encode(text.mid(i, length));
        i += length - 1;
        // In UTF-8, "ł" is the bytes C5 82 and becomes the single piece "=C5=82"; a space becomes
        // "_".
        QByteArray piece;
        for (char c : bytes)
            piece += c == ' ' ? QByteArray("_") : isPlainQChar(c) ? QByteArray(1, c) : hexByte(uchar(c));
        pieces.append(piece);
    }
    return pieces;
}

// Encodes one body line, without its line end. Printable ASCII other than '=' stays as it is.
// Space and tab also stay, except at the end of the line, so "a=b " gives "a=3Db=20".
QByteArray quotedPrintableLine(const QByteArray &line)
{
    QByteArray out;
    int column = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = uchar(line.at(i));
        const bool lastInLine = i == line.size() - 1;
        const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lastInLine);
        const QByteArray piece = literal ? QByteArray(1, char(c)) : hexByte(c);
        // A soft break ('=' and CRLF) goes in before any piece that would take the line past 75
        // characters. With the '=' added, no line exceeds 76, and an escape is never split: at
        // column 74, a piece "=C5" moves to the next line.
        if (column + piece.size() > MaxBodyLine - 1) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += int(piece.size());
    }
    return out;
}

QByteArray base64Lines(const QByteArray &data)
{
    // Cuts the base64 text into lines of 76 characters, each ending in CRLF: 100 bytes give 136
    // characters, as lines of 76 and 60.
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    for (qsizetype start = 0; start < encoded.size(); start += MaxBodyLine)
        out += encoded.mid(start, MaxBodyLine) + "\r\n";
    return out;
}

// The type an attachment is sent as, by the extensions of the files the
// program sends (pictures, printouts, spreadsheets); others as bare bytes.
QByteArray mimeTypeOf(const QString &fileName)
{
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("pdf"), "application/pdf"},
        {QStringLiteral("html"), "text/html"},
        {QStringLiteral("htm"), "text/html"},
        {QStringLiteral("rtf"), "application/rtf"},
        {QStringLiteral("odt"), "application/vnd.oasis.opendocument.text"},
        {QStringLiteral("ods"), "application/vnd.oasis.opendocument.spreadsheet"},
        {QStringLiteral("png"), "image/png"},
        {QStringLiteral("bmp"), "image/bmp"},
        {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("tif"), "image/tiff"},
        {QStringLiteral("tiff"), "image/tiff"},
        {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("xls"), "application/vnd.ms-excel"},
        {QStringLiteral("xml"), "application/xml"},
        {QStringLiteral("xlsx"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {QStringLiteral("csv"), "text/csv"},
        {QStringLiteral("txt"), "text/plain"},
    };
    // The suffix is compared in lower case, so "Zrzut.JPG" is sent as image/jpeg; "a.tar.gz" is
    // sent as application/octet-stream.
    return types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
}

QByteArray textBody(const TSmtpMail &mail)
{
    QStringEncoder encoder(mail.Charset.constData());
    QByteArray body;
    for (const QString &line : mail.BodyLines)
        body += quotedPrintableLine(encoder.encode(line)) + "\r\n";
    return body;
}

// The file's name as the mail shows it: characters that a quoted header
// parameter cannot carry become "_".
QByteArray attachmentName(const QString &fileName)
{
    // Works on the UTF-8 bytes, so each byte of a non-ASCII character becomes its own "_":
    // "błąd.png" gives "b____d.png".
    QByteArray name = QFileInfo(fileName).fileName().toUtf8();
    for (char &c : name) {
        if (uchar(c) < 0x20 || uchar(c) > 0x7E || c == '"' || c == '\\')
            c = '_';
    }
    return name;
}

QByteArray attachmentPart(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray name = attachmentName(fileName);
    return "Content-Type: " + mimeTypeOf(fileName) + "; name=\"" + name + "\"\r\n" +
           "Content-Transfer-Encoding: base64\r\n" + "Content-Disposition: attachment; filename=\"" + name +
           "\"\r\n\r\n" + base64Lines(file.readAll());
}

void checkAddress(const QString &address)
{
    // Refuses control characters, DEL and angle brackets, since they could end the header line or
    // the brackets around the address.
    const bool bad = std::any_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'<' || c == u'>' || c.unicode() == 0x7F;
    });
    if (bad)
        throw PmException(PmUiTexts::SBadMailAddress.arg(address));
}

// An address of the envelope has the form name@domain, so that a server is
// never given a text that is no address.
void checkEnvelopeAddress(const QString &address)
{
    static const QRegularExpression form(QStringLiteral(R"(^[^\s@<>()\[\]\\,;:"]+@[\p{L}\p{N}-]+(\.[\p{L}\p{N}-]+)*$)"));
    checkAddress(address);
    if (!form.match(address).hasMatch())
        throw PmException(PmUiTexts::SBadMailAddress.arg(address));
}

bool isAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QByteArray textPartHeaders(const QByteArray &charset)
{
    return "Content-Type: text/plain; charset=" + charset + "\r\nContent-Transfer-Encoding: quoted-printable\r\n";
}

// The cause in Polish of a failure libcurl names in its own words, which
// are kept only as the failure's detail.
QString failureCause(CURLcode result)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST: return PmUiTexts::SSmtpHostUnknown;
    case CURLE_COULDNT_CONNECT: return PmUiTexts::SSmtpNoConnection;
    case CURLE_URL_MALFORMAT: return PmUiTexts::SSmtpBadServerName;
    case CURLE_OPERATION_TIMEDOUT: return PmUiTexts::SSmtpNoTimelyReply;
    case CURLE_WEIRD_SERVER_REPLY: return PmUiTexts::SSmtpNotSmtp;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR: return PmUiTexts::SSmtpConnectionLost;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED: return PmUiTexts::SSmtpTlsFailed;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return PmUiTexts::SSmtpCertificate;
    case CURLE_USE_SSL_FAILED: return PmUiTexts::SSmtpTlsRequired;
    case CURLE_LOGIN_DENIED: return PmUiTexts::SSmtpLoginDenied;
    case CURLE_AUTH_ERROR: return PmUiTexts::SSmtpNoCommonAuth;
    case CURLE_OUT_OF_MEMORY: return PmUiTexts::SSmtpOutOfMemory;
    default: return PmUiTexts::SSmtpExchangeFailed;
    }
}

void curlGlobalInit()
{
    // Because this is a function-local static, curl_global_init runs only on the first call and
    // its result is kept. A failed start is therefore thrown again on every later call.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        PmException error(PmUiTexts::SSmtpCannotStart);
        error.SetDetails(QString::fromUtf8(curl_easy_strerror(initialised)));
        throw error;
    }
}

// No option is returned for smtpAuthNone or smtpAuthCramSha1. Connect rejects the latter, and it
// asks for options only when credentials are sent, which excludes the former.
const char *loginOptions(TSmtpAuthType authType)
{
    switch (authType) {
    case smtpAuthPlain: return "AUTH=PLAIN";
    case smtpAuthLogin: return "AUTH=LOGIN";
    case smtpAuthCramMD5: return "AUTH=CRAM-MD5";
    case smtpAuthNtlm: return "AUTH=NTLM";
    case smtpAuthAutoSelect: return "AUTH=*";
    case smtpAuthNone:
    case smtpAuthCramSha1: break;
    }
    return nullptr;
}

} // namespace

// A number from 1 to 65535 is used as it is. Any other text is looked up as a TCP service name,
// whose port the system database holds in network byte order; "0" and "70000" also go to this
// lookup and throw unless it finds them.
int ResolveSmtpPort(const QString &port)
{
    bool numeric = false;
    const int number = port.trimmed().toInt(&numeric);
    if (numeric && number > 0 && number <= 0xFFFF)
        return number;
    if (const servent *service = getservbyname(port.trimmed().toLatin1().constData(), "tcp"))
        return ntohs(quint16(service->s_port));
    throw PmException(PmUiTexts::SSmtpUnknownPort.arg(port));
}

// The first three characters are read as the reply code, and 530 always asks for a login. Any
// other code below 500, including 0 for a reply without a number, counts as temporary. A 5xx code
// is named after the step it answered, so "550 ..." after RCPT gives the refused-recipient text.
QString SmtpRefusalCause(TSmtpRequest request, const QByteArray &reply)
{
    const int code = reply.left(3).toInt();
    if (code == 530)
        return PmUiTexts::SSmtpLoginRequired;
    if (code < 500)
        return PmUiTexts::SSmtpTryLater;
    switch (request) {
    case smtpConnect: return PmUiTexts::SSmtpRefusedConnection;
    case smtpHelo:
    case smtpEhlo: return PmUiTexts::SSmtpRefusedGreeting;
    case smtpAuth: return PmUiTexts::SSmtpLoginDenied;
    case smtpMailFrom: return PmUiTexts::SSmtpRefusedSender;
    case smtpRcptTo: return PmUiTexts::SSmtpRefusedRecipient;
    case smtpData: return PmUiTexts::SSmtpRefusedMessage;
    case smtpQuit: break;
    }
    return PmUiTexts::SSmtpExchangeFailed;
}

// Builds one header from Q-encoded words. Before a piece that would take the line past 80 bytes,
// it folds with CRLF and a space. Pieces are never split, and each word holds at least one piece.
// After a fold, lineStart points at the space, so the space is counted.
QByteArray EncodedHeader(const QByteArray &name, const QString &text, const QByteArray &charset)
{
    const QByteArray opening = "=?" + charset + "?Q?";
    const QByteArray closing = "?=";
    QByteArray header = name + ": ";
    qsizetype lineStart = 0;
    QByteArray word;
    const auto closeWord = [&] {
        header += opening + word + closing;
        word.clear();
    };
    for (const QByteArray &piece : qEncodedPieces(text, charset)) {
        // On the first line of a Subject with charset UTF-8, "Subject: " (9 bytes), "=?UTF-8?Q?"
        // (10) and the closing (2) leave 59 bytes for pieces.
        const qsizetype lineLength = header.size() - lineStart + opening.size() + word.size() + closing.size();
        if (!word.isEmpty() && lineLength + piece.size() > MaxHeaderLine) {
            closeWord();
            header += "\r\n ";
            lineStart = header.size() - 1;
        }
        word += piece;
    }
    if (!word.isEmpty())
        closeWord();
    return header;
}

// Header addresses get only the light checkAddress; the stricter envelope check is done by
// Connect. Date is local time in RFC 2822 form.
QByteArray ComposeMail(const TSmtpMail &mail)
{
    checkAddress(mail.FromAddress);
    checkAddress(mail.ToAddress);
    const QByteArray fromAddress = mail.FromAddress.toUtf8();
    QByteArray message = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    message += mail.FromName.trimmed().isEmpty() ? "From: " + fromAddress
                                                 : EncodedHeader("From", mail.FromName, mail.Charset) + " <" +
                                                       fromAddress + ">";
    message += "\r\nTo: " + mail.ToAddress.toUtf8() + "\r\n";
    message += EncodedHeader("Subject", mail.Subject, mail.Charset) + "\r\n";
    message += "MIME-Version: 1.0\r\n";

    QList<QByteArray> attachments;
    // A path that is not an existing regular file is left out without notice. With none left, the
    // mail is a single text/plain part.
    for (const QString &fileName : mail.Attachments) {
        if (QFileInfo(fileName).isFile())
            attachments.append(attachmentPart(fileName));
    }
    if (attachments.isEmpty())
        return message + textPartHeaders(mail.Charset) + "\r\n" + textBody(mail);

    // "=_" cannot occur in quoted-printable or base64 output, so a boundary starting with it never
    // matches a line of a part; the UUID makes each mail's boundary different.
    const QByteArray boundary = "=_Part_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    message += "--" + boundary + "\r\n" + textPartHeaders(mail.Charset) + "\r\n" + textBody(mail);
    for (const QByteArray &attachment : attachments)
        message += "--" + boundary + "\r\n" + attachment;
    return message + "--" + boundary + "--\r\n";
}

// One exchange, run on a thread of its own: libcurl waits for the server's
// acceptance of the message, and for its answer to QUIT, without returning.
// The caller reads Request and Sent while the thread runs, the rest once it
// has ended.
struct TSmtpClient::TTransfer
{
    CURL *Easy = curl_easy_init();
    curl_slist *Recipients = nullptr;
    QByteArray Message;
    // ReadMessage writes this on the worker thread, while LimitMessage and WholeMessageSent read
    // it on the caller's thread, so it is atomic.
    std::atomic<qsizetype> Sent = 0;
    // Handed to libcurl with CURLOPT_ERRORBUFFER, which keeps only the pointer, so the buffer
    // lives here for the whole exchange.
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<TSmtpRequest> Request = smtpConnect;
    // The first refusal: the client says QUIT after it, which must not hide it.
    QByteArray Refusal;
    TSmtpRequest RefusedRequest = smtpConnect;
    // Envelope addresses with more than ASCII before the "@": only a server
    // that offers SMTPUTF8 takes them, and no other is given them.
    QStringList Utf8Addresses;
    bool OffersUtf8 = false;
    bool RefusedUtf8 = false;
    CURLcode Result = CURLE_OK;
    QByteArray ResultDetail;
    std::unique_ptr<QThread> Worker;
    // The connection's sockets, so that an abort can cut them while the
    // thread waits on them.
    std::mutex SocketsLock;
    QList<curl_socket_t> Sockets;
    bool Cut = false;

    TTransfer() = default;
    TTransfer(const TTransfer &) = delete;
    TTransfer &operator=(const TTransfer &) = delete;
    ~TTransfer()
    {
        // Letting go of an unfinished exchange, libcurl would end the message
        // as if it were whole and wait up to two minutes for the server to
        // take it: the connection is cut first, so nothing more is sent.
        CutConnection();
        // The thread must end before Easy is cleaned up, because it works on Easy and on this
        // object's buffers; after Run, Easy is null, which curl_easy_cleanup accepts.
        if (Worker)
            Worker->wait();
        curl_easy_cleanup(Easy);
        curl_slist_free_all(Recipients);
    }

    void Run()
    {
        // Result and ResultDetail are written here; Finish reads them only after the wait for the
        // thread has returned.
        Result = curl_easy_perform(Easy);
        ResultDetail = ErrorBuffer[0] ? QByteArray(ErrorBuffer) : QByteArray(curl_easy_strerror(Result));
        // Says QUIT on a connection still open.
        curl_easy_cleanup(std::exchange(Easy, nullptr));
    }

    void CutConnection()
    {
        const std::lock_guard lock(SocketsLock);
        // Cut is set under the lock, so a socket that libcurl opens afterwards, for instance for
        // another address, is refused. shutdown wakes a blocked read or write but leaves the
        // descriptor for libcurl to close through CloseSocket.
        Cut = true;
        for (const curl_socket_t socket : Sockets)
            ::shutdown(socket, SHUT_RDWR);
    }

    static curl_socket_t OpenSocket(void *transfer, curlsocktype, curl_sockaddr *address)
    {
        auto *self = static_cast<TTransfer *>(transfer);
        const std::lock_guard lock(self->SocketsLock);
        if (self->Cut)
            return CURL_SOCKET_BAD;
        const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
        if (socket != CURL_SOCKET_BAD)
            self->Sockets.append(socket);
        return socket;
    }

    static int CloseSocket(void *transfer, curl_socket_t socket)
    {
        auto *self = static_cast<TTransfer *>(transfer);
        const std::lock_guard lock(self->SocketsLock);
        // The socket is removed before closing, so a later cut never shuts down a descriptor
        // number that the system has since reused.
        self->Sockets.removeOne(socket);
        return ::close(socket);
    }

    static size_t ReadMessage(char *buffer, size_t size, size_t count, void *transfer)
    {
        auto *self = static_cast<TTransfer *>(transfer);
        const qsizetype sent = self->Sent;
        // Hands out what remains, up to the buffer's size; returning 0 once everything is sent
        // tells libcurl the upload has ended. A 10000-byte message and a 65536-byte buffer take
        // one call, and the next call returns 0.
        const qsizetype chunk = std::min(qsizetype(size * count), self->Message.size() - sent);
        std::memcpy(buffer, self->Message.constData() + sent, size_t(chunk));
        self->Sent = sent + chunk;
        return size_t(chunk);
    }

    // Called once the server has greeted and said what it offers, before
    // the envelope goes out.
    static int BeforeEnvelope(void *transfer, char *, char *, int, int)
    {
        auto *self = static_cast<TTransfer *>(transfer);
        // Any address with a non-ASCII local part aborts the exchange when the EHLO answer lacked
        // SMTPUTF8; NoteFailure then lists those addresses.
        self->RefusedUtf8 = !self->Utf8Addresses.isEmpty() && !self->OffersUtf8;
        return self->RefusedUtf8 ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
    }

    // Follows the dialogue to know which step is under way and what the
    // server last replied. Only the first word of what the client sends is
    // looked at: the rest may carry credentials and is never kept.
    static int Trace(CURL *, curl_infotype type, char *data, size_t size, void *transfer)
    {
        auto *self = static_cast<TTransfer *>(transfer);
        const QByteArray text = QByteArray::fromRawData(data, qsizetype(size));
        const qsizetype space = text.indexOf(' ');
        // CURLINFO_HEADER_OUT carries the client's commands and CURLINFO_HEADER_IN the server's
        // reply lines; "AUTH PLAIN ..." is noted only as "AUTH". libcurl expects 0 from this
        // callback.
        if (type == CURLINFO_HEADER_OUT)
            self->NoteCommand((space < 0 ? text : text.left(space)).trimmed().toUpper());
        else if (type == CURLINFO_HEADER_IN)
            self->NoteReply(text.trimmed());
        return 0;
    }

    // QUIT is not among them: libcurl says it when it closes the connection
    // after a failure, and the step that failed must stay the one named.
    void NoteCommand(const QByteArray &verb)
    {
        // STARTTLS counts as the greeting step, so a failure while upgrading the connection is
        // named smtpEhlo.
        static const std::pair<const char *, TSmtpRequest> Commands[] = {
            {"EHLO", smtpEhlo}, {"STARTTLS", smtpEhlo}, {"HELO", smtpHelo}, {"AUTH", smtpAuth},
            {"MAIL", smtpMailFrom}, {"RCPT", smtpRcptTo}, {"DATA", smtpData}};
        for (const auto &[command, request] : Commands) {
            if (verb == command)
                Request = request;
        }
    }

    void NoteReply(const QByteArray &reply)
    {
        // Only a reply's last line counts. The first line with a code of 400 or more is kept, with
        // the step it answered; a line without a number reads as 0 and is never taken as a
        // refusal.
        const QByteArray lastLine = reply.mid(reply.lastIndexOf('\n') + 1).trimmed();
        if (Refusal.isEmpty() && lastLine.left(3).toInt() >= 400) {
            Refusal = lastLine;
            RefusedRequest = Request;
        }
        // A line of the server's answer to EHLO: "250-SMTPUTF8".
        if (Request == smtpEhlo && lastLine.mid(4).toUpper() == "SMTPUTF8")
            OffersUtf8 = true;
    }
};

TSmtpClient::TSmtpClient() = default;

TSmtpClient::~TSmtpClient()
{
    // Abort cuts the connection and waits for the thread, so destroying a client blocks until
    // libcurl returns.
    Abort();
}

void TSmtpClient::Connect(const TSmtpSettings &settings, const QString &sender, const QStringList &recipients,
                          const QByteArray &message, int replyLimitSeconds)
{
    // libcurl is started first and any previous exchange is ended. Every check then runs before a
    // thread exists, so a PmException from a bad setting leaves nothing running.
    curlGlobalInit();
    Abort();
    m_request = smtpConnect;
    m_errorMessage.clear();
    m_errorDetail.clear();
    if (settings.AuthType == smtpAuthCramSha1)
        throw PmException(PmUiTexts::SSmtpAuthNotSupported.arg(QStringLiteral("smtpAuthCramSha1")));
    checkEnvelopeAddress(sender);
    for (const QString &recipient : recipients)
        checkEnvelopeAddress(recipient);
    const int port = ResolveSmtpPort(settings.Port);
    QUrl url;
    url.setScheme(port == SmtpsPort ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(settings.Host.trimmed());
    url.setPort(port);
    if (!url.isValid() || url.host().isEmpty())
        throw PmException(PmUiTexts::SSmtpBadServer.arg(settings.Host));

    auto transfer = std::make_unique<TTransfer>();
    if (!transfer->Easy)
        throw PmException(PmUiTexts::SSmtpCannotStart);
    transfer->Message = message;
    for (const QString &address : QStringList(sender) + recipients) {
        if (!isAscii(address.left(address.indexOf(u'@'))))
            transfer->Utf8Addresses.append(address);
    }
    for (const QString &recipient : recipients)
        transfer->Recipients = curl_slist_append(transfer->Recipients, ("<" + recipient.toUtf8() + ">").constData());
    CURL *easy = transfer->Easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.toEncoded().constData());
    // Tells libcurl not to use signals, as it asks of multi-threaded programs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorBuffer);
    // libcurl copies string options, so temporaries like this one may go out of scope; the
    // recipient list and the error buffer are kept by pointer and live in the transfer.
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, ("<" + sender.toUtf8() + ">").constData());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, transfer->Recipients);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &TTransfer::ReadMessage);
    curl_easy_setopt(easy, CURLOPT_READDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &TTransfer::OpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &TTransfer::CloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &TTransfer::BeforeEnvelope);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &TTransfer::Trace);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, transfer.get());
    // Verbose mode is what makes libcurl call Trace, and the step tracking and refusals depend on
    // Trace.
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    // A limit of 0 or less leaves libcurl's own server-response timeout in place.
    if (replyLimitSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(replyLimitSeconds));

    // Credentials are sent only when an authentication type is set and a user name or password is
    // given. In that case TLS is required, so they never go out in clear; without credentials, TLS
    // is only tried.
    const bool sendsCredentials =
        settings.AuthType != smtpAuthNone && !(settings.UserName.isEmpty() && settings.Password.isEmpty());
    if (sendsCredentials) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, settings.UserName.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, settings.Password.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_LOGIN_OPTIONS, loginOptions(settings.AuthType));
    }
    curl_easy_setopt(easy, CURLOPT_USE_SSL, sendsCredentials ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));

    // The thread holds the raw pointer; moving the unique_ptr into m_transfer leaves the object
    // where it is.
    transfer->Worker.reset(QThread::create([exchange = transfer.get()] { exchange->Run(); }));
    transfer->Worker->start();
    m_transfer = std::move(transfer);
}

// Waits up to the given time for the thread, and 0 just polls. Once the exchange has ended, Finish
// runs on the calling thread; with no exchange, nothing happens.
void TSmtpClient::Process(int waitMilliseconds)
{
    if (m_transfer && m_transfer->Worker->wait(QDeadlineTimer(waitMilliseconds)))
        Finish();
}

void TSmtpClient::Finish()
{
    const TTransfer &transfer = *m_transfer;
    const CURLcode result = transfer.Result;
    // Success names smtpQuit. A failure names the refused step if the server refused one, or else
    // the last step that libcurl began.
    m_request = result == CURLE_OK             ? smtpQuit
                : transfer.Refusal.isEmpty() ? transfer.Request.load()
                                             : transfer.RefusedRequest;
    m_errorMessage.clear();
    m_errorDetail.clear();
    if (result != CURLE_OK)
        NoteFailure(transfer);
    // The transfer is released before the handler runs, so the handler may call Connect again; the
    // handler receives the CURLcode, which is 0 on success.
    m_transfer.reset();
    if (m_onRequestDone)
        m_onRequestDone(m_request, result);
}

void TSmtpClient::NoteFailure(const TTransfer &transfer)
{
    if (transfer.RefusedUtf8) {
        m_errorMessage = PmUiTexts::SSmtpNoUtf8Addresses.arg(transfer.Utf8Addresses.join(QStringLiteral(", ")));
    } else if (!transfer.Refusal.isEmpty() && transfer.Result != CURLE_USE_SSL_FAILED) {
        // When required TLS failed, the TLS cause is named, even if the server also refused with a
        // code.
        m_errorMessage = SmtpRefusalCause(transfer.RefusedRequest, transfer.Refusal);
        m_errorDetail = QString::fromUtf8(transfer.Refusal);
    } else {
        m_errorMessage = failureCause(transfer.Result);
        m_errorDetail = QString::fromUtf8(transfer.ResultDetail);
    }
}

QString TSmtpClient::LimitMessage(int limitSeconds) const
{
    // Before the server asks for the message the exchange waits for its
    // reply; once the whole of it is handed over the server may hold it
    // without having said so.
    if (WholeMessageSent())
        return PmUiTexts::SSmtpUnconfirmed.arg(limitSeconds);
    // If part of the message was handed over but not all of it, the send-timeout text is used; if
    // none was, the plain timeout text. Each text includes the seconds.
    const bool sending = m_transfer && m_transfer->Sent > 0;
    return (sending ? PmUiTexts::SSmtpSendTimeout : PmUiTexts::SSmtpTimeout).arg(limitSeconds);
}

bool TSmtpClient::WholeMessageSent() const
{
    // An empty message never counts as wholly sent.
    return m_transfer && !m_transfer->Message.isEmpty() && m_transfer->Sent == m_transfer->Message.size();
}

TSmtpRequest TSmtpClient::Request() const
{
    // Returns the live step while an exchange runs, or else the step kept when it ended or was
    // aborted.
    return m_transfer ? m_transfer->Request.load() : m_request;
}

void TSmtpClient::Abort()
{
    // The step is kept first; then the transfer's destructor cuts the connection and waits for the
    // thread. The request-done handler is not called.
    if (m_transfer)
        m_request = m_transfer->Request;
    m_transfer.reset();
}
