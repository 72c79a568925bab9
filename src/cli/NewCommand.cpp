/*
 * Implements the new command, which creates a base file with a chosen cipher and master password.
 * The algorithm is resolved first, falling back to kDefaultAlgorithm. Then an existing file is
 * refused unless --force is set. Only after that is the new password read, so a refused run never
 * prompts. createBase receives a fresh AppState whose only field set here is the default app
 * folder.
 */
#include <QFileInfo>

#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/AppFolder.h"
#include "storage/DefaultSettings.h"
#include "storage/NewBase.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

class NewCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("new"); }
    QString summary() const override { return QStringLiteral("Создать новую базу."); }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл новой базы."));
        parser.addOption(algorithmOption());
        parser.addOption({QStringLiteral("force"), QStringLiteral("Заменить существующий файл.")});
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 1);
        if (!args) return kExitUsage;
        const auto algorithm = chosenAlgorithm(parser, console, kDefaultAlgorithm.toString());
        // An unknown --algorithm value is a usage error.
        if (!algorithm) return kExitUsage;
        const QString path = args->at(0);
        // Someone's base may be there; replacing it must be asked for.
        if (QFileInfo::exists(path) && !parser.isSet(QStringLiteral("force")))
            return fail(console,
                        QStringLiteral("Файл уже существует: %1 (--force заменит его)").arg(path));
        const auto password =
            readNewSecret(parser, console, QStringLiteral("Мастер-пароль"), *algorithm);
        if (!password) return console.failureStatus();
        AppState current;
        current.AppFolder = defaultAppFolder();
        const CreateResult created = createBase(path, *password, *algorithm, current);
        // The failure message includes both the path and the reason given by createBase.
        if (!created.ok())
            return fail(console,
                        QStringLiteral("База не создана: %1 (%2)").arg(path, created.message));
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeNewCommand() { return std::make_unique<NewCommand>(); }

}  // namespace vaultrix::cli
