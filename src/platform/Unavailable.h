#pragma once

#include "platform/Hotkeys.h"
#include "platform/SessionActions.h"
#include "platform/SessionWatch.h"
#include "platform/SyntheticInput.h"

namespace vaultrix::platform {

// Where the running system offers no synthetic input (Wayland, for one).
class NoSyntheticInput final : public SyntheticInput {
public:
    bool canSynthesize() const override { return false; }
    bool sendKey(Qt::Key, KeyAction) override { return false; }
    bool typeText(const QString&) override { return false; }
    bool clickAt(QPoint) override { return false; }
};

// Where the session cannot be locked or ended from a program.
class NoSessionActions final : public SessionActions {
public:
    bool canLockSession() const override { return false; }
    bool canReboot() const override { return false; }
    bool canPowerOff() const override { return false; }
    bool lockSession() override { return false; }
    bool reboot() override { return false; }
    bool powerOff() override { return false; }
};

// Where no program may take a key from the whole desktop (Wayland without X11).
class NoHotkeys final : public Hotkeys {
public:
    bool canRegister() const override { return false; }
    bool registerHotkey(int, int) override { return false; }
    void unregisterHotkey() override {}
    void setPressHandler(std::function<void()>) override {}
};

// Where neither logind nor a screen saver can be heard.
class NoSessionWatch final : public SessionWatch {
public:
    bool canWatch() const override { return false; }
    void setLeavingHandler(std::function<void()>) override {}
};

}  // namespace vaultrix::platform
