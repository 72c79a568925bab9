/*
 * Writes a decrypted copy of a whole base to a file in one of four formats. The format and -o are
 * checked first, then the base's settings are opened and an output path that protectedFile flags
 * is refused. Only after that is the master password asked for and the base unlocked.
 * exportDocument then builds the document and writeExport writes it.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "exchange/ExportProcedure.h"
#include "storage/ProtectedFiles.h"

namespace vaultrix::cli {
namespace {

using exchange::ExportFormat;

const QCommandLineOption kFormatOption{QStringLiteral("format"),
                                       QStringLiteral("Формат файла: txt, xml, html или csv."),
                                       QStringLiteral("ФОРМАТ")};
const QCommandLineOption kOutputOption{{QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("Файл, в который записать экспорт."),
                                       QStringLiteral("ФАЙЛ")};

// Only these exact lower-case names match. Anything else, including the empty value Qt gives when
// --format is absent, yields nothing and so wrong usage.
std::optional<ExportFormat> chosenFormat(const QString& name) {
    if (name == QLatin1String("txt")) return ExportFormat::Text;
    if (name == QLatin1String("xml")) return ExportFormat::Xml;
    if (name == QLatin1String("html")) return ExportFormat::Html;
    if (name == QLatin1String("csv")) return ExportFormat::Csv;
    return std::nullopt;
}

class ExportCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("export"); }
    QString summary() const override {
        return QStringLiteral("Экспорт базы в текст, XML, HTML или CSV (с расшифровыванием!).");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addOption(kFormatOption);
        parser.addOption(kOutputOption);
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 1);
        if (!args) return kExitUsage;
        const auto format = chosenFormat(parser.value(kFormatOption));
        if (!format) {
            console.error(QStringLiteral("--format: txt, xml, html или csv.\n"));
            return kExitUsage;
        }
        const QString output = parser.value(kOutputOption);
        if (output.isEmpty()) {
            console.error(QStringLiteral("-o: укажите файл для экспорта.\n"));
            return kExitUsage;
        }
        auto state = openSettings(console, args->at(0));
        if (!state) return console.failureStatus();
        // Refused before the password is asked: the answer would change nothing.
        const storage::ProtectedFile kept = storage::protectedFile(output, *state);
        if (kept != storage::ProtectedFile::None)
            return fail(console, storage::protectedFileRefusal(kept) + u' ' + output);
        const auto password = readSecret(parser, console, QStringLiteral("Мастер-пароль"));
        // A missing password or a failed unlock has already reported its own status.
        if (!password || !unlock(console, *state, *password)) return console.failureStatus();
        const exchange::ExportResult result =
            exchange::writeExport(output, *format, exchange::exportDocument(*state, *format));
        // A write failure is reported with the message the export result carries, as a general
        // failure.
        return result.ok ? kExitOk : fail(console, result.message);
    }
};

}  // namespace

std::unique_ptr<Command> makeExportCommand() { return std::make_unique<ExportCommand>(); }

}  // namespace vaultrix::cli
