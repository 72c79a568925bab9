#include <QDBusConnection>

#include "platform/DBusSessionWatch.h"
#include "platform/LinuxShell.h"
#include "platform/LogindSessionActions.h"
#include "platform/Platform.h"
#include "platform/QtClipboard.h"
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "platform/QtSystemInfo.h"
#include "platform/QtTrayIcon.h"
#include "platform/QtUserStore.h"
#include "platform/Unavailable.h"
#include "platform/X11Display.h"
#include "platform/X11Hotkeys.h"
#include "platform/X11SyntheticInput.h"
#include "platform/X11SystemInfo.h"
#include "platform/XdgSpecialFolders.h"

namespace vaultrix::platform {

namespace {

// Each shell reads the window state this process was started with once, so only one is made.
Platform qtServicesWith(std::unique_ptr<Shell> shell) {
    Platform platform;
    platform.dialogs = std::make_unique<QtDialogs>();
    platform.clipboard = std::make_unique<QtClipboard>();
    platform.shell = std::move(shell);
    platform.userStore = std::make_unique<QtUserStore>();
    platform.specialFolders = std::make_unique<XdgSpecialFolders>();
    platform.systemInfo = std::make_unique<QtSystemInfo>();
    platform.syntheticInput = std::make_unique<NoSyntheticInput>();
    platform.sessionActions = std::make_unique<NoSessionActions>();
    platform.trayIcon = std::make_unique<QtTrayIcon>();
    platform.hotkeys = std::make_unique<NoHotkeys>();
    platform.sessionWatch = std::make_unique<NoSessionWatch>();
    return platform;
}

}  // namespace

Platform makeQtPlatform() { return qtServicesWith(std::make_unique<QtShell>()); }

Platform makeLinuxPlatform() {
    Platform platform = qtServicesWith(std::make_unique<LinuxShell>(QDBusConnection::sessionBus()));
    if (Display* display = qtX11Display()) {
        platform.systemInfo = std::make_unique<X11SystemInfo>(display);
        platform.syntheticInput = std::make_unique<X11SyntheticInput>(display);
        platform.hotkeys = std::make_unique<X11Hotkeys>(display);
    }
    const QDBusConnection systemBus = QDBusConnection::systemBus();
    if (systemBus.isConnected()) {
        platform.sessionActions = std::make_unique<LogindSessionActions>(systemBus);
    }
    platform.sessionWatch =
        std::make_unique<DBusSessionWatch>(systemBus, QDBusConnection::sessionBus());
    return platform;
}

}  // namespace vaultrix::platform
