#pragma once

#include "platform/Clipboard.h"
#include "storage/AppState.h"
#include "ui/common/RunState.h"

namespace vaultrix::ui {

// Empties the clipboard on exit, minimising, locking and idling. With slot 35 = "1" it does so
// only while the clipboard still holds the password the program put there, so text the user
// copied since is left alone.
void ClearClipboard(const storage::AppState& state, const RunState& run,
                    platform::Clipboard& clipboard);

// The idle rule, applied once a second: with slot 25 above 0, ClearClipboard runs whenever the
// seconds without user input reach a multiple of it. A tick that comes late misses that
// multiple; the next one clears.
void clearClipboardWhenIdle(const storage::AppState& state, const RunState& run,
                            platform::Clipboard& clipboard, qint64 idleSeconds);

}  // namespace vaultrix::ui
