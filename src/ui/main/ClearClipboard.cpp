#include "ui/main/ClearClipboard.h"

namespace vaultrix::ui {

void ClearClipboard(const storage::AppState& state, platform::Clipboard& clipboard) {
    if (state.SettingsSlots.value(35) == QLatin1String("1") &&
        clipboard.text() != state.hiddenPasswordInClipboard) {
        return;
    }
    clipboard.clear();
}

}  // namespace vaultrix::ui
