#pragma once

#include <QStringView>

#include "platform/SyntheticInput.h"

namespace vaultrix::ui {

// Types `keys` into the active window. The notation is the one scripts of Windows programs use:
// "+", "^" and "%" hold Shift, Ctrl and Alt for the next key or for a group in parentheses,
// "~" is Enter, braces name a key ("{TAB}", "{ENTER}", "{F5}", "{LEFT 3}" for three presses) or
// quote a character ("{+}"); every other character is typed as it is. An unknown key name or an
// unclosed brace or parenthesis ends the typing there; false then.
bool sendKeys(platform::SyntheticInput& input, QStringView keys);

// The key of a Windows virtual-key code a person would put in a script: letters, digits, Enter,
// Tab, Esc, Backspace, Space, the arrows and the keys above them, F1 to F24. Qt::Key_unknown
// for the others.
Qt::Key keyOfVirtualCode(int code);

}  // namespace vaultrix::ui
