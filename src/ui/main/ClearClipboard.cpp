/*
 * Clears the clipboard, optionally only while it still holds the program's own password. The idle
 * variant only decides the moment.
 */
#include "ui/main/ClearClipboard.h"

namespace vaultrix::ui {

void ClearClipboard(const storage::AppState& state, const RunState& run,
                    platform::Clipboard& clipboard) {
    if (state.SettingsSlots.flag(storage::Slot::ClearOnlyOwnClipboard) &&
        clipboard.text() != run.HiddenPasswordInClipboard) {
        return;
    }
    clipboard.clear();
}

void clearClipboardWhenIdle(const storage::AppState& state, const RunState& run,
                            platform::Clipboard& clipboard, qint64 idleSeconds) {
    const qint64 period = state.SettingsSlots.number(storage::Slot::ClipboardIdleSeconds, 0);
    // For example, a period of 30 clears at 30, 60 and 90 idle seconds. A period of 0 turns the
    // rule off, and 0 idle seconds never clears.
    if (period > 0 && idleSeconds > 0 && idleSeconds % period == 0) {
        ClearClipboard(state, run, clipboard);
    }
}

}  // namespace vaultrix::ui
