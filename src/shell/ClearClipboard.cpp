#include "shell/ClearClipboard.h"

namespace vaultrix::shell {

void ClearClipboard(const storage::AppState& state, const ui::RunState& run,
                    platform::Clipboard& clipboard) {
    if (state.SettingsSlots.flag(storage::Slot::ClearOnlyOwnClipboard) &&
        clipboard.text() != run.HiddenPasswordInClipboard) {
        return;
    }
    clipboard.clear();
}

}  // namespace vaultrix::shell
