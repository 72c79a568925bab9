/*
 * Implements the ls command. With only a base, it prints the base's section names, one per line.
 * With a section as well, it prints the account names in that section. The section name must
 * resolve through listedSection, and an unknown section fails with a message. The base is opened
 * without Access::Write, unlike the editing commands.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"

namespace vaultrix::cli {
namespace {

class LsCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("ls"); }
    QString summary() const override {
        return QStringLiteral("Разделы базы или аккаунты раздела.");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("РАЗДЕЛ"), QStringLiteral("Раздел."),
                                     QStringLiteral("[РАЗДЕЛ]"));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 2);
        if (!args) return kExitUsage;
        auto state = openUnlocked(parser, console, args->at(0));
        if (!state) return console.failureStatus();
        const auto& records = state->RecordList;
        QStringList lines;
        // One argument means the base alone, so sections are listed.
        if (args->size() == 1) {
            lines = records.sections();
        } else {
            const auto section = records.listedSection(args->at(1));
            if (!section)
                return fail(console, QStringLiteral("Нет раздела «%1».").arg(args->at(1)));
            lines = records.accounts(*section);
        }
        for (const QString& line : lines) console.write(line + QLatin1Char('\n'));
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeLsCommand() { return std::make_unique<LsCommand>(); }

}  // namespace vaultrix::cli
