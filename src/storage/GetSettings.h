#pragma once

#include <QString>
#include <QStringView>

#include "storage/AppState.h"
#include "storage/BaseFormat.h"
#include "storage/ThreeWayMerge.h"

// Moves a base between its file and the state: check and convert, read the
// settings, verify the master password, read the records, save. Every failure
// comes back as a value carrying the text the user is to see; the caller shows
// it and ends the program where that is the rule.
namespace vaultrix::storage {

inline constexpr QStringView kBaseMissing = u"База не существует!";
inline constexpr QStringView kUnknownFormat = u"Неизвестный формат базы!";
inline constexpr QStringView kOpenErrorPrefix = u"Open Basa: ";
inline constexpr QStringView kCriptErrorText = u"Cript Error!";
inline constexpr QStringView kReadOnlySuffix = u" (RO-mode!)";
inline constexpr QStringView kOldVersionSuffix = u".oldversion";
inline constexpr QStringView kDamagedBase =
    u"База повреждена: её записи не читаются целиком. Файл оставлен как есть.";
// The copy of the original file kept before a save drops bytes after its records.
inline constexpr QStringView kKeptOriginalSuffix = u".original";

enum class OpenStatus {
    Ok,
    Missing,            // "База не существует!": the program ends
    UnknownFormat,      // "Неизвестный формат базы!": the program ends
    ReadError,          // "Open Basa: " + the system's text: the caller goes on
    OldStreamDamaged,   // "Неизвесный формат базы!": the program ends
    RegionalStandards,  // the regional self-test failed: the program ends
    UnknownAlgorithm,   // "Cript Error!": the program ends
    Damaged,            // the records block does not decrypt into whole records: the program ends
    WrongPassword,      // the caller decides: count it, ask again, or report it
};

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    QString message;  // empty when Ok
    QString title;    // empty means the program's own title
    // A failure that did not stop the opening by itself (a file that could not be read at the
    // format check), to be shown before whatever came of the opening; empty when none.
    QString notice;

    bool ok() const { return status == OpenStatus::Ok; }
    // Whether the program ends after showing the message.
    bool isFatal() const {
        return status != OpenStatus::Ok && status != OpenStatus::ReadError &&
               status != OpenStatus::WrongPassword;
    }
};

enum class PasswordCheck { Right, Wrong, UnknownAlgorithm };

enum class SaveStatus {
    Saved,
    NothingToSave,  // no change pending, or the password in memory does not open the base
    ReadOnly,       // the folder or the file cannot be written: " (RO-mode!)", change kept
    WriteFailed,    // writing failed (no space, I/O error...): the cause in `error`, change kept
    TooLarge,       // the settings outgrow their five-digit length field; change kept
    Busy,           // another writer held the base for the whole wait: change kept
    // Another program gave the base a new password, cipher or format since it was read: nothing
    // written, change kept; the base must be opened again
    ChangedElsewhere,
};

struct SaveResult {
    SaveStatus status = SaveStatus::NothingToSave;
    QString error;  // what made the write fail, for the user, with WriteFailed
    // Where the original file was kept before this save dropped the bytes it
    // held after its records block; empty when no copy was made.
    QString keptCopy;
    // What another program had changed in the file meanwhile, joined into the state and saved.
    MergeSummary merged;
};

// What the user is told when a write failed with this errno: the cause, in
// words that point at the right place (a full disk is no read-only base).
QString writeFailureText(int code);

// True when the path names anything that exists, a folder included.
bool FileExists(const QString& path);

// Which format the file at `path` has by its first bytes, without converting or changing
// anything; Unknown also when it cannot be read. Tells bases from other ".dat" files.
FileKind fileKindOf(const QString& path);

enum class OldVersionCopy { Write, Skip };

// Checks BasePath and converts an old-format base in memory: on success
// OldFormatFlag says which format was found. Nothing is written for the
// conversion until it is saved; then, with OldVersionCopy::Write, the first
// save keeps the original beside the base with ".oldversion" (a look that
// changes nothing passes Skip).
OpenResult CheckBaseFormat(AppState& state, OldVersionCopy copy = OldVersionCopy::Write);

// Fills the settings slots from the base (or with the defaults, for an old
// base being converted). Needs no password.
OpenResult LoadSettings(AppState& state);

// Whether MasterPassword opens the verifier in slot 5.
PasswordCheck CheckMasterPassword(const AppState& state);

// Fills the record list; an old base's records come from its converted lines
// and are then re-encrypted under the current scheme at the next save.
OpenResult LoadRecords(AppState& state);

// Makes slot 5 anew under the current cipher and master password, as a change
// of either needs before the next save. False for an unknown cipher.
bool renewVerifier(AppState& state);

// Writes the base when a change is pending (BaseChanged). `settingsOnly`
// keeps the stored records block byte for byte, writes only when the settings
// changed, and leaves changed records marked for the next whole save. A failed
// save leaves the old file untouched and BaseChanged set, so the next save
// tries again.
// Under the writers' lock (the state's own, else one taken for the save), the
// file is first compared with what was read: another program's changes are
// merged into the state and saved with ours, or the save is refused when the
// base has another key now.
SaveResult SaveBase(AppState& state, bool settingsOnly = false);

// The main window's caption, with " (RO-mode!)" when the base cannot be written.
QString windowCaption(bool readOnly);

}  // namespace vaultrix::storage
