#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "shell/CommandLine.h"
#include "shell/IdleWatch.h"
#include "storage/AppState.h"
#include "storage/GetSettings.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"

class QAction;
class QMenu;

namespace vaultrix::platform {
class HandOverServer;
}

namespace vaultrix::ui {
class Form1;
}

namespace vaultrix::shell {

struct ProgramIdentity {
    // The folder of bases and backups, ending in "/".
    QString appFolder;
    // The program's file name without folder or extension: "<name>.dat" is its own base.
    QString programName;
};

// The two looks of the notification-area icon: the password is not verified (the base is locked)
// or it is.
enum class TrayPicture { Locked, Verified };

// The hidden start-up object: sets up the process, reads the command line, finds and opens the
// base, shows the master password window or the main window, and owns the process from then
// on: the notification-area icon and the global hotkey, the once-a-second watch with the idle
// lock, minimising, locking, restarts and the orderly exit.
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

    // trayIconArea.cpp: the notification-area icon, its menu and the one-second tick.
    // Adds the icon (locked look); false when the desktop has no notification area.
    bool iAdd(const QString& tip);
    void iMod(const QString& tip, TrayPicture picture);
    // Removes the icon and releases the hotkey.
    void iDel();
    bool iconPresent() const { return m_iconPresent; }
    // The first half of each tick: the icon's look, its return after the tray host restarted,
    // the main window's place and icon.
    void TrayTick();

    // trayIconLeave.cpp: going to the notification area, coming back, locking.
    void RestoreFromTray();
    // The second half of each tick.
    void idleCheck();
    void gotomin() override;
    void lockBase() override;

    void openBaseInNewProcess(const QString& basePath) override;
    // UnloadAll: the orderly exit.
    bool orderlyExit() override;
    void endProgram() override;
    bool registerHotkey(const QString& combination) override;
    void unregisterHotkey() override;

private:
    void createTrayMenu();
    void trayClicked(platform::TrayClick click);
    // The hotkey of the base's settings, when it names one.
    void registerStoredHotkey();
    void hotkeyPressed();
    // The desktop session locked or the machine goes to sleep.
    void sessionLeaving();
    // Replaces the password of a process in the notification area, so that the next restore
    // asks for it.
    void forgetPassword();
    void lockInTray();
    // Saves pending changes before this process lets go of the base; `storeSelection` saves
    // the last selection even without a change. Nothing when no change is lost; otherwise why
    // the change could not be written (possibly empty).
    std::optional<QString> saveBeforeLeaving(bool storeSelection);
    // Saves pending changes before the base is closed; when that fails, asks whether to close
    // it without saving (the default stays). True when the base may be closed.
    bool mayLeaveUnsaved();
    // An error box with `text` and, below it, what caused it when known.
    void reportError(QString text, const QString& cause);
    // Starts the next process of the program; with `handOver` it is offered the password and
    // this process ends once it took it. False when the next process did not start.
    bool restart(bool startInTray, bool handOver);
    // Ends this process after starting a locked one in the notification area; `lost` says why
    // a change could not be saved before, which the user is told once the base is locked.
    void restartLocked(const std::optional<QString>& lost);

    void ShowStartWindow();
    // "-g": only the generator, then the end of the program.
    void runGeneratorAlone();
    // Shows the message of a failed opening step and ends the program when that is the rule;
    // true then.
    bool reportOpenFailure(const storage::OpenResult& result);
    void showMainWindow();
    void tick();

    storage::AppState& m_state;
    ui::RunState m_run;
    platform::Platform& m_platform;
    ProgramIdentity m_identity;
    std::function<void()> m_quit;
    StartOptions m_options;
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
    IdleWatch m_idle;
    // Set once the next process was started and this one only waits to end.
    bool m_leaving = false;
    std::unique_ptr<platform::HandOverServer> m_handOver;
};

}  // namespace vaultrix::shell
