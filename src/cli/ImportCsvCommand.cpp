/*
 * Implements the import-csv command, which adds accounts from a CSV file to a base. Each --map
 * option is checked and turned into a column-to-field override. The CSV is then read, the base is
 * opened for writing, and a plan is built from the rows, the records already in the base and the
 * overrides. A refused plan stops the command. Otherwise a summary is printed, and the plan is
 * applied and saved unless --dry-run is set or the plan has no accounts.
 */
#include <algorithm>
#include <iterator>

#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::exchange;

// Each value is split at its last '=', so a column name may itself contain '='. For example,
// "a=b=login" maps column "a=b" to field login.
const QCommandLineOption kMapOption{
    QStringLiteral("map"),
    QStringLiteral("Столбец COLUMN заполняет поле FIELD: section, account, login, password, web, "
                   "email или comment. Можно повторять."),
    QStringLiteral("COLUMN=FIELD")};
const QCommandLineOption kDryRunOption{QStringLiteral("dry-run"),
                                       QStringLiteral("Только показать, что будет добавлено.")};

class ImportCsvCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("import-csv"); }
    QString summary() const override {
        return QStringLiteral("Добавить аккаунты из CSV других менеджеров паролей.");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("ФАЙЛ"), QStringLiteral("Файл CSV."));
        parser.addOption(kMapOption);
        parser.addOption(kDryRunOption);
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 2, 2);
        if (!args) return kExitUsage;
        QMap<QString, CsvField> overrides;
        // If one column is given twice, QMap::insert keeps only the later value.
        for (const QString& given : parser.values(kMapOption)) {
            const qsizetype equals = given.lastIndexOf(QLatin1Char('='));
            const QString field = given.mid(equals + 1);
            const auto known = std::find_if(std::begin(kCsvColumns), std::end(kCsvColumns),
                                            [&](const char* name) { return field == name; });
            // equals is -1 when there is no '=' and 0 when the column name is empty, so both cases
            // are refused along with an unknown field name.
            if (equals <= 0 || known == std::end(kCsvColumns)) {
                console.error(
                    QStringLiteral("--map: COLUMN=FIELD, где FIELD — section, account, "
                                   "login, password, web, email или comment.\n"));
                return kExitUsage;
            }
            // The field value is the position of the matched name in kCsvColumns. For example,
            // "password" as the fourth entry gives CsvField(3).
            overrides.insert(given.left(equals), CsvField(known - std::begin(kCsvColumns)));
        }
        // The CSV is read and checked before the base is opened, so a bad file is reported before
        // any unlocking.
        const CsvFileRows file = readCsvFile(args->at(1));
        if (!file.error.isEmpty()) return fail(console, file.error);

        auto state = openUnlocked(parser, console, args->at(0), Access::Write);
        if (!state) return console.failureStatus();
        const CsvPlan plan = planCsvImport(file.rows, state->RecordList, overrides);
        if (const QString refusal = csvImportRefusal(plan); !refusal.isEmpty())
            return fail(console, refusal);
        console.write(csvImportSummary(plan));
        // The summary is printed even in a dry run. A dry run or an empty plan leaves the base
        // unchanged and unsaved.
        if (parser.isSet(kDryRunOption) || plan.accounts.isEmpty()) return kExitOk;

        applyCsvImport(plan, state->RecordList,
                       state->SettingsSlots.value(storage::Slot::DefaultTitles));
        storage::markChanged(*state, storage::Change::Records);
        return save(console, *state) ? kExitOk : kExitFailure;
    }
};

}  // namespace

std::unique_ptr<Command> makeImportCsvCommand() { return std::make_unique<ImportCsvCommand>(); }

}  // namespace vaultrix::cli
