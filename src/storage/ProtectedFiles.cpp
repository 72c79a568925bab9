#include "storage/ProtectedFiles.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/Backups.h"
#include "storage/NewBase.h"

namespace vaultrix::storage {

namespace {

// Where `path` really lands: a file that does not exist yet is placed by its folder's real
// path, so a spelling through a linked folder still names the folder it writes into.
QString resolvedPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

}  // namespace

bool isSameFile(const QString& path, const QString& other) {
    if (path.isEmpty() || other.isEmpty()) return false;
    if (resolvedPath(path) == resolvedPath(other)) return true;
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(path).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

ProtectedFile protectedFile(const QString& target, const AppState& state) {
    if (isSameFile(target, state.BasePath)) return ProtectedFile::OpenBase;
    // Without a program folder there is no backup folder to keep.
    if (state.AppFolder.isEmpty()) return ProtectedFile::None;
    const QString backups = QFileInfo(backupFolder(state)).canonicalFilePath();
    if (!backups.isEmpty() && QFileInfo(resolvedPath(target)).path() == backups) {
        return ProtectedFile::Backup;
    }
    return ProtectedFile::None;
}

QString protectedFileRefusal(ProtectedFile file) {
    if (file == ProtectedFile::Backup) {
        return QStringLiteral("Не могу перезаписать резервную копию базы!");
    }
    return kCannotReplaceOpenBase.toString();
}

}  // namespace vaultrix::storage
