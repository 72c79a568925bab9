/*
 * Rewrites a base kept in the old format into the current one. The base is opened twice: first
 * without an .oldversion copy, to read its format flag, so a base already current is refused
 * before any password is asked and leaves no extra file. It is then opened again for writing with
 * the copy requested, unlocked with the master password and saved.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

class ConvertCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("convert"); }
    QString summary() const override {
        return QStringLiteral("Перевести базу старого формата в текущий (копия .oldversion).");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 1);
        if (!args) return kExitUsage;
        auto state = openSettings(console, args->at(0), OldVersionCopy::Skip);
        if (!state) return console.failureStatus();
        // The check needs no password; an already current base is a general failure, not wrong
        // usage.
        if (!state->OldFormatFlag)
            return fail(console, QStringLiteral("База уже в текущем формате: ") + args->at(0));

        const auto password = readSecret(parser, console, QStringLiteral("Мастер-пароль"));
        if (!password) return console.failureStatus();
        // Opened again to be written; the save keeps the original beside the base.
        state = openSettings(console, args->at(0), OldVersionCopy::Write, Access::Write);
        // A failed open or unlock has already reported itself, so its own status (such as a wrong
        // password) is returned rather than a general failure.
        if (!state || !unlock(console, *state, *password)) return console.failureStatus();
        if (!save(console, *state)) return console.failureStatus();
        // The record count is taken after the save from the state that was written.
        console.write(QStringLiteral("Записей: %1; оригинал сохранён как %2.oldversion\n")
                          .arg(state->RecordList.size())
                          .arg(args->at(0)));
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeConvertCommand() { return std::make_unique<ConvertCommand>(); }

}  // namespace vaultrix::cli
