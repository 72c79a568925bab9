#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Platform.h"
#include "shell/CommandLine.h"
#include "storage/AppState.h"
#include "storage/GetSettings.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"

namespace vaultrix::shell {

struct ProgramIdentity {
    // The folder of bases and backups, ending in "/".
    QString appFolder;
    // The program's file name without folder or extension: "<name>.dat" is its own base.
    QString programName;
};

// What start-up asks of the process around it.
struct StartHooks {
    // Adds the notification-area icon; false when the desktop has none.
    std::function<bool()> addIcon;
    std::function<void()> showMainWindow;
    // Whether something asked the program to end.
    std::function<bool()> ended;
};

// The start-up: reads the command line, finds the base (given, or the remembered one), reads
// its settings, and then waits in the notification area, opens the main window when the
// password is already known, or asks for it in the master password window.
class StartUp {
public:
    StartUp(storage::AppState& state, ui::RunState& run, platform::Platform& platform,
            ProgramIdentity identity, ui::AppControl& control, StartHooks hooks);

    // Starts with the program's arguments. False when the program ends without entering its
    // event loop (a base that cannot be read, the master password window left).
    bool Form_Load(QStringList arguments);

private:
    void ShowStartWindow();
    // "-g": only the generator, then the end of the program.
    void runGeneratorAlone();
    // Shows the message of a failed opening step and ends the program when that is the rule;
    // true then.
    bool reportOpenFailure(const storage::OpenResult& result);
    // The hotkey of the base's settings, when it names one.
    void registerStoredHotkey();

    storage::AppState& m_state;
    ui::RunState& m_run;
    platform::Platform& m_platform;
    ProgramIdentity m_identity;
    ui::AppControl& m_control;
    StartHooks m_hooks;
    StartOptions m_options;
};

}  // namespace vaultrix::shell
