#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

#include "storage/AppState.h"
#include "storage/GetSettings.h"

// Merging another base file, the external base, into the open one. The external base is read
// with its own cipher and settings into a state of its own and is never written; the merged
// records are saved at once under the open base's password, cipher and settings.
namespace vaultrix::exchange {

inline constexpr QStringView kSyncTitle = u"Синхронизация";
inline constexpr QStringView kSyncNotice =
    u"Из выбранной вами базы (внешней) в текущую базу будут добавлены\r\n"
    u"новые записи, а так же изменены существующие записи.\r\n"
    u"Ничего не будет удалено. Внешняя база не претерпит никаких изменений.\r\n"
    u"Перед началом операции рекомендуется вручную создать\r\n"
    u"резервную копию текущей базы.\r\n"
    u"Для продолжения синхронизации нажмите 'OK'";
inline constexpr QStringView kVersionMismatch =
    u"Поддерживается синхронизация с базой, созданой текущей версией программы!";
inline constexpr QStringView kExternalPasswordPrompt = u"Напечатайте пароль от внешней базы";
// The caption suffix when the merged base may not be written.
inline constexpr QStringView kSyncReadOnlySuffix = u" (RO - mode)";

inline constexpr QStringView kSyncKeptReadOnly =
    u"База открыта только для чтения: записи объединены, но сохранены только в памяти.";

// Whether the notice comes first (slot 10).
bool syncNeedsNotice(const storage::SettingsSlots& settings);

// Asks for the external base's password when the open base's does not open it. Nothing means
// the person cancelled; an empty text is the password of a base that has none of its own.
using ExternalPasswordPrompt = std::function<std::optional<QString>()>;

enum class SyncStatus {
    Merged,           // saved; the caller gives the information sound and refills the sections
    NoFile,           // no path, or it names no file: nothing is shown
    PromptCancelled,  // nothing is shown
    VersionMismatch,  // kVersionMismatch, title kSyncTitle, warning icon
    WrongPassword,    // kWrongPassword, the program's title, error icon
    Unreadable,       // the external file cannot be read or is no base: its message, error icon
    SaveFailed,       // the merged base could not be written: nothing is shown, see `caption`
    // The base may not be written, or writing it failed: the merge stays in `open` as a pending
    // change (BaseChanged) under the read-only caption, and `message` says so.
    KeptInMemory,
};

struct SyncResult {
    SyncStatus status = SyncStatus::Merged;
    QString message;  // empty when nothing is to be shown
    QString title;    // empty means the program's own title
    // The main window's caption from now on, when it changes: " (RO - mode)" when reading the
    // external base was refused for want of permission, the read-only caption when the merge is
    // kept in memory.
    QString caption;
    storage::SaveResult save;  // how the save of the merged base went
    qsizetype added = 0;
    qsizetype replaced = 0;

    bool ok() const { return status == SyncStatus::Merged; }
    // Whether the open base's records are now the merged ones, saved or kept in memory.
    bool recordsChanged() const {
        return status == SyncStatus::Merged || status == SyncStatus::KeptInMemory;
    }
};

// Reads the external base at `externalPath`, tries the open base's password on it and then the
// one `askPassword` gives, merges its records into `open` (see mergeRecords) and saves. `open`
// changes when the merged base is on disk, or is kept in memory because its file may not be
// written (KeptInMemory); every other failure leaves it, and its file, exactly as they were.
SyncResult synchronise(storage::AppState& open, const QString& externalPath,
                       const ExternalPasswordPrompt& askPassword);

}  // namespace vaultrix::exchange
