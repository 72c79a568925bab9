#pragma once

#include <QString>

namespace vaultrix::platform {

enum class ClipboardText {
    Plain,
    // A password: clipboard managers are asked not to keep it in their history.
    Secret,
};

// The system clipboard, as plain text.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual bool hasText() const = 0;
    // Empty when the clipboard holds no text.
    virtual QString text() const = 0;
    // Replaces all the clipboard holds. A copy is this one call, never clear() first: under Wayland
    // a click lets a program set the clipboard once, and a compositor may keep the first text set
    // with that click (the emptied one) and drop the second.
    virtual void setText(const QString& text, ClipboardText kind = ClipboardText::Plain) = 0;
    // Empties the clipboard and then holds empty text in it, and does the same to the primary
    // selection while it holds the program's text (a password selected in one of its boxes).
    // Only giving them up would not do on X11: a clipboard manager then puts the last text, the
    // password, back.
    virtual void clear() = 0;
};

}  // namespace vaultrix::platform
