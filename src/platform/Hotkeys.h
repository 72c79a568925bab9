#pragma once

#include <functional>

namespace vaultrix::platform {

// The system's modifier flags of a global hotkey, summed.
enum HotkeyModifier { HotkeyAlt = 1, HotkeyControl = 2, HotkeyShift = 4 };

// One global hotkey that reaches the program whichever window has the keyboard.
class Hotkeys {
public:
    virtual ~Hotkeys() = default;

    // False where no program may take a key from the whole desktop (Wayland without X11).
    virtual bool canRegister() const = 0;
    // Takes `virtualKey` (the key code the settings window stores) with `modifiers`
    // (HotkeyModifier flags); replaces a hotkey taken before. False when the key is unknown or
    // another program holds it.
    virtual bool registerHotkey(int modifiers, int virtualKey) = 0;
    virtual void unregisterHotkey() = 0;
    virtual void setPressHandler(std::function<void()> handler) = 0;
};

}  // namespace vaultrix::platform
