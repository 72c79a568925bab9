#pragma once

#include <QAbstractNativeEventFilter>

#include "platform/Hotkeys.h"

typedef struct _XDisplay Display;

namespace vaultrix::platform {

// The global hotkey as a key grab on the X root window. Qt's own connection delivers the
// grabbed key presses, so they are picked out of its event stream.
class X11Hotkeys final : public Hotkeys, private QAbstractNativeEventFilter {
public:
    explicit X11Hotkeys(Display* display);
    ~X11Hotkeys() override;

    bool canRegister() const override { return true; }
    bool registerHotkey(int modifiers, int virtualKey) override;
    void unregisterHotkey() override;
    void setPressHandler(std::function<void()> handler) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Grabs or releases the key under every combination of the lock modifiers, which X counts
    // as part of the state.
    void grab(bool take);

    Display* m_display;
    unsigned int m_keycode = 0;
    unsigned int m_modifiers = 0;
    std::function<void()> m_handler;
};

}  // namespace vaultrix::platform
