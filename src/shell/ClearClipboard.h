#pragma once

#include "platform/Clipboard.h"
#include "storage/AppState.h"
#include "ui/common/RunState.h"

namespace vaultrix::shell {

// Empties the clipboard on exit, minimising, locking and idling. With slot 35 = "1" it does so
// only while the clipboard still holds the password the program put there, so text the user
// copied since is left alone.
void ClearClipboard(const storage::AppState& state, const ui::RunState& run,
                    platform::Clipboard& clipboard);

}  // namespace vaultrix::shell
