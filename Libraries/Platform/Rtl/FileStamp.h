#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>

// The modification time and size of a file, by which what was read from it
// is known to be current; an empty stamp for a file that cannot be examined.
struct FileStamp
{
    std::filesystem::file_time_type Modified{};
    std::uintmax_t Size = 0;
    bool Exists = false;

    explicit FileStamp(const QString &fileName);
    bool operator==(const FileStamp &) const = default;
};
