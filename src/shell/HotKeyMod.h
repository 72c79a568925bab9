#pragma once

#include <QString>
#include <optional>

namespace vaultrix::shell {

// The settings window captures the hotkey's modifiers as 1 Shift, 2 Ctrl, 4 Alt (summed); the
// global hotkey wants the system's flags, 1 Alt, 2 Ctrl, 4 Shift. Empty text for anything that
// is not one of the six mixes of one or two modifiers.
QString HotkeyModifiers(const QString& capturedMask);

struct HotkeyChoice {
    int modifiers = 0;  // platform::HotkeyModifier flags
    int virtualKey = 0;
};

// The hotkey slot 1 ("<mask>+<key code>") asks for; none when it is empty or unreadable.
std::optional<HotkeyChoice> hotkeyFromSlot(const QString& slot);

}  // namespace vaultrix::shell
