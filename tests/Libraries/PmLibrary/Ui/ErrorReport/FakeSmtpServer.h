#pragma once

#include <QByteArray>
#include <QList>
#include <QThread>

// A small SMTP server on 127.0.0.1 for one mail at a time: it offers
// authentication but no TLS, accepts everything unless told to refuse a
// command, and keeps what it was sent. It answers from a thread of its own,
// since the mail client waits for some replies without processing events.
class FakeSmtpServer
{
public:
    FakeSmtpServer();
    ~FakeSmtpServer();

    quint16 Port() const { return m_port; }
    // The reply to the command instead of success ("CONNECT" is the greeting).
    void Refuse(const QByteArray &verb, const QByteArray &reply);
    // After answering DATA, reads nothing more until Resume, so that a long
    // message stays half sent; Stalled tells once some of it is waiting.
    void StallAfterData();
    bool Stalled() const;
    void Resume();

    QList<QByteArray> Commands() const; // the command lines, in order
    QByteArray Received() const;        // every byte the client sent
    QByteArray Message() const;         // the mail, dot-stuffing undone, once its final dot came
    bool Closed() const;                // the client's connection has ended

private:
    class Session;

    QThread m_thread;
    Session *m_session;
    quint16 m_port = 0;
};
