#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

namespace vaultrix::platform {

enum class KeyAction { Press, Release };

// Keys and clicks sent to whatever window the user is working in, as if typed.
class SyntheticInput {
public:
    virtual ~SyntheticInput() = default;

    virtual bool canSynthesize() const = 0;
    // Keys without text of their own (Tab, Return, Backspace, arrows, modifiers, F1-F12) and the
    // Latin letters and digits. False when the key cannot be sent.
    virtual bool sendKey(Qt::Key key, KeyAction action) = 0;
    // Presses and releases the keys that produce the text in the active keyboard layout. False
    // when a character has no key there; the characters before it have been typed.
    virtual bool typeText(const QString& text) = 0;
    // Moves the pointer there and clicks the left button.
    virtual bool clickAt(QPoint screenPosition) = 0;
    // Waits between synthetic events, serving the program's own events meanwhile: the window
    // that receives the keys may ask this program for the clipboard before it goes on.
    virtual void pause(int milliseconds);
};

}  // namespace vaultrix::platform
