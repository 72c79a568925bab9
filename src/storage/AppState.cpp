#include "storage/AppState.h"

#include "crypto/Kode.h"
#include "storage/SecretText.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {

AppState::~AppState() { wipeText(MasterPassword); }

void markChanged(AppState& state, Change changes) { state.BaseChanged.add(changes); }

void replaceMasterPassword(AppState& state, const QString& password) {
    // Held aside, not moved out: `password` may be the very text the state
    // holds, and then the two stay shared and nothing is wiped.
    QString replaced = state.MasterPassword;
    state.MasterPassword = password;
    wipeText(replaced);
}

void forgetMasterPassword(AppState& state, const QString& standIn) {
    state.Loaded = LoadedBase{};
    replaceMasterPassword(state, standIn);
}

bool isRealMasterPassword(const QString& password) {
    return !password.isEmpty() && utf16View(password) != crypto::kBuiltInPassword;
}

}  // namespace vaultrix::storage
