/*
 * Reports weak, repeated, empty and breached passwords in one base. The options are checked, and
 * the breach list opened, before the base is opened and its password asked for, so a bad --weak or
 * an unreadable list fails early. checkPasswords builds a PasswordHealth from the records, the
 * weak level and the optional breach list. healthReport then turns that result into lines, which
 * are written to standard output as one block.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "generator/BreachedList.h"
#include "generator/PasswordHealth.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::generator;

const QCommandLineOption kWeakOption{
    QStringLiteral("weak"),
    QStringLiteral("Слабыми считать пароли этого уровня и ниже: 0-4 или «очень слабый», "
                   "«слабый», «средний», «сильный» (по умолчанию «слабый»)."),
    QStringLiteral("LEVEL")};
const QCommandLineOption kPwnedOption{
    QStringLiteral("pwned"),
    QStringLiteral("Проверить пароли по списку утечек: строки «SHA-1:число», "
                   "отсортированные по SHA-1."),
    QStringLiteral("ФАЙЛ")};

// A numeric text must lie between 0 and kStrengthWords.size()-1, so "2" gives 2 and "7" gives
// nothing without being tried as a word. Any other text must equal one of kStrengthWords exactly,
// and its position is the level.
std::optional<int> levelNamed(const QString& name) {
    bool number = false;
    const int level = name.toInt(&number);
    if (number)
        return level >= 0 && level < int(kStrengthWords.size()) ? std::optional(level)
                                                                : std::nullopt;
    for (size_t i = 0; i < kStrengthWords.size(); ++i)
        if (kStrengthWords[i] == name) return int(i);
    return std::nullopt;
}

class AnalyzeCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("analyze"); }
    QString summary() const override {
        return QStringLiteral("Проверка паролей: слабые, повторяющиеся, пустые, из утечек.");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addOption(kWeakOption);
        parser.addOption(kPwnedOption);
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 1);
        if (!args) return kExitUsage;
        // Without --weak the default level applies; a --weak value that levelNamed rejects leaves
        // this empty, which is reported as a usage error.
        const auto weakLevel =
            parser.isSet(kWeakOption) ? levelNamed(parser.value(kWeakOption)) : kDefaultWeakLevel;
        if (!weakLevel) {
            console.error(
                QStringLiteral("--weak: 0-4 или «очень слабый», «слабый», «средний», "
                               "«сильный».\n"));
            return kExitUsage;
        }
        BreachedList breached;
        const bool checkBreaches = parser.isSet(kPwnedOption);
        // An unreadable breach list ends the command before any password is asked for, with the
        // list's path and BreachedList's own error text.
        if (checkBreaches && !breached.open(parser.value(kPwnedOption)))
            return fail(console,
                        parser.value(kPwnedOption) + QStringLiteral(": ") + breached.errorString());

        const auto state = openUnlocked(parser, console, args->at(0));
        if (!state) return console.failureStatus();
        const storage::RecordList& records = state->RecordList;
        const PasswordHealth health =
            checkPasswords(records, *weakLevel, checkBreaches ? &breached : nullptr);
        QString report;
        for (const HealthReportLine& line :
             healthReport(health, records, *weakLevel, checkBreaches))
            report += line.text + QLatin1Char('\n');
        // The report is built in full first and then written in a single call.
        console.write(report);
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeAnalyzeCommand() { return std::make_unique<AnalyzeCommand>(); }

}  // namespace vaultrix::cli
