#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <utility>

// Small file helpers for tests that work in a QTemporaryDir.
namespace vaultrix::test {

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits as the octal number chmod would show, e.g. 0600.
inline int unixMode(const QString& path) {
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    const std::pair<QFileDevice::Permission, int> bits[] = {
        {QFileDevice::ReadOwner, 0400},  {QFileDevice::WriteOwner, 0200},
        {QFileDevice::ExeOwner, 0100},   {QFileDevice::ReadGroup, 0040},
        {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
        {QFileDevice::ReadOther, 0004},  {QFileDevice::WriteOther, 0002},
        {QFileDevice::ExeOther, 0001},
    };
    int mode = 0;
    for (const auto& [flag, bit] : bits) {
        if (permissions.testFlag(flag)) mode |= bit;
    }
    return mode;
}

// The files of `folder`, hidden ones included, less the lock files writers of a base share: what
// a save or an opening left behind.
inline QStringList filesLeftIn(const QString& folder,
                               QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System) {
    QStringList files = QDir(folder).entryList(filters);
    files.removeIf(
        [](const QString& name) { return name.startsWith('.') && name.endsWith(".lock"); });
    return files;
}

}  // namespace vaultrix::test
