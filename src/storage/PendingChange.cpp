#include "storage/PendingChange.h"

#include "storage/OpenBase.h"

namespace vaultrix::storage {

namespace {

// Slots that differ from the file without any change of the user's: where the user looked, where
// the window stood, and the verifier, whose cipher text a new random block may change.
bool followsTheView(qsizetype index) {
    return index == qsizetype(Slot::SelectedSection) || index == qsizetype(Slot::SelectedAccount) ||
           index == qsizetype(Slot::MainWindowPlace) || index == qsizetype(Slot::PasswordVerifier);
}

}  // namespace

bool hasUnsavedChange(const AppState& state) {
    if (!state.BaseChanged) return false;
    AppState stored;
    stored.AppFolder = state.AppFolder;
    if (!openBase(stored, state.BasePath, state.MasterPassword.view(), OldVersionCopy::Skip).ok())
        return true;
    if (stored.RecordList.records() != state.RecordList.records()) return true;
    const SettingsSlots& kept = stored.SettingsSlots;
    const SettingsSlots& held = state.SettingsSlots;
    if (kept.count() != held.count()) return true;
    for (qsizetype index = 0; index < held.count(); ++index) {
        if (followsTheView(index)) continue;
        if (kept.value(Slot(index)) != held.value(Slot(index))) return true;
    }
    return false;
}

}  // namespace vaultrix::storage
