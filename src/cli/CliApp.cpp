/*
 * Dispatches vaultrix-cli to its subcommands. The first argument picks a command from allCommands,
 * whose order is also the order of the overview listing. Each chosen command gets a fresh
 * QCommandLineParser with a help option plus the command's own declarations, then the arguments
 * are parsed and the command runs. An empty first argument, --help and an unknown name all print
 * the overview, with differing exit statuses and output streams.
 */
#include <QCoreApplication>

#include "cli/Command.h"
#include "cli/Commands.h"
#include "storage/BaseFormat.h"

namespace vaultrix::cli {
namespace {

QString overview(const std::vector<std::unique_ptr<Command>>& commands) {
    QString text = QStringLiteral("Использование: vaultrix-cli КОМАНДА [параметры]\n\nКоманды:\n");
    for (const auto& command : commands)
        text += QStringLiteral("  %1  %2\n").arg(command->name(), -10).arg(command->summary());
    text += QStringLiteral("\nСправка по команде: vaultrix-cli КОМАНДА --help\n");
    return text;
}

}  // namespace

// Yields the positional arguments when their count lies between least and most inclusive.
// Otherwise it prints the command's help after an error and yields nothing; callers return
// kExitUsage.
std::optional<QStringList> positionals(const QCommandLineParser& parser, Console& console,
                                       int least, int most) {
    const QStringList values = parser.positionalArguments();
    if (values.size() >= least && values.size() <= most) return values;
    console.error(QStringLiteral("Неверные аргументы.\n\n") + parser.helpText());
    return std::nullopt;
}

std::vector<std::unique_ptr<Command>> allCommands() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(makeInfoCommand());
    commands.push_back(makeLsCommand());
    commands.push_back(makeShowCommand());
    commands.push_back(makeNewCommand());
    commands.push_back(makePasswdCommand());
    commands.push_back(makeConvertCommand());
    commands.push_back(makeAddCommand());
    commands.push_back(makeRmCommand());
    commands.push_back(makeSearchCommand());
    commands.push_back(makeImportCommand());
    commands.push_back(makeSyncCommand());
    commands.push_back(makeGenerateCommand());
    commands.push_back(makeExportCommand());
    commands.push_back(makeClipCommand());
    commands.push_back(makeEditCommand());
    commands.push_back(makeMvCommand());
    commands.push_back(makeSectionCommand());
    commands.push_back(makeAttachCommand());
    commands.push_back(makeDetachCommand());
    commands.push_back(makeAnalyzeCommand());
    commands.push_back(makeImportCsvCommand());
    return commands;
}

int runCli(const QStringList& arguments, Console& console) {
    const auto commands = allCommands();
    const QString first = arguments.value(0);
    // No arguments counts as a usage error, so the overview goes to the error stream with
    // kExitUsage. An explicit request for help writes it to output with kExitOk.
    if (first.isEmpty() || first == QLatin1String("--help") || first == QLatin1String("-h")) {
        (first.isEmpty() ? console.error(overview(commands)) : console.write(overview(commands)));
        return first.isEmpty() ? kExitUsage : kExitOk;
    }
    if (first == QLatin1String("--version")) {
        console.write(QStringLiteral("vaultrix-cli ") + storage::versionText() + QLatin1Char('\n'));
        return kExitOk;
    }
    // Command names are compared exactly, and the first match is run.
    for (const auto& command : commands) {
        if (command->name() != first) continue;
        QCommandLineParser parser;
        parser.setApplicationDescription(command->summary());
        const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                      QStringLiteral("Эта справка."));
        parser.addOption(help);
        command->declare(parser);
        // The parser takes the program name first; ours is the subcommand.
        QStringList argv = arguments;
        argv[0] = QStringLiteral("vaultrix-cli ") + first;
        if (!parser.parse(argv)) {
            console.error(parser.errorText() + QLatin1Char('\n'));
            return kExitUsage;
        }
        // Help is checked after parsing but before run, so it works even when required positionals
        // are missing.
        if (parser.isSet(help)) {
            console.write(parser.helpText());
            return kExitOk;
        }
        return command->run(parser, console);
    }
    // Reached only when no command name matched.
    console.error(QStringLiteral("Неизвестная команда «%1».\n\n").arg(first) + overview(commands));
    return kExitUsage;
}

}  // namespace vaultrix::cli
