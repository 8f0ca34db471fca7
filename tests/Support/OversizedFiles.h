#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files larger than a reader of the program takes. A file of 2 GB that the
// file system does not store (sparse) was read until the memory ran out; a
// document padded with line breaks tells the size apart from the content,
// at the bound and one byte over it.
namespace OversizedFiles {

inline constexpr qint64 TwoGigabytes = qint64(2) * 1024 * 1024 * 1024;

// A file of the size, all zeros, that takes no room on the disk.
inline bool Sparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

// The document with line breaks after it up to the size; false when it is
// larger already.
inline bool Padded(const QString &path, const QByteArray &document, qint64 size)
{
    QFile file(path);
    return size >= document.size() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(document + QByteArray(size - document.size(), '\n')) == size;
}

} // namespace OversizedFiles
