#pragma once

#include <QString>

#include "platform/Clipboard.h"
#include "platform/SyntheticInput.h"

namespace vaultrix::ui {

// How long the window that received Ctrl+V is given to fetch the text before the clipboard gets
// its old content back. On X11 pasting is a request to the clipboard's owner, made only when the
// window handles the key, so the few milliseconds a synchronous clipboard needs would often
// hand over the old text instead.
inline constexpr int kPasteSettleMs = 300;

// Replaces the content of the input field that has the focus in another program by `value`:
// selects all of it and deletes it, then pastes `value` through the clipboard, which gets back
// the text it held (empty text when it held none, or something that is not text). `kind` marks
// a password for clipboard managers.
void pasteIntoActiveField(const QString& value, platform::ClipboardText kind,
                          platform::Clipboard& clipboard, platform::SyntheticInput& input);

}  // namespace vaultrix::ui
