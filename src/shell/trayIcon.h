#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "shell/CommandLine.h"
#include "storage/AppState.h"
#include "storage/GetSettings.h"
#include "ui/main/AppControl.h"
#include "ui/main/RunState.h"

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

// The hidden start-up object: sets up the process, reads the command line, finds and opens the
// base, shows the master password window or the main window, and owns the process from then
// on: the once-a-second watch, restarts and the orderly exit.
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
    bool Form_Load(const QStringList& arguments);

    // The main window, once shown.
    ui::Form1* mainWindow() const { return m_form1.get(); }
    // Whether something asked the program to end.
    bool hasEnded() const { return m_ended; }

    // Ends the program without saving when the program's folder has gone (a removable drive
    // taken out). False then.
    bool IsFlashka();

    void openBaseInNewProcess(const QString& basePath) override;
    void orderlyExit() override;
    void endProgram() override;
    bool registerHotkey(const QString& combination) override;
    void unregisterHotkey() override;

private:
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
    QTimer m_Tmr2000;
    bool m_ended = false;
};

}  // namespace vaultrix::shell
