#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "shell/IdlePolicy.h"
#include "shell/Leaving.h"
#include "shell/StartUp.h"
#include "storage/AppState.h"
#include "storage/GetSettings.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"

class QAction;
class QMenu;

namespace vaultrix::ui {
class Form1;
}

namespace vaultrix::shell {

// The two looks of the notification-area icon: the password is not verified (the base is locked)
// or it is.
enum class TrayPicture { Locked, Verified };

// The hidden start-up object: owns the process from start to end. It holds the parts that do
// the work (the start-up, leaving the base, the idle policy) and gives each what it asks of the
// process; itself it keeps the notification-area icon with its menu, the global hotkey, the
// once-a-second watch, the main window and the orderly exit.
class trayIcon final : public QObject, public ui::AppControl {
    Q_OBJECT
public:
    // `quit` ends the program's event loop; tests, which run many starts in one process, pass
    // their own.
    trayIcon(
        storage::AppState& state, platform::Platform& platform, ProgramIdentity identity,
        std::function<void()> quit = [] { QCoreApplication::exit(0); });
    ~trayIcon() override;

    // The start-up with the program's arguments. False when the program ends without entering
    // its event loop (a base that cannot be read, the master password window left).
    bool Form_Load(QStringList arguments);

    // The main window, once shown.
    ui::Form1* mainWindow() const { return m_form1.get(); }
    // Whether something asked the program to end.
    bool hasEnded() const { return m_ended; }

    // Ends the program without saving when the program's folder has gone (a removable drive
    // taken out). False then.
    bool IsFlashka();

    bool iconPresent() const { return m_iconPresent; }
    // The once-a-second watch: the icon and the main window, then the idle policy.
    void tick();

    void gotomin() override;
    void lockBase() override;
    void openBaseInNewProcess(const QString& basePath) override;
    // UnloadAll: the orderly exit.
    bool orderlyExit() override;
    void endProgram() override;
    bool registerHotkey(const QString& combination) override;
    void unregisterHotkey() override;

private:
    // trayIconArea.cpp: the notification-area icon, its menu, the hotkey and the first half of
    // the tick.
    // Adds the icon (locked look); false when the desktop has no notification area.
    bool iAdd(const QString& tip);
    void iMod(const QString& tip, TrayPicture picture);
    // Removes the icon and releases the hotkey.
    void iDel();
    // The icon's look, its return after the tray host restarted, the main window's place and
    // icon.
    void TrayTick();
    void createTrayMenu();
    void trayClicked(platform::TrayClick click);
    // The hotkey of the base's settings, when it names one.
    void registerStoredHotkey();
    void hotkeyPressed();

    // The desktop session locked or the machine goes to sleep.
    void sessionLeaving();
    // The idle lock as this process can do it; true when the process is leaving.
    bool lockWhenIdle();
    void showMainWindow();

    storage::AppState& m_state;
    ui::RunState m_run;
    platform::Platform& m_platform;
    std::function<void()> m_quit;
    std::unique_ptr<ui::Form1> m_form1;
    // Held while the main window shows the base, so that another window of it can tell.
    storage::OpenMark m_openMark;
    QTimer m_Tmr2000;
    bool m_ended = false;

    std::unique_ptr<QMenu> m_pMnuR;
    std::array<QAction*, 8> m_pMnu{};
    bool m_iconPresent = false;
    bool m_trayMissing = false;
    bool m_blink = false;
    // Set while a click on the icon is being handled, so that clicks do not pile up.
    bool m_busy = false;

    StartUp m_startUp;
    Leaving m_leave;
    IdlePolicy m_idle;
};

}  // namespace vaultrix::shell
