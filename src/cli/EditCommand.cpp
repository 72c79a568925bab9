/*
 * Changes one account's field values and its own field titles, then saves the base. Every --title
 * is parsed and checked before the base is opened, so a malformed one fails as wrong usage before
 * anything else happens. The account's shown entry is then loaded, overwritten by the options that
 * are set, checked for a refused name and written back with editAccount. The account password
 * changes only through a hidden prompt, and the entry's copy of it is wiped afterwards.
 */
#include <iterator>

#include "cli/BaseSession.h"
#include "cli/Commands.h"
#include "storage/RecordList.h"
#include "storage/SecretText.h"
#include "storage/StorableText.h"
#include "storage/SubFields.h"

namespace vaultrix::cli {
namespace {

using namespace vaultrix::storage;

// The value options, by titled field; the password has none: it never travels on the command
// line.
const QCommandLineOption kValueOptions[] = {
    {QStringLiteral("name"), QStringLiteral("Новое имя аккаунта."), QStringLiteral("N")},
    {QStringLiteral("login"), QStringLiteral("Логин."), QStringLiteral("L")},
    {QStringLiteral("web"), QStringLiteral("Web-адрес."), QStringLiteral("W")},
    {QStringLiteral("email"), QStringLiteral("E-mail."), QStringLiteral("E")},
    {QStringLiteral("comment"), QStringLiteral("Комментарий."), QStringLiteral("C")}};
// Parallel to kValueOptions: the option at position i sets the field at position i, so the two
// arrays must keep the same length and order.
constexpr Field kValueOptionFields[] = {Field::AccountName, Field::Login, Field::Web, Field::Email,
                                        Field::Comment};
const QCommandLineOption kPasswordPromptOption{QStringLiteral("password-prompt"),
                                               QStringLiteral("Спросить новый пароль аккаунта.")};
const QCommandLineOption kTitleOption{
    QStringLiteral("title"),
    QStringLiteral("Своё название поля K (0-5 или account, login, password, web, email, "
                   "comment); пустой TEXT возвращает общее. Можно повторять."),
    QStringLiteral("K=TEXT")};

class EditCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("edit"); }
    QString summary() const override {
        return QStringLiteral("Изменить поля и свои названия полей аккаунта.");
    }

    void declare(QCommandLineParser& parser) const override {
        declareAccountArguments(parser);
        for (const QCommandLineOption& option : kValueOptions) parser.addOption(option);
        parser.addOption(kPasswordPromptOption);
        parser.addOption(kTitleOption);
        parser.addOption(passwordStdinOption());
    }

    int run(const QCommandLineParser& parser, Console& console) const override {
        const auto args = positionals(parser, console, 3, 3);
        if (!args) return kExitUsage;
        // Each pair holds a titled field number and its new title.
        std::vector<std::pair<int, QString>> titles;
        for (const QString& given : parser.values(kTitleOption)) {
            // For "login=Mine", equals is 5, the key is "login" and the title "Mine". Without "=",
            // indexOf gives -1 and left(-1) gives the whole string, but the equals < 0 test
            // refuses it whatever the key resolves to.
            const qsizetype equals = given.indexOf(QLatin1Char('='));
            const auto field = titledFieldNamed(given.left(equals));
            if (equals < 0 || !field) {
                console.error(
                    QStringLiteral("--title: K=TEXT, где K — номер поля от 0 до 5 или "
                                   "account, login, password, web, email, comment.\n"));
                return kExitUsage;
            }
            // An empty TEXT stays empty here and is replaced by the common title once the defaults
            // are known.
            titles.emplace_back(*field, storableText(given.mid(equals + 1)));
        }

        auto opened = openAccount(parser, console, *args, Access::Write);
        if (!opened) return console.failureStatus();
        auto& [state, index] = *opened;
        RecordList& records = state.RecordList;
        // The section and the default titles are read before anything changes. The defaults supply
        // both the entry's shown titles and the common title for an empty --title.
        const QString section = records.field(index, kSectionField);
        const QString defaults = state.SettingsSlots.value(storage::Slot::DefaultTitles);

        // The entry starts as the account shows now, so fields whose options are not set keep
        // their values.
        AccountEntry entry = shownEntry(records, index, defaults);
        for (size_t i = 0; i < std::size(kValueOptions); ++i)
            if (parser.isSet(kValueOptions[i]))
                entry.values[titleIndex(kValueOptionFields[i])] =
                    storableText(parser.value(kValueOptions[i]));
        // An empty title means the common one, as the account editor shows it.
        for (const auto& [field, title] : titles)
            entry.titles[field] = title.isEmpty() ? partAt(defaults, kPartSeparator, field) : title;

        // The name check gets the section, the possibly new name and the current name from the
        // third positional. A refusal returns its status before anything is saved.
        if (const auto refused = refusedAccountName(
                console, records.checkAccountName(
                             section, entry.values[titleIndex(Field::AccountName)], args->at(2))))
            return *refused;
        if (parser.isSet(kPasswordPromptOption)) {
            auto password = readSecret(parser, console, QStringLiteral("Пароль аккаунта"));
            if (!password) return console.failureStatus();
            // The old password is wiped before its slot takes the new one.
            wipeText(entry.values[titleIndex(Field::Password)]);
            entry.values[titleIndex(Field::Password)] = storableText(std::move(*password));
        }
        records.editAccount(index, entry, defaults);
        // The entry's password copy is wiped once editAccount has taken it, so it does not outlive
        // the edit.
        wipeText(entry.values[titleIndex(Field::Password)]);
        markChanged(state, Change::Records);
        return save(console, state) ? kExitOk : kExitFailure;
    }
};

}  // namespace

std::unique_ptr<Command> makeEditCommand() { return std::make_unique<EditCommand>(); }

}  // namespace vaultrix::cli
