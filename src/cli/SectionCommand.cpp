/*
 * Implements the section command, which adds, renames or removes a section. The action word
 * decides how many positional arguments are needed: four for rename, three otherwise. An unknown
 * action is refused before the base is opened. New names for add and rename are passed through
 * storableText and then checked by refusedSectionName, as the section editor does. Every
 * successful action marks the records changed and saves.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"
#include "storage/StorableText.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// A name the section editor would refuse, reported in its words; nothing when it is fine.
std::optional<int> refusedSectionName(Console& console, const RecordList& records,
                                      const QString& name) {
    // Returns nothing for an acceptable name. Otherwise it returns the exit status from fail,
    // which the caller returns as is.
    switch (records.checkSectionName(name)) {
        case NameCheck::Ok:
            return std::nullopt;
        case NameCheck::Exists:
            return fail(console, kAlreadyExists.toString());
        // Empty breaks out of the switch so it shares the message after it.
        case NameCheck::Empty:
            break;
    }
    return fail(console, QStringLiteral("Пустое имя раздела."));
}

class SectionCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("section"); }
    QString summary() const override {
        return QStringLiteral("Добавить (add), переименовать (rename) или удалить (rm) раздел.");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("ACTION"),
                                     QStringLiteral("add, rename или rm."));
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("РАЗДЕЛ"), QStringLiteral("Раздел."));
        parser.addPositionalArgument(QStringLiteral("NEW-NAME"),
                                     QStringLiteral("Новое имя (для rename)."),
                                     QStringLiteral("[NEW-NAME]"));
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        // value(0) gives an empty string when no arguments were given, and that then needs three
        // arguments.
        const QString action = parser.positionalArguments().value(0);
        const int count = action == QLatin1String("rename") ? 4 : 3;
        // The count is checked before the action word, so a wrong count is a usage error even when
        // the action is unknown.
        const auto args = positionals(parser, console, count, count);
        if (!args) return kExitUsage;
        if (action != QLatin1String("add") && action != QLatin1String("rename") &&
            action != QLatin1String("rm")) {
            console.error(QStringLiteral("section: add, rename или rm.\n"));
            return kExitUsage;
        }
        auto state = openUnlocked(parser, console, args->at(1), Access::Write);
        if (!state) return console.failureStatus();
        RecordList& records = state->RecordList;

        if (action == QLatin1String("add")) {
            // The name is checked after storableText has converted it, so the check sees the same
            // text that addSection stores.
            const QString name = storableText(args->at(2));
            if (const auto refused = refusedSectionName(console, records, name)) return *refused;
            records.addSection(name);
        } else {
            // Rename and rm both need the section to exist already in the list.
            const auto section = records.listedSection(args->at(2));
            if (!section)
                return fail(console, QStringLiteral("Нет раздела «%1».").arg(args->at(2)));
            if (action == QLatin1String("rm")) {
                if (records.deleteSection(*section) == DeleteSectionResult::LastSection)
                    return fail(console, kCannotDeleteLastSection.toString());
            } else {
                const QString name = storableText(args->at(3));
                // The new name is checked in its stored form, as for add, before renameSection
                // runs.
                if (const auto refused = refusedSectionName(console, records, name))
                    return *refused;
                records.renameSection(*section, name);
            }
        }
        markChanged(*state, Change::Records);
        return save(console, *state) ? kExitOk : kExitFailure;
    }
};

}  // namespace

std::unique_ptr<Command> makeSectionCommand() { return std::make_unique<SectionCommand>(); }

}  // namespace vaultrix::cli
