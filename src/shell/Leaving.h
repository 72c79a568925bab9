#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "storage/AppState.h"
#include "ui/common/RunState.h"

class QWidget;

namespace vaultrix::platform {
class HandOverServer;
}

namespace vaultrix::shell {

// What leaving the base asks of the process around it.
struct LeavingHooks {
    // The main window while it is shown; null otherwise.
    std::function<QWidget*()> mainWindow;
    // The next process takes the notification-area icon and the hotkey; a failed restart takes
    // them back.
    std::function<void()> hideIcon;
    std::function<void()> showIcon;
    std::function<void()> showLockedIcon;
    std::function<void()> releaseHotkey;
    std::function<void()> retakeHotkey;
    std::function<void()> endProgram;
};

// Leaving the base: to the notification area and back, locking by command, by the tray menu and
// by idle time, and opening another base. Every one of them replaces this process by a new one,
// except the locks of a process already waiting in the notification area.
class Leaving {
public:
    Leaving(storage::AppState& state, ui::RunState& run, platform::Dialogs& dialogs,
            platform::Shell& shell, platform::Clipboard& clipboard, LeavingHooks hooks);
    ~Leaving();

    // Set once the next process was started and this one only waits to end.
    bool leaving() const { return m_leaving; }

    void gotomin();
    void RestoreFromTray();
    // The lock command of the main window.
    void lockBase();
    // The idle lock of the main window: saves the last selection and starts a locked process.
    void lockIdle();
    // A process in the notification area forgets the password, so that the next restore asks
    // for it.
    void lockInTray();
    void openBaseInNewProcess(const QString& basePath);
    // Saves pending changes before the base is closed; when that fails, asks whether to close
    // it without saving (the default stays). True when the base may be closed.
    bool mayLeaveUnsaved();

private:
    // Saves pending changes before this process lets go of the base; `storeSelection` saves
    // the last selection even without a change. Nothing when no change is lost; otherwise why
    // the change could not be written (possibly empty).
    std::optional<QString> saveBeforeLeaving(bool storeSelection);
    // An error box with `text` and, below it, what caused it when known.
    void reportError(QString text, const QString& cause);
    // Starts the next process of the program; with `handOver` it is offered the password and
    // this process ends once it took it. False when the next process did not start.
    bool restart(bool startInTray, bool handOver);
    // Ends this process after starting a locked one in the notification area; `lost` says why
    // a change could not be saved before, which the user is told once the base is locked.
    void restartLocked(const std::optional<QString>& lost);

    storage::AppState& m_state;
    ui::RunState& m_run;
    platform::Dialogs& m_dialogs;
    platform::Shell& m_shell;
    platform::Clipboard& m_clipboard;
    LeavingHooks m_hooks;
    bool m_leaving = false;
    std::unique_ptr<platform::HandOverServer> m_handOver;
};

}  // namespace vaultrix::shell
