#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "storage/AppState.h"

// Dated copies of the base file: the automatic ones made after the base was opened with its master
// password, and the copy the user saves by hand. Both copy the encrypted file as it is on disk.
namespace vaultrix::storage {

// Below AppFolder.
inline constexpr char16_t kBackupFolderName[] = u"VXBackUp";

// Followed by the chosen path, a space and the system's error text.
inline constexpr char16_t kBackupCopyFailurePrefix[] = u"Save As...Файл: ";

enum class BackupOutcome {
    Skipped,  // slot 30 empty, or slot 36 asks for a real master password and there is none
    Made,     // copied, and older copies thinned out
    Failed,   // stopped at the first step that failed; nothing is shown to the user
};

QString backupFolder(const AppState& state);

// Copies the base into the backup folder as "yyyy.mm.dd_h-nn-ss_<base file name>" and thins out
// the copies of earlier days: one per day, the copies of the slot 30 number of latest days. All of
// today's copies stay.
BackupOutcome BackUpBase(const AppState& state,
                         const QDateTime& now = QDateTime::currentDateTime());

// The name the save dialog proposes for a manual copy: "yyyy.mm.dd_<base file name>".
QString proposedBackupCopyName(const AppState& state, const QDate& today = QDate::currentDate());

struct BackupCopyResult {
    bool ok = false;
    QString message;  // on failure, the text for an error message box
};

// Copies the base file to `target`, replacing a file that is there. The caller has asked about
// overwriting and saved pending changes before.
BackupCopyResult copyBaseTo(const AppState& state, const QString& target);

}  // namespace vaultrix::storage
