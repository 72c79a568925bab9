#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace vaultrix::platform {

struct KeyboardLayout {
    // The short layout name ("us", "ru"), lower case; may be empty when only the long one is known.
    QString code;
    // The name the system shows ("English (US)", "Russian").
    QString name;
};

struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
};

// Facts about the machine, the user and the input devices, and the system bell.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    // Milliseconds since an arbitrary fixed point; never goes backwards.
    virtual qint64 tickCount() const = 0;
    // The mouse pointer in screen coordinates.
    virtual QPoint pointerPosition() const = 0;

    // Whether the active keyboard layout and the lock keys can be read at all.
    virtual bool canReadKeyboardState() const = 0;
    // Nothing when the layout cannot be read right now.
    virtual std::optional<KeyboardLayout> keyboardLayout() const = 0;
    virtual std::optional<LockKeys> lockKeys() const = 0;

    // Whether the desktop tells a window that it was minimised. A Wayland compositor does not:
    // the window merely disappears, and the program must offer its own way to the tray.
    virtual bool reportsMinimising() const = 0;

    virtual QString computerName() const = 0;
    virtual QString userName() const = 0;
    // Empty when no printer is set up.
    virtual QString defaultPrinter() const = 0;
    virtual void beep() = 0;
};

}  // namespace vaultrix::platform
