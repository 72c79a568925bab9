#include "storage/MasterKeyChange.h"

#include "crypto/Kode.h"

namespace vaultrix::storage {

SaveResult changeMasterKey(AppState& state, const QString& password, const QString& algorithm,
                           const std::function<void()>& alongside) {
    const SettingsSlots oldSettings = state.SettingsSlots;
    const PendingChanges oldChanges = state.BaseChanged;
    const LockedText oldPassword = state.MasterPassword;

    replaceMasterPassword(
        state, password.isEmpty() ? QStringView(crypto::kBuiltInPassword) : QStringView(password));
    state.SettingsSlots.setValue(Slot::Algorithm, algorithm);
    renewVerifier(state);
    if (alongside) alongside();
    // Under a new key the records block is written anew as well.
    markChanged(state, Change::Settings | Change::Records);
    const SaveResult saved = SaveBase(state);
    if (saved.status == SaveStatus::Saved) return saved;
    state.SettingsSlots = oldSettings;
    state.MasterPassword = oldPassword;
    state.BaseChanged = oldChanges;
    return saved;
}

}  // namespace vaultrix::storage
