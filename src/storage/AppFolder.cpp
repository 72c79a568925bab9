/*
 * Works out where the program keeps its files. A portable marker beside the executable selects the
 * executable's folder; otherwise the per-user data folder is used. The state folder follows the
 * XDG state rule, and the program's base file name is its executable's name without the extension.
 */
#include "storage/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vaultrix::storage {

namespace {

QString withSlash(const QString& folder) {
    // For example "/a" becomes "/a/", while "/a/" is returned unchanged.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

QString defaultAppFolder() {
    // With no application instance the marker check is skipped and the user data folder is used.
    const QString programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!programFolder.isEmpty() &&
        QFileInfo::exists(QDir(programFolder).filePath(QString::fromUtf16(kPortableMarker))))
        return withSlash(programFolder);
    return withSlash(userDataFolder());
}

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("vaultrix"));
}

QString userStateFolder() {
    // Qt 6.4 knows no state location; the XDG rule is an absolute $XDG_STATE_HOME, else
    // ~/.local/state.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An empty or relative value is ignored; for example "state" yields ~/.local/state.
    if (!QDir::isAbsolutePath(base)) base = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("vaultrix"));
}

QString programFileName() {
    // completeBaseName drops only the last suffix: "a.b.c" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace vaultrix::storage
