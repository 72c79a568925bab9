#pragma once

#include <QIcon>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "platform/Shell.h"
#include "platform/TrayIcon.h"
#include "storage/AppState.h"

class QAction;
class QMenu;

namespace vaultrix::shell {

// The two looks of the notification-area icon: the password is not verified (the base is locked)
// or it is.
enum class TrayPicture { Locked, Verified };

// What the icon and its menu ask of the process around them.
struct TrayActions {
    // A left click and the menu's first entry.
    std::function<void()> restore;
    std::function<void()> showGenerator;
    // Forgets the password of a process waiting in the notification area.
    std::function<void()> lock;
    std::function<void()> showAbout;
    // "Выход": ends at once, without saving.
    std::function<void()> exit;
    // Whether the program's folder is still there; when it has gone, the program ends and a
    // click does nothing more.
    std::function<bool()> programFolderPresent;
};

// The program's icon in the notification area with its menu: its look (locked, verified, or
// blinking while the open base has no password), its return once a restarted tray host is back,
// and the clicks on it.
class TrayArea {
public:
    TrayArea(const storage::AppState& state, platform::TrayIcon& tray, platform::Shell& shell,
             TrayActions actions);
    ~TrayArea();

    bool iconPresent() const { return m_iconPresent; }
    // Adds the icon (locked look); false when the desktop has no notification area.
    bool iAdd(const QString& tip);
    void iMod(const QString& tip, TrayPicture picture);
    void removeIcon();

    // The first half of the once-a-second tick: refreshes the look and, while the icon is shown,
    // shows it and gives it again to a tray host that came back. Returns the picture of the
    // look, which the main window's icon follows while the base has no password.
    QIcon TrayTick();

private:
    void createMenu();
    void clicked(platform::TrayClick click);

    const storage::AppState& m_state;
    platform::TrayIcon& m_tray;
    platform::Shell& m_shell;
    TrayActions m_actions;
    std::unique_ptr<QMenu> m_pMnuR;
    std::array<QAction*, 8> m_pMnu{};
    bool m_iconPresent = false;
    bool m_trayMissing = false;
    bool m_blink = false;
    // Set while a click on the icon is being handled, so that clicks do not pile up.
    bool m_busy = false;
};

}  // namespace vaultrix::shell
