#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include "storage/BaseFormat.h"
#include "storage/RecordList.h"
#include "storage/SettingsSlots.h"

namespace vaultrix::storage {

// True when `password` is one the user chose: neither empty nor the built-in password that
// stands in for an empty one in every encryption.
bool isRealMasterPassword(const QString& password);

// A common desktop's size in twips, for the one default that depends on the screen when no
// screen is at hand (the terminal tool, tests).
inline constexpr QSize kCommonScreenTwips{1920 * 15, 1080 * 15};

// The open base: everything a process knows about it. The application owns one and hands it to
// the modules and windows by reference; synchronisation builds a second one for the other base.
struct AppState {
    AppState() = default;
    AppState(const AppState&) = default;
    AppState(AppState&&) = default;
    AppState& operator=(const AppState&) = default;
    AppState& operator=(AppState&&) = default;
    // The master password is wiped with the last state that holds it.
    ~AppState();

    storage::SettingsSlots SettingsSlots;
    storage::RecordList RecordList;
    QString BasePath;
    QString MasterPassword;
    QString ProgramKey = QString::fromUtf16(kProgramKey);
    bool BaseChanged = false;
    bool OldFormatFlag = false;

    // Where bases, backups and the dialogs' first folder live, ending in "/".
    QString AppFolder;
    // The screen the defaults of a converted base are measured on (the note viewer's place).
    QSize ScreenTwips = kCommonScreenTwips;

    // How many bytes the file held after its records block when the records
    // were read. A settings-only save leaves such bytes, but so does a records
    // length that lies; the first save that drops them keeps the original file.
    qint64 BytesAfterRecords = 0;

    // The lines of an old-format base between its conversion and the reading of its records.
    QStringList OldLines;

    bool masterPasswordIsSet() const { return isRealMasterPassword(MasterPassword); }
};

// Makes `password` the master password and wipes the one it replaces (when
// nothing else holds it): a lock, a new password, or the next opening.
void replaceMasterPassword(AppState& state, const QString& password);

}  // namespace vaultrix::storage
