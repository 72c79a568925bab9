#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"
#include "storage/SecretText.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

class AddCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("add"); }
    QString summary() const override {
        return QStringLiteral("Добавить аккаунт (и раздел, если его нет).");
    }

    void declare(QCommandLineParser& parser) const override {
        parser.addPositionalArgument(QStringLiteral("BASE"), QStringLiteral("Файл базы."));
        parser.addPositionalArgument(QStringLiteral("SECTION"), QStringLiteral("Раздел."));
        parser.addPositionalArgument(QStringLiteral("ACCOUNT"), QStringLiteral("Аккаунт."));
        for (const auto& [name, text] : kFieldOptions)
            parser.addOption({name, text, QStringLiteral("TEXT")});
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 3, 3);
        if (!args) return kExitUsage;
        auto state = openUnlocked(parser, console, args->at(0), Access::Write);
        if (!state) return console.failureStatus();
        RecordList& records = state->RecordList;

        QString section = listedSection(records, args->at(1)).value_or(args->at(1));
        if (!records.sections().contains(section) &&
            records.checkSectionName(section) == NameCheck::Empty)
            return fail(console, QStringLiteral("Пустое имя раздела."));
        switch (records.checkAccountName(section, args->at(2))) {
            case NameCheck::Ok:
                break;
            case NameCheck::Exists:
                return fail(console, kAlreadyExists.toString());
            case NameCheck::Empty:
                return fail(console, QStringLiteral("Пустое имя аккаунта."));
        }
        // The account's own password never travels on the command line.
        auto password = readSecret(parser, console, QStringLiteral("Пароль аккаунта"));
        if (!password) return console.failureStatus();

        AccountEntry entry;
        entry.values = {args->at(2),
                        parser.value(QStringLiteral("login")),
                        *password,
                        parser.value(QStringLiteral("web")),
                        parser.value(QStringLiteral("email")),
                        parser.value(QStringLiteral("comment"))};
        if (!records.sections().contains(section)) records.addSection(section);
        records.addAccount(section, entry,
                           state->SettingsSlots.value(storage::Slot::DefaultTitles));
        // The record holds the password now; the text it was made from goes.
        wipeText(entry.values[2]);
        wipeText(*password);
        state->BaseChanged = true;
        return save(console, *state) ? kExitOk : kExitFailure;
    }

private:
    static constexpr std::pair<const char*, const char*> kFieldOptions[] = {
        {"login", "Логин."},
        {"web", "Web-адрес."},
        {"email", "E-mail."},
        {"comment", "Комментарий."}};
};

}  // namespace

std::unique_ptr<Command> makeAddCommand() { return std::make_unique<AddCommand>(); }

}  // namespace vaultrix::cli
