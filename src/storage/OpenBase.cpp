#include "storage/OpenBase.h"

namespace vaultrix::storage {

OpenResult openSettings(AppState& state, const QString& path, OldVersionCopy copy) {
    state.BasePath = path;
    const OpenResult format = CheckBaseFormat(state, copy);
    if (format.isFatal()) return format;
    // A file that could not be read at the format check is reported and the opening goes on;
    // reading the settings then decides.
    OpenResult settings = LoadSettings(state);
    settings.notice = format.message;
    return settings;
}

OpenResult unlockBase(AppState& state, QStringView password) {
    replaceMasterPassword(state, password);
    switch (CheckMasterPassword(state)) {
        case PasswordCheck::Right:
            return LoadRecords(state);
        case PasswordCheck::Wrong:
            return {OpenStatus::WrongPassword, kWrongPassword.toString(), {}, {}};
        case PasswordCheck::UnknownAlgorithm:
            break;
    }
    return {OpenStatus::UnknownAlgorithm, kCriptErrorText.toString(), {}, {}};
}

OpenResult openBase(AppState& state, const QString& path, QStringView password,
                    OldVersionCopy copy) {
    const OpenResult settings = openSettings(state, path, copy);
    if (!settings.ok()) return settings;
    OpenResult unlocked = unlockBase(state, password);
    unlocked.notice = settings.notice;
    return unlocked;
}

}  // namespace vaultrix::storage
