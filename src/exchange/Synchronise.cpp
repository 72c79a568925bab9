#include "exchange/Synchronise.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "exchange/MergeRecords.h"
#include "storage/BaseFormat.h"
#include "storage/OpenBase.h"
#include "storage/SaveNotice.h"

namespace vaultrix::exchange {
namespace {

using namespace vaultrix::storage;

SyncResult failed(SyncStatus status, QStringView message = {}, QStringView title = {}) {
    SyncResult result;
    result.status = status;
    result.message = message.toString();
    result.title = title.toString();
    return result;
}

// Another version may lay its blocks out otherwise, so only this build's own mark is merged.
std::optional<SyncResult> refuseOtherVersion(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SyncResult refused =
            failed(SyncStatus::Unreadable, kOpenErrorPrefix.toString() + file.errorString());
        if (file.error() == QFileDevice::PermissionsError)
            refused.caption = windowCaption(false) + kSyncReadOnlySuffix.toString();
        return refused;
    }
    const QByteArray mark = versionMark();
    if (file.read(mark.size()) != mark)
        return failed(SyncStatus::VersionMismatch, kVersionMismatch, kSyncTitle);
    return std::nullopt;
}

struct ExternalRead {
    QStringList records;
    std::optional<SyncResult> failure;
};

// The external base in a state of its own: its settings pick its cipher, and its records are
// decrypted under the first password that opens its verifier. Reading never writes the file.
ExternalRead readExternal(const AppState& open, const QString& path,
                          const ExternalPasswordPrompt& askPassword) {
    AppState external;
    external.BasePath = path;
    external.ProgramKey = open.ProgramKey;
    external.AppFolder = open.AppFolder;
    external.ScreenTwips = open.ScreenTwips;
    if (const OpenResult loaded = LoadSettings(external); !loaded.ok())
        return {{}, failed(SyncStatus::Unreadable, loaded.message)};

    // No password could open a cipher this build does not know, so only a wrong password asks.
    OpenResult unlocked = unlockBase(external, open.MasterPassword.view());
    if (unlocked.status == OpenStatus::WrongPassword) {
        const std::optional<QString> typed = askPassword ? askPassword() : std::nullopt;
        if (!typed) return {{}, failed(SyncStatus::PromptCancelled)};
        unlocked = unlockBase(external, *typed);
        if (unlocked.status == OpenStatus::WrongPassword)
            return {{}, failed(SyncStatus::WrongPassword, kWrongPassword)};
    }
    if (!unlocked.ok()) return {{}, failed(SyncStatus::Unreadable, unlocked.message)};
    return {external.RecordList.records(), std::nullopt};
}

}  // namespace

bool syncNeedsNotice(const SettingsSlots& settings) { return settings.flag(Slot::ConfirmSync); }

SyncResult synchronise(AppState& open, const QString& externalPath,
                       const ExternalPasswordPrompt& askPassword) {
    if (externalPath.isEmpty() || !QFileInfo(externalPath).isFile())
        return failed(SyncStatus::NoFile);
    if (auto refusal = refuseOtherVersion(externalPath)) return *refusal;
    const ExternalRead external = readExternal(open, externalPath, askPassword);
    if (external.failure) return *external.failure;

    MergeOutcome merge = mergeRecords(open.RecordList.records(), external.records);

    // The merge goes to disk from a copy: the open base's path, password, cipher and settings,
    // the merged records. The open state takes it over only once it is saved, so a failure
    // leaves nothing to put back.
    AppState merged = open;
    merged.RecordList = RecordList(std::move(merge.records));
    markChanged(merged, Change::Records);

    SyncResult result;
    result.save = SaveBase(merged);
    if (captionShowsReadOnly(result.save)) {
        // Like every other change to a base that cannot be written: kept, marked, said.
        result.status = SyncStatus::KeptInMemory;
        result.caption = windowCaption(true);
        result.message = result.save.status == SaveStatus::ReadOnly ? kSyncKeptReadOnly.toString()
                                                                    : saveNotice(result.save);
    } else if (result.save.status != SaveStatus::Saved) {
        result.status = SyncStatus::SaveFailed;
        return result;
    }
    open = std::move(merged);
    result.added = merge.added;
    result.replaced = merge.replaced;
    return result;
}

}  // namespace vaultrix::exchange
