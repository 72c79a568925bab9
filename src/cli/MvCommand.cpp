/*
 * Implements the mv command, which moves one account to another listed section and saves the base.
 * openAccount resolves the account from the first three arguments and returns the opened state
 * together with the record index. The fourth argument names the target section.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

class MvCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("mv"); }
    QString summary() const override {
        return QStringLiteral("Переместить аккаунт в другой раздел.");
    }

    void declare(QCommandLineParser& parser) const override {
        declareAccountArguments(parser);
        parser.addPositionalArgument(QStringLiteral("NEW-SECTION"),
                                     QStringLiteral("Раздел, куда переместить."));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 4, 4);
        if (!args) return kExitUsage;
        auto opened = openAccount(parser, console, *args, Access::Write);
        if (!opened) return console.failureStatus();
        auto& [state, index] = *opened;
        RecordList& records = state.RecordList;
        // As in the window, an account moves only to another listed section.
        const auto target = records.listedSection(args->at(3));
        if (!target) return fail(console, QStringLiteral("Нет раздела «%1».").arg(args->at(3)));
        // Moving an account to the section it is already in does nothing and writes nothing.
        if (*target == records.field(index, kSectionField)) return kExitOk;
        // A second account of the same name would hide the first for good.
        if (records.checkAccountName(*target, args->at(2)) == NameCheck::Exists)
            return fail(console, kAlreadyExists.toString());
        records.moveAccount(index, *target);
        // The change must be marked before save so that the records are written.
        markChanged(state, Change::Records);
        return save(console, state) ? kExitOk : kExitFailure;
    }
};

}  // namespace

std::unique_ptr<Command> makeMvCommand() { return std::make_unique<MvCommand>(); }

}  // namespace vaultrix::cli
