/*
 * Entry point of the command-line tool. It hardens the process, builds a terminal application that
 * uses the clipboard only for clip, installs Russian Qt translations, and hands the arguments
 * without the program name to runCli. Its status passes through console.finish.
 */
#include <QCoreApplication>

#include "cli/Command.h"
#include "cli/Console.h"
#include "crypto/ProcessHardening.h"
#include "platform/TerminalClipboard.h"
#include "storage/QtTranslation.h"

int main(int argc, char** argv) {
    // Both crypto calls run first, before the application object exists.
    vaultrix::crypto::hardenProcess();
    vaultrix::crypto::ignoreFileSizeSignal();
    // Only clip needs the clipboard; the other commands run where no display is.
    const bool clip = argc > 1 && qstrcmp(argv[1], "clip") == 0;
    const auto app = vaultrix::platform::makeTerminalApplication(argc, argv, clip);
    QCoreApplication::setApplicationName(QStringLiteral("vaultrix-cli"));
    vaultrix::storage::installQtRussian(*app);
    vaultrix::cli::StdConsole console;
    QStringList arguments = QCoreApplication::arguments();
    // runCli receives the command name as its first argument.
    arguments.removeFirst();
    return console.finish(vaultrix::cli::runCli(arguments, console));
}
