/*
 * Gives every fuzz target one Qt application, the input as bytes or UTF-8 text, and a scratch
 * folder for the process. It also writes files, aborting on any failure, and runs work so that
 * only the program's Exception is absorbed and any other exception escapes as a finding.
 */
#include "FuzzSupport.h"

#include "Rtl/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

void FuzzStart()
{
    // Static because QCoreApplication requires argc and argv to stay valid for its whole lifetime.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString FuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void FuzzRun(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &) {
        // The program's own refusal of the input.
    }
}

QString FuzzScratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

void FuzzWriteFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // A failed open or a short write aborts, so no target ever runs on a file that does not hold
    // its input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}
