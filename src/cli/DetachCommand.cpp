/*
 * Writes the file embedded in one account's comment to the path given by -o and leaves the base
 * unchanged. The -o check comes before the account is opened, so a missing option fails as wrong
 * usage without opening the base. The comment is decoded by embeddedBytes and written through
 * QSaveFile.
 */
#include <QSaveFile>

#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/EmbeddedFile.h"
#include "storage/RecordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

const QCommandLineOption kOutputOption{{QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("Файл, в который сохранить вложение."),
                                       QStringLiteral("ФАЙЛ")};

// Saves the file an account's comment carries, as clicking it in the main window does; the
// comment stays as it is.
class DetachCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("detach"); }
    QString summary() const override {
        return QStringLiteral("Сохранить вложенный в комментарий файл.");
    }

    void declare(QCommandLineParser& parser) const override {
        declareAccountArguments(parser);
        parser.addOption(kOutputOption);
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        // Exactly three positionals; openAccount takes them as a whole.
        const auto args = positionals(parser, console, 3, 3);
        if (!args) return kExitUsage;
        const QString output = parser.value(kOutputOption);
        if (output.isEmpty()) {
            console.error(QStringLiteral("-o: укажите файл для вложения.\n"));
            return kExitUsage;
        }
        const auto opened = openAccount(parser, console, *args);
        if (!opened) return console.failureStatus();
        // state and index refer into *opened, which lives until run returns.
        const auto& [state, index] = *opened;
        const auto bytes = embeddedBytes(state.RecordList.field(index, valueIndex(Field::Comment)));
        // embeddedBytes gives nothing when the comment holds no file; that is a general failure,
        // not wrong usage.
        if (!bytes) return fail(console, QStringLiteral("В комментарии аккаунта нет файла."));
        // The old file stays whole until the new one is completely written.
        QSaveFile file(output);
        // A failure at any of the three steps (open, short write, commit) leaves the target
        // untouched, and errorString names the cause.
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() ||
            !file.commit())
            return fail(console, output + QStringLiteral(": ") + file.errorString());
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeDetachCommand() { return std::make_unique<DetachCommand>(); }

}  // namespace vaultrix::cli
