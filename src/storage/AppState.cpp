/*
 * Small helpers that change an AppState's pending-change marks and its master password.
 */
#include "storage/AppState.h"

#include "crypto/Kode.h"

namespace vaultrix::storage {

void markChanged(AppState& state, Change changes) { state.BaseChanged.add(changes); }

void replaceMasterPassword(AppState& state, QStringView password) {
    state.MasterPassword = password;
}

void forgetMasterPassword(AppState& state, QStringView standIn) {
    state.Loaded = LoadedBase{};
    replaceMasterPassword(state, standIn);
}

bool isRealMasterPassword(QStringView password) {
    // The built-in password counts as no password at all.
    return !password.isEmpty() && password != QStringView(crypto::kBuiltInPassword);
}

}  // namespace vaultrix::storage
