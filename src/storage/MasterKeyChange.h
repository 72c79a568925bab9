#pragma once

#include <QString>
#include <functional>

#include "storage/AppState.h"
#include "storage/GetSettings.h"

namespace vaultrix::storage {

// Gives the open base the master password `password` (empty: the built-in one that stands in for
// none) and the cipher `algorithm`, lets `alongside` change the settings that go with them, and
// saves the whole base under the new key. The key takes effect only with a base written under
// it: when the save fails, the state gets back its password, settings and pending changes, and
// the file stays as it was.
SaveResult changeMasterKey(AppState& state, const QString& password, const QString& algorithm,
                           const std::function<void()>& alongside = {});

}  // namespace vaultrix::storage
