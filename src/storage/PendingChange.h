#pragma once

#include "storage/AppState.h"

namespace vaultrix::storage {

// Whether the state holds more than its base file besides the selection (the chosen section and
// account) and the main window's place: a change that would be lost if the base were let go
// unsaved. Selections are saved when they can be, but are not worth keeping a base open for. A
// base file that cannot be read counts as changed.
bool hasUnsavedChange(const AppState& state);

}  // namespace vaultrix::storage
