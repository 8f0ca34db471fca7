#pragma once

#include <QByteArray>
#include <QString>

#include <limits>

// The whole of a file that a user can name or replace, read so that no such
// file holds the program or fills its memory. What is not a regular file (a
// device such as /dev/zero, a pipe, a folder; a link counts as what it leads
// to) is refused unopened: its size says nothing of what reading it gives.
// Of a regular file no more than the limit is read, whatever size the file
// system gives for it.
class FileContent
{
public:
    enum class Outcome { Read, Missing, NotAFile, Unreadable, TooLarge };

    static constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();

    FileContent(const QString &fileName, qint64 maxSize);

    Outcome Result() const { return m_outcome; }
    // What the file holds, once read.
    const QByteArray &Bytes() const { return m_bytes; }
    // Why the file was not read, as words for a message after its name:
    // what kept it from being opened and what to do, or that it is no
    // regular file.
    const QString &Reason() const { return m_reason; }
    // The size of a file too large: the file system's, or one more than the
    // limit when the file gave more than that size.
    qint64 Size() const { return m_size; }

    // Raises EFOpenError, naming the file as shown, unless it was read or
    // is only too large.
    void RaiseUnlessOpened(const QString &shownName) const;

private:
    void read(const QString &fileName, qint64 maxSize);

    Outcome m_outcome = Outcome::Read;
    QByteArray m_bytes;
    QString m_reason;
    qint64 m_size = 0;
};
