#pragma once

#include "platform/Platform.h"
#include "platform/fake/CallLog.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeDialogs.h"
#include "platform/fake/FakeFolders.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeSystem.h"

namespace vaultrix::platform {

// The scripted platform of tests: dialogs answered from queues, a clipboard and a clock of its
// own, the user's folders below `root`, a notification area, hotkey and session to drive, and every
// call to the shell, the session, the input and the dialogs recorded in one log.
class FakePlatform {
public:
    explicit FakePlatform(const QString& root);
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // What the code under test receives.
    Platform& platform() { return m_platform; }

    CallLog& log() { return m_log; }
    FakeDialogs& dialogs() { return static_cast<FakeDialogs&>(*m_platform.dialogs); }
    FakeClipboard& clipboard() { return static_cast<FakeClipboard&>(*m_platform.clipboard); }
    FakeShell& shell() { return static_cast<FakeShell&>(*m_platform.shell); }
    FakeSystemInfo& systemInfo() { return static_cast<FakeSystemInfo&>(*m_platform.systemInfo); }
    FakeSyntheticInput& input() {
        return static_cast<FakeSyntheticInput&>(*m_platform.syntheticInput);
    }
    FakeSessionActions& session() {
        return static_cast<FakeSessionActions&>(*m_platform.sessionActions);
    }
    FakeTrayIcon& tray() { return static_cast<FakeTrayIcon&>(*m_platform.trayIcon); }
    FakeHotkeys& hotkeys() { return static_cast<FakeHotkeys&>(*m_platform.hotkeys); }
    FakeSessionWatch& sessionWatch() {
        return static_cast<FakeSessionWatch&>(*m_platform.sessionWatch);
    }

private:
    CallLog m_log;
    Platform m_platform;
};

}  // namespace vaultrix::platform
