#pragma once

#include <QString>

#include "storage/AppState.h"
#include "storage/GetSettings.h"

namespace vaultrix::storage {

// Writes the base as this program holds it, changes and all, into a new file at `path` under
// the same password and cipher: where changes go when the base itself may not take them (another
// program gave it a new key). The open base stays as it is. `path` may not name the base itself.
SaveResult saveAsSeparateBase(const AppState& state, const QString& path);

}  // namespace vaultrix::storage
