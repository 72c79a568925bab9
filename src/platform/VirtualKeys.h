#pragma once

namespace vaultrix::platform {

// The X keysym of a key code as the settings window stores it (the key codes of the other
// builds, which bases share); 0 for a code without a key here.
unsigned long keysymOfVirtualKey(int virtualKey);

}  // namespace vaultrix::platform
