/*
 * Adds one account record to a base from the command line, creating its section first when the
 * base does not list it. run takes exactly three positionals and opens and unlocks the base for
 * writing, so the writers' lock is held until the save. It turns the section and account names
 * into storable text, checks them against the records, and reads the account's password as a
 * secret. It then builds an AccountEntry from that password and the optional field options, adds
 * it, and saves. Every value goes through storableText because it is stored inside one record.
 */
#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"
#include "storage/SecretText.h"
#include "storage/StorableText.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// Reads one of the field options through storableText; an option that was not given yields the
// parser's empty value, so that field stays empty.
QString storableOption(const QCommandLineParser& parser, const char* name) {
    return storableText(parser.value(QString::fromLatin1(name)));
}

class AddCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("add"); }
    QString summary() const override {
        return QStringLiteral("Добавить аккаунт (и раздел, если его нет).");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("БАЗА"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("РАЗДЕЛ"), QStringLiteral("Раздел."));
        parser.addPositionalArgument(QStringLiteral("АККАУНТ"), QStringLiteral("Аккаунт."));
        for (const auto& [name, text] : kFieldOptions)
            parser.addOption({name, text, QStringLiteral("ТЕКСТ")});
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 3, 3);
        if (!args) return kExitUsage;
        auto state = openUnlocked(parser, console, args->at(0), Access::Write);
        if (!state) return console.failureStatus();
        RecordList& records = state->RecordList;

        // Every text given here becomes part of one record, so it loses the base's separators.
        const QString typedSection = storage::storableText(args->at(1));
        const QString name = storage::storableText(args->at(2));
        // When the base already lists a matching section, its listed name replaces the typed one,
        // so the account goes into that existing section instead of a new one.
        const std::optional<QString> listed = records.listedSection(typedSection);
        const QString section = listed.value_or(typedSection);
        // Only a section that is about to be created has its name checked; an empty new name is
        // refused before the password is asked for.
        if (!listed && records.checkSectionName(section) == NameCheck::Empty)
            return fail(console, QStringLiteral("Пустое имя раздела."));
        // Yields an exit status when the account name is empty or already present in the section,
        // and nothing when the name is acceptable.
        if (const auto refused =
                refusedAccountName(console, records.checkAccountName(section, name)))
            return *refused;
        // The account's own password never travels on the command line.
        auto password = readSecret(parser, console, QStringLiteral("Пароль аккаунта"));
        if (!password) return console.failureStatus();

        AccountEntry entry;
        // The values follow the titled-field order: account, login, password, web, email, comment.
        // The password lands at titleIndex(Field::Password), which is the slot wiped below.
        entry.values = {name,
                        storableOption(parser, "login"),
                        storage::storableText(*password),
                        storableOption(parser, "web"),
                        storableOption(parser, "email"),
                        storableOption(parser, "comment")};
        // The section is added before the account so that addAccount has a section to put it in.
        if (!listed) records.addSection(section);
        records.addAccount(section, entry,
                           state->SettingsSlots.value(storage::Slot::DefaultTitles));
        // The record holds the password now; the text it was made from goes.
        wipeText(entry.values[titleIndex(Field::Password)]);
        // Both the entry's copy and the secret read from the user are wiped; each holds the
        // password as plain text.
        wipeText(*password);
        markChanged(*state, Change::Records);
        return save(console, *state) ? kExitOk : kExitFailure;
    }

private:
    // declare adds one option per pair. Each name must also be read by storableOption in run, or
    // that option is accepted and then ignored.
    static constexpr std::pair<const char*, const char*> kFieldOptions[] = {
        {"login", "Логин."},
        {"web", "Web-адрес."},
        {"email", "E-mail."},
        {"comment", "Комментарий."}};
};

}  // namespace

std::unique_ptr<Command> makeAddCommand() { return std::make_unique<AddCommand>(); }

}  // namespace vaultrix::cli
