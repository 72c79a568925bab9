/*
 * Implements the passwd command. It opens the base for writing, chooses the cipher and reads the
 * new master password. changeMasterKey applies both and saves, and reportSave turns the result
 * into the exit status.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/MasterKeyChange.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// A new master password and/or cipher: the base is saved at once under both.
class PasswdCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("passwd"); }
    QString summary() const override {
        return QStringLiteral("Сменить мастер-пароль и/или шифр базы.");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addOption(algorithmOption());
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 1);
        if (!args) return kExitUsage;
        auto state = openUnlocked(parser, console, args->at(0), Access::Write);
        if (!state) return console.failureStatus();
        const auto algorithm =
            chosenAlgorithm(parser, console, state->SettingsSlots.value(storage::Slot::Algorithm));
        if (!algorithm) return kExitUsage;
        // The new password is read only after the algorithm is known, because readNewSecret takes
        // it.
        const auto password =
            readNewSecret(parser, console, QStringLiteral("Новый мастер-пароль"), *algorithm);
        if (!password) return console.failureStatus();

        const SaveResult saved = changeMasterKey(*state, *password, *algorithm);
        return reportSave(console, *state, saved) ? kExitOk : kExitFailure;
    }
};

}  // namespace

std::unique_ptr<Command> makePasswdCommand() { return std::make_unique<PasswdCommand>(); }

}  // namespace vaultrix::cli
