/*
 * Replaces one existing base file with another base file, of the old or current format, without
 * asking for a password. run refuses a target that does not exist, then hands both paths to
 * importBase and turns its result into a message and an exit status.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "exchange/Import.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::exchange;

class ImportCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("import"); }
    QString summary() const override {
        return QStringLiteral("Заменить базу другим файлом базы (текущего или старого формата).");
    }

    void declare(QCommandLineParser& parser) const override {
        // The longer description is set on the parser, so this command's help states that records
        // are replaced, not merged.
        parser.setApplicationDescription(
            summary() +
            QStringLiteral("\n\nЗаписи не объединяются: всё прежнее содержимое базы теряется. "
                           "Пароль не нужен: база старого формата переводится при первом "
                           "открытии. Вопрос перед импортом (из настроек программы) в командной "
                           "строке не задаётся."));
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Заменяемая база."));
        parser.addPositionalArgument(QStringLiteral("ОТКУДА"),
                                     QStringLiteral("Файл базы, который её заменит."));
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 2, 2);
        if (!args) return kExitUsage;
        // Only an existing base is replaced, so a mistyped name makes no stray file.
        if (!storage::FileExists(args->at(0)))
            return fail(console,
                        storage::kBaseMissing.toString() + QStringLiteral(" ") + args->at(0),
                        kExitBadBase);

        // The first positional is the base being replaced, the second the file that replaces it.
        const ImportResult result = importBase(args->at(0), args->at(1));
        if (!result.ok()) {
            // A chosen file that is missing or no base is a bad base; a failed copy is not.
            const int status = result.status == ImportStatus::Failed ? kExitFailure : kExitBadBase;
            return fail(console,
                        result.message + (result.error.isEmpty()
                                              ? QString()
                                              : QStringLiteral(" (%1)").arg(result.error)),
                        status);
        }
        console.write(QStringLiteral("База заменена: %1\n").arg(args->at(0)));
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeImportCommand() { return std::make_unique<ImportCommand>(); }

}  // namespace vaultrix::cli
