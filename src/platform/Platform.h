#pragma once

#include <memory>

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Hotkeys.h"
#include "platform/SessionActions.h"
#include "platform/SessionWatch.h"
#include "platform/Shell.h"
#include "platform/SpecialFolders.h"
#include "platform/SyntheticInput.h"
#include "platform/SystemInfo.h"
#include "platform/TrayIcon.h"
#include "platform/UserStore.h"

namespace vaultrix::platform {

// Every operating-system service the windows and the shell use. main() builds one and hands it
// to them by reference; tests hand them a FakePlatform's.
struct Platform {
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<UserStore> userStore;
    std::unique_ptr<SpecialFolders> specialFolders;
    std::unique_ptr<SystemInfo> systemInfo;
    std::unique_ptr<SyntheticInput> syntheticInput;
    std::unique_ptr<SessionActions> sessionActions;
    std::unique_ptr<TrayIcon> trayIcon;
    std::unique_ptr<Hotkeys> hotkeys;
    std::unique_ptr<SessionWatch> sessionWatch;
};

// The services of a Linux desktop: X11 for the keyboard and synthetic input, logind for the
// session, the freedesktop tools for opening things. What the running session lacks (no X11
// under Wayland, no system bus) falls back to what Qt alone offers. Needs a QApplication.
Platform makeLinuxPlatform();

// Only what Qt offers on any system; the rest reports that it cannot be done.
Platform makeQtPlatform();

}  // namespace vaultrix::platform
