#pragma once

#include <QString>
#include <QStringList>

namespace vaultrix::platform {

enum class WindowState { Normal, Minimized };

enum class ShellError {
    None,
    // The file, folder or program named does not exist.
    NotFound,
    // Anything else: no handler, the process would not start, the service refused.
    Failed,
};

struct ShellResult {
    ShellError error = ShellError::None;
    // What went wrong, for the user.
    QString description;
    // The process started, when one was: the one a hand-over may go to.
    qint64 processId = 0;

    bool ok() const { return error == ShellError::None; }
};

// Handing things to the desktop and starting processes.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens a web or mail address ("mailto:..."), or a local file or folder, with the handler
    // the user's desktop chose for it. A text starting "www." is a web address.
    virtual ShellResult open(const QString& target) = 0;

    virtual bool canShowProperties() const = 0;
    // The desktop's properties window for a file or folder.
    virtual ShellResult showProperties(const QString& path) = 0;

    // Starts a program on its own; it outlives this process.
    virtual ShellResult startProgram(const QString& program, const QStringList& arguments) = 0;
    // A command line typed by the user: a program followed by its arguments, quoted where they
    // hold blanks. It is split here and never passed through a command interpreter.
    virtual ShellResult runCommandLine(const QString& commandLine) = 0;
    // A snippet for the system's command interpreter, line by line; running it is the job.
    virtual ShellResult runSnippet(const QString& snippet) = 0;

    // Starts this program again as a new process whose first window opens in `state`.
    virtual ShellResult startProgramAgain(const QStringList& arguments, WindowState state) = 0;
    // The state the process that started this one asked for (Normal when started otherwise).
    virtual WindowState startWindowState() const = 0;
};

}  // namespace vaultrix::platform
