#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "storage/BaseFormat.h"
#include "storage/BaseLock.h"
#include "storage/LoadedBase.h"
#include "storage/LockedText.h"
#include "storage/RecordList.h"
#include "storage/SettingsSlots.h"

namespace vaultrix::storage {

// True when `password` is one the user chose: neither empty nor the built-in password that
// stands in for an empty one in every encryption.
bool isRealMasterPassword(QStringView password);

// A common desktop's size in twips, for the one default that depends on the screen when no
// screen is at hand (the terminal tool, tests).
inline constexpr QSize kCommonScreenTwips{1920 * 15, 1080 * 15};

// A part of the open base that can differ from its file.
enum class Change : std::uint8_t { Settings = 1, Records = 2 };

constexpr Change operator|(Change a, Change b) { return Change(std::uint8_t(a) | std::uint8_t(b)); }

// What of the open base waits for a save: its settings, its records, or both. As a truth value it
// says whether anything does; set from one, it stands for the whole base, changed or not.
class PendingChanges {
public:
    constexpr PendingChanges() = default;
    constexpr PendingChanges(bool whole) : m_marks(whole ? kWhole : 0) {}

    constexpr explicit operator bool() const { return m_marks != 0; }
    // Whether any of `changes` is pending.
    constexpr bool has(Change changes) const { return (m_marks & std::uint8_t(changes)) != 0; }
    constexpr void add(Change changes) { m_marks |= std::uint8_t(changes); }
    constexpr void drop(Change changes) { m_marks &= std::uint8_t(~std::uint8_t(changes)); }

private:
    static constexpr std::uint8_t kWhole = std::uint8_t(Change::Settings | Change::Records);
    std::uint8_t m_marks = 0;
};

// The open base: everything a process knows about it. The application owns one and hands it to
// the modules and windows by reference; synchronisation builds a second one for the other base.
struct AppState {
    storage::SettingsSlots SettingsSlots;
    storage::RecordList RecordList;
    QString BasePath;
    LockedText MasterPassword;
    QString ProgramKey = QString::fromUtf16(kProgramKey);
    // Changes are marked through markChanged; a save drops the marks of what it wrote.
    PendingChanges BaseChanged;
    bool OldFormatFlag = false;

    // Where bases, backups and the dialogs' first folder live, ending in "/".
    QString AppFolder;
    // The screen the defaults of a converted base are measured on (the note viewer's place).
    QSize ScreenTwips = kCommonScreenTwips;

    // How many bytes the file held after its records block when the records
    // were read. A settings-only save leaves such bytes, but so does a records
    // length that lies; the first save that drops them keeps the original file.
    qint64 BytesAfterRecords = 0;

    // The decoded text of an old-format base between its conversion and the reading of its
    // records: code page 1251 bytes in CR LF lines, cut into lines only as they are read.
    std::string OldText;
    // Whether the first save of this converted base keeps the old file beside it first.
    bool KeepOldVersion = false;

    // What was read of the file, for the save to tell another program's changes.
    LoadedBase Loaded;
    // The writers' lock, when the holder keeps it from reading the base to saving it (the
    // terminal tool); a save without it takes the lock for its own time.
    std::shared_ptr<BaseLock> WriterLock;
    // How long a save waits for another writer before it gives up and keeps the change.
    std::chrono::milliseconds WriterLockWait = kWriterLockWait;

    bool masterPasswordIsSet() const { return isRealMasterPassword(MasterPassword.view()); }
};

// Marks `changes` as waiting for the next save.
void markChanged(AppState& state, Change changes);

// Makes `password` the master password, the one it replaces wiped: a lock, a new password, or
// the next opening. `password` may be the state's own.
void replaceMasterPassword(AppState& state, QStringView password);

// Locks the password away: `standIn` takes its place, and the copy kept of the key the file is
// under goes as well, so no holder of the real password is left.
void forgetMasterPassword(AppState& state, QStringView standIn);

}  // namespace vaultrix::storage
