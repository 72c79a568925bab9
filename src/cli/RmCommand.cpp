/*
 * Implements the rm command. With three arguments it deletes the named account from a listed
 * section. With two it deletes the whole section, but the base's last section is refused. Either
 * successful path marks the records changed and saves.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

class RmCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("rm"); }
    QString summary() const override { return QStringLiteral("Удалить аккаунт или раздел."); }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("РАЗДЕЛ"), QStringLiteral("Раздел."));
        parser.addPositionalArgument(QStringLiteral("АККАУНТ"),
                                     QStringLiteral("Аккаунт; без него удаляется весь раздел."),
                                     QStringLiteral("[АККАУНТ]"));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 2, 3);
        if (!args) return kExitUsage;
        auto state = openUnlocked(parser, console, args->at(0), Access::Write);
        if (!state) return console.failureStatus();
        RecordList& records = state->RecordList;
        const auto section = records.listedSection(args->at(1));
        if (!section) return fail(console, QStringLiteral("Нет раздела «%1».").arg(args->at(1)));

        if (args->size() == 3) {
            // A negative index means the section holds no account of that name.
            const qsizetype index = records.findCurrentRecord(*section, args->at(2));
            if (index < 0)
                return fail(
                    console,
                    QStringLiteral("Нет аккаунта «%1» в разделе «%2».").arg(args->at(2), *section));
            records.deleteAccount(index);
        } else if (records.deleteSection(*section) == DeleteSectionResult::LastSection) {
            return fail(console, kCannotDeleteLastSection.toString());
        }
        markChanged(*state, Change::Records);
        return save(console, *state) ? kExitOk : kExitFailure;
    }
};

}  // namespace

std::unique_ptr<Command> makeRmCommand() { return std::make_unique<RmCommand>(); }

}  // namespace vaultrix::cli
