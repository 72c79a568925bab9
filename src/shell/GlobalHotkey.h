#pragma once

#include <QString>
#include <functional>

#include "platform/Hotkeys.h"

namespace vaultrix::shell {

// The one global hotkey of slot 1, taken from the whole desktop while a process of the program
// holds the base.
class GlobalHotkey {
public:
    // `registered` is the run's flag the settings window reads; it follows every registration.
    // `pressed` is called on each press.
    GlobalHotkey(platform::Hotkeys& hotkeys, bool& registered, std::function<void()> pressed);
    ~GlobalHotkey();

    // Takes the hotkey slot 1's form names ("6+80"); false when the text names none, the session
    // offers no global hotkeys, or another program holds the key.
    bool registerHotkey(const QString& combination);
    void unregisterHotkey();

private:
    platform::Hotkeys& m_hotkeys;
    bool& m_registered;
};

}  // namespace vaultrix::shell
