#include "ErrorReport/FakeSmtpServer.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

// Lives in the server's thread; what it records is read under its lock.
class FakeSmtpServer::Session : public QObject
{
public:
    quint16 Listen()
    {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost);
        connect(m_server, &QTcpServer::newConnection, this, &Session::Accept);
        return m_server->serverPort();
    }

    mutable QMutex Lock;
    QHash<QByteArray, QByteArray> Refusals;
    QList<QByteArray> Commands;
    QByteArray Received;
    QByteArray Message;

private:
    void Accept()
    {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            m_pending.clear();
            m_inData = false;
            connect(client, &QTcpSocket::readyRead, this, [this, client] { Read(client); });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            Reply(client, "CONNECT", "220 fake.test ESMTP");
        }
    }

    void Read(QTcpSocket *client)
    {
        const QByteArray bytes = client->readAll();
        QMutexLocker locker(&Lock);
        Received += bytes;
        m_pending += bytes;
        qsizetype end;
        while ((end = m_pending.indexOf("\r\n")) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 2);
            if (!m_inData) {
                Command(client, line);
            } else if (line == ".") {
                m_inData = false;
                Reply(client, "END", "250 2.0.0 queued");
            } else {
                Message += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            }
        }
    }

    void Command(QTcpSocket *client, const QByteArray &line)
    {
        Commands.append(line);
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        if (verb == "EHLO") {
            Reply(client, verb, "250-fake.test\r\n250 AUTH PLAIN LOGIN");
        } else if (verb == "DATA") {
            Reply(client, verb, "354 end with <CRLF>.<CRLF>");
            m_inData = !Refusals.contains(verb);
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

    void Reply(QTcpSocket *client, const QByteArray &verb, const QByteArray &success)
    {
        client->write(Refusals.value(verb, success) + "\r\n");
    }

    QTcpServer *m_server = nullptr;
    QByteArray m_pending;
    bool m_inData = false;
};

FakeSmtpServer::FakeSmtpServer() : m_session(new Session)
{
    m_session->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_session, [this] { m_port = m_session->Listen(); }, Qt::BlockingQueuedConnection);
}

FakeSmtpServer::~FakeSmtpServer()
{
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
