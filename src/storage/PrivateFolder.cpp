#include "storage/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vaultrix::storage {

bool makePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return true;
    if (info.exists()) return false;
    const QDir parent = info.absoluteDir();
    if (!parent.exists() && !QDir().mkpath(parent.absolutePath())) return false;
    return parent.mkdir(info.fileName(), kOwnerOnlyFolder);
}

bool makeOwnFolder(const QString& path) {
    if (!makePrivateFolder(path)) return false;
    return QFile::setPermissions(path, kOwnerOnlyFolder);
}

}  // namespace vaultrix::storage
