#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "shell/GlobalHotkey.h"
#include "shell/IdlePolicy.h"
#include "shell/Leaving.h"
#include "shell/StartUp.h"
#include "shell/TrayArea.h"
#include "storage/AppState.h"
#include "storage/GetSettings.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"

namespace vaultrix::ui {
class Form1;
}

namespace vaultrix::shell {

// The hidden start-up object: owns the process from start to end. It holds the parts that do
// the work (the start-up, the notification-area icon, the global hotkey, leaving the base, the
// idle policy) and gives each what it asks of the process; itself it keeps the main window, the
// order of the once-a-second tick and the orderly exit.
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

    bool iconPresent() const { return m_area.iconPresent(); }
    // The once-a-second watch: the icon, else the main window, then the idle policy.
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
    // Removes the icon and releases the hotkey: the next process takes both.
    void iDel();
    // The main window's share of the tick while no icon is shown: the clipboard line, the
    // window's place (slot 33) and its icon, which blinks with the icon's `look` while the base
    // has no password.
    void followMainWindow(const QIcon& look);
    // The hotkey of the base's settings, when it names one.
    void registerStoredHotkey();
    void hotkeyPressed();
    void showGenerator();
    void showAbout();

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

    TrayArea m_area;
    GlobalHotkey m_hotkey;
    StartUp m_startUp;
    Leaving m_leave;
    IdlePolicy m_idle;
};

}  // namespace vaultrix::shell
