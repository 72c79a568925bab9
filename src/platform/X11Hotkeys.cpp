#include "platform/X11Hotkeys.h"

#include <QCoreApplication>
#include <array>

#include "platform/VirtualKeys.h"

// Xlib's macros (None, Bool, Status) break Qt headers included after it.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace vaultrix::platform {

namespace {

// Caps Lock and Num Lock (Mod2 on every common layout) change the state but not the hotkey.
constexpr std::array<unsigned int, 4> kLockStates{0, LockMask, Mod2Mask, LockMask | Mod2Mask};
constexpr unsigned int kHotkeyMask = ShiftMask | ControlMask | Mod1Mask;

bool grabRefused = false;

int noteGrabError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) grabRefused = true;
    return 0;
}

unsigned int xModifiers(int modifiers) {
    unsigned int mask = 0;
    if (modifiers & HotkeyAlt) mask |= Mod1Mask;
    if (modifiers & HotkeyControl) mask |= ControlMask;
    if (modifiers & HotkeyShift) mask |= ShiftMask;
    return mask;
}

}  // namespace

X11Hotkeys::X11Hotkeys(Display* display) : m_display(display) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Hotkeys::~X11Hotkeys() {
    unregisterHotkey();
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool X11Hotkeys::registerHotkey(int modifiers, int virtualKey) {
    unregisterHotkey();
    const unsigned long keysym = keysymOfVirtualKey(virtualKey);
    const unsigned int keycode = keysym ? XKeysymToKeycode(m_display, keysym) : 0;
    if (keycode == 0) return false;
    m_keycode = keycode;
    m_modifiers = xModifiers(modifiers);
    // Another program holding the key answers BadAccess, which must not end this one.
    XSync(m_display, False);
    grabRefused = false;
    const auto previous = XSetErrorHandler(noteGrabError);
    grab(true);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (grabRefused) {
        grab(false);
        m_keycode = 0;
        return false;
    }
    return true;
}

void X11Hotkeys::unregisterHotkey() {
    if (m_keycode == 0) return;
    grab(false);
    XFlush(m_display);
    m_keycode = 0;
}

void X11Hotkeys::grab(bool take) {
    const Window root = DefaultRootWindow(m_display);
    for (const unsigned int lock : kLockStates) {
        if (take) {
            XGrabKey(m_display, int(m_keycode), m_modifiers | lock, root, False, GrabModeAsync,
                     GrabModeAsync);
        } else {
            XUngrabKey(m_display, int(m_keycode), m_modifiers | lock, root);
        }
    }
}

void X11Hotkeys::setPressHandler(std::function<void()> handler) { m_handler = std::move(handler); }

bool X11Hotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_keycode == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail != m_keycode || (key->state & kHotkeyMask) != m_modifiers) return false;
    if (m_handler) m_handler();
    return true;
}

}  // namespace vaultrix::platform
