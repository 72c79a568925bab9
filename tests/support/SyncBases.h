#pragma once

#include <sys/stat.h>

#include <QFile>
#include <QString>

#include "Bases.h"
#include "QtPrinters.h"

// Real base files for the exchange tests and what a write leaves of them.
namespace vaultrix::test {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Everything a write, a replacement or a change of attributes would alter.
struct FileStamp {
    QByteArray bytes;
    unsigned mode = 0;
    ino_t inode = 0;
    long long modified = 0, changed = 0;  // nanoseconds

    static FileStamp of(const QString& path) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
        return {fileBytes(path), unsigned(st.st_mode & 07777), st.st_ino,
                st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
                st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec};
    }
    bool operator==(const FileStamp&) const = default;
};

}  // namespace vaultrix::test
