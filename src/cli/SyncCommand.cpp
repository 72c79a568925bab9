/*
 * Implements the sync command, which merges new and changed records from an external base into a
 * base opened for writing. The external base's password is read through a callback handed to
 * synchronise, so the prompt is left to it. The command then maps each SyncStatus to output and an
 * exit status. Only Merged succeeds and prints the added and replaced counts. NoFile,
 * VersionMismatch and Unreadable give kExitBadBase, and a wrong password gives kExitWrongPassword.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "exchange/Synchronise.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::exchange;

class SyncCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("sync"); }
    QString summary() const override {
        return QStringLiteral("Внести в базу новые и изменённые записи внешней базы.");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.setApplicationDescription(
            summary() +
            QStringLiteral(
                "\n\nНичего не удаляется; внешняя база только читается. С --password-stdin первая "
                "строка ввода — пароль базы, а если у внешней базы пароль другой, он берётся "
                "второй строкой; без --password-stdin оба спрашиваются на терминале.\n"
                "Подтверждение перед синхронизацией (из настроек программы) в командной строке "
                "не спрашивается."));
        parser.addPositionalArgument(QStringLiteral("БАЗА"),
                                     QStringLiteral("Файл базы, в которую вносятся записи."));
        parser.addPositionalArgument(QStringLiteral("ВНЕШНЯЯ"),
                                     QStringLiteral("Внешняя база (не изменяется)."));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 2, 2);
        if (!args) return kExitUsage;
        auto state = openUnlocked(parser, console, args->at(0), Access::Write);
        if (!state) return console.failureStatus();

        // The lambda captures parser and console by reference. It is valid only during this call,
        // which is where synchronise uses it.
        const SyncResult result = synchronise(*state, args->at(1), [&] {
            return readSecret(parser, console, kExternalPasswordPrompt.toString());
        });
        switch (result.status) {
            case SyncStatus::Merged:
                console.write(QStringLiteral("Добавлено записей: %1, заменено: %2\n")
                                  .arg(result.added)
                                  .arg(result.replaced));
                return kExitOk;
            case SyncStatus::NoFile:
                // The path of the external base, not the target's, is added to the missing-base
                // message.
                return fail(console,
                            storage::kBaseMissing.toString() + QStringLiteral(" ") + args->at(1),
                            kExitBadBase);
            case SyncStatus::PromptCancelled:
                return fail(console, QStringLiteral("Синхронизация отменена."));
            case SyncStatus::WrongPassword:
                return fail(console, result.message, kExitWrongPassword);
            case SyncStatus::VersionMismatch:
            case SyncStatus::Unreadable:
                return fail(console, result.message, kExitBadBase);
            case SyncStatus::KeptInMemory:
                // This process ends here, so what is only in memory is not kept.
                return fail(console,
                            QStringLiteral("Изменения не сохранены, база осталась прежней: ") +
                                args->at(0) + QStringLiteral(" (") + result.message +
                                QLatin1Char(')'));
            // SaveFailed leaves the switch to reach the shared failure message after it. That
            // message has no reason text, unlike KeptInMemory.
            case SyncStatus::SaveFailed:
                break;
        }
        return fail(console, QStringLiteral("Изменения не сохранены, база осталась прежней: ") +
                                 args->at(0));
    }
};

}  // namespace

std::unique_ptr<Command> makeSyncCommand() { return std::make_unique<SyncCommand>(); }

}  // namespace vaultrix::cli
