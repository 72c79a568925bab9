#include "storage/Backups.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "storage/AtomicFile.h"
#include "storage/PrivateFolder.h"

namespace vaultrix::storage {

namespace {

const QString kDateFormat = QStringLiteral("yyyy.MM.dd");
// Hours without a leading zero.
const QString kTimeFormat = QStringLiteral("h-mm-ss");

QString baseFileName(const AppState& state) { return QFileInfo(state.BasePath).fileName(); }

// A backup of this base ends with "_" and the base's file name, and what comes before is the
// stamp this module writes. Requiring the stamp keeps the copies of a base named, say,
// "old_base.dat" (which also end in "_base.dat") and unrelated files out of the thinning of
// "base.dat".
bool isBackupOf(const QString& name, const QString& fileName) {
    static const QRegularExpression stamp(
        QStringLiteral("^[0-9]{4}\\.[0-9]{2}\\.[0-9]{2}_[0-9]{1,2}-[0-9]{2}-[0-9]{2}$"));
    const QString suffix = QLatin1Char('_') + fileName;
    return name.endsWith(suffix) && stamp.match(name.chopped(suffix.size())).hasMatch();
}

QString dateOf(const QString& backupName) { return backupName.section(QLatin1Char('_'), 0, 0); }

// The copies of earlier days, in ascending order of name. Name order, not time order, decides
// which copy of a day is the last one: "9-00-00" sorts after "10-00-00". Copies made by other
// builds follow the same rule, so it stays.
QStringList pastBackups(const QDir& folder, const QString& fileName, const QString& today) {
    QStringList names;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
        if (isBackupOf(name, fileName) && dateOf(name) != today) names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Of every earlier day only the last copy in name order stays.
bool keepLastOfEachDay(QDir& folder, const QString& fileName, const QString& today) {
    const QStringList names = pastBackups(folder, fileName, today);
    for (qsizetype n = 1; n < names.size(); ++n) {
        if (dateOf(names[n]) == dateOf(names[n - 1]) && !folder.remove(names[n - 1])) {
            return false;
        }
    }
    return true;
}

// The oldest days go until `days` remain.
bool keepLatestDays(QDir& folder, const QString& fileName, const QString& today, int days) {
    const QStringList names = pastBackups(folder, fileName, today);
    for (qsizetype n = 0; n < names.size() - days; ++n) {
        if (!folder.remove(names[n])) return false;
    }
    return true;
}

}  // namespace

QString backupFolder(const AppState& state) {
    return QDir(state.AppFolder).filePath(QString::fromUtf16(kBackupFolderName));
}

BackupOutcome BackUpBase(const AppState& state, const QDateTime& now) {
    const QString daysText = state.SettingsSlots.value(Slot::BackupDays);
    if (daysText.isEmpty()) return BackupOutcome::Skipped;
    if (state.SettingsSlots.flag(Slot::SkipBackupWithoutPassword) && !state.masterPasswordIsSet()) {
        return BackupOutcome::Skipped;
    }

    const QString folderPath = backupFolder(state);
    if (!makePrivateFolder(folderPath)) return BackupOutcome::Failed;
    QDir folder(folderPath);

    const QString fileName = baseFileName(state);
    const QString today = now.date().toString(kDateFormat);
    const QString name =
        today + QLatin1Char('_') + now.time().toString(kTimeFormat) + QLatin1Char('_') + fileName;
    if (!copyFileAtomically(state.BasePath, folder.filePath(name)).ok) return BackupOutcome::Failed;

    if (!keepLastOfEachDay(folder, fileName, today)) return BackupOutcome::Failed;
    bool isNumber = false;
    const int days = daysText.toInt(&isNumber);
    if (!isNumber || days < 0) return BackupOutcome::Failed;
    if (!keepLatestDays(folder, fileName, today, days)) return BackupOutcome::Failed;
    return BackupOutcome::Made;
}

QString proposedBackupCopyName(const AppState& state, const QDate& today) {
    return today.toString(kDateFormat) + QLatin1Char('_') + baseFileName(state);
}

BackupCopyResult copyBaseTo(const AppState& state, const QString& target) {
    const WriteOutcome written = copyFileAtomically(state.BasePath, target);
    if (written.ok) return {true, {}};
    return {false, QString::fromUtf16(kBackupCopyFailurePrefix) + target + QLatin1Char(' ') +
                       written.error};
}

}  // namespace vaultrix::storage
