#include "storage/MasterKeyChange.h"

#include "crypto/Kode.h"
#include "storage/SecretText.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {

SaveResult changeMasterKey(AppState& state, const QString& password, const QString& algorithm,
                           const std::function<void()>& alongside) {
    const SettingsSlots oldSettings = state.SettingsSlots;
    const PendingChanges oldChanges = state.BaseChanged;
    QString oldPassword = state.MasterPassword;

    replaceMasterPassword(state,
                          password.isEmpty() ? fromUtf16(crypto::kBuiltInPassword) : password);
    state.SettingsSlots.setValue(Slot::Algorithm, algorithm);
    renewVerifier(state);
    if (alongside) alongside();
    // Under a new key the records block is written anew as well.
    markChanged(state, Change::Settings | Change::Records);
    const SaveResult saved = SaveBase(state);
    if (saved.status == SaveStatus::Saved) {
        // This was the last holder of the password replaced.
        wipeText(oldPassword);
        return saved;
    }
    state.SettingsSlots = oldSettings;
    replaceMasterPassword(state, oldPassword);
    state.BaseChanged = oldChanges;
    return saved;
}

}  // namespace vaultrix::storage
