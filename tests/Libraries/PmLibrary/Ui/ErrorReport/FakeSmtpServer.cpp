/*
 * Implements the fake SMTP server. A Session is moved to a thread of its own, where its QTcpServer
 * accepts connections and answers each CRLF-ended command line. The FakeSmtpServer methods either
 * run Session code on that thread through blocking queued calls, or read and write the recorded
 * fields under Session::Lock. The constructor's blocking call has stored the port before it
 * returns, and the destructor deletes the session on its own thread before stopping that thread.
 */
#include "ErrorReport/FakeSmtpServer.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// Lives in the server's thread; what it records is read under its lock.
class FakeSmtpServer::Session : public QObject
{
public:
    // Listens on any free loopback port and returns it for the constructor to store.
    quint16 Listen()
    {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost);
        connect(m_server, &QTcpServer::newConnection, this, &Session::Accept);
        return m_server->serverPort();
    }

    // Reads what waits again after a stall.
    void Resume()
    {
        // setReadBufferSize(0) lifts the cap set when stalling. The explicit Read picks up bytes
        // whose readyRead arrived while stalled and was ignored.
        m_stalled = false;
        if (m_client) {
            m_client->setReadBufferSize(0);
            Read(m_client);
        }
    }

    // Guards the public fields below, which the test's thread reads while this thread writes them.
    mutable QMutex Lock;
    // Maps a verb to the reply sent instead of the success reply.
    QHash<QByteArray, QByteArray> Refusals;
    QList<QByteArray> Commands;
    QByteArray Received;
    QByteArray Message;
    bool StallAfterData = false;
    bool Stalled = false;
    bool Closed = false;

private:
    void Accept()
    {
        // Each new connection resets the parsing state and replaces m_client, so only the latest
        // connection can be resumed.
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            m_pending.clear();
            m_data.clear();
            m_inData = false;
            m_client = client;
            connect(client, &QTcpSocket::readyRead, this, [this, client] { Read(client); });
            connect(client, &QTcpSocket::disconnected, this, [this] {
                QMutexLocker locker(&Lock);
                Closed = true;
            });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            // The greeting goes through Reply under the verb CONNECT, so it can be refused like
            // any command.
            Reply(client, "CONNECT", "220 fake.test ESMTP");
        }
    }

    void Read(QTcpSocket *client)
    {
        QMutexLocker locker(&Lock);
        // While stalled nothing is read; Stalled records that bytes are waiting.
        if (m_stalled) {
            Stalled = true;
            return;
        }
        const QByteArray bytes = client->readAll();
        Received += bytes;
        m_pending += bytes;
        qsizetype end;
        // The loop stops as soon as a command stalls, leaving the rest in m_pending for Resume.
        while (!m_stalled && (end = m_pending.indexOf("\r\n")) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 2);
            if (!m_inData) {
                Command(client, line);
            } else if (line == ".") {
                m_inData = false;
                // Message is replaced only at the final dot, so it stays as before while a mail is
                // half sent.
                Message = m_data;
                Reply(client, "END", "250 2.0.0 queued");
            } else {
                // Undoes dot-stuffing: a line starting with two dots loses one, so "..x" becomes
                // ".x".
                m_data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            }
        }
    }

    void Command(QTcpSocket *client, const QByteArray &line)
    {
        Commands.append(line);
        // The verb is the text before the first space, upper-cased, so "mail from" gives MAIL; a
        // line without a space is its own verb.
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        if (verb == "EHLO") {
            Reply(client, verb, "250-fake.test\r\n250 AUTH PLAIN LOGIN");
        } else if (verb == "DATA") {
            Reply(client, verb, "354 end with <CRLF>.<CRLF>");
            // A refused DATA keeps the session in command mode, so the lines that follow are taken
            // as commands.
            m_inData = !Refusals.contains(verb);
            if (m_inData && StallAfterData) {
                // Qt then stops taking bytes from the connection.
                client->setReadBufferSize(64 * 1024);
                m_stalled = true;
            }
        } else if (verb == "QUIT") {
            Reply(client, verb, "221 bye");
            client->disconnectFromHost();
        } else if (verb == "AUTH") {
            Reply(client, verb, "235 2.7.0 accepted");
        } else if (verb == "HELO" || verb == "MAIL" || verb == "RCPT" || verb == "RSET" || verb == "NOOP") {
            Reply(client, verb, "250 OK");
        } else {
            Reply(client, verb, "502 unknown command");
        }
    }

    // Refusals.value falls back to the success text. Each reply gets its final CRLF here, while
    // the multi-line EHLO reply carries its inner CRLF itself.
    void Reply(QTcpSocket *client, const QByteArray &verb, const QByteArray &success)
    {
        client->write(Refusals.value(verb, success) + "\r\n");
    }

    QTcpServer *m_server = nullptr;
    // Becomes null once deleteLater frees a disconnected socket, so Resume skips a closed
    // connection.
    QPointer<QTcpSocket> m_client;
    QByteArray m_pending;
    QByteArray m_data;
    bool m_inData = false;
    bool m_stalled = false;
};

FakeSmtpServer::FakeSmtpServer() : m_session(new Session)
{
    // The session is moved before Listen runs on the thread, so the QTcpServer it creates,
    // parented to the session, lives there too.
    m_session->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_session, [this] { m_port = m_session->Listen(); }, Qt::BlockingQueuedConnection);
}

FakeSmtpServer::~FakeSmtpServer()
{
    // Deleting the session on its own thread destroys its server and sockets there; only then is
    // the thread stopped.
    QMetaObject::invokeMethod(
        m_session, [this] { delete m_session; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void FakeSmtpServer::Refuse(const QByteArray &verb, const QByteArray &reply)
{
    QMutexLocker locker(&m_session->Lock);
    m_session->Refusals.insert(verb, reply);
}

void FakeSmtpServer::StallAfterData()
{
    QMutexLocker locker(&m_session->Lock);
    m_session->StallAfterData = true;
}

bool FakeSmtpServer::Stalled() const
{
    QMutexLocker locker(&m_session->Lock);
    return m_session->Stalled;
}

void FakeSmtpServer::Resume()
{
    QMetaObject::invokeMethod(
        m_session, [this] { m_session->Resume(); }, Qt::BlockingQueuedConnection);
}

QList<QByteArray> FakeSmtpServer::Commands() const
{
    QMutexLocker locker(&m_session->Lock);
    return m_session->Commands;
}

QByteArray FakeSmtpServer::Received() const
{
    QMutexLocker locker(&m_session->Lock);
    return m_session->Received;
}

QByteArray FakeSmtpServer::Message() const
{
    QMutexLocker locker(&m_session->Lock);
    return m_session->Message;
}

bool FakeSmtpServer::Closed() const
{
    QMutexLocker locker(&m_session->Lock);
    return m_session->Closed;
}
