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

}  // namespace vaultrix::ui
