/*
 * Generates passwords from command-line options, optionally starting from a generator template
 * stored in a base. run checks option combinations and numbers first. It then builds
 * GenerationSettings from the template or with only the stand-alone length, and lets applyOptions
 * overlay the flags and values. One password is generated to learn whether the settings fail.
 * Passwords go to standard output one per line or, with -o, through writePasswordList to a file;
 * generator messages come after them and make the status a failure.
 */
#include <QDateTime>

#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "generator/Gener.h"
#include "generator/GeneratorTemplate.h"
#include "generator/PasswordList.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::generator;

// What the generator window preselects when no base is open.
const QString kStandAloneLength = QStringLiteral("7");
// The generator window's count box holds four digits.
constexpr int kMaxCount = 9999;

// Option names shared by declare and run, so each is spelled only once.
const QString kTemplate = QStringLiteral("template");
const QString kBase = QStringLiteral("base");
const QString kUpper = QStringLiteral("upper");
const QString kLower = QStringLiteral("lower");
const QString kDigitsFlag = QStringLiteral("digits");
const QString kNoRepeats = QStringLiteral("no-repeats");
const QString kLength = QStringLiteral("length");
const QString kInclude = QStringLiteral("include");
const QString kExclude = QStringLiteral("exclude");
const QString kMask = QStringLiteral("mask");
const QString kCount = QStringLiteral("count");
// A short name only; there is no long form of this option here.
const QString kOutput = QStringLiteral("o");

// Reports wrong usage and gives its status, so a caller can return it directly.
int usage(Console& console, const QString& message) {
    console.error(message + QLatin1Char('\n'));
    return kExitUsage;
}

// The messages as the generator words them; a terminal wants plain line feeds.
int reportFailures(Console& console, const QList<UserMessage>& failures) {
    // Each failure becomes one "title: text" line on standard error.
    for (const UserMessage& failure : failures) {
        QString text = failure.text;
        console.error(failure.title + QStringLiteral(": ") +
                      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                      QLatin1Char('\n'));
    }
    // Stored as well, so a caller that returns failureStatus after an empty result gets
    // kExitFailure and not a status left from an earlier report.
    console.setFailureStatus(kExitFailure);
    return kExitFailure;
}

// A whole number from `least` to `most`, or nothing after reporting wrong usage.
std::optional<int> numberOption(const QCommandLineParser& parser, Console& console,
                                const QString& option, int least, int most) {
    // With range 1 to 9999, "12" gives 12. "abc" fails toInt, and "0" fails the range; both report
    // wrong usage and give nothing.
    bool number = false;
    const int value = parser.value(option).toInt(&number);
    if (number && value >= least && value <= most) return value;
    usage(console, QStringLiteral("--%1: число от %2 до %3.").arg(option).arg(least).arg(most));
    return std::nullopt;
}

// The fields of the named template, read from a base opened with its master password.
std::optional<GenerationSettings> storedSettings(const QCommandLineParser& parser,
                                                 Console& console) {
    const auto state = openUnlocked(parser, console, parser.value(kBase));
    if (!state) return std::nullopt;
    const storage::SettingsSlots& base = state->SettingsSlots;
    // A base with no templates at all gets the generator's own failure messages, produced by
    // generating with empty settings against that base.
    if (base.value(storage::Slot::GeneratorTemplates).isEmpty()) {
        reportFailures(console, GeneratePassword({}, base).failures);
        return std::nullopt;
    }
    // readTemplate gives nothing when no template has that name. That counts as a general failure,
    // not wrong usage.
    const auto chosen = readTemplate(base, findTemplate(base, parser.value(kTemplate)));
    if (!chosen) {
        fail(console, QStringLiteral("Нет шаблона «%1» в базе.").arg(parser.value(kTemplate)));
        return std::nullopt;
    }
    return chosen->settings;
}

// The options change the template's fields they name; the flags are always written out, so the
// result never asks for a stored template again.
void applyOptions(const QCommandLineParser& parser, GenerationSettings& s) {
    // A flag ends up on when the template already has it on or the option is set, so options can
    // add flags but never clear one a template set.
    const auto flag = [&parser](QString& field, const QString& option) {
        field = (field == storage::kFlagOn || parser.isSet(option) ? storage::kFlagOn
                                                                   : storage::kFlagOff)
                    .toString();
    };
    flag(s.upper, kUpper);
    flag(s.lower, kLower);
    flag(s.digits, kDigitsFlag);
    flag(s.noRepeats, kNoRepeats);
    // A value option replaces the template's value only when it is given, even when the given text
    // is empty.
    for (const auto& [field, option] :
         {std::pair{&s.length, kLength}, std::pair{&s.include, kInclude},
          std::pair{&s.exclude, kExclude}, std::pair{&s.mask, kMask}}) {
        if (parser.isSet(option)) *field = parser.value(option);
    }
}

class GenerateCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("generate"); }
    QString summary() const override { return QStringLiteral("Генерация паролей."); }

    void declare(QCommandLineParser& parser) const override {
        parser.addOptions({
            {kTemplate,
             QStringLiteral("Шаблон базы (с --base); остальные параметры меняют его поля."),
             QStringLiteral("ИМЯ")},
            {kBase, QStringLiteral("Файл базы с шаблоном."), QStringLiteral("БАЗА")},
            passwordStdinOption(),
            {kUpper, QStringLiteral("Прописные латинские буквы.")},
            {kLower, QStringLiteral("Строчные латинские буквы.")},
            {kDigitsFlag, QStringLiteral("Цифры.")},
            {kNoRepeats, QStringLiteral("Без повторяющихся символов.")},
            {kLength,
             QStringLiteral("Длина пароля, от 1 до %1 (без шаблона %2).")
                 .arg(kMaxPasswordLength)
                 .arg(kStandAloneLength),
             QStringLiteral("N")},
            {kInclude, QStringLiteral("Включить эти символы."), QStringLiteral("S")},
            {kExclude, QStringLiteral("Исключить эти символы."), QStringLiteral("S")},
            {kMask, QStringLiteral("Генерировать по маске, например 'RRR_rrr-555_****_Щщ'."),
             QStringLiteral("M")},
            {kCount, QStringLiteral("Количество паролей (1 без параметра)."), QStringLiteral("N")},
            {kOutput, QStringLiteral("Записать список паролей в файл."), QStringLiteral("ФАЙЛ")},
        });
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        // generate takes no positional arguments.
        if (!positionals(parser, console, 0, 0)) return kExitUsage;
        const bool fromTemplate = parser.isSet(kTemplate);
        // Both or neither: a template needs a base, and a base is read only for its template.
        if (fromTemplate != parser.isSet(kBase))
            return usage(console, QStringLiteral("--template и --base задаются вместе."));
        if (!fromTemplate && parser.isSet(passwordStdinOption()))
            return usage(console, QStringLiteral("--password-stdin нужен только с --base."));
        // --length is only range-checked here; applyOptions later copies its text into the
        // settings as given.
        if (parser.isSet(kLength) && !numberOption(parser, console, kLength, 1, kMaxPasswordLength))
            return kExitUsage;
        int count = 1;
        if (parser.isSet(kCount)) {
            const auto given = numberOption(parser, console, kCount, 1, kMaxCount);
            if (!given) return kExitUsage;
            count = *given;
        }

        GenerationSettings settings;
        if (fromTemplate) {
            const auto stored = storedSettings(parser, console);
            if (!stored) return console.failureStatus();
            settings = *stored;
        } else {
            // Only the length is preset without a template; everything else comes from the
            // options.
            settings.length = kStandAloneLength;
        }
        applyOptions(parser, settings);

        // Every failure follows from the settings alone, never from the draws, so the first
        // password answers for all of them. A mask still makes the characters it can: those
        // passwords are given, and its warnings after them; otherwise nothing is written.
        const GenerationResult first = GeneratePassword(settings);
        // Nothing was made at all, so the messages are reported before any output.
        if (!first.ok() && first.password.isEmpty()) return reportFailures(console, first.failures);
        // Runs only after all passwords are out, so a mask's warnings follow them.
        const auto finish = [&] {
            return first.ok() ? kExitOk : reportFailures(console, first.failures);
        };
        int made = 0;
        // The first call returns the password already made, so it is not drawn twice; later calls
        // draw fresh ones. The made counter is shared by both output paths.
        const auto next = [&]() {
            return made++ == 0 ? first.password : GeneratePassword(settings).password;
        };

        // writePasswordList gets count and next to draw the passwords. An error it returns is
        // reported instead of the settings' warnings.
        if (parser.isSet(kOutput)) {
            const auto error =
                writePasswordList(parser.value(kOutput), count, QDateTime::currentDateTime(), next);
            return error ? reportFailures(console, {*error}) : finish();
        }
        for (int i = 0; i < count; ++i) console.write(next() + QLatin1Char('\n'));
        return finish();
    }
};

}  // namespace

std::unique_ptr<Command> makeGenerateCommand() { return std::make_unique<GenerateCommand>(); }

}  // namespace vaultrix::cli
