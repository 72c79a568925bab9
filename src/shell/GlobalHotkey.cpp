#include "shell/GlobalHotkey.h"

#include <optional>

#include "shell/HotKeyMod.h"

namespace vaultrix::shell {

GlobalHotkey::GlobalHotkey(platform::Hotkeys& hotkeys, bool& registered,
                           std::function<void()> pressed)
    : m_hotkeys(hotkeys), m_registered(registered) {
    m_hotkeys.setPressHandler(std::move(pressed));
}

GlobalHotkey::~GlobalHotkey() { m_hotkeys.setPressHandler({}); }

bool GlobalHotkey::registerHotkey(const QString& combination) {
    const std::optional<HotkeyChoice> hotkey = hotkeyFromSlot(combination);
    if (!hotkey || !m_hotkeys.canRegister()) {
        // A base that names no hotkey (one opened in the master password window after another)
        // lets go of the key an earlier one took.
        unregisterHotkey();
        return false;
    }
    m_registered = m_hotkeys.registerHotkey(hotkey->modifiers, hotkey->virtualKey);
    return m_registered;
}

void GlobalHotkey::unregisterHotkey() {
    m_hotkeys.unregisterHotkey();
    m_registered = false;
}

}  // namespace vaultrix::shell
