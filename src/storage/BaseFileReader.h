#pragma once

#include <QString>
#include <string>

// Reads parts of a base file without trusting it: only a regular file (a
// symbolic link is followed to one) is read, never a device or a pipe that
// would never end or never answer, and never one longer than the format's
// length fields can describe. Nothing is read that the caller does not need.
namespace vaultrix::storage {

// The longest file the format can describe: the header, the longest settings
// block and the longest records block.
inline constexpr qint64 kMaxBaseFileSize = 20 + 99999LL + 9999999999LL;

struct FileRead {
    bool ok = false;
    QString error;    // what went wrong, for the user, when not ok
    qint64 size = 0;  // the file's whole length
};

// Up to `count` bytes from `offset` into `bytes` (fewer when the file ends
// first), with the file's length.
FileRead readFileRange(const QString& path, qint64 offset, qint64 count, std::string& bytes);

// The whole file.
FileRead readWholeFile(const QString& path, std::string& bytes);

}  // namespace vaultrix::storage
