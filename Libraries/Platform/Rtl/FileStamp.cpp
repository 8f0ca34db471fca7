/*
 * Stamps a file by last write time and size through the non-throwing filesystem calls; any error
 * leaves Exists false.
 */
#include "Rtl/FileStamp.h"

#include <QFile>

#include <system_error>

FileStamp::FileStamp(const QString &fileName)
{
    const std::filesystem::path path(QFile::encodeName(fileName).toStdString());
    std::error_code error;
    Modified = std::filesystem::last_write_time(path, error);
    if (!error)
        Size = std::filesystem::file_size(path, error);
    Exists = !error;
}
