#pragma once

#include <QString>

namespace vaultrix::ui {

// What a window asks of the process that owns it. The start-up object implements it, so the
// windows never restart or end the process themselves.
class AppControl {
public:
    virtual ~AppControl() = default;

    // Ends this process after starting the program anew on `basePath`, its window shown:
    // opening another base and creating a new one. The caller has saved the open base; when
    // that failed, the user chooses between losing the change and staying.
    virtual void openBaseInNewProcess(const QString& basePath) = 0;
    // The main window was closed: save what is pending, clear the clipboard when the settings
    // ask for it, end the program. False when a change could not be saved and the user chose to
    // stay: the window stays open.
    virtual bool orderlyExit() = 0;
    // The main window was minimised (or the hotkey pressed while it is open): clear the
    // clipboard and go to the notification area as the settings say.
    virtual void gotomin() = 0;
    // Locks the open base: save, start anew in the notification area without the password, end.
    // Nothing happens when the base has no password.
    virtual void lockBase() = 0;
    // Ends the program at once, saving nothing: leaving the master password window, the
    // failed-attempt action "end the program".
    virtual void endProgram() = 0;
    // The global hotkey that minimises the main window, in slot 1's form ("6+80"). Registering
    // tells whether the system took it; RunState::HotkeyRegistered follows the outcome.
    virtual bool registerHotkey(const QString& combination) = 0;
    virtual void unregisterHotkey() = 0;
};

}  // namespace vaultrix::ui
