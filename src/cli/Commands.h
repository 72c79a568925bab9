/*
 * Declares one factory per subcommand; each returns a new command object that the caller owns
 * through the unique_ptr. The command classes defined beside these factories sit in anonymous
 * namespaces, so outside their own file the factories are the way to create them.
 */
#pragma once

#include <memory>

#include "cli/Command.h"

namespace vaultrix::cli {

std::unique_ptr<Command> makeInfoCommand();
std::unique_ptr<Command> makeLsCommand();
std::unique_ptr<Command> makeShowCommand();
std::unique_ptr<Command> makeNewCommand();
std::unique_ptr<Command> makePasswdCommand();
std::unique_ptr<Command> makeConvertCommand();
std::unique_ptr<Command> makeAddCommand();
std::unique_ptr<Command> makeRmCommand();
std::unique_ptr<Command> makeSearchCommand();
std::unique_ptr<Command> makeImportCommand();
std::unique_ptr<Command> makeSyncCommand();
std::unique_ptr<Command> makeGenerateCommand();
std::unique_ptr<Command> makeExportCommand();
std::unique_ptr<Command> makeClipCommand();
std::unique_ptr<Command> makeEditCommand();
std::unique_ptr<Command> makeMvCommand();
std::unique_ptr<Command> makeSectionCommand();
std::unique_ptr<Command> makeAttachCommand();
std::unique_ptr<Command> makeDetachCommand();
std::unique_ptr<Command> makeAnalyzeCommand();
std::unique_ptr<Command> makeImportCsvCommand();

}  // namespace vaultrix::cli
