#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "cli/Console.h"
#include "cli/ExitStatus.h"

namespace vaultrix::cli {

// One subcommand: it declares its arguments on a parser, then runs on what
// was parsed.
class Command {
public:
    virtual ~Command() = default;
    virtual QString name() const = 0;
    virtual QString summary() const = 0;
    virtual void declare(QCommandLineParser& parser) const = 0;
    virtual int run(const QCommandLineParser& parser, Console& console) const = 0;
};

std::vector<std::unique_ptr<Command>> allCommands();

// The positional arguments when there are from `least` to `most` of them;
// otherwise reports wrong usage and gives nothing.
std::optional<QStringList> positionals(const QCommandLineParser& parser, Console& console,
                                       int least, int most);

// Parses `arguments` (the subcommand's name first) and runs the command.
int runCli(const QStringList& arguments, Console& console);

}  // namespace vaultrix::cli
