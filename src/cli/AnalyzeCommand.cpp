#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "generator/BreachedList.h"
#include "generator/PasswordHealth.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::generator;

constexpr int kDefaultWeakLevel = 1;  // "слабый"

const QCommandLineOption kWeakOption{
    QStringLiteral("weak"),
    QStringLiteral("Слабыми считать пароли этого уровня и ниже: 0-4 или «очень слабый», "
                   "«слабый», «средний», «сильный» (по умолчанию «слабый»)."),
    QStringLiteral("LEVEL")};
const QCommandLineOption kPwnedOption{
    QStringLiteral("pwned"),
    QStringLiteral("Проверить пароли по списку утечек: строки «SHA-1:число», "
                   "отсортированные по SHA-1."),
    QStringLiteral("FILE")};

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
        parser.addPositionalArgument(QStringLiteral("BASE"), QStringLiteral("Файл базы."));
        parser.addOption(kWeakOption);
        parser.addOption(kPwnedOption);
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 1, 1);
        if (!args) return kExitUsage;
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
        if (checkBreaches && !breached.open(parser.value(kPwnedOption)))
            return fail(console,
                        parser.value(kPwnedOption) + QStringLiteral(": ") + breached.errorString());

        const auto state = openUnlocked(parser, console, args->at(0));
        if (!state) return console.failureStatus();
        const storage::RecordList& records = state->RecordList;
        const PasswordHealth health =
            checkPasswords(records, *weakLevel, checkBreaches ? &breached : nullptr);
        const auto account = [&](qsizetype record) {
            return records.field(record, storage::kSectionField) + QStringLiteral(" / ") +
                   records.field(record, storage::kAccountNameField);
        };

        QString report;
        report += QStringLiteral("Слабые пароли (до «%1» включительно): %2\n")
                      .arg(kStrengthWords[*weakLevel])
                      .arg(health.weak.size());
        for (const WeakPassword& weak : health.weak)
            report += QStringLiteral("  %1: %2 бит, %3\n")
                          .arg(account(weak.record))
                          .arg(qRound(weak.strength.bits))
                          .arg(weak.strength.word());
        report += QStringLiteral("Повторяющиеся пароли: %1\n").arg(health.reused.size());
        for (const QList<qsizetype>& group : health.reused) {
            QStringList names;
            for (const qsizetype record : group) names.append(account(record));
            report += QStringLiteral("  ") + names.join(QStringLiteral("; ")) + QLatin1Char('\n');
        }
        report += QStringLiteral("Пустые пароли: %1\n").arg(health.empty.size());
        for (const qsizetype record : health.empty)
            report += QStringLiteral("  ") + account(record) + QLatin1Char('\n');
        if (checkBreaches) {
            report += QStringLiteral("Пароли из утечек: %1\n").arg(health.breached.size());
            for (const BreachedPassword& found : health.breached)
                report += QStringLiteral("  %1: встречался %2 раз\n")
                              .arg(account(found.record))
                              .arg(found.timesSeen);
        }
        console.write(report);
        return kExitOk;
    }
};

}  // namespace

std::unique_ptr<Command> makeAnalyzeCommand() { return std::make_unique<AnalyzeCommand>(); }

}  // namespace vaultrix::cli
